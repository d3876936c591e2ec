/*
 * Provides the look-ups and label flagging for the members browser. Typed Find answers are turned
 * into key form, and label lines, list lines and distinct field values are read from the members
 * table. Flag changes run in two passes: recordsWhere first collects matching record numbers on a
 * separate scan cursor in record order, then setFlag edits and posts each record on the shared
 * table and returns to the record that was current. highestDogNumber reads DogMaster through its
 * own cursor ranged to one member.
 */
#include "entries/memberbrowse.h"

#include "entries/agxid.h"
#include "platform/xbase/table.h"

#include <QSet>

#include <algorithm>

namespace entries {

namespace {

// Only trailing whitespace goes: "  ab " becomes "  ab".
QString rtrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// Positions of the records to change, found first so that writing never disturbs the walk.
template <typename Take>
QList<quint32> recordsWhere(const xbase::Table& members, Take take)
{
    QList<quint32> found;
    xbase::ScanCursor c = members.scan();
    // An empty tag walks in record order and deleted records are skipped, so the table's own
    // current tag has no effect on what is found.
    c.setCurrentTag(QString());
    c.setShowDeleted(false);
    for (c.first(); !c.eof(); c.next())
        if (take(c))
            found << c.recNo();
    return found;
}

int setFlag(xbase::Table& members, const QList<quint32>& records, bool flag)
{
    // An edit or insert already in progress is posted before the table moves to other records.
    if (members.state() != xbase::Table::State::Browse)
        members.post();
    // A record number of 0 means there was no current record, so there is none to return to.
    const quint32 was = members.recNo();
    for (quint32 rec : records) {
        members.go(rec);
        members.edit();
        members.setBool("prt_label", flag);
        members.post();
    }
    if (was > 0)
        members.go(was);
    // The count includes records that already held the flag value.
    return int(records.size());
}

} // namespace

QString memberIdKey(const QString& typed)
{
    const QString before = typed.section(QLatin1Char('-'), 0, 0);
    // Only the part before the first hyphen counts: "12-3" gives "12", padded to "00012".
    // rightJustified never truncates, so a longer number keeps all its digits.
    return agxid::wholeNumberDigits(before).rightJustified(5, QLatin1Char('0'));
}

QString memberFindText(const QString& tag, const QString& typed)
{
    if (tag.compare(QLatin1String("MEMID"), Qt::CaseInsensitive) == 0)
        return memberIdKey(typed);
    return rtrim(typed).toUpper();
}

QStringList memberLabelLines(const xbase::RecordView& m)
{
    // The third line is city, a comma, state, seven blanks, then zip. The address and country
    // lines are taken untrimmed.
    return {m.trimmed("prim_first") + QLatin1Char(' ') + m.trimmed("prim_last"), m.text("address"),
            m.trimmed("city") + QStringLiteral(", ") + m.trimmed("state") + QString(7, QLatin1Char(' '))
                + m.trimmed("zip"),
            m.text("country")};
}

QString flaggedListLine(const xbase::RecordView& m)
{
    return m.text("member_id") + QStringLiteral("  ") + m.trimmed("prim_first") + QLatin1Char(' ') + m.trimmed("prim_last");
}

QStringList distinctValues(const xbase::Table& members, const QString& field)
{
    QSet<QString> seen;
    xbase::ScanCursor c = members.scan();
    c.setCurrentTag(QString());
    c.setShowDeleted(false);
    for (c.first(); !c.eof(); c.next())
        seen.insert(c.text(field));
    QStringList values(seen.begin(), seen.end());
    std::sort(values.begin(), values.end());
    return values;
}

int flagMembers(xbase::Table& members, const QString& field, const QStringList& values,
                const std::function<void(int)>& progress)
{
    int written = 0;
    int done = 0;
    for (const QString& value : values) {
        // Trailing blanks are ignored on both sides, so a stored "TX " matches "TX".
        const QString wanted = rtrim(value);
        // Each value makes its own full scan and then writes, so n values mean n scans.
        written += setFlag(members, recordsWhere(members, [&](const xbase::RecordView& r) {
                               return rtrim(r.text(field)) == wanted;
                           }),
                           true);
        if (progress)
            progress(++done);
    }
    return written;
}

int clearFlags(xbase::Table& members, const std::function<void(int)>& progress)
{
    const QList<quint32> flagged = recordsWhere(members, [](const xbase::RecordView& r) { return r.toBool("prt_label"); });
    const int n = setFlag(members, flagged, false);
    // clearFlags reports progress once, with the number of records cleared.
    if (progress)
        progress(n);
    return n;
}

int flaggedCount(const xbase::Table& members)
{
    return int(recordsWhere(members, [](const xbase::RecordView& r) { return r.toBool("prt_label"); }).size());
}

int highestDogNumber(const xbase::Table& dogMaster, const QString& memberId)
{
    // A closed table or a blank member id gives 0 without scanning.
    if (!dogMaster.isOpen() || memberId.trimmed().isEmpty())
        return 0;
    xbase::ScanCursor dogs = dogMaster.scan();
    dogs.setCurrentTag(QStringLiteral("IDKEY"));
    // The IDKEY range limits the walk to this member's dogs. The highest dog_id among them wins,
    // whatever the order.
    dogs.setRange(memberId);
    int highest = 0;
    for (dogs.first(); !dogs.eof(); dogs.next())
        highest = std::max(highest, int(dogs.toInt("dog_id")));
    return highest;
}

} // namespace entries
