#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated files as spreadsheets write and read them (RFC 4180).
namespace csv {

// One field: quoted when it holds the separator, a quote, CR or LF; quotes doubled.
QString quoted(const QString& field, QChar separator = QLatin1Char(','));
// Rows joined with CR LF (a CR LF after the last row too), UTF-8 with a byte-order mark.
QByteArray write(const QList<QStringList>& rows, QChar separator = QLatin1Char(','));

struct Row
{
    int line = 0;          // the file line the row starts on, 1-based
    QStringList fields;
};

struct Table
{
    QChar separator = QLatin1Char(',');
    QList<Row> rows;       // the header row first; empty lines left out
};

// Decoded as UTF-8 (a byte-order mark dropped) or, when not valid UTF-8, Latin-1. The
// separator is a comma, or a semicolon when the first line holds semicolons and no comma.
// Quoted fields may hold separators, doubled quotes and line breaks (kept as they are).
Table read(const QByteArray& bytes);
Table parse(const QString& text);

} // namespace csv
