/*
 * Builds the layouts the label windows print. Each builder starts a LabelLayout on the stock it is
 * given and adds positioned elements made by the local helpers, all in Arial at a given point
 * size. Elements whose content changes from label to label carry a name. setCheckinDogs,
 * setRibbonClass and the calibration run's beforePrint callback find them through layout.element
 * and rewrite their source or visibility between labels. Stock variants are told apart only by the
 * end of the stock's name.
 */
#include "print/labellayouts.h"

#include "print/labelrows.h"

namespace print {

namespace {

// The one place that fills a LabelElement; field, expression and caption differ only in kind and
// in what source holds: a field name, an expression text or fixed text. Of the three, only caption
// passes a name, and expression always aligns left.
LabelElement element(LabelElement::Kind kind, const QString& source, int left, int top, int width, double points,
                     bool bold = false, Qt::Alignment align = Qt::AlignLeft, const QString& name = {})
{
    LabelElement e;
    e.name = name;
    e.kind = kind;
    e.source = source;
    e.left = left;
    e.top = top;
    e.width = width;
    e.font = PrintFont::arial(points, bold);
    e.align = align;
    return e;
}

LabelElement field(const char* name, int left, int top, int width, double points, bool bold = false,
                   Qt::Alignment align = Qt::AlignLeft)
{
    return element(LabelElement::Field, QString::fromLatin1(name), left, top, width, points, bold, align);
}

LabelElement expression(const char* text, int left, int top, int width, double points, bool bold = false)
{
    return element(LabelElement::Expression, QString::fromLatin1(text), left, top, width, points, bold);
}

LabelElement caption(const QString& text, int left, int top, int width, double points, bool bold = false,
                     Qt::Alignment align = Qt::AlignLeft, const QString& name = {})
{
    return element(LabelElement::FixedText, text, left, top, width, points, bold, align, name);
}

// Matching on the suffix means any stock whose name ends in "5163" gets the large armband layout;
// every other name falls to the 5160 branch.
bool is5163(const LabelStock& stock)
{
    return stock.name.endsWith(QStringLiteral("5163"));
}

bool is5267(const LabelStock& stock)
{
    return stock.name.endsWith(QStringLiteral("5267"));
}

} // namespace

LabelLayout armbandLabelLayout(const LabelStock& stock)
{
    LabelLayout l{stock, {}};
    // 5163 uses larger type (a 56 pt number against 30 pt), while on 5160 the owner is
    // right-aligned across 16..241.
    if (is5163(stock)) {
        l.add(field("CALL_NAME", 23, 10, 138, 12));
        l.add(field("FULL_ARM", 24, 48, 337, 56, true, Qt::AlignHCenter));
        l.add(field("OWNER", 160, 166, 193, 10));
    } else {
        l.add(field("CALL_NAME", 9, 9, 112, 8, true));
        l.add(field("FULL_ARM", 16, 27, 201, 30, true, Qt::AlignHCenter));
        l.add(field("OWNER", 16, 76, 225, 8, false, Qt::AlignRight));
    }
    return l;
}

LabelLayout checkinLabelLayout(const LabelStock& stock)
{
    LabelLayout l{stock, {}};
    l.add(expression("owner", 15, 20, 220, 12, true));
    // The two columns share the same rows (46/47, 59/60, 72), so dogs 1 and 4 print side by side.
    const int tops[kCheckinDogs] = {47, 60, 72, 46, 59, 72};
    for (int i = 0; i < kCheckinDogs; ++i) {
        // Two columns of three, each up to the next column or the label's edge.
        LabelElement dog = caption({}, i < 3 ? 15 : 119, tops[i], i < 3 ? 104 : 0, 7, false, Qt::AlignLeft,
                                   QStringLiteral("Dog%1").arg(i + 1));
        // Hidden and empty until setCheckinDogs fills them, so a label with fewer dogs leaves the
        // remaining slots blank.
        dog.visible = false;
        l.add(dog);
    }
    return l;
}

void setCheckinDogs(LabelLayout& layout, const QStringList& dogs)
{
    // Past the end of dogs, value(i) yields an empty string and the element is hidden; with two
    // dogs, Dog1 and Dog2 show and Dog3..Dog6 are cleared. Dogs beyond kCheckinDogs are ignored,
    // and a missing element is skipped.
    for (int i = 0; i < kCheckinDogs; ++i)
        if (LabelElement* e = layout.element(QStringLiteral("Dog%1").arg(i + 1))) {
            e->source = dogs.value(i);
            e->visible = i < dogs.size();
        }
}

LabelLayout exhibitorLabelLayout(const LabelStock& stock)
{
    LabelLayout l{stock, {}};
    // Expressions join trimmed fields per record, e.g. the city line puts ", " after the city and
    // three spaces before the zip.
    l.add(expression("trim(first)+' '+trim(last)", 15, 20, 220, 9));
    l.add(expression("trim(address)", 15, 37, 220, 9));
    l.add(expression("trim(city)+', '+trim(state)+'   '+trim(zip)", 15, 54, 220, 9));
    return l;
}

LabelLayout returnAddressLabelLayout(const LabelStock& stock, const QStringList& lines)
{
    LabelLayout l{stock, {}};
    // With fewer than three lines, value(i) gives an empty caption, and that line's position stays
    // blank.
    const bool small = is5267(stock);
    const int tops5267[3] = {4, 17, 29};
    const int tops5160[3] = {20, 40, 60};
    for (int i = 0; i < 3; ++i)
        l.add(caption(lines.value(i), small ? 18 : 30, small ? tops5267[i] : tops5160[i], 0, small ? 8 : 10, false,
                      Qt::AlignLeft, QStringLiteral("Line%1").arg(i + 1)));
    return l;
}

LabelLayout judgeLabelLayout(const LabelStock& stock)
{
    LabelLayout l{stock, {}};
    l.add(expression("trim(jfirst)+' '+trim(jlast)", 27, 15, 198, 10));
    l.add(field("JADDRESS", 25, 32, 198, 10));
    l.add(expression("trim(jcity)+', '+trim(jstate)+'       '+trim(jzip)", 25, 48, 199, 10));
    l.add(field("JCOUNTRY", 25, 63, 102, 10));
    return l;
}

LabelLayout ribbonLabelLayout(const LabelStock& stock)
{
    LabelLayout l{stock, {}};
    l.add(field("SHOWDATE", 11, 7, 65, 8));
    l.add(field("CLUBNAME", 86, 7, 156, 8));
    // Joins class, height category, level and class height, ending with an inch mark.
    l.add(expression("trim(class)+' ('+ht_cat+') Lev-'+level+'  '+class_ht+'\"'", 11, 21, 134, 8, true));
    l.add(caption({}, 147, 22, 99, 8, false, Qt::AlignHCenter, QStringLiteral("CourseLine")));
    // Thirty-one spaces push "Member ID" over the MEM_DOG_ID field at 123, while "Judge" sits over
    // JUDGE at 11.
    l.add(caption(QStringLiteral("Judge") + QString(31, QLatin1Char(' ')) + QStringLiteral("Member ID"), 11, 35, 164,
                  7));
    l.add(caption(QStringLiteral("Place:"), 214, 35, 29, 8));
    l.add(field("JUDGE", 11, 47, 105, 8));
    l.add(field("MEM_DOG_ID", 123, 47, 57, 8));
    l.add(field("PLACE", 224, 50, 21, 8, true));
    l.add(caption(QStringLiteral("Call Name"), 11, 61, 62, 8));
    l.add(caption(QStringLiteral("Run Time "), 114, 60, 47, 8));
    l.add(caption(QStringLiteral("Faults"), 174, 60, 32, 8, false, Qt::AlignLeft, QStringLiteral("ColumnCaption")));
    l.add(field("CALL_NAME", 11, 74, 91, 8, true));
    l.add(field("TIME", 117, 74, 43, 8));
    l.add(field("PTS_FLTS", 177, 74, 28, 8));
    l.add(field("Q_NQ", 217, 74, 24, 8, true));
    return l;
}

void setRibbonClass(LabelLayout& layout, const QString& className, const QString& yards, const QString& sct)
{
    // Both texts come from the row helpers; a layout lacking either name is left unchanged for
    // that element.
    if (LabelElement* e = layout.element(QStringLiteral("ColumnCaption")))
        e->source = ribbonColumnCaption(className);
    if (LabelElement* e = layout.element(QStringLiteral("CourseLine")))
        e->source = ribbonCourseLine(className, yards, sct);
}

// Offsets are in tenths of a millimetre: right 15, down -8 gives "Right +1.5 mm  Down -0.8 mm",
// and zero shows as "+0.0".
QString offsetText(const LabelOffset& offset)
{
    const auto mm = [](int tenths) {
        return (tenths < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(tenths) / 10.0, 'f', 1);
    };
    return QStringLiteral("Right %1 mm  Down %2 mm").arg(mm(offset.right), mm(offset.down));
}

LabelLayout calibrationLayout(const LabelStock& stock, int stockNumber, const LabelOffset& offset)
{
    LabelLayout l{stock, {}};
    // The outline element has only its kind set, so it takes the label's full size from the
    // defaults of LabelElement.
    LabelElement outline;
    outline.kind = LabelElement::Outline;
    l.add(outline);
    const bool small = is5267(stock);
    // Starts as "1"; calibrationRun's callback rewrites it for every label.
    l.add(caption(QStringLiteral("1"), 6, 4, 0, small ? 7 : 9, true, Qt::AlignLeft, QStringLiteral("Number")));
    l.add(caption(QStringLiteral("Avery %1").arg(stockNumber), small ? 30 : 40, 4, 0, small ? 7 : 9, false,
                  Qt::AlignLeft, QStringLiteral("Stock")));
    l.add(caption(offsetText(offset), small ? 30 : 40, small ? 22 : 30, 0, small ? 7 : 9, false, Qt::AlignLeft,
                  QStringLiteral("Offset")));
    return l;
}

LabelRun calibrationRun(const LabelStock& stock)
{
    LabelRun run;
    // One copy per position fills exactly one sheet.
    run.copies = stock.perSheet();
    // The mutable capture keeps n between calls: with 30 per sheet it counts 1, 2, ..., 30, and a
    // 31st call would wrap back to 1. Stock and offset show only while n is 1.
    run.beforePrint = [n = 0, perSheet = stock.perSheet()](LabelLayout& layout) mutable {
        n = n % perSheet + 1;
        if (LabelElement* e = layout.element(QStringLiteral("Number")))
            e->source = QString::number(n);
        for (const char* name : {"Stock", "Offset"})
            if (LabelElement* e = layout.element(QString::fromLatin1(name)))
                e->visible = n == 1;
        return BeforePrint::Print;
    };
    return run;
}

} // namespace print
