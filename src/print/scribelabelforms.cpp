/*
 * Prints scribe-sheet labels from the rows gathered into Scribe. Each window first fills Scribe,
 * then passes a label count and a date to a ScribeLabelPanel, and the panel prints every row of
 * Scribe from a chosen start position. The three class-list windows (level groups, individual
 * levels, day of show) share TScribeLabelsForm1. Its PrintClick builds Catalog or vScribe, gathers
 * the checked items into Scribe, shows any warnings, then swaps the list for the panel. The
 * current-dog window builds vScribe for one dog and one day and copies every row. The panel's
 * tablesFree signal tells the window when it may close its tables, which is delayed until a
 * running print has returned.
 */
#include "print/scribelabelforms.h"

#include "data/dmod.h"
#include "data/trialclasses.h"
#include "data/trials.h"
#include "platform/printing/labeljob.h"
#include "platform/printing/labelwidgets.h"
#include "platform/printing/tablesources.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"
#include "print/classlistwidget.h"
#include "print/labelstocks.h"
#include "print/scribelabels.h"
#include "setup/trialoffer.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace print {

namespace {

// Shown when Print is pressed with no item checked; nothing is built or gathered.
const QString kNoClasses = QStringLiteral("No Classes have been selected");

} // namespace

// ---------------------------------------------------------------------------
// The label panel

ScribeLabelPanel::ScribeLabelPanel(TDmod& dmod, const QString& goCaption, QWidget* parent)
    : QFrame(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("LabelPanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // This plain stock only sizes the start-position buttons. print() passes labelStock(5160),
    // which the header describes as carrying the printer's offset.
    const LabelStock stock = plainLabelStock(5160);
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(QStringLiteral("Uses Avery Labels #  5160 (3-Across -- 30 labels per page) "), this));
    box->addWidget(new QLabel(QStringLiteral("Load your labels then press Go"), this));
    m_toPrint = new QLabel(this);
    m_toPrint->setObjectName(QStringLiteral("LabelsToPrint"));
    box->addWidget(m_toPrint);
    m_count = new LabelCountPanel(this);
    box->addWidget(m_count);
    m_start = new StartPositionButtons(stock, this);
    box->addWidget(m_start);
    auto* buttons = new QHBoxLayout;
    m_go = new QPushButton(goCaption, this);
    m_go->setObjectName(QStringLiteral("GoButton"));
    m_abort = new QPushButton(QStringLiteral("A&bort Printing"), this);
    m_abort->setObjectName(QStringLiteral("AbortButton"));
    buttons->addWidget(m_go);
    buttons->addStretch();
    buttons->addWidget(m_abort);
    box->addLayout(buttons);
    // The bool from print() is dropped here. If the print dialog is cancelled, the panel simply
    // stays shown with Go still enabled.
    connect(m_go, &QPushButton::clicked, this, guarded([this] { print(); }));
    connect(m_abort, &QPushButton::clicked, this, guarded([this] { abortPrinting(); }));
    // The panel stays hidden until showFor gives it a count; the windows show their list or day
    // choice in its place.
    hide();
}

void ScribeLabelPanel::showFor(int labels, const QString& dateText)
{
    // Only the first ten characters are kept, the length of a date such as "06/05/2004". This text
    // is printed on every label of the run.
    m_date = dateText.left(10);
    // A new showing clears an earlier abort. Otherwise the current-dog window's Go handler would
    // read a stale aborted flag and skip bringing back the day choice.
    m_aborted = false;
    m_toPrint->setText(QStringLiteral(" Labels to print = ") + QString::number(labels));
    // The count panel gets the label count together with the number of labels per sheet of the
    // plain stock.
    m_count->setCount({labels, plainLabelStock(5160).perSheet()});
    // Each showing starts again at the first position, whatever position the previous run used.
    m_start->setPosition(1);
    m_go->setEnabled(true);
    show();
    m_go->setFocus();
}

bool ScribeLabelPanel::print()
{
    // m_closeWhenDone is reset so that only an abort during this run can make the Done guard emit
    // tablesFree.
    m_aborted = false;
    m_closeWhenDone = false;
    xbase::Table& scribe = m_dmod.Scribe;
    if (!scribe.isOpen())
        return false;
    // The empty tag takes Scribe out of index order, so labels come out in the order the gather
    // step appended the rows, starting from the first.
    scribe.setCurrentTag({});
    scribe.first();
    LabelLayout layout = scribeLabelLayout(m_date, labelStock(5160));
    TableLabelSource source(scribe);
    LabelRun run;
    // A start row and column other than the first let a partly used sheet be reused.
    run.startRow = m_start->row();
    run.startColumn = m_start->column();
    LabelJob job;
    job.title = QStringLiteral("Scribe Sheet Labels");
    // The job polls this while it runs. abortPrinting, reached from the Abort button or Escape
    // during the run, sets it so the run stops at the next label.
    job.aborted = [this] { return m_aborted; };
    LabelJobResult result;
    // m_printing is set before the run and cleared by Done's destructor. That destructor runs
    // whether printLabelSheets returns or throws, so tables an abort asked to close are released
    // only after the run has stopped reading them.
    m_printing = true;
    {
        struct Done
        {
            ScribeLabelPanel* panel;
            ~Done()
            {
                panel->m_printing = false;
                if (panel->m_closeWhenDone)
                    emit panel->tablesFree();
            }
        } done{this};
        result = printLabelSheets(applicationPrinter(), layout, &source, run, job, PrintServices::fromDialogs(this));
    }
    // A cancelled print dialog leaves the panel shown, so the user can change the start position
    // and press Go again.
    if (result.outcome == JobOutcome::Cancelled)
        return false;
    // After an abort the panel is already hidden and has already emitted done; this check keeps
    // done from being emitted a second time.
    if (isVisible()) {
        hide();
        emit done();
    }
    return true;
}

void ScribeLabelPanel::abortPrinting()
{
    // This is set before anything else so that a run polling the flag sees it at its next label.
    m_aborted = true;
    hide();
    // aborting goes out before done. The current-dog window uses aborting to bring back its day
    // choice with Get Data usable again.
    emit aborting();
    emit done();
    // The run in progress still reads the tables: they are let go once it has returned.
    if (m_printing)
        m_closeWhenDone = true;
    else
        emit tablesFree();
}

// ---------------------------------------------------------------------------
// The windows with a class list

TScribeLabelsForm1::TScribeLabelsForm1(TDmod& dmod, int trialNumber, QWidget* parent, CatalogBuilder buildCatalog)
    : TScribeLabelsForm1(dmod, trialNumber, LabelList::LevelGroups, std::move(buildCatalog), {}, parent)
{
    // Only the public level-groups and individual-levels constructors keep the window position.
    // The protected constructor does not, so the day-of-show window keeps none.
    keepWindowPosition(this);
}

// The shared constructor. The list chooses the object name, the title, whether there is a File
// menu, and the extra day-of-show notes. A window uses only one builder: CatalogBuilder for the
// Catalog lists, ScribeBuilder for day of show.
TScribeLabelsForm1::TScribeLabelsForm1(TDmod& dmod, int trialNumber, LabelList list, CatalogBuilder buildCatalog,
                                       ScribeBuilder buildScribe, QWidget* parent)
    : ClassListForm(dmod, trialNumber, ClassKey, parent), m_list(list), m_buildCatalog(std::move(buildCatalog)),
      m_buildScribe(std::move(buildScribe))
{
    const bool dayOfShow = list == LabelList::DayOfShow;
    setObjectName(list == LabelList::LevelGroups        ? QStringLiteral("ScribeLabelsForm1")
                  : list == LabelList::IndividualLevels ? QStringLiteral("ScribeLabelsForm2")
                                                        : QStringLiteral("DosScribeLabsForm1"));
    setWindowTitle(list == LabelList::LevelGroups        ? QStringLiteral("Scribe Sheet Labels - By Level Groups")
                   : list == LabelList::IndividualLevels ? QStringLiteral("Scribe Sheet Labels - By Individual Levels")
                                                         : QStringLiteral("Day Of Show Scribe Sheet Labels"));
    auto* box = new QVBoxLayout(this);
    if (!dayOfShow) {
        auto* menus = new QMenuBar(this);
        QAction* exit = menus->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        exit->setObjectName(QStringLiteral("Exit1"));
        connect(exit, &QAction::triggered, this, &QDialog::reject);
        box->setMenuBar(menus);
    }
    m_listPart = new QWidget(this);
    auto* listBox = new QVBoxLayout(m_listPart);
    listBox->setContentsMargins(0, 0, 0, 0);
    auto* note = new QLabel(QStringLiteral("Classes are listed in Catalog Order by Ring.  This is the order they will be "
                                           "printed if SELECT ALL is chosen.  If this is not the order you want - go "
                                           "back and re-do the Running Order from the Main Menu."),
                            m_listPart);
    note->setWordWrap(true);
    listBox->addWidget(note);
    if (dayOfShow)
        for (const QString& text :
             {QStringLiteral("Only DAY OF SHOW entries are printed  "), QStringLiteral("Select ALL LEVELS for the Class")})
            listBox->addWidget(new QLabel(text, m_listPart));
    // m_classes comes from ClassListForm. It gets the stretch so the list takes the spare height.
    listBox->addWidget(m_classes, 1);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Print"), m_listPart);
    print->setObjectName(QStringLiteral("PrintButton"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel "), m_listPart);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(cancel);
    listBox->addLayout(buttons);
    box->addWidget(m_listPart, 1);
    m_panel = new ScribeLabelPanel(dmod, QStringLiteral("&Go"), this);
    box->addWidget(m_panel);
    connect(print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The panel decides when tables are free, which may be after an aborted run has finished.
    connect(m_panel, &ScribeLabelPanel::tablesFree, this, guarded([this] { closeTables(); }));
    // Once the panel has printed or been aborted, the class list comes back in its place.
    connect(m_panel, &ScribeLabelPanel::done, m_listPart, &QWidget::show);
    connect(this, &QDialog::finished, m_classes, &ClassListWidget::clear);
    auto* keys = new KeyPreview(this);
    keys->setEscapeCancels(true);
    // Escape aborts printing while the panel is shown; otherwise it closes the window.
    connect(keys, &KeyPreview::cancelRequested, this, [this] {
        if (m_panel->isVisible())
            m_panel->abortPrinting();
        else
            reject();
    });
    resize(640, 560);
}

void TScribeLabelsForm1::dayChanged(int day)
{
    // The panel's count and date belong to the day it was shown for, so it is hidden when the day
    // changes.
    m_panel->hide();
    ClassListForm::dayChanged(day);
    // The individual-levels list, whose keys end with the level, replaces the day's items with
    // levelItems of them.
    if (m_list == LabelList::IndividualLevels)
        m_classes->setItems(levelItems(m_classes->items()));
}

void TScribeLabelsForm1::PrintClick()
{
    const QList<ClassItem> checked = m_classes->checkedItems();
    if (checked.isEmpty()) {
        Dialogs::current().warning(kNoClasses);
        return;
    }
    const QString trial = trialText();
    const int day = m_classes->day();
    GatherResult gathered;
    {
        WaitCursor wait;
        // Day of show rebuilds vScribe for all dogs ("All"). The other lists open and build the
        // day's Catalog; if that builder returns false, nothing is gathered.
        if (m_list == LabelList::DayOfShow) {
            // A build that stopped has said why; half a day's labels are not printed.
            if (m_buildScribe(m_dmod, day, QStringLiteral("All"), trial) == data::BuildResult::Stopped)
                return;
        } else {
            m_dmod.OpenCatalog(trial);
            if (!m_buildCatalog(m_dmod, trial, m_classes->dayDigit()))
                return;
        }
        // Scribe is opened only after a successful build; the gather step appends to it from the
        // chosen source.
        m_dmod.OpenScribe();
        const xbase::Table& source = m_list == LabelList::DayOfShow ? m_dmod.vScribe : m_dmod.Catalog;
        gathered = gatherScribeLabels(source, m_dmod.Scribe, checked, m_list);
    }
    // The warnings are shown even when other items gathered rows. The panel is skipped only when
    // nothing at all was gathered.
    for (const QString& w : gathered.warnings)
        Dialogs::current().warning(w);
    if (gathered.count == 0)
        return;
    m_listPart->hide();
    // day is 1-based and the tabs are 0-based, so day 2 reads tab 1. A caption "Day 2 -
    // 06/06/2004" gives the date "06/06/2004".
    m_panel->showFor(gathered.count, labelDateText(m_classes->tabs()->tabText(day - 1)));
}

void TScribeLabelsForm1::closeTables()
{
    // Day of show closes vScribe and Scribe. The Catalog lists close only Catalog and leave Scribe
    // open.
    if (m_list == LabelList::DayOfShow) {
        m_dmod.vScribe.close();
        m_dmod.Scribe.close();
    } else {
        m_dmod.Catalog.close();
    }
}

TScribeLabelsForm2::TScribeLabelsForm2(TDmod& dmod, int trialNumber, QWidget* parent, CatalogBuilder buildCatalog)
    : TScribeLabelsForm1(dmod, trialNumber, LabelList::IndividualLevels, std::move(buildCatalog), {}, parent)
{
    keepWindowPosition(this);
}

// This constructor passes no CatalogBuilder, because the day-of-show path calls only the
// ScribeBuilder.
TDosScribeLabsForm1::TDosScribeLabsForm1(TDmod& dmod, int trialNumber, QWidget* parent, ScribeBuilder buildScribe)
    : TScribeLabelsForm1(dmod, trialNumber, LabelList::DayOfShow, {}, std::move(buildScribe), parent)
{
    // This window keeps no position.
}

// ---------------------------------------------------------------------------
// The current dog's day-of-show labels

TDosLabs1DogForm1::TDosLabs1DogForm1(TDmod& dmod, int trialNumber, QWidget* parent, ScribeBuilder build)
    : QDialog(parent), m_dmod(dmod), m_trial(trialNumber), m_build(std::move(build))
{
    setObjectName(QStringLiteral("DosLabs1DogForm1"));
    setWindowTitle(QStringLiteral("Day Of Show Scribe Labels For Current Dog"));
    auto* box = new QVBoxLayout(this);
    box->addWidget(currentDogPanel(dmod, this));
    m_choice = new QWidget(this);
    auto* choice = new QVBoxLayout(m_choice);
    choice->setContentsMargins(0, 0, 0, 0);
    // addDayChoice returns the trial's first date. Choosing a day records it and enables Get Data.
    m_firstDate = addDayChoice(choice, m_choice, dmod, trialNumber, m_days, [this](int day) {
        m_day = day;
        m_getData->setEnabled(true);
    });
    auto* buttons = new QHBoxLayout;
    m_getData = new QPushButton(QStringLiteral("&Get Data"), m_choice);
    m_getData->setObjectName(QStringLiteral("GetDataButton"));
    m_getData->setEnabled(false);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_choice);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_getData);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    choice->addLayout(buttons);
    box->addWidget(m_choice);
    m_panel = new ScribeLabelPanel(dmod, QStringLiteral("&Print"), this);
    // The abort button reads "Cancel" until a run starts.
    m_panel->abortButton()->setText(QStringLiteral("Cancel"));
    box->addWidget(m_panel);
    connect(m_getData, &QPushButton::clicked, this, guarded([this] { GetDataClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // pressed fires before clicked, and the panel's own clicked connection was made earlier, so
    // the label reads "Abort Printing" while print() runs and is restored afterwards.
    connect(m_panel->goButton(), &QPushButton::pressed, this,
            [this] { m_panel->abortButton()->setText(QStringLiteral("A&bort Printing")); });
    // This runs after print() has returned. A hidden panel that was not aborted has printed, so
    // the day choice comes back with Get Data disabled; the aborted case is handled through
    // aborting.
    connect(m_panel->goButton(), &QPushButton::clicked, this, [this] {
        m_panel->abortButton()->setText(QStringLiteral("Cancel"));
        if (!m_panel->isVisible() && !m_panel->aborted())
            showDayChoice(false);
    });
    connect(m_panel, &ScribeLabelPanel::aborting, this, [this] { showDayChoice(true); });
    connect(m_panel, &ScribeLabelPanel::tablesFree, this, [this] {
        m_dmod.vScribe.close();
        m_dmod.Scribe.close();
    });
    auto* keys = new KeyPreview(this);
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, [this] {
        if (m_panel->isVisible())
            m_panel->abortPrinting();
        else
            reject();
    });
    resize(560, 560);
    // This window keeps no position.
}

void TDosLabs1DogForm1::showDayChoice(bool getDataEnabled)
{
    m_choice->show();
    // Get Data is enabled only when asked for and a day has already been chosen.
    m_getData->setEnabled(getDataEnabled && m_day > 0);
}

void TDosLabs1DogForm1::GetDataClick()
{
    if (m_day == 0) {
        Dialogs::current().information(QStringLiteral("Please Select a DAY!!!!"));
        return;
    }
    // The build may move the current dog's record. Its number is saved and gone back to only if it
    // was known (above 0) and has changed.
    xbase::Table& entries = m_dmod.TzDbf1;
    const quint32 record = entries.isOpen() ? entries.recNo() : 0;
    const auto back = [&] {
        if (record > 0 && entries.isOpen() && entries.recNo() != record)
            entries.go(record);
    };
    // The buttons are hidden during the build so it cannot be started twice.
    m_getData->hide();
    m_cancel->hide();
    int count = 0;
    bool stopped = false;
    {
        WaitCursor wait;
        // "One" builds vScribe for the current dog only, for the chosen day.
        stopped = m_build(m_dmod, m_day, QStringLiteral("One"), data::TrialNumberText(m_trial)) ==
                  data::BuildResult::Stopped;
        if (!stopped) {
            m_dmod.OpenScribe();
            // Every row of vScribe is copied. The empty date is passed through as the sheets' day
            // date.
            count = copyScribeSheets(m_dmod.vScribe, m_dmod.Scribe, {});
        }
    }
    // The record is restored before any message, including when the build stopped.
    back();
    m_getData->show();
    m_cancel->show();
    if (stopped)
        return;
    if (count == 0) {
        Dialogs::current().information(QStringLiteral("No DOS Classes Entered for this Dog for Selected Day"));
        return;
    }
    m_choice->hide();
    // The label date is the first trial date plus (day - 1). A first date of 06/05/2004 and day 2
    // give "06/06/2004".
    m_panel->showFor(count, m_firstDate.addDays(m_day - 1).toString(QStringLiteral("MM/dd/yyyy")));
}

} // namespace print
