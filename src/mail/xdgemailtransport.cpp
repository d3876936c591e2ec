/*
 * Sends through xdg-email. send checks that xdg-email exists, that xdg-mime reports a mailto:
 * handler and that every attachment exists, then spawns xdg-email directly with the built
 * arguments. It polls for up to waitMs. An exit within that time maps to a mail code, while a
 * process still running counts as handed over and is reaped by a detached thread.
 */
#include "mail/xdgemailtransport.h"

#include "mail/mailmessage.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A program containing a slash is used as a path if it is executable. A bare name is looked up on
// PATH. The result is "" when neither works.
QString executable(const QString& program)
{
    if (program.contains(QLatin1Char('/')))
        return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}

} // namespace

XdgEmailTransport::XdgEmailTransport() = default;

XdgEmailTransport::XdgEmailTransport(Programs programs) : m_programs(std::move(programs)) {}

// CR LF becomes LF in the body. Cc, Bcc and attachment options come first and the To addresses
// come last as plain arguments, all with names stripped. For example To "Ann <a@b>" plus Cc c@d
// ends "--cc c@d a@b".
QStringList XdgEmailTransport::arguments(const MailMessage& message)
{
    QString body = message.body;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject,
                     QStringLiteral("--body"), body};
    for (const MailRecipient& r : message.recipients) {
        if (r.kind == RecipientKind::Cc)
            args << QStringLiteral("--cc") << bareAddress(r.address);
    }
    for (const MailRecipient& r : message.recipients) {
        if (r.kind == RecipientKind::Bcc)
            args << QStringLiteral("--bcc") << bareAddress(r.address);
    }
    for (const MailAttachment& a : message.attachments)
        args << QStringLiteral("--attach") << a.path;
    for (const MailRecipient& r : message.recipients) {
        if (r.kind == RecipientKind::To)
            args << bareAddress(r.address);
    }
    return args;
}

int XdgEmailTransport::exitStatusCode(int status)
{
    switch (status) {
    case 0: return mailcode::Success;
    case 2: return mailcode::AttachmentNotFound;
    case 3: return mailcode::UserAbort;
    case 5: return mailcode::AttachmentOpenFailure;
    default: return mailcode::Failure;
    }
}

// Runs "xdg-mime query default x-scheme-handler/mailto". There counts as a handler only when it
// exits normally with 0 and prints something. A query still running after 5 s is killed and counts
// as no handler.
bool XdgEmailTransport::mailtoHandled() const
{
    const QString mime = executable(m_programs.xdgMime);
    if (mime.isEmpty())
        return false;
    QProcess query;
    query.start(mime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && !query.readAllStandardOutput().trimmed().isEmpty();
}

int XdgEmailTransport::send(const MailMessage& message)
{
    const QString program = executable(m_programs.xdgEmail);
    if (program.isEmpty() || !mailtoHandled())
        return mailcode::UserAbort;
    // Checked here so that a missing file always gives 11, whatever xdg-email would exit with.
    for (const MailAttachment& a : message.attachments)
        if (!QFileInfo(a.path).isFile())
            return mailcode::AttachmentNotFound;

    // Started by hand rather than by QProcess: a QProcess kills its program when it goes,
    // and a mail program started by xdg-email must outlive the wait.
    QList<QByteArray> storage{QFile::encodeName(program)};
    for (const QString& a : arguments(message))
        storage.append(a.toUtf8());
    // storage must outlive argv, which points into its bytes. argv[0] is the encoded program path,
    // and the list ends with nullptr as posix_spawn requires.
    std::vector<char*> argv;
    for (QByteArray& s : storage)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // A failed spawn is reported like a missing mail program, as code 1.
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return mailcode::UserAbort;

    QElapsedTimer waited;
    waited.start();
    for (;;) {
        int status = 0;
        // With WNOHANG each poll returns at once: the pid once it has ended, 0 while it runs, a
        // negative value on error.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // An end that is not a normal exit, such as a signal, gives Failure.
            if (WIFEXITED(status))
                return exitStatusCode(WEXITSTATUS(status));
            return mailcode::Failure;
        }
        if (done < 0)
            return mailcode::Failure;
        // Polls every 20 ms. With the default 5000 ms, an xdg-email still running after about 5 s
        // is left to run.
        if (waited.elapsed() >= m_programs.waitMs)
            break;
        QThread::msleep(20);
    }
    // Still running: handed over. Someone must reap it when it ends.
    std::thread([pid] {
        // Waits until xdg-email ends, so no zombie is left behind; the detached thread outlives
        // send.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return mailcode::Success;
}

void XdgEmailTransport::openFolder(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
