/*
 * Drives TMAPIMail::Send in tests where a RecordingTransport is created first and the handed-over
 * message and attachment contents are read back from it. MailTest points the program folders at a
 * temporary folder and creates its pgmdata folder before each test. The tests check that
 * attachments are copied into a send folder under mailFolder and renamed to their display names,
 * and that repeated names get numbered. They also check that a missing file or a transport code
 * becomes LastError, that old send folders are removed when a new one is made, and that a send
 * with no recording transport fails the test.
 */
#include "mail/attachmentcopies.h"
#include "mail/mailtransport.h"
#include "mail/mapimail.h"
#include "platform/system/programfolders.h"
#include "support/recordingtransport.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// ASSERT_TRUE returns only from this helper, so a failed open records a failure but the calling
// test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class MailTest : public ::testing::Test
{
protected:
    // Members initialise in declaration order, so t exists before folders is built from t.path().
    MailTest() : folders(t.path()) { ProgramFolders::setCurrent(folders); QDir().mkpath(t.file("pgmdata")); }

    TempFolder t;
    ProgramFolders folders;
};

TEST_F(MailTest, SendHandsOverCopiesUnderTheirDisplayNames)
{
    // 13 bytes with a NUL in the middle, so a copy that stopped at the NUL would not match.
    writeFile(t.file("a.dbf"), QByteArray("results\0bytes", 13));
    writeFile(t.file("b.dbf"), "course times");
    TMAPIMail mail;
    mail.Subject = QStringLiteral("Results for Club");
    mail.Recipients = {QStringLiteral("results@agx.example"), QStringLiteral("CC: me@club.example")};
    mail.Attachments = {t.file("a.dbf"), t.file("b.dbf")};
    // One name for two attachments, so the second keeps its file name b.dbf.
    mail.AttachmentNames = {QStringLiteral("Results.dbf")};

    RecordingTransport transport;
    ASSERT_TRUE(mail.Send());
    EXPECT_EQ(mail.LastError(), 0);
    ASSERT_EQ(transport.sent().size(), 1);
    const MailMessage& sent = transport.sent()[0].message;
    ASSERT_EQ(sent.recipients.size(), 2);
    EXPECT_EQ(sent.recipients[1].kind, RecipientKind::Cc);
    ASSERT_EQ(sent.attachments.size(), 2);
    EXPECT_EQ(sent.attachments[0].name, QStringLiteral("Results.dbf"));
    EXPECT_EQ(sent.attachments[1].name, QStringLiteral("b.dbf"));
    // Each copy is named after its display name and sits directly in AttachmentFolder, which lies
    // under mailFolder.
    for (const MailAttachment& a : sent.attachments) {
        EXPECT_EQ(QFileInfo(a.path).fileName(), a.name);
        EXPECT_EQ(QFileInfo(a.path).absolutePath(), QFileInfo(mail.AttachmentFolder()).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(a.path).absolutePath().startsWith(QFileInfo(TMAPIMail::mailFolder()).absoluteFilePath()));
    }
    EXPECT_EQ(transport.sent()[0].contents[0], readFile(t.file("a.dbf")));
    EXPECT_EQ(transport.sent()[0].contents[1], readFile(t.file("b.dbf")));
    // The copy keeps the original's modification time.
    EXPECT_EQ(QFileInfo(sent.attachments[0].path).lastModified(), QFileInfo(t.file("a.dbf")).lastModified());

    // Changing the original afterwards leaves the copy the mail program reads alone.
    writeFile(t.file("a.dbf"), "changed later");
    EXPECT_EQ(readFile(sent.attachments[0].path), QByteArray("results\0bytes", 13));
}

TEST_F(MailTest, TwoAttachmentsWithOneNameBothGetThere)
{
    QDir().mkpath(t.file("x"));
    writeFile(t.file("Results.dbf"), "one");
    writeFile(t.file("x/Results.dbf"), "two");
    TMAPIMail mail;
    mail.Attachments = {t.file("Results.dbf"), t.file("x/Results.dbf")};
    RecordingTransport transport;
    ASSERT_TRUE(mail.Send());
    const QList<MailAttachment>& a = transport.sent()[0].message.attachments;
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].name, QStringLiteral("Results.dbf"));
    // The second file has the same name, so its display name gets " (2)" before the extension, and
    // each copy still holds its own bytes.
    EXPECT_EQ(a[1].name, QStringLiteral("Results (2).dbf"));
    EXPECT_EQ(readFile(a[0].path), "one");
    EXPECT_EQ(readFile(a[1].path), "two");
}

// A missing attachment stops Send before the transport is reached and leaves LastError at 11.
TEST_F(MailTest, MissingAttachmentIsElevenAndNothingSent)
{
    TMAPIMail mail;
    mail.Attachments = {t.file("gone.dbf")};
    RecordingTransport transport;
    EXPECT_FALSE(mail.Send());
    EXPECT_EQ(mail.LastError(), 11);
    EXPECT_TRUE(transport.sent().isEmpty());
}

// A nonzero transport result makes Send return false and becomes LastError; AttachmentFolder stays
// empty for this send without attachments.
TEST_F(MailTest, TransportCodeIsTheResult)
{
    TMAPIMail mail;
    mail.Recipients = {QStringLiteral("a@b.example")};
    RecordingTransport transport;
    transport.setResult(4);
    EXPECT_FALSE(mail.Send());
    EXPECT_EQ(mail.LastError(), 4);
    EXPECT_TRUE(mail.AttachmentFolder().isEmpty());
}

TEST_F(MailTest, OldSendFoldersGoWhenANewOneIsMade)
{
    const QString root = TMAPIMail::mailFolder();
    QDir().mkpath(root + "old");
    QDir().mkpath(root + "recent");
    // Sets a folder's access and modification times, the two timespec entries, to the given number
    // of days ago.
    const auto age = [&](const QString& name, int days) {
        const time_t when = time(nullptr) - days * 24 * 3600;
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(root + name).constData(), times, 0), 0);
    };
    // 15 days and 13 days lie on either side of the age at which newSendFolder removes older send
    // folders while making a new one.
    age("old", 15);
    age("recent", 13);
    const QString made = newSendFolder(root, QDateTime::currentDateTime());
    EXPECT_FALSE(made.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + "old"));
    EXPECT_TRUE(QFileInfo::exists(root + "recent"));
    EXPECT_NE(newSendFolder(root, QDateTime::currentDateTime()), made);   // same second, a folder of its own
}

// With no RecordingTransport, the current transport turns send and openFolder into non-fatal test
// failures with these messages.
TEST(MailTestMain, AnUnexpectedSendFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(MailTransport::current().send(MailMessage{}), "A mail was sent that no test expected");
    EXPECT_NONFATAL_FAILURE(MailTransport::current().openFolder("/tmp"), "A folder was opened that no test expected");
}

TEST(MailNames, UniqueAndSafe)
{
    // Names clash without regard to case: "r.DBF" meets "R.dbf" and becomes "r (2).DBF", and the
    // third "R.dbf" becomes "R (3).dbf". Slashes become underscores so the name holds no folder
    // separator, and an empty name becomes "attachment".
    const QList<MailAttachment> named = uniquelyNamed({{"/a", "R.dbf"}, {"/b", "r.DBF"}, {"/c", "../x/y"}, {"/d", "R.dbf"}, {"/e", ""}});
    QStringList names;
    for (const MailAttachment& a : named)
        names << a.name;
    EXPECT_EQ(names, (QStringList{"R.dbf", "r (2).DBF", ".._x_y", "R (3).dbf", "attachment"}));
}

} // namespace
