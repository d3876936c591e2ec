/*
 * Builds and runs the entry form for one trial on the entries table TzDbf1, bound through
 * DataSource1: a tool bar, the ID and owner fields, one tab per trial day with a level button row
 * and run boxes for each class, and the height and category radios. setupForTrial finds the
 * trial's days, enables only the offered levels and runs, and attaches the table handlers
 * (redisplay after a scroll, the before-post check, button switching); trialClosed detaches them
 * and disables it all again. DisplayRecord copies the record into the controls that are not bound
 * to a field (level buttons, height radios, category) and resets the marks; SaveBtnClick writes
 * those controls back, checks them, posts and recounts the runs per day. The category marks, the
 * breed-changed mark and the member-data mark are set while an entry is edited, read at save and
 * cleared by clearMarks.
 */
#include "app/entrypanel.h"

#include "data/dmod.h"
#include "entries/armbands.h"
#include "platform/system/strings.h"
#include "platform/system/gendefs.h"
#include "platform/ui/boundcheckbox.h"
#include "platform/ui/boundcombobox.h"
#include "platform/ui/bounddateedit.h"
#include "platform/ui/boundlineedit.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/navigator.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCompleter>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using entry::Category;
using xbase::Table;

namespace {

// Heights in inches for the two radio groups. The counts passed to radioGroup in buildHeights (6
// and 5) must match these array sizes.
const int kRegularHeights[] = {4, 8, 12, 16, 20, 24};
const int kSecondHeights[] = {4, 8, 12, 16, 20};

// Unchecks every radio of a group (auto-exclusive radios refuse to be unchecked one by one).
void uncheckAll(const QList<QRadioButton*>& radios)
{
    // Auto-exclusive is turned off only for the uncheck and turned back on, so the user's clicks
    // still keep one radio per group.
    for (QRadioButton* r : radios) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

// Focus that the user moved, as opposed to a window coming back to the front.
bool userFocus(const QEvent* event)
{
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    // Window activation and popup closing are left out so that coming back to the form does not
    // bring up the name notice again, set the member-data mark or start an edit.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    return label;
}

} // namespace

// dmod is dereferenced in the initializer list, so it must not be null. m_handlers is bound to
// TzDbf1 here but only attached in setupForTrial.
TEntryPanel::TEntryPanel(TDmod* dmod, QWidget* parent)
    : QWidget(parent), m_dmod(dmod), m_handlers(dmod->TzDbf1)
{
    setObjectName(QStringLiteral("EntryPanel"));
    DataSource1 = new DataSource(dmod->TzDbf1, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setMarkDeleted(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    auto* bar = new QHBoxLayout;
    buildToolBar(bar);
    layout->addLayout(bar);

    auto* body = new QHBoxLayout;
    body->addWidget(buildEntryFields(), 0);
    auto* right = new QVBoxLayout;
    right->addWidget(buildDayPages(), 1);
    right->addWidget(buildHeights(), 0);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
    // Must come after buildEntryFields and buildHeights, since buildHeights finishes m_tabOrder
    // that buildEntryFields starts.
    setTabOrders();

    // The three handlers a trial attaches (and other windows switch off).
    m_handlers.afterScroll([this](Table&) { DisplayRecord(); });
    m_handlers.beforePost([this](Table&) { return BeforePostCheck(); });
    m_handlers.stateChange([this](Table&) { SwitchButtons(); });
    // The record and the table state may both have changed while the handlers were off, so both
    // the display and the buttons are brought up to date.
    m_handlers.onResume([this] {
        DisplayRecord();
        SwitchButtons();
    });

    // Fill the breed pick list once (not deleted, not blank, in BREEDNAME order).
    runGuarded([this] {
        // AGX's breed file is copied in by the secretary; until then the list stays empty.
        if (!m_dmod->Breeds.isOpen() && !QFileInfo::exists(m_dmod->TablePath(data::TableId::Breeds)))
            return;
        m_dmod->OpenBreeds();
        Table& breeds = m_dmod->Breeds;
        breeds.setCurrentTag(QStringLiteral("BREEDNAME"));
        QStringList names;
        // first() reports whether there is any record, so an empty breed file ends the loop at
        // once. Deleted rows and blank names are skipped.
        for (bool more = breeds.first(); more && !breeds.eof(); more = breeds.next()) {
            const QString name = breeds.trimmed("breed_name");
            if (!breeds.isDeleted() && !name.isEmpty())
                names << name;
        }
        // Leaves the breed table back on its first record instead of past the end.
        breeds.first();
        BreedPickList->addItems(names);
    });

    // The panel starts in the closed-trial state, with no day tabs and every level button and run
    // box disabled, until setupForTrial succeeds.
    setIdFieldEnabled(false);
    trialClosed();
}

TEntryPanel::~TEntryPanel()
{
    // The handlers capture this, so they are detached before the panel goes away.
    m_handlers.detach();
}

// ---------------------------------------------------------------------------------------
// Building the form

void TEntryPanel::buildToolBar(QBoxLayout* into)
{
    // Creates one tool button, stores it through the reference parameter, and adds it to the bar
    // in call order.
    const auto tool = [this, into](QToolButton*& b, const QString& name, const QString& text, const QString& hint) {
        b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setStatusTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(64);
        // Clicking takes the focus, as a push button does: leaving the ID field for
        // Save must run the ID check (and leaving it for Cancel must not).
        b->setFocusPolicy(Qt::ClickFocus);
        into->addWidget(b);
    };
    tool(AddBtn, QStringLiteral("AddBtn"), QStringLiteral("&Add"), QStringLiteral("Add a new Entry"));
    tool(EditBtn, QStringLiteral("EditBtn"), QStringLiteral("&Edit"), QStringLiteral("Edit the current Entry"));
    tool(DeleteBtn, QStringLiteral("DeleteBtn"), QStringLiteral("&Delete"), QStringLiteral("Toggle Delete/UnDelete"));
    tool(FindBtn, QStringLiteral("FindBtn"), QStringLiteral("F&ind"), QStringLiteral("Find by the current index"));
    tool(SaveBtn, QStringLiteral("SaveBtn"), QStringLiteral("&Save"), QStringLiteral("Save the current data"));
    tool(CancelBtn, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"), QStringLiteral("Cancel the current edits"));
    DBNavigator1 = new Navigator(DataSource1, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    into->addSpacing(12);
    into->addWidget(DBNavigator1);
    DeletedLabel = new QLabel(this);
    DeletedLabel->setObjectName(QStringLiteral("DeletedLabel"));
    QFont bold = DeletedLabel->font();
    bold.setBold(true);
    // The DELETED label is drawn at 1.3 times the normal point size, in bold.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    DeletedLabel->setFont(bold);
    DeletedLabel->setStyleSheet(QStringLiteral("color: #c00000;"));
    into->addSpacing(12);
    into->addWidget(DeletedLabel);
    into->addStretch(1);

    connect(AddBtn, &QToolButton::clicked, this, guarded([this] { AddBtnClick(); }));
    connect(EditBtn, &QToolButton::clicked, this, guarded([this] { EditBtnClick(); }));
    connect(DeleteBtn, &QToolButton::clicked, this, guarded([this] { DeleteBtnClick(); }));
    // Find is not handled by the panel: EntryCommands joins this signal to its own find on the
    // current index.
    connect(FindBtn, &QToolButton::clicked, this, [this] { emit findRequested(); });
    connect(SaveBtn, &QToolButton::clicked, this, guarded([this] { SaveBtnClick(); }));
    connect(CancelBtn, &QToolButton::clicked, this, guarded([this] { CancelBtnClick(); }));
}

// Creates a line edit bound to the given field of the entries table through DataSource1.
BoundLineEdit* TEntryPanel::edit(const QString& field, const QString& objectName, bool readOnly)
{
    auto* e = new BoundLineEdit(DataSource1, field, this);
    e->setObjectName(objectName);
    e->setReadOnly(readOnly);
    return e;
}

QWidget* TEntryPanel::buildEntryFields()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    int row = 0;
    // Puts the caption in column 0 and the widget in column 1, sharing one row layout with extra
    // when one is given, then moves to the next grid row.
    const auto addRow = [&](const QString& text, QWidget* w, QWidget* extra = nullptr) {
        grid->addWidget(caption(text, box), row, 0);
        if (extra) {
            auto* line = new QHBoxLayout;
            line->addWidget(w, 1);
            line->addWidget(extra);
            grid->addLayout(line, row, 1);
        } else {
            grid->addWidget(w, row, 1);
        }
        ++row;
    };

    TzEdit1 = edit(QStringLiteral("mem_dog_id"), QStringLiteral("TzEdit1"));
    TzEdit1->setMinimumWidth(90);
    TzEdit1->setMaximumWidth(110);
    auto* hint = caption(QStringLiteral("AGX ID#  is   nnnnn-nn  "), box);
    hint->setObjectName(QStringLiteral("IdHintLabel"));
    addRow(QStringLiteral("AGX ID #"), TzEdit1);
    LookUpBtn = new QPushButton(QStringLiteral("&Look Up ID"), box);
    LookUpBtn->setObjectName(QStringLiteral("LookUpBtn"));
    LookUpBtn->setToolTip(QStringLiteral("Flip to Members if problem with ID #"));
    // The window decides what a look-up does; the panel only asks for it.
    connect(LookUpBtn, &QPushButton::clicked, this, [this] { emit lookUpIdRequested(); });
    {
        auto* line = new QHBoxLayout;
        line->addWidget(LookUpBtn);
        line->addWidget(hint, 1);
        // Look Up ID and the ID format hint take the row under the ID field, in column 1 only.
        grid->addLayout(line, row++, 1);
    }

    // Collects the tab order of the left column in screen order. The owner rows and the later
    // fields are appended as they are built.
    QList<QWidget*> order{TzEdit1};
    auto* callName = edit(QStringLiteral("call_name"), QStringLiteral("CallNameEdit"), true);
    addRow(QStringLiteral("Dog's Call Name"), callName);
    BreedEdit = edit(QStringLiteral("breed"), QStringLiteral("BreedEdit"), true);
    BreedPickList = new BoundComboBox(DataSource1, QStringLiteral("breed"), this);
    BreedPickList->setObjectName(QStringLiteral("BreedPickList"));
    BreedPickList->setEditable(true);
    BreedPickList->completer()->setCompletionMode(QCompleter::InlineCompletion);
    BreedPickList->setMaxVisibleItems(20);
    // Holds the read-only breed edit and the editable pick list, both bound to "breed".
    // EditBtnClick shows the pick list; saving, cancelling and closing the trial show the edit
    // again. The fixed height keeps the form from moving when they switch.
    BreedStack = new QStackedWidget(box);
    BreedStack->addWidget(BreedEdit);
    BreedStack->addWidget(BreedPickList);
    BreedStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    BreedStack->setFixedHeight(BreedPickList->sizeHint().height());
    addRow(QStringLiteral("Breed"), BreedStack);
    auto* bdate = new BoundDateEdit(DataSource1, QStringLiteral("bdate"), this);
    bdate->setObjectName(QStringLiteral("BirthdateEdit"));
    bdate->setReadOnly(true);
    bdate->setMinimumWidth(112);
    bdate->setMaximumWidth(120);
    auto* pcard = edit(QStringLiteral("pcard"), QStringLiteral("PCardEdit"), true);
    pcard->setMaximumWidth(50);
    grid->addWidget(caption(QStringLiteral("Birthdate"), box), row, 0);
    grid->addWidget(bdate, row++, 1, Qt::AlignLeft);
    grid->addWidget(caption(QStringLiteral("P-Card Height"), box), row, 0);
    grid->addWidget(pcard, row++, 1, Qt::AlignLeft);
    order << callName << BreedEdit << BreedPickList << bdate << pcard;

    auto* owner = new QGroupBox(QStringLiteral("Owner Info"), box);
    auto* og = new QGridLayout(owner);
    og->setVerticalSpacing(2);
    og->setContentsMargins(6, 4, 6, 4);
    int orow = 0;
    // Like addRow, but inside the Owner Info box, and it also appends the widget to the tab order.
    const auto ownerRow = [&](const QString& text, QWidget* w) {
        og->addWidget(caption(text, owner), orow, 0);
        og->addWidget(w, orow++, 1);
        order << w;
    };
    FirstEdit = edit(QStringLiteral("first"), QStringLiteral("FirstNameEdit"), true);
    LastEdit = edit(QStringLiteral("last"), QStringLiteral("LastNameEdit"), true);
    ownerRow(QStringLiteral("First Name"), FirstEdit);
    ownerRow(QStringLiteral("Last Name"), LastEdit);
    AddressEdit = edit(QStringLiteral("address"), QStringLiteral("AddressEdit"));
    ownerRow(QStringLiteral("Address"), AddressEdit);
    auto* city = edit(QStringLiteral("city"), QStringLiteral("CityEdit"));
    ownerRow(QStringLiteral("City"), city);
    TzEdit10 = edit(QStringLiteral("state"), QStringLiteral("TzEdit10"));
    TzEdit10->setUpperCase(true);
    auto* zip = edit(QStringLiteral("zip"), QStringLiteral("ZipEdit"));
    zip->setUpperCase(true);
    {
        auto* line = new QHBoxLayout;
        line->addWidget(TzEdit10, 1);
        line->addWidget(caption(QStringLiteral("Zip"), owner));
        line->addWidget(zip, 1);
        og->addWidget(caption(QStringLiteral("State"), owner), orow, 0);
        og->addLayout(line, orow++, 1);
        order << TzEdit10 << zip;
    }
    auto* country = edit(QStringLiteral("country"), QStringLiteral("CountryEdit"));
    ownerRow(QStringLiteral("Country"), country);
    auto* phone = edit(QStringLiteral("phone"), QStringLiteral("PhoneEdit"));
    phone->setEditMask(QStringLiteral("999-999-9999;1; "));
    ownerRow(QStringLiteral("Phone"), phone);
    auto* email = edit(QStringLiteral("email"), QStringLiteral("EmailEdit"));
    ownerRow(QStringLiteral("Email"), email);
    grid->addWidget(owner, row++, 0, 1, 2);
    // When the user focuses any of these, the member-data mark is set; a successful save passes it
    // to the save follow-up.
    m_memberFields = {AddressEdit, city, TzEdit10, zip, country, phone, email};

    auto* handler = edit(QStringLiteral("handler"), QStringLiteral("HandlerEdit"));
    addRow(QStringLiteral("Handler"), handler);
    grid->addWidget(caption(QStringLiteral("(If different than owner)"), box), row++, 1);
    ArmbandEdit = edit(QStringLiteral("armband"), QStringLiteral("ArmbandEdit"));
    ArmbandEdit->setAlignment(Qt::AlignRight);
    ArmbandEdit->setMaximumWidth(80);
    auto* gatekey = edit(QStringLiteral("gatekey"), QStringLiteral("GateKeyEdit"));
    gatekey->setMaxLength(4);
    gatekey->setMaximumWidth(60);
    {
        auto* line = new QHBoxLayout;
        line->addWidget(ArmbandEdit);
        line->addSpacing(8);
        line->addWidget(caption(QStringLiteral("Gate Key"), box));
        line->addWidget(gatekey);
        line->addStretch();
        grid->addWidget(caption(QStringLiteral("Armband #"), box), row, 0);
        grid->addLayout(line, row++, 1);
    }
    order << handler << ArmbandEdit;
    grid->setRowStretch(row, 1);
    box->setMinimumWidth(320);
    box->setMaximumWidth(380);

    // The rest of the tab order is completed in setTabOrders().
    m_tabOrder = order;
    // The gate key sits last only for now: buildHeights takes it off the end and puts it back just
    // before Send.
    m_tabOrder << gatekey;   // placeholder position fixed later

    // The name fields are watched for the owner-name notice; the member fields are watched for the
    // member-data mark.
    for (QWidget* w : {static_cast<QWidget*>(FirstEdit), static_cast<QWidget*>(LastEdit)})
        w->installEventFilter(this);
    for (QWidget* w : std::as_const(m_memberFields))
        w->installEventFilter(this);
    connect(TzEdit10, &BoundLineEdit::exited, this, guarded([this] { TzEdit10Exit(); }));
    // The ID check runs only while the record is being edited, and only when a callback has been
    // set.
    connect(TzEdit1, &BoundLineEdit::exited, this, guarded([this] {
        if (m_idExit && DataSource1->isEditing())
            m_idExit();
    }));
    connect(ArmbandEdit, &BoundLineEdit::exited, this, guarded([this] {
        if (m_armbandExit && DataSource1->isEditing())
            m_armbandExit();
    }));
    // Compares the right-trimmed text with the breed loaded by DisplayRecord. Once set, the mark
    // stays until clearMarks, even if the text is changed back.
    connect(BreedPickList, &BoundComboBox::exited, this, [this] {
        if (rightTrimmed(BreedPickList->currentText()) != m_breedLoaded)
            m_breedChanged = true;
    });
    return box;
}

QWidget* TEntryPanel::buildDayPages()
{
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(box);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // One tab per possible day. SetupDayPages later shows only the trial's days and replaces these
    // captions.
    for (int d = 1; d <= entry::kDays; ++d)
        PageControl1->addTab(buildDayPage(d), QStringLiteral("Day %1 - Count").arg(d));
    v->addWidget(PageControl1, 1);
    auto* note = caption(QStringLiteral("DOS is for Day Of Show Entries"), box);
    note->setObjectName(QStringLiteral("DosNoteLabel"));
    v->addWidget(note);
    return box;
}

QWidget* TEntryPanel::buildDayPage(int day)
{
    // Created without a parent; addTab gives the page to the tab widget.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet%1").arg(day));
    // A level that is down must be seen at a glance.
    page->setStyleSheet(QStringLiteral("QToolButton:checked { background-color: #1e4fa0; color: white;"
                                       " font-weight: bold; border: 1px solid #0b2a60; border-radius: 3px; }"));
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(caption(QStringLiteral("Class Name"), page), 0, 0);
    grid->addWidget(caption(QStringLiteral("Run #"), page), 0, 1, 1, 2, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("Click Level Entered"), page), 0, 3, 1, entry::kLevels, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("DOS"), page), 0, 3 + entry::kLevels, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("1"), page), 1, 1, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("2"), page), 1, 2, Qt::AlignHCenter);

    // Grid rows 0 and 1 hold the headers, so class r goes in grid row r + 1.
    for (int r = 1; r <= entry::kClasses; ++r) {
        const int gridRow = r + 1;
        grid->addWidget(caption(entry::entryClasses().at(r - 1).caption, page), gridRow, 0);
        for (int k = 1; k <= entry::kRunBoxes; ++k) {
            auto* box = new BoundCheckBox(QString(), DataSource1, entry::runField(day, r, k), page);
            box->setObjectName(QStringLiteral("TzCheckBox%1").arg(entry::checkBoxNumber(day, r, k)));
            // The third index is the box kind: 1 and 2 are the runs, 3 is DOS.
            m_box[day - 1][r - 1][k - 1] = box;
            // Run boxes 1 and 2 take columns 1 and 2, and level p takes column 2 + p, so the DOS
            // box goes in column 3 + kLevels, after the last level. For example, level 1 is in
            // column 3, right next to run box 2.
            const int column = k == 3 ? 3 + entry::kLevels : k;
            grid->addWidget(box, gridRow, column, Qt::AlignHCenter);
            if (k != 3)   // the DOS boxes have no handler
                connect(box, &QCheckBox::clicked, this, guarded([this, box] { TzCheckBox1Click(box); }));
        }
        for (int p = 1; p <= entry::kLevels; ++p) {
            auto* b = new QToolButton(page);
            b->setObjectName(QStringLiteral("SpeedButton%1").arg(entry::speedButtonNumber(day, r, p)));
            b->setText(QString(entry::levelAt(p)));
            b->setCheckable(true);
            b->setFixedSize(26, 22);
            b->setFocusPolicy(Qt::NoFocus);   // speed buttons take no focus
            // These properties let SpeedButtonClick find the day, class row and level position
            // from the button alone.
            b->setProperty("day", day);
            b->setProperty("row", r);
            b->setProperty("position", p);
            m_speed[day - 1][r - 1][p - 1] = b;
            grid->addWidget(b, gridRow, 2 + p);
            connect(b, &QToolButton::clicked, this, guarded([this, b] { SpeedButtonClick(b); }));
        }
    }
    grid->setColumnStretch(3 + entry::kLevels + 1, 1);
    grid->setRowStretch(entry::kClasses + 2, 1);
    return page;
}

QWidget* TEntryPanel::buildHeights()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);

    // Lays the radios out three to a column (row i % 3, column i / 3): the six regular heights
    // become 4, 8, 12 and 16, 20, 24, the five second heights 4, 8, 12 and 16, 20. The "inches"
    // property is what the checked and check helpers read and match.
    const auto radioGroup = [this](const QString& title, const int* heights, int count, const QString& prefix,
                                   QList<QRadioButton*>& into) {
        auto* group = new QGroupBox(title, this);
        auto* g = new QGridLayout(group);
        g->setContentsMargins(6, 2, 6, 2);
        g->setVerticalSpacing(0);
        for (int i = 0; i < count; ++i) {
            auto* r = new QRadioButton(QString::number(heights[i]), group);
            r->setObjectName(prefix + QString::number(heights[i]));
            r->setProperty("inches", heights[i]);
            r->installEventFilter(this);
            g->addWidget(r, i % 3, i / 3);
            into << r;
        }
        return group;
    };

    auto* regular = radioGroup(QStringLiteral(" Regular "), kRegularHeights, 6, QStringLiteral("RegularHt"), m_regular);
    regular->setObjectName(QStringLiteral("RegularGroup"));
    auto* regLabels = new QVBoxLayout;
    regLabels->addWidget(caption(QStringLiteral("Jump Height"), box));
    regLabels->addWidget(caption(QStringLiteral("or FEO"), box));
    regLabels->addStretch();
    auto* second = radioGroup(QStringLiteral(" Veteran /  "), kSecondHeights, 5, QStringLiteral("SecondHt"), m_second);
    second->setObjectName(QStringLiteral("SecondGroup"));
    auto* secLabels = new QVBoxLayout;
    secLabels->setSpacing(0);
    secLabels->addWidget(caption(QStringLiteral("Enthusiast/"), box));
    secLabels->addWidget(caption(QStringLiteral("Specialist"), box));
    secLabels->addWidget(caption(QStringLiteral("Jump Height"), box));
    secLabels->addStretch();

    auto* category = new QGroupBox(QStringLiteral("Height Category  "), box);
    category->setObjectName(QStringLiteral("CategoryGroup"));
    auto* cg = new QGridLayout(category);
    cg->setContentsMargins(6, 2, 6, 2);
    cg->setVerticalSpacing(0);
    const QStringList names{QStringLiteral("Regular"), QStringLiteral("Veteran"), QStringLiteral("Enthusiast"),
                            QStringLiteral("Specialist")};
    for (int i = 0; i < names.size(); ++i) {
        auto* r = new QRadioButton(names[i], category);
        r->setObjectName(QStringLiteral("Category") + names[i]);
        // Two to a column: Regular and Veteran in the first, Enthusiast and Specialist in the
        // second.
        cg->addWidget(r, i % 2, i / 2);
        m_categories << r;
        // The names must stay in the order of the Category values, because m_categories is indexed
        // by int(category) throughout the panel.
        const auto cat = Category(i);
        connect(r, &QRadioButton::clicked, this, guarded([this, cat] { CategoryClick(cat); }));
        r->installEventFilter(this);
    }

    auto* status = new QGroupBox(QStringLiteral("Special Status  "), box);
    auto* sg = new QVBoxLayout(status);
    sg->setContentsMargins(6, 2, 6, 2);
    sg->setSpacing(0);
    auto* handicap = new BoundCheckBox(QStringLiteral("Handicapped"), DataSource1, QStringLiteral("handicap"), status);
    handicap->setObjectName(QStringLiteral("HandicapBox"));
    auto* feo = new BoundCheckBox(QStringLiteral("For Exhibition Only"), DataSource1, QStringLiteral("feo"), status);
    feo->setObjectName(QStringLiteral("FeoBox"));
    sg->addWidget(handicap);
    sg->addWidget(feo);

    auto* worker = new BoundCheckBox(QStringLiteral("Worker"), DataSource1, QStringLiteral("volunteer"), box);
    worker->setObjectName(QStringLiteral("WorkerBox"));
    auto* emailSent = new BoundCheckBox(QString(), DataSource1, QStringLiteral("emailsent"), box);
    emailSent->setObjectName(QStringLiteral("EmailSentBox"));
    SendBtn = new QPushButton(QStringLiteral("Se&nd"), box);   // Alt+S saves
    SendBtn->setObjectName(QStringLiteral("SendBtn"));
    connect(SendBtn, &QPushButton::clicked, this, [this] { emit sendRequested(); });
    auto* notes = edit(QStringLiteral("notes"), QStringLiteral("NotesEdit"));
    auto* printit = new BoundCheckBox(QStringLiteral("Print On Exh Slips"), DataSource1, QStringLiteral("printit"), box);
    printit->setObjectName(QStringLiteral("PrintItBox"));

    auto* top = new QHBoxLayout;
    top->addLayout(regLabels);
    top->addWidget(regular);
    top->addLayout(secLabels);
    top->addWidget(second);
    top->addWidget(category);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 6);

    auto* volunteer = new QVBoxLayout;
    volunteer->setSpacing(0);
    volunteer->addWidget(caption(QStringLiteral("Volunteer"), box));
    volunteer->addWidget(worker);
    auto* conf = new QVBoxLayout;
    conf->setSpacing(0);
    conf->addWidget(caption(QStringLiteral("Email Conf Sent"), box));
    auto* confLine = new QHBoxLayout;
    confLine->addWidget(emailSent);
    confLine->addWidget(caption(QStringLiteral("Email Conf"), box));
    confLine->addWidget(SendBtn);
    conf->addLayout(confLine);
    auto* notesBox = new QVBoxLayout;
    notesBox->setSpacing(0);
    notesBox->addWidget(caption(QStringLiteral("Special Notes"), box));
    notesBox->addWidget(notes);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status);
    bottom->addLayout(volunteer);
    bottom->addLayout(conf);
    auto* notesLine = new QVBoxLayout;
    notesLine->addLayout(notesBox);
    notesLine->addWidget(printit);
    bottom->addLayout(notesLine, 1);
    grid->addLayout(bottom, 1, 0, 1, 6);

    // Tab order after the day pages: heights, Look Up ID, special status, category,
    // worker, confirmation sent, notes, print on slips, gate key, Send.
    QWidget* gatekey = m_tabOrder.takeLast();
    // The tab widget stands for the whole day page in the order; the level buttons never take
    // focus.
    m_tabOrder << PageControl1;
    for (QRadioButton* r : std::as_const(m_regular))
        m_tabOrder << r;
    for (QRadioButton* r : std::as_const(m_second))
        m_tabOrder << r;
    m_tabOrder << LookUpBtn << handicap << feo;
    for (QRadioButton* r : std::as_const(m_categories))
        m_tabOrder << r;
    m_tabOrder << worker << emailSent << notes << printit << gatekey << SendBtn;
    return box;
}

void TEntryPanel::setTabOrders()
{
    // Links each widget to the next; a list of one widget or none sets nothing.
    for (int i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
}

// ---------------------------------------------------------------------------------------
// Trial

bool TEntryPanel::setupForTrial(int trialNumber)
{
    // If the trial is not found in ShowDates, this returns false before changing any state, and
    // the panel stays as it was.
    m_dmod->OpenShowDates();
    const std::optional<entry::TrialDays> days = entry::findTrialDays(m_dmod->ShowDates, trialNumber);
    if (!days)
        return false;
    m_trial = *days;
    m_trialOpen = true;
    readPreferences();
    // SetupDayPages captions the tabs with the counts already held; CountRunsPerDay then replaces
    // them with this trial's counts from the table.
    SetupDayPages();
    CountRunsPerDay();
    m_handlers.attach();
    DataSource1->setEnabled(true);
    setIdFieldEnabled(false);
    DisplayRecord();
    SwitchButtons();
    return true;
}

void TEntryPanel::trialClosed()
{
    // Detached first, so that no handler fires into the form while it is taken down.
    m_handlers.detach();
    m_trialOpen = false;
    PageControl1->setVisible(false);
    for (int d = 0; d < entry::kDays; ++d) {
        PageControl1->setTabVisible(d, false);
        for (int r = 0; r < entry::kClasses; ++r) {
            for (QToolButton* b : m_speed[d][r]) {
                b->setEnabled(false);
                b->setChecked(false);
            }
            for (BoundCheckBox* c : m_box[d][r])
                c->setEnabled(false);
        }
    }
    hideBreedPickList();
    setIdFieldEnabled(false);
    clearMarks();
    showDeleted(false);
    SwitchButtons();
}

void TEntryPanel::readPreferences()
{
    // The preferences are read again on each call: here from setupForTrial, and from EntryCommands
    // after the defaults window closes.
    const GenDefs defs;
    m_enterAsTab = defs.enterAsTab();
    m_pgdnAsSave = defs.pgdnAsSave();
    m_digits = defs.digits();

    // The keys are seen by the whole window the panel sits in.
    QWidget* top = window();
    // The key preview belongs to the panel's top-level window. If the panel now sits in another
    // window, the old preview is deleted and a new one is made there.
    if (m_keys && m_keys->parent() != top)
        delete m_keys;
    if (!m_keys) {
        m_keys = new KeyPreview(top);
        // The keys click the buttons, so a keyboard save or cancel takes the same path as a mouse
        // click.
        connect(m_keys, &KeyPreview::saveRequested, this, [this] { SaveBtn->click(); });
        connect(m_keys, &KeyPreview::cancelRequested, this, [this] { CancelBtn->click(); });
    }
    m_keys->setEnterAsTab(m_enterAsTab);
    m_keys->setPageKeysSave(m_pgdnAsSave);
    // Escape cancelling and the arrow mapping follow the same PgDn-saves preference as the page
    // keys.
    m_keys->setEscapeCancels(m_pgdnAsSave);
    m_keys->setArrows(m_pgdnAsSave ? KeyPreview::Arrows::UpNextDownPrevious : KeyPreview::Arrows::Untouched);
    m_keys->setPassKeysOn(true);   // the focused control gets the keys as well
}

void TEntryPanel::FormActivate()
{
    // A message box closing in the middle of an entry activates the window too: the entry
    // being typed keeps its ID field and its focus.
    if (DataSource1->isEditing())
        return;
    setIdFieldEnabled(false);
    if (!m_trialOpen || !m_dmod->TzDbf1.isOpen())
        return;
    // An empty table puts the focus on Add; otherwise it goes to Find.
    if (m_dmod->TzDbf1.isEmpty())
        AddBtn->setFocus();
    else
        FindBtn->setFocus();
}

// ---------------------------------------------------------------------------------------
// Day pages and counts

void TEntryPanel::SetupDayPages()
{
    // Everything is disabled first, so a day, level or run left over from a previous trial stays
    // off.
    PageControl1->setVisible(false);
    for (int d = 0; d < entry::kDays; ++d) {
        PageControl1->setTabVisible(d, false);
        for (int r = 0; r < entry::kClasses; ++r) {
            for (QToolButton* b : m_speed[d][r])
                b->setEnabled(false);
            for (BoundCheckBox* c : m_box[d][r])
                c->setEnabled(false);
        }
    }
    // Only days 1 to numDays get a visible tab. dayShown and missingLevel rely on this tab
    // visibility.
    for (int d = 1; d <= m_trial.numDays; ++d) {
        const entry::DayOffer& offer = m_trial.days[d - 1];
        PageControl1->setTabText(d - 1, entry::dayTabCaption(m_trial.showDate, d, m_runCounts[d - 1]));
        PageControl1->setTabVisible(d - 1, true);
        for (int p = 1; p <= entry::kLevels; ++p)
            if (offer.levels[p - 1])
                for (int r = 1; r <= entry::kClasses; ++r)
                    m_speed[d - 1][r - 1][p - 1]->setEnabled(true);
        for (int r = 1; r <= entry::kClasses; ++r) {
            BoundCheckBox* const* boxes = m_box[d - 1][r - 1];
            // Runs offered for the class on that day. 0 turns the row's level buttons back off,
            // even for offered levels. 1 enables run 1 and DOS, but not run 2. 2 enables all three
            // boxes. Any other value leaves the boxes off. For example, a one-run class with level
            // 2 offered gets level button 2, run box 1 and DOS, and SpeedButtonClick then sets run
            // 1 without asking.
            switch (offer.runs[r - 1]) {
            case 0:
                for (QToolButton* b : m_speed[d - 1][r - 1])
                    b->setEnabled(false);
                break;
            case 1:
                boxes[0]->setEnabled(true);
                boxes[2]->setEnabled(true);
                break;
            case 2:
                for (int k = 0; k < entry::kRunBoxes; ++k)
                    boxes[k]->setEnabled(true);
                break;
            default:
                break;
            }
        }
    }
    if (m_trial.numDays > 0)
        PageControl1->setCurrentIndex(0);
    PageControl1->setVisible(true);
}

void TEntryPanel::CountRunsPerDay()
{
    m_dmod->OpenShowDates();
    // The day count and show date are read again from ShowDates; if the trial is no longer found,
    // the values already held are kept.
    if (const auto days = entry::findTrialDays(m_dmod->ShowDates, m_trial.trialNumber)) {
        m_trial.numDays = days->numDays;
        m_trial.showDate = days->showDate;
    }
    m_runCounts = entry::countRunsPerDay(m_dmod->TzDbf1, m_trial.numDays);
    for (int d = 1; d <= m_trial.numDays; ++d)
        PageControl1->setTabText(d - 1, entry::dayTabCaption(m_trial.showDate, d, m_runCounts[d - 1]));
    letWindowsRepaint();
}

// ---------------------------------------------------------------------------------------
// Display

void TEntryPanel::showDeleted(bool deleted)
{
    DeletedLabel->setText(deleted ? QStringLiteral("DELETED") : QString());
    DeleteBtn->setText(deleted ? QStringLiteral("&UnDelete") : QStringLiteral("&Delete"));
    // Every control bound through DataSource1 takes the deleted look, not only the fields built in
    // this file.
    for (FieldLink* link : DataSource1->links())
        setDeletedLook(link->control(), deleted);
}

QString TEntryPanel::deletedText() const
{
    return DeletedLabel->text();
}

void TEntryPanel::setRecordStatus(const QString& text)
{
    m_recordStatus = text;
    // Status slot 2 carries the record position text.
    emit statusText(2, text);
}

void TEntryPanel::DisplayRecord()
{
    const Table& t = m_dmod->TzDbf1;
    if (!t.isOpen())
        return;
    // recNo() of 0 means no current record, for example on an empty table, which is never shown as
    // deleted.
    const bool onRecord = t.recNo() > 0;
    showDeleted(onRecord && t.isDeleted());
    setRecordStatus(entry::text::recordStatus(t.recNo(), t.recordCount()));
    // The unbound controls and the marks are cleared first, so nothing from the previous record
    // shows through.
    raiseAllLevelButtons();
    clearHeightRadios();
    clearMarks();

    // These loaded values are what later edits are compared against: the breed for the
    // breed-changed mark, and the regular height for proposedHeight.
    m_breedLoaded = rightTrimmed(t.text("breed"));
    m_idLoaded = rightTrimmed(t.text("mem_dog_id"));
    m_regHtLoaded = entry::heightValue(t.text("reg_ht"));
    checkRegular(m_regHtLoaded);

    const QString cat = t.text("ht_cat");
    // Only the first letter of ht_cat counts; an empty field, or a letter with no category, gives
    // no category.
    const std::optional<Category> category = cat.isEmpty() ? std::nullopt : entry::categoryFromLetter(cat.at(0));
    if (category) {
        m_category = entry::categoryLetter(*category);
        m_categories[int(*category)]->setChecked(true);
        switch (*category) {
        case Category::Regular: break;
        case Category::Specialist:
            m_specMark = true;
            // A Specialist height above 16 leaves the second group unchecked, even 20, which has a
            // radio.
            if (const int h = entry::heightValue(t.text("spec_ht")); h <= 16)
                checkSecond(h);
            break;
        case Category::Enthusiast:
            m_entMark = true;
            checkSecond(entry::heightValue(t.text("vet_ht")));
            break;
        case Category::Veteran:
            m_vetMark = true;
            checkSecond(entry::heightValue(t.text("vet_ht")));
            break;
        }
    } else {
        // A record without a category shows none (not the category of the record before).
        m_category = QChar();
        uncheckAll(m_categories);
    }
    pushButtonsFromRecord();
}

void TEntryPanel::pushButtonsFromRecord()
{
    const Table& t = m_dmod->TzDbf1;
    // Nothing is pushed when there is no record, unless a new one is being inserted. Rows are only
    // checked here, never unchecked, so callers raise them first.
    if (!t.isOpen() || (t.recNo() == 0 && t.state() != Table::State::Insert))
        return;
    for (int d = 1; d <= m_trial.numDays; ++d)
        for (int r = 1; r <= entry::kClasses; ++r) {
            const QString level = t.text(entry::levelField(d, r));
            // A blank level field, or a letter with no position (0), leaves the row raised.
            const int p = level.isEmpty() ? 0 : entry::levelPosition(level.at(0));
            if (p > 0)
                m_speed[d - 1][r - 1][p - 1]->setChecked(true);
        }
}

void TEntryPanel::raiseRow(int day, int row)
{
    for (QToolButton* b : m_speed[day - 1][row - 1])
        b->setChecked(false);
}

void TEntryPanel::raiseAllLevelButtons()
{
    for (int d = 1; d <= entry::kDays; ++d)
        for (int r = 1; r <= entry::kClasses; ++r)
            raiseRow(d, r);
}

void TEntryPanel::clearHeightRadios()
{
    uncheckAll(m_regular);
    uncheckAll(m_second);
}

void TEntryPanel::clearMarks()
{
    m_vetMark = m_entMark = m_specMark = false;
    m_breedChanged = false;
    m_memberData = false;
}

// Returns 0 when no radio is checked; SaveBtnClick takes 0 as "no regular height".
int TEntryPanel::checkedRegular() const
{
    for (QRadioButton* r : m_regular)
        if (r->isChecked())
            return r->property("inches").toInt();
    return 0;
}

int TEntryPanel::checkedSecond() const
{
    for (QRadioButton* r : m_second)
        if (r->isChecked())
            return r->property("inches").toInt();
    return 0;
}

void TEntryPanel::checkRegular(int inches)
{
    // A height that has no radio, such as 0 or 10, leaves the group as it is.
    if (QRadioButton* r = regularRadio(inches))
        r->setChecked(true);
}

void TEntryPanel::checkSecond(int inches)
{
    if (QRadioButton* r = secondRadio(inches))
        r->setChecked(true);
}

// ---------------------------------------------------------------------------------------
// Level buttons and run boxes

bool TEntryPanel::ensureEditing()
{
    // Already editing counts as success. Otherwise an edit is started, and a refusal only beeps;
    // callers undo what the click showed.
    if (DataSource1->isEditing())
        return true;
    if (DataSource1->edit())
        return true;
    QApplication::beep();
    return false;
}

// A checkable tool button has already toggled itself when clicked is emitted. The loop below sets
// it checked again, so clicking the level that is already down keeps it down.
void TEntryPanel::SpeedButtonClick(QToolButton* button)
{
    const int day = button->property("day").toInt();
    const int row = button->property("row").toInt();
    const int position = button->property("position").toInt();
    if (!ensureEditing()) {
        // No record to hold the level: show the record's levels again.
        raiseRow(day, row);
        pushButtonsFromRecord();
        return;
    }
    Table& t = m_dmod->TzDbf1;
    const QString levelField = entry::levelField(day, row);
    // Blanking first means the field holds one level letter, the one just clicked.
    t.setBlank(levelField);
    for (QToolButton* b : m_speed[day - 1][row - 1])
        b->setChecked(b == button);
    t.setText(levelField, QString(entry::levelAt(position)));

    const QString run1 = entry::runField(day, row, 1);
    const QString run2 = entry::runField(day, row, 2);
    // A run already chosen in the table is kept, and no question is asked.
    if (t.toBool(run1) || t.toBool(run2))
        return;
    // Run box 2 is disabled when the class has one run on that day, so run 1 is the only choice.
    if (!runBox(day, row, 2)->isEnabled()) {
        t.setBool(run1, true);
        return;
    }
    MessageRequest ask;
    ask.icon = MessageIcon::Question;
    ask.text = entry::text::levelQuestion();
    ask.buttons = {QStringLiteral("Both"), QStringLiteral("First"), QStringLiteral("Run-2"), QStringLiteral("Cancel")};
    ask.escapeButton = 3;
    const QString answer = Dialogs::current().message(ask);
    if (answer == QLatin1String("Both")) {
        t.setBool(run1, true);
        t.setBool(run2, true);
    } else if (answer == QLatin1String("First")) {
        t.setBool(run1, true);
    } else if (answer == QLatin1String("Run-2")) {
        t.setBool(run2, true);
    } else {
        button->setChecked(false);   // the level stays in the field until the save clears it
    }
}

void TEntryPanel::TzCheckBox1Click(BoundCheckBox* box)
{
    // Only unchecking a box on the visible day pages matters. The row's levels are raised only
    // when the table shows neither run, so unchecking one of two runs keeps the level.
    if (box->isChecked() || !PageControl1->isVisibleTo(this))
        return;
    for (int d = 1; d <= entry::kDays; ++d)
        for (int r = 1; r <= entry::kClasses; ++r) {
            // Finds the day and class by comparing the box against the run 1 and run 2 boxes; DOS
            // boxes never reach here.
            if (m_box[d - 1][r - 1][0] != box && m_box[d - 1][r - 1][1] != box)
                continue;
            const Table& t = m_dmod->TzDbf1;
            if (!t.toBool(entry::runField(d, r, 1)) && !t.toBool(entry::runField(d, r, 2)))
                raiseRow(d, r);
            return;
        }
}

// ---------------------------------------------------------------------------------------
// Heights

void TEntryPanel::RadioButton1Enter()
{
    // Focusing any height or category radio starts editing, so a change made with the keys or the
    // mouse goes into the record.
    ensureEditing();
}

// A double click empties the regular group; the event filter consumes it so the radio does not act
// on it too.
void TEntryPanel::RadioButton1DblClick()
{
    uncheckAll(m_regular);
}

void TEntryPanel::RadioButton6DblClick()
{
    uncheckAll(m_second);
}

void TEntryPanel::CategoryClick(Category category)
{
    // When editing cannot start, the radios are shown from the record again, which undoes the
    // click.
    if (!ensureEditing()) {
        DisplayRecord();
        return;
    }
    m_categories[int(category)]->setChecked(true);
    // The marks are set one at a time, so exactly one of them, or none for Regular, is on after
    // the click.
    m_dmod->TzDbf1.setText("ht_cat", QString(entry::categoryLetter(category)));
    m_category = entry::categoryLetter(category);
    m_vetMark = category == Category::Veteran;
    m_entMark = category == Category::Enthusiast;
    m_specMark = category == Category::Specialist;
    if (category == Category::Regular)
        uncheckAll(m_second);

    // The proposal is based on the regular height stored in the record (m_regHtLoaded), not on the
    // radio checked now. When there is no proposal, the radios are left as they are.
    if (const std::optional<int> h = entry::proposedHeight(category, m_regHtLoaded)) {
        if (category == Category::Regular)
            checkRegular(*h);
        else
            checkSecond(*h);
    }
}

void TEntryPanel::TzEdit10Exit()
{
    if (!DataSource1->isEditing())
        return;
    const QString text = rightTrimmed(TzEdit10->value());
    // Only states of one or two characters are upper-cased into the table, and only when the
    // stored value differs: "on" is written as "ON", while a longer state is left as typed.
    if (text.size() < 3 && rightTrimmed(m_dmod->TzDbf1.text("state")) != text.toUpper())
        m_dmod->TzDbf1.setText("state", text.toUpper());
}

void TEntryPanel::TzEditNameEnter(QWidget* nameEdit)
{
    Q_UNUSED(nameEdit);
    // The notice and the focus move can bring focus events again; the flag stops a second notice
    // while one is running.
    if (m_inNameNotice)
        return;
    m_inNameNotice = true;
    Dialogs::current().information(entry::text::ownerNameNotice());
    // Both name fields move on to the field after the last name.
    AddressEdit->setFocus(Qt::TabFocusReason);
    m_inNameNotice = false;
}

// ---------------------------------------------------------------------------------------
// Save and the before-post check

bool TEntryPanel::dayShown(int day) const
{
    // Tab visibility is the record of which days the trial has, as set by SetupDayPages.
    return PageControl1->isTabVisible(day - 1);
}

std::optional<QString> TEntryPanel::missingLevel() const
{
    // Feeds entry::missingLevel the on-screen run boxes and level buttons, not the table fields.
    // That function decides what counts as missing.
    return entry::missingLevel([this](int d) { return dayShown(d); },
                               [this](int d, int r) {
                                   entry::RowState s;
                                   s.run1 = m_box[d - 1][r - 1][0]->isChecked();
                                   s.run2 = m_box[d - 1][r - 1][1]->isChecked();
                                   for (const QToolButton* b : m_speed[d - 1][r - 1])
                                       s.hasLevel = s.hasLevel || b->isChecked();
                                   return s;
                               });
}

bool TEntryPanel::SaveBtnClick()
{
    // A save from the keyboard while the ID field still has the focus leaves it first,
    // so a typed ID is never written unchecked; the check may cancel the entry.
    if (TzEdit1->hasFocus() && DataSource1->isEditing())
        SaveBtn->setFocus(Qt::OtherFocusReason);
    // Returns false with nothing written when the record is not being edited, which can also
    // follow when the ID check has just cancelled it.
    if (!DataSource1->isEditing())
        return false;
    Table& t = m_dmod->TzDbf1;

    const int regular = checkedRegular();
    if (regular == 0) {
        Dialogs::current().warning(entry::text::noRegularHeight());
        m_regular.first()->setFocus();
        return false;
    }
    t.setText("reg_ht", entry::heightText(regular));
    // srt_ht is reset on every save and written again below only when a second height leads to a
    // category.
    t.setText("srt_ht", QStringLiteral("0"));

    if (const int second = checkedSecond(); second > 0) {
        std::optional<entry::SecondHeight> write;
        // A category picked on the form decides the second height without asking; only with no
        // mark is the user asked.
        if (m_vetMark)
            write = entry::secondHeightForMark(Category::Veteran, second);
        else if (m_entMark)
            write = entry::secondHeightForMark(Category::Enthusiast, second);
        else if (m_specMark)
            write = entry::secondHeightForMark(Category::Specialist, second);
        else {
            MessageRequest ask;
            ask.icon = MessageIcon::Question;
            ask.text = entry::text::secondHeightQuestion();
            ask.buttons = {QStringLiteral("Veteran"), QStringLiteral("Enthusiast"), QStringLiteral("Specialist"),
                           QStringLiteral("Neither")};
            // Escape answers Neither; any answer other than the three category names takes the
            // same branch.
            ask.escapeButton = 3;
            const QString answer = Dialogs::current().message(ask);
            if (answer == QLatin1String("Veteran"))
                write = entry::secondHeightForAnswer(Category::Veteran, second);
            else if (answer == QLatin1String("Enthusiast"))
                write = entry::secondHeightForAnswer(Category::Enthusiast, second);
            else if (answer == QLatin1String("Specialist"))
                write = entry::secondHeightForAnswer(Category::Specialist, second);
            else {
                uncheckAll(m_second);
                // Only the category marks: the breed and member-data marks are still due.
                m_vetMark = m_entMark = m_specMark = false;
                m_categories[int(Category::Regular)]->setChecked(true);
                t.setBlank("vet_ht");
                t.setBlank("spec_ht");
                t.setText("srt_ht", QStringLiteral("0"));
            }
        }
        if (write) {
            t.setText("ht_cat", QString(write->htCat));
            if (write->vetHt)
                t.setText("vet_ht", *write->vetHt);
            if (write->specHt)
                t.setText("spec_ht", *write->specHt);
            t.setText("srt_ht", write->srtHt);
        }
    }

    // Checked here too, before posting, so the message uses the save wording; the before-post
    // handler checks again on every post.
    if (const std::optional<QString> missing = missingLevel()) {
        Dialogs::current().warning(entry::text::levelMissingOnSave(*missing));
        return false;
    }
    entry::clearOrphanLevels(t, m_trial.numDays);
    // The trial number is written on every save, so an entry always belongs to the trial that is
    // open.
    t.setInt("show_num", m_trial.trialNumber);

    // post() runs BeforePostCheck through the attached handler; a refusal leaves the record in
    // edit with everything written so far.
    if (!t.post())
        return false;

    hideBreedPickList();
    CountRunsPerDay();
    const bool breedChanged = m_breedChanged;
    const bool memberData = m_memberData;
    // The follow-up is called only when the breed changed or a member field was entered, and it
    // gets both marks.
    if (m_saveFollowUp && (breedChanged || memberData))
        m_saveFollowUp(breedChanged, memberData);
    // Reloading the record fires the after-scroll handler, which shows it again and clears the
    // marks.
    if (t.recNo() > 0)
        t.refresh();
    setIdFieldEnabled(false);
    return true;
}

bool TEntryPanel::BeforePostCheck()
{
    Table& t = m_dmod->TzDbf1;
    const QString armband = rightTrimmed(t.text("armband"));
    // A new record has no number of its own, so 0 excludes nothing from the duplicate search; an
    // existing record is not counted against itself.
    const quint32 self = t.state() == Table::State::Insert ? 0 : t.recNo();
    if (armbands::isDuplicate(t, armband, self)) {
        Dialogs::current().warning(armbands::duplicateMessage(armband));
        ArmbandEdit->setFocus();
        return false;
    }
    if (const std::optional<QString> missing = missingLevel()) {
        Dialogs::current().warning(entry::text::levelMissingOnPost(*missing));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Add, Edit, Cancel, Delete

void TEntryPanel::AddBtnClick()
{
    Table& t = m_dmod->TzDbf1;
    if (!t.isOpen())
        return;
    // All unbound controls and loaded values are reset before append, so the new entry starts with
    // no levels, heights or category, and the regular height proposals start from 0.
    setIdFieldEnabled(true);
    setRecordStatus(entry::text::addingStatus(t.recordCount()));
    raiseAllLevelButtons();
    clearHeightRadios();
    clearMarks();
    uncheckAll(m_categories);
    m_category = QChar();
    m_breedLoaded.clear();
    m_idLoaded.clear();
    m_regHtLoaded = 0;
    PageControl1->setCurrentIndex(0);
    t.append();
    showDeleted(false);
    TzEdit1->setFocus();
}

void TEntryPanel::EditBtnClick()
{
    if (!ensureEditing())
        return;
    showBreedPickList();
    setIdFieldEnabled(true);
}

void TEntryPanel::CancelBtnClick()
{
    Table& t = m_dmod->TzDbf1;
    // Cancel is called whatever the state. With no current record (recNo() 0) there is nothing to
    // reload, so the form is redrawn directly.
    t.cancel();
    clearMarks();
    hideBreedPickList();
    if (t.recNo() > 0)
        t.refresh();   // shows the record again (AfterScroll)
    else
        DisplayRecord();
    setIdFieldEnabled(false);
}

void TEntryPanel::DeleteBtnClick()
{
    Table& t = m_dmod->TzDbf1;
    // Deleting is refused with no current record and while an entry is being edited.
    if (!t.isOpen() || t.recNo() == 0 || DataSource1->isEditing())
        return;
    t.toggleDeleted();
    showDeleted(t.isDeleted());
    // The run counts on the day tabs are worked out again after the delete or undelete.
    CountRunsPerDay();
}

void TEntryPanel::showBreedPickList()
{
    BreedStack->setCurrentWidget(BreedPickList);
}

void TEntryPanel::hideBreedPickList()
{
    BreedStack->setCurrentWidget(BreedEdit);
}

bool TEntryPanel::isBreedPickListShown() const
{
    return BreedStack->currentWidget() == BreedPickList;
}

void TEntryPanel::setIdFieldEnabled(bool enabled)
{
    TzEdit1->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------
// Buttons

void TEntryPanel::SwitchButtons()
{
    const Table::State state = m_dmod->TzDbf1.state();
    // With no open trial or a closed table, every button is disabled. Browsing enables Add, Edit,
    // Delete, Find, the navigator and Send; editing enables only Save and Cancel; Look Up ID stays
    // enabled in both.
    const bool open = m_trialOpen && state != Table::State::Closed;
    const bool editing = state == Table::State::Edit || state == Table::State::Insert;
    for (QWidget* w : {static_cast<QWidget*>(AddBtn), static_cast<QWidget*>(EditBtn), static_cast<QWidget*>(DeleteBtn),
                       static_cast<QWidget*>(FindBtn), static_cast<QWidget*>(DBNavigator1),
                       static_cast<QWidget*>(SendBtn)})
        w->setEnabled(open && !editing);
    SaveBtn->setEnabled(open && editing);
    CancelBtn->setEnabled(open && editing);
    LookUpBtn->setEnabled(open);
}

// ---------------------------------------------------------------------------------------
// Controls

QToolButton* TEntryPanel::speedButton(int day, int row, int position) const
{
    // Indices start at 1 and are not range-checked.
    return m_speed[day - 1][row - 1][position - 1];
}

BoundCheckBox* TEntryPanel::runBox(int day, int row, int kind) const
{
    return m_box[day - 1][row - 1][kind - 1];
}

QRadioButton* TEntryPanel::regularRadio(int inches) const
{
    for (QRadioButton* r : m_regular)
        if (r->property("inches").toInt() == inches)
            return r;
    return nullptr;
}

QRadioButton* TEntryPanel::secondRadio(int inches) const
{
    for (QRadioButton* r : m_second)
        if (r->property("inches").toInt() == inches)
            return r;
    return nullptr;
}

QRadioButton* TEntryPanel::categoryRadio(Category category) const
{
    // QList::value gives a null pointer for a category outside the list.
    return m_categories.value(int(category));
}

QToolButton* TEntryPanel::button(const QString& objectName) const
{
    // Finds a tool button by object name, such as the level buttons named in buildDayPage.
    return findChild<QToolButton*>(objectName);
}

// ---------------------------------------------------------------------------------------
// Events

bool TEntryPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Only widgets are handled; other watched objects pass through.
    if (!w)
        return false;
    // Name and address fields are watched too: only a real radio button is a height or category.
    auto* radio = qobject_cast<QRadioButton*>(watched);
    // Focus events are never consumed, so the watched widget still takes the focus.
    if (event->type() == QEvent::FocusIn && userFocus(event)) {
        if (w == FirstEdit || w == LastEdit) {
            // Deferred: a box shown from inside the focus change would fight it.
            QMetaObject::invokeMethod(this, guarded([this, w] { TzEditNameEnter(w); }), Qt::QueuedConnection);
        } else if (m_memberFields.contains(w)) {
            m_memberData = true;
        } else if (radio && (m_regular.contains(radio) || m_second.contains(radio) || m_categories.contains(radio))) {
            runGuarded([this] { RadioButton1Enter(); });
        }
        return false;
    }
    // Only double clicks on height radios are consumed, each clearing its own group; any other
    // event passes on unchanged.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (radio && m_regular.contains(radio)) {
            RadioButton1DblClick();
            return true;
        }
        if (radio && m_second.contains(radio)) {
            RadioButton6DblClick();
            return true;
        }
    }
    return false;
}
