#pragma once

#include <QString>

#include <csignal>
#include <exception>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Write failures on demand: work runs in a forked child whose files may not grow past
// `limit` bytes (RLIMIT_FSIZE), as if the disk filled up there. Returns what the work threw
// (its what() text), or an empty string when it finished without an error.
struct ChildOutcome
{
    bool finished = false;   // the child ran to its end (threw or returned)
    bool threw = false;
    QString message;
};

inline ChildOutcome runWithFileSizeLimit(qint64 limit, const std::function<void()>& work)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails with EFBIG instead
        rlimit rl{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        std::string report = "ok";
        try {
            work();
        } catch (const std::exception& e) {
            report = std::string("threw:") + e.what();
        } catch (...) {
            report = "threw:(unknown)";
        }
        (void)!::write(fds[1], report.data(), report.size());
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        report.append(buf, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildOutcome out;
    out.finished = report == "ok" || report.rfind("threw:", 0) == 0;
    out.threw = report.rfind("threw:", 0) == 0;
    if (out.threw)
        out.message = QString::fromStdString(report.substr(6));
    return out;
}
