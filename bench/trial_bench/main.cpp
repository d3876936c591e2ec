// trial_bench: the paperwork of the whole Nationals-size demo trial (1,500 entries, four
// days, four rings), step by step as the secretary runs it, every document printed to a
// PDF file:
//   before the trial: armband, check-in and exhibitor labels, confirmation slips, master
//     lists, the exhibitor index, the secretary reports and the text lists;
//   each day: table and exhibitor catalogues, small and big gate sheets, scribe sheets and
//     scribe labels, each built from the tables first as the print commands do;
//   results: every result typed through the row rules (the demo results filler: loads,
//     course times, placings), every group loaded again and placed, the counts and the Q
//     count, high in trial;
//   after: each day's class results printouts and ribbon labels, the counts and official
//     printouts, the H.I.T. award reports, the AGX files copied to a folder, the backup.
// Prints each step's wall time, processor time, pages and pages per second, the sums,
// and the peak memory. A day's documents are its steps before and after the results (its
// class results printouts and ribbons too). Targets: one day's documents under 30 s, the
// results side (loads, placings, counts, H.I.T.) under 5 s, peak memory under 500 MB
// (release build, run under `taskset -c 0,1`).
//
//   trial_bench [--entries N] [--folder DIR] [--keep] [--only TEXT]
//
// DIR (default: the current folder) must be on a disk, not tmpfs: syncs are part of it.
// --keep leaves the work folder with every PDF; --only runs only the steps whose name
// matches the pattern TEXT (for profiling one step; the results documents need the
// results typed first: --only 'typed|ribbon').

#include "benchsupport.h"

#include "data/catalogbuild.h"
#include "data/classkeys.h"
#include "data/dmod.h"
#include "data/tables.h"
#include "platform/printing/labeljob.h"
#include "platform/printing/reportdata.h"
#include "platform/printing/reportpreview.h"
#include "platform/printing/richtext.h"
#include "platform/printing/tablesources.h"
#include "platform/system/gendefs.h"
#include "platform/xbase/table.h"
#include "print/catalogreports.h"
#include "print/catalogrows.h"
#include "print/classlist.h"
#include "print/confirmation.h"
#include "print/confirmationslips.h"
#include "print/confirmforms.h"
#include "print/exhibcatalog.h"
#include "print/exhibindex.h"
#include "print/gatesheet.h"
#include "print/labellayouts.h"
#include "print/labelrows.h"
#include "print/labelstocks.h"
#include "print/masterlists.h"
#include "print/scribegather.h"
#include "print/scribelabels.h"
#include "print/scribesheet.h"
#include "print/secretaryreportforms.h"
#include "print/tablecatalog.h"
#include "print/textlists.h"
#include "results/agxdisk.h"
#include "results/agxreport.h"
#include "results/agxsubmission.h"
#include "results/classcounts.h"
#include "results/classgroup.h"
#include "results/classload.h"
#include "results/countsprint.h"
#include "results/demo/resultsfiller.h"
#include "results/hitawards.h"
#include "results/hitcalc.h"
#include "results/hitreports.h"
#include "results/placings.h"
#include "results/resultsprint.h"
#include "transfer/autobackup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Prefixes every abort message from fail and FailingPrompts.
constexpr const char* kBench = "trial_bench";

// The course-time fields a ribbon label reads, as the ribbon window hands them over.
const char* const kCourseFields[] = {"yards",   "time8",    "time16",  "time8_2", "time16_2",
                                     "time8_3", "time16_3", "e_time8", "e_time16"};

// One printed step row, kept so that the sums at the end can add pages, wall seconds and processor
// seconds per group.
struct Figure
{
    QString group;   // "before", "day N", "results", "after"
    QString name;
    int pages = 0;
    // Wall seconds of the step's work alone; the PDF page counting happens after the clock is
    // read.
    double seconds = 0;
    double cpu = 0;
};

// Runs named steps under a clock, skips those that --only excludes, hands out PDF paths and counts
// their pages once each step ends. The path list belongs to one step, while the counter runs
// across all of them.
class Steps
{
public:
    Steps(const bench::DemoFolder& folder, const QString& only) : m_folder(folder), m_only(only) {}

    // work writes its PDFs through pdf(); their pages are counted after the clock stops.
    void run(const QString& group, const QString& name, const std::function<void()>& work)
    {
        // Cleared before the --only test, so a skipped step never inherits the previous step's
        // paths.
        m_written.clear();
        // The --only text is compiled as a regular expression on each call and matched anywhere in
        // the step name, not the group. For example, 'typed|ribbon' matches "results typed,
        // placed" and every day's "ribbon labels".
        if (!m_only.isEmpty() && !name.contains(QRegularExpression(m_only)))
            return;
        QElapsedTimer timer;
        timer.start();
        const double cpu = bench::cpuSeconds();
        work();
        // Both clocks are read before the pages are counted, so reading the PDFs back is not in
        // the figures.
        Figure f{group, name, 0, timer.nsecsElapsed() / 1e9, bench::cpuSeconds() - cpu};
        for (const QString& path : m_written)
            f.pages += bench::pdfPages(path);
        std::printf("%-8s %-30s %5d pages %7.2f s (processor %6.2f s) %8.1f pages/s\n", qPrintable(group),
                    qPrintable(name), f.pages, f.seconds, f.cpu, f.pages ? f.pages / f.seconds : 0.0);
        // Flushed so each row shows as its step ends, even when stdout is piped.
        std::fflush(stdout);
        // Only steps that ran are appended, so the sums and targets cover just those steps.
        m_figures.append(f);
    }

    // A new PDF file's path in the work folder.
    QString pdf(const QString& name)
    {
        // Within a step the number rises by two per call, because both the step's path count and
        // the running counter grow. The first step's calls give 0, 2 and 4; after the clear, only
        // m_count carries the earlier calls forward.
        const QString path = m_folder.filePath(QStringLiteral("pdf/%1-%2.pdf").arg(m_written.size() + m_count++).arg(name));
        m_written.append(path);
        return path;
    }

    const QList<Figure>& figures() const { return m_figures; }

private:
    // Held by reference, so the DemoFolder must outlive Steps; main declares it first.
    const bench::DemoFolder& m_folder;
    QString m_only;
    QStringList m_written;
    // Counts every pdf() call of the whole run and is never reset.
    int m_count = 0;
    QList<Figure> m_figures;
};

// Ends the run with exit code 2 and the given text when a result the demo data should always
// produce is missing.
void check(bool ok, const QString& what)
{
    if (!ok)
        bench::fail(kBench, what);
}

// Each report gets its own high-resolution Letter PDF printer. The path doubles as the failure
// text, so an abort names the document.
void printReportTo(const QString& path, const ReportLayout& layout, const ReportData& data)
{
    QPrinter printer(QPrinter::HighResolution);
    bench::pdfPrinter(printer, path);
    check(printReport(printer, layout, data, PrintServices(), false) == JobOutcome::Completed, path);
}

// The default LabelRun is empty, so plain label runs have no before or after hooks.
void printLabelsTo(const QString& path, const QString& title, LabelLayout& layout, LabelSource& source,
                   const LabelRun& run = {})
{
    QPrinter printer(QPrinter::HighResolution);
    bench::pdfPrinter(printer, path);
    LabelJob job;
    job.title = title;
    job.askPrinter = false;
    check(printLabelSheets(printer, layout, &source, run, job, PrintServices()).outcome == JobOutcome::Completed, path);
}

// Portrait unless the caller says otherwise; only the notes list passes landscape.
void printTextTo(const QString& path, const QString& title, const QTextDocument& document,
                 QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    QPrinter printer(QPrinter::HighResolution);
    bench::pdfPrinter(printer, path);
    RichPrintOptions options;
    options.title = title;
    options.askPrinter = false;
    options.orientation = orientation;
    check(printRichText(printer, document, options, PrintServices()) == JobOutcome::Completed, path);
}

// Any outcome other than Completed aborts, with the file path as the message.
void document(const QString& path, const QString& title, const Document& doc)
{
    check(bench::drawToPdf(path, title, doc) == JobOutcome::Completed, path);
}

} // namespace

// Order matters: the platform is set before QApplication, the dialogs before the folder, and the
// untimed set-up before the steps. The steps then run before the trial, each day, results and
// after. Later steps read tables that earlier ones filled, such as the results that the ribbon
// labels and counts use.
int main(int argc, char* argv[])
{
    // Must run before the QApplication is constructed, since the platform is fixed then.
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Stays current for the whole of main. Its collected messages are counted in the final line
    // and added to the AGX failure text.
    bench::AnsweringDialogs dialogs;
    // With AgxData::Demo the members, dogs and judges tables are written, which DmodCreate needs
    // further down.
    const bench::DemoFolder folder(args, kBench, bench::AgxData::Demo);
    // pdf() only builds paths, so the subfolder they point into is made here.
    QDir(folder.path()).mkpath(QStringLiteral("pdf"));
    GenDefs gendefs(folder.folders().gendefs());
    gendefs.ini().writeString(QStringLiteral("ClubInfo"), QStringLiteral("ClubID"), QStringLiteral("C123"));

    // The set-up is timed only for the printed line; it is kept out of every sum and target.
    QElapsedTimer setUp;
    setUp.start();
    const data::DemoTrial trial = folder.writeTrial(args);
    TDmod dmod(folder.folders());
    dmod.DmodCreate();
    // The trial's tables are opened before the first step. Every step then finds them open, and
    // TzDbf1's record count on the next line is the number of entries printed.
    results::demo::openTrialForResults(dmod, trial);
    dmod.OpenJumpHts(trial.trial);
    const QString club = GenDefs().clubName();
    std::printf("trial %s: %u entries over %d days (set-up %.1f s, not timed)\n", qPrintable(trial.trial),
                dmod.TzDbf1.recordCount(), trial.days, setUp.elapsed() / 1000.0);

    // Any lookup question in the catalogue, scribe, class-key or course-time code ends the run,
    // since the demo trial should never need one.
    bench::FailingPrompts prompts(kBench);
    // Without --only the pattern is empty, which run() takes as "run every step".
    Steps steps(folder, bench::stringArg(args, QStringLiteral("--only"), QString()));
    const QString before = QStringLiteral("before");

    // ---- before the trial
    steps.run(before, QStringLiteral("armband labels"), [&] {
        // A fresh work table for each run; the check aborts when the fill produced no rows.
        xbase::Table work;
        dmod.OpenEmptyWorkTable(work, data::TableId::FullArm2);
        check(print::fillArmbandLabels(dmod.TzDbf1, work) > 0, QStringLiteral("no armband labels"));
        LabelLayout layout = print::armbandLabelLayout(print::labelStock(5160));
        // Rewound after the fill so the label source starts at the first row.
        work.first();
        TableLabelSource source(work);
        printLabelsTo(steps.pdf(QStringLiteral("armbands")), QStringLiteral("Armband Labels"), layout, source);
    });
    steps.run(before, QStringLiteral("check-in labels"), [&] {
        xbase::Table work;
        dmod.OpenEmptyWorkTable(work, data::TableId::VCheck);
        check(print::fillCheckinLabels(dmod.TzDbf1, work) > 0, QStringLiteral("no check-in labels"));
        LabelLayout layout = print::checkinLabelLayout(print::labelStock(5160));
        work.first();
        TableLabelSource source(work);
        LabelRun run;
        // The hook sets the check-in dogs read from work at its current position and always
        // prints; afterPrint clears them again.
        run.beforePrint = [&work](LabelLayout& l) {
            print::setCheckinDogs(l, print::checkinDogs(work));
            return BeforePrint::Print;
        };
        run.afterPrint = [](LabelLayout& l) { print::setCheckinDogs(l, {}); };
        printLabelsTo(steps.pdf(QStringLiteral("checkin")), QStringLiteral("Check-In Labels"), layout, source, run);
        // Leaves the entries table on its first row for the steps after this one.
        dmod.TzDbf1.first();
    });
    steps.run(before, QStringLiteral("exhibitor labels"), [&] {
        LabelLayout layout = print::exhibitorLabelLayout(print::labelStock(5160));
        xbase::Table& entries = dmod.TzDbf1;
        // The tag is saved here and restored at the end, so later steps see the entries in the
        // order they had before.
        const QString tag = entries.currentTag();
        entries.setCurrentTag(QStringLiteral("NAME"));
        entries.first();
        TableLabelSource source(entries);
        print::UniqueOwners owners;
        LabelRun run;
        // Rows that UniqueOwners refuses are skipped rather than printed.
        run.beforePrint = [&](LabelLayout&) { return owners.take(entries) ? BeforePrint::Print : BeforePrint::Skip; };
        printLabelsTo(steps.pdf(QStringLiteral("exhibitors")), QStringLiteral("Exhibitor Labels"), layout, source, run);
        entries.setCurrentTag(tag);
        entries.first();
    });
    // Read once, outside any step, so it is untimed. Both slip steps need the trial's ShowDates
    // row.
    const std::optional<print::ConfirmationTrial> confirmTrial = print::confirmationTrial(dmod, trial.number);
    check(confirmTrial.has_value(), QStringLiteral("no ShowDates row"));
    const print::ConfirmationSettings settings = print::ConfirmationSettings::read(GenDefs());
    // One loop makes two steps; the kind picks the step name, the file name and the slip layout.
    for (const print::SlipKind kind : {print::SlipKind::Exhibitor, print::SlipKind::Nationals}) {
        const bool exhibitor = kind == print::SlipKind::Exhibitor;
        steps.run(before, exhibitor ? QStringLiteral("confirmation slips") : QStringLiteral("special confirmations"), [&] {
            xbase::Table& entries = dmod.TzDbf1;
            const QString tag = entries.currentTag();
            // The tag is cleared so the slips run over the entries with no index order set.
            entries.setCurrentTag(QString());
            entries.first();
            LabelLayout layout = print::slipLayout(kind);
            print::SlipSource source(entries, *confirmTrial);
            const LabelRun run = print::slipRun(source, kind, *confirmTrial, settings);
            printLabelsTo(steps.pdf(exhibitor ? QStringLiteral("slips") : QStringLiteral("special")),
                          QStringLiteral("Confirmations"), layout, source, run);
            entries.setCurrentTag(tag);
            entries.first();
        });
    }
    const print::MasterListTitle masterTitle{print::weekdayDateText(trial.firstDate), club};
    // Each call reopens ShowDates and returns a cursor already sought to the trial's row; a failed
    // seek aborts.
    const auto showDates = [&] {
        dmod.OpenShowDates();
        xbase::ScanCursor dates = dmod.ShowDates.scan();
        dates.setCurrentTag(QStringLiteral("SHOWNUM"));
        check(dates.seek(data::ShowDatesKey(trial.number)), QStringLiteral("no ShowDates row"));
        return dates;
    };
    steps.run(before, QStringLiteral("master lists (3)"), [&] {
        const xbase::ScanCursor dates = showDates();
        // Built from two orders: the ARMBAND tag for the first list, and the namearm tag for the
        // two owner-based lists.
        const QList<print::MasterEntry> byArmband = print::masterEntries(dmod.TzDbf1, QStringLiteral("ARMBAND"), dates);
        const QList<print::MasterEntry> byOwner = print::masterEntries(dmod.TzDbf1, QStringLiteral("namearm"), dates);
        document(steps.pdf(QStringLiteral("master-armband")), QStringLiteral("Master List"),
                 [&](Canvas& c) { print::drawDogsByArmband(c, byArmband, masterTitle); });
        document(steps.pdf(QStringLiteral("master-owners")), QStringLiteral("Master List"),
                 [&](Canvas& c) { print::drawOwnersList(c, byOwner, masterTitle); });
        document(steps.pdf(QStringLiteral("master-by-owner")), QStringLiteral("Master List"),
                 [&](Canvas& c) { print::drawDogsByOwner(c, byOwner, trial.days, masterTitle); });
    });
    steps.run(before, QStringLiteral("exhibitor index"), [&] {
        const QList<print::ExhibitorGroup> groups = print::exhibitorGroups(dmod.TzDbf1, dmod.Members);
        const QString dates = print::exhibitorDatesText(trial.firstDate, trial.days);
        document(steps.pdf(QStringLiteral("exhibitor-index")), QStringLiteral("Exhibitor Index"),
                 [&](Canvas& c) { print::drawExhibitorIndex(c, groups, club, dates, print::ExhibitorIndexOptions()); });
        // Rewinds the entries table for the steps that follow.
        dmod.TzDbf1.first();
    });
    // Returns a show callback that writes each report it is handed to a new PDF. The name is
    // captured by value, because the outer lambda's parameter is gone once it returns.
    const auto reportShow = [&](const QString& name) {
        return [&steps, name](const ReportLayout& layout, const ReportData& data) {
            printReportTo(steps.pdf(name), layout, data);
        };
    };
    steps.run(before, QStringLiteral("measurement report"), [&] {
        print::NeedMeasurementsMenuClick(dmod, trial.number, nullptr, reportShow(QStringLiteral("measurement")));
    });
    steps.run(before, QStringLiteral("worker report"), [&] {
        print::WorkerReportMenuClick(dmod, trial.number, nullptr, reportShow(QStringLiteral("worker")));
    });
    steps.run(before, QStringLiteral("text lists (4)"), [&] {
        // One cursor in NAME order serves all four lists. The document is cleared between them, so
        // each PDF holds one list.
        xbase::ScanCursor records = dmod.TzDbf1.scan();
        QTextDocument doc;
        records.setCurrentTag(QStringLiteral("NAME"));
        print::buildOwnersEmailList(doc, records);
        printTextTo(steps.pdf(QStringLiteral("owners-email")), QStringLiteral("Owners"), doc);
        doc.clear();
        print::buildConfirmationList(doc, records, false);
        printTextTo(steps.pdf(QStringLiteral("confirmations")), QStringLiteral("Confirmations"), doc);
        doc.clear();
        print::buildVolunteerList(doc, records);
        printTextTo(steps.pdf(QStringLiteral("volunteers")), QStringLiteral("Volunteers"), doc);
        doc.clear();
        print::buildNotesList(doc, records);
        printTextTo(steps.pdf(QStringLiteral("notes")), QStringLiteral("Notes"), doc, QPageLayout::Landscape);
    });

    // ---- each day
    for (int day = 1; day <= trial.days; ++day) {
        // Each day is its own group, so the sums give that day's total, which is compared with the
        // 30 s target. The after-document steps reuse the same group name.
        const QString group = QStringLiteral("day %1").arg(day);
        const QString dayText = QString::number(day);
        // Day 1 is the trial's first date; day 2 is the next calendar day.
        const QDate date = trial.firstDate.addDays(day - 1);
        const QString dateText = print::weekdayDateText(date);
        QStringList classKeys, gateKeys;
        // The same run-order rows are read twice: keys in ClassKey form for the catalogues and
        // scribe work, and in GateKey form for the gate sheets.
        const QList<print::ClassItem> classItems = print::dayClassItems(dmod.RunOrder, dayText, print::ClassKey);
        for (const print::ClassItem& item : classItems)
            classKeys << item.key;
        for (const print::ClassItem& item : print::dayClassItems(dmod.RunOrder, dayText, print::GateKey))
            gateKeys << item.key;
        // Called inside each step that needs the catalogue, so the table catalogue, exhibitor
        // catalogue and scribe labels each time their own rebuild. A build that does not complete
        // aborts.
        const auto buildCatalog = [&] {
            dmod.OpenCatalog(trial.trial);
            check(data::BuildCatalog(dmod, prompts, trial.trial, dayText) == data::BuildResult::Complete,
                  QStringLiteral("catalogue build stopped"));
        };
        steps.run(group, QStringLiteral("table catalogue"), [&] {
            buildCatalog();
            const QList<print::CatalogRow> rows = print::catalogDayRows(dmod.Catalog, dayText, QStringLiteral("TABLEKEY"));
            document(steps.pdf(QStringLiteral("table-%1").arg(day)), QStringLiteral("Table Catalog"),
                     [&](Canvas& c) { print::drawTableCatalog(c, rows, classKeys, club, std::nullopt); });
        });
        steps.run(group, QStringLiteral("exhibitor catalogue"), [&] {
            buildCatalog();
            const QList<print::CatalogRow> rows = print::catalogDayRows(dmod.Catalog, dayText, QStringLiteral("CATKEY"));
            document(steps.pdf(QStringLiteral("exhibitor-%1").arg(day)), QStringLiteral("Exhibitor Catalog"),
                     [&](Canvas& c) { print::drawExhibitorCatalog(c, rows, classKeys, dateText, club, true); });
        });
        // Two steps per day, one for each gate layout, each filling vGate from scratch.
        for (const print::GateLayout kind : {print::GateLayout::Small, print::GateLayout::Big}) {
            const bool small = kind == print::GateLayout::Small;
            steps.run(group, small ? QStringLiteral("gate sheets, small") : QStringLiteral("gate sheets, big"), [&] {
                xbase::Table vGate;
                dmod.OpenDefined(vGate, data::TableId::vGate);
                // Emptied before the fill, so each layout prints only this day's gate groups.
                vGate.zap();
                // One ClassKeys is made per step and shared by every gate group of the day.
                data::ClassKeys keys(dmod, prompts);
                {
                    // The batch is scoped so it ends before the report reads vGate.
                    xbase::WriteBatch batch(vGate);
                    for (const QString& key : gateKeys)
                        print::appendGateGroup(dmod, keys, vGate, day, key);
                }
                printReportTo(steps.pdf(QStringLiteral("gate-%1-%2").arg(small ? "small" : "big").arg(day)),
                              print::gateSheetLayout(kind, dateText, club), print::gateSheetData(vGate));
            });
        }
        steps.run(group, QStringLiteral("scribe sheets"), [&] {
            // vScribe is made on the first day that needs it; later days reuse the open table.
            if (!dmod.vScribe.isOpen())
                dmod.NewVScribe();
            {
                // Scoped like the gate batch, so it closes before Scribe is gathered from vScribe.
                xbase::WriteBatch batch(dmod.vScribe);
                check(data::BuildScribe(dmod, prompts, day, QStringLiteral("All"), trial.trial) == data::BuildResult::Complete,
                      QStringLiteral("scribe build stopped"));
            }
            dmod.OpenScribe();
            const print::GatherResult gathered =
                print::gatherScribeSheets(dmod.vScribe, dmod.Scribe, classItems, print::SheetList::LevelGroups,
                                          date.toString(QStringLiteral("MM/dd/yyyy")));
            // Zero gathered sheets aborts, so an empty PDF never passes as a day's scribe sheets.
            check(gathered.count > 0, QStringLiteral("no scribe sheets"));
            printReportTo(steps.pdf(QStringLiteral("scribe-%1").arg(day)), print::scribeSheetLayout(),
                          print::scribeSheetData(dmod.Scribe));
        });
        steps.run(group, QStringLiteral("scribe labels"), [&] {
            buildCatalog();
            dmod.OpenScribe();
            const print::GatherResult gathered =
                print::gatherScribeLabels(dmod.Catalog, dmod.Scribe, classItems, print::LabelList::LevelGroups);
            check(gathered.count > 0, QStringLiteral("no scribe labels"));
            // The tag is cleared and the table rewound, so the labels come in record order from
            // the first row.
            dmod.Scribe.setCurrentTag({});
            dmod.Scribe.first();
            LabelLayout layout = print::scribeLabelLayout(date.toString(QStringLiteral("MM/dd/yyyy")), print::labelStock(5160));
            TableLabelSource source(dmod.Scribe);
            printLabelsTo(steps.pdf(QStringLiteral("scribe-labels-%1").arg(day)), QStringLiteral("Scribe Sheet Labels"),
                          layout, source);
        });
    }

    // ---- results
    const QString resultsGroup = QStringLiteral("results");
    // Every load question aborts, since loading the demo results should never ask to retain
    // results or to remove scratched rows. The bool lambdas never return, because fail is
    // [[noreturn]].
    results::LoadQuestions questions;
    questions.lookups = &prompts;
    questions.retainResults = [](const QString& text) -> bool { bench::fail(kBench, text); };
    questions.removeScratched = [](const QList<results::ScratchedRow>&) -> bool {
        bench::fail(kBench, QStringLiteral("scratched rows"));
    };
    const auto placingFault = [](const QString& m) { bench::fail(kBench, m); };
    int typed = 0;
    // The typed row count is kept for the summary line after the sums.
    steps.run(resultsGroup, QStringLiteral("results typed, placed"), [&] {
        typed = results::demo::fillTrialResults(dmod).rows;
    });
    // The groups are gathered between steps, untimed, and indexed by day minus one. The
    // after-document steps reuse them.
    QList<QList<results::ClassGroup>> dayGroups;
    for (int day = 1; day <= trial.days; ++day)
        dayGroups.append(results::demo::dayGroups(dmod, QString::number(day)));
    // Each group is loaded, shown and placed again. Results is flushed once after all groups, so
    // the writes fall inside this step's time.
    steps.run(resultsGroup, QStringLiteral("loaded again, placed"), [&] {
        for (const QList<results::ClassGroup>& groups : dayGroups) {
            for (const results::ClassGroup& g : groups) {
                results::loadClassGroup(dmod, g, questions);
                results::showClassGroup(dmod, g);
                results::CalculatePlacings(dmod, placingFault);
            }
        }
        dmod.Results.flush();
    });
    // Declared outside the step because the Q counts stored here feed the counts printouts later.
    results::DayCounters counters;
    steps.run(resultsGroup, QStringLiteral("counts, Q count"), [&] {
        dmod.OpenLevGroup(trial.trial);
        results::buildCounts(dmod, trial.number, counters);
        dmod.OpenAGXreport(trial.trial);
        // The report rows are ensured before the Q counts are stored into them; storeQCounts must
        // return an empty list, or the run aborts.
        results::ensureReportRows(dmod.AGXreport, trial.days, {trial.number, trial.firstDate, GenDefs().clubIdAsStored()});
        counters.qs = results::countQs(dmod.Results, trial.days);
        check(results::storeQCounts(dmod.AGXreport, counters.qs, trial.days).isEmpty(), QStringLiteral("Q counts not stored"));
    });
    int hitDogs = 0;
    steps.run(resultsGroup, QStringLiteral("high in trial"), [&] {
        results::HitQuestions hitQuestions;
        // A missing time or course time aborts, because the demo filler types them all.
        hitQuestions.noTime = [](const QString& text) { bench::fail(kBench, text); };
        hitQuestions.askCourseTime = [](const xbase::RecordView& row,
                                        const results::SctFieldPair&) -> std::optional<results::HitQuestions::Times> {
            bench::fail(kBench, QStringLiteral("missing course time ") + row.trimmed(QStringLiteral("classname")));
        };
        // The work tables are filled first, since calculateHit reads them. Anything other than
        // Done aborts, and the dog count goes to the summary line.
        results::fillHitWorkTables(dmod);
        const results::HitResult hit = results::calculateHit(dmod, hitQuestions);
        check(hit.outcome == results::HitOutcome::Done, QStringLiteral("H.I.T. not done"));
        hitDogs = hit.dogs;
    });

    // ---- after: results documents
    for (int day = 1; day <= trial.days; ++day) {
        const QString group = QStringLiteral("day %1").arg(day);
        // The same groups that were loaded and placed in the results steps.
        const QList<results::ClassGroup>& groups = dayGroups.at(day - 1);
        steps.run(group, QStringLiteral("class results printouts"), [&] {
            for (const results::ClassGroup& g : groups) {
                // Each group is shown before its rows are read, so the rows and course times come
                // from that group.
                results::showClassGroup(dmod, g);
                results::ClassResultRows input = results::classResultRows(dmod, g);
                results::findCourseTimes(dmod, prompts, input, std::nullopt);
                // The key is simplified and its spaces replaced, so a key such as " Jumpers  20 "
                // gives the file name part "Jumpers_20".
                document(steps.pdf(QStringLiteral("results-%1-%2").arg(day).arg(g.key().simplified().replace(' ', '_'))),
                         QStringLiteral("Class Results"),
                         [&](Canvas& c) { results::drawClassResults(c, input, club, std::nullopt); });
            }
        });
        steps.run(group, QStringLiteral("ribbon labels"), [&] {
            dmod.OpenVRibbons();
            xbase::Table& ribbons = dmod.VRibbons;
            // Emptied once per day, then filled from each group in turn, so one label run covers
            // the whole day.
            ribbons.zap();
            for (const results::ClassGroup& g : groups) {
                results::showClassGroup(dmod, g);
                // Gives nullopt when FindSCT fails. When SCTInfo is at eof or on record 0, every
                // course field maps to an empty string; otherwise each field maps to that record's
                // text.
                const print::CourseTimes courseTimes = [&](const QString& level) -> std::optional<QHash<QString, QString>> {
                    if (!data::FindSCT(dmod, prompts, g.day, g.classname, g.round, level))
                        return std::nullopt;
                    const xbase::Table& sct = dmod.SCTInfo;
                    const bool found = !sct.eof() && sct.recNo() != 0;
                    QHash<QString, QString> times;
                    for (const char* field : kCourseFields)
                        times.insert(QString::fromLatin1(field), found ? sct.text(field) : QString());
                    return times;
                };
                print::fillRibbons(dmod.Results, ribbons, {}, courseTimes);
            }
            LabelLayout layout = print::ribbonLabelLayout(print::labelStock(5160));
            ribbons.first();
            TableLabelSource source(ribbons);
            LabelRun run;
            // Before each label, the class, yards and sct are taken from the ribbon row at the
            // source's position.
            run.beforePrint = [&ribbons](LabelLayout& l) {
                print::setRibbonClass(l, ribbons.text("class"), ribbons.text("yards"), ribbons.text("sct"));
                return BeforePrint::Print;
            };
            printLabelsTo(steps.pdf(QStringLiteral("ribbons-%1").arg(day)), QStringLiteral("Ribbon Labels"), layout, source, run);
        });
    }
    const QString after = QStringLiteral("after");
    const results::TrialFacts facts{trial.number, trial.days, trial.firstDate};
    steps.run(after, QStringLiteral("counts, official report"), [&] {
        // Two documents, the counts printout first and then the official one, both built from the
        // counters stored in the results step.
        for (const bool official : {false, true}) {
            const results::CountsPrintout printout = results::countsPrintout(dmod, facts, counters, official);
            document(steps.pdf(official ? QStringLiteral("official") : QStringLiteral("counts")),
                     results::countsTitle(printout), [&](Canvas& c) { results::drawCountsPrintout(c, printout); });
        }
    });
    // The standard awards are picked once, then printed for place 1 and place 2 through a filter,
    // with high or reserve shading.
    steps.run(after, QStringLiteral("H.I.T. award reports"), [&] {
        const QString header = results::hitReportHeader(dmod);
        xbase::Table& rep = dmod.vhitrep;
        results::pickStandardAwards(dmod);
        for (const int place : {1, 2}) {
            // Cleared before each new filter, so only one place condition applies at a time.
            rep.clearFilter();
            rep.setFilter(QStringLiteral("place=%1").arg(place));
            rep.first();
            printReportTo(steps.pdf(QStringLiteral("hit-standard-%1").arg(place)),
                          results::hitStandardLayout(header, QStringLiteral("High In Standard Awards"),
                                                     place == 1 ? results::kHighShading : results::kReserveShading),
                          results::hitReportData(dmod));
        }
        // Cleared again so the games awards and their report are not limited to place 2.
        rep.clearFilter();
        results::pickGamesAwards(dmod, 3);
        rep.first();
        printReportTo(steps.pdf(QStringLiteral("hit-games")), results::hitGamesLayout(header, results::kGamesShading),
                      results::hitReportData(dmod));
    });
    steps.run(after, QStringLiteral("AGX files"), [&] {
        const results::SubmissionFiles files = results::submissionFiles(dmod);
        results::DiskTransfer transfer;
        transfer.folder = folder.filePath(QStringLiteral("agx"));
        QDir().mkpath(transfer.folder);
        // The third name is "Updates" only when the submission has updates; otherwise it is empty.
        transfer.typedNames = {files.resultsName, files.sctName, files.hasUpdates ? QStringLiteral("Updates") : QString()};
        // On failure the abort text carries every dialog message collected so far.
        check(results::transferToDisk(dmod, transfer) == results::DiskOutcome::Done,
              QStringLiteral("AGX files not written: ") + dialogs.messages.join(QStringLiteral(" / ")));
        // Results and SCTInfo are reopened before the backup step that follows.
        dmod.OpenResults(trial.trial);
        dmod.OpenSCTInfo(trial.trial);
    });
    steps.run(after, QStringLiteral("backup"), [&] {
        const transfer::AutoBackupOutcome out = transfer::autoBackupTrial(dmod, trial.number, 10);
        check(out.what == transfer::AutoBackupOutcome::Written, QStringLiteral("no backup written"));
    });

    // ---- sums
    struct Sum
    {
        int pages = 0;
        double seconds = 0;
        double cpu = 0;
    };
    // A QMap keeps the groups in name order, so the sums print as after, before, day 1, day 2, and
    // so on, then results.
    QMap<QString, Sum> sums;
    Sum total;
    for (const Figure& f : steps.figures()) {
        Sum& s = sums[f.group];
        s.pages += f.pages;
        s.seconds += f.seconds;
        s.cpu += f.cpu;
        total.pages += f.pages;
        total.seconds += f.seconds;
        total.cpu += f.cpu;
    }
    std::printf("\n%d results rows typed, %d H.I.T. dogs, %lld messages answered\n", typed, hitDogs,
                static_cast<long long>(dialogs.messages.size()));
    bool ok = true;
    double worstDay = 0;
    double worstDayCpu = 0;
    // The slowest day is the largest sum among groups whose name starts with "day". Those sums
    // include the day's after-documents, because those steps share the group name.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        std::printf("%-8s %-30s %5d pages %7.2f s (processor %6.2f s) %8.1f pages/s\n", qPrintable(it.key()), "together",
                    it.value().pages, it.value().seconds, it.value().cpu,
                    it.value().pages ? it.value().pages / it.value().seconds : 0.0);
        if (it.key().startsWith(QStringLiteral("day"))) {
            worstDay = std::max(worstDay, it.value().seconds);
            worstDayCpu = std::max(worstDayCpu, it.value().cpu);
        }
    }
    // value() gives a zero Sum when --only skipped every results step, so the results target then
    // passes.
    const double resultsSide = sums.value(resultsGroup).seconds;
    const double peak = bench::peakMemoryMb();
    std::printf("%-8s %-30s %5d pages %7.2f s (processor %6.2f s) %8.1f pages/s\n", "total", "", total.pages,
                total.seconds, total.cpu, total.pages ? total.pages / total.seconds : 0.0);
    // On a shared machine the processor times say what the program needs; the wall times
    // what the user waited.
    std::printf("slowest day's documents %.2f s (processor %.2f s; target 30 s) %s\n", worstDay, worstDayCpu,
                worstDay < 30 ? "ok" : "MISSED");
    std::printf("results side %.2f s (processor %.2f s; target 5 s) %s\n", resultsSide,
                sums.value(resultsGroup).cpu, resultsSide < 5 ? "ok" : "MISSED");
    std::printf("peak memory %.1f MB (target 500 MB) %s\n", peak, peak < 500 ? "ok" : "MISSED");
    // Only the wall times and the peak memory decide the exit code; any target missed returns 1.
    ok = worstDay < 30 && resultsSide < 5 && peak < 500;
    return ok ? 0 : 1;
}
