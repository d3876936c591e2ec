/*
 * Builds and runs the dialog that copies a trial's results files to a removable disk or folder.
 * The constructor lays out the instructions, a read-only drive field, three filename boxes and the
 * buttons, then calls FormActivate, which fetches the submission files and fills in the proposed
 * names. Start Transfer stays disabled until Names OKAY is ticked. It then hands the folder, the
 * three typed names and the copy hook to transferToDisk, whose progress callback updates the two
 * labels.
 */
#include "results/toagxform.h"

#include "data/dmod.h"
#include "platform/system/programfolders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/tablehandlers.h"
#include "platform/ui/windowposition.h"
#include "results/agxdisk.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every caption is word-wrapped, which is why the constructor sizes the window by
// height-for-width.
QLabel* text(const QString& caption, bool bold = false)
{
    auto* label = new QLabel(caption);
    label->setWordWrap(true);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

} // namespace

TToAGXform::TToAGXform(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("ToAGXform"));
    setWindowTitle(QStringLiteral("Transfer Data To AGX"));
    const ProgramFolders& folders = dmod.folders();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text(QStringLiteral("You will need a Blank FORMATTED floppy disk  -  NO CD. "), true));
    layout->addWidget(text(QStringLiteral("Insert the disk in your floppy drive.....")));
    layout->addWidget(text(QStringLiteral("A USB Flash Drive may also be used.")));
    layout->addWidget(text(QStringLiteral("Two files will be transferred from the folder:   ")));
    // The folder is shown with the platform's separators; "cat000nn/" is appended as literal text.
    layout->addWidget(text(QDir::toNativeSeparators(folders.catdata() + QStringLiteral("cat000nn/"))
                           + QStringLiteral("  (where nn = show #):")));
    layout->addWidget(text(QStringLiteral("This file will be transferred - if it contains data -  from the folder:   ")));
    layout->addWidget(text(QDir::toNativeSeparators(folders.agxdata() + QStringLiteral("Updates.dbf"))));

    auto* drive = new QGroupBox(QStringLiteral("Select Drive"));
    auto* driveRow = new QHBoxLayout(drive);
    m_drive = new QLineEdit;
    m_drive->setObjectName(QStringLiteral("DriveEdit"));
    // Read-only, so the drive changes only through Browse.
    m_drive->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."));
    browse->setObjectName(QStringLiteral("BrowseButton"));
    // No button here is auto-default, so Enter in a name box neither starts a transfer nor closes
    // the dialog.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, guarded([this] { BrowseButtonClick(); }));
    driveRow->addWidget(m_drive, 1);
    driveRow->addWidget(browse);
    layout->addWidget(drive);

    layout->addWidget(text(QStringLiteral(
        "If all the RESULTS data for your show is NOT on this machine, then change the filenames below so that "
        "more than one set of files can be submitted on the floppy to AGX.   (Do Not use spaces or periods in "
        "the filenames.)")));
    layout->addWidget(text(QStringLiteral("Example:  Date-Results-Club-Ring1 ")));
    layout->addWidget(text(QStringLiteral("Date-SCTInfo-Club-Ring1 ")));

    auto* grid = new QGridLayout;
    const char* const captions[] = {"Results Filename:", "SCT Filename:", "Updates Filename:"};
    const char* const objects[] = {"ResultsEdit", "SCTEdit", "UpdatesEdit"};
    // Index order matters: 0 is results, 1 is SCT and 2 is updates, matching FormActivate and the
    // typedNames order in StartTransferClick.
    for (int i = 0; i < 3; ++i) {
        m_names[i] = new QLineEdit;
        m_names[i]->setObjectName(QLatin1String(objects[i]));
        auto* caption = new QLabel(QLatin1String(captions[i]));
        caption->setBuddy(m_names[i]);
        grid->addWidget(caption, i, 0);
        grid->addWidget(m_names[i], i, 1);
    }
    // Beneath the third box: seen when the box is hidden.
    m_noUpdates = new QLabel(QStringLiteral("No Updates to Send"));
    m_noUpdates->setObjectName(QStringLiteral("NoUpdatesLabel"));
    // Same grid cell as the Updates box; FormActivate shows exactly one of the two.
    grid->addWidget(m_noUpdates, 2, 1);
    m_noUpdates->hide();

    auto* check = new QGroupBox(QStringLiteral("Check This Off If"));
    auto* checkRow = new QVBoxLayout(check);
    m_namesOkay = new QCheckBox(QStringLiteral("Names OKAY"));
    m_namesOkay->setObjectName(QStringLiteral("NamesOkay"));
    connect(m_namesOkay, &QCheckBox::clicked, this, guarded([this] { NamesOkayClick(); }));
    checkRow->addWidget(m_namesOkay);
    // The check box spans all three name rows in column 2.
    grid->addWidget(check, 0, 2, 3, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    m_progress = new QLabel(QStringLiteral("Copying Results to:"));
    m_progress->setObjectName(QStringLiteral("ProgressLabel"));
    m_destination = new QLabel;
    m_destination->setObjectName(QStringLiteral("DestinationLabel"));
    // Both progress labels stay hidden until a copy reports an item.
    m_progress->setVisible(false);
    m_destination->setVisible(false);
    layout->addWidget(m_progress);
    layout->addWidget(m_destination);

    m_start = new QPushButton(QStringLiteral("&Start Transfer"));
    m_start->setObjectName(QStringLiteral("StartTransfer"));
    // Disabled until Names OKAY is ticked, so the names must be confirmed first.
    m_start->setEnabled(false);
    m_start->setAutoDefault(false);
    connect(m_start, &QPushButton::clicked, this, guarded([this] { StartTransferClick(); }));
    m_close = new QPushButton(QStringLiteral("&Close"));
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setAutoDefault(false);
    // Close only accepts the dialog, and ViaFloppyDisk1Click ignores the result.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addStretch(1);   // wrapped texts keep their height; spare room goes here
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // At 560 pixels wide the wrapped labels need more height than the size hint gives, so the
    // layout's height for that width is used when it offers one.
    resize(560, layout->hasHeightForWidth() ? layout->totalHeightForWidth(560) : sizeHint().height());
    // Filled before the window is shown, so the first paint already has the names.
    FormActivate();
    keepWindowPosition(this, PositionMode::AlwaysCentre);
}

void TToAGXform::FormActivate()
{
    // Running this again resets the drive and all three typed names.
    m_files = results::submissionFiles(m_dmod);
    m_drive->setText(QDir::toNativeSeparators(firstRemovableOrHome()));
    m_names[0]->setText(m_files.resultsName);
    m_names[1]->setText(m_files.sctName);
    // With no updates, the third box is hidden and empty and the label takes its place.
    m_names[2]->setText(m_files.hasUpdates ? QStringLiteral("Updates") : QString());
    m_names[2]->setVisible(m_files.hasUpdates);
    m_noUpdates->setVisible(!m_files.hasUpdates);
}

void TToAGXform::BrowseButtonClick()
{
    // The chooser starts at the current folder; cancelling returns nothing and leaves the field as
    // it was.
    const std::optional<QString> folder =
        Dialogs::current().chooseFolder(QStringLiteral("Select Drive"), QDir::fromNativeSeparators(m_drive->text()));
    if (folder)
        m_drive->setText(QDir::toNativeSeparators(*folder));
}

void TToAGXform::NamesOkayClick()
{
    // One-way: unticking after a tick leaves Start enabled.
    if (m_namesOkay->isChecked())
        m_start->setEnabled(true);
}

void TToAGXform::StartTransferClick()
{
    results::DiskTransfer transfer;
    // Converted back from native separators before use.
    transfer.folder = QDir::fromNativeSeparators(m_drive->text());
    // All three names go, in box order, including the hidden updates box, whose text is then
    // empty.
    for (QLineEdit* box : m_names)
        transfer.typedNames << box->text();
    transfer.copyHook = m_copyHook;
    // An empty item means no copy is under way and hides both labels.
    transfer.progress = [this](const QString& item, const QString& target) {
        const bool copying = !item.isEmpty();
        m_progress->setText(QStringLiteral("Copying ") + item + QStringLiteral(" to:"));
        m_destination->setText(QStringLiteral("   ") + QDir::toNativeSeparators(target));
        m_progress->setVisible(copying);
        m_destination->setVisible(copying);
        // Repaints the labels during the copy while user input stays queued, so no button can be
        // pressed mid-transfer.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Runs synchronously; the dialog stays open afterwards for another disk or Close.
    results::transferToDisk(m_dmod, transfer);
}

namespace results {

void ViaFloppyDisk1Click(TDmod& dmod, QWidget* parent)
{
    // The guard lives until exec returns, covering the whole modal session.
    TableHandlersOff handlersOff(dmod.TzDbf1);
    TToAGXform form(dmod, parent);
    form.exec();
}

} // namespace results
