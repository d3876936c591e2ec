/*
 * Checks the print layer's units and drawing. Layouts are written in units of 300 per inch, and
 * PainterCanvas scales them to the device resolution, separately across and down. Tests paint onto
 * white QImages set to a chosen resolution and look for dark pixels to see where ink landed.
 * RecordingCanvas keeps the text operations so that tab stops and measurements can be checked
 * without a device. LinePager placement, the printer factor and font substitution are also
 * covered.
 */
#include "platform/printing/canvas.h"
#include "platform/printing/linepager.h"
#include "platform/printing/paintercanvas.h"
#include "platform/printing/recordingcanvas.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Builds a white image that reports the given resolution. QImage stores resolution per metre, so
// dots per inch are divided by 0.0254; for example, 300 becomes 11811.
QImage imageAt(double dpiX, double dpiY, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    image.fill(Qt::white);
    return image;
}

bool dark(const QImage& image, int x, int y)
{
    // Counts a pixel as ink when its grey level is under 128 of 255, so faint antialiased fringes
    // are ignored.
    return qGray(image.pixel(x, y)) < 128;
}

// The first row (from the top) holding a dark pixel, or -1.
int firstDarkRow(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image, x, y))
                return y;
    return -1;
}

}

TEST(PrintUnits, DeviceFactorIsTheExactRatioAtEveryResolution)
{
    struct Case { double dpi; double factor; };
    // The factor is the resolution divided by 300: 96 gives 0.32 and 203 gives about 0.677.
    for (const Case c : {Case{96, 0.32}, Case{300, 1}, Case{600, 2}, Case{1200, 4}, Case{203, 203.0 / 300}}) {
        SCOPED_TRACE(c.dpi);
        EXPECT_DOUBLE_EQ(PrintUnits::deviceFactor(c.dpi), c.factor);
    }
    // 25.4 millimetres, 254 tenths of a millimetre and 96 screen pixels are each one inch, or 300
    // units.
    EXPECT_NEAR(PrintUnits::fromMillimetres(25.4), 300, 1e-9);
    EXPECT_NEAR(PrintUnits::fromTenthMillimetres(254), 300, 1e-9);
    EXPECT_NEAR(PrintUnits::fromPixels96(96), 300, 1e-9);
}

// A rule drawn from 300 to 600 across at 300 down lands at 1 to 2 inches across and
// 1 inch down, whatever the resolution, scaled separately across and down.
TEST(PainterCanvas, ScalesAcrossAndDownSeparately)
{
    struct Case { double dpiX; double dpiY; };
    for (const Case c : {Case{96, 96}, Case{300, 300}, Case{600, 600}, Case{1200, 1200}, Case{203, 96}, Case{96, 600}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.dpiX).arg(c.dpiY).toStdString());
        // The image is three inches by two, so the page measures 900 by 600 units at every
        // resolution.
        QImage image = imageAt(c.dpiX, c.dpiY, QSize(int(c.dpiX * 3), int(c.dpiY * 2)));
        QPainter painter(&image);
        PainterCanvas canvas(painter, image, {});
        EXPECT_DOUBLE_EQ(canvas.factorX(), c.dpiX / 300);
        EXPECT_DOUBLE_EQ(canvas.factorY(), c.dpiY / 300);
        EXPECT_NEAR(canvas.pageWidth(), 900, 1);
        EXPECT_NEAR(canvas.pageHeight(), 600, 1);
        // Draws a 3-unit-thick line at height 300, from 300 to 600 across.
        canvas.line(300, 300, 600, 300, 3);
        painter.end();
        const int y = int(c.dpiY);
        // Midway, at 1.5 inches, must be inked. The points at 0.9 and 2.1 inches lie beyond the
        // line's ends, and 1.2 inches down lies below the stroke.
        EXPECT_TRUE(dark(image, int(c.dpiX * 1.5), y));
        EXPECT_FALSE(dark(image, int(c.dpiX * 0.9), y));
        EXPECT_FALSE(dark(image, int(c.dpiX * 2.1), y));
        EXPECT_FALSE(dark(image, int(c.dpiX * 1.5), int(c.dpiY * 1.2)));
    }
}

// Text is placed with the top of its cell at y, not its baseline.
TEST(PainterCanvas, TextHangsFromItsTopPosition)
{
    QImage image = imageAt(600, 600, QSize(1200, 1200));
    QPainter painter(&image);
    PainterCanvas canvas(painter, image, {});
    canvas.setFont(PrintFont::arial(24, true));
    canvas.textOut(30, 300, QStringLiteral("H"));
    painter.end();
    const int top = firstDarkRow(image);
    // The cell starts at 600 device pixels; the capital sits a little below the cell's top.
    EXPECT_GE(top, 600);
    // Bold 24-point type at 600 dpi is 200 pixels tall. The first ink may sit up to a third of
    // that, 66 pixels, below the cell top at 600.
    EXPECT_LT(top, 600 + 24 * 600 / 72 / 3);
}

// The inked area of an image: the smallest rectangle holding every dark pixel.
QRect inkOf(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image, x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A text that fits its box lands where Qt's own box layout puts it, for every alignment;
// one that does not fit leaves no ink outside the box.
TEST(PainterCanvas, TextInABoxIsPlacedAsQtPlacesItAndClippedWhenItSpillsOver)
{
    struct Case { int flags; const char* text; };
    // Each case pairs alignment flags with a text short enough to fit the 400 by 100 box at 12
    // points.
    const Case cases[] = {
        {Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, "Bar Down"},
        {Qt::AlignRight | Qt::AlignVCenter, "X 5 ="},
        {Qt::AlignHCenter | Qt::AlignTop, "Time"},
        {Qt::AlignHCenter | Qt::AlignBottom, "Fault"},
        {Qt::AlignCenter, "00"},
        {Qt::AlignLeft | Qt::TextWordWrap, "Two words"},
    };
    const QRectF box(100, 100, 400, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QImage ours = imageAt(300, 300, QSize(600, 300));
        {
            QPainter painter(&ours);
            PainterCanvas canvas(painter, ours, {});
            canvas.setFont(PrintFont::arial(12));
            canvas.textInBox(box, c.flags, QString::fromLatin1(c.text));
        }
        QImage qts = imageAt(300, 300, QSize(600, 300));
        {
            QPainter painter(&qts);
            PainterCanvas canvas(painter, qts, {});   // the same font set-up
            canvas.setFont(PrintFont::arial(12));
            // Draws the reference straight through QPainter with the canvas's font, so only
            // textInBox's placement can differ.
            painter.drawText(box, c.flags, QString::fromLatin1(c.text));
        }
        const QRect a = inkOf(ours), b = inkOf(qts);
        ASSERT_FALSE(a.isEmpty());
        // Each edge may differ by one pixel to allow for rounding.
        EXPECT_LE(std::abs(a.left() - b.left()), 1);
        EXPECT_LE(std::abs(a.top() - b.top()), 1);
        EXPECT_LE(std::abs(a.right() - b.right()), 1);
        EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
    }
    // "Overlong caption" at 24 points cannot fit a 120 by 40 box, with or without word wrap, yet
    // all of its ink must stay inside the box.
    for (const int flags : {int(Qt::AlignLeft | Qt::AlignVCenter), int(Qt::AlignLeft | Qt::TextWordWrap)}) {
        QImage image = imageAt(300, 300, QSize(600, 300));
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter, image, {});
            canvas.setFont(PrintFont::arial(24));
            canvas.textInBox(QRectF(100, 100, 120, 40), flags, QStringLiteral("Overlong caption"));
        }
        const QRect ink = inkOf(image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(QRect(100, 100, 120, 40).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    }
}

TEST(PainterCanvas, PrinterFactorIsFourAtTheJobResolution)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(1200);
    // 1200 divided by 300 gives 4 in both directions.
    EXPECT_DOUBLE_EQ(PrintUnits::deviceFactor(printer.logicalDpiX()), 4);
    EXPECT_DOUBLE_EQ(PrintUnits::deviceFactor(printer.logicalDpiY()), 4);
}

TEST(Fonts, ArialResolvesToAMetricTwin)
{
    // Arial and Courier New are expected to resolve to Liberation fonts of matching metrics, so
    // measurements hold where the named fonts are absent.
    const QFontInfo arial(toQFont(PrintFont::arial(10)));
    EXPECT_EQ(arial.family(), QStringLiteral("Liberation Sans"));
    const QFontInfo courier(toQFont(PrintFont{QStringLiteral("Courier New"), 10}));
    EXPECT_EQ(courier.family(), QStringLiteral("Liberation Mono"));
}

TEST(RecordingCanvas, MeasuresTextAt300PerInch)
{
    RecordingCanvas canvas;
    canvas.setFont(PrintFont::arial(10));
    // A 10-point line of Liberation Sans is about 1.15 x 10/72 inch high.
    EXPECT_NEAR(canvas.textHeight(), 10.0 / 72 * 300 * 1.149, 2);
    const double bold = (canvas.setFont(PrintFont::arial(10, true)), canvas.textWidth("Judge's Address List"));
    canvas.setFont(PrintFont::arial(10));
    EXPECT_GT(bold, canvas.textWidth("Judge's Address List"));
    // Four Ms measure four times one M to within a unit.
    EXPECT_NEAR(canvas.textWidth("MMMM"), 4 * canvas.textWidth("M"), 1);
}

TEST(Tabs, EveryTabMovesToTheNextHalfInchStop)
{
    RecordingCanvas canvas;
    canvas.setFont(PrintFont::arial(10));
    const QString longText = QStringLiteral("A rather long piece of text");
    // The long text is wider than one half-inch stop and narrower than four, so it pushes the last
    // tab several stops along.
    ASSERT_GT(canvas.textWidth(longText), 150);
    ASSERT_LT(canvas.textWidth(longText), 600);
    // Stops fall every 150 units from the start x. "ab" is drawn at 150 and "cd" at 300, and the
    // two tabs move to 450 and then 600, where the long text begins.
    textOutTabbed(canvas, 150, 40, QStringLiteral("ab\tcd\t\t") + longText + QStringLiteral("\tend"));
    const QList<CanvasOp> texts = canvas.textsOn(1);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_DOUBLE_EQ(texts[0].x(), 150);
    EXPECT_DOUBLE_EQ(texts[1].x(), 300);
    EXPECT_DOUBLE_EQ(texts[2].x(), 600);   // two tabs: 450, then 600
    const double end = 600 + canvas.textWidth(longText);
    // If the long text ended at 920, (920 - 150) / 150 = 5.13 floors to 5, so "end" would be drawn
    // at 150 + 6 x 150 = 1050, the first stop past it.
    EXPECT_DOUBLE_EQ(texts[3].x(), 150 + (std::floor((end - 150) / 150) + 1) * 150);
    // The tab characters themselves are never drawn.
    for (const CanvasOp& op : texts)
        EXPECT_FALSE(op.text.contains('\t'));
}

TEST(LinePager, PlacesLinesAndBreaksAfterTheLastLine)
{
    LinePager pager(100, 80, 36);
    EXPECT_DOUBLE_EQ(pager.y(), 100);
    pager.setLine(36);
    EXPECT_DOUBLE_EQ(pager.y(), 100 + 36 * 80);
    EXPECT_FALSE(pager.pageFull());
    EXPECT_TRUE(pager.roomFor(1));
    EXPECT_FALSE(pager.roomFor(2));
    pager.advance();
    EXPECT_TRUE(pager.pageFull());
    pager.restart();
    EXPECT_EQ(pager.line(), 0);
    // 3150, the printable Letter height from the PDF test, holds 63 lines of 50 units.
    EXPECT_EQ(LinePager::linesIn(3150, 50), 63);
}
