#pragma once

#include "print/classlist.h"

#include <QString>
#include <QStringList>

namespace xbase {
class Table;
}

// The rows of the scribe sheets and scribe-sheet labels: for the checked items in list
// order, the rows of a build's work table (vScribe) or of the day's Catalog appended to
// Scribe, in one write batch. The source tables are read through cursors of their own, so
// their order, filter and record stay as they were. The warnings are the messages of the
// items that gathered nothing, for the window to show; the other items are gathered.
namespace print {

struct GatherResult
{
    int count = 0;
    QStringList warnings;
};

// Which window's sheets: they differ in the warning for an item without rows.
enum class SheetList { LevelGroups, CurrentDog, DayOfShow };

// Sheets from vScribe (CATKEY order): every row of each key of the item, daydate the day's
// date text ("06/05/2004"). A current-dog item is warned about only when the dog has a row
// in none of its groups.
GatherResult gatherScribeSheets(const xbase::Table& vScribe, xbase::Table& scribe, const QList<ClassItem>& checked,
                                SheetList list, const QString& dayDate);

// Every row of vScribe, in CATKEY order: the current dog's day-of-show sheets.
int copyScribeSheets(const xbase::Table& vScribe, xbase::Table& scribe, const QString& dayDate);

// Blank sheets: counts[i] rows for the i-th class of data::entryClassOrder(), each with only
// its class name. The number of rows appended.
int appendBlankSheets(xbase::Table& scribe, const QList<int>& counts);

// The class name of a blank sheet ("Fullhouse" for FullHouse).
QString blankSheetClassname(const QString& caption);

// Which window's labels: the source table, its order and the warnings differ.
enum class LabelList {
    LevelGroups,        // Catalog, CATKEY order
    IndividualLevels,   // Catalog, TABLEKEY order; keys end with the level
    DayOfShow,          // vScribe, CATKEY order
};

GatherResult gatherScribeLabels(const xbase::Table& source, xbase::Table& scribe, const QList<ClassItem>& checked,
                                LabelList list);

// The warnings, as the windows show them (";" a line break).
QString noEntriesWarning(const ClassItem& item);
QString notEnteredWarning(const ClassItem& item);
QString noDayOfShowWarning(const ClassItem& item);
QString labelKeyNotFoundWarning(int list, const QString& key);
QString labelLevelNotFoundWarning(const QString& key, const QString& classname);

} // namespace print
