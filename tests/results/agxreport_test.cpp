/*
 * Tests the per-day rows of the AGX report table and the wrapping of its memo text.
 * ensureReportRows is given a day count and the trial's values and tops the table up to one row
 * per day. storeQCounts then writes one qcount per day and returns the days whose value does not
 * fit the field. wrapMemoLine and memoPrintLines are checked as plain functions, from tables of
 * cases.
 */
#include "countsfixture.h"

#include "platform/xbase/table.h"
#include "results/agxreport.h"

using results::PerDay;

namespace {

// Show number 12, the show date and club code C123, written into every new row.
const results::ReportRowValues kValues{12, QDate(2004, 6, 5), QStringLiteral("C123")};

} // namespace

class ReportRowsTest : public CountsTest
{
protected:
    ReportRowsTest() { dmod.OpenAGXreport(kTrialText); }

    // Reads one field, trimmed, from every row in table order.
    QStringList column(const char* field)
    {
        QStringList values;
        xbase::ScanCursor c = dmod.AGXreport.scan();
        for (c.first(); !c.eof(); c.next())
            values << c.trimmed(QLatin1String(field));
        return values;
    }
};

TEST_F(ReportRowsTest, TheFirstOpeningMakesOneRowPerDayAndLaterOnesKeepTheTexts)
{
    results::ensureReportRows(dmod.AGXreport, 2, kValues);
    EXPECT_EQ(column("day_num"), (QStringList{"1", "2"}));
    EXPECT_EQ(column("memo1"), (QStringList{"None", "None"}));
    EXPECT_EQ(column("show_date"), (QStringList{"06/05/2004", "06/05/2004"}));
    EXPECT_EQ(column("club_code"), (QStringList{"C123", "C123"}));
    EXPECT_EQ(column("show_num"), (QStringList{"12", "12"}));
    // New rows leave qcount blank.
    EXPECT_EQ(column("qcount"), (QStringList{"", ""}));

    dmod.AGXreport.go(2);
    dmod.AGXreport.setText("memo1", "The chute was replaced by a tunnel");
    ASSERT_TRUE(dmod.AGXreport.post());
    // Reopening and calling again with the same day count leaves the edited memo in row 2.
    dmod.OpenAGXreport(kTrialText);
    results::ensureReportRows(dmod.AGXreport, 2, kValues);
    EXPECT_EQ(column("memo1"), (QStringList{"None", "The chute was replaced by a tunnel"}));

    // The trial gets a third day: row 3 is added, rows 1 and 2 stay as they are.
    results::ensureReportRows(dmod.AGXreport, 3, kValues);
    EXPECT_EQ(column("day_num"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column("memo1"), (QStringList{"None", "The chute was replaced by a tunnel", "None"}));
    // reportMemos is indexed from zero, so index 1 holds day 2.
    EXPECT_EQ(results::reportMemos(dmod.AGXreport)[1], "The chute was replaced by a tunnel");
}

TEST_F(ReportRowsTest, EachDaysQCountLandsInItsOwnRow)
{
    results::ensureReportRows(dmod.AGXreport, 3, kValues);
    // Of the four values only the first three are stored, one per day; an empty result means every
    // count fit.
    EXPECT_TRUE(results::storeQCounts(dmod.AGXreport, PerDay{5, 0, 1234, 9}, 3).isEmpty());
    EXPECT_EQ(column("qcount"), (QStringList{"5", "0", "1234"}));
}

TEST_F(ReportRowsTest, AnOlderNarrowFileKeepsWhatDoesNotFitOutAndSaysWhichDay)
{
    dmod.AGXreport.close();
    xbase::FieldList fields = data::tableDef(data::TableId::AGXreport).fields;
    // Narrowing qcount to 3 digits lets 999 fit but not 1200.
    fields[data::fieldIndex(fields, "qcount")].width = 3;
    xbase::Table::create(dmod.TablePath(data::TableId::AGXreport, kTrialText), fields);
    dmod.OpenAGXreport(kTrialText);
    results::ensureReportRows(dmod.AGXreport, 2, kValues);

    const PerDay qs{999, 1200, 0, 0};
    const QList<int> left = results::storeQCounts(dmod.AGXreport, qs, 2);
    // The returned list holds the day numbers, counted from 1, whose value was not stored, and
    // that day's qcount stays blank.
    EXPECT_EQ(left, QList<int>{2});
    EXPECT_EQ(column("qcount"), (QStringList{"999", ""}));
    EXPECT_TRUE(results::qCountNotStoredText(left, qs).contains("Day 2 (1200)"));
}

TEST(MemoWrap, TableOfCases)
{
    // 92 a's and a blank make exactly 93 characters, the longest piece that stays whole.
    const QString a92 = QString(92, QLatin1Char('a'));
    // The 22 characters of the opening words, 70 b's and the 10 of " chute-end" make 102; the
    // first 93 end with the blank after the b's, so the cut falls there.
    const QString words100 = QStringLiteral("The tunnel was moved, ") + QString(70, QLatin1Char('b')) + QStringLiteral(" chute-end");
    ASSERT_EQ(words100.size(), 102);
    struct Case
    {
        const char* name;
        QString line;
        QStringList pieces;
    };
    // A hyphen counts as a break character and is dropped when it starts the next piece. With no
    // break character the cut comes at 93, and a continuation is wrapped again only when it is
    // longer than 93, so 94 gives 93 plus 1.
    const Case cases[] = {
        {"short", QStringLiteral("None"), {QStringLiteral("None")}},
        {"93 ending in a blank stays whole", a92 + QLatin1Char(' '), {a92 + QLatin1Char(' ')}},
        {"long line breaks at the last break character within 93",
         words100,
         {QStringLiteral("The tunnel was moved, ") + QString(70, QLatin1Char('b')) + QLatin1Char(' '),
          QStringLiteral("chute-end")}},
        {"break character after the cut is dropped",
         QString(92, QLatin1Char('c')) + QStringLiteral(" -tail"),
         {QString(92, QLatin1Char('c')) + QLatin1Char(' '), QStringLiteral("tail")}},
        {"no break character: cut at 93",
         QString(100, QLatin1Char('d')),
         {QString(93, QLatin1Char('d')), QString(7, QLatin1Char('d'))}},
        {"93-character continuation stays whole",
         QString(93, QLatin1Char('e')) + QString(93, QLatin1Char('f')),
         {QString(93, QLatin1Char('e')), QString(93, QLatin1Char('f'))}},
        {"94-character continuation is wrapped again",
         QString(93, QLatin1Char('e')) + QString(94, QLatin1Char('f')),
         {QString(93, QLatin1Char('e')), QString(93, QLatin1Char('f')), QStringLiteral("f")}},
        {"empty line", QString(), {QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(results::wrapMemoLine(c.line), c.pieces) << c.name;
}

TEST(MemoWrap, AMemoIsPrintedLineByLine)
{
    // An empty memo gives no lines, while wrapMemoLine turns an empty line into one empty piece.
    EXPECT_EQ(results::memoPrintLines(QString()), QStringList{});
    // CR LF pairs split lines and a final line break adds no empty line, while an empty line in
    // the middle is kept.
    EXPECT_EQ(results::memoPrintLines(QStringLiteral("Day 1:\r\nrain\r\n")), (QStringList{"Day 1:", "rain"}));
    EXPECT_EQ(results::memoPrintLines(QStringLiteral("a\n\nb")), (QStringList{"a", "", "b"}));
}
