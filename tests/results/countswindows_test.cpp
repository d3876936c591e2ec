/*
 * Drives the class counts window and the official report window on screen, with scripted dialogs,
 * and checks their boxes, grid, stored memo rows and PDF output. The fixture writes club data to
 * an ini file, sets the show to two days, opens the trial, adds three level groups and five
 * entries, and can add results with Q's. Tests click buttons by object name and read Counts and
 * AGXreport back through dmod. Every window gets the fixture's counters, so a build made in one
 * window is seen by the next. Each expected dialog is queued on dialogs before the click that
 * raises it.
 */
#include "countsfixture.h"

#include "platform/system/inifile.h"
#include "platform/ui/boundmemo.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/table.h"
#include "results/agxreport.h"
#include "results/agxreportform.h"
#include "results/countform.h"
#include "results/countscommand.h"
#include "setup/prerequisites.h"
#include "support/pdffiles.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

namespace {

// Sample images and PDFs go to the folder named by VELMORA_PRINTING_SAMPLES when it is set;
// otherwise they go to the given fallback, which is the test's temporary folder in every call
// here.
QString samplesPath(const QString& fallbackFolder, const QString& name)
{
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    return QDir(samples.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(samples)).filePath(name);
}

// ASSERT_TRUE inside a void helper ends only the helper, so a missing button is reported but the
// calling test carries on.
void click(QWidget* form, const char* button)
{
    auto* b = form->findChild<QPushButton*>(QLatin1String(button));
    ASSERT_TRUE(b) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// Trial 12 on two days: Standard in groups "12"/"3" and Jumpers on day 1, Standard on day 2,
// five dogs, and results with Q's.
class CountsWindowTest : public CountsTest
{
protected:
    CountsWindowTest()
    {
        // The folders are made current before the ini file is written, so the club name and ID
        // land in the gendefs file whose club name the printouts later show.
        ProgramFolders::setCurrent(folders);
        IniFile ini(folders.gendefs());
        ini.writeString("ClubInfo", "ClubName", "Velmora Agility Club");
        ini.writeString("ClubInfo", "ClubID", "C123");
        // The show's day count decides how many report rows and tabs the report window makes, as
        // the tests below show.
        dmod.ShowDates.first();
        dmod.ShowDates.setText("num_days", "2");
        dmod.ShowDates.post();
        dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
        addGroups("1", "Standard", "1", "12", "3");
        addGroups("1", "Jumpers", "1", "12345C");
        addGroups("2", "Standard", "1", "12345C");
        // Five dogs all run Standard on day 1, at levels 1, 2, 3, 1 and 2. The first two also run
        // Jumpers, and the first three run Standard on day 2. That gives 7 and 3 runs and 5 and 3
        // dogs.
        for (int i = 0; i < 5; ++i)
            addEntry({{"d1_std_1", "T"}, {"d1_std_lev", QString::number(i % 3 + 1)}, {"d1_jump_1", i < 2 ? "T" : "F"},
                      {"d1_jump_lv", "2"}, {"d2_std_1", i < 3 ? "T" : "F"}, {"d2_std_lev", "1"}});
    }
    // Clears the current dialogs so nothing goes on using this fixture's scripted dialogs once the
    // fixture is gone.
    ~CountsWindowTest() override { Dialogs::setCurrent(nullptr); }

    // The result is dereferenced without a check, so kTrial must be in the show data.
    results::TrialFacts trial() const { return *results::findTrial(dmod, kTrial); }

    // The rows are appended under one write batch: qs rows marked Q come first, then nqs rows
    // marked NQ, all for the given day.
    void addResults(const QString& day, int qs, int nqs)
    {
        xbase::WriteBatch batch(dmod.Results);
        for (int i = 0; i < qs + nqs; ++i)
            appendRow(dmod.Results, {{"day_num", day}, {"q_nq", i < qs ? "Q" : "NQ"}});
    }
    void openResults()
    {
        dmod.OpenResults(kTrialText);
        addResults("1", 4, 1);
        addResults("2", 2, 1);
    }

    static void showActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void screenshot(QWidget& w, const QString& name) { w.grab().save(samplesPath(dir.path(), name)); }

    // The memos as stored (through the window's table while it is open).
    QStringList memos()
    {
        QStringList texts;
        // While the report window has AGXreport open, its rows are read through that table.
        // Otherwise the file is opened read-only on its own, so the check also works after a
        // window has closed the table.
        if (dmod.AGXreport.isOpen()) {
            xbase::ScanCursor c = dmod.AGXreport.scan();
            for (c.first(); !c.eof(); c.next())
                texts << c.trimmed("memo1");
            return texts;
        }
        xbase::Table t;
        t.open(dmod.TablePath(data::TableId::AGXreport, kTrialText), {.readOnly = true});
        for (t.first(); !t.eof(); t.next())
            texts << t.trimmed("memo1");
        return texts;
    }

    ScriptedDialogs dialogs;
};

TEST_F(CountsWindowTest, GetCountsFillsTheBoxesAndShowsTheGrid)
{
    TCountForm1 form(dmod, trial(), counters);
    showActive(form);
    EXPECT_TRUE(form.panelShown());
    EXPECT_FALSE(form.findChild<QPushButton*>("PrintCountsButton")->isEnabled());
    EXPECT_FALSE(form.findChild<QProgressBar*>("ProgressBar1")->isVisible());
    screenshot(form, "countform-panel.png");

    click(&form, "GetCountsButton");
    EXPECT_FALSE(form.panelShown());
    EXPECT_TRUE(form.findChild<QPushButton*>("PrintCountsButton")->isEnabled());
    // Runs boxes are five characters wide and dogs boxes four, so 7 runs show as "    7" and 5
    // dogs as "   5".
    EXPECT_EQ(form.runsBox(1)->text(), "    7");
    EXPECT_EQ(form.runsBox(2)->text(), "    3");
    EXPECT_EQ(form.runsBox(3)->text(), "    0");
    EXPECT_EQ(form.dogsBox(1)->text(), "   5");
    EXPECT_EQ(form.dogsBox(2)->text(), "   3");
    EXPECT_EQ(form.grid()->model()->rowCount(), 3);
    // ClASSNAME order: day 1 Jumpers, day 1 Standard, day 2 Standard.
    EXPECT_EQ(form.grid()->model()->index(0, 1).data().toString().trimmed(), "Jumpers");
    // Day 1 Standard's group "12" counts the four dogs at levels 1 and 2, leaving the one level 3
    // dog to group "3". The count cell is painted cyan.
    EXPECT_EQ(form.grid()->model()->index(1, 4).data().toString().trimmed(), "4");   // a_ct of "12"
    EXPECT_TRUE(form.grid()->model()->index(1, 4).data(Qt::BackgroundRole).value<QBrush>().color() == QColor(0, 255, 255));
    EXPECT_TRUE(form.grid()->tableModel()->isReadOnly());
    screenshot(form, "countform.png");
}

TEST_F(CountsWindowTest, ViewPreviousShowsOnlyThisRunsBuildOfThisTrial)
{
    {
        TCountForm1 form(dmod, trial(), counters);
        showActive(form);
        // With no build recorded in counters yet, View Previous brings up the no-counts message
        // and the panel stays.
        dialogs.expectMessage(TCountForm1::kNoCounts);
        click(&form, "ViewPreviousButton");
        EXPECT_TRUE(form.panelShown()) << "no build yet";
    }
    // Another trial's build is in Counts.
    counters.builtForTrial = 99;
    dmod.NewCounts();
    {
        TCountForm1 form(dmod, trial(), counters);
        showActive(form);
        dialogs.expectMessage(TCountForm1::kNoCounts);
        click(&form, "ViewPreviousButton");
        EXPECT_TRUE(form.panelShown()) << "another trial's counts";
        // Get Counts builds for this trial, so the next opening has counts that View Previous can
        // show.
        click(&form, "GetCountsButton");
    }
    TCountForm1 form(dmod, trial(), counters);
    showActive(form);
    // Even after a build, every opening starts on the panel. View Previous then shows the rows
    // kept from the last build, without counting again.
    EXPECT_TRUE(form.panelShown()) << "every opening starts with the panel";
    click(&form, "ViewPreviousButton");
    EXPECT_FALSE(form.panelShown());
    EXPECT_EQ(form.grid()->model()->rowCount(), 3);
    EXPECT_EQ(form.runsBox(1)->text(), "    7");
    EXPECT_TRUE(form.findChild<QPushButton*>("PrintCountsButton")->isEnabled());

    // Tasks > Get Counts counts again over what View Previous showed.
    addEntry({{"d2_std_1", "T"}, {"d2_std_lev", "2"}});
    // A sixth entry runs Standard on day 2, so counting again raises day 2 from 3 runs to 4.
    form.findChild<QAction*>("GetCounts1")->trigger();
    EXPECT_FALSE(form.panelShown());
    EXPECT_EQ(form.runsBox(2)->text(), "    4");
}

TEST_F(CountsWindowTest, ClassCountsPrintToPdf)
{
    TCountForm1 form(dmod, trial(), counters);
    showActive(form);
    click(&form, "GetCountsButton");
    const QString pdf = samplesPath(dir.path(), "class-counts-window.pdf");
    {
        PdfPrinter printer(pdf);
        // The print dialog is queued as accepted, then the closing message, in the order the click
        // raises them.
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Data sent to Printer");
        click(&form, "PrintCountsButton");
    }
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Velmora Agility Club"));
    EXPECT_TRUE(text.contains("Class Counts for Show # 12"));
    EXPECT_TRUE(text.contains("Total Runs for Day 2 -"));
    EXPECT_FALSE(text.contains("No ID numbers"));
    dialogs.expectPrint(false);   // cancelled: nothing printed, no message
    click(&form, "PrintCountsButton");
}

TEST_F(CountsWindowTest, TheReportWindowMakesTheDaysRowsAndSavesAMemoOnATabChangeOnly)
{
    openResults();
    {
        TAGXReportForm form(dmod, trial(), counters);
        showActive(form);
        EXPECT_EQ(form.tabs()->count(), 2);
        EXPECT_EQ(form.tabs()->tabText(1), "Day 2 - 06/06/2004");
        // Opening the window gives AGXreport one row per show day, and each memo starts as "None".
        EXPECT_EQ(dmod.AGXreport.recordCount(), 2u);
        EXPECT_EQ(form.memo()->toPlainText(), "None");
        auto* save = form.findChild<QPushButton*>("SaveChangesButton");
        EXPECT_FALSE(save->isEnabled());

        form.memo()->setFocus();
        form.memo()->selectAll();
        QTest::keyClicks(form.memo(), "Tunnel for chute");
        // Typing marks the memo changed and enables Save Changes. Moving to day 2's tab stores day
        // 1's text, disables the button again and moves to row 2.
        EXPECT_TRUE(save->isEnabled());
        QTest::mouseClick(form.tabs(), Qt::LeftButton, {}, form.tabs()->tabRect(1).center());
        EXPECT_EQ(form.tabs()->currentIndex(), 1);
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(dmod.AGXreport.recNo(), 2u);
        EXPECT_EQ(form.memo()->toPlainText(), "None");

        // Typed on day 2, then Cancel: dropped.
        form.memo()->setFocus();
        QTest::keyClicks(form.memo(), " - rain");
        // Cancel drops only the unsaved day 2 typing and closes AGXreport. Day 1's text was
        // already stored by the tab change.
        click(&form, "CancelButton");
        EXPECT_FALSE(dmod.AGXreport.isOpen());
    }
    EXPECT_EQ(memos(), (QStringList{"Tunnel for chute", "None"}));

    // Save Changes keeps it; reopening keeps the texts.
    TAGXReportForm form(dmod, trial(), counters);
    showActive(form);
    EXPECT_EQ(form.memo()->toPlainText(), "Tunnel for chute");
    form.memo()->setFocus();
    // Ctrl+End moves the cursor after the stored text, so the period is added at its end.
    QTest::keyClick(form.memo(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(form.memo(), ".");
    click(&form, "SaveChangesButton");
    EXPECT_EQ(memos(), (QStringList{"Tunnel for chute.", "None"}));
    screenshot(form, "agxreportform.png");
}

TEST_F(CountsWindowTest, AThirdDayGetsItsRowWhenTheReportOpensAgain)
{
    openResults();
    {
        TAGXReportForm form(dmod, trial(), counters);
        showActive(form);
        // Writes day 2's memo straight into row 2 while the window is open, to check that the text
        // survives the next opening.
        dmod.AGXreport.go(2);
        dmod.AGXreport.setText("memo1", "Day two text");
        dmod.AGXreport.post();
    }
    dmod.ShowDates.first();
    dmod.ShowDates.setText("num_days", "3");
    // Raising num_days to 3 makes the next opening add a third row with the default memo, and the
    // first two rows keep their texts.
    dmod.ShowDates.post();
    TAGXReportForm form(dmod, trial(), counters);
    showActive(form);
    EXPECT_EQ(form.tabs()->count(), 3);
    EXPECT_EQ(dmod.AGXreport.recordCount(), 3u);
    QTest::mouseClick(form.tabs(), Qt::LeftButton, {}, form.tabs()->tabRect(2).center());
    EXPECT_EQ(form.memo()->toPlainText(), "None");
    EXPECT_EQ(dmod.AGXreport.trimmed("day_num"), "3");
    click(&form, "CancelButton");
    EXPECT_EQ(memos(), (QStringList{"None", "Day two text", "None"}));
}

TEST_F(CountsWindowTest, GetCountsCountsTheQsOncePerOpeningAndPrintReportRenamesCancel)
{
    openResults();
    TAGXReportForm form(dmod, trial(), counters);
    showActive(form);
    auto* getCounts = form.findChild<QPushButton*>("GetCountsButton");
    auto* print = form.findChild<QPushButton*>("PrintReportButton");
    EXPECT_FALSE(print->isEnabled());
    // openResults gave day 1 four Q's and day 2 two. Day 3 is not in the show, so its box stays
    // blank.
    click(&form, "GetCountsButton");
    EXPECT_FALSE(getCounts->isEnabled());
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(form.qsBox(1)->text(), "4");
    EXPECT_EQ(form.qsBox(2)->text(), "2");
    EXPECT_EQ(form.qsBox(3)->text(), "");
    // Get Counts in this window also fills the shared counters, so runs[0] holds day 1's 7 runs.
    EXPECT_EQ(counters.runs[0], 7);
    EXPECT_EQ(dmod.AGXreport.recNo(), 1u) << "the selected tab's row again";
    xbase::ScanCursor rows = dmod.AGXreport.scan();
    rows.go(2);
    // Each day's Q count is stored in its report row, so row 2 holds day 2's 2.
    EXPECT_EQ(rows.toInt("qcount"), 2);
    // A second press does nothing.
    click(&form, "GetCountsButton");
    // The button is disabled after the first press, so the second click adds nothing and day 1
    // still counts 4 Q's.
    EXPECT_EQ(counters.qs[0], 4);

    const QString pdf = samplesPath(dir.path(), "official-agx-report-window.pdf");
    {
        PdfPrinter printer(pdf);
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Data sent to Printer");
        click(&form, "PrintReportButton");
    }
    // After a print, the cancel button is relabelled Close, with the l as its mnemonic.
    EXPECT_EQ(form.cancelButton()->text(), "C&lose");
    EXPECT_FALSE(getCounts->isEnabled()) << "the print dialog and the closing message do not start the window over";
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Class and Q Counts for AGX for our show starting 06/05/2004"));
    EXPECT_TRUE(text.contains("No ID numbers were entered manually"));
    EXPECT_TRUE(text.contains("Special Circumstances:"));
    EXPECT_TRUE(text.contains(QRegularExpression("Number of Q's: +4\\b")));
}

TEST_F(CountsWindowTest, AQCountTooWideForAnOlderFileIsShownAndPrintedButNotStored)
{
    // An agxreport.dbf of the older layout, qcount three digits.
    xbase::FieldList fields = data::tableDef(data::TableId::AGXreport).fields;
    // Narrowing qcount to three digits and creating the table from those fields gives the older
    // layout before the results are opened.
    fields[data::fieldIndex(fields, "qcount")].width = 3;
    xbase::Table::create(dmod.TablePath(data::TableId::AGXreport, kTrialText), fields);
    dmod.OpenResults(kTrialText);
    addResults("1", 3, 0);
    // Day 2 gets 1200 Q's, four digits, one more than the narrowed field holds.
    addResults("2", 1200, 0);
    TAGXReportForm form(dmod, trial(), counters);
    showActive(form);
    // The count that does not fit is reported with its day and number and still shown in its box.
    // Its field is left blank, while day 1's 3 is stored.
    dialogs.expectMessageContaining("Day 2 (1200)");
    click(&form, "GetCountsButton");
    EXPECT_EQ(form.qsBox(2)->text(), "1200");
    xbase::ScanCursor rows = dmod.AGXreport.scan();
    rows.go(1);
    EXPECT_EQ(rows.trimmed("qcount"), "3");
    rows.go(2);
    EXPECT_EQ(rows.trimmed("qcount"), "");
    const QString pdf = QDir(dir.path()).filePath("narrow.pdf");
    {
        PdfPrinter printer(pdf);
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Data sent to Printer");
        click(&form, "PrintReportButton");
    }
    EXPECT_TRUE(pdfText(pdf).contains(QRegularExpression("Number of Q's: +1200")));
}

TEST_F(CountsWindowTest, TheMenuCommandsRefuseWithoutLevelGroupsOrResults)
{
    // Results are not there yet.
    dialogs.expectMessage(results::kNoResults);
    // With official set, missing results are refused under the title "Missing Data"; without it,
    // the same data passes.
    EXPECT_FALSE(results::CountsPrerequisites(dmod, kTrial, true));
    EXPECT_EQ(dialogs.messages().last().title, "Missing Data");
    EXPECT_TRUE(results::CountsPrerequisites(dmod, kTrial, false));

    dialogs.expectMessage(setup::kUnknownShow);
    // Trial 77 is not in the show data, so the unknown-show message is expected.
    EXPECT_FALSE(results::CountsPrerequisites(dmod, 77, false));

    dmod.LevGroup.close();
    // The table is closed before its file is removed. With no level groups, both the plain and the
    // official command refuse with the same message.
    QFile::remove(dmod.TablePath(data::TableId::LevGroup, kTrialText));
    for (bool official : {false, true}) {
        dialogs.expectMessage("You must Define the Level Groupings first");
        EXPECT_FALSE(results::CountsPrerequisites(dmod, kTrial, official));
    }
}
