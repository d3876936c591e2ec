/*
 * Tests the level-group rules. buildLevGroup fills LevGroup with one row per day, class and run of
 * a trial and keeps earlier groupings when it is rebuilt. checkGroup and checkLevGroupRow clean
 * what is typed into the four group fields, and ungroupedLevels lists offered levels that no group
 * covers. LevelGroupsAssigned, readShowNumber and CheckLevelGroupings decide whether a trial may
 * go on. The fixture's defineTrial writes a trial as days, each with an available-levels string
 * and class/run pairs. setGroups writes groups by LEVKEY, so buildLevGroup must run first.
 * ScriptedDialogs answers and records message and input boxes, and each expected text is queued
 * before the call that shows it.
 */
#include "data/trialchecks.h"
#include "support/scripteddialogs.h"
#include "setup/levelgroups.h"
#include "setup/prerequisites.h"
#include "setupfixture.h"

#include <QFileInfo>

using setup::LevGroupRow;

namespace {

const QDate kFirst(2004, 6, 5);

class LevelGroupsTest : public SetupFixture
{
protected:
    // Reads LevGroup back as LevGroupRow values, in the table's current order.
    QList<LevGroupRow> rows() { return setup::readLevGroupRows(dmod->LevGroup); }

    // findTrial's result is dereferenced as is, so the trial must be defined before this is
    // called.
    setup::TrialOffer offer(int number = 12) { return *setup::findTrial(*dmod, number); }

};

// Builds an expected row. The groups default to four empty strings, so an ungrouped row compares
// equal to it.
LevGroupRow row(const char* day, const char* cls, const char* round, const char* available,
                std::array<QString, 4> groups = {})
{
    return {day, cls, round, available, groups};
}

} // namespace

TEST_F(LevelGroupsTest, BuildsOneRowPerDayClassAndRunInTheGroupingOrder)
{
    // Day 1 offers seven classes in one order, and day 2 gives Standard two runs.
    defineTrial(12, kFirst,
                {{"12345C", {{"jump", 1}, {"snok", 1}, {"jack", 1}, {"full", 1}, {"wild", 1}, {"clrs", 1}, {"std", 1}}},
                 {"12345C", {{"std", 2}, {"jump", 1}}}});
    EXPECT_EQ(setup::buildLevGroup(*dmod, offer()), QString());

    // Within a day, rows follow a fixed class order: Standard, Colors, Wildcard, Jackpot, Snooker,
    // FullHouse, Jumpers. It does not follow the order in which the classes were defined, and each
    // run of a class gets its own row.
    const QList<LevGroupRow> expected = {
        row("1", "Standard", "1", "12345C"), row("1", "Colors", "1", "12345C"), row("1", "Wildcard", "1", "12345C"),
        row("1", "Jackpot", "1", "12345C"),  row("1", "Snooker", "1", "12345C"), row("1", "FullHouse", "1", "12345C"),
        row("1", "Jumpers", "1", "12345C"),  row("2", "Standard", "1", "12345C"), row("2", "Standard", "2", "12345C"),
        row("2", "Jumpers", "1", "12345C")};
    EXPECT_EQ(rows(), expected);
    // The table is left on the LEVKEY tag, with show_num set to the trial's number.
    EXPECT_EQ(dmod->LevGroup.currentTag(), QStringLiteral("LEVKEY"));
    EXPECT_EQ(dmod->LevGroup.toInt("show_num"), 12);
}

TEST_F(LevelGroupsTest, AvailableListsTheDaysLevelsInOrderAndNeverS)
{
    defineTrial(12, kFirst, {{"C43", {{"std", 1}}}, {"", {{"jump", 1}}}});
    dmod->ShowDates.setBool("d1_levs", true);   // the S flag is not read
    ASSERT_TRUE(dmod->ShowDates.post());
    setup::buildLevGroup(*dmod, offer());
    // "C43" is stored as "34C": the digits are sorted and C comes last. A day with no levels gets
    // an empty available field.
    EXPECT_EQ(rows(), (QList<LevGroupRow>{row("1", "Standard", "1", "34C"), row("2", "Jumpers", "1", "")}));
}

TEST_F(LevelGroupsTest, RebuildKeepsGroupingsAndSaysWhatToVerify)
{
    // Each case starts from the same grouped trial and changes it in one way. The case holds the
    // notice buildLevGroup must return and the rows expected after the rebuild.
    struct Case
    {
        const char* what;
        QList<DaySpec> changed;
        QString notice;
        QList<LevGroupRow> expected;
    };
    const std::array<QString, 4> std1{"1", "2", "3", "45C"};
    const std::array<QString, 4> jmp1{"12", "345C"};
    // A class added or dropped gives kClassesChanged, and an added class has no groups. A level
    // removed keeps the groups and gives kLevelsChanged. When the runs and the levels both change,
    // kClassesChanged is the one notice.
    const Case cases[] = {
        {"nothing changed", {{"12345C", {{"std", 1}, {"jump", 1}}}}, {},
         {row("1", "Standard", "1", "12345C", std1), row("1", "Jumpers", "1", "12345C", jmp1)}},
        {"class added", {{"12345C", {{"std", 1}, {"full", 1}, {"jump", 1}}}}, setup::kClassesChanged,
         {row("1", "Standard", "1", "12345C", std1), row("1", "FullHouse", "1", "12345C"),
          row("1", "Jumpers", "1", "12345C", jmp1)}},
        {"class dropped", {{"12345C", {{"std", 1}}}}, setup::kClassesChanged,
         {row("1", "Standard", "1", "12345C", std1)}},
        {"level 5 removed", {{"1234C", {{"std", 1}, {"jump", 1}}}}, setup::kLevelsChanged,
         {row("1", "Standard", "1", "1234C", std1), row("1", "Jumpers", "1", "1234C", jmp1)}},
        {"both: runs win", {{"1234C", {{"std", 2}, {"jump", 1}}}}, setup::kClassesChanged,
         {row("1", "Standard", "1", "1234C", std1), row("1", "Standard", "2", "1234C"),
          row("1", "Jumpers", "1", "1234C", jmp1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is closed and its file removed, so every case rebuilds from nothing.
        dmod->LevGroup.close();
        xbase::Table::remove(path("catdata/cat00012/levgroup.dbf"));
        defineTrial(12, kFirst, {{"12345C", {{"std", 1}, {"jump", 1}}}});
        setup::buildLevGroup(*dmod, offer());
        setGroups("11Standard", {"1", "2", "3", "45C"});
        setGroups("11Jumpers", {"12", "345C"});

        defineTrial(12, kFirst, c.changed);
        EXPECT_EQ(setup::buildLevGroup(*dmod, offer()), c.notice);
        EXPECT_EQ(rows(), c.expected);
    }
    // The previous groupings were left in the work table.
    xbase::Table work;
    work.open(path("pgmdata/vLevGrp3.dbf"));
    // Two rows, the groupings set up before the last case, are left in vLevGrp3.
    EXPECT_EQ(setup::readLevGroupRows(work).size(), 2);
}

TEST_F(LevelGroupsTest, GroupsAreUpperCaseAndLoseLevelS)
{
    const struct
    {
        const char* typed;
        const char* stored;
        bool removed;
    } cases[] = {{"45cs", "45C", true}, {"12", "12", false}, {"345c", "345C", false},
                 {"s", "", true},      {"SS1", "1", true},  {"", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const setup::CheckedGroup checked = setup::checkGroup(QString::fromLatin1(c.typed));
        EXPECT_EQ(checked.value, QString::fromLatin1(c.stored));
        EXPECT_EQ(checked.removedS, c.removed);
    }
}

TEST_F(LevelGroupsTest, GroupsLoseBlanksAndNameWhatIsNoLevel)
{
    const struct
    {
        const char* typed;
        const char* stored;
        const char* notLevels;
    } cases[] = {{"9x 1", "9X1", "9X"}, {" 4 5 c ", "45C", ""}, {"1-2", "1-2", "-"}, {"66", "66", "6"},
                 {"1s0", "10", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const setup::CheckedGroup checked = setup::checkGroup(QString::fromLatin1(c.typed));
        EXPECT_EQ(checked.value, QString::fromLatin1(c.stored));
        EXPECT_EQ(checked.notLevels, QString::fromLatin1(c.notLevels));
    }
}

TEST(LevelGroupRules, UngroupedLevelsAreListedPerClassOverlapsAllowed)
{
    QList<setup::LevGroupRow> rows{
        {"1", "Standard", "1", "12345C", {"1", "2", "3", "45C"}},
        {"1", "Jumpers", "1", "12345C", {"12", "345", "", ""}},
        {"2", "Snooker", "2", "345", {"345C", "3", "", ""}},   // overlapping and wider groups are fine
        {"2", "Colors", "1", "345", {"", "", "", ""}},
    };
    EXPECT_EQ(setup::ungroupedLevels(rows), (QStringList{"Day 1  Jumpers 1:  C", "Day 2  Colors 1:  3 4 5"}));
}

TEST_F(LevelGroupsTest, RowCheckFixesTheBufferAndCountsEachGroupWithS)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}}}});
    setup::buildLevGroup(*dmod, offer());
    xbase::Table& t = dmod->LevGroup;
    t.setText("group_a", "12");
    t.setText("group_b", "45cs");
    EXPECT_EQ(setup::checkLevGroupRow(t), QStringList{setup::kLevelSRemoved});
    EXPECT_EQ(t.trimmed("group_b"), QStringLiteral("45C"));
    // Each field that held an S gives its own message, so two are returned. After posting, "s3" is
    // stored as "3" and "S" as empty.
    t.setText("group_c", "s3");
    t.setText("group_d", "S");
    EXPECT_EQ(setup::checkLevGroupRow(t).size(), 2);
    ASSERT_TRUE(t.post());
    EXPECT_EQ(rows().value(0).groups, (std::array<QString, 4>{"12", "45C", "3", ""}));
}

TEST_F(LevelGroupsTest, LevelGroupsAssignedWantsRowsAndAGroupInEveryRow)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}, {"jump", 1}}}});
    dmod->OpenLevGroup("00012");
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Your Level Groups have not been assigned;;Go To  Tasks/Define Level Groups  from Main Screen");
        EXPECT_FALSE(setup::LevelGroupsAssigned(*dmod));
    }
    setup::buildLevGroup(*dmod, offer());
    setGroups("11Standard", {"1", "2", "3", "45C"});
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Some Classes have not been assigned Level Groups;;Go To  Tasks/Define Level Groups  from Main Screen");
        EXPECT_FALSE(setup::LevelGroupsAssigned(*dmod));
        EXPECT_EQ(dialogs.messages().size(), 1);
    }
    setGroups("11Jumpers", {"", "", "", "12345C"});
    {
        ScriptedDialogs dialogs;
        EXPECT_TRUE(setup::LevelGroupsAssigned(*dmod));
    }
}

TEST_F(LevelGroupsTest, ShowNumberAnswersAreReadAsWholeNumbers)
{
    const std::pair<const char*, int> cases[] = {{"12", 12},  {" 12 ", 12}, {"+12", 12},     {"1,2", 12},
                                                 {"12abc", 12}, {"", 0},      {"abc", 0},      {"-5", 0},
                                                 {"99999", 99999}, {"123456", -1}};
    for (const auto& [answer, number] : cases)
        EXPECT_EQ(setup::readShowNumber(QString::fromLatin1(answer)), number) << answer;
}

TEST_F(LevelGroupsTest, CheckLevelGroupingsSettlesTheTrialAndChecksItsGroups)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}}}});
    {
        SCOPED_TRACE("unknown open trial");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(setup::kUnknownShow);
        EXPECT_EQ(setup::CheckLevelGroupings(*dmod, 7), std::nullopt);
    }
    {
        SCOPED_TRACE("question cancelled");
        ScriptedDialogs dialogs;
        dialogs.expectInput("Enter the Show Number: ", std::nullopt);
        EXPECT_EQ(setup::CheckLevelGroupings(*dmod, 0), std::nullopt);
        EXPECT_EQ(dialogs.inputs().value(0).title, QStringLiteral("Which Show"));
    }
    {
        SCOPED_TRACE("no groupings yet");
        ScriptedDialogs dialogs;
        dialogs.expectInput("Enter the Show Number: ", " +1,2");
        dialogs.expectMessage("You must Define the Level Groupings first");
        EXPECT_EQ(setup::CheckLevelGroupings(*dmod, 0), std::nullopt);
        EXPECT_EQ(dialogs.messages().value(0).title, data::kMissingData);
        EXPECT_EQ(dialogs.messages().value(0).icon, MessageIcon::Exclamation);
    }
    setup::buildLevGroup(*dmod, offer());
    setGroups("11Standard", {"12345C"});
    {
        SCOPED_TRACE("grouped");
        ScriptedDialogs dialogs;
        EXPECT_EQ(setup::CheckLevelGroupings(*dmod, 12), 12);
        EXPECT_TRUE(dmod->LevGroup.isOpen());
    }
}

TEST_F(LevelGroupsTest, ATableOpenForAnotherTrialIsNotTheOneChecked)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}}}});
    defineTrial(13, kFirst, {{"12345C", {{"std", 1}}}});
    setup::buildLevGroup(*dmod, offer(13));
    setGroups("11Standard", {"12345C"});
    dmod->LevGroup.close();
    setup::buildLevGroup(*dmod, offer(12));   // trial 12 is left open, without groups

    ScriptedDialogs dialogs;
    EXPECT_EQ(setup::CheckLevelGroupings(*dmod, 13), 13);
    EXPECT_TRUE(QFileInfo(dmod->LevGroup.path()).absoluteFilePath().contains("cat00013"));
}
