/*
 * Turns entries-table records into rows of the secretary reports' work tables. appendHtMeasRow
 * writes one vHtMeas row per dog, using the helpers here for owner, entered days and jump height.
 * workerColumns reads a trial's ShowDates row into the classes held each day, and appendWorkerRow
 * writes one vWorker1 row per entry whose numbered columns follow that list. Callers append inside
 * their own write batch and pass the same column list to the worker layout.
 */
#include "print/secretaryreports.h"

#include "data/catalogbuild.h"
#include "data/trialclasses.h"
#include "platform/xbase/table.h"

namespace print {

namespace {

// Drops trailing whitespace only and keeps leading spaces; for example, "  Ann  " gives "  Ann".
QString trimmedEnd(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// Returns true as soon as run 1 or run 2 of any class in entry order is flagged for that day.
bool runsOnDay(const xbase::RecordView& entry, int day)
{
    for (const data::TrialClass& c : data::entryClassOrder())
        for (int run = 1; run <= 2; ++run)
            if (entry.toBool(data::entryRunField(day, c, run)))
                return true;
    return false;
}

} // namespace

QString enteredDays(const xbase::RecordView& entry, int numDays)
{
    QString text;
    // Each day keeps a fixed-width slot. With three days and runs on days 1 and 3, the text is "1-
    // -3". A numDays of 0 or less gives an empty string.
    for (int d = 1; d <= qBound(0, numDays, data::kTrialDays); ++d) {
        const bool runs = runsOnDay(entry, d);
        if (d == 1)
            text += runs ? QStringLiteral("1") : QStringLiteral(" ");
        else
            text += runs ? QStringLiteral("-") + QString::number(d) : QStringLiteral("- ");
    }
    return text;
}

QString ownerHandlerText(const xbase::RecordView& entry)
{
    // For example, "Ann" and "Lee" with handler "Bob" give "Ann Lee/H: Bob". Without a handler the
    // result is "Ann Lee".
    QString text = trimmedEnd(entry.text(QStringLiteral("first"))) + QLatin1Char(' ')
        + trimmedEnd(entry.text(QStringLiteral("last")));
    const QString handler = trimmedEnd(entry.text(QStringLiteral("handler")));
    if (!handler.isEmpty())
        text += QStringLiteral("/H: ") + handler;
    return text;
}

QString categoryHeightField(const xbase::RecordView& entry)
{
    // Only the first letter of ht_cat counts: R reads reg_ht, S reads spec_ht, and T and V both
    // read vet_ht. Any other or empty category gives an empty height.
    const QString cat = entry.text(QStringLiteral("ht_cat")).left(1);
    if (cat == QLatin1String("R"))
        return entry.text(QStringLiteral("reg_ht"));
    if (cat == QLatin1String("S"))
        return entry.text(QStringLiteral("spec_ht"));
    if (cat == QLatin1String("T") || cat == QLatin1String("V"))
        return entry.text(QStringLiteral("vet_ht"));
    return QString();
}

void appendHtMeasRow(xbase::Table& vHtMeas, const xbase::RecordView& entry, int numDays)
{
    vHtMeas.append();
    vHtMeas.setText(QStringLiteral("owner"), ownerHandlerText(entry));
    // The armband is cut to 8 characters and pcard to 2.
    vHtMeas.setText(QStringLiteral("arm"), data::FullArmband(entry, data::ArmbandSource::Entries).left(8));
    vHtMeas.setText(QStringLiteral("jmpht"), categoryHeightField(entry));
    vHtMeas.setText(QStringLiteral("callname"), entry.text(QStringLiteral("call_name")));
    vHtMeas.setText(QStringLiteral("breed"), entry.text(QStringLiteral("breed")));
    vHtMeas.setText(QStringLiteral("memdog"), entry.text(QStringLiteral("mem_dog_id")));
    vHtMeas.setText(QStringLiteral("pcard"), entry.text(QStringLiteral("pcard")).left(2));
    vHtMeas.setText(QStringLiteral("entered"), enteredDays(entry, numDays));
    vHtMeas.post();
}

QList<QList<WorkerColumn>> workerColumns(const xbase::RecordView& showDatesRow)
{
    // The abbreviation is picked by the class's position in showDatesClassOrder, not by its code.
    static const QStringList abbreviations{QStringLiteral("Std"), QStringLiteral("Clr"), QStringLiteral("WC"),
                                           QStringLiteral("JP"),  QStringLiteral("Snk"), QStringLiteral("FH"),
                                           QStringLiteral("Jum")};
    QList<QList<WorkerColumn>> days;
    // num_days is bounded to 1..kTrialDays, so at least one day list is always returned.
    const int numDays = qBound(1, int(showDatesRow.toInt(QStringLiteral("num_days"))), data::kTrialDays);
    for (int d = 1; d <= numDays; ++d) {
        QList<WorkerColumn> columns;
        const QList<data::TrialClass>& order = data::showDatesClassOrder();
        for (qsizetype i = 0; i < order.size(); ++i)
            if (showDatesRow.toInt(QStringLiteral("d%1_%2").arg(d).arg(order[i].code)) > 0)
                columns.append({abbreviations.at(i), data::entryLevelField(d, order[i])});
        days << columns;
    }
    return days;
}

void appendWorkerRow(xbase::Table& vWorker1, const xbase::RecordView& entry, const QList<QList<WorkerColumn>>& columns)
{
    vWorker1.append();
    vWorker1.setRawText(QStringLiteral("first"), entry.text(QStringLiteral("first")));
    // The last name is cut to 20 characters.
    vWorker1.setRawText(QStringLiteral("last"), entry.text(QStringLiteral("last")).left(20));
    vWorker1.setRawText(QStringLiteral("arm"), entry.text(QStringLiteral("armband")));
    vWorker1.setText(QStringLiteral("jmpht"), categoryHeightField(entry));
    // Only the days and columns in the list are written, at most kWorkerColumns per day. Each
    // holds the first character of the entry's level for that class.
    for (qsizetype d = 0; d < columns.size(); ++d)
        for (qsizetype k = 0; k < columns[d].size() && k < kWorkerColumns; ++k) {
            const QString p = QStringLiteral("d%1c%2").arg(d + 1).arg(k + 1);
            vWorker1.setText(p + QStringLiteral("_nam"), columns[d][k].abbreviation);
            vWorker1.setRawText(p, entry.text(columns[d][k].levelField).left(1));
        }
    vWorker1.post();
}

} // namespace print
