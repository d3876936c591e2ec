#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated values as spreadsheets and online entry services write them (RFC 4180):
// fields with the delimiter, quotes or line breaks are quoted, quotes doubled. The one reader
// and writer of the program and its tools.
namespace csv {

using Records = QList<QStringList>;

// UTF-8 with or without a byte-order mark; a file that is not valid UTF-8 is read as
// Windows-1252 (what spreadsheets on Windows save as "CSV").
QString decode(const QByteArray& bytes);

// The delimiter of a file, from its first record: ';' when it holds more semicolons than
// commas outside quotes, else ','.
QChar delimiterOf(const QString& text);

// Every record of the text. Line ends may be CRLF, LF or CR, mixed; a quoted field keeps its
// line breaks as "\r\n". Lines with nothing on them are skipped. A quote left open runs to
// the end of the text.
// startLines, when given, receives the file line (from 1) each record starts on, for reports.
Records parse(const QString& text, QChar delimiter = QLatin1Char(','), QList<int>* startLines = nullptr);

struct Document
{
    QChar delimiter = QLatin1Char(',');
    Records records;   // the header line first, when the file has one
    QList<int> lines;  // the file line each record starts on, from 1
};
Document read(const QByteArray& bytes);
// Throws AppError naming the file when it cannot be read.
Document readFile(const QString& path);

// One record without its line end, quoted where it must be.
QString line(const QStringList& fields, QChar delimiter = QLatin1Char(','));
// UTF-8 with a byte-order mark (spreadsheets then read accents right), CRLF after every record.
QByteArray encode(const Records& records);
// Replaces the file in one step; throws AppError("Unable to write to " + path).
void writeFile(const QString& path, const Records& records);

} // namespace csv
