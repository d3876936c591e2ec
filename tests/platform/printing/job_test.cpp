/*
 * Checks the print job path. runDocument draws a Document onto a canvas and reports its closing
 * texts through a callback. printDocument adds the print dialog, quarter-inch margins and paper
 * choice for a QPrinter. A Document is a callable taking a Canvas, and awardReport wraps the
 * sample award report so that the number of dogs per level sets the page count. Outcomes are
 * Completed, Aborted, Failed and Cancelled, each with its own closing texts or none. JobProgress
 * is the window whose Esc key makes polling report a stop.
 */
#include "platform/printing/jobprogress.h"
#include "platform/printing/printjob.h"
#include "platform/printing/recordingcanvas.h"
#include "platform/printing/report.h"
#include "platform/ui/dialogs.h"
#include "samples.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace {

// The sample award report as a document: one page for one dog a level, many for more.
Document awardReport(int perLevel)
{
    // perLevel is captured by value, so the Document stays usable after awardReport returns.
    return [perLevel](Canvas& c) {
        renderReport(c, sampleAwardReport(QColor(198, 225, 225)), sampleAwardData(perLevel));
    };
}

} // namespace

TEST(RunDocument, CompletedJobSaysAllDataSent)
{
    RecordingCanvas canvas;
    QStringList said;
    const JobOutcome outcome =
        runDocument(canvas, awardReport(1), JobTexts{}, [&](const QString& t) { said.append(t); });
    EXPECT_EQ(outcome, JobOutcome::Completed);
    // A finished job says only this one line.
    EXPECT_EQ(said, QStringList{"All Data sent to Printer"});
}

// Esc during page 2: drawing stops there, the pages so far stay, and the job says so.
TEST(RunDocument, AbortKeepsThePagesDrawnAndReportsIt)
{
    RecordingCanvas canvas;
    // The recording canvas behaves as if Esc came during page 2.
    canvas.stopOnPage(2);
    QStringList said;
    const JobOutcome outcome =
        runDocument(canvas, awardReport(25), JobTexts{}, [&](const QString& t) { said.append(t); });
    EXPECT_EQ(outcome, JobOutcome::Aborted);
    EXPECT_EQ(said, (QStringList{"Printing aborted", "The print job did not finish printing"}));
    EXPECT_EQ(canvas.pageCount(), 2);
    EXPECT_GT(canvas.textsOn(1).size(), 40);
    // Page 2 holds its heading and at most the row that started it.
    QSet<double> linesOnPage2;
    for (const CanvasOp& op : canvas.textsOn(2))
        linesOnPage2.insert(op.y());
    // At most three distinct heights remain on page 2, the heading lines and one row, and the last
    // dog never appears.
    EXPECT_LE(linesOnPage2.size(), 3);
    const ReportData all = sampleAwardData(25);
    EXPECT_EQ(canvas.findText(all.value(all.rowCount() - 1, "call_name")), nullptr);
}

TEST(RunDocument, AFailingDocumentDidNotFinish)
{
    RecordingCanvas canvas;
    QStringList said;
    // An exception thrown by the document becomes Failed, with only the did-not-finish text.
    const JobOutcome outcome = runDocument(canvas, [](Canvas&) { throw std::runtime_error("printer gone"); },
                                           JobTexts{}, [&](const QString& t) { said.append(t); });
    EXPECT_EQ(outcome, JobOutcome::Failed);
    EXPECT_EQ(said, QStringList{"The print job did not finish printing"});
}

TEST(PrintDocument, CancelledPrintDialogPrintsNothingAndSaysNothing)
{
    ScriptedDialogs dialogs;
    // Refusing the dialog cancels before drawing, so no file is created and no message is queued.
    dialogs.expectPrint(false);
    TempFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file("none.pdf"));
    bool drawn = false;
    JobRequest request;
    request.title = QStringLiteral("Judge's Address List");
    EXPECT_EQ(printDocument(printer, request, [&](Canvas&) { drawn = true; }, PrintServices::fromDialogs()),
              JobOutcome::Cancelled);
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(QFile::exists(folder.file("none.pdf")));
}

// The whole path to a PDF: dialog, quarter-inch margins, the document, the closing message.
TEST(PrintDocument, PrintsADocumentToPdf)
{
    ScriptedDialogs dialogs;
    dialogs.expectPrint(true);
    dialogs.expectMessage("All Data sent to Printer");
    TempFolder folder;
    const QString pdf = sampleOutput(folder, "award-pages.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Letter is 8.5 by 11 inches; less a quarter inch on each side it is 8 by 10.5, or 2400 by
    // 3150 units.
    printer.setPageSize(QPageSize(QPageSize::Letter));   // the paper is the printer's
    JobRequest request;
    request.title = QStringLiteral("Judge's Address List");
    int pages = 0;
    QSizeF size;
    const JobOutcome outcome = printDocument(printer, request, [&](Canvas& c) {
        size = QSizeF(c.pageWidth(), c.pageHeight());
        awardReport(6)(c);
        pages = c.pageNumber();
    }, PrintServices::fromDialogs());
    // Letter less a quarter inch all round.
    EXPECT_NEAR(size.width(), 2400, 1);
    EXPECT_NEAR(size.height(), 3150, 1);
    EXPECT_EQ(outcome, JobOutcome::Completed);
    // Six dogs a level run onto a second page.
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(printer.resolution(), 1200);
    EXPECT_NEAR(printer.pageLayout().margins(QPageLayout::Millimeter).left(), pdfMarginMillimetres, 0.01);
    EXPECT_EQ(pdfPageCount(pdf), 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("High In Standard Awards"));
    const ReportData all = sampleAwardData(6);
    EXPECT_TRUE(text.contains(all.value(all.rowCount() - 1, "call_name")));
}

// Documents are laid out for US Letter: PDF output starts on it, and so does a printer that
// reports no paper; a printer's own paper stays.
TEST(Paper, PdfOutputStartsOnLetterAndAPrintersOwnPaperStays)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // A PDF printer has no paper of its own, so it is set to Letter.
    useLetterUnlessPrinterPaper(pdf);
    EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::Letter);
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        QPrinter printer(info, QPrinter::HighResolution);
        const QPageSize own = printer.pageLayout().pageSize();
        useLetterUnlessPrinterPaper(printer);
        // A printer with valid paper keeps it, and one without falls back to Letter.
        EXPECT_EQ(printer.pageLayout().pageSize().id(),
                  own.isValid() ? own.id() : QPageSize::Letter);
    }
}

// Printed to a PDF file from the program's printer as it starts, without choosing a paper.
TEST(Paper, APdfFromTheProgramsPrinterIsOnLetter)
{
    QPrinter& printer = applicationPrinter();
    // Only a default PDF printer can be written to a file here.
    if (printer.outputFormat() != QPrinter::PdfFormat)
        GTEST_SKIP() << "a system printer with its own paper is the default here";
    ScriptedDialogs dialogs;
    dialogs.expectPrint(true);
    dialogs.expectMessage("All Data sent to Printer");
    TempFolder folder;
    const QString pdf = sampleOutput(folder, "letter.pdf");
    printer.setOutputFileName(pdf);
    JobRequest request;
    request.title = QStringLiteral("High In Standard Awards");
    EXPECT_EQ(printDocument(request, awardReport(1)), JobOutcome::Completed);
    // Clears the file name so that later uses of the shared printer do not write to this test's
    // path.
    printer.setOutputFileName({});
    bool ran = false;
    const QString info = runTool("pdfinfo", {pdf}, &ran);
    ASSERT_TRUE(ran);
    // Letter is 612 by 792 points, as read back by pdfinfo.
    EXPECT_TRUE(info.contains("612 x 792 pts")) << info.toStdString();
}

TEST(JobProgress, EscAbortsAndKeepsTheWindowForTheJobToClose)
{
    JobProgress progress("Judge's Address List");
    progress.show();
    // poll reports true before Esc and false after it, while the window stays visible for the job
    // to close.
    EXPECT_TRUE(progress.poll());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&progress, &esc);
    EXPECT_TRUE(progress.aborted());
    EXPECT_FALSE(progress.poll());
    EXPECT_TRUE(progress.isVisible());
}
