/*
 * Reads a zipped trial backup and checks all of it before any file is handed back.
 * readTrialBackupBytes finds the manifest, requires each listed path to be safe and listed once,
 * requires the zip and the manifest to name the same files, and compares each file's size and
 * SHA-256 with the manifest. Only then does it keep the files, count the live entries and look for
 * results. liveRecordCount reads a table's header and deletion marks, and every refusal is thrown
 * as AppError with one of the three refusal texts.
 */
#include "transfer/backupreader.h"

#include "platform/system/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace transfer {

QString foreignArchiveText()
{
    return QStringLiteral("This file is not a Velmora backup of a show.");
}

QString checksumText(const QString& path)
{
    return QStringLiteral("The backup is damaged: %1 does not match its checksum. Nothing was restored.").arg(path);
}

QString unsafePathText(const QString& path)
{
    return QStringLiteral("The backup names a file outside its show (%1). Nothing was restored.").arg(path);
}

// Linear search on the exact name; the first member with that name is returned, null when none has
// it.
const ZipMember* BackupContents::file(const QString& path) const
{
    for (const ZipMember& m : files)
        if (m.name == path)
            return &m;
    return nullptr;
}

// The first member under shows/ is taken; with none the archive is refused as foreign, so a
// checked backup without an entries file never reaches a restore.
const ZipMember& BackupContents::entriesFile() const
{
    for (const ZipMember& m : files)
        if (m.name.startsWith(QLatin1String("shows/")))
            return m;
    throw AppError(foreignArchiveText());
}

namespace {

// Little-endian read; the caller must make sure at + 3 is inside b. Example: bytes 01 02 00 00
// give 0x0201 = 513.
quint32 le32(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
         | quint32(quint8(b[at + 3])) << 24;
}

// Little-endian 16-bit read; at + 1 must be inside b.
quint16 le16(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// Only the places a trial's files live in; every name is one plain path below them.
bool safePath(const QString& path, int trial)
{
    // Refused outright: an empty path, a leading slash, any backslash, and any colon, which is how
    // a drive letter would appear.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))
        || path.contains(QLatin1Char(':')))
        return false;
    // Empty segments catch doubled or trailing slashes; "." and ".." are refused so no segment can
    // climb out of its folder.
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    if (path == kShowDatesRowName || path == kClubInfoName)
        return true;
    // A shows file counts only when its five-digit number is this trial: "Show-00042-..." captures
    // "00042", which toInt makes 42, so it passes for trial 42 only.
    static const QRegularExpression shows(QStringLiteral("^shows/Show-(\\d{5})-\\d\\d-\\d\\d-\\d{4}\\.dbf$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = shows.match(path);
    if (m.hasMatch())
        return m.captured(1).toInt() == trial;
    // The number is zero-padded to five digits, so trial 42 allows anything under
    // "catdata/cat00042/"; the segment checks above already hold for the rest of the path.
    if (path.startsWith(QStringLiteral("catdata/cat%1/").arg(trial, 5, 10, QLatin1Char('0'))))
        return true;
    // Install tables are taken only one level deep and only as .dbf or .dbt files.
    static const QRegularExpression install(QStringLiteral("^install/[^/]+\\.(dbf|dbt)$"), QRegularExpression::CaseInsensitiveOption);
    return install.match(path).hasMatch();
}

} // namespace

// The header gives the record count at offset 4, the header length at 8 and the record length at
// 10; a record whose first byte is '*' is deleted. With fewer than 32 bytes, or a record length of
// 0, the result is 0. Example: header 65, length 100, count 3 gives records at 65, 165 and 265; if
// the bytes end at 200 only the first two are looked at.
int liveRecordCount(const QByteArray& dbf)
{
    if (dbf.size() < 32)
        return 0;
    const quint32 count = le32(dbf, 4);
    const int header = le16(dbf, 8);
    const int length = le16(dbf, 10);
    int live = 0;
    for (quint32 i = 0; i < count && length > 0; ++i) {
        const qint64 at = header + qint64(i) * length;
        if (at >= dbf.size())
            break;
        if (dbf[at] != '*')
            ++live;
    }
    return live;
}

BackupContents readTrialBackupBytes(const QByteArray& archive)
{
    const QList<ZipMember> members = readZip(archive);
    BackupContents c;
    const ZipMember* manifest = nullptr;
    for (const ZipMember& m : members)
        if (m.name == kManifestName)
            manifest = &m;
    if (!manifest)
        throw AppError(foreignArchiveText());
    c.manifest = BackupManifest::fromJson(manifest->bytes);

    QSet<QString> listed;
    // A path listed twice is refused with the unsafe-path text, like a path outside the trial.
    for (const BackupFileEntry& e : c.manifest.files) {
        if (!safePath(e.path, c.manifest.trialNumber))
            throw AppError(unsafePathText(e.path));
        if (listed.contains(e.path))
            throw AppError(unsafePathText(e.path));
        listed.insert(e.path);
    }
    QSet<QString> present;
    // Every member except the manifest must be listed; an unlisted member with a safe path is
    // reported as damage, one with an unsafe path as outside the show.
    for (const ZipMember& m : members) {
        if (m.name == kManifestName)
            continue;
        if (!listed.contains(m.name))
            throw AppError(safePath(m.name, c.manifest.trialNumber) ? checksumText(m.name) : unsafePathText(m.name));
        present.insert(m.name);
    }
    // Files are kept in manifest order, and only after the size and the hex SHA-256 both match; if
    // the zip holds a name twice, each copy is checked and kept.
    for (const BackupFileEntry& e : c.manifest.files) {
        if (!present.contains(e.path))
            throw AppError(checksumText(e.path));
        for (const ZipMember& m : members)
            if (m.name == e.path) {
                if (m.bytes.size() != e.size
                    || QCryptographicHash::hash(m.bytes, QCryptographicHash::Sha256).toHex() != e.sha256)
                    throw AppError(checksumText(e.path));
                c.files.push_back(m);
            }
    }
    // The show dates row must be there; entriesFile then also throws if no shows/ file exists.
    if (!c.file(kShowDatesRowName))
        throw AppError(foreignArchiveText());
    c.entries = liveRecordCount(c.entriesFile().bytes);
    // Results count as present when a catdata .dbf with "Results" in its name, in any case, has at
    // least one row not marked deleted.
    for (const ZipMember& m : c.files)
        if (m.name.startsWith(QLatin1String("catdata/")) && m.name.contains(QLatin1String("Results"), Qt::CaseInsensitive)
            && m.name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) && liveRecordCount(m.bytes) > 0)
            c.hasResults = true;
    return c;
}

BackupContents readTrialBackup(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot read ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + f.errorString());
    return readTrialBackupBytes(f.readAll());
}

QString backupSummaryText(const BackupContents& c)
{
    const BackupManifest& m = c.manifest;
    // The fields are separated by ';' in one string; the written time is converted to local time
    // before it is formatted.
    return QStringLiteral("This backup holds Show # %1;Dates: %2;Club: %3 %4;Entries: %5;Results: %6;Backed up %7 by version %8")
        .arg(m.trialNumber)
        .arg(m.dates().join(QStringLiteral(", ")))
        .arg(m.clubId, m.clubName)
        .arg(c.entries)
        .arg(c.hasResults ? QStringLiteral("yes") : QStringLiteral("none"))
        .arg(m.written.toLocalTime().toString(QStringLiteral("MM/dd/yyyy hh:mm")), m.programVersion);
}

} // namespace transfer
