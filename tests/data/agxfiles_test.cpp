/*
 * Tests how the data module copes with absent AGX tables, and how AgxFilesUpdate installs them
 * from a folder. A demo folder is seeded once per suite. Each test works on a fresh copy of it,
 * with every agxdata file except updates.dbf moved into download/, and that copy is made the
 * current program folders. Tests then create a TDmod and call DmodCreate. Some check the report of
 * missing tables; others run an update from a folder and inspect installed(), refused(), report()
 * and the bytes left in agxdata.
 */
#include "data/agxfiles.h"
#include "data/dmod.h"
#include "data/tables.h"
#include "platform/system/programfolders.h"
#include "platform/xbase/error.h"
#include "support/demofolder.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A demo program folder whose AGX files were taken out into download/, as on a fresh
// installation before the secretary brings them in.
class AgxFilesTest : public ::testing::Test
{
protected:
    // Seeding happens once for the suite because each test only copies the result; counts checked
    // later, such as the 40 member records, come from these numbers.
    static void SetUpTestSuite() { seeded.seed({.members = 40, .dogs = 90, .judges = 6, .clubs = 4}); }
    static void TearDownTestSuite() { seeded.drop(); }

    AgxFilesTest()
    {
        // updates.dbf is skipped, so it stays in agxdata while every other file is moved; a failed
        // rename is reported with the file's name.
        seeded.copyTo(dir.path());
        QDir().mkpath(path("download"));
        for (const QString& name : QDir(path("agxdata")).entryList(QDir::Files)) {
            if (name.compare("updates.dbf", Qt::CaseInsensitive) == 0)
                continue;
            EXPECT_TRUE(QFile::rename(path("agxdata/" + name), path("download/" + name))) << qPrintable(name);
        }
        // Makes the copy the current program folders, so code that reads the current folders
        // rather than a passed TDmod uses the same copy.
        ProgramFolders::setCurrent(ProgramFolders(dir.path()));
    }

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }
    QByteArray bytes(const QString& relative) const
    {
        QFile f(path(relative));
        // A file that cannot be opened reads as empty, so byte comparisons still run.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempFolder dir;
    static inline SeededDemoFolder seeded;
};

} // namespace

// The member and dog tables cannot open, yet DmodCreate does not throw, and the other tables
// checked here open normally.
TEST_F(AgxFilesTest, StartsWithoutThemAndNamesWhatIsMissing)
{
    TDmod dmod{ProgramFolders(dir.path())};
    EXPECT_NO_THROW(dmod.DmodCreate());
    EXPECT_FALSE(dmod.Members.isOpen());
    EXPECT_FALSE(dmod.DogMaster.isOpen());
    EXPECT_TRUE(dmod.ShowDates.isOpen());
    EXPECT_TRUE(dmod.Show.isOpen());
    EXPECT_TRUE(dmod.MyMembers.isOpen());

    // Missing names come in this order, and the message joins them with a comma and a space.
    const QStringList missing = data::missingAgxTables(dmod.folders());
    EXPECT_EQ(missing, QStringList({"sxMembers.dbf", "sxdogmast2.dbf"}));
    const QString message = data::missingAgxTablesMessage(missing, dmod.folders().agxdata());
    EXPECT_TRUE(message.contains("sxMembers.dbf, sxdogmast2.dbf"));
    // The message shows the agxdata folder in the platform's native separators, so the user can
    // find it.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(dmod.folders().agxdata())));
    EXPECT_TRUE(message.contains("Tools / Update AGX Files..."));
    // What later opens them is told the same, not a bare file error.
    try {
        dmod.OpenMembers();
        FAIL() << "opened a member table that is not there";
    } catch (const xbase::Error& e) {
        EXPECT_TRUE(e.message().contains("Tools / Update AGX Files...")) << e.message().toStdString();
    }
}

TEST_F(AgxFilesTest, UpdateBringsThemInAndReopensThem)
{
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    // MaxMemberID stays empty while the member table is missing, and is filled once the update
    // reopens the tables.
    EXPECT_TRUE(dmod.MaxMemberID.isEmpty());
    data::AgxFilesUpdate update(dmod);
    update.run(path("download"));
    EXPECT_TRUE(update.refused().isEmpty()) << update.report().toStdString();
    EXPECT_TRUE(update.installed().contains("sxMembers.dbf"));
    EXPECT_TRUE(data::missingAgxTables(dmod.folders()).isEmpty());
    ASSERT_TRUE(dmod.Members.isOpen());
    ASSERT_TRUE(dmod.DogMaster.isOpen());
    EXPECT_EQ(dmod.Members.recordCount(), 40u);
    EXPECT_FALSE(dmod.MaxMemberID.isEmpty());
    EXPECT_TRUE(update.report().startsWith("AGX files updated: "));
    // No sxMembers.dbf.new file remains in agxdata once the update has finished.
    EXPECT_FALSE(exists("agxdata/sxMembers.dbf.new"));
}

TEST_F(AgxFilesTest, AFileThatIsNoTableOfTheLayoutIsRefusedAndTheOldOneKept)
{
    // Installed once, then a download with a broken judges file and a clubs file that is
    // a table of another layout.
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    data::AgxFilesUpdate first(dmod);
    first.run(path("download"));
    ASSERT_TRUE(first.refused().isEmpty());
    const QByteArray judges = bytes("agxdata/sjudges.dbf");
    const QByteArray clubs = bytes("agxdata/sclubs.dbf");
    // The member file's name is taken from what the first update installed, so the copy placed in
    // bad/ matches that name.
    const QString members = first.installed().contains("sxMembers.dbf") ? "sxMembers.dbf" : "sMembers.dbf";

    QDir().mkpath(path("bad"));
    {
        // The upper-case name shows that a refusal quotes the file name as it was found in the
        // folder.
        QFile f(path("bad/SJUDGES.DBF"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a table");
    }
    // This is a real table, but it holds only breed_name, so it is refused for lacking club_code.
    xbase::Table::create(path("bad/sclubs.dbf"), xbase::FieldList{{"breed_name", 'C', 30}});
    ASSERT_TRUE(QFile::copy(path("download/" + members), path("bad/" + members)));

    data::AgxFilesUpdate update(dmod);
    update.run(path("bad"));
    // Only the valid member file is installed. Each refusal starts with the file's name followed
    // by the reason, judges first, then clubs.
    EXPECT_EQ(update.installed(), QStringList{members});
    ASSERT_EQ(update.refused().size(), 2);
    EXPECT_TRUE(update.refused()[0].startsWith("SJUDGES.DBF: not a table")) << update.refused()[0].toStdString();
    EXPECT_TRUE(update.refused()[1].startsWith("sclubs.dbf: the field club_code is missing")) << update.refused()[1].toStdString();
    EXPECT_TRUE(update.report().contains("refused and the old ones kept"));
    // The refused files leave the installed bytes unchanged, and the tables stay open.
    EXPECT_EQ(bytes("agxdata/sjudges.dbf"), judges);
    EXPECT_EQ(bytes("agxdata/sclubs.dbf"), clubs);
    EXPECT_TRUE(dmod.Judges.isOpen());
    EXPECT_TRUE(dmod.Members.isOpen());
}

TEST_F(AgxFilesTest, AnEmptyFolderSaysWhatWasLookedFor)
{
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    QDir().mkpath(path("empty"));
    data::AgxFilesUpdate update(dmod);
    update.run(path("empty"));
    EXPECT_TRUE(update.installed().isEmpty());
    // With nothing installed, the report names the folder that was searched.
    EXPECT_TRUE(update.report().startsWith("No AGX files were found in "));
}
