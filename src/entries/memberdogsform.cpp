/*
 * Shows one member at a time from the Members table, read-only except for the prt_label flag. The
 * same window also lists that member's dogs from DogMaster, and shows a button when MyMembers
 * holds the same member ID. The window is built once per main window and opens its tables on the
 * first popUp. From then on, an after-scroll hook on Members calls showMember, so every move
 * through the table redraws the labels, the dog grid and the button. Flags can be set one member
 * at a time with the bound check box, or by state or zip through TValueSelectForm. TLabelsForm2
 * then filters Members to flagged records, prints their labels, offers to clear the flags, and
 * puts back the index tag and record it found.
 */
#include "entries/memberdogsform.h"

#include "data/dmod.h"
#include "entries/memberbrowse.h"
#include "platform/printing/labeljob.h"
#include "platform/printing/labelwidgets.h"
#include "platform/printing/tablesources.h"
#include "platform/ui/boundcheckbox.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/navigator.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace entries {

namespace {

// Index tag used for the first order on opening and again after flagging by state or zip.
const QString kName = QStringLiteral("NAME");

// One entry per Index menu item: tag is set on Members, caption is the menu text, and findLabel is
// the wording of the Find prompt while that tag is current.
struct Order
{
    const char* tag;
    const char* caption;
    const char* findLabel;
};
const Order kOrders[] = {{"NAME", "Last Name", "Last Name"}, {"FIRST", "First Name", "First Name"},
                         {"CITY", "City", "City"},           {"STATE", "State", "State"},
                         {"ZIP", "Zip Code", "Zip Code"},    {"MEMID", "ID #", "Member ID"}};

// DogMaster field names used both as the grid's header texts and as the fields read for each row;
// showMember and setColumnCount both assume exactly six entries.
const char* const kDogColumns[] = {"dog_id", "call_name", "breed", "perm_card", "birthdate", "legal_age"};

} // namespace

// Builds the widgets only; no table is opened here. Opening waits for popUp, which runs open
// inside runGuarded.
TMemberDogsForm1::TMemberDogsForm1(TDmod& dmod, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_members(dmod.Members)
{
    setWindowTitle(QStringLiteral("Members and Dogs (Read Only - Except for Print Label)"));
    setObjectName(QStringLiteral("MemberDogsForm1"));
    setModal(false);
    // Binds Members to the bound widgets; in this window only the print-label check box edits
    // through it.
    m_source = new DataSource(m_members, this);

    auto* menuBar = new QMenuBar(this);
    QMenu* index = menuBar->addMenu(QStringLiteral("&Index"));
    for (const Order& o : kOrders) {
        const QString tag = QLatin1String(o.tag);
        // Each action captures its own copy of the tag, because o is gone by the time the menu
        // item is triggered.
        connect(index->addAction(QLatin1String(o.caption)), &QAction::triggered, this, guarded([this, tag] { setOrder(tag); }));
    }
    QMenu* tasks = menuBar->addMenu(QStringLiteral("&Tasks"));
    QMenu* labels = tasks->addMenu(QStringLiteral("Mailing Labels"));
    QAction* byState = labels->addAction(QStringLiteral("Select by State"));
    byState->setStatusTip(QStringLiteral("Flag Records by State to print"));
    connect(byState, &QAction::triggered, this, guarded([this] { SelectByStateClick(); }));
    connect(labels->addAction(QStringLiteral("Select by Zip Code")), &QAction::triggered, this,
            guarded([this] { SelectByZipClick(); }));
    QAction* printFlagged = labels->addAction(QStringLiteral("Print Flagged"));
    printFlagged->setStatusTip(QStringLiteral("Print Labels for flagged records"));
    connect(printFlagged, &QAction::triggered, this, guarded([this] { PrintFlaggedClick(); }));

    auto* fields = new QFormLayout;
    // Seven read-only rows; the two blank captions hold the address and the city/state/zip line.
    // This order must match texts in showMember and names in fieldText, which both index m_fields
    // by position.
    for (const char* caption : {"Member ID #", "Last Name", "First Name", "", "", "Phone:", "Email: "}) {
        auto* l = new QLabel;
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_fields << l;
        fields->addRow(QLatin1String(caption), l);
    }
    m_flag = new BoundCheckBox(QStringLiteral("Print / Label Flag"), m_source, QStringLiteral("prt_label"));
    m_flag->setObjectName(QStringLiteral("PrintLabelFlag"));
    auto* note = new QLabel(QStringLiteral("Check-Off Print Label Flag for printing of a Mailing Label for this Member"));
    note->setWordWrap(true);
    // Marks a possible unsaved flag change, so that done() asks whether to save and the Save
    // button becomes usable.
    connect(m_flag, &QCheckBox::clicked, this, [this] {
        m_touched = true;
        m_save->setEnabled(true);
    });

    m_dogs = new QTableWidget;
    m_dogs->setObjectName(QStringLiteral("DogGrid"));
    // The grid is display-only; showMember clears and refills its rows for each member.
    m_dogs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dogs->setColumnCount(6);
    QStringList titles;
    for (const char* c : kDogColumns)
        titles << QLatin1String(c);
    m_dogs->setHorizontalHeaderLabels(titles);
    m_dogs->verticalHeader()->hide();

    m_fileDate = new QLabel;
    m_maxId = new QLabel;
    m_myMembers = new QPushButton(QStringLiteral("    Also in\nMy Members\n  Database"));
    m_myMembers->setObjectName(QStringLiteral("MyMembersButton"));
    m_myMembers->setToolTip(QStringLiteral("Click to see My Info"));
    connect(m_myMembers, &QPushButton::clicked, this, guarded([this] { MyMembersClick(); }));
    auto* find = new QPushButton(QStringLiteral("&Find "));
    find->setObjectName(QStringLiteral("FindButton"));
    connect(find, &QPushButton::clicked, this, guarded([this] { FindButtonClick(); }));
    m_save = new QPushButton(QStringLiteral("&Save"));
    m_save->setObjectName(QStringLiteral("SaveButton"));
    connect(m_save, &QPushButton::clicked, this, guarded([this] { SaveButtonClick(); }));
    auto* close = new QPushButton(QStringLiteral("&Close "));
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Turning auto-default off stops Enter in the dialog from pressing Find, Save or Close.
    for (QPushButton* b : {find, m_save, close})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new Navigator(m_source));
    buttons->addWidget(find);
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(m_flag);
    side->addWidget(note);
    side->addWidget(m_myMembers);
    side->addStretch(1);
    side->addWidget(m_fileDate);
    side->addWidget(m_maxId);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(buttons);
    layout->addLayout(top);
    layout->addWidget(m_dogs, 1);
    resize(760, 560);
    keepWindowPosition(this);
}

// Detaches the after-scroll hook, so the shared Members table never calls a lambda that captures a
// deleted form.
TMemberDogsForm1::~TMemberDogsForm1()
{
    for (xbase::Table::Connection c : m_connections)
        m_members.detach(c);
}

void TMemberDogsForm1::popUp()
{
    // If open throws, runGuarded handles it and m_opened stays false; the window is then not
    // shown, and the next popUp tries again.
    if (!m_opened)
        runGuarded([this] { open(); });
    if (!m_opened)
        return;
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

// Opens Members, DogMaster and MyMembers, and remembers Members' current tag so done() can restore
// it. It then positions on the first last name at or after "A" and fills the labels.
void TMemberDogsForm1::open()
{
    m_dmod.OpenMembers();
    m_dmod.OpenDogMaster();
    m_dmod.OpenMyMembers();
    m_dmod.MyMembers.setCurrentTag(QStringLiteral("MEMID"));
    m_savedTag = m_members.currentTag();
    // The connection is kept so the destructor can detach it.
    m_connections << m_members.onAfterScroll([this](xbase::Table&) { showMember(); });
    // Set before setOrder and first, because the showMember calls they cause are skipped while
    // m_opened is false.
    m_opened = true;
    setOrder(kName);
    m_members.first();
    // A soft seek on "A" skips names that sort before letters, such as blank or leading-digit
    // ones. If nothing sorts at or after "A" the table is at eof, so the view falls back to the
    // first record.
    m_members.seek(QStringLiteral("A"), xbase::SeekMode::Soft);
    if (m_members.eof())
        m_members.first();
    m_fileDate->setText(QStringLiteral("File Date: ") + m_dmod.DogMaster.lastUpdate().toString(QStringLiteral("MM/dd/yyyy")));
    m_maxId->setText(QStringLiteral("Max ID = ") + m_dmod.MaxMemberID);
    m_touched = false;
    m_save->setEnabled(false);
    showMember();
}

// Every way of closing goes through here. The cleanup runs inside runGuarded, so QDialog::done
// still closes the window if the cleanup fails.
void TMemberDogsForm1::done(int result)
{
    runGuarded([this] {
        if (!m_opened)
            return;
        if (m_touched) {
            const QString answer = Dialogs::current().message(QStringLiteral("Save your Print Label change?"),
                                                              MessageIcon::Question, {QStringLiteral("Yes"), QStringLiteral("No")});
            if (answer == QLatin1String("Yes"))
                SaveButtonClick();
        }
        // After a Yes the record is already posted and back in Browse; after a No, the pending
        // flag edit is discarded here.
        if (m_members.state() != xbase::Table::State::Browse)
            m_members.cancel();
        m_touched = false;
        m_save->setEnabled(false);
        // m_savedTag is null when open never ran, and then the tag is left alone.
        if (m_members.isOpen() && !m_savedTag.isNull())
            m_members.setCurrentTag(m_savedTag);
    });
    QDialog::done(result);
}

void TMemberDogsForm1::setOrder(const QString& tag)
{
    m_members.setCurrentTag(tag);
    showMember();
}

void TMemberDogsForm1::showMember()
{
    // A recNo of 0 means there is no current record, for example in an empty table. The labels and
    // grid then keep whatever they showed before.
    if (!m_opened || !m_members.isOpen() || m_members.recNo() == 0)
        return;
    const xbase::Table& m = m_members;
    const QString id = m.text("member_id");
    // Same order as the constructor's rows. member_id and zip are used untrimmed. The city line
    // joins city, state, six spaces and zip, e.g. "Boise" and "ID" give "Boise, ID      83702".
    const QStringList texts{id, m.trimmed("prim_last"), m.trimmed("prim_first"), m.trimmed("address"),
                            m.trimmed("city") + QStringLiteral(", ") + m.trimmed("state") + QString(6, QLatin1Char(' '))
                                + m.text("zip"),
                            m.trimmed("phone"), m.trimmed("email")};
    for (int i = 0; i < texts.size(); ++i)
        m_fields[i]->setText(texts[i]);

    // The member's dogs, on a cursor of this window's own.
    m_dogs->setRowCount(0);
    // Checked first so that a member with no dogs gets no cursor and the grid is hidden.
    const bool hasDogs = highestDogNumber(m_dmod.DogMaster, id) > 0;
    if (hasDogs) {
        // A separate scan cursor leaves DogMaster's own position untouched while this member's
        // dogs are listed.
        xbase::ScanCursor dogs = m_dmod.DogMaster.scan();
        dogs.setCurrentTag(QStringLiteral("IDKEY"));
        dogs.setRange(id);
        for (dogs.first(); !dogs.eof(); dogs.next()) {
            const int row = m_dogs->rowCount();
            m_dogs->insertRow(row);
            for (int c = 0; c < 6; ++c)
                m_dogs->setItem(row, c, new QTableWidgetItem(dogs.trimmed(QLatin1String(kDogColumns[c]))));
        }
        m_dogs->resizeColumnsToContents();
    }
    // Hidden rather than left empty when the member has no dogs.
    m_dogs->setVisible(hasDogs);

    bool mine = false;
    // If MyMembers is not open, mine stays false and the button stays hidden.
    if (m_dmod.MyMembers.isOpen()) {
        xbase::ScanCursor my = m_dmod.MyMembers.scan();
        my.setCurrentTag(QStringLiteral("MEMID"));
        mine = my.seek(id);
    }
    m_myMembers->setVisible(mine);
}

// Maps a field name to the label in the same position as the constructor's rows; "cityline" names
// the combined row. An unknown name gives a null QString.
QString TMemberDogsForm1::fieldText(const QString& name) const
{
    static const QStringList names{"member_id", "prim_last", "prim_first", "address", "cityline", "phone", "email"};
    const qsizetype i = names.indexOf(name);
    return i < 0 ? QString() : m_fields[i]->text();
}

QString TMemberDogsForm1::fileDateText() const { return m_fileDate->text(); }
QString TMemberDogsForm1::maxIdText() const { return m_maxId->text(); }
// Uses isHidden rather than isVisible, so the answer is right even while the dialog itself is not
// on screen.
bool TMemberDogsForm1::myMembersShown() const { return !m_myMembers->isHidden(); }

// The prompt wording follows the current tag, compared case-insensitively; any tag not in kOrders
// keeps "Last Name". The last answer is offered again, padded to 20 characters.
void TMemberDogsForm1::FindButtonClick()
{
    const QString tag = m_members.currentTag();
    QString label = QStringLiteral("Last Name");
    for (const Order& o : kOrders)
        if (tag.compare(QLatin1String(o.tag), Qt::CaseInsensitive) == 0)
            label = QLatin1String(o.findLabel);
    const std::optional<QString> answer = Dialogs::current().input(
        QStringLiteral("Find"), QStringLiteral("Enter ") + label + QStringLiteral(" to find: "), m_lastFind.leftJustified(20));
    if (!answer)
        return;
    m_lastFind = answer->trimmed();
    // memberFindText turns the typed answer into the key form used by the current tag; an empty
    // result is treated as not found.
    const QString wanted = memberFindText(tag, *answer);
    // Remembered so a failed search can return to the member that was showing.
    const quint32 was = m_members.recNo();
    if (!wanted.isEmpty() && m_members.seek(wanted, xbase::SeekMode::Partial)) {
        showMember();
        return;
    }
    if (was > 0)
        m_members.go(was);
    Dialogs::current().information(QStringLiteral("Could not find ") + label + QLatin1Char(' ') + wanted);
    showMember();
}

// Writes the bound widgets into the record and posts, but only when an edit is pending. The
// touched mark and Save button are reset either way.
void TMemberDogsForm1::SaveButtonClick()
{
    if (m_members.state() != xbase::Table::State::Browse) {
        m_source->updateRecord();
        m_members.post();
    }
    m_touched = false;
    m_save->setEnabled(false);
}

// Posts any pending flag first. It then lists the distinct values of field, lets the user tick
// some, and flags every member whose field matches a ticked value. Cancelling, or ticking nothing,
// returns before anything is flagged.
void TMemberDogsForm1::selectBy(const QString& field, const QString& tag, bool byState)
{
    SaveButtonClick();
    QStringList values;
    {
        WaitCursor wait;
        values = distinctValues(m_members, field);
    }
    TValueSelectForm pick(byState ? QStringLiteral("State Filter") : QStringLiteral("Zip Code Filter"), values, this);
    if (pick.exec() != QDialog::Accepted || pick.ticked().isEmpty())
        return;
    {
        WaitCursor wait;
        flagMembers(m_members, field, pick.ticked());
    }
    Q_UNUSED(tag);
    // The view always returns to last-name order at the first record, whatever order was in use
    // before.
    m_members.setCurrentTag(kName);
    m_members.first();
    showMember();
    Dialogs::current().information(
        byState ? QStringLiteral("Your selections have been flagged in the database;You may continue flagging records - either "
                                 "individually or by Zip/State;When you are finally done - select PRINT FLAGGED RECORDS under TASKS")
                : QStringLiteral("    Your selections have been flagged in the database;You may continue flagging records - "
                                 "either individually or by State/Zip;When you are finally done - select PRINT FLAGGED RECORDS "
                                 "under TASKS"));
}

void TMemberDogsForm1::SelectByStateClick() { selectBy(QStringLiteral("state"), QStringLiteral("STATE"), true); }
void TMemberDogsForm1::SelectByZipClick() { selectBy(QStringLiteral("zip"), QStringLiteral("ZIP"), false); }

// Saves first so the current member's flag is in the table before TLabelsForm2 filters on
// prt_label. showMember runs afterwards because the label form moves the record and may clear
// flags.
void TMemberDogsForm1::PrintFlaggedClick()
{
    SaveButtonClick();
    TLabelsForm2 form(m_members, this);
    form.exec();
    showMember();
}

// Looks up the current member ID on its own MyMembers cursor and returns quietly if it is not
// there. Otherwise it shows a modal summary; the labels are owned by the layout on the stack
// dialog and go with it.
void TMemberDogsForm1::MyMembersClick()
{
    xbase::ScanCursor my = m_dmod.MyMembers.scan();
    my.setCurrentTag(QStringLiteral("MEMID"));
    if (!my.seek(m_members.text("member_id")))
        return;
    QDialog info(this);
    info.setWindowTitle(QStringLiteral("My Members Info"));
    auto* form = new QFormLayout(&info);
    form->addRow(QStringLiteral("Name"), new QLabel(my.trimmed("prim_first") + QLatin1Char(' ') + my.trimmed("prim_last")));
    form->addRow(QStringLiteral("Address"), new QLabel(my.trimmed("address")));
    form->addRow(QStringLiteral("City"), new QLabel(my.trimmed("city") + QStringLiteral(", ") + my.trimmed("state") + QStringLiteral("  ") + my.trimmed("zip")));
    form->addRow(QStringLiteral("Phone:"), new QLabel(my.trimmed("phone")));
    form->addRow(QStringLiteral("Email:"), new QLabel(my.trimmed("email")));
    form->addRow(QStringLiteral("Notes:"), new QLabel(my.trimmed("notes")));
    form->addRow(QStringLiteral("Modified"), new QLabel(my.text("modified")));
    auto* close = new QPushButton(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, &info, &QDialog::accept);
    form->addRow(close);
    info.exec();
}

// Adds one checkable, unticked item per value. The display text is trimmed, and "(blank)" is shown
// for an all-space value. The untrimmed value is kept in UserRole, so ticked returns exactly the
// strings it was given.
TValueSelectForm::TValueSelectForm(const QString& caption, const QStringList& values, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("ValueList"));
    for (const QString& v : values) {
        auto* item = new QListWidgetItem(v.trimmed().isEmpty() ? QStringLiteral("(blank)") : v.trimmed(), m_list);
        item->setData(Qt::UserRole, v);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* done = new QPushButton(QStringLiteral("&Done"));
    done->setObjectName(QStringLiteral("DoneButton"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(done);
    resize(260, 420);
}

// Returns the untrimmed values of the ticked items in list order; the list is empty if none are
// ticked.
QStringList TValueSelectForm::ticked() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            out << m_list->item(i)->data(Qt::UserRole).toString();
    return out;
}

// Records the record number and tag for done() to restore. It then filters Members to prt_label
// records for the life of the dialog, e.g. one flagged member reads "Database has 1 record".
TLabelsForm2::TLabelsForm2(xbase::Table& members, QWidget* parent) : QDialog(parent), m_members(members)
{
    setWindowTitle(QStringLiteral("Print Mailing Labels"));
    m_wasRecord = m_members.recNo();
    m_wasTag = m_members.currentTag();
    m_members.setFilter([](const xbase::RecordView& r) { return r.toBool("prt_label"); });
    const int n = flaggedCount(m_members);
    m_count = new QLabel(QStringLiteral("Database has ") + QString::number(n)
                         + (n == 1 ? QStringLiteral(" record") : QStringLiteral(" records")));
    m_count->setObjectName(QStringLiteral("CountLabel"));
    m_sheets = new LabelCountPanel;
    m_sheets->setNeedPrefix(QStringLiteral("You will need  "));
    // The panel gets the flagged count and the label stock's labels per sheet, and shows how many
    // sheets are needed.
    m_sheets->setCount({n, LabelStock::avery5160().perSheet()});
    m_start = new StartPositionButtons(LabelStock::avery5160());
    auto* view = new QPushButton(QStringLiteral("&View List"));
    auto* print = new QPushButton(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("PrintButton"));
    // Printing stays disabled when no record is flagged.
    print->setEnabled(n > 0);
    m_close = new QPushButton(QStringLiteral("&Close"));
    connect(view, &QPushButton::clicked, this, guarded([this] { ViewListClick(); }));
    connect(print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    // While a job runs, Close only raises m_aborted, which the job polls through job.aborted. The
    // dialog is not closed in the middle of printing.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_printing)
            m_aborted = true;
        else
            reject();
    });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {view, print, m_close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addWidget(m_sheets);
    layout->addWidget(new QLabel(QStringLiteral("Select Start Label")));
    layout->addWidget(m_start);
    layout->addLayout(buttons);
}

QString TLabelsForm2::countText() const { return m_count->text(); }

// Walks a separate cursor in the table's current tag order and lists each record whose prt_label
// is true. The table's own position is left alone.
void TLabelsForm2::ViewListClick()
{
    QStringList lines;
    xbase::ScanCursor c = m_members.scan();
    c.setCurrentTag(m_members.currentTag());
    for (c.first(); !c.eof(); c.next())
        if (c.toBool("prt_label"))
            lines << flaggedListLine(c);
    QDialog list(this);
    list.setWindowTitle(QStringLiteral("Flagged Members"));
    auto* box = new QListWidget;
    box->addItems(lines);
    auto* layout = new QVBoxLayout(&list);
    layout->addWidget(box);
    list.resize(360, 420);
    list.exec();
}

// Four single-line elements, Line1 to Line4, at the same left edge and 16 units apart (tops 12,
// 28, 44 and 60). memberLabelFiller finds them by these names.
LabelLayout memberLabelLayout()
{
    LabelLayout layout;
    layout.stock = LabelStock::avery5160();
    const int tops[] = {12, 28, 44, 60};
    for (int i = 0; i < 4; ++i) {
        LabelElement e;
        e.name = QStringLiteral("Line%1").arg(i + 1);
        e.left = 15;
        e.top = tops[i];
        e.width = 220;
        e.font = PrintFont::arial(9);
        layout.add(e);
    }
    return layout;
}

// Captures the table by reference, so the table must outlive the returned function. Each call
// fills the elements from the table's current record. A line with no matching element is skipped,
// because element() returns a pointer that is checked before use.
std::function<BeforePrint(LabelLayout&)> memberLabelFiller(const xbase::Table& members)
{
    return [&members](LabelLayout& l) {
        const QStringList lines = memberLabelLines(members);
        for (int i = 0; i < lines.size(); ++i)
            if (LabelElement* e = l.element(QStringLiteral("Line%1").arg(i + 1)))
                e->source = lines.at(i);
        return BeforePrint::Print;
    };
}

// Starts from the first flagged record. The start row and column come from the buttons, so
// printing can begin partway into a sheet. The Close button reads "Abort Printing" only while
// printPrinting runs.
void TLabelsForm2::PrintClick()
{
    LabelLayout layout = memberLabelLayout();
    m_members.first();
    TableLabelSource source(m_members);
    LabelRun run;
    run.startRow = m_start->row();
    run.startColumn = m_start->column();
    run.beforePrint = memberLabelFiller(m_members);
    LabelJob job;
    job.title = QStringLiteral("Mailing Labels");
    job.aborted = [this] { return m_aborted; };
    m_aborted = false;
    m_printing = true;
    m_close->setText(QStringLiteral("Abort Printing"));
    const LabelJobResult result =
        printLabelSheets(applicationPrinter(), layout, &source, run, job, PrintServices::fromDialogs(this));
    m_printing = false;
    m_close->setText(QStringLiteral("&Close"));
    // A cancelled job leaves the dialog open to try again; any other outcome closes it.
    if (result.outcome != JobOutcome::Cancelled)
        accept();
}

// The filter is removed first, so Members is never left filtered after the dialog ends, whatever
// the answer. The tag is restored before go, so the saved record number lands under the old order.
void TLabelsForm2::done(int result)
{
    runGuarded([this] {
        m_members.clearFilter();
        const QString answer = Dialogs::current().message(QStringLiteral("Clear Check-Marks from Database?"),
                                                          MessageIcon::Question, {QStringLiteral("Yes"), QStringLiteral("No")});
        if (answer == QLatin1String("Yes")) {
            WaitCursor wait;
            clearFlags(m_members);
        }
        m_members.setCurrentTag(m_wasTag);
        if (m_wasRecord > 0)
            m_members.go(m_wasRecord);
    });
    QDialog::done(result);
}

// Reuses an existing window that is a direct child of the main window, so there is one per main
// window. Its state is kept between showings because closing only hides it.
void MembersDogsMenuClick(TDmod& dmod, QWidget* mainWindow)
{
    auto* form = mainWindow->findChild<TMemberDogsForm1*>(QString(), Qt::FindDirectChildrenOnly);
    if (!form)
        form = new TMemberDogsForm1(dmod, mainWindow);
    form->popUp();
}

} // namespace entries
