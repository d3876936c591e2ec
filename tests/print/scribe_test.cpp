/*
 * Tests the scribe-sheet pipeline. Class items are built from the run order by level group, by
 * single level, and by class and run. Sheet rows are gathered from vScribe and label rows from
 * Catalog into Scribe, following the order of the items passed in and warning about each class
 * that has no rows; blank sheets are appended by class counts. ScribeGatherTest starts from a new
 * vScribe, opens Scribe and Catalog, and fills rows whose day, ring and srt_key come from one
 * four-character key. The form and report tests draw onto a RecordingCanvas and compare text sets,
 * ellipse counts and pages.
 */
#include "data/catalogfixture.h"
#include "platform/printing/recordingcanvas.h"
#include "print/classlist.h"
#include "print/scribegather.h"
#include "print/scribesheet.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace print;

namespace {

// The fields of the rows a gather reads, by name.
struct Dog
{
    QString key;   // day + ring + srt_key
    QString armband;
    // The defaults make a level-1, round-1 Standard dog; brace initialisation fills fields in
    // order, so {"1102", "300", "1", "2"} sets key, armband, level and ht key.
    QString level = QStringLiteral("1");
    QString htKey = QStringLiteral("1");
    QString classname = QStringLiteral("Standard");
    QString round = QStringLiteral("1");
    QString htcatSrt = QStringLiteral("1");
    QString classHt = QStringLiteral("16");
};

QStringList column(const xbase::Table& table, const char* field)
{
    // Reads the trimmed field of every row through a scan cursor with its tag cleared, so values
    // come out in record order.
    QStringList values;
    xbase::ScanCursor rows = table.scan();
    rows.setCurrentTag({});
    // The loop ends on a failed move or at eof, so an empty table gives an empty list.
    for (bool ok = rows.first(); ok && !rows.eof(); ok = rows.next())
        values << rows.trimmed(field);
    return values;
}

class ScribeGatherTest : public TrialTest
{
protected:
    ScribeGatherTest()
    {
        // A new vScribe is made before the tables are opened, so each test starts without rows.
        dmod.NewVScribe();
        dmod.OpenScribe();
        dmod.OpenCatalog(kTrialText);
    }

    void addScribe(const Dog& d)
    {
        // The key is cut by position: "1102" gives day 1, ring 1, srt_key "02". Each row carries
        // fullarm as the armband plus " V" and gatekey 0001.
        appendRow(dmod.vScribe, {{"day", d.key.mid(0, 1)}, {"ring", d.key.mid(1, 1)}, {"srt_key", d.key.mid(2, 2)},
                                 {"ht_key", d.htKey}, {"armband", d.armband}, {"fullarm", d.armband + " V"},
                                 {"call_name", "Dog" + d.armband}, {"breed", "Sheltie"}, {"jump_ht", "12"},
                                 {"classname", d.classname}, {"round", d.round}, {"level", d.level}, {"htcat", "V"},
                                 {"handler", "Pat Doe"}, {"handicap", "T"}, {"gatekey", "0001"}});
    }
    void addCatalog(const Dog& d)
    {
        // Catalog rows use category S with handicap Y and gatekey 0007; labels gathered from them
        // show "    SH" after the armband and keep the gatekey.
        appendRow(dmod.Catalog, {{"day_num", d.key.mid(0, 1)}, {"ring", d.key.mid(1, 1)},
                                 {"srt_key", d.key.mid(2, 2)}, {"ht_key", d.htKey}, {"armband", d.armband},
                                 {"call_name", "Dog" + d.armband}, {"breed", "Sheltie"}, {"jump_ht", "12"},
                                 {"classname", d.classname}, {"round", d.round}, {"level", d.level},
                                 {"ht_cat", "S"}, {"handicap", "Y"}, {"htcat_srt", d.htcatSrt},
                                 {"class_ht", d.classHt}, {"gatekey", "0007"}});
    }
    // Items of day "1" taken from RunOrder and keyed by ClassKey.
    QList<ClassItem> dayItems() { return dayClassItems(dmod.RunOrder, "1", ClassKey); }
};

} // namespace

// ---------------------------------------------------------------------------
// Class list variants

TEST_F(ScribeGatherTest, IndividualLevelItemsOneForEachLevelOfAGroup)
{
    // "45C" is a level group spanning levels 4, 5 and C; "3" is a single level.
    addRunOrder("1", "Standard", "1", "45C", "1", "01");
    addRunOrder("1", "Jumpers", "1", "3", "1", "02");
    // One item per level: the key is the group key plus the level ("1101" plus "5" gives "11015"),
    // and the class name is padded to a fixed width before "Round".
    const QList<ClassItem> items = levelItems(dayItems());
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].text, "Standard         Round 1 - Level 4");
    EXPECT_EQ(items[1].text, "Standard         Round 1 - Level 5");
    EXPECT_EQ(items[2].text, "Standard         Round 1 - Level C");
    EXPECT_EQ(items[3].text, "Jumpers          Round 1 - Level 3");
    EXPECT_EQ(items[1].key, "11015");
    EXPECT_EQ(items[2].key, "1101C");
    // classRunText drops the padding and the level.
    EXPECT_EQ(classRunText(items[2]), "Standard Round 1");
}

TEST_F(ScribeGatherTest, CurrentDogItemsOneForEachClassAndRunHoldingEveryGroup)
{
    addRunOrder("1", "Standard", "1", "45C", "1", "01");
    addRunOrder("1", "Jumpers", "1", "123", "1", "02");
    addRunOrder("1", "Standard", "1", "123", "1", "03");
    addRunOrder("1", "Standard", "2", "12345C", "1", "04");
    // Standard round 1 from srt 01 and srt 03 merges into one item holding both group keys; items
    // keep the order of first appearance, and round 2 stays apart.
    const QList<ClassItem> items = classRunItems(dayItems());
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].text, "Standard         Round 1");
    EXPECT_EQ(items[0].groupKeys, (QStringList{"1101", "1103"}));
    EXPECT_EQ(items[1].text, "Jumpers          Round 1");
    EXPECT_EQ(items[2].text, "Standard         Round 2");
    EXPECT_EQ(itemKeys(items[2]), QStringList{"1104"});
    // The other lists stand for their key alone.
    EXPECT_EQ(itemKeys(dayItems()[0]), QStringList{"1101"});
}

// ---------------------------------------------------------------------------
// Gathering

TEST_F(ScribeGatherTest, SheetsOfTheFirstCheckedClassInRunningOrderBeforeTheSecond)
{
    // Jumpers runs first at srt 01, Standard second at srt 02.
    addRunOrder("1", "Jumpers", "1", "123", "1", "01");
    addRunOrder("1", "Standard", "1", "123", "1", "02");
    // Standard rows under key 1102 are at height keys 2, 2 and 1; Jumpers rows under 1101 are at 3
    // and 1.
    addScribe({"1102", "300", "1", "2"});
    addScribe({"1101", "200", "1", "3", "Jumpers"});
    addScribe({"1102", "100", "2", "2"});
    addScribe({"1101", "400", "1", "1", "Jumpers"});
    addScribe({"1102", "050", "3", "1"});
    // Standard checked first: its sheets (height order, then armband) before Jumpers'.
    const QList<ClassItem> items = dayItems();
    // The items are passed reversed, so the output follows the list given: Standard's 050 (height
    // 1), then 100 and 300 (height 2), then Jumpers' 400 (1) and 200 (3).
    const GatherResult r = gatherScribeSheets(dmod.vScribe, dmod.Scribe, {items[1], items[0]}, SheetList::LevelGroups,
                                              "06/05/2004");
    EXPECT_EQ(r.count, 5);
    EXPECT_TRUE(r.warnings.isEmpty());
    EXPECT_EQ(column(dmod.Scribe, "fullarm"), (QStringList{"050 V", "100 V", "300 V", "400 V", "200 V"}));
    // daydate comes from the argument, handicap and handler are copied, and the gatekey is left
    // empty although vScribe rows carry one.
    EXPECT_EQ(column(dmod.Scribe, "daydate"), QStringList(5, "06/05/2004"));
    EXPECT_EQ(column(dmod.Scribe, "handicap"), QStringList(5, "T"));
    EXPECT_EQ(column(dmod.Scribe, "handler"), QStringList(5, "Pat Doe"));
    EXPECT_EQ(column(dmod.Scribe, "gatekey"), QStringList(5, ""));
}

TEST_F(ScribeGatherTest, AClassRunTwiceGivesAnItemAndRowsForEachRun)
{
    addRunOrder("1", "Standard", "1", "123", "1", "01");
    addRunOrder("1", "Standard", "2", "123", "1", "02");
    addScribe({"1101", "100", "1", "1", "Standard", "1"});
    addScribe({"1102", "100", "1", "1", "Standard", "2"});
    addScribe({"1102", "200", "1", "1", "Standard", "2"});
    const QList<ClassItem> items = dayItems();
    ASSERT_EQ(items.size(), 2);
    // Each run is an item of its own: round 1 gathers one row.
    EXPECT_EQ(gatherScribeSheets(dmod.vScribe, dmod.Scribe, {items[0]}, SheetList::LevelGroups, "x").count, 1);
    dmod.OpenScribe();
    // After OpenScribe the table holds only the two round-2 rows this gather adds.
    EXPECT_EQ(gatherScribeSheets(dmod.vScribe, dmod.Scribe, {items[1]}, SheetList::LevelGroups, "x").count, 2);
    EXPECT_EQ(column(dmod.Scribe, "round"), (QStringList{"2", "2"}));
}

TEST_F(ScribeGatherTest, AClassWithoutRowsIsWarnedAboutAndTheOthersGathered)
{
    addRunOrder("1", "Standard", "1", "123", "1", "01");
    // Snooker round 2 at srt 02 has no vScribe rows.
    addRunOrder("1", "Snooker", "2", "45C", "1", "02");
    addRunOrder("1", "Jumpers", "1", "123", "1", "03");
    addScribe({"1101", "100"});
    addScribe({"1103", "200", "1", "1", "Jumpers"});
    const QList<ClassItem> items = dayItems();
    // Each list kind words the missing-class warning differently, but every one still gathers the
    // other two classes in order.
    const struct
    {
        SheetList list;
        const char* warning;
    } cases[] = {
        {SheetList::LevelGroups, "No Entries for this Class [Snooker Round 2];skipping class"},
        {SheetList::DayOfShow, "No Day Of Show Entries for this Class [Snooker Round 2];skipping class"},
        {SheetList::CurrentDog, "Not Entered in this Class [Snooker Round 2] today - skipping"},
    };
    for (const auto& c : cases) {
        // Scribe is reopened before each case so rows do not add up across cases.
        dmod.OpenScribe();
        const GatherResult r = gatherScribeSheets(dmod.vScribe, dmod.Scribe, items, c.list, "x");
        EXPECT_EQ(r.count, 2);
        EXPECT_EQ(r.warnings, QStringList{c.warning});
        EXPECT_EQ(column(dmod.Scribe, "call_name"), (QStringList{"Dog100", "Dog200"}));
    }
}

TEST_F(ScribeGatherTest, TheCurrentDogIsWarnedAboutAClassOnlyWhenInNoneOfItsGroups)
{
    addRunOrder("1", "Standard", "1", "45C", "1", "01");
    addRunOrder("1", "Standard", "1", "123", "1", "02");
    addRunOrder("1", "Jumpers", "1", "123", "1", "03");
    // Dog 100 is only in the level-2 row of the second Standard group, 1102.
    addScribe({"1102", "100", "2"});
    const QList<ClassItem> items = classRunItems(dayItems());
    ASSERT_EQ(items.size(), 2);
    const GatherResult r = gatherScribeSheets(dmod.vScribe, dmod.Scribe, items, SheetList::CurrentDog, "x");
    EXPECT_EQ(r.count, 1);
    // Merged Standard holds both groups, so the dog being in 1102 is enough; only Jumpers, where
    // it has no row, is warned about.
    EXPECT_EQ(r.warnings, QStringList{"Not Entered in this Class [Jumpers Round 1] today - skipping"});
}

TEST_F(ScribeGatherTest, LabelsByLevelGroupInRunningOrderWithTheFullArmbandAndGateKey)
{
    addRunOrder("1", "Standard", "1", "45C", "1", "01");
    addRunOrder("1", "Jumpers", "1", "123", "1", "02");
    // Height keys 2, 3 and 1 give the order 200, 300, 100; the Jumpers key 1102 has no Catalog
    // rows and brings the warning.
    addCatalog({"1101", "300", "4", "2"});
    addCatalog({"1101", "100", "5", "3"});
    addCatalog({"1101", "200", "C", "1"});
    const GatherResult r = gatherScribeLabels(dmod.Catalog, dmod.Scribe, dayItems(), LabelList::LevelGroups);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.warnings, QStringList{"In UScribeLabels(1) - Class Key not found [1102];"
                                      "Probable cause - No Entries for this Class"});
    EXPECT_EQ(column(dmod.Scribe, "fullarm"), (QStringList{"200    SH", "300    SH", "100    SH"}));
    EXPECT_EQ(column(dmod.Scribe, "gatekey"), QStringList(3, "0007"));
}

TEST_F(ScribeGatherTest, LabelsByIndividualLevelTakeOnlyThatLevelInTableOrder)
{
    addRunOrder("1", "Standard", "1", "45C", "1", "01");
    addRunOrder("1", "Jumpers", "1", "3", "1", "02");
    // Beyond key, armband, level and ht key these set class, round, htcat_srt and class_ht: 400
    // (1, 16) comes before 200 (1, 20), both before 300 (2, 16), and level-4 dog 100 is left out.
    addCatalog({"1101", "300", "5", "1", "Standard", "1", "2", "16"});
    addCatalog({"1101", "100", "4"});
    addCatalog({"1101", "200", "5", "2", "Standard", "1", "1", "20"});
    addCatalog({"1101", "400", "5", "3", "Standard", "1", "1", "16"});
    const QList<ClassItem> items = levelItems(dayItems());
    ASSERT_EQ(items.size(), 4);
    // Level 5 only: category group, class height, armband.
    GatherResult r = gatherScribeLabels(dmod.Catalog, dmod.Scribe, {items[1]}, LabelList::IndividualLevels);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(column(dmod.Scribe, "call_name"), (QStringList{"Dog400", "Dog200", "Dog300"}));
    // Level C: the group has rows, none of this level; Jumpers has none at all.
    dmod.OpenScribe();
    r = gatherScribeLabels(dmod.Catalog, dmod.Scribe, {items[2], items[3]}, LabelList::IndividualLevels);
    EXPECT_EQ(r.count, 0);
    // The two warnings differ: group 1101 has rows but none at level C, while key 11023 finds no
    // rows for the class at all.
    EXPECT_EQ(r.warnings, (QStringList{"In UScribeLabels(2) - Class Key not found [1101C];"
                                       "[day - ring - srtkey - level]   srtkey = Standard;Which means No Entries found",
                                       "In UScribeLabels(2) - Class Key not found [11023];"
                                       "Probable cause - No Entries for this Class"}));
}

TEST_F(ScribeGatherTest, DayOfShowLabelsFromTheBuildsRowsWithoutGateKey)
{
    addRunOrder("1", "Standard", "1", "123", "1", "01");
    addRunOrder("1", "Colors", "1", "123", "1", "02");
    addScribe({"1101", "100"});
    // Day-of-show labels are read from vScribe; Colors has no rows there, so it is warned about
    // and skipped.
    const GatherResult r = gatherScribeLabels(dmod.vScribe, dmod.Scribe, dayItems(), LabelList::DayOfShow);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.warnings, QStringList{"No Day Of Show Entries for this Class [Colors Round 1];skipping class"});
    EXPECT_EQ(column(dmod.Scribe, "fullarm"), QStringList{"100 V"});
    // Like the gathered sheets, these labels leave the gatekey empty.
    EXPECT_EQ(column(dmod.Scribe, "gatekey"), QStringList{""});
}

TEST_F(ScribeGatherTest, DeletedRowsAreNotGathered)
{
    addRunOrder("1", "Standard", "1", "123", "1", "01");
    addScribe({"1101", "100"});
    addScribe({"1101", "200"});
    // Marks the current row, the last appended (200), as deleted; both the gather and
    // copyScribeSheets then count only 100.
    dmod.vScribe.setDeleted(true);
    EXPECT_EQ(gatherScribeSheets(dmod.vScribe, dmod.Scribe, dayItems(), SheetList::LevelGroups, "x").count, 1);
    EXPECT_EQ(copyScribeSheets(dmod.vScribe, dmod.Scribe, "x"), 1);
}

TEST_F(ScribeGatherTest, BlankSheetsInClassOrderWithOnlyTheirClassName)
{
    // Counts are given per class in a fixed order: 1 at the first place (Standard), 2 at the sixth
    // (Fullhouse) and 1 at the seventh (Jumpers) give 4 rows.
    EXPECT_EQ(appendBlankSheets(dmod.Scribe, {1, 0, 0, 0, 0, 2, 1}), 4);
    EXPECT_EQ(column(dmod.Scribe, "classname"), (QStringList{"Standard", "Fullhouse", "Fullhouse", "Jumpers"}));
    // Blank sheets carry the class name and nothing else, so fullarm is empty on all four.
    EXPECT_EQ(column(dmod.Scribe, "fullarm"), QStringList(4, ""));
}

// ---------------------------------------------------------------------------
// The sheet

TEST(ScribeSheet, FormByTheLettersOfTheClassName)
{
    // Case and trailing blanks do not matter, Jumpers shares the Standard form, and a blank name,
    // an unknown class or a single letter gives None.
    const struct
    {
        const char* name;
        ScribeForm form;
    } cases[] = {
        {"Standard", ScribeForm::Standard}, {"Jumpers", ScribeForm::Standard},   {"Colors", ScribeForm::Colors},
        {"Wildcard", ScribeForm::Wildcard}, {"Snooker", ScribeForm::Snooker},    {"Jackpot", ScribeForm::Jackpot},
        {"FullHouse", ScribeForm::FullHouse}, {"Fullhouse", ScribeForm::FullHouse}, {"jumpers  ", ScribeForm::Standard},
        {"", ScribeForm::None},             {"          ", ScribeForm::None},    {"Sprint", ScribeForm::None},
        {"J", ScribeForm::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formFor(QString::fromLatin1(c.name)), c.form) << c.name;
}

namespace {

QSet<QString> formTexts(ScribeForm form)
{
    // The form is drawn into a 1400 by 1800 rect, and Text and TextBox strings are gathered into a
    // set, so order and repeats do not count.
    RecordingCanvas canvas;
    drawScribeForm(canvas, QRectF(0, 0, 1400, 1800), form);
    QSet<QString> texts;
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Text || op.kind == CanvasOp::TextBox)
            texts << op.text;
    return texts;
}

QSet<QString> set(std::initializer_list<const char*> texts)
{
    QSet<QString> s;
    for (const char* t : texts)
        s << QString::fromUtf8(t);
    return s;
}

// Texts every form draws; each case below adds them to its own.
const QSet<QString> kCommon = set({"Table -  Circle One", "Q", "NQ", "No Time (NT)", "Absent  (ABS)", "Excused", "FEO",
                                   "file AGX Report", "Run Time (1 / 100ths)", ":", "Convert run time into seconds"});

// The fault-scoring lines shared by the Standard, Colors and Wildcard forms.
const QSet<QString> kFaultLines = set({
    "Bar Down - 1 hand open", "X 5 =", "Off Course - 1 hand closed", "Other Faults - 2 hands open",
    "Major Fault - arms crossing", "X 15 =", "Course Fault Totals", "+", "SCT (no fraction)", "00",
    "Time Fault Totals", "Total Faults", "=",
    "Must be within SCT & Fault Limits  /  Time Fractions are dropped for scoring",
    "Levels 1 - 4: Maximum faults = 10            Level 5 : Maximum faults = 5", "Faults Allowed", "Level 1",
    "Level 2", "Level 3", "Level 4 & 5", "Level C", "Bar Down", "Off Course", "Other Faults", "Over Time", "0", "1",
    "5", "Level C: NO FAULTS ALLOWED - SCORE MUST BE ZERO TO QUALIFY"});

// The level headings shared by the points forms Snooker, Jackpot and FullHouse.
const QSet<QString> kPointLevels = set({"Level 1", "Level 2", "Level 3", "Regular/Veterans Points",
                                        "Enthusiast & Specialist Points", "Level"});

} // namespace

TEST(ScribeSheet, EachFormDrawsItsOwnTextsAndNoOthers)
{
    const struct
    {
        ScribeForm form;
        QSet<QString> texts;
    } cases[] = {
        {ScribeForm::Standard,
         kFaultLines + set({"Handicapped - Table minus 5 sec if under 150 yds", "or  minus 10 sec if over 150 yds"})},
        {ScribeForm::Colors,
         kFaultLines + set({"NO DOG IS ALLOWED A BAR DOWN IN COLORS", "Handicapped - Table minus 5 sec if under 150 yds",
                            "or  minus 10 sec if over 150 yds"})},
        {ScribeForm::Wildcard,
         kFaultLines + set({"**  Levels 1 & 2:  ", "1      1     2", "**  Levels 345C:", "1      2      2",
                            "** MUST have WILDCARDS for the respective level **", "Handicapped - Table minus 5 seconds"})},
        {ScribeForm::Snooker,
         kPointLevels + set({"Opening sequence:  \"red\" =  1  point /  \"color\" =", "=",
                             "Closing sequence (top number = obstacle points  bottom number = end obstacle point total)",
                             "2", "3", "4", "5", "6", "7", "9", "14", "20", "27", "Total Points", "SCRIBE:",
                             "Opening - circle each \"red\" 1 as is called by Judge, write in the color as called by Judge.",
                             "Closing - circle each \"color\" number as called by Judge.",
                             "Must have respective Level Points (including three red jumps) to Qualify",
                             "Time Fractions are dropped for scoring", "Total Points to Qualify", "Level 4, 5 & C", "26",
                             "28", "30", "32", "24",
                             "Handicapped - Scribe & Timer add 5 sec to game time / Table minus 5 sec"})},
        {ScribeForm::Jackpot,
         kPointLevels + set({"Enter Points: 1 3 3 1 5 5 1 3 3", "1 point", "X  1 =", "3 points", "X  3 =", "5 points",
                             "X  5 =", "7 points", "X  7 =", "Opening Point Total", "+", "Gamble Points (write numbers)",
                             "Total Points", "=", "SCT (opening + gamble times)", "00",
                             "Must be within total game time to Qualify regardless of points (drop fractions for scoring). ",
                             "To Qualify (see point tables below / see total points for non-traditional gambles)",
                             "Traditional Gamble: Must have opening points for respective level and gamble points.",
                             "Non-Traditional Gamble: Must have total points for the respective level.",
                             "Opening Points", "Gamble Points", "Total Points to Q", "Level 4, 5, & C", "12", "20", "32",
                             "16", "36", "40", "24", "44", "10", "30", "14", "34", "18", "38", "22", "42",
                             "Handicapped - Table minus 5 seconds"})},
        {ScribeForm::FullHouse,
         kPointLevels + set({"Example: 1 3 3 1 5 5 1 3 3", "1 point", "X  1 =", "3 points", "X  3 =", "5 points", "X  5 =",
                             "Game Points  ", "=", "SCT (Total Game Time)", "00", "Time Fault Totals",
                             "Time Fault x 1 point each", "-", "Total Points for Scoring",
                             "Must have respective Level Points to Qualify. (See Tables below)",
                             "Must have AT LEAST:  three - 1 point obstacles,  and  two - 3 point obstacles   and",
                             "one - 5 point obstacle to Qualify.",
                             "If over total game time, minus 1 point per FULL second over time.",
                             "Time fractions are dropped for scoring.", "Total Points to Qualify", "Level 4, 5 & C", "19",
                             "21", "23", "25", "17", "Handicapped - Table minus 5 seconds"})},
    };
    for (const auto& c : cases) {
        const QSet<QString> drawn = formTexts(c.form);
        const QSet<QString> expected = kCommon + c.texts;
        // Both set differences must be empty, so one text too many or one too few fails and names
        // the form's number.
        EXPECT_EQ(drawn - expected, QSet<QString>()) << int(c.form) << " drew more";
        EXPECT_EQ(expected - drawn, QSet<QString>()) << int(c.form) << " left out";
    }
    // The None form draws nothing at all.
    EXPECT_TRUE(formTexts(ScribeForm::None).isEmpty());
}

namespace {

ReportData sheets(const QList<std::pair<QString, QString>>& classAndCategory, const QString& handicap = "F")
{
    // Armbands run 100, 101 and so on; every row gets the same handicap flag and date.
    ReportData data({"FULLARM", "CALL_NAME", "CLASSNAME", "ROUND", "HTCAT", "HANDICAP", "DAYDATE"});
    int n = 0;
    for (const auto& [classname, htcat] : classAndCategory)
        data.addRow({QString::number(100 + n++), "Dog", classname, "1", htcat, handicap, "06/05/2004"});
    return data;
}

RecordingCanvas landscape()
{
    // The canvas is sized to the layout's printable area so its page breaks match the report's.
    const QSizeF page = scribeSheetLayout().printableUnits();
    return RecordingCanvas(page.width(), page.height());
}

int ellipses(const RecordingCanvas& canvas)
{
    int n = 0;
    for (const CanvasOp& op : canvas.ops())
        n += op.kind == CanvasOp::Ellipse;
    return n;
}

} // namespace

TEST(ScribeSheet, TheDogsCategoryAndHandicapAreRinged)
{
    const struct
    {
        const char* htcat;
        const char* handicap;
        int rings;
        const char* ringed;
    } cases[] = {{"T", "T", 2, "Enthusiast"}, {"R", "F", 1, "Regular"}, {"S", "F", 1, "Specialist"},
                 {"V", "F", 1, "Veteran"},    {"", "F", 0, nullptr},    {"X", "T", 1, "HANDICAP"}};
    for (const auto& c : cases) {
        RecordingCanvas canvas = landscape();
        renderReport(canvas, scribeSheetLayout(), sheets({{"Standard", c.htcat}}, c.handicap));
        EXPECT_EQ(ellipses(canvas), c.rings) << c.htcat;
        // HANDICAP is drawn only when the handicap flag is T.
        EXPECT_EQ(canvas.findText("HANDICAP") != nullptr, QString(c.handicap) == "T") << c.htcat;
        if (!c.ringed)
            continue;
        // The ring is around the word.
        const CanvasOp* word = canvas.findText(c.ringed);
        ASSERT_TRUE(word);
        bool around = false;
        for (const CanvasOp& op : canvas.ops())
            around = around || (op.kind == CanvasOp::Ellipse && op.rect.contains(word->rect.center()));
        EXPECT_TRUE(around) << c.ringed;
    }
}

TEST(ScribeSheet, TwoSheetsToAPageDownTheFirstColumnThenTheSecond)
{
    // The second column begins 134.62 mm across, converted to print units.
    const double secondColumn = PrintUnits::fromMillimetres(134.62);
    const struct
    {
        int standard;
        int colorsPage;
        bool colorsInSecondColumn;
        int pages;
    } cases[] = {{3, 2, true, 3}, {4, 3, false, 3}};
    for (const auto& c : cases) {
        QList<std::pair<QString, QString>> rows;
        for (int i = 0; i < c.standard; ++i)
            rows.append(std::pair<QString, QString>("Standard", ""));
        rows.append(std::pair<QString, QString>("Colors", ""));
        rows.append(std::pair<QString, QString>("Colors", ""));
        RecordingCanvas canvas = landscape();
        renderReport(canvas, scribeSheetLayout(), sheets(rows));
        EXPECT_EQ(canvas.pageCount(), c.pages);
        const QList<CanvasOp> colors = canvas.findAll("NO DOG IS ALLOWED A BAR DOWN IN COLORS");
        ASSERT_EQ(colors.size(), 2);
        EXPECT_EQ(colors[0].page, c.colorsPage);
        EXPECT_EQ(colors[0].x() >= secondColumn, c.colorsInSecondColumn);
    }
}
