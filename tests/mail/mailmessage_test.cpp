/*
 * Tests the plain helpers of the mail message layer: how a recipient line's prefix sets its kind,
 * how an address is cut out of angle brackets, how missing attachment names are filled in, and how
 * numbered mail error codes become text.
 */
#include "mail/mailmessage.h"

#include <gtest/gtest.h>

namespace {

TEST(MailRecipients, PrefixDecidesTheKind)
{
    struct Case
    {
        const char* line;
        RecipientKind kind;
        const char* address;   // nullptr: the line gives no recipient
    };
    const Case cases[] = {
        {"cc:x@example.org", RecipientKind::Cc, "x@example.org"},
        {"BCC: y@example.org", RecipientKind::Bcc, "y@example.org"},
        {"Bcc:Ann Lee <ann@example.org>", RecipientKind::Bcc, "Ann Lee <ann@example.org>"},
        {"Cc:", RecipientKind::Cc, nullptr},
        {"  plain@example.org  ", RecipientKind::To, "plain@example.org"},
        {"   ", RecipientKind::To, nullptr},
        {"", RecipientKind::To, nullptr},
        {"ccx@example.org", RecipientKind::To, "ccx@example.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QList<MailRecipient> r = parseRecipients({QString::fromUtf8(c.line)});
        if (!c.address) {
            EXPECT_TRUE(r.isEmpty());
            continue;
        }
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].kind, c.kind);
        EXPECT_EQ(r[0].address, QString::fromUtf8(c.address));
    }
}

TEST(MailRecipients, BareAddress)
{
    // bareAddress keeps what lies inside angle brackets and trims spaces whether or not brackets
    // are present.
    EXPECT_EQ(bareAddress(QStringLiteral("Name<a@b.org>")), QStringLiteral("a@b.org"));
    EXPECT_EQ(bareAddress(QStringLiteral("Name <a@b.org> ")), QStringLiteral("a@b.org"));
    EXPECT_EQ(bareAddress(QStringLiteral(" a@b.org ")), QStringLiteral("a@b.org"));
}

TEST(MailAttachments, MissingNamesTakeTheFileName)
{
    // Two paths but one name: the second attachment falls back to its own file name.
    const QList<MailAttachment> a = namedAttachments({QStringLiteral("/t/one.dbf"), QStringLiteral("/t/two.dbf")},
                                                     {QStringLiteral("Results.dbf")});
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].name, QStringLiteral("Results.dbf"));
    EXPECT_EQ(a[1].name, QStringLiteral("two.dbf"));
}

TEST(MailErrors, TextsAndMessage)
{
    EXPECT_EQ(mailErrorText(1), QStringLiteral("User cancelled request"));
    EXPECT_EQ(mailErrorText(18), QStringLiteral("Text too large."));
    EXPECT_EQ(mailErrorText(26), QStringLiteral("Not supported"));
    // Codes missing from the table, whether a gap like 7, one past the top like 27, or a negative,
    // give "Unknown Error Code: N".
    EXPECT_EQ(mailErrorText(7), QStringLiteral("Unknown Error Code: 7"));
    EXPECT_EQ(mailErrorText(27), QStringLiteral("Unknown Error Code: 27"));
    EXPECT_EQ(mailErrorText(-1), QStringLiteral("Unknown Error Code: -1"));
    // mailErrorMessage puts "MAPI Error N: " before the text for that code.
    EXPECT_EQ(mailErrorMessage(4), QStringLiteral("MAPI Error 4: Disk full"));
}

} // namespace
