#pragma once

#include "platform/printing/labels.h"
#include "print/labelstocks.h"

#include <QStringList>

// The layouts of the label windows, each on the stock it is given (with its printer
// offset). Elements the windows change per label carry a name.
namespace print {

// Call name, a large armband number and the owner; 5160 or 5163 (by the stock's name).
LabelLayout armbandLabelLayout(const LabelStock& stock);
// The owner and six dog elements "Dog1" .. "Dog6", hidden until a label's dogs are set.
LabelLayout checkinLabelLayout(const LabelStock& stock);
void setCheckinDogs(LabelLayout& layout, const QStringList& dogs);   // empty: all hidden
LabelLayout exhibitorLabelLayout(const LabelStock& stock);
// The secretary's three lines; 5267 or 5160.
LabelLayout returnAddressLabelLayout(const LabelStock& stock, const QStringList& lines);
LabelLayout judgeLabelLayout(const LabelStock& stock);
// The course line "CourseLine" and the column caption "ColumnCaption" are set per label.
LabelLayout ribbonLabelLayout(const LabelStock& stock);
void setRibbonClass(LabelLayout& layout, const QString& className, const QString& yards, const QString& sct);

// The calibration page: every position's outline with its number ("Number"), and in the
// first the stock and the offset ("Stock", "Offset").
LabelLayout calibrationLayout(const LabelStock& stock, int stockNumber, const LabelOffset& offset);
QString offsetText(const LabelOffset& offset);
// One label on every position of one sheet from position 1, each numbered, the stock and
// offset on the first only.
LabelRun calibrationRun(const LabelStock& stock);   // "Right +1.5 mm  Down -0.8 mm"

} // namespace print
