#include "resultsfixture.h"

#include "platform/ui/dialogs.h"
#include "results/placings.h"
#include "results/resultsprint.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QPrinter>
#include <QProcess>

namespace {

using CourseTime = data::LookupPrompts::CourseTimeAnswer;

// A "45C" Standard group of day 1 in ring 1, srt_key "03".
results::ClassGroup group45C()
{
    return {QStringLiteral("1"), QStringLiteral("1"),   QStringLiteral("Standard"),
            QStringLiteral("1"), QStringLiteral("45C"), QStringLiteral("03")};
}

class ResultsPrintTest : public ResultsTest
{
protected:
    void addResult(const QString& level, const QString& htcatSrt, const QString& classHt,
                   const QString& armband, const QString& time, const QString& qNq,
                   const QString& place, bool deleted = false,
                   const QString& levels = QStringLiteral("45C"))
    {
        appendRow(dmod.Results,
                  {{"day_num", "1"},
                   {"ring", "1"},
                   {"classname", "Standard"},
                   {"round", "1"},
                   {"levels", levels},
                   {"srt_key", "03"},
                   {"level", level},
                   {"htcat_srt", htcatSrt},
                   {"class_ht", classHt},
                   {"armband", armband},
                   {"fullarm", armband + (htcatSrt == "2" ? " T" : "")},
                   {"call_name", "Dog" + armband},
                   {"showdate", "06/05/2004"},
                   {"judge", "Pat Judge"},
                   {"time", time},
                   {"pts_faults", "5"},
                   {"q_nq", qNq},
                   {"place", place}},
                  deleted);
    }
    void addCourseTimes(const QString& levels, const QString& time8)
    {
        appendRow(dmod.SCTInfo, {{"show_num", "12"},
                                 {"day_num", "1"},
                                 {"classname", "Standard"},
                                 {"round", "1"},
                                 {"levels", levels},
                                 {"yards", "150"},
                                 {"time8", time8},
                                 {"time16", "40"},
                                 {"e_time8", "50"},
                                 {"e_time16", "45"}});
    }
    void addGroup()
    {
        addResult("5", "1", "16", "1610", " 35.10", "Q", "1");
        addResult("4", "2", "16", "1605", "ABSENT", "--", "-");
        addResult("4", "1", "20", "2001", " 41.00", "NQ", "");
        addResult("4", "1", "16", "1601", " 38.00", "Q", "J");
        addResult("4", "1", "16", "1602", " 39.00", "Q", "1", true);       // scratched, removed
        addResult("3", "1", "16", "1603", " 30.00", "Q", "1", false, "3"); // another group
    }
    QStringList armbands(const results::ClassResultRows& input)
    {
        QStringList list;
        for (const print::CatalogRow& r : input.rows)
            list << r.level + r.htcatSrt + ":" + r.fullArmband.trimmed();
        return list;
    }
};

} // namespace

TEST_F(ResultsPrintTest, TheGroupsLiveRowsPrintInCatalogueOrderWithTheirResults)
{
    addGroup();
    const results::ClassResultRows input = results::classResultRows(dmod, group45C());
    EXPECT_EQ(armbands(input), (QStringList{"41:1601", "41:2001", "42:1605 T", "51:1610"}));
    ASSERT_EQ(input.results.cells.size(), 4);
    EXPECT_EQ(input.results.cells.at(0).place, "J");
    EXPECT_EQ(input.results.cells.at(0).score, "5");
    EXPECT_EQ(input.results.cells.at(2).time.trimmed(), "ABSENT");
    EXPECT_EQ(input.results.cells.at(2).qNq, "--");
}

TEST_F(ResultsPrintTest, EachLevelTakesTheCourseTimesOfItsKeyAndAbortDropsTheLevelsFromThereOn)
{
    addGroup();
    addCourseTimes("45C", "44");
    {
        results::ClassResultRows input = results::classResultRows(dmod, group45C());
        results::findCourseTimes(dmod, prompts, input, std::nullopt);
        EXPECT_TRUE(prompts.shown.empty());
        ASSERT_EQ(input.results.courseTimes.size(), 2);
        EXPECT_EQ(input.results.courseTimes.value("4").time8, "44");
        EXPECT_EQ(input.results.courseTimes.value("5").eTime16, "45");
        EXPECT_EQ(input.results.courseTimes.value("5").yards, "150");
    }
    // Without a row for "3": Continue prints blank times, Abort prints nothing of the level.
    const results::ClassGroup three{"1", "1", "Standard", "1", "3", "03"};
    for (CourseTime answer : {CourseTime::Continue, CourseTime::Abort}) {
        prompts.shown.clear();
        prompts.courseTimeAnswers = {answer};
        results::ClassResultRows input = results::classResultRows(dmod, three);
        results::findCourseTimes(dmod, prompts, input, std::nullopt);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_TRUE(prompts.shown.front().text.contains("not found"));
        EXPECT_EQ(input.rows.size(), answer == CourseTime::Continue ? 1 : 0);
        EXPECT_EQ(input.results.courseTimes.value("3").time8, "");
    }
    // One level: only its course times are looked up.
    prompts.shown.clear();
    results::ClassResultRows input = results::classResultRows(dmod, group45C());
    results::findCourseTimes(dmod, prompts, input, QStringLiteral("5"));
    EXPECT_EQ(input.results.courseTimes.keys(), QList<QString>{"5"});
}

// The menu command: the messages that stop it, the print dialog, the job and its message.
TEST_F(ResultsPrintTest, TheCommandChecksTheLoadedGroupThenPrintsThroughTheDialog)
{
    ScriptedDialogs dialogs;
    addGroup();
    addCourseTimes("45C", "44");
    dialogs.expectMessage(results::kNoClassLoadedText);
    EXPECT_EQ(results::printClassResults(dmod, std::nullopt, std::nullopt), JobOutcome::Cancelled);

    results::showClassGroup(dmod, group45C());
    xbase::Table& r = dmod.Results;
    r.first();
    const quint32 first = r.recNo();
    r.edit();
    r.setText("time", "");
    ASSERT_TRUE(r.post());
    dialogs.expectMessage(results::incompleteText("TIME"));
    EXPECT_EQ(results::printClassResults(dmod, group45C(), std::nullopt), JobOutcome::Cancelled);
    // The level checked is the level printed: level 5 is complete.
    const QString level = r.trimmed("level");
    const QString other = level == "5" ? QStringLiteral("4") : QStringLiteral("5");
    dialogs.expectPrint(false);
    EXPECT_EQ(results::printClassResults(dmod, group45C(), other), JobOutcome::Cancelled);
    r.go(first);
    r.edit();
    r.setText("time", "33.00");
    ASSERT_TRUE(r.post());

    TempFolder out;
    const QString pdf = out.file("results.pdf");
    QPrinter& printer = applicationPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    dialogs.expectPrint(true);
    dialogs.expectMessage("All Data sent to Printer");
    EXPECT_EQ(results::printClassResults(dmod, group45C(), std::nullopt), JobOutcome::Completed);
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);
    EXPECT_TRUE(dialogs.allUsed());

    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished(20000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Regular/Veteran - Standard Round 1 - Level 4"))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains("Enthusiast - Standard Round 1 - Level 4"));
    EXPECT_TRUE(printed.contains("ABSENT"));
    EXPECT_FALSE(printed.contains("1602")); // the removed dog
    EXPECT_FALSE(printed.contains("1603")); // another group
}
