/*
 * Exercises transfer::chooseOldShow and transfer::importOldShow directly, without the window. The
 * Importing fixture sets up a program with ShowDates and MyMembers open, beside an old
 * installation whose show dates list trials 5 and 7. A choice is always made before the import:
 * choose answers the taken-number question with a scripted answer, and importTrial passes the
 * resulting choice to importOldShow. importTrial also records the progress texts and can hand a
 * checkpoint callback to the import; the callback throws at a named step to simulate a failure
 * partway through. Tests compare folder snapshots and table contents to prove what was written,
 * renumbered, skipped or rolled back.
 */
#include "backupfixture.h"
#include "data/catalogfixture.h"
#include "data/classkeys.h"
#include "oldinstallation.h"
#include "platform/system/errors.h"
#include "platform/system/gendefs.h"
#include "setup/prerequisites.h"
#include "support/scripteddialogs.h"
#include "transfer/oldshowimport.h"

#include <QFile>

#include <gtest/gtest.h>

using transfer::ImportItem;
using transfer::TakenAnswer;

namespace {

constexpr char kDate[] = "06/15/2007";

// A program folder of this version and, beside it, an old installation with trial 7.
struct Importing
{
    // old is initialised from oldDir, which is declared before it and so already exists.
    explicit Importing(bool thisVersion = false) : old(oldDir.path() + "/Velmora 3.5", thisVersion)
    {
        ProgramFolders::setCurrent(program.folders);
        program.dmod.OpenShowDates();
        program.dmod.OpenMyMembers();
        // Trial 5 gives the old show dates more than one row, so the chooser must find 7 among
        // them.
        old.addShowDate(5, "01/02/2006");
        old.addShowDate(7, kDate);
    }

    // Trial 7 in the old installation: three entries (the second deleted), its four tables.
    QString addOldTrial(int recordLength = 520, bool withHeights = true)
    {
        // Three entries with deletedRow 2, so Baker is marked deleted and import must carry that
        // mark over.
        const QString path =
            old.addEntries(7, kDate, recordLength,
                           {{{"mem_dog_id", "00001-01"}, {"last", "Abbott"}, {"first", "Ann"}},
                            {{"mem_dog_id", "00002-01"}, {"last", "Baker"}, {"first", "Bob"}},
                            {{"mem_dog_id", "00003-01"}, {"last", "Carter"}, {"first", "Cy"}}},
                           2);
        old.addTrialTables(7, withHeights);
        return path;
    }

    void addShowDates(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            appendRow(
                program.dmod.ShowDates,
                {{"show_num", QString::number(n)}, {"num_days", "1"}, {"show_date", "01/01/2007"}});
    }

    // The answer is captured by value and every question is logged in asked. When the test gave no
    // answer, any question fails the test and is answered Abort.
    transfer::ChoiceOutcome choose(const QString& entries, std::optional<TakenAnswer> answer = {})
    {
        return transfer::chooseOldShow(
            program.dmod, old.root(), entries, [&, answer](const QString& text) {
                asked << text;
                if (!answer)
                    ADD_FAILURE() << "unexpected question: " << qPrintable(text);
                return answer.value_or(TakenAnswer::Abort);
            });
    }

    // Chooses and imports; the choice must succeed.
    transfer::ImportReport importTrial(const QString& entries,
                                       std::optional<TakenAnswer> answer = {},
                                       const std::function<void(const char*)>& checkpoint = {})
    {
        // EXPECT, not ASSERT, since this function returns a report; a failed choice is reported
        // with its refusal text and the import still runs on the empty choice.
        const transfer::ChoiceOutcome c = choose(entries, answer);
        EXPECT_EQ(c.status, transfer::ChoiceOutcome::Status::Chosen) << qPrintable(c.refusal);
        return transfer::importOldShow(
            program.dmod, c.choice, [&](const QString& t) { progress << t; }, checkpoint);
    }

    QString newEntries(int number) { return data::EntriesPath(program.folders, number, kDate); }
    QString newTable(data::TableId id, int number)
    {
        return program.dmod.TablePath(id, data::TrialNumberText(number));
    }

    // show_num of every row of a table file.
    static QList<int> showNumbers(const QString& path, bool scrambled = false)
    {
        xbase::Table t;
        if (scrambled)
            t.setReadCallback(data::UnscrambleRecord);
        t.open(path, {.readOnly = true});
        QList<int> out;
        for (t.first(); !t.eof(); t.next())
            out << int(t.toInt("show_num"));
        return out;
    }

    EmptyProgram program;
    TempFolder oldDir;
    OldInstallation old;
    // Every question text chooseOldShow asked, in order.
    QStringList asked;
    // Every progress text importOldShow reported, in order.
    QStringList progress;
};

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare equal.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ImportTest, AFreeNumberIsKeptAndATakenOneBecomesTheNextInEveryTable)
{
    struct Case
    {
        QList<int> present;
        std::optional<TakenAnswer> answer;
        int expected;
        const char* numberText;
    };
    // A free 7 keeps its number and gets the first wording, spacing included. With 3, 7 and 12
    // present, NewNumber gives 13.
    const Case cases[] = {
        {{}, std::nullopt, 7, "Show #  7  will be converted"},
        {{3, 7, 12}, TakenAnswer::NewNumber, 13, "Show # 7 will be converted to # 13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh fixture for each case, so no files from the first case leak into the second.
        Importing s;
        for (int n : c.present)
            s.addShowDates({n});
        const QString entries = s.addOldTrial();
        const transfer::ChoiceOutcome choice = s.choose(entries, c.answer);
        EXPECT_EQ(choice.numberText, c.numberText);
        const transfer::ImportReport r = transfer::importOldShow(s.program.dmod, choice.choice);
        ASSERT_TRUE(r.ok()) << qPrintable(r.error);

        EXPECT_EQ(r.entriesPath, s.newEntries(c.expected));
        EXPECT_TRUE(r.entriesPath.endsWith(QStringLiteral("/shows/Show-%1-06-15-2007.dbf")
                                               .arg(data::TrialNumberText(c.expected))));
        // All three rows, including the deleted one, carry the new number.
        EXPECT_EQ(s.showNumbers(r.entriesPath, true), QList<int>(3, c.expected));
        for (data::TableId id : {data::TableId::LevGroup, data::TableId::RunOrder,
                                 data::TableId::JumpHts, data::TableId::ShwJudges}) {
            const QString path = s.newTable(id, c.expected);
            EXPECT_TRUE(path.contains(
                QStringLiteral("/catdata/cat%1/").arg(data::TrialNumberText(c.expected))))
                << qPrintable(path);
            const QList<int> numbers = s.showNumbers(path);
            EXPECT_FALSE(numbers.isEmpty()) << qPrintable(path);
            EXPECT_EQ(numbers, QList<int>(numbers.size(), c.expected)) << qPrintable(path);
        }
        // The old row, under its new number, is the only new row of ShowDates.
        xbase::ScanCursor dates = s.program.dmod.ShowDates.scan();
        dates.setCurrentTag("SHOWNUM");
        // Found through the SHOWNUM tag. Its two days and level flags come from the old row
        // written by addShowDate, not from the one-day rows the test added.
        ASSERT_TRUE(dates.seek(data::ShowDatesKey(c.expected)));
        EXPECT_EQ(dates.text("show_date"), kDate);
        EXPECT_EQ(dates.toInt("num_days"), 2);
        EXPECT_TRUE(dates.toBool("d1_lev1"));
        EXPECT_TRUE(dates.toBool("d2_levc"));
        // Existing rows plus one: 0 + 1 in the first case, 3 + 1 in the second.
        EXPECT_EQ(s.program.dmod.ShowDates.recordCount(), quint32(c.present.size() + 1));

        EXPECT_EQ(r.results.at(ImportItem::ShowDates), "Updated");
        EXPECT_EQ(r.results.at(ImportItem::ShowFile), "Records Converted = 3");
        for (ImportItem item : {ImportItem::LevelGroups, ImportItem::RunningOrder,
                                ImportItem::JumpHeights, ImportItem::ShowJudges})
            EXPECT_EQ(r.results.at(item), "File Copied");
        // Import also records the new entries file as the last opened show.
        EXPECT_EQ(GenDefs(s.program.folders.gendefs()).lastOpenedShow(), r.entriesPath);
    }
}

TEST(ImportTest, BothOldLayoutsReadBackPlainWithBlankGateKeysAndTheirDeletedMarks)
{
    for (int length : {520, 524}) {
        SCOPED_TRACE(length);
        Importing s;
        const QString old =
            s.old.addEntries(7, kDate, length,
                             {{{"last", "Abbott"}, {"first", "Ann"}, {"armband", "101"}},
                              {{"last", "Baker"}, {"first", "Bob"}, {"armband", "102"}}},
                             2);
        // Only the 524 layout is given a gatekey here, so the test can prove it is blanked.
        if (length == 524) {
            // A gate key from the old file is not carried over.
            xbase::Table t;
            t.setReadCallback(data::UnscrambleRecord);
            t.setWriteCallback(data::ScrambleRecord);
            t.open(old);
            t.go(1);
            t.setText("gatekey", "A1");
            ASSERT_TRUE(t.post());
        }
        const transfer::ImportReport r = s.importTrial(old);
        ASSERT_TRUE(r.ok()) << qPrintable(r.error);
        EXPECT_EQ(data::entriesFormat(r.entriesPath), data::EntriesFormat::Current);

        xbase::Table entries;
        s.program.dmod.OpenEntriesFile(entries, r.entriesPath);
        // No tag, so go(rec) walks physical record order.
        entries.setCurrentTag(QString());
        ASSERT_EQ(entries.recordCount(), 2u);
        const int lastField = entries.fieldNumber("last");
        const int gateField = entries.fieldNumber("gatekey");
        const QStringList names{"Abbott", "Baker"};
        for (quint32 rec = 1; rec <= 2; ++rec) {
            entries.go(rec);
            EXPECT_EQ(entries.trimmed("last"), names[int(rec) - 1]);
            EXPECT_EQ(entries.trimmed("armband"), QString::number(100 + rec));
            EXPECT_TRUE(entries.isBlank("gatekey"));
            EXPECT_EQ(entries.isDeleted(), rec == 2);
            // Stored scrambled exactly once.
            EXPECT_EQ(data::UnscrambleText(entries.rawField(rec, lastField)).trimmed(),
                      names[int(rec) - 1]);
            EXPECT_EQ(data::UnscrambleText(entries.rawField(rec, gateField)), "    ");
        }
    }
}

TEST(ImportTest, AMissingOldFileIsNamedAndTheRestIsImported)
{
    Importing s;
    // Trial tables without Heights; members and mail were never added, so three files are missing.
    const QString entries = s.addOldTrial(520, false);
    const transfer::ImportReport r = s.importTrial(entries);
    ASSERT_TRUE(r.ok()) << qPrintable(r.error);
    // Named as the folders are spelt on the disk.
    const QString root = QDir::toNativeSeparators(s.old.root());
    EXPECT_EQ(
        r.notices.join('\n'),
        QStringList(
            {"Unable to find the [" + root
                 + "/CatData/cat00007/Heights.dbf] in the specified folder.  No Records Imported.",
             "Unable to find the [" + root
                 + "/UserData/MyMembers.dbf] in the specified folder.  No Records Imported.",
             "Unable to find the [" + root
                 + "/UserData/Maildb.dbf] in the specified folder.  No Records Imported."})
            .join('\n'));
    // Only the missing table is absent; the other trial tables were still created.
    EXPECT_EQ(r.results.at(ImportItem::JumpHeights), "Not Found");
    EXPECT_FALSE(QFileInfo::exists(s.newTable(data::TableId::JumpHts, 7)));
    for (data::TableId id :
         {data::TableId::LevGroup, data::TableId::RunOrder, data::TableId::ShwJudges})
        EXPECT_TRUE(QFileInfo::exists(s.newTable(id, 7)));
    EXPECT_EQ(r.results.at(ImportItem::ShowDates), "Updated");
    // Every step is reported in a fixed order, including those whose file is missing.
    EXPECT_EQ(
        s.progress,
        QStringList(
            {"Processing Show-00007-06-15-2007.dbf", "Processing Level Groups (LevGroup.dbf)",
             "Processing Running Order (RunOrder.dbf)", "Processing Jump Heights (Heights.dbf)",
             "Processing Show Judges (ShwJudge.dbf)", "Processing My Members Data (MyMembers.dbf)",
             "Processing Mailing Data (Maildb.dbf)"}));
}

TEST(ImportTest, ChoicesThatDoNotImportWriteNothing)
{
    struct Case
    {
        const char* name;
        // 0 means a Mail-shaped table saved under an entries file name.
        int length; // of the chosen file
        int number; // its trial
        bool taken; // 7 already here
        transfer::ChoiceOutcome::Status status;
        QString refusal;
    };
    const QString damaged = QString::fromLatin1(data::kDamagedEntriesMessage);
    // The cases: trial 9 has no old ShowDates row; 7 is taken and answered Abort; a valid choice
    // that is never imported; the damaged 526 layout; a file that is not an entries file at all.
    const Case cases[] = {
        {"no OldDates row", 520, 9, false, transfer::ChoiceOutcome::Status::Refused,
         "Show # 9 is not in the Version 3.5 Show Dates file - cannot convert"},
        {"Abort", 520, 7, true, transfer::ChoiceOutcome::Status::Aborted, {}},
        {"chosen, then Cancel", 524, 7, false, transfer::ChoiceOutcome::Status::Chosen, {}},
        {"damaged", 526, 7, false, transfer::ChoiceOutcome::Status::Refused, damaged},
        {"not an entries file", 0, 7, false, transfer::ChoiceOutcome::Status::Refused,
         "Not a Show file: Show-00007-06-15-2007.dbf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Importing s;
        if (c.taken)
            s.addShowDates({7});
        QString path;
        if (c.length == 0) {
            path = s.old.root() + "/Shows/" + data::EntriesFileName(c.number, kDate);
            xbase::Table::create(path, data::tableDef(data::TableId::Mail).fields);
        } else {
            path = s.old.addEntries(c.number, kDate, c.length, {{{"last", "Abbott"}}});
        }
        // ShowDates is closed before each snapshot so both snapshots see the table in the same
        // state.
        s.program.dmod.ShowDates.close();
        const auto before = folderState(s.program.dir.path());
        const transfer::ChoiceOutcome out =
            s.choose(path, c.taken ? std::optional(TakenAnswer::Abort) : std::nullopt);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.refusal, c.refusal);
        // The taken-number question appears only when 7 is already present.
        EXPECT_EQ(s.asked.size(), c.taken ? 1 : 0);
        if (c.taken)
            EXPECT_EQ(s.asked.value(0), "The Show # 7;currently exists in your Show Dates "
                                        "Database;cannot convert using that number!");
        s.program.dmod.ShowDates.close();
        EXPECT_EQ(folderState(s.program.dir.path()), before);
    }
}

TEST(ImportTest, ExistingTargetsAreRefusedWithNothingWritten)
{
    const std::pair<const char*, std::function<QString(Importing&)>> targets[] = {
        {"entries file", [](Importing& s) { return s.newEntries(7); }},
        {"levgroup", [](Importing& s) { return s.newTable(data::TableId::LevGroup, 7); }},
        {"runorder", [](Importing& s) { return s.newTable(data::TableId::RunOrder, 7); }},
        {"heights", [](Importing& s) { return s.newTable(data::TableId::JumpHts, 7); }},
        {"shwjudge", [](Importing& s) { return s.newTable(data::TableId::ShwJudges, 7); }},
    };
    for (const auto& [name, target] : targets) {
        SCOPED_TRACE(name);
        Importing s;
        const QString entries = s.addOldTrial();
        // Each target is created in turn with foreign contents. The choice still succeeds, and
        // import must refuse it.
        const QString path = target(s);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("somebody's file");
        f.close();
        const transfer::ChoiceOutcome c = s.choose(entries);
        ASSERT_EQ(c.status, transfer::ChoiceOutcome::Status::Chosen);
        // Taken after the planted file exists, so only writes made by the import would differ.
        const auto before = folderState(s.program.dir.path());
        const transfer::ImportReport r = transfer::importOldShow(s.program.dmod, c.choice);
        EXPECT_EQ(r.error, "Cannot import: " + QDir::toNativeSeparators(path)
                               + " already exists.;Nothing was imported.");
        EXPECT_EQ(folderState(s.program.dir.path()), before);
    }
}

// The checkpoint throws AppError at each named step in turn. The report must carry the message
// plus the rollback text, hold no results, and leave the program folder, gendefs and open tables
// as they were.
TEST(ImportTest, AFailureHalfWayLeavesNothingAndSaysSo)
{
    for (const char* where : {"entries", "renumbered", "RunOrder.dbf", "ShwJudge.dbf", "ShowDates",
                              "MyMembers", "Mail"}) {
        SCOPED_TRACE(where);
        Importing s;
        // 7 is taken so the import targets 13, whose trial folder must not survive.
        s.addShowDates({3, 7, 12});
        const QString entries = s.addOldTrial();
        s.old.addMyMember({{"member_id", "11111"}, {"prim_last", "Abbott"}});
        s.old.addMail(
            {{"last", "Abbott"}, {"first", "Ann"}, {"address", "1 Main St"}, {"zip", "12345"}});
        // Mail is opened so the test can check it is reopened afterwards with none of the imported
        // rows.
        s.program.dmod.OpenMail();
        // gendefs is checked byte for byte, since import writes the last opened show there.
        const QByteArray gendefs = bytesOf(s.program.folders.gendefs());
        const auto before = folderState(s.program.dir.path());
        const quint32 datesBefore = s.program.dmod.ShowDates.recordCount();
        const transfer::ImportReport r =
            s.importTrial(entries, TakenAnswer::NewNumber, [where](const char* step) {
                if (QByteArray(step) == where)
                    throw AppError("The disk is full");
            });
        EXPECT_EQ(r.error, "The disk is full;;The import was stopped. Everything it had made was "
                           "removed: nothing was imported.");
        EXPECT_TRUE(r.results.empty());
        EXPECT_EQ(folderState(s.program.dir.path()), before);
        EXPECT_EQ(bytesOf(s.program.folders.gendefs()), gendefs);
        EXPECT_FALSE(QFileInfo::exists(data::TrialFolder(s.program.folders, 13)));
        // The installation's tables are open again on their old contents.
        ASSERT_TRUE(s.program.dmod.ShowDates.isOpen());
        EXPECT_EQ(s.program.dmod.ShowDates.recordCount(), datesBefore);
        EXPECT_TRUE(s.program.dmod.MyMembers.isOpen());
        EXPECT_TRUE(s.program.dmod.Mail.isOpen());
        EXPECT_EQ(s.program.dmod.Mail.recordCount(), 0u);
    }
}

// An open trial 12, positioned on Zane through the NAME tag, must come back on the same file,
// record, tag and trial number, with its file unchanged.
TEST(ImportTest, TheOpenTrialKeepsItsFileAndRecord)
{
    Importing s;
    TDmod& dmod = s.program.dmod;
    s.addShowDates({12});
    const QString trialPath = data::CreateTrialFiles(dmod, 12, "01/01/2007");
    dmod.OpenTzDbf1(trialPath);
    for (const char* last : {"Young", "Zane", "Xu"})
        appendRow(dmod.TzDbf1, {{"last", last}, {"show_num", "12"}});
    dmod.Trial().open(12, trialPath, "01/01/2007");
    dmod.OpenLevGroup("00012");
    dmod.TzDbf1.setCurrentTag("NAME");
    dmod.TzDbf1.seek("ZANE");
    const quint32 rec = dmod.TzDbf1.recNo();
    const QByteArray trialBytes = bytesOf(trialPath);

    const transfer::ImportReport r = s.importTrial(s.addOldTrial());
    ASSERT_TRUE(r.ok()) << qPrintable(r.error);
    EXPECT_EQ(dmod.TzDbf1.path(), trialPath);
    EXPECT_EQ(dmod.TzDbf1.recNo(), rec);
    EXPECT_EQ(dmod.TzDbf1.trimmed("last"), "Zane");
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "NAME");
    EXPECT_EQ(dmod.Trial().number(), 12);
    EXPECT_EQ(bytesOf(trialPath), trialBytes);
    EXPECT_TRUE(dmod.LevGroup.path().contains("cat00012"));
}

TEST(ImportTest, ImportingTwiceAddsNoMemberOrAddressTwice)
{
    // The second pass names the members file MyMember.dbf, checking that this name is also read.
    for (bool fallbackName : {false, true}) {
        SCOPED_TRACE(fallbackName ? "MyMember.dbf" : "MyMembers.dbf");
        Importing s;
        const char* membersFile = fallbackName ? "MyMember.dbf" : "MyMembers.dbf";
        s.old.addMyMember({{"member_id", "11111"}, {"prim_last", "Abbott"}, {"prim_first", "Ann"}},
                          membersFile);
        s.old.addMyMember({{"member_id", "22222"}, {"prim_last", "Baker"}}, membersFile);
        s.old.addMail({{"last", "Abbott"},
                       {"first", "Ann"},
                       {"address", "1 Main St"},
                       {"zip", "12345"},
                       {"city", "Oldtown"}});
        s.old.addMail(
            {{"last", "Baker"}, {"first", "Bob"}, {"address", "2 Elm St"}, {"zip", "23456"}});
        // Already here: one member, and one address in other letter case with blanks around.
        appendRow(s.program.dmod.MyMembers, {{"member_id", "22222"}, {"prim_last", "Baker"}});
        s.program.dmod.OpenMail();
        appendRow(
            s.program.dmod.Mail,
            {{"last", " BAKER"}, {"first", "bob "}, {"address", "2 elm st"}, {"zip", "23456"}});

        const QString first = s.addOldTrial();
        const transfer::ImportReport r1 = s.importTrial(first);
        ASSERT_TRUE(r1.ok()) << qPrintable(r1.error);
        EXPECT_EQ(std::pair(r1.membersAdded, r1.membersSkipped), std::pair(1, 1));
        EXPECT_EQ(std::pair(r1.mailAdded, r1.mailSkipped), std::pair(1, 1));
        EXPECT_EQ(r1.results.at(ImportItem::MyMembers), "Records Added = 1, already there = 1");
        EXPECT_EQ(r1.results.at(ImportItem::MailDb), "Records Added = 1, already there = 1");

        // Trial 8 needs its own old ShowDates row, otherwise the choice would be refused.
        s.old.addShowDate(8, "07/01/2007");
        const QString second = s.old.addEntries(8, "07/01/2007", 520, {{{"last", "Abbott"}}});
        const transfer::ImportReport r2 = s.importTrial(second);
        ASSERT_TRUE(r2.ok()) << qPrintable(r2.error);
        // The second import finds both members and both addresses already present.
        EXPECT_EQ(std::pair(r2.membersAdded, r2.membersSkipped), std::pair(0, 2));
        EXPECT_EQ(std::pair(r2.mailAdded, r2.mailSkipped), std::pair(0, 2));
        EXPECT_EQ(s.program.dmod.MyMembers.recordCount(), 2u);
        ASSERT_EQ(s.program.dmod.Mail.recordCount(), 2u);
        // Tag cleared so go(2) reaches the appended record, which keeps the city from the old row.
        s.program.dmod.Mail.setCurrentTag(QString());
        s.program.dmod.Mail.go(2);
        EXPECT_EQ(s.program.dmod.Mail.trimmed("city"), "Oldtown");
        EXPECT_EQ(s.program.dmod.Mail.trimmed("last"), "Abbott");
    }
}

TEST(ImportTest, AReadOnlyOldInstallationIsLeftByteIdentical)
{
    Importing s;
    const QString entries = s.addOldTrial(524);
    s.old.addMyMember({{"member_id", "11111"}, {"prim_last", "Abbott"}});
    s.old.addMail({{"last", "Abbott"}, {"first", "Ann"}});
    const auto before = folderState(s.old.root());
    // Clears every write bit on the root and each entry under it. Restoring adds back only the
    // owner and user write bits.
    const auto setWritable = [&](bool writable) {
        QDirIterator it(s.old.root(), QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList paths{s.old.root()};
        while (it.hasNext())
            paths << it.next();
        for (const QString& p : paths) {
            QFile::Permissions perms = QFile::permissions(p);
            const QFile::Permissions write =
                QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
            QFile::setPermissions(p, writable ? perms | QFile::WriteOwner | QFile::WriteUser
                                              : perms & ~write);
        }
    };
    setWritable(false);
    const transfer::ImportReport r = s.importTrial(entries);
    // Restored before the ASSERT, so a failed import still leaves the folder writable.
    setWritable(true);
    ASSERT_TRUE(r.ok()) << qPrintable(r.error);
    // Three entries, counting the one marked deleted.
    EXPECT_EQ(r.entries, 3);
    EXPECT_EQ(folderState(s.old.root()), before);
}

TEST(ImportTest, AnInstallationOfThisVersionImports)
{
    Importing s(true);
    const QString entries = s.addOldTrial(524);
    s.old.addMyMember({{"member_id", "11111"}, {"prim_last", "Abbott"}});
    s.old.addMail({{"last", "Abbott"}, {"first", "Ann"}});
    EXPECT_TRUE(transfer::isOldInstallation(s.old.root()));
    const transfer::ImportReport r = s.importTrial(entries);
    ASSERT_TRUE(r.ok()) << qPrintable(r.error);
    // No notices means each file was found under its lowercase name.
    EXPECT_TRUE(r.notices.isEmpty()) << qPrintable(r.notices.join('\n'));
    EXPECT_EQ(r.entries, 3);
    EXPECT_EQ(r.membersAdded, 1);
    EXPECT_EQ(r.mailAdded, 1);
    for (data::TableId id : {data::TableId::LevGroup, data::TableId::RunOrder,
                             data::TableId::JumpHts, data::TableId::ShwJudges})
        EXPECT_TRUE(QFileInfo::exists(s.newTable(id, 7)));
}

TEST(ImportTest, TheImportedTrialOpensAndPassesTheSetUpChecks)
{
    Importing s;
    s.addShowDates({3, 7, 12});
    const transfer::ImportReport r = s.importTrial(s.addOldTrial(), TakenAnswer::NewNumber);
    ASSERT_TRUE(r.ok()) << qPrintable(r.error);
    TDmod& dmod = s.program.dmod;
    // Nothing is expected, so any message shown by a check fails the test.
    ScriptedDialogs dialogs; // any message of a check fails the test

    ASSERT_EQ(data::TrialNumberFromEntriesFile(r.entriesPath), 13);
    ASSERT_TRUE(dmod.SetTrialDateKey(13));
    dmod.OpenTzDbf1(r.entriesPath);
    dmod.Trial().open(13, r.entriesPath, kDate);
    EXPECT_EQ(dmod.TzDbf1.recordCount(), 3u);
    // Trial 13 passes the grouping check; the optional holds 13.
    EXPECT_EQ(setup::CheckLevelGroupings(dmod, 13), std::optional(13));
    EXPECT_TRUE(setup::CheckRunningOrder(dmod, 13));
    dmod.OpenJumpHts("00013");
    dmod.OpenShwJudges("00013");
    RecordingPrompts prompts;
    data::ClassKeys keys(dmod, prompts);
    // The judge and heights keys come from the rows addTrialTables wrote: Smith, and height 12
    // with key "2".
    EXPECT_EQ(keys.judge("1", "Standard", "1", "2").trimmed(), "Smith");
    EXPECT_EQ(keys.htKey("1", "1", 1, "12"), "2");
    EXPECT_TRUE(keys.runOrderKey("1", "Standard", 1, "1", "1").has_value());
    // No lookup had to prompt, so every key was found in the imported tables.
    EXPECT_TRUE(prompts.shown.empty());
}
