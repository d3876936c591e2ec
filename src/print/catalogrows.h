#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace xbase {
class RecordView;
class Table;
}

// One day's Catalog rows as the printed documents read them, taken once before drawing so
// that drawing touches no table.
namespace print {

struct CatalogRow
{
    QString dayNum, ring, srtKey, level, levels, htcatSrt, classHt, htCat;
    QString armband;      // as stored (six characters)
    QString fullArmband;  // the armband with its FEO / category / handicap marks
    QString classname;    // trimmed
    QString round, judge; // judge trimmed
    QDate showdate;
    QString first, last, handler, breed, callName, memDogId, jumpHt;

    // day_num + ring + srt_key: the ClassKey of the row's class.
    QString classKey() const { return dayNum + ring + srtKey; }
};

CatalogRow catalogRow(const xbase::RecordView& row);

// The not-deleted rows of day in the order of tag ("TABLEKEY", "CATKEY"), read through a
// cursor of its own.
QList<CatalogRow> catalogDayRows(const xbase::Table& catalog, const QString& day, const QString& tag);

// "Jane Doe", or "Jane Doe/H:John Doe" when a handler is given.
QString OwnerHandlerText(const QString& first, const QString& last, const QString& handler);

// The rows of one class (key prefix day + ring + srt_key), from where it starts.
QList<CatalogRow> classRows(const QList<CatalogRow>& dayRows, const QString& classKey);

// "Saturday June 5, 2004": the weekday name, a blank and the long date.
QString weekdayDateText(const QDate& date);

} // namespace print
