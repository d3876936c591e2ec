#pragma once

#include "transfer/trialbackup.h"

#include <QString>
#include <QStringList>

class ProgramFolders;
class TDmod;

// Automatic backups of a trial into userdata/backups/, in the same format as a backup the
// secretary asks for, written when the trial is closed (also on opening another and on
// Exit) and its files changed since its last automatic backup.
namespace transfer {

// How many to keep per trial (GenDefs::autoBackups); 0 turns them off.
int autoBackupCount(const ProgramFolders& folders);
void setAutoBackupCount(const ProgramFolders& folders, int count);

QString autoBackupFolder(const ProgramFolders& folders);
// The trial's automatic backups, newest first.
QStringList autoBackupsOf(const ProgramFolders& folders, int trialNumber);

struct AutoBackupOutcome
{
    enum What { Off, Unchanged, Written } what = Off;
    QString path;
};

// Writes one when the trial changed since its newest automatic backup, then keeps the newest
// `keep`. Throws AppError when the backup cannot be written.
AutoBackupOutcome autoBackupTrial(TDmod& dmod, int trialNumber, int keep, const BackupProgress& progress = {});

} // namespace transfer
