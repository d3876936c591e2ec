#pragma once

#include "results/classcounts.h"

#include <functional>

class QWidget;
class TDmod;

// The main window's "Class Counts per Day" and "Official AGX Report (counts)" (Reports).
namespace results {

// The checks of both commands, in order: the trial in ShowDates, its level groupings
// ("Missing Data"), groups assigned; the official report also needs the results
// ("Missing Data") and opens them. Each shows its own message; nothing when refused.
std::optional<TrialFacts> CountsPrerequisites(TDmod& dmod, int openTrial, bool official);

inline const QString kNoResults = QStringLiteral("You must Input the Show Results first");

// Open the windows modally, the entry form's handlers off meanwhile. counters lives as long
// as the main window.
void ClassCountsPerDayClick(TDmod& dmod, int openTrial, DayCounters& counters, QWidget* parent);
void OfficialAGXReportClick(TDmod& dmod, int openTrial, DayCounters& counters, QWidget* parent);

} // namespace results
