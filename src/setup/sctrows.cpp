/*
 * Finds, creates and copies rows of the SCT table, always looking them up through the LOOKUP tag
 * by keys from sctKey or fullHouseKey. findOrAppendSctRow leaves the table on the row for a key,
 * and a new row takes its yards and times from a mirrored level row when one exists. mirrorSctRow
 * copies the current row's yards and times onto its mirrored level rows and then returns to it.
 * sctTimesRefusal and deriveEnthusiastTimes check or derive times on the current record without
 * seeking.
 */
#include "setup/sctrows.h"

#include "platform/xbase/table.h"
#include "setup/sctrules.h"

#include <optional>

namespace setup {

namespace {

const QString kLookup = QStringLiteral("LOOKUP");

bool isFullHouse(const QString& classname)
{
    return classname.trimmed().compare(kFullHouse, Qt::CaseInsensitive) == 0;
}

// Yards first, then sctTimeFields in their order; timesOf and setTimes both rely on this order.
QStringList copiedFields()
{
    QStringList fields{QStringLiteral("yards")};
    fields += sctTimeFields();
    return fields;
}

// Appends a record and fills its key fields; it stays in append state until the caller posts.
void appendRow(xbase::Table& sct, const SctRowKey& key, const QString& round, const QString& levels)
{
    sct.append();
    sct.setInt(QStringLiteral("show_num"), key.showNum);
    sct.setText(QStringLiteral("day_num"), QString::number(key.day));
    sct.setText(QStringLiteral("classname"), key.classname.trimmed());
    sct.setText(QStringLiteral("round"), round);
    sct.setText(QStringLiteral("levels"), levels);
}

// The yards and times of the row sought by key, if there is one.
std::optional<QStringList> timesOf(const xbase::Table& sct, const QString& rowKey)
{
    // The table is const, so the lookup goes through a scan cursor; a missing row gives nullopt
    // rather than an empty list.
    xbase::ScanCursor scan = sct.scan();
    scan.setCurrentTag(kLookup);
    if (!scan.seek(rowKey))
        return std::nullopt;
    QStringList values;
    for (const QString& field : copiedFields())
        values.append(scan.text(field));
    return values;
}

void setTimes(xbase::Table& sct, const QStringList& values)
{
    const QStringList fields = copiedFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        sct.setText(fields[i], values.value(i));
}

} // namespace

bool findOrAppendSctRow(xbase::Table& sct, const SctRowKey& key)
{
    // A pending edit or append is cancelled, not posted, before seeking.
    if (sct.state() != xbase::Table::State::Browse)
        sct.cancel();
    sct.setCurrentTag(kLookup);
    if (isFullHouse(key.classname)) {
        // Partial seek: any row whose key begins with the day's Full House key counts, so a day
        // gets a new Full House row only when it has none.
        if (sct.seek(fullHouseKey(key.day), xbase::SeekMode::Partial))
            return false;
        appendRow(sct, key, QStringLiteral("1"), kFullHouseLevels);
        for (const FieldValue& v : fullHouseDefaults())
            sct.setText(v.field, v.value);
        sct.post();
        return true;
    }

    const QString rowKey = sctKey(key.day, key.classname, key.round, key.levelKey);
    // false means the row already existed; the table is left on it.
    if (sct.seek(rowKey))
        return false;
    std::optional<QStringList> seed;
    // The first mirror level that already has a row seeds the new row's times, with "12" passed as
    // the available levels.
    for (const QString& level : mirrorKeysFor(key.classname, key.levelKey, QStringLiteral("12"))) {
        seed = timesOf(sct, sctKey(key.day, key.classname, key.round, level));
        if (seed)
            break;
    }
    appendRow(sct, key, key.round, key.levelKey);
    if (seed)
        setTimes(sct, *seed);
    // Posted at once, so the row exists even if nothing is typed; true reports an append.
    sct.post();
    return true;
}

void mirrorSctRow(xbase::Table& sct, const SctRowKey& key, const QString& available)
{
    const QStringList mirrors = mirrorKeysFor(key.classname, key.levelKey, available);
    if (mirrors.isEmpty())
        return;
    // The record number and values are taken before the seeks below move the table off this row.
    const quint32 saved = sct.recNo();
    QStringList values;
    for (const QString& field : copiedFields())
        values.append(sct.text(field));
    sct.setCurrentTag(kLookup);
    for (const QString& level : mirrors) {
        // An existing mirror row is overwritten; a missing one is appended with the same day,
        // class and round.
        if (sct.seek(sctKey(key.day, key.classname, key.round, level))) {
            sct.edit();
        } else {
            SctRowKey mirror = key;
            mirror.levelKey = level;
            appendRow(sct, mirror, key.round, level);
        }
        setTimes(sct, values);
        sct.post();
    }
    // Returns to the posted row, so the form stays on it.
    sct.go(saved);
}

QString sctTimesRefusal(const xbase::Table& sct)
{
    // Returns the message for the first field readTime refuses, or an empty string when every time
    // field is accepted.
    for (const QString& field : sctTimeFields()) {
        const QString value = sct.text(field);
        if (readTime(value).refused())
            return notWholeSecondsText(value);
    }
    return {};
}

void deriveEnthusiastTimes(xbase::Table& sct, const QDate& trialDate, const QSet<QString>& typedTimes)
{
    const QString classname = sct.text(QStringLiteral("classname")).trimmed();
    // Only time8 and time16 in typedTimes derive, so {"time16"} writes e_time16 alone; when
    // enthusiastTime gives nothing, the e_ field keeps what was typed.
    for (const QString& field : typedTimes) {
        if (field != QLatin1String("time8") && field != QLatin1String("time16"))
            continue;
        if (const std::optional<QString> derived = enthusiastTime(classname, trialDate, sct.text(field)))
            sct.setText(QStringLiteral("e_") + field, *derived);
    }
}

} // namespace setup
