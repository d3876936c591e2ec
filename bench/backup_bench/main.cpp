// backup_bench: the automatic backup of the Nationals-size demo trial (1,500 entries over four
// days, every result filled by the demo results filler), as it runs when the trial is closed.
// Timed: a backup of the changed trial (gathered, zipped, written, synced, read back and
// checked), the check of an unchanged trial (which writes nothing), and a restore under a
// new number. Target: the backup under 1 s in a release build (run under `taskset -c 0,1`).
//
//   backup_bench [--entries N] [--folder DIR] [--keep]
//
// DIR (default: the current folder) must be on a disk, not tmpfs: syncs are part of it.

#include "benchsupport.h"

#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "results/demo/resultsfiller.h"
#include "transfer/autobackup.h"
#include "transfer/backupreader.h"
#include "transfer/trialrestore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatform();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int entries = bench::intArg(args, QStringLiteral("--entries"), 1500);
    const bench::DemoFolder folder(args, "backup_bench");
    const ProgramFolders& folders = folder.folders();
    GenDefs(folders.gendefs()).ini().writeString(QStringLiteral("ClubInfo"), QStringLiteral("ClubID"), QStringLiteral("C123"));

    QElapsedTimer timer;
    timer.start();
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = entries});
    TDmod dmod(folders);
    results::demo::openTrialForResults(dmod, trial);
    const results::demo::FillCounts filled = results::demo::fillTrialResults(dmod);
    std::printf("trial %s: %d entries, %d days, %d results rows typed (set-up %.1f s, not timed)\n",
                qPrintable(trial.trial), entries, trial.days, filled.rows, timer.elapsed() / 1000.0);

    int steps = 0;
    timer.restart();
    const transfer::AutoBackupOutcome out = transfer::autoBackupTrial(dmod, trial.number, 10, [&](const char*) { ++steps; });
    const qint64 backupMs = timer.elapsed();
    std::printf("automatic backup:   %5lld ms  (%lld bytes, %d steps)%s\n", backupMs, QFileInfo(out.path).size(), steps,
                backupMs < 1000 ? "" : "  OVER (target 1000 ms)");

    timer.restart();
    const transfer::AutoBackupOutcome same = transfer::autoBackupTrial(dmod, trial.number, 10);
    const qint64 sameMs = timer.elapsed();
    std::printf("unchanged check:    %5lld ms  (%s)\n", sameMs,
                same.what == transfer::AutoBackupOutcome::Unchanged ? "nothing written" : "WROTE ONE");

    timer.restart();
    const transfer::BackupContents contents = transfer::readTrialBackup(out.path);
    const transfer::RestoreDone done = transfer::restoreTrialBackup(dmod, contents, transfer::RestoreNumber::NewNumber);
    const qint64 restoreMs = timer.elapsed();
    std::printf("restore (new #%d):  %5lld ms  (%lld files)\n", done.trialNumber, restoreMs, qlonglong(contents.files.size()));
    return backupMs < 1000 && same.what == transfer::AutoBackupOutcome::Unchanged ? 0 : 1;
}
