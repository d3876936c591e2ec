#pragma once

#include "entries/fees.h"
#include "entries/feetables.h"
#include "platform/printing/report.h"

#include <QDate>
#include <QList>
#include <QString>

// The treasurer's reports of a trial's money: the fees summary, the balances due and the
// payments journal. Plain rows built from the fee values; the layouts draw them.
namespace print {

// One owner's account as the reports show it.
struct OwnerMoney
{
    QString memberId;
    QString first;
    QString last;
    QString email;
    QString phone;
    fees::Balance balance;

    QString name() const { return (first.trimmed() + QLatin1Char(' ') + last.trimmed()).trimmed(); }
};

// Runs of one day charged at one kind of price.
struct RunTotal
{
    int day = 1;
    fees::RunKind kind = fees::RunKind::First;
    int runs = 0;
    fees::Cents amount = 0;
};

struct CountedAmount
{
    QString name;
    int count = 0;
    fees::Cents amount = 0;
};

struct FeesSummary
{
    QList<RunTotal> runs;               // day by day, kinds in order; kinds without a run left out
    QList<CountedAmount> discounts;     // per category: entries it was given to and the amount
    CountedAmount lateFees;             // late entries
    QList<CountedAmount> received;      // payments per method, in method order; unused methods left out
    CountedAmount refunds;              // given back, as a positive amount
    fees::Cents due = 0;                // every owner's fees
    fees::Cents paid = 0;
    fees::Cents refunded = 0;
    CountedAmount outstanding;          // owners who owe and what they owe
    CountedAmount credits;              // owners in credit and how much
};

// The entries (any order; an owner's second dog gets the second-dog categories as the
// fee logic says), every payment and refund, and every owner's account.
FeesSummary summariseFees(const fees::Schedule& schedule, const QList<fees::Discount>& discounts,
                          const QList<fees::EntryRuns>& entries, const QList<fees::Payment>& payments,
                          const QList<OwnerMoney>& owners);

// "Check", "Cash" ... for a stored method (CHECK, CASH, CARD, ONLINE, OTHER).
QString paymentMethodName(const QString& method);
// "First runs of the day", "Further runs", "FEO runs", "Day-of-show runs".
QString runKindName(fees::RunKind kind);

// The owners who owe money, by last name, first name and member number.
QList<OwnerMoney> balancesDue(const QList<OwnerMoney>& owners);
// Payments and refunds by date; those of one date keep the order they were booked in.
QList<fees::Payment> journalOrder(const QList<fees::Payment>& payments);

// The texts at the top and bottom of every page of the three reports.
struct FeeReportTexts
{
    QString club;
    QString dates;        // "June 5, 2004 thru June 7, 2004"
    QDate firstDate;      // day 1 of the trial, for the day captions
    QString printed;      // "Printed 12/13/2026"
};

// Each report's rows and layout (the rows in the order given).
ReportData feesSummaryRows(const FeesSummary& summary, const QDate& firstDate);
ReportLayout feesSummaryLayout(const FeeReportTexts& texts);

ReportData balancesDueRows(const QList<OwnerMoney>& owing);
ReportLayout balancesDueLayout(const FeeReportTexts& texts, const QList<OwnerMoney>& owing);

ReportData paymentsJournalRows(const QList<fees::Payment>& payments);
ReportLayout paymentsJournalLayout(const FeeReportTexts& texts, const QList<fees::Payment>& payments);

// The balance line that ends a confirmation slip.
QString balanceLineText(const fees::Balance& balance);

} // namespace print
