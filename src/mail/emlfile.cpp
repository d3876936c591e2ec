/*
 * Writes a message as a MIME e-mail file. saveEml reads each attachment's bytes, picks a random
 * boundary and passes everything, with uniquely named attachments, to buildEml, which uses the
 * helpers below to encode the headers, the body and the attachment parts. The finished bytes are
 * written into a new send folder under the mail folder first, and only then copied to the chosen
 * path with verifiedCopy.
 */
#include "mail/emlfile.h"

#include "mail/attachmentcopies.h"
#include "platform/system/fileops.h"
#include "platform/system/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// MIME needs CR LF line ends, so every header line and every encoded line ends with this.
const QByteArray kCrLf("\r\n");

// True only when every character is printable ASCII (32 to 126). A tab, a line break or any
// non-ASCII letter makes it false, so that text gets encoded. An empty string counts as plain.
bool isPlainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

// A header word: as it is when plain ASCII, else RFC 2047 base64 in UTF-8.
QByteArray headerText(const QString& text)
{
    if (isPlainAscii(text))
        return text.toLatin1();
    // The whole text becomes one encoded word and is never split, so "Café" becomes
    // =?UTF-8?B?...?= holding the base64 of its UTF-8 bytes.
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// A blank name gives the bare address alone. A plain ASCII name is quoted with escapes, so Ann "A"
// gives "Ann \"A\"" <a@b>. Any other name becomes an encoded word placed before the address.
QByteArray mailbox(const QString& name, const QString& address)
{
    const QByteArray addr = bareAddress(address).toUtf8();
    if (name.trimmed().isEmpty())
        return addr;
    QString quoted = name.trimmed();
    if (isPlainAscii(quoted)) {
        // Backslashes are doubled before quotes are escaped, so the backslashes added for the
        // quotes are not doubled again.
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return '"' + quoted.toLatin1() + "\" <" + addr + '>';
    }
    return headerText(quoted) + " <" + addr + '>';
}

// "Name <addr>" recipients keep their name; a bare address stays bare.
QByteArray recipient(const QString& text)
{
    const QString address = bareAddress(text);
    // angle <= 0 covers both no bracket at all and a bracket at the very start, as in "<a@b>".
    // Either way only the address is written, with no name.
    const qsizetype angle = text.indexOf(QLatin1Char('<'));
    if (angle <= 0)
        return address.toUtf8();
    return mailbox(text.left(angle), address);
}

// Joins the recipients of one kind with ", " in list order. When there are none the result is
// empty, and buildEml's header lambda then leaves the header out.
QByteArray recipientList(const MailMessage& message, RecipientKind kind)
{
    QList<QByteArray> items;
    for (const MailRecipient& r : message.recipients)
        if (r.kind == kind)
            items.append(recipient(r.address));
    return items.join(", ");
}

// Base64 text is cut into lines of 76 characters, each ending in CR LF. A 100-byte file gives 136
// characters, so one line of 76 and one of 60. Empty input gives empty output.
QByteArray base64Lines(const QByteArray& bytes)
{
    const QByteArray all = bytes.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < all.size(); i += 76)
        out += all.mid(i, 76) + kCrLf;
    return out;
}

// filename="..." for plain names, RFC 2231 filename*=UTF-8''... otherwise.
QByteArray fileNameParameter(const char* key, const QString& name)
{
    // Quotes and backslashes would need escaping inside the quoted form. Names holding them
    // therefore take the percent-encoded RFC 2231 form, as any non-ASCII name does.
    if (isPlainAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\')))
        return QByteArray(key) + "=\"" + name.toLatin1() + '"';
    return QByteArray(key) + "*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

QByteArray crLfText(const QString& text)
{
    QString normal = text;
    // CR LF is folded to LF first and a lone CR second. Doing it the other way round would turn
    // each CR LF into two line ends; in this order every line end becomes exactly one CR LF.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.toUtf8().replace('\n', kCrLf);
}

} // namespace

// The header lambda skips empty values, but Subject is always written, even when empty. The body
// is sent as base64 too, so any UTF-8 text and long lines pass unchanged. Attachments pair with
// contents by index, and a missing entry gives an empty part, not an error.
QByteArray buildEml(const MailMessage& message, const QList<QByteArray>& contents, const QDateTime& date,
                    const QByteArray& boundary)
{
    QByteArray out;
    const auto header = [&](const char* name, const QByteArray& value) {
        if (!value.isEmpty())
            out += QByteArray(name) + ": " + value + kCrLf;
    };
    if (!message.senderAddress.trimmed().isEmpty())
        header("From", mailbox(message.senderName, message.senderAddress));
    header("To", recipientList(message, RecipientKind::To));
    header("Cc", recipientList(message, RecipientKind::Cc));
    header("Bcc", recipientList(message, RecipientKind::Bcc));
    out += "Subject: " + headerText(message.subject) + kCrLf;
    header("Date", date.toString(Qt::RFC2822Date).toLatin1());
    // Marks the message as not yet sent, so it opens as a draft.
    header("X-Unsent", "1");
    header("MIME-Version", "1.0");
    header("Content-Type", "multipart/mixed; boundary=\"" + boundary + '"');
    // The blank line ends the headers. The line after it is only for readers that do not
    // understand MIME.
    out += kCrLf;
    out += "This is a multi-part message in MIME format." + kCrLf;

    out += "--" + boundary + kCrLf;
    out += "Content-Type: text/plain; charset=UTF-8" + kCrLf;
    out += "Content-Transfer-Encoding: base64" + kCrLf + kCrLf;
    out += base64Lines(crLfText(message.body));

    for (qsizetype i = 0; i < message.attachments.size(); ++i) {
        const QString& name = message.attachments[i].name;
        out += "--" + boundary + kCrLf;
        out += "Content-Type: application/octet-stream; " + fileNameParameter("name", name) + kCrLf;
        out += "Content-Disposition: attachment; " + fileNameParameter("filename", name) + kCrLf;
        out += "Content-Transfer-Encoding: base64" + kCrLf + kCrLf;
        out += base64Lines(i < contents.size() ? contents[i] : QByteArray());
    }
    // The boundary with a trailing "--" closes the last part.
    out += "--" + boundary + "--" + kCrLf;
    return out;
}

// Works on a copy of the message whose display names are made unique. All attachments are read
// before any folder is made, so an unreadable file fails with nothing created. error is set only
// on failure.
bool saveEml(const MailMessage& message, const QString& path, const QString& mailFolder, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QList<QByteArray> contents;
    MailMessage named = message;
    named.attachments = uniquelyNamed(message.attachments);
    for (const MailAttachment& a : named.attachments) {
        QFile file(a.path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QDir::toNativeSeparators(a.path) + QStringLiteral(": ") + file.errorString());
        contents.append(file.readAll());
    }
    // The same moment is used for both the Date header and the send folder's name.
    const QDateTime now = QDateTime::currentDateTime();
    // Base64 never contains a hyphen, so no encoded line can match a boundary that has one in its
    // prefix.
    const QByteArray boundary = "velmora-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    const QString folder = newSendFolder(mailFolder, now);
    if (folder.isEmpty())
        return fail(QStringLiteral("Cannot create a folder in ") + QDir::toNativeSeparators(mailFolder));
    // The draft keeps the chosen file name inside the send folder, and verifiedCopy then puts it
    // at path.
    const QString draft = QDir(folder).filePath(QFileInfo(path).fileName());
    QString why;
    if (!replaceFileContents(draft, buildEml(named, contents, now, boundary), &why))
        return fail(why);
    if (!verifiedCopy(draft, path, &why))
        return fail(why);
    return true;
}
