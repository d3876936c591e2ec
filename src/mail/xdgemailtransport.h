#pragma once

#include "mail/mailtransport.h"

#include <QString>
#include <QStringList>

// Mail through the desktop's mail program, by xdg-email. The program opens its compose
// window with everything filled in; the secretary sends from there.
class XdgEmailTransport : public MailTransport
{
public:
    struct Programs
    {
        QString xdgEmail = QStringLiteral("xdg-email");   // a bare name is looked up on PATH
        QString xdgMime = QStringLiteral("xdg-mime");
        // xdg-email may wait for the mail program it starts: after this long it counts
        // as handed over and is left running.
        int waitMs = 5000;
    };

    XdgEmailTransport();
    explicit XdgEmailTransport(Programs programs);

    // 1 without starting anything when xdg-email is missing or no program handles
    // mailto:, 11 when an attachment is missing; otherwise xdg-email's exit status
    // turned into a mail result code (exitStatusCode).
    int send(const MailMessage& message) override;
    void openFolder(const QString& folder) override;

    // xdg-email's arguments for message, in the order given to it.
    static QStringList arguments(const MailMessage& message);
    // 0 -> 0, 1 (syntax) -> 2, 2 (file missing) -> 11, 3 (tool missing) -> 1,
    // 4 (action failed) -> 2, 5 (no permission) -> 12; any other -> 2.
    static int exitStatusCode(int status);

private:
    bool mailtoHandled() const;

    Programs m_programs;
};
