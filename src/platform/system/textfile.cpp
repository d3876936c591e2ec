/*
 * Reads and writes text files as lists of lines. Reading accepts UTF-8 with or without a
 * byte-order mark and falls back to Latin-1 when the bytes are not valid UTF-8. Writing emits
 * UTF-8 with CRLF after each line through replaceFileContents and throws AppError when that fails.
 */
#include "platform/system/textfile.h"

#include "platform/system/errors.h"
#include "platform/system/safefile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

QString decodeText(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    // The UTF-8 byte-order mark is dropped before decoding, so it never shows up as a character.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    // One invalid sequence makes the whole file read as Latin-1, which maps every byte to a
    // character and so cannot fail.
    if (utf8.hasError())
        return QString::fromLatin1(view.data(), view.size());
    return text;
}

QStringList readTextLines(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    const QString text = decodeText(file.readAll());
    if (ok)
        *ok = true;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line end
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

void writeTextLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    if (!replaceFileContents(path, bytes))
        throw AppError(QStringLiteral("Unable to write to ") + path);
}

void writeTextFile(const QString& path, const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // Example: "a\nb\n" writes two lines, not two lines and a blank one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    writeTextLines(path, lines);
}
