#pragma once

#include "platform/printing/report.h"

#include <QString>

namespace xbase {
class Table;
}

// The scribe sheet: one sheet per dog and run, two to a Letter landscape page, headed with
// the dog's class, run, date, category, armband, level, height, name and handler, followed
// by the scoring form of its class.
namespace print {

enum class ScribeForm { None, Standard, Colors, Wildcard, Snooker, Jackpot, FullHouse };

// The form of a class by the letters of its name (any case): Jumpers and Standard share one.
// None for a name that is none of the classes.
ScribeForm formFor(const QString& classname);

// Draws a form in area (1/300 inch): its texts, write-in boxes, rules and tables.
void drawScribeForm(Canvas& canvas, const QRectF& area, ScribeForm form);

// The sheet report over the rows of Scribe.
ReportLayout scribeSheetLayout();

// The rows of Scribe in the order they were appended.
ReportData scribeSheetData(const xbase::Table& scribe);

} // namespace print
