// The widgets of the entry form: the entry fields, the day pages, the heights box and the
// tab order. What the controls do is in entrypanel.cpp.
#include "entries/form/entrypanel.h"

#include "data/dmod.h"
#include "platform/system/strings.h"
#include "platform/ui/boundcheckbox.h"
#include "platform/ui/boundcombobox.h"
#include "platform/ui/bounddateedit.h"
#include "platform/ui/boundlineedit.h"
#include "platform/ui/datasource.h"
#include "platform/ui/guard.h"
#include "platform/ui/navigator.h"
#include "platform/ui/notavailable.h"

#include <QButtonGroup>
#include <QCompleter>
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

// Builds the entry form's widgets and the order the Tab key follows through them. Each bound field
// takes DataSource1, so it must already be set, and edits are bound to a table field by name.
// buildEntryFields lays out the dog and owner fields and starts m_tabOrder, holding the gate key
// at its end. buildDayPage fills m_speed and m_box for one day. buildHeights takes the gate key
// back off, appends PageControl1, the heights and the status controls, and then puts the gate key
// back near the end. So the calls must run in this order: buildEntryFields, buildDayPages,
// buildHeights, setTabOrders.
const int kRegularHeights[] = {4, 8, 12, 16, 20, 24};
const int kSecondHeights[] = {4, 8, 12, 16, 20};

// The label is parented at once, but any layout it is added to reparents it to that layout's
// widget anyway.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    return label;
}

} // namespace

// Every line edit is parented to the panel until a layout takes it; a read-only edit still shows
// the record's value but takes no typing.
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
    // The lambda keeps row by reference: each call puts the caption in column 0, and the widget in
    // column 1, where an extra widget shares the cell in a line with the widget taking the
    // stretch; then it moves down one row.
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
    // The hint shares the row under the ID field with the Look Up ID button, not the ID field's
    // own row.
    auto* hint = caption(QStringLiteral("AGX ID#  is   nnnnn-nn  "), box);
    hint->setObjectName(QStringLiteral("IdHintLabel"));
    addRow(QStringLiteral("AGX ID #"), TzEdit1);
    LookUpBtn = new QPushButton(QStringLiteral("&Look Up ID"), box);
    LookUpBtn->setObjectName(QStringLiteral("LookUpBtn"));
    connect(LookUpBtn, &QPushButton::clicked, this, [this] { emit lookUpIdRequested(); });
    {
        auto* line = new QHBoxLayout;
        line->addWidget(LookUpBtn);
        line->addWidget(hint, 1);
        // row is advanced by hand here because this line has no caption and so does not go through
        // addRow.
        grid->addLayout(line, row++, 1);
    }

    // Widgets are appended as they are created, so this list's order is the tab order through the
    // fields; the ID field comes first.
    QList<QWidget*> order{TzEdit1};
    auto* callName = edit(QStringLiteral("call_name"), QStringLiteral("CallNameEdit"), true);
    addRow(QStringLiteral("Dog's Call Name"), callName);
    BreedEdit = edit(QStringLiteral("breed"), QStringLiteral("BreedEdit"), true);
    // The pick list is bound to the same breed field as BreedEdit; the stack shows only one of
    // them at a time, and BreedEdit shows first because it was added first.
    BreedPickList = new BoundComboBox(DataSource1, QStringLiteral("breed"), this);
    BreedPickList->setObjectName(QStringLiteral("BreedPickList"));
    BreedPickList->setEditable(true);
    BreedPickList->completer()->setCompletionMode(QCompleter::InlineCompletion);
    BreedPickList->setMaxVisibleItems(20);
    BreedStack = new QStackedWidget(box);
    BreedStack->addWidget(BreedEdit);
    BreedStack->addWidget(BreedPickList);
    BreedStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The stack's height is fixed to the combo box's, so swapping between the edit and the pick
    // list does not shift the rows below.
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
    // Both breed widgets are in the chain; whichever one the stack hides cannot take focus, so Tab
    // passes over it.
    order << callName << BreedEdit << BreedPickList << bdate << pcard;

    auto* owner = new QGroupBox(QStringLiteral("Owner Info"), box);
    auto* og = new QGridLayout(owner);
    og->setVerticalSpacing(2);
    og->setContentsMargins(6, 4, 6, 4);
    int orow = 0;
    // Each owner row also joins the tab order, so owner fields are tabbed through top to bottom as
    // laid out.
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
    // Only the editable owner fields are listed; the read-only first and last names are filtered
    // separately below.
    m_memberFields = {AddressEdit, city, TzEdit10, zip, country, phone, email};

    auto* handler = edit(QStringLiteral("handler"), QStringLiteral("HandlerEdit"));
    addRow(QStringLiteral("Handler"), handler);
    // The note sits in column 1 of its own row, under the handler field.
    grid->addWidget(caption(QStringLiteral("(If different than owner)"), box), row++, 1);
    ArmbandEdit = edit(QStringLiteral("armband"), QStringLiteral("ArmbandEdit"));
    ArmbandEdit->setAlignment(Qt::AlignRight);
    ArmbandEdit->setMaximumWidth(80);
    auto* gatekey = edit(QStringLiteral("gatekey"), QStringLiteral("GateKeyEdit"));
    // The gate key takes at most four characters.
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
    // The stretch goes on the empty row after the last one, so the fields stay packed at the top
    // of the box.
    grid->setRowStretch(row, 1);
    box->setMinimumWidth(320);
    box->setMaximumWidth(380);

    // The rest of the tab order is completed in setTabOrders().
    m_tabOrder = order;
    // buildHeights removes this last item with takeLast, so nothing may be appended to m_tabOrder
    // between the two builders.
    m_tabOrder << gatekey;   // placeholder position fixed later

    // The panel's eventFilter sees the events of the name fields and of the editable member fields
    // before they do.
    for (QWidget* w : {static_cast<QWidget*>(FirstEdit), static_cast<QWidget*>(LastEdit)})
        w->installEventFilter(this);
    for (QWidget* w : std::as_const(m_memberFields))
        w->installEventFilter(this);
    connect(TzEdit10, &BoundLineEdit::exited, this, guarded([this] { TzEdit10Exit(); }));
    // The ID seam runs only when a handler was set and the record is being added or edited;
    // leaving the field while browsing calls nothing.
    connect(TzEdit1, &BoundLineEdit::exited, this, guarded([this] {
        if (m_idExit && DataSource1->isEditing())
            m_idExit();
    }));
    connect(ArmbandEdit, &BoundLineEdit::exited, this, guarded([this] {
        if (m_armbandExit && DataSource1->isEditing())
            m_armbandExit();
    }));
    // Leaving the pick list compares its right-trimmed text with the breed the ID look-up loaded:
    // "Poodle  " against "Poodle" leaves the mark alone, while "Poodle (Toy)" sets it. Nothing
    // here clears the mark again.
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
    // Days run from 1 while tab indexes run from 0, so tab d-1 holds day d.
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
    // The page has no parent until addTab reparents it into PageControl1.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet%1").arg(day));
    // A level that is down must be seen at a glance.
    page->setStyleSheet(QStringLiteral("QToolButton:checked { background-color: #1e4fa0; color: white;"
                                       " font-weight: bold; border: 1px solid #0b2a60; border-radius: 3px; }"));
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Rows 0 and 1 hold the headings, so class row r goes in grid row r+1; class 1 is grid row 2.
    grid->addWidget(caption(QStringLiteral("Class Name"), page), 0, 0);
    grid->addWidget(caption(QStringLiteral("Run #"), page), 0, 1, 1, 2, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("Click Level Entered"), page), 0, 3, 1, entry::kLevels, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("DOS"), page), 0, 3 + entry::kLevels, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("1"), page), 1, 1, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("2"), page), 1, 2, Qt::AlignHCenter);

    for (int r = 1; r <= entry::kClasses; ++r) {
        const int gridRow = r + 1;
        grid->addWidget(caption(entry::entryClasses().at(r - 1).caption, page), gridRow, 0);
        for (int k = 1; k <= entry::kRunBoxes; ++k) {
            // Boxes 1 and 2 are the two runs in columns 1 and 2; box 3 is the DOS box, placed past
            // the level buttons in column 3+kLevels under the DOS heading.
            auto* box = new BoundCheckBox(QString(), DataSource1, entry::runField(day, r, k), page);
            box->setObjectName(QStringLiteral("TzCheckBox%1").arg(entry::checkBoxNumber(day, r, k)));
            // The arrays are zero-based, so the control for day d, row r, item k is kept at
            // [d-1][r-1][k-1].
            m_box[day - 1][r - 1][k - 1] = box;
            const int column = k == 3 ? 3 + entry::kLevels : k;
            grid->addWidget(box, gridRow, column, Qt::AlignHCenter);
            if (k != 3)   // the DOS boxes have no handler
                connect(box, &QCheckBox::clicked, this, guarded([this, box] { TzCheckBox1Click(box); }));
        }
        // Level buttons fill columns 3 to 2+kLevels: position 1 goes in column 3, just right of
        // the run boxes.
        for (int p = 1; p <= entry::kLevels; ++p) {
            auto* b = new QToolButton(page);
            b->setObjectName(QStringLiteral("SpeedButton%1").arg(entry::speedButtonNumber(day, r, p)));
            b->setText(QString(entry::levelAt(p)));
            b->setCheckable(true);
            b->setFixedSize(26, 22);
            b->setFocusPolicy(Qt::NoFocus);   // speed buttons take no focus
            // These properties let a handler that is given only the button read back its day, row
            // and position.
            b->setProperty("day", day);
            b->setProperty("row", r);
            b->setProperty("position", p);
            m_speed[day - 1][r - 1][p - 1] = b;
            grid->addWidget(b, gridRow, 2 + p);
            connect(b, &QToolButton::clicked, this, guarded([this, b] { SpeedButtonClick(b); }));
        }
    }
    // The stretch column after DOS and the stretch row after the last class keep the grid packed
    // to the top left.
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

    // The radios are laid out three to a column, from row i%3 and column i/3. Six regular heights
    // give 4 8 12 and 16 20 24, and five second heights give 4 8 12 and 16 20. Radios in one group
    // box are exclusive only among themselves, so a regular and a second height can both be
    // checked. Each radio's object name and "inches" property come from its height, e.g.
    // "RegularHt16" and 16.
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

    // The counts 6 and 5 must match the lengths of kRegularHeights and kSecondHeights, or the loop
    // reads past the array.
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
    // Each button reports Category(i) from its index, so this list's order decides which category
    // each button sends; two to a column, Regular and Veteran sit in the first column.
    const QStringList names{QStringLiteral("Regular"), QStringLiteral("Veteran"), QStringLiteral("Enthusiast"),
                            QStringLiteral("Specialist")};
    for (int i = 0; i < names.size(); ++i) {
        auto* r = new QRadioButton(names[i], category);
        r->setObjectName(QStringLiteral("Category") + names[i]);
        cg->addWidget(r, i % 2, i / 2);
        m_categories << r;
        const auto cat = Category(i);
        connect(r, &QRadioButton::clicked, this, guarded([this, cat] { CategoryClick(cat); }));
        r->installEventFilter(this);
    }

    auto* status = new QGroupBox(QStringLiteral("Special Status  "), box);
    auto* sg = new QVBoxLayout(status);
    sg->setContentsMargins(6, 2, 6, 2);
    sg->setSpacing(0);
    // Handicapped and For Exhibition Only are plain bound boxes with no handler connected here.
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
    // The heights row spans all six grid columns, and the status row below it does too.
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
    // PageControl1 must already exist, so buildDayPages runs before this; the day pages follow the
    // armband field in the tab chain.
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

// Each widget is linked to the next in the list, so Tab follows m_tabOrder exactly; a list of
// fewer than two widgets links nothing. This must run after both builders have finished the list.
void TEntryPanel::setTabOrders()
{
    for (int i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
}
