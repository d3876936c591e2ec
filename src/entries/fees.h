#pragma once

#include "data/trialclasses.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The money of a trial: what an entry costs, what an owner owes and has paid. All amounts
// are whole cents; percentages are rounded to the cent half up, once per entry or once per
// run as the category says. No window and no table: callers read the rows and pass them.
namespace fees {

using Cents = qint64;

struct Schedule
{
    Cents firstRun = 0;    // the first run of a day
    Cents moreRun = 0;     // each further run that day
    Cents feoRun = 0;      // every run of an FEO entry
    Cents dosRun = 0;      // every day-of-show run
    Cents lateFee = 0;     // once per entry received after lateDate
    QDate lateDate;        // invalid: no late fee
};

struct Discount
{
    QString name;
    Cents amount = 0;       // taken off ...
    int percent = 0;        // ... or this share of the run fees (0-100)
    bool perRun = false;    // once per run instead of once per entry
    bool secondDog = false; // applies by itself to an owner's entries after the first
};

// What one entry asks for: runs ticked per day (run 1 and run 2 boxes) and DOS boxes.
struct EntryRuns
{
    QString memDogId;                        // "nnnnn-nn"
    std::array<int, data::kTrialDays> runs{};
    std::array<int, data::kTrialDays> dos{};
    bool feo = false;
    QDate received;                          // invalid: not late
    QStringList discounts;                   // category names chosen on the entry
};

struct EntryFee
{
    Cents runFees = 0;      // before discounts
    Cents discount = 0;     // taken off (never more than runFees)
    Cents lateFee = 0;
    QStringList applied;    // names of the categories that took something off
    Cents total() const { return runFees - discount + lateFee; }
};

// What kind of price a run is charged at.
enum class RunKind { First, More, Feo, Dos };
constexpr int kRunKinds = 4;

struct RunCharge
{
    int day = 1;          // 1-based trial day
    RunKind kind = RunKind::First;
    Cents price = 0;
};
// Every run the entry asks for with its price, day by day (an FEO entry pays the FEO
// price for its day-of-show runs too).
QList<RunCharge> runCharges(const Schedule& schedule, const EntryRuns& entry);

// Percent of an amount in cents, rounded half up (away from zero).
Cents percentOf(Cents amount, int percent);

// The fee of one entry. secondDog says it is not the owner's first entry; categories the
// entry names that are not in discounts are ignored.
EntryFee entryFee(const Schedule& schedule, const QList<Discount>& discounts, const EntryRuns& entry,
                  bool secondDog = false);

// The owner's entries (any order): the first by dog id pays without second-dog discounts.
QList<EntryFee> ownerFees(const Schedule& schedule, const QList<Discount>& discounts,
                          const QList<EntryRuns>& entries);

// What the schedule would give back when an entry goes from `entered` to `now` (runs
// unticked, or every run when the entry is deleted): the difference of the run fees after
// discounts; a late fee is never given back. Shown to the secretary, never booked by itself.
Cents scratchRefund(const Schedule& schedule, const QList<Discount>& discounts, const EntryRuns& entered,
                    const EntryRuns& now, bool secondDog = false);

struct Balance
{
    Cents due = 0;
    Cents paid = 0;        // payments received
    Cents refunded = 0;    // refunds given, as a positive amount
    Cents balance() const { return due - paid + refunded; }   // below zero: a credit
};
// A refund is a payment with a negative amount.
Balance ownerBalance(const QList<EntryFee>& fees, const QList<Cents>& payments);

// "1,234.56", "-5.50": dollars and cents for showing money.
QString formatCents(Cents amount);
// "18.33", "$18.3", "1,234", "-5.50" -> cents; nothing for anything else (letters, three
// decimals, an empty text).
std::optional<Cents> parseCents(const QString& text);

} // namespace fees
