/*
 * Tests the judge address list in two steps. judgeAddressLines turns the judges table into text
 * lines with a heading first, and drawJudgeAddressList lays those lines out on a RecordingCanvas.
 * The canvas records each text it is given, with its position and font, so the tests can read back
 * pages and coordinates. The fixture opens the judges table and fills it through addJudge, while
 * the drawing tests build their lines by hand. Page capacity is measured from the canvas itself,
 * so the expectations follow whatever page height and text height it reports.
 */
#include "platform/printing/printjob.h"
#include "platform/printing/recordingcanvas.h"
#include "setup/judgelist.h"
#include "setupfixture.h"
#include "support/qtprinters.h"
#include "support/scripteddialogs.h"

#include <QPrinter>
#include <QSet>

using namespace setup;

namespace {

class JudgeListTest : public SetupFixture
{
protected:
    void SetUp() override
    {
        // The folder is made before OpenJudges is called, the order SetUp keeps.
        QDir().mkpath(path("agxdata"));
        dmod->OpenJudges();
    }

    // Appends and posts one judge. The code is the upper-cased last name, a space and the first
    // initial, and the email comes from the lower-cased first name. Phone, street, city and zip
    // are the same for every judge, so lines differ only in name, state and email. A failed post
    // is a fatal failure that returns from this helper.
    void addJudge(const QString& first, const QString& last, const QString& state, bool deleted = false)
    {
        xbase::Table& t = dmod->Judges;
        t.append();
        t.setText("judgecode", last.toUpper() + " " + first.left(1));
        t.setText("jfirst", first);
        t.setText("jlast", last);
        t.setText("jaddress", "12 Oak Lane");
        t.setText("jcity", "Springfield");
        t.setText("jstate", state);
        t.setText("jzip", "62704");
        t.setText("clubphone", "217-555-0101");
        t.setText("clubemail", first.toLower() + "@example.org");
        t.setDeleted(deleted);
        ASSERT_TRUE(t.post());
    }
};

} // namespace

TEST_F(JudgeListTest, OneLinePerJudgeInTheCurrentOrderWithoutDeletedOnes)
{
    addJudge("Mary", "Young", "IL");
    addJudge("Anne", "Baker", "WI");
    addJudge("Gone", "Away", "IL", true);
    xbase::Table& t = dmod->Judges;
    // Under NAME the judge added second comes first, so lines follow the index order, not the
    // order of appending. The deleted record is left out.
    t.setCurrentTag("NAME");
    QStringList lines = judgeAddressLines(t);
    // Each judge line is the name and two spaces, then phone, address and email separated by tabs.
    // The address joins street, city with a comma, state and zip.
    EXPECT_EQ(lines, (QStringList{"Name        Phone  Address   Email",
                                  "Anne Baker  \t217-555-0101\t12 Oak Lane  Springfield, WI  62704\tanne@example.org",
                                  "Mary Young  \t217-555-0101\t12 Oak Lane  Springfield, IL  62704\tmary@example.org"}));
    // Under STATE the IL judge sorts before the WI judge and lands right after the heading. There
    // are still only three lines, so the deleted IL record stays out in this order too.
    t.setCurrentTag("STATE");
    lines = judgeAddressLines(t);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("Mary Young"));
}

TEST(JudgeListDrawing, TitleOnEveryPageLinesIndentedAndBrokenFourPositionsFromTheBottom)
{
    // The heading plus 80 judge lines gives 81 lines to draw.
    QStringList lines{kJudgeListHeading};
    for (int i = 1; i <= 80; ++i)
        lines << QStringLiteral("Judge%1 Person  \t555-0100\t%1 Main St  Town, ST  00000\tj%1@example.org").arg(i);
    RecordingCanvas canvas;
    drawJudgeAddressList(canvas, lines);

    // The font is set only to measure. The pitch is 1.4 times the text height of Arial 10, and a
    // page has pageHeight / pitch line positions.
    canvas.setFont(PrintFont::arial(10));
    const double pitch = 1.4 * canvas.textHeight();
    const int positions = int(canvas.pageHeight() / pitch);
    // Lines run from position 5 to positions - 5, leaving four positions free at the bottom. With
    // 60 positions, for example, a page holds 60 - 9 = 51 lines.
    const int perPage = positions - 4 - 5;   // positions 5 .. positions - 5
    // This is a ceiling division of the 81 lines by perPage. With 51 per page that gives 2 pages.
    ASSERT_EQ(canvas.pageCount(), (81 + perPage - 1) / perPage);
    for (int page = 1; page <= canvas.pageCount(); ++page) {
        const QList<CanvasOp> texts = canvas.textsOn(page);
        ASSERT_FALSE(texts.isEmpty());
        // The title is the first text on every page, placed further right than the body lines.
        EXPECT_EQ(texts.first().text, kJudgeListTitle);
        EXPECT_DOUBLE_EQ(texts.first().x(), 250);
        EXPECT_EQ(texts.first().font, PrintFont::arial(10));
        const CanvasOp* first = nullptr;
        double last = 0;
        // The title is skipped. The first body line must start at x 150 on position 5, and the
        // lowest y on the page is kept for the bottom check.
        for (const CanvasOp& op : texts) {
            if (op.text == kJudgeListTitle)
                continue;
            if (!first) {
                first = &op;
                EXPECT_DOUBLE_EQ(op.x(), 150);
                EXPECT_NEAR(op.y(), 5 * pitch, 0.01);
            }
            last = std::max(last, op.y());
        }
        ASSERT_TRUE(first);
        // The last line stays above the four bottom positions.
        EXPECT_LE(last, (positions - 5) * pitch + 0.01);
    }
    // Full pages are full: the first page's last line is on the last position allowed.
    double lastOnOne = 0;
    // The title is included here, but only the deepest y matters. It must equal the last allowed
    // position, which shows that page 1 was not broken early.
    for (const CanvasOp& op : canvas.textsOn(1))
        lastOnOne = std::max(lastOnOne, op.y());
    EXPECT_NEAR(lastOnOne, (positions - 5) * pitch, 0.01);
}

// Each column starts at one position on every line and every page, the heading's words
// above their columns, whatever the lengths of the names before them.
TEST(JudgeListDrawing, ColumnsLineUpWhateverTheNamesLength)
{
    // There are 60 lines, cycling through four names of very different widths.
    QStringList lines{kJudgeListHeading};
    const QStringList names{"Al Li", "Bernadette Abernathy-Whitfield", "Jo Ng", "Mmmmmm Wwwwwwww"};
    for (int i = 0; i < 60; ++i)
        lines << names[i % names.size()]
                     + QStringLiteral(
                           "  \t555-555-%1\t%2 Main St  Town, ST  00000\tj%2@example.org")
                           .arg(1000 + i)
                           .arg(i);
    RecordingCanvas canvas;
    drawJudgeAddressList(canvas, lines);
    ASSERT_EQ(canvas.pageCount(), 2);
    QSet<double> phones, addresses, emails;
    double nameEnd = 0;
    // Each drawn text is sorted by its content into phone, address, email or name. For names, the
    // right edge of the widest one drawn is kept.
    for (const CanvasOp& op : canvas.ops()) {
        if (op.text.startsWith("555-555-"))
            phones.insert(op.x());
        else if (op.text.contains(" Main St"))
            addresses.insert(op.x());
        else if (op.text.startsWith('j'))
            emails.insert(op.x());
        else if (names.contains(op.text.trimmed()))
            nameEnd = std::max(nameEnd, op.x() + op.rect.width());
        // No drawn text may still hold a tab, so every tab has become a column start.
        EXPECT_FALSE(op.text.contains('\t'));
    }
    // Each column has exactly one x, on both pages.
    ASSERT_EQ(phones.size(), 1);
    ASSERT_EQ(addresses.size(), 1);
    ASSERT_EQ(emails.size(), 1);
    EXPECT_GT(*phones.begin(), nameEnd);
    EXPECT_GT(*addresses.begin(), *phones.begin());
    EXPECT_GT(*emails.begin(), *addresses.begin());
    // findText may return a text that only contains the word, so the exact text is asserted as
    // well.
    const CanvasOp* name = canvas.findText("Name");
    ASSERT_TRUE(name);
    ASSERT_EQ(name->text, "Name");
    EXPECT_DOUBLE_EQ(name->x(), 150);
    for (const auto& [word, column] :
         {std::pair{"Phone", *phones.begin()}, std::pair{"Address", *addresses.begin()},
          std::pair{"Email", *emails.begin()}}) {
        // findAll can also return body texts that contain the word, so the heading is picked by
        // exact text. It must sit at its column's x and on the same line as "Name".
        const QList<CanvasOp> found = canvas.findAll(word);
        const auto heading = std::find_if(found.begin(), found.end(),
                                          [&](const CanvasOp& op) { return op.text == word; });
        ASSERT_NE(heading, found.end()) << word;
        EXPECT_DOUBLE_EQ(heading->x(), column) << word;
        EXPECT_NEAR(heading->y(), name->y(), 0.01) << word;
    }
}

TEST(JudgeListDrawing, ExactlyOnePageFullStaysOnOnePage)
{
    // A separate canvas does the measuring, with the same formula as the drawing test, so the
    // drawn canvas starts from its own state.
    RecordingCanvas measure;
    measure.setFont(PrintFont::arial(10));
    const double pitch = 1.4 * measure.textHeight();
    const int perPage = int(measure.pageHeight() / pitch) - 4 - 5;
    // Exactly perPage lines fit on one page, and one line more starts a second page.
    for (const int count : {perPage, perPage + 1}) {
        SCOPED_TRACE(count);
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << QStringLiteral("line %1").arg(i);
        RecordingCanvas canvas;
        drawJudgeAddressList(canvas, lines);
        EXPECT_EQ(canvas.pageCount(), count == perPage ? 1 : 2);
    }
}

TEST(JudgeListDrawing, EscStopsBetweenLines)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("line %1").arg(i);
    RecordingCanvas canvas;
    // The canvas stops at page 2. Drawing must end there, so only two pages exist and the last of
    // the 200 lines is never drawn.
    canvas.stopOnPage(2);
    drawJudgeAddressList(canvas, lines);
    EXPECT_EQ(canvas.pageCount(), 2);
    EXPECT_FALSE(canvas.findText("line 199"));
}
