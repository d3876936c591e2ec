/*
 * Runs a modal window that merges transfer disks one at a time, using two panels that share the
 * dialog and are never visible together: the drive choice and the disk details. Go reads the
 * chosen folder's transfer info, shows any version or member-ID notice, and asks before taking a
 * disk from another trial; it then switches to the details panel. Yes merges the disk under a wait
 * cursor and shows a summary, while No skips it. After either answer, askForMore goes back to the
 * drive choice or accepts the dialog. m_folder, set by Go, is the folder that ContinueClick merges
 * later.
 */
#include "transfer/mergeform.h"

#include "data/dmod.h"
#include "platform/system/fileops.h"
#include "platform/system/version.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"
#include "transfer/hitmerge.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TMergeForm1::TMergeForm1(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setWindowTitle(QStringLiteral("Merge Results and SCTinfo for H.I.T Determination"));
    auto* text = new QLabel(QStringLiteral(
        "This will MERGE the data from other PC's for determining H.I.T.  Each PC should have its own floppy \n"
        "and the data should NOT be copied to the hard disk.  Floppies can be re-used to transfer data for \n"
        "each PC for the full show.  Each floppy will contain 2 files - Results.dbf and SCTinfo.dbf, so the floppy \n"
        "should be labeled to indicate which PC its from - do not change the file names.  The floppies should \n"
        "have been created using the Transfer option from the Main screen."));
    text->setObjectName(QStringLiteral("Memo1"));
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    m_choice = new QWidget;
    auto* prompt = new QLabel(QStringLiteral("Insert the disk in your drive and Select the &Drive"));
    m_drives = new QComboBox;
    m_drives->setObjectName(QStringLiteral("DriveComboBox1"));
    m_drives->setEditable(true);
    // The list starts with the removable mounts, but the combo is editable, so any folder can be
    // typed in or filled in by Browse.
    m_drives->addItems(removableMounts());
    m_drives->setMinimumWidth(280);
    prompt->setBuddy(m_drives);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."));
    browse->setObjectName(QStringLiteral("BrowseButton"));
    m_go = new QPushButton(QStringLiteral("&Go"));
    m_go->setObjectName(QStringLiteral("GoButton"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Auto-default is turned off on each button, so Enter typed in the editable combo does not
    // press a button just because it has focus.
    for (QPushButton* b : {browse, m_go, cancel})
        b->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, guarded([this] { BrowseButtonClick(); }));
    connect(m_go, &QPushButton::clicked, this, guarded([this] { GoButtonClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* driveRow = new QHBoxLayout;
    driveRow->addWidget(m_drives, 1);
    driveRow->addWidget(browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_go);
    buttons->addWidget(cancel);
    auto* choice = new QVBoxLayout(m_choice);
    choice->addWidget(prompt);
    choice->addLayout(driveRow);
    choice->addLayout(buttons);

    m_details = new QWidget;
    m_details->setObjectName(QStringLiteral("DiskPanel"));
    m_showNumber = new QLabel;
    m_showNumber->setObjectName(QStringLiteral("ShowNumber"));
    m_showDate = new QLabel;
    m_showDate->setObjectName(QStringLiteral("ShowDate"));
    m_yes = new QPushButton(QStringLiteral("&Yes"));
    m_yes->setObjectName(QStringLiteral("YesButton"));
    m_no = new QPushButton(QStringLiteral("&No"));
    m_no->setObjectName(QStringLiteral("NoButton"));
    for (QPushButton* b : {m_yes, m_no})
        b->setAutoDefault(false);
    connect(m_yes, &QPushButton::clicked, this, guarded([this] { ContinueClick(true); }));
    connect(m_no, &QPushButton::clicked, this, guarded([this] { ContinueClick(false); }));
    auto* details = new QVBoxLayout(m_details);
    details->addWidget(new QLabel(QStringLiteral("The Disk contains data for:")));
    details->addWidget(m_showNumber);
    details->addWidget(m_showDate);
    auto* answer = new QHBoxLayout;
    answer->addWidget(new QLabel(QStringLiteral("Continue ?")));
    answer->addWidget(m_yes);
    answer->addWidget(m_no);
    answer->addStretch(1);
    details->addLayout(answer);
    // The details panel stays hidden until Go accepts a disk; showDriveChoice swaps the two panels
    // from then on.
    m_details->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_choice);
    layout->addWidget(m_details);
    layout->addStretch(1);
    m_drives->setFocus();
    keepWindowPosition(this);
}

QString TMergeForm1::diskText() const
{
    // Joins the two labels with a newline, giving for example "Show #  12" on the first line and
    // the date text on the second.
    return m_showNumber->text() + QLatin1Char('\n') + m_showDate->text();
}

void TMergeForm1::showDriveChoice(bool shown)
{
    // Focus moves to the combo or to Yes, so the keyboard follows whichever panel is now visible.
    m_choice->setVisible(shown);
    m_details->setVisible(!shown);
    (shown ? static_cast<QWidget*>(m_drives) : m_yes)->setFocus();
}

void TMergeForm1::BrowseButtonClick()
{
    // A blank entry starts the folder dialog at the first removable mount or at home; otherwise it
    // starts at the typed text as it stands, untrimmed.
    const QString start = m_drives->currentText().trimmed().isEmpty() ? firstRemovableOrHome() : m_drives->currentText();
    if (const std::optional<QString> folder = Dialogs::current().chooseFolder(QStringLiteral("Select Drive"), start))
        m_drives->setCurrentText(*folder);
}

void TMergeForm1::GoButtonClick()
{
    // Stored in a member because the merge happens later, in ContinueClick, once the user answers
    // Yes.
    m_folder = m_drives->currentText().trimmed();
    // An empty entry skips the read and gets the same warning as a folder without transfer info.
    const std::optional<transfer::TransInfo> info =
        m_folder.isEmpty() ? std::nullopt : transfer::readTransInfo(m_folder);
    if (!info) {
        Dialogs::current().warning(transfer::noTransInfoText());
        return;
    }
    // Only the first 8 characters of the version and the first 5 of the highest member ID are
    // compared. An empty notice means nothing is shown, and no notice stops the merge.
    if (const QString notice = transfer::versionNotice(kProgramVersion.left(8), info->programVersion); !notice.isEmpty())
        Dialogs::current().information(notice);
    if (const QString notice = transfer::maxIdNotice(m_dmod.MaxMemberID.left(5), info->maxId); !notice.isEmpty())
        Dialogs::current().information(notice);
    const CurrentTrial& trial = m_dmod.Trial();
    // A disk from another trial needs an explicit Yes. No is both the default and the escape
    // button (index 1), and declining goes straight to the more-disks question without showing the
    // details.
    if (!transfer::sameTrial(*info, trial.number(), trial.firstDateText())) {
        MessageRequest question;
        question.icon = MessageIcon::Exclamation;
        question.text = transfer::otherTrialQuestion(*info, trial.number(), trial.firstDateText());
        question.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
        question.defaultButton = 1;
        question.escapeButton = 1;
        if (Dialogs::current().message(question) != QLatin1String("Yes")) {
            askForMore();
            return;
        }
    }
    // The number goes through toInt, so a stored "007" shows as "Show #  7" and non-numeric text
    // shows as 0.
    m_showNumber->setText(QStringLiteral("Show #  ") + QString::number(info->showNumber.toInt()));
    m_showDate->setText(QStringLiteral("Show Date:  ") + info->showDate);
    showDriveChoice(false);
}

void TMergeForm1::ContinueClick(bool yes)
{
    if (yes) {
        // The inner scope ends the WaitCursor's lifetime before the summary box appears.
        transfer::MergeReport report;
        {
            WaitCursor wait;
            report = transfer::mergeDisk(m_dmod, m_folder);
        }
        Dialogs::current().information(report.summary(), QStringLiteral("Merged ") + m_folder);
    }
    askForMore();
}

void TMergeForm1::askForMore()
{
    // Yes returns to the drive choice for another disk. Any other answer accepts the dialog, so
    // the caller sees the run as done rather than cancelled.
    const QString answer = Dialogs::current().message(QStringLiteral(" Do you have any more disks to process?"),
                                                      MessageIcon::Question, {QStringLiteral("Yes"), QStringLiteral("No")});
    if (answer == QLatin1String("Yes")) {
        showDriveChoice(true);
        return;
    }
    accept();
}

namespace transfer {

bool mergeDisksWindow(TDmod& dmod, QWidget* parent)
{
    // True only when askForMore accepted the form; Cancel or closing the window rejects it and
    // gives false.
    TMergeForm1 form(dmod, parent);
    return form.exec() == QDialog::Accepted;
}

} // namespace transfer
