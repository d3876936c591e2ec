/*
 * Runs print jobs. printDocument asks for a printer and sets it up with preparePrinter. It then
 * draws the document through a PainterCanvas, under a progress window whose poll answers
 * keepGoing, closes the painter and reports the outcome. runDocument is the part any canvas can
 * use: it turns exceptions and a stopped canvas into outcomes and chooses the closing texts. A
 * printer job's messages are held back until after painter.end, so a failure while closing can
 * replace a completion message.
 */
#include "platform/printing/printjob.h"

#include "platform/printing/jobprogress.h"
#include "platform/printing/paintercanvas.h"
#include "platform/ui/dialogs.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <exception>

PrintServices PrintServices::fromDialogs(QWidget* parent)
{
    PrintServices services;
    // The Dialogs service is looked up each time the function runs, not when the services are
    // built.
    services.choosePrinter = [](QPrinter& printer) { return Dialogs::current().print(printer); };
    services.inform = [](const QString& text) { Dialogs::current().information(text); };
    services.parent = parent;
    return services;
}

JobOutcome printDocument(const JobRequest& request, const Document& document, QWidget* parent)
{
    return printDocument(applicationPrinter(), request, document, PrintServices::fromDialogs(parent));
}

JobOutcome runDocument(Canvas& canvas, const Document& document, const JobTexts& texts,
                       const std::function<void(const QString&)>& inform)
{
    const auto say = [&](const QString& text) {
        if (inform && !text.isEmpty())
            inform(text);
    };
    JobOutcome outcome = JobOutcome::Completed;
    try {
        document(canvas);
        // An abort is judged after the document returns: a document that stopped early leaves
        // keepGoing false.
        if (!canvas.keepGoing())
            outcome = JobOutcome::Aborted;
    } catch (const std::exception&) {
        outcome = JobOutcome::Failed;
    }
    // An abort shows the aborted text and then the not-finished text. Empty texts are skipped, so
    // a label run, whose not-finished text is empty, shows only the aborted text.
    if (outcome == JobOutcome::Aborted)
        say(texts.aborted);
    say(outcome == JobOutcome::Completed ? texts.completed : texts.notFinished);
    return outcome;
}

void preparePrinter(QPrinter& printer, const JobRequest& request)
{
    // Qt prints through PDF on Linux; 1200 dpi makes the unit factor exactly 4.
    printer.setResolution(1200);
    printer.setDocName(request.title);
    if (request.orientation)
        printer.setPageOrientation(*request.orientation);
    if (request.pageSize)
        printer.setPageSize(*request.pageSize);
    else if (!printer.pageLayout().pageSize().isValid())
        printer.setPageSize(QPageSize(QPageSize::Letter)); // the chosen printer told no paper
    // A full page puts the origin at the paper's corner; otherwise the origin is the corner of the
    // printable area.
    if (request.fromPaperEdge) {
        printer.setFullPage(true);
    } else {
        printer.setFullPage(false);
        if (printer.outputFormat() == QPrinter::PdfFormat)
            printer.setPageMargins(QMarginsF(pdfMarginMillimetres, pdfMarginMillimetres,
                                             pdfMarginMillimetres, pdfMarginMillimetres),
                                   QPageLayout::Millimeter);
    }
    // A report's page layout is applied last, so it overrides the orientation, paper and margins
    // set above.
    if (request.pageLayout)
        printer.setPageLayout(*request.pageLayout);
}

JobOutcome printDocument(QPrinter& printer, const JobRequest& request, const Document& document,
                         const PrintServices& services)
{
    // When askPrinter is false or there is no dialog service, the printer is used as it stands.
    if (request.askPrinter && services.choosePrinter && !services.choosePrinter(printer))
        return JobOutcome::Cancelled;
    // Label stocks and reports bring their own paper; the user's printer set-up comes back afterwards.
    struct Restore
    {
        QPrinter& printer;
        QPageLayout layout;
        bool fullPage;
        bool active;
        ~Restore()
        {
            // The set-up is restored only when the request brought its own paper or layout;
            // otherwise the printer keeps what preparePrinter left.
            if (active) {
                printer.setPageLayout(layout);
                printer.setFullPage(fullPage);
            }
        }
    } restore{printer, printer.pageLayout(), printer.fullPage(), request.pageSize || request.pageLayout};
    // The old set-up is captured before preparePrinter changes it, and the destructor puts it back
    // on every return below, including a failed begin.
    preparePrinter(printer, request);

    const auto inform = [&](const QString& text) {
        if (services.inform && !text.isEmpty())
            services.inform(text);
    };
    QPainter painter;
    if (!painter.begin(&printer)) {
        // A failed begin shows the not-finished text, or the aborted text when that is empty, as
        // with labels.
        inform(request.texts.notFinished.isEmpty() ? request.texts.aborted : request.texts.notFinished);
        return JobOutcome::Failed;
    }
    JobProgress progress(request.title, services.parent);
    progress.show();
    PainterCanvas canvas(painter, printer);
    // Each keepGoing call polls the progress window, which is how the user's abort reaches the
    // document.
    canvas.setKeepGoing([&] { return progress.poll(); });

    // The messages wait until the job is closed, so that a failing end counts.
    QStringList said;
    JobOutcome outcome = runDocument(canvas, document, request.texts,
                                     [&](const QString& text) { said.append(text); });
    const bool ended = painter.end();
    progress.hide();
    // A completed job that fails to end, or leaves the printer in its error state, becomes Failed,
    // and its messages are replaced by the not-finished text alone.
    if (outcome == JobOutcome::Completed && (!ended || printer.printerState() == QPrinter::Error)) {
        outcome = JobOutcome::Failed;
        said = QStringList{request.texts.notFinished};
    }
    for (const QString& text : said)
        inform(text);
    return outcome;
}
