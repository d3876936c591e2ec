/*
 * Exercises the H.I.T. window and the award report forms through real clicks and keys. Choosing an
 * option and pressing Start views, calculates or merges. The day and group tabs pick the HITinfo
 * index the grid shows, and menu actions change the index and find a dog. The High Standard, High
 * Games and High Perfect forms print through the report preview. HitFormTest adds to HitTest a
 * two-day trial with results for six dogs and course times for each level key. Its ScriptedDialogs
 * object is loaded with every message and input a test expects. Screenshots and PDFs go to
 * VELMORA_PRINTING_SAMPLES when it is set, and otherwise to the temporary folder.
 */
#include "platform/printing/reportpreview.h"
#include "platform/system/inifile.h"
#include "platform/ui/datagrid.h"
#include "results/hitawards.h"
#include "results/hitfixture.h"
#include "results/hitform.h"
#include "results/hitreports.h"
#include "support/pdffiles.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using results::HitFilter;
using results::HitGroup;

namespace {

// The environment folder wins when set; the fallback keeps output inside the test's own folder.
QString samplesPath(const QString& fallbackFolder, const QString& name)
{
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    return QDir(samples.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(samples)).filePath(name);
}

// Runs `then` on the report preview once it is up, and closes it. Polls: the window may
// let timers run (its status texts) before the preview is modal.
void onPreview(std::function<void(ReportPreview&)> then)
{
    // The timer must already be running before the click that opens the preview, because that
    // click does not return while the preview is modal. The timer ticks are the only place the
    // test can act meanwhile. Once the preview is found, the timer stops and deletes itself, and
    // accepting the preview lets the click return.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, then] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        timer->stop();
        timer->deleteLater();
        then(*preview);
        preview->accept();
    });
    timer->start();
}

// On the indicator: a radio button takes clicks on its indicator and text only.
void clickRadio(QRadioButton* button)
{
    // 6 pixels in and halfway down falls on the indicator, whatever the button's width.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void clickTab(QTabBar* tabs, int index)
{
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// A trial of two days with results typed for a few dogs (Results and SCTInfo), owners in
// Members and an entry with a handler.
class HitFormTest : public HitTest
{
protected:
    HitFormTest()
    {
        // The club name goes into the general definitions file the award headings read. num_days 2
        // gives the window its two day tabs.
        ProgramFolders::setCurrent(folders);
        IniFile(folders.gendefs()).writeString("ClubInfo", "ClubName", "Velmora Agility Club");
        dmod.ShowDates.first();
        dmod.ShowDates.setText("num_days", "2");
        dmod.ShowDates.post();
        // Only 01234-05 gets an entry with a handler, which the handler line shows later.
        addEntry({{"mem_dog_id", "01234-05"}, {"call_name", "Zip"}, {"handler", "Pat Handler"}});
        const struct
        {
            const char* id;
            const char* name;
            const char* ht;
            const char* cat;
            const char* lev;
        } dogs[] = {{"00001-01", "Rex", "16", "R", "2"},      {"00001-02", "Fly", " 8", "V", "1"},
                    {"01234-05", "Zip", "16", "R", "2"},      {"00002-01", "Moss", "20", "T", "3"},
                    {"00002-02", "Pip", "12", "S", "1"},      {"00002-03", "Ace", "16", "R", "C"}};
        // n numbers the dogs 0 to 5: armband 100+n, time 40+n, and faults 0, 3, 6 repeating.
        // Jumpers is Q only for odd n, so Fly, Moss and Ace have a Jumpers Q. Each dog gets a
        // Standard and a Jumpers run on both days, 24 Results rows in all.
        int n = 0;
        for (const auto& d : dogs) {
            for (const char* day : {"1", "2"}) {
                Run std;
                std.id = d.id;
                std.name = d.name;
                std.armband = QString::number(100 + n);
                std.day = day;
                std.level = d.lev;
                std.classHt = d.ht;
                std.htCat = d.cat;
                std.time = QString::number(40 + n);
                std.faults = QString::number(n % 3 * 3);
                addRun(std, &dmod.Results);
                Run game = std;
                game.classname = "Jumpers";
                game.q = n % 2 ? "Q" : "NQ";
                addRun(game, &dmod.Results);
            }
            ++n;
        }
        // Course times for every level key the dogs use, with C filed under 45C, for both classes
        // on both days.
        for (const char* day : {"1", "2"})
            for (const char* lev : {"1", "2", "3", "45C"}) {
                addSct(day, "Standard", "1", lev, {{"time8", "45"}, {"time16", "50"}}, &dmod.SCTInfo);
                addSct(day, "Jumpers", "1", lev, {{"time8", "40"}, {"time16", "42"}}, &dmod.SCTInfo);
            }
    }

    std::unique_ptr<THITForm1> open()
    {
        // merge is passed in when the window is built, so a test must set it before calling open.
        auto form = std::make_unique<THITForm1>(dmod, merge);
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();   // lay the window out before clicking into it
        return form;
    }

    // The first column's values of the grid, top to bottom.
    QStringList gridIds(THITForm1& form)
    {
        // Reads the grid's model, so the list follows the order of the current index.
        QStringList ids;
        auto* model = form.grid()->tableModel();
        for (int r = 0; r < model->rowCount(); ++r)
            ids << model->data(model->index(r, 0)).toString().trimmed();
        return ids;
    }

    void screenshot(QWidget& w, const QString& name) { w.grab().save(samplesPath(dir.path(), name)); }

    void calculateInWindow(THITForm1& form)
    {
        // Option 2 is the calculate choice. The assert confirms the click on its indicator took
        // before Start is pressed.
        clickRadio(form.option(2));
        ASSERT_TRUE(form.option(2)->isChecked());
        QTest::mouseClick(form.startButton(), Qt::LeftButton);
    }

    MergeDisks merge;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(HitFormTest, ViewingAnEmptyTableIsRefusedAndThePanelStays)
{
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "H.I.T. Determination for Current Show");
    EXPECT_TRUE(form->option(1)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form->startButton());
    screenshot(*form, "hitform-options.png");
    // Option 1, checked with Start focused by default, views the table. With HITinfo empty, Return
    // presses Start and gets this refusal, and the options page stays.
    dialogs.expectMessage("A HIT Calculation has not been done before;Cannot view an empty file.  Check Off the First Button");
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_EQ(form->pages()->currentIndex(), 0);
    EXPECT_TRUE(form->isVisible());
    expectWindowKeysSound(form.get());
}

TEST_F(HitFormTest, CalculatingShowsTheFirstDaysStandardViewAndTheTabsChangeTheView)
{
    auto form = open();
    // No dialog is queued, and allUsed confirms none was left waiting.
    calculateInWindow(*form);
    EXPECT_TRUE(dialogs.allUsed());
    ASSERT_EQ(form->pages()->currentIndex(), 1);
    EXPECT_EQ(dmod.HITinfo.recordCount(), 6u);
    // The first view is day 1 Standard, with index Std1.
    EXPECT_EQ(dmod.HITinfo.currentTag(), "Std1");
    EXPECT_EQ(form->dayTabs()->tabText(0), "Day 1 - Sat");
    EXPECT_EQ(form->dayTabs()->tabText(1), "Day 2 - Sun");
    EXPECT_EQ(form->dayTabs()->tabText(2), "Cumulative");
    EXPECT_EQ(form->indexText(), "Current Index = Height - Level - Pts - Percents");
    // 8" first, then 12", then 16" with level C before 2, then 20".
    EXPECT_EQ(gridIds(*form), QStringList({"00001-02", "00002-02", "00002-03", "00001-01", "01234-05", "00002-01"}));
    EXPECT_EQ(form->recordText(), "Rec #     2 /     6");
    EXPECT_EQ(form->statusText(), "");

    // The tag combines the group tab with the day tab: Games day 1 is Gam1, day 2 Gam2, Combined
    // day 2 Cum2, Combined Cumulative AllCum, and Standard Cumulative HtAllStd.
    clickTab(form->groupTabs(), 1);
    EXPECT_EQ(dmod.HITinfo.currentTag(), "Gam1");
    clickTab(form->dayTabs(), 1);
    EXPECT_EQ(dmod.HITinfo.currentTag(), "Gam2");
    clickTab(form->groupTabs(), 2);
    EXPECT_EQ(dmod.HITinfo.currentTag(), "Cum2");
    clickTab(form->dayTabs(), 2);
    EXPECT_EQ(dmod.HITinfo.currentTag(), "AllCum");
    // Column headings follow the view: TOTAL Points in column 5 for Combined Cumulative, Standard
    // Points in column 6 for Standard Cumulative.
    EXPECT_EQ(form->grid()->tableModel()->headerData(5, Qt::Horizontal).toString(), "TOTAL Points");
    clickTab(form->groupTabs(), 0);
    EXPECT_EQ(dmod.HITinfo.currentTag(), "HtAllStd");
    EXPECT_EQ(form->grid()->tableModel()->headerData(6, Qt::Horizontal).toString(), "Standard Points");

    // Colours by category: Regular yellow, Veteran green, Enthusiast pink, Specialist blue.
    auto* model = form->grid()->tableModel();
    // Pairs each dog id with its background colour. Fly is category V, Moss T, Pip S and Rex R.
    QStringList colours;
    for (int r = 0; r < model->rowCount(); ++r)
        colours << model->data(model->index(r, 0)).toString().trimmed() + "=" +
                       model->data(model->index(r, 0), Qt::BackgroundRole).value<QColor>().name();
    EXPECT_TRUE(colours.contains("00001-02=#ccffcc")) << qPrintable(colours.join(' '));
    EXPECT_TRUE(colours.contains("00002-01=#ffc0cb"));
    EXPECT_TRUE(colours.contains("00002-02=#add8e6"));
    EXPECT_TRUE(colours.contains("00001-01=#ffffcc"));
    form->resize(1000, 560);
    QCoreApplication::processEvents();
    screenshot(*form, "hitform-cumulative-standard.png");

    // Owner line, state and handler of the current dog.
    form->grid()->setFocus();
    // Moving to Zip's row makes it the current dog, whose entry carries the handler.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->data(model->index(r, 0)).toString().trimmed() == "01234-05")
            form->grid()->moveToCell(r, 0);
    EXPECT_EQ(form->handlerText(), "Pat Handler");

    // A filter goes back to the first day.
    clickRadio(form->filterButton(HitFilter::Veteran));
    EXPECT_EQ(form->dayTabs()->currentIndex(), 0);
    // Fly is the only V dog.
    EXPECT_EQ(gridIds(*form), QStringList({"00001-02"}));
    clickRadio(form->filterButton(HitFilter::None));
    EXPECT_EQ(gridIds(*form).size(), 6);
}

TEST_F(HitFormTest, FindNormalisesTheMemberDogIdAndSaysWhatItCouldNotFind)
{
    auto form = open();
    calculateInWindow(*form);
    form->action("Index3")->trigger();   // Member-Dog-ID Only
    EXPECT_EQ(dmod.HITinfo.currentTag(), "MemDog");
    EXPECT_EQ(form->indexText(), "Current Index = Member-Dog ID Only");
    // The typed 1234-5 is padded to 01234-05 before the search, and the grid's current row follows
    // the table's record.
    dialogs.expectInput("Enter Member-Dog-ID# to find: ", "1234-5");
    form->action("Find1")->trigger();
    EXPECT_EQ(dmod.HITinfo.trimmed("mem_dog_id"), "01234-05");
    EXPECT_EQ(form->grid()->tableModel()->recNoAt(form->grid()->currentIndex().row()), dmod.HITinfo.recNo());
    // A failed find leaves the current record where it was.
    const quint32 at = dmod.HITinfo.recNo();
    dialogs.expectInput("Enter Member-Dog-ID# to find: ", "4321-5");
    dialogs.expectMessage("Could not find Member-Dog-ID# 4321-5");
    form->action("Find1")->trigger();
    EXPECT_EQ(dmod.HITinfo.recNo(), at);
    EXPECT_EQ(dialogs.inputs().last().title, "Find Record");

    // The points orders answer only on the Cumulative Combined view.
    dialogs.expectMessage("Sorry, this index only valid for Combined + Cumulative Tabs");
    // Index5 is refused on day 1 Standard, and the tag stays MemDog. After moving to the
    // Cumulative and Combined tabs, Index6 and then Index5 are both taken.
    form->action("Index5")->trigger();
    EXPECT_EQ(dmod.HITinfo.currentTag(), "MemDog");
    clickTab(form->dayTabs(), 2);
    clickTab(form->groupTabs(), 2);
    form->action("Index6")->trigger();
    EXPECT_EQ(dmod.HITinfo.currentTag(), "BreedCum");
    EXPECT_EQ(form->statusText(), "Breed Names in Reverse Alphabetical order");
    form->action("Index5")->trigger();
    // Finding by the points order is refused with its own message.
    dialogs.expectMessage("Cannot Find by Total Points");
    form->action("Find1")->trigger();
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(HitFormTest, NoQsLeavesThePreviousTableAndSaysSo)
{
    {
        // Scoped so the first window is destroyed before the second opens over the same HITinfo.
        auto form = open();
        calculateInWindow(*form);
    }
    const QStringList before = recordsOf(dmod.HITinfo);
    // Turning every Q into NQ leaves the calculation nothing to count. HITinfo keeps the first
    // table, and the status line says why.
    for (dmod.Results.first(); !dmod.Results.eof(); dmod.Results.next()) {
        dmod.Results.setText("q_nq", "NQ");
        dmod.Results.post();
    }
    auto form = open();
    calculateInWindow(*form);
    EXPECT_EQ(form->statusText(), "There are NO Q's in the Results file!");
    EXPECT_EQ(recordsOf(dmod.HITinfo), before);
}

TEST_F(HitFormTest, MergeCancelledClosesTheWindowAndMergedRowsCount)
{
    bool asked = false;
    // The merge callback adds a 24-inch Q dog to Vresults, giving a seventh HITinfo row after the
    // six from Results.
    merge = [&](TDmod& d, QWidget*) {
        asked = true;
        Run extra;
        extra.id = "00009-09";
        extra.classHt = "24";
        appendRow(d.Vresults, {{"mem_dog_id", extra.id}, {"day_num", "1"}, {"classname", "Standard"}, {"round", "1"},
                               {"level", "1"}, {"time", "50"}, {"q_nq", "Q"}, {"class_ht", "24"}, {"ht_cat", "R"}});
        return true;
    };
    {
        auto form = open();
        clickRadio(form->option(3));
        QTest::mouseClick(form->startButton(), Qt::LeftButton);
        EXPECT_TRUE(asked);
        EXPECT_EQ(dmod.HITinfo.recordCount(), 7u);
    }
    const QStringList before = recordsOf(dmod.HITinfo);
    // A merge that returns false closes the window without calculating.
    merge = [](TDmod&, QWidget*) { return false; };
    auto form = open();
    clickRadio(form->option(3));
    QTest::mouseClick(form->startButton(), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(recordsOf(dmod.HITinfo), before);
}

TEST_F(HitFormTest, TheCommandNeedsResults)
{
    // With the Results table closed and its file deleted, the command answers with the Missing
    // Data message.
    dmod.Results.close();
    QFile::remove(dmod.TablePath(data::TableId::Results, kTrialText));
    dialogs.expectMessage("You must input some Results first");
    results::HITDeterminationClick(dmod, nullptr, {});
    EXPECT_EQ(dialogs.messages().last().title, "Missing Data");
    EXPECT_TRUE(dialogs.allUsed());
}

// ---------------------------------------------------------------------------
// The award reports

TEST_F(HitFormTest, TheFourAwardReportsPrintFromThePreview)
{
    {
        // Scoped so HITinfo is calculated and the window closed before the report forms open.
        auto form = open();
        calculateInWindow(*form);
    }
    struct Printed
    {
        QString name;
        QString text;
        int rows = 0;
    };
    // Queues the preview handling before a button is clicked. The PDF path is answered in the
    // save-file dialog, the preview is saved, and its text is read back into out. name is copied
    // into the lambda, while out refers to a Printed that lives for the whole test.
    const auto savePdf = [&](const QString& name, Printed& out) {
        onPreview([&, name](ReportPreview& preview) {
            const QString pdf = samplesPath(dir.path(), name);
            preview.grab().save(samplesPath(dir.path(), QString(name).replace(".pdf", "-screen.png")));
            dialogs.expectSaveFile(pdf);
            QTest::mouseClick(preview.findChild<QPushButton*>("SavePdfButton"), Qt::LeftButton);
            out.text = pdfText(pdf);
            out.name = name;
        });
    };

    Printed high, reserve, games, perfect;
    {
        THiStdForm form(dmod);
        form.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.windowTitle(), "High Standard Reports");
        screenshot(form, "histdform.png");
        savePdf("hit-high-standard.pdf", high);
        QTest::mouseClick(form.highButton(), Qt::LeftButton);
        savePdf("hit-reserve-standard.pdf", reserve);
        QTest::mouseClick(form.reserveButton(), Qt::LeftButton);
    }
    // No filter is left on vhitrep once the form closes.
    EXPECT_FALSE(dmod.vhitrep.hasFilter());
    // The heading joins the club name with the trial's two days, from its 06/05/2004 start and
    // num_days 2.
    EXPECT_TRUE(high.text.contains("Velmora Agility Club - June 5, 2004 thru June 6, 2004")) << qPrintable(high.text);
    EXPECT_TRUE(high.text.contains("High In Standard Awards"));
    EXPECT_TRUE(high.text.contains("16\" Regular"));
    EXPECT_TRUE(high.text.contains("8\" Veteran"));
    EXPECT_TRUE(reserve.text.contains("Reserve High In Standard Awards"));
    // The two level-2 Regular 16" dogs: the better one high, the other reserve.
    EXPECT_TRUE(high.text.contains("Rex") != reserve.text.contains("Rex"));
    EXPECT_TRUE(high.text.contains("Zip") != reserve.text.contains("Zip"));
    {
        THiGamesForm form(dmod);
        form.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.windowTitle(), "High Games Reports");
        // Five places by default. Clicking Get Data prints and closes the form.
        EXPECT_EQ(form.placesBox()->value(), 5);
        screenshot(form, "higamesform.png");
        savePdf("hit-high-games.pdf", games);
        QTest::mouseClick(form.getDataButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(games.text.contains("High In Games Awards"));
    {
        THiPerfectForm form(dmod);
        form.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.windowTitle(), "High Perfect Score Report");
        screenshot(form, "hiperfectform.png");
        // "abc" is refused and nothing is picked.
        dmod.OpenVhitrep();
        // vhitrep is opened here so its rows can be counted before and after the refused score.
        const quint32 rowsBefore = dmod.vhitrep.recordCount();
        form.scoreBox()->setText("abc");
        dialogs.expectMessageContaining("\"abc\" is not a perfect score");
        QTest::mouseClick(form.getDataButton(), Qt::LeftButton);
        EXPECT_EQ(dmod.vhitrep.recordCount(), rowsBefore);
        EXPECT_TRUE(form.isVisible());
        // None at 200.
        form.scoreBox()->setText("200");
        // 200 matches no dog, so the form stays up for another score.
        dialogs.expectMessage("Sorry.  No Records satisfy the Perfect Score of 200");
        QTest::mouseClick(form.getDataButton(), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        // The best cumulative total of the trial.
        dmod.HITinfo.setCurrentTag("AllCum");
        dmod.HITinfo.first();
        const QString best = dmod.HITinfo.trimmed("cum_pts");
        // Selecting all and then typing replaces the 200 the way a user would.
        form.scoreBox()->selectAll();
        QTest::keyClicks(form.scoreBox(), best);
        savePdf("hit-perfect-score.pdf", perfect);
        QTest::mouseClick(form.getDataButton(), Qt::LeftButton);
        EXPECT_TRUE(perfect.text.contains("Teams with Perfect Scores of " + best + " Points")) << qPrintable(perfect.text);
    }
    // Every queued message, input and save-file answer has been used.
    EXPECT_TRUE(dialogs.allUsed());
}
