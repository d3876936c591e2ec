/*
 * Exercises the helpers that build keys and look up rows in the trial's shared tables: the
 * running-order key, the height key, the judge, the course-time row and the dog owner, plus small
 * text and date helpers. Each call gets the fixture's dmod and prompts. prompts records every
 * message shown, with its kind, and hands back preset answers, so the tests check the exact text a
 * user would see. Tests that read shared tables call standAside, take settings() and compare
 * afterwards, to show that a lookup leaves tag, row, filter and deleted-row visibility as it found
 * them.
 */
#include "catalogfixture.h"

#include "data/classkeys.h"
#include "platform/system/errors.h"

#include <QLocale>

using data::RunOrderKey;
using Height = data::LookupPrompts::HeightAnswer;
using CourseTime = data::LookupPrompts::CourseTimeAnswer;

namespace {

// This is the shared middle of both running-order failure messages. The record number passed to
// Get_RunOrder_Key follows it directly, so the expected texts read kCauses + "7".
const QString kCauses = QStringLiteral(
    "Probable Causes:;;1 - Level Groups Not Assigned for this day/class;;"
    "2 - This Class not Assigned a Ring in the Running Order;;"
    "3 - An entry for this day/class does not have the Level indicated;;"
    "The Error occured at Entry Record # ");

class ClassKeysTest : public TrialTest
{
protected:
    // Looks up day "1" with 7 as the record number that the failure text quotes.
    std::optional<RunOrderKey> runOrderKey(const QString& level, const QString& classname = QStringLiteral("Standard"),
                                           const QString& run = QStringLiteral("1"))
    {
        return data::Get_RunOrder_Key(dmod, prompts, QStringLiteral("1"), classname, 7, level, run);
    }

    // The shared tables as the windows left them: on a row, in another order, a filter on one.
    void standAside()
    {
        // Each table gets its own tag and position, JumpHts also hides deleted rows and ShwJudges
        // gets a day filter, so expectUntouched notices any change a lookup makes.
        dmod.RunOrder.setCurrentTag(QStringLiteral("CATKEY"));
        dmod.RunOrder.last();
        dmod.JumpHts.setCurrentTag(QStringLiteral("RUNKEY"));
        dmod.JumpHts.setShowDeleted(false);
        dmod.JumpHts.first();
        dmod.ShwJudges.setCurrentTag(QStringLiteral("JUDGE"));
        dmod.ShwJudges.setFilter(QStringLiteral("day_num = '1'"));
        dmod.ShwJudges.last();
    }
    void expectUntouched(const std::vector<TableSetting>& before)
    {
        EXPECT_EQ(before, settings());
    }
    std::vector<TableSetting> settings() const
    {
        return {TableSetting(dmod.RunOrder), TableSetting(dmod.JumpHts), TableSetting(dmod.ShwJudges)};
    }
};

} // namespace

TEST_F(ClassKeysTest, RunOrderKeyIsTheFirstRowOfTheClassWhoseGroupHoldsTheLevel)
{
    addRunOrder("1", "Standard", "1", "12", "2", "03");
    addRunOrder("1", "Standard", "1", "345C", "2", "04");
    addRunOrder("1", "Jumpers", "1", "12", "1", "01");
    addRunOrder("1", "Jumpers", "1", "2C", "1", "02");
    addRunOrder("1", "Snooker", "1", "45c", "3", "01");
    // This deleted Colors row also holds level 3 and comes first, yet the expected key is the live
    // row's.
    addRunOrder("1", "Colors", "1", "3", "4", "05", /*deleted*/ true);
    addRunOrder("1", "Colors", "1", "123", "4", "06");
    standAside();
    const auto before = settings();

    struct Case
    {
        const char* classname;
        const char* level;
        const char* key;
    };
    // A key is the fifth argument of the matching row, then the sixth, then the fourth padded to
    // seven characters. For example, Standard level 3 gives "2" + "04" + "345C   ".
    const Case cases[] = {
        {"Standard", "3", "2" "04" "345C   "},
        {"Jumpers", "2", "101" "12     "},   // groups "12" and "2C": the smaller srt_key
        {"Snooker", "C", "3" "01" "45C    "}, // the group upper-cased
        {"Colors", "3", "4" "06" "123    "},  // the deleted row holding the level is passed over
    };
    for (const Case& c : cases) {
        const std::optional<RunOrderKey> key = runOrderKey(QLatin1String(c.level), QLatin1String(c.classname));
        ASSERT_TRUE(key) << c.classname;
        EXPECT_EQ(QLatin1String(c.key), key->text()) << c.classname;
    }
    EXPECT_TRUE(prompts.shown.empty());
    expectUntouched(before);
}

TEST_F(ClassKeysTest, RunOrderKeyTellsWhyItFoundNothing)
{
    // Standard has run 1 with group "12" and run 2 with group "3". Jumpers has no row at all,
    // which gives the other message.
    addRunOrder("1", "Standard", "1", "12", "2", "03");
    addRunOrder("1", "Standard", "2", "3", "2", "04");

    EXPECT_FALSE(runOrderKey(QString()));   // a blank level is in no group
    EXPECT_FALSE(runOrderKey(QStringLiteral("5")));
    EXPECT_FALSE(runOrderKey(QStringLiteral("1"), QStringLiteral("Jumpers")));
    // A class with rows but no group holding the level gives "Level not found" with the level
    // appended. A class with no row gives "Key not found", spaced differently. Standard's rows are
    // on ring 2, yet "11" precedes the class, so those digits come from the day and run arguments.
    const QStringList expected{
        "In Get_RunOrder_Key -- Level not found;   Day-Ring-Class = 11Standard - Level =;;" + kCauses + "7;;Cancelling this task.",
        "In Get_RunOrder_Key -- Level not found;   Day-Ring-Class = 11Standard - Level =5;;" + kCauses + "7;;Cancelling this task.",
        "In Get_RunOrder_Key -- Key not found;       Day-Ring-Class = 11Jumpers;;" + kCauses + "7;;  Cancelling this task.",
    };
    EXPECT_EQ(expected, prompts.texts());
    for (const auto& shown : prompts.shown)
        EXPECT_EQ(QStringLiteral("inform"), shown.kind);
}

TEST_F(ClassKeysTest, HeightKeyIsTheHeightsPlaceInTheRing)
{
    // Each row is keyed by its first three arguments and holds the fourth as the key returned.
    addHeight("1", "2", "24", "1");
    addHeight("1", "2", " 8", "5");
    standAside();
    const auto before = settings();
    // The blank-padded, bare and zero-padded forms of one height all find the row stored as " 8".
    for (const char* height : {"8", " 8", "08"})
        EXPECT_EQ(QStringLiteral("5"), data::Get_HT_Key(dmod, prompts, "1", "2", 3, QLatin1String(height))) << height;
    // Ring "0" yields "9" with no prompt, unlike the missing-height case below, which asks first.
    EXPECT_EQ(QStringLiteral("9"), data::Get_HT_Key(dmod, prompts, "1", "0", 3, "24"));   // ring "0": no question
    EXPECT_TRUE(prompts.shown.empty());
    expectUntouched(before);
}

TEST_F(ClassKeysTest, AMissingHeightIsIgnoredAsNineOrAbortsTheWholeOperation)
{
    addHeight("1", "2", "24", "1");
    // Answers are used in order, one per prompt: Ignore makes the first call return "9", and Abort
    // makes the second throw SilentAbort.
    prompts.heightAnswers = {Height::Ignore, Height::Abort};
    EXPECT_EQ(QStringLiteral("9"), data::Get_HT_Key(dmod, prompts, "1", "2", 3, "12"));
    EXPECT_THROW(data::Get_HT_Key(dmod, prompts, "1", "2", 4, "  "), SilentAbort);
    // The bracket joins day, ring and height ("1" + "2" + "12"), and the record number 3 appears
    // in the first cause.
    const QString text = QStringLiteral(
        "In Get_HT_Key - Key not found [1212];     [Day - Ring - Height];;Probable causes:;;"
        "   1 - Veteran/Specialist Height not specified;       Check your entries - Record # 3;;"
        "   2 - Heights missing [file corrupted];       Abort and Check your Running Order;;"
        "Ignore will use [9] for the sort key");
    ASSERT_EQ(2u, prompts.shown.size());
    EXPECT_EQ(QStringLiteral("height"), prompts.shown[0].kind);
    EXPECT_EQ(text, prompts.shown[0].text);
    // The second call's blank height shows as " 0" after the day and ring.
    EXPECT_TRUE(prompts.shown[1].text.startsWith(QStringLiteral("In Get_HT_Key - Key not found [12 0]")));
}

TEST_F(ClassKeysTest, JudgeIsTheFirstAssignmentWithTheLevelAndAJudge)
{
    // This judge row has no class, and the Jumpers lookup below must not match it.
    appendRow(dmod.ShwJudges, {{"show_num", "12"}, {"day_num", "1"}, {"judge", "PLACEHOLDER"}});
    // For level 2, the first row has no judge and the second lacks the level, so the third wins.
    // The fourth row differs in the field matched against the call's third text argument.
    addJudge("1", "", "Standard", "1", "123");
    addJudge("1", "SMITHJ001", "Standard", "1", "45C");
    addJudge("1", "JONESA002", "Standard", "1", "123");
    addJudge("1", "BROWNB003", "Standard", "2", "123");
    standAside();
    const auto before = settings();
    EXPECT_EQ(QStringLiteral("JONESA002"), data::Get_Judge(dmod, prompts, "1", "Standard", "1", "2"));
    // Trailing blanks on the class are ignored, and level C is found inside group "45C".
    EXPECT_EQ(QStringLiteral("SMITHJ001"), data::Get_Judge(dmod, prompts, "1", "Standard  ", "1", "C"));
    EXPECT_TRUE(prompts.shown.empty());
    expectUntouched(before);

    // The placeholder row (no class) and a blank level find nobody.
    EXPECT_EQ(QStringLiteral("Unknown"), data::Get_Judge(dmod, prompts, "1", "Jumpers", "1", "2"));
    EXPECT_EQ(QStringLiteral("Unknown"), data::Get_Judge(dmod, prompts, "1", "Standard", "1", ""));
    ASSERT_EQ(2u, prompts.shown.size());
    EXPECT_EQ(QStringLiteral("In Get_Judge -- Judge not found; Day-Ring-Class = 11Jumpers;"
                             "Probable Cause - Judge Not Assigned for this day/class;"
                             "Go back and check the Judge Assignments for this show.;    ABORTING "),
              prompts.shown[0].text);
    EXPECT_EQ(QStringLiteral("inform"), prompts.shown[0].kind);
    expectUntouched(before);
}

// Opens SCTInfo and adds four day-1 rows. The FullHouse row covers "12345C" with both times blank,
// and the Standard level 3 row lacks time16.
class CourseTimeTest : public ClassKeysTest
{
protected:
    CourseTimeTest()
    {
        dmod.OpenSCTInfo(kTrialText);
        addTimes("Standard", "1", "45C", "35", "33");
        addTimes("Standard", "1", "3", "37", "");
        addTimes("FullHouse", "1", "12345C", "", "");
        addTimes("Jumpers", "1", "2", "30", "28");
    }
    void addTimes(const QString& classname, const QString& round, const QString& levels, const QString& time8,
                  const QString& time16)
    {
        appendRow(dmod.SCTInfo, {{"show_num", "12"}, {"day_num", "1"}, {"classname", classname}, {"round", round},
                                 {"levels", levels}, {"time8", time8}, {"time16", time16}});
    }
    // Returns whether the caller should go on, and leaves SCTInfo on the row found.
    bool find(const QString& classname, const QString& group, const QString& run = QStringLiteral("1"))
    {
        return data::FindSCT(dmod, prompts, QStringLiteral("1"), classname, run, group);
    }
};

TEST_F(CourseTimeTest, FindsTheRowOfTheLevelKeyAndStaysOnIt)
{
    // Every group made of 4, 5 and C resolves to the "45C" row, and SCTInfo stays there so its
    // times can be read directly.
    for (const char* group : {"4", "5C", "45C"}) {
        EXPECT_TRUE(find(QStringLiteral("Standard"), QLatin1String(group))) << group;
        EXPECT_EQ(QStringLiteral("45C"), dmod.SCTInfo.trimmed("levels")) << group;
        EXPECT_EQ(QStringLiteral("35"), dmod.SCTInfo.trimmed("time8"));
    }
    // A class name as Catalog holds it (ten wide) or trimmed finds the same row.
    for (const char* classname : {"Jumpers", "Jumpers   ", "Jumpers        "}) {
        EXPECT_TRUE(find(QLatin1String(classname), QStringLiteral("2"))) << classname;
        EXPECT_EQ(QStringLiteral("Jumpers"), dmod.SCTInfo.trimmed("classname"));
    }
    // FullHouse: one row for every level and run, times not checked.
    for (const char* group : {"1", "3", "45C", ""}) {
        EXPECT_TRUE(find(QStringLiteral("FullHouse"), QLatin1String(group), QStringLiteral("1"))) << group;
        EXPECT_EQ(QStringLiteral("12345C"), dmod.SCTInfo.trimmed("levels"));
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(CourseTimeTest, AMissingRowOrTimeAsksWhetherToGoOn)
{
    prompts.courseTimeAnswers = {CourseTime::Continue, CourseTime::Abort, CourseTime::Continue, CourseTime::Abort};
    EXPECT_TRUE(find(QStringLiteral("Standard"), QStringLiteral("3")));
    EXPECT_EQ(QStringLiteral("3"), dmod.SCTInfo.trimmed("levels"));   // left on the row, time16 blank
    EXPECT_FALSE(find(QStringLiteral("Standard"), QStringLiteral("3")));
    EXPECT_TRUE(find(QStringLiteral("Colors"), QStringLiteral("1")));
    EXPECT_TRUE(dmod.SCTInfo.eof());   // nothing found: at the end, fields blank
    EXPECT_TRUE(dmod.SCTInfo.trimmed("time8").isEmpty());
    EXPECT_FALSE(find(QStringLiteral("Jumpers"), QStringLiteral("1"), QStringLiteral("2")));
    // A not-found text ends with the key searched: the day, the class padded to fifteen, the run
    // and the group.
    const QStringList expected{
        "Missing SCT Info for this level - 3; What do you want to do?",
        "Missing SCT Info for this level - 3; What do you want to do?",
        "Standard Course Info (SCT) not found for this Class;Day-Class-Round-Levels  1Colors         11 What do you want to do?",
        "Standard Course Info (SCT) not found for this Class;Day-Class-Round-Levels  1Jumpers        21 What do you want to do?",
    };
    EXPECT_EQ(expected, prompts.texts());
}

TEST(CourseTimeKeys, LevelKeyOfAGroup)
{
    struct Case
    {
        const char* classname;
        const char* group;
        const char* key;
    };
    // FullHouse in any case maps every group, even a blank one, to "12345C". For the other
    // classes, a non-blank group made only of 4, 5 and C maps to "45C", and any other group stays
    // as given.
    const Case cases[] = {
        {"FullHouse", "3", "12345C"}, {"fullhouse", "", "12345C"}, {"Standard", "4", "45C"},
        {"Standard", "5C", "45C"},    {"Standard", "C", "45C"},    {"Standard", "45C", "45C"},
        {"Standard", "3", "3"},       {"Snooker", "12", "12"},     {"Standard", "", ""},
        {"Standard", "345C", "345C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QLatin1String(c.key), data::sctLevelKey(QLatin1String(c.classname), QLatin1String(c.group)))
            << c.classname << " " << c.group;
    // The class is trimmed and padded to fifteen: day 2, "Jumpers" plus eight blanks, round "1",
    // then level key "45C".
    EXPECT_EQ(QStringLiteral("2Jumpers        145C"), data::sctKey(2, QStringLiteral(" Jumpers "), "1", "45C"));
}

TEST_F(ClassKeysTest, DogOwnerReadsTheDogFileWithoutMovingIt)
{
    // Rows are written through ScrambleRecord and read through UnscrambleRecord, so the file holds
    // them scrambled.
    const QString path = dmod.TablePath(data::TableId::DogMaster);
    QDir().mkpath(folders.agxdata());
    xbase::Table::create(path, data::tableDef(data::TableId::DogMaster).fields);
    {
        xbase::Table dogs;
        dogs.open(path);
        dogs.setReadCallback(data::UnscrambleRecord);
        dogs.setWriteCallback(data::ScrambleRecord);
        appendRow(dogs, {{"member_id", "01234"}, {"dog_id", "01"}, {"owner", "Ann Smith"}});
        appendRow(dogs, {{"member_id", "01234"}, {"dog_id", "02"}, {"owner", "Bob Jones   "}});
    }
    dmod.OpenDogMaster();
    dmod.DogMaster.setCurrentTag(QStringLiteral("CALLNAME"));
    dmod.DogMaster.go(1);
    const TableSetting before(dmod.DogMaster);
    // The ID is a member ID, a dash and a dog ID. The owner comes back with trailing blanks
    // trimmed, and an unknown dog gives an empty string.
    EXPECT_EQ(QStringLiteral("Bob Jones"), data::DogOwner(dmod, QStringLiteral("01234-02")));
    EXPECT_EQ(QString(), data::DogOwner(dmod, QStringLiteral("01234-03")));
    EXPECT_EQ(before, TableSetting(dmod.DogMaster));
}

TEST(SmallTexts, DoubleAmpersandsDoublesEveryAmpersandBetweenBlanks)
{
    // Only an ampersand with a blank on each side is doubled. One inside a word, or standing
    // alone, stays single.
    const std::pair<const char*, const char*> cases[] = {
        {"Ann & Bob", "Ann && Bob"}, {"A & B & C", "A && B && C"}, {"R&D", "R&D"},
        {"a & & b", "a && && b"},    {"&", "&"},                   {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(QLatin1String(expected), data::DoubleAmpersands(QLatin1String(text))) << text;
}

TEST(SmallTexts, DatesAreEnglishWhateverTheLocale)
{
    // The default locale is switched to German to show that month and weekday names ignore it, and
    // it is restored at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Counts of 0 and 1 give one date. A count n gives a range ending n minus one days later, so 4
    // crosses the year end.
    EXPECT_EQ(QStringLiteral("June 5, 2004"), data::TrialDatesText(QDate(2004, 6, 5), 1));
    EXPECT_EQ(QStringLiteral("June 5, 2004"), data::TrialDatesText(QDate(2004, 6, 5), 0));
    EXPECT_EQ(QStringLiteral("June 5, 2004 thru June 6, 2004"), data::TrialDatesText(QDate(2004, 6, 5), 2));
    EXPECT_EQ(QStringLiteral("December 30, 2006 thru January 2, 2007"), data::TrialDatesText(QDate(2006, 12, 30), 4));
    EXPECT_EQ(QStringLiteral("Saturday"), data::WeekdayName(QDate(2004, 6, 5)));
    EXPECT_EQ(QString(), data::LongDateText(QDate()));
    QLocale::setDefault(previous);
}

TEST_F(ClassKeysTest, TrialDatesTextReadsAShowDatesRow)
{
    dmod.ShowDates.first();
    EXPECT_EQ(QStringLiteral("June 5, 2004 thru June 7, 2004"), data::TrialDatesText(dmod.ShowDates));
}
