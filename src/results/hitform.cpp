/*
 * Runs the dialog that builds or shows the open trial's HITinfo table and lets the user browse it.
 * HITDeterminationClick opens the trial's tables, sets the Members order and turns off TzDbf1's
 * handlers for the dialog's life. The dialog starts on an option page, where Start either shows
 * the existing HITinfo or rebuilds it through calculate, with a merge of other PCs' data as an
 * option. It then moves to a view page whose day and group tabs, index menu, filters, Find and
 * report forms all work on m_dmod.HITinfo through the grid's DataSource. The table's tag and
 * filter are the state all of these share, and m_settingTabs stops tab changes made in code from
 * each redrawing the view.
 */
#include "results/hitform.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/system/errors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/progress.h"
#include "platform/ui/tablehandlers.h"
#include "platform/ui/tabs.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"
#include "results/hitawards.h"
#include "results/hitcalc.h"
#include "results/hitreports.h"
#include "results/resultsfiles.h"
#include "setup/clubrenameask.h"
#include "setup/getsctform.h"
#include "tools/helpviewer.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

using results::HitFilter;
using results::HitGroup;
using results::HitIndex;

namespace {

// Used both for grid rows and for the legend labels, so the legend always matches the grid.
const QColor kRegular(255, 255, 204);
const QColor kVeteran(204, 255, 204);
const QColor kEnthusiast(255, 192, 203);
const QColor kSpecialist(173, 216, 230);

// Right-justifies to five characters, so 42 becomes "   42". Longer numbers are kept whole rather
// than cut.
QString fiveWide(qint64 n)
{
    return QString::number(n).rightJustified(5);
}

} // namespace

// HITinfo is opened before the DataSource is made over it. m_days must be set before buildViewPage
// runs, because that page makes one tab per day.
THITForm1::THITForm1(TDmod& dmod, MergeDisks merge, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_merge(std::move(merge))
{
    setWindowTitle(QStringLiteral("H.I.T. Determination for Current Show"));
    m_dmod.OpenHITinfo(m_dmod.Trial().numberText());
    m_source = new DataSource(m_dmod.HITinfo, this);

    // The trial's days, for the day tabs.
    if (m_dmod.ShowDates.isOpen()) {
        // When the trial's ShowDates row is found, num_days is clamped to 1..4, so 6 gives 4 and 0
        // gives 1. Otherwise m_days keeps its initial value.
        xbase::ScanCursor dates = m_dmod.ShowDates.scan();
        dates.setCurrentTag(QStringLiteral("SHOWNUM"));
        if (dates.seek(m_dmod.Trial().showDatesKey()))
            m_days = int(std::clamp<qint64>(dates.toInt(QStringLiteral("num_days")), 1, 4));
    }

    // Page 0 is the option page and page 1 is the view page. calculate, showTable and the Refused
    // case switch pages by these indices.
    auto* bar = new QMenuBar(this);
    buildMenus(bar);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildOptionPage());
    m_pages->addWidget(buildViewPage());

    // Holds the record counter, the current index name (which takes the spare width) and a
    // progress bar that is shown only while a calculation runs.
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_record = new QLabel(status);
    m_record->setObjectName(QStringLiteral("RecordPanel"));
    m_index = new QLabel(status);
    m_index->setObjectName(QStringLiteral("IndexPanel"));
    m_progress = new QProgressBar(status);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setMaximumWidth(200);
    m_progress->hide();
    status->addWidget(m_record);
    status->addWidget(m_index, 1);
    status->addPermanentWidget(m_progress);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(m_pages, 1);
    layout->addWidget(status);

    // Keeps the record counter and the owner, state and handler labels in step with the grid's
    // current row.
    connect(m_source, &DataSource::scrolled, this, [this] { showRecord(); });
    m_start->setFocus();
    resize(900, 600);
    keepWindowPosition(this);
}

// Drops whatever filter the user chose, so HITinfo is left unfiltered once the dialog is gone.
THITForm1::~THITForm1()
{
    if (m_dmod.HITinfo.isOpen())
        m_dmod.HITinfo.clearFilter();
}

void THITForm1::buildMenus(QMenuBar* bar)
{
    // Each action's slot is wrapped in guarded and kept in m_actions, so action() can find it and
    // the enabling loops reach it.
    const auto add = [this](QMenu* menu, const QString& caption, const QString& name, std::function<void()> f) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, guarded(std::move(f)));
        m_actions << a;
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&Exit"), QStringLiteral("Exit1"), [this] { reject(); });

    QMenu* index = bar->addMenu(QStringLiteral("&Index"));
    const std::pair<const char*, HitIndex> items[] = {
        {"Height - Level - Pts - Percents ", HitIndex::ViewOrder},
        {"Armband # Only", HitIndex::Armband},
        {"Member-Dog-ID Only", HitIndex::MemDog},
        {"Call Name Only", HitIndex::Callname},
        {"Total Points (Combined + Cumulative Only)", HitIndex::TotalPoints},
        {"Breed - Points (Combined + Cumulative Only)", HitIndex::Breed},
        {"State - Points (Combined + Cumulative Only)", HitIndex::State},
    };
    // Object names run Index1 to Index7 in menu order. The enum value is copied into a plain local
    // so that each lambda captures its own value.
    int n = 1;
    for (const auto& [caption, which] : items) {
        const HitIndex i = which;
        add(index, QLatin1String(caption), QStringLiteral("Index%1").arg(n++), [this, i] { IndexClick(i); });
    }
    // Find sits directly on the menu bar, so it is wired by hand but still added to m_actions to
    // be disabled and enabled with the rest.
    QAction* find = bar->addAction(QStringLiteral("Fi&nd"));
    find->setObjectName(QStringLiteral("Find1"));
    connect(find, &QAction::triggered, this, guarded([this] { FindClick(); }));
    m_actions << find;

    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    add(reports, QStringLiteral("High Standard"), QStringLiteral("HighStandard1"), [this] { HighStandardClick(); });
    add(reports, QStringLiteral("High Games"), QStringLiteral("HighGames1"), [this] { HighGamesClick(); });
    add(reports, QStringLiteral("Perfect Score"), QStringLiteral("PerfectScore1"), [this] { PerfectScoreClick(); });
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    add(view, QStringLiteral("Show Missing SCT Info Added "), QStringLiteral("ShowMissingSCTInfoAdded1"),
        [this] { ShowMissingSctClick(); });
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("How Calculation is done"), QStringLiteral("HowCalculationIsDone1"),
        [this] { showHelp(HelpTopic::HitCalculation, this); });
    // The views' menus wait until there is a table to look at.
    for (QAction* a : m_actions)
        if (a->objectName() != QLatin1String("Exit1") && a->objectName() != QLatin1String("HowCalculationIsDone1"))
            a->setEnabled(false);
}

QWidget* THITForm1::buildOptionPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OptionPanel"));
    auto* text = new QLabel(QStringLiteral(
        "The HIT info is created from SCRATCH each time this task is selected from the Main screen.  This includes "
        "re-merging \nmultiple files.  When multiple files are used (results entered on more than one PC) , data from "
        "Results.dbf and SCTInfo.dbf \nare needed for the show from each PC.  Use the Transfer Option from the Main "
        "screen. The transfered data may remain on \nthe floppy disks/Flash Drives for this operation."));
    text->setObjectName(QStringLiteral("Memo1"));
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* box = new QGroupBox(QStringLiteral("Select the Option which best describes your current situation"));
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto* boxLayout = new QVBoxLayout(box);
    const char* const captions[] = {
        "&1  View the current data - NO ReCalc of data - Assumes No NEW Results have been inputted",
        "&2  Calc Data - Results have ONLY been entered on this PC.  No merging of files is needed.",
        "&3  Cacl Data - Need to MERGE results from more than one PC.  Floppies with the data ARE available.",
    };
    // The button order matters: StartButtonClick treats button 0 as "view only", button 2 as
    // "merge", and anything else as a calculation on this PC alone.
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(QLatin1String(captions[i]), box);
        m_options[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        boxLayout->addWidget(m_options[i]);
    }
    m_options[0]->setChecked(true);
    m_start = new QPushButton(QStringLiteral("&Start"));
    m_start->setObjectName(QStringLiteral("StartButton"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Without autoDefault, Enter goes to Start rather than Cancel.
    cancel->setAutoDefault(false);
    connect(m_start, &QPushButton::clicked, this, guarded([this] { StartButtonClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addWidget(box);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return page;
}

// The day tabs are one tab per trial day followed by "Cumulative". The group tabs are Standard,
// Games and Combined, in the order currentGroup casts to HitGroup.
QWidget* THITForm1::buildViewPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ViewPanel"));
    m_dayTabs = new QTabBar;
    m_dayTabs->setObjectName(QStringLiteral("DayTabs"));
    QStringList days;
    for (int d = 1; d <= m_days; ++d)
        days << QStringLiteral("Day %1 - ").arg(d) +
                    data::WeekdayName(m_dmod.Trial().firstDate().addDays(d - 1)).left(3);
    days << QStringLiteral("Cumulative");
    resetTabs(m_dayTabs, days);
    m_groupTabs = new QTabBar;
    m_groupTabs->setObjectName(QStringLiteral("GroupTabs"));
    resetTabs(m_groupTabs, {QStringLiteral("Standard"), QStringLiteral("Games"), QStringLiteral("Combined")});
    // Tab changes made by showTable and FilterClick set m_settingTabs, so this slot redraws only
    // on the user's own tab clicks.
    connect(m_dayTabs, &QTabBar::currentChanged, this, guarded([this] { if (!m_settingTabs) setView(); }));
    connect(m_groupTabs, &QTabBar::currentChanged, this, guarded([this] { if (!m_settingTabs) setView(); }));

    m_grid = new DataGrid(*m_source);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setReadOnly(true);
    // Groups for which coloursByFlags holds read three boolean flags, checked in the order
    // specialist, then enthusiast, then veteran. Other groups use the one-letter ht_cat code. Any
    // other value is shown in the Regular colour.
    m_grid->tableModel()->setRowColour([this](const xbase::RecordView& r) -> QColor {
        if (results::coloursByFlags(currentGroup())) {
            if (r.toBool(QStringLiteral("specialist")))
                return kSpecialist;
            if (r.toBool(QStringLiteral("enthusiast")))
                return kEnthusiast;
            if (r.toBool(QStringLiteral("veteran")))
                return kVeteran;
            return kRegular;
        }
        const QString cat = r.trimmed(QStringLiteral("ht_cat"));
        if (cat == QLatin1String("V"))
            return kVeteran;
        if (cat == QLatin1String("T"))
            return kEnthusiast;
        if (cat == QLatin1String("S"))
            return kSpecialist;
        return kRegular;
    });

    auto* filterBox = new QGroupBox(QStringLiteral("Filter in effect   "));
    filterBox->setObjectName(QStringLiteral("FilterGroup"));
    auto* filterLayout = new QHBoxLayout(filterBox);
    m_filters = new QButtonGroup(this);
    const QStringList captions = results::hitFilterCaptions();
    // Each button's id is its position in hitFilterCaptions, and the click handler casts that id
    // straight to HitFilter.
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i]);
        b->setObjectName(QStringLiteral("Filter%1").arg(i));
        m_filters->addButton(b, i);
        filterLayout->addWidget(b);
    }
    // Button 0 is the one showTable checks while applying HitFilter::None.
    m_filters->button(0)->setChecked(true);
    connect(m_filters, &QButtonGroup::idClicked, this,
            [this](int id) { runGuarded([this, id] { FilterClick(HitFilter(id)); }); });

    auto* legend = new QHBoxLayout;
    const std::pair<const char*, QColor> colours[] = {{"Yellow = Regular", kRegular},
                                                      {"Green = Veteran", kVeteran},
                                                      {"Pink = Enthusiast", kEnthusiast},
                                                      {"Blue = Specialist", kSpecialist}};
    for (const auto& [text, colour] : colours) {
        auto* l = new QLabel(QLatin1String(text));
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, colour);
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        l->setMargin(3);
        legend->addWidget(l);
    }
    legend->addStretch(1);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("StatusText"));
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    // Creates the value label and stores it through the reference into the named member. Plain
    // text keeps owner and handler names from being read as markup.
    const auto line = [](const QString& caption, QLabel*& value, const QString& name) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(caption));
        value = new QLabel;
        value->setObjectName(name);
        value->setTextFormat(Qt::PlainText);
        value->setMinimumWidth(160);
        row->addWidget(value);
        return row;
    };
    auto* who = new QHBoxLayout;
    who->addLayout(line(QStringLiteral("Owner:"), m_owner, QStringLiteral("OwnerText")));
    who->addLayout(line(QStringLiteral("State:"), m_state, QStringLiteral("StateText")));
    who->addLayout(line(QStringLiteral("Handler:"), m_handler, QStringLiteral("HandlerText")));
    who->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Cl&ose"));
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    who->addWidget(close);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_dayTabs);
    layout->addWidget(m_groupTabs);
    layout->addWidget(m_grid, 1);
    layout->addLayout(who);
    layout->addWidget(filterBox);
    layout->addLayout(legend);
    layout->addWidget(m_status);
    return page;
}

// Returns null when no button has that id.
QRadioButton* THITForm1::filterButton(HitFilter filter) const
{
    return qobject_cast<QRadioButton*>(m_filters->button(int(filter)));
}

// A linear search over the actions created in buildMenus; an unknown name gives nullptr.
QAction* THITForm1::action(const QString& objectName) const
{
    for (QAction* a : m_actions)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

QString THITForm1::statusText() const { return m_status->text(); }
QString THITForm1::recordText() const { return m_record->text(); }
QString THITForm1::indexText() const { return m_index->text(); }
QString THITForm1::ownerText() const { return m_owner->text(); }
QString THITForm1::stateText() const { return m_state->text(); }
QString THITForm1::handlerText() const { return m_handler->text(); }

// Tabs 0..m_days−1 map to days 1..m_days. The Cumulative tab gives 0: with three days, tab 3 gives
// 0. An index of −1, when no tab is current, also gives 0.
int THITForm1::currentDay() const
{
    const int tab = m_dayTabs->currentIndex();
    return tab >= m_days ? 0 : tab + 1;
}

HitGroup THITForm1::currentGroup() const
{
    // Clamps −1 (no current tab) to the first group.
    return HitGroup(std::max(0, m_groupTabs->currentIndex()));
}

void THITForm1::setStatus(const QString& text)
{
    showStatusText(m_status, text);
}

// Viewing needs an earlier calculation to have filled HITinfo. Options 2 and 3 both calculate, and
// only option 3 merges.
void THITForm1::StartButtonClick()
{
    if (m_options[0]->isChecked()) {
        if (m_dmod.HITinfo.recordCount() == 0) {
            Dialogs::current().information(QStringLiteral(
                "A HIT Calculation has not been done before;Cannot view an empty file.  Check Off the First Button"));
            return;
        }
        showTable();
        return;
    }
    calculate(m_options[2]->isChecked());
}

// The view page is shown first, so status and progress are visible while the work tables fill and
// the calculation runs.
void THITForm1::calculate(bool merge)
{
    m_pages->setCurrentIndex(1);
    {
        WaitCursor wait;
        results::fillHitWorkTables(m_dmod);
    }
    // A merge request with no merge callback, or one the callback declines, closes the whole
    // dialog.
    if (merge && (!m_merge || !m_merge(m_dmod, this))) {
        reject();
        return;
    }
    setStatus(QStringLiteral("Obtaining counts"));
    m_progress->show();
    // The maximum is read after the merge, so it counts merged rows too.
    ProgressSteps steps(m_progress, int(m_dmod.Vresults.recordCount()));
    results::HitQuestions questions;
    questions.noTime = [](const QString& text) {
        Dialogs::current().message(text, MessageIcon::Exclamation, {}, results::hitNoTimeTitle());
    };
    // Adapts the course-time form's answer to the calculation's Times. A cancelled form returns an
    // empty optional, which calculateHit treats as Abort.
    questions.askCourseTime = [this](const xbase::RecordView& row, const results::SctFieldPair& pair) {
        std::optional<results::HitQuestions::Times> answer;
        if (const auto times = TGetSCTForm::ask(row, pair.small, pair.large, this))
            answer = results::HitQuestions::Times{times->small, times->large};
        return answer;
    };
    // The lambda holds a reference to steps. This holds only because calculateHit returns before
    // steps goes out of scope.
    questions.progress = [&steps](qint64 done, qint64) { steps.setValue(int(done)); };
    results::HitResult result;
    {
        WaitCursor wait;
        result = results::calculateHit(m_dmod, questions);
    }
    m_progress->hide();
    // NoQs still shows the existing table, with the message in the status line. Aborted closes the
    // dialog. Refused goes back to the option page with HITinfo unchanged.
    switch (result.outcome) {
    case results::HitOutcome::NoQs:
        showTable();
        setStatus(result.message);
        return;
    case results::HitOutcome::Aborted:
        Dialogs::current().information(result.message);
        reject();
        return;
    case results::HitOutcome::Refused:
        setStatus(QString());
        Dialogs::current().error(result.message, results::hitNoTimeTitle());
        m_pages->setCurrentIndex(0);
        return;
    case results::HitOutcome::Done:
        break;
    }
    // The list is kept only from a Done run. It feeds the View menu's "Show Missing SCT Info
    // Added" list.
    m_sctAdded = result.sctAdded;
    showTable();
    setStatus(result.resultsIncomplete ? results::hitIncompleteText() : QString());
}

// Turns on every action and resets the filter to None and both tabs to their first entry.
// m_settingTabs suppresses the per-tab redraws, so setView runs just once at the end.
void THITForm1::showTable()
{
    m_pages->setCurrentIndex(1);
    for (QAction* a : m_actions)
        a->setEnabled(true);
    results::applyHitFilter(m_dmod.HITinfo, HitFilter::None);
    m_filters->button(0)->setChecked(true);
    m_settingTabs = true;
    m_dayTabs->setCurrentIndex(0);
    m_groupTabs->setCurrentIndex(0);
    m_settingTabs = false;
    setView();
    m_grid->setFocus();
}

// The columns and index tag come from hitView for the current day and group. The breed column gets
// a width of 170, and every other column is given 0.
void THITForm1::setView()
{
    const results::HitView view = results::hitView(currentDay(), currentGroup());
    QList<GridColumn> columns;
    for (const results::HitColumn& c : view.columns)
        columns << GridColumn(c.field, c.title, c.field == QLatin1String("breed") ? 170 : 0, true);
    m_grid->setColumns(columns);
    setOrder(view.tag);
}

// After the tag changes, the table moves to its first row so the grid starts at the top of the new
// order. The index panel and the record labels are then updated.
void THITForm1::setOrder(const QString& tag)
{
    m_dmod.HITinfo.setCurrentTag(tag);
    m_dmod.HITinfo.first();
    m_grid->refresh();
    m_index->setText(results::currentIndexText(tag));
    showRecord();
}

// The record panel reads, for example, "Rec #    12 /    40": the table's record number against
// the grid's row count.
void THITForm1::showRecord()
{
    xbase::Table& hit = m_dmod.HITinfo;
    const int count = m_grid->tableModel()->rowCount();
    m_record->setText(QStringLiteral("Rec # ") + fiveWide(hit.recNo()) + QStringLiteral(" / ") + fiveWide(count));
    const QString id = hit.trimmed(QStringLiteral("mem_dog_id"));
    // The owner is looked up only when the row has an id and DogMaster is open; otherwise the
    // label is cleared.
    m_owner->setText(id.isEmpty() || !m_dmod.DogMaster.isOpen() ? QString() : data::DogOwner(m_dmod, id));
    m_state->setText(hit.trimmed(QStringLiteral("state")));
    QString handler;
    // The handler is found by a partial seek on the first five characters of the id, and only when
    // TzDbf1 has an IDKEY tag. It stays empty otherwise.
    if (!id.isEmpty() && m_dmod.TzDbf1.isOpen() && m_dmod.TzDbf1.tagNames().contains(QStringLiteral("IDKEY"))) {
        xbase::ScanCursor entries = m_dmod.TzDbf1.scan();
        entries.setCurrentTag(QStringLiteral("IDKEY"));
        if (entries.seek(id.left(5), xbase::SeekMode::Partial))
            handler = entries.trimmed(QStringLiteral("handler"));
    }
    m_handler->setText(handler);
}

// A new filter sends the view back to the first day tab but leaves the group tab as it was.
void THITForm1::FilterClick(HitFilter filter)
{
    results::applyHitFilter(m_dmod.HITinfo, filter);
    m_settingTabs = true;
    m_dayTabs->setCurrentIndex(0);
    m_settingTabs = false;
    setView();
}

void THITForm1::IndexClick(HitIndex index)
{
    // hitIndexTag can refuse an order for the current day and group. In that case the current
    // order stays and the user is told why.
    const std::optional<QString> tag = results::hitIndexTag(index, currentDay(), currentGroup());
    if (!tag) {
        Dialogs::current().information(results::hitIndexRefusedText());
        return;
    }
    setOrder(*tag);
    const QString note = results::hitIndexNote(index);
    if (!note.isEmpty())
        setStatus(note);
}

// What Find searches depends on the current index tag. An empty prompt means this order cannot be
// searched. Blank input ends the search silently; otherwise the labels are refreshed whether or
// not a row was found.
void THITForm1::FindClick()
{
    xbase::Table& hit = m_dmod.HITinfo;
    const results::HitFindPrompt prompt = results::hitFindPrompt(hit.currentTag());
    if (prompt.what.isEmpty()) {
        Dialogs::current().information(prompt.refusal);
        return;
    }
    const std::optional<QString> typed =
        Dialogs::current().input(results::hitFindTitle(), results::hitFindPromptText(prompt.what));
    if (!typed || typed->trimmed().isEmpty())
        return;
    if (!results::findHit(hit, *typed))
        Dialogs::current().information(results::hitNotFoundText(prompt.what, typed->trimmed()));
    showRecord();
}

void THITForm1::ShowMissingSctClick()
{
    // Before any Done calculation, the list holds just the heading.
    QStringList lines{results::sctAddedHeading()};
    lines << m_sctAdded;
    Dialogs::current().information(lines.join(QLatin1Char('\n')));
}

// Each report form runs modally, and the grid is redrawn after it closes.
void THITForm1::HighStandardClick()
{
    THiStdForm form(m_dmod, this);
    form.exec();
    m_grid->refresh();
}

void THITForm1::HighGamesClick()
{
    THiGamesForm form(m_dmod, this);
    form.exec();
    m_grid->refresh();
}

void THITForm1::PerfectScoreClick()
{
    THiPerfectForm form(m_dmod, this);
    form.exec();
    m_grid->refresh();
}

namespace results {

// Results and SCTInfo must be present, while Members and DogMaster are optional: an xbase::Error
// while opening either is swallowed. Members' tag and record are saved and then put back once the
// dialog closes.
void HITDeterminationClick(TDmod& dmod, QWidget* parent, const MergeDisks& merge)
{
    if (!dmod.Trial().isOpen())
        return;   // the menu item is disabled without an open trial
    const QString trial = dmod.Trial().numberText();
    offerResultsFilesRename(dmod, setup::clubRenameDialogs());
    if (!dmod.ResultsExists(trial)) {
        Dialogs::current().warning(QStringLiteral("You must input some Results first"), QStringLiteral("Missing Data"));
        return;
    }
    dmod.OpenResults(trial);
    dmod.OpenSCTInfo(trial);
    // Owners' states and names: without AGX's tables the window still works, without them.
    for (const auto& open : {std::function<void()>([&] { dmod.OpenMembers(); }),
                             std::function<void()>([&] { dmod.OpenDogMaster(); })}) {
        try {
            open();
        } catch (const xbase::Error&) {
        }
    }
    const QString membersTag = dmod.Members.isOpen() ? dmod.Members.currentTag() : QString();
    const quint32 membersRec = dmod.Members.isOpen() ? dmod.Members.recNo() : 0;
    // The dialog works on Members by the MEMID order while it is open.
    if (dmod.Members.isOpen())
        dmod.Members.setCurrentTag(QStringLiteral("MEMID"));
    {
        // The inner block makes TzDbf1's handlers come back on when the form closes, before
        // Members' position is restored.
        TableHandlersOff handlersOff(dmod.TzDbf1);
        THITForm1 form(dmod, merge, parent);
        form.exec();
    }
    if (dmod.Members.isOpen()) {
        dmod.Members.setCurrentTag(membersTag);
        // A saved record number of 0 means there was no position to go back to, so only the tag is
        // restored.
        if (membersRec > 0)
            dmod.Members.go(membersRec);
    }
}

} // namespace results
