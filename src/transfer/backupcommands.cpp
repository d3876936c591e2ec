/*
 * Commands for backing up the open trial into a chosen folder, restoring a trial from a backup
 * file, and running the automatic backup. A restore reads and summarises the backup, then asks for
 * confirmation and closes the current trial through the caller's callback. If the number is taken,
 * it asks whether to replace or renumber, and it opens the restored entries through the second
 * callback. The automatic backup shows a progress bar only when it runs long, and it turns
 * failures into warnings, each distinct text shown once per run.
 */
#include "transfer/backupcommands.h"

#include "data/dmod.h"
#include "platform/system/errors.h"
#include "platform/system/fileops.h"
#include "platform/ui/dialogs.h"
#include "transfer/autobackup.h"
#include "transfer/backupreader.h"
#include "transfer/trialbackup.h"
#include "transfer/trialrestore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QDateTime>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <memory>

namespace transfer {

void BackupACompleteShowClick(TDmod& dmod)
{
    // With no trial open, the user is told so and no folder is asked for.
    if (!dmod.Trial().isOpen()) {
        Dialogs::current().information(kNoTrialToBackUpText);
        return;
    }
    const std::optional<QString> folder =
        Dialogs::current().chooseFolder(QStringLiteral("Backup A Complete Show - choose the folder"), firstRemovableOrHome());
    if (!folder)
        return;
    // An AppError from writing the backup is shown as an error message and is not passed on.
    try {
        const BackupWritten written = writeTrialBackup(dmod, dmod.Trial().number(), *folder);
        Dialogs::current().information(backupWrittenText(written));
    } catch (const AppError& e) {
        Dialogs::current().error(e.message());
    }
}

void RestoreShowFromBackupClick(TDmod& dmod, const std::function<void()>& closeTrial,
                                const std::function<bool(const QString&)>& openTrial)
{
    FileRequest request;
    request.title = kRestoreTitle;
    request.filter = QStringLiteral("Velmora Backups  (*") + kBackupExtension + QStringLiteral(")|*") + kBackupExtension;
    // The default extension is kBackupExtension without its first character.
    request.defaultExtension = kBackupExtension.mid(1);
    request.initialFolder = firstRemovableOrHome();
    const std::optional<QString> path = Dialogs::current().openFile(request);
    if (!path)
        return;
    BackupContents contents;
    try {
        contents = readTrialBackup(*path);
    } catch (const AppError& e) {
        Dialogs::current().error(e.message(), kRestoreTitle);
        return;
    }
    // Any answer other than Restore, including closing the box, ends the command before anything
    // is closed.
    if (Dialogs::current().message(backupSummaryText(contents) + QStringLiteral(";;Restore this show?"),
                                   MessageIcon::Question, {QStringLiteral("Restore"), QStringLiteral("Cancel")},
                                   kRestoreTitle)
        != QLatin1String("Restore"))
        return;

    // The trial is closed before the number question, so a Cancel there returns with the trial
    // already closed.
    closeTrial();
    const int number = contents.manifest.trialNumber;
    RestoreNumber mode = RestoreNumber::AsIs;
    if (trialNumberExists(dmod, number)) {
        const QString answer = Dialogs::current().message(
            QStringLiteral("The Show # %1;currently exists in your Show Dates Database.;;"
                           "Replace it with the backup (it is backed up automatically first),;"
                           "or restore the backup under a New Number?")
                .arg(number),
            MessageIcon::Question, {QStringLiteral("Replace"), QStringLiteral("New Number"), QStringLiteral("Cancel")},
            kRestoreTitle);
        if (answer == QLatin1String("Replace"))
            mode = RestoreNumber::Replace;
        else if (answer == QLatin1String("New Number"))
            mode = RestoreNumber::NewNumber;
        else
            return;
    }
    try {
        if (mode == RestoreNumber::Replace) {
            // The trial about to be replaced must be recoverable even when automatic backups
            // are turned off: one is written unless the newest is already of this content,
            // and none of the kept ones goes for it.
            const int keep = std::max(autoBackupCount(dmod.folders()), int(autoBackupsOf(dmod.folders(), number).size()) + 1);
            autoBackupTrial(dmod, number, keep);
        }
        const RestoreDone done = restoreTrialBackup(dmod, contents, mode);
        // Only a renumbered restore reports the number the trial was given.
        if (mode == RestoreNumber::NewNumber)
            Dialogs::current().information(QStringLiteral("Show # %1 was restored as Show # %2.").arg(number).arg(done.trialNumber),
                                           kRestoreTitle);
        openTrial(done.entriesPath);
    } catch (const AppError& e) {
        Dialogs::current().error(e.message(), kRestoreTitle);
    } catch (const std::exception& e) {
        Dialogs::current().error(QStringLiteral("Restore failed: ") + QString::fromLocal8Bit(e.what()), kRestoreTitle);
    }
}

void runAutoBackup(TDmod& dmod, int trialNumber, QWidget* parent)
{
    // The set lives for the whole run, so the same failure text is warned about only once.
    static QSet<QString> shown;
    const int keep = autoBackupCount(dmod.folders());
    if (keep <= 0 || trialNumber <= 0)
        return;
    std::unique_ptr<QProgressDialog> bar;
    QElapsedTimer clock;
    clock.start();
    int value = 0;
    auto progress = [&](const char*) {
        // The bar appears only after 500 ms, and only in a widget application. Its range is 0 to
        // 5, and each progress call moves it one step. The null cancel text leaves the bar with no
        // cancel button.
        if (!bar && clock.elapsed() > 500 && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            bar = std::make_unique<QProgressDialog>(QStringLiteral("Backing up Show # %1...").arg(trialNumber), QString(), 0, 5, parent);
            bar->setWindowModality(Qt::WindowModal);
            bar->setMinimumDuration(0);
        }
        ++value;
        if (bar)
            bar->setValue(value);
    };
    try {
        autoBackupTrial(dmod, trialNumber, keep, progress);
    } catch (const std::exception& e) {
        // An AppError gives its own message, and any other exception gives its what() text.
        const AppError* app = dynamic_cast<const AppError*>(&e);
        const QString text = QStringLiteral("The automatic backup of Show # %1 was not written:;").arg(trialNumber)
                           + (app ? app->message() : QString::fromLocal8Bit(e.what()));
        if (!shown.contains(text)) {
            shown.insert(text);
            Dialogs::current().warning(text);
        }
    }
}

} // namespace transfer
