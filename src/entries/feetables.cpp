/*
 * Reads a trial's fee schedule, run limit, discounts, an entry's run counts and a member's
 * payments out of xbase tables into the plain values of the fees namespace, and appends new
 * payment rows. Every reader goes through eachRow, so it skips deleted rows and sees nothing when
 * a table is not open. The schedule and the run limit come from the first non-deleted row only,
 * and an entry's discounts are matched to it by mem_dog_id. appendPayment is the only writer; it
 * either posts a complete row or cancels it.
 */
#include "entries/feetables.h"

#include "entries/form/entrylogic.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

namespace fees {

Schedule readSchedule(const xbase::Table& feeSched)
{
    Schedule s;
    bool read = false;
    // The read flag lets only the first non-deleted row count; later rows are still scanned but
    // ignored. With no rows, every field keeps its default.
    eachRow(feeSched, false, [&](const xbase::RecordView& r) {
        if (read)
            return;
        read = true;
        s.firstRun = r.toInt("first_run");
        s.moreRun = r.toInt("more_run");
        s.feoRun = r.toInt("feo_run");
        s.dosRun = r.toInt("dos_run");
        s.lateFee = r.toInt("late_fee");
        s.lateDate = r.toDate("late_date");
    });
    return s;
}

int readRunLimit(const xbase::Table& feeSched)
{
    int limit = 0;
    bool read = false;
    eachRow(feeSched, false, [&](const xbase::RecordView& r) {
        // Same first-row rule as readSchedule; an empty table leaves 0, which callers read as no
        // limit.
        if (!read)
            limit = int(r.toInt("run_limit"));
        read = true;
    });
    return limit;
}

QList<Discount> readDiscounts(const xbase::Table& discounts)
{
    QList<Discount> out;
    eachRow(discounts, false, [&](const xbase::RecordView& r) {
        out.push_back({r.trimmed("disc_name"), r.toInt("amount"), int(r.toInt("percent")), r.toBool("per_run"),
                       r.toBool("second_dog")});
    });
    return out;
}

EntryRuns readEntryRuns(const xbase::RecordView& entry, const xbase::Table& entDisc, const QDate& received)
{
    EntryRuns e;
    e.memDogId = entry.trimmed("mem_dog_id");
    e.feo = entry.toBool("feo");
    e.received = received;
    for (int day = 1; day <= entry::kDays; ++day) {
        for (int row = 1; row <= entry::kClasses; ++row) {
            for (int kind = 1; kind <= entry::kRunBoxes; ++kind) {
                // A fieldNumber of 0 means the record has no such box, so a box that is missing
                // from the record is skipped rather than read.
                const int field = entry.fieldNumber(entry::runField(day, row, kind));
                if (field == 0 || !entry.toBool(field))
                    continue;
                // Only the last box kind of each class row counts as day-of-show; every lower kind
                // adds to the ordinary runs of that day. Days are 1-based here and 0-based in the
                // arrays.
                if (kind == entry::kRunBoxes)
                    ++e.dos[day - 1];
                else
                    ++e.runs[day - 1];
            }
        }
    }
    eachRow(entDisc, false, [&](const xbase::RecordView& r) {
        // Discounts belong to the dog rather than to the entry row: every entDisc row with the
        // same trimmed mem_dog_id adds its category, duplicates included.
        if (r.trimmed("mem_dog_id") == e.memDogId)
            e.discounts.push_back(r.trimmed("disc_name"));
    });
    return e;
}

QList<Payment> readPayments(const xbase::Table& payments, const QString& memberId)
{
    QList<Payment> out;
    eachRow(payments, false, [&](const xbase::RecordView& r) {
        // Both ids are trimmed, so padding in the table still matches; the comparison is
        // case-sensitive.
        if (r.trimmed("member_id") != memberId.trimmed())
            return;
        // recNo records the row the payment came from.
        out.push_back({r.trimmed("member_id"), r.trimmed("owner"), r.toDate("pay_date"), r.toInt("amount"),
                       r.trimmed("method"), r.trimmed("check_no"), r.trimmed("note"), r.trimmed("reason"), r.recNo()});
    });
    return out;
}

QList<Cents> amounts(const QList<Payment>& payments)
{
    QList<Cents> out;
    for (const Payment& p : payments)
        out.push_back(p.amount);
    return out;
}

void appendPayment(xbase::Table& payments, const Payment& p)
{
    // append opens a new row that becomes part of the table only when post succeeds.
    payments.append();
    try {
        payments.setText("member_id", p.memberId);
        payments.setText("owner", p.owner);
        payments.setDate("pay_date", p.date);
        payments.setInt("amount", p.amount);
        payments.setText("method", p.method);
        payments.setText("check_no", p.checkNo);
        payments.setText("note", p.note);
        payments.setText("reason", p.reason);
        // A failed post is turned into an exception, so the catch below cancels the row just as it
        // does when a setter fails.
        if (!payments.post())
            throw xbase::Error(QStringLiteral("The payment could not be saved."));
    } catch (...) {
        // Nothing half-written: the row is dropped when any field could not be set.
        payments.cancel();
        // The row is cancelled first, then the original error is rethrown so the caller still sees
        // it.
        throw;
    }
}

} // namespace fees
