/*
 * Golden tests of the fee reports: the fees summary, balances due spread over two pages, and the
 * payments journal. The data comes from FeeTrial, which builds four owner accounts through
 * fees::makeAccount from entry sources and payments, then fills in the owner names and contacts.
 * The helpers entry, payment and source only shorten the construction of those values.
 */
#include "golden.h"
#include "print/feereports.h"

#include <optional>

namespace {

using namespace print;
using fees::Cents;

// The club name, the trial dates as printed, the first trial date used by the summary rows, and
// the printed-on line.
const FeeReportTexts kTexts{QStringLiteral("Velmora Agility Club"), QStringLiteral("June 5, 2004 thru June 6, 2004"),
                            QDate(2004, 6, 5), QStringLiteral("Printed 06/01/2004")};

// runs and dos hold counts for each of four days.
fees::EntryRuns entry(const char* id, std::array<int, 4> runs, std::array<int, 4> dos = {}, bool feo = false,
                      QStringList discounts = {}, QDate received = QDate(2004, 5, 1))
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

fees::Payment payment(const char* member, const char* owner, QDate date, Cents amount, const char* method,
                      const char* checkNo = "", const char* note = "", const char* reason = "")
{
    return {QLatin1String(member), QLatin1String(owner), date, amount, QLatin1String(method), QLatin1String(checkNo),
            QLatin1String(note), QLatin1String(reason)};
}

fees::EntrySource source(fees::EntryRuns now, bool late = false, std::optional<fees::EntryRuns> booked = {})
{
    // The run counts given as booked are the ones held at closing; now is the entry as it stands.
    return {now.memDogId, QStringLiteral("Dog"), false, now, booked, late};
}

// A two-day trial: first runs 18.00, further 15.00, FEO 10.00, day of show 20.00, 5.00 late
// after May 20; a member discount of 2.00 per entry and 10% for the second dog.
struct FeeTrial
{
    // Amounts in cents, in the order the comment above lists them, with May 20 as the late cutoff.
    fees::Schedule schedule{1800, 1500, 1000, 2000, 500, QDate(2004, 5, 20)};
    // The club member discount is 200 cents per entry and the second dog discount is 10 percent.
    QList<fees::Discount> discounts{{QStringLiteral("Club member"), 200, 0, false, false},
                                    {QStringLiteral("Second dog"), 0, 10, false, true}};

    fees::OwnerAccount account(const char* id, const char* first, const char* last, const char* email, const char* phone,
                               const QList<fees::EntrySource>& entries, const QList<fees::Payment>& payments) const
    {
        // makeAccount works out the charges; the names and contacts are filled in afterwards.
        fees::OwnerAccount a = fees::makeAccount(schedule, discounts, QLatin1String(id), entries, payments);
        a.first = QLatin1String(first);
        a.last = QLatin1String(last);
        a.owner = a.first + QLatin1Char(' ') + a.last;
        a.email = QLatin1String(email);
        a.phone = QLatin1String(phone);
        return a;
    }

    QList<fees::OwnerAccount> accounts() const
    {
        // The accounts cover a refund, a late entry with a day-of-show run, an FEO entry with a
        // refunded double charge, and one owner with no payment.
        return {
            // Rex had two runs on day 2 at closing: the scratched one is still charged, 15.00 refunded.
            account("01234", "Jane", "Archer", "jane@x.org", "555-0101",
                    {source(entry("01234-01", {2, 1, 0, 0}, {}, false, {QStringLiteral("Club member")}), false,
                            entry("01234-01", {2, 2, 0, 0}, {}, false, {QStringLiteral("Club member")})),
                     source(entry("01234-02", {1, 1, 0, 0}))},
                    {payment("01234", "Jane Archer", QDate(2004, 5, 2), 9000, "CHECK", "1042", "Two dogs"),
                     payment("01234", "Jane Archer", QDate(2004, 5, 28), -1500, "CHECK", "2001", "", "Rex scratched day 2")}),
            account("02345", "Bart", "Baker", "bart@y.org", "555-0202",
                    {source(entry("02345-01", {3, 0, 0, 0}, {0, 1, 0, 0}), true)},
                    {payment("02345", "Bart Baker", QDate(2004, 5, 26), 5000, "CASH")}),
            account("03456", "Li", "Cole", "li@z.org", "", {source(entry("03456-01", {1, 1, 0, 0}, {}, true))},
                    {payment("03456", "Li Cole", QDate(2004, 5, 3), 3000, "ONLINE"),
                     payment("03456", "Li Cole", QDate(2004, 5, 3), -1000, "CARD", "", "", "Charged twice")}),
            account("04567", "Ann", "Adams", "", "555-0404",
                    {source(entry("04567-01", {1, 1, 0, 0}, {}, false, {QStringLiteral("Club member")}))}, {}),
        };
    }
};

} // namespace

TEST(FeeReportsGolden, FeesSummary)
{
    const FeeTrial t;
    const FeesSummary summary = summariseFees(t.schedule, t.discounts, t.accounts());
    const ReportLayout layout = feesSummaryLayout(kTexts);
    const ReportData data = feesSummaryRows(summary, kTexts.firstDate);
    EXPECT_TRUE(matchesGolden("fees-summary", [&](Canvas& c) { renderReport(c, layout, data); }, layout.printableUnits()));
}

TEST(FeeReportsGolden, BalancesDueOverTwoPages)
{
    const FeeTrial t;
    QList<fees::OwnerAccount> accounts = t.accounts();
    // Forty more owners push the report onto a second page. Each one with i % 4 == 0 (10 of them)
    // has no payment, and the others pay 1800 + 10·i cents.
    for (int i = 0; i < 40; ++i) {
        const QByteArray id = QByteArray::number(10000 + i);
        const QByteArray last = "Person" + QByteArray::number(i).rightJustified(2, '0');
        const QList<fees::Payment> paid{payment(id, "Owner", QDate(2004, 5, 1), 1800 + i * 10, "CHECK")};
        accounts.push_back(t.account(id, "Owner", last, "person@example.org", "555-1000",
                                     {source(entry(id + "-01", {1 + i % 3, 1, 0, 0}))}, i % 4 ? paid : QList<fees::Payment>{}));
    }
    // balancesDue takes the owing accounts out of all of them, and only those are laid out and
    // printed.
    const QList<fees::OwnerAccount> owing = balancesDue(accounts);
    const ReportLayout layout = balancesDueLayout(kTexts, owing);
    EXPECT_TRUE(matchesGolden("balances-due", [&](Canvas& c) { renderReport(c, layout, balancesDueRows(owing)); },
                              layout.printableUnits()));
}

TEST(FeeReportsGolden, PaymentsJournal)
{
    // The journal merges the payments of every account in journal order.
    const QList<fees::Payment> journal = journalOrder(FeeTrial().accounts());
    const ReportLayout layout = paymentsJournalLayout(kTexts, journal);
    EXPECT_TRUE(matchesGolden("payments-journal", [&](Canvas& c) { renderReport(c, layout, paymentsJournalRows(journal)); },
                              layout.printableUnits()));
}
