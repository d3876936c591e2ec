/*
 * Tests the window that moves an entered dog to another jump height. It looks the entry up by the
 * armband typed in its box and writes the new height and a new armband into the entry. It then
 * rewrites that dog's rows in the trial's results, when the trial has results, closes the results
 * again and puts back the entries table's index tag when the window closes. Further tests check
 * when leaving the armband box triggers the lookup, refuse an armband with letters, and walk the
 * window's keys.
 */
#include "entries/heightchangeform.h"
#include "entriesfixture.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class HeightChangeFormTest : public EntriesFixture
{
protected:
    // Each result row starts with a 12-inch jump height and a 16-inch class height, so the tests
    // can see which rows the change rewrites.
    void addResult(xbase::Table& results, const QString& armband, const QString& fullarm)
    {
        results.append();
        results.setText("armband", armband);
        results.setText("fullarm", fullarm);
        results.setText("jump_ht", "12");
        results.setText("class_ht", "16");
        ASSERT_TRUE(results.post());
    }
};

} // namespace

TEST_F(HeightChangeFormTest, FindsTheDogChangesItAndItsResultsThenRestoresTheOrder)
{
    // A veteran dog jumping 12 in a 16-inch class, under armband 1603.
    const quint32 dog = addEntry({{"call_name", "Rex"},
                                  {"first", "Ann & Bob"},
                                  {"last", "Smith"},
                                  {"mem_dog_id", "01234-02"},
                                  {"ht_cat", "V"},
                                  {"reg_ht", "16"},
                                  {"vet_ht", "12"},
                                  {"armband", "1603"}});
    // Top holds 2004 in the 20-inch block, and its result row must be left alone.
    addDog("Top", "R", "20", {}, "2004");
    {
        xbase::Table& results = openResults();
        addResult(results, "1603", "1603V");
        addResult(results, "2004", "2004");
        // The results table is closed, so the window has to open it itself.
        results.close();   // the window opens it when it needs it
    }
    // The window is expected to restore this tag on close, as checked at the end.
    entries().setCurrentTag("NAME");

    THeightChangeForm form(*dmod, 12);
    form.show();
    EXPECT_TRUE(form.categoryLabel()->text().isEmpty());
    {
        ScriptedDialogs dialogs;
        // "603" is only part of 1603, so the lookup finds nothing.
        dialogs.expectMessage("Armband Not Found - Try Again");
        form.currentArmbandEdit()->setText("603");
        EXPECT_FALSE(form.CurrentArmbandExit());
    }
    form.currentArmbandEdit()->setText("1603");
    ASSERT_TRUE(form.CurrentArmbandExit());
    EXPECT_EQ(form.dogRecord(), dog);
    EXPECT_EQ(form.callNameLabel()->text(), "Rex");
    // A label without a buddy shows "&" as it stands: doubled, it would read "Ann && Bob".
    EXPECT_EQ(form.ownerLabel()->text(), "Ann & Bob Smith");
    EXPECT_EQ(form.ownerLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.idLabel()->text(), "01234-02");
    EXPECT_EQ(form.categoryLabel()->text(), "VETERAN");

    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("You must select a Height!");
        // With no height chosen, the entry is left unwritten.
        EXPECT_FALSE(form.ModifyRecordsClick());
    }
    EXPECT_EQ(armband(dog).trimmed(), "1603");   // nothing written

    form.heightRadio(20)->setChecked(true);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("All Records for Armband # 1603 Have been changed.");
        EXPECT_TRUE(form.ModifyRecordsClick());
    }
    // 2004 is already held in the 20-inch block, so the dog gets 2005.
    EXPECT_EQ(form.newArmbandEdit()->text(), "2005");
    EXPECT_EQ(field(dog, "reg_ht"), "20");
    // The veteran height moves with the class height: 20 - 4 = 16, as 16 - 4 = 12 before.
    EXPECT_EQ(field(dog, "vet_ht"), "16");
    EXPECT_EQ(armband(dog).trimmed(), "2005");
    EXPECT_FALSE(dmod->Results.isOpen());   // closed again

    // A second change of the same dog starts from its new armband, so its results follow.
    form.heightRadio(24)->setChecked(true);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("All Records for Armband # 2005 Have been changed.");
        EXPECT_TRUE(form.ModifyRecordsClick());
    }
    dmod->OpenResults("00012");
    xbase::ScanCursor scan = dmod->Results.scan();
    scan.go(1);
    // The dog's result row now carries 2401, the first number of the 24-inch block; fullarm keeps
    // its V, and the jump height is 24 - 4 = 20.
    EXPECT_EQ(scan.text("armband").trimmed(), "2401");
    EXPECT_EQ(scan.text("fullarm").trimmed(), "2401V");
    EXPECT_EQ(scan.text("jump_ht"), "20");
    EXPECT_EQ(scan.text("class_ht"), "24");
    scan.go(2);
    // Top's row is untouched.
    EXPECT_EQ(scan.text("armband").trimmed(), "2004");
    dmod->Results.close();

    form.ClearFieldsClick();
    EXPECT_TRUE(form.currentArmbandEdit()->text().isEmpty());
    EXPECT_TRUE(form.newArmbandEdit()->text().isEmpty());
    for (int inches : {4, 8, 12, 16, 20, 24})
        EXPECT_FALSE(form.heightRadio(inches)->isChecked());
    EXPECT_TRUE(form.categoryLabel()->text().isEmpty());
    // Clearing also forgets the found dog, so a later Modify has nothing to change.
    EXPECT_EQ(form.dogRecord(), 0u);

    form.CloseClick();
    EXPECT_EQ(entries().currentTag(), "NAME");
    // Closing the window writes its Top key to the general defaults file.
    EXPECT_TRUE(IniFile(ProgramFolders::current().gendefs()).keyExists("THeightChangeForm", "Top"));
}

TEST_F(HeightChangeFormTest, WithoutResultsOnlyTheEntryChangesAndBlankFindsNothing)
{
    const quint32 dog = addDog("Small", "S", "12", " 4", "1201");
    addDog("NoNumber", "R", "12");
    THeightChangeForm form(*dmod, 12);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Armband Not Found - Try Again");
        form.heightRadio(8)->setChecked(true);
        EXPECT_FALSE(form.ModifyRecordsClick());   // no dog found yet
    }
    form.currentArmbandEdit()->setText("1201");
    form.heightRadio(8)->setChecked(true);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("All Records for Armband # 1201 Have been changed.");
        EXPECT_TRUE(form.ModifyRecordsClick());
    }
    // The 8-inch block starts at 801, and the stored field keeps its padding.
    EXPECT_EQ(armband(dog), " 801  ");
    EXPECT_EQ(field(dog, "spec_ht"), " 4");
    // A trial without results gets no results file from the change.
    EXPECT_FALSE(dmod->ResultsExists("00012"));
}

TEST_F(HeightChangeFormTest, WindowLosingTheFrontDoesNotLookTheArmbandUp)
{
    addDog("Rex", "R", "16", {}, "1603");
    THeightChangeForm form(*dmod, 12);
    form.currentArmbandEdit()->setText("99");
    ScriptedDialogs dialogs;   // no message expected
    // Focus lost because the window was deactivated or a popup opened does not count as leaving
    // the box.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(form.currentArmbandEdit(), &out);
    }
    // Moving to another control of the window still looks it up.
    dialogs.expectMessage("Armband Not Found - Try Again");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(form.currentArmbandEdit(), &out);
}

TEST_F(HeightChangeFormTest, ArmbandWithLettersIsRefusedWhenTheBoxIsLeft)
{
    addDog("Rex", "R", "16", {}, "1603");
    THeightChangeForm form(*dmod, 12);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.currentArmbandEdit()->setFocus();
    QTest::keyClicks(form.currentArmbandEdit(), "abc999");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Armband # abc999 is not a number - use digits only");
    QTest::keyClick(form.currentArmbandEdit(), Qt::Key_Tab);
    EXPECT_TRUE(dialogs.allUsed());
    // The refused armband keeps the focus in its box.
    EXPECT_EQ(QApplication::focusWidget(), form.currentArmbandEdit());
    EXPECT_EQ(dialogs.messages().at(0).icon, MessageIcon::Exclamation);
}

TEST_F(HeightChangeFormTest, EnterAndEscPressNothingAndEveryButtonIsReachable)
{
    addDog("Small", "S", "12", " 4", "1201");
    ScriptedDialogs dialogs;
    THeightChangeForm form(*dmod, 12);
    form.show();
    expectWindowKeysSound(&form);
}
