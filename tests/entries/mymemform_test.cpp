/*
 * Tests the member entry form and its grid against a data module seeded with members: finding by
 * member number, toggling the deleted mark, finding in the grid, and optional screenshots. Each
 * test installs a ScriptedDialogs as the current dialogs in SetUp, so the prompts and messages the
 * forms raise are answered from what the test queued. TearDown removes it and fails the test if
 * any queued answer was left unused. Because of that, every expectInput or expectMessage must
 * match a prompt that a click really raises.
 */
#include "agxfixture.h"
#include "entries/memberdogsform.h"
#include "entries/mymemform.h"
#include "support/scripteddialogs.h"

#include <QPushButton>
#include <QTest>

using namespace entries;

class MyMemFormTest : public AgxFixture
{
protected:
    // Installed before the test body builds any form, so the forms' very first prompt already goes
    // to the script.
    void SetUp() override { Dialogs::setCurrent(&dialogs); }
    void TearDown() override
    {
        Dialogs::setCurrent(nullptr);
        // A queued prompt that no click consumed means the form skipped a dialog the test relied
        // on, so this fails the test.
        EXPECT_TRUE(dialogs.allUsed());
    }
    ScriptedDialogs dialogs;
};

// The member number is the five-digit member_id: "12-3" and "42" find 00012 and 00042.
TEST_F(MyMemFormTest, FindByMemberNumber)
{
    addMyMember({{"member_id", "00012"}, {"prim_first", "Ann"}, {"prim_last", "Archer"}});
    addMyMember({{"member_id", "00042"}, {"prim_first", "Zed"}, {"prim_last", "Zane"}});
    TMyMemForm form(*dmod);
    EXPECT_EQ(form.statusText(1), "Current Index is Last Name");
    // The form opens on the Last Name index; the find prompt asks for an ID only after the tag is
    // switched to MEMID.
    dmod->MyMembers.setCurrentTag("MEMID");
    // "12-3" still finds 00012 and "42" finds 00042, so the typed text is reduced to a number and
    // zero-padded to five digits.
    for (const auto& [typed, first] : {std::pair{"12-3", "Ann"}, std::pair{"42", "Zed"}}) {
        dialogs.expectInput("Enter AGX ID# to find: ", QString(typed));
        QTest::mouseClick(form.findChild<QPushButton*>("FindButton"), Qt::LeftButton);
        EXPECT_EQ(dmod->MyMembers.trimmed("prim_first"), first) << typed;
    }
    // A miss reports the padded number, here 00007, and the current record stays on Zed from the
    // previous find.
    dialogs.expectInput("Enter AGX ID# to find: ", QString("7"));
    dialogs.expectMessage("Could not find AGX ID# 00007");
    QTest::mouseClick(form.findChild<QPushButton*>("FindButton"), Qt::LeftButton);
    EXPECT_EQ(dmod->MyMembers.trimmed("prim_first"), "Zed");
}

TEST_F(MyMemFormTest, DeleteMarksAndHides)
{
    addMyMember({{"member_id", "00012"}, {"prim_first", "Ann"}, {"prim_last", "Archer"}});
    TMyMemForm form(*dmod);
    // The same button toggles the mark: the first click shows DELETED and the second click clears
    // it.
    QTest::mouseClick(form.findChild<QPushButton*>("DeleteButton"), Qt::LeftButton);
    EXPECT_EQ(form.deletedText(), "DELETED");
    QTest::mouseClick(form.findChild<QPushButton*>("DeleteButton"), Qt::LeftButton);
    EXPECT_EQ(form.deletedText(), "");
}

TEST_F(MyMemFormTest, GridFindsAndTheFormFollowsAgainAfterwards)
{
    addMyMember({{"member_id", "00012"}, {"prim_first", "Ann"}, {"prim_last", "Archer"}});
    addMyMember({{"member_id", "00042"}, {"prim_first", "Zed"}, {"prim_last", "Zane"}});
    TMyMemForm form(*dmod);
    {
        // The grid lives in its own scope so it is destroyed before the record moves, which shows
        // the form still tracks the table afterwards.
        TMyMembersGridForm grid(*dmod);
        EXPECT_EQ(grid.statusText(1), "Current Index = Last Name");
        // Finding "zan" on the Last Name index lands on Zane, so the match is a case-insensitive
        // prefix.
        dialogs.expectInput("Enter Last Name to find: ", QString("zan"));
        QTest::mouseClick(grid.findChild<QPushButton*>("FindButton"), Qt::LeftButton);
        EXPECT_EQ(dmod->MyMembers.trimmed("prim_first"), "Zed");
        dialogs.expectInput("Enter Last Name to find: ", QString("xx"));
        // The message shows the typed text upper-cased, after two spaces.
        dialogs.expectMessage("Could not find  XX");
        QTest::mouseClick(grid.findChild<QPushButton*>("FindButton"), Qt::LeftButton);
    }
    dmod->MyMembers.first();
    // After first(), the form's status reports record 1 of the 2 members.
    EXPECT_EQ(form.statusText(0), "Rec #     1 /     2");
}

TEST_F(MyMemFormTest, Screenshots)
{
    // Runs only when VELMORA_SHOTS names a folder for the images; otherwise the test is skipped.
    const QString shots = qEnvironmentVariable("VELMORA_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP();
    addMyMember({{"member_id", "00012"}, {"prim_first", "Ann"}, {"prim_last", "Archer"}, {"city", "Springfield"},
                 {"notes", "New address from the entry form"}});
    TMyMemForm form(*dmod);
    form.show();
    EXPECT_TRUE(form.grab().save(shots + "/mymem.png"));
    TMyMembersGridForm grid(*dmod);
    grid.show();
    EXPECT_TRUE(grid.grab().save(shots + "/mymem-grid.png"));
    dmod->Members.first();
    dmod->Members.edit();
    // Marks the first member for a label, so the labels window has a row to show.
    dmod->Members.setBool("prt_label", true);
    dmod->Members.post();
    {
        TLabelsForm2 labels(dmod->Members);
        labels.show();
        EXPECT_TRUE(labels.grab().save(shots + "/member-labels-window.png"));
        // Closing the labels window asks whether to clear the check-marks; the script answers No.
        dialogs.expectMessage("Clear Check-Marks from Database?", "No");
        labels.reject();
    }
}
