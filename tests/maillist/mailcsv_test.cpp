/*
 * Tests importing and exporting the mailing list as CSV on top of the MailTest fixture. The plan
 * helper reads bytes as CSV, matches the header row to Mail fields with presetColumns and builds
 * an ImportPlan. Its rows are marked Add, Duplicate or NoName and carry cut and lossy flags per
 * field. applyImport appends the Add rows, and importReport turns the plan into messages per line.
 * The tests round-trip an export and cover column aliases, values cut to fit, rows with no name,
 * characters the code page can't hold, and a header with no last-name column.
 */
#include "maillist/mailcsv.h"
#include "maillist/mailfixture.h"
#include "platform/system/csv.h"

using namespace maillist;

class MailCsvTest : public MailTest
{
protected:
    ImportPlan plan(const QByteArray& bytes)
    {
        const csv::Document t = csv::read(bytes);
        // records.value(0) is the header row, or an empty record when the file has no rows.
        return planImport(t, presetColumns(dmod.Mail.fields(), t.records.value(0)), dmod.Mail);
    }
};

TEST_F(MailCsvTest, ExportThenImportGivesTheSameRecords)
{
    person("Ann", "Lee, Jr", {{"address", "1 \"Oak\" St"}, {"city", QString::fromUtf8("Montréal")}, {"zip", "H2X"},
                              {"lastshow", "7, 9"}, {"email", "ann@lee.org"}});
    person("Bob", QString::fromUtf8("Åsh"), {{"phone", "555"}});
    person("Del", "Gone", {}, true);
    const QByteArray bytes = exportCsv(dmod.Mail);
    // Export begins with the UTF-8 byte order mark and a fixed header row, with CRLF line ends.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "first,last,owner2,lastshow,address,city,state,zip,country,phone,email\r\n"));
    // Values holding commas or quotes are quoted, with inner quotes doubled.
    EXPECT_TRUE(bytes.contains("Ann,\"Lee, Jr\",,\"7, 9\",\"1 \"\"Oak\"\" St\""))   << bytes.toStdString();
    // Deleted records are not exported.
    EXPECT_FALSE(bytes.contains("Gone"));
    const QStringList before = people();

    dmod.Mail.zap();
    const ImportPlan p = plan(bytes);
    EXPECT_EQ(p.count(ImportRow::Add), 2);
    EXPECT_EQ(applyImport(p, dmod.Mail), 2);
    EXPECT_EQ(people(), before);

    // The same file again adds nothing and reports every row.
    const ImportPlan again = plan(bytes);
    // Both rows now match records already in the list, so none is added.
    EXPECT_EQ(again.count(ImportRow::Duplicate), 2);
    EXPECT_EQ(applyImport(again, dmod.Mail), 0);
    const QStringList report = importReport(again, "list.csv");
    EXPECT_TRUE(report.contains("Line 2: Ann Lee, Jr - already in the list, not added")) << report.join('\n').toStdString();
    EXPECT_TRUE(report.contains(QString::fromUtf8("Line 3: Bob Åsh - already in the list, not added")));
}

TEST_F(MailCsvTest, ColumnsByAliasCutValuesAndRowsWithoutNames)
{
    // Semicolons are taken as the separator, and Surname, First Name, E-mail and Zip Code are
    // matched to last, first, email and zip.
    const ImportPlan p = plan("Surname;First Name;E-mail;Zip Code\n"
                              "Fitzgerald-Hughesson-West;Ann;a@b.org;123456789012\n"
                              ";;x@y.org;1\n"
                              "Lee;Ann;;\n"
                              "LEE;ANN;;\n");
    ASSERT_EQ(p.rows.size(), 4);
    const ImportRow& first = p.rows[0];
    // Index 1 is last, 7 is zip and 10 is email, in export column order; the last name is cut to
    // 20 characters and the zip to 10, and cut records which fields were shortened.
    EXPECT_EQ(first.values[1], "Fitzgerald-Hughesson");
    EXPECT_EQ(first.values[7], "1234567890");
    EXPECT_EQ(first.values[10], "a@b.org");
    EXPECT_TRUE(first.cut[1]);
    EXPECT_TRUE(first.cut[7]);
    // A row with neither name is NoName even with an email; the list starts empty, so "LEE;ANN" is
    // a duplicate of the "Lee;Ann" row before it in the same file, with case ignored.
    EXPECT_EQ(p.rows[1].status, ImportRow::NoName);
    EXPECT_EQ(p.rows[2].status, ImportRow::Add);
    EXPECT_EQ(p.rows[3].status, ImportRow::Duplicate);
    const QStringList report = importReport(p, "x.csv");
    EXPECT_TRUE(report.contains("Line 2: Ann Fitzgerald-Hughesson - cut to fit: last, zip")) << report.join('\n').toStdString();
    EXPECT_TRUE(report.contains("Line 3:  - no first or last name, skipped")) << report.join('\n').toStdString();
}

TEST_F(MailCsvTest, CharactersTheCodePageLacksAreReported)
{
    // The list's code page lacks these characters, so lossy is set for index 0, the field that
    // holds them.
    const ImportPlan p = plan(QString::fromUtf8("last,first\nLee,Ann \u0141\u4e2d\n").toUtf8());
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_TRUE(p.rows[0].lossy[0]);
}

TEST_F(MailCsvTest, NoLastNameColumnIsFound)
{
    const csv::Document t = csv::read("Name,City\nAnn,Salem\n");
    const QList<int> columns = presetColumns(dmod.Mail.fields(), t.records[0]);
    // A "Name" column is not taken as the last name, so that field maps to kNoColumn.
    EXPECT_EQ(columns[dmod.Mail.fieldIndex("last")], kNoColumn);
}
