/*
 * Drives the H.I.T. calculation through the HitTest fixture. Runs go into Vresults and course
 * times into Vsct, calculateHit fills HITinfo, and hitRow reads one dog's row back field by field.
 * The table of cases covers points by class and faults, and percentages taken as course time over
 * run time. It also covers day and cumulative totals, the highest level, identity fields from the
 * first Q, and runs skipped for having no time. The remaining tests cover the no-time notice text,
 * write order and repeatability, HITinfo kept unchanged on no Qs, on abort or on refusal,
 * questions for missing course times, and filling the work tables from the trial's files.
 */
#include "results/hitfixture.h"

#include <gtest/gtest.h>

#include <vector>

using results::HitOutcome;

namespace {

// One course-time row: its keys plus the time fields set on it, by name.
struct SctRow
{
    QString day, classname, round, levels;
    std::map<QString, QString> times;
};

// expected lists only the HITinfo fields a case checks; other fields are not compared.
// noTimeNotices is how many no-time notices the case must raise.
struct CalcCase
{
    const char* name;
    std::vector<HitTest::Run> runs;
    std::vector<SctRow> sct;
    QString dog;                              // the dog whose row is checked
    std::map<QString, QString> expected;      // HITinfo fields, trimmed
    int noTimeNotices = 0;
};

// Starts from Run's defaults and overrides only the named fields. deleted needs a value but
// ignores it, and an unknown name fails the test rather than being dropped.
HitTest::Run run(std::initializer_list<std::pair<const char*, const char*>> set)
{
    HitTest::Run r;
    for (const auto& [field, value] : set) {
        const QString v = QString::fromUtf8(value);
        const QString f = QString::fromUtf8(field);
        if (f == "id") r.id = v;
        else if (f == "day") r.day = v;
        else if (f == "class") r.classname = v;
        else if (f == "round") r.round = v;
        else if (f == "level") r.level = v;
        else if (f == "time") r.time = v;
        else if (f == "faults") r.faults = v;
        else if (f == "q") r.q = v;
        else if (f == "ht") r.classHt = v;
        else if (f == "cat") r.htCat = v;
        else if (f == "handicap") r.handicap = v;
        else if (f == "deleted") r.deleted = true;
        else ADD_FAILURE() << "unknown run field " << field;
    }
    return r;
}

const std::vector<CalcCase>& calcCases()
{
    // Built once on first call and returned by reference. Each percentage is course time over run
    // time, times 100: 60/50 gives 120. Jackpot reads its total pair: 50/40 gives 125 for a
    // 12-inch dog on time8_3, and 60/40 gives 150 at 16 inches on time16_3. FullHouse at 8 inches
    // reads time8_2 of the 12345C row, so 30/40 gives 75. Level 4 reads the 45C row's 44 rather
    // than the 4 row's 99, giving 110. A 4-inch dog reads time8, so 50/50 gives 100.
    static const std::vector<CalcCase> cases = {
        {"standard clean run: 25 points, 60/50 = 120 %",
         {run({})},
         {{"1", "Standard", "1", "1", {{"time8", "55"}, {"time16", "60"}}}},
         "00001-01",
         {{"d1_std_pts", "25"}, {"d1_std_per", "120.0000"}, {"d1_std_lev", "1"}, {"std_lev", "1"}, {"levsrt", "6"},
          {"d1_pts", "25"}, {"cum_pts", "25"}, {"cum_per", "120.0000"}, {"gam_pts", "0"}, {"gam_lev", ""}}},
        {"colors with 7 faults adds 5, with 0 faults 15; games, not standard",
         {run({{"class", "Colors"}, {"faults", "7"}}), run({{"class", "Colors"}, {"round", "2"}, {"faults", "0"}})},
         {{"1", "Colors", "1", "1", {{"time16", "50"}}}, {"1", "Colors", "2", "1", {{"time16", "50"}}}},
         "00001-01",
         {{"d1_gam_pts", "20"}, {"d1_gam_per", "200.0000"}, {"d1_gam_lev", "R"}, {"gam_lev", "R"}, {"std_pts", "0"},
          {"std_lev", ""}, {"levsrt", ""}, {"cum_pts", "20"}}},
        {"points by class and faults",
         {run({{"class", "Jumpers"}, {"faults", "3"}}), run({{"class", "Wildcard"}, {"faults", "11"}}),
          run({{"class", "FullHouse"}, {"faults", "40"}}), run({{"class", "Snooker"}, {"faults", "51"}}),
          run({{"class", "Standard"}, {"faults", "10"}})},
         {{"1", "Jumpers", "1", "1", {{"time16", "50"}}}, {"1", "Wildcard", "1", "1", {{"time16", "50"}}},
          {"1", "FullHouse", "1", "12345C", {{"time16_2", "50"}}}, {"1", "Snooker", "1", "1", {{"time16", "50"}}},
          {"1", "Standard", "1", "1", {{"time16", "50"}}}},
         "00001-01",
         {{"d1_gam_pts", "60"}, {"d1_std_pts", "15"}, {"cum_pts", "75"}}},
        {"jackpot: 25 whatever its points, total time time8_3 for 12 inches",
         {run({{"class", "Jackpot"}, {"faults", "12"}, {"ht", "12"}, {"time", "40"}})},
         {{"1", "Jackpot", "1", "1", {{"time8", "10"}, {"time16", "10"}, {"time8_3", "50"}, {"time16_3", "60"}}}},
         "00001-01",
         {{"d1_gam_pts", "25"}, {"d1_gam_per", "125.0000"}, {"height", "12"}, {"htsrt", "18"}}},
        {"jackpot: time16_3 for 16 inches",
         {run({{"class", "Jackpot"}, {"time", "40"}})},
         {{"1", "Jackpot", "1", "1", {{"time8_3", "50"}, {"time16_3", "60"}}}},
         "00001-01",
         {{"d1_gam_per", "150.0000"}}},
        {"fullhouse: total game time of the 12345C row",
         {run({{"class", "FullHouse"}, {"level", "3"}, {"time", "40"}, {"ht", "8"}})},
         {{"1", "FullHouse", "1", "12345C", {{"time8", "1"}, {"time8_2", "30"}}}},
         "00001-01",
         {{"d1_gam_pts", "20"}, {"d1_gam_per", "75.0000"}, {"htsrt", "22"}}},
        {"level 4 reads the 45C row",
         {run({{"level", "4"}, {"time", "40"}})},
         {{"1", "Standard", "1", "45C", {{"time16", "44"}}}, {"1", "Standard", "1", "4", {{"time16", "99"}}}},
         "00001-01",
         {{"d1_std_per", "110.0000"}, {"std_lev", "4"}, {"levsrt", "3"}}},
        {"two days of standard at levels 2 and 3 and a game: totals, highest level",
         {run({{"level", "3"}}), run({{"day", "2"}, {"level", "2"}, {"faults", "2"}}),
          run({{"day", "2"}, {"class", "Snooker"}, {"level", "2"}})},
         {{"1", "Standard", "1", "3", {{"time16", "50"}}},
          {"2", "Standard", "1", "2", {{"time16", "50"}}},
          {"2", "Snooker", "1", "2", {{"time16", "25"}}}},
         "00001-01",
         {{"d1_std_lev", "3"}, {"d2_std_lev", "2"}, {"std_lev", "3"}, {"levsrt", "4"}, {"std_pts", "45"},
          {"gam_pts", "25"}, {"cum_pts", "70"}, {"d2_pts", "45"}, {"d2_per", "150.0000"}, {"cum_per", "250.0000"},
          {"d2_gam_lev", "R"}, {"d1_gam_lev", ""}}},
        {"the same runs in the other order keep levsrt from the highest level",
         {run({{"day", "2"}, {"class", "Snooker"}, {"level", "2"}}), run({{"day", "2"}, {"level", "2"}, {"faults", "2"}}),
          run({{"level", "3"}})},
         {{"1", "Standard", "1", "3", {{"time16", "50"}}},
          {"2", "Standard", "1", "2", {{"time16", "50"}}},
          {"2", "Snooker", "1", "2", {{"time16", "25"}}}},
         "00001-01",
         {{"std_lev", "3"}, {"levsrt", "4"}, {"cum_pts", "70"}}},
        {"NQ, blank and deleted rows count for nothing",
         {run({{"q", "NQ"}}), run({{"q", "FE"}}), run({{"deleted", ""}}), run({{"q", "Q"}, {"class", "Jumpers"}})},
         {{"1", "Jumpers", "1", "1", {{"time16", "50"}}}},
         "00001-01",
         {{"std_pts", "0"}, {"gam_pts", "20"}}},
        {"identity from the first Q: height, categories, flags, handicap, state",
         {run({{"id", "00002-03"}, {"ht", "20"}, {"cat", "V"}, {"handicap", "H"}})},
         {{"1", "Standard", "1", "1", {{"time16", "50"}}}},
         "00002-03",
         {{"call_name", "Rex"}, {"armband", "101"}, {"breed", "Collie"}, {"height", "20"}, {"htsrt", "10"},
          {"ht_cat", "V"}, {"catsrt", "3"}, {"veteran", "T"}, {"enthusiast", "F"}, {"specialist", "F"},
          {"handicap", "T"}, {"state", "KY"}}},
        {"a specialist at 4 inches whose owner is not in Members",
         {run({{"id", "00009-01"}, {"ht", " 4"}, {"cat", "S"}})},
         {{"1", "Standard", "1", "1", {{"time8", "50"}}}},
         "00009-01",
         {{"htsrt", "26"}, {"catsrt", "1"}, {"specialist", "T"}, {"state", ""}, {"d1_std_per", "100.0000"}}},
        {"a Q without a time is skipped with the notice",
         {run({{"time", ""}}), run({{"time", "0.00"}}), run({{"class", "Jumpers"}})},
         {{"1", "Jumpers", "1", "1", {{"time16", "50"}}}},
         "00001-01",
         {{"std_pts", "0"}, {"gam_pts", "20"}, {"cum_pts", "20"}},
         2},
    };
    // Points trace the same way. In the two-day case, std_pts 45 is day 1's clean 25 plus day 2's
    // 20 with 2 faults, and adding Snooker's 25 gives cum_pts 70. The reordered case keeps std_lev
    // 3 and levsrt 4, so the highest level wins whatever the order of runs. In the no-time case
    // the two timeless Standard Qs give nothing and only the Jumpers Q's 20 counts.
    return cases;
}

} // namespace

TEST_F(HitTest, CalculationTableOfCases)
{
    // Each case starts from empty work tables and no collected notices. In the identity case,
    // owner state comes from Members: 00002-03 gets KY from member 00002, while 00009-01's owner
    // is not there and its state stays blank.
    for (const CalcCase& c : calcCases()) {
        SCOPED_TRACE(c.name);
        dmod.Vresults.zap();
        dmod.Vsct.zap();
        noTimeTexts.clear();
        for (const Run& r : c.runs)
            addRun(r);
        for (const SctRow& s : c.sct)
            addSct(s.day, s.classname, s.round, s.levels, s.times);
        const results::HitResult result = calculate();
        ASSERT_EQ(result.outcome, HitOutcome::Done) << qPrintable(result.message);
        // hitRow is empty when no row has the dog's id, so this assert stops any case whose dog
        // was not written.
        const auto row = hitRow(c.dog);
        ASSERT_FALSE(row.empty());
        for (const auto& [field, value] : c.expected)
            EXPECT_EQ(row.at(field), value) << qPrintable(field);
        EXPECT_EQ(noTimeTexts.size(), c.noTimeNotices);
        // Each case supplies the course-time rows its Q runs need, so the question hook must never
        // be called.
        EXPECT_TRUE(askedRows.isEmpty());
    }
}

TEST_F(HitTest, TheNoTimeNoticeNamesTheRun)
{
    // The Colors run has no time and raises the notice. The clean Standard run lets the
    // calculation finish as Done.
    addRun(run({{"time", ""}, {"class", "Colors"}, {"round", "2"}, {"level", "3"}}));
    addRun(run({}));
    addSct("1", "Standard", "1", "1", {{"time16", "50"}});
    ASSERT_EQ(calculate().outcome, HitOutcome::Done);
    ASSERT_EQ(noTimeTexts.size(), 1);
    // The notice joins its lines with ';' and names the class, round, level and armband of the
    // skipped run.
    EXPECT_EQ(noTimeTexts[0], "Opps!!  This person is marked with a Q for:; Colors Round 2 Level 3  Armband # 101 "
                              "with No Time entered.;Skipping the record.");
    EXPECT_EQ(results::hitNoTimeTitle(), "Calculating Q Points");
}

TEST_F(HitTest, DogsAreWrittenInTheOrderOfTheirFirstQAndTwoRunsGiveTheSameTable)
{
    // 00002-01 is NQ on its first run and Q only on its third, while 00001-02 is Q on its second.
    // So 00001-02 comes first in HITinfo, even though 00002-01 appears first in Vresults.
    addRun(run({{"id", "00002-01"}, {"q", "NQ"}}));
    addRun(run({{"id", "00001-02"}}));
    addRun(run({{"id", "00002-01"}}));
    addRun(run({{"id", "00001-02"}, {"day", "2"}}));
    addSct("1", "Standard", "1", "1", {{"time16", "50"}});
    addSct("2", "Standard", "1", "1", {{"time16", "50"}});
    ASSERT_EQ(calculate().outcome, HitOutcome::Done);
    const QStringList first = recordsOf(dmod.HITinfo);
    ASSERT_EQ(first.size(), 2);
    EXPECT_TRUE(first[0].contains("00001-02"));
    EXPECT_TRUE(first[1].contains("00002-01"));
    // A second calculation over the same work tables must count 2 dogs and write the same records
    // in the same order.
    const results::HitResult again = calculate();
    ASSERT_EQ(again.outcome, HitOutcome::Done);
    EXPECT_EQ(again.dogs, 2);
    EXPECT_EQ(recordsOf(dmod.HITinfo), first);
}

TEST_F(HitTest, NoQsKeepsTheTableAsItWas)
{
    addRun(run({}));
    addSct("1", "Standard", "1", "1", {{"time16", "50"}});
    ASSERT_EQ(calculate().outcome, HitOutcome::Done);
    const QStringList before = recordsOf(dmod.HITinfo);
    // Only Vresults is cleared, so Vsct and HITinfo stay from the first calculation. An NQ run and
    // a deleted run give no Q at all.
    dmod.Vresults.zap();
    addRun(run({{"q", "NQ"}}));
    addRun(run({{"deleted", ""}}));
    const results::HitResult result = calculate();
    EXPECT_EQ(result.outcome, HitOutcome::NoQs);
    EXPECT_EQ(result.message, "There are NO Q's in the Results file!");
    // With no Q found, HITinfo still holds the first table.
    EXPECT_EQ(recordsOf(dmod.HITinfo), before);
}

TEST_F(HitTest, MissingJackpotTimesAreAskedOnceInTheTotalTimePairAndStoredInTheWorkTableOnly)
{
    // The Jackpot row holds only time8 and time16, not the time8_3/time16_3 total pair the
    // percentage reads. It goes into SCTInfo, and fillHitWorkTables copies it into Vsct.
    addSct("1", "Jackpot", "1", "1", {{"time8", "30"}, {"time16", "35"}}, &dmod.SCTInfo);
    results::fillHitWorkTables(dmod);
    const QStringList sctBefore = recordsOf(dmod.SCTInfo);
    addRun(run({{"id", "00001-01"}, {"class", "Jackpot"}, {"time", "40"}}));
    addRun(run({{"id", "00001-02"}, {"class", "Jackpot"}, {"time", "50"}}));
    addRun(run({{"id", "00001-03"}, {"class", "Jackpot"}, {"time", "25"}, {"ht", "8"}}));
    // One answer covers three Jackpot runs: the row is asked once and the answer serves all three.
    sctAnswers.push_back({"45", "50"});
    const results::HitResult result = calculate();
    ASSERT_EQ(result.outcome, HitOutcome::Done) << qPrintable(result.message);
    ASSERT_EQ(askedRows.size(), 1);
    // The dialog showed the pair the percentage reads, blank, not time8/time16.
    EXPECT_EQ(askedRows[0], "1|Jackpot|1|1|time8_3/time16_3|/");
    // The answer lands in Vsct's total pair while time8 keeps its 30, and SCTInfo stays exactly as
    // before.
    ASSERT_TRUE(dmod.Vsct.seek(data::sctKey(1, "Jackpot", "1", "1")));
    EXPECT_EQ(dmod.Vsct.trimmed("time8_3"), "45");
    EXPECT_EQ(dmod.Vsct.trimmed("time16_3"), "50");
    EXPECT_EQ(dmod.Vsct.trimmed("time8"), "30");
    EXPECT_EQ(recordsOf(dmod.SCTInfo), sctBefore);
    // sctAdded reports the filled row with its keys and its two times.
    EXPECT_EQ(result.sctAdded, QStringList{"1   Jackpot   1   1   45   50"});
    // With 50 for 16 inches and 45 for 8 inches: 50/40 gives 125, 50/50 gives 100, and the 8-inch
    // dog's 45/25 gives 180.
    EXPECT_EQ(hitRow("00001-01").at("d1_gam_per"), "125.0000");
    EXPECT_EQ(hitRow("00001-02").at("d1_gam_per"), "100.0000");
    EXPECT_EQ(hitRow("00001-03").at("d1_gam_per"), "180.0000");
}

TEST_F(HitTest, AMissingCourseTimeRowIsAddedUnderItsLevelKeyAndABlankAnswerIsNotAskedAgain)
{
    // No Vsct row exists yet, and levels 5 and C both file under 45C. So the single question is
    // for that key, with both times blank.
    addRun(run({{"level", "5"}}));
    addRun(run({{"level", "C"}, {"id", "00001-02"}}));
    // Blank answers add the row with empty times. The C run is not asked again; its percentage is
    // 0 while its 25 points still count.
    sctAnswers.push_back({"", ""});
    const results::HitResult result = calculate();
    ASSERT_EQ(result.outcome, HitOutcome::Done);
    EXPECT_EQ(askedRows, QStringList{"1|Standard|1|45C|time8/time16|/"});
    EXPECT_EQ(hitRow("00001-02").at("d1_std_per"), "0.0000");
    EXPECT_EQ(hitRow("00001-02").at("d1_std_pts"), "25");
    EXPECT_TRUE(dmod.Vsct.seek(data::sctKey(1, "Standard", "1", "45C")));
}

TEST_F(HitTest, AbortAtTheCourseTimeLeavesTheTableAsItWas)
{
    addRun(run({}));
    addSct("1", "Standard", "1", "1", {{"time16", "50"}});
    ASSERT_EQ(calculate().outcome, HitOutcome::Done);
    const QStringList before = recordsOf(dmod.HITinfo);
    // This Colors run has no course-time row, so the calculation must ask.
    addRun(run({{"id", "00002-01"}, {"class", "Colors"}}));
    sctAnswers.clear();
    // Replacing the hook drops the fixture's recording. Returning no answer stands for cancelling.
    questions.askCourseTime = [](const xbase::RecordView&, const results::SctFieldPair&) {
        return std::optional<results::HitQuestions::Times>();
    };
    const results::HitResult result = calculate();
    EXPECT_EQ(result.outcome, HitOutcome::Aborted);
    EXPECT_EQ(result.message, "User Aborted Process");
    // Aborting at the question leaves HITinfo as the first calculation wrote it.
    EXPECT_EQ(recordsOf(dmod.HITinfo), before);
}

TEST_F(HitTest, ATimeTooSmallToFitStopsWithAMessageNamingTheRunAndKeepsTheTable)
{
    addRun(run({}));
    addSct("1", "Standard", "1", "1", {{"time16", "35"}});
    ASSERT_EQ(calculate().outcome, HitOutcome::Done);
    const QStringList before = recordsOf(dmod.HITinfo);
    // 35 over 0.3, times 100, is 11666.6667, a percentage too large to fit. The calculation
    // refuses and names the dog, class, round, time and value.
    addRun(run({{"id", "00002-01"}, {"time", "0.3"}}));
    const results::HitResult result = calculate();
    EXPECT_EQ(result.outcome, HitOutcome::Refused);
    EXPECT_TRUE(result.message.contains("00002-01")) << qPrintable(result.message);
    EXPECT_TRUE(result.message.contains("Standard Round 1"));
    EXPECT_TRUE(result.message.contains("time 0.3"));
    EXPECT_TRUE(result.message.contains("11666.6667"));
    EXPECT_EQ(recordsOf(dmod.HITinfo), before);
}

TEST_F(HitTest, TheWorkTablesAreFilledFromTheTrialsFilesAndABlankTimeIsNoticed)
{
    // These two runs go into the trial's Results, while the 00003-01 run below sits only in
    // Vresults.
    addRun(run({}), &dmod.Results);
    addRun(run({{"id", "00002-01"}, {"time", ""}, {"q", ""}}), &dmod.Results);
    addSct("1", "Standard", "1", "1", {{"time16", "50"}}, &dmod.SCTInfo);
    addRun(run({{"id", "00003-01"}}));   // left from an earlier calculation
    results::fillHitWorkTables(dmod);
    // The work tables become record-for-record copies of Results and SCTInfo, so 00003-01 is gone.
    EXPECT_EQ(recordsOf(dmod.Vresults), recordsOf(dmod.Results));
    EXPECT_EQ(recordsOf(dmod.Vsct), recordsOf(dmod.SCTInfo));
    const results::HitResult result = calculate();
    ASSERT_EQ(result.outcome, HitOutcome::Done);
    // Only 00001-01 counts: 00002-01 has neither a time nor a Q state, and that blank row marks
    // the results as incomplete.
    EXPECT_EQ(result.dogs, 1);
    EXPECT_TRUE(result.resultsIncomplete);
}
