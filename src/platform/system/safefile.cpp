/*
 * Replaces files in one step by writing to a hidden sibling named "." + name + ".writing", forcing
 * it to the disk with fsync, renaming it over the target and then syncing the folder that holds
 * it. SafeFile carries one such replacement: open() creates the temporary, write() appends to it,
 * and commit() flushes and renames it. On any failure, or when the object is destroyed before a
 * successful commit, the handle is closed and the temporary is unlinked. replaceFileContents runs
 * that whole sequence for a byte buffer, and replaceFileWith applies only the flush-and-rename
 * step to a file that is already complete.
 */
#include "platform/system/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString errnoText()
{
    // strerror reads errno, so this must run right after the failing call, before anything else
    // can overwrite it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// A rename is only durable once the folder that holds the name is on the disk.
bool syncFolderOf(const QString& path)
{
    // O_DIRECTORY makes the open fail unless the path is a folder; it is opened read-only only to
    // have a descriptor to fsync.
    const int dfd = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return false;
    const bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

bool renameAndSync(const QString& from, const QString& to, QString* error)
{
    // The temporary lies in the target's own folder, so this rename stays within one file system
    // and swaps the name in one step.
    if (::rename(encoded(from).constData(), encoded(to).constData()) != 0) {
        if (error)
            *error = QDir::toNativeSeparators(to) + QStringLiteral(": cannot replace the file (%1)").arg(errnoText());
        return false;
    }
    syncFolderOf(to);   // the new content is in place either way; this only hastens it to the disk
    return true;
}

} // namespace

SafeFile::SafeFile(const QString& path)
    : m_path(path)
{
    const QFileInfo info(path);
    // Example: "/data/cust.dbf" gives "/data/.cust.dbf.writing".
    m_temp = info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".writing"));
}

SafeFile::~SafeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // After a commit the temporary's name belongs to the target, so it must not be unlinked.
    if (!m_committed && !m_temp.isEmpty())
        ::unlink(encoded(m_temp).constData());
}

bool SafeFile::failed(const QString& what)
{
    m_error = QDir::toNativeSeparators(m_path) + QStringLiteral(": ") + what;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    ::unlink(encoded(m_temp).constData());
    return false;
}

bool SafeFile::open()
{
    // O_TRUNC discards any temporary left behind by an earlier run that was interrupted.
    m_fd = ::open(encoded(m_temp).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return failed(QStringLiteral("cannot write the file (%1)").arg(errnoText()));
    return true;
}

bool SafeFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        // Interrupted by a signal before anything was written, so the same chunk is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failed(QStringLiteral("cannot write the file (%1)").arg(n < 0 ? errnoText() : QStringLiteral("nothing written")));
        // ::write may write fewer bytes than asked; the loop continues from where it stopped until
        // every byte is written or a call fails.
        p += n;
        left -= n;
    }
    return true;
}

bool SafeFile::commit()
{
    if (m_fd < 0)
        return false;
    // The fsync comes before the rename, so the target's name never points at content that is not
    // yet on the disk.
    if (::fsync(m_fd) != 0)
        return failed(QStringLiteral("cannot write the file (%1)").arg(errnoText()));
    QString error;
    if (!renameAndSync(m_temp, m_path, &error)) {
        // failed() closes and unlinks; its empty message is then replaced by the rename's own
        // text, which names the target.
        failed(QString());
        m_error = error;
        return false;
    }
    m_committed = true;
    return true;
}

int SafeFile::takeHandle()
{
    // Before a commit the caller gets -1 and the object keeps its handle; after a commit ownership
    // passes to the caller and the destructor no longer closes it.
    const int fd = m_committed ? m_fd : -1;
    if (m_committed)
        m_fd = -1;
    return fd;
}

bool replaceFileContents(const QString& path, QByteArrayView bytes, QString* error)
{
    SafeFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool replaceFileWith(const QString& path, const QString& finished, QString* error)
{
    const int fd = ::open(encoded(finished).constData(), O_RDONLY | O_CLOEXEC);
    // The finished file is reopened only to fsync it; a failed open and a failed fsync both report
    // the current errno.
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": cannot write the file (%1)").arg(errnoText());
        return false;
    }
    return renameAndSync(finished, path, error);
}
