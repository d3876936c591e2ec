/*
 * Dialog that asks for a destination folder and writes the high-in-trial disk there through
 * writeHitDisk. The constructor shows the open trial's number and first date next to the
 * instructions, and starts the folder on the first removable medium or home. BrowseButtonClick
 * only fills the folder edit. GoButtonClick runs the write under a wait cursor, showing progress
 * in the status label, then turns the report into message boxes. HITtoDiskWindow runs the dialog
 * modally with the entries table's handlers off.
 */
#include "transfer/hitdiskform.h"

#include "data/dmod.h"
#include "platform/system/fileops.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/tablehandlers.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"
#include "transfer/hitdisk.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

THITtodiskForm::THITtodiskForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setWindowTitle(QStringLiteral("Transfer Data for H.I.T. Calculation To Disk"));
    // Every label gets an object name so it can be found by name, and wraps its text.
    const auto label = [](const QString& text, const char* name) {
        auto* l = new QLabel(text);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    auto* memo = label(QStringLiteral("This will copy the Results.dbf and SCTInfo.dbf files only to disk.  \n"
                                      "To be used when results for the show are inputted on more than \n"
                                      "one PC at a show.  Do NOT use this option to send data to AGX."),
                       "Memo1");
    // The memo keeps its own line breaks, so wrapping is turned back off for it.
    memo->setWordWrap(false);
    memo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    memo->setMargin(4);

    const CurrentTrial& trial = dmod.Trial();
    auto* which = label(QStringLiteral("Data for the following Show will be copied to the disk.  If this is not correct, "
                                       "then Close this screen and Open the correct Show from the Main Screen."),
                        "Label3");
    auto* number = label(QStringLiteral("Show #  ") + QString::number(trial.number()), "ShowNumber");
    auto* date = label(QStringLiteral("Show Date:  ") + trial.firstDateText(), "ShowDate");

    auto* blank = label(QStringLiteral("You will need a Blank FORMATTED disk. "), "Label1");
    auto* reused = label(QStringLiteral("Previous HIT Disks may also be used."), "Label5");
    auto* noCd = label(QStringLiteral("This program cannot write to a CD.  If you do not have a floppy drive, then some "
                                      "other type of REMOVABLE DRIVE is needed (like a Flash/USB Drive.)"),
                       "Label4");
    auto* insert = label(QStringLiteral("Insert the disk in your drive..... then"), "Label2");
    auto* select = label(QStringLiteral("Select &Drive"), "Label6");

    m_folder = new QLineEdit(firstRemovableOrHome());
    m_folder->setObjectName(QStringLiteral("DriveEdit"));
    m_folder->setMinimumWidth(320);
    select->setBuddy(m_folder);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."));
    browse->setObjectName(QStringLiteral("BrowseButton"));
    m_go = new QPushButton(QStringLiteral("&Go"));
    m_go->setObjectName(QStringLiteral("GoButton"));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("CloseButton"));
    // No button becomes the default, so pressing Enter in the folder edit does not start Go or
    // Browse.
    for (QPushButton* b : {browse, m_go, close})
        b->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, guarded([this] { BrowseButtonClick(); }));
    connect(m_go, &QPushButton::clicked, this, guarded([this] { GoButtonClick(); }));
    // Close only accepts the dialog; it does not undo a disk already written.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    m_status = label(QString(), "StatusLabel");

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_go);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addSpacing(6);
    layout->addWidget(which);
    layout->addWidget(number);
    layout->addWidget(date);
    layout->addSpacing(6);
    layout->addWidget(blank);
    layout->addWidget(reused);
    layout->addWidget(noCd);
    layout->addSpacing(6);
    layout->addWidget(insert);
    layout->addWidget(select);
    layout->addLayout(folderRow);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    m_folder->setFocus();
    keepWindowPosition(this);
}

QString THITtodiskForm::statusText() const
{
    return m_status->text();
}

// The folder dialog starts from what is typed, or from the first removable medium or home when the
// edit is blank; cancelling leaves the edit as it was.
void THITtodiskForm::BrowseButtonClick()
{
    const QString typed = m_folder->text().trimmed();
    if (const std::optional<QString> folder =
            Dialogs::current().chooseFolder(QStringLiteral("Select Drive"), typed.isEmpty() ? firstRemovableOrHome() : typed))
        m_folder->setText(*folder);
}

void THITtodiskForm::GoButtonClick()
{
    const QString folder = m_folder->text().trimmed();
    // A blank folder stops before anything is written, and focus goes back to the edit.
    if (folder.isEmpty()) {
        Dialogs::current().warning(QStringLiteral("Select the drive or folder to write to first."));
        m_folder->setFocus();
        return;
    }
    transfer::HitDiskReport report;
    {
        // The wait cursor lives only in this block, so it is gone before any message box appears.
        WaitCursor wait;
        report = transfer::writeHitDisk(m_dmod, folder, [this](const QString& text) {
            m_status->setText(text);
            // Repaints the status text while the copy runs, but user input is not processed, so no
            // button can be pressed in the middle of the write.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    m_status->clear();
    // Each copy failure gets its own warning first; then exactly one closing box follows: an
    // error, information when both files reached the disk, or a warning naming what is missing.
    for (const QString& failure : report.failures)
        Dialogs::current().warning(failure);
    if (!report.error.isEmpty())
        Dialogs::current().error(report.error);
    else if (report.missing.isEmpty() && report.notCopied.isEmpty())
        Dialogs::current().information(report.closingText());
    else
        Dialogs::current().warning(report.closingText());
}

namespace transfer {

void HITtoDiskWindow(TDmod& dmod, QWidget* parent)
{
    // The handlers stay off while the form exists; the form is destroyed in the inner block before
    // the table is moved.
    TableHandlersOff handlersOff(dmod.TzDbf1);
    {
        THITtodiskForm form(dmod, parent);
        form.exec();
    }
    // The table is moved to its first record only if it is still open after the dialog.
    if (dmod.TzDbf1.isOpen())
        dmod.TzDbf1.first();
}

} // namespace transfer
