/*
 * Checks the EML writer by building messages with buildEml or saveEml and reading them back with
 * the small MIME reader defined here. parse splits the text at the first blank line into top-level
 * headers and takes the boundary from Content-Type. It then gathers each part between boundary
 * lines and base64-decodes its body. The tests compare headers and decoded bodies with what went
 * in, covering binary attachment bytes, CRLF line ends, an encoded subject, repeated attachment
 * names and a save into a missing folder.
 */
#include "mail/emlfile.h"
#include "mail/mapimail.h"
#include "platform/system/programfolders.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Just enough of a MIME reader to read back what buildEml writes.
struct Part
{
    QMap<QByteArray, QByteArray> headers;   // lower-case names
    QByteArray body;
};

// Splits a header block at LF, drops a trailing CR, and keeps each line with a colon after at
// least one character, lower-casing the name and trimming the value, so "Subject: S" gives subject
// -> S; lines without a colon, such as folded continuations, are ignored and a repeated name keeps
// its last value.
QMap<QByteArray, QByteArray> parseHeaders(const QByteArray& block)
{
    QMap<QByteArray, QByteArray> h;
    for (const QByteArray& line : block.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        const qsizetype colon = l.indexOf(':');
        // colon is -1 for a line with no colon and 0 for one that starts with it, so both are
        // skipped.
        if (colon > 0)
            h.insert(l.left(colon).toLower(), l.mid(colon + 1).trimmed());
    }
    return h;
}

struct Parsed
{
    QMap<QByteArray, QByteArray> headers;
    QList<Part> parts;
};

Parsed parse(const QByteArray& eml)
{
    Parsed p;
    // The first CRLF CRLF ends the top-level headers; the body starts four bytes after it.
    const qsizetype end = eml.indexOf("\r\n\r\n");
    p.headers = parseHeaders(eml.left(end));
    const QByteArray type = p.headers.value("content-type");
    // Takes the text after boundary=" and drops one trailing character for the closing quote, so
    // 'multipart/mixed; boundary="B"' gives "--B"; this assumes the quoted boundary ends the
    // header value.
    const QByteArray boundary = "--" + type.mid(type.indexOf("boundary=\"") + 10).chopped(1);
    const QList<QByteArray> chunks = eml.mid(end + 4).split('\n');
    QByteArray current;
    bool inPart = false;
    // Closes the part gathered so far, if any: its headers end at the first blank line and the
    // rest is base64-decoded, with the CR and LF between encoded lines skipped by the decoder;
    // text before the first boundary is dropped because inPart starts false.
    const auto finish = [&] {
        if (!inPart)
            return;
        const qsizetype split = current.indexOf("\r\n\r\n");
        p.parts.append({parseHeaders(current.left(split)), QByteArray::fromBase64(current.mid(split + 4))});
    };
    for (const QByteArray& raw : chunks) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        // A plain boundary opens a new part; the closing form with "--" ends the last part and
        // leaves inPart false, so any epilogue after it is discarded.
        if (line == boundary || line == boundary + "--") {
            finish();
            current.clear();
            inPart = line == boundary;
            continue;
        }
        // raw still holds its CR, so the gathered part keeps the CRLF CRLF that finish looks for.
        current += raw + '\n';
    }
    return p;
}

TEST(Eml, ReadsBackHeadersBodyAndAttachments)
{
    MailMessage m;
    m.subject = QStringLiteral("Results for Club Été");
    m.body = QStringLiteral("Show Results from Club\r\nFiles Attached are:");
    m.senderName = QStringLiteral("Pat Secretary");
    m.senderAddress = QStringLiteral("pat@club.example");
    m.recipients = parseRecipients({QStringLiteral("AGX <results@agx.example>"), QStringLiteral("cc:c@x.example"),
                                    QStringLiteral("BCC:b@x.example")});
    m.attachments = {{"/x/a.dbf", "12052026ResultsHP.dbf"}, {"/x/b.dbf", "Updates.dbf"}};
    QByteArray dbf;
    // i*7 mod 256 runs through all 256 byte values because 7 and 256 share no factor, so the
    // attachment holds NUL, CR and LF bytes that must survive base64 unchanged.
    for (int i = 0; i < 3000; ++i)
        dbf += char(i * 7 % 256);
    const QDateTime date(QDate(2026, 12, 13), QTime(5, 0), QTimeZone::utc());
    // Attachment contents go in beside the message in attachment order, and the boundary is fixed
    // so the output is predictable.
    const QByteArray eml = buildEml(m, {dbf, QByteArray("\x03\0\r\n", 4)}, date, "BOUNDARY1");

    // Each line except the empty piece after the final LF must end in CR, so the whole message
    // uses CRLF.
    for (const QByteArray& line : eml.split('\n')) {
        if (!line.isEmpty()) {
            EXPECT_TRUE(line.endsWith('\r')) << line.constData();
        }
    }
    const Parsed p = parse(eml);
    EXPECT_EQ(p.headers.value("from"), "\"Pat Secretary\" <pat@club.example>");
    EXPECT_EQ(p.headers.value("to"), "\"AGX\" <results@agx.example>");
    EXPECT_EQ(p.headers.value("cc"), "c@x.example");
    EXPECT_EQ(p.headers.value("bcc"), "b@x.example");
    // The non-ASCII subject is expected as a single UTF-8 base64 encoded word.
    EXPECT_EQ(p.headers.value("subject"), "=?UTF-8?B?" + QStringLiteral("Results for Club Été").toUtf8().toBase64() + "?=");
    EXPECT_EQ(p.headers.value("date"), "13 Dec 2026 05:00:00 +0000");
    EXPECT_EQ(p.headers.value("x-unsent"), "1");
    // The text body is the first part, so two attachments give three parts.
    ASSERT_EQ(p.parts.size(), 3);
    EXPECT_EQ(p.parts[0].headers.value("content-type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(p.parts[0].body, "Show Results from Club\r\nFiles Attached are:");
    EXPECT_EQ(p.parts[1].headers.value("content-disposition"), "attachment; filename=\"12052026ResultsHP.dbf\"");
    EXPECT_EQ(p.parts[1].body, dbf);
    EXPECT_EQ(p.parts[2].headers.value("content-disposition"), "attachment; filename=\"Updates.dbf\"");
    EXPECT_EQ(p.parts[2].body, QByteArray("\x03\0\r\n", 4));
}

TEST(Eml, NoSenderNoFromLine)
{
    // An empty message gets no From header but is still marked X-Unsent.
    const QByteArray eml = buildEml(MailMessage{}, {}, QDateTime::currentDateTime(), "B");
    EXPECT_FALSE(eml.contains("From:"));
    EXPECT_TRUE(eml.contains("X-Unsent: 1\r\n"));
}

// saveEml reads the attachment files from disk; the same file attached twice under one name has
// the second renamed with a " (2)" suffix.
TEST(Eml, SavedFileHoldsEveryAttachment)
{
    TempFolder t;
    ProgramFolders folders(t.path());
    // The program folders must point at the temporary folder before mailFolder is asked for.
    ProgramFolders::setCurrent(folders);
    QFile a(t.file("a.dbf"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    // The explicit length keeps the trailing NUL, which a C string would cut off.
    a.write(QByteArray("\x03table\0", 7));
    a.close();
    MailMessage m;
    m.subject = QStringLiteral("S");
    m.attachments = {{t.file("a.dbf"), "Results.dbf"}, {t.file("a.dbf"), "Results.dbf"}};
    QDir().mkpath(t.file("out"));
    QString error;
    ASSERT_TRUE(saveEml(m, t.file("out/Results.eml"), TMAPIMail::mailFolder(), &error)) << error.toStdString();
    QFile saved(t.file("out/Results.eml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const Parsed p = parse(saved.readAll());
    ASSERT_EQ(p.parts.size(), 3);
    EXPECT_EQ(p.parts[1].body, QByteArray("\x03table\0", 7));
    EXPECT_EQ(p.parts[2].headers.value("content-disposition"), "attachment; filename=\"Results (2).dbf\"");

    // A target in a missing folder makes saveEml return false and put a message naming the file
    // into error.
    EXPECT_FALSE(saveEml(m, t.file("no/such/folder/x.eml"), TMAPIMail::mailFolder(), &error));
    EXPECT_TRUE(error.contains("x.eml"));
}

} // namespace
