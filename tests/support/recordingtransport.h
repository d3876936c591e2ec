#pragma once

#include "mail/mailmessage.h"
#include "mail/mailtransport.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// A MailTransport double. It installs itself as the current transport for its lifetime,
// records every message with the bytes of its attachments as they were at the send, and
// answers with the code set by setResult (0 unless told).
//
//   RecordingTransport mail;
//   mail.setResult(1);
//   form.SendButtonClick();
//   ASSERT_EQ(mail.sent().size(), 1);
class RecordingTransport : public MailTransport
{
public:
    struct Sent
    {
        MailMessage message;
        QList<QByteArray> contents;   // each attachment's bytes at the moment of the send
    };

    RecordingTransport();
    ~RecordingTransport() override;
    RecordingTransport(const RecordingTransport&) = delete;
    RecordingTransport& operator=(const RecordingTransport&) = delete;

    void setResult(int code) { m_result = code; }
    const QList<Sent>& sent() const { return m_sent; }
    const QStringList& openedFolders() const { return m_folders; }

    int send(const MailMessage& message) override;
    void openFolder(const QString& folder) override { m_folders.append(folder); }

private:
    MailTransport* m_previous = nullptr;
    int m_result = 0;
    QList<Sent> m_sent;
    QStringList m_folders;
};

// The transport the test main installs: any send nobody expected fails the test, so no
// test ever starts a mail program.
class UnexpectedSendTransport : public MailTransport
{
public:
    int send(const MailMessage& message) override;
    void openFolder(const QString& folder) override;
};
