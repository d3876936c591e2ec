/*
 * Follows one trial's automatic backups through their life. The first backup is written; an
 * unchanged trial writes none; ten further changes rotate the set so only the ten newest remain;
 * and a count of zero turns backups off without touching what is kept.
 */
#include "backupfixture.h"

#include "data/trials.h"
#include "transfer/autobackup.h"
#include "transfer/backupreader.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace transfer;

TEST(AutoBackup, TheEleventhChangeKeepsTenAnUnchangedTrialWritesNoneAndZeroTurnsThemOff)
{
    // The trial has 20 entries and no typed results.
    TrialWithResults t(20, false);
    EXPECT_EQ(autoBackupCount(t.folders), 10);
    const int n = t.trial.number;
    const QString note = data::TrialFolder(t.folders, n) + "note.txt";
    // Rewriting note.txt in the trial's folder with a new number changes the trial's content, so
    // the next call has something to write.
    auto change = [&](int i) {
        QFile f(note);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QByteArray::number(i));
    };

    const AutoBackupOutcome first = autoBackupTrial(t.dmod, n, 10);
    EXPECT_EQ(first.what, AutoBackupOutcome::Written);
    EXPECT_EQ(readTrialBackup(first.path).manifest.trialNumber, n);
    EXPECT_EQ(autoBackupTrial(t.dmod, n, 10).what, AutoBackupOutcome::Unchanged);
    EXPECT_EQ(autoBackupsOf(t.folders, n).size(), 1);

    QStringList written{first.path};
    for (int i = 1; i <= 10; ++i) {
        change(i);
        const AutoBackupOutcome out = autoBackupTrial(t.dmod, n, 10);
        ASSERT_EQ(out.what, AutoBackupOutcome::Written);
        // Paths are prepended so the list runs newest first, the order autoBackupsOf returns.
        written.prepend(out.path);
    }
    const QStringList kept = autoBackupsOf(t.folders, n);
    // Eleven backups were written with a limit of 10, so only the first one has been removed.
    EXPECT_EQ(kept, written.mid(0, 10));   // the oldest went
    EXPECT_FALSE(QFileInfo::exists(first.path));

    change(99);
    setAutoBackupCount(t.folders, 0);
    // The count read back is 0, which gives Off and leaves the kept backups untouched.
    EXPECT_EQ(autoBackupTrial(t.dmod, n, autoBackupCount(t.folders)).what, AutoBackupOutcome::Off);
    EXPECT_EQ(autoBackupsOf(t.folders, n), kept);
}
