/*
 * Drives the armband window against a fixture entries table. It checks the opening index, status
 * and legend, switching indexes and showing deletes, and auto-assigning and clearing numbers. It
 * also checks how typed armbands and gate keys are checked on write, how Enter moves through the
 * grid, and that the keyboard can reach each button. Cells are typed through the grid's table
 * model, so each write goes through the same setData and post path that an editor uses. Dialogs
 * are answered by ScriptedDialogs objects, which also record what was shown.
 */
#include "entries/addarmform.h"
#include "entriesfixture.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasource.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

class AddArmFormTest : public EntriesFixture
{
protected:
    // The grid column of a field is its position in TAddArmForm's column list, which gives -1 for
    // a field not shown.
    int col(const char* field) { return int(TAddArmForm::columnFields().indexOf(QString::fromLatin1(field))); }

    // Types text into a cell of the grid the way an editor would.
    bool type(TAddArmForm& form, int row, const char* field, const QString& text)
    {
        TableModel* model = form.grid()->tableModel();
        // The return value reports whether the model accepted the text. The record is not posted
        // here, so the write checks run only when a post happens.
        return model->setData(model->index(row, col(field)), text);
    }
};

} // namespace

TEST_F(AddArmFormTest, OpensInAscendingHeightsShowingDeletesWithThePreferenceCaption)
{
    IniFile ini(ProgramFolders::current().gendefs());
    ini.writeString("Preferences", "Armbands", "AfterAutomatic");
    setDigits(3);
    addDog("Big", "R", "16");
    const quint32 small = addDog("Small", "R", " 4");
    addDog("Gone", "R", " 8", {}, {}, true);
    // Deleted records are hidden before the form opens, which shows that the form itself turns
    // showing deletes back on.
    entries().setShowDeleted(false);

    TAddArmForm form(*dmod, 12);
    EXPECT_EQ(form.windowTitle(), "Add Armband Numbers");
    EXPECT_EQ(form.preferenceCaption(), "Current Armband Preferences = AFTER - 5 Digits");
    EXPECT_EQ(entries().currentTag(), "SORTHTA");
    EXPECT_TRUE(form.action("SORTHTA")->isChecked());
    // The window opens on the smallest dog, the first record in ascending height order.
    EXPECT_EQ(entries().recNo(), small);
    EXPECT_TRUE(entries().showDeleted());
    // All three rows are shown, including the deleted dog.
    EXPECT_EQ(form.grid()->tableModel()->rowCount(), 3);
    // The action's text offers the opposite of the current state, so Hide Deletes means deletes
    // are shown.
    EXPECT_EQ(form.action("ShowDeletes1")->text(), "Hide Deletes");
    EXPECT_EQ(form.statusText(0), "Show #    12");
    // The record number and count are right-aligned in fixed widths.
    EXPECT_EQ(form.statusText(1), "Rec #     2 /     3");
    EXPECT_EQ(form.statusText(2), "Current Index is Ascending Heights");
    EXPECT_EQ(form.legend().front(), "A = 4\" = Orange");

    // Only the armband and gate key cells can be typed in.
    TableModel* model = form.grid()->tableModel();
    EXPECT_FALSE(model->flags(model->index(0, col("call_name"))) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, col("reg_ht"))) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, col("armband"))) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, col("gatekey"))) & Qt::ItemIsEditable);
    EXPECT_EQ(model->headerData(col("reg_ht"), Qt::Horizontal).toString(), "RegHt");
    EXPECT_EQ(model->headerData(col("spec_ht"), Qt::Horizontal).toString(), "Sht");
}

TEST_F(AddArmFormTest, IndexOrdersAndShowDeletes)
{
    addDog("A", "R", "12", {}, "1202");
    addDog("B", "R", " 8", {}, " 801", true);
    TAddArmForm form(*dmod, 12);
    struct Case
    {
        const char* tag;
        const char* status;
    };
    // The SORTHTA case comes last, so the form is back in its opening order when the delete toggle
    // is tested.
    for (const Case& c : {Case{"SORTHTD", "Current Index is Descending Heights"},
                          Case{"ARMBAND", "Current Index is Armband Number"},
                          Case{"GATEKEY", "Current Index is Gate Key"},
                          Case{"SORTHTA", "Current Index is Ascending Heights"}}) {
        form.action(c.tag)->trigger();
        EXPECT_EQ(entries().currentTag(), c.tag);
        EXPECT_TRUE(form.action(c.tag)->isChecked());
        EXPECT_EQ(form.statusText(2), c.status);
    }
    form.ShowDeletesClick();
    EXPECT_EQ(form.action("ShowDeletes1")->text(), "Show Deletes");
    // Hiding deletes removes the deleted dog B from the grid, leaving one row.
    EXPECT_EQ(form.grid()->tableModel()->rowCount(), 1);
    form.ShowDeletesClick();
    EXPECT_EQ(form.action("ShowDeletes1")->text(), "Hide Deletes");
    EXPECT_EQ(form.grid()->tableModel()->rowCount(), 2);
}

TEST_F(AddArmFormTest, AutoAssignAsksWhichNumbersAndCancelDoesNothing)
{
    const quint32 vet = addDog("Vet", "V", "16", "12");
    const quint32 small = addDog("Small", "R", " 8");
    TAddArmForm form(*dmod, 12);
    const QString question = "Which Numbers do you want assigned?";
    {
        ScriptedDialogs dialogs;
        // Cancel is the fourth of the four buttons checked below, and it leaves every armband
        // blank.
        dialogs.expectMessage(question, "Cancel");
        form.AutoAssignClick();
        EXPECT_EQ(dialogs.messages().at(0).buttons, (QStringList{"Armbands", "GateKeys", "Both", "Cancel"}));
    }
    EXPECT_TRUE(armband(vet).trimmed().isEmpty());
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(question, "Both");
        form.AutoAssignClick();
    }
    // Both fills armbands and gate keys together. The 8-inch dog gets " 801  ", the 16-inch
    // Veteran gets 1601, and the Veteran's gate key is C002.
    EXPECT_EQ(armband(small), " 801  ");
    EXPECT_EQ(armband(vet).trimmed(), "1601");
    EXPECT_EQ(gateKey(vet), "C002");
    // Afterwards the current record is the small dog again, not the last one numbered.
    EXPECT_EQ(entries().recNo(), small);
    // The grid shows the new numbers and the rows their colours.
    TableModel* model = form.grid()->tableModel();
    EXPECT_EQ(model->data(model->index(1, col("gatekey"))).toString().trimmed(), "C002");
    // The first row's background is the colour given for its height.
    EXPECT_EQ(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(198, 248, 179));

    // Each clear leaves the other kind of number in place.
    form.ClearGateKeysClick();
    EXPECT_TRUE(gateKey(vet).trimmed().isEmpty());
    EXPECT_EQ(armband(vet).trimmed(), "1601");
    form.ClearArmbandsClick();
    EXPECT_TRUE(armband(vet).trimmed().isEmpty());
}

TEST_F(AddArmFormTest, TypedArmbandIsRightAlignedGateKeyCapitalisedAndDuplicatesRefused)
{
    const quint32 small = addDog("Small", "R", " 8");
    // The deleted dog's armband still counts as taken when the other dogs are checked for
    // duplicates.
    addDog("Gone", "R", "12", {}, "1201", true);
    const quint32 big = addDog("Big", "R", "12");
    TAddArmForm form(*dmod, 12);
    form.show();

    ASSERT_TRUE(type(form, 0, "armband", "7"));
    ASSERT_TRUE(type(form, 0, "gatekey", "c3"));
    ASSERT_TRUE(entries().post());
    // A typed armband is right-aligned and padded out to the stored width, so "7" is stored as "
    // 7  ".
    EXPECT_EQ(armband(small), "   7  ");
    // A typed gate key is stored upper-cased, so "c3" becomes "C3  ".
    EXPECT_EQ(gateKey(small), "C3  ");

    // The deleted dog's number is a duplicate: the write is refused and the record stays in edit.
    const int bigRow = form.grid()->tableModel()->rowOf(big);
    ASSERT_TRUE(type(form, bigRow, "armband", "1201"));
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("1201 is a Duplicate Armband # - Revise");
        EXPECT_FALSE(entries().post());
        EXPECT_EQ(dialogs.messages().at(0).icon, MessageIcon::Exclamation);
        // A refused write leaves the record in edit with the typed text, so it can be revised.
        EXPECT_EQ(entries().state(), xbase::Table::State::Edit);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("1201 is a Duplicate Armband # - Revise");
        EXPECT_FALSE(form.DoneClick());   // Done cannot close over it
        // A result of 0 means the window did not close.
        EXPECT_EQ(form.result(), 0);
    }
    ASSERT_TRUE(type(form, bigRow, "armband", "1202"));
    // The revised number 1202 is unique, so Done posts it and closes.
    EXPECT_TRUE(form.DoneClick());
    EXPECT_EQ(armband(big), "1202  ");

    // Once closed the window's rules are off the table.
    entries().go(small);
    entries().edit();
    entries().setText("gatekey", "x");
    EXPECT_TRUE(entries().post());
    // After the window closes, lower case is stored as typed and is not upper-cased.
    EXPECT_EQ(gateKey(small), "x   ");
    // Its place was kept under its own section.
    EXPECT_TRUE(IniFile(ProgramFolders::current().gendefs()).keyExists("TAddArmForm", "Width"));
}

TEST_F(AddArmFormTest, EnterMovesFromArmbandToGateKeyAndDownTheGateKeys)
{
    addDog("A", "R", " 8");
    addDog("B", "R", "12");
    TAddArmForm form(*dmod, 12);
    DataGrid* grid = form.grid();
    TableModel* model = grid->tableModel();

    ASSERT_TRUE(grid->moveToCell(0, col("armband")));
    form.TzGrid1Enter();
    // Enter on an armband goes to the same row's gate key, not to the next row.
    EXPECT_EQ(grid->currentIndex().column(), col("gatekey"));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    form.TzGrid1Enter();
    EXPECT_EQ(grid->currentIndex().column(), col("gatekey"));
    // Enter on a gate key goes down to the next row's gate key.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    form.TzGrid1Enter();   // the end of the table: a beep, the cell stays
    EXPECT_EQ(grid->currentIndex().row(), 1);

    ASSERT_TRUE(grid->moveToCell(0, col("first")));
    form.TzGrid1Enter();
    // In any other column Enter moves one column to the right.
    EXPECT_EQ(grid->currentIndex().column(), col("last"));

    // A typed armband that moves the record in the Armband order: Enter on its gate key
    // goes to the row after it in the new order.
    form.IndexClick("ARMBAND");
    const quint32 first = model->recNoAt(0);
    ASSERT_TRUE(grid->moveToCell(0, col("gatekey")));
    ASSERT_TRUE(type(form, 0, "armband", "9999"));
    // Enter posts the typed 9999, which moves the record to the end of the armband order. The
    // cursor follows the record to its new row.
    form.TzGrid1Enter();
    EXPECT_EQ(armband(first).trimmed(), "9999");
    EXPECT_EQ(model->rowOf(first), 1);
    EXPECT_EQ(grid->currentIndex().row(), 1);   // the end: stays on the record
}

TEST_F(AddArmFormTest, UnnumberedRecordsAreReported)
{
    QList<quint32> dogs;
    for (int i = 0; i < 3; ++i)
        dogs << addDog(QString::number(i), "R", "12");
    TAddArmForm form(*dmod, 12);
    // The veto refuses any post of the second dog, standing in for a record that cannot be
    // written.
    const auto veto = entries().onBeforePost([&](xbase::Table& t) { return t.recNo() != dogs[1]; });
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Which Numbers do you want assigned?", "Armbands");
        // The failed record is reported by its record number.
        dialogs.expectMessageContaining("Rec # 2");
        form.AutoAssignClick();
    }
    // The veto is removed here so that it does not refuse writes made after this test step.
    entries().detach(veto);
    // The third dog gets 1203, so the number meant for the refused record is not given to the next
    // dog.
    EXPECT_EQ(armband(dogs[2]).trimmed(), "1203");
}

TEST_F(AddArmFormTest, ArmbandWithLettersIsRefused)
{
    const quint32 dog = addDog("Small", "R", "12");
    addDog("Big", "R", "16");
    TAddArmForm form(*dmod, 12);
    form.show();
    form.activateWindow();
    // Real key presses need the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    DataGrid* grid = form.grid();
    const int row = grid->tableModel()->rowOf(dog);
    ASSERT_TRUE(grid->moveToCell(row, col("armband")));
    grid->setFocus();
    // Typing opens the cell's editor; Enter puts the text in the record and moves on.
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Armband # xyz is not a number - use digits only");
    QTest::keyClick(grid, Qt::Key_X);
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), "yz");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The letters may be rejected when the cell is committed or only on post, so the test posts
    // only if the message has not yet been shown.
    if (!dialogs.allUsed())   // still in the row: the write is what checks it
        EXPECT_FALSE(entries().post());
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(dialogs.messages().value(0).icon, MessageIcon::Exclamation);
    // The refused text may leave the record in edit, so the test cancels it before checking that
    // nothing was stored.
    if (entries().state() != xbase::Table::State::Browse)
        entries().cancel();
    EXPECT_EQ(armband(dog).trimmed(), "");
    // Digits after the aligning blanks are a number.
    ASSERT_TRUE(type(form, row, "armband", " 801"));
    EXPECT_TRUE(entries().post());
    EXPECT_EQ(armband(dog), " 801  ");
}

// Tab and Shift+Tab cycle inside the grid; Ctrl+Tab gets out to the buttons, each of which
// has its own letter, and the window opens in the grid where the numbers are typed.
TEST_F(AddArmFormTest, KeyboardReachesEveryButtonAndOpensInTheGrid)
{
    addDog("Big", "R", "16");
    addDog("Small", "R", " 4");
    // The scripted dialogs exist before the form, so any message the keyboard walk raises is
    // answered instead of blocking.
    ScriptedDialogs dialogs;
    TAddArmForm form(*dmod, 12);
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    // The grid holds focus as soon as the window is shown.
    EXPECT_EQ(form.focusWidget(), form.grid());
    auto* autoAssign = form.findChild<QPushButton*>("AutoAssignButton");
    ASSERT_TRUE(autoAssign);
    EXPECT_EQ(autoAssign->text(), "&Auto Assign");
    QTest::keyClick(form.grid(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(QApplication::focusWidget(), form.grid());
    // The focus moves to a widget outside the grid, not just to another cell in it.
    EXPECT_FALSE(form.grid()->isAncestorOf(QApplication::focusWidget()));
    expectWindowKeysSound(&form);
}

// Not run by default: a picture of the window (ADDARM_PICTURE=file.png).
TEST_F(AddArmFormTest, DISABLED_PictureOfTheWindow)
{
    addDog("Big", "R", "16");
    addDog("Small", "R", " 4");
    TAddArmForm form(*dmod, 12);
    form.resize(1000, 640);
    form.show();
    QApplication::processEvents();
    // The picture is written to the path named by ADDARM_PICTURE, or to addarm.png when it is not
    // set.
    EXPECT_TRUE(form.grab().save(qEnvironmentVariable("ADDARM_PICTURE", QStringLiteral("addarm.png"))));
}
