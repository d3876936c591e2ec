/*
 * Keeps automatic backups of a trial in the backups folder of the user-data folder, each named
 * after the trial with a timestamp at the end. autoBackupTrial takes a snapshot and compares its
 * content hash with the newest backup's manifest. It writes a new archive only when the two
 * differ, then deletes all but the newest `keep`. autoBackupsOf lists the files newest first,
 * which the comparison and the pruning both rely on.
 */
#include "transfer/autobackup.h"

#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "platform/system/programfolders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace transfer {

namespace {

// The time of writing ends every name (yyyyMMdd-HHmmsszzz), so names sort by it.
QString stamp(const QString& fileName)
{
    // "yyyyMMdd-HHmmsszzz" is 8 + 1 + 9 = 18 characters, which is why exactly 18 are taken from
    // the end.
    return QFileInfo(fileName).completeBaseName().right(18);
}

} // namespace

int autoBackupCount(const ProgramFolders& folders)
{
    return GenDefs(folders.gendefs()).autoBackups();
}

void setAutoBackupCount(const ProgramFolders& folders, int count)
{
    GenDefs(folders.gendefs()).setAutoBackups(count);
}

QString autoBackupFolder(const ProgramFolders& folders)
{
    return QDir(folders.userdata()).filePath(QStringLiteral("backups")) + QLatin1Char('/');
}

QStringList autoBackupsOf(const ProgramFolders& folders, int trialNumber)
{
    // The trial number is zero-padded to five digits, so trial 42 matches "Show-00042-*" followed
    // by kBackupExtension.
    QStringList names = QDir(autoBackupFolder(folders))
                            .entryList({QStringLiteral("Show-%1-*").arg(trialNumber, 5, 10, QLatin1Char('0')) + kBackupExtension},
                                       QDir::Files);
    // Sorting by stamp in descending order puts the newest first. The folder is then prefixed to
    // each name to give full paths.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return stamp(a) > stamp(b); });
    for (QString& n : names)
        n = autoBackupFolder(folders) + n;
    return names;
}

AutoBackupOutcome autoBackupTrial(TDmod& dmod, int trialNumber, int keep, const BackupProgress& progress)
{
    // A keep of 0 or a trial number of 0 or less returns the default outcome, Off, and nothing is
    // read or written.
    if (keep <= 0 || trialNumber <= 0)
        return {};
    const ProgramFolders& folders = dmod.folders();
    const TrialSnapshot snapshot = snapshotTrial(dmod, trialNumber);
    if (progress)
        progress("gathered");
    const QStringList existing = autoBackupsOf(folders, trialNumber);
    if (!existing.isEmpty()) {
        try {
            const BackupManifest last = BackupManifest::fromJson(readZipMember(existing.front(), kManifestName));
            // When the content hash matches the newest backup's, nothing is written or pruned, and
            // that backup's path is returned.
            if (last.contentSha256 == snapshot.manifest.contentSha256)
                return {AutoBackupOutcome::Unchanged, existing.front()};
        } catch (const std::exception&) {
            // An unreadable last backup counts as no backup.
        }
    }
    ProgramFolders::ensureFolder(autoBackupFolder(folders));
    const QString base = QFileInfo(backupFileName(trialNumber, snapshot.manifest.firstDate)).completeBaseName();
    QDateTime when = QDateTime::currentDateTime();
    QString path;
    // When the name is taken, one millisecond is added until it is free, so two backups in the
    // same millisecond do not overwrite each other.
    do {
        path = autoBackupFolder(folders) + base + QLatin1Char('-') + when.toString(QStringLiteral("yyyyMMdd-HHmmsszzz"))
             + kBackupExtension;
        when = when.addMSecs(1);
    } while (QFileInfo::exists(path));
    // Fast compression: closing must not wait long for it.
    writeArchive(snapshot, path, 1, progress);
    // The list is read again so it includes the new file. Everything past index keep - 1 is
    // deleted: with keep = 3 and five files, the two oldest go.
    const QStringList all = autoBackupsOf(folders, trialNumber);
    for (qsizetype i = keep; i < all.size(); ++i)
        QFile::remove(all[i]);
    return {AutoBackupOutcome::Written, path};
}

} // namespace transfer
