/*
 * Builds the entry window over the dmod's TzDbf1 table and keeps its level buttons, run boxes,
 * height radios and category radios in step with the current record. setupForTrial reads the
 * trial's days, lays out the day pages and counts, then attaches the table handlers: scrolling
 * redisplays the record, a post runs BeforePostCheck and a state change re-enables the buttons.
 * trialClosed detaches them again. Clicks on levels, heights and categories go through
 * ensureEditing, so the record enters edit state first. Save collects the checked heights and
 * marks for entry::decideSave, checks the day run limits, may divert the entry to the waiting
 * list, and after a post recounts runs per day.
 */
#include "entries/form/entrypanel.h"

#include "data/dmod.h"
#include "data/entriesready.h"
#include "entries/armbands.h"
#include "entries/runlimits.h"
#include "entries/waitlist.h"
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
#include "platform/ui/notavailable.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCompleter>
#include <QDateTime>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using entry::Category;
using xbase::Table;

namespace {

// Unchecks every radio of a group (auto-exclusive radios refuse to be unchecked one by one).
void uncheckAll(const QList<QRadioButton*>& radios)
{
    for (QRadioButton* r : radios) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        // Turned back on so the user's own clicks still pick one radio at a time.
        r->setAutoExclusive(true);
    }
}

// Focus that the user moved, as opposed to a window coming back to the front.
bool userFocus(const QEvent* event)
{
    // The only caller passes FocusIn events, so the cast to QFocusEvent holds.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    // A window getting activated again or a popup closing does not count as the user moving focus.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TEntryPanel::TEntryPanel(TDmod* dmod, QWidget* parent)
    : QWidget(parent), m_dmod(dmod), m_handlers(dmod->TzDbf1)
{
    setObjectName(QStringLiteral("EntryPanel"));
    DataSource1 = new DataSource(dmod->TzDbf1, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    // Deleted records stay reachable through this source and are shown with the deleted look
    // instead of being hidden.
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
    // Called only after every control above exists, since the tab order links them.
    setTabOrders();

    // The three handlers a trial attaches (and other windows switch off).
    m_handlers.afterScroll([this](Table&) { DisplayRecord(); });
    // A false result from BeforePostCheck stops the post.
    m_handlers.beforePost([this](Table&) { return BeforePostCheck(); });
    m_handlers.stateChange([this](Table&) { SwitchButtons(); });
    // When the panel gets the table back from another window, the record and buttons are shown
    // again, since scrolls made elsewhere were not seen here.
    m_handlers.onResume([this] {
        DisplayRecord();
        SwitchButtons();
    });
    // Commands that need the entries settled save what is typed here the way Save does.
    // While another window has the table (handlers off), what is typed there is its own.
    data::setEntrySave(dmod->TzDbf1, this, [this] {
        // When attached, outside commands get the full Save checks and questions; otherwise the
        // table is posted as it stands.
        return m_handlers.isAttached() ? SaveBtnClick() : m_dmod->TzDbf1.post();
    });

    // Fill the breed pick list once (not deleted, not blank, in BREEDNAME order).
    runGuarded([this] {
        // AGX's breed file is copied in by the secretary; until then the list stays empty.
        if (!m_dmod->Breeds.isOpen() && !QFileInfo::exists(m_dmod->TablePath(data::TableId::Breeds)))
            return;
        // Reached only when the table is already open or its file exists.
        m_dmod->OpenBreeds();
        Table& breeds = m_dmod->Breeds;
        breeds.setCurrentTag(QStringLiteral("BREEDNAME"));
        QStringList names;
        // The loop stops when first or next fails or at end of file; names come in BREEDNAME index
        // order.
        for (bool more = breeds.first(); more && !breeds.eof(); more = breeds.next()) {
            const QString name = breeds.trimmed("breed_name");
            if (!breeds.isDeleted() && !name.isEmpty())
                names << name;
        }
        // Leaves the breeds table on its first record rather than at the end.
        breeds.first();
        BreedPickList->addItems(names);
    });

    // The panel starts in the no-trial state: the ID field is off and every day control is
    // disabled until setupForTrial.
    setIdFieldEnabled(false);
    trialClosed();
}

TEntryPanel::~TEntryPanel()
{
    // Detached so the table's handlers no longer call into a panel that is being destroyed.
    m_handlers.detach();
}

// ---------------------------------------------------------------------------------------
// Building the form

void TEntryPanel::buildToolBar(QBoxLayout* into)
{
    // b is taken by reference, so each call also sets the member pointer, such as AddBtn.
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
    tool(FeesBtn, QStringLiteral("FeesBtn"), QStringLiteral("Pa&yments"),
         QStringLiteral("Fees and payments of this entry's owner"));
    DBNavigator1 = new Navigator(DataSource1, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    into->addSpacing(12);
    into->addWidget(DBNavigator1);
    DeletedLabel = new QLabel(this);
    DeletedLabel->setObjectName(QStringLiteral("DeletedLabel"));
    QFont bold = DeletedLabel->font();
    bold.setBold(true);
    // The label is bold and 1.3 times the normal size so that a deleted record stands out.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    DeletedLabel->setFont(bold);
    DeletedLabel->setStyleSheet(QStringLiteral("color: #c00000;"));
    into->addSpacing(12);
    into->addWidget(DeletedLabel);
    into->addStretch(1);

    // Commands that touch the table go through guarded; Find and Payments only emit signals for
    // other windows to handle.
    connect(AddBtn, &QToolButton::clicked, this, guarded([this] { AddBtnClick(); }));
    connect(EditBtn, &QToolButton::clicked, this, guarded([this] { EditBtnClick(); }));
    connect(DeleteBtn, &QToolButton::clicked, this, guarded([this] { DeleteBtnClick(); }));
    connect(FindBtn, &QToolButton::clicked, this, [this] { emit findRequested(); });
    connect(SaveBtn, &QToolButton::clicked, this, guarded([this] { SaveBtnClick(); }));
    connect(CancelBtn, &QToolButton::clicked, this, guarded([this] { CancelBtnClick(); }));
    connect(FeesBtn, &QToolButton::clicked, this, [this] { emit feesRequested(); });
}

// ---------------------------------------------------------------------------------------
// Trial

bool TEntryPanel::setupForTrial(int trialNumber)
{
    // The ShowDates table must be open before the SHOWNUM seek.
    m_dmod->OpenShowDates();
    const std::optional<entry::TrialDays> days = entry::findTrialDays(m_dmod->ShowDates, trialNumber);
    // An unknown trial leaves the panel exactly as it was and reports failure.
    if (!days)
        return false;
    m_trial = *days;
    m_trialOpen = true;
    // Preferences are read before the pages are built, and again for every trial opened.
    readPreferences();
    SetupDayPages();
    // SetupDayPages captioned the tabs with the previous counts; this recounts for the new trial
    // and rewrites the captions.
    CountRunsPerDay();
    // Handlers are attached only after m_trial is filled, since DisplayRecord and BeforePostCheck
    // read it.
    m_handlers.attach();
    DataSource1->setEnabled(true);
    setIdFieldEnabled(false);
    DisplayRecord();
    SwitchButtons();
    return true;
}

void TEntryPanel::trialClosed()
{
    // Detached first so that no record display runs while the day controls are cleared.
    m_handlers.detach();
    m_trialOpen = false;
    PageControl1->setVisible(false);
    // Every day is hidden and every button and box disabled; run boxes keep their ticks, while
    // level buttons are also raised.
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
    // Returns to the no-trial state with no breed list, no ID field, no marks and no deleted
    // banner.
    hideBreedPickList();
    setIdFieldEnabled(false);
    clearMarks();
    showDeleted(false);
    SwitchButtons();
}

void TEntryPanel::readPreferences()
{
    // Enter-as-Tab, PgDn-as-Save and digit settings come from the general defaults each time a
    // trial opens.
    const GenDefs defs;
    m_enterAsTab = defs.enterAsTab();
    m_pgdnAsSave = defs.pgdnAsSave();
    m_digits = defs.digits();

    // The keys are seen by the whole window the panel sits in.
    QWidget* top = window();
    // The key preview must sit on the panel's current top window; one sitting on another window is
    // dropped before a new one is made.
    if (m_keys && m_keys->parent() != top)
        delete m_keys;
    if (!m_keys) {
        m_keys = new KeyPreview(top);
        // Keys act by clicking the buttons, so they take the same guarded path as a mouse click.
        connect(m_keys, &KeyPreview::saveRequested, this, [this] { SaveBtn->click(); });
        connect(m_keys, &KeyPreview::cancelRequested, this, [this] { CancelBtn->click(); });
    }
    m_keys->setEnterAsTab(m_enterAsTab);
    m_keys->setPageKeysSave(m_pgdnAsSave);
    // Escape-cancels and arrow remapping follow the PgDn-as-Save preference rather than settings
    // of their own.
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
    // With no trial or a closed table, only the ID field is switched off.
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
    // The tabs are hidden while they are rebuilt, and everything starts disabled so only what this
    // trial offers gets switched on.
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
    // Days past numDays keep hidden tabs and disabled controls.
    for (int d = 1; d <= m_trial.numDays; ++d) {
        const entry::DayOffer& offer = m_trial.days[d - 1];
        PageControl1->setTabText(d - 1, entry::dayTabCaption(m_trial.showDate, d, m_runCounts[d - 1]));
        PageControl1->setTabVisible(d - 1, true);
        // An offered level enables that button on every row of the day; the run count below may
        // switch a row off again.
        for (int p = 1; p <= entry::kLevels; ++p)
            if (offer.levels[p - 1])
                for (int r = 1; r <= entry::kClasses; ++r)
                    m_speed[d - 1][r - 1][p - 1]->setEnabled(true);
        for (int r = 1; r <= entry::kClasses; ++r) {
            BoundCheckBox* const* boxes = m_box[d - 1][r - 1];
            // 0 runs turns the row's level buttons back off; 1 run enables run 1 and DOS but not
            // run 2; 2 runs enable all three boxes; any other count leaves the boxes disabled.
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
    // With no days there are no visible tabs, so no current tab is set.
    if (m_trial.numDays > 0)
        PageControl1->setCurrentIndex(0);
    PageControl1->setVisible(true);
}

void TEntryPanel::CountRunsPerDay()
{
    // numDays and the show date are read again from ShowDates so that the captions follow the
    // stored trial; if the trial is gone, the old values stay.
    m_dmod->OpenShowDates();
    if (const auto days = entry::findTrialDays(m_dmod->ShowDates, m_trial.trialNumber)) {
        m_trial.numDays = days->numDays;
        m_trial.showDate = days->showDate;
    }
    m_runCounts = entry::countRunsPerDay(m_dmod->TzDbf1, m_trial.numDays);
    for (int d = 1; d <= m_trial.numDays; ++d)
        PageControl1->setTabText(d - 1, entry::dayTabCaption(m_trial.showDate, d, m_runCounts[d - 1]));
    // Gives the window a chance to repaint after the scan of the entries table.
    letWindowsRepaint();
}

// ---------------------------------------------------------------------------------------
// Display

void TEntryPanel::showDeleted(bool deleted)
{
    // The banner, the Delete/UnDelete caption and the look of every bound control all switch
    // together.
    DeletedLabel->setText(deleted ? QStringLiteral("DELETED") : QString());
    DeleteBtn->setText(deleted ? QStringLiteral("&UnDelete") : QStringLiteral("&Delete"));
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
    // The text is also sent to the window's status area as section 2.
    emit statusText(2, text);
}

void TEntryPanel::DisplayRecord()
{
    const Table& t = m_dmod->TzDbf1;
    if (!t.isOpen())
        return;
    // A record number of 0 is taken to mean there is no current record, so nothing is shown as
    // deleted.
    const bool onRecord = t.recNo() > 0;
    showDeleted(onRecord && t.isDeleted());
    setRecordStatus(entry::text::recordStatus(t.recNo(), t.recordCount()));
    // Buttons, radios and marks are reset before loading, so nothing from the previous record
    // remains.
    raiseAllLevelButtons();
    clearHeightRadios();
    clearMarks();

    m_breedLoaded = rightTrimmed(t.text("breed"));
    m_idLoaded = rightTrimmed(t.text("mem_dog_id"));
    // The loaded regular height is kept apart from the radios; CategoryClick proposes second
    // heights from it.
    m_regHtLoaded = data::heightValue(t.text("reg_ht"));
    checkRegular(m_regHtLoaded);

    const QString cat = t.text("ht_cat");
    // An empty ht_cat, or a letter with no category, leaves every category radio unchecked.
    const std::optional<Category> category = cat.isEmpty() ? std::nullopt : data::categoryFromLetter(cat.at(0));
    if (category) {
        m_category = data::categoryLetter(*category);
        // m_categories is indexed by the Category value.
        m_categories[int(*category)]->setChecked(true);
        switch (*category) {
        case Category::Regular: break;
        case Category::Specialist:
            m_specMark = true;
            // A specialist height above 16 leaves no second-height radio checked.
            if (const int h = data::heightValue(t.text("spec_ht")); h <= 16)
                checkSecond(h);
            break;
        case Category::Enthusiast:
            m_entMark = true;
            // Enthusiast and Veteran both keep their second height in vet_ht.
            checkSecond(data::heightValue(t.text("vet_ht")));
            break;
        case Category::Veteran:
            m_vetMark = true;
            checkSecond(data::heightValue(t.text("vet_ht")));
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
    // Without a current record there are no levels to show, unless a new record is being inserted.
    if (!t.isOpen() || (t.recNo() == 0 && t.state() != Table::State::Insert))
        return;
    for (int d = 1; d <= m_trial.numDays; ++d)
        for (int r = 1; r <= entry::kClasses; ++r) {
            const QString level = t.text(entry::levelField(d, r));
            // An unknown letter in the field gives position 0, and no button goes down.
            const int p = level.isEmpty() ? 0 : entry::levelPosition(level.at(0));
            if (p > 0)
                m_speed[d - 1][r - 1][p - 1]->setChecked(true);
        }
}

void TEntryPanel::raiseRow(int day, int row)
{
    // Raising means every button of the row is up, so no level is shown for that class.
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

int TEntryPanel::checkedRegular() const
{
    // Each radio carries its height in the "inches" property; the first checked one is used, and 0
    // means none, as SaveForm expects.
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
    // A height with no radio leaves the radios as they are.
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
    if (DataSource1->isEditing())
        return true;
    // edit can fail, for example with no record to edit; the beep is then the only sign.
    if (DataSource1->edit())
        return true;
    QApplication::beep();
    return false;
}

void TEntryPanel::SpeedButtonClick(QToolButton* button)
{
    const int day = button->property("day").toInt();
    const int row = button->property("row").toInt();
    const int position = button->property("position").toInt();
    // Without edit state nothing is written, and the row shows the record's stored level again.
    if (!ensureEditing()) {
        // No record to hold the level: show the record's levels again.
        raiseRow(day, row);
        pushButtonsFromRecord();
        return;
    }
    Table& t = m_dmod->TzDbf1;
    const QString levelField = entry::levelField(day, row);
    t.setBlank(levelField);
    // Only the clicked button stays down, so a row never shows two levels.
    for (QToolButton* b : m_speed[day - 1][row - 1])
        b->setChecked(b == button);
    t.setText(levelField, QString(entry::levelAt(position)));

    const QString run1 = entry::runField(day, row, 1);
    const QString run2 = entry::runField(day, row, 2);
    // With a run already ticked, a level needs no question.
    if (t.toBool(run1) || t.toBool(run2))
        return;
    // A disabled run-2 box means the class holds one run that day, so run 1 is ticked without
    // asking.
    if (!runBox(day, row, 2)->isEnabled()) {
        t.setBool(run1, true);
        return;
    }
    MessageRequest ask;
    ask.icon = MessageIcon::Question;
    ask.text = entry::text::levelQuestion();
    ask.buttons = {QStringLiteral("Both"), QStringLiteral("First"), QStringLiteral("Run-2"), QStringLiteral("Cancel")};
    // Escape answers Cancel, the fourth button.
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
    // Only unticking matters, and only while the day pages are visible.
    if (box->isChecked() || !PageControl1->isVisibleTo(this))
        return;
    for (int d = 1; d <= entry::kDays; ++d)
        for (int r = 1; r <= entry::kClasses; ++r) {
            // Only run 1 and run 2 boxes match, so unticking a DOS box never raises the row.
            if (m_box[d - 1][r - 1][0] != box && m_box[d - 1][r - 1][1] != box)
                continue;
            const Table& t = m_dmod->TzDbf1;
            // The row is raised only when neither run field in the record is still ticked.
            if (!t.toBool(entry::runField(d, r, 1)) && !t.toBool(entry::runField(d, r, 2)))
                raiseRow(d, r);
            return;
        }
}

// ---------------------------------------------------------------------------------------
// Heights

void TEntryPanel::RadioButton1Enter()
{
    // Entering any height or category radio puts the record into edit state.
    ensureEditing();
}

void TEntryPanel::RadioButton1DblClick()
{
    // A double-click is the way to clear the regular height, since a checked radio cannot be
    // unchecked by clicking it.
    uncheckAll(m_regular);
}

void TEntryPanel::RadioButton6DblClick()
{
    uncheckAll(m_second);
}

void TEntryPanel::CategoryClick(Category category)
{
    // When the record cannot be edited, redisplaying it undoes the radio the user clicked.
    if (!ensureEditing()) {
        DisplayRecord();
        return;
    }
    m_categories[int(category)]->setChecked(true);
    // ht_cat is written at once; the mark flags below steer the second height on Save.
    m_dmod->TzDbf1.setText("ht_cat", QString(data::categoryLetter(category)));
    m_category = data::categoryLetter(category);
    // At most one mark is set, and choosing Regular clears all three.
    m_vetMark = category == Category::Veteran;
    m_entMark = category == Category::Enthusiast;
    m_specMark = category == Category::Specialist;
    if (category == Category::Regular)
        uncheckAll(m_second);

    // The proposal comes from the regular height as loaded, not the radio now checked, so a new
    // record (loaded height 0) gets no proposal.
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
    // Text of up to two characters is written back in upper case, and only when it differs from
    // the stored state.
    if (text.size() < 3 && rightTrimmed(m_dmod->TzDbf1.text("state")) != text.toUpper())
        m_dmod->TzDbf1.setText("state", text.toUpper());
}

void TEntryPanel::TzEditNameEnter(QWidget* nameEdit)
{
    Q_UNUSED(nameEdit);
    // Guards against the notice being shown again while it is already being shown.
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
    // A day counts for the level check only when its tab is visible, i.e. it is among the trial's
    // numDays.
    return PageControl1->isTabVisible(day - 1);
}

std::optional<QString> TEntryPanel::missingLevel() const
{
    // Reads the boxes and buttons on screen, not the record fields.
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
    if (!DataSource1->isEditing())
        return false;
    Table& t = m_dmod->TzDbf1;

    entry::SaveForm form;
    form.regular = checkedRegular();
    form.second = checkedSecond();
    // At most one mark is set by CategoryClick; the order only fixes which one wins if more are
    // set.
    if (m_vetMark)
        form.mark = Category::Veteran;
    else if (m_entMark)
        form.mark = Category::Enthusiast;
    else if (m_specMark)
        form.mark = Category::Specialist;
    form.numDays = m_trial.numDays;
    form.trialNumber = m_trial.trialNumber;

    entry::SaveQuestions ask;
    // Asked only when a second height is checked and there is no mark other than Regular.
    ask.category = [this]() -> std::optional<Category> {
        MessageRequest question;
        question.icon = MessageIcon::Question;
        question.text = entry::text::secondHeightQuestion();
        question.buttons = {QStringLiteral("Veteran"), QStringLiteral("Enthusiast"), QStringLiteral("Specialist"),
                            QStringLiteral("Neither")};
        question.escapeButton = 3;
        const QString answer = Dialogs::current().message(question);
        if (answer == QLatin1String("Veteran"))
            return Category::Veteran;
        if (answer == QLatin1String("Enthusiast"))
            return Category::Enthusiast;
        if (answer == QLatin1String("Specialist"))
            return Category::Specialist;
        // Escape and "Neither" both land here: the second height is cleared and Regular shown.
        uncheckAll(m_second);
        // Only the category marks: the breed and member-data marks are still due.
        m_vetMark = m_entMark = m_specMark = false;
        m_categories[int(Category::Regular)]->setChecked(true);
        return std::nullopt;
    };
    ask.missingLevel = [this] { return missingLevel(); };

    const entry::SaveDecision decision = entry::decideSave(t, form, ask);
    switch (decision.step) {
    case entry::SaveStep::NoRegularHeight:
        Dialogs::current().warning(entry::text::noRegularHeight());
        // The focus goes to the first regular-height radio so the user can pick one.
        m_regular.first()->setFocus();
        return false;
    case entry::SaveStep::LevelMissing:
        // The record stays in edit state so the user can choose the level and save again.
        Dialogs::current().warning(entry::text::levelMissingOnSave(decision.missingLevel));
        return false;
    case entry::SaveStep::ReadyToPost:
        break;
    }

    // A day at its limit takes no more runs: the entry may wait for room instead.
    DataSource1->updateRecord();   // what is still typed in a field belongs to the entry
    // A new record has no stored number, so 0 is passed; an edited one passes its own.
    const quint32 stored = t.state() == Table::State::Insert ? 0 : t.recNo();
    if (const auto full = runlimits::wouldOverfill(t, t, stored, m_trial.numDays,
                                                   runlimits::trialRunLimit(*m_dmod, m_trial.trialNumber))) {
        MessageRequest question;
        question.icon = MessageIcon::Question;
        question.text = runlimits::fullDayQuestion(*full);
        question.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
        question.escapeButton = 1;
        // Either answer ends the save without posting; "Yes" moves the entry to the waiting list.
        if (Dialogs::current().message(question) == QLatin1String("Yes"))
            moveToWaitingList();
        return false;
    }

    // post runs BeforePostCheck through the beforePost handler, and a false there leaves the
    // record unposted.
    if (!t.post())
        return false;

    hideBreedPickList();
    // Counts are redone so the tab captions include this entry's runs.
    CountRunsPerDay();
    const bool breedChanged = m_breedChanged;
    const bool memberData = m_memberData;
    // The follow-up runs only when the breed changed or member fields were entered during this
    // edit.
    if (m_saveFollowUp && (breedChanged || memberData))
        m_saveFollowUp(breedChanged, memberData);
    // Refresh redisplays the posted record through the scroll handler.
    if (t.recNo() > 0)
        t.refresh();
    setIdFieldEnabled(false);
    return true;
}

void TEntryPanel::moveToWaitingList()
{
    Table& t = m_dmod->TzDbf1;
    // An entered dog keeps the runs it holds; its changed entry waits until there is room.
    const bool change = t.state() == Table::State::Edit;
    xbase::Table& list = waitlist::open(*m_dmod, m_trial.trialNumber);
    // Only a changed entry gets the change note; a new one goes in with an empty note.
    waitlist::put(list, t, QDateTime::currentDateTime(), change ? waitlist::changeNote() : QString());
    // The unsaved edit is thrown away; the entry now waits in the list.
    CancelBtnClick();
}

bool TEntryPanel::enterWaiting(const xbase::RecordView& waiting)
{
    Table& t = m_dmod->TzDbf1;
    // Refused without a trial or while an edit is open, so typing in progress is never
    // overwritten.
    if (!m_trialOpen || !t.isOpen() || DataSource1->isEditing())
        return false;
    // 0 means the dog has no entry yet, and a new record is appended.
    const quint32 entered = waitlist::findEntry(t, waiting.trimmed("mem_dog_id"));
    if (entered) {
        t.go(entered);
        t.edit();
    } else {
        // The status is set before append, while the count does not yet include the new record.
        setRecordStatus(entry::text::addingStatus(t.recordCount()));
        t.append();
    }
    // An armband numbered while the change waited stays with the dog.
    const QByteArray armband = t.rawBytes("armband");
    waitlist::copyInto(waiting, t);
    // The old armband is put back only for an existing entry whose waiting copy has none.
    if (entered && waiting.isBlank("armband"))
        t.setRawBytes("armband", armband);
    DisplayRecord();   // heights, category and levels as the entry has them
    // A save can fail again, for example when the day is still full; the record is then cancelled
    // so no edit is left open.
    if (SaveBtnClick())
        return true;
    if (DataSource1->isEditing())
        CancelBtnClick();
    return false;
}

bool TEntryPanel::BeforePostCheck()
{
    Table& t = m_dmod->TzDbf1;
    const QString armband = rightTrimmed(t.text("armband"));
    // An inserted record has no stored number to exclude from the duplicate search, so 0 is
    // passed.
    const quint32 self = t.state() == Table::State::Insert ? 0 : t.recNo();
    if (armbands::isDuplicate(t, armband, self)) {
        Dialogs::current().warning(armbands::duplicateMessage(armband));
        ArmbandEdit->setFocus();
        return false;
    }
    // Checked here too because a post can come from outside Save, such as the navigator or another
    // window's command.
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
    // Everything shown is reset before append, so no value from the previous record carries over.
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
    // Appending changes the table state, which re-enables the buttons through the state handler.
    t.append();
    showDeleted(false);
    TzEdit1->setFocus();
}

void TEntryPanel::EditBtnClick()
{
    // If the record cannot be edited, the breed list and ID field stay off.
    if (!ensureEditing())
        return;
    showBreedPickList();
    setIdFieldEnabled(true);
}

void TEntryPanel::CancelBtnClick()
{
    Table& t = m_dmod->TzDbf1;
    // The marks are cleared with the cancel, so a later save does not run the breed or member
    // follow-up.
    t.cancel();
    clearMarks();
    hideBreedPickList();
    // After cancelling an insert on an empty table there is no record to refresh, so the form is
    // redrawn directly.
    if (t.recNo() > 0)
        t.refresh();   // shows the record again (AfterScroll)
    else
        DisplayRecord();
    setIdFieldEnabled(false);
}

void TEntryPanel::DeleteBtnClick()
{
    Table& t = m_dmod->TzDbf1;
    // Deleting is refused with no record or while an edit is open.
    if (!t.isOpen() || t.recNo() == 0 || DataSource1->isEditing())
        return;
    t.toggleDeleted();
    showDeleted(t.isDeleted());
    // Deleted records do not count, so the day captions change with the toggle.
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
    // Every command is off without a trial or with the table closed.
    const bool open = m_trialOpen && state != Table::State::Closed;
    // Browse commands work only outside an edit, and Save and Cancel only inside one.
    const bool editing = state == Table::State::Edit || state == Table::State::Insert;
    for (QWidget* w : {static_cast<QWidget*>(AddBtn), static_cast<QWidget*>(EditBtn), static_cast<QWidget*>(DeleteBtn),
                       static_cast<QWidget*>(FindBtn), static_cast<QWidget*>(DBNavigator1),
                       static_cast<QWidget*>(SendBtn), static_cast<QWidget*>(FeesBtn)})
        w->setEnabled(open && !editing);
    SaveBtn->setEnabled(open && editing);
    CancelBtn->setEnabled(open && editing);
    LookUpBtn->setEnabled(open);

    // Commands whose windows are still to come look disabled and say so.
    const bool lookUp = isSignalConnected(QMetaMethod::fromSignal(&TEntryPanel::lookUpIdRequested));
    const bool send = isSignalConnected(QMetaMethod::fromSignal(&TEntryPanel::sendRequested));
    // A command nobody listens to is disabled, and its tooltip says it is not available yet.
    if (!lookUp)
        LookUpBtn->setEnabled(false);
    if (!send)
        SendBtn->setEnabled(false);
    const bool fees = isSignalConnected(QMetaMethod::fromSignal(&TEntryPanel::feesRequested));
    if (!fees)
        FeesBtn->setEnabled(false);
    FeesBtn->setToolTip(fees ? QStringLiteral("Fees and payments of this entry's owner")
                             : notAvailableYet(QStringLiteral("the fees and payments window")));
    LookUpBtn->setToolTip(lookUp ? QStringLiteral("Flip to Members if problem with ID #")
                                 : notAvailableYet(QStringLiteral("the member and dog browser")));
    SendBtn->setToolTip(send ? QString() : notAvailableYet(QStringLiteral("the confirmation mail")));
}

void TEntryPanel::connectNotify(const QMetaMethod& signal)
{
    QWidget::connectNotify(signal);
    // Runs on both connect and disconnect so the buttons follow whether a window handles the
    // command.
    pendingCommandLinked(signal);
}

void TEntryPanel::disconnectNotify(const QMetaMethod& signal)
{
    QWidget::disconnectNotify(signal);
    pendingCommandLinked(signal);
}

void TEntryPanel::pendingCommandLinked(const QMetaMethod& signal)
{
    // connectNotify can run before the buttons or dmod exist, during construction; only the three
    // command signals matter.
    if (SendBtn && m_dmod
        && (signal == QMetaMethod::fromSignal(&TEntryPanel::lookUpIdRequested)
            || signal == QMetaMethod::fromSignal(&TEntryPanel::sendRequested)
            || signal == QMetaMethod::fromSignal(&TEntryPanel::feesRequested)))
        // Later: Qt may still hold its connection lock here.
        QTimer::singleShot(0, this, [this] { SwitchButtons(); });
}

// ---------------------------------------------------------------------------------------
// Controls

QToolButton* TEntryPanel::speedButton(int day, int row, int position) const
{
    // No range check: day, row and position must be within 1..kDays, 1..kClasses and 1..kLevels.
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
    // value returns nullptr for an index past the list.
    return m_categories.value(int(category));
}

QToolButton* TEntryPanel::button(const QString& objectName) const
{
    return findChild<QToolButton*>(objectName);
}

// ---------------------------------------------------------------------------------------
// Events

bool TEntryPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Only widgets are handled; every other object's events pass on.
    if (!w)
        return false;
    // Name and address fields are watched too: only a real radio button is a height or category.
    auto* radio = qobject_cast<QRadioButton*>(watched);
    // Focus events are never consumed, so the widget still takes the focus.
    if (event->type() == QEvent::FocusIn && userFocus(event)) {
        if (w == FirstEdit || w == LastEdit) {
            // Deferred: a box shown from inside the focus change would fight it.
            QMetaObject::invokeMethod(this, guarded([this, w] { TzEditNameEnter(w); }), Qt::QueuedConnection);
        } else if (m_memberFields.contains(w)) {
            // Entering any member field marks the entry for the member-data follow-up after the
            // save.
            m_memberData = true;
        } else if (radio && (m_regular.contains(radio) || m_second.contains(radio) || m_categories.contains(radio))) {
            runGuarded([this] { RadioButton1Enter(); });
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (radio && m_regular.contains(radio)) {
            RadioButton1DblClick();
            // The double-click is consumed so the radio does not act on it as a click.
            return true;
        }
        if (radio && m_second.contains(radio)) {
            RadioButton6DblClick();
            return true;
        }
    }
    return false;
}
