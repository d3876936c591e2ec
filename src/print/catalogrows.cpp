/*
 * Copies one day's Catalog records into plain CatalogRow values and derives the small texts the
 * printed documents need from them. catalogDayRows scans the table once, with a cursor bounded to
 * the day under the given tag, and maps each record through catalogRow. classRows then cuts one
 * class's run out of that list, which works only because the list's order keeps a class's rows
 * together.
 */
#include "print/catalogrows.h"

#include "data/catalogbuild.h"
#include "data/classkeys.h"
#include "platform/system/strings.h"
#include "platform/xbase/table.h"

namespace print {

CatalogRow catalogRow(const xbase::RecordView& r)
{
    CatalogRow c;
    c.dayNum = r.text("day_num");
    c.ring = r.text("ring");
    c.srtKey = r.text("srt_key");
    c.level = r.text("level");
    // Text fields that the documents compare or print bare (levels, classname, judge, breed, call
    // name, ID) are trimmed here; the others keep their stored padding.
    c.levels = r.text("levels").trimmed();
    c.htcatSrt = r.text("htcat_srt");
    c.classHt = r.text("class_ht");
    c.htCat = r.text("ht_cat");
    c.armband = r.text("armband");
    // Built by the data layer from the whole record with the Catalog source, not from the armband
    // field alone, so it can differ from armband.
    c.fullArmband = data::FullArmband(r, data::ArmbandSource::Catalog);
    c.classname = r.text("classname").trimmed();
    c.round = r.text("round");
    c.judge = r.text("judge").trimmed();
    c.showdate = r.toDate("showdate");
    c.first = r.text("first");
    c.last = r.text("last");
    c.handler = r.text("handler");
    c.breed = r.text("breed").trimmed();
    c.callName = r.text("call_name").trimmed();
    c.memDogId = r.text("mem_dog_id").trimmed();
    c.jumpHt = r.text("jump_ht");
    return c;
}

QList<CatalogRow> catalogDayRows(const xbase::Table& catalog, const QString& day, const QString& tag)
{
    QList<CatalogRow> rows;
    xbase::ScanCursor scan = catalog.scan();
    scan.setCurrentTag(tag);
    scan.setShowDeleted(false);
    // Bounded to day under the chosen tag; the loop ends on the first failed move or at eof,
    // whichever comes first.
    scan.setRange(day);
    for (bool ok = scan.first(); ok && !scan.eof(); ok = scan.next())
        rows.append(catalogRow(scan));
    return rows;
}

QString OwnerHandlerText(const QString& first, const QString& last, const QString& handler)
{
    // First and last are joined by one blank after each is right-trimmed; the handler part is
    // added only when the trimmed handler is not empty.
    QString text = rightTrimmed(first) + QLatin1Char(' ') + rightTrimmed(last);
    const QString h = rightTrimmed(handler);
    if (!h.isEmpty())
        text += QStringLiteral("/H:") + h;
    return text;
}

QList<CatalogRow> classRows(const QList<CatalogRow>& dayRows, const QString& classKey)
{
    QList<CatalogRow> rows;
    for (const CatalogRow& r : dayRows) {
        // Stops at the first row of another class once the class has been found, so dayRows must
        // be grouped by class, as TABLEKEY or CATKEY order is; a key that never appears scans the
        // whole list and gives an empty one.
        if (r.classKey() == classKey)
            rows.append(r);
        else if (!rows.isEmpty())
            break;
    }
    return rows;
}

QString weekdayDateText(const QDate& date)
{
    return data::WeekdayName(date) + QLatin1Char(' ') + data::LongDateText(date);
}

} // namespace print
