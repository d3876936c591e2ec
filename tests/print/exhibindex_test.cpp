/*
 * Tests the exhibitors index. It covers the dates text, owner addresses and line wrapping, the
 * grouping of entries by member number read from the entries and members tables, and the page
 * drawing recorded on a canvas. Wrapping takes a width for the first line, another for
 * continuation lines, and a measure function, so the tests can use character counts. Drawing takes
 * prebuilt groups, the club name, the dates text, and options for armbands, bold names and showing
 * dates.
 */
#include "data/catalogfixture.h"
#include "data/tables.h"
#include "platform/printing/recordingcanvas.h"
#include "print/exhibindex.h"

#include <gtest/gtest.h>

using namespace print;

TEST(ExhibitorIndexTexts, DatesTextByNumberOfDays)
{
    // One day names the weekday, two days join both dates with "&", and three give the first and
    // last dates with "to", so a three-day trial from June 4 ends on June 6.
    EXPECT_EQ(exhibitorDatesText(QDate(2004, 6, 5), 1), "Saturday  -  June 5, 2004");
    EXPECT_EQ(exhibitorDatesText(QDate(2004, 6, 5), 2), "June 5, 2004  &  June 6, 2004");
    EXPECT_EQ(exhibitorDatesText(QDate(2004, 6, 4), 3), "June 4, 2004  to  June 6, 2004");
}

TEST(ExhibitorIndexTexts, AddressText)
{
    // Each part is trimmed. The street is followed by three blanks, the city by a comma, and the
    // state by two blanks before the zip.
    EXPECT_EQ(exhibitorAddressText("12 Elm St   ", " Springfield ", "IL ", "62701     "), "12 Elm St   Springfield, IL  62701");
}

// One character is one unit wide, so widths are character counts.
TEST(ExhibitorIndexTexts, WrapCutsAtTheLastSeparatorThatFits)
{
    const auto measure = [](const QString& t) { return double(t.size()); };
    struct Case
    {
        const char* name;
        QString text;
        double first, rest;
        QStringList lines;
    };
    // A line is cut after the last blank, comma, hyphen or period that fits, and blanks at a cut
    // are dropped. A word with no such point is cut at the width itself. In the narrower case, "aa
    // bb cc" fills the first width of 8 and "dd ee" needs exactly the 5 of the rest.
    const Case cases[] = {
        {"fits", "12 Elm St", 20, 20, {"12 Elm St"}},
        {"blank", "aaaa bbbb cccc", 10, 10, {"aaaa bbbb", "cccc"}},
        {"comma, the blank after it dropped", "Springfield, IL", 13, 13, {"Springfield,", "IL"}},
        {"hyphen", "Fitzgerald-Hughes", 12, 12, {"Fitzgerald-", "Hughes"}},
        {"period", "St.Louis", 5, 5, {"St.", "Louis"}},
        {"a following separator dropped", "aaaa,,bbbb", 5, 5, {"aaaa,", "bbbb"}},
        {"no break point: cut at the width", "abcdefghij", 4, 4, {"abcd", "efgh", "ij"}},
        {"continuation lines narrower", "aa bb cc dd ee", 8, 5, {"aa bb cc", "dd ee"}},
        {"blanks starting a line dropped", "aaaa   bbbb", 5, 5, {"aaaa", "bbbb"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapText(c.text, c.first, c.rest, measure), c.lines) << c.name;
}

class ExhibitorIndexTest : public TrialTest
{
protected:
    ExhibitorIndexTest()
    {
        // The Members table file is created empty from its definition in the data folder before it
        // is opened.
        const data::TableDef& def = data::tableDef(data::TableId::Members);
        QDir().mkpath(folders.agxdata());
        xbase::Table::create(folders.agxdata() + def.file, def.fields);
        dmod.OpenMembers();
    }

    void member(const QString& id, const QString& address, const QString& city)
    {
        appendRow(dmod.Members, {{"member_id", id}, {"address", address}, {"city", city}, {"state", "IL"}, {"zip", "62701"}});
    }
    void entry(const QString& armband, const QString& first, const QString& last, const QString& id, bool deleted = false)
    {
        // Every entry carries its own address, different from any member's, so a test can tell
        // which address a group used.
        addEntry({{"armband", armband}, {"first", first}, {"last", last}, {"mem_dog_id", id}, {"address", "9 Entry Rd"},
                  {"city", "Entryville"}, {"state", "WI"}, {"zip", "53000"}},
                 deleted);
    }
};

TEST_F(ExhibitorIndexTest, GroupsByMemberWithTheMembersAddress)
{
    member("12345", "12 Elm St", "Springfield");
    entry("1204", "Jane", "Doe", "12345-01");
    entry("1300", "Jane", "Doe", "12345-02");
    // This deleted entry is left out of its member's armbands.
    entry("1400", "Jane", "Doe", "12345-03", true);
    entry("2000", "Bob", "Brown", "22222-01");
    // Entries are grouped by the member number before the '-' in mem_dog_id. Groups are sorted by
    // owner written "Last, First", which puts Brown before Doe.
    const QList<ExhibitorGroup> groups = exhibitorGroups(dmod.TzDbf1, dmod.Members);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].owner, "Brown, Bob");
    EXPECT_EQ(groups[1].owner, "Doe, Jane");
    EXPECT_EQ(groups[1].address, "12 Elm St   Springfield, IL  62701");
    EXPECT_EQ(groups[1].entriesText(), "Entries:  1204, 1300");
    // Not in AGX's members: the entry's own address, not a blank one.
    EXPECT_EQ(groups[0].address, "9 Entry Rd   Entryville, WI  53000");
}

TEST_F(ExhibitorIndexTest, GroupsLeaveTheMembersOrderAlone)
{
    member("12345", "12 Elm St", "Springfield");
    entry("1204", "Jane", "Doe", "12345-01");
    dmod.Members.setCurrentTag("NAME");
    dmod.Members.first();
    // Grouping looks members up, yet leaves the index tag and record it found in place, which the
    // TableSetting comparison checks.
    const TableSetting before(dmod.Members);
    exhibitorGroups(dmod.TzDbf1, dmod.Members);
    EXPECT_EQ(TableSetting(dmod.Members), before);
}

namespace {

QList<ExhibitorGroup> sampleGroups(int count)
{
    QList<ExhibitorGroup> groups;
    for (int i = 0; i < count; ++i) {
        ExhibitorGroup g;
        // i / 4 advances the letter every fourth group, so 80 groups give four owners each, from
        // "Ason, Pat" through "Tson, Pat".
        g.owner = QStringLiteral("%1son, Pat").arg(QChar('A' + i / 4));
        g.memberNumber = QString::number(10000 + i);
        g.address = exhibitorAddressText("12 Elm St", "Springfield", "IL", "62701");
        g.armbands = {QString::number(1000 + i)};
        groups << g;
    }
    return groups;
}

} // namespace

TEST(ExhibitorIndexDrawing, LetterHeadingsTitleAndPageNumbers)
{
    RecordingCanvas canvas;
    drawExhibitorIndex(canvas, sampleGroups(80), "Velmora Agility Club", "Saturday  -  June 5, 2004", {});
    ASSERT_GE(canvas.pageCount(), 2);
    // Each new first letter gets one heading line, so "-- B --" appears once for its four owners.
    EXPECT_EQ(canvas.findAll("-- B --").size(), 1);
    EXPECT_EQ(canvas.findAll("Exhibitors Index").size(), 1);
    // The title prints only on page 1, while the club, dates and page number repeat on every page.
    EXPECT_EQ(canvas.findText("Exhibitors Index")->page, 1);
    for (int p = 1; p <= canvas.pageCount(); ++p) {
        EXPECT_TRUE(canvas.textLinesOn(p).contains(QStringLiteral("Page %1").arg(p)));
        EXPECT_TRUE(canvas.textLinesOn(p).contains("Velmora Agility Club"));
        EXPECT_TRUE(canvas.textLinesOn(p).contains("Saturday  -  June 5, 2004"));
    }
    const CanvasOp* name = canvas.findText("Ason, Pat");
    ASSERT_TRUE(name);
    EXPECT_DOUBLE_EQ(name->x(), 450);
    EXPECT_FALSE(name->font.bold);
    EXPECT_EQ(name->font.points, 9);
    const CanvasOp* address = canvas.findText("12 Elm St");
    // The address starts 37.5 units after the name ends and is set in 8 points.
    EXPECT_NEAR(address->x(), 450 + name->rect.width() + 37.5, 0.01);
    EXPECT_EQ(address->font.points, 8);
    // Without the armbands option, no "Entries:" text is drawn.
    EXPECT_FALSE(canvas.findText("Entries:"));
}

TEST(ExhibitorIndexDrawing, OptionsArmbandsBoldNamesNoDates)
{
    RecordingCanvas canvas;
    ExhibitorIndexOptions options;
    options.armbands = true;
    options.boldNames = true;
    options.showDates = false;
    drawExhibitorIndex(canvas, sampleGroups(3), "Velmora Agility Club", "Saturday  -  June 5, 2004", options);
    EXPECT_FALSE(canvas.findText("June 5"));
    EXPECT_TRUE(canvas.findText("Ason, Pat")->font.bold);
    // With armbands on, "Entries:" and the numbers follow the address in the same text, five
    // blanks after it.
    EXPECT_TRUE(canvas.findText("12 Elm St   Springfield, IL  62701     Entries:  1000"));
}

TEST(ExhibitorIndexDrawing, ALongAddressWrapsHalfAnInchIn)
{
    QList<ExhibitorGroup> groups = sampleGroups(1);
    groups[0].armbands.clear();
    // Forty armbands make the address too long for one line.
    for (int i = 0; i < 40; ++i)
        groups[0].armbands << QString::number(2000 + i);
    RecordingCanvas canvas;
    ExhibitorIndexOptions options;
    options.armbands = true;
    drawExhibitorIndex(canvas, groups, "Club", "Dates", options);
    const CanvasOp* name = canvas.findText("Ason, Pat");
    QList<CanvasOp> lines;
    for (const CanvasOp& op : canvas.textsOn(1))
        if (op.y() >= name->y() && op.font.points == 8)
            lines << op;
    ASSERT_GE(lines.size(), 2);
    // The second line starts at 600, which is 150 units right of the name at 450, and no line ends
    // closer than 150 units to the page's right edge.
    EXPECT_DOUBLE_EQ(lines[1].x(), 600);
    EXPECT_GT(lines[1].y(), lines[0].y());
    for (const CanvasOp& op : lines)
        EXPECT_LE(op.x() + op.rect.width(), canvas.pageWidth() - 150 + 0.01);
    // Wrapping keeps every armband, ending with the fortieth.
    EXPECT_TRUE(lines.last().text.endsWith("2039"));
}

TEST(ExhibitorIndexDrawing, EmptyPrintsHeaderAndFooter)
{
    RecordingCanvas canvas;
    drawExhibitorIndex(canvas, {}, "Club", "Dates", {});
    EXPECT_EQ(canvas.pageCount(), 1);
    // With no groups the single page holds only the club, dates, title and page number, with no
    // letter heading.
    EXPECT_EQ(canvas.textLinesOn(1), QStringList({"Club", "Dates", "Exhibitors Index", "Page 1"}));
}
