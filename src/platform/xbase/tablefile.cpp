// Reading and writing the .dbf file itself. Writes go record first, header second, so a
// process killed between the two leaves a file whose header still describes whole records.

#include "platform/xbase/tabledata.h"

#include "platform/system/safefile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xbase::detail {

namespace {

// Reads an unsigned 16-bit little-endian value: the bytes 0x34 0x12 give 0x1234. Each byte is cast
// to unsigned char first, so a byte of 0x80 or more does not sign-extend into the high bits.
quint16 le16(const char* p)
{
    return quint16(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

// Reads an unsigned 32-bit little-endian value, such as the header's record count at offset 4.
// Each byte is widened to quint32 before shifting, so the top byte cannot overflow a signed int.
quint32 le32(const char* p)
{
    return quint32(static_cast<unsigned char>(p[0])) | (quint32(static_cast<unsigned char>(p[1])) << 8)
        | (quint32(static_cast<unsigned char>(p[2])) << 16) | (quint32(static_cast<unsigned char>(p[3])) << 24);
}

// Stores v as four little-endian bytes: 0x01020304 becomes 04 03 02 01. This is the inverse of
// le32.
void putLe32(char* p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

// The version bytes accepted by load(). Any other first byte makes the open fail before the rest
// of the header is looked at.
bool knownVersion(unsigned char v)
{
    switch (v) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x83: case 0x8B: case 0x7B: case 0xCB:
    case 0x30: case 0x31: case 0x32: case 0xF5: case 0xFB: case 0x43: case 0x63: case 0xB3:
    case 0xE5:
        return true;
    default:
        return false;
    }
}

// These versions change three things in load(): C widths are read with the decimals byte as a high
// byte, a 263-byte block is allowed after the field list, and .fpt is tried before .dbt when
// looking for the memo file.
bool isFoxVersion(unsigned char v)
{
    return v == 0x30 || v == 0x31 || v == 0x32 || v == 0xF5 || v == 0xFB;
}

// What follows the field list's end mark up to the header length: nothing, zero bytes (some
// dBASE III writers add one), or FoxPro's 263-byte database container block. Anything else
// means the header length and the field list disagree, and every field would be read shifted.
bool plausiblePadding(const QByteArray& header, int from, unsigned char version)
{
    // The number of bytes after the 0x0D terminator. The 263-byte block is accepted only for the
    // versions isFoxVersion() lists. Any other non-zero byte after the terminator rejects the
    // header, and so does a Fox block of another size.
    const qsizetype extra = header.size() - from;
    if (extra == 263 && isFoxVersion(version))
        return true;
    for (qsizetype i = from; i < header.size(); ++i)
        if (header[i] != 0)
            return false;
    return true;
}

// Reads errno at the moment of the call, so it must be called right after the failing system call.
// The callers pass it straight into the message for that reason.
QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// An existing file beside path with the given extension in any letter case.
QString siblingWithExtension(const QString& path, const QString& ext)
{
    // completeBaseName keeps every dot except the last: "a.b.dbf" gives "a.b" and looks for
    // "a.b.dbt". The exact spelling is tried first, so the directory is scanned only when the case
    // differs.
    const QFileInfo info(path);
    const QString base = info.completeBaseName();
    const QString wanted = base + QLatin1Char('.') + ext;
    const QDir dir = info.absoluteDir();
    if (dir.exists(wanted))
        return dir.filePath(wanted);
    // Hidden files are included, so a memo whose name starts with a dot is still found. With
    // several case variants present, the first one in the listing wins. The result is empty when
    // nothing matches.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

} // namespace

QString fieldTypeName(const FieldDef& f)
{
    // Builds the short type text used in messages: C width 20 gives "C 20", N width 10 with 2
    // decimals gives "N 10.2". Decimals are shown only for N fields.
    QString s = QString(QLatin1Char(f.type)) + QLatin1Char(' ') + QString::number(f.width);
    if (f.type == 'N' && f.decimals > 0)
        s += QLatin1Char('.') + QString::number(f.decimals);
    return s;
}

TableData::~TableData()
{
    // Closing the descriptor also releases the flock taken in load().
    if (fd >= 0)
        ::close(fd);
}

QString TableData::fileError(const QString& what) const
{
    // The path is shown with the platform's separators, so every Error names the file the way the
    // user sees it.
    return QDir::toNativeSeparators(path) + QLatin1String(": ") + what;
}

void TableData::fail(const QString& what) const
{
    throw Error(fileError(what));
}

void TableData::load(const QString& filePath, bool ro)
{
    path = filePath;
    readOnly = ro;
    // O_CLOEXEC keeps the descriptor, and with it the lock, from passing into child processes.
    fd = ::open(QFile::encodeName(path).constData(), (ro ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("cannot open the table (%1)").arg(errnoText()));
    // LOCK_NB makes a held lock fail at once instead of blocking. A read-only open takes a shared
    // lock, so several readers can coexist but cannot share the file with a writer.
    if (::flock(fd, (ro ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0)
        fail(QStringLiteral("the table is in use by another program or window"));

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail(QStringLiteral("cannot read the table (%1)").arg(errnoText()));
    if (!S_ISREG(st.st_mode))
        fail(QStringLiteral("not a table file"));
    const qint64 fileSize = st.st_size;
    // Anything shorter cannot hold the fixed 32-byte header that is read next.
    if (fileSize < 32)
        fail(QStringLiteral("the file is too short to be a dBASE table"));

    char head[32];
    if (::pread(fd, head, 32, 0) != 32)
        fail(QStringLiteral("cannot read the table header"));
    version = static_cast<unsigned char>(head[0]);
    if (!knownVersion(version))
        fail(QStringLiteral("not a dBASE table (unknown version byte 0x%1)").arg(version, 2, 16, QLatin1Char('0')));
    const int yy = static_cast<unsigned char>(head[1]);
    lastUpdate = QDate(yy < 100 ? 1900 + yy : 1900 + yy, static_cast<unsigned char>(head[2]),
                       static_cast<unsigned char>(head[3]));
    quint32 headerCount = le32(head + 4);
    headerLength = le16(head + 8);
    recordLength = le16(head + 10);
    codePage = &CodePage::forLanguageDriver(static_cast<unsigned char>(head[29]));
    // At least 33 bytes: the 32-byte fixed part plus the 0x0D terminator. The length can never
    // exceed the file.
    if (headerLength < 33 || headerLength > fileSize)
        fail(QStringLiteral("the header length %1 is wrong").arg(headerLength));
    // A record needs its deletion byte plus at least one field byte.
    if (recordLength < 2)
        fail(QStringLiteral("the record length %1 is wrong").arg(recordLength));

    header.resize(headerLength);
    // The whole header is read again from offset 0, so `header` keeps the exact bytes.
    // writeHeader() later rewrites only its first 8 bytes.
    if (::pread(fd, header.data(), headerLength, 0) != headerLength)
        fail(QStringLiteral("cannot read the table header"));

    // Field descriptors: 32 bytes each up to the 0x0D terminator.
    fields.clear();
    offsets.clear();
    nameIndex.clear();
    // Field offsets start at 1 because byte 0 of every record is the deletion mark ('*' or blank).
    int offset = 1;
    int terminator = -1;
    // Descriptors sit every 32 bytes from offset 32. The 0x0D test comes before the size test, so
    // a terminator in the last byte of the header is still found.
    for (int pos = 32; pos < headerLength; pos += 32) {
        const char* d = header.constData() + pos;
        if (d[0] == 0x0D) {
            terminator = pos;
            break;
        }
        // A partial descriptor at the end stops the scan with no terminator found. The header is
        // then rejected as damaged.
        if (pos + 32 > headerLength)
            break;
        // The name runs up to the first NUL within 11 bytes and is then trimmed.
        int nameLen = 0;
        while (nameLen < 11 && d[nameLen] != 0)
            ++nameLen;
        FieldDef f;
        f.name = QString::fromLatin1(d, nameLen).trimmed();
        f.type = char(std::toupper(static_cast<unsigned char>(d[11])));
        f.width = static_cast<unsigned char>(d[16]);
        f.decimals = static_cast<unsigned char>(d[17]);
        // A Fox C field treats decimals as the high byte of the width: width 10 with decimals 1
        // gives 266, and decimals is then 0.
        if (f.type == 'C' && f.decimals > 0 && isFoxVersion(version)) {   // wide character fields
            f.width += 256 * f.decimals;
            f.decimals = 0;
        }
        if (f.name.isEmpty() || f.width == 0)
            fail(QStringLiteral("field %1 of the header is damaged").arg(fields.size() + 1));
        // Only M fields make the table require a memo file.
        if (f.type == 'M' || f.type == 'B' || f.type == 'G')
            hasMemo = hasMemo || f.type == 'M';
        offsets.push_back(offset);
        offset += f.width;
        // Names are looked up in lower case. If two fields share a name, the later one replaces
        // the earlier in the index.
        nameIndex.insert(f.name.toLower(), int(fields.size()));
        fields.append(f);
    }
    if (fields.isEmpty())
        fail(QStringLiteral("the table has no fields"));
    if (offset > recordLength)
        fail(QStringLiteral("the fields (%1 bytes) do not fit the record length %2").arg(offset).arg(recordLength));
    // The fields must fill the record exactly: the deletion byte plus the widths must equal
    // recordLength. The bytes after the terminator must also pass plausiblePadding.
    if (terminator < 0 || offset != recordLength || !plausiblePadding(header, terminator + 1, version))
        fail(QStringLiteral("the table's header is damaged"));

    // Trust the smaller of the header's count and what the file holds.
    const qint64 available = (fileSize - headerLength) / recordLength;
    // For example, a 1000-byte file with headerLength 97 and recordLength 50 holds (1000 - 97) /
    // 50 = 18 whole records. A header count of 20 is then read as 18; a trailing end mark or a
    // part-record is ignored.
    count = quint32(std::min<qint64>(headerCount, available));

    records.resize(qsizetype(count) * recordLength);
    qint64 done = 0;
    // pread may return fewer bytes than asked, so the loop continues from `done` and retries after
    // EINTR. A zero return means the file shrank after fstat.
    while (done < records.size()) {
        const ssize_t n = ::pread(fd, records.data() + done, size_t(records.size() - done), headerLength + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(QStringLiteral("cannot read the records (%1)").arg(n < 0 ? errnoText() : QStringLiteral("file ended")));
        done += n;
    }

    if (hasMemo) {
        // The extension matching the version is tried first, then the other one. The memo kind
        // then comes from the extension found, or from the version byte when it is .dbt.
        QString memoFile = siblingWithExtension(path, isFoxVersion(version) ? QStringLiteral("fpt") : QStringLiteral("dbt"));
        if (memoFile.isEmpty())
            memoFile = siblingWithExtension(path, isFoxVersion(version) ? QStringLiteral("dbt") : QStringLiteral("fpt"));
        if (memoFile.isEmpty())
            fail(QStringLiteral("the memo file (.dbt) is missing"));
        MemoFile::Kind kind = MemoFile::Kind::DbaseIII;
        if (memoFile.endsWith(QLatin1String("fpt"), Qt::CaseInsensitive))
            kind = MemoFile::Kind::FoxPro;
        else if ((version & 0x07) == 0x04 || version == 0x8B || version == 0x7B || version == 0xCB)
            kind = MemoFile::Kind::DbaseIV;
        memo.open(memoFile, kind, ro);
    }
    // Set only after every check has passed, so a failed load never leaves the data marked open.
    open = true;
}

QByteArray TableData::blankRecord() const
{
    return QByteArray(recordLength, ' ');
}

void TableData::decode(quint32 recNo, char* out) const
{
    // The deletion byte is copied as stored. The read callback sees only the bytes after it, as
    // RecordCallback promises.
    std::memcpy(out, raw(recNo), size_t(recordLength));
    if (readCallback)
        readCallback(out + 1, recordLength - 1);
}

void TableData::storeEncoded(quint32, const char* decoded, char* out) const
{
    // Both the deletion byte and the encoded field bytes land in `out`. For writeRecord, `out` is
    // the in-memory record buffer itself.
    std::memcpy(out, decoded, size_t(recordLength));
    if (writeCallback)
        writeCallback(out + 1, recordLength - 1);
}

void TableData::pwriteAll(int file, const char* data, qsizetype size, qint64 offset) const
{
    while (size > 0) {
        // pwrite may write only part of the data. The loop advances data and offset until all of
        // it is written, retries after EINTR, and throws on any other failure.
        const ssize_t n = ::pwrite(file, data, size_t(size), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(QStringLiteral("cannot write (%1)").arg(errnoText()));
        data += n;
        size -= n;
        offset += n;
    }
}

void TableData::sync()
{
    // fdatasync flushes the data, and the metadata needed to read it back, without forcing the
    // timestamps.
    if (fd >= 0 && ::fdatasync(fd) != 0)
        fail(QStringLiteral("cannot write to the disk (%1)").arg(errnoText()));
}

void TableData::syncAll()
{
    sync();
    if (memo.isOpen())
        memo.sync();
}

namespace {

// The local date, asked of the time-zone code at most once a second: a build of ten
// thousand rows writes the header after every post, and each local-date question reads
// the zone file's status again.
QDate headerDate()
{
    // thread_local keeps a separate cache per thread, so no locking is needed. A second call
    // within the same second reuses the date.
    thread_local qint64 askedAt = -1;
    thread_local QDate date;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (now != askedAt) {
        date = QDate::currentDate();
        askedAt = now;
    }
    return date;
}

} // namespace

void TableData::writeHeader()
{
    const QDate today = headerDate();
    lastUpdate = today;
    // The year byte is the year minus 1900. Only the first 8 bytes go to disk: version, date and
    // record count.
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    putLe32(header.data() + 4, count);
    pwriteAll(fd, header.constData(), 8, 0);
}

void TableData::writeRecord(quint32 recNo, const char* decoded)
{
    // The in-memory copy is updated before the disk write. If pwriteAll throws, memory already
    // holds the new bytes.
    char* stored = records.data() + qsizetype(recNo - 1) * recordLength;
    storeEncoded(recNo, decoded, stored);
    pwriteAll(fd, stored, recordLength, headerLength + qint64(recNo - 1) * recordLength);
    // Syncing between the record and the header keeps the disk order: the header never claims data
    // that has not reached the disk.
    if (syncEachWrite())
        sync();
    writeHeader();
    if (syncEachWrite())
        sync();
}

// After a failed append (a full disk): cut the file back to the posted records and put the
// end mark back, so no reader sees part of a record. Best effort; the append's error is what
// the caller reports.
void TableData::cutBackToCount() const
{
    // The end of the last posted record. The end mark goes exactly there. All failures are ignored
    // so the caller's original Error is the one that propagates.
    const qint64 end = headerLength + qint64(count) * recordLength;
    if (::ftruncate(fd, end) == 0) {
        const char eof = 0x1A;
        if (::pwrite(fd, &eof, 1, end) == 1)
            ::fdatasync(fd);
    }
}

quint32 TableData::appendRecord(const char* decoded)
{
    // One extra byte for the 0x1A end mark. It overwrites the old mark at the old end of the file,
    // so the file ends with a mark after every append.
    QByteArray stored(recordLength + 1, Qt::Uninitialized);
    storeEncoded(count + 1, decoded, stored.data());
    stored[recordLength] = 0x1A;
    try {
        pwriteAll(fd, stored.constData(), stored.size(), headerLength + qint64(count) * recordLength);
        if (syncEachWrite())
            sync();
    } catch (const Error&) {
        cutBackToCount();
        throw;
    }
    // The memory buffer and count grow only after the write succeeded. A failed append therefore
    // leaves both as they were.
    records.append(stored.constData(), recordLength);
    ++count;
    writeHeader();
    if (syncEachWrite())
        sync();
    return count;
}

void TableData::appendStored(const char* stored, qsizetype size, quint32 n)
{
    // With nothing to append, nothing is written, not even the header.
    if (n == 0)
        return;
    QByteArray out(stored, size);
    out.append(char(0x1A));
    try {
        pwriteAll(fd, out.constData(), out.size(), headerLength + qint64(count) * recordLength);
        // This syncs whenever no batch is open, whether or not flushAfterPost is set. The
        // per-record writers follow syncEachWrite() instead.
        if (batchDepth == 0)
            sync();
    } catch (const Error&) {
        cutBackToCount();
        throw;
    }
    records.append(stored, size);
    // `size` must equal n * recordLength, because count and the record buffer are advanced
    // separately.
    count += n;
    writeHeader();
    if (batchDepth == 0)
        sync();
}

void TableData::writeDeleted(quint32 recNo, bool deleted)
{
    char* stored = records.data() + qsizetype(recNo - 1) * recordLength;
    stored[0] = deleted ? '*' : ' ';
    // Only the one deletion byte is written, at the record's first byte in the file.
    pwriteAll(fd, stored, 1, headerLength + qint64(recNo - 1) * recordLength);
    if (syncEachWrite())
        sync();
    writeHeader();
    if (syncEachWrite())
        sync();
}

// Pack: the kept records go to a new file which then replaces the old one by rename, so a
// crash leaves either the old file or the new one, never a mixture. The memo file keeps its
// blocks (those of removed records are simply no longer referenced).
void TableData::packFile()
{
    LargeBuffer kept;
    kept.reserve(records.size());
    quint32 n = 0;
    // For example, with 5 records of which 2 and 4 are deleted, kept holds records 1, 3 and 5, and
    // n is 3. Record numbers after a deleted one move down.
    for (quint32 r = 1; r <= count; ++r) {
        if (!rawDeleted(r)) {
            kept.append(raw(r), recordLength);
            ++n;
        }
    }
    QByteArray newHeader = header;
    const QDate today = QDate::currentDate();
    newHeader[1] = char(today.year() - 1900);
    newHeader[2] = char(today.month());
    newHeader[3] = char(today.day());
    putLe32(newHeader.data() + 4, n);
    SafeFile packed(path);
    if (!packed.open())
        throw Error(packed.errorString());
    // Locked before it takes the table's name, so no other program gets in between.
    if (::flock(packed.handle(), LOCK_EX | LOCK_NB) != 0)
        fail(QStringLiteral("cannot lock the packed copy"));
    const char eof = 0x1A;
    // Header, then the kept records at the same header length, then the end mark. The layout
    // matches the old file, only shorter.
    pwriteAll(packed.handle(), newHeader.constData(), newHeader.size(), 0);
    pwriteAll(packed.handle(), kept.constData(), kept.size(), headerLength);
    pwriteAll(packed.handle(), &eof, 1, headerLength + kept.size());
    if (!packed.commit())
        throw Error(packed.errorString());
    // The new descriptor is taken over only after commit succeeded. On any earlier throw, the old
    // fd, records and count stay as they were.
    const int nfd = packed.takeHandle();
    header = newHeader;
    lastUpdate = today;
    ::close(fd);
    fd = nfd;
    records = std::move(kept);
    count = n;
    // Bumping the generation tells every cursor sharing this data that record numbers changed, so
    // it must sync.
    ++generation;
}

void TableData::zapFile()
{
    // The header is written with count 0 before the file is cut. A reader in between sees an empty
    // table rather than records the header no longer counts.
    count = 0;
    writeHeader();
    const char eof = 0x1A;
    pwriteAll(fd, &eof, 1, headerLength);
    // Keeps the header plus the one end-mark byte.
    if (::ftruncate(fd, headerLength + 1) != 0)
        fail(QStringLiteral("cannot empty the table (%1)").arg(errnoText()));
    // Synced unconditionally, even inside a WriteBatch.
    sync();
    records.clear();
    if (memo.isOpen())
        memo.reset();
    ++generation;
}

} // namespace xbase::detail

namespace xbase {

using detail::TableData;

void Table::create(const QString& path, const FieldList& fieldList)
{
    const auto fail = [&](const QString& what) {
        throw Error(QDir::toNativeSeparators(path) + QLatin1String(": ") + what);
    };
    if (fieldList.isEmpty())
        fail(QStringLiteral("a table needs at least one field"));
    // The header holds 32 fixed bytes, 32 per field and the 0x0D terminator; 3 fields give 129
    // bytes. It starts zeroed, so names shorter than 11 bytes are NUL-padded.
    QByteArray header(32 + 32 * fieldList.size() + 1, '\0');
    // Starts at 1 for the deletion byte. For example, C 20 plus D gives 1 + 20 + 8 = 29.
    int recordLength = 1;
    bool memo = false;
    for (int i = 0; i < fieldList.size(); ++i) {
        FieldDef f = fieldList[i];
        f.type = char(std::toupper(static_cast<unsigned char>(f.type)));
        switch (f.type) {
        case 'D': f.width = 8; f.decimals = 0; break;
        case 'L': f.width = 1; f.decimals = 0; break;
        case 'M': f.width = 10; f.decimals = 0; memo = true; break;
        case 'C':
            f.decimals = 0;
            if (f.width < 1 || f.width > 254)
                fail(QStringLiteral("field %1: width %2 is not possible").arg(f.name).arg(f.width));
            break;
        case 'N':
            // Decimals must leave room for a digit and the point: N 5.3 is accepted, N 5.4 is
            // refused.
            if (f.width < 1 || f.width > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
                fail(QStringLiteral("field %1: N %2.%3 is not possible").arg(f.name).arg(f.width).arg(f.decimals));
            break;
        default:
            fail(QStringLiteral("field %1: type %2 cannot be created").arg(f.name).arg(QLatin1Char(f.type)));
        }
        // Upper-cased and cut to 10 bytes, which leaves the 11th name byte NUL. Characters outside
        // Latin-1 do not survive toLatin1.
        const QByteArray name = f.name.toUpper().toLatin1().left(10);
        if (name.isEmpty())
            fail(QStringLiteral("field %1 has no name").arg(i + 1));
        char* d = header.data() + 32 + 32 * i;
        std::memcpy(d, name.constData(), size_t(name.size()));
        d[11] = f.type;
        d[16] = char(f.width);
        d[17] = char(f.decimals);
        recordLength += f.width;
    }
    if (recordLength > 65535)
        fail(QStringLiteral("the record is too long"));
    const QDate today = QDate::currentDate();
    header[0] = char(memo ? 0x83 : 0x03);
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    // The header and record lengths are stored little-endian in bytes 8-9 and 10-11, the same
    // places load() reads them from.
    header[8] = char(header.size() & 0xFF);
    header[9] = char(header.size() >> 8);
    header[10] = char(recordLength & 0xFF);
    header[11] = char(recordLength >> 8);
    header[29] = char(CodePage::get(CodePage::Cp437).languageDriver());
    header[header.size() - 1] = 0x0D;
    // Appended after the length was stored, so the file is the header plus a single end mark and
    // holds no records.
    header.append(char(0x1A));

    // Written beside, then renamed into place, so a crash never leaves half a header.
    if (memo)
        detail::MemoFile::create(memoPath(path));
    QString error;
    if (!replaceFileContents(path, header, &error))
        throw Error(error);
}

int Table::readRecordLength(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QDir::toNativeSeparators(path) + QStringLiteral(": cannot open the table (%1)").arg(f.errorString()));
    const QByteArray head = f.read(12);
    if (head.size() < 12)
        throw Error(QDir::toNativeSeparators(path) + QStringLiteral(": the file is too short to be a dBASE table"));
    // The record length is read raw from bytes 10-11, with no check of the version byte or the
    // header.
    return static_cast<unsigned char>(head[10]) | (static_cast<unsigned char>(head[11]) << 8);
}

QString Table::memoPath(const QString& path)
{
    // An existing .dbt wins over an existing .fpt, in any case spelling.
    for (const char* ext : {"dbt", "fpt"}) {
        const QString existing = detail::siblingWithExtension(path, QLatin1String(ext));
        if (!existing.isEmpty())
            return existing;
    }
    const QFileInfo info(path);
    // Mirrors the table's case: "SALES.DBF" gives "SALES.DBT"; "sales.dbf", "Sales.Dbf" or no
    // suffix give ".dbt".
    const bool upper = info.suffix() == info.suffix().toUpper() && !info.suffix().isEmpty();
    return info.dir().filePath(info.completeBaseName() + (upper ? QStringLiteral(".DBT") : QStringLiteral(".dbt")));
}

void Table::remove(const QString& path)
{
    const QString memo = detail::siblingWithExtension(path, QStringLiteral("dbt"));
    const QString fpt = detail::siblingWithExtension(path, QStringLiteral("fpt"));
    // Missing files are skipped. The table is removed first, so a failure on a memo file leaves
    // the table already gone.
    for (const QString& p : {path, memo, fpt})
        if (!p.isEmpty() && QFile::exists(p) && !QFile::remove(p))
            throw Error(QDir::toNativeSeparators(p) + QStringLiteral(": cannot delete the file"));
}

} // namespace xbase
