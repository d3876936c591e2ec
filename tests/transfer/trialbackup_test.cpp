/*
 * Writes a trial to a backup archive and restores it, then checks the result against the source
 * program folder. The round trip into an empty program folder compares the trial folder, entries
 * file, ShowDates row, club id, record counts and rendered results pages. Damaged, foreign or
 * path-escaping archives must be refused with a given message and must leave the target folder
 * unchanged. Other cases restore under a new number and by Replace, write onto a medium capped by
 * a file size limit, kill a restore at each step from a forked child and let
 * finishInterruptedRestore settle it, and replace an open trial whose date moved. The helpers in
 * the anonymous namespace read one ShowDates row and split or rebuild an archive's members.
 */
#include "backupfixture.h"

#include "data/scramble.h"
#include "data/trials.h"
#include "platform/system/errors.h"
#include "platform/xbase/table.h"
#include "results/resultsweb.h"
#include "support/filesizelimit.h"
#include "transfer/backupreader.h"
#include "transfer/trialbackup.h"
#include "transfer/trialrestore.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace transfer;

namespace {

// Every field of a trial's ShowDates row as stored.
QByteArray showDatesRow(TDmod& dmod, int number)
{
    // The table is opened first because a fixture or an earlier restore may have left it closed.
    dmod.OpenShowDates();
    xbase::ScanCursor c = dmod.ShowDates.scan();
    c.setCurrentTag("SHOWNUM");
    // A trial with no row gives an empty array, so two missing rows compare equal; the round trip
    // guards against that with its other checks.
    if (!c.seek(data::ShowDatesKey(number)))
        return {};
    // The raw record buffer, so the comparison covers every field byte for byte, padding included.
    return c.buffer();
}

QList<ZipMember> membersOf(const QString& archive)
{
    // Reads the whole archive file and splits it into its members, so a case can alter one member
    // and rebuild the rest unchanged.
    return readZip(fileBytes(archive));
}

QByteArray rezip(QList<ZipMember> members)
{
    // Rebuilds an archive from the altered members, so only the change under test differs from a
    // good archive.
    return buildZip(members);
}

} // namespace

TEST(TrialBackup, RestoredIntoAnEmptyProgramFolderGivesTheSameFilesRowEntriesAndResults)
{
    // A source program folder holding one trial with entries and results.
    TrialWithResults source;
    TempFolder medium;
    const BackupWritten written = writeTrialBackup(source.dmod, source.trial.number, medium.path());
    // The name carries the trial text and the first show date in month-day-year order, 05/21/2026
    // giving 05-21-2026.
    EXPECT_EQ(QFileInfo(written.path).fileName(),
              QStringLiteral("Show-%1-05-21-2026.velmora-backup").arg(source.trial.trial));
    EXPECT_TRUE(backupWrittenText(written).startsWith("Backup written: " + written.path + " ("));
    // Hidden files are listed too, so any temporary or partial file left next to the archive would
    // fail this.
    EXPECT_TRUE(QDir(medium.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{QFileInfo(written.path).fileName()});

    const BackupContents contents = readTrialBackup(written.path);
    EXPECT_EQ(contents.manifest.trialNumber, source.trial.number);
    EXPECT_EQ(contents.manifest.clubId, "C123");
    EXPECT_EQ(contents.manifest.dates(), (QStringList{"05/21/2026", "05/22/2026"}));
    EXPECT_GT(contents.entries, 0);
    EXPECT_TRUE(contents.hasResults);
    EXPECT_TRUE(backupSummaryText(contents).contains("Results: yes"));

    EmptyProgram target;
    // AsIs keeps the trial number from the manifest, which the next check relies on.
    const RestoreDone done = restoreTrialBackup(target.dmod, contents, RestoreNumber::AsIs);
    EXPECT_EQ(done.trialNumber, source.trial.number);

    // The per-trial folder is catdata/cat followed by the trial text, in both program folders.
    const QString trialFolder = "catdata/cat" + source.trial.trial;
    const auto before = folderState(source.dir.path(), trialFolder);
    const auto after = folderState(target.dir.path(), trialFolder);
    // Without this, two empty states would compare equal and the folder comparison would prove
    // nothing.
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(before, after);
    const QString entriesName = QFileInfo(source.trial.entriesPath).fileName();
    // The entries file lives in the shows folder, not the trial folder, so it is compared
    // separately.
    EXPECT_EQ(fileBytes(source.trial.entriesPath), fileBytes(target.folders.shows() + entriesName));
    EXPECT_EQ(showDatesRow(source.dmod, source.trial.number), showDatesRow(target.dmod, source.trial.number));
    EXPECT_EQ(target.dmod.ClubID(), "C123");
    // Nothing staged is left behind.
    EXPECT_FALSE(QFileInfo::exists(journalPath(target.dmod)));
    // Staging folders use the .restore- and .replaced- prefixes; any left in catdata means a
    // restore did not finish its clean-up.
    EXPECT_TRUE(QDir(target.folders.catdata()).entryList({".restore-*", ".replaced-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());

    // The restored trial opens with its entries and results.
    target.dmod.Trial().open(done.trialNumber, done.entriesPath, contents.manifest.firstDate);
    // The entries table is opened from the path the restore reports, not from the source's path.
    target.dmod.OpenTzDbf1(done.entriesPath);
    EXPECT_EQ(target.dmod.TzDbf1.recordCount(), source.dmod.TzDbf1.recordCount());
    target.dmod.OpenResults(source.trial.trial);
    EXPECT_EQ(target.dmod.Results.recordCount(), source.dmod.Results.recordCount());
    EXPECT_GT(target.dmod.Results.recordCount(), 0u);
    // Its documents match: the results page of both days, drawn from each program folder.
    target.dmod.OpenRunOrder(source.trial.trial);
    source.dmod.OpenRunOrder(source.trial.trial);
    // Days "1" and "2" are both gathered, so a missing day in either folder changes the page.
    const QString restoredPage = results::resultsHtml(results::gatherWebResults(target.dmod, {"1", "2"}));
    EXPECT_EQ(restoredPage, results::resultsHtml(results::gatherWebResults(source.dmod, {"1", "2"})));
    // More than 100 table rows ensures the equal pages are not both empty or trivial.
    EXPECT_GT(restoredPage.count("<tr"), 100);
}

TEST(TrialBackup, DamagedForeignOrEscapingArchivesAreRefusedAndNothingIsWritten)
{
    // A smaller trial keeps the archives built for each case quick to rebuild.
    TrialWithResults source(20, false);
    TempFolder medium;
    const BackupWritten written = writeTrialBackup(source.dmod, source.trial.number, medium.path());
    // The good archive's bytes, cut short below for the truncated case.
    const QByteArray good = fileBytes(written.path);
    const QList<ZipMember> members = membersOf(written.path);

    // Gives a copy of the members with only the manifest's bytes changed by the callback, rebuilt
    // as an archive.
    auto withManifest = [&](const std::function<void(QByteArray&)>& change) {
        QList<ZipMember> m = members;
        for (ZipMember& z : m)
            if (z.name == kManifestName)
                change(z.bytes);
        return rezip(m);
    };
    // Changes every member whose name begins with the given prefix; the entries case passes the
    // full member name.
    auto withFile = [&](const QString& name, const std::function<void(ZipMember&)>& change) {
        QList<ZipMember> m = members;
        for (ZipMember& z : m)
            if (z.name.startsWith(name))
                change(z);
        return rezip(m);
    };
    // The archive stores the entries file under shows/ plus the entries file's name.
    const QString entriesName = "shows/" + QFileInfo(source.trial.entriesPath).fileName();

    // Each case pairs an archive with the exact AppError message it must raise.
    struct Case
    {
        const char* name;
        QByteArray archive;
        QString message;
    };
    // The unlisted-file case expects the checksum message too, since an extra member has no
    // checksum in the manifest.
    const std::vector<Case> cases = {
        {"a changed byte in the entries file",
         withFile(entriesName, [](ZipMember& z) { z.bytes[z.bytes.size() / 2] = char(z.bytes[z.bytes.size() / 2] ^ 1); }),
         checksumText(entriesName)},
        {"a truncated archive", good.left(good.size() * 2 / 3), notAnArchiveText()},
        {"not a zip at all", QByteArray("PK\x03\x04 this is no archive"), notAnArchiveText()},
        {"an archive of another program", rezip({{"readme.txt", "hello"}, {"data.bin", "x"}}), foreignArchiveText()},
        {"a manifest of another program",
         withManifest([](QByteArray& b) { b.replace("velmora-backup", "other-backup"); }), foreignArchiveText()},
        {"a path going up",
         [&] {
             // Manifest text and member name are changed together, so the listing and checksum
             // still agree and only the path rule can refuse the member.
             QList<ZipMember> m = members;
             for (ZipMember& z : m)
                 if (z.name == kManifestName)
                     z.bytes.replace(entriesName.toUtf8(), "catdata/cat" + source.trial.trial.toUtf8() + "/../../evil.dbf");
                 else if (z.name == entriesName)
                     z.name = "catdata/cat" + source.trial.trial + "/../../evil.dbf";
             return rezip(m);
         }(),
         unsafePathText("catdata/cat" + source.trial.trial + "/../../evil.dbf")},
        {"an absolute path",
         [&] {
             // As in the case above, the listing and member agree, so only the absolute path is
             // refused.
             QList<ZipMember> m = members;
             for (ZipMember& z : m)
                 if (z.name == kManifestName)
                     z.bytes.replace(entriesName.toUtf8(), "/tmp/evil.dbf");
                 else if (z.name == entriesName)
                     z.name = "/tmp/evil.dbf";
             return rezip(m);
         }(),
         unsafePathText("/tmp/evil.dbf")},
        {"a file the manifest does not list", rezip(members + QList<ZipMember>{{"catdata/cat" + source.trial.trial + "/extra.dbf", "x"}}),
         checksumText("catdata/cat" + source.trial.trial + "/extra.dbf")},
    };

    // One empty program serves every case, so a refused case that wrote anything would also show
    // up in the cases after it.
    EmptyProgram target;
    // Captured once; every case must leave the target exactly as it was.
    const auto state = folderState(target.dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is reused; Truncate stops a longer earlier archive leaving its tail behind
        // a shorter one.
        const QString path = medium.file("case.velmora-backup");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.archive);
        f.close();
        // Reading and restoring share one try, as a refusal may come from either step.
        try {
            const BackupContents contents = readTrialBackup(path);
            restoreTrialBackup(target.dmod, contents, RestoreNumber::AsIs);
            // Reached only when neither step threw.
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // Checked after every case, whether it threw or not.
        EXPECT_EQ(folderState(target.dir.path()), state);
    }
}

TEST(TrialBackup, NewNumberRenumbersEveryTableAndFileAndReplaceBacksUpNothingItself)
{
    TrialWithResults source(20);
    TempFolder medium;
    const BackupContents contents = readTrialBackup(writeTrialBackup(source.dmod, source.trial.number, medium.path()).path);
    // The trial is closed before restoring into the very program folder it came from.
    source.dmod.Trial().close();

    // Taken before the restore, which must then use exactly this number.
    const int next = data::NextTrialNumber(source.dmod);
    ASSERT_TRUE(trialNumberExists(source.dmod, source.trial.number));
    const RestoreDone done = restoreTrialBackup(source.dmod, contents, RestoreNumber::NewNumber);
    EXPECT_EQ(done.trialNumber, next);
    // The entries file is named from the new number's text and the backup's first date.
    EXPECT_EQ(QFileInfo(done.entriesPath).fileName(), QStringLiteral("Show-%1-05-21-2026.dbf").arg(data::TrialNumberText(next)));
    EXPECT_TRUE(trialNumberExists(source.dmod, next));
    // NewNumber adds a trial; the source number must still exist alongside it.
    EXPECT_TRUE(trialNumberExists(source.dmod, source.trial.number));

    // Every table of the new trial carries the new number, the entries (scrambled) too.
    const QString folder = data::TrialFolder(source.folders, next);
    // Only the .dbf tables of the new trial's folder are checked; at least five are expected
    // there.
    QStringList tables = QDir(folder).entryList({"*.dbf"}, QDir::Files);
    ASSERT_GE(tables.size(), 5);
    // Collects every show_num value of a table; a table without that field yields an empty set and
    // passes.
    auto numbers = [](const QString& path, bool scrambled) {
        xbase::Table t;
        // The entries file stores scrambled records, so reads go through UnscrambleRecord.
        if (scrambled)
            t.setReadCallback(data::UnscrambleRecord);
        t.open(path, {.readOnly = true});
        QSet<qint64> out;
        if (t.hasField("show_num"))
            for (t.first(); !t.eof(); t.next())
                out.insert(t.toInt("show_num"));
        return out;
    };
    for (const QString& name : tables) {
        SCOPED_TRACE(name.toStdString());
        const QSet<qint64> n = numbers(QDir(folder).filePath(name), false);
        // A table either has no rows with a number or has only the new one; any left with the old
        // number fails.
        EXPECT_TRUE(n.isEmpty() || n == QSet<qint64>{next});
    }
    // The entries file sits outside the trial folder, so it is checked on its own, unscrambled.
    EXPECT_EQ(numbers(done.entriesPath, true), QSet<qint64>{next});
    // The old trial is untouched.
    EXPECT_EQ(numbers(source.trial.entriesPath, true), QSet<qint64>{source.trial.number});

    // Replace puts the backup back over the trial of the same number.
    xbase::Table entries;
    // Both callbacks are set so records are read and written in the entries file's scrambled form.
    entries.setReadCallback(data::UnscrambleRecord);
    entries.setWriteCallback(data::ScrambleRecord);
    entries.open(source.trial.entriesPath);
    // Emptying the entries makes the Replace below visible: its record count must come back from
    // the backup.
    entries.zap();
    entries.close();
    restoreTrialBackup(source.dmod, contents, RestoreNumber::Replace);
    // Counts live records in the raw file, so the check does not depend on any table left open.
    EXPECT_EQ(liveRecordCount(fileBytes(source.trial.entriesPath)), contents.entries);
}

TEST(TrialBackup, AFullMediumGivesAMessageAndNoArchiveUnderTheFinalName)
{
    TrialWithResults source(40);
    TempFolder medium;
    // The snapshot is taken first so that only writeArchive runs under the size limit.
    const TrialSnapshot snapshot = snapshotTrial(source.dmod, source.trial.number);
    const QString path = medium.file(backupFileName(source.trial.number, snapshot.manifest.firstDate));
    // The limit of 20000 is set so that the archive of this trial cannot fit, standing in for a
    // full medium.
    const ChildOutcome out = runWithFileSizeLimit(20000, [&] { writeArchive(snapshot, path); });
    // The write must end on its own rather than be stopped, and it must end by throwing.
    ASSERT_TRUE(out.finished);
    EXPECT_TRUE(out.threw);
    EXPECT_TRUE(out.message.startsWith("Backup not written: ")) << out.message.toStdString();
    // Hidden files included: neither the archive nor any partial or temporary file may be left
    // behind.
    EXPECT_TRUE(QDir(medium.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A restore killed at each of its steps, from a child process: afterwards (and after the
// start-up's finishInterruptedRestore) the trial is the old one or the whole new one.
TEST(TrialBackup, ARestoreKilledAtAnyStepLeavesTheOldTrialOrTheWholeNewOne)
{
    TrialWithResults source(20);
    TempFolder medium;
    const BackupContents contents = readTrialBackup(writeTrialBackup(source.dmod, source.trial.number, medium.path()).path);
    // The trial here differs from the backup: its entries emptied, a file added to its folder.
    source.dmod.Trial().close();
    // Every table this object holds is closed before the trial's files are changed and restored by
    // the children.
    for (xbase::Table* t : {&source.dmod.TzDbf1, &source.dmod.ShowDates, &source.dmod.Results, &source.dmod.SCTInfo,
                            &source.dmod.RunOrder, &source.dmod.LevGroup, &source.dmod.JumpHts, &source.dmod.ShwJudges,
                            &source.dmod.Judges, &source.dmod.MyMembers, &source.dmod.Catalog})
        t->close();
    {
        // Scoped so the table closes at the end of the block, before the files are read back.
        xbase::Table entries;
        entries.setReadCallback(data::UnscrambleRecord);
        entries.setWriteCallback(data::ScrambleRecord);
        entries.open(source.trial.entriesPath);
        entries.zap();
    }
    const QString trialFolder = "catdata/cat" + source.trial.trial;
    // A file the backup lacks, so the old folder and the restored folder cannot match by chance.
    const QString note = QDir(source.dir.path()).filePath(trialFolder + "/note.txt");
    // Puts the old state back: the note always, and the entries file only when non-null bytes are
    // given.
    auto writeOld = [&](const QByteArray& entries) {
        QFile n(note);
        n.open(QIODevice::WriteOnly | QIODevice::Truncate);
        n.write("old");
        n.close();
        if (!entries.isNull()) {
            QFile::remove(source.trial.entriesPath);
            QFile f(source.trial.entriesPath);
            f.open(QIODevice::WriteOnly);
            f.write(entries);
        }
    };
    // A null array leaves the zapped entries file alone and only writes the note.
    writeOld({});
    const auto oldFolder = folderState(source.dir.path(), trialFolder);
    const QByteArray oldEntries = fileBytes(source.trial.entriesPath);
    const QByteArray newEntries = contents.entriesFile().bytes;
    // The expected restored folder, in the form folderState is compared with: member path to hex
    // SHA-256 of its bytes.
    QMap<QString, QByteArray> newFolder;
    for (const ZipMember& m : contents.files)
        if (m.name.startsWith(trialFolder + "/"))
            newFolder[m.name] = QCryptographicHash::hash(m.bytes, QCryptographicHash::Sha256).toHex();

    // The step names the restore reports through its callback; the child kills itself at each in
    // turn.
    const std::vector<const char*> steps = {"staged", "journal written", "old folder moved aside", "folder in place",
                                            "entries in place", "show dates row written", "done"};
    for (const char* stop : steps) {
        SCOPED_TRACE(stop);
        // The restore runs in a child so that SIGKILL can stop it mid-step without ending the test
        // process.
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                // A fresh TDmod in the child, opened over the same program folders.
                TDmod child(source.folders);
                // Replace works on the trial this folder already holds, which is what must survive
                // a kill.
                restoreTrialBackup(child, contents, RestoreNumber::Replace, [&](const char* step) {
                    if (std::string(step) == stop)
                        ::raise(SIGKILL);
                });
            } catch (...) {
            }
            ::_exit(3);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A normal exit means the step was never reported, so the kill point under test was never
        // hit.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ran past " << stop;

        // A fresh TDmod, as at program start-up, to settle whatever the killed child left.
        TDmod after(source.folders);
        finishInterruptedRestore(after);
        const QByteArray entries = fileBytes(source.trial.entriesPath);
        const auto folder = folderState(source.dir.path(), trialFolder);
        // The trial must be wholly old or wholly new, in the entries file and the folder alike.
        const bool isOld = entries == oldEntries && folder == oldFolder;
        const bool isNew = entries == newEntries && folder == newFolder;
        EXPECT_TRUE(isOld || isNew);
        EXPECT_TRUE(QDir(source.folders.catdata()).entryList({".restore-*", ".replaced-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(journalPath(after)));
        // Closed so that the next child starts against files no table here holds open.
        after.ShowDates.close();
        // Back to the old state for the next stop.
        if (isNew)
            writeOld(oldEntries);
    }
}

// The trial here moved to another date (so its entries file has another name) and is open.
TEST(TrialBackup, ReplacingAnOpenTrialWhoseDateMovedClosesItAndLeavesOnlyTheBackupsEntriesFile)
{
    TrialWithResults t(20, false);
    TempFolder medium;
    const BackupContents contents = readTrialBackup(writeTrialBackup(t.dmod, t.trial.number, medium.path()).path);

    // The entries file name the trial would have under its new first date.
    const QString moved = t.folders.shows() + data::EntriesFileName(t.trial.number, "06/01/2026");
    // The open entries table is closed before its file is renamed.
    t.dmod.TzDbf1.close();
    ASSERT_TRUE(QFile::rename(t.trial.entriesPath, moved));
    // The ShowDates row is moved to the new date too, so row and file name agree.
    t.dmod.OpenShowDates();
    ASSERT_TRUE(t.dmod.ShowDates.seek(data::ShowDatesKey(t.trial.number)));
    t.dmod.ShowDates.setDate("show_date", QDate(2026, 6, 1));
    ASSERT_TRUE(t.dmod.ShowDates.post());
    // The trial is left open on the renamed file, which the restore must close.
    t.dmod.OpenTzDbf1(moved);

    const RestoreDone done = restoreTrialBackup(t.dmod, contents, RestoreNumber::Replace);
    EXPECT_FALSE(t.dmod.TzDbf1.isOpen());
    // The entries path comes back to the name from the backup's date.
    EXPECT_EQ(done.entriesPath, t.trial.entriesPath);
    // The renamed file must be gone, leaving only the backup's entries file.
    EXPECT_FALSE(QFileInfo::exists(moved));
    EXPECT_EQ(fileBytes(t.trial.entriesPath), contents.entriesFile().bytes);
    EXPECT_EQ(showDatesRow(t.dmod, t.trial.number), [&] {
        // The stored row member ends with one extra byte after the record, so the record is the
        // recordLength bytes before the last; a 101-byte member with a record length of 100 gives
        // bytes 0 to 99.
        const QByteArray row = contents.file(kShowDatesRowName)->bytes;
        return row.mid(row.size() - 1 - t.dmod.ShowDates.recordLength(), t.dmod.ShowDates.recordLength());
    }());
}
