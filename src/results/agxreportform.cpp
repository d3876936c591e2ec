/*
 * Dialog for entering each trial day's special-circumstances memo and getting the class counts and
 * Q's per day for the official printout. Every showing runs FormActivate, which opens AGXreport,
 * makes sure each day has a row, and resets the controls. From then on, tab N selects record N +
 * 1, and the memo edits that record through the data source. Get Counts fills the shared counters
 * and stores the Q counts, and Print Report draws from them. Closing the window drops any unsaved
 * memo edit and closes AGXreport again.
 */
#include "results/agxreportform.h"

#include "data/dmod.h"
#include "platform/printing/printjob.h"
#include "platform/system/gendefs.h"
#include "platform/ui/boundmemo.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/progress.h"
#include "platform/ui/tabs.h"
#include "platform/ui/windowposition.h"
#include "results/agxreport.h"
#include "results/countsprint.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString kPanelText = QStringLiteral("Obtain Class Counts and number of Q's per day for Current Show");
const QString kCounting = QStringLiteral("Obtaining Counts - Please Wait.....");
const QString kCountingQs = QStringLiteral("Counting Q's - Please Wait.....");
const QString kInstruction = QStringLiteral(
    "Describe any Special Circumstances which occured during your show, such as, the tunnel was substitued for "
    "the chute because....  And the day it occured.");

} // namespace

// The trial facts are copied, while the counters are shared with the caller. AGXreport is not
// opened until FormActivate runs.
TAGXReportForm::TAGXReportForm(TDmod& dmod, const results::TrialFacts& trial, results::DayCounters& counters,
                               QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_trial(trial), m_counters(counters)
{
    setObjectName(QStringLiteral("AGXReportForm"));
    setWindowTitle(QStringLiteral("Official AGX Report Input"));
    auto* layout = new QVBoxLayout(this);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(exit, &QAction::triggered, this, guarded([this] { CancelClick(); }));
    layout->setMenuBar(menus);

    auto* upper = new QFrame;
    upper->setObjectName(QStringLiteral("UpperPanel"));
    upper->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* upperBox = new QVBoxLayout(upper);
    auto* instruction = new QLabel(kInstruction);
    instruction->setWordWrap(true);
    upperBox->addWidget(instruction);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    upperBox->addWidget(m_tabs);
    // The memo edits memo1 of whichever AGXreport record is current, and that record is the one
    // the selected tab moved to.
    m_source = new DataSource(dmod.AGXreport, this);
    m_memo = new BoundMemo(m_source, QStringLiteral("memo1"));
    m_memo->setObjectName(QStringLiteral("DBMemo1"));
    m_memo->setTabChangesFocus(true);
    upperBox->addWidget(m_memo, 1);
    auto* saveRow = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("&Save Changes"));
    m_save->setObjectName(QStringLiteral("SaveChangesButton"));
    m_save->setAutoDefault(false);
    saveRow->addStretch(1);
    saveRow->addWidget(m_save);
    upperBox->addLayout(saveRow);
    layout->addWidget(upper, 1);

    auto* lower = new QFrame;
    lower->setObjectName(QStringLiteral("LowerPanel"));
    lower->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* lowerBox = new QVBoxLayout(lower);
    m_panelText = new QLabel(kPanelText);
    m_panelText->setObjectName(QStringLiteral("PanelText"));
    m_panelText->setAlignment(Qt::AlignCenter);
    QFont bold = m_panelText->font();
    bold.setBold(true);
    m_panelText->setFont(bold);
    // The minimum height is the height with text, so clearing the label after counting does not
    // shrink the panel.
    m_panelText->setMinimumHeight(m_panelText->sizeHint().height());
    lowerBox->addWidget(m_panelText);
    auto* buttons = new QHBoxLayout;
    m_getCounts = new QPushButton(QStringLiteral("&Get Counts"));
    m_getCounts->setObjectName(QStringLiteral("GetCountsButton"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_print = new QPushButton(QStringLiteral("&Print Report"));
    m_print->setObjectName(QStringLiteral("PrintReportButton"));
    buttons->addStretch(1);
    // No button becomes the default button when it gets focus, so Enter in the dialog does not
    // click one.
    for (QPushButton* b : {m_getCounts, m_cancel, m_print}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    lowerBox->addLayout(buttons);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    QSizePolicy keepSpace = m_progress->sizePolicy();
    // The hidden progress bar keeps its space, so the Q boxes below do not move when it is shown
    // or hidden.
    keepSpace.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keepSpace);
    lowerBox->addWidget(m_progress);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Total Q's Per Day:")));
    // There are always four boxes. Days beyond the trial's count stay empty.
    for (int day = 1; day <= 4; ++day) {
        boxes->addWidget(new QLabel(QStringLiteral("Day %1").arg(day)));
        m_qs[day - 1] = new QLineEdit;
        m_qs[day - 1]->setObjectName(QStringLiteral("QsDay%1").arg(day));
        // The boxes are read-only and only GetCountsClick fills them.
        m_qs[day - 1]->setReadOnly(true);
        m_qs[day - 1]->setFocusPolicy(Qt::NoFocus);
        m_qs[day - 1]->setMaximumWidth(70);
        boxes->addWidget(m_qs[day - 1]);
    }
    boxes->addStretch(1);
    lowerBox->addLayout(boxes);
    layout->addWidget(lower);

    // Changes also arrive while resetTabs rebuilds the tabs. TabChange ignores them until
    // AGXreport is open.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { runGuarded([this, index] { TabChange(index); }); });
    connect(m_save, &QPushButton::clicked, this, guarded([this] { SaveChangesClick(); }));
    connect(m_getCounts, &QPushButton::clicked, this, guarded([this] { GetCountsClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));
    connect(m_print, &QPushButton::clicked, this, guarded([this] { PrintReportClick(); }));
    // Typing in the memo puts the row into Edit state: that is what there is to save.
    connect(m_source, &DataSource::stateChanged, this, [this] { m_save->setEnabled(m_source->isEditing()); });

    resize(640, 480);
    keepWindowPosition(this);
}

// Both done and the destructor cancel and close the table. The isOpen check makes whichever runs
// second do nothing.
TAGXReportForm::~TAGXReportForm()
{
    // However the window goes, an unsaved memo edit is dropped and the table closed.
    if (m_dmod.AGXreport.isOpen()) {
        m_dmod.AGXreport.cancel();
        m_dmod.AGXreport.close();
    }
}

void TAGXReportForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, which come from the window system, are skipped, so FormActivate
    // runs for a show that the program started.
    if (!event->spontaneous())
        runGuarded([this] { FormActivate(); });
}

void TAGXReportForm::FormActivate()
{
    QStringList captions;
    // Up to four tabs are made, and day N's caption shows firstDate plus N - 1 days.
    for (int day = 1; day <= std::min(m_trial.numDays, 4); ++day)
        captions << QStringLiteral("Day %1 - %2").arg(day).arg(m_trial.firstDate.addDays(day - 1).toString(QStringLiteral("MM/dd/yyyy")));
    resetTabs(m_tabs, captions);

    m_dmod.OpenAGXreport(data::TrialNumberText(m_trial.number));
    // With no tag, record N is day N, which is what go(index + 1) relies on.
    m_dmod.AGXreport.setCurrentTag(QString());
    // A trial given another day since the rows were made gets that day's row too.
    results::ensureReportRows(m_dmod.AGXreport, m_trial.numDays,
                              {m_trial.number, m_trial.firstDate, GenDefs().clubIdAsStored()});

    // Every showing starts fresh: Get Counts is available again, Print stays off until counts are
    // built, and the Q boxes are emptied.
    m_getCounts->setEnabled(true);
    m_panelText->setText(kPanelText);
    m_progress->hide();
    m_print->setEnabled(false);
    for (QLineEdit* box : m_qs)
        box->clear();
    // The window starts on the first day's row, and Save is disabled only after the move.
    m_dmod.AGXreport.go(1);
    m_save->setEnabled(false);
    m_memo->setFocus();
}

void TAGXReportForm::TabChange(int index)
{
    // A negative index comes from an empty tab bar. The table is closed before FormActivate and
    // after done.
    if (index < 0 || !m_dmod.AGXreport.isOpen())
        return;
    // A pending memo is posted to the day being left before the cursor moves to the new day.
    if (m_save->isEnabled())
        SaveChangesClick();
    m_dmod.AGXreport.go(quint32(index + 1));
}

void TAGXReportForm::SaveChangesClick()
{
    if (m_source->isEditing())
        m_dmod.AGXreport.post();
    // The Save button follows the edit state after the post.
    m_save->setEnabled(m_source->isEditing());
}

void TAGXReportForm::GetCountsClick()
{
    // The handlers can also be called directly, so a disabled button does nothing.
    if (!m_getCounts->isEnabled())
        return;
    m_panelText->setText(kCounting);
    const int total = int(m_dmod.TzDbf1.recordCount());
    // The maximum is at least 1 because a 0..0 range would turn the bar into a busy indicator when
    // there are no entries.
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(1);
    m_progress->show();
    ProgressSteps steps(m_progress, total);
    try {
        results::buildCounts(m_dmod, m_trial.number, m_counters, [&](int done) { steps.setValue(done); });
    } catch (...) {
        m_progress->hide();
        m_panelText->setText(kPanelText);
        throw;
    }
    m_print->setEnabled(true);

    showStatusText(m_panelText, kCountingQs);
    // Q's are counted from the open Results table, up to the trial's number of days.
    m_counters.qs = results::countQs(m_dmod.Results, m_trial.numDays);
    m_panelText->clear();
    m_getCounts->setEnabled(false);   // once per opening
    m_progress->hide();

    for (int day = 1; day <= std::min(m_trial.numDays, 4); ++day)
        m_qs[day - 1]->setText(QString::number(m_counters.qs[day - 1]));
    const QList<int> notStored = results::storeQCounts(m_dmod.AGXreport, m_counters.qs, m_trial.numDays);
    // storeQCounts moves the record, so this goes back to the selected day's row. With no tab
    // selected (index -1) it goes to row 1.
    m_dmod.AGXreport.go(quint32(std::max(m_tabs->currentIndex(), 0) + 1));
    if (!notStored.isEmpty())
        Dialogs::current().warning(results::qCountNotStoredText(notStored, m_counters.qs));
}

void TAGXReportForm::PrintReportClick()
{
    if (!m_print->isEnabled())
        return;
    // Reading a day's row for the printout takes the memo in hand with it, as moving does.
    if (m_source->isEditing())
        SaveChangesClick();
    const results::CountsPrintout printout = results::countsPrintout(m_dmod, m_trial, m_counters, true);
    JobRequest request;
    request.title = results::countsTitle(printout);
    printDocument(request, [&printout](Canvas& canvas) { results::drawCountsPrintout(canvas, printout); }, this);
    // After printing, Counts is put back on its first row when it is open.
    if (m_dmod.Counts.isOpen())
        m_dmod.Counts.first();
    m_dmod.AGXreport.go(quint32(std::max(m_tabs->currentIndex(), 0) + 1));
    // After a printout, the Cancel button reads Close.
    m_cancel->setText(QStringLiteral("C&lose"));
}

void TAGXReportForm::CancelClick()
{
    reject();
}

// This covers accept and reject alike. The edit is cancelled before the table is closed.
void TAGXReportForm::done(int result)
{
    // An unsaved memo edit is abandoned with the window.
    if (m_dmod.AGXreport.isOpen()) {
        m_dmod.AGXreport.cancel();
        m_dmod.AGXreport.close();
    }
    QDialog::done(result);
}
