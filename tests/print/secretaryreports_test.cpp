/*
 * Tests for two secretary reports, the measurement list and the worker list, each run through its
 * menu-click function with a recorder callback in place of a real report window. A fixture builds
 * the dog master table and the entries. Each test calls a menu function, then reads the captured
 * ReportData by row and column name. Scripted dialogs answer the messages each report raises, and
 * the first test also checks that the entries table's tag, record and handlers are put back.
 */
#include "data/catalogfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tablehandlers.h"
#include "print/secretaryreportforms.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

class SecretaryReportTest : public TrialTest
{
protected:
    SecretaryReportTest() : handlers(dmod.TzDbf1)
    {
        ProgramFolders::setCurrent(folders);
        QDir().mkpath(folders.agxdata());
        const QString dogs = dmod.TablePath(data::TableId::DogMaster);
        // The dog master table is created empty from its definition, so the scrambled append below
        // writes to a fresh file.
        xbase::Table::create(dogs, data::tableDef(data::TableId::DogMaster).fields);
        {
            // AGX's dog file is stored scrambled. 00002-01 has a P-card and no height check: not measured.
            xbase::Table t;
            t.open(dogs);
            // Both callbacks are set before appendRow, so the single row is stored scrambled and
            // reads back plain through the same handle.
            t.setReadCallback(data::UnscrambleRecord);
            t.setWriteCallback(data::ScrambleRecord);
            appendRow(t, {{"member_id", "00002"}, {"dog_id", "01"}, {"perm_card", "16"}, {"check_ht", "NO"}});
        }
        // The inner block has already closed its handle on the file when the data module opens it.
        dmod.OpenDogMaster();
        handlers.attach();
    }
    // The body runs before the members are destroyed, so the current Dialogs is unset while
    // dialogs still exists.
    ~SecretaryReportTest() override { Dialogs::setCurrent(nullptr); }

    // Every entry gets the same defaults: height category V, registered height 16, vet height 12
    // and a day 3 Standard entry. Extra fields go on in a second edit and post, and deletion is
    // marked after that post. Returns the new entry's record number.
    quint32 dog(const QString& last, const QString& id, const QString& armband, FieldValues more = {}, bool deleted = false)
    {
        addEntry({{"first", "Pat"}, {"last", last}, {"mem_dog_id", id}, {"armband", armband}, {"call_name", "Rex"},
                  {"ht_cat", "V"}, {"reg_ht", "16"}, {"vet_ht", "12"}, {"breed", "Papillon"}, {"d3_std_1", "T"}});
        dmod.TzDbf1.edit();
        for (const auto& [f, v] : more)
            dmod.TzDbf1.setText(f, v);
        EXPECT_TRUE(dmod.TzDbf1.post());
        if (deleted)
            dmod.TzDbf1.setDeleted(true);
        return dmod.TzDbf1.recNo();
    }
    ReportShow recorder()
    {
        // The callback captures this, so it must not run after the fixture is gone; shows counts
        // how many reports were shown.
        return [this](const ReportLayout& layout, const ReportData& data) {
            shownLayout = layout;
            shown = data;
            ++shows;
        };
    }

    TableHandlers handlers;
    ScriptedDialogs dialogs;
    ReportLayout shownLayout;
    ReportData shown;
    int shows = 0;
};

} // namespace

TEST_F(SecretaryReportTest, MeasurementRowsInNameOrderThenSixBlankRows)
{
    dog("Zed", "00001-01", "1201");
    dog("Adams", "00002-01", "1202");   // P-card: not listed
    dog("Moore", "00003-01", "1203", {{"handler", "Lee Hand"}, {"d1_jump_2", "T"}});
    dog("Baker", "00004-01", "1204", {}, true);   // deleted
    // The ARMBAND tag and record 2 give the report a position to restore, which the test checks at
    // the end.
    dmod.TzDbf1.setCurrentTag("ARMBAND");
    dmod.TzDbf1.go(2);
    dialogs.expectMessage(kMeasureFirst);
    NeedMeasurementsMenuClick(dmod, kTrial, nullptr, recorder());
    ASSERT_EQ(shows, 1);
    // The 00002-01 dog is dropped for its P-card and the deleted one too, leaving two dog rows in
    // last-name order, then six blank rows.
    ASSERT_EQ(shown.rowCount(), 2 + 6);
    EXPECT_EQ(shown.value(0, "owner").trimmed(), "Pat Moore/H: Lee Hand");
    // The day 1 Jumpers entry gives the leading 1 and the default day 3 Standard entry gives the
    // 3; the other dog has no day 1 entry, so its column starts with a blank.
    EXPECT_EQ(shown.value(0, "entered").left(5), "1- -3");
    // jmpht carries the vet height 12, not the registered height 16.
    EXPECT_EQ(shown.value(0, "jmpht"), "12");
    EXPECT_EQ(shown.value(0, "arm").trimmed(), "1203  V");
    EXPECT_EQ(shown.value(1, "owner").trimmed(), "Pat Zed");
    EXPECT_EQ(shown.value(1, "entered").left(5), " - -3");
    for (int r = 2; r < 8; ++r)
        EXPECT_TRUE(shown.value(r, "owner").trimmed().isEmpty());
    // The entries keep their order and record; the handlers are back.
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "ARMBAND");
    EXPECT_EQ(dmod.TzDbf1.recNo(), 2u);
    EXPECT_FALSE(handlers.isPaused());
}

TEST_F(SecretaryReportTest, NoDogToMeasureStillGivesSixRows)
{
    dog("Adams", "00002-01", "1202");
    dialogs.expectMessage(kMeasureFirst);
    NeedMeasurementsMenuClick(dmod, kTrial, nullptr, recorder());
    EXPECT_EQ(shown.rowCount(), 6);
}

TEST_F(SecretaryReportTest, ADeletedRecordWithoutArmbandStopsTheReport)
{
    dog("Zed", "00001-01", "1201");
    // Although this record is deleted, its empty armband still stops the report before anything is
    // shown.
    dog("Gone", "00005-01", "", {}, true);
    dialogs.expectMessage(kArmbandsMissing);
    NeedMeasurementsMenuClick(dmod, kTrial, nullptr, recorder());
    EXPECT_EQ(shows, 0);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, "Missing Data");
}

TEST_F(SecretaryReportTest, WorkerRowsAndColumns)
{
    dmod.ShowDates.first();
    dmod.ShowDates.edit();
    // Three classes on day 1 and seven on day 2 are switched on, so the report names three day 1
    // columns and seven day 2 columns.
    for (const char* f : {"d1_std", "d1_jack", "d1_snok", "d2_std", "d2_clrs", "d2_wild", "d2_jack", "d2_snok", "d2_full",
                          "d2_jump"})
        dmod.ShowDates.setText(f, "1");
    ASSERT_TRUE(dmod.ShowDates.post());
    dog("Zed", "00001-01", "1201", {{"d1_std_lev", "3"}, {"d1_snok_lv", "4"}, {"d2_jump_lv", "C"}});
    dog("Adams", "00002-01", "1202", {{"d1_jack_lv", "2"}}, false);
    dog("Gone", "00005-01", "1205", {}, true);
    WorkerReportMenuClick(dmod, kTrial, nullptr, recorder());
    ASSERT_EQ(shown.rowCount(), 2);
    EXPECT_EQ(shown.value(0, "last").trimmed(), "Adams");
    EXPECT_EQ(shown.value(1, "last").trimmed(), "Zed");
    QStringList day1;
    for (int k = 1; k <= 3; ++k)
        day1 << shown.value(1, QStringLiteral("d1c%1_nam").arg(k)).trimmed() + "=" + shown.value(1, QStringLiteral("d1c%1").arg(k)).trimmed();
    // Class columns keep the order of the day's classes, and a class with no level for this dog
    // gives an empty value.
    EXPECT_EQ(day1, QStringList({"Std=3", "JP=", "Snk=4"}));
    // Jumpers is the seventh day 2 class, so it lands in d2c7.
    EXPECT_EQ(shown.value(1, "d2c7_nam").trimmed(), "Jum");
    EXPECT_EQ(shown.value(1, "d2c7"), "C");
    EXPECT_EQ(shown.value(0, "d1c2"), "2");
    EXPECT_EQ(dmod.TzDbf1.currentTag().toUpper(), "NAMEARM");
}

TEST_F(SecretaryReportTest, AWorkFileOfTheOldLayoutIsMadeAgain)
{
    // The old layout is the current definition minus every field whose name contains c7.
    QList<xbase::FieldDef> old;
    for (const xbase::FieldDef& f : data::tableDef(data::TableId::vWorker1).fields)
        if (!f.name.contains("c7"))
            old << f;
    const QString path = dmod.TablePath(data::TableId::vWorker1);
    xbase::Table::remove(path);
    xbase::Table::create(path, old);
    dog("Zed", "00001-01", "1201");
    WorkerReportMenuClick(dmod, kTrial, nullptr, recorder());
    // The report sees the full column set, which shows the work file was created again from the
    // current definition.
    EXPECT_EQ(shown.columns().size(), 60);
}

TEST_F(SecretaryReportTest, UnknownTrial)
{
    dialogs.expectMessage("That Show hasn't been defined - check the number");
    // Trial 77 is not defined, so the worker report stops at this message; the dog added next only
    // serves the measurement call.
    WorkerReportMenuClick(dmod, 77, nullptr, recorder());
    dog("Zed", "00001-01", "1201");
    dialogs.expectMessage(kMeasureFirst);
    // The measurement report still raises its first message before it finds no such show and
    // aborts.
    dialogs.expectMessage("Show # not found in ShowDates - Aborting");
    NeedMeasurementsMenuClick(dmod, 77, nullptr, recorder());
    EXPECT_EQ(shows, 0);
}
