/*
 * Fills a generated two-day demo trial with results and checks the outcome end to end. It checks
 * that every live Results row has a time, a Q state and placings, that every level tab of every
 * day's class group has course times, and that the same seed gives the same rows. A second test
 * shows each day-one group and checks that no result field is missing. It then prints the first
 * Standard group holding level 4 to a PDF and reads the PDF back with pdftotext. FilledTrial does
 * the whole setup in its constructor, so each instance works in its own temporary folder.
 */
#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/table.h"
#include "results/classload.h"
#include "results/coursetimes.h"
#include "results/demo/resultsfiller.h"
#include "results/placings.h"
#include "results/resultsprint.h"
#include "support/demofolder.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct FilledTrial
{
    TempFolder dir;
    // Members are built in declaration order, so the folder exists before folders takes its path,
    // and folders exists before dmod is built from it.
    ProgramFolders folders{dir.path()};
    TDmod dmod{folders};
    data::DemoTrial trial;
    results::demo::FillCounts counts;

    FilledTrial()
    {
        writeProgramFolder(folders);
        // 60 entries over 2 days in 2 rings; the test then expects more than 100 Results rows from
        // this.
        trial = data::writeDemoTrial(folders, {.entries = 60, .days = 2, .rings = 2});
        results::demo::openTrialForResults(dmod, trial);
        // Seed 7 makes the typed results repeatable. The returned counts are compared with what
        // the table actually holds.
        counts = results::demo::fillTrialResults(dmod, 7);
    }

    // Every live Results row as "fullarm class round level: time pts q place".
    QStringList rows()
    {
        QStringList out;
        xbase::ScanCursor r = dmod.Results.scan();
        // An empty tag scans with no index set, and deleted rows are skipped, so the list holds
        // only live rows.
        r.setCurrentTag(QString());
        for (r.first(); !r.eof(); r.next())
            if (!r.isDeleted())
                out << QStringList{r.trimmed("day_num"),    r.trimmed("fullarm"),
                                   r.trimmed("classname"),  r.trimmed("round"),
                                   r.trimmed("level"),      r.trimmed("time"),
                                   r.trimmed("pts_faults"), r.trimmed("q_nq"),
                                   r.trimmed("place"),      r.trimmed("feo")}
                           .join(QLatin1Char('|'));
        return out;
    }
};

TEST(ResultsFiller, EveryRowHasAResultEveryKeyItsTimesAndTheSameSeedTypesTheSame)
{
    FilledTrial filled;
    const QStringList rows = filled.rows();
    ASSERT_GT(rows.size(), 100);
    EXPECT_EQ(filled.counts.rows, rows.size());
    EXPECT_GT(filled.counts.nq, 0);
    EXPECT_GT(filled.counts.absent, 0);
    EXPECT_GT(filled.counts.feo, 0);
    int placed = 0;
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        SCOPED_TRACE(row.toStdString());
        EXPECT_FALSE(f[5].isEmpty()); // a time, ABSENT included
        // A run flagged F in feo must show FE as its Q state and O as its place.
        if (f[9] == QLatin1String("F")) {
            EXPECT_EQ(f[7], QStringLiteral("FE"));
            EXPECT_EQ(f[8], QStringLiteral("O")); // placings ran
        } else {
            EXPECT_TRUE(f[7] == QLatin1String("Q") || f[7] == QLatin1String("NQ")
                        || f[7] == QLatin1String("--"));
        }
        // An ABSENT time still counts as a time, but it gets -- as its Q state and - as its place.
        if (f[5] == QLatin1String("ABSENT")) {
            EXPECT_EQ(f[7], QStringLiteral("--"));
            EXPECT_EQ(f[8], QStringLiteral("-"));
        }
        // The bool adds as 0 or 1, so this counts first places.
        placed += f[8] == QLatin1String("1");
    }
    EXPECT_GT(placed, 0);

    // Every level key of every group has its course times.
    xbase::Table& sct = filled.dmod.SCTInfo;
    for (const char* day : {"1", "2"}) {
        const QList<results::ClassGroup> groups =
            results::demo::dayGroups(filled.dmod, QLatin1String(day));
        ASSERT_FALSE(groups.isEmpty());
        for (const results::ClassGroup& g : groups)
            for (const setup::LevelTab& tab : results::levelTabsOf(g)) {
                SCOPED_TRACE((g.key() + QLatin1Char(' ') + tab.key).toStdString());
                // false means the filler already created this row, and the two time checks then
                // read that row.
                EXPECT_FALSE(results::ensureSctRow(filled.dmod, g, tab.key));
                EXPECT_FALSE(sct.trimmed("time8").isEmpty());
                EXPECT_FALSE(sct.trimmed("time16").isEmpty());
            }
    }
    // At least one course-time row per group.
    EXPECT_GT(filled.counts.courseTimeRows, filled.counts.groups - 1);

    // A second fill in a fresh folder with the same seed must give identical rows in the same
    // order.
    FilledTrial again;
    EXPECT_EQ(again.rows(), rows);
}

// A filled trial is complete for the printout: a Standard group with levels 4, 5 and C prints
// every level with the filled results (VELMORA_PRINTING_SAMPLES keeps the PDF).
TEST(ResultsFiller, AFilledGroupPrints)
{
    FilledTrial filled;
    ScriptedDialogs dialogs;
    std::optional<results::ClassGroup> chosen;
    // Every group is shown so that missingResultField is checked for each one. The first Standard
    // group holding level 4 is kept for printing.
    for (const results::ClassGroup& g :
         results::demo::dayGroups(filled.dmod, QStringLiteral("1"))) {
        results::showClassGroup(filled.dmod, g);
        EXPECT_TRUE(results::missingResultField(filled.dmod).isEmpty()) << g.key().toStdString();
        if (!chosen && g.classname == QLatin1String("Standard")
            && g.levels.contains(QLatin1Char('4')))
            chosen = g;
    }
    ASSERT_TRUE(chosen);
    // Shown again so the chosen group is the current one when printing.
    results::showClassGroup(filled.dmod, *chosen);
    const QString samples = qEnvironmentVariable("VELMORA_PRINTING_SAMPLES");
    // Without VELMORA_PRINTING_SAMPLES, the PDF goes into the trial's temporary folder.
    const QString pdf =
        QDir(samples.isEmpty() ? filled.dir.path() : samples).filePath("results-demo-standard.pdf");
    QPrinter& printer = applicationPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The scripted dialogs accept the print dialog and expect the completion message.
    dialogs.expectPrint(true);
    dialogs.expectMessage(QStringLiteral("All Data sent to Printer"));
    EXPECT_EQ(results::printClassResults(filled.dmod, chosen, std::nullopt), JobOutcome::Completed);
    // applicationPrinter hands out a shared reference, so its PDF settings are put back for any
    // later printing.
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Waits up to 20 seconds. If pdftotext cannot run, printed stays empty and both checks fail.
    text.waitForFinished(20000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Standard Round 1 - Level 4")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Dogs Entered")));
}

} // namespace
