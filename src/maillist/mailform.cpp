/*
 * A modal dialog for browsing and editing the dmod's Mail table, with menus, a button row, a
 * two-column record panel of bound edits and a data grid, all over one DataSource. Every handler
 * runs through guarded lambdas, and most handlers that change the table or leave the window first
 * post any pending edit. The constructor registers scroll and post callbacks that run afterScroll,
 * which keeps the status panels, the DELETED marker and the Delete button text in step with the
 * current record; done() detaches them. m_count holds the deleted-record count: refreshCount
 * recomputes it, a delete toggle shifts it by one, and pack or zap sets it to zero.
 */
#include "maillist/mailform.h"

#include "data/dmod.h"
#include "mail/mapimail.h"
#include "mail/sendreport.h"
#include "maillist/mailcsv.h"
#include "maillist/mailimportform.h"
#include "maillist/mailrecords.h"
#include "maillist/mailreportforms.h"
#include "maillist/processshow.h"
#include "platform/system/gendefs.h"
#include "platform/ui/boundlineedit.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/navigator.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"
#include "print/textlistform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace maillist {

namespace {

// The two index tags. setOrder compares against kZipTag exactly, while the constructor and Find
// compare case-insensitively.
const QString kNameTag = QStringLiteral("NAME");
const QString kZipTag = QStringLiteral("ZIP");

// One labelled edit in the record panel. field is both the bound field and the edit's object name,
// which edit() searches by; upper makes the edit upper-case its text.
struct Box
{
    const char* caption;
    const char* field;
    bool upper = false;
};
// Array order fixes the layout: two boxes per grid row, even indexes on the left pair of columns
// and odd on the right. For example, "City" (index 4) lands in row 2, columns 0–1, and "State"
// (index 5) in row 2, columns 2–3.
const Box kBoxes[] = {
    {"First Name", "first"},  {"Last Name", "last"},         {"Last Show Entered", "lastshow"},
    {"Address", "address"},   {"City", "city"},              {"State", "state", true},
    {"Zip Code", "zip", true}, {"Phone Number", "phone"},    {"Country", "country"},
    {"Email Address", "email"},
};

// Selector for openReport, passed as an int through the menu lambdas.
enum Report { AllList, SnailList, NamesEmails, EmailsOnly, Groups20, AllLabels, SnailLabels };

} // namespace

// The Mail table is opened before the window that binds to it is built.
TMailForm::TMailForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod), m_mail(dmod.Mail)
{
    setWindowTitle(QStringLiteral("Mailing List Database"));
    setObjectName(QStringLiteral("MailForm"));
    m_dmod.OpenMail();
    buildWindow();
    resize(820, 640);

    // Opening: the last trial processed, the first record, the deleted count.
    const GenDefs defs;
    // Escape-cancels and the arrow remapping follow the PgDn-as-save setting; neither has a
    // setting of its own.
    m_keys->setEnterAsTab(defs.enterAsTab());
    m_keys->setPageKeysSave(defs.pgdnAsSave());
    m_keys->setEscapeCancels(defs.pgdnAsSave());
    m_keys->setArrows(defs.pgdnAsSave() ? KeyPreview::Arrows::UpNextDownPrevious : KeyPreview::Arrows::Untouched);
    m_lastShow->setText(lastShowProcessedText(defs));
    // afterScroll does nothing while m_active is false, so it is set before the callbacks and the
    // setOrder and first calls below can trigger it.
    m_active = true;
    m_connections << m_mail.onAfterScroll([this](xbase::Table&) { afterScroll(); });
    m_connections << m_mail.onAfterPost([this](xbase::Table&) { afterScroll(); });
    // Deleted records stay in view, so afterScroll can mark them and Delete can toggle them back.
    m_mail.setShowDeleted(true);
    // Zip order is kept if the table is already on the zip tag in any letter case; otherwise name
    // order is used. Either way, setOrder receives the exact constant.
    setOrder(m_mail.currentTag().compare(kZipTag, Qt::CaseInsensitive) == 0 ? kZipTag : kNameTag);
    m_mail.first();
    refreshCount();
    afterScroll();
    updateButtons();
    keepWindowPosition(this);
}

// After done() the connection list is empty, so this only detaches callbacks if the dialog is
// destroyed without closing.
TMailForm::~TMailForm()
{
    for (xbase::Table::Connection c : m_connections)
        m_mail.detach(c);
}

// Drops any unsaved edit, detaches the table callbacks and clears m_active, so that no later table
// event touches this window's labels. Only then is the base class's done() called.
void TMailForm::done(int result)
{
    runGuarded([this] {
        if (m_mail.isOpen() && m_mail.state() != xbase::Table::State::Browse)
            m_mail.cancel();
        for (xbase::Table::Connection c : m_connections)
            m_mail.detach(c);
        m_connections.clear();
        m_active = false;
    });
    QDialog::done(result);
}

// Every command is recorded in m_commands so command() can look it up by object name. A non-empty
// hint becomes both the tooltip and the status tip.
QAction* TMailForm::addCommand(QMenu* menu, const QString& name, const QString& text, const QString& hint)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    if (!hint.isEmpty()) {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    m_commands << a;
    return a;
}

// Returns the first action with that object name, or nullptr.
QAction* TMailForm::command(const QString& objectName) const
{
    for (QAction* a : m_commands)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

void TMailForm::buildWindow()
{
    // Created first, because the navigator, the edits and the grid all bind to it.
    m_source = new DataSource(m_mail, this);
    m_source->setMarkDeleted(true);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("Fi&le"));
    connect(addCommand(file, "ExportCsv1", QStringLiteral("Export to CSV...")), &QAction::triggered, this,
            guarded([this] { ExportCsvClick(); }));
    connect(addCommand(file, "ImportCsv1", QStringLiteral("Import from CSV...")), &QAction::triggered, this,
            guarded([this] { ImportCsvClick(); }));
    file->addSeparator();
    // Exit, like Close, accepts directly instead of going through a guarded handler.
    connect(addCommand(file, "Exit1", QStringLiteral("Exit")), &QAction::triggered, this, &QDialog::accept);

    QMenu* index = menuBar->addMenu(QStringLiteral("&Index"));
    m_lastName = addCommand(index, "LastName1", QStringLiteral("&Last Name"), QStringLiteral("Sort by Last Name"));
    m_zip = addCommand(index, "ZipCode1", QStringLiteral("&Zip Code"), QStringLiteral("Sort by Zip Code, Last Name"));
    // The two checkable items act as a pair; setOrder checks one and unchecks the other.
    m_lastName->setCheckable(true);
    m_zip->setCheckable(true);
    connect(m_lastName, &QAction::triggered, this, guarded([this] { setOrder(kNameTag); }));
    connect(m_zip, &QAction::triggered, this, guarded([this] { setOrder(kZipTag); }));

    QMenu* reports = menuBar->addMenu(QStringLiteral("&Reports"));
    QMenu* list = reports->addMenu(QStringLiteral("Address List by Current Index"));
    // Captures which by value, so each report action opens its own report.
    const auto report = [this](QAction* a, int which) {
        connect(a, &QAction::triggered, this, guarded([this, which] { openReport(which); }));
    };
    report(addCommand(list, "AllRecords1", QStringLiteral("All Records")), AllList);
    report(addCommand(list, "SnailMailOnly1", QStringLiteral("Snail Mail Only")), SnailList);
    report(addCommand(reports, "NameAndEmailAddress1", QStringLiteral("&Name and Email Address")), NamesEmails);
    report(addCommand(reports, "EmailAddressesOnly1", QStringLiteral("&Email Addresses Only")), EmailsOnly);
    report(addCommand(reports, "EmailAddressesInGroups1", QStringLiteral("Email Addresses in Groups of 20")), Groups20);
    QMenu* labels = reports->addMenu(QStringLiteral("Address Labels"));
    report(addCommand(labels, "AllRecords2", QStringLiteral("&All Records")), AllLabels);
    report(addCommand(labels, "SnailMailOnly2", QStringLiteral("&Snail Mail Only")), SnailLabels);

    QMenu* tasks = menuBar->addMenu(QStringLiteral("&Tasks"));
    connect(addCommand(tasks, "ProcessShow1", QStringLiteral("&Process Show"), QStringLiteral("Add Records from a Show")),
            &QAction::triggered, this, guarded([this] { ProcessShowClick(); }));
    connect(addCommand(tasks, "SendEmail1", QStringLiteral("Send Email to this person")), &QAction::triggered, this,
            guarded([this] { SendEmailClick(); }));
    connect(addCommand(tasks, "PackRemoveDeletes1", QStringLiteral("Pac&k/Remove Deletes"),
                       QStringLiteral("Remove all records marked as Deleted")),
            &QAction::triggered, this, guarded([this] { PackButtonClick(); }));
    connect(addCommand(tasks, "RemoveAllRecords1", QStringLiteral("Remove All Records from Database")),
            &QAction::triggered, this, guarded([this] { RemoveAllClick(); }));

    // Buttons
    const auto button = [this](const char* name, const QString& text, const QString& hint, auto slot) {
        // Each button calls a member function through a guarded lambda. Auto-default is off, so no
        // button becomes the dialog's default on focus.
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        if (!hint.isEmpty())
            b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, guarded([this, slot] { (this->*slot)(); }));
        return b;
    };
    m_find = button("FindButton", QStringLiteral("&Find"), QStringLiteral("Find by Current Index"), &TMailForm::FindButtonClick);
    m_pack = button("PackButton", QStringLiteral("Pac&k"), QStringLiteral("Permanently remove Marked Records"),
                    &TMailForm::PackButtonClick);
    m_process = button("ProcessButton", QStringLiteral("&Process Show"),
                       QStringLiteral("Procerss Entries from an existing show"), &TMailForm::ProcessShowClick);
    m_add = button("AddButton", QStringLiteral("&Add"), {}, &TMailForm::AddButtonClick);
    m_edit = button("EditButton", QStringLiteral("&Edit"), {}, &TMailForm::EditButtonClick);
    m_delete = button("DeleteButton", QStringLiteral("Delete"), QStringLiteral("Toggle Delete/UnDelete current record"),
                      &TMailForm::DeleteButtonClick);
    m_save = button("SaveButton", QStringLiteral("&Save"), {}, &TMailForm::SaveButtonClick);
    m_cancel = button("CancelButton", QStringLiteral("&Cancel"), {}, &TMailForm::CancelButtonClick);
    m_send = button("SendEmailButton", QStringLiteral("Send E&mail"), QStringLiteral("Compose an Email to current record"),
                    &TMailForm::SendEmailClick);
    // Built by hand because it goes straight to accept rather than through a guarded member slot.
    m_close = new QPushButton(QStringLiteral("Cl&ose"));
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setToolTip(QStringLiteral("Return to Main Screen"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    m_navigator = new Navigator(m_source);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_navigator);
    // m_send is not in this row; it is placed at the end of the info row.
    for (QPushButton* b : {m_find, m_pack, m_process, m_add, m_edit, m_delete, m_save, m_cancel, m_close})
        buttonRow->addWidget(b);
    buttonRow->addStretch(1);

    // The record panel
    auto* form = new QGridLayout;
    // row counts boxes; row / 2 gives the grid row and (row % 2) * 2 gives the label column.
    int row = 0;
    for (const Box& b : kBoxes) {
        auto* e = new BoundLineEdit(m_source, QLatin1String(b.field));
        e->setObjectName(QLatin1String(b.field));
        e->setUpperCase(b.upper);
        // Right-click shows the actions added to each edit below.
        e->setContextMenuPolicy(Qt::ActionsContextMenu);
        m_edits << e;
        const int column = (row % 2) * 2;
        form->addWidget(new QLabel(QLatin1String(b.caption)), row / 2, column);
        form->addWidget(e, row / 2, column + 1);
        ++row;
    }
    // The record panel's right-click menu.
    for (BoundLineEdit* e : m_edits) {
        const auto act = [this, e](const QString& text, auto slot) {
            auto* a = new QAction(text, e);
            // The action is parented to the edit, but its slot runs a guarded member function of
            // the form.
            connect(a, &QAction::triggered, this, guarded([this, slot] { (this->*slot)(); }));
            e->addAction(a);
        };
        act(QStringLiteral("Delete/UnDelete"), &TMailForm::DeleteButtonClick);
        act(QStringLiteral("Edit"), &TMailForm::EditButtonClick);
        act(QStringLiteral("Add"), &TMailForm::AddButtonClick);
        act(QStringLiteral("Save"), &TMailForm::SaveButtonClick);
        act(QStringLiteral("Cancel"), &TMailForm::CancelButtonClick);
        auto* copy = new QAction(QStringLiteral("Copy"), e);
        copy->setShortcut(QKeySequence::Copy);
        connect(copy, &QAction::triggered, e, &QLineEdit::copy);
        e->addAction(copy);
        auto* paste = new QAction(QStringLiteral("Paste"), e);
        paste->setShortcut(QKeySequence::Paste);
        // Paste first puts the record into edit mode and pastes only if that succeeds. Unlike the
        // other actions, it is not guarded.
        connect(paste, &QAction::triggered, this, [this, e] {
            if (m_source->edit())
                e->paste();
        });
        e->addAction(paste);
    }

    m_deleted = new QLabel;
    m_deleted->setObjectName(QStringLiteral("DeletedLabel"));
    m_deleted->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Reserves one and a half times the width of "DELETED", so the row does not shift when the
    // marker appears.
    m_deleted->setMinimumWidth(m_deleted->fontMetrics().horizontalAdvance(QStringLiteral("DELETED")) * 3 / 2);
    m_lastShow = new QLabel;
    m_lastShow->setObjectName(QStringLiteral("LastShowLabel"));
    m_deletedCount = new QLabel;
    m_deletedCount->setObjectName(QStringLiteral("DeletedCountLabel"));
    auto* info = new QHBoxLayout;
    info->addWidget(m_deleted);
    info->addStretch(1);
    info->addWidget(new QLabel(QStringLiteral("Last Show Processed")));
    info->addWidget(m_lastShow);
    info->addSpacing(20);
    info->addWidget(new QLabel(QStringLiteral("Deleted Records  ")));
    info->addWidget(m_deletedCount);
    info->addSpacing(20);
    info->addWidget(m_send);

    m_grid = new DataGrid(*m_source);
    m_grid->setObjectName(QStringLiteral("MailGrid"));
    m_grid->setColumns({{"first", "FIRST"}, {"last", "LAST"}, {"lastshow", "LASTSHOW"}, {"address", "ADDRESS"},
                        {"city", "CITY"}, {"zip", "ZIP"}, {"email", "EMAIL"}});
    m_grid->setToolTip(QStringLiteral("Use Right-Click for quick Deletes  - ESC to cancel edit"));
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* gridDelete = new QAction(QStringLiteral("Delete/UnDelete"), m_grid);
    connect(gridDelete, &QAction::triggered, this, guarded([this] { DeleteButtonClick(); }));
    auto* gridCopy = new QAction(QStringLiteral("Copy"), m_grid);
    gridCopy->setObjectName(QStringLiteral("GridCopy1"));
    gridCopy->setShortcut(QKeySequence::Copy);
    // Widget-scoped shortcuts: Ctrl+C and Ctrl+V reach these actions only when the grid itself has
    // focus, not while a line edit is being typed in.
    gridCopy->setShortcutContext(Qt::WidgetShortcut);
    connect(gridCopy, &QAction::triggered, this, guarded([this] { GridCopyClick(); }));
    auto* gridPaste = new QAction(QStringLiteral("Paste"), m_grid);
    gridPaste->setObjectName(QStringLiteral("GridPaste1"));
    gridPaste->setShortcut(QKeySequence::Paste);
    gridPaste->setShortcutContext(Qt::WidgetShortcut);
    connect(gridPaste, &QAction::triggered, this, guarded([this] { GridPasteClick(); }));
    m_grid->addActions({gridDelete, gridCopy, gridPaste});

    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    // Panel 0 shows the record position and panel 1 the current index.
    for (int i = 0; i < 2; ++i) {
        m_status[i] = new QLabel;
        status->addWidget(m_status[i], 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(buttonRow);
    layout->addLayout(info);
    layout->addLayout(form);
    layout->addWidget(m_grid, 1);
    layout->addWidget(status);

    m_keys = new KeyPreview(this);
    // Key requests go through click(), which does nothing on a disabled button, so save and cancel
    // keys only work while editing (see updateButtons).
    connect(m_keys, &KeyPreview::saveRequested, this, [this] { m_save->click(); });
    connect(m_keys, &KeyPreview::cancelRequested, this, [this] { m_cancel->click(); });
    connect(m_source, &DataSource::stateChanged, this, [this] { updateButtons(); });
}

void TMailForm::setOrder(const QString& tag)
{
    // A pending edit is posted before the order changes.
    if (m_mail.state() != xbase::Table::State::Browse)
        m_mail.post();
    m_mail.setCurrentTag(tag);
    // Any tag other than kZipTag is shown and checked as Last Name.
    const bool byZip = tag == kZipTag;
    m_lastName->setChecked(!byZip);
    m_zip->setChecked(byZip);
    m_status[1]->setText(QStringLiteral("Current Index = ") + (byZip ? QStringLiteral("Zip Code") : QStringLiteral("Last Name")));
    m_grid->refresh();
    afterScroll();
}

void TMailForm::afterScroll()
{
    if (!m_active || !m_mail.isOpen())
        return;
    // Both numbers are padded to 5 characters; record 7 of 120 shows as "Rec #     7 /   120". A
    // recNo of 0 means there is no current record, so it is never reported as deleted.
    m_status[0]->setText(QStringLiteral("Rec # ") + QString::number(m_mail.recNo()).rightJustified(5)
                         + QStringLiteral(" / ") + QString::number(m_mail.recordCount()).rightJustified(5));
    const bool deleted = m_mail.recNo() > 0 && m_mail.isDeleted();
    m_deleted->setText(deleted ? QStringLiteral("DELETED") : QString());
    // The button text toggles with the record; the UnDelete label carries a trailing space.
    m_delete->setText(deleted ? QStringLiteral("&UnDelete ") : QStringLiteral("Delete"));
    for (BoundLineEdit* e : m_edits)
        setDeletedLook(e, deleted);
    // Shows the stored count; this call does not recount.
    m_deletedCount->setText(QString::number(m_count).rightJustified(4));
}

void TMailForm::updateButtons()
{
    // While editing, only Save and Cancel are enabled. Pack, Process and Send are never affected.
    const bool editing = m_source->isEditing();
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    for (QPushButton* b : {m_add, m_edit, m_delete, m_find})
        b->setEnabled(!editing);
}

void TMailForm::refreshCount()
{
    // A full recount of deleted records, unlike the ±1 adjustment in DeleteButtonClick.
    m_count = deletedCount(m_mail);
    afterScroll();
}

QString TMailForm::statusText(int panel) const { return m_status[panel]->text(); }
QString TMailForm::deletedText() const { return m_deleted->text(); }
QString TMailForm::deletedCountText() const { return m_deletedCount->text(); }
QString TMailForm::lastShowText() const { return m_lastShow->text(); }

BoundLineEdit* TMailForm::edit(const QString& field) const
{
    for (BoundLineEdit* e : m_edits)
        if (e->objectName() == field)
            return e;
    return nullptr;
}

void TMailForm::FindButtonClick()
{
    const bool byZip = m_mail.currentTag().compare(kZipTag, Qt::CaseInsensitive) == 0;
    const QString label = byZip ? QStringLiteral("Zip Code") : QStringLiteral("Last Name");
    // The prompt starts with the previous search padded to 20 characters.
    const std::optional<QString> answer = Dialogs::current().input(
        QStringLiteral("Find"), QStringLiteral("Enter ") + label + QStringLiteral(" to find: "), m_lastFind.leftJustified(20));
    if (!answer)
        return;
    // The remembered text is fully trimmed, but the search value loses only its trailing spaces
    // and is upper-cased: " smi " is sought as " SMI".
    m_lastFind = answer->trimmed();
    QString wanted = *answer;
    while (wanted.endsWith(QLatin1Char(' ')))
        wanted.chop(1);
    wanted = wanted.toUpper();
    const quint32 was = m_mail.recNo();
    // A successful partial seek leaves the table on the match. An empty value or a miss returns to
    // the earlier record, or to the first one if there was none, and reports the search value.
    if (!wanted.isEmpty() && m_mail.seek(wanted, xbase::SeekMode::Partial))
        return;
    if (was > 0)
        m_mail.go(was);
    else
        m_mail.first();
    Dialogs::current().information(QStringLiteral("Could not find ") + label + QLatin1Char(' ') + wanted);
}

void TMailForm::PackButtonClick()
{
    MessageRequest ask;
    ask.icon = MessageIcon::Question;
    ask.text = QStringLiteral("Packing the database will permanently remove;    all the records marked as \"Deleted\".;;   Are "
                              "you sure that is what you want?");
    ask.buttons = {QStringLiteral("Cancel"), QStringLiteral("Pack")};
    // Escape picks button 0, which is Cancel.
    ask.escapeButton = 0;
    if (Dialogs::current().message(ask) != QLatin1String("Pack"))
        return;
    if (m_mail.state() != xbase::Table::State::Browse)
        m_mail.post();
    {
        // The wait cursor lasts only for the pack.
        WaitCursor wait;
        m_mail.pack();
    }
    // Packing removes every deleted record, so the count is set to zero without recounting.
    m_count = 0;
    m_grid->refresh();
    afterScroll();
}

void TMailForm::ProcessShowClick()
{
    GenDefs defs;
    if (m_mail.state() != xbase::Table::State::Browse)
        m_mail.post();
    // The current record is remembered so the view can return to it after new records are added.
    const quint32 was = m_mail.recNo();
    if (processShow(m_dmod, defs)) {
        m_lastShow->setText(lastShowProcessedText(defs));
        m_grid->refresh();
        if (was > 0)
            m_mail.go(was);
        else
            m_mail.first();
    }
    // Recounts whether or not processing succeeded.
    refreshCount();
}

void TMailForm::AddButtonClick()
{
    m_mail.append();
    if (BoundLineEdit* first = edit(QStringLiteral("first")))
        first->setFocus();
}

void TMailForm::EditButtonClick()
{
    // Focus moves to the first field only if the record actually entered edit mode.
    if (m_source->edit())
        if (BoundLineEdit* first = edit(QStringLiteral("first")))
            first->setFocus();
}

void TMailForm::DeleteButtonClick()
{
    // Nothing to toggle without a current record.
    if (m_mail.recNo() == 0)
        return;
    // Unsaved changes are written first, so the toggle applies to the saved record.
    if (m_source->isEditing()) {
        m_source->updateRecord();
        m_mail.post();
    }
    m_mail.toggleDeleted();
    // The count moves by one, in the direction of the record's new state.
    m_count += m_mail.isDeleted() ? 1 : -1;
    m_mail.refresh();
    afterScroll();
}

void TMailForm::SaveButtonClick()
{
    if (!m_source->isEditing())
        return;
    // Copies the edits into the record before posting.
    m_source->updateRecord();
    m_mail.post();
}

void TMailForm::CancelButtonClick()
{
    if (m_source->isEditing())
        m_mail.cancel();
    // Refreshes the record's look even when nothing was being edited.
    afterScroll();
}

void TMailForm::SendEmailClick()
{
    const GenDefs defs;
    // Sender details come from the SecretaryInfo section of the defaults file. The sender address
    // is checked before the recipient's.
    const QString name = defs.ini().readString(QStringLiteral("SecretaryInfo"), QStringLiteral("Name"), QString()).trimmed();
    const QString from = defs.ini().readString(QStringLiteral("SecretaryInfo"), QStringLiteral("Email"), QString()).trimmed();
    if (isMissingEmail(from)) {
        Dialogs::current().warning(QStringLiteral("You need to fill-in your information under Task\\Defaults before you can send"));
        return;
    }
    if (m_mail.recNo() == 0 || !hasEmail(m_mail)) {
        Dialogs::current().warning(QStringLiteral("There is NO Owner Email Address for this record - aborting"));
        return;
    }
    TMAPIMail mail;
    mail.Subject = QStringLiteral("AGX Info");
    mail.SenderName = name;
    mail.SenderAddress = from;
    mail.Recipients = {m_mail.trimmed("email")};
    // The message opens for editing before it is sent, and the outcome is then reported under the
    // given file name.
    mail.EditDialog = true;
    mail.Send();
    reportSend(mail, QStringLiteral("AGX Info.eml"));
}

void TMailForm::RemoveAllClick()
{
    MessageRequest ask;
    ask.icon = MessageIcon::Question;
    ask.text = QStringLiteral("Are you sure you want to permanently remove all Dogs?");
    ask.buttons = {QStringLiteral("No"), QStringLiteral("Yes")};
    ask.escapeButton = 0;
    if (Dialogs::current().message(ask) != QLatin1String("Yes"))
        return;
    // A pending edit is discarded rather than posted, since every record is about to be erased.
    if (m_mail.state() != xbase::Table::State::Browse)
        m_mail.cancel();
    m_mail.zap();
    // The table is empty, so no deleted records remain.
    m_count = 0;
    m_grid->refresh();
    afterScroll();
}

void TMailForm::ExportCsvClick()
{
    // The pending edit is posted first, so the file includes it.
    if (m_mail.state() != xbase::Table::State::Browse) {
        m_source->updateRecord();
        m_mail.post();
    }
    FileRequest request;
    request.title = QStringLiteral("Export to CSV");
    request.filter = QStringLiteral("CSV files (*.csv)|*.csv");
    request.defaultExtension = QStringLiteral("csv");
    request.fileName = QStringLiteral("mailing-list.csv");
    const std::optional<QString> path = Dialogs::current().saveFile(request);
    if (!path)
        return;
    QString error;
    // On failure, exportCsvFile's reason is shown and no success message appears.
    if (!exportCsvFile(m_mail, *path, &error)) {
        Dialogs::current().error(error);
        return;
    }
    Dialogs::current().information(QStringLiteral("The mailing list was written to;") + *path);
}

void TMailForm::ImportCsvClick()
{
    if (m_mail.state() != xbase::Table::State::Browse) {
        m_source->updateRecord();
        m_mail.post();
    }
    FileRequest request;
    request.title = QStringLiteral("Import from CSV");
    request.filter = QStringLiteral("CSV files (*.csv)|*.csv|All files (*.*)|*.*");
    request.defaultExtension = QStringLiteral("csv");
    const std::optional<QString> path = Dialogs::current().openFile(request);
    if (!path)
        return;
    // Whatever the import does, the grid is refreshed, the view returns to the first record and
    // deleted records are recounted.
    importCsvFile(m_mail, *path, this);
    m_grid->refresh();
    m_mail.first();
    refreshCount();
}

void TMailForm::GridCopyClick()
{
    const QModelIndex cell = m_grid->currentIndex();
    if (!cell.isValid())
        return;
    // The trimmed cell text goes to both the clipboard and m_copied.
    m_copied = cell.data(Qt::DisplayRole).toString().trimmed();
    QApplication::clipboard()->setText(m_copied);
}

void TMailForm::GridPasteClick()
{
    const QModelIndex cell = m_grid->currentIndex();
    // Paste needs a valid cell, a current record and successful entry into edit mode.
    if (!cell.isValid() || m_mail.recNo() == 0 || !m_source->edit())
        return;
    // Writes the text last copied from the grid, not the clipboard's current contents.
    m_grid->model()->setData(cell, m_copied, Qt::EditRole);
}

void TMailForm::openReport(int which)
{
    // Reports read the table, so a pending edit is posted before one opens.
    if (m_mail.state() != xbase::Table::State::Browse) {
        m_source->updateRecord();
        m_mail.post();
    }
    switch (which) {
    case AllList:
    case SnailList: {
        TMailListForm2 form(m_mail, which == AllList ? MailMode::All : MailMode::SnailMailOnly, this);
        form.exec();
        break;
    }
    case NamesEmails:
    case EmailsOnly: {
        TMailEmailListForm form(m_mail, which == NamesEmails ? EmailListMode::NamesAndEmails : EmailListMode::EmailsOnly,
                                this);
        form.exec();
        break;
    }
    case Groups20: {
        print::TTextListForm form(m_dmod, print::TextList::EmailString, this, true);
        form.exec();
        break;
    }
    case AllLabels:
    case SnailLabels: {
        TMailLabForm form(m_mail, which == AllLabels ? MailMode::All : MailMode::SnailMailOnly, this);
        form.exec();
        // Label reports always return the window to name order afterwards.
        setOrder(kNameTag);
        break;
    }
    }
    m_grid->refresh();
    afterScroll();
}

// Runs the dialog modally and destroys it on return.
void PremiumMailingListMenuClick(TDmod& dmod, QWidget* parent)
{
    TMailForm form(dmod, parent);
    form.exec();
}

} // namespace maillist
