#pragma once

#include "mail/mailmessage.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The mail component a window keeps: it fills in the properties and calls Send(), which
// hands the message to the desktop's mail program (MailTransport::current()) with its
// compose window, so the secretary sees and can change the message before it goes.
class TMAPIMail : public QObject
{
    Q_OBJECT
public:
    explicit TMAPIMail(QObject* parent = nullptr);

    QString Subject;
    QString Body;                // lines separated by CR LF
    QString SenderName;          // the mail program sends as itself: both go into a saved .eml only
    QString SenderAddress;
    QStringList Recipients;      // one per line; "CC:"/"BCC:" prefixes, any letter case
    QStringList Attachments;     // full paths
    QStringList AttachmentNames; // display names by position; missing ones take the file name
    bool EditDialog = true;      // the compose window is always shown: false acts as true
    bool ResolveNames = false;   // no effect
    bool RequestReceipt = false; // no effect

    // Copies the attachments (see attachmentcopies.h), hands the message over, keeps the
    // result code and returns true when it is 0.
    bool Send();
    int LastError() const { return m_lastError; }
    // The folder holding this send's attachment copies ("" when none were attached).
    QString AttachmentFolder() const { return m_folder; }

    // The message the properties describe, attachments as given (not the copies).
    MailMessage message() const;

    // Where the copies of every send and the saved .eml files go: pgmdata/mail/.
    static QString mailFolder();

private:
    int m_lastError = 0;
    QString m_folder;
};
