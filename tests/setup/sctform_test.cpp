/*
 * Drives the standard course time window through a fixture that defines trial 12, groups its
 * classes and builds its running order before any window opens. Each test calls trial before open,
 * because trial ends by setting the trial date key the window is built on. The tests then type
 * into the window's bound boxes and call its handlers or click it. They read results back through
 * stored and sctRows, which reopen the SCTInfo table for 00012 and usually run after the window
 * has been destroyed and has written its pending edits. Three tests build the missing-time dialog
 * straight from a row appended to the Vsct table.
 */
#include "platform/system/inifile.h"
#include "platform/ui/boundlineedit.h"
#include "setup/getsctform.h"
#include "setup/runorder.h"
#include "setup/sctform.h"
#include "setupfixture.h"
#include "support/qtprinters.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <functional>

using namespace setup;

namespace {

// The helpers share the inherited dmod and always work on trial 12, addressed as 00012 where the
// table is opened.
class SctFormTest : public SetupFixture
{
protected:
    // Defines trial 12, groups every class and run of it (Standard-type classes by
    // level, the games 12 / 3 / 45C, FullHouse all in one) and builds the running order.
    void trial(const QDate& first, const QList<DaySpec>& days)
    {
        // The offer is read back from what defineTrial stored and is dereferenced at once, so the
        // trial must exist by this point.
        defineTrial(12, first, days);
        const TrialOffer offer = *findTrial(*dmod, 12);
        buildLevGroup(*dmod, offer);
        // Each level group row names a day, a round and a class; each row gets a single group that
        // holds all of its available levels.
        for (const LevGroupRow& row : readLevGroupRows(dmod->LevGroup)) {
            QStringList groups;
            if (row.classname == "FullHouse")
                groups = {row.available};
            else
                groups = {row.available};   // one group of all levels is enough to run the class
            // The key passed to setGroups joins day, round and class name in that order, with no
            // separator.
            setGroups(row.day + row.round + row.classname, groups);
        }
        // The running order is built only after every class has its groups set, so it sees them.
        buildRunOrder(*dmod, offer);
        // The key is cleared before it is set, because the looping tests call trial more than
        // once. The ASSERT returns only from this helper, so the test itself carries on after a
        // failure.
        dmod->ClearTrialDateKey();
        ASSERT_TRUE(dmod->SetTrialDateKey(12));
    }

    std::unique_ptr<TSCTForm> open()
    {
        // The window is bound to trial 12 and shown, so that focus, layout and real clicks work.
        // The caller owns it, and resetting the pointer destroys it; that is the point where the
        // tests expect pending edits to have been written.
        auto form = std::make_unique<TSCTForm>(*dmod, 12);
        form->show();
        return form;
    }

    // setText alone does not emit textEdited, so the signal is emitted by hand. This makes the box
    // count as edited by the user, which is what enables Save. The focus does not move, so exit
    // handlers must be called separately.
    static void type(BoundLineEdit* box, const QString& text)
    {
        ASSERT_TRUE(box);
        box->setText(text);
        emit box->textEdited(text);
    }

    // The stored row of a key, read from a fresh open of the table.
    std::optional<std::map<QString, QString>> stored(int day, const QString& classname, const QString& round,
                                                     const QString& level)
    {
        // The table is opened afresh on each call, so the read does not depend on any cursor the
        // window left behind.
        dmod->OpenSCTInfo("00012");
        xbase::ScanCursor s = dmod->SCTInfo.scan();
        s.setCurrentTag("LOOKUP");
        // Rows are found through the LOOKUP tag with the key that sctKey builds from day, class,
        // round and level. A missing row gives nullopt, which the tests check with ASSERT_TRUE or
        // by its truth.
        if (!s.seek(sctKey(day, classname, round, level)))
            return std::nullopt;
        std::map<QString, QString> row;
        // Only these eight fields are copied, each one trimmed, so tests compare plain text such
        // as "32". Calling at() with any other field name throws.
        for (const char* f : {"yards", "time8", "time16", "time8_2", "time16_2", "e_time8", "e_time16", "levels"})
            row[f] = s.trimmed(f);
        return row;
    }

    int sctRows()
    {
        dmod->OpenSCTInfo("00012");
        // Counts every row in the table; the tests use it to check that a row is created only
        // once, and only for levels actually shown.
        return int(dmod->SCTInfo.recordCount());
    }

    void selectLevel(TSCTForm& form, const QString& caption)
    {
        // Looks the caption up among the level tabs of the current page. A missing caption fails
        // the ASSERT with the caption printed, and returns from this helper only.
        const int i = int(form.levelTabTexts().indexOf(caption));
        ASSERT_GE(i, 0) << caption.toStdString();
        // Setting the index fires the tab change as a click would, so the refusals and writes tied
        // to changing level still run.
        form.levelTabs(form.page())->setCurrentIndex(i);
    }
};

} // namespace

TEST_F(SctFormTest, DayTabsNameTheWeekdayAndPagesFollowTheRunningOrder)
{
    // The first date falls on a Saturday, so the day tabs read Sat and Sun. Day 1 runs Standard
    // and Snooker once each, and day 2 runs Jumpers and FullHouse, all for every level.
    trial(QDate(2004, 6, 5), {{"12345C", {{"std", 1}, {"snok", 1}}}, {"12345C", {{"jump", 1}, {"full", 1}}}});
    // Held for the whole test, so message boxes raised by the window are answered by script.
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "Standard Course Times");
    EXPECT_EQ(form->dayTabTexts(), (QStringList{"Day 1 - Sat", "Day 2 - Sun"}));
    EXPECT_EQ(form->visiblePages(), (QStringList{"Standard", "Snooker"}));
    // Nothing has been typed yet, so Save and Cancel both start disabled.
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_FALSE(form->cancelButton()->isEnabled());
    // A day with only Jumpers and FullHouse shows those two pages, Jumpers first.
    form->dayTabs()->setCurrentIndex(1);
    EXPECT_EQ(form->visiblePages(), (QStringList{"Jumpers", "FullHouse"}));
    EXPECT_EQ(form->page(), "Jumpers");
    EXPECT_EQ(form->key().levelKey, "1");
    // The day_num box follows the current row, so it reads 2 once the second day tab is chosen.
    EXPECT_EQ(form->box("Jumpers", "day_num")->text(), "2");
}

TEST_F(SctFormTest, LevelTabsOfADayOfferingTwoThreeAndFour)
{
    // Only levels 2, 3 and 4 are offered. Standard gathers 4, 5 and C into one tab keyed 45C,
    // while Snooker's first tab joins levels 1 and 2.
    trial(QDate(2010, 5, 1), {{"234", {{"std", 1}, {"snok", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_EQ(form->levelTabTexts(), (QStringList{"Level 2", "Level 3", "Level 4-5-C"}));
    EXPECT_EQ(form->key().levelKey, "2");
    // Opening the window alone creates the row for the first level shown, before anything is
    // typed.
    EXPECT_TRUE(stored(1, "Standard", "1", "2"));
    selectLevel(*form, "Level 4-5-C");
    EXPECT_EQ(form->key().levelKey, "45C");
    selectLevel(*form, "Level 2");
    type(form->box("Standard", "yards"), "180");
    EXPECT_TRUE(form->saveButton()->isEnabled());
    // A save clears the pending edit, so Save goes back to disabled.
    form->SaveButtonClick();
    EXPECT_FALSE(form->saveButton()->isEnabled());
    form->pages()->setCurrentIndex(4);   // Snooker
    EXPECT_EQ(form->levelTabTexts(), (QStringList{"Level 1 & 2", "Level 3", "Level 4-5-C"}));
    // Rows exist only for levels that were shown. Standard 2 and 45C were selected and Snooker
    // opened on 12, while Standard 3 and the other Snooker tabs were never shown, which gives the
    // count of three.
    form.reset();
    EXPECT_EQ(stored(1, "Standard", "1", "2")->at("yards"), "180");
    EXPECT_EQ(sctRows(), 3);   // Standard 2 and 45C, Snooker 12
}

TEST_F(SctFormTest, OnlyFiveAndCShowsNoHigherTabForStandardButDoesForSnooker)
{
    // With only 5 and C offered, Standard shows no level tab and no row, and writes nothing.
    // Snooker still shows its 4-5-C tab, so the single counted row is Snooker's.
    trial(QDate(2010, 5, 1), {{"5C", {{"std", 1}, {"snok", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_EQ(form->page(), "Standard");
    EXPECT_TRUE(form->levelTabTexts().isEmpty());
    EXPECT_FALSE(form->rowShown());
    EXPECT_EQ(form->box("Standard", "time8")->text(), "");
    form->pages()->setCurrentIndex(4);
    EXPECT_EQ(form->levelTabTexts(), QStringList{"Level 4-5-C"});
    EXPECT_TRUE(form->rowShown());
    form.reset();
    EXPECT_EQ(sctRows(), 1);
}

TEST_F(SctFormTest, SecondRunTabOnlyForClassesRunTwice)
{
    // Standard runs twice and Jumpers once, so only Standard's page shows a ROUND 2 tab.
    trial(QDate(2010, 5, 1), {{"12345C", {{"std", 2}, {"jump", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_EQ(form->runTabTexts(), (QStringList{"ROUND 1", "ROUND 2"}));
    form->runTabs("Standard")->setCurrentIndex(1);
    // Choosing the round tab updates both the key and the round box.
    EXPECT_EQ(form->key().round, "2");
    EXPECT_EQ(form->box("Standard", "round")->text(), "2");
    form->pages()->setCurrentIndex(3);
    EXPECT_EQ(form->page(), "Jumpers");
    EXPECT_EQ(form->runTabTexts(), QStringList{"ROUND 1"});
}

TEST_F(SctFormTest, FullHouseRowIsCreatedOnceWithItsDefaults)
{
    // FullHouse times are fixed: the row is created holding 35/30 and 40/35, and the boxes are
    // read-only.
    trial(QDate(2010, 5, 1), {{"12345C", {{"full", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_EQ(form->page(), "FullHouse");
    EXPECT_EQ(form->box("FullHouse", "time8")->text(), "35");
    EXPECT_EQ(form->box("FullHouse", "time16")->text(), "30");
    EXPECT_EQ(form->box("FullHouse", "time8_2")->text(), "40");
    EXPECT_EQ(form->box("FullHouse", "time16_2")->text(), "35");
    EXPECT_TRUE(form->box("FullHouse", "time8")->isReadOnly());
    form.reset();
    // A second open finds the existing row rather than adding one, so the count stays at one.
    form = open();
    form.reset();
    EXPECT_EQ(sctRows(), 1);
    EXPECT_EQ(stored(1, "FullHouse", "1", "12345C")->at("time8_2"), "40");
}

TEST_F(SctFormTest, EnthusiastTimesFollowTheRegularTimes)
{
    // On Standard the Enthusiast time is the regular time plus five, so 32 gives 37 and 30 gives
    // 35. The Enthusiast box is read-only there.
    trial(QDate(2010, 5, 1), {{"12345C", {{"std", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_TRUE(form->box("Standard", "e_time8.Enthusiast")->isReadOnly());
    type(form->box("Standard", "time8"), "32");
    // TimeBoxExit is called directly, as leaving the box would, because type does not move the
    // focus.
    form->TimeBoxExit("time8");
    EXPECT_EQ(form->box("Standard", "e_time8.Specialist")->text(), "37");
    type(form->box("Standard", "time16"), "30");
    form->TimeBoxExit("time16");
    form->SaveButtonClick();
    form.reset();
    const auto row = stored(1, "Standard", "1", "1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at("e_time8"), "37");
    EXPECT_EQ(row->at("e_time16"), "35");
}

TEST_F(SctFormTest, ColorsAddsThreeBefore2009)
{
    // The same trial is built with first dates on either side of the change of year. Leaving 32
    // gives 35, plus three, on the earlier date and 37, plus five, on the later one. On Colors the
    // Enthusiast box stays editable.
    for (const auto& [date, expected] : {std::pair{QDate(2008, 12, 31), "35"}, std::pair{QDate(2009, 1, 1), "37"}}) {
        trial(date, {{"12345C", {{"clrs", 1}}}});
        ScriptedDialogs dialogs;
        auto form = open();
        ASSERT_EQ(form->page(), "Colors");
        EXPECT_FALSE(form->box("Colors", "e_time8.Enthusiast")->isReadOnly());
        type(form->box("Colors", "time8"), "32");
        form->TimeBoxExit("time8");
        form->SaveButtonClick();
        form.reset();
        EXPECT_EQ(stored(1, "Colors", "1", "1")->at("e_time8"), expected) << date.toString().toStdString();
        // The table is closed before the next pass defines the trial again, so stored reopens it
        // fresh.
        dmod->SCTInfo.close();
    }
}

// The Enthusiast time is part of writing the row, not of leaving the box: however the row
// is written while the regular time box still has the focus, it is there.
TEST_F(SctFormTest, EnthusiastTimesAreWrittenHoweverTheRowIsWritten)
{
    // Each entry pairs a name, printed with any failure, with one way of writing the row. Every
    // pass rebuilds the trial and types with real key clicks, so time8 still has the focus when
    // the row is written.
    const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<TSCTForm>&)>>> paths = {
        {"Save pressed by its shortcut", [](auto& form) { form->saveButton()->click(); }},
        {"close box", [](auto& form) {
             // Closing the native window sends a close event, and processEvents lets the form
             // handle it before the row is read.
             form->windowHandle()->close();
             QApplication::processEvents();
         }},
        {"window closed by its owner", [](auto& form) { form.reset(); }},
    };
    for (const auto& [path, write] : paths) {
        trial(QDate(2010, 5, 1), {{"12345C", {{"std", 1}}}});
        ScriptedDialogs dialogs;
        auto form = open();
        // The window must be active for setFocus and the key clicks to reach the boxes.
        QApplication::setActiveWindow(form.get());
        BoundLineEdit* time8 = form->box("Standard", "time8");
        BoundLineEdit* time16 = form->box("Standard", "time16");
        // time16 is typed first and time8 last, so time8 has never been left when write runs.
        time16->setFocus();
        time16->selectAll();
        QTest::keyClicks(time16, "30");
        time8->setFocus();
        time8->selectAll();
        QTest::keyClicks(time8, "32");
        ASSERT_EQ(QApplication::focusWidget(), time8);
        write(form);
        form.reset();
        const auto row = stored(1, "Standard", "1", "1");
        ASSERT_TRUE(row) << path;
        EXPECT_EQ(row->at("time8"), "32") << path;
        // 37 and 35 are 32 and 30 plus five, present even though TimeBoxExit is never called on
        // this path.
        EXPECT_EQ(row->at("e_time8"), "37") << path;
        EXPECT_EQ(row->at("e_time16"), "35") << path;
        dmod->SCTInfo.close();
    }
}

// On the pages where the Enthusiast time may be typed over, a time typed by hand after the
// regular time is kept, and a save that touches no regular time leaves it alone.
TEST_F(SctFormTest, EnthusiastTimeTypedOverIsKept)
{
    trial(QDate(2010, 5, 1), {{"12345C", {{"clrs", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    QApplication::setActiveWindow(form.get());
    BoundLineEdit* time8 = form->box("Colors", "time8");
    BoundLineEdit* e8 = form->box("Colors", "e_time8.Enthusiast");
    time8->setFocus();
    // Moving the focus from time8 to the Enthusiast box works out 37 from 32 first; typing 99 over
    // the selection then replaces it.
    QTest::keyClicks(time8, "32");
    e8->setFocus();
    e8->selectAll();
    QTest::keyClicks(e8, "99");
    form->saveButton()->click();
    // The second save changes only the yards and touches no regular time, so the hand-typed 99
    // must survive it.
    BoundLineEdit* yards = form->box("Colors", "yards");
    yards->setFocus();
    QTest::keyClicks(yards, "150");
    form->saveButton()->click();
    form.reset();
    EXPECT_EQ(stored(1, "Colors", "1", "1")->at("e_time8"), "99");
}

// A tab clicked while a time box has the focus takes the focus first, so the box is left
// (and its Enthusiast time worked out) for the row typed into, not for the row shown next.
TEST_F(SctFormTest, ClickingALevelTabLeavesTheTimeBoxForItsOwnRow)
{
    trial(QDate(2010, 5, 1), {{"12345C", {{"clrs", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    QApplication::setActiveWindow(form.get());
    QTabBar* levels = form->levelTabs("Colors");
    ASSERT_GE(levels->count(), 2);
    // Level 2, at index 1, is given a hand-typed 99 and saved before the test goes back to level
    // 1.
    levels->setCurrentIndex(1);
    type(form->box("Colors", "e_time8.Enthusiast"), "99");   // typed over by hand
    form->SaveButtonClick();
    levels->setCurrentIndex(0);

    BoundLineEdit* time8 = form->box("Colors", "time8");
    time8->setFocus();
    type(time8, "32");
    QApplication::processEvents();   // lay the window out, as it is before anyone can click
    // Through the window, as a real click arrives: that is where the focus moves.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                      levels->mapTo(form.get(), levels->tabRect(1).center()));
    ASSERT_EQ(levels->currentIndex(), 1);
    EXPECT_NE(QApplication::focusWidget(), time8);
    EXPECT_FALSE(form->saveButton()->isEnabled()) << "the row shown next is left as it was";
    EXPECT_EQ(form->box("Colors", "e_time8.Enthusiast")->text(), "99");
    form.reset();
    // Level 1 got 37, which is 32 plus five, when time8 lost the focus, while level 2 kept its 99.
    EXPECT_EQ(stored(1, "Colors", "1", "1")->at("e_time8"), "37");
    EXPECT_EQ(stored(1, "Colors", "1", "2")->at("e_time8"), "99");
}

TEST_F(SctFormTest, TimesThatAreNotWholeSecondsAreRefused)
{
    trial(QDate(2010, 5, 1), {{"12345C", {{"std", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    // 32.5 is refused when the box is left, so no Enthusiast time is worked out from it.
    type(form->box("Standard", "time8"), "32.5");
    dialogs.expectMessage(notWholeSecondsText("32.5"));
    form->TimeBoxExit("time8");
    EXPECT_EQ(form->box("Standard", "e_time8.Enthusiast")->text(), "");
    dialogs.expectMessage(notWholeSecondsText("32.5"));
    form->SaveButtonClick();
    EXPECT_TRUE(form->saveButton()->isEnabled());   // still being edited
    // Moving to another level is refused too, so the entry cannot slip through.
    dialogs.expectMessage(notWholeSecondsText("32.5"));
    selectLevel(*form, "Level 2");
    // The refused move leaves both the key and the tab on level 1.
    EXPECT_EQ(form->key().levelKey, "1");
    EXPECT_EQ(form->levelTabs("Standard")->currentIndex(), 0);
    // A whole number is then accepted and saved, which clears the pending state.
    type(form->box("Standard", "time8"), "32");
    form->SaveButtonClick();
    EXPECT_FALSE(form->saveButton()->isEnabled());
    form.reset();
    EXPECT_EQ(stored(1, "Standard", "1", "1")->at("time8"), "32");
}

// The combined Snooker/Jackpot tab: saved under "12" and found under "1" and "2".
TEST_F(SctFormTest, CombinedGameLevelIsWrittenWhereResultsEntryLooks)
{
    trial(QDate(2010, 5, 1), {{"12345C", {{"snok", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    // With every level offered, Snooker's first tab is the combined 12.
    EXPECT_EQ(form->key().levelKey, "12");
    type(form->box("Snooker", "time8"), "55");
    type(form->box("Snooker", "time16"), "50");
    // Close writes the typed times without a separate Save.
    form->CloseButtonClick();
    form.reset();
    // The same times must be found under the combined key 12 and under each of 1 and 2.
    for (const char* level : {"1", "2", "12"}) {
        const auto row = stored(1, "Snooker", "1", level);
        ASSERT_TRUE(row) << level;
        EXPECT_EQ(row->at("time8"), "55");
        EXPECT_EQ(row->at("time16"), "50");
    }
}

TEST_F(SctFormTest, MissingSctDialogShowsTheRowAndReturnsBothTimesAsTyped)
{
    // The Vsct row sets only the small time. The dialog shows the row's key fields, puts 40 in the
    // small box and leaves the large box empty because no large time was set.
    dmod->OpenVsct();
    xbase::Table& v = dmod->Vsct;
    v.append();
    v.setText("day_num", "2");
    v.setText("classname", "Jackpot");
    v.setText("round", "1");
    v.setText("levels", "3");
    v.setText("time8", "40");
    ASSERT_TRUE(v.post());

    ScriptedDialogs dialogs;
    TGetSCTForm form(v);
    EXPECT_EQ(form.windowTitle(), "Missing SCT Info");
    EXPECT_EQ(form.shown("Day"), "2");
    EXPECT_EQ(form.shown("Class Name"), "Jackpot");
    EXPECT_EQ(form.shown("Round"), "1");
    EXPECT_EQ(form.shown("Level"), "3");
    EXPECT_EQ(form.smallBox()->text(), "40");
    EXPECT_EQ(form.largeBox()->text(), "");
    // Okay and Abort by real clicks; a blank time goes back as it is.
    QPushButton* okay = nullptr;
    // Okay is found by its caption among the dialog's buttons, so the test clicks what a user
    // would.
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == "Okay")
            okay = b;
    ASSERT_TRUE(okay);
    form.show();
    QTest::mouseClick(okay, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.times().small, "40");
    EXPECT_EQ(form.times().large, "");
    // The result is reset to 0, so each later click can be seen to either accept the dialog or
    // leave it open.
    form.setResult(0);
    form.largeBox()->setText("3 5");
    // The large box is refused for 3 5, the refusal names that box by the caption given to
    // boxRefusalText, and the dialog stays open.
    dialogs.expectMessage(TGetSCTForm::boxRefusalText("16\"/20\"/24\"", "3 5"));
    QTest::mouseClick(okay, Qt::LeftButton);
    EXPECT_EQ(form.result(), 0);
    EXPECT_TRUE(dialogs.messages().last().text.contains("16\"/20\"/24\""));
    form.smallBox()->setText("abc");
    form.largeBox()->setText("0");
    // The refusal expected here names the small box and its text abc.
    dialogs.expectMessage(TGetSCTForm::boxRefusalText("4\"/8\"/12\"", "abc"));
    QTest::mouseClick(okay, Qt::LeftButton);
    EXPECT_EQ(form.result(), 0);
    form.smallBox()->setText("40");
    form.largeBox()->setText("35");
    QTest::mouseClick(okay, Qt::LeftButton);
    // Two whole numbers are accepted and returned as typed.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.times().small, "40");
    EXPECT_EQ(form.times().large, "35");
}

TEST_F(SctFormTest, TimesFiledUnderAnEarlierClubIdAreOfferedBack)
{
    // The times are saved while no Club ID is set, so the saved file carries Unknown in its name.
    trial(QDate(2004, 6, 5), {{"12345C", {{"std", 1}}}});
    {
        ScriptedDialogs dialogs;
        auto form = open();
        type(form->box("Standard", "time8"), "32");
        form->TimeBoxExit("time8");
        type(form->box("Standard", "time16"), "30");
        form->TimeBoxExit("time16");
        form->SaveButtonClick();
    }
    // The club is chosen afterwards (written straight into the settings, as another run would).
    dmod->SCTInfo.close();
    // The Club ID is written into the settings file, and dmod is told to forget the ID it holds so
    // the next open reads 20BD.
    IniFile(folders->gendefs()).writeString("ClubInfo", "ClubID", "20BD");
    dmod->ForgetClubID();
    ScriptedDialogs dialogs;
    // Answering Yes brings the earlier times across. The file named with 20BD then exists and the
    // Unknown one is gone; 06052004 is the first date in month-day-year order.
    dialogs.expectMessageContaining("filed under the Club ID Unknown", "Yes");
    auto form = open();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(form->box("Standard", "time8")->text(), "32");
    EXPECT_TRUE(QFileInfo::exists(dir.file("catdata/cat00012/06052004SCTInfo20BD.dbf")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("catdata/cat00012/06052004SCTInfoUnknown.dbf")));
}

// Enter pressed Save, Esc closed the window.
TEST_F(SctFormTest, EnterAndEscPressNothingAndEveryButtonIsReachable)
{
    trial(QDate(2010, 5, 1), {{"12345C", {{"std", 1}, {"snok", 1}}}});
    ScriptedDialogs dialogs;
    auto form = open();
    // The keys are checked on the first page and again on Snooker, since each page has its own
    // boxes.
    expectWindowKeysSound(form.get());
    form->pages()->setCurrentIndex(int(sctPageOrder().indexOf("Snooker")));
    expectWindowKeysSound(form.get());
}

TEST_F(SctFormTest, MissingSctDialogPressesNothingOnEnterOrEsc)
{
    dmod->OpenVsct();
    dmod->Vsct.append();
    dmod->Vsct.setText("classname", "Jackpot");
    ASSERT_TRUE(dmod->Vsct.post());
    ScriptedDialogs dialogs;
    TGetSCTForm form(dmod->Vsct);
    form.show();
    QApplication::setActiveWindow(&form);
    // The small box takes the focus when the dialog opens.
    EXPECT_EQ(form.focusWidget(), form.smallBox());
    expectWindowKeysSound(&form);
}

// The high-in-trial calculation asks for the pair its percentage reads (Jackpot's total time).
TEST_F(SctFormTest, MissingSctDialogShowsTheFieldPairItIsGiven)
{
    dmod->OpenVsct();
    xbase::Table& v = dmod->Vsct;
    v.append();
    v.setText("day_num", "1");
    v.setText("classname", "Jackpot");
    v.setText("levels", "1");
    v.setText("time8", "30");
    v.setText("time16", "35");
    v.setText("time8_3", "48");
    ASSERT_TRUE(v.post());
    ScriptedDialogs dialogs;
    // The field pair is given explicitly. The small box reads time8_3, which is 48, and the large
    // box is empty because time16_3 was never set.
    TGetSCTForm form(v, "time8_3", "time16_3");
    EXPECT_EQ(form.smallBox()->text(), "48");
    EXPECT_EQ(form.largeBox()->text(), "");
}
