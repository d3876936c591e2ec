/*
 * The program's main window. A stacked page shows a background picture while no trial is open and
 * the trial's entry panel while one is. Menu actions are looked up by object name in m_items and
 * given guarded handlers through provide. refreshEnabled enables an item only when it has a
 * handler and, if it is marked needsTrial, only while a trial is open. The trial's opened and
 * closed signals switch the page, title and status panels. Handlers that must reach the entry
 * panel are rejoined on every activation because the panel widget can be replaced.
 */
#include "app/mainform.h"

#include "app/backgroundpicture.h"
#include "app/entrycommands.h"
#include "app/triallifecycle.h"
#include "data/dmod.h"
#include "entries/armbands.h"
#include "entries/entriesmenu.h"
#include "entries/feeaccount.h"
#include "entries/feesetupform.h"
#include "entries/feesform.h"
#include "entries/form/entrypanel.h"
#include "entries/form/entryvalidation.h"
#include "entries/importcsvform.h"
#include "entries/memberdogsform.h"
#include "entries/mymemform.h"
#include "entries/waitlistform.h"
#include "maillist/mailform.h"
#include "platform/system/version.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/progress.h"
#include "platform/ui/windowposition.h"
#include "print/confirmforms.h"
#include "print/feereportforms.h"
#include "print/labelmenu.h"
#include "print/listsmenu.h"
#include "print/printmenu.h"
#include "print/secretaryreportforms.h"
#include "print/slipforms.h"
#include "results/countscommand.h"
#include "results/emailtoagxform.h"
#include "results/hitform.h"
#include "results/resultscommand.h"
#include "results/resultsform.h"
#include "results/resultswebform.h"
#include "results/toagxform.h"
#include "setup/judgeform.h"
#include "setup/judgemenu.h"
#include "setup/setupmenu.h"
#include "tools/aboutbox.h"
#include "tools/calculatorform.h"
#include "tools/calendarform.h"
#include "tools/helpviewer.h"
#include "transfer/backupcommands.h"
#include "transfer/hitdiskform.h"
#include "transfer/importoldform.h"
#include "transfer/mergeform.h"

#include <QAction>
#include <QScopeGuard>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>

namespace {

// The screen size the layout was designed for; it is the divisor for scaling and the fallback when
// no screen is known.
const QSize kDesignScreen(800, 600);
// The window size used on the design screen, grown by the scale factor in scaleToScreen.
const QSize kDesignSize(792, 560);

} // namespace

// The order of construction matters. The pages must exist before installEntryPanel and
// wireBuiltCommands use them. createSpeedBar and provide look actions up with item, so they need
// createMenus to have run first. setNoTrialState uses the status panels and m_indexGroup, so it
// comes last.
TMainForm::TMainForm(TDmod* dmod, QWidget* parent) : QMainWindow(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kProgramTitle);

    // Page one is the picture and page two is a plain placeholder. Because of the placeholder,
    // m_entryPanel is never null and setEntryPanel always has something to remove.
    m_pages = new QStackedWidget(this);
    m_picture = new BackgroundPicture(m_pages);
    m_entryPanel = new QWidget(m_pages);
    m_entryPanel->setObjectName(QStringLiteral("EntryPanel"));
    m_pages->addWidget(m_picture);
    m_pages->addWidget(m_entryPanel);
    setCentralWidget(m_pages);
    // Without a data module the window runs bare. The trial is not followed and the placeholder
    // stays as the entry page.
    if (m_dmod) {
        followTrial();
        installEntryPanel();
    }

    createMenus();
    createSpeedBar();
    createStatusBar();
    wireBuiltCommands();

    // The windows that live for the whole run, created hidden.
    m_calculator = new TCalculatorForm(this);
    // Both helper windows are single instances that stay for the whole run; the Calendar1 and
    // Calculator1 handlers only pop them up again.
    m_calendar = new TCalendarForm(this);

    // The scaled size is set before keepWindowPosition runs, so that call starts from the grown
    // window rather than the designed one.
    scaleToScreen();
    keepWindowPosition(this);        // FormCreate 1
    setNoTrialState();               // FormCreate 2 and 3
    // refreshEnabled recomputes every action in m_items, including this one, so this disable holds
    // only until the next call, such as a provide or a trial opening.
    item(QStringLiteral("SCTStandardCourseTimes1"))->setEnabled(false); // FormCreate 5
}

TMainForm::~TMainForm() = default;

// The window scales by a single factor, so it keeps its proportions. It never shrinks below the
// design size.
void TMainForm::scaleToScreen()
{
    // Designed for an 800 x 600 screen; grows with larger screens.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // When there is no screen, the design screen is used, which gives a factor of exactly 1. The
    // full screen size is measured, not the available area.
    const QSize available = screen ? screen->size() : kDesignScreen;
    // The factor is the smaller of the two ratios, clamped at 1. For example, 1920x1080 gives 2.4
    // and 1.8, so 1.8 is used and the window becomes 1425x1008. A 640x480 screen gives 0.8, which
    // is raised to 1, so the window stays 792x560.
    const qreal factor = qMax<qreal>(1.0, qMin(qreal(available.width()) / kDesignScreen.width(),
                                               qreal(available.height()) / kDesignScreen.height()));
    resize(int(kDesignSize.width() * factor), int(kDesignSize.height() * factor));
}

// Builds the fixed toolbar that runs along the top of the window.
void TMainForm::createSpeedBar()
{
    m_speedBar = addToolBar(QStringLiteral("Speed Bar"));
    m_speedBar->setObjectName(QStringLiteral("SpeedBar1"));
    m_speedBar->setMovable(false);
    m_speedBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // These three are the same QAction objects used by the menu, so their enabled state on the bar
    // follows refreshEnabled. They are dereferenced without a check, so the menu must already
    // define them.
    QAction* newTrial = item(QStringLiteral("NewTrial1"));
    QAction* openTrial = item(QStringLiteral("OpenExistingTrial1"));
    QAction* closeTrial = item(QStringLiteral("CloseCurrentTrial1"));
    newTrial->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    openTrial->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    closeTrial->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
    m_speedBar->addAction(newTrial);
    m_speedBar->addAction(openTrial);
    m_speedBar->addAction(closeTrial);
    m_speedBar->addSeparator();

    // Both the text button and the icon button close the window through Exit1Click.
    QAction* close = m_speedBar->addAction(QStringLiteral("Cl&ose"));
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(close, &QAction::triggered, this, guarded([this] { Exit1Click(); }));

    QAction* exit = m_speedBar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QString());
    exit->setObjectName(QStringLiteral("ExitBtn"));
    setHint(exit, QStringLiteral("Exit|Exit the Program"));
    connect(exit, &QAction::triggered, this, guarded([this] { Exit1Click(); }));
    // widgetForAction can return null, so the button gets its own object name only when a widget
    // exists for the action.
    if (QWidget* button = m_speedBar->widgetForAction(exit))
        button->setObjectName(QStringLiteral("ExitButton"));
}

// Builds three fixed panels, numbered 1 to 3 for setStatusPanel, followed by a stretching hint
// panel.
void TMainForm::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    // These are minimum widths for panels 1 to 3 in order; a panel may still grow wider with
    // longer text.
    const int widths[3] = {110, 150, 240};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[i]->setMinimumWidth(widths[i]);
        // The panels use plain text, so trial paths and names are shown literally and never read
        // as rich text.
        m_panels[i]->setTextFormat(Qt::PlainText);
        bar->addWidget(m_panels[i]);
    }
    m_hint = new QLabel(bar);
    m_hint->setObjectName(QStringLiteral("HintPanel"));
    m_hint->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A stretch of 1 gives the hint panel all the width left after the three fixed panels.
    bar->addWidget(m_hint, 1);
}

// Attaches a handler to each menu item. An item that is never provided stays disabled through
// refreshEnabled.
void TMainForm::wireBuiltCommands()
{
    // Every trial, entry, report and results command needs the data module. Without it, those
    // items are never provided and stay disabled.
    if (m_dmod) {
        // New, Open, Close, Show Dates, Pack, Remove All
        auto* lifecycle = new TrialLifecycle(*m_dmod, this);
        provide(QStringLiteral("NewTrial1"), [lifecycle] { lifecycle->NewTrial1Click(); });
        provide(QStringLiteral("OpenExistingTrial1"), [lifecycle] { lifecycle->OpenExistingTrial1Click(); });
        provide(QStringLiteral("CloseCurrentTrial1"), [lifecycle] { lifecycle->CloseCurrentTrial1Click(); });
        provide(QStringLiteral("ShowDatesAndClasses1"), [lifecycle] { lifecycle->ShowDatesAndClasses1Click(); });
        provide(QStringLiteral("PackRemoveDeletes1"), [lifecycle] { lifecycle->PackRemoveDeletes1Click(); });
        provide(QStringLiteral("RemoveAllRecordsFromDatabase1"),
                [lifecycle] { lifecycle->RemoveAllRecordsFromDatabase1Click(); });
        // Trial backups and their restore; the results page
        provide(QStringLiteral("RestoreAShowFromBackup1"), [this, lifecycle] {
            // The restore is given the lifecycle's close and open-by-path as callbacks rather than
            // the lifecycle object itself.
            transfer::RestoreShowFromBackupClick(
                *m_dmod, [lifecycle] { lifecycle->CloseCurrentTrial1Click(); },
                [lifecycle](const QString& path) { return lifecycle->openTrialFile(path); });
        });
        provide(QStringLiteral("ResultsAsWebPage1"), [this] { results::ResultsAsWebPageClick(*m_dmod, this); });
        // The disk for another computer's high-in-trial merge: panel hidden and trial commands
        // off while it is open, back on the first entry afterwards.
        provide(QStringLiteral("FilesForHITMerging1"), [this, lifecycle] {
            // If no trial is open, the user is first offered the open dialog. If they still end up
            // with no trial, for example by cancelling, nothing else happens.
            if (!m_dmod->Trial().isOpen())
                lifecycle->OpenExistingTrial1Click();
            if (!m_dmod->Trial().isOpen())
                return;
            // The status texts and checked items are saved first, because setNoTrialState
            // overwrites the panels and unchecks the index order.
            QStringList panels;
            for (int i = 1; i <= 3; ++i)
                panels << statusPanel(i);
            QList<QAction*> checked;
            for (QAction* a : std::as_const(m_items))
                if (a->isCheckable() && a->isChecked())
                    checked << a;
            setNoTrialState();
            // The scope guard restores the state on every way out of the lambda, including an
            // exception from the merge window. setTrialOpenState checks LastName1, and then the
            // saved checks are reapplied on top of it.
            const auto restore = qScopeGuard([&] {
                setTrialOpenState();
                for (QAction* a : checked)
                    a->setChecked(true);
                for (int i = 1; i <= 3; ++i)
                    setStatusPanel(i, panels[i - 1]);
            });
            transfer::HITtoDiskWindow(*m_dmod, this);
        });
        provide(QStringLiteral("ImportAVersion35Show1"), [this] { transfer::ImportOldShowWindow(*m_dmod, this); });
    }
    provide(QStringLiteral("PrintSetup1"), [this] { PrintSetup1Click(); });
    provide(QStringLiteral("Exit1"), [this] { Exit1Click(); });
    // Providing an empty handler marks this item as provided, so it is enabled but does nothing
    // when chosen.
    provide(QStringLiteral("JuniorsReadOnly1"), [] {});
    provide(QStringLiteral("Calendar1"), [this] { m_calendar->popUp(); });
    provide(QStringLiteral("Calculator1"), [this] { m_calculator->popUp(); });
    // A real backup of the open trial; without the data module (tests of the bare window) the help text.
    provide(QStringLiteral("BackupACompleteShow1"), [this] {
        if (m_dmod)
            transfer::BackupACompleteShowClick(*m_dmod);
        else
            showHelp(HelpTopic::BackupOrTransferShow, this);
    });
    provide(QStringLiteral("GateKeys1"), [this] { showHelp(HelpTopic::GateKeys, this); });
    provide(QStringLiteral("HowToBackupOrTransferAShow1"),
            [this] { showHelp(HelpTopic::BackupOrTransferShow, this); });
    provide(QStringLiteral("About1"), [this] {
        // The dialog is modal and lives on the stack, so it is destroyed when exec returns.
        TAboutBox box(this);
        box.exec();
    });
    provide(QStringLiteral("VersionHistory1"), [this] {
        TVersionHistoryForm form(this);
        form.exec();
    });
    // The user's guide: from the Help menu, and from a button on the picture shown while no trial is open.
    provide(QStringLiteral("GettingStarted1"), [this] { showHelp(HelpTopic::GettingStarted, this); });
    {
        // The button triggers the menu action instead of calling showHelp itself, so both routes
        // run the same guarded handler.
        auto* guide = new QPushButton(QStringLiteral("&Getting Started"), m_picture);
        guide->setObjectName(QStringLiteral("GettingStartedButton"));
        guide->setToolTip(QStringLiteral("The user's guide, task by task through a trial"));
        connect(guide, &QPushButton::clicked, item(QStringLiteral("GettingStarted1")), &QAction::trigger);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(guide);
        // The layout belongs to the picture. The stretches push the button to the bottom-right
        // corner.
        auto* column = new QVBoxLayout(m_picture);
        column->addStretch();
        column->addLayout(row);
    }
    // Index menu, Find, the entries grid, Defaults && Options
    auto* commands = new EntryCommands(m_dmod, this);
    // The array is static so that the orderShown lambda can use it without capturing it. An order
    // passed to that lambda must be between 0 and 4.
    static const char* const indexItems[] = {"LastName1", "Armband1", "AGXID1", "CallName1", "InputOrder1"};
    // Each item captures its own position. For example, choosing Armband1 calls IndexClick(1), and
    // choosing InputOrder1 calls IndexClick(4).
    for (int i = 0; i < 5; ++i)
        provide(QString::fromLatin1(indexItems[i]), [commands, i] { commands->IndexClick(i); });
    provide(QStringLiteral("ShowEntriesInAGrid1"), [commands] { commands->ShowEntriesInAGridClick(); });
    provide(QStringLiteral("DefaultsOptions1"), [commands] { commands->DefaultsOptionsClick(); });
    // The item matching the order shown gets the check mark. Panel 3 changes only when statusToo
    // is set.
    connect(commands, &EntryCommands::orderShown, this, [this](int order, const QString& statusText, bool statusToo) {
        if (QAction* action = item(QString::fromLatin1(indexItems[order])))
            action->setChecked(true);
        if (statusToo)
            setStatusPanel(3, statusText);
    });
    // The entry form is put in once a trial opens; its Find button goes to the commands.
    const auto joinPanel = [this, commands] { commands->connectEntryPanel(qobject_cast<TEntryPanel*>(m_entryPanel)); };
    connect(this, &TMainForm::formActivated, commands, joinPanel);
    joinPanel();
    if (m_dmod) {
        provide(QStringLiteral("UpdateAGXFiles1"), [this] { entries::UpdateAgxFilesMenuClick(*m_dmod); });
        // Entries from a CSV file (File).
        provide(QStringLiteral("ImportEntriesFromCSV1"), [this] {
            // The day tabs are recounted only when the page is a real entry panel.
            entries::ImportEntriesFromCsvMenuClick(*m_dmod, m_dmod->Trial().number(), this);
            if (auto* panel = qobject_cast<TEntryPanel*>(m_entryPanel))
                panel->CountRunsPerDay();   // the day tabs count the entries that came in
        });
        // Armbands, gate keys and height changes (Tasks).
        provide(requiredItem({QStringLiteral("Tasks"), QStringLiteral("Assign Armband #'s and Gate Keys")})->objectName(), [this] {
            entries::AssignArmbandsMenuClick(*m_dmod, m_dmod->Trial().number(), this);
            // Triggering the action returns the entries to NAME order through the normal Index
            // handler, which also checks it in the menu.
            if (QAction* lastName = item(QStringLiteral("LastName1")))
                lastName->trigger();   // the NAME order, checked in the Index menu
        });
        provide(requiredItem({QStringLiteral("Tasks"), QStringLiteral("Height Changes/Corrections")})->objectName(),
                [this] { entries::HeightChangesMenuClick(*m_dmod, m_dmod->Trial().number(), this); });
        // Entries waiting for room on a full day (Tasks).
        provide(QStringLiteral("WaitingList1"), [this] {
            entries::WaitingListMenuClick(*m_dmod, m_dmod->Trial().number(), qobject_cast<TEntryPanel*>(m_entryPanel), this);
        });

        // Trial set-up: level groupings, running order, judges and course times.
        const auto levelGroupings = [this] { setup::LevelGroupingsMenuClick(*m_dmod, m_dmod->Trial().number(), this); };
        const auto runningOrder = [this] { setup::RunningOrderMenuClick(*m_dmod, m_dmod->Trial().number(), this); };
        const auto assignments = [this] { setup::JudgeAssignmentsMenuClick(*m_dmod, m_dmod->Trial().number(), this); };
        const QString databases = QStringLiteral("Databases");
        const QString tasks = QStringLiteral("Tasks");
        const std::pair<QStringList, std::function<void()>> setUp[] = {
            {{databases, QStringLiteral("Level Groupings ")}, levelGroupings},
            {{tasks, QStringLiteral("Define Level Groupings")}, levelGroupings},
            {{databases, QStringLiteral("Running Order")}, runningOrder},
            {{tasks, QStringLiteral("Define Running Order")}, runningOrder},
            {{databases, QStringLiteral("Judge Assignments")}, assignments},
            {{tasks, QStringLiteral("Judge Assignments")}, assignments},
            {{databases, QStringLiteral("Judges ")}, [this] { setup::JudgesMenuClick(*m_dmod, this); }},
            {{databases, QStringLiteral("SCT (Standard Course Times)")},
             [this] { setup::SCTMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
        };
        // Each caption path must resolve, or requiredItem stops the program.
        for (const auto& [path, handler] : setUp)
            provide(requiredItem(path)->objectName(), handler);

        // Catalogues and gate sheets (Reports).
        const QString reports = QStringLiteral("Reports");
        const QString catalogs = QStringLiteral("Catalogs ");
        const QString gate = QStringLiteral("Gate Steward Sheets (Preview/Print)");
        // This factory returns a separate closure for each gate-sheet variant. The scribe and
        // label factories below work the same way.
        const auto gateSheets = [this](print::GateMenu which) {
            return [this, which] { print::GateSheetsMenuClick(*m_dmod, m_dmod->Trial().number(), which, this); };
        };
        const QString scribe = QStringLiteral("Print Scribe Sheets");
        const auto scribeSheets = [this](print::ScribeMenu which) {
            return [this, which] { print::ScribeSheetsMenuClick(*m_dmod, m_dmod->Trial().number(), which, this); };
        };
        const QString labels = QStringLiteral("Labels");
        const QString scribeLabels = QStringLiteral("Scribe Sheet Labels");
        const auto labelsOf = [this](print::ScribeLabelMenu which) {
            return [this, which] { print::ScribeLabelsMenuClick(*m_dmod, m_dmod->Trial().number(), which, this); };
        };
        const std::pair<QStringList, std::function<void()>> documents[] = {
            {{reports, catalogs, QStringLiteral("Table Catalog ")},
             [this] { print::TableCatalogMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{reports, catalogs, QStringLiteral("Preview Table Catalog (No Results)")},
             [this] { print::PreviewTableCatalogMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{reports, catalogs, QStringLiteral("Exhibitor Catalog")},
             [this] { print::ExhibitorCatalogMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{reports, gate, QStringLiteral("Big Font")}, gateSheets(print::GateMenu::BigFont)},
            {{reports, gate, QStringLiteral("Small Font")}, gateSheets(print::GateMenu::SmallFont)},
            {{reports, scribe, QStringLiteral("By Level Groupings")}, scribeSheets(print::ScribeMenu::ByLevelGroupings)},
            {{reports, scribe, QStringLiteral("For Current Dog Only")}, scribeSheets(print::ScribeMenu::CurrentDog)},
            {{reports, scribe, QStringLiteral("Day Of Show Labels - All Classes")},
             scribeSheets(print::ScribeMenu::DayOfShowAll)},
            {{reports, scribe, QStringLiteral("Day Of Show for Current Dog Only")},
             scribeSheets(print::ScribeMenu::DayOfShowCurrentDog)},
            {{reports, scribe, QStringLiteral("Blank Forms By Class")}, scribeSheets(print::ScribeMenu::BlankForms)},
            {{labels, scribeLabels, QStringLiteral("By Level Groupings")},
             labelsOf(print::ScribeLabelMenu::ByLevelGroupings)},
            {{labels, scribeLabels, QStringLiteral("By Individual Levels")},
             labelsOf(print::ScribeLabelMenu::ByIndividualLevels)},
            {{labels, scribeLabels, QStringLiteral("Day Of Show Labels - All Classes")},
             labelsOf(print::ScribeLabelMenu::DayOfShowAll)},
            {{labels, scribeLabels, QStringLiteral("Day Of Show for Current Dog Only")},
             labelsOf(print::ScribeLabelMenu::DayOfShowCurrentDog)},
        };
        for (const auto& [path, handler] : documents)
            provide(requiredItem(path)->objectName(), handler);

        // Results entry (Tasks).
        provide(requiredItem({QStringLiteral("Tasks"), QStringLiteral("Show Results Data Entry")})->objectName(), [this] {
            // The results form is passed as a callback, so ShowResultsDataEntryClick decides
            // whether the modal form is opened at all.
            results::ShowResultsDataEntryClick(*m_dmod, [this] {
                results::TResultsForm form(*m_dmod, this);
                form.exec();
            });
        });

        // Class counts and the official report share their day counters for the whole run.
        const auto dayCounters = std::make_shared<results::DayCounters>();
        provide(QStringLiteral("ClassCountsPerDay1"), [this, dayCounters] {
            results::ClassCountsPerDayClick(*m_dmod, m_dmod->Trial().number(), *dayCounters, this);
        });
        provide(QStringLiteral("OfficialAGXReportCounts1"), [this, dayCounters] {
            results::OfficialAGXReportClick(*m_dmod, m_dmod->Trial().number(), *dayCounters, this);
        });

        // Submitting the results to AGX (Tasks).
        provide(QStringLiteral("ViaFloppyDisk1"), [this] { results::ViaFloppyDisk1Click(*m_dmod, this); });
        provide(QStringLiteral("ViaEmail1"), [this] { results::ViaEmail1Click(*m_dmod, this); });

        // Master lists, exhibitor index and text lists (Reports).
        const auto textList = [this](print::TextList list) {
            return [this, list] { print::TextListMenuClick(*m_dmod, list, this); };
        };
        const QString confirmations = QStringLiteral("List of Confirmations");
        const std::pair<QStringList, std::function<void()>> lists[] = {
            {{reports, QStringLiteral("Master Lists and Counts (Owners-Dogs)")},
             [this] { print::MasterListsMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{reports, catalogs, QStringLiteral("Exhibitor Index")},
             [this] { print::ExhibitorIndexMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{reports, QStringLiteral("List of Owners && Email Addresses")},
             [this] {
                 // The list leaves the entries in NAME order, checked in the Index menu.
                 print::TextListMenuClick(*m_dmod, print::TextList::OwnersEmail, this, [this] {
                     if (QAction* lastName = item(QStringLiteral("LastName1")))
                         lastName->trigger();
                 });
             }},
            {{reports, QStringLiteral("Email Addresses (Separated by Commas)")}, textList(print::TextList::EmailString)},
            {{reports, confirmations, QStringLiteral("Sent Via Email")}, textList(print::TextList::ConfirmationsSent)},
            {{reports, confirmations, QStringLiteral("NOT Sent Via Email")},
             textList(print::TextList::ConfirmationsNotSent)},
            {{reports, QStringLiteral("Volunteer Workers List")}, textList(print::TextList::Volunteers)},
            {{reports, QStringLiteral("Special Notes Listing")}, textList(print::TextList::SpecialNotes)},
        };
        for (const auto& [path, handler] : lists)
            provide(requiredItem(path)->objectName(), handler);

        // Label sheets (Labels) and the judges window's mailing labels.
        const auto labelSheets = [this](print::LabelMenu which) {
            return [this, which] {
                // The NAME order is restored only when the label command reports true.
                if (print::LabelsMenuClick(*m_dmod, which, this))
                    if (QAction* lastName = item(QStringLiteral("LastName1")))
                        lastName->trigger();
            };
        };
        provide(QStringLiteral("ExhibitorAddressLabels1"), labelSheets(print::LabelMenu::ExhibitorAddress));
        provide(QStringLiteral("ArmbandLabels1"), labelSheets(print::LabelMenu::Armband));
        provide(QStringLiteral("CheckinEnvelopeLabels1"), labelSheets(print::LabelMenu::Checkin));
        provide(QStringLiteral("ReturnAddressLabels1"), labelSheets(print::LabelMenu::ReturnAddress));
        provide(QStringLiteral("LabelPrinterCalibration1"), labelSheets(print::LabelMenu::Calibration));
        // The mailing-label command is registered on the judge form class rather than on an
        // instance, so it applies to every judge window.
        Tjudgeform::setMailingLabels([](TDmod& dmod, QWidget* parent) { print::JudgeLabelsClick(dmod, parent); });

        // High in trial (Tasks).
        provide(QStringLiteral("HITDetermination1"),
                [this] { results::HITDeterminationClick(*m_dmod, this, transfer::mergeDisksWindow); });

        // The premium mailing list (Databases); no trial needed.
        provide(QStringLiteral("PremiumMailingList1"), [this] { maillist::PremiumMailingListMenuClick(*m_dmod, this); });
        // The members-and-dogs browser: one window, kept, not modal.
        provide(QStringLiteral("MembersDogsReadOnly1"), [this] { entries::MembersDogsMenuClick(*m_dmod, this); });
        // The entry form's "Look Up ID" shows the same browser; the form is made anew for each trial.
        const auto joinLookUp = [this] {
            // A dynamic property on the panel serves as a once-only flag, so repeated activations
            // never stack duplicate connections. A newly installed panel lacks the flag and is
            // joined on the next activation.
            auto* panel = qobject_cast<TEntryPanel*>(m_entryPanel);
            if (!panel || panel->property("lookUpJoined").toBool())
                return;
            panel->setProperty("lookUpJoined", true);
            connect(panel, &TEntryPanel::lookUpIdRequested, this, [this] { entries::MembersDogsMenuClick(*m_dmod, this); });
        };
        connect(this, &TMainForm::formActivated, this, joinLookUp);
        joinLookUp();
        provide(QStringLiteral("MyMembersData1"), [this] { entries::MyMembersMenuClick(*m_dmod, this); });

        // Confirmation slips, the confirmation view and mail, the secretary's reports.
        const std::pair<QStringList, std::function<void()>> confirmationItems[] = {
            {{reports, QStringLiteral("Print Exhibitor Confirmation Slips")},
             [this] { print::PrintExhibitorSlipsMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{QStringLiteral("View"), QStringLiteral("View Confirmation Slip for Current Dog")},
             [this] { print::ViewConfirmationMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{QStringLiteral("Tools"), QStringLiteral("Nationals Confirmations By Record #")},
             [this] { print::NationalsConfirmationsMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{reports, QStringLiteral("Need Measurements (Official Report)")},
             [this] { print::NeedMeasurementsMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{reports, QStringLiteral("Entries for Worker Coordinator")},
             [this] { print::WorkerReportMenuClick(*m_dmod, m_dmod->Trial().number(), this); }},
            {{reports, QStringLiteral("Jr Handler Q Form")}, [this] { print::JrHandlerFormMenuClick(this); }},
        };
        for (const auto& [path, handler] : confirmationItems)
            provide(requiredItem(path)->objectName(), handler);
        // The entry form's Send button, once the form is there.
        const auto joinSend = [this] {
            auto* panel = qobject_cast<TEntryPanel*>(m_entryPanel);
            if (!panel || panel->property("confirmationSend").toBool())
                return;
            panel->setProperty("confirmationSend", true);
            // The Send button's handler is wrapped in guarded, the same as handlers attached
            // through provide.
            connect(panel, &TEntryPanel::sendRequested, this,
                    guarded([this] { print::SendConfirmationClick(*m_dmod, m_dmod->Trial().number(), this); }));
        };
        connect(this, &TMainForm::formActivated, this, joinSend);
        joinSend();

        // Fees and payments (Tasks), from the entry form's button for the current entry's owner.
        const auto currentOwner = [this] {
            const xbase::Table& e = m_dmod->TzDbf1;
            return e.isOpen() && !e.eof() && e.recNo() != 0 ? fees::memberOf(e.trimmed("mem_dog_id")) : QString();
        };
        provide(QStringLiteral("FeesAndPayments1"),
                [this, currentOwner] { entries::FeesAndPaymentsMenuClick(*m_dmod, this, currentOwner()); });
        provide(QStringLiteral("EntryFeesSetUp1"), [this] { entries::EntryFeesSetUpMenuClick(*m_dmod, this); });
        const auto joinFees = [this, currentOwner] {
            auto* panel = qobject_cast<TEntryPanel*>(m_entryPanel);
            if (!panel || panel->property("feesJoined").toBool())
                return;
            panel->setProperty("feesJoined", true);
            connect(panel, &TEntryPanel::feesRequested, this, guarded([this, currentOwner] {
                        entries::FeesAndPaymentsMenuClick(*m_dmod, this, currentOwner());
                    }));
        };
        connect(this, &TMainForm::formActivated, this, joinFees);
        joinFees();
        // Opening a trial after its late-fee date keeps the runs entered, so later scratches stay due.
        connect(&m_dmod->Trial(), &CurrentTrial::opened, this, [this] { runGuarded([this] { fees::bookAtClosing(*m_dmod); }); });
        // The treasurer's reports (Reports > Fees).
        provide(QStringLiteral("FeesSummary1"), [this] { print::FeesSummaryMenuClick(*m_dmod, this); });
        provide(QStringLiteral("BalancesDue1"), [this] { print::BalancesDueMenuClick(*m_dmod, this); });
        provide(QStringLiteral("PaymentsJournal1"), [this] { print::PaymentsJournalMenuClick(*m_dmod, this); });
    }
}

// A linear search of m_items by object name. It returns the first match, or nullptr when there is
// none.
QAction* TMainForm::item(const QString& objectName) const
{
    for (QAction* a : m_items)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

// Compares the exact caption text of the top-level menus, mnemonic ampersand included. It returns
// null when no caption matches or the match has no menu.
QMenu* TMainForm::menu(const QString& caption) const
{
    for (QAction* a : menuBar()->actions())
        if (a->text() == caption)
            return a->menu();
    return nullptr;
}

// Walks the menus one caption per level, skipping separators. For example, {"Reports", "Catalogs
// ", "Exhibitor Index"} goes Reports, then its Catalogs submenu, then the item. An empty list
// gives nullptr.
QAction* TMainForm::itemByPath(const QStringList& captions) const
{
    QList<QAction*> level = menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : captions) {
        found = nullptr;
        for (QAction* a : level)
            if (!a->isSeparator() && a->text() == caption) {
                found = a;
                break;
            }
        if (!found)
            return nullptr;
        // An item without a submenu leaves an empty next level, so any further caption fails and
        // the search returns nullptr.
        level = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

QAction* TMainForm::requiredItem(const QStringList& captions) const
{
    QAction* found = itemByPath(captions);
    // qFatal ends the program, so a caption path that does not match the menus is found as soon as
    // the window is built.
    if (!found)
        qFatal("Menu item not found: %s", qPrintable(captions.join(QStringLiteral(" > "))));
    return found;
}

// provide replaces any earlier handler rather than adding a second one. It also marks the item as
// provided, clears its pending flag, reapplies its stored hint, and recomputes the enabled states.
void TMainForm::provide(const QString& objectName, std::function<void()> handler)
{
    QAction* a = item(objectName);
    // The assert catches an unknown name in debug builds. In release builds the call just returns
    // and the item stays disabled.
    Q_ASSERT_X(a, "TMainForm::provide", qPrintable(objectName));
    if (!a)
        return;
    // The disconnect removes only this window's earlier connections to triggered, leaving other
    // receivers intact.
    disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, guarded(std::move(handler)));
    a->setProperty("pending", QVariant());
    a->setProperty("provided", true);
    const QString hint = a->property("hint").toString();
    setHint(a, hint.isEmpty() ? QString() : hint);
    refreshEnabled();
}

bool TMainForm::isProvided(const QAction* action) const
{
    return action->property("provided").toBool();
}

// An item is enabled only when it is provided and, if marked needsTrial, a trial is open. Menus
// marked needsTrial, both top-level and one level of submenus, follow m_trialOpen alone.
void TMainForm::refreshEnabled()
{
    for (QAction* a : std::as_const(m_items))
        a->setEnabled(isProvided(a) && (!a->property("needsTrial").toBool() || m_trialOpen));
    for (QAction* top : menuBar()->actions()) {
        if (!top->menu())
            continue;
        if (top->property("needsTrial").toBool())
            top->setEnabled(m_trialOpen);
        for (QAction* a : top->menu()->actions())
            if (a->menu() && a->property("needsTrial").toBool())
                a->setEnabled(m_trialOpen);
    }
}

// Only the checked index item is unchecked; the other checkable items keep their state. The panels
// are reset to their labels with no values.
void TMainForm::setNoTrialState()
{
    m_trialOpen = false;
    refreshEnabled();
    if (QAction* checked = m_indexGroup->checkedAction())
        checked->setChecked(false);
    m_pages->setCurrentWidget(m_picture);
    setStatusPanel(1, QStringLiteral("Show #"));
    setStatusPanel(2, QStringLiteral("Rec #"));
    setStatusPanel(3, QStringLiteral("Current Index ="));
}

// LastName1 is the default order. followTrial writes the status panels itself, and the HIT merge
// restores its saved texts.
void TMainForm::setTrialOpenState()
{
    m_trialOpen = true;
    refreshEnabled();
    item(QStringLiteral("LastName1"))->setChecked(true);
    m_pages->setCurrentWidget(m_entryPanel);
}

// Returns 0 when there is no data module, and entriesPath and trialFirstDate below return an empty
// string.
int TMainForm::trialNumber() const
{
    return m_dmod ? m_dmod->Trial().number() : 0;
}

QString TMainForm::entriesPath() const
{
    return m_dmod ? m_dmod->Trial().entriesPath() : QString();
}

QString TMainForm::trialFirstDate() const
{
    return m_dmod ? m_dmod->Trial().firstDateText() : QString();
}

// The lambda holds a reference to the trial, which lives in the data module.
void TMainForm::followTrial()
{
    const CurrentTrial& trial = m_dmod->Trial();
    connect(&trial, &CurrentTrial::opened, this, [this, &trial] {
        // The title shows the entries path with the platform's own separators.
        setWindowTitle(kProgramTitle + QStringLiteral(" - ") + QDir::toNativeSeparators(trial.entriesPath()));
        setTrialOpenState();
        setStatusPanel(1, QStringLiteral("Show # ") + trial.showDatesKey());
        setStatusPanel(3, QStringLiteral("Current Index = Last Name"));
        // trialOpened is emitted after the entry page is shown, so setupForTrial runs on the
        // visible panel.
        emit trialOpened();
    });
    connect(&trial, &CurrentTrial::closed, this, [this] {
        setNoTrialState();
        setWindowTitle(kProgramTitle);
        emit trialClosed();
    });
}

void TMainForm::installEntryPanel()
{
    // The panel is created without a parent; adding it to the stack in setEntryPanel gives it one.
    auto* panel = new TEntryPanel(m_dmod);
    setEntryPanel(panel);
    connect(panel, &TEntryPanel::statusText, this, &TMainForm::setStatusPanel);
    connect(this, &TMainForm::trialOpened, panel, guarded([this, panel] { panel->setupForTrial(m_dmod->Trial().number()); }));
    connect(this, &TMainForm::trialClosed, panel, guarded([panel] { panel->trialClosed(); }));
    connect(this, &TMainForm::formActivated, panel, guarded([panel] { panel->FormActivate(); }));
    // ArmbandExit: the armband right-aligned and the gate key in capitals; the same again
    // before every write of the form, which a tool button can start without leaving a field.
    panel->setArmbandExitHandler([panel] { armbands::normaliseEntryFields(panel->dmod()->TzDbf1, panel->digits()); });
    // The AGX ID check when the ID field is left, and what a save tells AGX and MyMembers.
    EntryValidation::attach(*panel);
    if (m_dmod) {
        // The table's update callback can outlive the panel. The QPointer turns null once the
        // panel is deleted, and the fields are normalised only while the panel's handlers are
        // attached.
        QPointer<TEntryPanel> form(panel);
        m_dmod->TzDbf1.onUpdateRecord([form](xbase::Table& t) {
            if (form && form->handlers().isAttached())
                armbands::normaliseEntryFields(t, form->digits());
        });
    }
}

// Panels are numbered from 1. For example, panel 3 is m_panels[2].
void TMainForm::setStatusPanel(int panel, const QString& text)
{
    Q_ASSERT(panel >= 1 && panel <= 3);
    m_panels[panel - 1]->setText(text);
}

QString TMainForm::statusPanel(int panel) const
{
    Q_ASSERT(panel >= 1 && panel <= 3);
    return m_panels[panel - 1]->text();
}

// Swaps the entry page and keeps it current if it was showing. The old widget is removed from the
// stack first, and its deletion waits for the event loop.
void TMainForm::setEntryPanel(QWidget* panel)
{
    const bool showing = m_pages->currentWidget() == m_entryPanel;
    m_pages->removeWidget(m_entryPanel);
    m_entryPanel->deleteLater();
    m_entryPanel = panel;
    m_pages->addWidget(panel);
    if (showing)
        m_pages->setCurrentWidget(panel);
}

void TMainForm::bringToFront()
{
    // Only the minimized bit is cleared, so a maximized window stays maximized.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

bool TMainForm::event(QEvent* event)
{
    // Menu and speed-bar hints go to the hint panel beside the three fixed panels.
    if (event->type() == QEvent::StatusTip) {
        // Returning true consumes the tip, so QMainWindow never puts it in the status bar's
        // temporary message, which would cover the fixed panels.
        m_hint->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Fires each time the window becomes active. This drives the panel's FormActivate and the join
    // lambdas in wireBuiltCommands.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit formActivated();
}

// The close is always accepted. Visible helper windows are closed first so that their own close
// handling runs.
void TMainForm::closeEvent(QCloseEvent* event)
{
    // The long-lived windows go with the main window (and save their places).
    for (QWidget* w : {static_cast<QWidget*>(m_calculator), static_cast<QWidget*>(m_calendar)})
        if (w->isVisible())
            w->close();
    event->accept();
}

void TMainForm::PrintSetup1Click()
{
    // Opens the printer setup dialog on the application's printer.
    Dialogs::current().printerSetup(applicationPrinter());
}

void TMainForm::Exit1Click()
{
    // Goes through closeEvent, so the helper windows close with the main window.
    close();
}
