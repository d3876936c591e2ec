#pragma once

#include "platform/printing/labelstock.h"

class GenDefs;

// The label sheets the windows print on, moved by the printer's offset: many printers
// put the page a little off the die-cut labels, and the secretary measures it once.
namespace print {

// How far a printer puts a stock's labels off, in whole 0.1 mm (right and down positive).
struct LabelOffset
{
    int right = 0;
    int down = 0;
    bool operator==(const LabelOffset&) const = default;
};

// The stocks with an offset: 5160, 5163 and 5267.
const QList<int>& offsetStocks();

// gendefs.ini LabelOffsets, keys "5160Right", "5160Down" ...; a value that is not a whole
// number or lies outside -100 .. 100 reads as 0.
LabelOffset readLabelOffset(const GenDefs& gendefs, int stockNumber);
void writeLabelOffset(GenDefs& gendefs, int stockNumber, const LabelOffset& offset);
constexpr int kMaxLabelOffset = 100;

// Avery 5160, 5163 or 5267 with the stored offset added to its left and top margins.
LabelStock labelStock(int stockNumber);
LabelStock labelStock(int stockNumber, const GenDefs& gendefs);
// The stock as made, without any offset.
LabelStock plainLabelStock(int stockNumber);

} // namespace print
