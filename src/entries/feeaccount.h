#pragma once

#include "entries/fees.h"
#include "entries/feetables.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TDmod;

// One owner's money in the trial: every entry with what it costs, the payments and refunds,
// and what is still owed. No window: the fees window, the reports and the confirmation slips
// read the same account.
//
// Scratches. Until entries close (the schedule's late-fee date has passed) every change of an
// entry changes what it costs. The first time the trial is opened after that date the runs of
// every entry that is not deleted are kept in the Booked table (bookAtClosing). From then on a
// run unticked, or an entry deleted, is still due: a dog pays for the runs it has now or had at
// closing, whichever is more on each day. What the schedule would give back for those runs is
// shown as scratchRefund and taken off what is due only when refunds are recorded (up to that
// amount); nothing is booked by itself.
//
// Late entries. The entries file keeps no date of arrival: a dog entered after closing (not
// in the closing rows) is late, unless the secretary unticks it (an entry posted in time and
// typed in later); the tick is kept in Booked too.
namespace fees {

// One dog as the tables know it.
struct EntrySource
{
    QString memDogId;
    QString callName;
    bool deleted = false;              // marked deleted in the entries file
    EntryRuns now;                     // ticked now (no runs when deleted), chosen categories
    std::optional<EntryRuns> booked;   // its runs when entries closed
    bool late = false;                 // pays the late fee
};

struct EntryLine
{
    QString memDogId;
    QString callName;
    bool deleted = false;
    EntryRuns now;          // ticked now
    EntryRuns charged;      // what is due: now, and on each day at least the runs booked at closing
    bool booked = false;    // it was entered when entries closed
    bool late = false;
    EntryFee fee;           // of charged
    Cents scratchRefund = 0;   // what the schedule would give back for the scratched runs
    int runCount() const;      // runs charged, DOS ones included
};

struct OwnerAccount
{
    QString memberId;       // "nnnnn"
    QString owner;          // "First Last" as entered
    QString first, last;
    QString email, phone;
    QList<EntryLine> entries;     // by dog id
    QList<Payment> payments;      // as recorded
    Cents charged = 0;            // every entry's fee, scratched runs included
    Cents scratchRefund = 0;      // the schedule's refund for every scratched run (shown, never booked)
    Cents waived = 0;             // scratched runs settled by refunds recorded
    Cents paid = 0;               // payments received
    Cents refunded = 0;           // refunds given, as a positive amount
    Cents due() const { return charged - waived; }
    Cents balance() const { return due() - paid + refunded; }   // below zero: a credit
    bool owes() const { return balance() > 0; }
};

// The account from values already read (tested without tables).
OwnerAccount makeAccount(const Schedule& schedule, const QList<Discount>& discounts, const QString& memberId,
                         const QList<EntrySource>& entries, const QList<Payment>& payments);

// The account of one member of the open trial: entries file (deleted rows included), the
// fee tables and the payments. Opens the trial's fee tables as needed.
OwnerAccount ownerAccount(TDmod& dmod, const QString& memberId);
// Every owner with entries (live, or charged since closing) or payments, in name order.
QList<OwnerAccount> trialAccounts(TDmod& dmod);

// The member number of a dog id ("00012-01" -> "00012").
QString memberOf(const QString& memDogId);

// Whether the runs at closing have been kept for the open trial.
bool closingBooked(TDmod& dmod);
// Keeps the runs of every entry that is not deleted when today is after the schedule's
// late-fee date and that has not been done yet. Returns whether it was done now. A run
// cut short (a killed program) leaves no marker and is done again in full.
bool bookAtClosing(TDmod& dmod, const QDate& today = QDate::currentDate());
// The secretary's late tick of a dog, kept in Booked (its closing row, or a row of its own).
void setLate(TDmod& dmod, const QString& memDogId, bool late);

} // namespace fees
