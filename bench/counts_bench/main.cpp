// counts_bench: the class counts and the official report of the Nationals-size demo trial
// (1,500 entries over four days) with every result filled by the demo results filler.
// Timed: the counts build (Counts written and synced), the Q count (with each day's
// qcount stored) and the official printout to PDF. Target: all three under 0.5 s in a
// release build (run under `taskset -c 0,1`, QT_QPA_PLATFORM=offscreen).
//
//   counts_bench [--entries N] [--folder DIR] [--keep]
//
// DIR (default: the current folder) must be on a disk, not tmpfs: syncs are part of it.
// --keep leaves the folder with the PDF (official.pdf).

#include "benchsupport.h"

#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "platform/printing/printjob.h"
#include "platform/system/gendefs.h"
#include "results/agxreport.h"
#include "results/classcounts.h"
#include "results/countsprint.h"
#include "results/demo/resultsfiller.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int entries = bench::intArg(args, QStringLiteral("--entries"), 1500);
    const bench::DemoFolder folder(args, "counts_bench");
    const ProgramFolders& folders = folder.folders();

    QElapsedTimer timer;
    timer.start();
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = entries});
    TDmod dmod(folders);
    results::demo::openTrialForResults(dmod, trial);
    const results::demo::FillCounts filled = results::demo::fillTrialResults(dmod);
    std::printf("trial %s: %d entries, %d days, %d results rows typed (set-up %.1f s, not timed)\n",
                qPrintable(trial.trial), entries, trial.days, filled.rows, timer.elapsed() / 1000.0);

    dmod.OpenLevGroup(trial.trial);
    results::DayCounters counters;

    timer.restart();
    results::buildCounts(dmod, trial.number, counters);
    const qint64 buildMs = timer.elapsed();
    std::printf("counts build:       %5lld ms  (%u Counts rows; runs per day %d %d %d %d, dogs %d %d %d %d)\n",
                buildMs, dmod.Counts.recordCount(), counters.runs[0], counters.runs[1], counters.runs[2],
                counters.runs[3], counters.dogs[0], counters.dogs[1], counters.dogs[2], counters.dogs[3]);

    dmod.OpenAGXreport(trial.trial);
    results::ensureReportRows(dmod.AGXreport, trial.days, {trial.number, trial.firstDate, GenDefs().clubIdAsStored()});
    timer.restart();
    counters.qs = results::countQs(dmod.Results, trial.days);
    const QList<int> notStored = results::storeQCounts(dmod.AGXreport, counters.qs, trial.days);
    const qint64 qMs = timer.elapsed();
    std::printf("Q count:            %5lld ms  (%u results rows; Q's per day %d %d %d %d%s)\n", qMs,
                dmod.Results.recordCount(), counters.qs[0], counters.qs[1], counters.qs[2], counters.qs[3],
                notStored.isEmpty() ? "" : ", some not stored");

    const results::TrialFacts facts{trial.number, trial.days, trial.firstDate};
    const QString pdf = folder.filePath(QStringLiteral("official.pdf"));
    timer.restart();
    const results::CountsPrintout printout = results::countsPrintout(dmod, facts, counters, true);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    JobRequest request;
    request.title = results::countsTitle(printout);
    request.askPrinter = false;
    const JobOutcome outcome = printDocument(
        printer, request, [&printout](Canvas& c) { results::drawCountsPrintout(c, printout); }, PrintServices{});
    const qint64 printMs = timer.elapsed();
    std::printf("official printout:  %5lld ms  (%lld bytes of PDF%s)\n", printMs, QFileInfo(pdf).size(),
                outcome == JobOutcome::Completed ? "" : ", NOT completed");

    const qint64 total = buildMs + qMs + printMs;
    std::printf("total:              %5lld ms  (target 500 ms)%s\n", total, total < 500 ? "" : "  OVER");
    if (args.contains(QStringLiteral("--keep")))
        std::printf("kept: %s\n", qPrintable(pdf));
    return outcome == JobOutcome::Completed ? 0 : 1;
}
