/*
 * Provides the Results Data Entry window. The user picks a day tab and one of that day's
 * running-order classes, loads the class group into Results, and types results in a grid under the
 * course-time panel. The window also changes the index order, finds an armband, calculates
 * placings, and prints results or ribbon labels. FormActivate runs on the first show: it opens the
 * tables, attaches the row rules and a scroll listener, and builds the day tabs. FormClose runs
 * from done and from the destructor; it stores what it can and closes everything. m_holding
 * silences the tab and combo handlers while the code moves them itself. settleEdits must succeed
 * before any action that leaves the current row or group.
 */
#include "results/resultsform.h"

#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/tabs.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowkeys.h"
#include "platform/ui/windowposition.h"
#include "print/ribbonform.h"
#include "results/classload.h"
#include "results/coursetimepanel.h"
#include "results/coursetimes.h"
#include "results/placings.h"
#include "results/resultsgrid.h"
#include "results/resultsprint.h"
#include "results/rowrules.h"
#include "setup/sctrules.h"
#include "setup/trialoffer.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace results {

namespace {

// Used both in the find prompt and in the not-found message.
const QString kArmbandTitle = QStringLiteral("Armband #");

// caption is the Index menu text, tag the Results index it selects, and status the name shown
// after "Current Index = " in the second status panel.
struct Order
{
    const char* caption;
    const char* tag;
    const char* status;
};
// Each entry's position is also the position of its Index menu action. buildMenus adds the actions
// in this order, and showOrder and IndexClick map back by position.
const Order kOrders[] = {
    {"Catalog Running Order (Jump Ht + Gate Key)", "CATKEY", "Running Order"},
    {"Table Catalog Order (by Level)", "TABLEKEY", "Level Order"},
    {"Placings (Table Catalog Order)", "SCORES", "Placings Order"},
};
constexpr int kRunningOrder = 0;
constexpr int kPlacingsOrder = 2;

// Built once. The empty entry becomes a blank line when showHelp joins the lines with '\n'.
const QStringList& helpBeforeLoad()
{
    static const QStringList lines{
        QStringLiteral("Results are entered by the Selected Class in Running Order by Armband #."),
        QString(),
        QStringLiteral("Levels are not separated if grouped for this class for ease of data entry but are mixed "
                       "within the heights."),
        QStringLiteral("Levels will be separated when the results are printed.  (The Printed Output will look like "
                       "the Table Catalog.)"),
    };
    return lines;
}

const QStringList& helpLoaded()
{
    static const QStringList lines{
        QStringLiteral("In the TIME column - Enter the Actual Time   63  or  63.21    or an   A  for  Absent   or   N  "
                       "for  No Time  or an   E  for Excused."),
        QStringLiteral("Then enter the Points or Faults.      In the Q/NQ column --  Q or 1 = Qualifying    N or 2  = "
                       "NQ    F or 3 for FEO."),
        QStringLiteral("Results can be entered in any order.   Fill-in  OR  Calculate  the Placings after all the "
                       "results are entered for a height."),
        QStringLiteral("If CALCULATE has been used - and fixes are made - you must RE-Calculate the Placings before "
                       "printing!"),
        QStringLiteral("                          For JUDGE's RUNS - Enter a    J   under Placings after entering "
                       "their regular info."),
    };
    return lines;
}

// The previous answer of the find box, offered again while the program runs.
QString& lastArmbandSought()
{
    static QString answer;
    return answer;
}

// The show callback for both the row rules and CalculatePlacings, so their refusals appear as
// warnings.
void showRuleMessage(const QString& text)
{
    Dialogs::current().warning(text);
}

} // namespace

TResultsForm::TResultsForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("ResultsForm"));
    setWindowTitle(QStringLiteral("Results Data Entry"));
    // PrintClick always goes through m_print; by default it prints with printClassResults.
    m_print = [](TDmod& dmod, const std::optional<ClassGroup>& group, const std::optional<QString>& onlyLevel,
                 QWidget* parent) { printClassResults(dmod, group, onlyLevel, parent); };
    // Created before buildWindow because the grid is built on *m_source.
    m_source = new DataSource(m_dmod.Results, this);
    buildWindow();
    resize(900, 700);
    keepWindowPosition(this);
}

TResultsForm::~TResultsForm()
{
    // FormClose returns at once when the window is no longer open. The call here therefore does
    // nothing after done has already run it.
    runGuarded([this] { FormClose(); });
}

void TResultsForm::buildWindow()
{
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menuBar->addMenu(QStringLiteral("Fi&le"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(exit, &QAction::triggered, this, guarded([this] { CloseButtonClick(); }));
    QMenu* index = menuBar->addMenu(QStringLiteral("&Index"));
    QMenu* tasks = menuBar->addMenu(QStringLiteral("&Tasks"));
    QMenu* report = menuBar->addMenu(QStringLiteral("&Report"));
    QMenu* labels = menuBar->addMenu(QStringLiteral("La&bels"));
    buildMenus(index, tasks, report, labels);

    // Banner: where the results will be posted.
    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("ClubPanel"));
    banner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* bannerLayout = new QGridLayout(banner);
    auto* postedFor = new QLabel(QStringLiteral("All Results will be posted for: "), banner);
    QFont bold = postedFor->font();
    bold.setBold(true);
    postedFor->setFont(bold);
    m_clubCode = new QLabel(banner);
    m_clubCode->setObjectName(QStringLiteral("ClubCodeLabel"));
    m_clubName = new QLabel(banner);
    m_clubName->setObjectName(QStringLiteral("ClubNameLabel"));
    m_clubCode->setFont(bold);
    m_clubName->setFont(bold);
    auto* stop = new QLabel(QStringLiteral("If this is NOT correct - then  STOP!!!         Go to the Main Screen"), banner);
    auto* options = new QLabel(QStringLiteral("Select TOOLS\\OPTIONS\\CLUB INFO  and select the correct CODE!"), banner);
    bannerLayout->addWidget(postedFor, 0, 0);
    bannerLayout->addWidget(m_clubCode, 1, 0);
    bannerLayout->addWidget(m_clubName, 2, 0);
    bannerLayout->addWidget(stop, 0, 1);
    bannerLayout->addWidget(options, 1, 1);
    bannerLayout->setColumnStretch(1, 1);

    m_days = new QTabBar(this);
    m_days->setObjectName(QStringLiteral("DayTabs"));
    m_days->setExpanding(false);
    m_days->setFocusPolicy(Qt::StrongFocus);
    // The tab index is zero-based; DayTabChange treats it as day index + 1.
    connect(m_days, &QTabBar::currentChanged, this, [this](int i) { runGuarded([=, this] { DayTabChange(i); }); });

    m_classLabel = new QLabel(QStringLiteral("Select Class then press LOAD ENTRIES button"), this);
    m_classBox = new QComboBox(this);
    m_classBox->setObjectName(QStringLiteral("ClassBox"));
    m_classBox->setMinimumContentsLength(44);
    m_classBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_classLabel->setBuddy(m_classBox);
    connect(m_classBox, &QComboBox::currentIndexChanged, this,
            [this](int i) { runGuarded([=, this] { ClassBoxChange(i); }); });
    m_load = new QPushButton(QStringLiteral("Load Entries"), this);
    m_load->setObjectName(QStringLiteral("LoadButton"));
    connect(m_load, &QPushButton::clicked, this, guarded([this] { LoadButtonClick(); }));
    auto* selector = new QHBoxLayout;
    selector->addWidget(m_classLabel);
    selector->addWidget(m_classBox, 1);
    selector->addWidget(m_load);

    // The loaded group: course times above the grid.
    m_loadedArea = new QWidget(this);
    m_courseTimes = new CourseTimePanel(m_dmod, m_loadedArea);
    m_courseTimes->setObjectName(QStringLiteral("SCTPanel"));
    m_grid = new ResultsGrid(*m_source, m_loadedArea);
    m_grid->setObjectName(QStringLiteral("TzGrid1"));
    auto* loadedLayout = new QVBoxLayout(m_loadedArea);
    loadedLayout->setContentsMargins(0, 0, 0, 0);
    loadedLayout->addWidget(m_courseTimes);
    loadedLayout->addWidget(m_grid, 1);

    m_help = new QLabel(this);
    m_help->setObjectName(QStringLiteral("HelpPanel"));
    m_help->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_help->setTextFormat(Qt::PlainText);
    m_help->setWordWrap(true);

    auto* find = new QPushButton(QStringLiteral("&Find Armband #"), this);
    find->setObjectName(QStringLiteral("FindButton"));
    connect(find, &QPushButton::clicked, this, guarded([this] { FindButtonClick(); }));
    auto* placings = new QPushButton(QStringLiteral("Calculate Placings"), this);
    placings->setObjectName(QStringLiteral("PlacingsButton"));
    connect(placings, &QPushButton::clicked, this, guarded([this] { PlacingsClick(); }));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, guarded([this] { CloseButtonClick(); }));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(cancel, &QPushButton::clicked, this, guarded([this] { CloseButtonClick(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(find);
    buttons->addWidget(placings);
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(cancel);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Panel 0 shows the record position and panel 1 the current index; statusText numbers them
    // from 1.
    for (int i = 0; i < 2; ++i) {
        m_status[i] = new QLabel(status);
        m_status[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_status[i]->setMinimumWidth(i == 0 ? 150 : 260);
        status->addWidget(m_status[i]);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(banner);
    layout->addWidget(m_days);
    layout->addLayout(selector);
    layout->addWidget(m_loadedArea, 1);
    layout->addWidget(m_help);
    layout->addLayout(buttons);
    layout->addWidget(status);
    // Before a class is loaded the help text takes the room the grid will have; the banner
    // and the status bar keep their own height.
    banner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    auto* keys = new KeyPreview(this);
    // Whether Enter moves to the next field comes from the general settings file.
    keys->setEnterAsTab(GenDefs(m_dmod.folders().gendefs()).enterAsTab());
    // Window close keys go through the Close button, so they get the same settling as a click.
    WindowKeys::setClosePath(this, close);
}

void TResultsForm::buildMenus(QMenu* index, QMenu* tasks, QMenu* report, QMenu* labels)
{
    m_indexGroup = new QActionGroup(this);
    // Named Index1 to Index3. The action group keeps only one checked at a time.
    for (int i = 0; i < int(std::size(kOrders)); ++i) {
        QAction* a = index->addAction(QLatin1String(kOrders[i].caption));
        a->setObjectName(QStringLiteral("Index%1").arg(i + 1));
        a->setCheckable(true);
        m_indexGroup->addAction(a);
        connect(a, &QAction::triggered, this, guarded([this, i] { IndexClick(i); }));
    }

    QAction* placings = tasks->addAction(QStringLiteral("Calculate Placings"));
    placings->setObjectName(QStringLiteral("CalculatePlacings1"));
    connect(placings, &QAction::triggered, this, guarded([this] { PlacingsClick(); }));
    QAction* find = tasks->addAction(QStringLiteral("Find Armband #"));
    find->setObjectName(QStringLiteral("FindArmband1"));
    connect(find, &QAction::triggered, this, guarded([this] { FindButtonClick(); }));

    QAction* all = report->addAction(QStringLiteral("Print Class Results - ALL Levels"));
    all->setObjectName(QStringLiteral("PrintAllLevels1"));
    connect(all, &QAction::triggered, this, guarded([this] { PrintClick(std::nullopt); }));
    // Each action's data holds its level letter. showLoaded enables an action only when that
    // letter occurs in the loaded group's printable levels.
    for (const char* level : {"1", "2", "3", "4", "5", "C"}) {
        const QString l = QLatin1String(level);
        QAction* a = report->addAction(QStringLiteral("Print Level %1 only").arg(l));
        a->setObjectName(QStringLiteral("PrintLevel%1Only1").arg(l));
        a->setData(l);
        connect(a, &QAction::triggered, this, guarded([this, l] { PrintClick(l); }));
        m_levelPrints.append(a);
    }

    // Ribbon labels of the loaded class: all levels or one ("" is all).
    QMenu* ribbons = labels->addMenu(QStringLiteral("Class Ribbon Labels"));
    // An empty level means all levels. TRibbonForm receives "one level only" as !level.isEmpty(),
    // together with the level itself.
    const std::pair<const char*, QString> ribbonItems[] = {
        {"ALL Levels", QString()},       {"Level 1 only", QStringLiteral("1")}, {"Level 2 Only", QStringLiteral("2")},
        {"Level 3 Only", QStringLiteral("3")}, {"Level 4 Only", QStringLiteral("4")}, {"Level 5 Only", QStringLiteral("5")},
        {"Level C Only", QStringLiteral("C")}, {"Level S Only", QStringLiteral("S")},
    };
    for (const auto& [caption, level] : ribbonItems) {
        QAction* a = ribbons->addAction(QLatin1String(caption));
        a->setObjectName(QStringLiteral("RibbonLabels%1").arg(level.isEmpty() ? QStringLiteral("All") : level));
        connect(a, &QAction::triggered, this, guarded([this, level = level] { RibbonLabelsClick(level); }));
    }
}

void TResultsForm::RibbonLabelsClick(const QString& level)
{
    // Refused until a class group is loaded.
    if (!m_group) {
        Dialogs::current().information(kNoClassLoadedText);
        return;
    }
    // The labels show what was typed last, course times included.
    if (!settleEdits())
        return;
    m_dmod.OpenVRibbons();
    // VRibbons is emptied before the ribbon window opens, so it starts with no rows from an
    // earlier run.
    m_dmod.VRibbons.zap();
    print::TRibbonForm form(m_dmod,
                            {m_dmod.Trial().numberText(), m_group->day, m_group->classname, m_group->round,
                             !level.isEmpty(), level},
                            this);
    form.exec();   // the window closes VRibbons when it goes
}

QAction* TResultsForm::action(const QString& objectName) const
{
    // Null when no action has that object name.
    return findChild<QAction*>(objectName);
}

void TResultsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormActivate sets m_activated, so later shows skip it.
    if (!m_activated)
        runGuarded([this] { FormActivate(); });
}

void TResultsForm::done(int result)
{
    // FormClose runs before the dialog closes, so the typed row and course times are stored while
    // the tables are still open.
    runGuarded([this] { FormClose(); });
    QDialog::done(result);
}

void TResultsForm::FormActivate()
{
    m_activated = true;
    showBanner();
    const QString trial = m_dmod.Trial().numberText();
    if (!m_dmod.Results.isOpen())
        m_dmod.OpenResults(trial);
    if (!m_dmod.SCTInfo.isOpen())
        m_dmod.OpenSCTInfo(trial);
    if (!m_dmod.RunOrder.isOpen())
        m_dmod.OpenRunOrder(trial);
    m_open = true;
    attachRules();
    // The listener keeps the "Rec #" panel current as the cursor moves; FormClose detaches it
    // through m_counter.
    m_counter = m_dmod.Results.onAfterScroll([this](xbase::Table&) { showPosition(); });

    int days = 0;
    // Without a matching trial offer, the trial's own first date is used and days stays 0. Then no
    // tabs are made and showDay(0) leaves the class list empty.
    m_firstDate = m_dmod.Trial().firstDate();
    if (const std::optional<setup::TrialOffer> offer = setup::findTrial(m_dmod, m_dmod.Trial().number())) {
        m_firstDate = offer->firstDate;
        days = int(offer->days.size());
    }
    QStringList captions;
    for (int day = 1; day <= days; ++day)
        captions << setup::sctDayCaption(m_firstDate, day);
    // Held while the tabs are rebuilt, so currentChanged does not run DayTabChange; showDay is
    // called directly instead.
    ++m_holding;
    resetTabs(m_days, captions);
    --m_holding;
    showDay(days > 0 ? 1 : 0);
}

void TResultsForm::FormClose()
{
    // Runs once per opening: m_open is set only by FormActivate.
    if (!m_open)
        return;
    xbase::Table& results = m_dmod.Results;
    // Closed by its owner rather than by Close: what can be stored still is.
    postRow();
    m_courseTimes->savePending();
    m_open = false;
    detachRules();
    if (m_counter) {
        results.detach(m_counter);
        m_counter = 0;
    }
    m_group.reset();
    m_items.clear();
    m_courseTimes->clear();
    // A row the rules refused is still in edit after postRow and is cancelled. The filter and
    // range are cleared before the table closes.
    if (results.isOpen()) {
        if (m_source->isEditing())
            results.cancel();   // refused by the rules: it cannot be stored
        results.clearFilter();
        results.clearRange();
        results.close();
    }
    if (m_dmod.SCTInfo.isOpen())
        m_dmod.SCTInfo.close();
}

void TResultsForm::attachRules()
{
    // m_rules is 0 when no rules are attached, so they are never attached twice.
    if (!m_rules && m_dmod.Results.isOpen())
        m_rules = attachRowRules(m_dmod.Results, showRuleMessage);
}

void TResultsForm::detachRules()
{
    if (m_rules) {
        m_dmod.Results.detach(m_rules);
        m_rules = 0;
    }
}

void TResultsForm::showBanner()
{
    // Read again: the club ID may have been changed since the program started.
    // The code shown is the one the rows and file names take.
    m_dmod.ForgetClubID();
    m_clubCode->setText(QStringLiteral("Club Code = ") + m_dmod.ClubID());
    m_clubName->setText(QStringLiteral("Club Name = ") + GenDefs(m_dmod.folders().gendefs()).clubName());
}

bool TResultsForm::postRow()
{
    // The grid's open editor is committed first, so text still in a cell reaches the row before it
    // is posted.
    m_grid->commitEditor();
    if (!m_dmod.Results.isOpen() || !m_source->isEditing())
        return true;
    // Returns the post's result, so a row the rules refuse makes the caller stop.
    return m_dmod.Results.post();
}

bool TResultsForm::settleEdits()
{
    if (!m_open)
        return true;
    // Course times are saved only when the row posts, because && stops at the first failure.
    return postRow() && m_courseTimes->savePending();
}

void TResultsForm::DayTabChange(int index)
{
    // Ignored while held, for an index below 0, or for the day already shown.
    if (m_holding || index < 0 || index + 1 == m_day)
        return;
    if (!settleEdits()) {
        ++m_holding;
        // A refused settle puts the previous tab back under m_holding, so the handler does not run
        // again. Example: on day 2 the user clicks the third tab; the row is refused and the tab
        // index goes back to 1.
        m_days->setCurrentIndex(m_day - 1);
        --m_holding;
        return;
    }
    showDay(index + 1);
}

void TResultsForm::showDay(int day)
{
    m_day = day;
    showNoClass();
    // Day 0 gives no classes. The items come from RunOrder for that day, each keyed by
    // ResultsClassKey.
    m_items = day > 0 ? print::dayClassItems(m_dmod.RunOrder, QString::number(day), ResultsClassKey)
                      : QList<print::ClassItem>();
    ++m_holding;
    m_classBox->clear();
    for (const print::ClassItem& item : m_items)
        m_classBox->addItem(item.text, item.key);
    // No class starts selected, and Load stays disabled until the user picks one.
    m_classBox->setCurrentIndex(-1);
    m_classIndex = -1;
    --m_holding;
    m_load->setEnabled(false);
}

void TResultsForm::ClassBoxChange(int index)
{
    // A change to the class already selected, or one made while held, does nothing.
    if (m_holding || index == m_classIndex)
        return;
    if (!settleEdits()) {
        ++m_holding;
        m_classBox->setCurrentIndex(m_classIndex);
        --m_holding;
        return;
    }
    m_classIndex = index;
    // Picking another class unloads the current group; nothing is loaded until Load is pressed.
    showNoClass();
    m_load->setEnabled(index >= 0);
}

void TResultsForm::showNoClass()
{
    m_group.reset();
    m_loadedArea->hide();
    m_courseTimes->clear();
    for (QAction* a : m_levelPrints)
        a->setEnabled(false);
    showHelp(false);
    // With m_group reset, the position panel shows 0 of 0 and the index panel is empty.
    showPosition();
    showOrder();
}

void TResultsForm::LoadButtonClick()
{
    // Does nothing when no class is selected, or when the key does not parse into a ClassGroup.
    if (m_classIndex < 0 || m_classIndex >= m_items.size())
        return;
    if (!settleEdits())
        return;
    const std::optional<ClassGroup> group = ClassGroup::fromKey(m_items[m_classIndex].key);
    if (!group)
        return;
    showNoClass();

    LoadQuestions questions;
    // Any answer other than Blank_Out keeps the results.
    questions.retainResults = [](const QString& text) {
        // Closing the box without a choice keeps the results.
        return Dialogs::current().message(text, MessageIcon::Exclamation,
                                          {QStringLiteral("Retain"), QStringLiteral("Blank_Out")}, levelsDifferTitle())
               != QLatin1String("Blank_Out");
    };
    questions.removeScratched = [](const QList<ScratchedRow>& rows) {
        return Dialogs::current().message(scratchedText(rows), MessageIcon::Question,
                                          {QStringLiteral("Remove"), QStringLiteral("Keep")}, scratchedTitle())
               == QLatin1String("Remove");
    };
    questions.lookups = &m_prompts;
    LoadResult result = LoadResult::Aborted;
    {
        WaitCursor wait;
        // The load writes the entries' values as they are; the rules are for what is typed.
        detachRules();
        // The rules are attached again when this block ends, even if the load throws.
        const auto reattach = qScopeGuard([this] { attachRules(); });
        result = loadClassGroup(m_dmod, *group, questions);
    }
    // After an abort, the filter is cleared and the grid repainted; no group is set, so the window
    // stays unloaded.
    if (result == LoadResult::Aborted) {
        m_dmod.Results.clearFilter();
        m_grid->refresh();
        return;
    }
    // m_group is set before showLoaded because showLoaded reads it.
    showClassGroup(m_dmod, *group);
    m_group = group;
    showLoaded();
}

void TResultsForm::showLoaded()
{
    // The grid's columns follow the scoring of the class name.
    m_grid->showColumns(scoringOf(m_group->classname));
    m_grid->refresh();
    // A freshly loaded group shows Running Order as its menu check.
    m_indexGroup->actions().at(kRunningOrder)->setChecked(true);
    const QString printable = printableLevels(*m_group);
    for (QAction* a : m_levelPrints)
        a->setEnabled(printable.contains(a->data().toString()));
    m_loadedArea->show();
    m_courseTimes->showGroup(*m_group);
    showHelp(true);
    showPosition();
    showOrder();
    // Focus goes to the first course-time box when the panel has one.
    if (QWidget* first = m_courseTimes->firstBox())
        first->setFocus(Qt::OtherFocusReason);
}

void TResultsForm::showHelp(bool loaded)
{
    m_help->setText((loaded ? helpLoaded() : helpBeforeLoad()).join(QLatin1Char('\n')));
}

QStringList TResultsForm::helpLines() const
{
    // Splits the shown text back into the lines the help lists were joined from.
    return m_help->text().split(QLatin1Char('\n'));
}

void TResultsForm::showPosition()
{
    const xbase::Table& results = m_dmod.Results;
    const bool shown = m_group && results.isOpen();
    // Each number is right-aligned in five places, so record 3 of 12 shows as "Rec #     3 /
    // 12".
    m_status[0]->setText(QStringLiteral("Rec # %1 / %2")
                             .arg(shown ? results.recNo() : 0, 5)
                             .arg(shown ? results.recordCount() : 0, 5));
}

void TResultsForm::showOrder()
{
    QString name;
    if (m_group)
        for (const Order& order : kOrders)
            if (m_dmod.Results.currentTag().compare(QLatin1String(order.tag), Qt::CaseInsensitive) == 0) {
                name = QLatin1String(order.status);
                m_indexGroup->actions().at(int(&order - kOrders))->setChecked(true);
            }
    // The panel is empty when no group is loaded or the tag matches no entry of kOrders.
    m_status[1]->setText(name.isEmpty() ? QString() : QStringLiteral("Current Index = ") + name);
}

QString TResultsForm::statusText(int panel) const
{
    return m_status[panel - 1]->text();
}

void TResultsForm::IndexClick(int order)
{
    // Without a loaded group the order is not changed.
    if (!m_group) {
        showOrder();
        return;
    }
    if (!postRow())
        return;
    xbase::Table& results = m_dmod.Results;
    // The record is remembered before the tag changes. If it is still in the range and visible,
    // the cursor returns to it; otherwise it goes to the first row.
    const quint32 rec = results.recNo();
    results.setCurrentTag(QLatin1String(kOrders[order].tag));
    // Every order begins with day, ring and srt_key: the group's range stays.
    results.setRange(m_group->day + m_group->ring + m_group->srtKey);
    if (rec == 0 || !results.go(rec) || !results.isVisible())
        results.first();
    m_grid->refresh();
    showOrder();
    showPosition();
}

void TResultsForm::FindButtonClick()
{
    if (!m_group) {
        Dialogs::current().information(kNoClassLoadedText);
        return;
    }
    if (!postRow())
        return;
    const std::optional<QString> answer = Dialogs::current().input(
        QStringLiteral("Find"), QStringLiteral("Enter ") + kArmbandTitle + QStringLiteral(" to find: "),
        lastArmbandSought(), true);
    if (!answer)
        return;
    lastArmbandSought() = *answer;
    const QString sought = answer->trimmed();
    xbase::Table& results = m_dmod.Results;
    // A separate scan cursor tests each visible row, so Results moves only on a match. The match
    // is the first row in the current order whose armband contains the text, ignoring case. "12"
    // can stop on "112", and an empty answer stops on the first row.
    for (quint32 rec : results.visibleRecords()) {
        xbase::ScanCursor row = results.scan();
        if (row.go(rec) && row.text(QStringLiteral("armband")).contains(sought, Qt::CaseInsensitive)) {
            results.go(rec);
            m_grid->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    Dialogs::current().information(QStringLiteral("The ") + kArmbandTitle + QLatin1Char(' ') + *answer
                                   + QStringLiteral(" is not in this class"));
}

void TResultsForm::PlacingsClick()
{
    if (!m_group) {
        Dialogs::current().information(kNoClassLoadedText);
        return;
    }
    // Rows and course times are stored first, so the placings see the latest results.
    if (!settleEdits())
        return;
    bool placed = false;
    {
        WaitCursor wait;
        // The placings write places the rules would not (an FEO dog's "O").
        detachRules();
        const auto reattach = qScopeGuard([this] { attachRules(); });
        placed = CalculatePlacings(m_dmod, showRuleMessage);
    }
    if (placed) {
        // On success the cursor goes to the first row and both status panels are refreshed. On
        // failure the message has already been shown.
        m_dmod.Results.first();
        m_grid->refresh();
        showOrder();
        showPosition();
    }
}

void TResultsForm::PrintClick(const std::optional<QString>& onlyLevel)
{
    // The printout shows what was typed last, course times included.
    if (m_group && !settleEdits())
        return;
    m_print(m_dmod, m_group, onlyLevel, this);
}

void TResultsForm::CloseButtonClick()
{
    // Nothing typed is left behind: a row or course time that cannot be stored keeps the
    // window open for it to be mended.
    if (!settleEdits())
        return;
    // accept leads to done, which runs FormClose.
    accept();
}

} // namespace results
