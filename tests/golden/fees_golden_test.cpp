#include "golden.h"
#include "print/feereports.h"

namespace {

using namespace print;
using fees::Cents;

const FeeReportTexts kTexts{QStringLiteral("Velmora Agility Club"), QStringLiteral("June 5, 2004 thru June 6, 2004"),
                            QDate(2004, 6, 5), QStringLiteral("Printed 06/01/2004")};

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

OwnerMoney owner(const char* id, const char* first, const char* last, const char* email, const char* phone, Cents due,
                 Cents paid, Cents refunded = 0)
{
    return {QLatin1String(id), QLatin1String(first), QLatin1String(last), QLatin1String(email), QLatin1String(phone),
            {due, paid, refunded}};
}

// A two-day trial: first runs 18.00, further 15.00, FEO 10.00, day of show 20.00, 5.00 late
// after May 20; a member discount of 2.00 per entry and 10% for the second dog.
struct FeeTrial
{
    fees::Schedule schedule{1800, 1500, 1000, 2000, 500, QDate(2004, 5, 20)};
    QList<fees::Discount> discounts{{QStringLiteral("Club member"), 200, 0, false, false},
                                    {QStringLiteral("Second dog"), 0, 10, false, true}};
    QList<fees::EntryRuns> entries{
        entry("01234-01", {2, 1, 0, 0}, {}, false, {QStringLiteral("Club member")}),
        entry("01234-02", {1, 1, 0, 0}),
        entry("02345-01", {3, 0, 0, 0}, {0, 1, 0, 0}, false, {}, QDate(2004, 5, 25)),
        entry("03456-01", {1, 1, 0, 0}, {}, true),
        entry("04567-01", {1, 1, 0, 0}, {}, false, {QStringLiteral("Club member")}),
    };
    QList<fees::Payment> payments{
        payment("02345", "Bart Baker", QDate(2004, 5, 26), 5000, "CASH"),
        payment("01234", "Jane Archer", QDate(2004, 5, 2), 9000, "CHECK", "1042", "Two dogs"),
        payment("03456", "Li Cole", QDate(2004, 5, 3), 3000, "ONLINE"),
        payment("01234", "Jane Archer", QDate(2004, 5, 28), -1500, "CHECK", "2001", "", "Rex scratched day 2"),
        payment("03456", "Li Cole", QDate(2004, 5, 3), -1000, "CARD", "", "", "Charged twice"),
    };
    QList<OwnerMoney> owners{
        // Jane's fees keep the run Rex scratched (15.00) until its refund is booked.
        owner("01234", "Jane", "Archer", "jane@x.org", "555-0101", 9640, 9000, 1500),
        owner("02345", "Bart", "Baker", "bart@y.org", "555-0202", 7300, 5000),
        owner("03456", "Li", "Cole", "li@z.org", "", 2000, 3000, 1000),
        owner("04567", "Ann", "Adams", "", "555-0404", 3400, 0),
    };
};

} // namespace

TEST(FeeReportsGolden, FeesSummary)
{
    const FeeTrial t;
    const FeesSummary summary = summariseFees(t.schedule, t.discounts, t.entries, t.payments, t.owners);
    const ReportLayout layout = feesSummaryLayout(kTexts);
    const ReportData data = feesSummaryRows(summary, kTexts.firstDate);
    EXPECT_TRUE(matchesGolden("fees-summary", [&](Canvas& c) { renderReport(c, layout, data); }, layout.printableUnits()));
}

TEST(FeeReportsGolden, BalancesDueOverTwoPages)
{
    QList<OwnerMoney> owners = FeeTrial().owners;
    for (int i = 0; i < 40; ++i)
        owners.push_back(owner("1", "Owner", "Person", "person@example.org", "555-1000", 3600 + i * 100, i % 3 ? 1800 : 0));
    for (int i = 0; i < 40; ++i) {
        owners[4 + i].memberId = QStringLiteral("%1").arg(10000 + i);
        owners[4 + i].last = QStringLiteral("Person%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    const QList<OwnerMoney> owing = balancesDue(owners);
    const ReportLayout layout = balancesDueLayout(kTexts, owing);
    EXPECT_TRUE(matchesGolden("balances-due", [&](Canvas& c) { renderReport(c, layout, balancesDueRows(owing)); },
                              layout.printableUnits()));
}

TEST(FeeReportsGolden, PaymentsJournal)
{
    const QList<fees::Payment> journal = journalOrder(FeeTrial().payments);
    const ReportLayout layout = paymentsJournalLayout(kTexts, journal);
    EXPECT_TRUE(matchesGolden("payments-journal", [&](Canvas& c) { renderReport(c, layout, paymentsJournalRows(journal)); },
                              layout.printableUnits()));
}
