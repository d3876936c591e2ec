/*
 * Tests of the demo trial generator. writeDemoTrial writes an entries file and the per-trial
 * tables, and open() loads them into a TDmod in a fixed order. The tests check the sizes and mix
 * of what is generated. They check that the same sizes give byte-equal files past the header. They
 * check that catalogue and scribe builds give the same rows whatever tag, position, filter or
 * deleted setting the tables stand at. They also check that each kind of stop leaves the settings
 * of the four build tables, captured by settingsOf, as they were.
 */
#include "data/catalogfixture.h"

#include "data/catalogbuild.h"
#include "data/classkeys.h"
#include "data/demo/demotrial.h"
#include "data/trialchecks.h"
#include "data/trialclasses.h"
#include "platform/system/errors.h"

#include <QSet>

#include <functional>

using data::BuildResult;
using Height = data::LookupPrompts::HeightAnswer;

namespace {

// Captures a TableSetting for each of the four tables the builds touch: entries, running order,
// heights and judges. Two captures are compared with == to show that a build put each table back
// as it found it.
std::vector<TableSetting> settingsOf(TDmod& dmod)
{
    return {TableSetting(dmod.TzDbf1), TableSetting(dmod.RunOrder), TableSetting(dmod.JumpHts),
            TableSetting(dmod.ShwJudges)};
}

// Ticked runs of a day in the entries, deleted entries left out.
int tickedRuns(const xbase::Table& entries, int day, bool dayOfShowOnly = false)
{
    // Counts runs rather than entries, so one entry can add up to two for each class in
    // entryClassOrder.
    int count = 0;
    // Walks with its own scan cursor set to no tag, so the count does not depend on the table's
    // current tag or position.
    xbase::ScanCursor e = entries.scan();
    e.setCurrentTag(QString());
    for (e.first(); !e.eof(); e.next()) {
        if (e.isDeleted())
            continue;
        for (const data::TrialClass& c : data::entryClassOrder()) {
            // With dayOfShowOnly, a class counts only when its third field for the day is ticked.
            // Otherwise the third field is ignored.
            if (dayOfShowOnly && !e.toBool(data::entryRunField(day, c, 3)))
                continue;
            // Fields 1 and 2 are counted separately. For example, a class with both ticked adds 2,
            // and a class with only the second ticked adds 1.
            count += int(e.toBool(data::entryRunField(day, c, 1))) + int(e.toBool(data::entryRunField(day, c, 2)));
        }
    }
    return count;
}

class DemoTrialTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so dir must stand before folders and folders
    // before dmod. The program folder is written before any test writes a trial into it.
    DemoTrialTest() : folders(dir.path()), dmod(folders) { writeProgramFolder(folders); }

    void open(const data::DemoTrial& trial)
    {
        // The trial date key is set right after ShowDates opens and before the trial tables.
        // OpenSCTInfo names its file from that key, as ResultsFileName and SCTInfoFileName show in
        // the dmod tests.
        dmod.OpenShowDates();
        // The date is passed in the MM/dd/yyyy text form that SetTrialDateKeyFromText reads. For
        // example, 06/05/2004 becomes key 06052004.
        dmod.SetTrialDateKeyFromText(trial.firstDate.toString(QStringLiteral("MM/dd/yyyy")));
        dmod.OpenTzDbf1(trial.entriesPath);
        dmod.OpenLevGroup(trial.trial);
        dmod.OpenRunOrder(trial.trial);
        dmod.OpenJumpHts(trial.trial);
        dmod.OpenShwJudges(trial.trial);
        dmod.OpenSCTInfo(trial.trial);
        dmod.OpenCatalog(trial.trial);
    }

    TempFolder dir;
    ProgramFolders folders;
    TDmod dmod;
    RecordingPrompts prompts;
};

} // namespace

TEST_F(DemoTrialTest, NationalsTrialIsReadyForTheDocuments)
{
    // Default sizes: trial 1, four days, 1500 entries and three-digit armbands.
    const data::DemoTrial trial = data::writeDemoTrial(folders);
    EXPECT_EQ(1, trial.number);
    EXPECT_EQ(4, trial.days);
    open(trial);

    EXPECT_EQ(1500u, dmod.TzDbf1.recordCount());
    EXPECT_FALSE(data::levelGroupsRefusal(dmod.LevGroup).refused());
    EXPECT_FALSE(data::ringsRefusal(dmod.RunOrder).refused());
    EXPECT_TRUE(dmod.GateKeysAssigned());
    EXPECT_EQ(3, trial.armbandDigits);

    // Sets drop duplicates, so sizes of 1500 show that every armband and every gate key is
    // distinct.
    QSet<QString> armbands;
    QSet<QString> gateKeys;
    QMap<QString, int> categories;
    int feo = 0;
    xbase::ScanCursor e = dmod.TzDbf1.scan();
    for (e.first(); !e.eof(); e.next()) {
        EXPECT_FALSE(e.trimmed("armband").isEmpty());
        armbands.insert(e.trimmed("armband"));
        gateKeys.insert(e.trimmed("gatekey"));
        ++categories[e.text("ht_cat")];
        feo += int(e.toBool("feo"));
    }
    EXPECT_EQ(1500, armbands.size());
    EXPECT_EQ(1500, gateKeys.size());
    // The tolerances let the generated mix vary around shares of 1500: 1050, 180, 150 and 120 are
    // 70%, 12%, 10% and 8%.
    EXPECT_NEAR(1050, categories.value("R"), 90);
    EXPECT_NEAR(180, categories.value("V"), 50);
    EXPECT_NEAR(150, categories.value("T"), 50);
    EXPECT_NEAR(120, categories.value("S"), 45);
    EXPECT_NEAR(45, feo, 25);
    // Nine runs a day (Standard and Jumpers twice), ticked four times in five.
    for (int day = 1; day <= 4; ++day)
        EXPECT_NEAR(1500 * 9 * 0.8, tickedRuns(dmod.TzDbf1, day), 300) << day;
    // Only runs whose day-of-show field is ticked on day 1: about 8% of the ticked runs, 1500 × 9
    // × 0.8 × 0.08 = 864.
    EXPECT_NEAR(1500 * 9 * 0.8 * 0.08, tickedRuns(dmod.TzDbf1, 1, true), 150);

    // Every class, run and group of a day has a ring, a judge and course times.
    EXPECT_EQ(4u * 27u, dmod.RunOrder.recordCount());
    EXPECT_EQ(4u * 27u, dmod.ShwJudges.recordCount());
    EXPECT_EQ(4u * 4u * 6u, dmod.JumpHts.recordCount());
    // Each level must find course times for three sample day/class/run combinations. prompts.shown
    // stays empty, so no lookup fell back to asking.
    for (const char* level : {"1", "2", "3", "4", "5", "C"}) {
        EXPECT_TRUE(data::FindSCT(dmod, prompts, "4", "Snooker", "1", QLatin1String(level))) << level;
        EXPECT_TRUE(data::FindSCT(dmod, prompts, "2", "Jumpers", "2", QLatin1String(level))) << level;
        EXPECT_TRUE(data::FindSCT(dmod, prompts, "3", "FullHouse", "1", QLatin1String(level))) << level;
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(DemoTrialTest, TheSameSizesGiveTheSameFiles)
{
    // Two writes with equal sizes go into separate program folders, so the files can be compared
    // byte by byte.
    const data::DemoTrial first = data::writeDemoTrial(folders, {.entries = 40, .days = 2});
    TempFolder again;
    writeProgramFolder(ProgramFolders(again.path()));
    const data::DemoTrial second = data::writeDemoTrial(ProgramFolders(again.path()), {.entries = 40, .days = 2});
    const QString trialFolder = QStringLiteral("catdata/cat00001/");
    // The entries path is made relative by dropping the folder prefix and its separator (+1). The
    // same relative name is then opened under both folders.
    for (const QString& file : {first.entriesPath.mid(dir.path().size() + 1), trialFolder + "runorder.dbf",
                                trialFolder + "shwjudge.dbf", trialFolder + "heights.dbf", trialFolder + "levgroup.dbf"}) {
        QFile a(QDir(dir.path()).filePath(file)), b(QDir(again.path()).filePath(file));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << qPrintable(file);
        const QByteArray bytes = a.readAll();
        // A file no longer than the header would pass the comparison below trivially.
        EXPECT_GT(bytes.size(), 32) << qPrintable(file);
        EXPECT_TRUE(bytes.mid(32) == b.readAll().mid(32)) << qPrintable(file);   // past the header's date
    }
}

TEST_F(DemoTrialTest, BuildsGiveTheSameRowsWhereverTheEntriesStand)
{
    // Trial 7 checks that nothing depends on the default trial number.
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = 24, .days = 2, .trialNumber = 7});
    open(trial);
    // A few deleted entries, so the order of the tags and the deleted setting matter.
    dmod.TzDbf1.go(3);
    // Records 3 and 11 are deleted before the reference build. Deleted entries must stay out
    // whatever the deleted setting.
    dmod.TzDbf1.setDeleted(true);
    dmod.TzDbf1.go(11);
    dmod.TzDbf1.setDeleted(true);
    const int day = 2;

    // The reference rows are built while the tables stand as open() left them.
    ASSERT_EQ(BuildResult::Complete, data::BuildCatalog(dmod, prompts, trial.trial, QString::number(day)));
    ASSERT_EQ(BuildResult::Complete, data::BuildScribe(dmod, prompts, day, QStringLiteral("All"), trial.trial));
    const QStringList catalog = recordsOf(dmod.Catalog);
    const QStringList scribe = recordsOf(dmod.vScribe);
    // One catalogue row for each ticked run of the day, with deleted entries left out.
    EXPECT_EQ(tickedRuns(dmod.TzDbf1, day), catalog.size());
    EXPECT_EQ(catalog.size(), scribe.size());

    QStringList orders = dmod.TzDbf1.tagNames();
    // The empty tag is tried first, for record order. The entries file has eight tags, so there
    // are nine orders.
    orders.prepend(QString());
    ASSERT_EQ(9, orders.size());
    int where = 0;
    for (const QString& tag : orders) {
        dmod.TzDbf1.setCurrentTag(tag);
        // Each pass flips showDeleted and skips three rows further: 0, 3, 6 and so on. where is
        // incremented inside skip, so the first pass sets RunOrder to CATKEY and record 1.
        dmod.TzDbf1.setShowDeleted(where % 2 == 0);
        dmod.TzDbf1.first();
        dmod.TzDbf1.skip(where++ * 3);
        dmod.RunOrder.setCurrentTag(where % 2 ? QStringLiteral("CATKEY") : QStringLiteral("RUNKEY"));
        dmod.RunOrder.go(quint32(where));
        dmod.JumpHts.setFilter(QStringLiteral("ring = '2'"));
        dmod.JumpHts.last();
        dmod.ShwJudges.setShowDeleted(false);
        dmod.ShwJudges.setCurrentTag(QStringLiteral("JUDGE"));
        // Captured after every table is disturbed. It is compared after both builds, so each build
        // must restore what it changed.
        const auto before = settingsOf(dmod);
        ASSERT_EQ(BuildResult::Complete, data::BuildCatalog(dmod, prompts, trial.trial, QString::number(day))) << qPrintable(tag);
        EXPECT_EQ(catalog, recordsOf(dmod.Catalog)) << qPrintable(tag);
        ASSERT_EQ(BuildResult::Complete, data::BuildScribe(dmod, prompts, day, QStringLiteral("All"), trial.trial));
        EXPECT_EQ(scribe, recordsOf(dmod.vScribe)) << qPrintable(tag);
        EXPECT_EQ(before, settingsOf(dmod)) << qPrintable(tag);
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(DemoTrialTest, EveryKindOfStopLeavesTheTablesAsTheyStood)
{
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = 12, .days = 1});
    open(trial);
    // Moves each of the four tables off its state from open() (tag, record, deleted setting,
    // filter) and returns that state, so the check after a stop is not against defaults.
    const auto standAside = [&] {
        dmod.TzDbf1.setCurrentTag(QStringLiteral("ARMBAND"));
        dmod.TzDbf1.go(5);
        dmod.RunOrder.setCurrentTag(QStringLiteral("RUNKEY"));
        dmod.RunOrder.go(4);
        dmod.JumpHts.setShowDeleted(true);
        dmod.JumpHts.go(7);
        dmod.ShwJudges.setFilter(QStringLiteral("round = '1'"));
        dmod.ShwJudges.first();
        return settingsOf(dmod);
    };
    // Sets a field (or the deleted mark) on every row of a table.
    const auto everyRow = [](xbase::Table& table, const std::function<void(xbase::Table&)>& change) {
        xbase::ScanCursor rows = table.scan();
        rows.setCurrentTag(QString());
        std::vector<quint32> recs;
        for (rows.first(); !rows.eof(); rows.next())
            recs.push_back(rows.recNo());
        for (quint32 rec : recs) {
            table.go(rec);
            change(table);
            table.post();
        }
    };
    const auto catalog = [&] { return data::BuildCatalog(dmod, prompts, trial.trial, "1"); };
    const auto scribe = [&] { return data::BuildScribe(dmod, prompts, 1, "All", trial.trial); };

    // A height missing, aborted.
    everyRow(dmod.JumpHts, [](xbase::Table& t) { t.setDeleted(true); });
    auto before = standAside();
    prompts.heightAnswers = {Height::Abort, Height::Abort};
    EXPECT_THROW(catalog(), SilentAbort);
    EXPECT_EQ(before, settingsOf(dmod));
    EXPECT_THROW(scribe(), SilentAbort);
    EXPECT_EQ(before, settingsOf(dmod));
    everyRow(dmod.JumpHts, [](xbase::Table& t) { t.setDeleted(false); });

    // No judge assigned (the catalogue only).
    dmod.ShwJudges.clearFilter();
    // With levels set to 9 on every judge row, the catalogue build stops instead of throwing.
    everyRow(dmod.ShwJudges, [](xbase::Table& t) { t.setText("levels", QStringLiteral("9")); });
    before = standAside();
    EXPECT_EQ(BuildResult::Stopped, catalog());
    EXPECT_EQ(before, settingsOf(dmod));

    // A level group no longer in the running order.
    everyRow(dmod.RunOrder, [](xbase::Table& t) { t.setText("levels", QStringLiteral("9")); });
    before = standAside();
    EXPECT_EQ(BuildResult::Stopped, catalog());
    EXPECT_EQ(before, settingsOf(dmod));
    EXPECT_EQ(BuildResult::Stopped, scribe());
    EXPECT_EQ(before, settingsOf(dmod));

    // A ring unassigned.
    everyRow(dmod.RunOrder, [](xbase::Table& t) { t.setText("ring", QStringLiteral("0")); });
    before = standAside();
    EXPECT_EQ(BuildResult::Stopped, catalog());
    EXPECT_EQ(before, settingsOf(dmod));
    EXPECT_EQ(BuildResult::Stopped, scribe());
    EXPECT_EQ(before, settingsOf(dmod));
    EXPECT_TRUE(prompts.heightAnswers.empty());
}
