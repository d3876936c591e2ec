/*
 * Checks that every row the results window shows for the loaded group has a time and a Q/NQ, and
 * numbers the placings within that group. missingResultField walks the shown rows in the table's
 * current order. ResultsComplete turns a missing field into a message. CalculatePlacings calls
 * ResultsComplete first and changes nothing when it fails. It then switches Results to the SCORES
 * order, keeping the group's range. Two passes follow over one fixed list of rows: the first
 * clears the old places, the second writes the new ones inside a single write batch.
 */
#include "results/placings.h"

#include "data/dmod.h"
#include "platform/xbase/table.h"

#include <vector>

namespace results {

namespace {

// Every row the window shows, in the table's current order.
std::vector<quint32> shownRows(const xbase::Table& r)
{
    return r.visibleRecords();
}

} // namespace

QString missingResultField(TDmod& dmod, const QString& onlyLevel)
{
    xbase::Table& r = dmod.Results;
    QString firstNoQ;
    xbase::ScanCursor rows = r.scan();
    rows.setShowDeleted(false);
    // A missing time returns at once, while a missing Q/NQ is only remembered, so "TIME" wins
    // wherever it is found. Example: row 1 lacks its Q/NQ and row 3 lacks its time; the answer is
    // "TIME".
    for (quint32 rec : shownRows(r)) {
        rows.go(rec);
        if (rows.isDeleted())
            continue;
        // The level is compared trimmed and without regard to case, so an onlyLevel of "c" checks
        // the rows of level "C".
        if (!onlyLevel.isEmpty() && rows.trimmed(QStringLiteral("level")).compare(onlyLevel, Qt::CaseInsensitive) != 0)
            continue;
        if (rows.trimmed(QStringLiteral("time")).isEmpty())
            return QStringLiteral("TIME");
        if (firstNoQ.isEmpty() && rows.trimmed(QStringLiteral("q_nq")).isEmpty())
            firstNoQ = QStringLiteral("Q/NQ");
    }
    return firstNoQ;
}

QString incompleteText(const QString& field)
{
    return QStringLiteral("    OPPS!!!!;;The ") + field + QStringLiteral(" field is NOT filled-in for ALL;")
           + QStringLiteral("the records in this class-level!!!;;") + QStringLiteral("Not able to do Placements OR Printing;;")
           + QStringLiteral("Go back and check your Input.");
}

bool ResultsComplete(TDmod& dmod, const std::function<void(const QString&)>& show, const QString& onlyLevel)
{
    const QString field = missingResultField(dmod, onlyLevel);
    if (field.isEmpty())
        return true;
    show(incompleteText(field));
    return false;
}

bool CalculatePlacings(TDmod& dmod, const std::function<void(const QString&)>& show)
{
    if (!ResultsComplete(dmod, show))
        return false;
    xbase::Table& r = dmod.Results;
    // The group's rows share day, ring and srt_key (see showClassGroup).
    QString range;
    // The range is taken from the first row under the current order, before the tag changes. When
    // Results has no range, it stays empty and none is set on SCORES.
    if (r.hasRange() && r.first() && !r.eof())
        range = r.text(QStringLiteral("day_num")) + r.text(QStringLiteral("ring")) + r.text(QStringLiteral("srt_key"));
    r.setCurrentTag(QStringLiteral("SCORES"));   // begins with day, ring and srt_key too
    if (!range.isEmpty())
        r.setRange(range);
    // The row list is taken once, so the writes below do not change which rows either pass visits.
    const std::vector<quint32> rows = shownRows(r);
    xbase::WriteBatch batch(r);

    const auto setPlace = [&r](quint32 rec, const QString& place, const QString* qNq = nullptr) {
        r.go(rec);
        r.edit();
        r.setText(QStringLiteral("place"), place);
        if (qNq)
            r.setText(QStringLiteral("q_nq"), *qNq);
        r.post();
    };

    // First pass: every place except a typed "J" is cleared. A dog that no longer earns a place
    // therefore loses an old number.
    for (quint32 rec : rows) {
        r.go(rec);
        if (r.trimmed(QStringLiteral("place")).toUpper() != QLatin1String("J"))
            setPlace(rec, QString());
    }

    QString group;
    int counter = 0;
    const QString fe = QStringLiteral("FE");
    const QString none = QStringLiteral("--");
    for (quint32 rec : rows) {
        r.go(rec);
        const QString time = r.trimmed(QStringLiteral("time")).toUpper();
        const QString qNq = r.trimmed(QStringLiteral("q_nq"));
        // Time is upper-cased before these tests, but q_nq is compared as stored. A "FE" row gets
        // "O" and keeps its Q/NQ. NT, EXCUSE or FEO rows get "-" and their q_nq is set to "--".
        if (time.contains(QLatin1String("NT")) || time == QLatin1String("EXCUSE") || time.contains(QLatin1String("FEO"))
            || qNq == fe) {
            if (qNq == fe)
                setPlace(rec, QStringLiteral("O"));
            else
                setPlace(rec, QStringLiteral("-"), &none);
            continue;
        }
        if (time.isEmpty()) {
            setPlace(rec, QString());
            continue;
        }
        // A judge's run keeps its "J" and does not advance the counter, so the next dog of the
        // group takes the number it would have had.
        if (r.trimmed(QStringLiteral("place")).toUpper() == QLatin1String("J"))
            continue;
        const QString rowGroup = r.text(QStringLiteral("class_ht")) + r.text(QStringLiteral("level"))
                                 + r.text(QStringLiteral("htcat_srt"));
        // Numbering restarts whenever the class height, level and htcat_srt of a row differ from
        // the row before. Example: five rows of one group get 1, 2, 3 and 4; the fifth reaches
        // counter 5 and keeps the blank place from the first pass.
        if (rowGroup == group) {
            ++counter;
            if (counter <= 4)
                setPlace(rec, QString::number(counter));
        } else {
            group = rowGroup;
            counter = 1;
            setPlace(rec, QStringLiteral("1"));
        }
    }
    // Leaves the cursor on the first row of the SCORES order.
    r.first();
    return true;
}

} // namespace results
