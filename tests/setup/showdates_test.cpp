/*
 * Tests the show-dates rules as plain functions: the day count check and its message, and the save
 * check with its order of checks and how often it asks for each day's runs. It also covers the
 * per-day level and run field names. Last, it writes level flags for a range of days into a
 * freshly created ShowDates table.
 */
#include "setup/showdates.h"

#include "data/tables.h"
#include "platform/xbase/table.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using showdates::DayCount;
using showdates::SaveCheck;

TEST(ShowDates, DayCountIsOneToFour)
{
    // Zero and negative counts are both Missing, and 5 is the first count over the limit of 4.
    const std::tuple<int, DayCount, const char*> cases[] = {
        {0, DayCount::Missing, "You must specify the Number of Days"},
        {-1, DayCount::Missing, "You must specify the Number of Days"},
        {1, DayCount::Fine, ""},
        {4, DayCount::Fine, ""},
        {5, DayCount::TooMany, "A Show can have at most 4 Days.;Please enter a number of days from 1 to 4."},
    };
    for (const auto& [days, check, message] : cases) {
        EXPECT_EQ(showdates::checkDayCount(days), check) << days;
        EXPECT_EQ(showdates::dayCountMessage(check), message) << days;
    }
}

TEST(ShowDates, SaveChecksDaysThenRunsThenTheNewTrialsDate)
{
    struct Case
    {
        int days;
        int runsPerDay;
        bool dateNeeded;
        bool dateValid;
        SaveCheck expected;
    };
    // Order matters here. 5 days with a valid date still gives TooManyDays, so days come first. 0
    // days gives NoRuns because no day is asked. An invalid date fails only when dateNeeded is
    // true.
    const Case cases[] = {
        {5, 1, true, true, SaveCheck::TooManyDays},   {2, 0, false, true, SaveCheck::NoRuns},
        {0, 1, false, true, SaveCheck::NoRuns},       {2, 1, true, false, SaveCheck::NoDate},
        {2, 1, false, false, SaveCheck::Fine},        {4, 2, true, true, SaveCheck::Fine},
    };
    for (const Case& c : cases) {
        // Counts calls of the runs callback. Unless the day count already failed, the callback
        // must run once per day, so 2 days means 2 calls.
        int asked = 0;
        const SaveCheck check = showdates::checkSave(
            c.days,
            [&](int) {
                ++asked;
                return c.runsPerDay;
            },
            c.dateNeeded, c.dateValid);
        EXPECT_EQ(check, c.expected) << c.days << " " << c.runsPerDay;
        if (check != SaveCheck::TooManyDays)
            EXPECT_EQ(asked, c.days) << "every day shown counts";
    }
    EXPECT_EQ(showdates::saveCheckMessage(SaveCheck::NoRuns), "You haven't indicated any classes!  Please do so.");
    EXPECT_EQ(showdates::saveCheckMessage(SaveCheck::NoDate), "You must specify a Show Date");
}

TEST(ShowDates, FieldNamesAndLevelWrites)
{
    // Level indices run 0 to 5: index 0 gives lev1 and index 5 gives levc.
    EXPECT_EQ(showdates::levelField(2, 0), "d2_lev1");
    EXPECT_EQ(showdates::levelField(2, 5), "d2_levc");
    EXPECT_EQ(showdates::runField(1, 3), "d1_snok");   // the window's rows: Snooker before Jackpot
    EXPECT_EQ(showdates::runField(4, 4), "d4_jack");

    TempFolder dir;
    xbase::Table t;
    xbase::Table::create(dir.path() + "/showdate.dbf", data::tableDef(data::TableId::ShowDates).fields);
    t.open(dir.path() + "/showdate.dbf");
    t.append();
    // Writes days 1 to 2. The predicate is true for every level of day 1 and for only level 5 of
    // day 2, so day 3 must stay false.
    showdates::writeLevels(t, 1, 2, [](int day, int level) { return day == 1 || level == 5; });
    for (int level = 0; level < 6; ++level) {
        EXPECT_TRUE(t.toBool(showdates::levelField(1, level)));
        EXPECT_EQ(t.toBool(showdates::levelField(2, level)), level == 5);
        EXPECT_FALSE(t.toBool(showdates::levelField(3, level))) << "days beyond the range are left";
    }
    t.cancel();
}
