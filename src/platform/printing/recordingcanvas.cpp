/*
 * A canvas that draws nothing and records each drawing call as a CanvasOp stamped with the current
 * page, so output can be inspected or dumped as text. Measurements use font metrics on a one-pixel
 * image set to the canvas resolution, so widths and heights come out in canvas units with no
 * scaling. The queries filter the recorded list by page, by kind or by contained text. dump writes
 * one header per page followed by that page's operations, in a fixed line format with one-decimal
 * numbers and escaped, quoted text.
 */
#include "platform/printing/recordingcanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

namespace {

// A 300-dpi image as the measuring device, so metrics come out in 1/300 inch.
const QImage& measuringDevice()
{
    // Built once, on first use, and shared by every measurement.
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // Images carry their resolution in dots per metre, so dots per inch are divided by the
        // metres in an inch and rounded.
        const int dpm = qRound(PrintUnits::perInch / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

QFontMetricsF metrics(const PrintFont& f)
{
    // A new metrics object is made on each call, built from the PrintFont each time.
    return QFontMetricsF(toQFont(f), &measuringDevice());
}

QString number(double v)
{
    // No "-0.0" from a rounding just below zero.
    const QString s = QString::number(v, 'f', 1);
    // For example, -0.04 formats as "-0.0" and is written "0.0".
    return s == QLatin1String("-0.0") ? QStringLiteral("0.0") : s;
}

QString position(const QRectF& r)
{
    return number(r.x()) + QLatin1Char(' ') + number(r.y());
}

QString size(const QRectF& r)
{
    return number(r.width()) + QStringLiteral(" x ") + number(r.height());
}

QString fontText(const PrintFont& f)
{
    // For example, a bold 8-point Arial gives "[Arial 8 bold]".
    QString s = QLatin1Char('[') + f.family + QLatin1Char(' ') + QString::number(f.points);
    if (f.bold)
        s += QStringLiteral(" bold");
    if (f.italic)
        s += QStringLiteral(" italic");
    if (f.underline)
        s += QStringLiteral(" underline");
    return s + QLatin1Char(']');
}

QString quoted(const QString& text)
{
    QString s = text;
    // Backslashes are escaped first, so the backslashes added for the other characters are not
    // doubled again.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('"'), QLatin1String("\\\""));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString alignment(int flags)
{
    QStringList words;
    // Only one horizontal word is written, by precedence: right, then hcentre, then justify, else
    // left.
    if (flags & Qt::AlignRight)
        words << QStringLiteral("right");
    else if (flags & Qt::AlignHCenter)
        words << QStringLiteral("hcentre");
    else if (flags & Qt::AlignJustify)
        words << QStringLiteral("justify");
    else
        words << QStringLiteral("left");
    if (flags & Qt::AlignBottom)
        words << QStringLiteral("bottom");
    else if (flags & Qt::AlignVCenter)
        words << QStringLiteral("vcentre");
    else
        words << QStringLiteral("top");
    // Of the other flags, only word wrap is shown; AlignHCenter|AlignVCenter|TextWordWrap gives
    // "hcentre|vcentre|wrap".
    if (flags & Qt::TextWordWrap)
        words << QStringLiteral("wrap");
    return words.join(QLatin1Char('|'));
}

QString dumpLine(const CanvasOp& op)
{
    switch (op.kind) {
    case CanvasOp::Text:
        return QStringLiteral("text ") + position(op.rect) + QLatin1Char(' ') + fontText(op.font)
             + QLatin1Char(' ') + quoted(op.text);
    case CanvasOp::TextBox:
        return QStringLiteral("box ") + position(op.rect) + QLatin1Char(' ') + size(op.rect)
             + QLatin1Char(' ') + alignment(op.flags) + QLatin1Char(' ') + fontText(op.font)
             + QLatin1Char(' ') + quoted(op.text);
    case CanvasOp::Line:
        // A line's rect holds its two end points, so right and bottom give the second point.
        return QStringLiteral("line ") + position(op.rect) + QStringLiteral(" to ")
             + number(op.rect.right()) + QLatin1Char(' ') + number(op.rect.bottom())
             + QStringLiteral(" pen ") + number(op.pen);
    case CanvasOp::Rectangle:
        return QStringLiteral("rect ") + position(op.rect) + QLatin1Char(' ') + size(op.rect)
             + QStringLiteral(" pen ") + number(op.pen);
    case CanvasOp::Fill:
        return QStringLiteral("fill ") + position(op.rect) + QLatin1Char(' ') + size(op.rect)
             + QLatin1Char(' ') + op.colour.name();
    case CanvasOp::Ellipse:
        return QStringLiteral("ellipse ") + position(op.rect) + QLatin1Char(' ') + size(op.rect)
             + QStringLiteral(" pen ") + number(op.pen);
    }
    return {};
}

} // namespace

RecordingCanvas::RecordingCanvas(double pageWidth, double pageHeight)
    : m_width(pageWidth), m_height(pageHeight)
{
}

void RecordingCanvas::add(CanvasOp op)
{
    // Each operation is stamped with the page that is current when it is recorded.
    op.page = m_page;
    m_ops.append(op);
}

void RecordingCanvas::textOut(double x, double y, const QString& text)
{
    CanvasOp op;
    op.kind = CanvasOp::Text;
    // A plain text's rect is measured in the current font; a box keeps the caller's rectangle
    // unmeasured.
    op.rect = QRectF(x, y, textWidth(text), textHeight());
    op.text = text;
    op.font = m_font;
    add(op);
}

void RecordingCanvas::textInBox(const QRectF& box, int flags, const QString& text)
{
    CanvasOp op;
    op.kind = CanvasOp::TextBox;
    op.rect = box;
    op.text = text;
    op.font = m_font;
    op.flags = flags;
    add(op);
}

double RecordingCanvas::textWidth(const QString& text) const
{
    return metrics(m_font).horizontalAdvance(text);
}

double RecordingCanvas::textHeight() const
{
    const QFontMetricsF m = metrics(m_font);
    return m.ascent() + m.descent();
}

double RecordingCanvas::wrappedHeight(double width, const QString& text) const
{
    // Only the height is used; the tall box lets wrapping run without being cut.
    return metrics(m_font).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, double penWidth)
{
    CanvasOp op;
    op.kind = CanvasOp::Line;
    // The end points are kept as given, not normalised, so the dump shows the line in its drawn
    // direction.
    op.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    op.pen = penWidth;
    add(op);
}

void RecordingCanvas::rectangle(const QRectF& r, double penWidth)
{
    CanvasOp op;
    op.kind = CanvasOp::Rectangle;
    op.rect = r;
    op.pen = penWidth;
    add(op);
}

void RecordingCanvas::fillRect(const QRectF& r, const QColor& colour)
{
    CanvasOp op;
    op.kind = CanvasOp::Fill;
    op.rect = r;
    op.colour = colour;
    add(op);
}

void RecordingCanvas::ellipse(const QRectF& r, double penWidth)
{
    CanvasOp op;
    op.kind = CanvasOp::Ellipse;
    op.rect = r;
    op.pen = penWidth;
    add(op);
}

// Returns the text and box operations on one page, in recording order; shapes are left out.
QList<CanvasOp> RecordingCanvas::textsOn(int page) const
{
    QList<CanvasOp> out;
    for (const CanvasOp& op : m_ops)
        if (op.page == page && (op.kind == CanvasOp::Text || op.kind == CanvasOp::TextBox))
            out.append(op);
    return out;
}

QStringList RecordingCanvas::textLinesOn(int page) const
{
    QStringList out;
    for (const CanvasOp& op : textsOn(page))
        out.append(op.text);
    return out;
}

QStringList RecordingCanvas::dump() const
{
    QStringList out;
    // A single cursor serves every page, so the dump makes one pass over the operations.
    qsizetype next = 0;
    // Every page up to the current one gets a header, even a page with no operations.
    for (int page = 1; page <= m_page; ++page) {
        out.append(QStringLiteral("page %1 of %2, %3 x %4")
                       .arg(page)
                       .arg(m_page)
                       .arg(number(m_width), number(m_height)));
        // Operations are recorded in page order.
        for (; next < m_ops.size() && m_ops[next].page == page; ++next)
            out.append(QStringLiteral("  ") + dumpLine(m_ops[next]));
    }
    return out;
}

// Returns the first text or box operation, in recording order, whose text contains the piece, or
// null when none does. The pointer stays valid only until the next operation is recorded.
const CanvasOp* RecordingCanvas::findText(const QString& piece) const
{
    for (const CanvasOp& op : m_ops)
        if ((op.kind == CanvasOp::Text || op.kind == CanvasOp::TextBox) && op.text.contains(piece))
            return &op;
    return nullptr;
}

// The same match as findText, but collecting every hit as a copy.
QList<CanvasOp> RecordingCanvas::findAll(const QString& piece) const
{
    QList<CanvasOp> out;
    for (const CanvasOp& op : m_ops)
        if ((op.kind == CanvasOp::Text || op.kind == CanvasOp::TextBox) && op.text.contains(piece))
            out.append(op);
    return out;
}
