#pragma once

#include "platform/printing/labels.h"

#include <QString>

// The scribe-sheet label: one per dog and run, stuck on a blank scribe sheet, printed
// from the rows of Scribe.
namespace print {

// Armband and call name, breed and jump height, class, run and level with the date.
// On Avery 5160; the windows pass it with the printer's offset (labelStock).
LabelLayout scribeLabelLayout(const QString& dateText, const LabelStock& stock = LabelStock::avery5160());

// The date a label shows: the day tab's text from the second character after its first
// "-", at most ten characters ("Day 1 - 06/05/2004" gives "06/05/2004").
QString labelDateText(const QString& dayTabText);

} // namespace print
