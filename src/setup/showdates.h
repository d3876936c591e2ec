#pragma once

#include <QString>

#include <array>
#include <functional>

class TDmod;
namespace xbase {
class Table;
}

// The rules of the show-dates window that need no window: the day-count check, the
// runs and date checks of a save, the ShowDates level fields and what a new trial's save
// creates. TShowDateForm (showdateform.h) is a thin layer over these.
namespace showdates {

// ShowDates field names. level is 0..5 ("1" ... "5", "C"); classIndex follows
// data::entryClassOrder(), the rows of every day box.
QString levelField(int day, int level);
QString runField(int day, int classIndex);

// The number of days typed: at least 1, at most 4 (the row has fields for four days only).
enum class DayCount { Missing, TooMany, Fine };
DayCount checkDayCount(int days);
// The message for a count that is not fine; empty for a fine one.
QString dayCountMessage(DayCount check);

// What a save checks before it writes, in this order.
enum class SaveCheck { Fine, TooManyDays, NoRuns, NoDate };
// runsOf(day) is the runs set on that day's box. dateNeeded: a new trial, whose date
// names its files.
SaveCheck checkSave(int days, const std::function<int(int day)>& runsOf, bool dateNeeded, bool dateValid);
QString saveCheckMessage(SaveCheck check);

// Writes the level flags of days from..to (1-based, inclusive) of the row being edited.
void writeLevels(xbase::Table& showDates, int fromDay, int toDay,
                 const std::function<bool(int day, int level)>& offered);

// A new trial's save, after its ShowDates row is posted: creates its folder and entries
// file, remembers it as the last opened trial and opens it as TzDbf1. Returns the entries
// path; throws (nothing opened) when a folder or file cannot be made.
QString createTrial(TDmod& dmod, int number, const QString& firstDate);

namespace text {
QString maxDays();           // also TShowDateForm::kMaxDaysMessage
QString noDays();
QString noRuns();
QString noDate();
QString newTrialSteps();
QString classesModified();
QString classesModifiedTitle();
QString changeDaysQuestion();
QString saveQuestion();
} // namespace text

} // namespace showdates
