/*
 * Checks the table layer beneath the fee arithmetic. readSchedule, readRunLimit, readDiscounts and
 * readEntryRuns turn rows of the schedule, discount, per-entry discount and entries tables into
 * the values fees::entryFee takes. appendPayment and readPayments keep money as whole cents in the
 * payments file. Each test creates empty tables in a temporary folder from their data::tableDef
 * definitions, fills them field by field and reads them back.
 */
#include "entries/feetables.h"

#include "data/tables.h"
#include "entries/form/entrylogic.h"
#include "platform/xbase/table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using data::TableId;

namespace {

class FeeTablesTest : public ::testing::Test
{
protected:
    // Creates an empty table from its definition; a definition with no file name is given
    // entries.dbf.
    QString create(TableId id)
    {
        const QString path = dir.filePath(data::tableDef(id).file.isEmpty() ? QStringLiteral("entries.dbf")
                                                                            : data::tableDef(id).file);
        xbase::Table::create(path, data::tableDef(id).fields);
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FeeTablesTest, ScheduleDiscountsAndAnEntrysRunsAreReadFromTheirTables)
{
    xbase::Table sched;
    sched.open(create(TableId::FeeSched));
    // With no row, every amount reads as 0 and the run limit as 0.
    EXPECT_EQ(fees::readSchedule(sched).firstRun, 0);   // empty: nothing charged
    EXPECT_EQ(fees::readRunLimit(sched), 0);
    sched.append();
    sched.setInt("first_run", 2500);
    sched.setInt("more_run", 2000);
    sched.setInt("feo_run", 1000);
    sched.setInt("dos_run", 3000);
    sched.setInt("late_fee", 500);
    sched.setDate("late_date", QDate(2026, 11, 30));
    // The run limit sits in the same row but is read on its own, by readRunLimit.
    sched.setInt("run_limit", 375);
    ASSERT_TRUE(sched.post());
    const fees::Schedule s = fees::readSchedule(sched);
    EXPECT_EQ(s.firstRun, 2500);
    EXPECT_EQ(s.moreRun, 2000);
    EXPECT_EQ(s.feoRun, 1000);
    EXPECT_EQ(s.dosRun, 3000);
    EXPECT_EQ(s.lateFee, 500);
    EXPECT_EQ(s.lateDate, QDate(2026, 11, 30));
    EXPECT_EQ(fees::readRunLimit(sched), 375);

    xbase::Table disc;
    disc.open(create(TableId::Discounts));
    disc.append();
    disc.setText("disc_name", "Junior handler");
    disc.setInt("percent", 10);
    disc.setBool("per_run", true);
    ASSERT_TRUE(disc.post());
    const QList<fees::Discount> discounts = fees::readDiscounts(disc);
    ASSERT_EQ(discounts.size(), 1);
    EXPECT_EQ(discounts[0].name, "Junior handler");
    EXPECT_EQ(discounts[0].percent, 10);
    EXPECT_TRUE(discounts[0].perRun);
    EXPECT_FALSE(discounts[0].secondDog);

    xbase::Table chosen;
    chosen.open(create(TableId::EntDisc));
    // Both dogs have the category, so readEntryRuns must take only the row for the entry it reads.
    for (const char* id : {"00012-01", "00012-02"}) {
        chosen.append();
        chosen.setText("mem_dog_id", id);
        chosen.setText("disc_name", "Junior handler");
        ASSERT_TRUE(chosen.post());
    }

    xbase::Table entries;
    entries.open(create(TableId::TzDbf1));
    entries.append();
    entries.setText("mem_dog_id", "00012-01");
    // A third runField argument of 1 or 2 counts as a run and 3 as a day-of-show box. These four
    // ticks read as two runs on day 1, one run on day 2 and one DOS box on day 2.
    entries.setBool(entry::runField(1, 1, 1), true);
    entries.setBool(entry::runField(1, 2, 2), true);
    entries.setBool(entry::runField(2, 3, 1), true);
    entries.setBool(entry::runField(2, 3, 3), true);   // DOS
    ASSERT_TRUE(entries.post());
    const fees::EntryRuns runs = fees::readEntryRuns(entries, chosen);
    EXPECT_EQ(runs.memDogId, "00012-01");
    EXPECT_EQ(runs.runs, (std::array<int, 4>{2, 1, 0, 0}));
    EXPECT_EQ(runs.dos, (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_FALSE(runs.feo);
    EXPECT_EQ(runs.discounts, QStringList{"Junior handler"});
    // 25 + 20 + 25 + 30 DOS, less 10% of each run.
    EXPECT_EQ(fees::entryFee(s, discounts, runs).total(), 10000 - 1000);
}

TEST_F(FeeTablesTest, PaymentsAndRefundsAreKeptInCentsAcrossAReopen)
{
    const QString path = create(TableId::Payments);
    {
        xbase::Table pay;
        pay.open(path);
        fees::appendPayment(pay, {"00012", "Ann Smith", QDate(2026, 11, 2), 7000, "CHECK", "1041", "", ""});
        fees::appendPayment(pay, {"00077", "Bob Jones", QDate(2026, 11, 3), 1833, "CASH", "", "", ""});
        fees::appendPayment(pay, {"00012", "Ann Smith", QDate(2026, 12, 1), -2500, "CHECK", "220", "",
                                  "Scratched Day 2"});
        // An amount too wide for its field writes nothing.
        EXPECT_THROW(fees::appendPayment(pay, {"00012", "Ann Smith", QDate(2026, 12, 1), 99999999999LL, "CASH",
                                               "", "", ""}),
                     xbase::Error);
        // The refused amount left no partial row behind.
        EXPECT_EQ(pay.recordCount(), 3u);
    }
    xbase::Table pay;
    pay.open(path);
    // Only 00012's two rows, in the order they were written.
    const QList<fees::Payment> ann = fees::readPayments(pay, "00012");
    ASSERT_EQ(ann.size(), 2);
    EXPECT_EQ(ann[0].amount, 7000);
    EXPECT_EQ(ann[0].checkNo, "1041");
    EXPECT_EQ(ann[1].amount, -2500);
    EXPECT_EQ(ann[1].reason, "Scratched Day 2");
    EXPECT_EQ(ann[1].date, QDate(2026, 12, 1));
    // With no fees, only the paid and refunded totals are checked; the -2500 counts as 25.00
    // refunded.
    const fees::Balance b = fees::ownerBalance({}, fees::amounts(ann));
    EXPECT_EQ(b.paid, 7000);
    EXPECT_EQ(b.refunded, 2500);
    // value(0) gives a default payment instead of indexing past the end when no row is found.
    EXPECT_EQ(fees::readPayments(pay, "00077").value(0).amount, 1833);
}
