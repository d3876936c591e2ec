#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Zip archives through libzip, whole in memory: a backup of one trial is a few megabytes,
// and building it in memory lets the caller write it with SafeFile (beside, sync, rename).
namespace transfer {

struct ZipMember
{
    QString name;      // path inside the archive, "/" separated
    QByteArray bytes;
};

// The archive's bytes; throws AppError naming what failed. level 1-9 (deflate).
QByteArray buildZip(const QList<ZipMember>& members, int level = 6);

// Every member of an archive read from bytes, each checked against its stored CRC.
// Throws AppError with damagedText() or notAnArchiveText() when it cannot be read.
QList<ZipMember> readZip(const QByteArray& archive);

QString notAnArchiveText();

} // namespace transfer

namespace transfer {
// One member of an archive file, or an empty array when the file or member cannot be read.
QByteArray readZipMember(const QString& path, const QString& name);
} // namespace transfer
