#pragma once

#include <QString>

#include <functional>

class QWidget;
class TDmod;

// The menu commands of trial backups; the main window hands them the trial lifecycle's
// close and open.
namespace transfer {

inline const QString kNoTrialToBackUpText =
    QStringLiteral("Open the show you want to back up first (File, Open Existing Trial).");
inline const QString kRestoreTitle = QStringLiteral("Restore a Show from Backup");

// Tasks > "Transfer Data Between PC's" > "Backup A Complete Show": a folder (starting on the
// first removable medium), the archive written and checked, "Backup written: ..." shown.
void BackupACompleteShowClick(TDmod& dmod);

// File > "Restore a Show from Backup...". closeTrial closes the open trial (with its automatic
// backup); openTrial opens an entries file as the current trial.
void RestoreShowFromBackupClick(TDmod& dmod, const std::function<void()>& closeTrial,
                                const std::function<bool(const QString&)>& openTrial);

// The automatic backup of a trial being closed: a progress bar when it takes longer than half a
// second; a failure is shown once per program run and never stops the close.
void runAutoBackup(TDmod& dmod, int trialNumber, QWidget* parent = nullptr);

} // namespace transfer
