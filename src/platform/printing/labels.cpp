/*
 * Turns a label layout into drawing calls. drawLabel places each visible element of one label with
 * its corner at a given point. printLabels walks a source's records, or repeats one label, across
 * the stock's columns and rows, and starts pages as the grid fills. Element positions are in 1/96
 * inch and the stock is in tenths of a millimetre; PrintUnits converts both to canvas units before
 * drawing. The layout is passed mutably because the before-print callback may change captions and
 * visibility between labels, and drawLabel reads the changed layout at the next placement.
 */
#include "platform/printing/labels.h"

// Returns a pointer into the elements list for the first element with that name, or null when none
// matches. The pointer stays good only until the list changes, for example through add().
LabelElement* LabelLayout::element(const QString& name)
{
    for (LabelElement& e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

namespace {

// Gets the element's text from its kind. Fields and expressions are asked of the source and give
// an empty string when there is none; fixed text is the caption itself; rules and outlines have no
// text.
QString contentOf(const LabelElement& e, const LabelSource* source)
{
    switch (e.kind) {
    case LabelElement::Field:
        return source ? source->field(e.source) : QString();
    case LabelElement::Expression:
        return source ? source->evaluate(e.source) : QString();
    case LabelElement::FixedText:
        return e.source;
    case LabelElement::Rule:
    case LabelElement::Outline:
        break;
    }
    return QString();
}

}

void drawLabel(Canvas& canvas, const LabelLayout& layout, const LabelSource* source, double x, double y)
{
    // Label width in canvas units, used both for the outline and for elements whose width is 0.
    const double labelWidth = PrintUnits::fromTenthMillimetres(layout.stock.width);
    for (const LabelElement& e : layout.elements) {
        if (!e.visible)
            continue;
        // An outline ignores the element's position and size and frames the whole label.
        if (e.kind == LabelElement::Outline) {
            canvas.rectangle(QRectF(x, y, labelWidth, PrintUnits::fromTenthMillimetres(layout.stock.height)), 1);
            continue;
        }
        const double left = x + PrintUnits::fromPixels96(e.left);
        const double top = y + PrintUnits::fromPixels96(e.top);
        // A width of 0 stretches to the label's right edge. With the label at x=100, 600 wide, and
        // the element starting at left=150, the width is 100+600-150 = 550.
        const double width = e.width > 0 ? PrintUnits::fromPixels96(e.width) : x + labelWidth - left;
        if (e.kind == LabelElement::Rule) {
            canvas.line(left, top, left + width, top, 1);
            continue;
        }
        // The font is set before the box is made because textHeight measures the current font.
        canvas.setFont(e.font);
        const QRectF box(left, top, width, canvas.textHeight());
        QString text = contentOf(e, source);
        // A field's padding would push right-aligned or centred text off its place.
        if (e.align & (Qt::AlignRight | Qt::AlignHCenter))
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
        // The vertical placement is always the top of the one-line box and the text never wraps;
        // the horizontal alignment comes from the element.
        canvas.textInBox(box, int(e.align | Qt::AlignTop) | Qt::TextSingleLine, text);
    }
}

LabelRunResult printLabels(Canvas& canvas, LabelLayout& layout, LabelSource* source, const LabelRun& run)
{
    const LabelStock& stock = layout.stock;
    // A start position outside the stock falls back to 1; for example, startRow 9 on a stock 7
    // labels down starts at row 1.
    int row = (run.startRow >= 1 && run.startRow <= stock.down) ? run.startRow : 1;
    int column = (run.startColumn >= 1 && run.startColumn <= stock.across) ? run.startColumn : 1;
    // A copies value below 1 counts as 1.
    const int copies = qMax(1, run.copies);

    LabelRunResult result;
    bool pageStarted = false;
    // placeOne draws at the current cell, then advances the column and, on wrap, the row. A page
    // is started only when a label actually lands on it, so a full last sheet leaves no blank page
    // after it.
    const auto placeOne = [&] {
        if (!pageStarted) {
            // The first page is already open on the canvas, so only later pages call newPage.
            if (result.pages > 0)
                canvas.newPage();
            ++result.pages;
            pageStarted = true;
        }
        const QRectF r = stock.labelRect(row, column);
        drawLabel(canvas, layout, source, PrintUnits::fromTenthMillimetres(r.x()),
                  PrintUnits::fromTenthMillimetres(r.y()));
        ++result.printed;
        if (++column > stock.across) {
            column = 1;
            if (++row > stock.down) {
                row = 1;
                // On a stock 3 across and 10 down, the label after cell (10,3) wraps to (1,1) and
                // starts a new page.
                pageStarted = false;
            }
        }
    };
    // One label's turn: the before-print answer, then the copies.
    const auto turn = [&]() -> bool {
        // keepGoing is checked once per record, so a stop takes effect between labels, not between
        // one label's copies.
        if (!canvas.keepGoing()) {
            result.stopped = true;
            return false;
        }
        // With no callback, every label is printed.
        const BeforePrint answer = run.beforePrint ? run.beforePrint(layout) : BeforePrint::Print;
        if (answer == BeforePrint::Stop) {
            result.stopped = true;
            return false;
        }
        // Skip moves on without drawing or calling afterPrint.
        if (answer == BeforePrint::Print) {
            // With a source, each record prints copies times. Without one, the outer loop already
            // repeats copies times, so each turn prints once.
            for (int c = 0; c < (source ? copies : 1); ++c)
                placeOne();
            if (run.afterPrint)
                run.afterPrint(layout);
        }
        return true;
    };

    if (source) {
        // Reading starts at the source's current record and leaves the source wherever the loop
        // stopped.
        for (; !source->atEnd(); source->next())
            if (!turn())
                break;
    } else {
        for (int i = 0; i < copies; ++i)
            if (!turn())
                break;
    }
    return result;
}
