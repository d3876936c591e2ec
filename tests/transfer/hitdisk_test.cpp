/*
 * Tests writing a trial's H.I.T. data to a disk folder, reading it back with the merge, and
 * driving THITtodiskForm. writeHitDisk copies the trial's results.dbf and sctinfo.dbf into the
 * folder, writes transinfo.txt, reports progress lines through a callback, and returns a
 * HitDiskReport whose closingText sums up the run. The fixture opens trial 12, adds rows to the
 * trial's tables on demand, and collects the progress lines. One test merges three written disks
 * into the work tables; the last clicks through the window with ScriptedDialogs answering its
 * dialogs.
 */
#include "data/catalogfixture.h"
#include "platform/system/textfile.h"
#include "platform/system/version.h"
#include "support/scripteddialogs.h"
#include "transfer/hitdisk.h"
#include "transfer/hitdiskform.h"
#include "transfer/hitmerge.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    // A missing file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Trial 12 open (first day 06/05/2004) with its results and course-time tables.
class HitDiskTest : public TrialTest
{
protected:
    HitDiskTest()
    {
        ProgramFolders::setCurrent(folders);
        dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
        // This value reappears as the MaxID line of transinfo.txt.
        dmod.MaxMemberID = QStringLiteral("54321");
    }

    void addResult(const QString& id, const QString& classname, const QString& time)
    {
        // The table is opened before each append, including after it was closed or its file
        // removed.
        dmod.OpenResults(kTrialText);
        appendRow(dmod.Results, {{"mem_dog_id", id}, {"day_num", "1"}, {"classname", classname}, {"round", "1"},
                                 {"level", "1"}, {"time", time}, {"q_nq", "Q"}, {"armband", "100"}});
    }
    void addCourseTime(const QString& classname, const QString& time8)
    {
        dmod.OpenSCTInfo(kTrialText);
        appendRow(dmod.SCTInfo, {{"day_num", "1"}, {"classname", classname}, {"round", "1"}, {"levels", "1"},
                                 {"time8", time8}, {"time16", "50"}});
    }
    // These are the live table files that the disk copies are compared against.
    QString resultsPath() { return dmod.TablePath(data::TableId::Results, kTrialText); }
    QString sctPath() { return dmod.TablePath(data::TableId::SCTInfo, kTrialText); }

    transfer::HitDiskReport write(const QString& disk, const CopyHook& hook = {})
    {
        // Each progress line is appended to progress, so tests can check both the text and the
        // order.
        return transfer::writeHitDisk(dmod, disk, [this](const QString& t) { progress << t; }, hook);
    }

    QStringList progress;
};

} // namespace

TEST_F(HitDiskTest, TheTrialsFilesArriveUnderTheDiskNamesAndTransInfoComesLast)
{
    addResult("00001-01", "Standard", "40");
    addCourseTime("Standard", "45");
    ASSERT_TRUE(dmod.Results.isOpen());
    const QString disk = dir.path() + "/stick";
    const transfer::HitDiskReport r = write(disk);

    EXPECT_EQ(r.closingText(), "All Done!");
    // The writer leaves both tables closed once it has copied them.
    EXPECT_FALSE(dmod.Results.isOpen());
    EXPECT_FALSE(dmod.SCTInfo.isOpen());
    EXPECT_EQ(bytes(disk + "/results.dbf"), bytes(resultsPath()));
    EXPECT_EQ(bytes(disk + "/sctinfo.dbf"), bytes(sctPath()));
    // Without this check, two missing files would both read as empty and the equality above would
    // still pass.
    EXPECT_FALSE(bytes(disk + "/results.dbf").isEmpty());
    // The show number is zero-padded to five digits, the date 06/05/2004 becomes 06-05-2004, lines
    // end in CR LF, and MaxID carries the fixture's MaxMemberID.
    EXPECT_EQ(bytes(disk + "/transinfo.txt"),
              QByteArray("ShowNumber=00012\r\nShowDate=06-05-2004\r\nProgramVersion=") + kProgramVersion.toLatin1() +
                  "\r\nMaxID=54321\r\n");
    EXPECT_EQ(progress, QStringList({"Copying file....   results.dbf", "Copying file....   sctinfo.dbf",
                                     "Creating Special Tranfer Log File"}));
}

TEST_F(HitDiskTest, WithNoResultsAStaleResultsFileIsRemovedAndNamed)
{
    addCourseTime("Standard", "45");
    // No result was ever added, so the trial has no results file at all.
    dmod.SCTInfo.close();
    const QString disk = dir.path() + "/stick";
    QDir().mkpath(disk);
    // These files on the disk come from an earlier show.
    for (const char* stale : {"/results.dbf", "/transinfo.txt"}) {
        QFile f(disk + stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("from an earlier show");
    }
    ASSERT_FALSE(QFileInfo::exists(resultsPath()));

    const transfer::HitDiskReport r = write(disk);
    EXPECT_FALSE(QFileInfo::exists(disk + "/results.dbf"));
    // A file with no source is reported under missing, not failures.
    EXPECT_EQ(r.missing, QStringList{"results.dbf"});
    EXPECT_TRUE(r.failures.isEmpty());
    EXPECT_FALSE(r.closingText().contains("All Done!"));
    EXPECT_TRUE(r.closingText().contains("results.dbf is not on the disk")) << qPrintable(r.closingText());
    EXPECT_EQ(bytes(disk + "/sctinfo.dbf"), bytes(sctPath()));
    // transinfo.txt is rewritten for this show.
    EXPECT_TRUE(bytes(disk + "/transinfo.txt").startsWith("ShowNumber=00012\r\n"));
}

TEST_F(HitDiskTest, AFailedCopySaysSoRemovesTheOldFileAndTheNextFileIsStillTried)
{
    addResult("00001-01", "Standard", "40");
    addCourseTime("Standard", "45");
    const QString disk = dir.path() + "/stick";
    QDir().mkpath(disk);
    {
        QFile old(disk + "/results.dbf");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("from an earlier show");
    }
    // The hook cuts the temporary copy of results.dbf to one byte while it is being copied, so
    // that copy fails. sctinfo.dbf is copied afterwards all the same.
    const transfer::HitDiskReport r = write(disk, [](const CopyStep& s) {
        if (s.stage == CopyStep::Chunk && s.target.endsWith("results.dbf"))
            QFile::resize(s.temp, 1);
    });
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].startsWith("Could not copy file;"));
    EXPECT_EQ(r.notCopied, QStringList{"results.dbf"});
    // The old results.dbf does not stay on the disk after the copy fails.
    EXPECT_FALSE(QFileInfo::exists(disk + "/results.dbf"));
    EXPECT_EQ(bytes(disk + "/sctinfo.dbf"), bytes(sctPath()));
    EXPECT_TRUE(r.closingText().contains("results.dbf is not on the disk: it could not be copied."));
    EXPECT_FALSE(r.closingText().contains("All Done!"));
}

TEST_F(HitDiskTest, AFolderThatCannotBeMadeWritesNothing)
{
    addResult("00001-01", "Standard", "40");
    // A plain file named blocker sits where a folder would have to be made, so blocker/stick
    // cannot be created and no copy is started.
    const QString blocker = dir.path() + "/afile";
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const transfer::HitDiskReport r = write(blocker + "/stick");
    EXPECT_EQ(r.closingText(), "Cannot create Special Data Folder " + blocker + "/stick");
    EXPECT_TRUE(progress.isEmpty());
}

// Disks written here, read by the merge: every computer's rows arrive in the work tables.
TEST_F(HitDiskTest, DisksWrittenHereMergeIntoTheWorkTables)
{
    addResult("00001-01", "Standard", "40");
    addResult("00001-02", "Standard", "41");
    addCourseTime("Standard", "45");
    const QString first = dir.path() + "/first";
    ASSERT_EQ(write(first).closingText(), "All Done!");

    // The second computer: other dogs, another class.
    QFile::remove(resultsPath());
    QFile::remove(sctPath());
    addResult("00002-01", "Jumpers", "30");
    addCourseTime("Jumpers", "40");
    const QString second = dir.path() + "/second";
    ASSERT_EQ(write(second).closingText(), "All Done!");

    // A third with course times only.
    QFile::remove(resultsPath());
    QFile::remove(sctPath());
    addCourseTime("Colors", "35");
    dmod.SCTInfo.close();
    const QString third = dir.path() + "/third";
    // The third disk has course times only, so results.dbf is reported missing.
    ASSERT_EQ(write(third).missing, QStringList{"results.dbf"});

    dmod.OpenVresults();
    dmod.OpenVsct();
    // Each of the first two disks must match the open trial and raise no version or MaxID notice
    // before it is merged.
    for (const QString& disk : {first, second}) {
        const std::optional<transfer::TransInfo> info = transfer::readTransInfo(disk);
        ASSERT_TRUE(info);
        EXPECT_TRUE(transfer::sameTrial(*info, kTrial, dmod.Trial().firstDateText()));
        EXPECT_TRUE(transfer::versionNotice(kProgramVersion, info->programVersion).isEmpty());
        EXPECT_TRUE(transfer::maxIdNotice(dmod.MaxMemberID, info->maxId).isEmpty());
        transfer::mergeDisk(dmod, disk);
    }
    const transfer::MergeReport r = transfer::mergeDisk(dmod, third);
    // The merge also reports the missing results file, and still appends the disk's one course
    // time.
    EXPECT_EQ(r.missingFiles, QStringList{"results.dbf"});
    EXPECT_EQ(r.sctAppended, 1);

    QStringList rows;
    xbase::ScanCursor c = dmod.Vresults.scan();
    for (c.first(); !c.eof(); c.next())
        rows << c.trimmed("mem_dog_id") + " " + c.trimmed("classname") + " " + c.trimmed("time");
    EXPECT_EQ(rows, QStringList({"00001-01 Standard 40", "00001-02 Standard 41", "00002-01 Jumpers 30"}));
    QStringList sct;
    xbase::ScanCursor s = dmod.Vsct.scan();
    // An empty tag scans in record order, which is the order the rows were appended.
    s.setCurrentTag(QString());
    for (s.first(); !s.eof(); s.next())
        sct << s.trimmed("classname") + " " + s.trimmed("time8");
    EXPECT_EQ(sct, QStringList({"Standard 45", "Jumpers 40", "Colors 35"}));
}

// The window: Browse chooses the folder, Go writes the disk; real clicks.
TEST_F(HitDiskTest, TheWindowWritesTheDiskToTheChosenFolder)
{
    addResult("00001-01", "Standard", "40");
    addCourseTime("Standard", "45");
    ScriptedDialogs dialogs;
    THITtodiskForm form(dmod);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), "Transfer Data for H.I.T. Calculation To Disk");
    // The folder field starts at firstRemovableOrHome().
    EXPECT_EQ(form.folderEdit()->text(), firstRemovableOrHome());
    EXPECT_EQ(form.findChild<QLabel*>("ShowNumber")->text(), "Show #  12");
    EXPECT_EQ(form.findChild<QLabel*>("ShowDate")->text(), "Show Date:  06/05/2004");
    form.grab().save(dir.path() + "/hitdiskform.png");
    if (!qEnvironmentVariable("VELMORA_PRINTING_SAMPLES").isEmpty())
        form.grab().save(qEnvironmentVariable("VELMORA_PRINTING_SAMPLES") + "/hitdiskform.png");

    const QString disk = dir.path() + "/stick";
    QDir().mkpath(disk);
    // ScriptedDialogs answers the folder chooser that Browse opens.
    dialogs.expectFolder(disk);
    QTest::mouseClick(form.findChild<QPushButton*>("BrowseButton"), Qt::LeftButton);
    EXPECT_EQ(form.folderEdit()->text(), disk);
    dialogs.expectMessage("All Done!");
    QTest::mouseClick(form.goButton(), Qt::LeftButton);
    EXPECT_EQ(bytes(disk + "/results.dbf"), bytes(resultsPath()));
    EXPECT_TRUE(QFileInfo::exists(disk + "/transinfo.txt"));

    // Written again with the results gone: the old results.dbf leaves the disk and is named.
    QFile::remove(resultsPath());
    dialogs.expectMessageContaining("results.dbf is not on the disk");
    QTest::mouseClick(form.goButton(), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(disk + "/results.dbf"));

    form.folderEdit()->clear();
    // An empty folder field gives a prompt instead of a write. allUsed confirms every scripted
    // answer was consumed.
    dialogs.expectMessageContaining("Select the drive or folder");
    QTest::mouseClick(form.goButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.allUsed());
}
