/*
 * Drives TRibbonForm as a shown window over results and course-time rows for one class on day 1.
 * Clicking Begin builds the ribbon rows, which are checked through the row count and labels.
 * Printing then goes to a PDF whose extracted text is searched. The fixture makes its folders and
 * ScriptedDialogs current before opening the Results and SCTInfo tables. Its destructor unhooks
 * the dialogs and resets the shared application printer so that no later test prints into a
 * leftover PDF file. Missing course times are answered from the RecordingPrompts queue, whose
 * answer chooses between Abort and Continue.
 */
#include "data/catalogfixture.h"
#include "labelpdf.h"
#include "platform/printing/labelwidgets.h"
#include "platform/ui/dialogs.h"
#include "print/ribbonform.h"
#include "support/pdffiles.h"
#include "support/scripteddialogs.h"

#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace print;

namespace {

QString samplesPath(const QString& fallbackFolder, const QString& name)
{
    // When the samples environment variable is set, files are written to that folder so they
    // outlive the test; otherwise they go to the given folder. Either folder is created if
    // missing.
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    const QString folder = samples.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(samples);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// Results of one class on day 1, course times for its levels 1 and 2 (none for 3).
class RibbonWindowTest : public TrialTest
{
protected:
    RibbonWindowTest()
    {
        // Folders and dialogs must be current before the tables are opened and any window is
        // built.
        ProgramFolders::setCurrent(folders);
        Dialogs::setCurrent(&dialogs);
        dmod.OpenResults(kTrialText);
        dmod.OpenSCTInfo(kTrialText);
    }
    ~RibbonWindowTest() override
    {
        Dialogs::setCurrent(nullptr);
        // The application printer is shared across tests, so its PDF output file and format are
        // reset here.
        applicationPrinter().setOutputFileName({});
        applicationPrinter().setOutputFormat(QPrinter::NativeFormat);
    }

    void courseTimes(const QString& classname, const QString& level)
    {
        // One course-time row for show 12, day 1, round 1: 165 yards with time8 105 gives the
        // faults label "165 yds SCT = 105", and time8_3 45 is the game time a points class prints.
        appendRow(dmod.SCTInfo, {{"show_num", "12"}, {"day_num", "1"}, {"classname", classname}, {"round", "1"},
                                 {"levels", level}, {"yards", "165"}, {"time8", "105"}, {"time16", "98"},
                                 {"time8_3", "45"}, {"time16_3", "40"}, {"e_time8", "110"}, {"e_time16", "102"}});
    }
    void result(const QString& classname, const QString& level, const QString& call, const QString& qnq,
                const QString& place, const QString& htCat = "R", const QString& classHt = "12")
    {
        // srt_q is 1 for a Q and 2 otherwise; height category and class height default to R and
        // 12.
        appendRow(dmod.Results, {{"day_num", "1"}, {"ring", "1"}, {"srt_key", "01"}, {"classname", classname},
                                 {"round", "1"}, {"level", level}, {"call_name", call}, {"q_nq", qnq},
                                 {"place", place}, {"ht_cat", htCat}, {"class_ht", classHt}, {"time", "38.41"},
                                 {"pts_faults", "5"}, {"club_code", "VAC"}, {"judge", "Amy Judge"},
                                 {"mem_dog_id", "12345-01"}, {"showdate", "06/05/2004"},
                                 {"srt_q", qnq == "Q" ? "1" : "2"}});
    }
    // oneLevel limits the window to the given level of the class.
    RibbonClass shown(const QString& classname, bool oneLevel = false, const QString& level = {})
    {
        return {kTrialText, "1", classname, "1", oneLevel, level};
    }
    static void click(QWidget* button)
    {
        // An ASSERT in a void helper only returns from the helper, so a missing button does not
        // stop the calling test.
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString printed(TRibbonForm& form, const QString& name)
    {
        const QString file = samplesPath(dir.path(), name);
        applicationPrinter().setOutputFormat(QPrinter::PdfFormat);
        applicationPrinter().setOutputFileName(file);
        // The print dialog is accepted and the final "All Done!" message expected; allUsed fails
        // the test if either was never shown.
        dialogs.expectPrint(true).expectMessage("All Done!");
        click(form.printButton());
        EXPECT_TRUE(dialogs.allUsed());
        return file;
    }

    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(RibbonWindowTest, AFaultsClassTwoLabelsPerPlacementPrintedAndTheWindowStays)
{
    courseTimes("Standard", "1");
    result("Standard", "1", "Zip", "Q", "1");
    // Rex is another height category and class height, and Bo has a blank place.
    result("Standard", "1", "Rex", "NQ", "2", "T", "20");
    result("Standard", "1", "Bo", "NQ", " ");
    TRibbonForm form(dmod, shown("Standard"), nullptr, &prompts);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Placement and Qualifying Ribbon Labels");
    // Two labels per placement print Zip's first place twice, while Bo, with no place, gets no
    // label although it is one of the 3 rows.
    click(form.twoPerPlacementButton());
    click(form.beginButton());
    EXPECT_EQ(form.rows(), 3);
    EXPECT_EQ(form.recordsLabel()->text(), "3  Records");
    EXPECT_EQ(form.countPanel()->needText(), "You will need 1");
    EXPECT_TRUE(form.printButton()->isVisible());
    EXPECT_FALSE(form.beginButton()->isVisible());
    QTest::qWait(20);
    form.grab().save(samplesPath(dir.path(), "ribbonform.png"));

    const QString file = printed(form, "window-ribbon-standard.pdf");
    EXPECT_TRUE(form.isVisible());   // the window stays for another run
    const QString text = pdfText(file);
    EXPECT_EQ(text.count("Zip"), 2);
    EXPECT_TRUE(text.contains("Rex"));
    EXPECT_FALSE(text.contains("Bo "));
    // Extracted PDF text may carry one or two blanks before SCT, so both spellings are accepted.
    EXPECT_TRUE(text.contains("165 yds SCT = 105") || text.contains("165 yds  SCT = 105")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Faults"));
    EXPECT_TRUE(wordsInsideLabels(file, 5160));
    click(form.cancelButton());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(RibbonWindowTest, APointsClassShowsTheGameTime)
{
    courseTimes("Jackpot", "1");
    result("Jackpot", "1", "Zip", "Q", "1");
    TRibbonForm form(dmod, shown("Jackpot"), nullptr, &prompts);
    form.show();
    click(form.beginButton());
    const QString file = printed(form, "window-ribbon-jackpot.pdf");
    const QString text = pdfText(file);
    // The points class prints the game time 45 from time8_3 and says Points where a faults class
    // says Faults.
    EXPECT_TRUE(text.contains("Game Time = 45")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Points"));
    EXPECT_TRUE(wordsInsideLabels(file, 5160));
}

TEST_F(RibbonWindowTest, AbortAtAMissingCourseTimeKeepsTheRowsMadeAndContinueLeavesThemBlank)
{
    courseTimes("Standard", "1");
    result("Standard", "1", "Zip", "Q", "1");
    // Rex is at level 3, which has no course-time row, so building its row asks the course-time
    // question.
    result("Standard", "3", "Rex", "Q", "1");
    {
        // Abort stops the build after Zip's row; the prompt is shown once and the form is
        // destroyed at the end of the block.
        prompts.courseTimeAnswers = {RecordingPrompts::CourseTimeAnswer::Abort};
        TRibbonForm form(dmod, shown("Standard"), nullptr, &prompts);
        click(form.beginButton());
        EXPECT_EQ(form.rows(), 1);
        EXPECT_EQ(prompts.shown.size(), 1u);
    }
    dmod.OpenVRibbons();
    // Reopening VRibbons shows that the one row made before the abort was stored.
    EXPECT_EQ(dmod.VRibbons.recordCount(), 1u);
    // Continue builds Rex's row as well, and its sct field is left blank.
    prompts.courseTimeAnswers = {RecordingPrompts::CourseTimeAnswer::Continue};
    TRibbonForm form(dmod, shown("Standard"), nullptr, &prompts);
    click(form.beginButton());
    EXPECT_EQ(form.rows(), 2);
    dmod.VRibbons.last();
    EXPECT_TRUE(dmod.VRibbons.isBlank("sct"));
}

TEST_F(RibbonWindowTest, OneLevelThatTheGroupLacksGivesNoRows)
{
    courseTimes("Standard", "1");
    result("Standard", "1", "Zip", "Q", "1");
    // Level 4 is asked for, but no result has it, so no rows are made and no prompt is shown.
    TRibbonForm form(dmod, shown("Standard", true, "4"), nullptr, &prompts);
    click(form.beginButton());
    EXPECT_EQ(form.rows(), 0);
    EXPECT_EQ(form.recordsLabel()->text(), "0  Records");
    EXPECT_TRUE(prompts.shown.empty());
}
