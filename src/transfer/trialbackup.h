#pragma once

#include "transfer/ziparchive.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class TDmod;

// One file that holds a trial whole: its ShowDates row (a one-row table with the same
// fields), the entries file as stored, every file of its trial folder, the secretary's own
// installation tables its documents read (judges, own members, the club section of the
// settings), and manifest.json with a SHA-256 of every file.
namespace transfer {

inline const QString kBackupExtension = QStringLiteral(".velmora-backup");
inline const QString kManifestName = QStringLiteral("manifest.json");
inline const QString kShowDatesRowName = QStringLiteral("showdates.dbf");
inline const QString kClubInfoName = QStringLiteral("install/clubinfo.ini");

struct BackupFileEntry
{
    QString path;          // inside the archive
    qint64 size = 0;
    QByteArray sha256;     // hex
};

struct BackupManifest
{
    QString programVersion;
    int trialNumber = 0;
    QString firstDate;     // MM/DD/YYYY
    int days = 0;
    QString clubId;
    QString clubName;
    QDateTime written;     // UTC
    QByteArray contentSha256;   // over every file, for "changed since the last backup"
    QList<BackupFileEntry> files;

    QStringList dates() const;  // every day of the trial, MM/DD/YYYY
    QByteArray toJson() const;
    // Throws AppError when the bytes are not a manifest of this program.
    static BackupManifest fromJson(const QByteArray& json);
};

// The trial's files gathered (tables open in dmod flushed first) with their manifest.
struct TrialSnapshot
{
    BackupManifest manifest;
    QList<ZipMember> members;   // without the manifest
};
TrialSnapshot snapshotTrial(TDmod& dmod, int trialNumber);

// "Show-00012-06-05-2004.velmora-backup"
QString backupFileName(int trialNumber, const QString& firstDateText);

struct BackupWritten
{
    QString path;
    int files = 0;       // files of the trial (the manifest not counted)
    qint64 size = 0;     // of the archive
};

// Steps of writing an archive, for a progress bar and for tests that stop half-way.
using BackupProgress = std::function<void(const char* step)>;

// Writes the archive beside its final name, syncs it, renames it into place, then reads it
// again and checks every checksum. On any failure throws AppError saying what failed and
// leaves nothing under the final name (an existing file of that name is kept).
BackupWritten writeArchive(const TrialSnapshot& snapshot, const QString& path, int level = 6,
                           const BackupProgress& progress = {});
// snapshotTrial + writeArchive into folder under backupFileName().
BackupWritten writeTrialBackup(TDmod& dmod, int trialNumber, const QString& folder);

// "Backup written: <path> (<n> files, <size>)"
QString backupWrittenText(const BackupWritten& written);
QString sizeText(qint64 bytes);

} // namespace transfer
