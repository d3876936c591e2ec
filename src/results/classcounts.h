#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>

#include <optional>

class TDmod;
namespace xbase {
class Table;
}

// The class counts of a trial: runs per day, class, run and level group from the entries,
// and the Q's per day from the results.
namespace results {

// One number per trial day; index 0 is day 1.
using PerDay = std::array<int, 4>;

// The per-day counters of the last counts build and Q count, shared by the class counts
// and official report windows for as long as the main window lasts. They belong to one
// trial: a build for another trial is not shown as this one's.
struct DayCounters
{
    PerDay runs{};   // runs counted into a group
    PerDay dogs{};   // entries with at least one run that day
    PerDay qs{};     // results rows marked Q
    int builtForTrial = 0;   // the trial of the last build; 0 before any build

    bool builtFor(int trialNumber) const { return builtForTrial != 0 && builtForTrial == trialNumber; }
};

// The trial as ShowDates has it.
struct TrialFacts
{
    int number = 0;
    int numDays = 0;
    QDate firstDate;
};
// Nothing when the trial is not in ShowDates (ShowDates open).
std::optional<TrialFacts> findTrial(const TDmod& dmod, int trialNumber);

// Called once per entry read, with the number read so far.
using CountsProgress = std::function<void(int done)>;

// Recreates Counts with one row per LevGroup row not marked deleted (LevGroup open, in
// LEVKEY order) and counts the runs of the entries not marked deleted into them: a run
// goes to the first Counts row of its day, run and class, and there to the first group
// holding its level. A run with no row or no group still makes its dog count as entered.
// The rows are written once at the end, in one write batch; afterwards Counts is in
// ClASSNAME order on its first row. Sets runs, dogs and builtForTrial.
void buildCounts(TDmod& dmod, int trialNumber, DayCounters& counters, const CountsProgress& progress = {});

// The Q's per day of the results rows not marked deleted (scratched dogs never ran):
// q_nq "Q" on a day 1..numDays. Other days have 0.
PerDay countQs(const xbase::Table& results, int numDays);

// A count right-aligned in `width` characters; never cut.
QString paddedCount(int count, int width);

} // namespace results
