/*
 * Gathers one trial into a snapshot, writes it as a zip with a JSON manifest, and reads the result
 * back. snapshotTrial flushes the open tables, finds the trial's ShowDates row, then collects the
 * row as a one-row table, the entries file, the trial folder's files, the judges and own-members
 * tables, and the club settings. From those members it builds the manifest's per-file SHA-256 list
 * and a content hash. writeArchive puts the manifest first, writes through SafeFile, commits, then
 * verifies by reading the archive back and removes it if that fails. writeTrialBackup runs the two
 * in order.
 */
#include "transfer/trialbackup.h"

#include "transfer/backupreader.h"

#include "data/dmod.h"
#include "data/trials.h"
#include "platform/system/errors.h"
#include "platform/system/gendefs.h"
#include "platform/system/safefile.h"
#include "platform/system/version.h"
#include "platform/xbase/table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

namespace transfer {

namespace {

// Written into every manifest. fromJson refuses any JSON whose "format" differs, reporting it with
// the foreign-archive text.
const QString kFormat = QStringLiteral("velmora-backup");

// Checks the error state after readAll as well, so a read that fails part-way throws instead of
// returning truncated bytes.
QByteArray readWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot read ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + f.errorString());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw AppError(QStringLiteral("Cannot read ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + f.errorString());
    return bytes;
}

// Only a writable table in Browse state is flushed. A table in the middle of an edit or append is
// left as it is.
void flushIfOpen(xbase::Table& table)
{
    if (table.isOpen() && table.state() == xbase::Table::State::Browse && !table.isReadOnly())
        table.flush();
}

// The ShowDates header with one record: a table any dBASE reader opens, fields as stored.
QByteArray oneRowTable(const xbase::Table& showDates, quint32 recNo)
{
    // Copies the stored header unchanged, then overwrites bytes 4 to 7 with a count of 1, lowest
    // byte first (01 00 00 00). After that it appends the one raw record and the 0x1A end marker.
    QFile f(showDates.path());
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot read ") + showDates.path());
    // A short read means the header could not be copied whole, and this is treated as a read
    // failure.
    QByteArray bytes = f.read(showDates.headerLength());
    if (bytes.size() != showDates.headerLength())
        throw AppError(QStringLiteral("Cannot read ") + showDates.path());
    const quint32 one = 1;
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((one >> (8 * i)) & 0xFF);
    bytes += showDates.rawRecord(recNo);
    bytes += char(0x1A);
    return bytes;
}

void addFile(TrialSnapshot& s, const QString& name, const QByteArray& bytes)
{
    s.members.push_back({name, bytes});
}

} // namespace

// For firstDate "06/05/2004" and 3 days this gives 06/05/2004, 06/06/2004 and 06/07/2004. An
// unparsable date or days of zero or less gives an empty list.
QStringList BackupManifest::dates() const
{
    QStringList out;
    const QDate first = QDate::fromString(firstDate, QStringLiteral("MM/dd/yyyy"));
    for (int d = 0; d < days && first.isValid(); ++d)
        out << first.addDays(d).toString(QStringLiteral("MM/dd/yyyy"));
    return out;
}

QByteArray BackupManifest::toJson() const
{
    QJsonObject o;
    o[QStringLiteral("format")] = kFormat;
    o[QStringLiteral("formatVersion")] = 1;
    o[QStringLiteral("programVersion")] = programVersion;
    o[QStringLiteral("trialNumber")] = trialNumber;
    o[QStringLiteral("firstDate")] = firstDate;
    o[QStringLiteral("days")] = days;
    o[QStringLiteral("dates")] = QJsonArray::fromStringList(dates());
    o[QStringLiteral("clubId")] = clubId;
    o[QStringLiteral("clubName")] = clubName;
    // Stored as ISO text in UTC, whatever time zone the value was held in.
    o[QStringLiteral("written")] = written.toUTC().toString(Qt::ISODate);
    o[QStringLiteral("contentSha256")] = QString::fromLatin1(contentSha256);
    QJsonArray list;
    for (const BackupFileEntry& e : files)
        list.append(QJsonObject{{QStringLiteral("path"), e.path},
                                {QStringLiteral("size"), double(e.size)},
                                {QStringLiteral("sha256"), QString::fromLatin1(e.sha256)}});
    o[QStringLiteral("files")] = list;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// A parse error, a non-object document and a wrong format tag all raise the same foreign-archive
// message. Any other field that is missing falls back to its default.
BackupManifest BackupManifest::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    const QJsonObject o = doc.object();
    if (error.error != QJsonParseError::NoError || !doc.isObject() || o.value(QStringLiteral("format")).toString() != kFormat)
        throw AppError(foreignArchiveText());
    BackupManifest m;
    m.programVersion = o.value(QStringLiteral("programVersion")).toString();
    m.trialNumber = o.value(QStringLiteral("trialNumber")).toInt();
    m.firstDate = o.value(QStringLiteral("firstDate")).toString();
    m.days = o.value(QStringLiteral("days")).toInt();
    m.clubId = o.value(QStringLiteral("clubId")).toString();
    m.clubName = o.value(QStringLiteral("clubName")).toString();
    m.written = QDateTime::fromString(o.value(QStringLiteral("written")).toString(), Qt::ISODate);
    m.contentSha256 = o.value(QStringLiteral("contentSha256")).toString().toLatin1();
    for (const QJsonValue& v : o.value(QStringLiteral("files")).toArray()) {
        const QJsonObject f = v.toObject();
        // A missing or non-numeric size becomes -1, so it can never match a real file's size.
        m.files.push_back({f.value(QStringLiteral("path")).toString(), qint64(f.value(QStringLiteral("size")).toDouble(-1)),
                           f.value(QStringLiteral("sha256")).toString().toLatin1()});
    }
    // A trial number of zero or less, or an empty file list, also marks the archive as not one of
    // ours.
    if (m.trialNumber <= 0 || m.files.isEmpty())
        throw AppError(foreignArchiveText());
    return m;
}

QString backupFileName(int trialNumber, const QString& firstDateText)
{
    // Keeps the entries file name without its last suffix and adds kBackupExtension, so the backup
    // name follows the entries naming.
    return QFileInfo(data::EntriesFileName(trialNumber, firstDateText)).completeBaseName() + kBackupExtension;
}

TrialSnapshot snapshotTrial(TDmod& dmod, int trialNumber)
{
    const ProgramFolders& folders = dmod.folders();
    // What the windows wrote must be on the disk before the files are read.
    for (xbase::Table* t : {&dmod.TzDbf1, &dmod.ShowDates, &dmod.Judges, &dmod.MyMembers, &dmod.LevGroup,
                            &dmod.RunOrder, &dmod.JumpHts, &dmod.ShwJudges, &dmod.SCTInfo, &dmod.Catalog,
                            &dmod.Results, &dmod.HITinfo, &dmod.AGXreport})
        flushIfOpen(*t);

    TrialSnapshot s;
    BackupManifest& m = s.manifest;
    m.programVersion = kProgramVersion;
    m.trialNumber = trialNumber;
    m.written = QDateTime::currentDateTimeUtc();

    // The trial must have a ShowDates row. Without one the function throws before gathering
    // anything.
    dmod.OpenShowDates();
    xbase::ScanCursor row = dmod.ShowDates.scan();
    row.setCurrentTag(QStringLiteral("SHOWNUM"));
    if (!row.seek(data::ShowDatesKey(trialNumber)))
        throw AppError(QStringLiteral("Show # %1 is not in your Show Dates file: nothing to back up.").arg(trialNumber));
    // This date picks both the entries file path and the backup file name, so it is taken from the
    // row rather than supplied by the caller.
    m.firstDate = row.toDate("show_date").toString(QStringLiteral("MM/dd/yyyy"));
    m.days = int(row.toInt("num_days"));
    addFile(s, kShowDatesRowName, oneRowTable(dmod.ShowDates, row.recNo()));

    // A missing entries file aborts the snapshot. No partial snapshot is ever returned.
    const QString entries = data::EntriesPath(folders, trialNumber, m.firstDate);
    if (!QFileInfo::exists(entries))
        throw AppError(QStringLiteral("The entries file of Show # %1 is missing: ").arg(trialNumber)
                       + QDir::toNativeSeparators(entries));
    addFile(s, QStringLiteral("shows/") + QFileInfo(entries).fileName(), readWhole(entries));

    const QString trialFolder = data::TrialFolder(folders, trialNumber);
    // Members get names of the form catdata/cat<number text>/<relative path>. Sorting the full
    // paths fixes the member order, so the content hash does not depend on the order the directory
    // is listed in.
    const QString folderName = QStringLiteral("catdata/cat") + data::TrialNumberText(trialNumber) + QLatin1Char('/');
    QStringList trialFiles;
    QDirIterator it(trialFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        trialFiles << it.next();
    trialFiles.sort();
    for (const QString& file : trialFiles)
        addFile(s, folderName + QDir(trialFolder).relativeFilePath(file), readWhole(file));

    // A judges or own-members table that does not exist is simply left out of the archive, with no
    // notice.
    for (data::TableId id : {data::TableId::Judges, data::TableId::MyMembers}) {
        const QString path = dmod.TablePath(id);
        if (QFileInfo::exists(path))
            addFile(s, QStringLiteral("install/") + QFileInfo(path).fileName(), readWhole(path));
    }
    GenDefs gendefs(folders.gendefs());
    m.clubId = gendefs.clubId();
    m.clubName = gendefs.clubName();
    // The section is rebuilt as INI text from the current settings, with CRLF line endings and
    // UTF-8 encoding.
    QByteArray club = "[ClubInfo]\r\n";
    for (const QString& key : gendefs.ini().keys(QStringLiteral("ClubInfo")))
        club += (key + QLatin1Char('=') + gendefs.ini().readString(QStringLiteral("ClubInfo"), key, {})).toUtf8() + "\r\n";
    addFile(s, kClubInfoName, club);

    // The content checksum leaves out the ShowDates header's date of last change, which
    // any other trial's edit moves.
    QCryptographicHash content(QCryptographicHash::Sha256);
    // Each member adds its name, a newline and a hash to the content hash. For the ShowDates row
    // that hash covers only the bytes after the first four; every other member adds its own hex
    // SHA-256.
    for (const ZipMember& member : s.members) {
        const QByteArray sha = QCryptographicHash::hash(member.bytes, QCryptographicHash::Sha256).toHex();
        m.files.push_back({member.name, member.bytes.size(), sha});
        content.addData(member.name.toUtf8());
        content.addData(QByteArrayView("\n"));
        if (member.name == kShowDatesRowName && member.bytes.size() > 4)
            content.addData(QCryptographicHash::hash(member.bytes.mid(4), QCryptographicHash::Sha256));
        else
            content.addData(sha);
    }
    m.contentSha256 = content.result().toHex();
    return s;
}

BackupWritten writeArchive(const TrialSnapshot& snapshot, const QString& path, int level, const BackupProgress& progress)
{
    auto step = [&](const char* name) {
        if (progress)
            progress(name);
    };
    QList<ZipMember> members = snapshot.members;
    // The snapshot's members are copied, so the manifest is added only to this copy and never to
    // the snapshot.
    members.push_front({kManifestName, snapshot.manifest.toJson()});
    const QByteArray archive = buildZip(members, level);
    step("built");

    const QString shown = QDir::toNativeSeparators(path);
    // An open or write failure throws before commit, so nothing has been placed under the final
    // name at that point.
    SafeFile out(path);
    if (!out.open() || !out.write(archive))
        throw AppError(QStringLiteral("Backup not written: ") + out.errorString());
    step("written");
    if (!out.commit())
        throw AppError(QStringLiteral("Backup not written: ") + out.errorString());
    ::close(out.takeHandle());
    step("renamed");

    // What is on the medium now is read back: a stick that lies about its writes is caught here.
    try {
        // Besides readTrialBackup's own checks, the number of manifest entries must equal the
        // number written.
        const BackupContents back = readTrialBackup(path);
        if (back.manifest.files.size() != snapshot.manifest.files.size())
            throw AppError(QStringLiteral("The backup read back differs from what was written."));
    } catch (const AppError& e) {
        // The read-back archive is removed, so a file that fails verification does not stay under
        // the final name. The inner error text is added to the message.
        QFile::remove(path);
        throw AppError(QStringLiteral("Backup not written: ") + shown + QStringLiteral(" did not read back whole (")
                       + e.message() + QStringLiteral(")"));
    }
    step("verified");
    // files counts the trial's members without the manifest. size is the length of the archive
    // built in memory.
    return {path, int(snapshot.members.size()), archive.size()};
}

BackupWritten writeTrialBackup(TDmod& dmod, int trialNumber, const QString& folder)
{
    const TrialSnapshot snapshot = snapshotTrial(dmod, trialNumber);
    return writeArchive(snapshot, QDir(folder).filePath(backupFileName(trialNumber, snapshot.manifest.firstDate)));
}

// 1023 gives "1023 bytes", 1536 gives "1.5 KB", and 3,145,728 gives "3.0 MB".
QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

QString backupWrittenText(const BackupWritten& written)
{
    return QStringLiteral("Backup written: %1 (%2 files, %3)")
        .arg(QDir::toNativeSeparators(written.path))
        .arg(written.files)
        .arg(sizeText(written.size));
}

} // namespace transfer
