/*
 * Tests the entry panel of a two-day trial. They check which day pages and which level and run
 * controls are enabled, how the Add, Edit, Save, Cancel and Delete buttons follow the table state,
 * and how level clicks, run boxes and height and category radios write fields into the current
 * record. Each test calls openTwoDayTrial first and usually starts a record with addWithHeight or
 * addRecord. It then drives the panel through its handlers or real Qt events and reads the result
 * back through field, flag and the panel's accessors. ScriptedDialogs supplies the answer to each
 * expected message box, and every expectMessage is registered before the call that raises that
 * message. Later tests cover moving off an edited record, switched-off table handlers, keys,
 * focus, tab order and buttons that depend on signal connections.
 */
#include "entries/form/entryfixture.h"

#include "platform/ui/boundlineedit.h"
#include "platform/ui/datasource.h"
#include "platform/ui/navigator.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

using entry::Category;
using State = xbase::Table::State;

namespace {

using EntryPanelTest = EntryFixture;

// These are the expected dialog texts. The level question comes up when a class offered twice gets
// a level while none of its runs is ticked. The second-height question comes up when a save finds
// a second height with no category chosen.
const QString kLevelQuestion = entry::text::levelQuestion();
const QString kSecondQuestion = entry::text::secondHeightQuestion();

} // namespace

TEST_F(EntryPanelTest, TwoDayTrialShowsTwoCaptionedPagesAndEnablesByOffer)
{
    openTwoDayTrial();
    QTabWidget* pages = panel->pageControl();
    EXPECT_TRUE(pages->isVisibleTo(panel.get()));
    EXPECT_TRUE(pages->isTabVisible(0));
    EXPECT_TRUE(pages->isTabVisible(1));
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_FALSE(pages->isTabVisible(3));
    // Each caption is the day name, a slash and the day's run count padded to four characters. A
    // hidden page keeps its own caption, as the third one shows.
    EXPECT_EQ(pages->tabText(0), "Sat/   0");
    EXPECT_EQ(pages->tabText(1), "Sun/   0");
    EXPECT_EQ(pages->tabText(2), "Day 3 - Count");

    // Controls are found by the names the rest of the program uses.
    EXPECT_EQ(panel->findChild<QToolButton*>("SpeedButton1"), panel->speedButton(1, 1, 1));
    EXPECT_EQ(panel->findChild<QToolButton*>("SpeedButton168"), panel->speedButton(4, 7, 6));
    // Run boxes fit the same day, class, run order with three boxes per class. Box 33 is the 21
    // boxes of day 1, plus the 9 boxes of classes 1 to 3 on day 2, plus run 3. It is bound to
    // d2_snok_3.
    EXPECT_EQ(panel->findChild<BoundCheckBox*>("TzCheckBox33"), panel->runBox(2, 4, 3));
    EXPECT_EQ(panel->findChild<BoundCheckBox*>("TzCheckBox33")->dataField(), "d2_snok_3");
    EXPECT_NE(panel->findChild<QWidget*>("TabSheet4"), nullptr);

    // Day 1: Standard twice, Jumpers once, Colors not offered; all six levels.
    EXPECT_TRUE(box(1, 1, 1)->isEnabled());
    EXPECT_TRUE(box(1, 1, 2)->isEnabled());
    EXPECT_TRUE(box(1, 1, 3)->isEnabled());
    // Box 3 of a row is the DOS box and is enabled for any offered class. Box 2 is enabled only
    // for a class offered twice, so Jumpers on day 1 has 1 and 3 but not 2.
    EXPECT_TRUE(box(1, 7, 1)->isEnabled());
    EXPECT_FALSE(box(1, 7, 2)->isEnabled());
    EXPECT_TRUE(box(1, 7, 3)->isEnabled());
    for (int p = 1; p <= 6; ++p) {
        EXPECT_TRUE(panel->speedButton(1, 1, p)->isEnabled()) << p;
        EXPECT_FALSE(panel->speedButton(1, 2, p)->isEnabled()) << "class not offered, level " << p;
        EXPECT_FALSE(box(1, 2, 1)->isEnabled());
    }
    // Day 2: levels 1 to 3 only.
    EXPECT_TRUE(level(2, 4, '3')->isEnabled());
    EXPECT_FALSE(level(2, 4, '4')->isEnabled());
    EXPECT_FALSE(level(2, 4, 'C')->isEnabled());
    // Days 3 and 4 stay disabled throughout.
    EXPECT_FALSE(level(3, 1, '1')->isEnabled());
    EXPECT_FALSE(box(4, 1, 1)->isEnabled());
}

TEST_F(EntryPanelTest, ButtonsFollowTheTableState)
{
    openTwoDayTrial();
    // While browsing, Add, Edit and Find are live, Save and Cancel are not, and the ID edit
    // TzEdit1 is disabled.
    const auto enabled = [&](const char* name) { return panel->button(name)->isEnabled(); };
    EXPECT_TRUE(enabled("AddBtn"));
    EXPECT_TRUE(enabled("EditBtn"));
    EXPECT_TRUE(enabled("FindBtn"));
    EXPECT_FALSE(enabled("SaveBtn"));
    EXPECT_FALSE(enabled("CancelBtn"));
    EXPECT_FALSE(panel->findChild<QLineEdit*>("TzEdit1")->isEnabled());

    panel->AddBtnClick();
    // Add opens an insert, and the status counts the new record as number 1 of an empty file.
    // Delete, the navigator and Send stay disabled until the insert is saved or cancelled, while
    // Save, Cancel and the edits come alive.
    EXPECT_EQ(state(), State::Insert);
    EXPECT_EQ(panel->recordStatus(), "Adding Rec # 1");
    EXPECT_FALSE(enabled("AddBtn"));
    EXPECT_FALSE(enabled("DeleteBtn"));
    EXPECT_FALSE(panel->findChild<Navigator*>("DBNavigator1")->isEnabled());
    EXPECT_FALSE(panel->findChild<QPushButton*>("SendBtn")->isEnabled());
    EXPECT_TRUE(enabled("SaveBtn"));
    EXPECT_TRUE(enabled("CancelBtn"));
    EXPECT_TRUE(panel->findChild<QLineEdit*>("TzEdit1")->isEnabled());

    // Cancel discards the insert: the table is back in Browse with no record written, and the
    // edits are disabled again.
    panel->CancelBtnClick();
    EXPECT_EQ(state(), State::Browse);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 0u);
    EXPECT_TRUE(enabled("AddBtn"));
    EXPECT_FALSE(enabled("SaveBtn"));
    EXPECT_FALSE(panel->findChild<QLineEdit*>("TzEdit1")->isEnabled());

    // Closing the trial disables even Add and hides the page control.
    panel->trialClosed();
    EXPECT_FALSE(enabled("AddBtn"));
    EXPECT_FALSE(enabled("SaveBtn"));
    EXPECT_FALSE(panel->pageControl()->isVisibleTo(panel.get()));
}

TEST_F(EntryPanelTest, ClassOfferedOnceTicksRunOneWithoutAQuestion)
{
    openTwoDayTrial();
    // No answer is queued. A Jumpers level on day 1 ticks run 1 directly because the class is
    // offered once, and its run 2 box stays disabled.
    ScriptedDialogs dialogs;
    addWithHeight(16);
    click(level(1, 7, '2'));   // Jumpers, once on day 1
    EXPECT_EQ(state(), State::Insert);
    EXPECT_TRUE(flag("d1_jump_1"));
    EXPECT_FALSE(flag("d1_jump_2"));
    EXPECT_TRUE(box(1, 7, 1)->isChecked());
    EXPECT_FALSE(box(1, 7, 2)->isEnabled());
    EXPECT_EQ(field("d1_jump_lv"), "2");

    // Clicking the button that is down leaves it down; another one of the row takes over.
    click(level(1, 7, '2'));
    EXPECT_TRUE(level(1, 7, '2')->isChecked());
    // Another button of the same row takes over: the row's level field changes from '2' to '3'.
    click(level(1, 7, '3'));
    EXPECT_TRUE(level(1, 7, '3')->isChecked());
    EXPECT_FALSE(level(1, 7, '2')->isChecked());
    EXPECT_EQ(field("d1_jump_lv"), "3");

    // Saving returns to Browse and keeps d1_jump_lv. With no category chosen, srt_ht is written as
    // "0" next to the regular height.
    ASSERT_TRUE(panel->SaveBtnClick());
    EXPECT_EQ(state(), State::Browse);
    EXPECT_EQ(field("d1_jump_lv"), "3");
    EXPECT_EQ(field("reg_ht"), "16");
    EXPECT_EQ(field("srt_ht"), "0");
    EXPECT_EQ(dmod->TzDbf1.toInt("show_num"), 12);
    // One ticked run on day 1 gives runCounts()[0] of 1. The Saturday caption follows at once, and
    // the status shows record number and total, each padded to six characters.
    EXPECT_EQ(panel->runCounts()[0], 1);
    EXPECT_EQ(panel->pageControl()->tabText(0), "Sat/   1");
    EXPECT_EQ(panel->recordStatus(), "Rec #     1 /     1");
}

TEST_F(EntryPanelTest, ClassOfferedTwiceAsksWhichRuns)
{
    openTwoDayTrial();
    struct Case
    {
        QString answer;
        bool run1, run2;
    };
    // The answer sets the run flags: Both ticks runs 1 and 2, First ticks only run 1, and Run-2
    // ticks only run 2. Each pass adds and saves a new record.
    for (const Case& c : {Case{"Both", true, true}, Case{"First", true, false}, Case{"Run-2", false, true}}) {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(kLevelQuestion, c.answer);
        addWithHeight(20);
        click(level(2, 4, '1'));   // Snooker, twice on day 2
        EXPECT_EQ(flag("d2_snok_1"), c.run1) << c.answer.toStdString();
        EXPECT_EQ(flag("d2_snok_2"), c.run2) << c.answer.toStdString();
        EXPECT_TRUE(level(2, 4, '1')->isChecked());
        // The question offers exactly these four answers, in this order.
        EXPECT_EQ(dialogs.messages().value(0).buttons, QStringList({"Both", "First", "Run-2", "Cancel"}));
        // A run already ticked: no question for another level.
        click(level(2, 4, '2'));
        EXPECT_EQ(field("d2_snok_lv"), "2");
        ASSERT_TRUE(panel->SaveBtnClick());
        EXPECT_EQ(field("d2_snok_lv"), "2");
    }
    // Day 2 totals 2 + 1 + 1 = 4 ticked Snooker runs over the three saved records.
    EXPECT_EQ(panel->runCounts()[1], 4);
}

TEST_F(EntryPanelTest, CancelledQuestionRaisesTheButtonAndTheSaveBlanksTheLevel)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    // Answering Cancel ticks neither run, so the buffer holds a level with no run behind it. The
    // save resolves that by blanking the level to a single space.
    dialogs.expectMessage(kLevelQuestion, "Cancel");
    addWithHeight(12);
    click(level(1, 1, '4'));
    EXPECT_FALSE(level(1, 1, '4')->isChecked());
    EXPECT_EQ(field("d1_std_lev"), "4") << "the level stays until the save";
    ASSERT_TRUE(panel->SaveBtnClick());
    EXPECT_EQ(field("d1_std_lev"), " ");
    EXPECT_FALSE(flag("d1_std_1"));
}

TEST_F(EntryPanelTest, UntickingTheLastRunRaisesTheButtonsAndTheSaveBlanksTheLevel)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kLevelQuestion, "Both");
    addWithHeight(24);
    // Both ticks runs 1 and 2. The level button stays down as long as either run remains ticked.
    click(level(1, 1, 'C'));
    click(box(1, 1, 1));
    EXPECT_TRUE(level(1, 1, 'C')->isChecked()) << "run 2 is still ticked";
    // Unticking the last run raises every level button of the row, while the field keeps "C" until
    // the save.
    click(box(1, 1, 2));
    EXPECT_FALSE(flag("d1_std_2"));
    for (int p = 1; p <= 6; ++p)
        EXPECT_FALSE(panel->speedButton(1, 1, p)->isChecked());
    EXPECT_EQ(field("d1_std_lev"), "C");
    ASSERT_TRUE(panel->SaveBtnClick());
    EXPECT_EQ(field("d1_std_lev"), " ");
}

TEST_F(EntryPanelTest, DosOnlyRowsNeedNoLevelAndKeepNone)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    // A DOS box, box 3, is ticked with no level and raises no question.
    addWithHeight(8);
    click(box(1, 1, 3));   // Standard DOS on day 1, no level
    click(box(2, 4, 3));   // Snooker DOS on day 2 ...
    // The question appears because neither run 1 nor run 2 of Snooker is ticked; the DOS box does
    // not count as a run here.
    dialogs.expectMessage(kLevelQuestion, "Cancel");
    click(level(2, 4, '3'));   // ... with a level chosen and the question cancelled
    ASSERT_TRUE(panel->SaveBtnClick());
    EXPECT_TRUE(flag("d1_std_3"));
    EXPECT_TRUE(flag("d2_snok_3"));
    EXPECT_EQ(field("d1_std_lev"), " ");
    EXPECT_EQ(field("d2_snok_lv"), " ") << "a DOS box alone keeps no level";
    // Day 1 had only a DOS tick, so its count stays 0.
    EXPECT_EQ(panel->runCounts()[0], 0) << "DOS boxes are not counted";
}

TEST_F(EntryPanelTest, RunTickedWithoutLevelStopsTheSaveAndWritesNothing)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    addWithHeight(16);
    // At save, a run ticked with no level is refused with an exclamation message naming the day
    // and class. The table stays in Insert and nothing is written.
    click(box(2, 4, 2));   // Snooker run 2 on day 2, no level
    dialogs.expectMessage(entry::text::levelMissingOnSave("Day 2 - Snooker"));
    EXPECT_FALSE(panel->SaveBtnClick());
    EXPECT_EQ(dialogs.messages().value(0).icon, MessageIcon::Exclamation);
    EXPECT_EQ(state(), State::Insert);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 0u);
    EXPECT_EQ(field("reg_ht"), "16") << "the heights are already in the buffer";

    // Choosing the level then saves.
    click(level(2, 4, '1'));
    ASSERT_TRUE(panel->SaveBtnClick());
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 1u);
}

TEST_F(EntryPanelTest, SaveWithoutRegularHeightWritesNothing)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    // Add without addWithHeight leaves reg_ht blank, and the save refuses it before writing
    // anything.
    panel->AddBtnClick();
    dialogs.expectMessage("No Regular Height Specified - please do so");
    EXPECT_FALSE(panel->SaveBtnClick());
    EXPECT_EQ(state(), State::Insert);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 0u);
    EXPECT_TRUE(field("reg_ht").trimmed().isEmpty());
}

TEST_F(EntryPanelTest, CategoriesProposeTheSecondHeight)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    struct Case
    {
        int regular;
        Category category;
        int second;
    };
    // These cases set the proposed second heights. Regular 24 gives 20 for Veteran and 16 for
    // Specialist, 8 gives 4 for both, and Enthusiast at 4 stays at 4.
    for (const Case& c : {Case{24, Category::Veteran, 20}, Case{24, Category::Specialist, 16},
                          Case{8, Category::Veteran, 4}, Case{8, Category::Specialist, 4},
                          Case{4, Category::Enthusiast, 4}}) {
        addWithHeight(c.regular);
        panel->categoryRadio(c.category)->click();
        EXPECT_EQ(field("ht_cat"), QString(data::categoryLetter(c.category)));
        EXPECT_TRUE(panel->secondRadio(c.second)->isChecked()) << c.regular << " " << int(c.category);
        ASSERT_TRUE(panel->SaveBtnClick());
        const bool specialist = c.category == Category::Specialist;
        // Only Specialist goes to spec_ht with srt_ht "2". Veteran and Enthusiast both go to
        // vet_ht with srt_ht "1", and the unused height field is two spaces.
        EXPECT_EQ(field(specialist ? "spec_ht" : "vet_ht"), data::heightFieldText(c.second));
        EXPECT_EQ(field(specialist ? "vet_ht" : "spec_ht"), "  ");
        EXPECT_EQ(field("srt_ht"), specialist ? "2" : "1");
        EXPECT_EQ(field("reg_ht"), data::heightFieldText(c.regular));
    }

    // Regular clears the second group and checks the regular height as loaded.
    panel->EditBtnClick();
    panel->setLoadedRegularHeight(12);
    panel->categoryRadio(Category::Regular)->click();
    EXPECT_FALSE(panel->veteranMark() || panel->enthusiastMark() || panel->specialistMark());
    for (int h : {4, 8, 12, 16, 20})
        EXPECT_FALSE(panel->secondRadio(h)->isChecked());
    EXPECT_TRUE(panel->regularRadio(12)->isChecked());
    EXPECT_EQ(field("ht_cat"), "R");
}

TEST_F(EntryPanelTest, SecondHeightWithoutCategoryAsks)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;

    // Neither: a regular entry.
    addWithHeight(16);
    // Regular is clicked before the second height, so no category mark is set and the save has to
    // ask.
    panel->categoryRadio(Category::Regular)->click();
    panel->secondRadio(12)->click();
    dialogs.expectMessage(kSecondQuestion, "Neither");
    // Neither makes it a regular entry: ht_cat "R", srt_ht "0", both height fields blank, and the
    // second radio cleared.
    ASSERT_TRUE(panel->SaveBtnClick());
    EXPECT_EQ(dialogs.messages().value(0).buttons, QStringList({"Veteran", "Enthusiast", "Specialist", "Neither"}));
    EXPECT_EQ(field("ht_cat"), "R");
    EXPECT_EQ(field("srt_ht"), "0");
    EXPECT_EQ(field("vet_ht"), "  ");
    EXPECT_EQ(field("spec_ht"), "  ");
    EXPECT_TRUE(panel->categoryRadio(Category::Regular)->isChecked());
    EXPECT_FALSE(panel->secondRadio(12)->isChecked());

    // Specialist: the other height field is left as it was.
    addWithHeight(20);
    dmod->TzDbf1.setText("vet_ht", "16");
    // No category is clicked, so the save asks. Specialist sets ht_cat "S", writes the chosen 12
    // into spec_ht and srt_ht "2", and leaves the hand-set vet_ht of 16 alone.
    panel->secondRadio(12)->click();
    dialogs.expectMessage(kSecondQuestion, "Specialist");
    ASSERT_TRUE(panel->SaveBtnClick());
    EXPECT_EQ(field("ht_cat"), "S");
    EXPECT_EQ(field("spec_ht"), "12");
    EXPECT_EQ(field("vet_ht"), "16");
    EXPECT_EQ(field("srt_ht"), "2");
}

TEST_F(EntryPanelTest, NeitherAnswerStillRecordsTheMemberChange)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    // The panel is shown and made active so that setFocus delivers the focus change that sets
    // memberDataMark.
    panel->show();
    QApplication::setActiveWindow(panel.get());
    std::optional<bool> memberData;
    // The follow-up set here receives, as its second argument, the member-data mark the save
    // reports.
    panel->setSaveFollowUp([&](bool, bool member) { memberData = member; });
    addWithHeight(16);
    panel->findChild<QLineEdit*>("AddressEdit")->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(panel->memberDataMark());
    panel->secondRadio(12)->click();
    dialogs.expectMessage(kSecondQuestion, "Neither");
    ASSERT_TRUE(panel->SaveBtnClick());
    EXPECT_EQ(field("srt_ht"), "0");
    EXPECT_EQ(memberData, std::optional<bool>(true)) << "the answer clears the category marks only";
}

TEST_F(EntryPanelTest, DisplayShowsLevelsHeightsAndCategoryOfTheRecord)
{
    openTwoDayTrial();
    // addRecord writes records straight into the table. first() then moves to Abbott, and the
    // panel displays that record.
    addRecord({{"last", "Abbott"}, {"reg_ht", "20"}, {"ht_cat", "S"}, {"spec_ht", "12"}, {"d1_std_1", "T"},
               {"d1_std_lev", "5"}, {"d2_snok_2", "T"}, {"d2_snok_lv", "C"}, {"breed", "Border Collie"},
               {"mem_dog_id", "01234-02"}});
    // Brown has the unreadable height "xx" and a blank category. Moving to it must clear every
    // radio rather than leave Abbott's choices showing.
    addRecord({{"last", "Brown"}, {"reg_ht", "xx"}, {"ht_cat", " "}});
    dmod->TzDbf1.first();
    EXPECT_EQ(panel->recordStatus(), "Rec #     1 /     2");
    EXPECT_TRUE(level(1, 1, '5')->isChecked());
    EXPECT_TRUE(level(2, 4, 'C')->isChecked());
    EXPECT_TRUE(panel->regularRadio(20)->isChecked());
    EXPECT_TRUE(panel->secondRadio(12)->isChecked());
    EXPECT_TRUE(panel->categoryRadio(Category::Specialist)->isChecked());
    EXPECT_TRUE(panel->specialistMark());
    EXPECT_EQ(panel->loadedRegularHeight(), 20);
    EXPECT_EQ(panel->loadedBreed(), "Border Collie");
    EXPECT_EQ(panel->loadedId(), "01234-02");
    EXPECT_EQ(panel->pageControl()->tabText(0), "Sat/   0") << "counted when the trial was made current";

    dmod->TzDbf1.next();
    EXPECT_EQ(panel->recordStatus(), "Rec #     2 /     2");
    EXPECT_FALSE(level(1, 1, '5')->isChecked());
    for (int h : {4, 8, 12, 16, 20, 24})
        EXPECT_FALSE(panel->regularRadio(h)->isChecked());
    EXPECT_FALSE(panel->secondRadio(12)->isChecked());
    EXPECT_FALSE(panel->categoryRadio(Category::Specialist)->isChecked());
    EXPECT_FALSE(panel->specialistMark());
}

TEST_F(EntryPanelTest, DuplicateArmbandOfADeletedRecordIsRefused)
{
    openTwoDayTrial();
    // The second argument stores this record as deleted. Its armband still counts when the new
    // record's armband is checked.
    addRecord({{"last", "Gone"}, {"armband", "  1204"}}, true);
    ScriptedDialogs dialogs;
    addWithHeight(12);
    dmod->TzDbf1.setText("armband", "  1204");
    dialogs.expectMessage("  1204 is a Duplicate Armband # - Revise");
    EXPECT_FALSE(panel->SaveBtnClick());
    EXPECT_EQ(state(), State::Insert);
    // Only the deleted record is in the file; the refused insert was not written.
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 1u);
}

TEST_F(EntryPanelTest, MovingOffAnEditedRecordRunsTheSameCheck)
{
    openTwoDayTrial();
    addRecord({{"last", "Abbott"}, {"reg_ht", "16"}, {"armband", "  1601"}});
    addRecord({{"last", "Brown"}, {"reg_ht", "16"}, {"armband", "  1602"}});
    dmod->TzDbf1.first();
    ScriptedDialogs dialogs;
    panel->EditBtnClick();
    click(box(1, 7, 1));   // Jumpers run 1 ticked, no level
    dialogs.expectMessage(entry::text::levelMissingOnPost("Day 1 - Jumpers"));
    // Moving off an edited record runs the save's checks, using the posting wording of the
    // message. next() returns false and leaves the table in Edit on record 1.
    EXPECT_FALSE(dmod->TzDbf1.next());
    EXPECT_EQ(state(), State::Edit);
    EXPECT_EQ(dmod->TzDbf1.recNo(), 1u);

    // The armband of the other record (not this one's own) is a duplicate too.
    click(level(1, 7, '1'));
    dmod->TzDbf1.setText("armband", "  1602");
    dialogs.expectMessage("  1602 is a Duplicate Armband # - Revise");
    EXPECT_FALSE(dmod->TzDbf1.next());
    dmod->TzDbf1.setText("armband", "  1601");
    // With its own armband back, the record posts and the table moves to record 2.
    EXPECT_TRUE(dmod->TzDbf1.next());
    EXPECT_EQ(dmod->TzDbf1.recNo(), 2u);
    dmod->TzDbf1.first();
    // Going back to record 1 shows that the level chosen before the move was posted.
    EXPECT_EQ(field("d1_jump_lv"), "1");
}

TEST_F(EntryPanelTest, DeleteTogglesTheMarkTheLookAndTheCounts)
{
    openTwoDayTrial();
    addRecord({{"last", "Abbott"}, {"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_std_lev", "1"}});
    dmod->TzDbf1.first();
    // Counts are taken when the trial is made current, so CountRunsPerDay is called after
    // addRecord to count Abbott's two Standard runs.
    panel->CountRunsPerDay();
    EXPECT_EQ(panel->pageControl()->tabText(0), "Sat/   2");
    auto* address = panel->findChild<QLineEdit*>("AddressEdit");
    const QColor normal = address->palette().color(QPalette::Base);

    // Delete marks the record and shows DELETED. It also renames the button to UnDelete, colours
    // the address background and drops the record from the run counts. The second press undoes
    // each of these.
    panel->DeleteBtnClick();
    EXPECT_TRUE(dmod->TzDbf1.isDeleted());
    EXPECT_EQ(panel->deletedText(), "DELETED");
    EXPECT_EQ(panel->button("DeleteBtn")->text(), "&UnDelete");
    EXPECT_EQ(address->palette().color(QPalette::Base), QColor(255, 182, 193));
    EXPECT_EQ(panel->pageControl()->tabText(0), "Sat/   0");

    panel->DeleteBtnClick();
    EXPECT_FALSE(dmod->TzDbf1.isDeleted());
    EXPECT_EQ(panel->deletedText(), "");
    EXPECT_EQ(panel->button("DeleteBtn")->text(), "&Delete");
    EXPECT_EQ(address->palette().color(QPalette::Base), normal);
    EXPECT_EQ(panel->pageControl()->tabText(0), "Sat/   2");
}

TEST_F(EntryPanelTest, EditShowsTheBreedPickListAndCancelPutsTheRecordBack)
{
    openTwoDayTrial();
    addRecord({{"last", "Abbott"}, {"reg_ht", "16"}, {"breed", "Poodle"}, {"d1_std_1", "T"}, {"d1_std_lev", "2"}});
    dmod->TzDbf1.first();
    ScriptedDialogs dialogs;
    // The breed pick list already holds more than five entries before any edit, but it is shown
    // only while the record is being edited.
    EXPECT_GT(panel->findChild<QComboBox*>("BreedPickList")->count(), 5);
    panel->EditBtnClick();
    EXPECT_EQ(state(), State::Edit);
    EXPECT_TRUE(panel->isBreedPickListShown());
    EXPECT_TRUE(panel->findChild<QLineEdit*>("TzEdit1")->isEnabled());

    // Cancel undoes the edit's new level and new regular height and redisplays the stored level
    // "2" and height 16.
    click(level(1, 1, '4'));
    panel->regularRadio(24)->click();
    panel->CancelBtnClick();
    EXPECT_EQ(state(), State::Browse);
    EXPECT_FALSE(panel->isBreedPickListShown());
    EXPECT_TRUE(level(1, 1, '2')->isChecked());
    EXPECT_FALSE(level(1, 1, '4')->isChecked());
    EXPECT_TRUE(panel->regularRadio(16)->isChecked());
    EXPECT_EQ(field("d1_std_lev"), "2");
}

TEST_F(EntryPanelTest, DoubleClickClearsAHeightGroup)
{
    openTwoDayTrial();
    addWithHeight(16);
    panel->secondRadio(12)->click();
    // RadioButton1DblClick clears only the regular group, and RadioButton6DblClick clears only the
    // second group; the other group keeps its choice.
    panel->RadioButton1DblClick();
    for (int h : {4, 8, 12, 16, 20, 24})
        EXPECT_FALSE(panel->regularRadio(h)->isChecked());
    EXPECT_TRUE(panel->secondRadio(12)->isChecked());
    panel->RadioButton6DblClick();
    EXPECT_FALSE(panel->secondRadio(12)->isChecked());
    panel->CancelBtnClick();
}

TEST_F(EntryPanelTest, DoubleClicksReachOnlyTheHeightGroups)
{
    openTwoDayTrial();
    addWithHeight(16);
    panel->secondRadio(12)->click();
    const auto doubleClick = [](QWidget* w) {
        // A real double-click event is sent, so the panel's own event handling decides which
        // group, if any, is cleared.
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    // Name and address fields watch for other events; a double-click there is theirs.
    for (const char* name : {"FirstNameEdit", "LastNameEdit", "AddressEdit", "EmailEdit"})
        doubleClick(panel->findChild<QLineEdit*>(name));
    EXPECT_TRUE(panel->regularRadio(16)->isChecked());
    EXPECT_TRUE(panel->secondRadio(12)->isChecked());
    // A double-click on any regular radio, here 8 while 16 is checked, clears the whole regular
    // group and leaves the second group untouched. A second-group radio works the same way for its
    // own group.
    doubleClick(panel->regularRadio(8));
    EXPECT_FALSE(panel->regularRadio(16)->isChecked());
    EXPECT_TRUE(panel->secondRadio(12)->isChecked());
    doubleClick(panel->secondRadio(4));
    EXPECT_FALSE(panel->secondRadio(12)->isChecked());
    panel->CancelBtnClick();
}

TEST_F(EntryPanelTest, ShortStateIsStoredInCapitals)
{
    openTwoDayTrial();
    addRecord({{"last", "Abbott"}, {"state", "ca"}, {"reg_ht", "16"}});
    dmod->TzDbf1.first();
    // TzEdit10 holds the state. Leaving it while browsing changes nothing.
    panel->TzEdit10Exit();
    EXPECT_EQ(state(), State::Browse) << "nothing written while browsing";
    panel->EditBtnClick();
    // In Edit, leaving it upper-cases a two-letter state, turning "ca" into "CA", while "Oregon"
    // is kept as typed.
    panel->TzEdit10Exit();
    EXPECT_EQ(dmod->TzDbf1.trimmed("state"), "CA");
    dmod->TzDbf1.setText("state", "Oregon");
    panel->TzEdit10Exit();
    EXPECT_EQ(dmod->TzDbf1.trimmed("state"), "Oregon");
    panel->CancelBtnClick();
}

TEST_F(EntryPanelTest, OwnerNamesShowANoticeAndMoveOn)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    panel->show();
    QApplication::setActiveWindow(panel.get());
    // When focus enters the first-name edit, the owner-name notice is shown and focus moves on to
    // AddressEdit. processEvents runs pending events before the focus is read.
    dialogs.expectMessage(entry::text::ownerNameNotice());
    panel->findChild<QLineEdit*>("FirstNameEdit")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), panel->findChild<QLineEdit*>("AddressEdit"));
    EXPECT_TRUE(panel->memberDataMark()) << "entering the address counts as member data";
}

TEST_F(EntryPanelTest, SwitchedOffHandlersComeBackAndShowWhereTheTableIs)
{
    openTwoDayTrial();
    addRecord({{"last", "Abbott"}, {"reg_ht", "16"}});
    addRecord({{"last", "Brown"}, {"reg_ht", "20"}});
    dmod->TzDbf1.first();
    EXPECT_TRUE(panel->regularRadio(16)->isChecked());
    {
        // TableHandlersOff pauses the panel's table handlers for its scope. With two nested guards
        // they stay paused, and moving to the last record meanwhile does not change the display.
        TableHandlersOff off(dmod->TzDbf1);
        TableHandlersOff nested(dmod->TzDbf1);
        EXPECT_TRUE(panel->handlers().isPaused());
        dmod->TzDbf1.last();
        EXPECT_TRUE(panel->regularRadio(16)->isChecked()) << "the panel does not follow meanwhile";
    }
    // Once both guards are gone, the handlers are attached again and the panel redisplays the
    // table's current record, Brown with 20.
    EXPECT_TRUE(panel->handlers().isAttached());
    EXPECT_TRUE(panel->regularRadio(20)->isChecked());
    EXPECT_EQ(panel->recordStatus(), "Rec #     2 /     2");
}

// A window that leaves the table on no record (a look-up that found nothing): the panel is
// back on the record it showed before, or the first when that one is gone from view.
TEST_F(EntryPanelTest, SwitchedOffHandlersComeBackOnARecord)
{
    openTwoDayTrial();
    addRecord({{"last", "Abbott"}, {"reg_ht", "16"}});
    addRecord({{"last", "Brown"}, {"reg_ht", "20"}});
    addRecord({{"last", "Clark"}, {"reg_ht", "24"}});
    // Each case moves the table while the handlers are off, and backOn is the record it must end
    // on. That is record 2 after a failed look-up or a run past the end, record 3 when the table
    // moved there, and record 1 when record 2 was deleted and hidden.
    const struct
    {
        const char* what;
        std::function<void(xbase::Table&)> meanwhile;
        quint32 backOn;
    } cases[] = {
        {"not found", [](xbase::Table& t) { t.setCurrentTag("NAME"); EXPECT_FALSE(t.seek("ZZZ")); }, 2},
        {"past the end", [](xbase::Table& t) { t.last(); t.next(); }, 2},
        {"moved on", [](xbase::Table& t) { t.go(3); }, 3},
        {"its record hidden",
         [](xbase::Table& t) {
             t.setDeleted(true);
             t.setShowDeleted(false);
             t.setCurrentTag("NAME");
             EXPECT_FALSE(t.seek("ZZZ"));
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        xbase::Table& t = dmod->TzDbf1;
        // Each case starts from the same table: deleted records visible, no index tag, no record
        // deleted and record 2 current. So the hidden-record case cannot leak into the next pass.
        t.setShowDeleted(true);
        t.setCurrentTag({});
        for (bool more = t.first(); more && !t.eof(); more = t.next())
            if (t.isDeleted())
                t.setDeleted(false);
        t.go(2);
        {
            TableHandlersOff off(t);
            c.meanwhile(t);
        }
        EXPECT_EQ(t.recNo(), c.backOn);
        // Eleven characters cover "Rec #" and the six-wide record number, so only the position is
        // compared, not the total.
        EXPECT_EQ(panel->recordStatus().left(11), QStringLiteral("Rec #     %1").arg(c.backOn));
    }
}

TEST_F(EntryPanelTest, PageKeysSaveAndArrowsMoveWhenPgdnAsSaveIsOn)
{
    // The PgdnAsSave preference is set before openTwoDayTrial.
    setPreference("PgdnAsSave", true);
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    panel->show();
    QApplication::setActiveWindow(panel.get());
    const auto press = [](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };

    addWithHeight(16);
    auto* city = panel->findChild<QLineEdit*>("CityEdit");
    // This local shadows the fixture's state(), so the table state is read through this->state()
    // below.
    auto* state = panel->findChild<QLineEdit*>("TzEdit10");
    state->setFocus();
    // With the preference on, Down moves focus back to the previous edit and Up moves it forward.
    // PageDown saves the insert and Escape cancels an edit.
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), city) << "Down goes back";
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), state) << "Up goes forward";

    press(Qt::Key_PageDown);
    EXPECT_EQ(this->state(), State::Browse);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 1u);

    panel->EditBtnClick();
    state->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(this->state(), State::Browse);
}

TEST_F(EntryPanelTest, PageKeysDoNothingWhenPgdnAsSaveIsOff)
{
    openTwoDayTrial();
    panel->show();
    QApplication::setActiveWindow(panel.get());
    addWithHeight(16);
    auto* state = panel->findChild<QLineEdit*>("TzEdit10");
    state->setFocus();
    // Without the preference, PageDown does not save and Down does not move focus.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(state, &down);
    QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(state, &arrow);
    EXPECT_EQ(this->state(), State::Insert);
    EXPECT_EQ(QApplication::focusWidget(), state);
    panel->CancelBtnClick();
}

TEST_F(EntryPanelTest, SavedEntryIsThereAfterReopening)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    addWithHeight(20);
    dmod->TzDbf1.setText("last", "Durable");
    click(level(1, 7, '3'));
    ASSERT_TRUE(panel->SaveBtnClick());
    panel->trialClosed();
    // Closing and reopening from entriesPath reads the saved entry back from the file.
    dmod->TzDbf1.close();
    dmod->OpenTzDbf1(entriesPath);
    ASSERT_EQ(dmod->TzDbf1.recordCount(), 1u);
    EXPECT_EQ(dmod->TzDbf1.trimmed("last"), "Durable");
    EXPECT_EQ(field("d1_jump_lv"), "3");
    EXPECT_TRUE(flag("d1_jump_1"));
}

TEST_F(EntryPanelTest, ActivationFocusesAddOrFindButLeavesAnEntryBeingTyped)
{
    openTwoDayTrial();
    panel->show();
    QApplication::setActiveWindow(panel.get());
    // FormActivate focuses Add when the entries file is empty and Find once it holds records.
    // During an insert it keeps the ID edit enabled and focused.
    panel->FormActivate();
    EXPECT_EQ(QApplication::focusWidget(), panel->button("AddBtn")) << "empty entries file";

    addRecord({{"last", "Abbott"}, {"reg_ht", "16"}});
    panel->FormActivate();
    EXPECT_EQ(QApplication::focusWidget(), panel->button("FindBtn"));

    panel->AddBtnClick();
    auto* id = panel->findChild<QLineEdit*>("TzEdit1");
    EXPECT_EQ(QApplication::focusWidget(), id);
    panel->FormActivate();   // a message box closed
    EXPECT_TRUE(id->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), id);
    panel->CancelBtnClick();
    panel->FormActivate();
    EXPECT_FALSE(id->isEnabled());
}

TEST_F(EntryPanelTest, TabOrderRunsThroughTheFormAsTheSecretaryTypes)
{
    openTwoDayTrial();
    QStringList names;
    QWidget* w = panel->findChild<QWidget*>("TzEdit1");
    const QWidget* start = w;
    // Walks the focus chain from the ID edit, keeping named tab-stop widgets other than tab bars,
    // until SendBtn is taken or the chain returns to the start.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && !w->inherits("QTabBar"))
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start && !names.contains("SendBtn"));
    const QStringList expected = {
        "TzEdit1", "CallNameEdit", "BreedEdit", "BreedPickList", "BirthdateEdit", "PCardEdit", "FirstNameEdit",
        "LastNameEdit", "AddressEdit", "CityEdit", "TzEdit10", "ZipEdit", "CountryEdit", "PhoneEdit", "EmailEdit",
        "HandlerEdit", "ArmbandEdit"};
    // Only the head and the tail are compared, so widgets between ArmbandEdit and RegularHt4 are
    // not checked.
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(names.mid(0, expected.size()), expected);
    const QStringList tail = {"RegularHt4", "RegularHt8", "RegularHt12", "RegularHt16", "RegularHt20", "RegularHt24",
                              "SecondHt4", "SecondHt8", "SecondHt12", "SecondHt16", "SecondHt20", "LookUpBtn",
                              "HandicapBox", "FeoBox", "CategoryRegular", "CategoryVeteran", "CategoryEnthusiast",
                              "CategorySpecialist", "WorkerBox", "EmailSentBox", "NotesEdit", "PrintItBox",
                              "GateKeyEdit", "SendBtn"};
    EXPECT_EQ(names.mid(names.size() - tail.size()), tail);
}

TEST_F(EntryPanelTest, TwentyDogsEnteredOneAfterAnother)
{
    openTwoDayTrial();
    ScriptedDialogs dialogs;
    const int heights[] = {4, 8, 12, 16, 20, 24};
    for (int n = 1; n <= 20; ++n) {
        // heights[n % 6] cycles through the six regular heights, so dog 5 has 24. Every fifth dog
        // is Veteran. Each armband is the height text plus the two-digit dog number, so no two are
        // alike.
        const int regular = heights[n % 6];
        addWithHeight(regular);
        xbase::Table& t = dmod->TzDbf1;
        t.setText("mem_dog_id", QStringLiteral("%1-01").arg(10000 + n));
        t.setText("last", QStringLiteral("Owner%1").arg(n, 2, 10, QLatin1Char('0')));
        t.setText("armband", data::heightFieldText(regular) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        if (n % 5 == 0)
            panel->categoryRadio(Category::Veteran)->click();
        // The level character is '1' + n % 5, so dog 5 gets '1'. Jumpers is offered once, so run 1
        // is ticked without a question.
        click(level(1, 7, QChar(u'1' + n % 5)));   // Jumpers once: run 1 ticked
        // Even-numbered dogs also enter Snooker on day 2 and answer Both.
        if (n % 2 == 0) {
            dialogs.expectMessage(kLevelQuestion, "Both");
            click(level(2, 4, '2'));   // Snooker twice on day 2
        }
        ASSERT_TRUE(panel->SaveBtnClick()) << n;
    }
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 20u);
    // Day 1 counts one Jumpers run for each of the 20 dogs. Day 2 counts two Snooker runs for each
    // of the 10 even dogs, 20 again.
    EXPECT_EQ(panel->runCounts()[0], 20);
    EXPECT_EQ(panel->runCounts()[1], 20);
    EXPECT_EQ(panel->pageControl()->tabText(1), "Sun/  20");

    // Each record reads back as entered.
    xbase::Table& t = dmod->TzDbf1;
    t.setCurrentTag("IDKEY");
    // Dog 5 was Veteran at regular 24, so the proposed 20 went to vet_ht with srt_ht "1" and level
    // "1". The seek also moves the panel, which shows second height 20.
    ASSERT_TRUE(t.seek("10005-01"));
    EXPECT_EQ(t.text("ht_cat"), "V");
    EXPECT_EQ(t.text("vet_ht"), "20");
    EXPECT_EQ(t.text("srt_ht"), "1");
    EXPECT_EQ(t.text("d1_jump_lv"), "1");
    EXPECT_TRUE(panel->secondRadio(20)->isChecked());
}

TEST_F(EntryPanelTest, LookUpSendAndPaymentsSayTheyAreNotAvailableUntilTheirWindowsConnect)
{
    openTwoDayTrial();
    auto* lookUp = panel->findChild<QPushButton*>("LookUpBtn");
    auto* send = panel->findChild<QPushButton*>("SendBtn");
    auto* fees = panel->findChild<QToolButton*>("FeesBtn");
    ASSERT_NE(fees, nullptr);
    // Until a receiver is connected to its request signal, each of Look Up, Send and Fees is
    // disabled, and its tooltip starts with "Not available yet".
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{lookUp, send, fees}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(b->toolTip().startsWith("Not available yet")) << b->toolTip().toStdString();
    }

    int lookUps = 0;
    int sends = 0;
    int feeWindows = 0;
    const auto lookUpLink = QObject::connect(panel.get(), &TEntryPanel::lookUpIdRequested, [&] { ++lookUps; });
    const auto sendLink = QObject::connect(panel.get(), &TEntryPanel::sendRequested, [&] { ++sends; });
    const auto feesLink = QObject::connect(panel.get(), &TEntryPanel::feesRequested, [&] { ++feeWindows; });
    QApplication::processEvents();
    // After the connections and processEvents, the buttons are enabled, Look Up gets its own
    // tooltip, and each click emits its signal exactly once.
    EXPECT_TRUE(lookUp->isEnabled());
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(fees->isEnabled());
    EXPECT_EQ(lookUp->toolTip(), "Flip to Members if problem with ID #");
    lookUp->click();
    send->click();
    QTest::mouseClick(fees, Qt::LeftButton);
    EXPECT_EQ(lookUps, 1);
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(feeWindows, 1);

    QObject::disconnect(lookUpLink);
    QObject::disconnect(sendLink);
    QObject::disconnect(feesLink);
    QApplication::processEvents();
    // With the receivers disconnected and events processed, the three buttons are disabled again.
    EXPECT_FALSE(lookUp->isEnabled());
    EXPECT_FALSE(send->isEnabled());
    EXPECT_FALSE(fees->isEnabled());
}
