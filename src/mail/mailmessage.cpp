/*
 * Turns the mail component's string properties into the parts of a MailMessage and gives texts for
 * mail result codes. parseRecipients and namedAttachments build the two lists, and bareAddress
 * strips a display name. mailErrorMessage wraps the text that mailErrorText looks up by code.
 */
#include "mail/mailmessage.h"

#include <QFileInfo>
#include <QRegularExpression>

QList<MailRecipient> parseRecipients(const QStringList& lines)
{
    QList<MailRecipient> result;
    for (const QString& line : lines) {
        QString text = line.trimmed();
        RecipientKind kind = RecipientKind::To;
        // The prefix is matched in any letter case and removed together with the blanks after it,
        // so "cc:  a@b" gives a Cc recipient "a@b". A line holding only a prefix ends up empty and
        // is dropped.
        if (text.startsWith(QLatin1String("CC:"), Qt::CaseInsensitive)) {
            kind = RecipientKind::Cc;
            text = text.mid(3).trimmed();
        } else if (text.startsWith(QLatin1String("BCC:"), Qt::CaseInsensitive)) {
            kind = RecipientKind::Bcc;
            text = text.mid(4).trimmed();
        }
        if (!text.isEmpty())
            result.append({kind, text});
    }
    return result;
}

QList<MailAttachment> namedAttachments(const QStringList& paths, const QStringList& names)
{
    QList<MailAttachment> result;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Names pair with paths by index. Names beyond the last path are ignored.
        QString name = i < names.size() ? names[i].trimmed() : QString();
        if (name.isEmpty())
            name = QFileInfo(paths[i]).fileName();
        result.append({paths[i], name});
    }
    return result;
}

QString bareAddress(const QString& recipient)
{
    // The angle pair must end the text, though trailing blanks are allowed. "Ann <a@b>" gives
    // "a@b", but "<a@b> x" does not match and comes back trimmed as a whole.
    static const QRegularExpression angle(QStringLiteral("<([^<>]*)>\\s*$"));
    const QRegularExpressionMatch m = angle.match(recipient);
    return m.hasMatch() ? m.captured(1).trimmed() : recipient.trimmed();
}

QString mailErrorText(int code)
{
    // The table is indexed by code. Entries 0 and 7 are null and have no text.
    static const char* const texts[] = {
        nullptr,
        "User cancelled request",
        "General MAPI failure",
        "Logon failure",
        "Disk full",
        "Insufficient memory",
        "Access denied",
        nullptr,
        "Too many sessions",
        "Too many files open",
        "Too many recipients",
        "Attachment not found",
        "Failed to open attachment",
        "Failed to write attachment",
        "Unknown recipient",
        "Invalid recipient type",
        "No messages",
        "Invalid message",
        "Text too large.",
        "Invalid session",
        "Type not supported",
        "Ambiguous recipient",
        "Message in use",
        "Network failure",
        "Invalid edit fields",
        "Invalid recipients",
        "Not supported",
    };
    // Code 0, code 7, negative codes and codes past the end of the table all give "Unknown Error
    // Code: n".
    if (code > 0 && code < int(std::size(texts)) && texts[code])
        return QString::fromLatin1(texts[code]);
    return QStringLiteral("Unknown Error Code: %1").arg(code);
}

QString mailErrorMessage(int code)
{
    return QStringLiteral("MAPI Error %1: %2").arg(code).arg(mailErrorText(code));
}
