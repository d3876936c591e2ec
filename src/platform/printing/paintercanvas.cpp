/*
 * Implements the printing canvas on a QPainter. Callers work in canvas units, and every coordinate
 * is multiplied by the per-axis factors m_fx and m_fy before it reaches the painter. Text goes
 * through a cache of shaped glyph runs keyed by font and text, so a repeated caption is laid out
 * only once. The fast path in textInBox draws those runs directly; multi-line, tabbed,
 * other-flagged or overflowing text falls back to QPainter::drawText. The font key and QFont built
 * by setFont feed the cache and all metrics, so the constructor runs setFont before any text call
 * can happen.
 */
#include "platform/printing/paintercanvas.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

// The paged form starts each new page on the device itself.
PainterCanvas::PainterCanvas(QPainter& painter, QPagedPaintDevice& device)
    : PainterCanvas(painter, device, [&device] { device.newPage(); })
{
}

PainterCanvas::PainterCanvas(QPainter& painter, QPaintDevice& device, std::function<void()> newPage)
    : m_painter(painter),
      m_device(device),
      m_newPage(std::move(newPage)),
      m_fx(PrintUnits::deviceFactor(device.logicalDpiX())),
      m_fy(PrintUnits::deviceFactor(device.logicalDpiY()))
{
    // Builds m_qfont and m_fontKey from the default font so that text calls work before any
    // setFont.
    setFont(m_font);
}

double PainterCanvas::pageWidth() const
{
    // Converts device pixels back to canvas units.
    return m_device.width() / m_fx;
}

double PainterCanvas::pageHeight() const
{
    return m_device.height() / m_fy;
}

void PainterCanvas::setFont(const PrintFont& font)
{
    m_font = font;
    // The QFont is bound to the device so that metrics and shaping use the device's resolution.
    m_qfont = QFont(toQFont(font), &m_device);
    m_fontKey = m_qfont.key();
    m_painter.setFont(m_qfont);
}

const PainterCanvas::Shaped& PainterCanvas::shaped(const QString& text)
{
    // A NUL character separates the font key from the text in the cache key.
    const QString key = m_fontKey + QChar(0) + text;
    auto found = m_shaped.constFind(key);
    if (found != m_shaped.constEnd())
        return *found;
    // A reference returned earlier can become unusable once the hash is cleared or grows, so
    // callers use it at once.
    if (m_shaped.size() >= 4096)   // names and numbers differ on every page: keep it small
        m_shaped.clear();
    QTextLayout layout(text, m_qfont, &m_device);
    layout.beginLayout();
    // Only one line is made, with no width limit, so its natural width is the whole text's
    // single-line width.
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped s;
    s.runs = layout.glyphRuns();
    // An empty layout can give an invalid line, whose width is taken as 0.
    s.width = line.isValid() ? line.naturalTextWidth() : 0;
    return *m_shaped.insert(key, s);
}

void PainterCanvas::drawShaped(const Shaped& line, QPointF topLeft)
{
    m_painter.setPen(Qt::black);
    for (const QGlyphRun& run : line.runs)
        m_painter.drawGlyphRun(topLeft, run);
}

QRectF PainterCanvas::toDevice(const QRectF& r) const
{
    return QRectF(r.x() * m_fx, r.y() * m_fy, r.width() * m_fx, r.height() * m_fy);
}

void PainterCanvas::usePen(double penWidth)
{
    QPen pen(Qt::black);
    // The pen width is at least 1 canvas unit, scaled by the mean of the two factors; at factor 4
    // a 1-unit pen is 4 device pixels wide.
    pen.setWidthF(qMax(penWidth, 1.0) * (m_fx + m_fy) / 2);
    // Flat caps end a line exactly at its end points.
    pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::textOut(double x, double y, const QString& text)
{
    // The shaped line hangs from the top of its cell, as the canvas places text.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\t'))) {
        // drawText takes a baseline point, so the ascent is added to hang the text from y.
        const QFontMetricsF m(m_qfont, &m_device);
        m_painter.setPen(Qt::black);
        m_painter.drawText(QPointF(x * m_fx, y * m_fy + m.ascent()), text);
        return;
    }
    drawShaped(shaped(text), QPointF(x * m_fx, y * m_fy));
}

void PainterCanvas::textInBox(const QRectF& box, int flags, const QString& text)
{
    if (text.isEmpty())
        return;
    const QRectF r = toDevice(box);
    m_painter.setPen(Qt::black);
    const QFontMetricsF m(m_qfont, &m_device);
    // Most texts are one line that fits its box: place them by hand, which skips a text
    // layout and, in a PDF, the saved state and clip path per text that thousand-page jobs feel.
    const int plainFlags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine;
    // The fast path takes only alignment and single-line flags, and only text without line breaks
    // or tabs.
    if ((flags & ~plainFlags) == 0 && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t'))) {
        const Shaped& line = shaped(text);
        const double width = line.width;
        const double height = m.ascent() + m.descent();
        // Text that does not fit in the box falls through to the painter's own layout below.
        if (width <= r.width() && height <= r.height()) {
            double x = r.left();
            if (flags & Qt::AlignRight)
                x = r.right() - width;
            else if (flags & Qt::AlignHCenter)
                x = r.left() + (r.width() - width) / 2;
            double top = r.top();
            if (flags & Qt::AlignBottom)
                top = r.bottom() - height;
            else if (flags & Qt::AlignVCenter)
                top = r.top() + (r.height() - height) / 2;
            drawShaped(line, QPointF(x, top));
            return;
        }
    }
    // Text whose bounding rectangle fits inside the box is drawn without a clip; only overflowing
    // text pays for save, clip and restore.
    if (r.contains(m.boundingRect(r, flags, text))) {
        m_painter.drawText(r, flags, text);
        return;
    }
    m_painter.save();
    m_painter.setClipRect(r);
    m_painter.drawText(r, flags, text);
    m_painter.restore();
}

double PainterCanvas::textWidth(const QString& text) const
{
    // Measured on the device and scaled back, so widths agree with what is drawn.
    return QFontMetricsF(m_qfont, &m_device).horizontalAdvance(text) / m_fx;
}

double PainterCanvas::textHeight() const
{
    const QFontMetricsF m(m_qfont, &m_device);
    return (m.ascent() + m.descent()) / m_fy;
}

double PainterCanvas::wrappedHeight(double width, const QString& text) const
{
    const QFontMetricsF m(m_qfont, &m_device);
    // The box is very tall so that word wrap is never cut short; only the height of the result is
    // used.
    return m.boundingRect(QRectF(0, 0, width * m_fx, 1e9), Qt::TextWordWrap, text).height() / m_fy;
}

void PainterCanvas::line(double x1, double y1, double x2, double y2, double penWidth)
{
    usePen(penWidth);
    m_painter.drawLine(QPointF(x1 * m_fx, y1 * m_fy), QPointF(x2 * m_fx, y2 * m_fy));
}

void PainterCanvas::rectangle(const QRectF& r, double penWidth)
{
    usePen(penWidth);
    m_painter.drawRect(toDevice(r));
}

void PainterCanvas::fillRect(const QRectF& r, const QColor& colour)
{
    m_painter.fillRect(toDevice(r), colour);
}

void PainterCanvas::ellipse(const QRectF& r, double penWidth)
{
    usePen(penWidth);
    m_painter.drawEllipse(toDevice(r));
}

void PainterCanvas::newPage()
{
    if (m_newPage)
        m_newPage();
    // The page number counts up even when no page function is set.
    ++m_page;
}
