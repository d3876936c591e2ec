/*
 * Checks the catalogue layouts by drawing into a RecordingCanvas, which keeps each drawing
 * operation with its page, position, pen and text, and then asserting where rows, titles and rules
 * landed. The helpers build in-memory CatalogRow lists and turn table-catalogue line numbers into
 * y positions, so expectations read as line counts. Only the class-list tests use the trial
 * fixture and its run-order table. The table and exhibitor catalogues draw straight from rows and
 * a list of class keys, while the preview and gate sheets go through renderReport with a layout
 * and ReportData.
 */
#include "platform/printing/recordingcanvas.h"
#include "print/catalogreports.h"
#include "print/classlist.h"
#include "print/exhibcatalog.h"
#include "print/gatesheet.h"
#include "print/tablecatalog.h"
#include "data/catalogfixture.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// Builds one row of class Standard, round 1, day 1; its callName, "Dog" plus the armband (Dog101),
// is the text the tests search the canvas for to locate a row.
CatalogRow dog(int armband, const QString& level = QStringLiteral("1"), const QString& htcat = QStringLiteral("1"),
               const QString& srtKey = QStringLiteral("01"), const QString& ring = QStringLiteral("1"),
               const QString& classname = QStringLiteral("Standard"))
{
    CatalogRow r;
    r.dayNum = QStringLiteral("1");
    r.ring = ring;
    r.srtKey = srtKey;
    r.level = level;
    r.levels = QStringLiteral("123");
    r.htcatSrt = htcat;
    // Height category "2" gives T and every other value R; the tests below expect htcat 2 rows
    // under an Enthusiast title and htcat 1 rows under Regular/Veteran.
    r.htCat = htcat == QLatin1String("2") ? QStringLiteral("T") : QStringLiteral("R");
    // Left-justified to six characters, so 101 becomes "101" and three spaces; fullArmband adds
    // one more space.
    r.armband = QString::number(armband).leftJustified(6, QLatin1Char(' '));
    r.fullArmband = r.armband + QLatin1Char(' ');
    r.classname = classname;
    r.round = QStringLiteral("1");
    r.judge = QStringLiteral("Pat Judge");
    r.showdate = QDate(2004, 6, 5);
    r.first = QStringLiteral("Jane");
    r.last = QStringLiteral("Doe");
    r.breed = QStringLiteral("Border Collie");
    r.callName = QStringLiteral("Dog%1").arg(armband);
    r.memDogId = QStringLiteral("12345-01");
    r.jumpHt = QStringLiteral("16");
    return r;
}

// Rows numbered upward from `from`, all with the default class, ring and srtKey 01 and sharing one
// level and height category, so dogs(101, 40) is armbands 101 to 140 in the class the tests select
// as 1101.
QList<CatalogRow> dogs(int from, int count, const QString& level = QStringLiteral("1"),
                       const QString& htcat = QStringLiteral("1"))
{
    QList<CatalogRow> rows;
    for (int i = 0; i < count; ++i)
        rows << dog(from + i, level, htcat);
    return rows;
}

// Top of a table-catalogue line: kTop plus that many pitches. Text checks allow a tolerance around
// it, while rule checks compare exactly.
double lineY(int line)
{
    return TableCatalogPage::kTop + line * TableCatalogPage::kPitch;
}

// Lines drawn with the given pen.
QList<CanvasOp> rules(const RecordingCanvas& canvas, double pen)
{
    QList<CanvasOp> found;
    // Keeps Line operations drawn with exactly this pen whose rect has equal top and bottom, that
    // is horizontal lines; vertical lines and other pens are left out.
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Line && op.pen == pen && op.rect.top() == op.rect.bottom())
            found << op;
    return found;
}

} // namespace

// ---------------------------------------------------------------------------
// Class list

class ClassListTest : public TrialTest
{
};

TEST_F(ClassListTest, ItemsOfADayInCatalogueOrderWithoutDeletedRows)
{
    // Day 2's row and the deleted Snooker row are dropped, and the remaining two sort by srt key,
    // so Jumpers (01) comes before Standard (02) although it was added second. A single-character
    // level reads "Level", several read "Levels".
    addRunOrder("1", "Standard", "1", "45C", "1", "02");
    addRunOrder("1", "Jumpers", "1", "3", "1", "01");
    addRunOrder("1", "Snooker", "1", "12", "1", "03", /*deleted*/ true);
    addRunOrder("2", "Colors", "1", "1", "1", "01");
    const QList<ClassItem> items = dayClassItems(dmod.RunOrder, "1", ClassKey);
    ASSERT_EQ(items.size(), 2);
    // One ring: no ring part.
    EXPECT_EQ(items[0].text, "Jumpers          Round 1 - Level 3");
    EXPECT_EQ(items[1].text, "Standard         Round 1 - Levels 45C");
    // The key's digits match day 1, ring 1 and srt key 01.
    EXPECT_EQ(items[0].key, "1101");
    EXPECT_EQ(items[1].levels, "45C");
}

TEST_F(ClassListTest, RingPartAndKeysOnADayOfSeveralRings)
{
    // With two rings on the day, each item text gains a "Ring n" prefix.
    addRunOrder("1", "Standard", "1", "45C", "2", "03");
    addRunOrder("1", "Jumpers", "2", "12", "1", "01");
    const QList<ClassItem> items = dayClassItems(dmod.RunOrder, "1", ClassKey);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].text, "Ring 1    Jumpers          Round 2 - Levels 12");
    EXPECT_EQ(items[1].text, "Ring 2    Standard         Round 1 - Levels 45C");
    // Key 1203 matches day 1, ring 2 and srt key 03; asking for GateKey gives the same item a
    // different key text.
    EXPECT_EQ(items[1].key, "1203");
    EXPECT_EQ(dayClassItems(dmod.RunOrder, "1", GateKey)[1].key, "2103STD 45C");
}

// ---------------------------------------------------------------------------
// Table catalogue

TEST(TableCatalog, FortyDogsContinueOnANewPageAfterLine36)
{
    RecordingCanvas canvas;
    // Forty rows of one class and level, with only class 1101 selected and no level filter.
    drawTableCatalog(canvas, dogs(101, 40), {"1101"}, "Club", std::nullopt);
    ASSERT_EQ(canvas.pageCount(), 2);
    // Heading of six lines, then 31 rows on lines 6 .. 36.
    const CanvasOp* last = canvas.findText("Dog131");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->page, 1);
    EXPECT_NEAR(last->y(), lineY(36), 20);
    const CanvasOp* next = canvas.findText("Dog132");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 2);
    EXPECT_NEAR(next->y(), lineY(6), 20);
    // findAll matches by substring, so it finds the first page's title and the continuation title,
    // which on page 2 carries the category name and "(Cont.)".
    const QList<CanvasOp> titles = canvas.findAll("Standard  Round 1 - Level 1");
    ASSERT_EQ(titles.size(), 2);
    EXPECT_FALSE(titles[0].text.contains("(Cont.)"));
    EXPECT_EQ(titles[1].text, "Regular/Veteran  - Standard  Round 1 - Level 1   (Cont.)");
    EXPECT_TRUE(canvas.findText("Table Catalog for:  Saturday June 5, 2004           Club"));
}

TEST(TableCatalog, SecondCategoryTwoLinesBelowOrOnANewPage)
{
    {
        RecordingCanvas canvas;
        QList<CatalogRow> rows = dogs(101, 3) + dogs(201, 2, "1", "2");
        drawTableCatalog(canvas, rows, {"1101"}, "Club", std::nullopt);
        EXPECT_EQ(canvas.pageCount(), 1);
        const CanvasOp* title = canvas.findText("Enthusiast  - Standard  Round 1 - Level 1");
        ASSERT_TRUE(title);
        EXPECT_FALSE(title->text.contains("Cont."));
        // Rows on lines 6, 7, 8; the grid closed at 9; two lines on: the title on line 11.
        EXPECT_NEAR(title->y(), lineY(11), 1);
        EXPECT_NEAR(canvas.findText("Dog201")->y(), lineY(11 + 5), 20);
    }
    {
        // 25 rows end on line 30: 30 + 8 > 37, so the category starts a page.
        RecordingCanvas canvas;
        QList<CatalogRow> rows = dogs(101, 25) + dogs(201, 2, "1", "2");
        drawTableCatalog(canvas, rows, {"1101"}, "Club", std::nullopt);
        // The page heading repeats on the new page.
        EXPECT_EQ(canvas.pageCount(), 2);
        EXPECT_EQ(canvas.findText("Enthusiast  - Standard")->page, 2);
        EXPECT_EQ(canvas.findAll("Table Catalog for:").size(), 2);
    }
}

TEST(TableCatalog, HeavyRuleAtEveryNewArmbandPrefix)
{
    RecordingCanvas canvas;
    drawTableCatalog(canvas, dogs(101, 10), {"1101"}, "Club", std::nullopt);
    const QList<CanvasOp> heavy = rules(canvas, 4);
    ASSERT_EQ(heavy.size(), 2);
    EXPECT_EQ(heavy[0].y(), lineY(6));    // above 101
    EXPECT_EQ(heavy[1].y(), lineY(15));   // above 110
}

TEST(TableCatalog, ClassBlocksByClass)
{
    struct Case
    {
        const char* classname;
        const char* scoring;
        const char* label;
        int firstRowLine;
    };
    // FullHouse and Jackpot put the first row one line lower (7) than Snooker and Standard (6);
    // each class prints its own scoring word and label, while the Armband and judge columns keep
    // the same x in every case.
    const Case cases[] = {{"FullHouse", "Points", "Total Game Time:", 7},
                          {"Jackpot", "Points", "Gamble", 7},
                          {"Snooker", "Points", "Course Time:      8\" & 12\": ", 6},
                          {"Standard", "Faults", "Yards: ", 6}};
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        CatalogRow row = dog(101);
        row.classname = c.classname;
        drawTableCatalog(canvas, {row}, {"1101"}, "Club", std::nullopt);
        SCOPED_TRACE(c.classname);
        EXPECT_TRUE(canvas.findText(c.scoring));
        ASSERT_TRUE(canvas.findText(c.label));
        EXPECT_NEAR(canvas.findText("Dog101")->y(), lineY(c.firstRowLine), 20);
        EXPECT_EQ(canvas.findText("Armband")->x(), 110);
        EXPECT_EQ(canvas.findText("Pat Judge")->x(), 400);
    }
}

TEST(TableCatalog, MissingClassIsWarnedInListOrderAndTheRestPrints)
{
    const QList<CatalogRow> rows = dogs(101, 2);
    // Warnings follow the order of the key list, 1105 before 1107, and the found key 1101 yields
    // none.
    const QStringList warnings = missingClassWarnings(rows, {"1105", "1101", "1107"});
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings[0], "In UTable Print_Class - Class Key [1105] not found in Catalog Index;[ day - ring - "
                           "srtkey];Probably Cause = No Entries;skipping class");
    EXPECT_TRUE(warnings[1].contains("[1107]"));
    RecordingCanvas canvas;
    // Drawing with the same keys skips the missing classes and still prints the one found.
    drawTableCatalog(canvas, rows, {"1105", "1101", "1107"}, "Club", std::nullopt);
    EXPECT_EQ(canvas.pageCount(), 1);
    EXPECT_TRUE(canvas.findText("Dog102"));
}

TEST(TableCatalog, OneLevelPrintsEveryCategoryOfThatLevel)
{
    QList<CatalogRow> rows = dogs(101, 2, "1") + dogs(301, 2, "3", "1") + dogs(311, 2, "3", "2") + dogs(321, 1, "3", "3");
    RecordingCanvas canvas;
    // Level "3" keeps the level 3 rows of all three height categories and drops the level 1 rows;
    // they fit on one page.
    drawTableCatalog(canvas, rows, {"1101"}, "Club", QStringLiteral("3"));
    EXPECT_FALSE(canvas.findText("Dog101"));
    for (const char* name : {"Dog301", "Dog302", "Dog311", "Dog312", "Dog321"})
        EXPECT_TRUE(canvas.findText(name)) << name;
    EXPECT_TRUE(canvas.findText("Specialist  - Standard  Round 1 - Level 3"));
    EXPECT_EQ(canvas.pageCount(), 1);

    RecordingCanvas absent;
    drawTableCatalog(absent, rows, {"1101"}, "Club", QStringLiteral("5"));
    // A level without rows draws nothing, not even an empty page.
    EXPECT_TRUE(absent.ops().isEmpty());
}

TEST(TableCatalog, EachLevelStartsAPageAndEachClassToo)
{
    QList<CatalogRow> rows = dogs(101, 2, "1") + dogs(201, 2, "2");
    QList<CatalogRow> second = dogs(401, 1, "4");
    for (CatalogRow& r : second)
        r.srtKey = QStringLiteral("02");
    RecordingCanvas canvas;
    // Class 1101's levels 1 and 2 each take a page, and class 1102's single level 4 row a third.
    drawTableCatalog(canvas, rows + second, {"1101", "1102"}, "Club", std::nullopt);
    EXPECT_EQ(canvas.pageCount(), 3);
    EXPECT_EQ(canvas.findText("Dog201")->page, 2);
    EXPECT_EQ(canvas.findText("Dog401")->page, 3);
}

TEST(TableCatalog, RightEdgeOnOtherPapers)
{
    EXPECT_EQ(tableCatalogRightEdge(2400), 2300);
    EXPECT_EQ(tableCatalogRightEdge(2330), 2300);   // A4: no scaling
    EXPECT_EQ(tableCatalogRightEdge(2200), 2200);   // never beyond the page
    EXPECT_EQ(tableCatalogRightEdge(3150), 3050);
}

// ---------------------------------------------------------------------------
// Exhibitor catalogue

TEST(ExhibitorCatalog, TitlesLevelsRingsAndPages)
{
    // Several levels are joined with slashes under "Levels"; one level reads "Level".
    EXPECT_EQ(slashedLevelsText("123"), " - Levels 1/2/3");
    EXPECT_EQ(slashedLevelsText("3"), " - Level 3");
    // Three classes of 20 dogs: 2 + 1 + 20 + 1 lines each; the third starts on line 49.
    QList<CatalogRow> rows;
    for (int c = 1; c <= 3; ++c)
        for (CatalogRow r : dogs(c * 100, 20)) {
            r.srtKey = QStringLiteral("0%1").arg(c);
            rows << r;
        }
    RecordingCanvas canvas;
    drawExhibitorCatalog(canvas, rows, {"1101", "1102", "1103"}, "Saturday June 5, 2004", "Club", true);
    EXPECT_EQ(canvas.findAll("Ring 1").size(), 4);   // one ring, still named
    EXPECT_TRUE(canvas.findText("Standard  Round 1 - Levels 1/2/3"));
    ASSERT_EQ(canvas.pageCount(), 2);
    // Class 3 starts on line 49: its title, headings on 51, then rows 52 .. 57 on page 1.
    EXPECT_EQ(canvas.findText("Dog305")->page, 1);
    EXPECT_EQ(canvas.findText("Dog306")->page, 2);
    // Only the class that breaks across the page gets a "(Continued)" title, on page 2.
    const QList<CanvasOp> continued = canvas.findAll("(Continued)");
    ASSERT_EQ(continued.size(), 1);
    EXPECT_EQ(continued[0].page, 2);
    // The page number sits at y 3050, and the page heading appears once per page, starting at x
    // 270.
    EXPECT_EQ(canvas.findText("Page 1")->y(), 3050);
    EXPECT_EQ(canvas.findText("Page 2")->page, 2);
    EXPECT_EQ(canvas.findAll("Running Order for:  Saturday June 5, 2004           Club").size(), 2);
    EXPECT_EQ(canvas.findText("Running Order for:")->x(), 270);
}

TEST(ExhibitorCatalog, ClassThatDoesNotFitStartsANewPage)
{
    // 50 dogs take lines 3 .. 52 and the empty line 53: 54 + 5 > 58.
    QList<CatalogRow> rows = dogs(100, 50);
    CatalogRow next = dog(900);
    next.srtKey = QStringLiteral("02");
    rows << next;
    RecordingCanvas canvas;
    drawExhibitorCatalog(canvas, rows, {"1101", "1102"}, "Saturday June 5, 2004", "Club", true);
    EXPECT_EQ(canvas.findText("Dog900")->page, 2);
    // The exhibitor catalogue words its missing-key warning differently from the table catalogue.
    EXPECT_TRUE(missingExhibitorWarnings(rows, {"1109"}).first().startsWith("In UExhcat - Class Key not found [1109];"));
}

// ---------------------------------------------------------------------------
// Preview and gate-sheet reports

TEST(TablePreview, APagePerClassAndLevelAndRingsKeptApart)
{
    // Ring 1's class has level 1 and level 2 rows, which take a page each.
    QList<CatalogRow> rows = dogs(101, 2, "1") + dogs(201, 1, "2");
    // Ring 2's first class has the same place number as ring 1's only class.
    QList<CatalogRow> ring2 = dogs(301, 1, "1");
    for (CatalogRow& r : ring2) {
        r.ring = QStringLiteral("2");
        r.classname = QStringLiteral("Jumpers");
    }
    RecordingCanvas canvas(2450, 3150);
    renderReport(canvas, tablePreviewLayout("Club", "Saturday - June 5, 2004"), tablePreviewData(rows + ring2));
    // Three pages: ring 1 level 1, ring 1 level 2, and ring 2's Jumpers class, kept apart from
    // ring 1's class despite the shared srt key 01.
    EXPECT_EQ(canvas.pageCount(), 3);
    EXPECT_EQ(canvas.findText("Dog301")->page, 3);
    EXPECT_EQ(canvas.findText("Regular/Veteran - Jumpers  Round 1 - Level 1")->page, 3);
    EXPECT_TRUE(canvas.findText("PREVIEW of Table Catalog for:  Saturday - June 5, 2004"));
}

namespace {

ReportData gateRows(const QList<std::pair<QString, QString>>& ringAndRunKey)
{
    // Rows with the columns the gate layout reads; each pair gives RING and RUNKEY, and the other
    // columns are fixed text.
    ReportData data({"RING", "RUNKEY", "HTKEY", "GATEKEY", "CLASSTITLE", "JMPHT", "FULLARM", "CALLNAME", "LEVEL",
                     "BREED", "OWNER_HAND"});
    int n = 0;
    for (const auto& [ring, runKey] : ringAndRunKey)
        data.addRow({ring, runKey, "1", "A001", "TITLE " + ring + runKey, "16", QString::number(101 + n),
                     QStringLiteral("Dog%1").arg(++n), "L-1", "Collie", "Jane Doe"});
    return data;
}

} // namespace

TEST(GateReport, EveryClassOnHeadedPagesInBothLayouts)
{
    for (GateLayout kind : {GateLayout::Small, GateLayout::Big}) {
        SCOPED_TRACE(kind == GateLayout::Big ? "big" : "small");
        // Three classes of ring 1, and ring 2's "01" after ring 1's "01" (it must not join it).
        const ReportData data = gateRows({{"1", "01"}, {"1", "02"}, {"1", "03"}, {"2", "01"}});
        RecordingCanvas canvas(2350, 3030);
        // Four pages, one per class, each with the gate heading and a ring line; ring 2's class
        // lands on page 4 and ring 1's class 02 on page 2.
        renderReport(canvas, gateSheetLayout(kind, "Saturday June 5, 2004", "Club"), data);
        ASSERT_EQ(canvas.pageCount(), 4);
        for (int page = 1; page <= 4; ++page) {
            const QStringList lines = canvas.textLinesOn(page);
            EXPECT_TRUE(lines.join('|').contains("Gate Catalog for:")) << page;
            EXPECT_TRUE(lines.join('|').contains("Ring  ")) << page;
        }
        EXPECT_EQ(canvas.findText("TITLE 201")->page, 4);
        EXPECT_EQ(canvas.findText("Ring  2")->page, 4);
        EXPECT_EQ(canvas.findText("TITLE 102")->page, 2);
    }
}

TEST(GateReport, HeadingAgainOnEveryPageOfALongClass)
{
    QList<std::pair<QString, QString>> many;
    for (int i = 0; i < 70; ++i)
        many << std::pair<QString, QString>{"1", "01"};
    for (GateLayout kind : {GateLayout::Small, GateLayout::Big}) {
        RecordingCanvas canvas(2350, 3030);
        // Seventy rows of one class span several pages, and the class title is drawn once on each
        // of them.
        renderReport(canvas, gateSheetLayout(kind, "Saturday June 5, 2004", "Club"), gateRows(many));
        ASSERT_GE(canvas.pageCount(), 2);
        EXPECT_EQ(canvas.findAll("TITLE 101").size(), canvas.pageCount());
    }
}
