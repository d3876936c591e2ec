// Memo files: dBASE III (.dbt, 512-byte blocks, text ended by 0x1A 0x1A), dBASE IV (.dbt,
// blocks starting FF FF 08 00 and a length) and FoxPro (.fpt, big-endian block headers).

#include "platform/xbase/tabledata.h"

#include "platform/system/safefile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xbase::detail {

namespace {

// Upper bound on the bytes read accepts or scans for a single memo, 64 MiB.
constexpr quint32 kMaxMemo = 64 * 1024 * 1024;
// Largest block size open accepts from a header.
constexpr quint32 kMaxBlockSize = 32768;

// Bytes are widened through unsigned char, so values of 0x80 and above do not sign-extend.
quint32 le32(const char* p)
{
    return quint32(static_cast<unsigned char>(p[0])) | (quint32(static_cast<unsigned char>(p[1])) << 8)
        | (quint32(static_cast<unsigned char>(p[2])) << 16) | (quint32(static_cast<unsigned char>(p[3])) << 24);
}

quint32 be32(const char* p)
{
    return (quint32(static_cast<unsigned char>(p[0])) << 24) | (quint32(static_cast<unsigned char>(p[1])) << 16)
        | (quint32(static_cast<unsigned char>(p[2])) << 8) | quint32(static_cast<unsigned char>(p[3]));
}

void putLe32(char* p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

[[noreturn]] void memoFail(const QString& path, const QString& what)
{
    throw Error(QDir::toNativeSeparators(path) + QLatin1String(": ") + what);
}

// Writes at an explicit offset, so the descriptor's file position is never used. Partial writes
// continue where they stopped, EINTR is retried, and a zero-byte write counts as failure so the
// loop cannot spin.
void writeAll(const QString& path, int fd, const char* data, qsizetype size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            memoFail(path, QStringLiteral("cannot write the memo file (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
        data += n;
        size -= n;
        offset += n;
    }
}

} // namespace

// Closes the descriptor. A MemoFile that was never opened or is already closed is left as it is.
MemoFile::~MemoFile()
{
    close();
}

void MemoFile::create(const QString& path)
{
    // A 512-byte header whose first four bytes give 1 as the next free block, the block right
    // after it.
    QByteArray head(512, '\0');
    putLe32(head.data(), 1);
    head[16] = 0x03;
    QString error;
    if (!replaceFileContents(path, head, &error))
        throw Error(error);
}

void MemoFile::open(const QString& path, Kind kind, bool readOnly)
{
    // Any previous file is closed first, so open can be called again on the same object.
    close();
    m_path = path;
    m_kind = kind;
    m_readOnly = readOnly;
    m_fd = ::open(QFile::encodeName(path).constData(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (m_fd < 0)
        memoFail(path, QStringLiteral("cannot open the memo file (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    char head[32] = {};
    // At least 8 bytes are required, because the FoxPro block size sits at bytes 6 and 7. The rest
    // of the 32-byte buffer stays zero on a short read.
    if (::pread(m_fd, head, sizeof head, 0) < 8)
        memoFail(path, QStringLiteral("the memo file is too short"));
    switch (kind) {
    case Kind::DbaseIII:
        m_blockSize = 512;
        m_nextFree = le32(head);
        break;
    case Kind::DbaseIV: {
        m_nextFree = le32(head);
        // Little-endian 16-bit block size at bytes 20 and 21. Here 64 passes, while 100 fails
        // because 100 & 99 is 96, not zero.
        const quint32 size = quint32(static_cast<unsigned char>(head[20])) | (quint32(static_cast<unsigned char>(head[21])) << 8);
        m_blockSize = size == 0 ? 512 : size;
        // dBASE IV blocks are a power of two; anything else would read other memos' text.
        if (m_blockSize < 32 || m_blockSize > kMaxBlockSize || (m_blockSize & (m_blockSize - 1)) != 0)
            memoFail(path, QStringLiteral("the memo file's block size %1 is damaged").arg(size));
        break;
    }
    case Kind::FoxPro: {
        m_nextFree = be32(head);
        // Big-endian block size at bytes 6 and 7, with 0 read as 64. Unlike dBASE IV, it need not
        // be a power of two.
        const quint32 size = (quint32(static_cast<unsigned char>(head[6])) << 8) | quint32(static_cast<unsigned char>(head[7]));
        m_blockSize = size > 0 ? size : 64;
        if (m_blockSize < 32 || m_blockSize > kMaxBlockSize)
            memoFail(path, QStringLiteral("the memo file's block size %1 is damaged").arg(size));
        break;
    }
    }
    // A damaged "next free" is not trusted: new memos go to the real end of the file, and the
    // header is put right by the next write.
    m_nextFree = endBlock();
}

quint32 MemoFile::endBlock() const
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        memoFail(m_path, QStringLiteral("cannot read the memo file (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    // A partial last block counts as whole: 1000 bytes with 512-byte blocks gives 2. The minimum
    // of 1 keeps block 0, the header, from ever being handed out.
    const qint64 blocks = (qint64(st.st_size) + m_blockSize - 1) / m_blockSize;
    if (blocks > qint64(std::numeric_limits<quint32>::max()))
        memoFail(m_path, QStringLiteral("the memo file is too large"));
    return std::max<quint32>(1, quint32(blocks));
}

// Safe to call repeatedly, because the descriptor is reset to -1.
void MemoFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QByteArray MemoFile::read(quint32 block) const
{
    // Block 0 means the record has no memo, which matches what write returns for empty text.
    if (block == 0)
        return {};
    struct stat st {};
    ::fstat(m_fd, &st);
    // For example, block 3 with 512-byte blocks starts at byte 1536.
    const qint64 start = qint64(block) * m_blockSize;
    if (start >= st.st_size)
        memoFail(m_path, QStringLiteral("memo block %1 lies beyond the end of the memo file").arg(block));
    const qint64 avail = std::min<qint64>(st.st_size - start, kMaxMemo);

    if (m_kind == Kind::FoxPro || m_kind == Kind::DbaseIV) {
        char h[8];
        if (::pread(m_fd, h, 8, start) != 8)
            memoFail(m_path, QStringLiteral("memo block %1 is damaged").arg(block));
        const bool ivHeader = static_cast<unsigned char>(h[0]) == 0xFF && static_cast<unsigned char>(h[1]) == 0xFF
            && h[2] == 0x08 && h[3] == 0x00;
        qint64 length = -1;
        // FoxPro always trusts its stored length. dBASE IV only does so when the FF FF 08 00 mark
        // is present, and otherwise falls through to the end-mark scan below.
        if (m_kind == Kind::FoxPro)
            length = be32(h + 4);
        else if (ivHeader)
            length = qint64(le32(h + 4)) - 8;
        if (length >= 0) {
            // The text must fit after the 8-byte header within avail. With avail 520, anything
            // over 512 is rejected.
            if (length > avail - 8)
                memoFail(m_path, QStringLiteral("memo block %1 claims more text than the file holds").arg(block));
            QByteArray out(length, Qt::Uninitialized);
            if (::pread(m_fd, out.data(), size_t(length), start + 8) != length)
                memoFail(m_path, QStringLiteral("memo block %1 is damaged").arg(block));
            return out;
        }
    }
    // dBASE III: text up to the end mark.
    QByteArray out;
    qint64 pos = start;
    char chunk[512];
    // Reads in 512-byte chunks and stops at the first 0x1A, the end of the file, or the kMaxMemo
    // limit, whichever comes first. Text with no end mark is returned as far as it was read.
    while (pos < start + avail) {
        const qint64 want = std::min<qint64>(sizeof chunk, start + avail - pos);
        const ssize_t n = ::pread(m_fd, chunk, size_t(want), pos);
        if (n <= 0)
            break;
        const void* end = std::memchr(chunk, 0x1A, size_t(n));
        if (end) {
            out.append(chunk, static_cast<const char*>(end) - chunk);
            return out;
        }
        out.append(chunk, n);
        pos += n;
    }
    return out;
}

quint32 MemoFile::write(const QByteArray& text)
{
    if (m_readOnly)
        memoFail(m_path, QStringLiteral("the memo file is open for reading only"));
    // Empty text stores nothing and returns block 0, the "no memo" value.
    if (text.isEmpty())
        return 0;
    QByteArray data;
    switch (m_kind) {
    case Kind::DbaseIII:
        data = text;
        data.append("\x1A\x1A", 2);
        break;
    case Kind::DbaseIV: {
        data = QByteArray("\xFF\xFF\x08\x00", 4);
        char len[4];
        // The stored length counts the 8-byte header, the form read subtracts again.
        putLe32(len, quint32(text.size() + 8));
        data.append(len, 4);
        data.append(text);
        break;
    }
    case Kind::FoxPro: {
        // Block type 1 followed by the text length, both big-endian. Unlike dBASE IV, the length
        // excludes the header.
        data = QByteArray("\x00\x00\x00\x01", 4);
        const quint32 n = quint32(text.size());
        const char len[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        data.append(len, 4);
        data.append(text);
        break;
    }
    }
    // Pads with zeros to whole blocks: 600 bytes in 512-byte blocks becomes 2 blocks, with 424
    // zero bytes added.
    const quint32 blocks = quint32((data.size() + m_blockSize - 1) / m_blockSize);
    data.append(QByteArray(qsizetype(blocks) * m_blockSize - data.size(), '\0'));
    // Always at the end of what is there, whatever the header said, so no memo is written over.
    const quint32 first = endBlock();
    // The next free value must still fit in the header's 32 bits.
    if (quint64(first) + blocks > std::numeric_limits<quint32>::max())
        memoFail(m_path, QStringLiteral("the memo file is full"));
    // The memo is written before the header, so a failure here leaves the header pointing where it
    // did.
    writeAll(m_path, m_fd, data.constData(), data.size(), qint64(first) * m_blockSize);
    m_nextFree = first + blocks;
    char head[4];
    if (m_kind == Kind::FoxPro) {
        head[0] = char(m_nextFree >> 24);
        head[1] = char(m_nextFree >> 16);
        head[2] = char(m_nextFree >> 8);
        head[3] = char(m_nextFree);
    } else {
        putLe32(head, m_nextFree);
    }
    // Only the first four bytes, the next free block, are rewritten, in the byte order of the
    // file's kind.
    writeAll(m_path, m_fd, head, 4, 0);
    return first;
}

void MemoFile::reset()
{
    if (m_readOnly)
        memoFail(m_path, QStringLiteral("the memo file is open for reading only"));
    // The FoxPro header fills 512 bytes, so it spans 8 blocks of 64 or 6 blocks of 100. Other
    // kinds use one block.
    const quint32 headerBlocks = m_kind == Kind::FoxPro ? (512 + m_blockSize - 1) / m_blockSize : 1;
    // Drops every memo. Any block number a record still holds now lies past the end, and read
    // reports it as such.
    if (::ftruncate(m_fd, qint64(headerBlocks) * m_blockSize) != 0)
        memoFail(m_path, QStringLiteral("cannot empty the memo file"));
    m_nextFree = headerBlocks;
    char head[4];
    if (m_kind == Kind::FoxPro) {
        head[0] = char(m_nextFree >> 24);
        head[1] = char(m_nextFree >> 16);
        head[2] = char(m_nextFree >> 8);
        head[3] = char(m_nextFree);
    } else {
        putLe32(head, m_nextFree);
    }
    writeAll(m_path, m_fd, head, 4, 0);
    sync();
}

// Does nothing when no file is open.
void MemoFile::sync()
{
    if (m_fd >= 0)
        ::fdatasync(m_fd);
}

} // namespace xbase::detail
