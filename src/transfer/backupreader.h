#pragma once

#include "transfer/trialbackup.h"

#include <QString>

// Reading a trial backup back: the whole archive checked before anything is written.
namespace transfer {

struct BackupContents
{
    BackupManifest manifest;
    QList<ZipMember> files;   // every file the manifest lists, checked; the manifest not included
    int entries = 0;          // entries not marked deleted
    bool hasResults = false;  // a results table with rows

    const ZipMember* file(const QString& path) const;
    const ZipMember& entriesFile() const;   // the one file under shows/
};

// Refusal texts.
QString foreignArchiveText();                        // not a backup of this program
QString checksumText(const QString& path);           // a file differs from its checksum
QString unsafePathText(const QString& path);         // a path outside the trial

// Reads and checks an archive: a zip whose every member is read whole, a manifest of this
// program, every path inside the trial's own places, every file's size and SHA-256.
// Throws AppError with the refusal text.
BackupContents readTrialBackup(const QString& path);
BackupContents readTrialBackupBytes(const QByteArray& archive);

// The shown summary: trial number, dates, club, entries, results.
QString backupSummaryText(const BackupContents& contents);

// Records of a table's bytes that are not marked deleted.
int liveRecordCount(const QByteArray& dbf);

} // namespace transfer
