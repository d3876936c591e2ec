/*
 * A dialog that builds and shows the trial's class counts. It opens on a panel over the grid
 * offering Get Counts, Cancel and View Previous. Get Counts runs buildCounts with a progress bar,
 * then shows the Counts grid and the per-day boxes from the DayCounters it shares with its caller.
 * View Previous shows the last build only when it was made for this trial and Counts is open.
 * Printing is enabled only once counts are on view, and each non-spontaneous showing of the dialog
 * returns it to the panel.
 */
#include "results/countform.h"

#include "data/dmod.h"
#include "platform/printing/printjob.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/progress.h"
#include "platform/ui/windowposition.h"
#include "results/countsprint.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kPanelText = QStringLiteral("Obtain Class Counts for Current Show");
const QString kCounting = QStringLiteral("Obtaining Counts - Please Wait.....");
// The background of the count columns of the grid.
const QColor kAqua(0, 255, 255);

QLineEdit* readOnlyBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaximumWidth(70);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

TCountForm1::TCountForm1(TDmod& dmod, const results::TrialFacts& trial, results::DayCounters& counters, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_trial(trial), m_counters(counters)
{
    setObjectName(QStringLiteral("CountForm1"));
    setWindowTitle(QStringLiteral("Class Counts for Show"));
    auto* layout = new QVBoxLayout(this);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(exit, &QAction::triggered, this, guarded([this] { CancelClick(); }));
    QMenu* tasks = menus->addMenu(QStringLiteral("&Tasks"));
    m_getCountsItem = tasks->addAction(QStringLiteral("&Get Counts"));
    m_getCountsItem->setObjectName(QStringLiteral("GetCounts1"));
    connect(m_getCountsItem, &QAction::triggered, this, guarded([this] { GetCountsClick(); }));
    m_printCountsItem = tasks->addAction(QStringLiteral("&Print Counts"));
    m_printCountsItem->setObjectName(QStringLiteral("PrintCounts1"));
    connect(m_printCountsItem, &QAction::triggered, this, guarded([this] { PrintCountsClick(); }));
    layout->setMenuBar(menus);

    // The panel lies over the grid until counts are there to show.
    m_stack = new QStackedWidget(this);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* panelBox = new QVBoxLayout(panel);
    panelBox->addStretch(1);
    m_panelText = new QLabel(kPanelText);
    m_panelText->setObjectName(QStringLiteral("PanelText"));
    m_panelText->setAlignment(Qt::AlignCenter);
    QFont big = m_panelText->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    m_panelText->setFont(big);
    panelBox->addWidget(m_panelText);
    auto* panelButtons = new QHBoxLayout;
    m_getCounts = new QPushButton(QStringLiteral("&Get Counts"));
    m_getCounts->setObjectName(QStringLiteral("GetCountsButton"));
    m_panelCancel = new QPushButton(QStringLiteral("&Cancel"));
    m_panelCancel->setObjectName(QStringLiteral("CancelButton"));
    m_viewPrevious = new QPushButton(QStringLiteral("&View Previous"));
    m_viewPrevious->setObjectName(QStringLiteral("ViewPreviousButton"));
    panelButtons->addStretch(1);
    for (QPushButton* b : {m_getCounts, m_panelCancel, m_viewPrevious}) {
        b->setAutoDefault(false);
        panelButtons->addWidget(b);
    }
    panelButtons->addStretch(1);
    panelBox->addLayout(panelButtons);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    panelBox->addWidget(m_progress);
    panelBox->addStretch(1);
    connect(m_getCounts, &QPushButton::clicked, this, guarded([this] { GetCountsClick(); }));
    connect(m_panelCancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));
    connect(m_viewPrevious, &QPushButton::clicked, this, guarded([this] { ViewPreviousClick(); }));
    m_stack->addWidget(panel);

    // The grid reads dmod.Counts as it stands, so it shows something new only after a build and a
    // refresh.
    m_source = new DataSource(dmod.Counts, this);
    m_grid = new DataGrid(*m_source);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setColumns({{"day_num", "day", 35}, {"classname", "classname", 100}, {"round", "round", 45},
                        {"group_a", "group_a", 70}, {"a_ct", "a_ct", 50}, {"group_b", "group_b", 70},
                        {"b_ct", "b_ct", 50}, {"group_c", "group_c", 70}, {"c_ct", "c_ct", 50},
                        {"group_d", "group_d", 70}, {"d_ct", "d_ct", 50}, {"total", "total", 55}});
    m_grid->setReadOnly(true);
    m_grid->tableModel()->setCellColour([](const xbase::RecordView& record, int column) {
        // Indexes into the setColumns list: 4, 6, 8 and 10 are a_ct, b_ct, c_ct and d_ct, and 11
        // is total. Every other column gets an invalid QColor.
        static const int numeric[] = {4, 6, 8, 10, 11};
        Q_UNUSED(record);
        return std::find(std::begin(numeric), std::end(numeric), column) != std::end(numeric) ? kAqua : QColor();
    });
    m_stack->addWidget(m_grid);
    layout->addWidget(m_stack, 1);

    auto* notes = new QHBoxLayout;
    auto* info = new QLabel(QStringLiteral("Info Only"));
    auto* noChanges = new QLabel(QStringLiteral("No Changes Allowed"));
    for (QLabel* l : {info, noChanges}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        notes->addWidget(l);
    }
    notes->addStretch(1);
    layout->addLayout(notes);

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Total Runs Per Day:")), 0, 0);
    boxes->addWidget(new QLabel(QStringLiteral("Dogs Entered Per Day:")), 1, 0);
    // Day n puts its label in grid column 2n - 1 and its box in 2n. Day 1 uses columns 1 and 2,
    // day 4 uses 7 and 8, and column 9 takes the slack.
    for (int day = 1; day <= 4; ++day) {
        boxes->addWidget(new QLabel(QStringLiteral("Day %1").arg(day)), 0, 2 * day - 1, Qt::AlignRight);
        m_runs[day - 1] = readOnlyBox(QStringLiteral("RunsDay%1").arg(day));
        boxes->addWidget(m_runs[day - 1], 0, 2 * day);
        boxes->addWidget(new QLabel(QStringLiteral("Day %1").arg(day)), 1, 2 * day - 1, Qt::AlignRight);
        m_dogs[day - 1] = readOnlyBox(QStringLiteral("DogsDay%1").arg(day));
        boxes->addWidget(m_dogs[day - 1], 1, 2 * day);
    }
    boxes->setColumnStretch(9, 1);
    layout->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    m_printCounts = new QPushButton(QStringLiteral("&Print Counts"));
    m_printCounts->setObjectName(QStringLiteral("PrintCountsButton"));
    auto* close = new QPushButton(QStringLiteral("C&lose"));
    close->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* b : {m_printCounts, close})
        b->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(m_printCounts);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_printCounts, &QPushButton::clicked, this, guarded([this] { PrintCountsClick(); }));
    connect(close, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));

    resize(820, 520);
    keepWindowPosition(this);
}

TCountForm1::~TCountForm1() = default;

void TCountForm1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimized. They keep
    // the current view, while each show() from the program resets the dialog to the panel.
    if (!event->spontaneous())
        runGuarded([this] { FormActivate(); });
}

bool TCountForm1::panelShown() const
{
    // Index 0 is the panel and index 1 the grid, in the order they were added to the stack.
    return m_stack->currentIndex() == 0;
}

void TCountForm1::showPanel(bool shown)
{
    m_stack->setCurrentIndex(shown ? 0 : 1);
}

void TCountForm1::FormActivate()
{
    showPanel(true);
    m_panelText->setText(kPanelText);
    for (QPushButton* b : {m_getCounts, m_panelCancel, m_viewPrevious})
        b->show();
    m_progress->hide();
    // Printing stays off until counts are on view, and both the button and the menu item are
    // switched together.
    m_printCounts->setEnabled(false);
    m_printCountsItem->setEnabled(false);
    m_getCounts->setFocus();
}

void TCountForm1::fillBoxes()
{
    for (int day = 1; day <= 4; ++day) {
        // Runs are padded to 5 characters and dogs to 4.
        m_runs[day - 1]->setText(results::paddedCount(m_counters.runs[day - 1], 5));
        m_dogs[day - 1]->setText(results::paddedCount(m_counters.dogs[day - 1], 4));
    }
}

void TCountForm1::GetCountsClick()
{
    if (m_counting)
        return;   // the menu item while the progress bar repaints
    m_counting = true;
    // Clears the flag whether the build returns or throws.
    const auto done = qScopeGuard([this] { m_counting = false; });
    showPanel(true);
    m_panelText->setText(kCounting);
    for (QPushButton* b : {m_getCounts, m_panelCancel, m_viewPrevious})
        b->hide();
    const int total = int(m_dmod.TzDbf1.recordCount());
    // At least 1, because a range of 0..0 makes the bar a busy indicator. With an empty entries
    // table the bar still shows a plain range.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(1);
    m_progress->show();
    ProgressSteps steps(m_progress, total);
    try {
        results::buildCounts(m_dmod, m_trial.number, m_counters, [&](int done) { steps.setValue(done); });
    } catch (...) {
        // The panel comes back as it was, so the user can try again or leave.
        m_progress->hide();
        m_panelText->setText(kPanelText);
        for (QPushButton* b : {m_getCounts, m_panelCancel, m_viewPrevious})
            b->show();
        throw;
    }
    m_progress->hide();
    // Counts was recreated by the build, so the grid has to reread it.
    m_grid->refresh();
    fillBoxes();
    m_printCounts->setEnabled(true);
    m_printCountsItem->setEnabled(true);
    showPanel(false);
    m_grid->setFocus();
}

void TCountForm1::ViewPreviousClick()
{
    // Only this run's build of this trial: a Counts.dbf left by another run or another
    // trial would print with day totals that are not its own.
    if (!m_counters.builtFor(m_trial.number) || !m_dmod.Counts.isOpen()) {
        Dialogs::current().information(kNoCounts);
        return;
    }
    // The same steps as the end of a build, but with the counters left as they were.
    m_progress->hide();
    m_grid->refresh();
    fillBoxes();
    m_printCounts->setEnabled(true);
    m_printCountsItem->setEnabled(true);
    showPanel(false);
    m_grid->setFocus();
}

void TCountForm1::PrintCountsClick()
{
    // The button and the menu item both lead here and are enabled together, so the button's state
    // stands for both.
    if (!m_printCounts->isEnabled())
        return;
    const results::CountsPrintout printout = results::countsPrintout(m_dmod, m_trial, m_counters, false);
    JobRequest request;
    request.title = results::countsTitle(printout);
    printDocument(request, [&printout](Canvas& canvas) { results::drawCountsPrintout(canvas, printout); }, this);
    // Puts Counts back on its first row after printing, but only when the table is open.
    if (m_dmod.Counts.isOpen())
        m_dmod.Counts.first();
}

void TCountForm1::CancelClick()
{
    // Closes the dialog and leaves the shared counters and Counts as they are.
    reject();
}
