/*
 * Checks the CSV reader and writer. This covers a table of byte inputs with the delimiter and
 * records each must give, encoding with quoting, a file round trip, the error for a missing file,
 * and the starting line kept for every record. The reader is expected to detect comma or
 * semicolon, honour quotes, and accept UTF-8 with or without a byte-order mark as well as
 * Windows-1252 bytes. It should also skip blank lines and turn any line break inside quotes into
 * CRLF.
 */
#include "platform/system/csv.h"
#include "platform/system/errors.h"
#include "support/qtprinters.h"
#include "support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// One read case: its name (which becomes the test's suffix), the raw bytes, and the delimiter and
// records expected.
struct ReadCase
{
    const char* name;
    QByteArray bytes;
    QChar delimiter;
    csv::Records records;
};

class CsvRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CsvRead, GivesTheRecords)
{
    const ReadCase& c = GetParam();
    const csv::Document doc = csv::read(c.bytes);
    EXPECT_EQ(doc.delimiter, c.delimiter);
    EXPECT_EQ(doc.records, c.records);
}

const QString zoe = QStringLiteral("Zo\u00EB");

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    ::testing::Values(
        ReadCase{"plain", "a,b,c\r\n1,2,3\r\n", u',', {{"a", "b", "c"}, {"1", "2", "3"}}},
        ReadCase{"quotedComma", "name,city\r\n\"Smith, Ann\",Reno\r\n", u',', {{"name", "city"}, {"Smith, Ann", "Reno"}}},
        ReadCase{"doubledQuotes", "a,b\r\n\"say \"\"hi\"\"\",x\r\n", u',', {{"a", "b"}, {"say \"hi\"", "x"}}},
        ReadCase{"lineBreakInQuotes", "a,b\n\"1 Main St\nApt 2\",x\n", u',', {{"a", "b"}, {"1 Main St\r\nApt 2", "x"}}},
        ReadCase{"emptyFields", "a,b,c\r\n,,\r\n", u',', {{"a", "b", "c"}, {"", "", ""}}},
        ReadCase{"trailingEmptyField", "a,b,c\r\n1,2,\r\n", u',', {{"a", "b", "c"}, {"1", "2", ""}}},
        ReadCase{"semicolons", "a;b;c\r\n1,5;\"x;y\";3\r\n", u';', {{"a", "b", "c"}, {"1,5", "x;y", "3"}}},
        ReadCase{"byteOrderMark", "\xEF\xBB\xBF" "a,b\r\nZo\xC3\xAB,2\r\n", u',', {{"a", "b"}, {zoe, "2"}}},
        ReadCase{"windows1252Accents", "a,b\r\nZo\xEB,\x80 5\r\n", u',', {{"a", "b"}, {zoe, QStringLiteral("\u20AC 5")}}},
        ReadCase{"mixedLineEnds", "a,b\r\n1,2\n3,4\r5,6", u',', {{"a", "b"}, {"1", "2"}, {"3", "4"}, {"5", "6"}}},
        ReadCase{"blankLinesSkipped", "a,b\r\n\r\n1,2\r\n\r\n", u',', {{"a", "b"}, {"1", "2"}}},
        ReadCase{"commaInQuotedHeaderDoesNotCount", "\"a,b\";c;d\r\n1;2;3\r\n", u';', {{"a,b", "c", "d"}, {"1", "2", "3"}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(CsvWrite, QuotesWhereItMustAndEndsRecordsWithCrlf)
{
    // Only fields holding a comma, a quote or a line break are quoted, and quotes are doubled. An
    // empty last field leaves a trailing comma, and the output starts with a UTF-8 byte-order
    // mark.
    const QByteArray bytes = csv::encode({{"a", "b,c", "say \"x\"", "two\r\nlines", ""}});
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF" "a,\"b,c\",\"say \"\"x\"\"\",\"two\r\nlines\",\r\n"));
}

TEST(CsvWrite, AFileWrittenReadsBackTheSame)
{
    TempFolder dir;
    const QString path = dir.path() + QStringLiteral("/out.csv");
    // Empty fields, a lone ';', and leading or trailing blanks must all read back unchanged, and
    // the delimiter must still read back as comma.
    const csv::Records records = {{"ID", "Name", "Notes", ""},
                                  {"00012-03", zoe, "line one\r\nline two", "\"quoted\", too"},
                                  {"", "", ";", " lead and trail "}};
    csv::writeFile(path, records);
    const csv::Document back = csv::readFile(path);
    EXPECT_EQ(back.delimiter, u',');
    EXPECT_EQ(back.records, records);
}

TEST(CsvRead, AMissingFileNamesIt)
{
    TempFolder dir;
    try {
        csv::readFile(dir.path() + QStringLiteral("/none.csv"));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("none.csv")));
    }
}

} // namespace

// What a mailing-list file from another program brings: quoted commas, doubled quotes, a
// break inside quotes and a blank line, each record knowing the file line it starts on (the
// import report names rows by it); a Latin-1 file with semicolons; a comma beside a semicolon.
TEST(CsvRead, RecordsKnowTheLineTheyStartOn)
{
    const csv::Document t = csv::read("\xEF\xBB\xBF" "last,first\r\n\"Lee, Jr\",\"A \"\"B\"\"\nC\"\r\n\r\nAsh,Bob");
    ASSERT_EQ(t.records.size(), 3);
    EXPECT_EQ(t.records[0], (QStringList{"last", "first"}));
    EXPECT_EQ(t.records[1], (QStringList{"Lee, Jr", "A \"B\"\r\nC"}));
    EXPECT_EQ(t.lines, (QList<int>{1, 2, 5}));

    const csv::Document semi = csv::read("last;first\nM\xFCller;Hans\n");
    EXPECT_EQ(semi.delimiter, QLatin1Char(';'));
    EXPECT_EQ(semi.records[1], (QStringList{QString::fromUtf8("Müller"), "Hans"}));
    // With one semicolon and one comma in the first line, the comma is taken.
    EXPECT_EQ(csv::read("a;b,c\n").records[0], (QStringList{"a;b", "c"}));
    EXPECT_EQ(csv::encode({{"a", "b,c"}}), QByteArray("\xEF\xBB\xBF" "a,\"b,c\"\r\n"));
}
