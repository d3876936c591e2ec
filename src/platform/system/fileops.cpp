/*
 * Copies, moves and deletes files and finds removable media, reporting failure through a bool and
 * an optional error text. copyFile() and verifiedCopy() both stream 64 KiB chunks from a QFile
 * into a SafeFile and call commit() only at the end. verifiedCopy() adds a checked time, two
 * byte-for-byte comparisons through differenceFrom(), a folder sync through syncFolder(), and
 * progress calls to the hook. moveFile() falls back to copyFile() when a rename fails, and
 * firstRemovableOrHome() takes the first volume that removableMounts() accepts through
 * isRemovableDevice().
 */
#include "platform/system/fileops.h"

#include "platform/system/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool copyFile(const QString& from, const QString& to, bool keepModificationTime, QString* error)
{
    // Fills error only when one is given and always returns false, so each failure is a single
    // return fail(...).
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Could not copy file ") + from + QStringLiteral(" to ") + to
                + QStringLiteral(": ") + why;
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(source.errorString());
    // Copied beside the target and renamed over it: a failed or interrupted copy leaves the
    // old target as it was.
    SafeFile target(to);
    if (!target.open())
        return fail(target.errorString());
    char buffer[64 * 1024];
    for (;;) {
        // A count of 0 means end of file; a negative count is a read error.
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return fail(source.errorString());
        if (n == 0)
            break;
        if (!target.write(QByteArrayView(buffer, n)))
            return fail(target.errorString());
    }
    if (keepModificationTime) {
        // times[0], the access time, is left as it is by UTIME_OMIT. times[1] is the modification
        // time split into seconds and nanoseconds: 5123 ms gives 5 s and 123000000 ns. The result
        // of futimens is not checked here, so a time that cannot be set does not fail the copy.
        const qint64 ms = QFileInfo(source).lastModified().toMSecsSinceEpoch();
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000L}};
        ::futimens(target.handle(), times);
    }
    if (!target.commit())
        return fail(target.errorString());
    return true;
}

namespace {

bool syncFolder(const QString& folder)
{
    // Opens the folder itself so that fsync writes its entries, including a rename just made, to
    // the disk. The descriptor is closed whether or not fsync worked.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Whether the file at path now holds exactly what source holds.
QString differenceFrom(QFile& source, const QString& path)
{
    // Returns an empty string when the two files match; otherwise it returns a reason that fail()
    // appends to its message.
    QFile copy(path);
    if (!copy.open(QIODevice::ReadOnly))
        return QStringLiteral("the copy cannot be read back (") + copy.errorString() + QLatin1Char(')');
    if (copy.size() != source.size())
        return QStringLiteral("the copy holds %1 bytes instead of %2").arg(copy.size()).arg(source.size());
    // The source was read to its end while copying, and may have been read again by an earlier
    // comparison, so it is rewound first. With equal sizes, both files run out of chunks together.
    if (!source.seek(0))
        return source.errorString();
    constexpr qint64 chunk = 64 * 1024;
    while (!source.atEnd()) {
        const QByteArray a = source.read(chunk);
        const QByteArray b = copy.read(chunk);
        if (a != b)
            return QStringLiteral("the copy differs from the original");
    }
    return {};
}

} // namespace

bool verifiedCopy(const QString& from, const QString& to, QString* error, const CopyHook& hook)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("Could not copy file ") + QDir::toNativeSeparators(from) + QStringLiteral(" to ")
                + QDir::toNativeSeparators(to) + QStringLiteral(": ") + why;
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(source.errorString());
    SafeFile target(to);
    if (!target.open())
        return fail(target.errorString());
    char buffer[64 * 1024];
    qint64 copied = 0;
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return fail(source.errorString());
        if (n == 0)
            break;
        if (!target.write(QByteArrayView(buffer, n)))
            return fail(target.errorString());
        copied += n;
        // Called after every chunk with the byte count so far. The hook may alter the temporary
        // file, which the comparison below then catches.
        if (hook)
            hook({CopyStep::Chunk, target.tempPath(), to, copied});
    }
    const qint64 ms = QFileInfo(source).lastModified().toMSecsSinceEpoch();
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000L}};
    // Unlike copyFile, a time that cannot be set fails the copy.
    if (::futimens(target.handle(), times) != 0)
        return fail(QStringLiteral("cannot set the file's time"));
    // Checked before the rename as well, so a spoilt copy never replaces a good file.
    if (const QString difference = differenceFrom(source, target.tempPath()); !difference.isEmpty())
        return fail(difference);
    if (!target.commit())
        return fail(target.errorString());
    // Synced after commit so that the rename itself reaches the disk. The Renamed hook runs only
    // once this has succeeded.
    if (!syncFolder(QFileInfo(to).absolutePath()))
        return fail(QStringLiteral("the folder cannot be written to the disk"));
    if (hook)
        hook({CopyStep::Renamed, target.tempPath(), to, copied});
    const QString difference = differenceFrom(source, to);
    if (!difference.isEmpty()) {
        QFile::remove(to);   // never leave a spoilt copy that looks whole
        return fail(difference);
    }
    // Compared in whole seconds, so 5123 ms and 5000 ms both give 5 and pass.
    if (QFileInfo(to).lastModified().toMSecsSinceEpoch() / 1000 != ms / 1000)
        return fail(QStringLiteral("the copy lost the file's time"));
    return true;
}

bool moveFile(const QString& from, const QString& to, QString* error)
{
    // Checked first because moveFile never replaces a target. The check and the rename are
    // separate steps.
    if (QFileInfo::exists(to)) {
        if (error)
            *error = QStringLiteral("Could not move file ") + from + QStringLiteral(" to ") + to
                + QStringLiteral(": the target exists");
        return false;
    }
    // When the rename fails, for example across file systems, the file is copied with its time
    // kept and the original is deleted.
    if (QFile::rename(from, to))
        return true;
    QString copyError;
    if (!copyFile(from, to, true, &copyError)) {
        if (error)
            *error = copyError;
        return false;
    }
    if (!QFile::remove(from)) {
        // The copy is removed again so the file is not left in both places; whether that removal
        // works is not checked.
        QFile::remove(to);
        if (error)
            *error = QStringLiteral("Could not move file ") + from + QStringLiteral(" to ") + to
                + QStringLiteral(": the original cannot be removed");
        return false;
    }
    return true;
}

bool removeFile(const QString& path)
{
    // The result of remove is ignored and only the path's absence counts, so a path that never
    // existed gives true.
    QFile::remove(path);
    return !QFileInfo::exists(path);
}

bool isRemovableDevice(const QString& device, const QString& sysBlock)
{
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    // For example, "/dev/sdb1" gives the name "sdb1". Paths outside /dev/ are never removable.
    const QString name = QFileInfo(device).fileName();
    // /sys/class/block/<name> links to the device's folder; a partition's folder lies
    // inside its disk's, and only the disk carries the flag.
    QString folder = QFileInfo(sysBlock + QLatin1Char('/') + name).canonicalFilePath();
    // canonicalFilePath is empty when the link is missing, which skips the loop and gives false.
    // The first readable flag decides, so a "0" in the device's own folder returns false without
    // looking at the parent.
    for (int level = 0; level < 2 && !folder.isEmpty(); ++level) {
        QFile flag(folder + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
        folder = QFileInfo(folder).path();
    }
    return false;
}

QStringList removableMounts()
{
    QStringList result;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        // Volumes under /media/ or /run/media/ count as removable without checking the device
        // flag.
        const bool mediaFolder = root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"));
        if (mediaFolder || isRemovableDevice(QString::fromLocal8Bit(volume.device())))
            result.append(root);
    }
    return result;
}

QString firstRemovableOrHome()
{
    const QStringList mounts = removableMounts();
    // "First" follows the order in which QStorageInfo::mountedVolumes() lists the volumes.
    return mounts.isEmpty() ? QDir::homePath() : mounts.first();
}
