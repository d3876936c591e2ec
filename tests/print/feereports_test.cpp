/*
 * Tests the fee reports, which turn owner accounts built from entries, discounts and payments into
 * a summary, a balances-due list, a payments journal and the balance line of a confirmation. The
 * helpers in the anonymous namespace build the fees inputs with defaults. makeAccount turns them
 * into an OwnerAccount, and summariseFees totals the accounts against the same schedule and
 * discount list. Each *Rows function then formats a result as a ReportData table of text cells, so
 * every test checks both the cents it computes and the text that gets printed.
 */
#include "print/feereports.h"

#include <gtest/gtest.h>

using namespace print;
using fees::Cents;
using fees::RunKind;

namespace {

// In the summary below, index 0 of runs and dos is day 1 and index 1 is day 2: {1, 0, 0, 0} yields
// only a day-1 run row.
fees::EntryRuns entry(const char* id, std::array<int, 4> runs, std::array<int, 4> dos = {}, bool feo = false,
                      QStringList discounts = {}, QDate received = {})
{
    fees::EntryRuns e;
    e.memDogId = QLatin1String(id);
    e.runs = runs;
    e.dos = dos;
    e.feo = feo;
    e.discounts = discounts;
    e.received = received;
    return e;
}

fees::Payment payment(const char* member, QDate date, Cents amount, const char* method, const char* note = "")
{
    return {QLatin1String(member), QStringLiteral("Owner ") + QLatin1String(member), date, amount, QLatin1String(method), {},
            QLatin1String(note), {}};
}

// now is the entry as it stands, booked is the entry as it was earlier, and late marks the entry
// for a late fee; the dog's name is always "Dog".
fees::EntrySource source(fees::EntryRuns now, bool late = false, std::optional<fees::EntryRuns> booked = {})
{
    return {now.memDogId, QStringLiteral("Dog"), false, now, booked, late};
}

// Builds an account straight from its totals, without makeAccount, so balancesDue is tested on
// charged, paid and refunded alone.
fees::OwnerAccount owner(const char* id, const char* first, const char* last, Cents charged, Cents paid, Cents refunded = 0)
{
    fees::OwnerAccount a;
    a.memberId = QLatin1String(id);
    a.first = QLatin1String(first);
    a.last = QLatin1String(last);
    a.owner = a.first + QLatin1Char(' ') + a.last;
    a.charged = charged;
    a.paid = paid;
    a.refunded = refunded;
    return a;
}

} // namespace

TEST(FeeReports, SummaryCountsRunsDiscountsLateFeesPaymentsAndBalances)
{
    // From the expected rows and late fees, the prices are 18.00 for a first run, 15.00 for a
    // further run, 10.00 for FEO, 20.00 for day of show, and a 5.00 late fee.
    const fees::Schedule schedule{1800, 1500, 1000, 2000, 500, QDate(2004, 5, 20)};
    // 9.80 off per entry is more than a lone FEO run of 10.00 less 5% can take: the cap
    // comes off the category listed last.
    const QList<fees::Discount> discounts{{QStringLiteral("Junior"), 0, 5, true, false},
                                          {QStringLiteral("Member"), 980, 0, false, false},
                                          {QStringLiteral("Second dog"), 0, 10, false, true},
                                          {QStringLiteral("Unused"), 100, 0, false, false}};
    // 00002-01 had two runs on day 2 when entries closed: the scratched one stays charged,
    // 7.00 of its 15.00 settled by the refund.
    const QList<fees::OwnerAccount> accounts{
        fees::makeAccount(schedule, discounts, "00002",
                          {source(entry("00002-02", {1, 0, 0, 0})),   // second dog: 10% of 18.00
                           source(entry("00002-01", {2, 1, 0, 0}, {0, 1, 0, 0}), true,
                                  entry("00002-01", {2, 2, 0, 0}, {0, 1, 0, 0}))},
                          {payment("00002", QDate(2004, 5, 2), 5000, "CASH"), payment("00002", QDate(2004, 5, 1), 2500, "check"),
                           payment("00002", QDate(2004, 5, 9), -700, "CASH")}),
        fees::makeAccount(schedule, discounts, "00003", {source(entry("00003-01", {0, 1, 0, 0}, {}, true, {"Junior", "Member"}))},
                          {payment("00003", QDate(2004, 5, 3), 400, "BARTER"), payment("00003", QDate(2004, 5, 3), 1000, "CASH")}),
        fees::makeAccount(schedule, discounts, "00004", {}, {}),
    };
    // 00003's only charge is its 10.00 FEO run, and the Junior and Member discounts take all of
    // it, so every cent due comes from 00002 and 00003's 14.00 is pure credit.
    const FeesSummary s = summariseFees(schedule, discounts, accounts);

    struct Row
    {
        int day;
        RunKind kind;
        int runs;
        Cents amount;
    };
    // Day 1 has one run of 00002-02 and two of 00002-01: 2 first runs at 18.00 plus one more. Day
    // 2 charges 00002-01's two booked runs, not its one current run. The totals sum to
    // 36+15+18+15+10+20 = 114.00.
    const Row runs[] = {{1, RunKind::First, 2, 3600}, {1, RunKind::More, 1, 1500}, {2, RunKind::First, 1, 1800},
                        {2, RunKind::More, 1, 1500}, {2, RunKind::Feo, 1, 1000}, {2, RunKind::Dos, 1, 2000}};
    ASSERT_EQ(s.runs.size(), std::size(runs));
    for (size_t i = 0; i < std::size(runs); ++i) {
        EXPECT_EQ(s.runs[i].day, runs[i].day) << i;
        EXPECT_EQ(s.runs[i].kind, runs[i].kind) << i;
        EXPECT_EQ(s.runs[i].runs, runs[i].runs) << i;
        EXPECT_EQ(s.runs[i].amount, runs[i].amount) << i;
    }
    // Trial order of the categories; each as much as the entries took.
    ASSERT_EQ(s.discounts.size(), 3);
    EXPECT_EQ(s.discounts[0].name, "Junior");
    EXPECT_EQ(s.discounts[0].amount, 50);
    EXPECT_EQ(s.discounts[1].name, "Member");
    // 10.00 FEO less Junior's 5% (0.50) leaves 9.50, so Member's 9.80 is cut to 9.50; with the
    // 1.80 second-dog discount that makes the 11.80 total.
    EXPECT_EQ(s.discounts[1].amount, 950);
    EXPECT_EQ(s.discounts[2].name, "Second dog");
    EXPECT_EQ(s.discounts[2].count, 1);
    EXPECT_EQ(s.discounts[2].amount, 180);
    EXPECT_EQ(s.lateFees.count, 1);
    EXPECT_EQ(s.lateFees.amount, 500);

    // Methods in their order, a stored method written any way; an unknown one still counts.
    ASSERT_EQ(s.received.size(), 3);
    EXPECT_EQ(s.received[0].name, "Check");
    EXPECT_EQ(s.received[0].amount, 2500);
    EXPECT_EQ(s.received[1].name, "Cash");
    EXPECT_EQ(s.received[1].count, 2);
    EXPECT_EQ(s.received[1].amount, 6000);
    // The BARTER payment has no named method of its own yet still forms a third row.
    EXPECT_EQ(s.received[2].amount, 400);
    EXPECT_EQ(s.refunds.count, 1);
    EXPECT_EQ(s.refunds.amount, 700);

    EXPECT_EQ(s.waived, 700);
    EXPECT_EQ(s.due, 10020);   // 114.00 - 11.80 + 5.00 - 7.00
    EXPECT_EQ(s.outstanding.count, 1);
    // 00002 owes 100.20 and holds 75.00 paid less the 7.00 refund, or 68.00, which leaves 32.20.
    EXPECT_EQ(s.outstanding.amount, 3220);
    EXPECT_EQ(s.credits.count, 1);
    EXPECT_EQ(s.credits.amount, 1400);

    // The date passed in is day 1's; its row shows it as the first day cell, and later rows of the
    // same day leave the cell blank.
    const ReportData rows = feesSummaryRows(s, QDate(2004, 6, 5));
    QStringList items;
    for (int r = 0; r < rows.rowCount(); ++r)
        items << rows.value(r, "item") + "=" + rows.value(r, "amount");
    EXPECT_TRUE(items.contains("All runs=114.00")) << items.join("|").toStdString();
    EXPECT_TRUE(items.contains("All discounts=11.80"));
    EXPECT_TRUE(items.contains("Scratched runs refunded=-7.00"));
    EXPECT_TRUE(items.contains("Total fees due=100.20"));
    EXPECT_TRUE(items.contains("Net received=82.00"));
    // Net received is 25.00 + 60.00 + 4.00 - 7.00; outstanding is the 32.20 owed less the 14.00
    // credit.
    EXPECT_TRUE(items.contains("Outstanding total=18.20"));
    EXPECT_EQ(rows.value(0, "day"), "Day 1  Sat 06/05/2004");
    EXPECT_EQ(rows.value(1, "day"), "");
}

TEST(FeeReports, BalancesDueAreTheOwnersWhoOweByName)
{
    // Al baker owes 0 and Bo Cole has overpaid, so both are dropped; Cy Baker is kept because the
    // 0.01 refunded counts against what was paid.
    const QList<fees::OwnerAccount> owing = balancesDue({owner("00005", "Zoe", "Adams", 100, 0), owner("00001", "Al", "baker", 100, 100),
                                                 owner("00003", "Amy", "Adams", 100, 50), owner("00004", "Bo", "Cole", 100, 200),
                                                 owner("00002", "Cy", "Baker", 100, 100, 1)});
    QStringList names;
    for (const fees::OwnerAccount& o : owing)
        names << o.owner;
    // Sorted by last name and then first name, with case ignored between "baker" and "Baker".
    EXPECT_EQ(names, QStringList({"Amy Adams", "Zoe Adams", "Cy Baker"}));
    const ReportData rows = balancesDueRows(owing);
    EXPECT_EQ(rows.value(0, "balance"), "0.50");
    EXPECT_EQ(rows.value(2, "refunded"), "0.01");
}

TEST(FeeReports, JournalIsInDateOrderKeepingTheBookingOrderOfADay)
{
    const QList<fees::Payment> journal = journalOrder({payment("1", QDate(2004, 5, 3), 100, "CASH", "a"),
                                                       payment("2", QDate(2004, 5, 1), 100, "CASH", "b"),
                                                       payment("3", QDate(2004, 5, 3), -100, "CASH", "c"),
                                                       payment("4", QDate(2004, 5, 2), 100, "CASH", "d")});
    QStringList notes;
    for (const fees::Payment& p : journal)
        notes << p.note;
    // Dates ascend; the two payments of 3 May keep the order they were given in.
    EXPECT_EQ(notes, QStringList({"b", "d", "a", "c"}));
    const ReportData rows = paymentsJournalRows(journal);
    EXPECT_EQ(rows.value(3, "received"), "");
    // A negative amount shows its size in the refunded column and leaves received blank.
    EXPECT_EQ(rows.value(3, "refunded"), "1.00");
    EXPECT_EQ(rows.value(0, "method"), "Cash");
}

TEST(FeeReports, BalanceLineSaysWhatIsOwedOrCredited)
{
    // Each case pairs a Balance of charged, paid and refunded cents with the exact line expected.
    struct Case
    {
        fees::Balance balance;
        const char* line;
    } const cases[] = {
        {{5499, 0, 0}, "Entry fees: $54.99   Paid: $0.00   BALANCE DUE: $54.99"},
        {{5499, 2000, 0}, "Entry fees: $54.99   Paid: $20.00   BALANCE DUE: $34.99"},
        {{5499, 5499, 0}, "Entry fees: $54.99   Paid: $54.99   Paid in full - thank you"},
        {{5499, 6000, 0}, "Entry fees: $54.99   Paid: $60.00   Credit: $5.01"},
        {{5499, 6000, 501}, "Entry fees: $54.99   Paid: $60.00   Refunded: $5.01   Paid in full - thank you"},
        {{123456, 0, 0}, "Entry fees: $1,234.56   Paid: $0.00   BALANCE DUE: $1,234.56"},
    };
    // A surplus shows as Credit until it is refunded, and then the line reads paid in full;
    // amounts of a thousand dollars or more take a comma.
    for (const Case& c : cases)
        EXPECT_EQ(balanceLineText(c.balance), QLatin1String(c.line));
}
