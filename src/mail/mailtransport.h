#pragma once

class QString;
struct MailMessage;

// Hands a message to the desktop's mail program. The result is a mail result code
// (0 handed over, 1 no mail program or cancelled, others see mailErrorText).
// Every send goes through MailTransport::current(); tests install a recording one
// (tests/support/recordingtransport.h), so no test starts a mail program.
class MailTransport
{
public:
    virtual ~MailTransport();
    virtual int send(const MailMessage& message) = 0;
    // Shows a folder in the desktop's file manager (the attachment copies of a send).
    virtual void openFolder(const QString& folder) = 0;

    // The instance every sender uses; nullptr restores the desktop's (xdg-email).
    static MailTransport& current();
    static void setCurrent(MailTransport* transport);
};
