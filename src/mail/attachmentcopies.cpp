/*
 * Copies mail attachments into a new timestamped folder under a mail folder, giving each copy a
 * file name that is usable and unique within the send. copyAttachments first checks that every
 * source exists. It then makes the folder through newSendFolder, which also deletes subfolders
 * older than kKeepDays, and copies the files under the names from uniquelyNamed. The first failure
 * stops it and is reported through code and error.
 */
#include "mail/attachmentcopies.h"

#include "platform/system/fileops.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

constexpr int kKeepDays = 14;

QString safeFileName(QString name)
{
    // Slashes, backslashes and control characters become '_', so "a/b.pdf" gives "a_b.pdf". A
    // blank name, "." or ".." gives "attachment".
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            c = QLatin1Char('_');
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("attachment");
    return name;
}

void removeOldFolders(const QString& mailFolder, const QDateTime& now)
{
    const QDateTime limit = now.addDays(-kKeepDays);
    const QFileInfoList folders = QDir(mailFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Any subfolder last modified more than 14 days before now is removed with its contents.
    for (const QFileInfo& folder : folders)
        if (folder.lastModified() < limit)
            QDir(folder.absoluteFilePath()).removeRecursively();
}

} // namespace

QList<MailAttachment> uniquelyNamed(const QList<MailAttachment>& attachments)
{
    QList<MailAttachment> result;
    QSet<QString> taken;
    for (const MailAttachment& a : attachments) {
        const QString name = safeFileName(a.name);
        QString unique = name;
        const QFileInfo parts(name);
        const QString suffix = parts.suffix().isEmpty() ? QString() : QLatin1Char('.') + parts.suffix();
        const QString stem = name.left(name.size() - suffix.size());
        // Names are compared in lower case, so a "Report.PDF" that comes after "report.pdf"
        // becomes "Report (2).PDF".
        for (int n = 2; taken.contains(unique.toLower()); ++n)
            unique = stem + QStringLiteral(" (%1)").arg(n) + suffix;
        taken.insert(unique.toLower());
        result.append({a.path, unique});
    }
    return result;
}

QString newSendFolder(const QString& mailFolder, const QDateTime& now)
{
    if (!QDir().mkpath(mailFolder))
        return {};
    removeOldFolders(mailFolder, now);
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QDir root(mailFolder);
    // Folders are tried as stamp, then stamp-2 up to stamp-999. If all of them exist or mkdir
    // fails, an empty path is returned.
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? stamp : stamp + QStringLiteral("-%1").arg(n);
        if (!root.exists(name) && root.mkdir(name))
            return root.filePath(name);
    }
    return {};
}

AttachmentCopies copyAttachments(const QList<MailAttachment>& attachments, const QString& mailFolder, const QDateTime& now)
{
    AttachmentCopies result;
    if (attachments.isEmpty())
        return result;
    // Every source is checked before a folder is made, so a missing file leaves nothing behind.
    for (const MailAttachment& a : attachments) {
        if (!QFileInfo(a.path).isFile()) {
            result.code = mailcode::AttachmentNotFound;
            result.error = QDir::toNativeSeparators(a.path);
            return result;
        }
    }
    result.folder = newSendFolder(mailFolder, now);
    if (result.folder.isEmpty()) {
        result.code = mailcode::AttachmentWriteFailure;
        result.error = QDir::toNativeSeparators(mailFolder);
        return result;
    }
    for (const MailAttachment& a : uniquelyNamed(attachments)) {
        const QString copy = QDir(result.folder).filePath(a.name);
        QString error;
        // A failed copy returns at once; earlier copies stay in the folder and in
        // result.attachments.
        if (!copyFile(a.path, copy, true, &error)) {
            result.code = mailcode::AttachmentWriteFailure;
            result.error = error;
            return result;
        }
        result.attachments.append({copy, a.name});
    }
    return result;
}
