/*
 * Runs the fee reports through their menu commands and checks the rows each passes to the report
 * display. A recorder takes the display's place, keeping the last layout and data and counting
 * calls. The fixture opens the trial, adds a fee schedule, four owners' dogs (one deleted) and
 * their payments, then leaves the entry table on record 2 so the tests can see the reports do not
 * move it. slipBalances is checked too, which builds a per-entry balance text only when the
 * confirmation settings ask for one.
 */
#include "data/catalogfixture.h"
#include "entries/feetables.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tablehandlers.h"
#include "print/feereportforms.h"
#include "setup/prerequisites.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// Trial 12 open with a schedule (first runs 20.00, further 15.00), three owners and their payments.
class FeeReportFormTest : public TrialTest
{
protected:
    FeeReportFormTest()
    {
        ProgramFolders::setCurrent(folders);
        IniFile(folders.gendefs()).writeString("ClubInfo", "ClubName", "Velmora Agility Club");
        dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
        dmod.OpenFeeSched(kTrialText);
        // Amounts are in cents: 2000 and 1500 are 20.00 for a dog's first run and 15.00 for each
        // further run.
        appendRow(dmod.FeeSched, {{"first_run", "2000"}, {"more_run", "1500"}});
        const auto dog = [this](const char* id, const char* first, const char* last, QStringList runs, bool deleted = false) {
            addEntry({{"mem_dog_id", id}, {"first", first}, {"last", last}, {"call_name", "Rex"},
                      {"email", QString(first).toLower() + "@x.org"}, {"phone", "555-0100"}});
            xbase::Table& t = dmod.TzDbf1;
            t.edit();
            for (const QString& run : runs)
                t.setBool(run, true);
            EXPECT_TRUE(t.post());
            // The deleted flag is set after the post, so the record keeps its runs but is marked
            // deleted.
            if (deleted)
                t.setDeleted(true);
        };
        dog("00002-01", "Zoe", "Zed", {"d1_std_1", "d1_jump_1"});   // 35.00
        dog("00001-01", "Al", "Abel", {"d2_std_1"});                // 20.00, paid
        dog("00003-01", "Cy", "Cole", {"d1_std_1"});                // 20.00, overpaid
        dog("00004-01", "Gone", "Away", {"d1_std_1"}, true);
        dmod.OpenPayments(kTrialText);
        // Negative amounts are refunds, so Cy's 25.00 less 5.00 nets exactly the 20.00 due.
        fees::appendPayment(dmod.Payments, {"00003", "Cy Cole", QDate(2004, 5, 3), 2500, "CARD", {}, {}, {}});
        fees::appendPayment(dmod.Payments, {"00001", "Al Abel", QDate(2004, 5, 1), 2000, "CHECK", "101", {}, {}});
        fees::appendPayment(dmod.Payments, {"00002", "Zoe Zed", QDate(2004, 5, 2), 1000, "CASH", {}, {}, {}});
        fees::appendPayment(dmod.Payments, {"00003", "Cy Cole", QDate(2004, 5, 4), -500, "CARD", {}, {}, "Overpaid"});
        dmod.TzDbf1.go(2);
    }
    ~FeeReportFormTest() override { Dialogs::setCurrent(nullptr); }

    ReportShow recorder()
    {
        // Each call replaces the previous layout and data, so a test reads only the latest report.
        return [this](const ReportLayout& layout, const ReportData& data) {
            shownLayout = layout;
            shown = data;
            ++shows;
        };
    }
    QStringList column(const QString& name) const
    {
        QStringList values;
        for (int r = 0; r < shown.rowCount(); ++r)
            values << shown.value(r, name);
        return values;
    }

    ScriptedDialogs dialogs;
    ReportLayout shownLayout;
    ReportData shown;
    int shows = 0;
};

} // namespace

TEST_F(FeeReportFormTest, EachReportReadsTheOpenTrialsAccounts)
{
    BalancesDueMenuClick(dmod, nullptr, recorder());
    ASSERT_EQ(shows, 1);
    EXPECT_EQ(shownLayout.name, "Balances Due");
    // Only Zoe owes: her 35.00 less 10.00 paid leaves 25.00, while Al and Cy are covered.
    EXPECT_EQ(column("owner"), QStringList({"Zoe Zed"}));
    EXPECT_EQ(column("email"), QStringList({"zoe@x.org"}));
    EXPECT_EQ(column("phone"), QStringList({"555-0100"}));
    EXPECT_EQ(column("balance"), QStringList({"25.00"}));

    PaymentsJournalMenuClick(dmod, nullptr, recorder());
    EXPECT_EQ(shownLayout.name, "Payments Journal");
    // Rows come out as Al, Zoe, Cy, Cy rather than in the order the payments were added. The
    // refund fills only the refunded column.
    EXPECT_EQ(column("owner"), QStringList({"Al Abel", "Zoe Zed", "Cy Cole", "Cy Cole"}));
    EXPECT_EQ(column("received"), QStringList({"20.00", "10.00", "25.00", ""}));
    EXPECT_EQ(column("refunded"), QStringList({"", "", "", "5.00"}));

    FeesSummaryMenuClick(dmod, nullptr, recorder());
    EXPECT_EQ(shownLayout.name, "Fees Summary");
    QStringList items;
    for (int r = 0; r < shown.rowCount(); ++r)
        items << shown.value(r, "item") + "=" + shown.value(r, "count") + "/" + shown.value(r, "amount");
    // Four runs from the three live dogs total 75.00, and payments of 20.00, 10.00 and 25.00 make
    // 55.00. The deleted dog adds nothing.
    for (const char* line : {"All runs=4/75.00", "Total fees due=/75.00", "All payments received=3/55.00",
                             "Refunds given=1/-5.00", "Owners who owe=1/25.00", "Outstanding total=/25.00"})
        EXPECT_TRUE(items.contains(QLatin1String(line))) << line << "\n" << items.join('\n').toStdString();
    // The first row names trial day 1 with its date.
    EXPECT_EQ(shown.value(0, "day"), "Day 1  Sat 06/05/2004");

    // The reports leave the entry form's record where it was.
    EXPECT_EQ(dmod.TzDbf1.recNo(), 2u);
    EXPECT_EQ(shows, 3);
}

TEST_F(FeeReportFormTest, WithoutAnOpenTrialTheReportsSaySo)
{
    dmod.Trial().close();
    for (const auto& click : {FeesSummaryMenuClick, BalancesDueMenuClick, PaymentsJournalMenuClick}) {
        // Each of the three commands shows the unknown-show message and never reaches the display.
        dialogs.expectMessage(setup::kUnknownShow);
        click(dmod, nullptr, recorder());
    }
    EXPECT_EQ(shows, 0);
}

TEST_F(FeeReportFormTest, SlipBalancesOnlyWhenTheDefaultsAskForThem)
{
    ConfirmationSettings settings;
    // Default settings have showBalance off, which gives an empty function.
    EXPECT_FALSE(slipBalances(dmod, settings));
    settings.showBalance = true;
    const SlipBalance balance = slipBalances(dmod, settings);
    ASSERT_TRUE(balance);
    dmod.TzDbf1.go(1);
    // Record 1 is Zoe's dog: 35.00 in fees, 10.00 paid and 25.00 due. Cy's record 3 shows the
    // refund and, being covered, the thank-you text.
    EXPECT_EQ(balance(dmod.TzDbf1), "Entry fees: $35.00   Paid: $10.00   BALANCE DUE: $25.00");
    dmod.TzDbf1.go(3);
    EXPECT_EQ(balance(dmod.TzDbf1), "Entry fees: $20.00   Paid: $25.00   Refunded: $5.00   Paid in full - thank you");
}
