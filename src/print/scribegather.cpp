/*
 * Fills the scribe table with sheet or label rows copied from a source table for the class items
 * the user checked, and builds the warning texts for items that yield no rows. Each gather opens
 * one ScanCursor over the source's rows not marked deleted in tag order, narrows it to each item's
 * key in turn, appends a scribe row per match under a WriteBatch held for the whole loop, and
 * returns the total count with the warnings. Other functions copy every source row as sheets, or
 * append blank sheets counted per class.
 */
#include "print/scribegather.h"

#include "data/catalogbuild.h"
#include "data/trialclasses.h"
#include "platform/xbase/table.h"

namespace print {

QString noEntriesWarning(const ClassItem& item)
{
    return QStringLiteral("No Entries for this Class [") + classRunText(item) + QStringLiteral("];skipping class");
}

QString notEnteredWarning(const ClassItem& item)
{
    return QStringLiteral("Not Entered in this Class [") + classRunText(item) + QStringLiteral("] today - skipping");
}

QString noDayOfShowWarning(const ClassItem& item)
{
    return QStringLiteral("No Day Of Show Entries for this Class [") + classRunText(item)
         + QStringLiteral("];skipping class");
}

// list is 1 for the catalog-key labels and 2 for the per-level labels in the calls below.
QString labelKeyNotFoundWarning(int list, const QString& key)
{
    return QStringLiteral("In UScribeLabels(%1) - Class Key not found [").arg(list) + key
         + QStringLiteral("];Probable cause - No Entries for this Class");
}

QString labelLevelNotFoundWarning(const QString& key, const QString& classname)
{
    return QStringLiteral("In UScribeLabels(2) - Class Key not found [") + key
         + QStringLiteral("];[day - ring - srtkey - level]   srtkey = ") + classname
         + QStringLiteral(";Which means No Entries found");
}

namespace {

// The not-deleted rows of a key prefix in the order of tag.
xbase::ScanCursor rowsOf(const xbase::Table& table, const QString& tag)
{
    xbase::ScanCursor rows = table.scan();
    rows.setCurrentTag(tag);
    rows.setShowDeleted(false);
    return rows;
}

// Copies nine text fields and the handicap flag; every row gets the same dayDate.
void appendSheet(xbase::Table& scribe, const xbase::RecordView& row, const QString& dayDate)
{
    scribe.append();
    for (const char* field : {"fullarm", "call_name", "breed", "jump_ht", "classname", "round", "level", "htcat",
                              "handler"})
        scribe.setText(field, row.text(field));
    scribe.setBool("handicap", row.toBool("handicap"));
    scribe.setText("daydate", dayDate);
    scribe.post();
}

void appendLabel(xbase::Table& scribe, const xbase::RecordView& row, LabelList list)
{
    scribe.append();
    // Day-of-show labels copy the stored armband; the other lists build the full armband from the
    // catalog row and keep its gatekey.
    if (list == LabelList::DayOfShow) {
        scribe.setText("fullarm", row.text("fullarm"));
    } else {
        scribe.setText("fullarm", data::FullArmband(row, data::ArmbandSource::Catalog));
        scribe.setText("gatekey", row.text("gatekey"));
    }
    for (const char* field : {"call_name", "breed", "jump_ht", "classname", "round", "level"})
        scribe.setText(field, row.text(field));
    scribe.post();
}

// Appends every row under key; the number appended.
template <typename Append>
int appendRows(xbase::ScanCursor& rows, const QString& key, Append append)
{
    // The same cursor serves every key, its range reset each time; the loop ends when first or
    // next fails or the range is past its end.
    rows.setRange(key);
    int n = 0;
    for (bool ok = rows.first(); ok && !rows.eof(); ok = rows.next()) {
        append(rows);
        ++n;
    }
    return n;
}

} // namespace

GatherResult gatherScribeSheets(const xbase::Table& vScribe, xbase::Table& scribe, const QList<ClassItem>& checked,
                                SheetList list, const QString& dayDate)
{
    GatherResult result;
    xbase::ScanCursor rows = rowsOf(vScribe, QStringLiteral("CATKEY"));
    xbase::WriteBatch batch(scribe);
    for (const ClassItem& item : checked) {
        int n = 0;
        // An item may have several keys; their counts are summed, so a warning comes only when all
        // of them are empty.
        for (const QString& key : itemKeys(item))
            n += appendRows(rows, key, [&](const xbase::RecordView& row) { appendSheet(scribe, row, dayDate); });
        result.count += n;
        if (n > 0)
            continue;
        // The warning text depends on the list being gathered.
        switch (list) {
        case SheetList::LevelGroups: result.warnings << noEntriesWarning(item); break;
        case SheetList::CurrentDog: result.warnings << notEnteredWarning(item); break;
        case SheetList::DayOfShow: result.warnings << noDayOfShowWarning(item); break;
        }
    }
    return result;
}

int copyScribeSheets(const xbase::Table& vScribe, xbase::Table& scribe, const QString& dayDate)
{
    // No range is set, so every row not marked deleted is copied, in CATKEY order.
    xbase::ScanCursor rows = rowsOf(vScribe, QStringLiteral("CATKEY"));
    xbase::WriteBatch batch(scribe);
    int n = 0;
    for (bool ok = rows.first(); ok && !rows.eof(); ok = rows.next()) {
        appendSheet(scribe, rows, dayDate);
        ++n;
    }
    return n;
}

QString blankSheetClassname(const QString& caption)
{
    // Blank sheets have always been headed "Fullhouse".
    return caption == data::classByCode(QStringLiteral("full"))->caption ? QStringLiteral("Fullhouse") : caption;
}

int appendBlankSheets(xbase::Table& scribe, const QList<int>& counts)
{
    // counts lines up with the entry class order by index; extra counts or classes are ignored.
    // Counts [2, 0, 1] add two sheets for the first class and one for the third, returning 3.
    const QList<data::TrialClass>& classes = data::entryClassOrder();
    xbase::WriteBatch batch(scribe);
    int n = 0;
    for (int i = 0; i < classes.size() && i < counts.size(); ++i)
        for (int row = 0; row < counts[i]; ++row) {
            scribe.append();
            // Only the class name is set on a blank sheet.
            scribe.setText("classname", blankSheetClassname(classes[i].caption));
            scribe.post();
            ++n;
        }
    return n;
}

GatherResult gatherScribeLabels(const xbase::Table& source, xbase::Table& scribe, const QList<ClassItem>& checked,
                                LabelList list)
{
    GatherResult result;
    const bool byLevel = list == LabelList::IndividualLevels;
    // Individual-level labels read in TABLEKEY order; the other lists read in CATKEY order.
    xbase::ScanCursor rows = rowsOf(source, byLevel ? QStringLiteral("TABLEKEY") : QStringLiteral("CATKEY"));
    xbase::WriteBatch batch(scribe);
    for (const ClassItem& item : checked) {
        const int n = appendRows(rows, item.key, [&](const xbase::RecordView& row) { appendLabel(scribe, row, list); });
        result.count += n;
        if (n > 0)
            continue;
        if (list == LabelList::DayOfShow) {
            result.warnings << noDayOfShowWarning(item);
        } else if (!byLevel) {
            result.warnings << labelKeyNotFoundWarning(1, item.key);
        } else {
            // The class-run-level group has rows, only none of this level.
            rows.setRange(item.key.left(4));
            if (rows.first() && !rows.eof())
                result.warnings << labelLevelNotFoundWarning(item.key, rows.trimmed("classname"));
            else
                result.warnings << labelKeyNotFoundWarning(2, item.key);
        }
    }
    return result;
}

} // namespace print
