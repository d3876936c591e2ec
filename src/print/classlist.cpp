/*
 * Builds one day's class list items from RunOrder and the texts shown for them. dayClassItems
 * reads all of the day's rows first, because whether the ring part is shown depends on the highest
 * ring number of the whole day. Only after that does it format each item's text.
 */
#include "print/classlist.h"

#include "platform/xbase/table.h"

namespace print {

QString ClassKey(const xbase::RecordView& row, const QString& day)
{
    return day + row.text("ring") + row.text("srt_key");
}

QString levelsText(const QString& levels)
{
    const QString trimmed = levels.trimmed();
    // One character means one level: "3" gives " - Level 3", "45C" gives " - Levels 45C"; an empty
    // value gives " - Levels ".
    return (trimmed.size() == 1 ? QStringLiteral(" - Level ") : QStringLiteral(" - Levels ")) + trimmed;
}

QString classItemText(const QString& ring, const QString& storedClassname, const QString& round,
                      const QString& levels, bool manyRings)
{
    // The class name goes in as stored, padding included, not trimmed.
    const QString ringPart = manyRings ? QStringLiteral("Ring ") + ring + QStringLiteral("    ") : QString();
    return ringPart + storedClassname + QStringLiteral("  Round ") + round + levelsText(levels);
}

QList<ClassItem> dayClassItems(const xbase::Table& runOrder, const QString& day, const ClassKeyFunction& key)
{
    QList<ClassItem> items;
    if (!runOrder.isOpen())
        return items;
    xbase::ScanCursor rows = runOrder.scan();
    rows.setCurrentTag(QStringLiteral("CATKEY"));
    rows.setShowDeleted(false);
    rows.setRange(day);
    int highestRing = 0;
    struct Row
    {
        ClassItem item;
        QString storedClassname;
    };
    QList<Row> found;
    for (bool ok = rows.first(); ok && !rows.eof(); ok = rows.next()) {
        Row r;
        r.storedClassname = rows.text("classname");
        r.item.ring = rows.text("ring");
        r.item.srtKey = rows.text("srt_key");
        r.item.classname = r.storedClassname.trimmed();
        r.item.round = rows.text("round");
        r.item.levels = rows.text("levels").trimmed();
        // The caller's key function reads the row while the cursor is still on it.
        r.item.key = key(rows, day);
        // A ring that is not a number counts as 0. The test below is on the highest number, not on
        // the count of rings: a day with only ring 2 still shows the ring part, and a day with
        // only ring 1 does not.
        highestRing = std::max(highestRing, r.item.ring.trimmed().toInt());
        found.append(r);
    }
    for (Row& r : found) {
        r.item.text = classItemText(r.item.ring, r.storedClassname, r.item.round, r.item.levels, highestRing >= 2);
        items.append(r.item);
    }
    return items;
}

} // namespace print
