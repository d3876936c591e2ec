/*
 * Tests the entry grid window and the main form's entry commands against the four-entry table from
 * EntryBrowseFixture, where record 3 is deleted. The grid tests build TShowGridForm1 for show 12
 * and drive it through its click handlers. They then check the status panels, the index items, the
 * shown columns, the layout stored in the ini file, and whether the table accepts writes. The
 * MainCommandsTest cases go through the main form's actions and its EntryCommands child.
 * ScriptedDialogs answers input and message boxes, and whenModal acts inside a modal window before
 * closing it.
 */
#include "app/entrycommands.h"
#include "app/entrygridform.h"
#include "app/entrypanel.h"
#include "app/mainform.h"
#include "entrybrowsefixture.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/tablehandlers.h"
#include "setup/defaultsform.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Keeps only the field names, in column order, so two layouts compare by order and field while
// widths are ignored.
QStringList fieldsOf(const QList<GridColumn>& columns)
{
    QStringList fields;
    for (const GridColumn& c : columns)
        fields << c.field;
    return fields;
}

// Closes the modal window that the next exec() opens, after running work on it.
void whenModal(std::function<void(QWidget*)> work)
{
    // A zero-delay timer fires once an event loop runs, which is the nested loop of the exec()
    // started next, so whenModal must be called before the action that opens the window.
    QTimer::singleShot(0, [work = std::move(work)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failing ASSERT here only returns from the lambda, not from the test.
        ASSERT_NE(modal, nullptr);
        work(modal);
        // Closing the window ends its exec(), letting the call that opened it return.
        modal->close();
    });
}

} // namespace

using GridFormTest = EntryBrowseFixture;

TEST_F(GridFormTest, OpeningShowsPositionOrderAndTheDefaultColumns)
{
    // The table is positioned before the form opens, so the record panel starts at 2 of 4.
    entries().go(2);
    TShowGridForm1 form(*dmod, 12);
    EXPECT_EQ(form.windowTitle(), "ShowGridForm1");
    EXPECT_EQ(form.statusText(1), "Show # 12");
    EXPECT_EQ(form.statusText(2), "Rec #     2 /     4");
    EXPECT_EQ(form.statusText(3), "Current Index = Last Name");
    EXPECT_TRUE(form.indexItem(0)->isChecked());
    EXPECT_EQ(form.indexItem(2)->text(), "AGX ID#");
    EXPECT_EQ(form.hideDeletesItem()->text(), "Hide Deletes");
    EXPECT_EQ(fieldsOf(form.shownColumns()), fieldsOf(entryindex::defaultGridLayout()));
    EXPECT_EQ(form.shownColumns()[2].width, 244);
    EXPECT_EQ(form.grid()->model()->rowCount(), 4);

    // Read only while the window is open; the status follows the table.
    EXPECT_ANY_THROW(entries().setText("last", "X"));
    // Under Last Name order the last entry is record 2, so the panel shows the table's current
    // record, not its place in the order.
    entries().last();
    EXPECT_EQ(form.statusText(2), "Rec #     2 /     4");   // Smithers is last by name
    entries().first();
    EXPECT_EQ(form.statusText(2), "Rec #     3 /     4");   // Adams

    // Closing makes the table writable again and drops the status handler, so the later move to
    // the last entry leaves the panel at record 3.
    form.CloseBtnClick();
    EXPECT_NO_THROW(entries().setText("last", "Adamson"));
    entries().cancel();
    entries().last();   // the status handler is gone
    EXPECT_EQ(form.statusText(2), "Rec #     3 /     4");
}

TEST_F(GridFormTest, LayoutIsSavedChangedAndReloaded)
{
    {
        TShowGridForm1 form(*dmod, 12);
        QHeaderView* header = form.grid()->horizontalHeader();
        // The header is moved by visual position: the section at visual 2 goes to the front. The
        // resize then finds the logical section now shown first.
        header->moveSection(2, 0);                 // BREED to the front
        header->resizeSection(header->logicalIndex(0), 111);
        form.CloseBtnClick();
    }
    IniFile settings = ini();
    // Keys TzGrid1[n] are numbered by visual position, so BREED is at 0 and MEM_DOG_ID is pushed
    // to 1, while position 23 still holds SHOW_NUM.
    EXPECT_EQ(settings.readString("ShowGridFields", "TzGrid1[0]", ""), "BREED");
    EXPECT_EQ(settings.readInteger("ShowGridWidths", "TzGrid1[0]", 0), 111);
    EXPECT_EQ(settings.readString("ShowGridFields", "TzGrid1[1]", ""), "MEM_DOG_ID");
    EXPECT_EQ(settings.readString("ShowGridFields", "TzGrid1[23]", ""), "SHOW_NUM");
    EXPECT_GT(settings.readInteger("ShowGridWidths", "TzGrid1[23]", 0), 1);

    {
        // As after a restart: the saved order comes back.
        TShowGridForm1 form(*dmod, 12);
        const QList<GridColumn> shown = form.shownColumns();
        EXPECT_EQ(shown[0].field, "BREED");
        EXPECT_EQ(shown[0].width, 111);
        EXPECT_EQ(shown[1].field, "MEM_DOG_ID");
        // Moved again, then put back to the defaults at once.
        form.grid()->horizontalHeader()->moveSection(5, 1);
        // The reset applies the default layout at once, dropping the move just made, and the first
        // default column is 76 wide.
        form.ResetGridClick();
        EXPECT_EQ(fieldsOf(form.shownColumns()), fieldsOf(entryindex::defaultGridLayout()));
        EXPECT_EQ(form.shownColumns()[0].width, 76);
        form.CloseBtnClick();
    }
    // After the reset, closing stores the default order again, with MEM_DOG_ID back at 0 and BREED
    // at 2.
    EXPECT_EQ(ini().readString("ShowGridFields", "TzGrid1[0]", ""), "MEM_DOG_ID");
    EXPECT_EQ(ini().readString("ShowGridFields", "TzGrid1[2]", ""), "BREED");
}

TEST_F(GridFormTest, HidingDeletesLastsAfterTheGridCloses)
{
    // The form opens on the deleted record, so hiding deletes must move the table to another,
    // visible entry.
    entries().go(3);   // the deleted entry
    {
        TShowGridForm1 form(*dmod, 12);
        // The click clears the table's showDeleted and flips the item to Show Deletes. The grid
        // then lists the three undeleted entries.
        form.HideDeletesClick();
        EXPECT_FALSE(entries().showDeleted());
        EXPECT_EQ(form.hideDeletesItem()->text(), "Show Deletes");
        EXPECT_EQ(form.grid()->model()->rowCount(), 3);
        EXPECT_NE(entries().recNo(), 3u);
        EXPECT_TRUE(entries().isVisible());
        form.CloseBtnClick();
    }
    // The setting lives on the table, so it outlasts the form, and a new form reads it for its
    // menu text.
    EXPECT_FALSE(entries().showDeleted());
    TShowGridForm1 again(*dmod, 12);
    EXPECT_EQ(again.hideDeletesItem()->text(), "Show Deletes");
    // A second click turns deleted entries back on and the grid shows all four rows.
    again.HideDeletesClick();
    EXPECT_TRUE(entries().showDeleted());
    EXPECT_EQ(again.grid()->model()->rowCount(), 4);
}

TEST_F(GridFormTest, OrdersAndFindInTheGrid)
{
    // The grid form records its last find text in this EntrySearch, read back at the end.
    entryindex::EntrySearch search(entryindex::SearchWindow::Grid);
    TShowGridForm1 form(*dmod, 12, &search);
    // Index item 4 is Input Order, which has an empty tag. Under it, find asks for a record
    // number.
    form.IndexClick(4);
    EXPECT_EQ(entries().currentTag(), "");
    EXPECT_EQ(form.statusText(3), "Current Index = Input Order");
    EXPECT_TRUE(form.indexItem(4)->isChecked());

    ScriptedDialogs dialogs;
    dialogs.expectInput("Enter Record # to find: ", "4");
    form.FindBtnClick();
    EXPECT_EQ(entries().recNo(), 4u);
    EXPECT_EQ(form.statusText(2), "Rec #     4 /     4");
    // Record 4 is the fourth row, so the zero-based grid row is 3.
    EXPECT_EQ(form.grid()->currentIndex().row(), 3);
    // Drawing must be turned back on after the find moves the table.
    EXPECT_TRUE(form.grid()->updatesEnabled());

    // Record 0 does not exist: the grid reports it and the position stays at 4.
    dialogs.expectInput("Enter Record # to find: ", "0").expectMessage("Could not find Record # 0");
    form.FindBtnClick();
    EXPECT_EQ(entries().recNo(), 4u);

    form.IndexClick(3);
    EXPECT_EQ(form.statusText(3), "Current Index = Call Name");
    // The call-name find stores its text upper-cased, so "ace" becomes ACE, and it lands on record
    // 2.
    dialogs.expectInput("Enter Call Name to find: ", "ace");
    form.FindBtnClick();
    EXPECT_EQ(entries().recNo(), 2u);
    EXPECT_EQ(search.lastText(), "ACE");
    form.CloseBtnClick();
}

class MainCommandsTest : public EntryBrowseFixture
{
protected:
    // The commands object is looked up among the form's children and can be null, which each test
    // relying on it checks.
    MainCommandsTest() : form(dmod.get()), commands(form.findChild<EntryCommands*>()) {}
    TMainForm form;
    EntryCommands* commands;
};

TEST_F(MainCommandsTest, IndexMenuSetsTheOrderChecksTheItemAndShowsTheStatus)
{
    ASSERT_NE(commands, nullptr);
    // Each case gives the menu caption, the object name, the index tag (empty for input order) and
    // the exact status text. The Last Name text reads "is" rather than "=".
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"Armband #", "Armband1", "ARMBAND", "Current Index = Armband #"},
        {"AGX ID #", "AGXID1", "IDKEY", "Current Index = AGX Member ID#"},
        {"Call Name", "CallName1", "CALLNAM", "Current Index = Call Name + Armband"},
        {"Input Order", "InputOrder1", "", "Current Index = Input Order"},
        {"Last Name", "LastName1", "NAME", "Current Index is Last Name"},
    };
    // The trial-open state is set first so every index item is enabled.
    form.setTrialOpenState();
    for (const auto& [caption, name, tag, status] : cases) {
        QAction* item = form.itemByPath({"Index", caption});
        // The caption path and the object name must lead to the same action.
        ASSERT_EQ(item, form.item(name));
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(entries().currentTag(), tag);
        EXPECT_TRUE(item->isChecked()) << caption;
        EXPECT_EQ(form.statusPanel(3), status);
    }
}

TEST_F(MainCommandsTest, FindKeepsItsOwnTextApartFromTheGrid)
{
    ScriptedDialogs dialogs;
    dialogs.expectInput("Enter Last Name to find: ", "jo");
    // The main find keeps its own upper-cased text, JO, and leaves the grid's search text empty.
    commands->FindBtnClick();
    EXPECT_EQ(entries().recNo(), 4u);
    EXPECT_EQ(commands->mainSearch().lastText(), "JO");
    EXPECT_EQ(commands->gridSearch().lastText(), "");

    form.item("InputOrder1")->trigger();
    // In the main window record 0 ends the find without a message, unlike the grid.
    dialogs.expectInput("Enter Record # to find: ", "0");
    commands->FindBtnClick();   // nothing happens
    EXPECT_EQ(entries().recNo(), 4u);
    // A number above the record count of 4 is refused with a message.
    dialogs.expectInput("Enter Record # to find: ", "5").expectMessage("Database only has 4 Records");
    commands->FindBtnClick();
    // Text that is not a number is echoed upper-cased in the refusal.
    dialogs.expectInput("Enter Record # to find: ", "x")
        .expectMessage("'X' is not a valid integer value\r\n\r\n     Try again.");
    commands->FindBtnClick();
    EXPECT_EQ(entries().recNo(), 4u);
}

TEST_F(MainCommandsTest, GridOpensWithTheEntryHandlersOffAndItsOrderStays)
{
    auto* panel = qobject_cast<TEntryPanel*>(form.entryPanel());
    ASSERT_NE(panel, nullptr);
    form.setTrialOpenState();
    form.item("LastName1")->trigger();

    // The grid's work is queued before the trigger that opens it. While the grid is open the entry
    // panel's handlers are paused, and the grid switches to Armband order and moves to the last
    // entry.
    whenModal([&](QWidget* modal) {
        auto* grid = qobject_cast<TShowGridForm1*>(modal);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(panel->handlers().isPaused());
        grid->IndexClick(1);
        entries().last();
    });
    form.item("ShowEntriesInAGrid1")->trigger();
    // After the grid closes the handlers resume, and the order picked in the grid becomes the main
    // form's: tag, checked item and status.
    EXPECT_FALSE(panel->handlers().isPaused());
    EXPECT_EQ(entries().currentTag(), "ARMBAND");
    EXPECT_TRUE(form.item("Armband1")->isChecked());
    EXPECT_EQ(form.statusPanel(3), "Current Index = Armband #");
    EXPECT_NO_THROW(entries().setText("last", "Jonas"));   // writable again
    EXPECT_TRUE(entries().post());
}

TEST_F(MainCommandsTest, TheEntryFormsFindButtonSearches)
{
    auto* panel = qobject_cast<TEntryPanel*>(form.entryPanel());
    ASSERT_NE(panel, nullptr);
    ScriptedDialogs dialogs;
    dialogs.expectInput("Enter Last Name to find: ", "smithers");
    // The panel's find signal runs the same find as the main command, here under Last Name order,
    // landing on record 2.
    emit panel->findRequested();
    EXPECT_EQ(entries().recNo(), 2u);
}

TEST_F(MainCommandsTest, DefaultsWindowOpensFromTheToolsMenu)
{
    bool shown = false;
    // The window check is queued before the menu trigger, and shown proves the window actually
    // opened.
    whenModal([&](QWidget* modal) {
        auto* defaults = qobject_cast<TDefaultsForm*>(modal);
        ASSERT_NE(defaults, nullptr);
        shown = true;
        EXPECT_EQ(defaults->windowTitle(), "AGX Trial Secretary Default Settings");
    });
    ScriptedDialogs dialogs;
    dialogs.expectMessageContaining("sclubs.dbf");   // no AGX club list in this folder
    form.itemByPath({"Tools", "Defaults && Options"})->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(GridFormTest, EnterAndEscPressNothingAndCtrlTabLeavesTheGrid)
{
    ScriptedDialogs dialogs;
    TShowGridForm1 form(*dmod, 12);
    // The form must be shown so key presses can reach it.
    form.show();
    expectWindowKeysSound(&form);
}
