/*
 * Tests the plain-text lists written into a QTextDocument: owners with email addresses,
 * comma-joined email strings in groups, confirmations sent or not sent, volunteers and special
 * notes. Each builder walks a scan cursor over the entries or the mailing list, writes one block
 * per line and returns a count. The tests read the blocks back as strings and check the font size,
 * weight and tab stops of chosen blocks. Two small helpers, for padding and for joining addresses,
 * are tested on their own.
 */
#include "data/catalogfixture.h"
#include "platform/printing/richtext.h"
#include "print/textlists.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace print;

namespace {

// One string per block, so a blank line in a list appears as its own item, either empty or a
// single space.
QStringList linesOf(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// Returns the first block whose whole text matches, or an invalid block when none does.
QTextBlock blockWith(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text() == text)
            return b;
    return {};
}

struct Format
{
    double points;
    bool bold;
    QList<double> tabs;   // points
};

Format formatOf(const QTextBlock& block)
{
    Format f{};
    // An empty block has no fragment, so its format is taken from the block's char format instead.
    const QTextCharFormat chars = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
    f.points = chars.fontPointSize();
    // Any weight from DemiBold up counts as bold.
    f.bold = chars.fontWeight() >= QFont::DemiBold;
    for (const QTextOption::Tab& t : block.blockFormat().tabPositions())
        f.tabs << qRound(t.position / layoutUnitsPerPoint);
    return f;
}

} // namespace

TEST(TextListPieces, PaddingNeverCuts)
{
    EXPECT_EQ(padded("Rex", 15), "Rex            ");
    // A text longer than the width comes back whole.
    EXPECT_EQ(padded("Bartholomew-Fitzgerald-Hughes", 15), "Bartholomew-Fitzgerald-Hughes");
    EXPECT_EQ(padded("", 5), "     ");
}

TEST(TextListPieces, AddressesForCopy)
{
    EXPECT_EQ(addressesForCopy({"a@x.org", "b@y.org"}), "a@x.org, b@y.org");
    EXPECT_EQ(addressesForCopy({}), "");
}

class TextListTest : public TrialTest
{
protected:
    // Adds an entry with only the names set, then sets extra fields in a second edit and post and
    // marks deletion after it; returns the new record number.
    quint32 entry(const QString& first, const QString& last, FieldValues more = {}, bool deleted = false)
    {
        addEntry({{"first", first}, {"last", last}}, false);
        dmod.TzDbf1.edit();
        for (const auto& [field, value] : more)
            dmod.TzDbf1.setText(field, value);
        EXPECT_TRUE(dmod.TzDbf1.post());
        if (deleted)
            dmod.TzDbf1.setDeleted(true);
        return dmod.TzDbf1.recNo();
    }
    // Each call gives a new scan cursor over the entries, on the NAME tag unless another is named.
    xbase::ScanCursor cursor(const QString& tag = QStringLiteral("NAME"))
    {
        xbase::ScanCursor c = dmod.TzDbf1.scan();
        c.setCurrentTag(tag);
        return c;
    }
    QTextDocument doc;
};

TEST_F(TextListTest, OwnersAndEmailAddresses)
{
    entry("Jane", "Doe", {{"call_name", "Rex"}, {"email", "jane@example.com"}});
    entry("Al", "Zed", {{"call_name", "Bartholomew-Fitz"}, {"email", "al@example.com"}});
    entry("Cy", "Xu", {{"call_name", "Gone"}}, true);
    xbase::ScanCursor c = cursor();
    // The deleted entry is neither counted nor listed, giving 2.
    EXPECT_EQ(buildOwnersEmailList(doc, c), 2);
    // In this list the call name column is cut to 15 characters, so Bartholomew-Fitz becomes
    // Bartholomew-Fit, and the owner name is padded to 35.
    EXPECT_EQ(linesOf(doc), QStringList({" ", "Entries by Owners with Email Addresses", " ",
                                         "Call Name      \tOwner                              \tEmail", " ",
                                         "Rex            \tJane Doe                           \tjane@example.com",
                                         "Bartholomew-Fit\tAl Zed                             \tal@example.com"}));
    const Format heading = formatOf(blockWith(doc, "Entries by Owners with Email Addresses"));
    EXPECT_EQ(heading.points, 10);
    EXPECT_TRUE(heading.bold);
    const Format body = formatOf(doc.lastBlock());
    EXPECT_EQ(body.points, 8);
    EXPECT_FALSE(body.bold);
    // Body tab stops sit at 100, 150, 250, 300 and 350 points.
    EXPECT_EQ(body.tabs, QList<double>({100, 150, 250, 300, 350}));
}

TEST_F(TextListTest, EmailStringGroupsOfTwenty)
{
    for (int i = 0; i < 45; ++i)
        entry("Pat", QStringLiteral("Owner%1").arg(i, 2, 10, QLatin1Char('0')),
              {{"email", QStringLiteral("p%1@example.com").arg(i)}});
    xbase::ScanCursor c = cursor();
    const QStringList addresses = buildEmailString(doc, c, EmailSource::Entries);
    EXPECT_EQ(addresses.size(), 45);
    const QStringList lines = linesOf(doc);
    // Four heading lines, plus groups of 20, 20 and 5 with a single-space line between groups,
    // give 9 lines.
    ASSERT_EQ(lines.size(), 4 + 5);
    EXPECT_EQ(lines.mid(0, 4), QStringList({"Email Addresses in Show Database", "",
                                            "Addresses are separated by a comma and can be copied directly into the "
                                            "SEND TO field of an email.  Now split into groups of 20.",
                                            " "}));
    // Every address is followed by a comma, so a group of 20 holds 20 commas.
    EXPECT_EQ(lines[4].count(','), 20);
    EXPECT_TRUE(lines[4].startsWith("p0@example.com,p1@example.com,"));
    EXPECT_TRUE(lines[4].endsWith("p19@example.com,"));
    EXPECT_EQ(lines[5], " ");
    EXPECT_EQ(lines[6].count(','), 20);
    EXPECT_EQ(lines[7], " ");
    EXPECT_EQ(lines[8], "p40@example.com,p41@example.com,p42@example.com,p43@example.com,p44@example.com,");
}

TEST_F(TextListTest, EmailStringTakesAnOwnerOnceAndSkipsBlankAddresses)
{
    entry("Jane", "Doe", {{"email", "jane@example.com"}});
    // A second record under the same owner name adds nothing, even with a different address.
    entry("Jane", "Doe", {{"email", "other@example.com"}});
    entry("Bob", "Eve", {});
    entry("Bob", "Eve", {{"email", "bob@example.com"}});
    entry("Cy", "Fox", {{"email", "cy@example.com"}});
    // A deleted entry's address is left out.
    entry("Di", "Gay", {{"email", "di@example.com"}}, true);
    xbase::ScanCursor c = cursor();
    const QStringList addresses = buildEmailString(doc, c, EmailSource::Entries);
    // Bob's first record has no address: he still counts as the owner just taken.
    EXPECT_EQ(addresses, QStringList({"jane@example.com", "cy@example.com"}));
    // The document line keeps a comma after each address, while addressesForCopy joins with a
    // comma and a space and adds none at the end.
    EXPECT_EQ(linesOf(doc).last(), "jane@example.com,cy@example.com,");
    EXPECT_FALSE(linesOf(doc).last().contains(",,"));
    EXPECT_EQ(addressesForCopy(addresses), "jane@example.com, cy@example.com");
}

TEST_F(TextListTest, EmailStringFromTheMailingList)
{
    dmod.OpenMail();
    appendRow(dmod.Mail, {{"first", "Ann"}, {"last", "Archer"}, {"email", "ann@example.com"}});
    xbase::ScanCursor c = dmod.Mail.scan();
    c.setCurrentTag("NAME");
    EXPECT_EQ(buildEmailString(doc, c, EmailSource::MailingList), QStringList({"ann@example.com"}));
    const QStringList lines = linesOf(doc);
    // With the mailing list as source there is no title and blank line, so the explanation line
    // comes first.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Addresses are separated by a comma"));
    EXPECT_EQ(lines[2], "ann@example.com,");
}

TEST_F(TextListTest, ConfirmationsSentAndNotSentCountDeletedOnes)
{
    entry("Jane", "Doe", {{"armband", "1204"}, {"call_name", "Rex"}, {"emailsent", "T"}});
    entry("Al", "Zed", {{"armband", "1300"}, {"call_name", "Ace"}, {"emailsent", "T"}}, true);
    entry("Bo", "Young", {{"armband", "1400"}, {"call_name", "Bo"}});
    {
        xbase::ScanCursor c = cursor("ARMBAND");
        // Confirmations count deleted entries too, so the two sent ones, one deleted, give 2, and
        // both are listed in armband order.
        EXPECT_EQ(buildConfirmationList(doc, c, true), 2);
        const QStringList lines = linesOf(doc);
        // Names are padded to 30 characters and armbands to 8 before each tab.
        EXPECT_EQ(lines, QStringList({"Confirmations Sent Via Email Listing      ***  Total = 2  ***", " ", " ",
                                      "Full Name\tArmband #\tDog's Name", " ",
                                      "Jane Doe                      \t1204    \tRex",
                                      "Al Zed                        \t1300    \tAce"}));
        EXPECT_EQ(formatOf(doc.firstBlock()).points, 12);
        EXPECT_TRUE(formatOf(doc.firstBlock()).bold);
        const Format columns = formatOf(blockWith(doc, "Full Name\tArmband #\tDog's Name"));
        EXPECT_EQ(columns.points, 10);
        EXPECT_TRUE(columns.bold);
        EXPECT_EQ(columns.tabs, QList<double>({200, 255, 325}));
        EXPECT_FALSE(formatOf(doc.lastBlock()).bold);
    }
    QTextDocument notSent;
    xbase::ScanCursor c = cursor("ARMBAND");
    EXPECT_EQ(buildConfirmationList(notSent, c, false), 1);
    EXPECT_EQ(linesOf(notSent).first(), "Confirmations NOT Sent Via Email Listing      ***  Total = 1  ***");
    EXPECT_EQ(linesOf(notSent).last(), "Bo Young                      \t1400    \tBo");
}

TEST_F(TextListTest, AnEmptyTableGivesHeadingsOnly)
{
    xbase::ScanCursor c = cursor();
    // With no rows, each list keeps only its headings and returns 0.
    EXPECT_EQ(buildConfirmationList(doc, c, true), 0);
    EXPECT_EQ(linesOf(doc), QStringList({"Confirmations Sent Via Email Listing      ***  Total = 0  ***", " ", " ",
                                         "Full Name\tArmband #\tDog's Name"}));
    QTextDocument volunteers;
    EXPECT_EQ(buildVolunteerList(volunteers, c), 0);
    EXPECT_EQ(linesOf(volunteers),
              QStringList({"Volunteer Workers        ***  Total = 0  ***", " ", " ", "Full Name\tArmband #"}));
    QTextDocument notes;
    EXPECT_EQ(buildNotesList(notes, c), 0);
    EXPECT_EQ(linesOf(notes), QStringList({"Special Notes in Database", " ", "Full Name\tArmband # + Printit\t            Note"}));
}

TEST_F(TextListTest, ADeletedVolunteerIsCountedButNotAnOwner)
{
    entry("Jane", "Doe", {{"armband", "1204"}, {"volunteer", "T"}});
    entry("Al", "Zed", {{"armband", "1300"}, {"volunteer", "T"}}, true);
    entry("Bo", "Young", {{"armband", "1400"}});
    xbase::ScanCursor c = cursor("ARMBAND");
    // The deleted volunteer is counted and listed here, while the owners list built below leaves
    // it out.
    EXPECT_EQ(buildVolunteerList(doc, c), 2);
    // Each volunteer line ends with the armband and one trailing space.
    EXPECT_EQ(linesOf(doc), QStringList({"Volunteer Workers        ***  Total = 2  ***", " ", " ", "Full Name\tArmband #",
                                         " ", "Jane Doe                      \t1204 ", "Al Zed                        \t1300 "}));
    EXPECT_EQ(formatOf(doc.firstBlock()).points, 14);
    const Format columns = formatOf(blockWith(doc, "Full Name\tArmband #"));
    EXPECT_EQ(columns.points, 12);
    // The volunteer list has its own sizes: a 14 point title and 12 point columns with stops at
    // 225, 275 and 325.
    EXPECT_EQ(columns.tabs, QList<double>({225, 275, 325}));
    QTextDocument owners;
    xbase::ScanCursor n = cursor();
    EXPECT_EQ(buildOwnersEmailList(owners, n), 2);
    EXPECT_FALSE(owners.toPlainText().contains("Al Zed"));
}

TEST_F(TextListTest, SpecialNotesWithPrintIt)
{
    entry("Jane", "Doe", {{"armband", "1204"}, {"notes", "Needs a crate spot   "}, {"printit", "T"}});
    entry("Al", "Zed", {{"armband", "1300"}, {"notes", "Late arrival"}}, true);
    entry("Bo", "Young", {{"armband", "1400"}});
    xbase::ScanCursor c = cursor("ARMBAND");
    // Entries with a note are listed whether deleted or not; the one without a note is left out.
    EXPECT_EQ(buildNotesList(doc, c), 2);
    // A printit of T shows as Yes and an unset one as No, trailing blanks in the note are dropped,
    // and each note line is followed by a single-space line.
    EXPECT_EQ(linesOf(doc).mid(3), QStringList({" ", "Jane Doe                      \t1204 + Yes\tNeeds a crate spot", " ",
                                                "Al Zed                        \t1300 + No\tLate arrival", " "}));
    const Format columns = formatOf(blockWith(doc, "Full Name\tArmband # + Printit\t            Note"));
    EXPECT_EQ(columns.tabs, QList<double>({200, 275, 350}));
}
