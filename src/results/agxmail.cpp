/*
 * Fills the mail component with one results submission: sent to the AGX results address, the
 * subject, the body, the sender, and the attachments in mailAttachments order with the
 * attachment-names list emptied.
 */
#include "results/agxmail.h"

#include "mail/mapimail.h"

namespace results {

void fillResultsMail(TMAPIMail& mail, const MailSender& sender, const ShowDays& days, const SubmissionFiles& files)
{
    mail.Recipients = {sender.resultsEmail};
    mail.Subject = mailSubject(sender);
    mail.Body = mailBody(sender, days, files);
    mail.SenderName = sender.secretaryName;
    mail.SenderAddress = sender.secretaryEmail;
    mail.Attachments = mailAttachments(files);
    mail.AttachmentNames.clear();
    mail.EditDialog = true;
}

} // namespace results
