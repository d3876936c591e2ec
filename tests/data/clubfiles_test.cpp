/*
 * Tests the handling of per-trial files whose names end in a club ID: listing the trials holding
 * them, renaming them to a new ID while rewriting club_code inside, offering that rename after the
 * ID changes, and finding a single stray ID. The fixture builds a temporary program folder with
 * its subfolders, makes it current and builds a TDmod. It then writes three tables into two trial
 * folders, each file named by an eight-digit prefix, the kind and the club ID.
 */
#include "data/clubfiles.h"
#include "data/dmod.h"
#include "data/tables.h"
#include "platform/system/inifile.h"
#include "platform/system/programfolders.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A program folder with three trials: 1 has results and course times under "Unknown",
// 2 only course times, 3 course times under both "Unknown" and "20BD".
class ClubFilesTest : public ::testing::Test
{
protected:
    ClubFilesTest()
    {
        for (const char* f : {"userdata", "pgmdata", "indexs", "shows", "catdata/cat00001", "catdata/cat00002"})
            QDir().mkpath(dir.file(f));
        folders = std::make_unique<ProgramFolders>(dir.path());
        ProgramFolders::setCurrent(*folders);
        dmod = std::make_unique<TDmod>(*folders);
        // cat00001 gets course times and results under Unknown, and cat00002 gets course times
        // only.
        sct("cat00001/06052027SCTInfoUnknown.dbf", "std");
        results("cat00001/06052027ResultsUnknown.dbf", "Unknown");
        sct("cat00002/07102027SCTInfoUnknown.dbf", "jmp");
    }

    QString trial(const QString& name) const { return dir.file("catdata/" + name); }

    // Writes one row whose yards text later shows which file's contents ended up under a name.
    void sct(const QString& file, const QString& yards)
    {
        QDir().mkpath(QFileInfo(trial(file)).path());
        xbase::Table::create(trial(file), data::tableDef(data::TableId::SCTInfo).fields);
        xbase::Table t;
        t.open(trial(file));
        t.append();
        t.setText("yards", yards);
        ASSERT_TRUE(t.post());
    }
    void results(const QString& file, const QString& club)
    {
        xbase::Table::create(trial(file), data::tableDef(data::TableId::Results).fields);
        xbase::Table t;
        t.open(trial(file));
        for (const char* armband : {"2001", "2402"}) {
            t.append();
            t.setText("armband", armband);
            t.setText("club_code", club);
            ASSERT_TRUE(t.post());
        }
    }
    QStringList clubCodes(const QString& file) const
    {
        xbase::Table t;
        t.open(trial(file));
        QStringList codes;
        // Stops on a false return from first or next as well as at eof, so an empty file yields no
        // codes.
        for (bool more = t.first(); more && !t.eof(); more = t.next())
            codes << t.trimmed("club_code");
        return codes;
    }
    // Sorted by name so the lists compare in a fixed order.
    QStringList filesOf(const QString& folder) const { return QDir(trial(folder)).entryList(QDir::Files, QDir::Name); }

    TempFolder dir;
    std::unique_ptr<ProgramFolders> folders;
    std::unique_ptr<TDmod> dmod;
};

} // namespace

TEST_F(ClubFilesTest, ListsTheTrialsWithFilesUnderAnId)
{
    // The ID is matched without regard to case, so "UNKNOWN" finds the Unknown files, listed per
    // trial in name order.
    const QList<data::TrialClubFiles> trials = data::trialsWithClubFiles(folders->catdata(), "UNKNOWN");
    ASSERT_EQ(trials.size(), 2);
    EXPECT_EQ(trials[0].trial, "00001");
    EXPECT_EQ(trials[0].files, QStringList({"06052027ResultsUnknown.dbf", "06052027SCTInfoUnknown.dbf"}));
    EXPECT_EQ(trials[1].trial, "00002");
    EXPECT_EQ(trials[1].files, QStringList({"07102027SCTInfoUnknown.dbf"}));
    EXPECT_TRUE(data::trialsWithClubFiles(folders->catdata(), "20BD").isEmpty());
}

TEST_F(ClubFilesTest, RenamesEveryFileOfATrialAndRewritesTheClubCode)
{
    // An empty return means success. The prefix and kind stay, and only the ID part of each name
    // changes.
    EXPECT_EQ(data::renameClubFiles(trial("cat00001"), "Unknown", "20BD"), "");
    EXPECT_EQ(filesOf("cat00001"), QStringList({"06052027Results20BD.dbf", "06052027SCTInfo20BD.dbf"}));
    EXPECT_EQ(clubCodes("cat00001/06052027Results20BD.dbf"), QStringList({"20BD", "20BD"}));
    xbase::Table t;
    t.open(trial("cat00001/06052027SCTInfo20BD.dbf"));
    EXPECT_EQ(t.trimmed("yards"), "std");
}

TEST_F(ClubFilesTest, ARenameOverAnExistingFileChangesNothing)
{
    sct("cat00001/06052027SCTInfo20BD.dbf", "new");
    // A clash returns a text naming the clashing file. Every file stays as it was, even the
    // Results file that had no clash, and so do its club codes.
    const QString why = data::renameClubFiles(trial("cat00001"), "Unknown", "20BD");
    EXPECT_TRUE(why.contains("06052027SCTInfo20BD.dbf")) << why.toStdString();
    EXPECT_EQ(filesOf("cat00001"), QStringList({"06052027ResultsUnknown.dbf", "06052027SCTInfo20BD.dbf",
                                                "06052027SCTInfoUnknown.dbf"}));
    EXPECT_EQ(clubCodes("cat00001/06052027ResultsUnknown.dbf"), QStringList({"Unknown", "Unknown"}));
}

TEST_F(ClubFilesTest, ChangeOfIdOffersTheRenameAndNamesTheTrialThatNeedsAttention)
{
    // Trial 2 already has course times under the new ID: it is left alone, trial 1 is renamed.
    sct("cat00002/07102027SCTInfo20BD.dbf", "new");
    QStringList asked, warned;
    const data::ClubRenameAsk ui{[&](const QString& q) { asked << q; return true; },
                                 [&](const QString& w) { warned << w; }};
    dmod->ClubID();   // kept from before the change
    // The new ID is stored with a blank, yet the renamed files and the later ClubID use "20BD", so
    // blanks are dropped.
    IniFile(folders->gendefs()).writeString("ClubInfo", "ClubID", "20 BD");
    data::offerClubRenameAfterChange(*dmod, "Unknown", "20 BD", ui);

    // One question lists each trial's files. One warning names only the trial whose target exists;
    // that trial is skipped and the other is renamed.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("Show 1: 06052027ResultsUnknown.dbf, 06052027SCTInfoUnknown.dbf")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("Show 2: 07102027SCTInfoUnknown.dbf"));
    ASSERT_EQ(warned.size(), 1);
    EXPECT_TRUE(warned[0].contains("Show 2: 07102027SCTInfo20BD.dbf exists already")) << warned[0].toStdString();
    EXPECT_FALSE(warned[0].contains("Show 1"));
    EXPECT_EQ(filesOf("cat00001"), QStringList({"06052027Results20BD.dbf", "06052027SCTInfo20BD.dbf"}));
    EXPECT_EQ(filesOf("cat00002"), QStringList({"07102027SCTInfo20BD.dbf", "07102027SCTInfoUnknown.dbf"}));
    EXPECT_EQ(dmod->ClubID(), "20BD");   // the new ID is read afresh
}

TEST_F(ClubFilesTest, NoQuestionWhenTheIdIsTheSameOrRefused)
{
    int asked = 0;
    // The warn callback fails the test if it is ever called.
    const data::ClubRenameAsk no{[&](const QString&) { ++asked; return false; }, [](const QString&) { FAIL(); }};
    // An unchanged ID asks nothing, and a refused question renames nothing.
    data::offerClubRenameAfterChange(*dmod, "Unknown", "Unknown", no);
    EXPECT_EQ(asked, 0);
    data::offerClubRenameAfterChange(*dmod, "Unknown", "20BD", no);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(filesOf("cat00001"), QStringList({"06052027ResultsUnknown.dbf", "06052027SCTInfoUnknown.dbf"}));
}

TEST_F(ClubFilesTest, StrayIdIsFoundOnlyWhenItIsTheOnlyFile)
{
    // The ID of the only file of that kind is returned when it differs from the current ID,
    // compared without regard to case. No file of the kind, or a second ID for it, gives an empty
    // string.
    EXPECT_EQ(data::strayClubId(trial("cat00001"), data::kSctKind, "20BD"), "Unknown");
    EXPECT_EQ(data::strayClubId(trial("cat00001"), data::kSctKind, "unknown"), "");
    EXPECT_EQ(data::strayClubId(trial("cat00002"), data::kResultsKind, "20BD"), "");
    sct("cat00001/06052027SCTInfo35BD.dbf", "x");
    EXPECT_EQ(data::strayClubId(trial("cat00001"), data::kSctKind, "20BD"), "");
}
