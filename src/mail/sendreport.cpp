/*
 * Follows a send with dialogs. After a success with attachments it points to the copies. After a
 * failure it offers to save the message as an .eml file through saveEml. All UI goes through
 * Dialogs::current(), and folders open through the current transport.
 */
#include "mail/sendreport.h"

#include "mail/emlfile.h"
#include "mail/mailtransport.h"
#include "mail/mapimail.h"
#include "platform/system/fileops.h"
#include "platform/ui/dialogs.h"

#include <QDir>

namespace {

bool askToSave(const QString& text)
{
    const QString save = QStringLiteral("Save");
    // True only when the chosen button's text equals Save.
    return Dialogs::current().message({QString(), MessageIcon::Question, text, {save, QStringLiteral("Cancel")}, 0, 1})
        == save;
}

} // namespace

// A cancelled dialog or a failed save returns false, and a failure shows saveEml's text.
// mail.message() rebuilds the message from the properties, so the files given are read, not the
// send's copies.
bool offerEmlFile(const TMAPIMail& mail, const QString& emlName)
{
    FileRequest request;
    request.title = QStringLiteral("Save E-mail File");
    request.filter = QStringLiteral("E-mail Files  (*.eml)|*.eml");
    request.defaultExtension = QStringLiteral("eml");
    request.initialFolder = firstRemovableOrHome();
    request.fileName = emlName;
    const std::optional<QString> path = Dialogs::current().saveFile(request);
    if (!path)
        return false;
    QString error;
    if (!saveEml(mail.message(), *path, TMAPIMail::mailFolder(), &error)) {
        Dialogs::current().error(error);
        return false;
    }
    Dialogs::current().information(QStringLiteral("The e-mail file was saved:;") + QDir::toNativeSeparators(*path)
                                   + QStringLiteral(";Open it in a mail program to send it."));
    return true;
}

void reportSend(const TMAPIMail& mail, const QString& emlName)
{
    const int code = mail.LastError();
    // A successful send with nothing attached needs no notice.
    if (code == 0) {
        if (mail.AttachmentFolder().isEmpty())
            return;
        const QString open = QStringLiteral("Open Folder");
        const QString folder = QDir::toNativeSeparators(mail.AttachmentFolder());
        if (Dialogs::current().message({QString(), MessageIcon::Information, kCheckAttachments + folder,
                                        {open, QStringLiteral("OK")}, 1, 1})
            == open)
            MailTransport::current().openFolder(mail.AttachmentFolder());
        return;
    }
    // Code 1 (no mail program, or cancelled) shows no error box, only the save offer with its own
    // wording.
    if (code != 1)
        Dialogs::current().error(mailErrorMessage(code));
    if (askToSave(code == 1 ? kNoMailProgram : kSaveAsEmlFile))
        offerEmlFile(mail, emlName);
}
