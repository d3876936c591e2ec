#pragma once

#include "entries/fees.h"
#include "entries/feetables.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace xbase {
class Table;
}

// What the secretary types in the fee windows, checked and written. A check returns the value
// or the message that says what is wrong; nothing is written until a check has passed.
namespace fees {

// Dates are typed and shown MM/DD/YYYY.
QString formatDate(const QDate& date);
std::optional<QDate> parseDate(const QString& text);

// The methods a payment is made by: shown "Check", stored "CHECK".
const QStringList& paymentMethods();
QString methodCaption(const QString& stored);

struct PaymentInput
{
    QString date;
    QString amount;          // as typed; a refund is typed as the money given back
    bool refund = false;
    QString method;          // a caption of paymentMethods()
    QString checkNo;
    QString note;
    QString reason;          // why a refund is given
};
std::variant<Payment, QString> checkPayment(const PaymentInput& input, const QString& memberId,
                                            const QString& owner);

// An edit keeps the old row (marked deleted) and adds the corrected one; a delete marks the
// row deleted. Rows are never overwritten, so the file keeps every version.
void replacePayment(xbase::Table& payments, quint32 recNo, const Payment& payment);
void deletePayment(xbase::Table& payments, quint32 recNo);

struct ScheduleInput
{
    QString firstRun, moreRun, feoRun, dosRun, lateFee, lateDate;
    QString runLimit;        // blank: no limit
};
struct ScheduleRow
{
    Schedule schedule;
    int runLimit = 0;
};
ScheduleInput scheduleText(const Schedule& schedule, int runLimit);
std::variant<ScheduleRow, QString> checkSchedule(const ScheduleInput& input);
// Writes the one row of the schedule (the first row, or a new one).
void writeSchedule(xbase::Table& feeSched, const ScheduleRow& row);

struct DiscountInput
{
    QString name;
    QString amount;          // blank when a percent is given
    QString percent;
    bool perRun = false;
    bool secondDog = false;
};
// others: the names of the other categories (a name is used once).
std::variant<Discount, QString> checkDiscount(const DiscountInput& input, const QStringList& others);

struct DiscountRow
{
    quint32 recNo = 0;
    Discount discount;
};
QList<DiscountRow> readDiscountRows(const xbase::Table& discounts);
void appendDiscount(xbase::Table& discounts, const Discount& discount);
// A new name follows into the entries that chose the category.
void replaceDiscount(xbase::Table& discounts, xbase::Table& entDisc, quint32 recNo, const Discount& discount);
// The category and its choices on the entries.
void deleteDiscount(xbase::Table& discounts, xbase::Table& entDisc, quint32 recNo);
// How many dogs chose the category.
int discountUses(const xbase::Table& entDisc, const QString& name);

// Ticks or unticks a category on a dog.
void setEntryDiscount(xbase::Table& entDisc, const QString& memDogId, const QString& name, bool chosen);

} // namespace fees
