/*
 * Reads typed numbers leniently and shapes dog IDs into the stored "nnnnn-nn" form. Digits are
 * kept as text, so comparing numbers uses length first and character order second, and no number
 * overflows.
 */
#include "entries/agxid.h"

#include <algorithm>

namespace agxid {

// Example: "  +0012ab" skips the blanks, the plus sign and the zeros, then reads "12" and stops at
// "a".
QString wholeNumberDigits(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('+'))
        ++i;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    const qsizetype start = i;
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
        ++i;
    return text.mid(start, i - start);
}

// Neither string has leading zeros, so the longer one is the larger number: "9" against "10" gives
// -1 from the lengths alone. Equal lengths compare digit by digit.
int compareWholeNumbers(const QString& a, const QString& b)
{
    const QString x = wholeNumberDigits(a);
    const QString y = wholeNumberDigits(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

AgxId normalise(const QString& text)
{
    // Only the first hyphen splits the text. "abc" has none, so it gives member "00000" and dog
    // "00".
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString member = dash < 0 ? QString() : text.left(dash);
    const QString dog = dash < 0 ? text : text.mid(dash + 1);
    return {wholeNumberDigits(member).rightJustified(5, QLatin1Char('0')),
            wholeNumberDigits(dog).rightJustified(2, QLatin1Char('0'))};
}

// Assumes the stored "nnnnn-nn" layout. keyOf skips character 6, the hyphen: "00012-03" gives
// "0001203".
QString memberOf(const QString& memDogId)
{
    return memDogId.left(5);
}

QString keyOf(const QString& memDogId)
{
    return memDogId.left(5) + memDogId.mid(6, 2);
}

std::optional<QString> withoutItsHyphen(const QString& text)
{
    // Only exactly seven digits after trimming qualify: " 0010201 " gives "00102-01", while
    // "00102-01" (eight characters) gives nothing.
    const QString typed = text.trimmed();
    if (typed.size() != 7 || !std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return typed.left(5) + QLatin1Char('-') + typed.mid(5);
}

} // namespace agxid
