/*
 * Keeps each label stock's printer offset in the LabelOffsets section of gendefs.ini, under keys
 * made of the stock number followed by "Right" or "Down", as whole tenths of a millimetre. It also
 * shifts a stock's left and top margins by that offset.
 */
#include "print/labelstocks.h"

#include "platform/system/gendefs.h"

namespace print {

namespace {

const QString kSection = QStringLiteral("LabelOffsets");

// A missing key, blank text, text that is not a whole number, or a value outside ±kMaxLabelOffset
// all read as 0. Example: " -20 " gives -20, and "150" gives 0.
int readTenths(const GenDefs& gendefs, const QString& key)
{
    bool ok = false;
    const int value = gendefs.ini().readString(kSection, key, QString()).trimmed().toInt(&ok);
    return ok && value >= -kMaxLabelOffset && value <= kMaxLabelOffset ? value : 0;
}

} // namespace

const QList<int>& offsetStocks()
{
    static const QList<int> stocks{5160, 5163, 5267};
    return stocks;
}

LabelOffset readLabelOffset(const GenDefs& gendefs, int stockNumber)
{
    const QString n = QString::number(stockNumber);
    return {readTenths(gendefs, n + QStringLiteral("Right")), readTenths(gendefs, n + QStringLiteral("Down"))};
}

void writeLabelOffset(GenDefs& gendefs, int stockNumber, const LabelOffset& offset)
{
    const QString n = QString::number(stockNumber);
    gendefs.ini().writeInteger(kSection, n + QStringLiteral("Right"), offset.right);
    gendefs.ini().writeInteger(kSection, n + QStringLiteral("Down"), offset.down);
}

LabelStock plainLabelStock(int stockNumber)
{
    // Any number other than 5163 or 5267 gives the 5160 sheet.
    switch (stockNumber) {
    case 5163:
        return LabelStock::avery5163();
    case 5267:
        return LabelStock::avery5267();
    default:
        return LabelStock::avery5160();
    }
}

LabelStock labelStock(int stockNumber, const GenDefs& gendefs)
{
    LabelStock stock = plainLabelStock(stockNumber);
    const LabelOffset offset = readLabelOffset(gendefs, stockNumber);
    // Example: a stored right of 15 and down of -5 add 15 to left and subtract 5 from top.
    stock.left += offset.right;
    stock.top += offset.down;
    return stock;
}

LabelStock labelStock(int stockNumber)
{
    return labelStock(stockNumber, GenDefs());
}

} // namespace print
