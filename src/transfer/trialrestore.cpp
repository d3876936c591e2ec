/*
 * Restores a trial backup through a journal, so an interrupted restore can be finished later.
 * restoreTrialBackup first completes any earlier restore, picks the trial number, and stages the
 * trial folder, entries file and ShowDates row under ".restore-" names. It renumbers them when the
 * number changes, and only then writes the journal. commit moves the staged files into place, with
 * each step checking what is still left, and finally deletes the journal. finishInterruptedRestore
 * runs commit again from a journal left by a crash, or clears staged leftovers when there is none.
 * After commit, the judges, own members and club settings are filled in from the backup only where
 * they are empty.
 */
#include "transfer/trialrestore.h"

#include "data/dmod.h"
#include "data/scramble.h"
#include "data/trials.h"
#include "platform/system/errors.h"
#include "platform/system/gendefs.h"
#include "platform/system/safefile.h"
#include "platform/xbase/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include <unistd.h>

namespace transfer {

namespace {

// Holds everything commit needs, saved as JSON at journalPath, so commit can run again without the
// backup itself.
struct Journal
{
    int number = 0;
    QString stagedFolder, targetFolder, replacedFolder;
    QString stagedEntries, targetEntries;
    QStringList oldEntries;   // entries files of the replaced trial under other dates
    QString stagedRow;

    QByteArray toJson() const
    {
        QJsonObject o{{QStringLiteral("number"), number},
                      {QStringLiteral("stagedFolder"), stagedFolder},
                      {QStringLiteral("targetFolder"), targetFolder},
                      {QStringLiteral("replacedFolder"), replacedFolder},
                      {QStringLiteral("stagedEntries"), stagedEntries},
                      {QStringLiteral("targetEntries"), targetEntries},
                      {QStringLiteral("oldEntries"), QJsonArray::fromStringList(oldEntries)},
                      {QStringLiteral("stagedRow"), stagedRow}};
        return QJsonDocument(o).toJson();
    }
    static Journal fromJson(const QByteArray& bytes)
    {
        // Bytes that do not parse give an empty object, so number comes out as 0.
        // finishInterruptedRestore treats that as no journal.
        const QJsonObject o = QJsonDocument::fromJson(bytes).object();
        Journal j;
        j.number = o.value(QStringLiteral("number")).toInt();
        j.stagedFolder = o.value(QStringLiteral("stagedFolder")).toString();
        j.targetFolder = o.value(QStringLiteral("targetFolder")).toString();
        j.replacedFolder = o.value(QStringLiteral("replacedFolder")).toString();
        j.stagedEntries = o.value(QStringLiteral("stagedEntries")).toString();
        j.targetEntries = o.value(QStringLiteral("targetEntries")).toString();
        for (const QJsonValue& v : o.value(QStringLiteral("oldEntries")).toArray())
            j.oldEntries << v.toString();
        j.stagedRow = o.value(QStringLiteral("stagedRow")).toString();
        return j;
    }
};

void fail(const QString& what)
{
    throw AppError(QStringLiteral("Restore failed: ") + what);
}

// replaceFileWith takes the target first and the source second.
void renameOrFail(const QString& from, const QString& to)
{
    QString error;
    if (!replaceFileWith(to, from, &error))
        fail(error);
}

// Syncs a directory so the renames inside it reach the disk. If the folder cannot be opened,
// nothing happens and no error is reported.
void syncFolder(const QString& folder)
{
    QFile dir(folder);
    if (dir.open(QIODevice::ReadOnly))
        ::fsync(dir.handle());
}

// A folder renamed over nothing (the target is moved away first).
void renameFolder(const QString& from, const QString& to)
{
    // std::rename is used on whole folders, so the folder moves in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QStringLiteral("cannot rename %1 to %2").arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
    syncFolder(QFileInfo(to).path());
}

// Closes the per-trial tables so their files can be renamed or replaced. ShowDates, Judges and
// MyMembers stay open.
void closeTrialTables(TDmod& dmod)
{
    for (xbase::Table* t : {&dmod.LevGroup, &dmod.RunOrder, &dmod.JumpHts, &dmod.ShwJudges, &dmod.SCTInfo,
                            &dmod.Catalog, &dmod.Results, &dmod.HITinfo, &dmod.AGXreport, &dmod.TzDbf1})
        if (t->isOpen())
            t->close();
}

// Copies as raw bytes each field of the staged row that the live ShowDates also has; fields the
// live table lacks are skipped. It edits the existing row of that number, or appends one. show_num
// is set last, so the row always carries the restored number.
void writeShowDatesRow(TDmod& dmod, const QString& rowPath, int number)
{
    xbase::Table row;
    row.open(rowPath, {.readOnly = true});
    if (!row.first() || row.eof())
        fail(QStringLiteral("the Show Dates row of the backup is empty"));
    dmod.OpenShowDates();
    xbase::Table& sd = dmod.ShowDates;
    sd.setCurrentTag(QStringLiteral("SHOWNUM"));
    if (sd.seek(data::ShowDatesKey(number)))
        sd.edit();
    else
        sd.append();
    for (const xbase::FieldDef& f : row.fields())
        if (sd.hasField(f.name))
            sd.setRawBytes(f.name, row.rawBytes(f.name));
    sd.setInt("show_num", number);
    if (!sd.post())
        fail(QStringLiteral("the Show Dates row could not be written"));
    sd.flush();
}

// Every renaming step checks what is still to do, so a second run after a crash finishes it.
void commit(TDmod& dmod, const Journal& j, const RestoreCheckpoint& checkpoint)
{
    auto step = [&](const char* name) {
        if (checkpoint)
            checkpoint(name);
    };
    // The current folder is moved aside to the replaced name, after any stale copy there is
    // removed, and then the staged folder is renamed in. After a crash, a staged folder that is
    // already gone means this step is done and is skipped.
    if (QFileInfo::exists(j.stagedFolder)) {
        if (QFileInfo::exists(j.targetFolder)) {
            QDir(j.replacedFolder).removeRecursively();
            renameFolder(j.targetFolder, j.replacedFolder);
            step("old folder moved aside");
        }
        renameFolder(j.stagedFolder, j.targetFolder);
        step("folder in place");
    }
    if (QFileInfo::exists(j.stagedEntries)) {
        renameOrFail(j.stagedEntries, j.targetEntries);
        step("entries in place");
    }
    // In Replace mode, entries files of the same trial under other dates are deleted. The target
    // name itself is kept.
    for (const QString& old : j.oldEntries)
        if (old != j.targetEntries)
            QFile::remove(old);
    // The ShowDates row is written before the staged copy is deleted. A crash in between writes
    // the row again, and the seek then edits the row rather than adding a second one.
    if (QFileInfo::exists(j.stagedRow)) {
        writeShowDatesRow(dmod, j.stagedRow, j.number);
        step("show dates row written");
        QFile::remove(j.stagedRow);
    }
    // The replaced folder is deleted only after everything is in place, and the journal after
    // that, so a run cut short still has both to finish from.
    QDir(j.replacedFolder).removeRecursively();
    QFile::remove(journalPath(dmod));
    syncFolder(dmod.folders().userdata());
    step("done");
}

// Deletes every ".restore-*" folder in catdata and ".restore-*" file in shows, plus the staged
// row. ".replaced-" folders are left alone.
void dropStaged(const ProgramFolders& folders)
{
    for (const QFileInfo& fi : QDir(folders.catdata()).entryInfoList({QStringLiteral(".restore-*")},
                                                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(fi.filePath()).removeRecursively();
    for (const QFileInfo& fi : QDir(folders.shows()).entryInfoList({QStringLiteral(".restore-*")}, QDir::Files | QDir::Hidden))
        QFile::remove(fi.filePath());
    QFile::remove(QDir(folders.userdata()).filePath(QStringLiteral(".restore-showdates.dbf")));
}

// Sets show_num in every record of the table. The entries file is scrambled, so its records pass
// through the scramble callbacks on read and write. A table without show_num is left untouched.
void renumber(const QString& path, int number, bool scrambled)
{
    xbase::Table t;
    if (scrambled) {
        t.setReadCallback(data::UnscrambleRecord);
        t.setWriteCallback(data::ScrambleRecord);
    }
    t.open(path);
    if (!t.hasField(QStringLiteral("show_num")))
        return;
    {
        // The batch ends at the closing brace, before close is called.
        xbase::WriteBatch batch(t);
        for (quint32 r = 1; r <= t.recordCount(); ++r) {
            t.go(r);
            t.setInt("show_num", number);
            t.post();
        }
    }
    t.close();
}

void writeStaged(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QString error;
    if (!replaceFileContents(path, bytes, &error))
        fail(error);
}

// The judges, own members and club settings are the secretary's own: a backup fills them in
// where this program folder has none, and never overwrites them.
void restoreInstallation(TDmod& dmod, const BackupContents& c)
{
    const ProgramFolders& folders = dmod.folders();
    for (data::TableId id : {data::TableId::Judges, data::TableId::MyMembers}) {
        const QString path = dmod.TablePath(id);
        const ZipMember* m = c.file(QStringLiteral("install/") + QFileInfo(path).fileName());
        if (!m)
            continue;
        xbase::Table& table = id == data::TableId::Judges ? dmod.Judges : dmod.MyMembers;
        const bool exists = QFileInfo::exists(path);
        // A file that exists and has live records is kept. Only a missing or empty table is filled
        // from the backup. An open table is closed first and reopened afterwards, so it reads the
        // new file.
        if (exists && liveRecordCount([&] {
                QFile f(path);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }()) > 0)
            continue;
        const bool wasOpen = table.isOpen();
        if (wasOpen)
            table.close();
        QString error;
        if (!replaceFileContents(path, m->bytes, &error))
            fail(error);
        if (wasOpen) {
            if (id == data::TableId::Judges)
                dmod.OpenJudges();
            else
                dmod.OpenMyMembers();
        }
    }
    GenDefs gendefs(folders.gendefs());
    const QString id = gendefs.clubId();
    // The club settings are written only when the club ID is empty or "Unknown". Each "key=value"
    // line goes into ClubInfo; section headers and lines that start with "=" are skipped.
    if (id.isEmpty() || id.compare(QLatin1String("Unknown"), Qt::CaseInsensitive) == 0) {
        if (const ZipMember* club = c.file(kClubInfoName)) {
            for (const QString& line : QString::fromUtf8(club->bytes).split(QStringLiteral("\r\n"))) {
                const int eq = line.indexOf(QLatin1Char('='));
                if (eq > 0 && !line.startsWith(QLatin1Char('[')))
                    gendefs.ini().writeString(QStringLiteral("ClubInfo"), line.left(eq), line.mid(eq + 1));
            }
            dmod.ForgetClubID();
        }
    }
}

} // namespace

QString journalPath(const TDmod& dmod)
{
    return QDir(dmod.folders().userdata()).filePath(QStringLiteral("restore-journal.json"));
}

bool trialNumberExists(TDmod& dmod, int trialNumber)
{
    dmod.OpenShowDates();
    xbase::ScanCursor c = dmod.ShowDates.scan();
    c.setCurrentTag(QStringLiteral("SHOWNUM"));
    return c.seek(data::ShowDatesKey(trialNumber));
}

RestoreDone restoreTrialBackup(TDmod& dmod, const BackupContents& contents, RestoreNumber mode,
                               const RestoreCheckpoint& checkpoint)
{
    auto step = [&](const char* name) {
        if (checkpoint)
            checkpoint(name);
    };
    const ProgramFolders& folders = dmod.folders();
    // Any earlier restore is finished first, because dropStaged below would otherwise delete
    // staged files that its journal still points to.
    finishInterruptedRestore(dmod);
    const BackupManifest& m = contents.manifest;
    // NewNumber takes the next free trial number. AsIs and Replace keep the backup's number, and
    // only AsIs refuses a number that already exists.
    const int number = mode == RestoreNumber::NewNumber ? data::NextTrialNumber(dmod) : m.trialNumber;
    if (mode == RestoreNumber::AsIs && trialNumberExists(dmod, number))
        fail(QStringLiteral("Show # %1 already exists here").arg(number));

    ProgramFolders::ensureFolder(folders.shows());
    ProgramFolders::ensureFolder(folders.catdata());
    ProgramFolders::ensureFolder(folders.userdata());
    closeTrialTables(dmod);

    // Member names inside the archive carry the backup's own number, while staging and target
    // names use the number chosen here.
    const QString oldText = QStringLiteral("cat") + data::TrialNumberText(m.trialNumber);
    const QString newText = QStringLiteral("cat") + data::TrialNumberText(number);
    Journal j;
    j.number = number;
    j.targetFolder = QDir(folders.catdata()).filePath(newText);
    j.stagedFolder = QDir(folders.catdata()).filePath(QStringLiteral(".restore-") + newText);
    j.replacedFolder = QDir(folders.catdata()).filePath(QStringLiteral(".replaced-") + newText);
    j.targetEntries = QDir(folders.shows()).filePath(data::EntriesFileName(number, m.firstDate));
    j.stagedEntries = QDir(folders.shows()).filePath(QStringLiteral(".restore-") + QFileInfo(j.targetEntries).fileName());
    j.stagedRow = QDir(folders.userdata()).filePath(QStringLiteral(".restore-showdates.dbf"));
    // Every entries file of this number is collected, whatever its date, so commit can remove the
    // ones that are not the target.
    if (mode == RestoreNumber::Replace)
        for (const QFileInfo& fi : QDir(folders.shows()).entryInfoList(
                 {QStringLiteral("Show-%1-*.dbf").arg(data::TrialNumberText(number))}, QDir::Files))
            j.oldEntries << fi.filePath();

    // A failure here removes the staged files and the journal, so the live data is unchanged. Once
    // the journal exists, a failure in commit leaves the journal in place for
    // finishInterruptedRestore.
    try {
        dropStaged(folders);
        QDir(j.stagedFolder).removeRecursively();
        if (!QDir().mkpath(j.stagedFolder))
            fail(QStringLiteral("cannot create ") + QDir::toNativeSeparators(j.stagedFolder));
        QStringList tables;
        for (const ZipMember& f : contents.files) {
            if (f.name.startsWith(QStringLiteral("catdata/") + oldText + QLatin1Char('/'))) {
                // Removes the "catdata/<oldText>/" prefix, so "catdata/<oldText>/a/b.dbf" is
                // staged as "<stagedFolder>/a/b.dbf".
                const QString path = QDir(j.stagedFolder).filePath(f.name.mid(QStringLiteral("catdata/").size() + oldText.size() + 1));
                writeStaged(path, f.bytes);
                if (path.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
                    tables << path;
            }
        }
        writeStaged(j.stagedEntries, contents.entriesFile().bytes);
        writeStaged(j.stagedRow, contents.file(kShowDatesRowName)->bytes);
        syncFolder(j.stagedFolder);
        step("staged");
        // Renumbering happens only when the number changes. Folder tables and the ShowDates row
        // are plain, while the entries file is scrambled.
        if (number != m.trialNumber) {
            for (const QString& t : tables)
                renumber(t, number, false);
            renumber(j.stagedEntries, number, true);
            renumber(j.stagedRow, number, false);
            step("renumbered");
        }
        QString error;
        // The journal is written last; its existence marks the staging as complete.
        if (!replaceFileContents(journalPath(dmod), j.toJson(), &error))
            fail(error);
        step("journal written");
    } catch (...) {
        dropStaged(folders);
        QFile::remove(journalPath(dmod));
        throw;
    }
    // Returns the number actually used and the path of the restored entries file.
    commit(dmod, j, checkpoint);
    restoreInstallation(dmod, contents);
    return {number, j.targetEntries};
}

bool finishInterruptedRestore(TDmod& dmod)
{
    // If there is no journal, leftover staged files are deleted and false is returned. An
    // unreadable journal, one with number of zero or less, is removed the same way. Otherwise the
    // trial tables are closed and commit runs again, and true is returned.
    const QString path = journalPath(dmod);
    QFile f(path);
    if (!f.exists()) {
        dropStaged(dmod.folders());
        return false;
    }
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + QDir::toNativeSeparators(path));
    const Journal j = Journal::fromJson(f.readAll());
    f.close();
    if (j.number <= 0) {
        QFile::remove(path);
        dropStaged(dmod.folders());
        return false;
    }
    closeTrialTables(dmod);
    commit(dmod, j, {});
    return true;
}

} // namespace transfer
