/*
 * Tests the text reports and label counts built from the Mail table. Each report builder writes
 * into a QTextDocument from a cursor in NAME order and returns how many records it listed. linesOf
 * turns the document back into lines so a failure shows them readably. The tests cover the address
 * and email lists in both their modes, an empty list, sheet counts for labels, and skipping
 * repeated names when labels are counted.
 */
#include "maillist/mailfixture.h"
#include "maillist/maillists.h"

#include <QTextBlock>
#include <QTextDocument>

using namespace maillist;

namespace {

// One string per line, readable in a failure.
std::vector<std::string> linesOf(const QTextDocument& doc)
{
    std::vector<std::string> lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines.push_back(b.text().toStdString());
    return lines;
}
using Lines = std::vector<std::string>;
// Left-justifies to 50 characters, the width of the address column.
std::string pad50(const char* text)
{
    return QString::fromUtf8(text).leftJustified(50).toStdString();
}

} // namespace

class MailListsTest : public MailTest
{
protected:
    // Unlike people(), this cursor doesn't hide deleted records, so the builders must skip them
    // themselves.
    xbase::ScanCursor byName()
    {
        xbase::ScanCursor c = dmod.Mail.scan();
        c.setCurrentTag(QStringLiteral("NAME"));
        return c;
    }
};

TEST_F(MailListsTest, AddressListHeadingPaddingAndModes)
{
    person("Ann", "Lee", {{"address", "1 Oak St"}, {"city", "Salem"}, {"state", "OR"}, {"zip", "97301"},
                          {"phone", "555-1234"}, {"email", "ann@lee.org"}});
    person("Bob", "Ash", {{"address", "2 Elm"}, {"city", "Troy"}, {"state", "NY"}, {"zip", "12180"}});
    person("Del", "Gone", {}, true);
    {
        QTextDocument doc;
        xbase::ScanCursor c = byName();
        // Bob Ash is listed before Ann Lee, so NAME order sorts by last name; the deleted Del Gone
        // is left out, giving 2.
        EXPECT_EQ(buildAddressList(doc, c, MailMode::All), 2);
        // Columns are tab-separated, address parts are joined by three spaces, and the phone is
        // padded to 12 characters even when empty.
        EXPECT_EQ(linesOf(doc),
                  (Lines{"Address Info for ALL Individuals in Database", "",
                               "Full Name\t" + pad50("Address   City, State  Zip") + "\tPhone\tEmail", "",
                               "Bob Ash\t" + pad50("2 Elm   Troy, NY   12180") + "\t            \t",
                               "Ann Lee\t" + pad50("1 Oak St   Salem, OR   97301") + "\t555-1234    \tann@lee.org"}));
    }
    {
        QTextDocument doc;
        xbase::ScanCursor c = byName();
        // Snail mail only leaves out Ann, who has an email, and drops the email column.
        EXPECT_EQ(buildAddressList(doc, c, MailMode::SnailMailOnly), 1);
        EXPECT_EQ(linesOf(doc),
                  (Lines{"Address Info for Snail Mail Only Individuals in Database", "",
                               "Full Name\t" + pad50("Address   City, State  Zip") + "\tPhone", "",
                               "Bob Ash\t" + pad50("2 Elm   Troy, NY   12180") + "\t            "}));
    }
}

TEST_F(MailListsTest, EmailListsBothModes)
{
    person("Ann", "Lee", {{"email", "ann@lee.org"}});
    person("Bob", "Ash", {{"email", "bob@ash.org"}});
    person("Cy", "Moe", {{"email", "cy@moe.org"}});
    // An email of "Unknown" counts as none, so only three of four live records are listed.
    person("No", "Mail", {{"email", "Unknown"}});
    person("Del", "Gone", {{"email", "del@gone.org"}}, true);
    {
        QTextDocument doc;
        xbase::ScanCursor c = byName();
        EXPECT_EQ(buildEmailList(doc, c, EmailListMode::EmailsOnly), 3);
        // Every address, the last one included, is followed by a comma.
        EXPECT_EQ(linesOf(doc),
                  (Lines{"Email Addresses in Mail Database", "",
                               "Addresses are separated by a comma and can be copied directly into the SEND TO field "
                               "of an email",
                               "", "bob@ash.org,ann@lee.org,cy@moe.org,"}));
    }
    {
        QTextDocument doc;
        xbase::ScanCursor c = byName();
        EXPECT_EQ(buildEmailList(doc, c, EmailListMode::NamesAndEmails), 3);
        const Lines lines = linesOf(doc);
        // Each name is followed by 17 spaces whatever its length, then a tab and the address.
        EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), (Lines{"Full Name\tEmail Address", "",
                                                    std::string("Bob Ash") + std::string(17, ' ') + "\tbob@ash.org",
                                                    std::string("Ann Lee") + std::string(17, ' ') + "\tann@lee.org",
                                                    std::string("Cy Moe") + std::string(17, ' ') + "\tcy@moe.org"}));
    }
}

TEST_F(MailListsTest, EmptyListStopsAfterTheHeading)
{
    QTextDocument doc;
    xbase::ScanCursor c = byName();
    EXPECT_EQ(buildAddressList(doc, c, MailMode::All), 0);
    // Only the title, a blank line and the column heading are written.
    EXPECT_EQ(linesOf(doc).size(), 3);
}

TEST(MailLabelCount, SheetsAndLastSheet)
{
    struct Case
    {
        int records;
        QString need;
        QString last;
    };
    // Labels come 30 to a sheet: 31 needs 2 sheets with 1 label on the last, 45 leaves 15 on the
    // last, and a full last sheet, as with 30, gives empty last-sheet text; the double space after
    // "need" is part of the text.
    for (const Case& c : {Case{31, "You will need  2 sheets of labels", "The last sheet will use 1 label"},
                          Case{30, "You will need  1 sheet of labels", ""},
                          Case{45, "You will need  2 sheets of labels", "The last sheet will use 15 labels"},
                          Case{7, "You will need  1 sheet of labels", "The last sheet will use 7 labels"}}) {
        const MailLabelCount count{c.records};
        EXPECT_EQ(count.needText(), c.need) << c.records;
        EXPECT_EQ(count.lastSheetText(), c.last) << c.records;
    }
}

TEST_F(MailListsTest, LabelsSkipRepeatedNamesOnlyInTheAllMode)
{
    person("Ann", "Lee");
    person("Ann", "Lee");
    person("Bob", "Ash", {{"email", "bob@ash.org"}});
    person("Del", "Gone", {}, true);
    xbase::ScanCursor c = byName();
    // In All mode the second Ann Lee is skipped, so 2 of 3 live records count; snail mail only
    // drops Bob, who has an email, and keeps both Ann Lee records.
    EXPECT_EQ(countLabels(c, MailMode::All), 2);
    EXPECT_EQ(countLabels(c, MailMode::SnailMailOnly), 2);
    dmod.Mail.go(1);
    // Record 1 has no address, so its label is the name, a blank line and the separators of an
    // empty city, state and zip.
    EXPECT_EQ(labelLines(dmod.Mail), (QStringList{"Ann Lee", "", ",    "}));
}

TEST_F(MailListsTest, ThirtyOneSnailMailRecords)
{
    for (int i = 0; i < 31; ++i)
        person("P" + QString::number(i), "Lee");
    person("E", "Mail", {{"email", "e@m.org"}});
    xbase::ScanCursor c = byName();
    // 32 records, one of them with an email, give 31 snail-mail labels, one more than a full
    // sheet.
    const MailLabelCount count{countLabels(c, MailMode::SnailMailOnly)};
    EXPECT_EQ(count.records, 31);
    EXPECT_EQ(count.sheets(), 2);
    EXPECT_EQ(count.lastSheetText(), "The last sheet will use 1 label");
}
