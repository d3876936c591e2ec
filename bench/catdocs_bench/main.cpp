// catdocs_bench: day 1 of the Nationals-size demo trial (1,500 entries, four days, four
// rings), every class, printed to PDF: the table catalogue (build + draw), the exhibitor
// catalogue (build + draw) and the small gate sheets (select + render). Prints pages,
// seconds and pages per second of each and the total. Target: under 5 s together on two
// processors (run under `taskset -c 0,1`, QT_QPA_PLATFORM=offscreen).
//
//   catdocs_bench [--entries N] [--folder DIR]

#include "benchsupport.h"

#include "data/catalogbuild.h"
#include "data/classkeys.h"
#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "data/lookupprompts.h"
#include "platform/printing/printjob.h"
#include "platform/printing/recordingcanvas.h"
#include "platform/printing/reportpreview.h"
#include "platform/xbase/table.h"
#include "print/catalogreports.h"
#include "print/catalogrows.h"
#include "print/classlist.h"
#include "print/exhibcatalog.h"
#include "print/gatesheet.h"
#include "print/tablecatalog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>

#include <cstdio>
#include <ctime>
#include <cstdlib>

namespace {

// Sets the printer to write a Letter-size PDF file at the given path rather than to a device, so
// all three documents come out with the same page size.
void pdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

// Prints a document to a PDF without any printer dialog: askPrinter is false and a default
// PrintServices is passed, so the timed step never waits on a person.
void drawToPdf(const QString& path, const QString& title, const Document& document)
{
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, path);
    JobRequest request;
    request.title = title;
    request.askPrinter = false;
    PrintServices quiet;
    printDocument(printer, request, document, quiet);
}

// One line of the report per document; seconds covers both the build or select and the drawing, so
// seconds minus buildSeconds is the drawing share.
struct Figure
{
    const char* name;
    int pages;
    double seconds;
    double buildSeconds;   // the part spent building or selecting
    double cpuSeconds;     // processor time of the whole step (the machine may be shared)
};

// std::clock gives the processor time of the whole process, added up over its threads, so on two
// processors it can exceed the wall time.
double cpuNow()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int entries = bench::intArg(args, QStringLiteral("--entries"), 1500);
    const bench::DemoFolder folder(args, "catdocs_bench");
    const ProgramFolders& folders = folder.folders();
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = entries});
    TDmod dmod(folders);
    dmod.OpenShowDates();
    dmod.SetTrialDateKeyFromText(trial.firstDate.toString(QStringLiteral("MM/dd/yyyy")));
    dmod.OpenTzDbf1(trial.entriesPath);
    dmod.OpenRunOrder(trial.trial);
    dmod.OpenJumpHts(trial.trial);
    bench::FailingPrompts prompts("catdocs_bench");
    // Returns only whether the build completed; the two catalogue steps below discard that flag
    // and draw whatever Catalog then holds.
    const auto build = [&](TDmod& d, const QString& t, const QString& dayText) {
        return data::BuildCatalog(d, prompts, t, dayText) == data::BuildResult::Complete;
    };
    const QString day = QStringLiteral("1");
    const QString club = QStringLiteral("Velmora Agility Club");
    const QString dateText = print::weekdayDateText(trial.firstDate);

    // classKeys are the day's classes by class key, passed to both catalogue drawings; gateKeys
    // are the same day's classes by gate key, one gate group appended for each.
    QStringList classKeys, gateKeys;
    for (const print::ClassItem& item : print::dayClassItems(dmod.RunOrder, day, print::ClassKey))
        classKeys << item.key;
    for (const print::ClassItem& item : print::dayClassItems(dmod.RunOrder, day, print::GateKey))
        gateKeys << item.key;

    QList<Figure> figures;
    // Counts pages by drawing the document a second time onto a RecordingCanvas; every call sits
    // after the timers are read, so counting adds nothing to the measured seconds.
    const auto pagesOf = [](const Document& document) {
        RecordingCanvas canvas;
        document(canvas);
        return canvas.pageCount();
    };
    {
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpuNow();
        // The catalogue is rebuilt in each of the two steps so that each timing includes its own
        // build; the table version then takes rows by TABLEKEY and the exhibitor version by
        // CATKEY.
        build(dmod, trial.trial, day);
        const double built = timer.nsecsElapsed() / 1e9;
        const QList<print::CatalogRow> rows = print::catalogDayRows(dmod.Catalog, day, QStringLiteral("TABLEKEY"));
        const Document doc = [&](Canvas& c) { print::drawTableCatalog(c, rows, classKeys, club, std::nullopt); };
        drawToPdf(folder.filePath("table.pdf"), QStringLiteral("Table Catalog"), doc);
        const double s = timer.nsecsElapsed() / 1e9;
        // Processor time can exceed the wall time s when work runs on both processors, or fall
        // below it while waiting on the disk.
        const double used = cpuNow() - cpu;
        figures.append({"table catalogue", pagesOf(doc), s, built, used});
    }
    {
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpuNow();
        build(dmod, trial.trial, day);
        const double built = timer.nsecsElapsed() / 1e9;
        const QList<print::CatalogRow> rows = print::catalogDayRows(dmod.Catalog, day, QStringLiteral("CATKEY"));
        const Document doc = [&](Canvas& c) { print::drawExhibitorCatalog(c, rows, classKeys, dateText, club, true); };
        drawToPdf(folder.filePath("exhibitor.pdf"), QStringLiteral("Exhibitor Catalog"), doc);
        const double s = timer.nsecsElapsed() / 1e9;
        const double used = cpuNow() - cpu;
        figures.append({"exhibitor catalogue", pagesOf(doc), s, built, used});
    }
    {
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpuNow();
        xbase::Table vGate;
        dmod.OpenDefined(vGate, data::TableId::vGate);
        // Emptied first so that only the gate groups appended below reach the sheets and the page
        // count.
        vGate.zap();
        data::ClassKeys keys(dmod, prompts);
        {
            // One write batch around all the appends; it ends with the inner scope, before built
            // is read, so whatever the batch does on closing counts as select time.
            xbase::WriteBatch batch(vGate);
            for (const QString& key : gateKeys)
                print::appendGateGroup(dmod, keys, vGate, 1, key);
        }
        const double built = timer.nsecsElapsed() / 1e9;
        const ReportLayout layout = print::gateSheetLayout(print::GateLayout::Small, dateText, club);
        const ReportData data = print::gateSheetData(vGate);
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, folder.filePath("gate.pdf"));
        // Unlike the catalogues, the gate sheets print from a layout and a row snapshot taken from
        // vGate, not from a Document drawing.
        printReport(printer, layout, data, PrintServices(), false);
        const double s = timer.nsecsElapsed() / 1e9;
        const double used = cpuNow() - cpu;
        figures.append({"small gate sheets", pagesOf([&](Canvas& c) { renderReport(c, layout, data); }), s, built, used});
        std::printf("vGate rows %u\n", vGate.recordCount());
    }
    std::printf("trial %s: %d entries, day 1: %lld classes\n", qPrintable(trial.trial), entries,
                static_cast<long long>(classKeys.size()));
    int pages = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    for (const Figure& f : figures) {
        // Pages per second divide by the whole seconds, build included: for example 300 pages in
        // 1.5 s print as 200.0.
        std::printf("%-20s %5d pages %7.2f s %8.1f pages/s (build or select %.2f s; processor %.2f s)\n", f.name,
                    f.pages, f.seconds, f.pages / f.seconds, f.buildSeconds, f.cpuSeconds);
        pages += f.pages;
        seconds += f.seconds;
        cpuSeconds += f.cpuSeconds;
    }
    std::printf("%-20s %5d pages %7.2f s %8.1f pages/s (processor %.2f s; target: under 5 s)\n", "together", pages,
                seconds, pages / seconds, cpuSeconds);
    // Exit status 1 only when the three wall times add up to 5 s or more; page counts and print
    // outcomes do not change it.
    return seconds < 5 ? 0 : 1;
}
