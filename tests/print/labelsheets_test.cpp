/*
 * Tests label offsets and the printed label sheets. Offsets are read from and written to gendefs,
 * and labelStock applies them to a stock's position. Two checks then print with and without an
 * offset of 1.5 mm right and 0.8 mm up. One compares the drawing operations on a RecordingCanvas,
 * and the other compares the words that pdftotext finds in real PDFs. Each label document is a
 * function that prints one kind of label onto a given stock, so the same offset checks run over
 * all of them.
 */
#include "labelpdf.h"
#include "platform/printing/labeljob.h"
#include "platform/printing/recordingcanvas.h"
#include "platform/printing/tablesources.h"
#include "platform/system/gendefs.h"
#include "print/labellayouts.h"
#include "print/labelrows.h"
#include "support/labelsamples.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace print;

namespace {

// PDFs go to the folder named by VELMORA_PRINTING_SAMPLES when it is set, so they can be kept and
// looked at; otherwise they go to the test's temporary folder.
QString samplesFolder(const TempFolder& dir)
{
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    const QString folder = samples.isEmpty() ? dir.path() : QString::fromLocal8Bit(samples);
    QDir().mkpath(folder);
    return folder;
}

// A label run through the print job into a PDF, as the windows print.
void printToPdf(const QString& pdf, LabelLayout layout, xbase::Table* table, LabelRun run)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintServices services;
    // The printer choice always succeeds and messages are dropped, so printing runs with no
    // dialog.
    services.choosePrinter = [](QPrinter&) { return true; };
    services.inform = [](const QString&) {};
    LabelJob job;
    job.askPrinter = false;
    if (table) {
        // The label source starts from the table's first record, so every row is printed.
        table->first();
        TableLabelSource source(*table);
        printLabelSheets(printer, layout, &source, run, job, services);
    } else {
        printLabelSheets(printer, layout, nullptr, run, job, services);
    }
}

struct LabelDocument
{
    QString name;
    int stock;
    std::function<void(const QString& pdf, const LabelStock& stock)> print;
};

} // namespace

TEST(LabelOffsets, StoredInGendefsAndOutOfRangeReadsAsNothing)
{
    TempFolder dir;
    GenDefs gendefs(dir.path() + "/gendefs.ini");
    for (int stock : offsetStocks())
        EXPECT_EQ(readLabelOffset(gendefs, stock), LabelOffset{});
    // Offsets are in tenths of a millimetre: {15, -8} moves labels 1.5 mm right and 0.8 mm up.
    writeLabelOffset(gendefs, 5160, {15, -8});
    writeLabelOffset(gendefs, 5267, {-100, 100});
    EXPECT_EQ(readLabelOffset(gendefs, 5160), (LabelOffset{15, -8}));
    EXPECT_EQ(readLabelOffset(gendefs, 5267), (LabelOffset{-100, 100}));
    EXPECT_EQ(readLabelOffset(gendefs, 5163), LabelOffset{});
    EXPECT_EQ(gendefs.ini().readString("LabelOffsets", "5160Right", ""), "15");
    const struct
    {
        const char* text;
        int reads;
    } cases[] = {{"101", 0}, {"-101", 0}, {"abc", 0}, {"12abc", 0}, {"", 0}, {" 7 ", 7}, {"-3", -3}};
    for (const auto& c : cases) {
        gendefs.ini().writeString("LabelOffsets", "5163Down", c.text);
        EXPECT_EQ(readLabelOffset(gendefs, 5163).down, c.reads) << c.text;
    }
    // Stock positions are also in tenths of a millimetre: 5160's left edge of 4.8 mm is 48, so the
    // offset gives 63, and its top of 12.7 mm less 0.8 mm gives 119.
    const LabelStock moved = labelStock(5160, gendefs);
    EXPECT_EQ(moved.left, 48 + 15);
    EXPECT_EQ(moved.top, 127 - 8);
    EXPECT_EQ(moved.width, 667);
}

TEST(LabelOffsets, EveryElementOfTheFirstAMiddleAndTheFirstPageTwoLabelMovesByTheOffset)
{
    TempFolder dir;
    GenDefs gendefs(dir.path() + "/gendefs.ini");
    for (int number : offsetStocks()) {
        const auto draw = [&](const LabelStock& stock) {
            RecordingCanvas canvas(2550, 3300);
            LabelLayout layout = calibrationLayout(stock, number, {});
            LabelRun run = calibrationRun(stock);
            // One copy more than a sheet holds forces a second page, so label perSheet + 1 is the
            // first label on page 2.
            run.copies = stock.perSheet() + 1;
            printLabels(canvas, layout, nullptr, run);
            return canvas.ops();
        };
        const QList<CanvasOp> plain = draw(labelStock(number, gendefs));
        writeLabelOffset(gendefs, number, {15, -8});
        const QList<CanvasOp> moved = draw(labelStock(number, gendefs));
        writeLabelOffset(gendefs, number, {});
        ASSERT_EQ(plain.size(), moved.size());
        const int perSheet = plainLabelStock(number).perSheet();
        // Label k's operations, by its number on the page.
        int label = 0;
        int checked = 0;
        for (qsizetype i = 0; i < plain.size(); ++i) {
            // Each Rectangle op starts a new label, so label counts the labels drawn so far, from
            // 1.
            if (plain[i].kind == CanvasOp::Rectangle)
                ++label;
            // Only the first label, one in the middle and the first on page 2 are compared.
            if (label != 1 && label != perSheet / 2 && label != perSheet + 1)
                continue;
            if (plain[i].kind != CanvasOp::Rectangle && plain[i].kind != CanvasOp::TextBox)
                continue;
            EXPECT_EQ(moved[i].page, plain[i].page);
            EXPECT_NEAR(moved[i].rect.x() - plain[i].rect.x(), PrintUnits::fromMillimetres(1.5), 1e-9) << number;
            EXPECT_NEAR(moved[i].rect.y() - plain[i].rect.y(), PrintUnits::fromMillimetres(-0.8), 1e-9) << number;
            ++checked;
        }
        // At least six ops, a rectangle and a text box for each of the three labels, must have
        // been compared, or the walk found nothing.
        EXPECT_GE(checked, 6) << number;
    }
}

TEST(LabelPdf, EveryWordOfEachLabelDocumentLiesInsideALabelAndMovesWithTheOffset)
{
    TempFolder dir;
    const QString folder = samplesFolder(dir);
    const QStringList address = returnAddressLines({"Pat Secretary", "100 Main Street", "Springfield", "OR", "97477"});
    // Wraps a sample-table maker and a layout into a document that builds the table in its own
    // temporary folder and prints every row.
    const auto fromTable = [&](void (*make)(xbase::Table&, const QString&),
                               LabelLayout (*layout)(const LabelStock&)) {
        return [make, layout](const QString& pdf, const LabelStock& stock) {
            TempFolder tables;
            xbase::Table t;
            make(t, tables.path());
            printToPdf(pdf, layout(stock), &t, {});
        };
    };
    const auto returnAddress = [&](const QString& pdf, const LabelStock& stock) {
        LabelRun run;
        run.copies = stock.perSheet();
        printToPdf(pdf, returnAddressLabelLayout(stock, address), nullptr, run);
    };
    const auto ribbons = [](const char* cls) {
        return [cls](const QString& pdf, const LabelStock& stock) {
            TempFolder tables;
            xbase::Table t;
            labelsamples::ribbons(t, tables.path(), QString::fromLatin1(cls));
            LabelRun run;
            // Before each label, the ribbon layout takes the current record's class, yards and
            // SCT.
            run.beforePrint = [&](LabelLayout& l) {
                setRibbonClass(l, t.text("class"), t.text("yards"), t.text("sct"));
                return BeforePrint::Print;
            };
            printToPdf(pdf, ribbonLabelLayout(stock), &t, run);
        };
    };
    const auto checkins = [](const QString& pdf, const LabelStock& stock) {
        TempFolder tables;
        xbase::Table t;
        labelsamples::checkins(t, tables.path());
        LabelRun run;
        run.beforePrint = [&](LabelLayout& l) {
            setCheckinDogs(l, checkinDogs(t));
            return BeforePrint::Print;
        };
        // The dogs are cleared after each label, so no label keeps the dogs of the one before it.
        run.afterPrint = [](LabelLayout& l) { setCheckinDogs(l, {}); };
        printToPdf(pdf, checkinLabelLayout(stock), &t, run);
    };
    const auto calibration = [](int number) {
        return [number](const QString& pdf, const LabelStock& stock) {
            printToPdf(pdf, calibrationLayout(stock, number, {}), nullptr, calibrationRun(stock));
        };
    };
    const QList<LabelDocument> documents{
        {"armband-5160", 5160, fromTable(labelsamples::armbands, armbandLabelLayout)},
        {"armband-5163", 5163, fromTable(labelsamples::armbands, armbandLabelLayout)},
        {"checkin", 5160, checkins},
        {"exhibitor", 5160, fromTable(labelsamples::exhibitors, exhibitorLabelLayout)},
        {"judge", 5160, fromTable(labelsamples::judges, judgeLabelLayout)},
        {"return-address-5267", 5267, returnAddress},
        {"return-address-5160", 5160, returnAddress},
        {"ribbon-standard", 5160, ribbons("Standard")},
        {"ribbon-jackpot", 5160, ribbons("Jackpot")},
        {"calibration-5160", 5160, calibration(5160)},
        {"calibration-5163", 5163, calibration(5163)},
        {"calibration-5267", 5267, calibration(5267)},
    };
    GenDefs gendefs(dir.path() + "/gendefs.ini");
    for (const LabelDocument& d : documents) {
        const QString plain = QDir(folder).filePath("labels-" + d.name + ".pdf");
        // The offset is written before the moved print and cleared straight after, so the next
        // document starts from no offset.
        d.print(plain, labelStock(d.stock, gendefs));
        EXPECT_TRUE(wordsInsideLabels(plain, d.stock));
        writeLabelOffset(gendefs, d.stock, {15, -8});
        const QString moved = QDir(folder).filePath("labels-" + d.name + "-offset.pdf");
        d.print(moved, labelStock(d.stock, gendefs));
        writeLabelOffset(gendefs, d.stock, {});
        EXPECT_TRUE(wordsInsideLabels(moved, d.stock, 1.5, -0.8));
        const QList<PdfWord> a = pdfWords(plain);
        const QList<PdfWord> b = pdfWords(moved);
        // The words are compared by index, so both prints must yield the same words in the same
        // order; each must move the full 1.5 mm right and 0.8 mm up, within 0.01 mm.
        ASSERT_EQ(a.size(), b.size()) << qPrintable(d.name);
        for (qsizetype i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(b[i].box.x() - a[i].box.x(), 1.5, 0.01) << qPrintable(d.name + " " + a[i].text);
            EXPECT_NEAR(b[i].box.y() - a[i].box.y(), -0.8, 0.01) << qPrintable(d.name + " " + a[i].text);
        }
    }
}
