/*
 * Drives the main form's backup, restore, results-page, automatic-backup, HIT-merging and version
 * 3.5 import menu items end to end. The fixture builds a temporary program folder with club
 * settings and a 30-entry, two-day, two-ring demo trial that already has results, then hands the
 * form a fresh TDmod with no trial open. Each test triggers menu actions while ScriptedDialogs
 * answers file pickers and message boxes in the order they were queued, and allUsed() confirms
 * that every answer was taken. Modal windows are handled from timers, because exec() blocks the
 * test until the window closes.
 */
#include "app/mainform.h"
#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "results/demo/resultsfiller.h"
#include "results/resultswebform.h"
#include "support/demofolder.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"
#include "transfer/autobackup.h"
#include "transfer/backupreader.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A program folder with a demo trial whose results are typed (trial 1).
struct BackupMenuTest : ::testing::Test
{
    // Members are built in declaration order, so folders can be built from dir's path and the
    // constructor body can use both.
    TempFolder dir;
    ProgramFolders folders{dir.path()};
    std::unique_ptr<TDmod> dmod;
    data::DemoTrial trial;

    // The order matters: the folder is made current and written before GenDefs and the demo trial
    // touch it. Results are typed through a separate TDmod, which goes out of scope when the
    // constructor returns.
    BackupMenuTest()
    {
        ProgramFolders::setCurrent(folders);
        writeProgramFolder(folders);
        GenDefs g(folders.gendefs());
        g.ini().writeString("ClubInfo", "ClubName", "Velmora Agility Club");
        g.ini().writeString("ClubInfo", "ClubID", "C123");
        trial = data::writeDemoTrial(folders, {.entries = 30, .days = 2, .rings = 2});
        TDmod filler(folders);
        results::demo::openTrialForResults(filler, trial);
        results::demo::fillTrialResults(filler, 2);
        dmod = std::make_unique<TDmod>(folders);
    }

    // A failed ASSERT leaves only this helper, so callers cannot tell from the return whether the
    // trial opened. The trial number check is the proof.
    void openThroughTheMenu(TMainForm& form)
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(trial.entriesPath);
        form.itemByPath({"&File", "&Open Existing Trial"})->trigger();
        ASSERT_TRUE(dialogs.allUsed());
        ASSERT_EQ(dmod->Trial().number(), trial.number);
    }
};

// The zero-delay timer fires only once an event loop runs, which is inside the exec() of the
// window the next trigger opens. Unlike its namesakes in the other files, this version does not
// close the window, so work must finish it itself, as the clicks on Write or Cancel do.
void whenModal(std::function<void(QWidget*)> work)
{
    QTimer::singleShot(0, [work = std::move(work)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        work(modal);
    });
}

} // namespace

TEST_F(BackupMenuTest, BackupThenRestoreUnderANewNumberOpensTheRestoredTrialAndClosingBacksItUp)
{
    TMainForm form(dmod.get());
    openThroughTheMenu(form);
    TempFolder medium;
    {
        ScriptedDialogs dialogs;
        dialogs.expectFolder(medium.path());
        dialogs.expectMessageContaining("Backup written: ");
        form.itemByPath({"Tasks", "Transfer Data Between PC's", "Backup A Complete Show"})->trigger();
        EXPECT_TRUE(dialogs.allUsed());
    }
    // The archive's name is built from trial.trial, not from trial.number.
    const QString archive = medium.file(QStringLiteral("Show-%1-05-21-2026.velmora-backup").arg(trial.trial));
    ASSERT_TRUE(QFileInfo::exists(archive));

    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(archive);
        // The dialogs are answered in order: pick the archive, confirm its summary, choose New
        // Number because trial 1 is already in ShowDates, then read the closing message, which
        // names 2 as the next free number.
        dialogs.expectMessageContaining(QStringLiteral("This backup holds Show # %1").arg(trial.number), "Restore");
        dialogs.expectMessageContaining("currently exists in your Show Dates Database", "New Number");
        dialogs.expectMessageContaining(QStringLiteral("was restored as Show # %1").arg(trial.number + 1));
        form.itemByPath({"&File", "Restore a Show from Backup..."})->trigger();
        EXPECT_TRUE(dialogs.allUsed());
    }
    EXPECT_EQ(dmod->Trial().number(), trial.number + 1);
    EXPECT_TRUE(form.isTrialOpen());
    EXPECT_GT(dmod->TzDbf1.recordCount(), 0u);

    // The open of trial 1 and this close each backed a trial up once; the restored one only now.
    EXPECT_EQ(transfer::autoBackupsOf(folders, trial.number).size(), 1);
    form.itemByPath({"&File", "Close Current Trial"})->trigger();
    // The restored trial 2 gets its first automatic backup only at this close.
    EXPECT_EQ(transfer::autoBackupsOf(folders, trial.number + 1).size(), 1);
}

TEST_F(BackupMenuTest, ADamagedBackupIsRefusedWithItsMessageAndTheTrialStaysOpen)
{
    TMainForm form(dmod.get());
    openThroughTheMenu(form);
    // The file starts with the zip local-header signature but is not a whole archive. The exact
    // notAnArchiveText() must be shown, and trial 1 must stay open.
    const QString bad = dir.file("bad.velmora-backup");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not really");
    f.close();
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(bad);
    dialogs.expectMessage(transfer::notAnArchiveText());
    form.itemByPath({"&File", "Restore a Show from Backup..."})->trigger();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(dmod->Trial().number(), trial.number);
}

TEST_F(BackupMenuTest, TheResultsPageIsWrittenForTheTickedDaysAndOpenedWhenAsked)
{
    TMainForm form(dmod.get());
    openThroughTheMenu(form);
    QList<QUrl> opened;
    // The opener is replaced by one that only records URLs, so nothing is launched. It is reset to
    // empty right after the trigger.
    results::TResultsWebForm::setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    const QString page = dir.file("web/results.html");
    // The folder of the page is made before the save dialog names the page.
    QDir().mkpath(dir.file("web"));
    ScriptedDialogs dialogs;
    dialogs.expectSaveFile(page);
    dialogs.expectMessageContaining("Results page written: ");
    whenModal([&](QWidget* modal) {
        auto* day2 = modal->findChild<QCheckBox*>("Day2Check");
        auto* open = modal->findChild<QCheckBox*>("OpenWhenDoneCheck");
        ASSERT_TRUE(day2 && open);
        // Space toggles Day 2 from its starting ticked state, so the page must hold a Day 1
        // heading and no Day 2 heading.
        QTest::keyClick(day2, Qt::Key_Space);   // day 2 left out
        // The click lands 8 pixels from the left edge at half height, which places it on the box.
        QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(8, open->height() / 2));
        // A screenshot is saved only when VELMORA_SHOTS names a folder.
        if (const QByteArray shots = qgetenv("VELMORA_SHOTS"); !shots.isEmpty())
            modal->grab().save(QString::fromLocal8Bit(shots) + "/results-web-form.png");
        QTest::mouseClick(modal->findChild<QPushButton*>("WriteButton"), Qt::LeftButton);
    });
    form.itemByPath({"Reports", "Results as Web Page..."})->trigger();
    results::TResultsWebForm::setUrlOpener({});
    EXPECT_TRUE(dialogs.allUsed());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(page));
    QFile html(page);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.contains("<h2>Day 1 "));
    EXPECT_FALSE(text.contains("<h2>Day 2 "));
    // A CSV with the page's base name is written beside the HTML.
    EXPECT_TRUE(QFileInfo::exists(dir.file("web/results.csv")));
}

TEST_F(BackupMenuTest, ReplaceBacksTheCurrentTrialUpFirstThenPutsTheBackupInItsPlace)
{
    // Even with automatic backups turned off.
    GenDefs(folders.gendefs()).setAutoBackups(0);
    TMainForm form(dmod.get());
    openThroughTheMenu(form);
    TempFolder medium;
    {
        ScriptedDialogs dialogs;
        dialogs.expectFolder(medium.path());
        dialogs.expectMessageContaining("Backup written: ");
        form.itemByPath({"Tasks", "Transfer Data Between PC's", "Backup A Complete Show"})->trigger();
    }
    const QString archive = medium.file(QStringLiteral("Show-%1-05-21-2026.velmora-backup").arg(trial.trial));
    // The entry count is taken before the removal so that the restore can be compared with it.
    const quint32 entries = dmod->TzDbf1.recordCount();
    // The secretary removes every entry by mistake.
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Are you sure you want to permanently remove all Records from this Show?", "Yes");
        form.itemByPath({"Tools", "Remove All Records from Database"})->trigger();
    }
    ASSERT_EQ(dmod->TzDbf1.recordCount(), 0u);
    // The count is taken after the removal, so only backups made by the restore are counted.
    const qsizetype before = transfer::autoBackupsOf(folders, trial.number).size();
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(archive);
        dialogs.expectMessageContaining("Entries: ", "Restore");
        // Replace makes the trial already numbered 1 give way to the backup's contents.
        dialogs.expectMessageContaining("currently exists in your Show Dates Database", "Replace");
        form.itemByPath({"&File", "Restore a Show from Backup..."})->trigger();
        EXPECT_TRUE(dialogs.allUsed());
    }
    EXPECT_EQ(dmod->Trial().number(), trial.number);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), entries);
    // The emptied trial was kept once (by the close; the replace found it already kept).
    const QStringList kept = transfer::autoBackupsOf(folders, trial.number);
    // Exactly one backup is added even with automatic backups set to 0. The first listed backup is
    // expected to hold the 0 entries of the emptied trial.
    EXPECT_EQ(kept.size(), before + 1);
    EXPECT_EQ(transfer::readTrialBackup(kept.front()).entries, 0);
}

TEST_F(BackupMenuTest, AFailedAutomaticBackupIsShownOnceAndNeverStopsTheClose)
{
    // A file where the backups folder should be: the folder cannot be made.
    QFile blocker(folders.userdata() + "backups");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TMainForm form(dmod.get());
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(trial.entriesPath);
        form.itemByPath({"&File", "&Open Existing Trial"})->trigger();
        // The message is queued after the open has taken its file answer, so it can be matched
        // only by the close.
        dialogs.expectMessageContaining(QStringLiteral("The automatic backup of Show # %1 was not written:").arg(trial.number));
        form.itemByPath({"&File", "Close Current Trial"})->trigger();
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_FALSE(dmod->Trial().isOpen());
        EXPECT_FALSE(form.isTrialOpen());
    }
    // The same failure again: the trial closes without a second message.
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(trial.entriesPath);
    form.itemByPath({"&File", "&Open Existing Trial"})->trigger();
    form.itemByPath({"&File", "Close Current Trial"})->trigger();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_FALSE(dmod->Trial().isOpen());
}

TEST_F(BackupMenuTest, FilesForHitMergingOpensATrialFirstWritesTheDiskAndComesBackOnTheFirstEntry)
{
    TMainForm form(dmod.get());
    TempFolder medium;
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(trial.entriesPath);   // no trial open: Open Existing Trial first
    dialogs.expectMessage("All Done!");
    QString panelWhileOpen;
    bool trialCommandWhileOpen = true;
    // The trial's opening may turn the event loop before the window comes: wait for the window.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->findChild<QLineEdit*>("DriveEdit"))
            return;
        poll.stop();
        // The panel and the HITDetermination1 state are recorded while the window is open. The
        // test expects both to be hidden or disabled then, and back afterwards.
        panelWhileOpen = form.entryPanel()->isVisibleTo(&form) ? "shown" : "hidden";
        trialCommandWhileOpen = form.item("HITDetermination1")->isEnabled();
        // The entries are moved to the last record during the window, so the later check proves
        // the form returns to the first entry.
        dmod->TzDbf1.last();
        auto* folder = modal->findChild<QLineEdit*>("DriveEdit");
        ASSERT_NE(folder, nullptr);
        folder->setText(medium.path());
        // Go writes the three files into the medium folder, then Close ends the window.
        QTest::mouseClick(modal->findChild<QPushButton*>("GoButton"), Qt::LeftButton);
        QTest::mouseClick(modal->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    });
    poll.start();
    form.itemByPath({"Tasks", "Transfer Data Between PC's", "Files for HIT Merging"})->trigger();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(panelWhileOpen, "hidden");
    EXPECT_FALSE(trialCommandWhileOpen);
    for (const char* name : {"/results.dbf", "/sctinfo.dbf", "/transinfo.txt"})
        EXPECT_TRUE(QFileInfo::exists(medium.path() + name)) << name;

    EXPECT_TRUE(form.isTrialOpen());
    EXPECT_TRUE(form.entryPanel()->isVisibleTo(&form));
    EXPECT_TRUE(form.item("HITDetermination1")->isEnabled());
    EXPECT_TRUE(form.statusPanel(1).contains(QString::number(trial.number))) << qPrintable(form.statusPanel(1));
    // The form is on the first entry if first() leaves the record number unchanged.
    const quint32 shown = dmod->TzDbf1.recNo();
    dmod->TzDbf1.first();
    EXPECT_EQ(dmod->TzDbf1.recNo(), shown);
}

TEST_F(BackupMenuTest, ImportAVersion35ShowOpensTheImportWindow)
{
    TMainForm form(dmod.get());
    QAction* item = form.item("ImportAVersion35Show1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    QString title;
    whenModal([&](QWidget* modal) {
        title = modal->windowTitle();
        auto* cancel = modal->findChild<QPushButton*>("CancelButton");
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    item->trigger();
    EXPECT_EQ(title, "Import A Show From Version 3.5");
    // Cancel must leave no modal window behind.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
