/*
 * Checks how a class group maps to course-time rows: which level tabs and printable levels a group
 * gets, which level key a single level files under, and how the SCTInfo row for a key is created,
 * shared with the course-times window, and filled in when a panel box is left. Each case builds
 * its group through game(), so only the class name and levels vary. The fixture's dmod supplies
 * the open SCTInfo table that every call reads and writes, and the checks after each call read
 * whatever record that call left current.
 */
#include "resultsfixture.h"

#include "results/coursetimes.h"
#include "setup/sctrows.h"

namespace {

// Every group here shares the same first, second and fourth values. The sixth value, "03", is the
// one the ensured row later shows as srt_key.
results::ClassGroup game(const QString& classname, const QString& levels)
{
    return {QStringLiteral("1"), QStringLiteral("1"), classname, QStringLiteral("1"), levels, QStringLiteral("03")};
}

// Flattens tabs to "caption=key" strings, so one EXPECT_EQ compares both captions and keys, in
// order.
QStringList captions(const QList<setup::LevelTab>& tabs)
{
    QStringList list;
    for (const setup::LevelTab& tab : tabs)
        list << tab.caption + "=" + tab.key;
    return list;
}

} // namespace

TEST(ResultsLevelTabs, TabsAndOneLevelPrintsFollowTheLevelsTheGroupHolds)
{
    struct Case
    {
        const char* classname;
        const char* levels;
        QStringList tabs;
        const char* printable;
    } cases[] = {
        {"Standard", "12", {"Level 1=1", "Level 2=2"}, "12"},
        {"Standard", "3", {"Level 3=3"}, "3"},
        {"Standard", "45C", {"Levels 4-5-C=45C"}, "45C"},
        {"Standard", "5C", {"Levels 4-5-C=45C"}, "5C"},   // no level 4, still its times
        {"Snooker", "C", {"Levels 4-5-C=45C"}, "C"},
        {"FullHouse", "123", {"Level 1-2-3-4-5-C=12345C"}, "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classname) + " " + c.levels);
        const results::ClassGroup g = game(c.classname, c.levels);
        // In the 5C case the tab follows the combined 45C key even though level 4 is absent, while
        // printableLevels keeps the group's own 5C.
        EXPECT_EQ(captions(results::levelTabsOf(g)), c.tabs);
        EXPECT_EQ(results::printableLevels(g), c.printable);
    }
    // A lowercase c still finds 45C, any FullHouse level files under 12345C, and a Jackpot level
    // stays under its own key.
    EXPECT_EQ(results::levelKeyOf(game("Standard", "5C"), "c"), "45C");
    EXPECT_EQ(results::levelKeyOf(game("FullHouse", "12"), "1"), "12345C");
    EXPECT_EQ(results::levelKeyOf(game("Jackpot", "12"), "2"), "2");
}

TEST_F(ResultsTest, ACourseTimeRowIsEnsuredWithTheGroupsKeysAndFullHouseDefaults)
{
    // true means a row was appended. The checks that follow read SCTInfo's current record, so the
    // row ensureSctRow leaves current is the one being checked.
    EXPECT_TRUE(results::ensureSctRow(dmod, game("FullHouse", "12345C"), "12345C"));
    EXPECT_EQ(dmod.SCTInfo.trimmed("levels"), "12345C");
    EXPECT_EQ(dmod.SCTInfo.trimmed("time8"), "35");
    EXPECT_EQ(dmod.SCTInfo.trimmed("e_time16"), "35");
    EXPECT_EQ(dmod.SCTInfo.trimmed("srt_key"), "03");
    EXPECT_EQ(dmod.SCTInfo.toInt("show_num"), 12);
    // A second call for the same group and key finds the existing row and returns false. A
    // different key appends a second row, which gives the count of 2.
    EXPECT_FALSE(results::ensureSctRow(dmod, game("FullHouse", "12345C"), "12345C"));
    EXPECT_TRUE(results::ensureSctRow(dmod, game("Standard", "45C"), "45C"));
    EXPECT_EQ(dmod.SCTInfo.recordCount(), 2u);
}

TEST_F(ResultsTest, SnookerTimesTypedUnderLevelOneAndTwoShowHereAndTimesTypedHereSurviveTheCourseTimesWindow)
{
    // The course-times window files its "Level 1 & 2" page under "12" and copies it out.
    const setup::SctRowKey combined{kTrial, 1, "Snooker", "1", "12"};
    // Builds the combined 12 row directly, as the window does, then mirrors it under 12345C.
    setup::findOrAppendSctRow(dmod.SCTInfo, combined);
    dmod.SCTInfo.edit();
    dmod.SCTInfo.setText("time8", "45");
    dmod.SCTInfo.setText("time16", "40");
    dmod.SCTInfo.post();
    setup::mirrorSctRow(dmod.SCTInfo, combined, "12345C");

    // false shows a row already answers for level 2, and that row carries the 45 typed on the
    // combined page.
    EXPECT_FALSE(results::ensureSctRow(dmod, game("Snooker", "2"), "2"));
    EXPECT_EQ(dmod.SCTInfo.trimmed("time8"), "45");

    // Typed here under "1", then the course-times window saves its page again.
    EXPECT_FALSE(results::ensureSctRow(dmod, game("Snooker", "1"), "1"));
    dmod.SCTInfo.edit();
    dmod.SCTInfo.setText("time8", "50");
    // saveSctRow keeps this row filed under 1, yet the 50 reaches the combined 12 row that is read
    // back below.
    results::saveSctRow(dmod);
    EXPECT_EQ(dmod.SCTInfo.trimmed("levels"), "1");

    setup::findOrAppendSctRow(dmod.SCTInfo, combined);
    EXPECT_EQ(dmod.SCTInfo.trimmed("time8"), "50");
    // Posting the combined page unchanged and mirroring again must neither put back the old 45
    // over the 50 nor lose the 40 in time16.
    dmod.SCTInfo.edit();
    dmod.SCTInfo.post();
    setup::mirrorSctRow(dmod.SCTInfo, combined, "12345C");
    EXPECT_FALSE(results::ensureSctRow(dmod, game("Snooker", "1"), "1"));
    EXPECT_EQ(dmod.SCTInfo.trimmed("time8"), "50");
    EXPECT_EQ(dmod.SCTInfo.trimmed("time16"), "40");
}

TEST_F(ResultsTest, LeavingAPanelBoxDerivesTheTimesOfItsClassOrRefusesWhatIsNotWhole)
{
    struct Case
    {
        const char* classname;
        const char* field;
        const char* typed;
        const char* derivedField;   // nullptr: nothing derived
        const char* derived;
        bool refused = false;
    } cases[] = {
        {"Standard", "time8", "40", "e_time8", "45"},
        {"Jumpers", "time16", "35", "e_time16", "40"},
        {"Snooker", "time8", "50", "time16", "45"},
        {"Jackpot", "time8_2", "20", "time8_3", "50"},   // opening 30 typed first
        {"Standard", "yards", "150", "yards", "150"},
        {"Standard", "yards", "1000", nullptr, nullptr, true},
        {"Standard", "yards", "1.5", nullptr, nullptr, true},
        {"Standard", "time8", "40.5", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classname) + " " + c.field + "=" + c.typed);
        // zap empties SCTInfo, so each case starts from a freshly ensured row.
        dmod.SCTInfo.zap();
        results::ensureSctRow(dmod, game(c.classname, "12"), "1");
        dmod.SCTInfo.edit();
        // Jackpot derives a total, so it needs the opening time first. The expected time8_3 of 50
        // is that 30 plus the 20 typed into time8_2.
        if (QString(c.classname) == "Jackpot")
            EXPECT_TRUE(results::leaveSctBox(dmod, "time8", "30").isEmpty());
        // A refusal must leave the edit buffer exactly as it was, so the whole record buffer is
        // kept to compare against.
        const QByteArray before = dmod.SCTInfo.buffer();
        const QString refusal = results::leaveSctBox(dmod, c.field, c.typed);
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << qPrintable(refusal);
        if (c.refused)
            EXPECT_EQ(dmod.SCTInfo.buffer(), before);
        else
            EXPECT_EQ(dmod.SCTInfo.trimmed(c.derivedField), c.derived);
        // Saving between cases ends the edit that leaveSctBox worked in.
        results::saveSctRow(dmod);
    }
}
