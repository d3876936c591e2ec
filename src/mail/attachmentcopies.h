#pragma once

#include "mail/mailmessage.h"

#include <QDateTime>
#include <QString>

// The mail program may read an attachment only when Send is pressed, long after the
// hand-over, when the results may have changed or a table may be open for writing.
// So every send attaches copies taken at that moment, one folder per send under the
// program's mail folder, each copy under its display name (which is how the mail
// program names the attachment).
struct AttachmentCopies
{
    int code = 0;                          // 0, 11 (a file missing) or 13 (a copy failed)
    QString error;                         // names the file when code is not 0
    QString folder;                        // the send's folder ("" when nothing was attached)
    QList<MailAttachment> attachments;     // the copies, display names unchanged
};

// Display names made safe as file names and unique: a second "Results.dbf" becomes
// "Results (2).dbf".
QList<MailAttachment> uniquelyNamed(const QList<MailAttachment>& attachments);

// Copies attachments into a new folder under mailFolder (made when missing); folders
// there older than 14 days are removed first.
AttachmentCopies copyAttachments(const QList<MailAttachment>& attachments, const QString& mailFolder,
                                 const QDateTime& now = QDateTime::currentDateTime());

// A new empty folder for one send under mailFolder, named after now; "" on failure.
QString newSendFolder(const QString& mailFolder, const QDateTime& now);
