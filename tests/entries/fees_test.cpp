/*
 * Table-driven checks of the fee arithmetic. fees::ownerFees and entryFee turn a schedule, the
 * discount categories and each dog's runs into a fee and its discount. ownerBalance nets those
 * fees against payments and refunds, and scratchRefund compares an entry before and after a
 * change. formatCents and parseCents convert between cents and dollar text. All money is whole
 * cents, so every expected number can be checked by hand from the schedule constants, and
 * SCOPED_TRACE names the case behind any failure.
 */
#include "entries/fees.h"

#include <gtest/gtest.h>

using fees::Cents;
using fees::Discount;
using fees::EntryRuns;
using fees::Schedule;

namespace {

// First run 25.00, each further run 20.00, FEO run 10.00, day-of-show run 30.00, and a late fee of
// 5.00 for entries received after 30 Nov 2026. The fields are in the same order that readSchedule
// fills them in the table test.
const Schedule kSchedule{2500, 2000, 1000, 3000, 500, QDate(2026, 11, 30)};
// Every run costs 18.33, so 10% of it leaves a fraction of a cent; the two "cents exact" cases use
// this to tell whole-entry rounding from per-run rounding.
const Schedule kEven{1833, 1833, 1833, 1833, 0, {}};

// A fixed 5.00 off the entry, taken once however many runs there are.
const Discount kMember{"Club member", 500, 0, false, false};
// 10% taken run by run: in the member-and-junior case it gives 2.50 + 2.00 + 2.50 = 7.00, which
// with the member's 5.00 makes the 12.00 discount.
const Discount kJunior{"Junior handler", 0, 10, true, false};
// The second-dog kind: its 3.00 is placed by ownerFees across an owner's entries, without the
// entry naming it in its discounts.
const Discount kSecondDog{"Second dog", 300, 0, false, true};
const Discount kTenPercent{"Ten percent", 0, 10, false, false};
const Discount kTenPerRun{"Ten percent a run", 0, 10, true, false};
// Larger than a one-run fee, to show the discount stops at the run fees: 25.00 + 5.00 late, less
// at most 25.00, leaves 5.00.
const Discount kThirtyOff{"Thirty off", 3000, 0, false, false};

// Takes the arguments in the order the cases vary them; the struct itself takes the received date
// before the discount names.
EntryRuns runs(const QString& id, std::array<int, 4> perDay, std::array<int, 4> dos = {}, bool feo = false,
               QStringList discounts = {}, QDate received = {})
{
    return {id, perDay, dos, feo, received, discounts};
}

} // namespace

// The fee cases of a trial, each an owner's entries and what each one costs.
TEST(Fees, EntryFeesFromTheScheduleRunsAndDiscounts)
{
    // All of one owner's entries go to ownerFees together, so owner-wide discounts such as the
    // second dog can be placed among them.
    struct Case
    {
        const char* name;
        Schedule schedule;
        QList<Discount> discounts;
        QList<EntryRuns> entries;
        QList<Cents> totals;      // per entry, in the order given
        QList<Cents> discounted;  // per entry
    };
    const QList<Discount> all{kMember, kJunior, kSecondDog};
    // Three runs over two days is 25 + 20 on day 1 and 25 on day 2. Each DOS box adds 30.00, even
    // on day 2 with no run, so 25 + 30 + 30 = 85.00. "junior handler" in lower case still matches
    // its category. The second-dog 3.00 lands on 00012-02 even though it is listed first.
    // Rounding: 10% of 54.99 is 5.499, taken as 5.50, while 10% of each 18.33 run is 18.33 × 0.1 =
    // 1.833, taken as 1.83, so three runs give 5.49.
    const Case cases[] = {
        {"one run", kSchedule, all, {runs("00012-01", {1, 0, 0, 0})}, {2500}, {0}},
        {"three runs over two days", kSchedule, all, {runs("00012-01", {2, 1, 0, 0})}, {7000}, {0}},
        {"FEO runs at their own price", kSchedule, all, {runs("00012-01", {2, 0, 0, 0}, {}, true)}, {2000}, {0}},
        {"day-of-show boxes", kSchedule, all, {runs("00012-01", {1, 0, 0, 0}, {1, 1, 0, 0})}, {8500}, {0}},
        {"member per entry and junior per run", kSchedule, all,
         {runs("00012-01", {2, 1, 0, 0}, {}, false, {"Club member", "junior handler"})}, {5800}, {1200}},
        {"discount not in the categories is ignored", kSchedule, all,
         {runs("00012-01", {1, 0, 0, 0}, {}, false, {"Gone"})}, {2500}, {0}},
        {"second dog of one owner", kSchedule, all,
         {runs("00012-02", {1, 0, 0, 0}), runs("00012-01", {1, 0, 0, 0})}, {2200, 2500}, {300, 0}},
        {"late entry after the late-fee date", kSchedule, all,
         {runs("00012-01", {1, 0, 0, 0}, {}, false, {}, QDate(2026, 12, 1))}, {3000}, {0}},
        {"entry on the late-fee date is not late", kSchedule, all,
         {runs("00012-01", {1, 0, 0, 0}, {}, false, {}, QDate(2026, 11, 30))}, {2500}, {0}},
        {"late fee is not discounted", kSchedule, {kThirtyOff},
         {runs("00012-01", {1, 0, 0, 0}, {}, false, {"Thirty off"}, QDate(2026, 12, 1))}, {500}, {2500}},
        {"cents exact: 10% of three runs at 18.33", kEven, {kTenPercent},
         {runs("00012-01", {3, 0, 0, 0}, {}, false, {"Ten percent"})}, {4949}, {550}},
        {"cents exact: 10% of each of three runs at 18.33", kEven, {kTenPerRun},
         {runs("00012-01", {3, 0, 0, 0}, {}, false, {"Ten percent a run"})}, {4950}, {549}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<fees::EntryFee> got = fees::ownerFees(c.schedule, c.discounts, c.entries);
        // ASSERT rather than EXPECT, because the loop below indexes got by the expected sizes.
        ASSERT_EQ(got.size(), c.totals.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].total(), c.totals[i]) << "entry " << i;
            EXPECT_EQ(got[i].discount, c.discounted[i]) << "entry " << i;
        }
    }
}

TEST(Fees, OwnerBalanceFromFeesPaymentsAndRefunds)
{
    // One 70.00 fee with no discounts, shared by every case so that only the payments vary.
    const QList<fees::EntryFee> due{fees::entryFee(kSchedule, {}, runs("00012-01", {2, 1, 0, 0}))};   // 70.00
    struct Case
    {
        const char* name;
        QList<Cents> payments;
        Cents paid, refunded, balance;
    };
    // Negative amounts are refunds. The payments 8000 then -1000 count as 80.00 paid and 10.00
    // refunded, and the balance is due − paid + refunded = 70 − 80 + 10 = 0. A negative balance is
    // a credit.
    const Case cases[] = {
        {"nothing paid", {}, 0, 0, 7000},
        {"paid in full", {7000}, 7000, 0, 0},
        {"partial payment", {4000}, 4000, 0, 3000},
        {"overpayment is a credit", {8000}, 8000, 0, -1000},
        {"credit refunded", {8000, -1000}, 8000, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fees::Balance b = fees::ownerBalance(due, c.payments);
        EXPECT_EQ(b.due, 7000);
        EXPECT_EQ(b.paid, c.paid);
        EXPECT_EQ(b.refunded, c.refunded);
        EXPECT_EQ(b.balance(), c.balance);
    }
}

TEST(Fees, ScratchRefundIsWhatTheScheduleWouldGiveBack)
{
    const QList<Discount> member{kMember};
    // Entered late with the member discount: 70.00 of runs + 5.00 late − 5.00 member = 70.00. Each
    // case's refund is measured against this.
    const EntryRuns entered = runs("00012-01", {2, 1, 0, 0}, {}, false, {"Club member"}, QDate(2026, 12, 1));
    struct Case
    {
        const char* name;
        EntryRuns now;
        Cents refund;
    };
    // Dropping the further run of day 1 gives back its 20.00, and dropping day 2 gives back 25.00.
    // A change that costs more gives 0, never a negative refund.
    const Case cases[] = {
        {"nothing scratched", entered, 0},
        {"the further run of day 1", runs("00012-01", {1, 1, 0, 0}, {}, false, {"Club member"}), 2000},
        {"day 2", runs("00012-01", {2, 0, 0, 0}, {}, false, {"Club member"}), 2500},
        // Deleted: every run back less the discount it had; the late fee stays.
        {"the whole entry", runs("00012-01", {0, 0, 0, 0}, {}, false, {"Club member"}), 7000 - 500},
        {"a run added is no refund", runs("00012-01", {2, 2, 0, 0}, {}, false, {"Club member"}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fees::scratchRefund(kSchedule, member, entered, c.now), c.refund);
    }
}

TEST(Fees, MoneyIsShownAndReadInDollarsAndCents)
{
    // Thousands are grouped with commas, and a negative amount keeps its sign before the digits.
    EXPECT_EQ(fees::formatCents(0), "0.00");
    EXPECT_EQ(fees::formatCents(5), "0.05");
    EXPECT_EQ(fees::formatCents(4949), "49.49");
    EXPECT_EQ(fees::formatCents(123456789), "1,234,567.89");
    EXPECT_EQ(fees::formatCents(-550), "-5.50");

    // Accepted: a leading $, surrounding spaces, comma groups of three, a bare point before the
    // cents, one decimal digit padded to cents, and a minus sign. Refused: empty text, more than
    // two decimals, a misplaced comma, stray letters, a lone $, and a trailing point with no
    // digits.
    const std::pair<const char*, std::optional<Cents>> reads[] = {
        {"18.33", 1833}, {"$18.3", 1830}, {" 18 ", 1800}, {"1,234", 123400}, {".50", 50},
        {"-5.50", -550}, {"0", 0},        {"", {}},       {"abc", {}},       {"18.333", {}},
        {"1,23", {}},    {"12a", {}},     {"$", {}},      {"18.", {}},
    };
    for (const auto& [text, cents] : reads)
        EXPECT_EQ(fees::parseCents(QString::fromLatin1(text)), cents) << text;
}
