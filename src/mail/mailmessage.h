#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One message as it is handed to the mail program: recipients sorted out by kind,
// attachments with the names the receiver sees.
enum class RecipientKind { To, Cc, Bcc };

struct MailRecipient
{
    RecipientKind kind = RecipientKind::To;
    QString address;   // as typed after the prefix; may be "Name <addr>"

    bool operator==(const MailRecipient&) const = default;
};

struct MailAttachment
{
    QString path;   // full path of the file
    QString name;   // display name

    bool operator==(const MailAttachment&) const = default;
};

struct MailMessage
{
    QString subject;
    QString body;            // lines separated by CR LF or LF
    QString senderName;
    QString senderAddress;
    QList<MailRecipient> recipients;
    QList<MailAttachment> attachments;
};

// One recipient per line: "CC:" or "BCC:" in any letter case makes a copy or blind-copy
// recipient (prefix removed), every other line a To recipient. Blanks around the address
// are trimmed; blank lines are skipped.
QList<MailRecipient> parseRecipients(const QStringList& lines);

// Attachments with their display names by position; a missing or blank name takes the
// file-name part of the path.
QList<MailAttachment> namedAttachments(const QStringList& paths, const QStringList& names);

// The bare address of "Name <addr>" or "Name<addr>"; any other text trimmed as it is.
QString bareAddress(const QString& recipient);

// The text for a mail result code ("User cancelled request" ...), and the message
// callers show for a failed send: "MAPI Error 4: Disk full".
QString mailErrorText(int code);
QString mailErrorMessage(int code);

// Mail result codes the program itself produces.
namespace mailcode {
inline constexpr int Success = 0;
inline constexpr int UserAbort = 1;          // also: no mail program set up
inline constexpr int Failure = 2;
inline constexpr int AttachmentNotFound = 11;
inline constexpr int AttachmentOpenFailure = 12;
inline constexpr int AttachmentWriteFailure = 13;
}
