/*
 * Tests the master-list printing: the small text builders (owner and handler names, member
 * numbers, armbands, packed item lines), masterEntries reading the entry table in a tag's order,
 * and the three drawers that lay out dogs by armband, owners, and dogs by owner on a
 * RecordingCanvas. MasterListTest sets per-day run counts on the first ShowDates row, adds entry
 * rows through dog(), and reads them back through entries(). Drawn texts are then checked by page,
 * by line y and by x. The count helpers are also checked to leave the table's tag and record where
 * they found them.
 */
#include "data/catalogfixture.h"
#include "platform/printing/recordingcanvas.h"
#include "print/catalogrows.h"
#include "print/masterlists.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

const MasterListTitle kTitle{QStringLiteral("Saturday June 5, 2004"), QStringLiteral("Velmora Agility Club")};

// The y of body line n of the master lists.
double lineY(int n)
{
    return 100 + n * 50;
}

// Collects, in drawing order, every text on the page whose y is within 0.01 of the wanted line,
// which absorbs floating-point error.
QStringList textsAt(const RecordingCanvas& canvas, int page, double y)
{
    QStringList texts;
    for (const CanvasOp& op : canvas.textsOn(page))
        if (qAbs(op.y() - y) < 0.01)
            texts << op.text;
    return texts;
}

} // namespace

TEST(MasterListTexts, OwnerMemberAndArmbandPieces)
{
    // Each part is trimmed of trailing blanks; a blank handler adds nothing, while a non-blank one
    // is appended after "/H: ".
    EXPECT_EQ(masterOwnerHandlerText("Jane      ", "Doe       ", "          "), "Jane Doe");
    EXPECT_EQ(masterOwnerHandlerText("Jane ", "Doe ", "John Doe   "), "Jane Doe/H: John Doe");
    EXPECT_EQ(ownerSortName("Jane   ", "Doe   "), "Doe, Jane");
    // The member number keeps only what comes before the dash, and withoutBlanks removes inner
    // blanks, so "1204  V" becomes "1204V".
    EXPECT_EQ(memberNumber("12345-01"), "12345");
    EXPECT_EQ(withoutBlanks("1204  V"), "1204V");
}

TEST(MasterListTexts, PackItemsKeepsAtLeastOneItemAndFitsTheRest)
{
    // Width counts characters, so the cases below can be traced by hand.
    const auto width = [](const QString& t) { return double(t.size()); };
    // These pass only if a line's trailing blank is not measured: at 7, "aa, bb," is 7 wide and
    // fits while adding "cc" would not; at 6 it is too wide, but "bb, cc" is exactly 6; at 5
    // nothing joins.
    EXPECT_EQ(packItems({"aa, ", "bb, ", "cc"}, 5, width), QStringList({"aa, ", "bb, ", "cc"}));
    EXPECT_EQ(packItems({"aa, ", "bb, ", "cc"}, 6, width), QStringList({"aa, ", "bb, cc"}));
    EXPECT_EQ(packItems({"aa, ", "bb, ", "cc"}, 7, width), QStringList({"aa, bb, ", "cc"}));
    // An item wider than the limit still gets a line of its own instead of being split or dropped,
    // and no items give no lines.
    EXPECT_EQ(packItems({"toolongitem", "x"}, 4, width), QStringList({"toolongitem", "x"}));
    EXPECT_TRUE(packItems({}, 4, width).isEmpty());
}

class MasterListTest : public TrialTest
{
protected:
    // Writes num_days and each named run-count field on the first ShowDates row; the ASSERT stops
    // the test if the post is refused.
    void setRuns(std::initializer_list<std::pair<const char*, int>> runs, int numDays = 3)
    {
        dmod.ShowDates.first();
        dmod.ShowDates.edit();
        dmod.ShowDates.setInt("num_days", numDays);
        for (const auto& [field, count] : runs)
            dmod.ShowDates.setInt(field, count);
        ASSERT_TRUE(dmod.ShowDates.post());
    }
    // Adds an entry with call name "Dog" plus the armband, a fixed breed and height category R,
    // marked deleted when asked, and returns the new row's record number.
    quint32 dog(const QString& armband, const QString& first, const QString& last, const QString& id,
                FieldValues more = {}, bool deleted = false)
    {
        addEntry({{"armband", armband}, {"first", first}, {"last", last}, {"mem_dog_id", id},
                  {"call_name", "Dog" + armband}, {"breed", "Border Collie"}, {"ht_cat", "R"}},
                 deleted);
        // Fields in more are written by a second edit and post on the row addEntry left current.
        if (more.size() > 0) {
            dmod.TzDbf1.edit();
            for (const auto& [field, value] : more)
                dmod.TzDbf1.setText(field, value);
            EXPECT_TRUE(dmod.TzDbf1.post());
        }
        return dmod.TzDbf1.recNo();
    }
    QList<MasterEntry> entries(const QString& tag)
    {
        // ShowDates is put back on its first row, the one setRuns wrote, before masterEntries
        // reads it.
        dmod.ShowDates.first();
        return masterEntries(dmod.TzDbf1, tag, dmod.ShowDates);
    }
};

TEST_F(MasterListTest, ClassesTextOfADay)
{
    // Day 1 has two Standard runs and one each of Jumpers, Jackpot and Snooker; nothing is set for
    // Colors.
    setRuns({{"d1_std", 2}, {"d1_jump", 1}, {"d1_jack", 1}, {"d1_snok", 1}});
    dog("1204", "Jane", "Doe", "12345-01",
        {{"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_std_lev", "3"}, {"d1_jump_1", "T"}, {"d1_jump_2", "T"},
         {"d1_jump_lv", "2"}, {"d1_snok_1", "T"}, {"d1_snok_lv", "4"}, {"d1_jack_1", "T"}, {"d1_jack_lv", "4"},
         {"d1_clrs_1", "T"}, {"d1_clrs_lv", "1"}});
    // Back on the first ShowDates row, where the run counts were written.
    dmod.ShowDates.first();
    // Jumpers run once: only its run 1 counts; Colors is not offered; Jackpot before Snooker.
    EXPECT_EQ(dayClassItems(dmod.TzDbf1, dmod.ShowDates, 1),
              QStringList({"StdR1-L3  ", "StdR2-L3  ", "Jac-L4  ", "Sno-L4  ", "Jum-L2  "}));
    // Day 2 has no runs set and no ticks, so its list is empty.
    EXPECT_TRUE(dayClassItems(dmod.TzDbf1, dmod.ShowDates, 2).isEmpty());
}

TEST_F(MasterListTest, EntriesTakeTheTagOrderWithoutDeletedOnes)
{
    dog("2010", "Al", "Zed", "20000-01");
    // A V category is appended after two blanks, "1204  V", while the default R leaves only the
    // blanks, "2010  ".
    dog("1204", "Bo", "Young", "10000-01", {{"ht_cat", "V"}});
    dog("1500", "Cy", "Xu", "30000-01", {}, true);
    // The ARMBAND tag puts 1204 before 2010 although 2010 was added first, and the deleted 1500 is
    // left out, leaving two entries.
    const QList<MasterEntry> list = entries("ARMBAND");
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].armband, "1204  V");
    EXPECT_EQ(list[1].armband, "2010  ");
    EXPECT_EQ(list[0].days.size(), 3);
}

TEST_F(MasterListTest, DogsByArmbandColumnsAndHeader)
{
    // The breed's trailing blanks are trimmed before it is drawn, as the expected "Papillon"
    // shows.
    dog("1204", "Jane", "Doe", "12345-01", {{"handler", "John Doe"}, {"breed", "Papillon      "}});
    RecordingCanvas canvas;
    drawDogsByArmband(canvas, entries("ARMBAND"), kTitle);
    const QStringList header0 = textsAt(canvas, 1, lineY(0));
    EXPECT_EQ(header0, QStringList({"Master List of Dog Entries by Armband"}));
    EXPECT_EQ(textsAt(canvas, 1, lineY(1)),
              QStringList({" for Show starting Saturday June 5, 2004           Velmora Agility Club"}));
    EXPECT_EQ(textsAt(canvas, 1, lineY(3)), QStringList({"Armband", "Call Name", "Breed", "Member ID", "Owner/Handler"}));
    // The x of each column on the dog's row; the armband keeps its trailing blanks.
    const QList<std::pair<double, QString>> expected{
        {290, "1204  "}, {540, "Dog1204"}, {890, "Papillon"}, {1385, "12345-01"}, {1650, "Jane Doe/H: John Doe"}};
    for (const auto& [x, text] : expected) {
        const CanvasOp* op = canvas.findText(text);
        ASSERT_TRUE(op) << qPrintable(text);
        EXPECT_DOUBLE_EQ(op->x(), x) << qPrintable(text);
        EXPECT_DOUBLE_EQ(op->y(), lineY(5));
    }
    // Body rows are 8-point, the title is bold, and the headings are bold 8-point Arial.
    EXPECT_EQ(canvas.findText("Papillon")->font.points, 8);
    EXPECT_TRUE(canvas.findText("Master List")->font.bold);
    EXPECT_EQ(canvas.findText("Member ID")->font, PrintFont::arial(8, true));
}

TEST_F(MasterListTest, DogsByArmbandPutsFiftyThreeOnAPage)
{
    // Sixty dogs 1000 to 1059 are more than one page holds.
    for (int i = 0; i < 60; ++i)
        dog(QString::number(1000 + i), "Jane", "Doe", QStringLiteral("%1-01").arg(10000 + i));
    RecordingCanvas canvas;
    drawDogsByArmband(canvas, entries("ARMBAND"), kTitle);
    ASSERT_EQ(canvas.pageCount(), 2);
    EXPECT_TRUE(textsAt(canvas, 1, lineY(57)).contains("1052  "));
    EXPECT_TRUE(textsAt(canvas, 2, lineY(0)).contains("Master List of Dog Entries by Armband"));
    EXPECT_TRUE(textsAt(canvas, 2, lineY(5)).contains("1053  "));
}

TEST_F(MasterListTest, AnEmptyTablePrintsTheHeaderOnly)
{
    RecordingCanvas canvas;
    // With no entries the owners list still prints one page holding only the five header texts.
    drawOwnersList(canvas, {}, kTitle);
    EXPECT_EQ(canvas.pageCount(), 1);
    EXPECT_EQ(canvas.ops().size(), 5);
}

TEST_F(MasterListTest, OwnersGroupArmbandsOnce)
{
    // One owner with three member numbers, with 2010 entered twice, and a second owner with one
    // dog.
    dog("1204", "Jane", "Doe", "12345-01", {{"ht_cat", "V"}});
    dog("2010", "Jane", "Doe", "12345-02");
    dog("2010", "Jane", "Doe", "12345-02");
    dog("20", "Jane", "Doe", "12345-03");
    dog("3000", "Al", "Zed", "54321-01");
    RecordingCanvas canvas;
    drawOwnersList(canvas, entries("namearm"), kTitle);
    // The repeated 2010 is listed once; "20" is an armband of its own, not part of "2010".
    EXPECT_EQ(textsAt(canvas, 1, lineY(5)), QStringList({"Doe, Jane", "12345", "1204V, 20, 2010"}));
    // Armbands are trimmed, kept in the tag's order and joined with ", "; the member number is cut
    // at the dash, so both 12345 rows give "12345".
    EXPECT_EQ(textsAt(canvas, 1, lineY(6)), QStringList({"Zed, Al", "54321", "3000"}));
    // The armband list starts at x 1100 in 8-point text.
    EXPECT_DOUBLE_EQ(canvas.findText("1204V")->x(), 1100);
    EXPECT_EQ(canvas.findText("1204V")->font.points, 8);
}

TEST_F(MasterListTest, OwnersBreakAfterLineFiftyFive)
{
    // The two-digit padding keeps the names sorting in the order they were made.
    for (int i = 0; i < 52; ++i)
        dog(QString::number(1000 + i), "Jane", QStringLiteral("Doe%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1-01").arg(10000 + i));
    RecordingCanvas canvas;
    drawOwnersList(canvas, entries("namearm"), kTitle);
    ASSERT_EQ(canvas.pageCount(), 2);
    EXPECT_TRUE(textsAt(canvas, 1, lineY(55)).contains("Doe50, Jane"));
    EXPECT_TRUE(textsAt(canvas, 2, lineY(5)).contains("Doe51, Jane"));
}

// Twelve dogs do not fit between 1100 and the right margin: the list goes on below at 1100.
TEST_F(MasterListTest, AnOwnerWithTwelveDogsWraps)
{
    // Category S with handicap T gives armbands such as "1200SH"; twelve of them overflow one
    // line.
    for (int i = 0; i < 12; ++i)
        dog(QString::number(1200 + i), "Jane", "Doe", QStringLiteral("12345-%1").arg(i, 2, 10, QLatin1Char('0')),
            {{"ht_cat", "S"}, {"handicap", "T"}});
    dog("3000", "Al", "Zed", "54321-01");
    RecordingCanvas canvas;
    drawOwnersList(canvas, entries("namearm"), kTitle);
    const QList<CanvasOp> lists = canvas.findAll("1200SH");
    ASSERT_EQ(lists.size(), 1);
    const QStringList second = textsAt(canvas, 1, lineY(6));
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(second[0].endsWith("1211SH"));
    EXPECT_DOUBLE_EQ(canvas.findText(second[0])->x(), 1100);
    // No text on page 1 runs past the right margin, 100 units in from the page width.
    for (const CanvasOp& op : canvas.textsOn(1))
        EXPECT_LE(op.x() + op.rect.width(), canvas.pageWidth() - 100 + 0.01) << qPrintable(op.text);
    EXPECT_TRUE(textsAt(canvas, 1, lineY(7)).contains("Zed, Al"));
}

TEST_F(MasterListTest, DogsByOwnerOneDayHasNoDayPrefix)
{
    // With one show day the day text has no "Day n" prefix, and a class run once has no round tag:
    // "Std-L3".
    setRuns({{"d1_std", 1}}, 1);
    dog("1204", "Jane", "Doe", "12345-01", {{"d1_std_1", "T"}, {"d1_std_lev", "3"}});
    RecordingCanvas canvas;
    drawDogsByOwner(canvas, entries("namearm"), 1, kTitle);
    EXPECT_EQ(textsAt(canvas, 1, lineY(5)), QStringList({"Doe, Jane", "12345-01", "Dog1204", "1204  ", "Std-L3"}));
}

TEST_F(MasterListTest, DogsByOwnerNamesTheOwnerOnceAndTheDogWhenItChanges)
{
    // Standard runs twice on day 1, so its items get R1 and R2; Jumpers runs once, so it does not.
    setRuns({{"d1_std", 2}, {"d1_jump", 1}, {"d2_std", 1}, {"d3_jump", 1}});
    dog("1204", "Jane", "Doe", "12345-01",
        {{"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_std_lev", "3"}, {"d1_jump_1", "T"}, {"d1_jump_lv", "2"},
         {"d3_jump_1", "T"}, {"d3_jump_lv", "2"}});
    dog("1205", "Jane", "Doe", "12345-01", {{"d2_std_1", "T"}, {"d2_std_lev", "1"}});
    dog("1206", "Jane", "Doe", "12345-02", {{"d2_std_1", "T"}, {"d2_std_lev", "1"}});
    RecordingCanvas canvas;
    drawDogsByOwner(canvas, entries("namearm"), 3, kTitle);
    // The first row carries owner, member number, call name, armband and day 1; day 3 gets a line
    // of its own holding only its day text.
    EXPECT_EQ(textsAt(canvas, 1, lineY(5)),
              QStringList({"Doe, Jane", "12345-01", "Dog1204", "1204  ", "Day 1  StdR1-L3  StdR2-L3  Jum-L2"}));
    EXPECT_EQ(textsAt(canvas, 1, lineY(6)), QStringList({"Day 3  Jum-L2"}));
    // Same owner and dog: the day text only.
    EXPECT_EQ(textsAt(canvas, 1, lineY(7)), QStringList({"Day 2  Std-L1"}));
    // A new member number under the same owner prints member number, dog and armband, but not the
    // owner's name again.
    EXPECT_EQ(textsAt(canvas, 1, lineY(8)), QStringList({"12345-02", "Dog1206", "1206  ", "Day 2  Std-L1"}));
    // X positions of the day text, call-name and armband columns.
    EXPECT_DOUBLE_EQ(canvas.findText("Day 1")->x(), 1600);
    EXPECT_DOUBLE_EQ(canvas.findText("Dog1206")->x(), 1050);
    EXPECT_DOUBLE_EQ(canvas.findText("1206  ")->x(), 1400);
}

// An entry with no run ticked still has its line: the next entry is not drawn over it.
TEST_F(MasterListTest, DogsByOwnerAnEntryWithoutRunsKeepsItsLine)
{
    setRuns({{"d1_std", 1}}, 1);
    dog("1204", "Jane", "Doe", "12345-01");
    dog("1300", "Al", "Zed", "54321-01", {{"d1_std_1", "T"}, {"d1_std_lev", "3"}});
    RecordingCanvas canvas;
    drawDogsByOwner(canvas, entries("namearm"), 1, kTitle);
    EXPECT_EQ(textsAt(canvas, 1, lineY(5)), QStringList({"Doe, Jane", "12345-01", "Dog1204", "1204  "}));
    EXPECT_EQ(textsAt(canvas, 1, lineY(6)), QStringList({"Zed, Al", "54321-01", "Dog1300", "1300  ", "Std-L3"}));
}

// A dog in all nine runs of a day does not fit from 1600: it goes on below, between items.
TEST_F(MasterListTest, DogsByOwnerNineRunsWrap)
{
    // Day 1 holds nine runs: Standard and Jumpers twice each, and five classes once each.
    setRuns({{"d1_std", 2}, {"d1_clrs", 1}, {"d1_wild", 1}, {"d1_jack", 1}, {"d1_snok", 1}, {"d1_full", 1},
             {"d1_jump", 2}, {"d2_std", 1}});
    dog("1204", "Jane", "Doe", "12345-01",
        {{"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_std_lev", "3"}, {"d1_clrs_1", "T"}, {"d1_clrs_lv", "3"},
         {"d1_wild_1", "T"}, {"d1_wild_lv", "3"}, {"d1_jack_1", "T"}, {"d1_jack_lv", "3"}, {"d1_snok_1", "T"},
         {"d1_snok_lv", "3"}, {"d1_full_1", "T"}, {"d1_full_lv", "3"}, {"d1_jump_1", "T"}, {"d1_jump_2", "T"},
         {"d1_jump_lv", "3"}, {"d2_std_1", "T"}, {"d2_std_lev", "2"}});
    RecordingCanvas canvas;
    drawDogsByOwner(canvas, entries("namearm"), 3, kTitle);
    QStringList dayLines;
    for (const CanvasOp& op : canvas.textsOn(1))
        if (qAbs(op.x() - 1600) < 0.01 && op.y() > lineY(4)) {
            dayLines << op.text;
            EXPECT_LE(op.x() + op.rect.width(), canvas.pageWidth() - 100 + 0.01) << qPrintable(op.text);
        }
    ASSERT_GE(dayLines.size(), 3);
    EXPECT_TRUE(dayLines[0].startsWith("Day 1  StdR1-L3"));
    // Joining the pieces with two blanks rebuilds the whole day text, which shows the breaks fall
    // only between items; Day 2 then starts a line of its own.
    EXPECT_EQ(dayLines.join(QStringLiteral("  ")),
              "Day 1  StdR1-L3  StdR2-L3  Clr-L3  Wld-L3  Jac-L3  Sno-L3  Ful-L3  JumR1-L3  JumR2-L3  Day 2  Std-L2");
    EXPECT_EQ(dayLines.last(), "Day 2  Std-L2");
}

TEST_F(MasterListTest, DogsByOwnerBreaksPagesWithTheHeader)
{
    setRuns({{"d1_std", 1}}, 1);
    for (int i = 0; i < 52; ++i)
        dog(QString::number(1000 + i), "Jane", QStringLiteral("Doe%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1-01").arg(10000 + i), {{"d1_std_1", "T"}, {"d1_std_lev", "1"}});
    RecordingCanvas canvas;
    drawDogsByOwner(canvas, entries("namearm"), 1, kTitle);
    ASSERT_EQ(canvas.pageCount(), 2);
    EXPECT_TRUE(textsAt(canvas, 2, lineY(0)).contains("Master List of Dog Entries by Owner's Name"));
    EXPECT_TRUE(textsAt(canvas, 2, lineY(5)).contains("Doe51, Jane"));
}

TEST_F(MasterListTest, CountsSkipDeletedAndLeaveTheTable)
{
    // The second 1205 counts once and the deleted 1400 not at all, giving 3 dogs; the live rows
    // have two owners and two member prefixes, so members come to 2 either way.
    dog("1204", "Jane", "Doe", "12345-01");
    dog("1205", "Jane", "Doe", "12345-02");
    dog("1205", "Jane", "Doe", "12345-02");
    dog("1300", "Al", "Zed", "54321-01");
    dog("1400", "Cy", "Xu", "77777-01", {}, true);
    // A tag and a record other than the first are set so that comparing TableSetting before and
    // after shows both were put back.
    dmod.TzDbf1.setCurrentTag("ARMBAND");
    dmod.TzDbf1.go(2);
    const TableSetting before(dmod.TzDbf1);
    EXPECT_EQ(countDogs(dmod.TzDbf1), 3);
    EXPECT_EQ(countMembers(dmod.TzDbf1), 2);
    EXPECT_EQ(TableSetting(dmod.TzDbf1), before);
}
