/*
 * Manages a trial's entries file on disk. It tells the file's format from its record length and
 * picks the next trial number from ShowDates. It works out the trial's folder and entries paths,
 * creates an empty entries file from the show template, and backs up or converts an older file.
 * Conversion goes in a fixed order: copy to a plain temp file, unscramble it, build the new file
 * beside the original, append by field name, scramble, then replace. An optional checkpoint
 * callback receives each stage's name as it completes.
 */
#include "data/trials.h"

#include "data/dmod.h"
#include "data/scramble.h"
#include "platform/system/errors.h"
#include "platform/system/fileops.h"
#include "platform/system/pathresolver.h"
#include "platform/system/safefile.h"
#include "platform/xbase/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace data {

namespace {

// These are the record lengths read from the header that entriesFormat recognises; any other
// length is Unknown.
constexpr int kCurrentLength = 524;
constexpr int kPreviousLength = 520;
constexpr int kDamagedLength = 526;

// The checkpoint is optional, and an empty function is skipped.
void step(const std::function<void(const char*)>& checkpoint, const char* name)
{
    if (checkpoint)
        checkpoint(name);
}

} // namespace

EntriesFormat entriesFormat(const QString& path)
{
    int length = 0;
    try {
        // A file that cannot be read gives Unknown instead of an exception.
        length = xbase::Table::readRecordLength(path);
    } catch (const xbase::Error&) {
        return EntriesFormat::Unknown;
    }
    switch (length) {
    case kCurrentLength: return EntriesFormat::Current;
    case kPreviousLength: return EntriesFormat::Previous;
    case kDamagedLength: return EntriesFormat::Damaged;
    default: return EntriesFormat::Unknown;
    }
}

int NextTrialNumber(TDmod& dmod)
{
    dmod.OpenShowDates();
    // Every row counts, deleted ones too: their numbers may still name files on disk.
    xbase::ScanCursor cursor = dmod.ShowDates.scan();
    // Clearing the tag scans in natural order. For example, show_num values 3, 7 and 5 give 8, and
    // an empty table gives 1.
    cursor.setCurrentTag(QString());
    int highest = 0;
    for (bool more = cursor.first(); more && !cursor.eof(); more = cursor.next())
        highest = std::max(highest, int(cursor.toInt(QStringLiteral("show_num"))));
    return highest + 1;
}

QString TrialFolder(const ProgramFolders& folders, int trialNumber)
{
    return resolvePath(folders.catdata(), QStringLiteral("cat") + TrialNumberText(trialNumber) + QLatin1Char('/'));
}

QString EntriesPath(const ProgramFolders& folders, int trialNumber, const QString& firstDateText)
{
    return resolvePath(folders.shows(), EntriesFileName(trialNumber, firstDateText));
}

QString CreateTrialFiles(TDmod& dmod, int trialNumber, const QString& firstDateText)
{
    const ProgramFolders& folders = dmod.folders();
    ProgramFolders::ensureFolder(folders.shows());
    ProgramFolders::ensureFolder(folders.catdata());
    ProgramFolders::ensureFolder(TrialFolder(folders, trialNumber), QStringLiteral("Cannot create Special Data Folder"));

    const QString path = EntriesPath(folders, trialNumber, firstDateText);
    if (QFileInfo::exists(path)) {
        // Someone's entries must never be replaced by an empty file.
        bool holdsRecords = true;
        // If the existing file cannot be opened, holdsRecords stays true and the file is refused.
        // Only a readable file with zero records is overwritten.
        try {
            xbase::Table existing;
            existing.open(path, {.readOnly = true});
            holdsRecords = existing.recordCount() > 0;
        } catch (const xbase::Error&) {
        }
        if (holdsRecords)
            throw AppError(QStringLiteral("Cannot create ") + QDir::toNativeSeparators(path)
                           + QStringLiteral(" - a file of that name already holds entries"));
    }
    dmod.OpenShowTemplate();
    // The new file gets the template's field layout and no records.
    dmod.Show.copyStructure(path);
    return path;
}

QString EntriesBackupPath(const QString& path)
{
    const QFileInfo info(path);
    // For example, "x.dbf" becomes "x.OLD" in the same folder, since completeBaseName drops only
    // the last suffix.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".OLD"));
}

bool EntriesBackupExists(const QString& path)
{
    const QFileInfo info(EntriesBackupPath(path));
    return pathExists(info.absolutePath(), info.fileName());
}

void BackupEntriesFile(const QString& path)
{
    if (!copyFile(path, EntriesBackupPath(path), true)) {
        throw AppError(QStringLiteral("Unable to create ") + QDir::toNativeSeparators(path) + QStringLiteral(" backup file."));
    }
}

void ConvertEntriesFile(TDmod& dmod, const QString& path, const std::function<void(const char*)>& checkpoint)
{
    const ProgramFolders& folders = dmod.folders();
    const QString plain = resolvePath(folders.pgmdata(), QStringLiteral("tempdb.dbf"));
    const QString building = path + QStringLiteral(".converting");

    // A plain copy of the old records.
    xbase::Table::remove(plain);
    QString error;
    if (!copyFile(path, plain, false, &error))
        throw AppError(error);
    step(checkpoint, "copied");
    {
        xbase::Table temp;
        temp.open(plain);
        // The read callback unscrambles each record as it is read. rewriteAll writes it back, so
        // the temp file ends up holding plain records.
        temp.setReadCallback(UnscrambleRecord);
        temp.rewriteAll();
        temp.close();
    }
    step(checkpoint, "unscrambled");

    // The new file, beside the old one until it is complete.
    try {
        xbase::Table::remove(building);
        dmod.OpenShowTemplate();
        dmod.Show.copyStructure(building);
        xbase::Table entries;
        entries.open(building);
        // Fields are matched by name, so columns that the old and new layouts share carry over
        // even where their order or sizes differ.
        entries.appendFrom(plain, xbase::AppendMode::ByName);
        step(checkpoint, "appended");
        // The write callback scrambles each record as rewriteAll stores it back.
        entries.setWriteCallback(ScrambleRecord);
        entries.rewriteAll();
        entries.flush();
        entries.close();
        step(checkpoint, "scrambled");
        // The original is touched only after the new file is complete and flushed. On any failure
        // the partial file is deleted, the original is left as it was, and the exception is
        // rethrown.
        if (!replaceFileWith(path, building))
            throw AppError(QStringLiteral("Cannot replace ") + QDir::toNativeSeparators(path));
    } catch (...) {
        xbase::Table::remove(building);
        throw;
    }
    step(checkpoint, "replaced");
    // The plain copy holds the entries unscrambled: it goes as soon as it is not needed.
    xbase::Table::remove(plain);
}

} // namespace data
