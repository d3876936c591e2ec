/*
 * Tests the member browser window and the labels window. SetUp makes ScriptedDialogs the current
 * dialogs for each test, and TearDown removes them and checks every scripted answer was used. find
 * scripts the Find prompt's answer and clicks FindButton.
 */
#include "agxfixture.h"
#include "entries/memberbrowse.h"
#include "entries/memberdogsform.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QApplication>
#include <QListWidget>
#include <QTimer>

using namespace entries;

class MemberDogsFormTest : public AgxFixture
{
protected:
    void SetUp() override { Dialogs::setCurrent(&dialogs); }
    void TearDown() override
    {
        Dialogs::setCurrent(nullptr);
        EXPECT_TRUE(dialogs.allUsed());
    }
    void find(TMemberDogsForm1& form, const QString& prompt, const QString& typed)
    {
        dialogs.expectInput(prompt, typed);
        QTest::mouseClick(form.findChild<QPushButton*>("FindButton"), Qt::LeftButton);
    }
    ScriptedDialogs dialogs;
};

TEST_F(MemberDogsFormTest, DogsOfTheMemberAndFindByNumber)
{
    TMemberDogsForm1 form(*dmod);
    form.popUp();
    // The browser opens at the first member in name order.
    EXPECT_EQ(form.fieldText("prim_last"), "Archer");   // from A on
    EXPECT_TRUE(form.fileDateText().startsWith("File Date: "));
    EXPECT_EQ(form.maxIdText(), "Max ID = 45678");
    ASSERT_FALSE(form.dogGrid()->isHidden());
    EXPECT_EQ(form.dogGrid()->rowCount(), 1);
    EXPECT_EQ(form.dogGrid()->item(0, 1)->text(), "Zip");

    dmod->Members.setCurrentTag("MEMID");
    // "100" is padded to member 00100, which has two dogs in the grid.
    find(form, "Enter Member ID to find: ", "100");
    EXPECT_EQ(form.fieldText("member_id"), "00100");
    EXPECT_EQ(form.dogGrid()->rowCount(), 2);
    if (const QString shots = qEnvironmentVariable("VELMORA_SHOTS"); !shots.isEmpty())
        form.grab().save(QDir(shots).filePath("members-browser.png"));

    // A member without dogs: no grid. "42" looks for 00042, which is not there.
    dialogs.expectInput("Enter Member ID to find: ", QString("42"));
    dialogs.expectMessage("Could not find Member ID 00042");
    QTest::mouseClick(form.findChild<QPushButton*>("FindButton"), Qt::LeftButton);
    // A failed find keeps the member shown before.
    EXPECT_EQ(form.fieldText("member_id"), "00100");
    // NeedsMeasuring still answers while the browser shows a member.
    const bool needs = dmod->NeedsMeasuring("00012-03");
    // Finding member 300 must not change NeedsMeasuring's answer or leave a range on DogMaster.
    find(form, "Enter Member ID to find: ", "300");
    EXPECT_EQ(dmod->NeedsMeasuring("00012-03"), needs);
    EXPECT_EQ(form.dogGrid()->rowCount(), 1);
    EXPECT_FALSE(dmod->DogMaster.hasRange());
}

TEST_F(MemberDogsFormTest, MemberWithoutDogsShowsNoGrid)
{
    // The Members file is rewritten with a single member that has no dogs. The AGX tables are then
    // reopened so the new file is read.
    writeScrambled(data::TableId::Members, {member("00500", "Al", "Abbot", "1 Road", "Troy", "NY", "12180", "", "")});
    dmod->CloseAgxTables();
    dmod->OpenAgxTables();
    TMemberDogsForm1 form(*dmod);
    form.popUp();
    EXPECT_EQ(form.fieldText("member_id"), "00500");
    EXPECT_TRUE(form.dogGrid()->isHidden());
}

TEST_F(MemberDogsFormTest, FlagByHandAskedAgainOnClose)
{
    TMemberDogsForm1 form(*dmod);
    form.popUp();
    // Save is enabled only once the flag box is toggled. Closing with that change pending asks
    // whether to save.
    EXPECT_FALSE(form.saveButton()->isEnabled());
    QTest::mouseClick(form.flagBox(), Qt::LeftButton);
    EXPECT_TRUE(form.saveButton()->isEnabled());
    dialogs.expectMessage("Save your Print Label change?", "Yes");
    form.accept();
    EXPECT_TRUE(dmod->Members.toBool("prt_label"));
    // After closing, the Members table is back on the NAME tag.
    EXPECT_EQ(dmod->Members.currentTag(), "NAME");
}

TEST_F(MemberDogsFormTest, NoToClearingKeepsTheFlags)
{
    {
        dmod->Members.first();
        dmod->Members.edit();
        dmod->Members.setBool("prt_label", true);
        dmod->Members.post();
    }
    // The first window is answered No and keeps the flag, so the second still counts 1 record. Yes
    // then clears it.
    for (const char* answer : {"No", "Yes"}) {
        TLabelsForm2 form(dmod->Members);
        EXPECT_EQ(form.countText(), "Database has 1 record");
        dialogs.expectMessage("Clear Check-Marks from Database?", answer);
        form.reject();
    }
    // After No the flag was kept for the second window; after Yes it is gone.
    xbase::ScanCursor c = dmod->Members.scan();
    int flagged = 0;
    for (c.first(); !c.eof(); c.next())
        flagged += c.toBool("prt_label");
    EXPECT_EQ(flagged, 0);
    EXPECT_FALSE(dmod->Members.hasFilter());
}

TEST_F(MemberDogsFormTest, SelectByStateFlagsTheTickedStates)
{
    TMemberDogsForm1 form(*dmod);
    form.popUp();
    // The pick window is modal. The zero-delay timer runs once it is open, ticks two of the sorted
    // states and presses Done.
    QTimer::singleShot(0, [] {
        auto* pick = qobject_cast<TValueSelectForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->windowTitle(), "State Filter");
        QListWidget* list = pick->list();
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->item(0)->text(), "IL");   // sorted
        list->item(2)->setCheckState(Qt::Checked);   // NS
        list->item(3)->setCheckState(Qt::Checked);   // OH
        QTest::mouseClick(pick->findChild<QPushButton*>("DoneButton"), Qt::LeftButton);
    });
    dialogs.expectMessageContaining("Your selections have been flagged in the database");
    form.SelectByStateClick();
    EXPECT_EQ(flaggedCount(dmod->Members), 2);
    EXPECT_EQ(dmod->Members.currentTag(), "NAME");
}
