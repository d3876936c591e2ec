/*
 * Holds one process-wide transport. current() returns the installed one, or else a desktop
 * transport made on first use.
 */
#include "mail/mailtransport.h"

#include "mail/xdgemailtransport.h"

namespace {
MailTransport* g_current = nullptr;
}

MailTransport::~MailTransport()
{
    // Clearing the pointer here stops current() from returning a destroyed object.
    if (g_current == this)
        g_current = nullptr;
}

MailTransport& MailTransport::current()
{
    if (g_current)
        return *g_current;
    static XdgEmailTransport desktop;
    return desktop;
}

void MailTransport::setCurrent(MailTransport* transport)
{
    g_current = transport;
}
