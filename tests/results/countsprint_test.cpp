/*
 * Checks the class counts printout by drawing it onto a recording canvas and reading back the text
 * operations it records, with their pages and y positions. The helpers turn a CountsPrintout into
 * a canvas and a canvas into its texts in drawing order, so each test can assert on order, content
 * and placement. One test first builds real Counts rows through the fixture; the others draw the
 * hand-made samples.
 */
#include "countsfixture.h"
#include "countssamples.h"

#include "platform/printing/recordingcanvas.h"
#include "results/countsprint.h"

using countssamples::twoDays;

namespace {

// Keeps only the text operations, in drawing order, so an index into the result follows the
// printed order across pages.
QStringList textsOf(const RecordingCanvas& canvas)
{
    QStringList texts;
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Text)
            texts << op.text;
    return texts;
}

RecordingCanvas drawn(const results::CountsPrintout& p)
{
    RecordingCanvas canvas;
    results::drawCountsPrintout(canvas, p);
    return canvas;
}

// Matches a text that contains the piece rather than one equal to it, so partial lines such as a
// day total with its number can be found; -1 means no text has it, which the absence checks rely
// on.
qsizetype indexOf(const QStringList& texts, const QString& piece)
{
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (texts[i].contains(piece))
            return i;
    return -1;
}

} // namespace

// Each class has its round 2 group added before its round 1 group, and the classes are not in
// alphabetical order, so the sorted result shows the rows come out by class and then round rather
// than in insertion order.
TEST_F(CountsTest, AfterABuildTheClassesPrintAlphabeticallyAndRunOneBeforeRunTwo)
{
    for (const char* c : {"Wildcard", "Standard", "Colors", "Jumpers", "FullHouse", "Snooker", "Jackpot"})
        for (const char* round : {"2", "1"})
            addGroups("1", QLatin1String(c), QLatin1String(round), "12345C");
    build();
    results::CountsPrintout p;
    p.lines = results::countsLines(dmod.Counts);
    QStringList order;
    // Only the group heading lines hold " Round ", so this filter leaves out the club, day, level
    // and total lines.
    for (const QString& t : textsOf(drawn(p)))
        if (t.contains(" Round "))
            order << t;
    EXPECT_EQ(order, (QStringList{"Colors Round 1", "Colors Round 2", "FullHouse Round 1", "FullHouse Round 2",
                                  "Jackpot Round 1", "Jackpot Round 2", "Jumpers Round 1", "Jumpers Round 2",
                                  "Snooker Round 1", "Snooker Round 2", "Standard Round 1", "Standard Round 2",
                                  "Wildcard Round 1", "Wildcard Round 2"}));
}

TEST(CountsPrint, GroupLinesClassTotalsAndDayTotals)
{
    // The plain printout has the club name, then a show heading with the trial number and first
    // date, then each day's heading, its date written out, and its groups.
    const QStringList texts = textsOf(drawn(twoDays(false)));
    EXPECT_EQ(texts[0], "Prairie Paws Agility Club");
    EXPECT_EQ(texts[1], "Class Counts for Show # 12       Starting 06/05/2004");
    EXPECT_EQ(indexOf(texts, "No ID numbers"), -1);
    EXPECT_EQ(texts[2], "Entries for Day 1");
    EXPECT_EQ(texts[3], "Saturday June 5, 2004");
    // Colors Round 1 prints its class and round, then its group "12" as "Levels 12" with the count
    // 10 right-aligned as " 10", then its next group "3" as the singular "Level 3".
    EXPECT_EQ(texts.mid(4, 4), (QStringList{"Colors Round 1", "Levels 12", " 10", "Level 3"}));
    EXPECT_TRUE(texts.contains("1000")) << "a count wider than its column is printed whole";
    EXPECT_EQ(texts.count("Class Total"), 7) << "Snooker has no group, so no lines and no total";
    EXPECT_EQ(indexOf(texts, "Snooker"), -1);
    EXPECT_EQ(texts.filter("Total Runs for Day").size(), 2);
    // The day totals print the values set in p.runs and p.dogs, 1134 and 212 for day 1. They must
    // come after day 1's last group and before day 2's heading.
    const qsizetype day1Totals = indexOf(texts, "Total Runs for Day 1 -  1134");
    EXPECT_LT(day1Totals, indexOf(texts, "Entries for Day 2"));
    EXPECT_GT(day1Totals, indexOf(texts, "Standard Round 2"));
    EXPECT_EQ(texts[day1Totals + 1], "Dogs Entered:   212");
    // Day 2's 25 dogs are padded to the same width as 212, and this line ends the plain printout
    // because that printout has no Q counts and no memos.
    EXPECT_EQ(texts.last(), "Dogs Entered:    25");
    EXPECT_EQ(indexOf(texts, "Number of Q's"), -1);
    EXPECT_EQ(indexOf(texts, "Special Circumstances"), -1);
}

TEST(CountsPrint, TheOfficialPrintoutHasItsHeadingQsAndSpecialCircumstances)
{
    const results::CountsPrintout p = twoDays(true);
    const RecordingCanvas canvas = drawn(p);
    const QStringList texts = textsOf(canvas);
    EXPECT_EQ(texts[1], "Class and Q Counts for AGX for our show starting 06/05/2004");
    EXPECT_EQ(texts[2], "* * *  No ID numbers were entered manually  * * *");
    // The official printout prints each day's Q count from p.qs, here 640 and 1200.
    EXPECT_TRUE(texts.contains("Number of Q's:   640"));
    EXPECT_TRUE(texts.contains("Number of Q's:  1200"));
    EXPECT_EQ(texts.count("Special Circumstances:"), 2);
    // Day 1's memo "None" prints as it is. Day 2's memo is split at its CRLF, so the judge's
    // sentence stands on its own line after the wrapped first paragraph.
    EXPECT_TRUE(texts.contains("None"));
    EXPECT_TRUE(texts.contains("Judge Pat Judge approved every change."));
    // The long memo line is wrapped within 93 characters.
    for (const QString& t : texts)
        EXPECT_LE(t.size(), 93) << qPrintable(t);

    // Every Print Report starts a new printout: the ID line again on its first page.
    const QStringList again = textsOf(drawn(p));
    // Drawing the same printout a second time gives the ID line again, so the first-page state
    // belongs to each drawing and not to the printout.
    EXPECT_EQ(again.count("* * *  No ID numbers were entered manually  * * *"), 1);
}

TEST(CountsPrint, TheIdLineIsOnTheFirstPageOnlyAndSpecialCircumstancesContinue)
{
    // Day 1 fills pages; day 2's memo of many lines crosses a page break.
    results::CountsPrintout p = countssamples::fillers(17, true);
    // Sixty short lines joined with CRLF make day 2's memo long enough to run past the page on
    // which day 2 starts.
    QStringList memo;
    for (int i = 1; i <= 60; ++i)
        memo << QStringLiteral("Line %1 of what happened").arg(i);
    p.memos[1] = memo.join(QStringLiteral("\r\n"));
    const RecordingCanvas canvas = drawn(p);
    ASSERT_GE(canvas.pageCount(), 2);
    EXPECT_EQ(canvas.findAll("No ID numbers").size(), 1);
    EXPECT_EQ(canvas.findText("No ID numbers")->page, 1);
    // The official heading repeats at the top of each page, so its count equals the page count.
    EXPECT_EQ(canvas.findAll("Class and Q Counts").size(), canvas.pageCount()) << "a heading on every page";
    const CanvasOp* continued = canvas.findText("Special Circumstances - Continued:");
    ASSERT_NE(continued, nullptr);
    // The last memo line lands on the page that has the continued heading, and the first memo line
    // lands on an earlier page.
    EXPECT_EQ(canvas.findText("Line 60 of")->page, continued->page);
    EXPECT_LT(canvas.findText("Line 1 of")->page, continued->page);
}

TEST(CountsPrint, NothingIsDrawnBelowThePageWhereverTheDayChangeFalls)
{
    // These are the canvas units the assertions use: a page 3150 high and 50 per line, so an op at
    // y passes only if y + 50 <= 3150.
    constexpr double kPageHeight = 3150;
    constexpr double kPitch = 50;
    // Each filler class takes three lines, the first one to three more: the day change
    // moves across the page's last lines.
    for (bool official : {false, true})
        for (int extra = 0; extra <= 2; ++extra)
        for (int count = 14; count <= 22; ++count) {
            // Sweeping 14 to 22 day-1 classes and 0 to 2 extra groups moves day 1's end across the
            // bottom of a page, for both the plain and the official heading.
            const results::CountsPrintout p = countssamples::fillers(count, official, extra);
            const RecordingCanvas canvas = drawn(p);
            for (const CanvasOp& op : canvas.ops())
                EXPECT_LE(op.y() + kPitch, kPageHeight) << count << " classes: " << qPrintable(op.text) << " at " << op.y();
            const CanvasOp* heading = canvas.findText("Entries for Day 2");
            const CanvasOp* first = canvas.findText("Standard Round 1");
            ASSERT_TRUE(heading && first);
            EXPECT_EQ(heading->page, first->page) << count << " classes: the day heading goes with its first group";
            // The day heading sits two line pitches, 100 units, above its first group on whatever
            // page they land.
            EXPECT_EQ(first->y() - heading->y(), 2 * kPitch);
            const CanvasOp* totals = canvas.findText("Total Runs for Day 1");
            // Day 1's totals come before day 2's heading, either on an earlier page or higher on
            // the same page.
            EXPECT_TRUE(totals->page < heading->page || totals->y() < heading->y());
        }
}
