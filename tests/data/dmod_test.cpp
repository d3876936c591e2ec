/*
 * Tests of TDmod, the data module that creates the program's folders and opens its dBase tables.
 * DmodCreate makes the startup folders and opens the long-lived tables on their default tags.
 * Per-trial tables are opened by a five-digit trial number into catdata, and any stale .mdx of
 * theirs under indexs is removed. Entries and dog files are scrambled on disk and read plain
 * through read and write callbacks. Work tables are recreated, emptied or just opened, each as its
 * opener does. One seeded demo folder is built per suite and copied into each test's temporary
 * folder, so a test may remove, rename or add files freely.
 */
#include "data/demo/demodata.h"
#include "data/dmod.h"
#include "data/scramble.h"
#include "platform/system/errors.h"
#include "platform/system/inifile.h"
#include "support/demofolder.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using data::TableId;

namespace {

using Row = std::initializer_list<std::pair<const char*, QString>>;

// The row is posted (asserted) before it is marked deleted, so the mark lands on the stored
// record. A failed ASSERT here returns from this helper only, not from the test.
void appendRow(xbase::Table& table, Row row, bool deleted = false)
{
    table.append();
    for (const auto& [field, value] : row)
        table.setText(field, value);
    ASSERT_TRUE(table.post());
    if (deleted)
        table.setDeleted(true);
}

// Makes the parent folder, then writes a file that is no valid table or index. Tests use it as a
// stale index an open must remove, and at one point to block a folder name.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stale");
}

// A program folder laid out by the demo generator (once; each test gets a copy).
class DmodTest : public ::testing::Test
{
protected:
    // Seeds once for the whole suite: 40 members, 90 dogs, 6 judges and 4 clubs. Later tests count
    // members and dogs against these numbers.
    static void SetUpTestSuite() { seeded.seed({.members = 40, .dogs = 90, .judges = 6, .clubs = 4}); }
    static void TearDownTestSuite() { seeded.drop(); }

    DmodTest()
    {
        seeded.copyTo(dir.path());
        // Trial 12's folder exists from the start, so tests can open its tables without making a
        // trial first.
        QDir().mkpath(path("catdata/cat00012"));   // made when a trial is saved
    }

    // Both helpers resolve a path relative to this test's own copy of the seeded folder.
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

    // A trial in ShowDates, its folder and its entries file (empty, from the template).
    QString makeTrial(TDmod& dmod, int number, const QString& firstDate)
    {
        dmod.OpenShowDates();
        appendRow(dmod.ShowDates, {{"show_num", QString::number(number)}, {"num_days", "2"}, {"show_date", firstDate}});
        QDir().mkpath(path("catdata/cat" + data::TrialNumberText(number)));
        dmod.OpenShowTemplate();
        const QString entries = path("shows/" + data::EntriesFileName(number, firstDate));
        dmod.Show.copyStructure(entries);
        return entries;
    }

    TempFolder dir;
    // static inline makes one seeded folder shared by every test of the suite. It is seeded in
    // SetUpTestSuite and dropped in TearDownTestSuite.
    static inline SeededDemoFolder seeded;
};

} // namespace

TEST_F(DmodTest, StartUpMakesTheFoldersAndOpensTheLongLivedTables)
{
    // Built on a copy of the seeded folder with no prior start-up.
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();

    for (const char* folder : {"shows", "userdata", "indexs"})
        EXPECT_TRUE(QFileInfo(path(folder)).isDir()) << folder;

    struct Expect
    {
        xbase::Table& table;
        const char* tag;
    };
    // Each long-lived table is paired with the tag it should stand on after start-up. Show has no
    // tag.
    for (const Expect& e : {Expect{dmod.Members, "NAME"}, Expect{dmod.DogMaster, "IDKEY"}, Expect{dmod.ShowDates, "SHOWNUM"},
                            Expect{dmod.Judges, "NAME"}, Expect{dmod.Show, ""}, Expect{dmod.MyMembers, "MEMID"}}) {
        SCOPED_TRACE(e.tag);
        ASSERT_TRUE(e.table.isOpen());
        EXPECT_EQ(e.table.currentTag(), QString::fromLatin1(e.tag));
        // On a non-empty table, the current record must be the first in tag order. A separate
        // cursor on the same tag finds that record.
        if (!e.table.isEmpty()) {
            EXPECT_FALSE(e.table.eof());
            xbase::ScanCursor first = e.table.scan();
            first.setCurrentTag(e.table.currentTag());
            first.first();
            EXPECT_EQ(e.table.recNo(), first.recNo());
        }
    }
    // Files the program makes itself on a first start.
    EXPECT_TRUE(exists("userdata/shwdates2.dbf"));
    EXPECT_TRUE(exists("userdata/MyMember.dbf"));
    // Start-up notes that the dog file is the scrambled one.
    EXPECT_TRUE(dmod.DogFileScrambled);
    EXPECT_EQ(dmod.Members.recordCount(), 40u);

    // Names come back plain through the read callback, sorted on NAME.
    EXPECT_FALSE(dmod.Members.trimmed("prim_last").isEmpty());
    EXPECT_EQ(dmod.Members.trimmed("country"), "USA");
    QString previous;
    xbase::ScanCursor byName = dmod.Members.scan();
    byName.setCurrentTag("NAME");
    for (byName.first(); !byName.eof(); byName.next()) {
        // Keys are compared as Latin-1 text. EXPECT_LE allows equal names but not a key smaller
        // than the one before.
        const QString key = QString::fromLatin1(byName.currentKey());
        EXPECT_LE(previous, key);
        previous = key;
    }
}

TEST_F(DmodTest, MaxMemberIdComparesThePaddedTextOfEveryRecordDeletedOnesToo)
{
    // Removing the scrambled members file makes start-up read the plain sMembers.dbf written
    // below.
    QFile::remove(path("agxdata/sxMembers.dbf"));
    const QString plain = path("agxdata/sMembers.dbf");
    xbase::Table::create(plain, data::tableDef(TableId::Members).fields);
    {
        xbase::Table members;
        members.open(plain);
        appendRow(members, {{"member_id", "00900"}, {"prim_last", "Alpha"}});
        // "9" is stored padded to "9    ". As text it beats "00900" and "01000" because '9' sorts
        // after '0', and it still counts though the row is deleted.
        appendRow(members, {{"member_id", "9"}, {"prim_last", "Beta"}}, true);   // "9    " sorts last
        appendRow(members, {{"member_id", "01000"}, {"prim_last", "Gamma"}});
    }
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    EXPECT_EQ(dmod.MaxMemberID, "9    ");
    // After the scan, the table stands on the first record in NAME order.
    EXPECT_EQ(dmod.Members.trimmed("prim_last"), "Alpha");   // first in NAME order afterwards
}

TEST_F(DmodTest, MembersFallBackToThePlainFileAndItsOwnIndexName)
{
    // Renaming rather than deleting still leaves the scrambled file out of reach under its
    // expected name.
    QFile::rename(path("agxdata/sxMembers.dbf"), path("agxdata/keep.dbf"));
    const QString plain = path("agxdata/sMembers.dbf");
    xbase::Table::create(plain, data::tableDef(TableId::Members).fields);
    {
        xbase::Table members;
        members.open(plain);
        appendRow(members, {{"member_id", "00042"}, {"prim_first", "Ann"}, {"prim_last", "Plain"}});
    }
    // The stale index is named after the plain file, and opening the plain file must remove it.
    touch(path("indexs/sMembers.mdx"));
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.OpenMembers();
    EXPECT_EQ(dmod.Members.trimmed("prim_last"), "Plain");
    EXPECT_FALSE(exists("indexs/sMembers.mdx"));
    // Stored plain: the raw bytes are the text.
    EXPECT_EQ(dmod.Members.rawField(1, 1), QByteArray("00042"));

    // Neither member file: the table layer's error.
    dmod.Members.close();
    QFile::remove(plain);
    // With no member file at all, the table layer's xbase::Error reaches the caller unchanged.
    EXPECT_THROW(dmod.OpenMembers(), xbase::Error);
}

TEST_F(DmodTest, DogFileIsMadeOnceFromThePreviousVersionsFile)
{
    // The previous version's file has the same scrambled records.
    QFile::rename(path("agxdata/sxdogmast2.dbf"), path("agxdata/sxdogmast.dbf"));
    {
        TDmod dmod{ProgramFolders(dir.path())};
        dmod.OpenDogMaster();
        EXPECT_EQ(dmod.DogMaster.recordCount(), 90u);
        EXPECT_EQ(dmod.DogMaster.currentTag(), "IDKEY");
        // The member number reads back as five plain characters, so the copied records still
        // unscramble.
        EXPECT_EQ(dmod.DogMaster.trimmed("member_id").size(), 5);
        EXPECT_FALSE(dmod.DogMaster.trimmed("call_name").isEmpty());
    }
    EXPECT_TRUE(exists("agxdata/sxdogmast2.dbf"));
    // Equal sizes show that the new file carries the same records as the old one.
    EXPECT_EQ(QFileInfo(path("agxdata/sxdogmast2.dbf")).size(), QFileInfo(path("agxdata/sxdogmast.dbf")).size());
}

TEST_F(DmodTest, MissingDogFilesLeaveNoEmptyDogFileBehind)
{
    QFile::remove(path("agxdata/sxdogmast2.dbf"));
    TDmod dmod{ProgramFolders(dir.path())};
    // With neither dog file present, the open fails and no empty replacement is created.
    EXPECT_THROW(dmod.OpenDogMaster(), xbase::Error);
    EXPECT_FALSE(exists("agxdata/sxdogmast2.dbf"));
    // The scrambled flag is set only once a dog file has actually opened.
    EXPECT_FALSE(dmod.DogFileScrambled);
}

TEST_F(DmodTest, FilesOnlyAgxSuppliesAreNotInvented)
{
    // These two files come only from outside the program, so opening them must fail instead of
    // creating them.
    QFile::remove(path("agxdata/breeds.dbf"));
    QFile::remove(path("agxdata/sclubs.dbf"));
    TDmod dmod{ProgramFolders(dir.path())};
    EXPECT_THROW(dmod.OpenBreeds(), xbase::Error);
    EXPECT_THROW(dmod.OpenHostClubs(), xbase::Error);
    EXPECT_FALSE(exists("agxdata/breeds.dbf"));
    EXPECT_FALSE(exists("agxdata/sclubs.dbf"));
}

TEST_F(DmodTest, InstallationTablesOpenWithTheirTagsCreatingTheMissingOnes)
{
    TDmod dmod{ProgramFolders(dir.path())};
    // Folders are made without DmodCreate, so each table below is opened on its own.
    ProgramFolders(dir.path()).createStartupFolders();
    touch(path("indexs/maildb.mdx"));
    touch(path("indexs/breeds.mdx"));

    dmod.OpenBreeds();
    EXPECT_EQ(dmod.Breeds.currentTag(), "BREEDNAME");
    EXPECT_FALSE(dmod.Breeds.trimmed("breed_name").isEmpty());
    // Breeds opens on BREEDNAME, and its stale index is removed.
    EXPECT_FALSE(exists("indexs/breeds.mdx"));
    dmod.OpenHostClubs();
    EXPECT_EQ(dmod.HostClubs.recNo(), 1u);
    // HostClubs has no tags and stands on record 1.
    EXPECT_TRUE(dmod.HostClubs.tagNames().isEmpty());

    // Mail and Updates are created when missing. Mail's stale index is removed, and it comes back
    // empty with NAME and ZIP tags.
    dmod.OpenMail();
    dmod.OpenUpdates();
    EXPECT_TRUE(exists("userdata/maildb.dbf"));
    EXPECT_TRUE(exists("agxdata/updates.dbf"));
    EXPECT_FALSE(exists("indexs/maildb.mdx"));
    EXPECT_EQ(dmod.Mail.tagNames(), (QStringList{"NAME", "ZIP"}));
    EXPECT_EQ(dmod.Updates.currentTag(), "IDKEY");
    EXPECT_TRUE(dmod.Mail.isEmpty());
}

TEST_F(DmodTest, TablesOfOneTrialLiveInItsFolderAndIndexUnderItsNumber)
{
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    const QString trial = "00012";

    struct Case
    {
        void (TDmod::*open)(const QString&);
        xbase::Table TDmod::*table;
        const char* file;
        const char* tag;
        int tags;
    };
    // Each row gives a trial opener, the table it fills, the file's base name, the expected
    // current tag and the number of tags.
    const Case cases[] = {
        {&TDmod::OpenLevGroup, &TDmod::LevGroup, "levgroup", "LEVKEY", 2},
        {&TDmod::OpenRunOrder, &TDmod::RunOrder, "runorder", "CATKEY", 2},
        {&TDmod::OpenJumpHts, &TDmod::JumpHts, "heights", "HTKEY", 2},
        {&TDmod::OpenShwJudges, &TDmod::ShwJudges, "shwjudge", "DAYKEY", 2},
        {&TDmod::OpenCatalog, &TDmod::Catalog, "catalog", "CLASSKEY", 3},
        {&TDmod::OpenHITinfo, &TDmod::HITinfo, "HITinfo", "MemDog", 20},
        {&TDmod::OpenAGXreport, &TDmod::AGXreport, "agxreport", "", 0},
        {&TDmod::OpenFeeSched, &TDmod::FeeSched, "feesched", "", 0},
        {&TDmod::OpenDiscounts, &TDmod::Discounts, "discount", "NAME", 1},
        {&TDmod::OpenEntDisc, &TDmod::EntDisc, "entdisc", "IDKEY", 1},
        {&TDmod::OpenPayments, &TDmod::Payments, "payments", "MEMID", 2},
        {&TDmod::OpenWaitList, &TDmod::WaitList, "waitlist", "RECEIVED", 1},
        {&TDmod::OpenBooked, &TDmod::Booked, "booked", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The index name is the trial number followed by the file's base name, for example
        // indexs/00012runorder.mdx.
        const QString mdx = "indexs/" + trial + c.file + ".mdx";
        touch(path(mdx));
        (dmod.*c.open)(trial);
        xbase::Table& table = dmod.*c.table;
        EXPECT_TRUE(table.isOpen());
        EXPECT_TRUE(exists(QStringLiteral("catdata/cat00012/%1.dbf").arg(c.file)));
        EXPECT_EQ(table.currentTag(), QString::fromLatin1(c.tag));
        EXPECT_EQ(table.tagNames().size(), c.tags);
        EXPECT_EQ(exists(mdx), c.tags == 0);   // a table without tags has no index file to clear
    }
    // The report table also has a .dbt memo file beside it.
    EXPECT_TRUE(exists("catdata/cat00012/agxreport.dbt"));
    EXPECT_TRUE(dmod.LevGroupExists(trial));
    EXPECT_TRUE(dmod.RunOrderExists(trial));
    // Trial 13 has no folder or files, so both checks fail.
    EXPECT_FALSE(dmod.LevGroupExists("00013"));
    EXPECT_FALSE(dmod.RunOrderExists("00013"));
}

TEST_F(DmodTest, ASecondOpenReturnsAtOnceAndOnlyReopeningRebuilds)
{
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    dmod.OpenRunOrder("00012");
    appendRow(dmod.RunOrder, {{"day_num", "1"}, {"ring", "2"}, {"srt_key", "01"}});
    appendRow(dmod.RunOrder, {{"day_num", "1"}, {"ring", "1"}, {"srt_key", "01"}});
    dmod.RunOrder.setCurrentTag("RUNKEY");
    dmod.RunOrder.last();
    const quint32 here = dmod.RunOrder.recNo();
    touch(path("indexs/00012runorder.mdx"));

    // A second open while the table is open keeps its RUNKEY tag and record, and does not touch
    // the stale index.
    dmod.OpenRunOrder("00012");
    EXPECT_EQ(dmod.RunOrder.currentTag(), "RUNKEY");
    EXPECT_EQ(dmod.RunOrder.recNo(), here);
    EXPECT_TRUE(exists("indexs/00012runorder.mdx"));

    dmod.RunOrder.close();
    // Only after a close does the open reset the tag to CATKEY, move to the first row and remove
    // the stale index.
    dmod.OpenRunOrder("00012");
    EXPECT_EQ(dmod.RunOrder.currentTag(), "CATKEY");
    EXPECT_EQ(dmod.RunOrder.trimmed("ring"), "1");   // first in CATKEY order
    EXPECT_FALSE(exists("indexs/00012runorder.mdx"));

    // OpenAGXreport is the one that always reopens.
    dmod.OpenAGXreport("00012");
    appendRow(dmod.AGXreport, {{"day_num", "1"}, {"memo1", "Day one;All well"}});
    appendRow(dmod.AGXreport, {{"day_num", "2"}});
    dmod.AGXreport.first();
    dmod.AGXreport.next();
    dmod.OpenAGXreport("00012");
    // The reopen moves back to record 1, and the memo text survives.
    EXPECT_EQ(dmod.AGXreport.recNo(), 1u);
    EXPECT_EQ(dmod.AGXreport.trimmed("memo1"), "Day one;All well");
}

TEST_F(DmodTest, HeightKeysKeepTheirLeadingBlank)
{
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.OpenJumpHts("00012");
    // Heights are stored with their leading blank, for example " 8" is two characters.
    appendRow(dmod.JumpHts, {{"day_num", "1"}, {"ring", "1"}, {"jump_ht", "12"}, {"ht_key", "1"}});
    appendRow(dmod.JumpHts, {{"day_num", "1"}, {"ring", "1"}, {"jump_ht", " 8"}, {"ht_key", "2"}});
    // The HTKEY seek text is day, ring and height together: "11 8" finds the " 8" row, while "118"
    // finds nothing and leaves the table at eof.
    EXPECT_TRUE(dmod.JumpHts.seek("11 8"));
    EXPECT_EQ(dmod.JumpHts.trimmed("ht_key"), "2");
    EXPECT_FALSE(dmod.JumpHts.seek("118"));
    EXPECT_TRUE(dmod.JumpHts.eof());
}

TEST_F(DmodTest, TrialsAreFoundInShowDatesByTheBlankPaddedNumber)
{
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    makeTrial(dmod, 12, "06/05/2004");
    makeTrial(dmod, 3, "01/15/2005");

    // ShowDates keys pad the number with blanks to five characters. Folder and file names pad it
    // with zeros, and a zero-padded key finds nothing.
    EXPECT_EQ(data::ShowDatesKey(12), "   12");
    EXPECT_EQ(data::TrialNumberText(12), "00012");
    EXPECT_TRUE(dmod.ShowDates.seek(data::ShowDatesKey(12)));
    EXPECT_EQ(dmod.ShowDates.text("show_date"), "06/05/2004");
    EXPECT_FALSE(dmod.ShowDates.seek("00012"));
    EXPECT_TRUE(QFileInfo(path("catdata/cat00012")).isDir());

    // The key is the show date with its slashes dropped: 06/05/2004 gives 06052004. An unknown
    // trial returns false and clears the key.
    EXPECT_TRUE(dmod.SetTrialDateKey(12));
    EXPECT_EQ(dmod.TrialDateKey(), "06052004");
    EXPECT_FALSE(dmod.SetTrialDateKey(99));
    EXPECT_EQ(dmod.TrialDateKey(), "");
    dmod.SetTrialDateKeyFromText("01/15/2005");
    EXPECT_EQ(dmod.TrialDateKey(), "01152005");
}

TEST_F(DmodTest, ResultsAndCourseTimeFilesAreNamedByDateAndTheCachedClubId)
{
    IniFile ini(path("gendefs.ini"));
    // The club id is written with blanks around and inside it.
    ini.writeString("ClubInfo", "ClubID", " 12 AB ");
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    makeTrial(dmod, 12, "06/05/2004");
    ASSERT_TRUE(dmod.SetTrialDateKey(12));

    // The name is the date key, then the table's word, then the club id with every blank removed:
    // " 12 AB " gives 12AB.
    EXPECT_EQ(dmod.ResultsFileName("00012"), "06052004Results12AB");
    EXPECT_EQ(dmod.SCTInfoFileName("00012"), "06052004SCTInfo12AB");
    // The club id is read once per TDmod and kept. This object still gives 12AB, while a fresh one
    // reads XY.
    ini.writeString("ClubInfo", "ClubID", "XY");   // read once, kept for the run
    EXPECT_EQ(dmod.ClubID(), "12AB");

    // The results file is only made by OpenResults. It does not exist before.
    EXPECT_FALSE(dmod.ResultsExists("00012"));
    touch(path("indexs/06052004Results12AB.mdx"));
    dmod.OpenResults("00012");
    dmod.OpenSCTInfo("00012");
    EXPECT_TRUE(dmod.ResultsExists("00012"));
    EXPECT_TRUE(exists("catdata/cat00012/06052004Results12AB.dbf"));
    EXPECT_TRUE(exists("catdata/cat00012/06052004SCTInfo12AB.dbf"));
    // Opening Results removes its stale index and leaves the table on LOOKUP, the third of its
    // five tags.
    EXPECT_FALSE(exists("indexs/06052004Results12AB.mdx"));
    EXPECT_EQ(dmod.Results.currentTag(), "LOOKUP");
    EXPECT_EQ(dmod.Results.tagNames(), (QStringList{"CATKEY", "TABLEKEY", "LOOKUP", "UPDKEY", "SCORES"}));
    EXPECT_EQ(dmod.SCTInfo.currentTag(), "LOOKUP");

    TDmod fresh{ProgramFolders(dir.path())};
    EXPECT_EQ(fresh.ClubID(), "XY");
}

TEST_F(DmodTest, ClubIdDefaultsToUnknown)
{
    TDmod dmod{ProgramFolders(dir.path())};
    // With no ClubID in gendefs.ini, the id is "Unknown".
    EXPECT_EQ(dmod.ClubID(), "Unknown");
}

TEST_F(DmodTest, LastAutolinkIsTheHighestStoredNumberDeletedRowsIncluded)
{
    TDmod dmod{ProgramFolders(dir.path())};
    // The results file name needs the date key, so it is set first.
    dmod.SetTrialDateKeyFromText("06/05/2004");
    {
        // An empty results file leaves the value alone.
        dmod.LastAutolink = 7;
        dmod.OpenResults("00012");
        EXPECT_EQ(dmod.LastAutolink, 7);
        appendRow(dmod.Results, {{"armband", "1201"}, {"autolink", "12"}});
        appendRow(dmod.Results, {{"armband", "1202"}, {"autolink", "250"}}, true);
        appendRow(dmod.Results, {{"armband", "1203"}, {"autolink", "31"}});
        dmod.Results.close();
    }
    // Reopening takes the highest number over all rows, the deleted 250 included. Numbers compare
    // as numbers, since as text "31" would beat "250".
    dmod.OpenResults("00012");
    EXPECT_EQ(dmod.LastAutolink, 250);
}

TEST_F(DmodTest, EntriesAreScrambledOnDiskAndPlainThroughTheTable)
{
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    const QString entries = makeTrial(dmod, 12, "06/05/2004");
    touch(path("indexs/Show-00012-06-05-2004.mdx"));
    // The entries file opens on NAME with eight tags and a record length of 524, and its stale
    // index is removed.
    dmod.OpenTzDbf1(entries);
    EXPECT_FALSE(exists("indexs/Show-00012-06-05-2004.mdx"));
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "NAME");
    EXPECT_EQ(dmod.TzDbf1.tagNames().size(), 8);
    EXPECT_EQ(dmod.TzDbf1.recordLength(), 524);

    appendRow(dmod.TzDbf1, {{"mem_dog_id", "01234-02"}, {"first", "Zoë"}, {"last", "Lockhart"},
                            {"reg_ht", " 8"}, {"gatekey", "A1"}});
    appendRow(dmod.TzDbf1, {{"mem_dog_id", "00077-01"}, {"first", "Al"}, {"last", "Abernathy"}, {"reg_ht", "16"}});
    dmod.TzDbf1.first();
    // NAME order puts Abernathy first, whichever was appended first.
    EXPECT_EQ(dmod.TzDbf1.trimmed("last"), "Abernathy");

    for (const char* field : {"first", "last", "mem_dog_id", "reg_ht", "gatekey"}) {
        SCOPED_TRACE(field);
        const int number = dmod.TzDbf1.fieldNumber(field);
        // rawField reads record 1 as stored, while rawBytes gives the current record's bytes as
        // the table holds them. go(1) makes both the same record, and they differ because only the
        // stored bytes are scrambled.
        const QByteArray raw = dmod.TzDbf1.rawField(1, number);
        dmod.TzDbf1.go(1);
        EXPECT_NE(raw, dmod.TzDbf1.rawBytes(field));
        EXPECT_EQ(data::UnscrambleText(raw), dmod.TzDbf1.text(field));
    }
    EXPECT_EQ(data::UnscrambleText(dmod.TzDbf1.rawField(1, 141)), "A1  ");
    // The deletion mark is not scrambled.
    EXPECT_EQ(dmod.TzDbf1.rawRecord(1).at(0), ' ');

    // Seeking the sorted height order needs the blank too.
    dmod.TzDbf1.setCurrentTag("SORTHTA");
    // A partial seek on SORTHTA needs the height with its blank, for example " 8", to find the
    // entry.
    EXPECT_TRUE(dmod.TzDbf1.seek(" 8", xbase::SeekMode::Partial));
    EXPECT_EQ(dmod.TzDbf1.trimmed("mem_dog_id"), "01234-02");
}

TEST_F(DmodTest, GateKeysAreAssignedWhenEveryLiveEntryHasOne)
{
    TDmod dmod{ProgramFolders(dir.path())};
    // With no entries file open, gate keys count as assigned.
    EXPECT_TRUE(dmod.GateKeysAssigned());   // no entries file open
    dmod.DmodCreate();
    dmod.OpenTzDbf1(makeTrial(dmod, 12, "06/05/2004"));
    EXPECT_TRUE(dmod.GateKeysAssigned());   // empty

    appendRow(dmod.TzDbf1, {{"last", "Deleted"}}, true);   // record 1: deleted, no key
    appendRow(dmod.TzDbf1, {{"last", "Keyed"}, {"gatekey", "G1"}});
    // The deleted record without a key is ignored, so only the keyed record counts.
    EXPECT_TRUE(dmod.GateKeysAssigned());

    appendRow(dmod.TzDbf1, {{"last", "Unkeyed"}, {"gatekey", "    "}});
    // A gate key of blanks counts as missing.
    EXPECT_FALSE(dmod.GateKeysAssigned());
    dmod.TzDbf1.setDeleted(true);
    // Deleting the unkeyed record makes the check pass again.
    EXPECT_TRUE(dmod.GateKeysAssigned());
    EXPECT_EQ(TDmod::kGateKeysMissing, "Not all records have a Gate Key Assigned!");
}

TEST_F(DmodTest, HitInfoRankingTagsPutTheHighestScoreFirstAndNeverTie)
{
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.OpenHITinfo("00012");
    xbase::Table& hit = dmod.HITinfo;
    appendRow(hit, {{"mem_dog_id", "00001-01"}, {"htsrt", "16"}, {"d1_std_lev", "3"}, {"d1_std_pts", "40"}, {"d1_std_per", "80.5"}});
    appendRow(hit, {{"mem_dog_id", "00002-01"}, {"htsrt", "16"}, {"d1_std_lev", "3"}, {"d1_std_pts", "55"}, {"d1_std_per", "91.25"}});
    appendRow(hit, {{"mem_dog_id", "00003-01"}, {"htsrt", "16"}, {"d1_std_lev", "3"}, {"d1_std_pts", "40"}, {"d1_std_per", "80.5"}});

    // Std1 ranks by score, highest first. 55 points comes before the two tied 40-point records.
    hit.setCurrentTag("Std1");
    QStringList order;
    QSet<QByteArray> keys;
    for (hit.first(); !hit.eof(); hit.next()) {
        order << hit.trimmed("mem_dog_id");
        keys.insert(hit.currentKey());
    }
    // Equal scores: the later record first, since recno() ends the descending key.
    EXPECT_EQ(order, (QStringList{"00002-01", "00003-01", "00001-01"}));
    // Three distinct keys for three records, even with two equal scores.
    EXPECT_EQ(keys.size(), 3);
    EXPECT_EQ(hit.keyLength(), 2 + 1 + 5 + 9 + 5);
    hit.setCurrentTag("MemDog");
    hit.first();
    EXPECT_EQ(hit.trimmed("mem_dog_id"), "00001-01");
}

TEST_F(DmodTest, WorkTablesAreRecreatedOrEmptiedAsEachOperationSays)
{
    TDmod dmod{ProgramFolders(dir.path())};
    ProgramFolders(dir.path()).createStartupFolders();

    // NewCounts recreates the table each time: the row is gone, the stale index is removed and the
    // tag is LEVKEY. Tag names are as listed, including ClASSNAME.
    dmod.NewCounts();
    appendRow(dmod.Counts, {{"day_num", "1"}, {"classname", "Standard"}});
    touch(path("indexs/counts.mdx"));
    dmod.NewCounts();
    EXPECT_TRUE(dmod.Counts.isEmpty());
    EXPECT_EQ(dmod.Counts.currentTag(), "LEVKEY");
    EXPECT_EQ(dmod.Counts.tagNames(), (QStringList{"LEVKEY", "ClASSNAME"}));
    EXPECT_FALSE(exists("indexs/counts.mdx"));

    dmod.NewVScribe();
    appendRow(dmod.vScribe, {{"day", "1"}});
    // NewVScribe also comes back empty, on CATKEY.
    dmod.NewVScribe();
    EXPECT_TRUE(dmod.vScribe.isEmpty());
    EXPECT_EQ(dmod.vScribe.currentTag(), "CATKEY");

    struct Emptied
    {
        void (TDmod::*open)();
        xbase::Table TDmod::*table;
        const char* tag;
    };
    // These three openers empty their table on every call, even when it is already open, unlike
    // the trial tables above.
    for (const Emptied& e : {Emptied{&TDmod::OpenScribe, &TDmod::Scribe, ""}, Emptied{&TDmod::OpenVresults, &TDmod::Vresults, ""},
                             Emptied{&TDmod::OpenVsct, &TDmod::Vsct, "LOOKUP"}}) {
        (dmod.*e.open)();
        xbase::Table& table = dmod.*e.table;
        appendRow(table, {});
        (dmod.*e.open)();   // already open: still emptied
        EXPECT_TRUE(table.isEmpty());
        EXPECT_EQ(table.currentTag(), QString::fromLatin1(e.tag));
    }

    // Opened, never emptied.
    dmod.OpenVRibbons();
    appendRow(dmod.VRibbons, {{"class", "Jumpers"}});
    dmod.VRibbons.close();
    dmod.OpenVRibbons();
    EXPECT_EQ(dmod.VRibbons.recordCount(), 1u);
    dmod.OpenVhitrep();
    appendRow(dmod.vhitrep, {{"mem_dog_id", "00001-01"}});
    appendRow(dmod.vhitrep, {{"mem_dog_id", "00002-01"}});
    dmod.vhitrep.close();
    dmod.OpenVhitrep();
    EXPECT_EQ(dmod.vhitrep.recNo(), 1u);
    EXPECT_EQ(dmod.vhitrep.recordCount(), 2u);

    // A work table whose file is missing is created from its field list.
    QFile::remove(path("pgmdata/vRunOrd.dbf"));
    xbase::Table runOrderCopy;
    // OpenDefined builds the missing file from TableId::vRunOrd's definition: seven fields, with
    // srt_key last.
    dmod.OpenDefined(runOrderCopy, TableId::vRunOrd);
    EXPECT_EQ(runOrderCopy.fieldCount(), 7);
    EXPECT_EQ(runOrderCopy.fieldNumber("srt_key"), 7);
}

TEST_F(DmodTest, AFolderThatCannotBeMadeStopsStartUpBeforeAnyTable)
{
    // A file named shows stands where the folder must go, so making it fails.
    touch(path("shows"));   // a file where the folder should be
    TDmod dmod{ProgramFolders(dir.path())};
    try {
        dmod.DmodCreate();
        FAIL() << "no error";
    } catch (const AppError& e) {
        // The error is an AppError whose message starts "Cannot create ".
        EXPECT_TRUE(e.message().startsWith("Cannot create ")) << e.message().toStdString();
    }
    // Members never opened, so folders are made before any table is opened.
    EXPECT_FALSE(dmod.Members.isOpen());
}

TEST(EntriesFileNames, TrialNumberComesBackFromTheName)
{
    // Entries files are named Show-, the zero-padded trial number, then the date with dashes.
    EXPECT_EQ(data::EntriesFileName(12, "06/05/2004"), "Show-00012-06-05-2004.dbf");
    struct Case
    {
        const char* path;
        int trial;
    };
    for (const Case& c : {Case{"/x/shows/Show-00012-06-05-2004.dbf", 12}, Case{"Show-00003-01-15-2005.DBF", 3},
                          Case{"C:\\prog\\shows\\Show-00007-01-01-2001.dbf", 7}, Case{"MyShow.dbf", 0},
                          Case{"Show-abc-01-01-2001.dbf", 0}, Case{"Show-00012.dbf", 0}, Case{"Show--1-x.dbf", 0}}) {
        EXPECT_EQ(data::TrialNumberFromEntriesFile(QString::fromLatin1(c.path)), c.trial) << c.path;
    }
}

TEST_F(DmodTest, DogsAreMeasuredWithoutACardOrWhenTheirCheckFallsDue)
{
    // A scrambled dog file of our own, written through the same callbacks as AGX's.
    const QString dogs = path("agxdata/sxdogmast2.dbf");
    // The dog file is written scrambled through the same record callbacks, so TDmod reads it as it
    // reads the generated one.
    xbase::Table::create(dogs, data::tableDef(TableId::DogMaster).fields);
    {
        xbase::Table t;
        t.open(dogs);
        t.setReadCallback(data::UnscrambleRecord);
        t.setWriteCallback(data::ScrambleRecord);
        struct Dog
        {
            const char* id;
            const char* card;
            const char* check;
            const char* due;
        };
        for (const Dog& d : {Dog{"0000101", "", "YES", "20040606"}, Dog{"0000102", " +0 ", "NO", ""},
                             Dog{"0000103", "16", "NO", "20040101"}, Dog{"0000104", "16", "yes ", "20040000"},
                             Dog{"0000105", "16", "YES", ""}, Dog{"0000106", "16", "YES", "20040606"},
                             Dog{"0000107", "16", "YES", "20040607"}, Dog{"0000108", "P16", "NO", ""},
                             Dog{"0000109", "+12.5cm", "YES", "20041345"}}) {
            t.append();
            // Each id splits into a five-digit member number and a two-digit dog number: "0000102"
            // gives 00001 and 02.
            t.setText("member_id", QString::fromLatin1(d.id).left(5));
            t.setText("dog_id", QString::fromLatin1(d.id).mid(5));
            t.setText("perm_card", QString::fromLatin1(d.card));
            t.setText("check_ht", QString::fromLatin1(d.check));
            // setRawText stores the date text as given, so unreadable dates such as 20040000 or
            // 20041345 reach the file.
            t.setRawText("chk_ht_dat", QString::fromLatin1(d.due));
            ASSERT_TRUE(t.post());
        }
    }
    TDmod dmod{ProgramFolders(dir.path())};
    dmod.DmodCreate();
    // The ShowDates row sets the two-day trial whose last day is the due-date limit.
    makeTrial(dmod, 12, "06/05/2004");   // two days: the last is 06/06/2004
    ASSERT_TRUE(dmod.ShowDates.seek(data::ShowDatesKey(12)));

    struct Case
    {
        const char* dog;
        bool measure;
    };
    // A dog is measured when it has no usable card, or when its check is YES (case and blanks
    // ignored) with a due date that is blank, unreadable or on or before the last day. An unknown
    // dog is measured too.
    for (const Case& c : {Case{"00001-01", true},   // no card
                          Case{"00001-02", true},   // "+0" reads as no card
                          Case{"00001-03", false},  // card, no check
                          Case{"00001-04", true},   // check without a day
                          Case{"00001-05", true},   // check, blank date
                          Case{"00001-06", true},   // due on the last day
                          Case{"00001-07", false},  // due the day after
                          Case{"00001-08", true},   // "P16" is no number
                          Case{"00001-09", true},   // a date that cannot be read
                          Case{"99999-99", true}}) {
        EXPECT_EQ(dmod.NeedsMeasuring(QString::fromLatin1(c.dog)), c.measure) << c.dog;
    }
    // The check leaves the dog table on IDKEY.
    EXPECT_EQ(dmod.DogMaster.currentTag(), "IDKEY");
}

TEST_F(DmodTest, ATrialTableLeftOpenForAnotherTrialIsSwitchedToTheAskedOne)
{
    TDmod dmod{ProgramFolders(dir.path())};
    QDir().mkpath(path("catdata/cat00013"));
    dmod.OpenLevGroup("00012");
    appendRow(dmod.LevGroup, {{"day_num", "1"}, {"classname", "Standard"}});

    // Opening for another trial while the table is open switches files instead of returning at
    // once: the table is now trial 13's and empty.
    dmod.OpenLevGroup("00013");
    EXPECT_TRUE(dmod.LevGroup.isEmpty());
    EXPECT_TRUE(dmod.LevGroup.path().contains("cat00013"));
    EXPECT_TRUE(exists("catdata/cat00013/levgroup.dbf"));

    // Results follow the trial date too, and the running number is taken afresh.
    dmod.SetTrialDateKeyFromText("06/05/2004");
    dmod.OpenResults("00012");
    appendRow(dmod.Results, {{"autolink", "40"}});
    dmod.Results.close();
    dmod.OpenResults("00012");
    EXPECT_EQ(dmod.LastAutolink, 40);
    dmod.SetTrialDateKeyFromText("07/04/2005");
    // Trial 13's results are named by its own date key. Going back to trial 12 reopens its one-row
    // file and takes LastAutolink, 40, afresh from it.
    dmod.OpenResults("00013");
    appendRow(dmod.Results, {{"autolink", "3"}});
    dmod.SetTrialDateKeyFromText("06/05/2004");
    dmod.OpenResults("00012");
    EXPECT_EQ(dmod.Results.recordCount(), 1u);
    EXPECT_EQ(dmod.LastAutolink, 40);
}
