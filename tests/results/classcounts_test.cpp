/*
 * Tests the builder that fills dmod.Counts and the per-day counters from class-group rows and
 * entries, plus the per-day Q count over Results. The CountsTest fixture adds group rows with
 * addGroups (day, class, run, up to four level strings, deleted flag) and entries to TzDbf1 with
 * addEntry. It then calls build() and reads rows back with countsOf. A Counts vector holds four
 * per-group counts and then their total; PerDay holds one value per day for four days.
 */
#include "countsfixture.h"

#include "platform/xbase/table.h"

using results::PerDay;

namespace {

using Counts = std::vector<int>;

} // namespace

TEST_F(CountsTest, RunsCountInTheFirstGroupOfTheirLevelAndDogsCountOncePerDay)
{
    addGroups("1", "Standard", "1", "123", "45C");
    addGroups("1", "Standard", "2", "12", "23");
    addGroups("1", "Jumpers", "1", "12345C");
    addGroups("1", "Colors", "1", "12", "", "", "", /*deleted*/ true);
    addGroups("2", "Standard", "1", "12345C");
    // Both Standard runs: two runs, one dog; level 2 is in both groups of run 2, only A counts.
    addEntry({{"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_std_lev", "2"}});
    // Level 4 against "123" and "45C": group B.
    addEntry({{"d1_std_1", "T"}, {"d1_std_lev", "4"}});
    // Day 1: only Snooker, which has no group row; Colors' row is deleted.
    addEntry({{"d1_snok_1", "T"}, {"d1_snok_lv", "1"}, {"d1_clrs_1", "T"}, {"d1_clrs_lv", "1"}});
    // A ticked run with a blank level counts the dog only.
    addEntry({{"d2_std_1", "T"}, {"d2_std_lev", ""}});
    // The day-of-show box alone counts nothing.
    addEntry({{"d2_std_3", "T"}, {"d2_std_lev", "3"}});
    // A deleted entry counts nothing.
    addEntry({{"d1_jump_1", "T"}, {"d1_jump_lv", "3"}, {"d2_std_1", "T"}, {"d2_std_lev", "3"}}, /*deleted*/ true);
    // Counts in both days.
    addEntry({{"d1_jump_1", "T"}, {"d1_jump_lv", "C"}, {"d2_std_1", "T"}, {"d2_std_lev", "C"}});

    build();

    // Day 1 Standard run 1 has groups "123" and "45C": the level-2 entry counts in A and the
    // level-4 entry in B, giving {1,1,0,0,2}.
    EXPECT_EQ(countsOf("1", "1", "Standard"), (Counts{1, 1, 0, 0, 2}));
    EXPECT_EQ(countsOf("1", "2", "Standard"), (Counts{1, 0, 0, 0, 1}));
    EXPECT_EQ(countsOf("1", "1", "Jumpers"), (Counts{1, 0, 0, 0, 1}));
    EXPECT_EQ(countsOf("2", "1", "Standard"), (Counts{1, 0, 0, 0, 1}));
    EXPECT_EQ(countsOf("1", "1", "Colors"), Counts{}) << "a deleted group row makes no Counts row";
    // Four rows result: Standard day 1 runs 1 and 2, Jumpers day 1, and Standard day 2. The
    // deleted Colors row makes none, and Snooker has no group row.
    EXPECT_EQ(dmod.Counts.recordCount(), 4u);
    // Day 1 runs are both Standard runs of the first entry, the second entry and the Jumpers "C"
    // entry: 2+1+1 = 4. Day 1 dogs add the Snooker-only entry: 4. On day 2 only the "C" entry
    // counts a run, while the blank-level entry adds a dog: 2.
    EXPECT_EQ(counters.runs, (PerDay{4, 1, 0, 0}));
    EXPECT_EQ(counters.dogs, (PerDay{4, 2, 0, 0}));
    EXPECT_EQ(counters.builtForTrial, kTrial);
    // Seven entries were added and one is deleted, so six live entries each step the progress
    // once.
    EXPECT_EQ(progressSteps, 6) << "one step per live entry";
    // The build leaves the ClASSNAME tag current and the record on the first row in that order,
    // which is Jumpers.
    EXPECT_EQ(dmod.Counts.currentTag(), "ClASSNAME");
    EXPECT_EQ(dmod.Counts.trimmed("classname"), "Jumpers") << "first in ClASSNAME order";
}

TEST_F(CountsTest, ADayWhoseRunsHaveNoGroupRowCountsTheDogButNoRun)
{
    addGroups("1", "Standard", "1", "12345C");
    addEntry({{"d1_snok_1", "T"}, {"d1_snok_lv", "2"}});
    build();
    EXPECT_EQ(counters.runs, (PerDay{0, 0, 0, 0}));
    EXPECT_EQ(counters.dogs, (PerDay{1, 0, 0, 0}));
}

TEST_F(CountsTest, TwoRowsOfOneKeyCountInTheFirstOnly)
{
    addGroups("1", "Standard", "1", "1");
    addGroups("1", "Standard", "1", "12345C");
    addEntry({{"d1_std_1", "T"}, {"d1_std_lev", "1"}});
    addEntry({{"d1_std_1", "T"}, {"d1_std_lev", "3"}});
    build();
    QList<int> totals;
    // Clearing the tag walks the rows in record order. Level 1 is in the first row, and level 3
    // finds no place, because only the first row of a day, class and run key counts.
    for (dmod.Counts.setCurrentTag(QString()), dmod.Counts.first(); !dmod.Counts.eof(); dmod.Counts.next())
        totals << int(dmod.Counts.toInt("total"));
    EXPECT_EQ(totals, (QList<int>{1, 0})) << "level 3 is not in the first row, so it is not counted";
    EXPECT_EQ(counters.runs[0], 1);
}

TEST_F(CountsTest, AGroupOfAThousandRunsIsStoredWhole)
{
    addGroups("1", "FullHouse", "1", "12345C");
    {
        // The batch wraps the thousand appends. The level cycles through "1" to "C" by i % 6, and
        // every level is in the single group, so all 1000 land in A.
        xbase::WriteBatch batch(dmod.TzDbf1);
        for (int i = 0; i < 1000; ++i)
            addEntry({{"d1_full_1", "T"}, {"d1_full_lv", QString(QLatin1Char("12345C"[i % 6]))}});
    }
    build();
    EXPECT_EQ(countsOf("1", "1", "FullHouse"), (Counts{1000, 0, 0, 0, 1000}));
    EXPECT_EQ(counters.runs[0], 1000);
}

TEST_F(CountsTest, AnotherBuildStartsAfresh)
{
    addGroups("1", "Standard", "1", "12345C");
    addEntry({{"d1_std_1", "T"}, {"d1_std_lev", "1"}});
    build();
    build();
    // A second build replaces the rows rather than adding to them, so the count stays 1.
    EXPECT_EQ(dmod.Counts.recordCount(), 1u);
    EXPECT_EQ(countsOf("1", "1", "Standard"), (Counts{1, 0, 0, 0, 1}));
    EXPECT_EQ(counters.runs, (PerDay{1, 0, 0, 0}));
}

TEST_F(CountsTest, QsAreCountedPerDayFromLiveRowsOfTheTrialsDays)
{
    dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
    dmod.OpenResults(kTrialText);
    struct Row
    {
        const char* day;
        const char* q;
        bool deleted;
    };
    const Row rows[] = {
        {"1", "Q", false},  {"1", "Q", false}, {"1", "NQ", false}, {"2", "Q", false},
        {"", "Q", false},                          // no day
        {"5", "Q", false},  {"4", "Q", false},     // not a day of this three-day trial
        {"3", "Q", true},                          // a scratched dog's row
        {"3", "FE", false}, {"3", "Q", false},
    };
    for (const Row& r : rows)
        appendRow(dmod.Results, {{"day_num", r.day}, {"q_nq", r.q}}, r.deleted);
    // Only "Q" rows count, and only live rows with a day from 1 to 3. Day 1 has two (the NQ row is
    // skipped), day 2 one, and day 3 one (FE and the deleted Q are skipped). Blank, 4 and 5 fall
    // outside, so the fourth slot is 0.
    EXPECT_EQ(results::countQs(dmod.Results, 3), (PerDay{2, 1, 1, 0}));
}

TEST(CountsText, CountsArePaddedNeverCut)
{
    // The count is right-aligned to the width, and a wider number is kept whole: 1200 at width 3
    // stays "1200".
    EXPECT_EQ(results::paddedCount(7, 3), "  7");
    EXPECT_EQ(results::paddedCount(1200, 3), "1200");
    EXPECT_EQ(results::paddedCount(12, 5), "   12");
}
