/*
 * Reads and writes CSV text. read() decodes the bytes with decode(), picks the delimiter from the
 * first record with delimiterOf(), and hands both to parse(), which also fills the document's
 * start lines. Writing goes the other way: encode() turns each record into one line(), and
 * writeFile() passes the bytes to replaceFileContents. Quoting on both sides follows one rule: a
 * field holding the delimiter, a quote or a line break is quoted, and its quotes are doubled.
 */
#include "platform/system/csv.h"

#include "platform/system/errors.h"
#include "platform/system/safefile.h"

#include <QFile>
#include <QStringDecoder>

namespace csv {

namespace {

// Windows-1252 where it differs from Latin-1 (0x80..0x9F); 0 marks the five unused bytes,
// read as their Latin-1 control characters.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Bytes below 0x80 and from 0xA0 up keep their Latin-1 code point, so 0xE9 becomes U+00E9. Only
// 0x80..0x9F go through the table, and its zero entries fall back to the same Latin-1 rule. One
// char is reserved per byte because every byte gives exactly one UTF-16 unit.
QString fromCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0)
            out += QChar(kCp1252High[b - 0x80]);
        else
            out += QChar(b);
    }
    return out;
}

// An empty field needs no quotes and is written as nothing.
bool needsQuotes(const QString& field, QChar delimiter)
{
    for (const QChar c : field)
        if (c == delimiter || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

} // namespace

QString decode(const QByteArray& bytes)
{
    // The UTF-8 byte-order mark is dropped before either decoding, so it never reaches the first
    // field.
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // The decoder is stateless, so hasError() tells whether any byte sequence was invalid. Any
    // error sends the whole text to the Windows-1252 fallback, not just the bad bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return fromCp1252(body);
}

// For example, "a;b;c,d" counts two semicolons against one comma and gives ';'. A tie, including a
// line with neither, gives ','. A doubled quote toggles the quoted state twice, so counting stays
// outside quotes.
QChar delimiterOf(const QString& text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\n' || c == u'\r')
            break;
        else if (c == u',')
            ++commas;
        else if (c == u';')
            ++semicolons;
    }
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

Records parse(const QString& text, QChar delimiter, QList<int>* startLines)
{
    Records records;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool lineHasAny = false;   // anything on the line: a character, a delimiter or quotes
    int line = 1;              // the file line being read
    int recordLine = 1;        // the line the record in hand started on
    const qsizetype n = text.size();
    // The last field is pushed only here, so "a," yields the two fields "a" and "". recordLine
    // becomes line + 1 because the caller increments line right after.
    auto endRecord = [&] {
        if (lineHasAny) {
            fields << field;
            records << fields;
            if (startLines)
                *startLines << recordLine;
        }
        fields.clear();
        field.clear();
        lineHasAny = false;
        recordLine = line + 1;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // Inside quotes, a doubled quote stands for one quote. A single quote ends
                // quoting, but the field goes on, so any characters after it join the same field.
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == u'\r' || c == u'\n') {
                // Any line end inside quotes is kept as CRLF.
                if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    ++i;
                field += QLatin1String("\r\n");
                // Counted so that later records report the right file line, while recordLine keeps
                // the line this record began on.
                ++line;
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            // An opened quote alone marks the line as not empty, so "" gives one record with one
            // empty field.
            quoted = true;
            lineHasAny = true;
        } else if (c == delimiter) {
            fields << field;
            field.clear();
            lineHasAny = true;
        } else if (c == u'\r' || c == u'\n') {
            // CRLF counts as one line end, and so does a lone CR or LF.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            endRecord();
            ++line;
        } else {
            field += c;
            lineHasAny = true;
        }
    }
    // Flushes a last record that has no line end. After a trailing line end, lineHasAny is false
    // and nothing is added.
    endRecord();
    return records;
}

Document read(const QByteArray& bytes)
{
    const QString text = decode(bytes);
    Document doc;
    doc.delimiter = delimiterOf(text);
    doc.records = parse(text, doc.delimiter, &doc.lines);
    return doc;
}

Document readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Unable to read ") + path + QStringLiteral(";") + file.errorString());
    return read(file.readAll());
}

QString line(const QStringList& fields, QChar delimiter)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields) {
        if (needsQuotes(f, delimiter)) {
            QString q = f;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out << f;
        }
    }
    // For example, the field say "hi" becomes "say ""hi""".
    return out.join(delimiter);
}

QByteArray encode(const Records& records)
{
    // decode() strips this mark again on reading.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QStringList& r : records) {
        // line() is called with its default comma, so the output is comma-delimited whatever
        // delimiter the records were read with.
        bytes += line(r).toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

void writeFile(const QString& path, const Records& records)
{
    QString error;
    if (!replaceFileContents(path, encode(records), &error))
        throw AppError(QStringLiteral("Unable to write to ") + path + (error.isEmpty() ? QString() : QStringLiteral(";") + error));
}

} // namespace csv
