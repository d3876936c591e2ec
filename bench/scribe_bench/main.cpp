// scribe_bench: the scribe sheets of every dog of the busiest day of the Nationals-size demo
// trial (1,500 entries, four days, four rings), printed to a PDF file: BuildScribe, the
// gather of every class into Scribe, the snapshot and the render, each timed. Prints rows,
// pages, seconds and pages per second, and checks the page count (two sheets a page).
// Target: at least 500 pages per second end to end on two processors (run under
// `taskset -c 0,1`, QT_QPA_PLATFORM=offscreen, release build).
//
//   scribe_bench [--entries N] [--folder DIR] [--keep]
//
// --keep leaves the work folder (trial files and scribe.pdf) in place and prints its path.

#include "benchsupport.h"

#include "data/catalogbuild.h"
#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "data/lookupprompts.h"
#include "platform/printing/recordingcanvas.h"
#include "platform/printing/reportpreview.h"
#include "platform/xbase/table.h"
#include "print/classlist.h"
#include "print/scribegather.h"
#include "print/scribesheet.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>

namespace {

double since(QElapsedTimer& timer)
{
    const double s = timer.nsecsElapsed() / 1e9;
    timer.restart();
    return s;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int entries = bench::stringArg(args, QStringLiteral("--entries"), QStringLiteral("1500")).toInt();
    const bench::DemoFolder folder(args, "scribe_bench");
    const ProgramFolders& folders = folder.folders();
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = entries});
    TDmod dmod(folders);
    dmod.OpenShowDates();
    dmod.SetTrialDateKeyFromText(trial.firstDate.toString(QStringLiteral("MM/dd/yyyy")));
    dmod.OpenTzDbf1(trial.entriesPath);
    dmod.OpenRunOrder(trial.trial);
    dmod.OpenJumpHts(trial.trial);
    bench::FailingPrompts prompts("scribe_bench");
    const auto build = [&](int day) {
        if (!dmod.vScribe.isOpen())
            dmod.NewVScribe();
        xbase::WriteBatch batch(dmod.vScribe);
        if (data::BuildScribe(dmod, prompts, day, QStringLiteral("All"), trial.trial) != data::BuildResult::Complete)
            std::exit(2);
    };
    // The busiest day: the most sheets.
    int busiest = 1;
    quint32 most = 0;
    for (int day = 1; day <= trial.days; ++day) {
        build(day);
        if (dmod.vScribe.recordCount() > most) {
            most = dmod.vScribe.recordCount();
            busiest = day;
        }
    }

    QElapsedTimer total, step;
    total.start();
    step.start();
    build(busiest);
    const double buildSeconds = since(step);
    const QList<print::ClassItem> items = print::dayClassItems(dmod.RunOrder, QString::number(busiest), print::ClassKey);
    dmod.OpenScribe();
    const print::GatherResult gathered = print::gatherScribeSheets(
        dmod.vScribe, dmod.Scribe, items, print::SheetList::LevelGroups,
        trial.firstDate.addDays(busiest - 1).toString(QStringLiteral("MM/dd/yyyy")));
    const double gatherSeconds = since(step);
    const ReportData data = print::scribeSheetData(dmod.Scribe);
    const double snapshotSeconds = since(step);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("scribe.pdf"));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const ReportLayout layout = print::scribeSheetLayout();
    const JobOutcome outcome = printReport(printer, layout, data, PrintServices(), false);
    const double renderSeconds = since(step);
    const double seconds = total.nsecsElapsed() / 1e9;

    const int rows = data.rowCount();
    const int expected = (rows + 1) / 2;
    const QSizeF page = layout.printableUnits();
    RecordingCanvas counted(page.width(), page.height());
    renderReport(counted, layout, data);
    QFile pdf(folder.filePath("scribe.pdf"));
    std::printf("trial %s: %d entries, day %d: %lld classes, %d sheets (%lld warnings)\n", qPrintable(trial.trial),
                entries, busiest, static_cast<long long>(items.size()), rows,
                static_cast<long long>(gathered.warnings.size()));
    std::printf("BuildScribe %.2f s, gather %.2f s, snapshot %.2f s, render %.2f s (PDF %lld bytes)\n", buildSeconds,
                gatherSeconds, snapshotSeconds, renderSeconds, static_cast<long long>(pdf.size()));
    std::printf("%d pages in %.2f s: %.1f pages/s (target 500)\n", expected, seconds, expected / seconds);
    if (counted.pageCount() != expected) {
        std::fprintf(stderr, "scribe_bench: %d pages drawn, %d expected\n", counted.pageCount(), expected);
        return 1;
    }
    if (outcome != JobOutcome::Completed || gathered.count != rows || rows != int(dmod.vScribe.recordCount())) {
        std::fprintf(stderr, "scribe_bench: the print did not complete or rows went missing\n");
        return 1;
    }
    return 0;
}
