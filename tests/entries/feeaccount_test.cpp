/*
 * Checks what an owner owes for a trial. makeAccount combines the fee schedule, discounts, entries
 * (their runs now and their runs kept at closing), and payments into charged, scratchRefund, due
 * and balance. The fixture tests run the same accounting against the dmod tables. bookAtClosing
 * keeps the runs once, on the first call on or after the day following the late date; after that,
 * scratches stay due until a refund payment is recorded. A closing left without its marker is
 * redone in full.
 */
#include "entries/feeaccount.h"

#include "entries/form/entrylogic.h"
#include "entriesfixture.h"

#include <gtest/gtest.h>

using fees::Cents;
using fees::Discount;
using fees::EntryRuns;
using fees::EntrySource;
using fees::Payment;
using fees::Schedule;

namespace {

// 25.00 a first run, 20.00 a further one, late fee 5.00 after Nov 30.
const Schedule kSchedule{2500, 2000, 1000, 3000, 500, QDate(2026, 11, 30)};
// A fixed discount of 300 cents: two dogs at one run each are charged 2500 + 2500 - 300 = 4700.
const Discount kSecondDog{"Second dog", 300, 0, false, true};

EntryRuns runs(const QString& id, std::array<int, 4> perDay, std::array<int, 4> dos = {})
{
    // Only the ID and the per-day run counts vary; every other field is left false or empty.
    return {id, perDay, dos, false, {}, {}};
}

// A dog: ticked now, and (when given) its runs at closing.
EntrySource dog(const QString& id, std::array<int, 4> now, std::optional<std::array<int, 4>> booked = {},
                bool deleted = false, bool late = false)
{
    EntrySource s;
    s.memDogId = id;
    s.deleted = deleted;
    // A deleted dog has no runs now, whatever is passed in; booked is set only when closing runs
    // are given.
    s.now = runs(id, deleted ? std::array<int, 4>{} : now);
    if (booked)
        s.booked = runs(id, *booked);
    s.late = late;
    return s;
}

Payment pay(Cents amount)
{
    // A negative amount is recorded as a CHECK, and any other amount as CASH.
    return {"00012", "Ann Lee", QDate(2026, 12, 1), amount, amount < 0 ? "CHECK" : "CASH", {}, {}, {}};
}

} // namespace

// What an owner owes: scratched runs still due until a refund is recorded, the schedule's refund
// shown beside them, late entries, payments, refunds and credits.
TEST(FeeAccount, ScratchedRunsStayDueUntilARefundIsRecorded)
{
    struct Case
    {
        const char* name;
        QList<EntrySource> entries;
        QList<Cents> payments;
        Cents charged, scratchRefund, due, balance;
    };
    // A first run costs 2500 and a further run that day 2000: {2,0,0,0} charges 4500. When closing
    // kept {2} but now only {1} is ticked, charged stays 4500, and the 2000 scratch is due until a
    // -2000 refund brings due to 2500. Balance is due less net payments: 2500 - (4500 - 2000) = 0.
    // Runs added after closing, {1,2}, charge 2500 + 2500 + 2000 = 7000. A late entry that is
    // scratched still pays its 500: 5000 + 500 = 5500.
    const Case cases[] = {
        {"nothing paid", {dog("00012-01", {2, 0, 0, 0})}, {}, 4500, 0, 4500, 4500},
        {"paid in full", {dog("00012-01", {2, 0, 0, 0})}, {4500}, 4500, 0, 4500, 0},
        {"partial payment", {dog("00012-01", {2, 0, 0, 0})}, {2000}, 4500, 0, 4500, 2500},
        {"overpayment is a credit", {dog("00012-01", {1, 0, 0, 0})}, {3000}, 2500, 0, 2500, -500},
        {"credit paid back", {dog("00012-01", {1, 0, 0, 0})}, {3000, -500}, 2500, 0, 2500, 0},
        {"run unticked before closing costs nothing", {dog("00012-01", {1, 0, 0, 0})}, {4500}, 2500, 0, 2500, -2000},
        {"run unticked after closing is still due", {dog("00012-01", {1, 0, 0, 0}, {{2, 0, 0, 0}})}, {4500},
         4500, 2000, 4500, 0},
        {"its refund recorded settles it", {dog("00012-01", {1, 0, 0, 0}, {{2, 0, 0, 0}})}, {4500, -2000},
         4500, 2000, 2500, 0},
        {"a refund beyond the scratch is paid back credit", {dog("00012-01", {1, 0, 0, 0}, {{2, 0, 0, 0}})},
         {5000, -2500}, 4500, 2000, 2500, 0},
        {"entry deleted after closing is still due", {dog("00012-01", {}, {{1, 1, 0, 0}}, true)}, {}, 5000, 5000,
         5000, 5000},
        {"entry deleted before closing costs nothing", {dog("00012-01", {}, {}, true)}, {2500}, 0, 0, 0, -2500},
        {"a run moved to another class of the day is no scratch", {dog("00012-01", {1, 1, 0, 0}, {{1, 1, 0, 0}})},
         {}, 5000, 0, 5000, 5000},
        {"runs added after closing are due too", {dog("00012-01", {1, 2, 0, 0}, {{1, 1, 0, 0}})}, {}, 7000, 0,
         7000, 7000},
        {"late entry pays the late fee", {dog("00012-01", {1, 0, 0, 0}, {}, false, true)}, {}, 3000, 0, 3000, 3000},
        {"late entry scratched: the late fee is never given back", {dog("00012-01", {0, 1, 0, 0}, {{1, 1, 0, 0}}, false, true)}, {}, 5500, 2500,
         5500, 5500},
        {"second dog: the first is the lowest id that pays",
         {dog("00012-01", {}, {}, true), dog("00012-03", {1, 0, 0, 0}), dog("00012-02", {1, 0, 0, 0})}, {}, 4700,
         0, 4700, 4700},
        {"second dog deleted after closing keeps its discount",
         {dog("00012-01", {1, 0, 0, 0}, {{1, 0, 0, 0}}), dog("00012-02", {}, {{1, 0, 0, 0}}, true)}, {}, 4700, 2200,
         4700, 4700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Payment> payments;
        for (Cents p : c.payments)
            payments.push_back(pay(p));
        const fees::OwnerAccount a = fees::makeAccount(kSchedule, {kSecondDog}, "00012", c.entries, payments);
        EXPECT_EQ(a.charged, c.charged);
        EXPECT_EQ(a.scratchRefund, c.scratchRefund);
        EXPECT_EQ(a.due(), c.due);
        EXPECT_EQ(a.balance(), c.balance);
        // owes() is true only for a positive balance; a credit, where the balance is negative,
        // does not owe.
        EXPECT_EQ(a.owes(), c.balance > 0);
        EXPECT_EQ(a.entries.size(), c.entries.size());
    }
}

namespace {

class FeeAccountTest : public EntriesFixture
{
protected:
    FeeAccountTest()
    {
        // Opens trial 12 on entries() with a fee schedule for member 00012: 2500 for the first
        // run, 2000 for each more run, a late fee of 500, and the late date.
        dmod->Trial().open(12, entries().path(), QStringLiteral("06/05/2004"));
        dmod->OpenFeeSched(QStringLiteral("00012"));
        xbase::Table& s = dmod->FeeSched;
        s.append();
        s.setInt("first_run", 2500);
        s.setInt("more_run", 2000);
        s.setInt("late_fee", 500);
        s.setDate("late_date", QDate(2026, 11, 30));
        EXPECT_TRUE(s.post());
    }

    // A dog with run 1 ticked on the given days (Standard, then Jumpers for a second run).
    quint32 enter(const QString& id, const QString& first, const QString& last, std::array<int, 4> perDay)
    {
        xbase::Table& t = entries();
        t.append();
        t.setText("mem_dog_id", id);
        t.setText("first", first);
        t.setText("last", last);
        t.setText("email", first.toLower() + "@example.org");
        // Days run from 1 to 4 while perDay is indexed from 0; each count ticks runs 1 up to that
        // count on the day.
        for (int day = 1; day <= 4; ++day) {
            for (int run = 0; run < perDay[day - 1]; ++run)
                t.setBool(entry::runField(day, run + 1, 1), true);
        }
        EXPECT_TRUE(t.post());
        return t.recNo();
    }

    void untick(quint32 rec, int day, int row)
    {
        entries().go(rec);
        entries().edit();
        entries().setBool(entry::runField(day, row, 1), false);
        ASSERT_TRUE(entries().post());
    }
};

} // namespace

TEST_F(FeeAccountTest, ClosingKeepsTheRunsSoScratchesAfterItStayDue)
{
    const quint32 ann1 = enter("00012-01", "Ann", "Lee", {2, 0, 0, 0});
    const quint32 ann2 = enter("00012-02", "Ann", "Lee", {1, 0, 0, 0});
    enter("00007-01", "Bob", "Abel", {1, 0, 0, 0});
    dmod->OpenPayments(QStringLiteral("00012"));
    fees::appendPayment(dmod->Payments, {"00044", "Cy Zed", QDate(2026, 11, 1), 1000, "CASH", {}, {}, {}});

    // Before closing an unticked run is simply not entered.
    EXPECT_FALSE(fees::bookAtClosing(*dmod, QDate(2026, 11, 30)));
    EXPECT_FALSE(fees::closingBooked(*dmod));
    untick(ann1, 1, 2);
    // Before closing, an unticked run simply drops out: 2500 for each of the two dogs gives 5000.
    EXPECT_EQ(fees::ownerAccount(*dmod, "00012").due(), 5000);
    untick(ann1, 1, 1);
    entries().go(ann1);
    entries().edit();
    entries().setBool(entry::runField(1, 1, 1), true);
    entries().setBool(entry::runField(1, 2, 1), true);
    ASSERT_TRUE(entries().post());

    // The first day after closing keeps the runs, once.
    EXPECT_TRUE(fees::bookAtClosing(*dmod, QDate(2026, 12, 1)));
    EXPECT_TRUE(fees::closingBooked(*dmod));
    EXPECT_FALSE(fees::bookAtClosing(*dmod, QDate(2026, 12, 2)));

    untick(ann1, 1, 2);
    entries().go(ann2);
    entries().setDeleted(true);
    fees::OwnerAccount ann = fees::ownerAccount(*dmod, "00012");
    EXPECT_EQ(ann.owner, "Ann Lee");
    EXPECT_EQ(ann.email, "ann@example.org");
    ASSERT_EQ(ann.entries.size(), 2);
    EXPECT_TRUE(ann.entries[1].deleted);
    // Charged stays at the kept runs: 4500 for the first dog and 2500 for the deleted second. The
    // scratches come to 2000 + 2500 = 4500.
    EXPECT_EQ(ann.charged, 7000);
    EXPECT_EQ(ann.scratchRefund, 4500);
    EXPECT_EQ(ann.balance(), 7000);

    fees::appendPayment(dmod->Payments, {"00012", "Ann Lee", QDate(2026, 12, 2), -2000, "CHECK", "101", {}, "scratched"});
    ann = fees::ownerAccount(*dmod, "00012");
    EXPECT_EQ(ann.due(), 5000);
    // The refund lowers due to 7000 - 2000 = 5000. There are no other payments for 00012, so the
    // balance is 5000 - (-2000) = 7000.
    EXPECT_EQ(ann.balance(), 7000);   // 50.00 due, 20.00 given back

    // Entered after closing: late, unless the secretary unticks it.
    enter("00012-03", "Ann", "Lee", {1, 0, 0, 0});
    // An entry made after closing is late and pays 2500 + 500 = 3000; setLate can turn that off,
    // or turn it on for an older entry.
    EXPECT_TRUE(fees::ownerAccount(*dmod, "00012").entries[2].late);
    EXPECT_EQ(fees::ownerAccount(*dmod, "00012").entries[2].fee.total(), 3000);
    fees::setLate(*dmod, "00012-03", false);
    EXPECT_FALSE(fees::ownerAccount(*dmod, "00012").entries[2].late);
    fees::setLate(*dmod, "00012-01", true);
    EXPECT_TRUE(fees::ownerAccount(*dmod, "00012").entries[0].late);

    // Every owner with entries or payments, by name; the payment alone gives the name.
    const QList<fees::OwnerAccount> all = fees::trialAccounts(*dmod);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].owner, "Bob Abel");
    EXPECT_EQ(all[1].owner, "Ann Lee");
    EXPECT_EQ(all[2].owner, "Cy Zed");
    EXPECT_EQ(all[2].balance(), -1000);
}

TEST_F(FeeAccountTest, AClosingCutShortIsTakenAgainInFull)
{
    enter("00012-01", "Ann", "Lee", {1, 0, 0, 0});
    dmod->OpenBooked(QStringLiteral("00012"));
    xbase::Table& b = dmod->Booked;
    // A closing row posted without the closing marker; the test expects it to be ignored until
    // closing is taken again.
    b.append();   // a closing row without its marker, as a killed program leaves it
    b.setText("mem_dog_id", "00099-01");
    b.setInt("runs1", 3);
    b.setBool("closing", true);
    ASSERT_TRUE(b.post());
    EXPECT_FALSE(fees::closingBooked(*dmod));
    // Without the marker the partial row does not count, so dog 00099-01 adds no owner.
    EXPECT_TRUE(fees::trialAccounts(*dmod).size() == 1);

    EXPECT_TRUE(fees::bookAtClosing(*dmod, QDate(2026, 12, 1)));
    const QList<fees::OwnerAccount> all = fees::trialAccounts(*dmod);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].memberId, "00012");
    // The redo keeps only the real entry at 2500; the stray row's three runs are not charged.
    EXPECT_EQ(all[0].charged, 2500);
}
