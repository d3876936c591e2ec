#pragma once

#include "entries/fees.h"
#include "platform/xbase/table.h"

#include <QDate>
#include <QString>

// The fee tables of a trial read into the values fees.h works with, and payments written.
// Tables are opened by the caller (TDmod); reads scan and leave the cursor where it was.
namespace fees {

// Calls f with each row of a fee table in natural order, rows marked deleted only when asked;
// a table that is not open has none. A cursor of its own leaves the table where it was.
template <typename F>
void eachRow(const xbase::Table& table, bool withDeleted, F&& f)
{
    if (!table.isOpen())
        return;
    xbase::ScanCursor scan = table.scan();
    scan.setCurrentTag(QString());
    for (bool more = scan.first(); more && !scan.eof(); more = scan.next()) {
        if (withDeleted || !scan.isDeleted())
            f(scan);
    }
}

// The first row of the schedule; an empty table charges nothing.
Schedule readSchedule(const xbase::Table& feeSched);
// Runs per day a day may take; 0 (blank) is no limit.
int readRunLimit(const xbase::Table& feeSched);
QList<Discount> readDiscounts(const xbase::Table& discounts);

// The runs of an entries record (run 1 and run 2 boxes, DOS boxes, FEO) with the discount
// categories chosen for the dog in entDisc; received is when the entry came in.
EntryRuns readEntryRuns(const xbase::RecordView& entry, const xbase::Table& entDisc, const QDate& received = {});

struct Payment
{
    QString memberId;
    QString owner;
    QDate date;
    Cents amount = 0;      // a refund is negative
    QString method;        // CHECK, CASH, CARD, ONLINE, OTHER
    QString checkNo;
    QString note;
    QString reason;        // why a refund was given
    quint32 recNo = 0;     // its row in the table, 0 when not read from one
};
// Every payment and refund of the member, in the table's natural order.
QList<Payment> readPayments(const xbase::Table& payments, const QString& memberId);
QList<Cents> amounts(const QList<Payment>& payments);
// Appends the payment as a new row, written through to the disk at once.
void appendPayment(xbase::Table& payments, const Payment& payment);

} // namespace fees
