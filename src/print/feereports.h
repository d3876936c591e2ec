#pragma once

#include "entries/feeaccount.h"
#include "platform/printing/report.h"

#include <QDate>
#include <QList>
#include <QString>

// The treasurer's reports of a trial's money: the fees summary, the balances due and the
// payments journal. Plain rows built from the fee values; the layouts draw them.
namespace print {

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
    QList<RunTotal> runs;               // runs charged (scratched ones included), day by day, kinds in
                                        // order; kinds without a run left out
    QList<CountedAmount> discounts;     // per category: entries it was given to and the amount
    CountedAmount lateFees;             // late entries
    QList<CountedAmount> received;      // payments per method, in method order; unused methods left out
    CountedAmount refunds;              // given back, as a positive amount
    fees::Cents waived = 0;             // scratched runs settled by refunds
    fees::Cents due = 0;                // every owner's fees
    fees::Cents paid = 0;
    fees::Cents refunded = 0;
    CountedAmount outstanding;          // owners who owe and what they owe
    CountedAmount credits;              // owners in credit and how much
};

// Every owner's account of the trial (the schedule and categories they were charged by).
FeesSummary summariseFees(const fees::Schedule& schedule, const QList<fees::Discount>& discounts,
                          const QList<fees::OwnerAccount>& accounts);

// "First runs of the day", "Further runs", "FEO runs", "Day-of-show runs".
QString runKindName(fees::RunKind kind);

// The owners who owe money, by last name, first name and member number.
QList<fees::OwnerAccount> balancesDue(const QList<fees::OwnerAccount>& accounts);
// Every payment and refund by date; those of one date keep the order they were booked in.
QList<fees::Payment> journalOrder(const QList<fees::Payment>& payments);
QList<fees::Payment> journalOrder(const QList<fees::OwnerAccount>& accounts);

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

ReportData balancesDueRows(const QList<fees::OwnerAccount>& owing);
ReportLayout balancesDueLayout(const FeeReportTexts& texts, const QList<fees::OwnerAccount>& owing);

ReportData paymentsJournalRows(const QList<fees::Payment>& payments);
ReportLayout paymentsJournalLayout(const FeeReportTexts& texts, const QList<fees::Payment>& payments);

// The balance line that ends a confirmation slip.
QString balanceLineText(const fees::Balance& balance);
QString balanceLineText(const fees::OwnerAccount& account);

} // namespace print
