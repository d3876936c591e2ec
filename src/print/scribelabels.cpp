/*
 * Describes the scribe-sheet label as named fields, expressions and one fixed date placed on the
 * stock, and takes that date from a day tab's caption.
 */
#include "print/scribelabels.h"

namespace print {

LabelLayout scribeLabelLayout(const QString& dateText, const LabelStock& stock)
{
    LabelLayout layout;
    layout.stock = stock;
    // Each element gets its position and width in the layout's units and is added in call order.
    const auto add = [&](const char* name, LabelElement::Kind kind, const QString& source, int left, int top, int width,
                         const PrintFont& font) {
        LabelElement e;
        e.name = QString::fromLatin1(name);
        e.kind = kind;
        e.source = source;
        e.left = left;
        e.top = top;
        e.width = width;
        e.font = font;
        layout.add(e);
    };
    add("Armband", LabelElement::Field, QStringLiteral("FULLARM"), 6, 11, 95, PrintFont::arial(13, true));
    add("CallName", LabelElement::Field, QStringLiteral("CALL_NAME"), 111, 11, 137, PrintFont::arial(12, true));
    add("Breed", LabelElement::Field, QStringLiteral("BREED"), 7, 42, 168, PrintFont::arial(8));
    // These expressions join literal text with field values; trim drops the class name's padding.
    add("JumpHeight", LabelElement::Expression, QStringLiteral("'Jump Ht  '+jump_ht"), 178, 43, 65, PrintFont::arial(8));
    add("ClassRunLevel", LabelElement::Expression,
        QStringLiteral("trim(classname)+'  Rnd '+round+'  Lev '+level"), 7, 65, 169, PrintFont::arial(10));
    // The date is fixed text, the same on every label, cut to ten characters.
    add("DayDate", LabelElement::FixedText, dateText.left(10), 186, 66, 56, PrintFont::arial(8));
    return layout;
}

QString labelDateText(const QString& dayTabText)
{
    // In "Day 1 - 06/05/2004" the dash is at 6, so reading starts at 8. A caption with no dash
    // gives an empty date.
    const qsizetype dash = dayTabText.indexOf(QLatin1Char('-'));
    return dash < 0 ? QString() : dayTabText.mid(dash + 2, 10);
}

} // namespace print
