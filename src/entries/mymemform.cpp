/*
 * Edits the MyMembers table one record at a time through bound line edits. TMyMembersGridForm
 * offers a grid alternative, opened modally from the View menu. Deletion is a mark: Delete toggles
 * it, Show Deletes reveals marked records, Pack removes them for good and Empty removes every
 * record. Both forms keep a "Rec # n / total" panel and the Delete/UnDelete caption current
 * through after-scroll hooks on the table. The single-record form hands the table over to the grid
 * while the grid is open and re-attaches its hooks afterwards. On close it cancels any pending
 * edit, drops its hooks, shows deleted records again and sets the MEMID order.
 */
#include "entries/mymemform.h"

#include "data/dmod.h"
#include "entries/memberbrowse.h"
#include "platform/ui/boundlineedit.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/navigator.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace entries {

namespace {

// One bound edit per entry, in this on-screen order: the caption and the MyMembers field it edits.
struct Box
{
    const char* caption;
    const char* field;
};
const Box kBoxes[] = {{"Member ID#", "member_id"}, {"First Name", "prim_first"}, {"Last Name", "prim_last"},
                      {"Address", "address"},      {"City", "city"},             {"State", "state"},
                      {"Zip Code", "zip"},         {"Country", "country"},       {"Phone", "phone"},
                      {"E-Mail:", "email"},        {"Notes:", "notes"},          {"Last Modified", "modified"}};

// status is the text shown in "Current Index is …"; it differs from caption for ZIP and MEMID.
struct Order
{
    const char* tag;
    const char* caption;
    const char* status;
};
const Order kOrders[] = {{"NAME", "Last Name", "Last Name"}, {"FIRST", "First Name", "First Name"},
                         {"CITY", "City", "City"},           {"STATE", "State", "State"},
                         {"ZIP", "Zip", "Zip Code"},         {"MEMID", "Member ID#", "Member ID #"}};

} // namespace

// Picks the prompt by the tag's first letter, case-insensitively, e.g. "STATE" or "state" gives
// "State". An empty tag, meaning record order, or an unknown letter gives "Record #".
QString TMyMemForm::findLabel(const QString& tag)
{
    switch (tag.isEmpty() ? char16_t(0) : tag.at(0).toUpper().unicode()) {
    case 'C': return QStringLiteral("City");
    case 'F': return QStringLiteral("First Name");
    case 'M': return QStringLiteral("AGX ID#");
    case 'N': return QStringLiteral("Last Name");
    case 'S': return QStringLiteral("State");
    case 'Z': return QStringLiteral("Zip");
    default: return QStringLiteral("Record #");
    }
}

// Unlike the members-and-dogs window, this constructor opens MyMembers itself. It starts with
// deleted records hidden, in last-name order, on the first record.
TMyMemForm::TMyMemForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod), m_my(dmod.MyMembers)
{
    setWindowTitle(QStringLiteral("My Changes to Members (Address and Email)"));
    setObjectName(QStringLiteral("MyMemForm"));
    m_dmod.OpenMyMembers();
    m_source = new DataSource(m_my, this);
    m_source->setMarkDeleted(true);

    auto* menuBar = new QMenuBar(this);
    QMenu* index = menuBar->addMenu(QStringLiteral("&Index"));
    for (const Order& o : kOrders) {
        const QString tag = QLatin1String(o.tag);
        const QString name = QLatin1String(o.status);
        connect(index->addAction(QLatin1String(o.caption)), &QAction::triggered, this,
                guarded([this, tag, name] { setOrder(tag, name); }));
    }
    QMenu* view = menuBar->addMenu(QStringLiteral("&View"));
    QAction* grid = view->addAction(QStringLiteral("View Records in a Grid"));
    grid->setObjectName(QStringLiteral("ViewGrid1"));
    connect(grid, &QAction::triggered, this, guarded([this] { ViewGridClick(); }));
    // m_commands holds the four View and Tasks actions that command() can look up by object name.
    m_commands << grid;
    m_showDeletes = view->addAction(QStringLiteral("Show Deletes"));
    m_showDeletes->setObjectName(QStringLiteral("ShowDeletes1"));
    connect(m_showDeletes, &QAction::triggered, this, guarded([this] { ShowDeletesClick(); }));
    QMenu* tasks = menuBar->addMenu(QStringLiteral("&Tasks"));
    QAction* pack = tasks->addAction(QStringLiteral("Pack/Remove Deletes"));
    pack->setObjectName(QStringLiteral("Pack1"));
    connect(pack, &QAction::triggered, this, guarded([this] { PackClick(); }));
    QAction* empty = tasks->addAction(QStringLiteral("Empty Database"));
    empty->setObjectName(QStringLiteral("Empty1"));
    connect(empty, &QAction::triggered, this, guarded([this] { EmptyClick(); }));
    m_commands << m_showDeletes << pack << empty;

    auto* form = new QFormLayout;
    for (const Box& b : kBoxes) {
        auto* e = new BoundLineEdit(m_source, QLatin1String(b.field));
        e->setObjectName(QLatin1String(b.field));
        // Phone entry is limited to digits in three-three-four groups.
        if (QLatin1String(b.field) == QLatin1String("phone"))
            e->setEditMask(QStringLiteral("999-999-9999;1; "));
        form->addRow(QLatin1String(b.caption), e);
        m_edits << e;
    }
    // Makes a non-default button whose click calls the given member function on this form inside
    // guarded.
    const auto button = [this](const char* name, const QString& text, auto slot) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, guarded([this, slot] { (this->*slot)(); }));
        return b;
    };
    m_find = button("FindButton", QStringLiteral("&Find "), &TMyMemForm::FindButtonClick);
    m_edit = button("EditButton", QStringLiteral("&Edit"), &TMyMemForm::EditButtonClick);
    m_save = button("SaveButton", QStringLiteral("&Save"), &TMyMemForm::SaveButtonClick);
    m_cancel = button("CancelButton", QStringLiteral("&Cancel"), &TMyMemForm::CancelButtonClick);
    m_delete = button("DeleteButton", QStringLiteral("&Delete"), &TMyMemForm::DeleteButtonClick);
    auto* close = new QPushButton(QStringLiteral("Cl&ose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new Navigator(m_source));
    for (QPushButton* b : {m_find, m_edit, m_save, m_cancel, m_delete, close})
        buttons->addWidget(b);
    buttons->addStretch(1);
    m_deleted = new QLabel;
    m_deleted->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    // Panel 0 shows the record position and panel 1 the current index name.
    for (int i = 0; i < 2; ++i) {
        m_status[i] = new QLabel;
        status->addWidget(m_status[i], 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(buttons);
    layout->addWidget(m_deleted);
    layout->addLayout(form);
    layout->addWidget(status);
    // Keeps Save and Cancel enabled only while editing, and Edit, Delete and Find only while not.
    connect(m_source, &DataSource::stateChanged, this, [this] { updateButtons(); });

    m_connections << m_my.onAfterScroll([this](xbase::Table&) { afterScroll(); });
    // A post can change the record count, so the status is refreshed after posts as well as after
    // scrolls.
    m_connections << m_my.onAfterPost([this](xbase::Table&) { afterScroll(); });
    m_my.setShowDeleted(false);
    setOrder(QStringLiteral("NAME"), QStringLiteral("Last Name"));
    m_my.first();
    afterScroll();
    updateButtons();
    keepWindowPosition(this);
}

TMyMemForm::~TMyMemForm()
{
    for (xbase::Table::Connection c : m_connections)
        m_my.detach(c);
}

// Runs inside runGuarded so a failure still lets the dialog close. The hooks are detached and the
// list cleared here, so the destructor's loop then has nothing left to detach.
void TMyMemForm::done(int result)
{
    runGuarded([this] {
        if (m_my.isOpen() && m_my.state() != xbase::Table::State::Browse)
            m_my.cancel();
        for (xbase::Table::Connection c : m_connections)
            m_my.detach(c);
        m_connections.clear();
        m_my.setShowDeleted(true);
        // Deleted records are shown again as the table is handed back.
        m_my.setCurrentTag(QStringLiteral("MEMID"));   // the order the rest of the program reads it in
    });
    QDialog::done(result);
}

// Linear search by object name over the View and Tasks actions only; returns null when nothing
// matches.
QAction* TMyMemForm::command(const QString& objectName) const
{
    for (QAction* a : m_commands)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

// The position may read differently under the new order, so the status is refreshed after the tag
// changes.
void TMyMemForm::setOrder(const QString& tag, const QString& name)
{
    m_my.setCurrentTag(tag);
    m_status[1]->setText(QStringLiteral("Current Index is ") + name);
    afterScroll();
}

// Both numbers are right-justified to five characters, e.g. record 7 of 120 reads "Rec #     7 /
// 120". The deleted mark is only read when there is a current record.
void TMyMemForm::afterScroll()
{
    if (!m_my.isOpen())
        return;
    m_status[0]->setText(QStringLiteral("Rec # ") + QString::number(m_my.recNo()).rightJustified(5) + QStringLiteral(" / ")
                         + QString::number(m_my.recordCount()).rightJustified(5));
    const bool deleted = m_my.recNo() > 0 && m_my.isDeleted();
    m_deleted->setText(deleted ? QStringLiteral("DELETED") : QString());
    m_delete->setText(deleted ? QStringLiteral("Un&Delete") : QStringLiteral("&Delete"));
}

void TMyMemForm::updateButtons()
{
    const bool editing = m_source->isEditing();
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    for (QPushButton* b : {m_edit, m_delete, m_find})
        b->setEnabled(!editing);
}

QString TMyMemForm::statusText(int panel) const { return m_status[panel]->text(); }
QString TMyMemForm::deletedText() const { return m_deleted->text(); }

// With no tag set, the answer is read as a record number and must be between 1 and recordCount.
// For example, "12" in a 10-record table reports "Could not find Record # 12". With a tag, a
// partial seek is tried, and on a miss the form returns to the record it was on.
void TMyMemForm::FindButtonClick()
{
    const QString tag = m_my.currentTag();
    const QString label = findLabel(tag);
    const std::optional<QString> answer = Dialogs::current().input(
        QStringLiteral("Find"), QStringLiteral("Enter ") + label + QStringLiteral(" to find: "), m_lastFind.leftJustified(20));
    if (!answer)
        return;
    m_lastFind = answer->trimmed();
    const quint32 was = m_my.recNo();
    if (tag.isEmpty()) {
        bool ok = false;
        const int rec = answer->trimmed().toInt(&ok);
        if (ok && rec >= 1 && quint32(rec) <= m_my.recordCount() && m_my.go(quint32(rec)))
            return;
        Dialogs::current().information(QStringLiteral("Could not find Record # ") + answer->trimmed());
        return;
    }
    // The member number as MEMID holds it: five digits, the part before any hyphen.
    const QString wanted = memberFindText(tag, *answer);
    if (!wanted.isEmpty() && m_my.seek(wanted, xbase::SeekMode::Partial))
        return;
    if (was > 0)
        m_my.go(was);
    Dialogs::current().information(QStringLiteral("Could not find ") + label + QLatin1Char(' ') + wanted);
}

void TMyMemForm::EditButtonClick()
{
    m_source->edit();
}

// Does nothing unless an edit is pending; refresh redraws the bound edits from the posted record.
void TMyMemForm::SaveButtonClick()
{
    if (!m_source->isEditing())
        return;
    m_source->updateRecord();
    m_my.post();
    m_my.refresh();
}

// refresh runs even when nothing was being edited.
void TMyMemForm::CancelButtonClick()
{
    if (m_source->isEditing())
        m_my.cancel();
    m_my.refresh();
}

// Does nothing without a current record. Otherwise it toggles the mark, then restyles every edit
// to match the record's new deleted state.
void TMyMemForm::DeleteButtonClick()
{
    if (m_my.recNo() == 0)
        return;
    m_my.toggleDeleted();
    m_my.refresh();
    afterScroll();
    for (BoundLineEdit* e : m_edits)
        setDeletedLook(e, m_my.isDeleted());
}

// When deleted records become hidden and the current one is deleted, it is no longer visible, so
// the table moves to its first record.
void TMyMemForm::ShowDeletesClick()
{
    const bool show = !m_my.showDeleted();
    m_my.setShowDeleted(show);
    m_showDeletes->setText(show ? QStringLiteral("Hide Deletes") : QStringLiteral("Show Deletes"));
    if (!m_my.isVisible())
        m_my.first();
    afterScroll();
}

// Proceeds only on "Pack"; any other answer, including closing the message, leaves the table
// unchanged.
void TMyMemForm::PackClick()
{
    const QString answer = Dialogs::current().message(
        QStringLiteral("Packing the database will permanently remove;all the records marked as \"Deleted\".;"
                       "Are you sure that is what you want?"),
        MessageIcon::Question, {QStringLiteral("Cancel"), QStringLiteral("Pack")});
    if (answer != QLatin1String("Pack"))
        return;
    WaitCursor wait;
    m_my.pack();
    afterScroll();
}

// zap removes every record; only an explicit "Yes" gets there.
void TMyMemForm::EmptyClick()
{
    const QString answer = Dialogs::current().message(
        QStringLiteral("This will permanently remove ;all the records in the database.;Are you sure that is what you want?"),
        MessageIcon::Question, {QStringLiteral("No"), QStringLiteral("Yes")});
    if (answer != QLatin1String("Yes"))
        return;
    m_my.zap();
    afterScroll();
}

// Cancels a pending edit, hands the table to the grid, and disables this form's data source until
// the grid closes.
void TMyMemForm::ViewGridClick()
{
    if (m_my.state() != xbase::Table::State::Browse)
        m_my.cancel();
    // The grid takes the table's events while it is open; this window's come back afterwards.
    for (xbase::Table::Connection c : m_connections)
        m_my.detach(c);
    m_connections.clear();
    m_source->setEnabled(false);
    {
        TMyMembersGridForm grid(m_dmod, this);
        // The grid is scoped so its destructor, which detaches its own hook, runs before this form
        // re-attaches.
        grid.exec();
    }
    m_source->setEnabled(true);
    m_connections << m_my.onAfterScroll([this](xbase::Table&) { afterScroll(); });
    m_connections << m_my.onAfterPost([this](xbase::Table&) { afterScroll(); });
    afterScroll();
    updateButtons();
}

// The grid keeps the table's current tag rather than setting one, and only looks the tag up to
// name it. An unmatched tag is shown as "Last Name". An empty tag matches "Input Order".
TMyMembersGridForm::TMyMembersGridForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_my(dmod.MyMembers)
{
    setWindowTitle(QStringLiteral("Edit Grid Form"));
    setObjectName(QStringLiteral("MyMembersGridForm"));
    // ViewGridClick creates this dialog on the stack, so it must not delete itself on close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_source = new DataSource(m_my, this);
    m_source->setMarkDeleted(true);
    auto* menuBar = new QMenuBar(this);
    QMenu* index = menuBar->addMenu(QStringLiteral("&Index"));
    const struct
    {
        const char* tag;
        const char* caption;
    } orders[] = {{"NAME", "Last Name"}, {"FIRST", "First Name"}, {"CITY", "City"},           {"STATE", "State"},
                  {"ZIP", "Zip Code"},   {"MEMID", "Member ID#"}, {"", "Input Order"}};
    for (const auto& o : orders) {
        const QString tag = QLatin1String(o.tag);
        const QString name = QLatin1String(o.caption);
        connect(index->addAction(name), &QAction::triggered, this, guarded([this, tag, name] { setOrder(tag, name); }));
    }
    m_grid = new DataGrid(*m_source);
    m_grid->setObjectName(QStringLiteral("MyMembersGrid"));
    QList<GridColumn> columns;
    // One column per table field, in table order, named in lower case.
    for (const xbase::FieldDef& f : m_my.fields())
        columns << GridColumn(f.name.toLower());
    m_grid->setColumns(columns);
    const auto button = [this](const char* name, const QString& text, std::function<void()> work) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, guarded(std::move(work)));
        return b;
    };
    // Starts a new record; the state change that follows disables Add, Edit, Find and Delete until
    // it is saved or cancelled.
    m_add = button("AddButton", QStringLiteral("&Add"), [this] { m_my.append(); });
    m_edit = button("EditButton", QStringLiteral("&Edit"), [this] { m_source->edit(); });
    m_save = button("SaveButton", QStringLiteral("&Save"), [this] {
        if (m_source->isEditing()) {
            m_source->updateRecord();
            m_my.post();
        }
    });
    m_cancel = button("CancelButton", QStringLiteral("&Cancel"), [this] {
        if (m_source->isEditing())
            m_my.cancel();
    });
    m_find = button("FindButton", QStringLiteral("&Find"), [this] { FindClick(); });
    m_delete = button("DeleteButton", QStringLiteral("&Delete"), [this] {
        if (m_my.recNo() == 0)
            return;
        m_my.toggleDeleted();
        m_my.refresh();
        afterScroll();
    });
    auto* close = new QPushButton(QStringLiteral("Cl&ose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_add, m_edit, m_save, m_cancel, m_find, m_delete, close})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        m_status[i] = new QLabel;
        status->addWidget(m_status[i], 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addWidget(status);
    connect(m_source, &DataSource::stateChanged, this, [this] { updateButtons(); });
    m_connections << m_my.onAfterScroll([this](xbase::Table&) { afterScroll(); });
    m_orderName = QStringLiteral("Last Name");
    for (const auto& o : orders)
        if (m_my.currentTag().compare(QLatin1String(o.tag), Qt::CaseInsensitive) == 0)
            m_orderName = QLatin1String(o.caption);
    m_status[1]->setText(QStringLiteral("Current Index = ") + m_orderName);
    afterScroll();
    updateButtons();
    resize(900, 480);
    keepWindowPosition(this);
}

// Cancels any unposted edit so the table is back in Browse for the form that resumes.
TMyMembersGridForm::~TMyMembersGridForm()
{
    if (m_my.isOpen() && m_my.state() != xbase::Table::State::Browse)
        m_my.cancel();
    for (xbase::Table::Connection c : m_connections)
        m_my.detach(c);
}

QString TMyMembersGridForm::statusText(int panel) const { return m_status[panel]->text(); }

// A pending edit is posted, not cancelled, before the order changes, so switching index saves what
// was typed.
void TMyMembersGridForm::setOrder(const QString& tag, const QString& name)
{
    if (m_my.state() != xbase::Table::State::Browse)
        m_my.post();
    m_my.setCurrentTag(tag);
    m_orderName = name;
    m_status[1]->setText(QStringLiteral("Current Index = ") + name);
    m_grid->refresh();
    afterScroll();
}

void TMyMembersGridForm::afterScroll()
{
    m_status[0]->setText(QStringLiteral("Rec # ") + QString::number(m_my.recNo()).rightJustified(5) + QStringLiteral(" / ")
                         + QString::number(m_my.recordCount()).rightJustified(5));
    m_delete->setText(m_my.recNo() > 0 && m_my.isDeleted() ? QStringLiteral("Un&Delete") : QStringLiteral("&Delete"));
}

void TMyMembersGridForm::updateButtons()
{
    const bool editing = m_source->isEditing();
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    for (QPushButton* b : {m_add, m_edit, m_find, m_delete})
        b->setEnabled(!editing);
}

// The prompt names the current order and offers the last answer padded to 30 characters. With
// "Input Order", meaning an empty tag, no seek is tried and the search always reports a miss.
void TMyMembersGridForm::FindClick()
{
    const std::optional<QString> answer = Dialogs::current().input(
        QStringLiteral("Find"), QStringLiteral("Enter ") + m_orderName + QStringLiteral(" to find: "),
        m_lastFind.leftJustified(30));
    if (!answer)
        return;
    m_lastFind = answer->trimmed();
    const QString wanted = memberFindText(m_my.currentTag(), *answer);
    const quint32 was = m_my.recNo();
    if (!m_my.currentTag().isEmpty() && !wanted.isEmpty() && m_my.seek(wanted, xbase::SeekMode::Partial))
        return;
    if (was > 0)
        m_my.go(was);
    Dialogs::current().information(QStringLiteral("Could not find  ") + wanted);
}

// Builds a fresh modal form on each call; it is destroyed when exec returns.
void MyMembersMenuClick(TDmod& dmod, QWidget* parent)
{
    TMyMemForm form(dmod, parent);
    form.exec();
}

} // namespace entries
