/*
 * Drives TLevGroupForm, the window for typing level groups, through Qt events and direct calls.
 * Showing the form builds the LevGroup rows and shows day 1 in a grid, with a tab per day. Typed
 * groups are checked and stored when a row is saved, whether by Enter, the Save button, a day
 * change or Close. The helpers read grid cells through the model, send key events, type values
 * through the model as the editor would, and read stored fields through a ScanCursor on LEVKEY.
 * The last tests cover the menu entries that settle the show number before a window opens, and
 * keyboard focus.
 */
#include "platform/ui/datagrid.h"
#include "platform/ui/navigator.h"
#include "setup/levgroupform.h"
#include "setup/runorderform.h"
#include "setup/setupmenu.h"
#include "setupfixture.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QTest>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <memory>

namespace {

const QDate kFirst(2004, 6, 5);

class LevGroupFormTest : public SetupFixture
{
protected:
    std::unique_ptr<TLevGroupForm> openForm()
    {
        // processEvents lets the work done on showing the form run before the test reads it.
        auto form = std::make_unique<TLevGroupForm>(*dmod, 12);
        form->show();   // activation builds the rows and shows day 1
        QCoreApplication::processEvents();
        return form;
    }

    static QString cell(const TLevGroupForm& form, int row, int column)
    {
        // Trimmed, so comparisons ignore any padding around a value.
        return form.grid()->model()->index(row, column).data().toString().trimmed();
    }

    static void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent straight to the target, whichever widget has focus.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &event);
    }

    // Types text into a cell as the grid's editor would hand it over.
    static void type(TLevGroupForm& form, int row, int column, const QString& text)
    {
        // Each step is asserted, so a refused move, edit or setData stops this helper with a fatal
        // failure.
        ASSERT_TRUE(form.grid()->moveToCell(row, column));
        ASSERT_TRUE(form.grid()->tableModel()->beginEdit(row));
        ASSERT_TRUE(form.grid()->model()->setData(form.grid()->model()->index(row, column), text));
    }

    QString stored(const QString& key, const char* field)
    {
        xbase::ScanCursor c = dmod->LevGroup.scan();
        c.setCurrentTag("LEVKEY");
        return c.seek(key) ? c.trimmed(field) : QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(LevGroupFormTest, OpensWithATabPerDayAndTheFirstDaysRows)
{
    // Day 1 has two Standard runs and Jumpers, so its grid has three rows.
    defineTrial(12, kFirst,
                {{"12345C", {{"std", 2}, {"jump", 1}}}, {"345", {{"full", 1}}}, {"1", {{"snok", 1}}}, {"C", {{"jack", 1}}}});
    ScriptedDialogs dialogs;
    auto form = openForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Define Level Groupings"));
    EXPECT_TRUE(form->panelsShown());
    ASSERT_EQ(form->dayTabs()->count(), 4);
    // Each caption is "Day N - " followed by that day's date, counting on from the trial's first
    // day.
    const char* captions[] = {"Day 1 - 06/05/2004", "Day 2 - 06/06/2004", "Day 3 - 06/07/2004", "Day 4 - 06/08/2004"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->dayTabs()->tabText(i), QString::fromLatin1(captions[i]));

    QAbstractItemModel* model = form->grid()->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"classname", "round", "available", "group_a", "group_b", "group_c", "group_d"}));
    ASSERT_EQ(model->rowCount(), 3);
    // In LEVKEY order: day, run, class.
    EXPECT_EQ(cell(*form, 1, 0) + cell(*form, 1, 1) + cell(*form, 1, 2), QStringLiteral("Standard112345C"));
    EXPECT_EQ(cell(*form, 2, 0) + cell(*form, 2, 1), QStringLiteral("Standard2"));

    // Changing the tab reloads the grid with day 2's single row.
    form->dayTabs()->setCurrentIndex(1);
    EXPECT_EQ(form->day(), 2);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(cell(*form, 0, 0) + cell(*form, 0, 2), QStringLiteral("FullHouse345"));
    // With nothing typed, Edit is enabled and Save is not.
    EXPECT_TRUE(form->editButton()->isEnabled());
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_TRUE(form->instructions().endsWith("Level S is no longer valid"));
}

TEST_F(LevGroupFormTest, TypedGroupsAreCheckedWhenTheRowIsSaved)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}, {"jump", 1}}}});
    ScriptedDialogs dialogs;
    auto form = openForm();
    // Typing puts the row in edit, which swaps the enabled state of Save and Edit.
    type(*form, 0, 4, "45cs");
    EXPECT_TRUE(form->saveButton()->isEnabled());
    EXPECT_FALSE(form->editButton()->isEnabled());
    dialogs.expectMessage("Level S no longer valid - removing");
    // The S warning shows once. The stored value and the cell both become "45C", and the cursor
    // moves on to column 5.
    press(form->grid(), Qt::Key_Return);   // leaving the column saves the row
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(stored("11Jumpers", "group_b"), QStringLiteral("45C"));   // row 0: Jumpers before Standard
    EXPECT_EQ(cell(*form, 0, 4), QStringLiteral("45C"));
    EXPECT_EQ(form->grid()->currentIndex().column(), 5);

    // Enter runs on from the last column into the next row, Shift+Enter back again.
    ASSERT_TRUE(form->grid()->moveToCell(0, 6));
    press(form->grid(), Qt::Key_Return);
    EXPECT_EQ(form->grid()->currentIndex().row(), 1);
    EXPECT_EQ(form->grid()->currentIndex().column(), 0);
    press(form->grid(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(form->grid()->currentIndex().row(), 0);
    EXPECT_EQ(form->grid()->currentIndex().column(), 6);
}

TEST_F(LevGroupFormTest, CharactersThatAreNoLevelAreRefusedAndBlanksRemoved)
{
    defineTrial(12, kFirst, {{"12345C", {{"jump", 1}}}});
    ScriptedDialogs dialogs;
    auto form = openForm();
    // Typed into the cell as the secretary does: a key opens the editor, Enter leaves it.
    ASSERT_TRUE(form->grid()->moveToCell(0, 3));
    form->grid()->setFocus();
    // The key press opens the cell editor, which then holds focus and receives the rest of the
    // keys.
    QTest::keyClick(form->grid(), Qt::Key_9);
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), "x 1");
    // Each character that is not a level is named, upper-cased and spaced, with an exclamation
    // icon. Nothing is stored, and the row stays in edit.
    dialogs.expectMessage("Not a Level: 9 X;;Type only the Levels 1, 2, 3, 4, 5 and C.");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(dialogs.messages().value(0).icon, MessageIcon::Exclamation);
    EXPECT_EQ(stored("11Jumpers", "group_a"), QStringLiteral(""));
    EXPECT_TRUE(form->saveButton()->isEnabled());   // still being typed

    // The leading and inner blanks go when the row is saved, so " 1 2" is stored as "12".
    type(*form, 0, 3, " 1 2");
    type(*form, 0, 4, "345");
    form->SaveButtonClick();
    EXPECT_EQ(stored("11Jumpers", "group_a"), QStringLiteral("12"));
    // C is offered but in no group: said on Close, and the window still closes.
    dialogs.expectMessage(setup::kUngroupedHeading + "Day 1  Jumpers 1:  C");
    form->CloseButtonClick();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(LevGroupFormTest, ButtonsEditSaveAndCancel)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}}}});
    ScriptedDialogs dialogs;
    auto form = openForm();
    form->editButton()->click();
    EXPECT_TRUE(form->cancelButton()->isEnabled());
    type(*form, 0, 3, "12");
    // Cancel drops the typed value from both the table and the grid, and Edit is enabled again.
    form->cancelButton()->click();
    EXPECT_EQ(stored("11Standard", "group_a"), QString());
    EXPECT_EQ(cell(*form, 0, 3), QString());
    EXPECT_TRUE(form->editButton()->isEnabled());

    // The Save button runs the same check as Enter: "12s" is stored as "12", with the warning, and
    // Save turns off.
    type(*form, 0, 3, "12s");
    dialogs.expectMessage("Level S no longer valid - removing");
    form->saveButton()->click();
    EXPECT_EQ(stored("11Standard", "group_a"), QStringLiteral("12"));
    EXPECT_FALSE(form->saveButton()->isEnabled());
}

TEST_F(LevGroupFormTest, ChangingTheDaySavesTheRowBeingTyped)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}}}, {"12345C", {{"jump", 1}}}});
    ScriptedDialogs dialogs;
    auto form = openForm();
    type(*form, 0, 6, "12345c");
    // The row is posted before day 2 is loaded, so group_d is stored upper-cased and the grid then
    // shows Jumpers.
    form->dayTabs()->setCurrentIndex(1);
    EXPECT_EQ(stored("11Standard", "group_d"), QStringLiteral("12345C"));
    EXPECT_EQ(cell(*form, 0, 0), QStringLiteral("Jumpers"));
}

TEST_F(LevGroupFormTest, ReopeningAfterTheDaysChangedAsksForAVerify)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}}}});
    {
        ScriptedDialogs dialogs;
        auto form = openForm();
        type(*form, 0, 3, "1");
        // Closing saves the "1" being typed and lists the levels 2 to 5 and C that it leaves out.
        dialogs.expectMessage(setup::kUngroupedHeading + "Day 1  Standard 1:  2 3 4 5 C");
        form->CloseButtonClick();   // the row being typed is saved on the way out
    }
    EXPECT_EQ(stored("11Standard", "group_a"), QStringLiteral("1"));
    // Adding Colors changes the classes, so the rebuild on opening asks for a verify. The new
    // Colors row has no groups and sorts before Standard, which keeps its "1".
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}, {"clrs", 1}}}});
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Available Classes or Runs have changed!!;;You must Verify the Groupings;");
    auto form = openForm();
    EXPECT_EQ(form->grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(*form, 0, 0) + cell(*form, 0, 3), QStringLiteral("Colors"));
    EXPECT_EQ(cell(*form, 1, 0) + cell(*form, 1, 3), QStringLiteral("Standard1"));
    // The close message lists both rows' missing levels.
    dialogs.expectMessageContaining("Day 1  Colors 1:  1 2 3 4 5 C;Day 1  Standard 1:  2 3 4 5 C");
    form->CloseButtonClick();
    // Closed: no filter left, and the row check no longer runs.
    EXPECT_FALSE(dmod->LevGroup.hasFilter());
    dmod->LevGroup.setText("group_c", "s");
    // The "s" is posted as typed, without being rewritten.
    EXPECT_TRUE(dmod->LevGroup.post());
}

TEST_F(LevGroupFormTest, MenuItemsSettleTheTrialBeforeAWindowOpens)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}}}});
    {
        ScriptedDialogs dialogs;
        dialogs.expectInput("Enter the Show Number: ", "9");
        // An unknown typed number shows the message, and no window opens.
        dialogs.expectMessage("That Show hasn't been defined - check the number");
        setup::LevelGroupingsMenuClick(*dmod, 0, nullptr);
        dialogs.expectMessage("You must Define the Level Groupings first");
        // The trial number is given, but without groupings the running order does not open.
        setup::RunningOrderMenuClick(*dmod, 12, nullptr);
    }
    // With groups in place the running order opens, for the trial typed in.
    groupedTrial();
    ScriptedDialogs dialogs;
    dialogs.expectInput("Enter the Show Number: ", "12");
    QString opened;
    // The running order opens modally, so a zero-delay timer runs inside its event loop. It
    // records the modal widget's class name and closes it so the call can return.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->metaObject()->className();
            modal->close();
        }
    });
    setup::RunningOrderMenuClick(*dmod, 0, nullptr);
    EXPECT_EQ(opened, QStringLiteral("TRunOrderForm"));
}

TEST_F(LevGroupFormTest, EnterAndEscPressNothingAndEveryButtonIsReachable)
{
    defineTrial(12, kFirst, {{"12345C", {{"std", 1}, {"jump", 1}}}, {"12345C", {{"std", 1}}}});
    ScriptedDialogs dialogs;
    auto form = openForm();
    // The form is made the active window so that focus keys act on it.
    QApplication::setActiveWindow(form.get());
    // It opens where the groups are typed, with the day tabs one step back.
    EXPECT_EQ(form->focusWidget(), form->grid());
    // Ctrl+Shift+Backtab from the grid reaches the day tabs, and Ctrl+Tab from the grid reaches
    // the Edit button.
    QTest::keyClick(form->grid(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->dayTabs());
    form->grid()->setFocus();
    QTest::keyClick(form->grid(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->editButton());
    expectWindowKeysSound(form.get());
}
