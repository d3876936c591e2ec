/*
 * Dialog that imports a show from a version 3.5 installation in three steps: find the folder,
 * choose a show file, then import. The constructor checks the expected folder, and setFound either
 * remembers it and enables Open, or clears it and points to Browse. ShowFileButtonClick runs
 * chooseOldShow, which may ask about a taken number, and keeps the result in m_choice, which
 * enables Import. ImportButtonClick runs importOldShow with progress shown, fills the per-database
 * result labels and shows the notices. A new folder or show choice clears the earlier choice and
 * the results.
 */
#include "transfer/importoldform.h"

#include "data/dmod.h"
#include "platform/system/fileops.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using transfer::ImportItem;

QLabel* makeLabel(const QString& text, const char* name)
{
    auto* l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Native separators, exactly one separator before "shows", and a trailing separator: "old" and
// "old\" both become "old\shows\".
QString shownFolder(const QString& folder)
{
    QString f = QDir::toNativeSeparators(folder);
    if (!f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f + QStringLiteral("shows") + QDir::separator();
}

} // namespace

TImportOldForm1::TImportOldForm1(TDmod& dmod, QWidget* parent, const QString& expectedFolder)
    : QDialog(parent),
      m_dmod(dmod)
{
    setWindowTitle(QStringLiteral("Import A Show From Version 3.5"));
    auto* intro = makeLabel(
        QStringLiteral(
            "This Option will Import A Show File and specific databases from Version 3.5 \n"
            "BOTH Versions must exist on this machine.  \n"
            "It is assumed that NO RESULTS have been inputted under Version 3.5 \n"
            "since that file will NOT be converted."),
        "Memo1");
    intro->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    intro->setMargin(4);

    m_found = makeLabel(QString(), "FoundLabel");
    m_folder = new QLineEdit;
    m_folder->setObjectName(QStringLiteral("FolderEdit"));
    m_folder->setReadOnly(true);
    m_folder->setMinimumWidth(360);
    m_browse = new QPushButton(QStringLiteral("&Browse"));
    m_browse->setObjectName(QStringLiteral("BrowseButton"));
    m_browseNote = makeLabel(QStringLiteral("Click the Browse button to find the correct folder."),
                             "BrowseNote");

    m_showFile = new QPushButton(QStringLiteral("&Open..."));
    m_showFile->setObjectName(QStringLiteral("ShowFileButton"));
    m_showFile->setToolTip(QStringLiteral("Open an Existing Trial"));
    m_showFile->setStatusTip(QStringLiteral("Open an Existing Trial"));
    auto* clickHere = makeLabel(QStringLiteral("Click Here \nTo Select the Show File to Convert "),
                                "ClickHereLabel");
    clickHere->setBuddy(m_showFile);
    m_show = makeLabel(QString(), "ShowLabel");

    auto* listTitle = makeLabel(
        QStringLiteral("The following Databases from Version 3.5 will be Imported and/or converted "
                       "(if they exist):"),
        "ListLabel");
    listTitle->setWordWrap(true);
    auto* list = new QGridLayout;
    list->setColumnMinimumWidth(0, 24);
    list->setColumnMinimumWidth(1, 130);
    // Each item gets one grid row with its caption in column 1 and a hidden result label in column
    // 2; m_results maps the item to that label for ImportButtonClick.
    const std::pair<ImportItem, const char*> items[] = {
        {ImportItem::ShowDates, "Show Dates"},     {ImportItem::ShowFile, "Show File"},
        {ImportItem::ShowJudges, "Show Judges"},   {ImportItem::RunningOrder, "Running Order"},
        {ImportItem::JumpHeights, "Jump Heights"}, {ImportItem::LevelGroups, "Level Groups"},
        {ImportItem::MyMembers, "My Members"},     {ImportItem::MailDb, "Mail DB"},
    };
    int row = 0;
    for (const auto& [item, caption] : items) {
        list->addWidget(new QLabel(QString::fromLatin1(caption)), row, 1);
        QLabel* result = makeLabel(QString(), "ResultLabel");
        // The result label is named "Result" plus the caption without spaces, e.g.
        // "ResultShowDates".
        result->setObjectName(QStringLiteral("Result")
                              + QString::fromLatin1(caption).remove(QLatin1Char(' ')));
        QPalette pal = result->palette();
        // Result text is drawn in dark blue.
        pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
        result->setPalette(pal);
        list->addWidget(result, row, 2);
        m_results[item] = result;
        ++row;
    }
    list->setColumnMinimumWidth(2, 260);
    list->setColumnStretch(2, 1);

    m_processing = makeLabel(QString(), "ProcessingLabel");
    m_importNote = makeLabel(QStringLiteral("Click the IMPORT DATA button to convert the data:"),
                             "ImportNote");
    m_import = new QPushButton(QStringLiteral("&Import Data"));
    m_import->setObjectName(QStringLiteral("ImportButton"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    // No button becomes the default, so Enter does not start an import.
    for (QPushButton* b : {m_browse, m_showFile, m_import, m_cancel})
        b->setAutoDefault(false);
    connect(m_browse, &QPushButton::clicked, this, guarded([this] { BrowseButtonClick(); }));
    connect(m_showFile, &QPushButton::clicked, this, guarded([this] { ShowFileButtonClick(); }));
    connect(m_import, &QPushButton::clicked, this, guarded([this] { ImportButtonClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::accept);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browse);
    auto* showRow = new QHBoxLayout;
    showRow->addWidget(m_showFile);
    showRow->addWidget(clickHere);
    showRow->addStretch(1);
    auto* importRow = new QHBoxLayout;
    importRow->addWidget(m_importNote);
    importRow->addStretch(1);
    importRow->addWidget(m_import);
    importRow->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(6);
    layout->addWidget(m_found);
    layout->addLayout(folderRow);
    layout->addWidget(m_browseNote);
    layout->addSpacing(6);
    layout->addLayout(showRow);
    layout->addWidget(m_show);
    layout->addSpacing(6);
    layout->addWidget(listTitle);
    layout->addLayout(list);
    layout->addWidget(m_processing);
    layout->addStretch(1);
    layout->addLayout(importRow);

    // Import stays off until a show has been chosen.
    m_import->setEnabled(false);
    m_importNote->setEnabled(false);
    clearResults();
    setFound(transfer::isOldInstallation(expectedFolder), expectedFolder);
    keepWindowPosition(this);
}

void TImportOldForm1::setFound(bool found, const QString& folder)
{
    QPalette pal = m_found->palette();
    if (found) {
        // m_oldFolder is set only here; ShowFileButtonClick does nothing while it is empty.
        m_oldFolder = folder;
        m_found->setText(
            QStringLiteral("Version 3.5 has been found on this machine in this folder."));
        pal.setColor(QPalette::WindowText, Qt::black);
        m_folder->setText(shownFolder(folder));
        m_browseNote->hide();
        m_showFile->setEnabled(true);
        m_showFile->setFocus();
    } else {
        m_found->setText(QStringLiteral("Version 3.5 NOT found where expected, namely ")
                         + QDir::toNativeSeparators(folder));
        pal.setColor(QPalette::WindowText, Qt::red);
        // When not found, only the last part of the path is shown after "....." and a separator;
        // the full path is in the red line above.
        m_folder->setText(QStringLiteral(".....") + QDir::separator()
                          + QFileInfo(folder).fileName());
        m_oldFolder.clear();
        m_browseNote->show();
        m_showFile->setEnabled(false);
        m_browse->setFocus();
    }
    m_found->setPalette(pal);
}

// Results are cleared and hidden, so only the rows an import reports are shown later.
void TImportOldForm1::clearResults()
{
    for (auto& [item, label] : m_results) {
        label->clear();
        label->hide();
    }
}

void TImportOldForm1::BrowseButtonClick()
{
    // The folder dialog starts on the first removable medium or home, not on the folder already
    // shown.
    const std::optional<QString> folder = Dialogs::current().chooseFolder(
        QStringLiteral("Looking for Version 3.5 of Velmora"), firstRemovableOrHome());
    if (!folder)
        return;
    // A chosen folder discards any show already chosen and its results before the new folder is
    // checked.
    m_choice.reset();
    m_show->clear();
    m_import->setEnabled(false);
    m_importNote->setEnabled(false);
    clearResults();
    setFound(transfer::isOldInstallation(*folder), *folder);
}

void TImportOldForm1::ShowFileButtonClick()
{
    // With no found folder the button does nothing.
    if (m_oldFolder.isEmpty())
        return;
    FileRequest request;
    request.title = QDir::toNativeSeparators(transfer::oldShowsFolder(m_oldFolder));
    request.filter = QStringLiteral("Show Databases  (*.dbf)|*.dbf");
    request.defaultExtension = QStringLiteral("dbf");
    request.initialFolder = transfer::oldShowsFolder(m_oldFolder);
    request.mustExist = true;
    const std::optional<QString> chosen = Dialogs::current().openFile(request);
    if (!chosen)
        return;

    // A new choice replaces the last one; nothing is written until Import Data.
    m_choice.reset();
    m_show->clear();
    m_import->setEnabled(false);
    m_importNote->setEnabled(false);
    clearResults();
    const transfer::ChoiceOutcome outcome =
        transfer::chooseOldShow(m_dmod, m_oldFolder, *chosen, [](const QString& text) {
            // Any answer other than NewNumber, including closing the box, counts as Abort.
            const QString answer =
                Dialogs::current().message(text, MessageIcon::Question,
                                           {QStringLiteral("Abort"), QStringLiteral("NewNumber")});
            return answer == QStringLiteral("NewNumber") ? transfer::TakenAnswer::NewNumber
                                                         : transfer::TakenAnswer::Abort;
        });
    // A refusal shows its text, an abort is silent, and in both cases Import stays off because the
    // choice was reset above.
    switch (outcome.status) {
    case transfer::ChoiceOutcome::Status::Refused:
        Dialogs::current().error(outcome.refusal);
        return;
    case transfer::ChoiceOutcome::Status::Aborted:
        return;
    case transfer::ChoiceOutcome::Status::Chosen:
        break;
    }
    m_choice = outcome.choice;
    m_show->setText(outcome.numberText);
    m_importNote->setEnabled(true);
    m_import->setEnabled(true);
    m_import->setFocus();
}

void TImportOldForm1::ImportButtonClick()
{
    // Without a chosen show the button does nothing.
    if (!m_choice)
        return;
    transfer::ImportReport report;
    {
        WaitCursor wait;
        report = transfer::importOldShow(m_dmod, *m_choice, [this](const QString& text) {
            m_processing->setText(text);
            // Progress repaints while user input is held back, so no button can be pressed during
            // the import.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    m_processing->clear();
    // On failure the choice and the enabled Import button are kept, and no result labels are
    // shown.
    if (!report.ok()) {
        Dialogs::current().error(report.error);
        return;
    }
    // Only the items the report names are filled in and shown; the others stay hidden.
    for (const auto& [item, text] : report.results) {
        m_results[item]->setText(text);
        m_results[item]->show();
    }
    for (const QString& notice : std::as_const(report.notices))
        Dialogs::current().information(notice);
    // After a success the choice is dropped and Import is disabled, so this form cannot import the
    // same show again; Cancel becomes Close.
    m_choice.reset();
    m_import->setEnabled(false);
    m_cancel->setText(QStringLiteral("&Close"));
    m_cancel->setFocus();
}

namespace transfer {

void ImportOldShowWindow(TDmod& dmod, QWidget* parent)
{
    // Runs the dialog modally and returns when it is closed.
    TImportOldForm1 form(dmod, parent);
    form.exec();
}

} // namespace transfer
