/*
 * Tests XdgEmailTransport against shell scripts that StandIn writes into a temporary folder in
 * place of xdg-email and xdg-mime. Each transport is built from the two script paths and an
 * optional wait in milliseconds. The fake xdg-email records the arguments it got, so tests can
 * check their order and form. Control files beside the scripts steer them: "status" sets the exit
 * code, "sleep" keeps xdg-email running and "nohandler" makes xdg-mime name no handler. The tests
 * cover argument building, exit statuses mapped to mail codes, refusing to launch when setup or an
 * attachment is missing, and leaving a slow mail program running.
 */
#include "mail/mailmessage.h"
#include "mail/xdgemailtransport.h"
#include "support/tempfolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Stand-ins for xdg-email and xdg-mime in a temporary folder. xdg-email records its
// arguments (NUL-separated) and exits with the status in the file "status"; with a file
// "sleep" it writes its pid and sleeps 30 s instead. xdg-mime names a handler unless the
// file "nohandler" exists.
class StandIn
{
public:
    StandIn()
    {
        // printf with a '%s\0' format ends each argument with NUL, so arguments holding spaces or
        // newlines come back intact; exec makes sleep take over the shell's process, so the pid
        // written beforehand is that of the sleeping program.
        write(QStringLiteral("xdg-email"),
              "#!/bin/sh\n"
              "dir=$(dirname \"$0\")\n"
              "printf '%s\\0' \"$@\" > \"$dir/args\"\n"
              "if [ -f \"$dir/sleep\" ]; then echo $$ > \"$dir/pid\"; exec sleep 30; fi\n"
              "exit $(cat \"$dir/status\" 2>/dev/null || echo 0)\n");
        // Answers only the exact query for the default mailto handler; any other arguments exit
        // with 1.
        write(QStringLiteral("xdg-mime"),
              "#!/bin/sh\n"
              "dir=$(dirname \"$0\")\n"
              "[ \"$*\" = 'query default x-scheme-handler/mailto' ] || exit 1\n"
              "[ -f \"$dir/nohandler\" ] || echo mailer.desktop\n");
    }

    // waitMs defaults to 5000 ms; a shorter wait keeps the long-running test short.
    XdgEmailTransport transport(int waitMs = 5000) const
    {
        return XdgEmailTransport({t.file(QStringLiteral("xdg-email")), t.file(QStringLiteral("xdg-mime")), waitMs});
    }
    void setFile(const QString& name, const QByteArray& text) const
    {
        QFile f(t.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The args file exists only once xdg-email has run, so its presence shows whether the
    // transport launched it.
    bool launched() const { return QFile::exists(t.file(QStringLiteral("args"))); }
    QStringList args() const
    {
        QFile f(t.file(QStringLiteral("args")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList result;
        for (const QByteArray& a : f.readAll().split('\0'))
            result.append(QString::fromUtf8(a));
        // Splitting at NUL leaves one empty piece after the final terminator.
        result.removeLast();   // after the last NUL
        return result;
    }

    TempFolder t;

private:
    void write(const QString& name, const QByteArray& script) const
    {
        setFile(name, script);
        // Owner read, write and execute, so the scripts can be run directly by path.
        QFile::setPermissions(t.file(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

MailMessage sample(const QString& attachment)
{
    MailMessage m;
    m.subject = QStringLiteral("Results for Happy Paws");
    m.body = QStringLiteral("Line one\r\nLine two\r\n");
    // Four recipients of three kinds: two plain To lines, one Cc with a display name and one Bcc.
    m.recipients = parseRecipients({QStringLiteral("AGX Results<results@agx.example>"), QStringLiteral("cc: Ann <ann@x.example>"),
                                    QStringLiteral("bcc:bob@x.example"), QStringLiteral("second@agx.example")});
    m.attachments = {{attachment, QStringLiteral("Results.dbf")}};
    return m;
}

TEST(XdgEmail, ArgumentsInOrderWithPlainAddressesAndLfBody)
{
    StandIn s;
    s.setFile(QStringLiteral("r.dbf"), "x");
    EXPECT_EQ(s.transport().send(sample(s.t.file(QStringLiteral("r.dbf")))), 0);
    // Expected order: --utf8, the subject, the body with CRLF turned into LF, Cc and Bcc as bare
    // addresses, the attachment path, then the To addresses last as plain arguments with display
    // names dropped.
    const QStringList expected{QStringLiteral("--utf8"),
                               QStringLiteral("--subject"), QStringLiteral("Results for Happy Paws"),
                               QStringLiteral("--body"), QStringLiteral("Line one\nLine two\n"),
                               QStringLiteral("--cc"), QStringLiteral("ann@x.example"),
                               QStringLiteral("--bcc"), QStringLiteral("bob@x.example"),
                               QStringLiteral("--attach"), s.t.file(QStringLiteral("r.dbf")),
                               QStringLiteral("results@agx.example"), QStringLiteral("second@agx.example")};
    EXPECT_EQ(s.args(), expected);
}

TEST(XdgEmail, ExitStatusBecomesAMailCode)
{
    // Pairs of xdg-email exit status and the code send returns; a status with no pairing of its
    // own, like 9, is expected to give 2 as 1 and 4 do.
    const std::pair<int, int> table[] = {{0, 0}, {1, 2}, {2, 11}, {3, 1}, {4, 2}, {5, 12}, {9, 2}};
    StandIn s;
    for (const auto& [status, code] : table) {
        SCOPED_TRACE(status);
        s.setFile(QStringLiteral("status"), QByteArray::number(status));
        EXPECT_EQ(s.transport().send(MailMessage{}), code);
        // Each of these codes comes from a program that ran, unlike the setup failures below.
        EXPECT_TRUE(s.launched());
    }
}

// A missing xdg-email, a missing xdg-mime, or no mailto handler each give 1 before anything is
// run.
TEST(XdgEmail, NotSetUpGivesOneWithoutLaunching)
{
    StandIn s;
    {
        SCOPED_TRACE("no xdg-email");
        XdgEmailTransport none({s.t.file(QStringLiteral("missing-xdg-email")), s.t.file(QStringLiteral("xdg-mime"))});
        EXPECT_EQ(none.send(MailMessage{}), 1);
    }
    {
        SCOPED_TRACE("no xdg-mime");
        XdgEmailTransport none({s.t.file(QStringLiteral("xdg-email")), s.t.file(QStringLiteral("missing-xdg-mime"))});
        EXPECT_EQ(none.send(MailMessage{}), 1);
    }
    {
        SCOPED_TRACE("no mailto handler");
        s.setFile(QStringLiteral("nohandler"), "");
        EXPECT_EQ(s.transport().send(MailMessage{}), 1);
    }
    // None of the three cases ran xdg-email, so no args file was written.
    EXPECT_FALSE(s.launched());
}

TEST(XdgEmail, MissingAttachmentGivesElevenWithoutLaunching)
{
    StandIn s;
    // The attachment is checked before launch, giving 11 with no args file.
    EXPECT_EQ(s.transport().send(sample(s.t.file(QStringLiteral("gone.dbf")))), 11);
    EXPECT_FALSE(s.launched());
}

TEST(XdgEmail, AProgramThatCannotStartGivesOne)
{
    StandIn s;
    // The file is executable but names an interpreter that does not exist, so it cannot start and
    // send reports 1.
    s.setFile(QStringLiteral("broken"), "#!/nonexistent/interpreter\n");
    QFile::setPermissions(s.t.file(QStringLiteral("broken")), QFile::ReadOwner | QFile::ExeOwner);
    XdgEmailTransport broken({s.t.file(QStringLiteral("broken")), s.t.file(QStringLiteral("xdg-mime"))});
    EXPECT_EQ(broken.send(MailMessage{}), 1);
}

TEST(XdgEmail, StillRunningAfterTheWaitIsHandedOverAndLeftRunning)
{
    StandIn s;
    s.setFile(QStringLiteral("sleep"), "");
    QElapsedTimer timer;
    timer.start();
    // The script would sleep 30 s; send returns 0 after its 1500 ms wait, well under the 5 s
    // limit.
    EXPECT_EQ(s.transport(1500).send(MailMessage{}), 0);
    EXPECT_LT(timer.elapsed(), 5000);
    QFile pidFile(s.t.file(QStringLiteral("pid")));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    // Signal 0 only tests that the process exists, so it must still be running after send
    // returned.
    EXPECT_EQ(::kill(pid, 0), 0) << "the mail program was stopped";
    ::kill(pid, SIGTERM);   // the stand-in this test started
}

} // namespace
