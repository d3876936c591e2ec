/*
 * Tests the merge side of the H.I.T. transfer. transInfoText and parseTransInfo build and read the
 * disk's info file, and mergeDisk folds a disk's results.dbf and sctinfo.dbf into the Vresults and
 * Vsct work tables. mergeDisk appends new rows, fills blank times, skips rows already present and
 * lists differing values in a MergeReport. The fixture writes disk folders with any mix of those
 * files. MergeFormTest drives TMergeForm1 with real clicks while ScriptedDialogs answers its
 * messages.
 */
#include "data/catalogfixture.h"
#include "platform/system/version.h"
#include "support/scripteddialogs.h"
#include "transfer/hitmerge.h"
#include "transfer/mergeform.h"
#include "transfer/transinfo.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using transfer::MergeReport;

namespace {

// Rows default to a Q on day 1.
struct DiskRow
{
    QString id, classname, time, q = QStringLiteral("Q");
    QString day = QStringLiteral("1");
};

// Trial 12 open (first day 06/05/2004), Vresults and Vsct empty, and disks written into
// folders of the test's own.
class HitMergeTest : public TrialTest
{
protected:
    HitMergeTest()
    {
        ProgramFolders::setCurrent(folders);
        dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
        dmod.OpenVresults();
        dmod.OpenVsct();
        dmod.MaxMemberID = QStringLiteral("54321");
    }

    // Builds a folder under the test's temporary directory. transinfo.txt and results.dbf are
    // optional; sctinfo.dbf is always created, even when it has no rows.
    QString disk(const QString& name, const QList<DiskRow>& rows, const QList<QStringList>& sct = {},
                 int trial = 12, const QString& date = QStringLiteral("06/05/2004"), bool withResults = true,
                 bool withInfo = true)
    {
        const QString folder = dir.path() + "/" + name;
        QDir().mkpath(folder);
        if (withInfo) {
            QFile info(folder + "/transinfo.txt");
            EXPECT_TRUE(info.open(QIODevice::WriteOnly));
            // MaxID "54321" equals the fixture's MaxMemberID, so merging these disks raises no
            // MaxID notice.
            info.write(transfer::transInfoText(trial, date, kProgramVersion, "54321").toLatin1());
        }
        if (withResults) {
            const QString path = folder + "/results.dbf";
            xbase::Table::create(path, data::tableDef(data::TableId::Results).fields);
            xbase::Table t;
            t.open(path);
            for (const DiskRow& r : rows)
                appendRow(t, {{"mem_dog_id", r.id}, {"day_num", r.day}, {"classname", r.classname}, {"round", "1"},
                              {"level", "1"}, {"time", r.time}, {"q_nq", r.q}, {"armband", "100"}});
            t.close();
        }
        const QString sctPath = folder + "/sctinfo.dbf";
        xbase::Table::create(sctPath, data::tableDef(data::TableId::SCTInfo).fields);
        xbase::Table s;
        s.open(sctPath);
        // Each entry is {day, class, levels, time8, time16}; round is always 1.
        for (const QStringList& r : sct)   // day, class, levels, time8, time16
            appendRow(s, {{"day_num", r[0]}, {"classname", r[1]}, {"round", "1"}, {"levels", r[2]},
                          {"time8", r[3]}, {"time16", r[4]}});
        s.close();
        return folder;
    }

    // Rows are formatted as "id class time" in scan order.
    QStringList vresults()
    {
        QStringList rows;
        xbase::ScanCursor c = dmod.Vresults.scan();
        for (c.first(); !c.eof(); c.next())
            rows << c.trimmed("mem_dog_id") + " " + c.trimmed("classname") + " " + c.trimmed("time");
        return rows;
    }
};

} // namespace

TEST_F(HitMergeTest, TransInfoIsReadByPositionAndCut)
{
    EXPECT_EQ(transfer::transInfoText(12, "06/15/2007", "3.6.0.0", "54321"),
              "ShowNumber=00012\r\nShowDate=06-15-2007\r\nProgramVersion=3.6.0.0\r\nMaxID=54321\r\n");
    const transfer::TransInfo info =
        transfer::parseTransInfo("Number=000123456\nDate=06/15/2007xyz\nVersion=3.6.0.0.1234\nX=543210\n");
    EXPECT_EQ(info.showNumber, "00012");
    EXPECT_EQ(info.showDate, "06-15-2007");
    EXPECT_EQ(info.programVersion, "3.6.0.0.");
    EXPECT_EQ(info.maxId, "54321");
    // A folder without transinfo.txt gives no value.
    EXPECT_FALSE(transfer::readTransInfo(dir.path()));
}

TEST_F(HitMergeTest, ThreeDisksAppendTheirRowsAndTheSameDiskTwiceAppendsNothing)
{
    const QString a = disk("a", {{"00001-01", "Standard", "40"}, {"00001-02", "Standard", "41"}},
                           {{"1", "Standard", "1", "45", "50"}});
    const QString b = disk("b", {{"00002-01", "Jumpers", "30"}}, {{"1", "Jumpers", "1", "40", "42"}});
    // Disk c has no course times; its NQ row is merged like any other row.
    const QString c = disk("c", {{"00003-01", "Colors", "20"}, {"00003-02", "Colors", "21", "NQ"}});
    for (const QString& d : {a, b, c})
        transfer::mergeDisk(dmod, d);
    // 2 + 1 + 2 result rows and 2 course times, from disks a and b.
    EXPECT_EQ(vresults().size(), 5);
    EXPECT_EQ(dmod.Vsct.recordCount(), 2u);

    // Every row of a matches a row already merged, so the second merge only skips.
    const MergeReport again = transfer::mergeDisk(dmod, a);
    EXPECT_EQ(again.resultsAppended, 0);
    EXPECT_EQ(again.resultsSkipped, 2);
    EXPECT_EQ(again.sctAppended, 0);
    EXPECT_EQ(again.sctSkipped, 1);
    EXPECT_TRUE(again.differences.isEmpty());
    EXPECT_TRUE(again.summary().startsWith("Results: 0 rows appended, 0 completed with the disk's time, 2 skipped"));
    EXPECT_EQ(vresults().size(), 5);
}

TEST_F(HitMergeTest, ARowHereWithoutATimeTakesTheDisksAndDifferingTimesAreListed)
{
    // This row has a blank time, which the disk can fill.
    appendRow(dmod.Vresults, {{"mem_dog_id", "00001-01"}, {"day_num", "1"}, {"classname", "Standard"},
                              {"round", "1"}, {"time", ""}, {"q_nq", "Q"}});
    appendRow(dmod.Vresults, {{"mem_dog_id", "00001-02"}, {"day_num", "1"}, {"classname", "Standard"},
                              {"round", "1"}, {"time", "41"}, {"q_nq", "Q"}});
    const MergeReport r = transfer::mergeDisk(dmod, disk("d", {{"00001-01", "Standard", "40"},
                                                                 {"00001-02", "Standard", "44"}}));
    // The blank time takes the disk's 40. The row timed 41 here keeps 41, and the disk's 44 is
    // listed as a difference.
    EXPECT_EQ(r.resultsFilled, 1);
    EXPECT_EQ(r.resultsSkipped, 1);
    EXPECT_EQ(vresults(), QStringList({"00001-01 Standard 40", "00001-02 Standard 41"}));
    ASSERT_EQ(r.differences.size(), 1);
    EXPECT_TRUE(r.differences[0].contains("time 41 here, 44 on the disk")) << qPrintable(r.differences[0]);
}

TEST_F(HitMergeTest, ABlankOwnCourseTimeIsFilledFromADisk)
{
    // time16 is blank and time8 is set.
    appendRow(dmod.Vsct, {{"day_num", "1"}, {"classname", "Standard"}, {"round", "1"}, {"levels", "1"},
                          {"time8", "45"}, {"time16", ""}});
    const MergeReport r = transfer::mergeDisk(dmod, disk("e", {}, {{"1", "Standard", "1", "47", "50"}}));
    // The blank time16 is filled in place, with no second row added. time8 keeps its own 45, and
    // the disk's 47 is listed as a difference.
    EXPECT_EQ(r.sctFilled, 1);
    EXPECT_EQ(dmod.Vsct.recordCount(), 1u);
    dmod.Vsct.first();
    EXPECT_EQ(dmod.Vsct.trimmed("time16"), "50");
    EXPECT_EQ(dmod.Vsct.trimmed("time8"), "45");
    ASSERT_EQ(r.differences.size(), 1);
    EXPECT_TRUE(r.differences[0].contains("time8 is 45 here, 47 on the disk"));
}

TEST_F(HitMergeTest, AMissingResultsFileIsReported)
{
    // withResults is false, so the disk holds only transinfo.txt and sctinfo.dbf.
    const MergeReport r = transfer::mergeDisk(dmod, disk("f", {}, {{"1", "Standard", "1", "45", "50"}}, 12,
                                                         "06/05/2004", false));
    EXPECT_EQ(r.missingFiles, QStringList{"results.dbf"});
    EXPECT_TRUE(r.summary().contains("The disk holds no results.dbf"));
    EXPECT_EQ(r.sctAppended, 1);
}

// The window: real clicks on Go, Yes and No.
class MergeFormTest : public HitMergeTest
{
protected:
    std::unique_ptr<TMergeForm1> open()
    {
        auto form = std::make_unique<TMergeForm1>(dmod);
        form->show();
        // Events are processed so the form is laid out before any clicks.
        QCoreApplication::processEvents();
        return form;
    }
    void choose(TMergeForm1& form, const QString& folder)
    {
        // Puts the folder into the drive box and presses Go, which reads the disk and shows its
        // show number and date.
        form.drives()->setCurrentText(folder);
        QTest::mouseClick(form.goButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    ScriptedDialogs dialogs;
};

TEST_F(MergeFormTest, TwoDisksThenDone)
{
    const QString a = disk("a", {{"00001-01", "Standard", "40"}});
    const QString b = disk("b", {{"00002-01", "Standard", "40"}});
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "Merge Results and SCTinfo for H.I.T Determination");
    form->grab().save(dir.path() + "/mergeform.png");
    if (!qEnvironmentVariable("VELMORA_PRINTING_SAMPLES").isEmpty())
        form->grab().save(qEnvironmentVariable("VELMORA_PRINTING_SAMPLES") + "/mergeform.png");
    choose(*form, a);
    EXPECT_EQ(form->diskText(), "Show #  12\nShow Date:  06-05-2004");
    dialogs.expectMessageContaining("Results: 1 rows appended");
    // Yes to the question about more disks returns the form to the drive choice for disk b.
    dialogs.expectMessage(" Do you have any more disks to process?", "Yes");
    QTest::mouseClick(form->yesButton(), Qt::LeftButton);
    choose(*form, b);
    dialogs.expectMessageContaining("Results: 1 rows appended");
    dialogs.expectMessage(" Do you have any more disks to process?", "No");
    // No to the same question ends the merge with Accepted.
    QTest::mouseClick(form->yesButton(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(vresults().size(), 2);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(MergeFormTest, AnotherTrialsDiskIsQuestionedAndNoTakesNothing)
{
    const QString other = disk("other", {{"00001-01", "Standard", "40"}}, {}, 13, "06/12/2004");
    auto form = open();
    dialogs.expectMessageContaining("This disk holds data for Show # 13 of 06-12-2004", "No");
    dialogs.expectMessage(" Do you have any more disks to process?", "No");
    choose(*form, other);
    // The other-trial question opens with its second button as the default.
    EXPECT_EQ(dialogs.messages().first().defaultButton, 1);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(vresults().isEmpty());
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(MergeFormTest, AFolderWithoutTransInfoGoesBackToTheDriveChoice)
{
    // withInfo is false, so the folder has no transinfo.txt.
    const QString plain = disk("plain", {{"00001-01", "Standard", "40"}}, {}, 12, "06/05/2004", true, false);
    auto form = open();
    dialogs.expectMessage(transfer::noTransInfoText());
    choose(*form, plain);
    // Go is visible again, so the form is back at the drive choice.
    EXPECT_TRUE(form->goButton()->isVisible());
    EXPECT_TRUE(vresults().isEmpty());
    // Cancel: the calculation is abandoned.
    QTest::mouseClick(form->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    // Cancel closes the form with Rejected.
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(MergeFormTest, NoToContinueAppendsNothing)
{
    const QString a = disk("a", {{"00001-01", "Standard", "40"}});
    auto form = open();
    choose(*form, a);
    dialogs.expectMessage(" Do you have any more disks to process?", "Yes");
    // Declining the shown disk merges nothing; the question about more disks still follows, and
    // Yes brings back Go.
    QTest::mouseClick(form->noButton(), Qt::LeftButton);
    EXPECT_TRUE(form->goButton()->isVisible());
    EXPECT_TRUE(vresults().isEmpty());
    EXPECT_TRUE(dialogs.allUsed());
}
