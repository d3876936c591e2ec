/*
 * Packs named byte arrays into a zip archive held wholly in memory, and unpacks one, through
 * libzip; a third function reads a single member straight from an archive file on disk. buildZip
 * writes into a growable buffer source that is kept alive past zip_close, so the finished archive
 * can be copied back out of it. readZip opens the caller's bytes read-only with a consistency
 * check and copies out every member, and zip_fclose checks each member's CRC. The first two turn
 * every failure into an AppError, while readZipMember answers any failure with an empty array.
 */
#include "transfer/ziparchive.h"

#include "platform/system/errors.h"

#include <QFile>

#include <zip.h>

#include <memory>

namespace transfer {

namespace {

// libzip reports errors as plain C strings, which are decoded with the local 8-bit codec.
QString zipErrorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// Deleter for std::unique_ptr<zip_t>. zip_discard closes without writing anything, which is all a
// read-only archive needs.
struct ZipCloser
{
    void operator()(zip_t* z) const { zip_discard(z); }
};

} // namespace

// The restore test compares against this function rather than a literal, so a change to the
// wording here changes only the user-facing text.
QString notAnArchiveText()
{
    return QStringLiteral("This file is not a Velmora backup (it is not a whole zip archive).");
}

QByteArray buildZip(const QList<ZipMember>& members, int level)
{
    // error is filled only by the create and open calls. Later failures are read from the archive
    // with zip_strerror.
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written into a growing buffer source; keep it after zip_close.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        throw AppError(QStringLiteral("Cannot build the backup: ") + zipErrorText(&error));
    // The extra reference keeps the written bytes alive once zip_close has released the archive's
    // hold on the buffer. Without it there would be nothing left to read back.
    zip_source_keep(buffer);
    zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!z) {
        const QString text = zipErrorText(&error);
        zip_source_free(buffer);
        throw AppError(QStringLiteral("Cannot build the backup: ") + text);
    }
    // Every failure after the open comes through here. It takes the message before discarding z,
    // frees the kept buffer, and always throws, so the loop never continues past a failure.
    auto fail = [&](const QString& what) {
        const QString text = what + QString::fromLocal8Bit(zip_strerror(z));
        zip_discard(z);
        zip_source_free(buffer);
        throw AppError(QStringLiteral("Cannot build the backup: ") + text);
    };
    for (const ZipMember& m : members) {
        // libzip reads the member's bytes at zip_close; the list outlives that.
        zip_source_t* s = zip_source_buffer(z, m.bytes.constData(), zip_uint64_t(m.bytes.size()), 0);
        if (!s)
            fail(m.name + QStringLiteral(": "));
        // With ZIP_FL_OVERWRITE, a repeated name replaces the earlier member instead of failing,
        // so only the last member of that name is kept. A failed add leaves s unowned, so it is
        // freed here.
        const zip_int64_t index = zip_file_add(z, m.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(s);
            fail(m.name + QStringLiteral(": "));
        }
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(level));
    }
    // zip_close compresses every member and writes the whole archive into buffer. Until then, each
    // member's bytes are only referenced.
    if (zip_close(z) != 0)
        fail(QString());

    QByteArray out;
    if (zip_source_open(buffer) != 0) {
        zip_source_free(buffer);
        throw AppError(QStringLiteral("Cannot build the backup: the archive cannot be read back"));
    }
    // The buffer grew while being written, so its size is found by seeking to the end. For
    // example, a 4096-byte archive resizes out to 4096, and one read fills it.
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    out.resize(qsizetype(size));
    const zip_int64_t got = size > 0 ? zip_source_read(buffer, out.data(), zip_uint64_t(size)) : 0;
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (got != size)
        throw AppError(QStringLiteral("Cannot build the backup: the archive cannot be read back"));
    return out;
}

QList<ZipMember> readZip(const QByteArray& archive)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source refers to archive's bytes without copying them. archive belongs to the caller and
    // outlives every read below.
    zip_source_t* src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    if (!src)
        throw AppError(notAnArchiveText());
    // ZIP_CHECKCONS makes the open check the archive's directory against its entries, so a
    // truncated file is refused here as not an archive. A failed open leaves src with the caller,
    // so it is freed by hand.
    zip_t* raw = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!raw) {
        zip_source_free(src);
        throw AppError(notAnArchiveText());
    }
    // From here on, every throw discards the archive through ZipCloser.
    std::unique_ptr<zip_t, ZipCloser> z(raw);
    QList<ZipMember> out;
    const zip_int64_t count = zip_get_num_entries(raw, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(raw, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw AppError(notAnArchiveText());
        ZipMember m;
        m.name = QString::fromUtf8(st.name);
        // The size is checked before anything is allocated. With a limit of 2^31 bytes, a member
        // of exactly 2147483648 bytes passes and one byte more is refused.
        if (st.size > zip_uint64_t(1) << 31)
            throw AppError(QStringLiteral("The backup is damaged: %1 is too large.").arg(m.name));
        m.bytes.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen_index(raw, zip_uint64_t(i), 0);
        if (!f)
            throw AppError(QStringLiteral("The backup is damaged: %1 cannot be read.").arg(m.name));
        // A zero-length member skips the read, and got stays 0 to match.
        const zip_int64_t got = st.size ? zip_fread(f, m.bytes.data(), st.size) : 0;
        // zip_fclose reports a CRC mismatch of a member read to its end.
        const int closed = zip_fclose(f);
        if (got != zip_int64_t(st.size) || closed != 0)
            throw AppError(QStringLiteral("The backup is damaged: %1 cannot be read.").arg(m.name));
        // Members come out in the archive's index order, with their names decoded as UTF-8.
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace transfer

namespace transfer {

QByteArray readZipMember(const QString& path, const QString& name)
{
    int err = 0;
    zip_t* raw = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!raw)
        return {};
    std::unique_ptr<zip_t, ZipCloser> z(raw);
    zip_stat_t st;
    // Members larger than 1u << 26 bytes (64 MiB) are refused. A missing file, a missing member, a
    // member that is too large and an empty member all give the caller the same empty array.
    if (zip_stat(raw, name.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > (1u << 26))
        return {};
    zip_file_t* f = zip_fopen(raw, name.toUtf8().constData(), 0);
    if (!f)
        return {};
    // The buffer is left uninitialized because the array is returned only if the read fills every
    // byte and the CRC check in zip_fclose passes.
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t got = st.size ? zip_fread(f, bytes.data(), st.size) : 0;
    const int closed = zip_fclose(f);
    return got == zip_int64_t(st.size) && closed == 0 ? bytes : QByteArray();
}

} // namespace transfer
