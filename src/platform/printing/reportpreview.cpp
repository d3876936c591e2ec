/*
 * Shows a report in a modal preview dialog and sends it to a printer or a PDF file. The preview
 * draws into its own high-resolution QPrinter, m_screen, set to the report's page layout. The
 * QPrintPreviewWidget asks for pages through paintRequested, paint renders them through a
 * PainterCanvas, and previewChanged refreshes the page label. Print and Save as PDF both go
 * through printReport, which builds a job request from the layout and hands renderReport to
 * printDocument, so preview, paper and PDF all come from the same rendering call.
 */
#include "platform/printing/reportpreview.h"

#include "platform/printing/paintercanvas.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

JobRequest reportRequest(const ReportLayout& layout, bool askPrinter)
{
    JobRequest request;
    request.title = layout.name;
    request.askPrinter = askPrinter;
    request.orientation = layout.orientation;
    // Emptying the completed text is what keeps a finished report job from showing a message.
    request.texts.completed.clear();
    return request;
}

}

JobOutcome printReport(QPrinter& printer, const ReportLayout& layout, const ReportData& data,
                       const PrintServices& services, bool askPrinter)
{
    JobRequest request = reportRequest(layout, askPrinter);
    // The request carries the report's own page layout, the same one the preview's screen printer
    // is given.
    request.pageLayout = layout.pageLayout();
    return printDocument(printer, request, [&](Canvas& canvas) { renderReport(canvas, layout, data); }, services);
}

// The printer is held by reference, so it must outlive the dialog. m_screen is a separate printer
// used only as the preview's drawing target.
ReportPreview::ReportPreview(const ReportLayout& layout, const ReportData& data, QPrinter& printer,
                             const PrintServices& services, QWidget* parent)
    : QDialog(parent), m_layout(layout), m_data(data), m_printer(printer), m_services(services),
      m_screen(QPrinter::HighResolution)
{
    setWindowTitle(layout.name);
    // The preview renders at 1200 dpi on the report's paper, with the painter's origin at the
    // margins because full-page mode is off.
    m_screen.setResolution(1200);
    m_screen.setPageLayout(layout.pageLayout());
    m_screen.setFullPage(false);

    auto* layoutBox = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Makes a tool button on the bar, wired to the given slot. Each navigation lambda below
    // refreshes the page label itself right after moving the page.
    const auto button = [&](const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    m_preview = new QPrintPreviewWidget(&m_screen, this);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paint);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageText);
    button(tr("First"), [this] { m_preview->setCurrentPage(1); updatePageText(); });
    button(tr("Previous"), [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); updatePageText(); });
    button(tr("Next"), [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); updatePageText(); });
    button(tr("Last"), [this] { m_preview->setCurrentPage(m_preview->pageCount()); updatePageText(); });
    m_page = new QLabel(this);
    bar->addWidget(m_page);
    m_zoom = new QComboBox(this);
    // Item data 0 stands for page width; the other items carry their percentage, which setZoom
    // later looks up with findData.
    m_zoom->addItem(tr("Page width"), 0);
    for (int p : {50, 75, 93, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1 %").arg(p), p);
    // activated fires only on a user's choice, so setZoom calling setCurrentIndex does not loop
    // back into this handler.
    connect(m_zoom, &QComboBox::activated, this, [this](int index) {
        const int p = m_zoom->itemData(index).toInt();
        setZoom(p == 0 ? PreviewZoom::toPageWidth() : PreviewZoom::toPercent(p));
    });
    bar->addWidget(m_zoom);
    bar->addStretch();
    auto* printButton = new QPushButton(tr("&Print"), this);
    connect(printButton, &QPushButton::clicked, this, &ReportPreview::print);
    bar->addWidget(printButton);
    auto* pdf = new QPushButton(tr("Save as P&DF"), this);
    pdf->setObjectName(QStringLiteral("SavePdfButton"));
    connect(pdf, &QPushButton::clicked, this, &ReportPreview::saveAsPdf);
    bar->addWidget(pdf);
    auto* close = new QPushButton(tr("&Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(close);
    layoutBox->addLayout(bar);
    layoutBox->addWidget(m_preview, 1);
}

// Called by the preview widget whenever it needs its pages. The painter ends on the printer when
// it leaves scope, after renderReport has drawn every page.
void ReportPreview::paint(QPrinter* printer)
{
    QPainter painter(printer);
    PainterCanvas canvas(painter, *printer);
    renderReport(canvas, m_layout, m_data);
}

void ReportPreview::setZoom(const PreviewZoom& zoom)
{
    if (zoom.pageWidth) {
        m_preview->fitToWidth();
        m_zoom->setCurrentIndex(0);
    } else {
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(zoom.percent / 100.0);
        // Only a percent on the list moves the combo: toPercent(110) zooms to a factor of 1.1 but
        // leaves the combo on its earlier item.
        const int i = m_zoom->findData(int(zoom.percent));
        if (i >= 0)
            m_zoom->setCurrentIndex(i);
    }
}

int ReportPreview::pageCount() const
{
    return m_preview->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_preview->currentPage();
}

void ReportPreview::updatePageText()
{
    m_page->setText(tr("Page %1 of %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

// Goes to the program's printer with askPrinter at its default of true, so the services' print
// dialog is offered.
void ReportPreview::print()
{
    printReport(m_printer, m_layout, m_data, m_services);
}

void ReportPreview::saveAsPdf()
{
    FileRequest request;
    request.title = tr("Save as PDF");
    request.filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    request.defaultExtension = QStringLiteral("pdf");
    const std::optional<QString> path = Dialogs::current().saveFile(request);
    if (!path)
        return;
    // No page size is set on this printer; printReport puts the report's page layout into the
    // request.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(*path);
    PrintServices services = m_services;
    // The copy of the services has no choosePrinter and askPrinter is false, for this file-only
    // job.
    services.choosePrinter = {};
    printReport(pdf, m_layout, m_data, services, false);
}

void showReportPreview(const ReportLayout& layout, const ReportData& data, QPrinter& printer,
                       const PrintServices& services, const PreviewZoom& zoom, QWidget* parent)
{
    // Built on the stack: exec blocks until the dialog closes, and the zoom is applied before the
    // dialog is shown.
    ReportPreview preview(layout, data, printer, services, parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.setZoom(zoom);
    preview.exec();
}
