/*
 * Tests the three builds of data::catalogbuild on trial 12 from TrialTest: BuildCatalog fills
 * dmod.Catalog, while BuildScribe and BuildDOSScribe fill dmod.vScribe. Each test adds
 * running-order, height, judge and entry records through the fixture, calls one or more builds
 * through the catalog, scribe and dosScribe wrappers, and reads rows back in record order with
 * column(). The prompts object answers height questions from a script and records every message.
 * Tests check both the rows written and what a build reported when it returned Stopped or threw
 * SilentAbort.
 */
#include "catalogfixture.h"

#include "data/catalogbuild.h"
#include "data/classkeys.h"
#include "platform/system/errors.h"

using data::BuildResult;
using Height = data::LookupPrompts::HeightAnswer;

namespace {

// Reads one field from every record through a scan cursor. The empty tag drops any index order, so
// values follow the order the rows were appended.
QStringList column(const xbase::Table& table, const char* field)
{
    QStringList values;
    xbase::ScanCursor rec = table.scan();
    rec.setCurrentTag(QString());
    for (rec.first(); !rec.eof(); rec.next())
        values << rec.text(field);
    return values;
}

class CatalogBuildTest : public TrialTest
{
protected:
    CatalogBuildTest()
    {
        // The catalog and the scribe table are both set up for trial "00012" before any build
        // runs.
        dmod.OpenCatalog(kTrialText);
        dmod.NewVScribe();
    }

    // Day 3: Standard run 1 in ring 2 ("3" group), Jackpot run 1 and 2 in ring 1, Jumpers
    // run 1; heights rising; one judge for everything.
    void standardDay3()
    {
        // Arguments are day, class, run, levels, ring and sort key. Levels "12" and "3" split
        // Standard run 1 into two running-order rows, so a level-3 dog gets sort key 02 and a
        // level-1 dog gets 01.
        addRunOrder("3", "Standard", "1", "12", "2", "01");
        addRunOrder("3", "Standard", "1", "3", "2", "02");
        addRunOrder("3", "Standard", "2", "123", "2", "03");
        addRunOrder("3", "Jackpot", "1", "12345C", "1", "01");
        addRunOrder("3", "Jackpot", "2", "12345C", "1", "02");
        addRunOrder("3", "Jumpers", "1", "12345C", "3", "01");
        addHeights("3");
        // SMITHJ001 judges every class and both runs, so a judge is missing only for a class added
        // later without a judge row.
        for (const char* c : {"Standard", "Jackpot", "Jumpers"})
            for (const char* r : {"1", "2"})
                addJudge("3", "SMITHJ001", QLatin1String(c), QLatin1String(r), "12345C");
    }

    // The wrappers default to day 3 and mode "All"; the catalog build takes its day as text, the
    // scribe builds take it as an int.
    BuildResult catalog(const QString& day = QStringLiteral("3"))
    {
        return data::BuildCatalog(dmod, prompts, kTrialText, day);
    }
    BuildResult scribe(int day = 3, const QString& mode = QStringLiteral("All"))
    {
        return data::BuildScribe(dmod, prompts, day, mode, kTrialText);
    }
    BuildResult dosScribe(int day = 3, const QString& mode = QStringLiteral("All"))
    {
        return data::BuildDOSScribe(dmod, prompts, day, mode, kTrialText);
    }
};

} // namespace

TEST_F(CatalogBuildTest, OneEntryGivesRowsWithEveryField)
{
    // The ID is cut to the field's width, so "AB CD1234X" is stored as club_code "AB CD123".
    setClubId(QStringLiteral("AB CD1234X"));
    standardDay3();
    addEntry({{"last", "Smith"}});   // an entry of no run that day
    addEntry({{"mem_dog_id", "01234-02"}, {"call_name", "Zippy"}, {"breed", "Border Collie with a very long breed name"},
              {"first", "Ann"}, {"last", "Smith"}, {"armband", "1604"}, {"handler", ""}, {"ht_cat", "S"},
              {"handicap", "T"}, {"feo", "F"}, {"reg_ht", "16"}, {"vet_ht", ""}, {"spec_ht", " 8"},
              {"d3_std_1", "T"}, {"d3_std_lev", "3"}, {"gatekey", "c004"}});

    ASSERT_EQ(BuildResult::Complete, catalog());
    ASSERT_EQ(1u, dmod.Catalog.recordCount());
    xbase::ScanCursor row = dmod.Catalog.scan();
    row.first();
    // The expected values show each conversion. The breed is cut to 32 characters. Handicap T is
    // stored as H and feo F as blank. The S category jumps spec_ht " 8", so ht_key is 2. Level 3
    // matches the running-order row with levels "3", giving ring 2 and sort key 02. Day 3 of a
    // trial starting 06/05/2004 falls on 06/07/2004.
    const std::pair<const char*, const char*> catalogFields[] = {
        {"mem_dog_id", "01234-02"}, {"call_name", "Zippy"}, {"breed", "Border Collie with a very long b"},
        {"first", "Ann"}, {"last", "Smith"}, {"armband", "1604"}, {"handler", ""}, {"ht_cat", "S"},
        {"handicap", "H"}, {"feo", ""}, {"jump_ht", "8"}, {"show_num", "12"}, {"day_num", "3"},
        {"showdate", "06/07/2004"}, {"ring", "2"}, {"classname", "Standard"}, {"round", "1"}, {"level", "3"},
        {"time", ""}, {"pts_faults", ""}, {"q_nq", ""}, {"place", ""}, {"srt_key", "02"}, {"levels", "3"},
        {"ht_key", "2"}, {"club_code", "AB CD123"}, {"judge", "SMITHJ001"}, {"class_ht", "16"}, {"htcat_srt", "3"},
        {"gatekey", "C004"},
    };
    for (const auto& [field, value] : catalogFields)
        EXPECT_EQ(QLatin1String(value), row.trimmed(field)) << field;
    // Trimming hides the leading space; the raw field keeps the two-character, right-justified
    // height.
    EXPECT_EQ(QStringLiteral(" 8"), row.text("jump_ht"));
    // The catalog form puts three spaces after the armband, then S for the category and H for the
    // handicap.
    EXPECT_EQ(QStringLiteral("1604   SH"), data::FullArmband(row, data::ArmbandSource::Catalog));

    ASSERT_EQ(BuildResult::Complete, scribe());
    ASSERT_EQ(1u, dmod.vScribe.recordCount());
    xbase::ScanCursor s = dmod.vScribe.scan();
    s.first();
    // The scribe row differs from the catalog row in three ways: the full armband has two spaces,
    // the blank handler becomes "Smith, Ann" from last and first, and handicap stays T.
    const std::pair<const char*, const char*> scribeFields[] = {
        {"day", "3"}, {"ring", "2"}, {"srt_key", "02"}, {"ht_key", "2"}, {"class_ht", "16"}, {"armband", "1604"},
        {"fullarm", "1604  SH"}, {"call_name", "Zippy"}, {"breed", "Border Collie with a very long b"},
        {"jump_ht", "8"}, {"classname", "Standard"}, {"round", "1"}, {"level", "3"}, {"htcat", "S"},
        {"daydate", "06/07/2004"}, {"handler", "Smith, Ann"}, {"handicap", "T"}, {"gatekey", "C004"},
    };
    for (const auto& [field, value] : scribeFields)
        EXPECT_EQ(QLatin1String(value), s.trimmed(field)) << field;
    // No question or message was shown to the user.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(CatalogBuildTest, CategoryGivesJumpHeightAndSortCode)
{
    standardDay3();
    struct Case
    {
        const char* htCat;
        const char* jumpHt;
        const char* sort;
        const char* htKey;
    };
    // Each case gives a category, then the expected jump height, category sort code and height
    // key; every entry has reg_ht 16, vet_ht 12 and spec_ht " 8".
    const Case cases[] = {
        {"R", "16", "1", "4"}, {"V", "12", "1", "3"}, {"T", "12", "2", "3"}, {"S", " 8", "3", "2"}, {"X", "", "", "9"},
    };
    for (const Case& c : cases)
        addEntry({{"ht_cat", QLatin1String(c.htCat)}, {"reg_ht", "16"}, {"vet_ht", "12"}, {"spec_ht", " 8"},
                  {"d3_jump_1", "T"}, {"d3_jump_lv", "1"}});
    prompts.heightAnswers = {Height::Ignore, Height::Ignore};   // the "X" dog has no height

    ASSERT_EQ(BuildResult::Complete, catalog());
    // R jumps reg_ht and V and T jump vet_ht, while S jumps spec_ht. ht_key is the key of that
    // height among addHeights' steps of 4, so 16 gives 4, 12 gives 3 and 8 gives 2. The
    // height-less X gets blanks, key 9, and class_ht still comes from reg_ht.
    EXPECT_EQ(QStringList({"16", "12", "12", " 8", "  "}), column(dmod.Catalog, "jump_ht"));
    EXPECT_EQ(QStringList({"1", "1", "2", "3", " "}), column(dmod.Catalog, "htcat_srt"));
    EXPECT_EQ(QStringList({"4", "3", "3", "2", "9"}), column(dmod.Catalog, "ht_key"));
    EXPECT_EQ(QStringList({"16", "16", "16", "16", "16"}), column(dmod.Catalog, "class_ht"));

    ASSERT_EQ(BuildResult::Complete, scribe());
    EXPECT_EQ(QStringList({"16", "12", "12", " 8", "  "}), column(dmod.vScribe, "jump_ht"));
    EXPECT_EQ(QStringList({"4", "3", "3", "2", "9"}), column(dmod.vScribe, "ht_key"));
}

TEST_F(CatalogBuildTest, FullArmbandMarksCategoryHandicapAndExhibition)
{
    struct Case
    {
        const char* htCat;
        bool handicap;
        bool feo;
        const char* catalog;
        const char* entries;
    };
    // Each case lists the category, the handicap and FEO flags, then the expected catalog and
    // entries forms. R adds no letter, and FEO replaces the category and handicap letters.
    const Case cases[] = {
        {"V", true, false, "1204   VH", "1204  VH"}, {"R", false, false, "1204   ", "1204  "},
        {"R", true, false, "1204   H", "1204  H"},   {"S", false, false, "1204   S", "1204  S"},
        {"T", false, false, "1204   T", "1204  T"},   {"V", true, true, "1204   FEO", "1204  FEO"},
    };
    for (const Case& c : cases) {
        addEntry({{"armband", "1204"}, {"ht_cat", QLatin1String(c.htCat)}, {"handicap", c.handicap ? "T" : "F"},
                  {"feo", c.feo ? "T" : "F"}});
        // From the entries table, handicap and feo are read as T or F flags.
        EXPECT_EQ(QLatin1String(c.entries), data::FullArmband(dmod.TzDbf1, data::ArmbandSource::Entries)) << c.htCat;
        // As a catalog row, the same dog uses that table's codes, H for handicap and F for FEO,
        // and gets one more space after the armband.
        appendRow(dmod.Catalog, {{"armband", "1204"}, {"ht_cat", QLatin1String(c.htCat)},
                                 {"handicap", c.handicap ? "H" : ""}, {"feo", c.feo ? "F" : ""}});
        EXPECT_EQ(QLatin1String(c.catalog), data::FullArmband(dmod.Catalog, data::ArmbandSource::Catalog)) << c.htCat;
    }
}

TEST_F(CatalogBuildTest, RowsComeInEntryClassAndRunOrderForTheDayAskedOnly)
{
    standardDay3();
    addRunOrder("2", "Standard", "1", "123", "1", "01");
    addRunOrder("2", "Standard", "2", "123", "1", "02");
    addHeights("2");
    addJudge("2", "JONESA002", "Standard", "1", "123");
    addJudge("2", "JONESA002", "Standard", "2", "123");
    addEntry({{"call_name", "Deleted"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_std_1", "T"}, {"d3_std_lev", "1"}},
             /*deleted*/ true);
    addEntry({{"call_name", "Two"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d2_std_1", "T"}, {"d2_std_2", "T"},
              {"d2_std_lev", "2"}});
    addEntry({{"call_name", "Games"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_jump_1", "T"}, {"d3_jump_lv", "1"},
              {"d3_jack_2", "T"}, {"d3_jack_1", "T"}, {"d3_jack_lv", "4"}, {"d3_std_2", "T"}, {"d3_std_lev", "3"}});
    addEntry({{"call_name", "Last"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_std_1", "T"}, {"d3_std_lev", "1"}});

    // Day 2 takes only "Two", once for each ticked run; the deleted entry and the day-3 entries
    // add nothing.
    ASSERT_EQ(BuildResult::Complete, catalog("2"));
    EXPECT_EQ(QStringList({"Two", "Two"}), column(dmod.Catalog, "call_name").replaceInStrings(" ", ""));
    EXPECT_EQ(QStringList({"1", "2"}), column(dmod.Catalog, "round"));

    ASSERT_EQ(BuildResult::Complete, catalog("3"));   // emptied first
    // Games' rows come in class and run order, whatever order its flags were set in, and Games
    // comes before Last because entries keep record order.
    const QStringList expected{"Games Standard 2", "Games Jackpot  1", "Games Jackpot  2", "Games Jumpers  1",
                               "Last  Standard 1"};
    // The scribe is built on its turn in the loop, so the same expected rows check both builds.
    for (xbase::Table* table : {&dmod.Catalog, &dmod.vScribe}) {
        if (table == &dmod.vScribe) {
            ASSERT_EQ(BuildResult::Complete, scribe());
        }
        QStringList rows;
        xbase::ScanCursor rec = table->scan();
        rec.setCurrentTag(QString());
        for (rec.first(); !rec.eof(); rec.next())
            rows << rec.text("call_name").left(6) + rec.text("classname").left(8) + QLatin1Char(' ') + rec.text("round");
        EXPECT_EQ(expected, rows);
    }
    // Building again gives the same rows.
    const QStringList first = recordsOf(dmod.Catalog);
    ASSERT_EQ(BuildResult::Complete, catalog("3"));
    EXPECT_EQ(first, recordsOf(dmod.Catalog));
}

TEST_F(CatalogBuildTest, ALowerCaseGateKeySortsWithTheCapitalKeysOfItsHeight)
{
    standardDay3();
    // The keys are added out of order, with the middle one in lower case.
    for (const char* key : {"C006", "c004", "C002"})
        addEntry({{"gatekey", QLatin1String(key)}, {"armband", "1201"}, {"reg_ht", "12"}, {"ht_cat", "R"},
                  {"d3_std_1", "T"}, {"d3_std_lev", "1"}});
    ASSERT_EQ(BuildResult::Complete, catalog());
    ASSERT_EQ(BuildResult::Complete, scribe());
    for (xbase::Table* table : {&dmod.Catalog, &dmod.vScribe}) {
        // Under CATKEY the stored upper-case "C004" falls between C002 and C006.
        table->setCurrentTag(QStringLiteral("CATKEY"));
        QStringList keys;
        for (table->first(); !table->eof(); table->next())
            keys << table->text("gatekey");
        EXPECT_EQ(QStringList({"C002", "C004", "C006"}), keys);
    }
}

TEST_F(CatalogBuildTest, DayOfShowScribeTakesTheTickedRunsOfDayOfShowClasses)
{
    standardDay3();
    addEntry({{"call_name", "Dos"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_jack_1", "T"}, {"d3_jack_2", "T"},
              {"d3_jack_3", "T"}, {"d3_jack_lv", "2"}, {"d3_std_1", "T"}, {"d3_std_lev", "1"}});
    addEntry({{"call_name", "Early"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_jack_1", "T"}, {"d3_jack_2", "T"},
              {"d3_jack_lv", "2"}});
    addEntry({{"call_name", "BoxOnly"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_jump_3", "T"}, {"d3_jump_lv", "2"}});

    // Only Dos gives rows to the day-of-show build, two Jackpot rows; Early, with the same two
    // Jackpot runs ticked, and BoxOnly give none.
    ASSERT_EQ(BuildResult::Complete, dosScribe());
    EXPECT_EQ(QStringList({"Dos Jackpot 1", "Dos Jackpot 2"}),
              [&] {
                  QStringList rows;
                  // The loop stops at two records, so any extra row shows up only in the count
                  // check below.
                  for (int i = 0; i < 2 && i < int(dmod.vScribe.recordCount()); ++i) {
                      dmod.vScribe.go(quint32(i + 1));
                      rows << dmod.vScribe.trimmed("call_name") + QLatin1Char(' ') + dmod.vScribe.trimmed("classname")
                                  + QLatin1Char(' ') + dmod.vScribe.trimmed("round");
                  }
                  return rows;
              }());
    EXPECT_EQ(2u, dmod.vScribe.recordCount());
    ASSERT_EQ(BuildResult::Complete, scribe());
    // The full scribe takes Dos's two Jackpot runs and its Standard run, Early's two runs, and
    // nothing for BoxOnly.
    EXPECT_EQ(QStringList({"Dos", "Dos", "Dos", "Early", "Early"}), column(dmod.vScribe, "call_name").replaceInStrings(" ", ""));
}

TEST_F(CatalogBuildTest, ModeOneTakesTheEntryTheTableStandsOnAndLeavesItThere)
{
    standardDay3();
    for (const char* name : {"Ann", "Bob", "Cid"})
        addEntry({{"call_name", QLatin1String(name)}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_std_1", "T"},
                  {"d3_std_lev", "1"}});
    // Under the CALLNAM tag, the table is moved to record number 2, Bob, before the build.
    dmod.TzDbf1.setCurrentTag(QStringLiteral("CALLNAM"));
    dmod.TzDbf1.go(2);
    ASSERT_EQ(BuildResult::Complete, scribe(3, QStringLiteral("One")));
    EXPECT_EQ(QStringList({"Bob"}), column(dmod.vScribe, "call_name").replaceInStrings(" ", ""));
    // The build leaves the entries table on the record it started from.
    EXPECT_EQ(2u, dmod.TzDbf1.recNo());

    dmod.TzDbf1.setDeleted(true);   // a deleted current entry gives nothing
    // Both scribe builds still complete for a deleted current entry.
    ASSERT_EQ(BuildResult::Complete, dosScribe(3, QStringLiteral("One")));
    ASSERT_EQ(BuildResult::Complete, scribe(3, QStringLiteral("One")));
    EXPECT_EQ(0u, dmod.vScribe.recordCount());
    dmod.TzDbf1.last();
    dmod.TzDbf1.next();   // at the end: no entry
    ASSERT_EQ(BuildResult::Complete, scribe(3, QStringLiteral("One")));
    EXPECT_EQ(0u, dmod.vScribe.recordCount());
    // With the table past its end, lower-case "all" is not taken as All, so the table still holds
    // no rows.
    ASSERT_EQ(BuildResult::Complete, scribe(3, QStringLiteral("all")));   // only "A" means all
    EXPECT_EQ(0u, dmod.vScribe.recordCount());
}

TEST_F(CatalogBuildTest, DayDateIsBlankForADayAfterTheTrial)
{
    // Day 4 is past the trial's three days; no judge is added, since the scribe build needs none.
    addRunOrder("4", "Standard", "1", "1", "1", "01");
    addHeights("4");
    addEntry({{"reg_ht", "12"}, {"ht_cat", "R"}, {"d4_std_1", "T"}, {"d4_std_lev", "1"}});
    ASSERT_EQ(BuildResult::Complete, scribe(4));
    dmod.vScribe.first();
    EXPECT_TRUE(dmod.vScribe.isBlank("daydate"));
}

TEST_F(CatalogBuildTest, AnUnassignedRingStopsBeforeTheTableIsTouched)
{
    standardDay3();
    // Ring "0" marks Colors as unassigned, and this stops the builds even though the class runs on
    // day 1, not day 3.
    addRunOrder("1", "Colors", "1", "1", "0", "01");
    addEntry({{"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_std_1", "T"}, {"d3_std_lev", "1"}});
    appendRow(dmod.Catalog, {{"call_name", "Earlier"}});
    appendRow(dmod.vScribe, {{"call_name", "Earlier"}});

    EXPECT_EQ(BuildResult::Stopped, catalog());
    EXPECT_EQ(BuildResult::Stopped, scribe());
    EXPECT_EQ(BuildResult::Stopped, dosScribe());
    // Rows left by an earlier build survive, so each build checks the rings before it empties its
    // table.
    EXPECT_EQ(QStringList({"Earlier"}), column(dmod.Catalog, "call_name").replaceInStrings(" ", ""));
    EXPECT_EQ(QStringList({"Earlier"}), column(dmod.vScribe, "call_name").replaceInStrings(" ", ""));
    const QString text = QStringLiteral(
        "Some Classes have not been assigned to Rings;;Go To  Tasks/Define Running Order  from Main Screen");
    // Each of the three builds shows the same message once.
    EXPECT_EQ(QStringList({text, text, text}), prompts.texts());
}

TEST_F(CatalogBuildTest, AFailedLookUpStopsAndKeepsTheCompleteRowsBeforeIt)
{
    standardDay3();
    // Dog3 has a blank level, so its look-up fails after Dog1 and Dog2 have been written.
    for (int i = 1; i <= 5; ++i)
        addEntry({{"call_name", QStringLiteral("Dog%1").arg(i)}, {"reg_ht", "12"}, {"ht_cat", "R"},
                  {"d3_std_1", "T"}, {"d3_std_lev", i == 3 ? "" : "1"}});

    EXPECT_EQ(BuildResult::Stopped, catalog());
    EXPECT_EQ(BuildResult::Stopped, scribe());
    for (const xbase::Table* table : {&dmod.Catalog}) {
        EXPECT_EQ(QStringList({"Dog1", "Dog2"}), column(*table, "call_name").replaceInStrings(" ", ""));
        EXPECT_EQ(QStringList({"1", "1"}), column(*table, "level"));
        EXPECT_EQ(QStringList({"01", "01"}), column(*table, "srt_key"));
        // The judge column is space-padded to the field's width.
        EXPECT_EQ(QStringList({"SMITHJ001           ", "SMITHJ001           "}), column(*table, "judge"));
    }
    // One message comes from the catalog build and one from the scribe build; the first names the
    // failing entry's record number.
    ASSERT_EQ(2u, prompts.shown.size());
    EXPECT_TRUE(prompts.shown[0].text.startsWith("In Get_RunOrder_Key -- Level not found;   Day-Ring-Class = 31Standard - Level =;"));
    EXPECT_TRUE(prompts.shown[0].text.contains("Entry Record # 3;"));
}

TEST_F(CatalogBuildTest, TheScribeBuildSaysItStoppedAndKeepsItsRows)
{
    standardDay3();
    for (int i = 1; i <= 5; ++i)
        addEntry({{"call_name", QStringLiteral("Dog%1").arg(i)}, {"reg_ht", "12"}, {"ht_cat", "R"},
                  {"d3_std_1", "T"}, {"d3_std_3", "T"}, {"d3_std_lev", i == 3 ? "" : "1"}});
    EXPECT_EQ(BuildResult::Stopped, scribe());
    EXPECT_EQ(QStringList({"Dog1", "Dog2"}), column(dmod.vScribe, "call_name").replaceInStrings(" ", ""));
    // The day-of-show build stops at the same entry and keeps the same two rows.
    EXPECT_EQ(BuildResult::Stopped, dosScribe());
    EXPECT_EQ(QStringList({"Dog1", "Dog2"}), column(dmod.vScribe, "call_name").replaceInStrings(" ", ""));
    EXPECT_EQ(QStringList({"01", "01"}), column(dmod.vScribe, "srt_key"));
}

TEST_F(CatalogBuildTest, AMissingJudgeStopsWithoutItsRow)
{
    standardDay3();
    addEntry({{"call_name", "Ann"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_std_1", "T"}, {"d3_std_lev", "1"}});
    addEntry({{"call_name", "Bob"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_std_1", "T"}, {"d3_std_lev", "1"},
              {"d3_wild_1", "T"}, {"d3_wild_lv", "1"}});
    // Wildcard run 1 is placed in ring 4 but has no judge row, so Bob's Wildcard run cannot find a
    // judge.
    addRunOrder("3", "Wildcard", "1", "1", "4", "01");
    EXPECT_EQ(BuildResult::Stopped, catalog());
    // The catalog keeps the Standard rows of Ann and Bob and writes no Wildcard row.
    EXPECT_EQ(QStringList({"Ann", "Bob"}), column(dmod.Catalog, "call_name").replaceInStrings(" ", ""));
    EXPECT_EQ(QStringList({"Standard", "Standard"}), column(dmod.Catalog, "classname").replaceInStrings(" ", ""));
    ASSERT_EQ(1u, prompts.shown.size());
    EXPECT_TRUE(prompts.shown[0].text.endsWith("    ABORTING "));
    // The scribe build looks no judge up.
    EXPECT_EQ(BuildResult::Complete, scribe());
    // The three scribe rows are Ann's Standard, Bob's Standard and Bob's Wildcard.
    EXPECT_EQ(3u, dmod.vScribe.recordCount());
}

TEST_F(CatalogBuildTest, AbortAtTheHeightQuestionKeepsTheRowsAndLeavesNoRowHalfMade)
{
    standardDay3();
    addEntry({{"call_name", "Ann"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_std_1", "T"}, {"d3_std_lev", "1"}});
    // Bob is category V with no vet_ht, so his row raises the height question that is answered
    // Abort.
    addEntry({{"call_name", "Bob"}, {"reg_ht", "12"}, {"ht_cat", "V"}, {"d3_std_1", "T"}, {"d3_std_lev", "1"}});
    addEntry({{"call_name", "Cid"}, {"reg_ht", "12"}, {"ht_cat", "R"}, {"d3_std_1", "T"}, {"d3_std_lev", "1"}});
    for (xbase::Table* table : {&dmod.Catalog, &dmod.vScribe}) {
        prompts.heightAnswers = {Height::Abort};
        if (table == &dmod.Catalog)
            EXPECT_THROW(catalog(), SilentAbort);
        else
            EXPECT_THROW(scribe(), SilentAbort);
        // After the abort the table is back in Browse with only Ann's row. Moving to the first
        // record leaves the count at one, so no half-made row was pending a post.
        EXPECT_EQ(xbase::Table::State::Browse, table->state());
        EXPECT_EQ(QStringList({"Ann"}), column(*table, "call_name").replaceInStrings(" ", ""));
        table->first();   // a move posts nothing
        EXPECT_EQ(1u, table->recordCount());
    }
}
