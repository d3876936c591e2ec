/*
 * Builds the ShowDates field names for levels and per-day class runs, checks a typed day count and
 * the conditions of a save, writes a day range's level flags into a ShowDates row, and creates a
 * new trial's files. Each check returns an enum value, and the matching message function turns it
 * into text from the text namespace. A caller runs the check first and then asks for its message,
 * which is empty when the value is Fine. The level names built here are the ones writeLevels
 * writes.
 */
#include "setup/showdates.h"

#include "data/dmod.h"
#include "data/trialclasses.h"
#include "data/trials.h"
#include "platform/system/gendefs.h"
#include "platform/xbase/table.h"

namespace showdates {

// Levels 0 to 4 become the digits 1 to 5, and any level of 5 or more becomes "c". For example, day
// 2 with level 0 gives "d2_lev1", and day 3 with level 5 gives "d3_levc".
QString levelField(int day, int level)
{
    return QStringLiteral("d%1_lev").arg(day) + (level < 5 ? QString::number(level + 1) : QStringLiteral("c"));
}

// The class code comes from data::entryClassOrder() at classIndex, so classIndex must be a valid
// index into that list.
QString runField(int day, int classIndex)
{
    return QStringLiteral("d%1_").arg(day) + data::entryClassOrder().at(classIndex).code;
}

// Missing is tested before TooMany. Zero and negative counts are Missing, and only counts above
// data::kTrialDays are TooMany.
DayCount checkDayCount(int days)
{
    if (days < 1)
        return DayCount::Missing;
    if (days > data::kTrialDays)
        return DayCount::TooMany;
    return DayCount::Fine;
}

// Fine leaves the switch and returns an empty string, so a caller can test isEmpty() instead of
// comparing the enum.
QString dayCountMessage(DayCount check)
{
    switch (check) {
    case DayCount::Missing: return text::noDays();
    case DayCount::TooMany: return text::maxDays();
    case DayCount::Fine: break;
    }
    return {};
}

// The checks run in the order the enum lists them, and the first one that fails is returned. A
// days value of 0 or less is not reported here: the loop never runs, runs stays 0, and the result
// is NoRuns.
SaveCheck checkSave(int days, const std::function<int(int day)>& runsOf, bool dateNeeded, bool dateValid)
{
    if (days > data::kTrialDays)
        return SaveCheck::TooManyDays;
    // Runs are summed over all days, so one day with runs is enough. For example, with days = 2
    // and runsOf giving 0 and 3, the total is 3 and the date check comes next.
    int runs = 0;
    for (int day = 1; day <= days; ++day)
        runs += runsOf(day);
    if (runs <= 0)
        return SaveCheck::NoRuns;
    if (dateNeeded && !dateValid)
        return SaveCheck::NoDate;
    return SaveCheck::Fine;
}

QString saveCheckMessage(SaveCheck check)
{
    switch (check) {
    case SaveCheck::TooManyDays: return text::maxDays();
    case SaveCheck::NoRuns: return text::noRuns();
    case SaveCheck::NoDate: return text::noDate();
    case SaveCheck::Fine: break;
    }
    return {};
}

// Every level from 0 to data::kLevelCount - 1 is written for each day, false ones included, so a
// level no longer offered is cleared. When fromDay is greater than toDay, nothing is written.
void writeLevels(xbase::Table& showDates, int fromDay, int toDay,
                 const std::function<bool(int day, int level)>& offered)
{
    for (int day = fromDay; day <= toDay; ++day)
        for (int level = 0; level < data::kLevelCount; ++level)
            showDates.setBool(levelField(day, level), offered(day, level));
}

// The steps run in order: the files are created, their path is stored in GenDefs as the last
// opened show, and then it is opened. If CreateTrialFiles throws, neither later step runs.
QString createTrial(TDmod& dmod, int number, const QString& firstDate)
{
    const QString path = data::CreateTrialFiles(dmod, number, firstDate);
    GenDefs(dmod.folders().gendefs()).setLastOpenedShow(path);
    dmod.OpenTzDbf1(path);
    return path;
}

namespace text {
QString maxDays()
{
    return QStringLiteral("A Show can have at most 4 Days.;Please enter a number of days from 1 to 4.");
}
QString noDays()
{
    return QStringLiteral("You must specify the Number of Days");
}
QString noRuns()
{
    return QStringLiteral("You haven't indicated any classes!  Please do so.");
}
QString noDate()
{
    return QStringLiteral("You must specify a Show Date");
}
QString newTrialSteps()
{
    return QStringLiteral("Next Steps for a New Show are:;  1 - Define Level Groups;"
                          "  2 - Define Running Order;  3 - Judge Assignments;"
                          "all under TASKS from main menu");
}
QString classesModified()
{
    return QStringLiteral("You must now re-do for classes:;  1 - Define Level Groups;  2 - Define Running Order;"
                          "  3 - Judge Assignments;;Also, if the show is currently opened, you must [Close It];"
                          "then [Re-Open it] for the new classes to be shown.");
}
QString classesModifiedTitle()
{
    return QStringLiteral("Classes Have Been Modified");
}
QString changeDaysQuestion()
{
    return QStringLiteral("Do you really want to change the number of days?;If so, be sure and re-do all the other steps;"
                          "(level groupings, running order & judge assignments)");
}
QString saveQuestion()
{
    return QStringLiteral("Data has been changed - Save it?");
}
} // namespace text

} // namespace showdates
