#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace xbase {
class RecordView;
class Table;
}

// The class list of the documents printed by class: one item per RunOrder row of a day
// (deleted rows left out), in CATKEY order (day, ring, place in the ring, run, class).
namespace print {

struct ClassItem
{
    QString text;       // what the list shows
    QString key;        // what the document looks the class up by
    QString ring;
    QString srtKey;
    QString classname;  // trimmed
    QString round;
    QString levels;     // trimmed, e.g. "45C"
};

// The hidden key of an item, from its RunOrder row and the day digit.
using ClassKeyFunction = std::function<QString(const xbase::RecordView& runOrderRow, const QString& day)>;

// Day digit + ring + srt_key: the key prefix of the class's Catalog rows.
QString ClassKey(const xbase::RecordView& runOrderRow, const QString& day);

// "Ring 2    Standard         Round 1 - Levels 45C"; the ring part only on a day with
// more than one ring. classname is given as stored (padded).
QString classItemText(const QString& ring, const QString& storedClassname, const QString& round,
                      const QString& levels, bool manyRings);

// " - Level 3" or " - Levels 45C" (levels trimmed).
QString levelsText(const QString& levels);

// The items of day ("1" .. "4") from the open RunOrder, read through a cursor of its own.
QList<ClassItem> dayClassItems(const xbase::Table& runOrder, const QString& day, const ClassKeyFunction& key);

} // namespace print
