/*
 * Implements the test mail transports. The recorder installs itself on construction and puts the
 * previous transport back on destruction, so recorders must end in reverse order of creation. The
 * other fails the test on any send or folder open.
 */
#include "support/recordingtransport.h"

#include <QFile>

#include <gtest/gtest.h>

RecordingTransport::RecordingTransport() : m_previous(&MailTransport::current())
{
    MailTransport::setCurrent(this);
}

RecordingTransport::~RecordingTransport()
{
    MailTransport::setCurrent(m_previous);
}

int RecordingTransport::send(const MailMessage& message)
{
    Sent sent{message, {}};
    for (const MailAttachment& a : message.attachments) {
        QFile file(a.path);
        // An unreadable attachment is recorded as empty bytes, so contents stays aligned with
        // attachments.
        sent.contents.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    m_sent.append(sent);
    return m_result;
}

int UnexpectedSendTransport::send(const MailMessage& message)
{
    ADD_FAILURE() << "A mail was sent that no test expected: \"" << message.subject.toStdString()
                  << "\"; install a RecordingTransport";
    return 1;
}

void UnexpectedSendTransport::openFolder(const QString& folder)
{
    ADD_FAILURE() << "A folder was opened that no test expected: " << folder.toStdString();
}
