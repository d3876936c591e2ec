/*
 * Collects the properties into a MailMessage and swaps its attachments for fresh copies. It then
 * hands the message to the current transport and keeps the result code and the copy folder for
 * reportSend.
 */
#include "mail/mapimail.h"

#include "mail/attachmentcopies.h"
#include "mail/mailtransport.h"
#include "platform/system/programfolders.h"

TMAPIMail::TMAPIMail(QObject* parent) : QObject(parent) {}

MailMessage TMAPIMail::message() const
{
    MailMessage m;
    m.subject = Subject;
    m.body = Body;
    m.senderName = SenderName;
    m.senderAddress = SenderAddress;
    m.recipients = parseRecipients(Recipients);
    m.attachments = namedAttachments(Attachments, AttachmentNames);
    return m;
}

QString TMAPIMail::mailFolder()
{
    return ProgramFolders::current().pgmdata() + QStringLiteral("mail/");
}

bool TMAPIMail::Send()
{
    MailMessage m = message();
    const AttachmentCopies copies = copyAttachments(m.attachments, mailFolder());
    // The folder is kept before the code is checked, so it is set even when copying fails.
    m_folder = copies.folder;
    if (copies.code != 0) {
        m_lastError = copies.code;
        return false;
    }
    m.attachments = copies.attachments;
    m_lastError = MailTransport::current().send(m);
    return m_lastError == 0;
}
