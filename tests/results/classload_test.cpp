/*
 * Tests loading a class group from the entries in TzDbf1 into Results rows, and the ClassGroup
 * key. The ResultsTest fixture adds entries with addDog, edits a row's typed results with type,
 * positions on a dog with goToDog, and lists a field of the rows shown for the current group with
 * shown. Questions raised during a load are answered from queued lists (retainAnswers,
 * removeAnswers, prompts.heightAnswers) and recorded (levelQuestions, scratchedAsked,
 * prompts.shown), so tests can check both the answers used and the questions asked. LoadCounts
 * reports rows appended and refreshed.
 */
#include "resultsfixture.h"

#include "results/placings.h"

using results::LoadResult;

TEST_F(ResultsTest, LoadingTwiceAddsNothingAndKeepsTimesAndPlaces)
{
    addDog("00001-01", "Ace", "101", "1");
    addDog("00002-01", "Bee", "102", "2");
    results::LoadCounts first;
    // The first load appends both dogs. The second appends none and refreshes both, leaving the
    // typed time and place in place.
    ASSERT_EQ(load(group12(), &first), LoadResult::Loaded);
    EXPECT_EQ(first.appended, 2);
    type("00001-01", {{"time", " 41.00"}, {"q_nq", "Q"}, {"place", "1"}});

    results::LoadCounts second;
    ASSERT_EQ(load(group12(), &second), LoadResult::Loaded);
    EXPECT_EQ(second.appended, 0);
    EXPECT_EQ(second.refreshed, 2);
    EXPECT_EQ(dmod.Results.recordCount(), 2u);
    ASSERT_TRUE(goToDog("00001-01"));
    EXPECT_EQ(dmod.Results.text("time"), " 41.00");
    EXPECT_EQ(dmod.Results.trimmed("place"), "1");
    EXPECT_EQ(shown("call_name"), (QStringList{"Ace", "Bee"}));
}

TEST_F(ResultsTest, NewRowsContinueTheAutolinkFromTheFilesHighestDeletedRowsIncluded)
{
    // A deleted row carries autolink 41. Reopening Results reads the highest autolink, deleted
    // rows included, so the two new rows get 42 and 43 in the order they were added.
    appendRow(dmod.Results, {{"mem_dog_id", "09999-01"}, {"day_num", "2"}, {"autolink", "41"}}, true);
    dmod.Results.close();
    dmod.OpenResults(kTrialText);   // reads the highest autolink
    addDog("00001-01", "Ace", "101", "1");
    addDog("00002-01", "Bee", "102", "2");
    load(group12());
    ASSERT_TRUE(goToDog("00001-01"));
    EXPECT_EQ(dmod.Results.toInt("autolink"), 42);
    ASSERT_TRUE(goToDog("00002-01"));
    EXPECT_EQ(dmod.Results.toInt("autolink"), 43);
}

TEST_F(ResultsTest, EveryFieldOfTheRowComesFromTheEntryAndTheGroup)
{
    setClubId("CLUB7");
    // The extra arguments give class height 20 and jump height 16, and the flag the row shows as
    // feo "F" with q_nq "FE".
    const quint32 rec = addDog("00003-01", "Vet", "103", "2", "V", "20", "16", true);
    dmod.TzDbf1.go(rec);
    dmod.TzDbf1.edit();
    dmod.TzDbf1.setText("handicap", "T");
    dmod.TzDbf1.post();
    load(group12());
    ASSERT_TRUE(goToDog("00003-01"));
    const xbase::Table& r = dmod.Results;
    EXPECT_EQ(r.trimmed("jump_ht"), "16");
    EXPECT_EQ(r.trimmed("class_ht"), "20");
    EXPECT_EQ(r.trimmed("htcat_srt"), "1");
    EXPECT_EQ(r.trimmed("ht_key"), "4");
    EXPECT_EQ(r.trimmed("feo"), "F");
    // A "T" in the entry's handicap field becomes "H" in the row.
    EXPECT_EQ(r.trimmed("handicap"), "H");
    EXPECT_EQ(r.trimmed("q_nq"), "FE");
    EXPECT_EQ(r.trimmed("club_code"), "CLUB7");
    EXPECT_EQ(r.trimmed("judge"), "Pat Judge");
    EXPECT_EQ(r.trimmed("level"), "2");
    EXPECT_EQ(r.trimmed("levels"), "12");
    EXPECT_EQ(r.trimmed("srt_key"), "01");
    EXPECT_EQ(r.trimmed("ring"), "1");
    EXPECT_EQ(r.toInt("show_num"), 12);
    EXPECT_EQ(r.toDate("showdate"), QDate(2004, 6, 5));
    EXPECT_EQ(r.trimmed("armband"), "103");
    // fullarm begins with the armband and is padded with trailing blanks.
    EXPECT_TRUE(r.text("fullarm").startsWith("103"));
    EXPECT_TRUE(r.text("fullarm").endsWith(' '));
}

TEST_F(ResultsTest, AnFeoRowIsFeAfterEveryLoad)
{
    addDog("00004-01", "Feo", "104", "1", "R", "12", {}, true);
    load(group12());
    // The Q typed here is overwritten by the next load, which sets an FEO row's q_nq back to FE.
    type("00004-01", {{"q_nq", "Q"}});
    load(group12());
    ASSERT_TRUE(goToDog("00004-01"));
    EXPECT_EQ(dmod.Results.trimmed("q_nq"), "FE");
}

TEST_F(ResultsTest, ADogMovedToAnotherLevelLeavesItsGroupAndIsAskedAboutInTheNewOne)
{
    for (const bool retain : {true, false}) {
        SCOPED_TRACE(retain ? "Retain" : "Blank_Out");
        // Both tables are emptied, so each answer starts from a single entry.
        dmod.Results.zap();
        dmod.TzDbf1.zap();
        const quint32 rec = addDog("00005-01", "Mover", "105", "2");
        load(group12());
        type("00005-01", {{"time", " 50.00"}, {"q_nq", "Q"}, {"place", "2"}, {"pts_faults", "3"}});

        dmod.TzDbf1.go(rec);
        dmod.TzDbf1.edit();
        dmod.TzDbf1.setText("d1_std_lev", "3");
        dmod.TzDbf1.post();
        // With the dog moved to level 3, reloading group 1-2 hides its row and marks ring "9", but
        // keeps the record.
        load(group12());
        EXPECT_TRUE(shown("call_name").isEmpty());
        ASSERT_TRUE(goToDog("00005-01"));
        EXPECT_EQ(dmod.Results.trimmed("ring"), "9");

        retainAnswers = {retain};
        levelQuestions.clear();
        // Loading the level-3 group asks once with the old level "2" and the new "3" and reuses
        // the same record. It resets ring to 1 and keeps or blanks time, place and points
        // according to the answer.
        load(group3());
        ASSERT_EQ(levelQuestions.size(), 1);
        EXPECT_EQ(levelQuestions.front(),
                  results::levelsDifferText("00005-01", "Mover", "2", "3"));
        EXPECT_EQ(shown("call_name"), QStringList{"Mover"});
        EXPECT_EQ(dmod.Results.recordCount(), 1u);
        ASSERT_TRUE(goToDog("00005-01"));
        EXPECT_EQ(dmod.Results.trimmed("level"), "3");
        EXPECT_EQ(dmod.Results.trimmed("ring"), "1");
        EXPECT_EQ(dmod.Results.trimmed("time"), retain ? "50.00" : "");
        EXPECT_EQ(dmod.Results.trimmed("place"), retain ? "2" : "");
        EXPECT_EQ(dmod.Results.toInt("pts_faults"), retain ? 3 : 0);
    }
}

TEST_F(ResultsTest, AScratchedDogIsAskedAboutOnceAndRemovedOrKept)
{
    addDog("00001-01", "Ace", "101", "1");
    const quint32 bee = addDog("00002-01", "Bee", "102", "1");
    const quint32 cat = addDog("00003-01", "Cat", "103", "1");
    load(group12());
    type("00001-01", {{"time", " 41.00"}, {"q_nq", "Q"}, {"srt_q", "1"}, {"srt_time", " 41.00"}, {"srt_score", "  0"}});
    type("00002-01", {{"time", " 40.00"}, {"q_nq", "Q"}, {"srt_q", "1"}, {"srt_time", " 40.00"}, {"srt_score", "  0"}});
    type("00003-01", {{"time", " 39.00"}, {"q_nq", "Q"}, {"srt_q", "1"}, {"srt_time", " 39.00"}, {"srt_score", "  0"}});

    // Bee's entry deleted, Cat's run unticked.
    dmod.TzDbf1.go(bee);
    // Deleting Bee's entry and unticking Cat's run both make the dog scratched, so a load asks
    // about each, Bee first.
    dmod.TzDbf1.setDeleted(true);
    dmod.TzDbf1.go(cat);
    dmod.TzDbf1.edit();
    dmod.TzDbf1.setText("d1_std_1", "F");
    dmod.TzDbf1.post();

    removeAnswers = {false};
    load(group12());
    ASSERT_EQ(scratchedAsked.size(), 2);
    EXPECT_EQ(scratchedAsked[0].callName.trimmed(), "Bee");
    EXPECT_EQ(scratchedAsked[1].time, " 39.00");
    EXPECT_EQ(shown("call_name").size(), 3);   // Keep

    scratchedAsked.clear();
    removeAnswers = {true};
    load(group12());
    EXPECT_EQ(scratchedAsked.size(), 2);
    EXPECT_EQ(shown("call_name"), QStringList{"Ace"});
    // With Bee and Cat removed, Ace places first even though both were faster.
    ASSERT_TRUE(results::CalculatePlacings(dmod, [](const QString& m) { ADD_FAILURE() << qPrintable(m); }));
    ASSERT_TRUE(goToDog("00001-01"));
    EXPECT_EQ(dmod.Results.trimmed("place"), "1");   // the faster scratched dogs take no place

    // Removed rows are not asked about again; re-ticking Cat brings its row and results back.
    scratchedAsked.clear();
    dmod.TzDbf1.go(cat);
    dmod.TzDbf1.edit();
    dmod.TzDbf1.setText("d1_std_1", "T");
    dmod.TzDbf1.post();
    // Bee's removed row is not asked about again. Re-ticking Cat brings back its row, undeleted
    // with its old time, and the count of three shows the rows were marked deleted rather than
    // packed.
    load(group12());
    EXPECT_TRUE(scratchedAsked.isEmpty());
    EXPECT_EQ(shown("call_name"), (QStringList{"Ace", "Cat"}));
    ASSERT_TRUE(goToDog("00003-01"));
    EXPECT_FALSE(dmod.Results.isDeleted());
    EXPECT_EQ(dmod.Results.text("time"), " 39.00");
    EXPECT_EQ(dmod.Results.recordCount(), 3u);
}

TEST_F(ResultsTest, LookupFailuresAreAskedOncePerLoad)
{
    // Emptying ShwJudges leaves no judge for either level. All four dogs have height 18, which no
    // ring order holds, so the Ignore answer leaves judge "Unknown" and ht_key "9" on every row.
    dmod.ShwJudges.zap();   // no judge for any level
    for (int i = 0; i < 4; ++i)
        addDog(QStringLiteral("0000%1-01").arg(i), "Dog", QString::number(100 + i), i < 2 ? "1" : "2", "R", "18");
    prompts.heightAnswers = {RecordingPrompts::HeightAnswer::Ignore};
    ASSERT_EQ(load(group12()), LoadResult::Loaded);
    int judge = 0, height = 0;
    for (const auto& s : prompts.shown)
        (s.kind == "height" ? height : judge) += 1;
    EXPECT_EQ(height, 1);   // height 18 is in no ring order
    // The height question is asked once per load, and the judge question once per level, here two.
    EXPECT_EQ(judge, 2);    // one per level
    EXPECT_EQ(shown("judge"), (QStringList{"Unknown", "Unknown", "Unknown", "Unknown"}));
    EXPECT_EQ(shown("ht_key"), (QStringList{"9", "9", "9", "9"}));
}

TEST_F(ResultsTest, AbortAtTheHeightQuestionKeepsTheRowsWrittenAndSyncsEachPostAgain)
{
    addDog("00001-01", "Ace", "101", "1");
    addDog("00002-01", "Odd", "102", "1", "R", "18");
    addDog("00003-01", "Cat", "103", "1");
    prompts.heightAnswers = {RecordingPrompts::HeightAnswer::Abort};
    // Abort at the second dog's height question leaves only Ace's row. The table is back in Browse
    // with per-post syncing restored, so the next load works normally.
    EXPECT_EQ(results::loadClassGroup(dmod, group12(), questions), LoadResult::Aborted);
    EXPECT_EQ(dmod.Results.recordCount(), 1u);
    EXPECT_EQ(dmod.Results.state(), xbase::Table::State::Browse);
    EXPECT_TRUE(dmod.Results.syncsEachPost());
    ASSERT_EQ(results::loadClassGroup(dmod, group3(), questions), LoadResult::Loaded);
    EXPECT_TRUE(dmod.Results.syncsEachPost());
}

TEST(ResultsClassGroup, KeyRoundTrip)
{
    const results::ClassGroup g{"2", "3", "Jackpot", "1", "45C", "07"};
    // The six fields are joined, with classname padded to 15 and levels to 7, giving 27
    // characters. rowsKey drops the last two, the "07" sort key, leaving 25. fromKey parses the
    // key back, and holdsLevel ignores case, so "c" is found in "45C".
    EXPECT_EQ(g.key(), "23Jackpot        145C    07");
    EXPECT_EQ(g.key().size(), 27);
    EXPECT_EQ(g.rowsKey(), g.key().left(25));
    const auto back = results::ClassGroup::fromKey(g.key());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->classname, "Jackpot");
    EXPECT_EQ(back->levels, "45C");
    EXPECT_EQ(back->srtKey, "07");
    EXPECT_TRUE(back->holdsLevel("c"));
    EXPECT_FALSE(back->holdsLevel("3"));
}
