#include "entries/form/entrygridform.h"
#include "entries/form/entrypanel.h"
#include "entries/form/entrybrowsefixture.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/tablehandlers.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

QStringList fieldsOf(const QList<GridColumn>& columns)
{
    QStringList fields;
    for (const GridColumn& c : columns)
        fields << c.field;
    return fields;
}

} // namespace

using GridFormTest = EntryBrowseFixture;

TEST_F(GridFormTest, OpeningShowsPositionOrderAndTheDefaultColumns)
{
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
    entries().last();
    EXPECT_EQ(form.statusText(2), "Rec #     2 /     4");   // Smithers is last by name
    entries().first();
    EXPECT_EQ(form.statusText(2), "Rec #     3 /     4");   // Adams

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
        header->moveSection(2, 0);                 // BREED to the front
        header->resizeSection(header->logicalIndex(0), 111);
        form.CloseBtnClick();
    }
    IniFile settings = ini();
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
        form.ResetGridClick();
        EXPECT_EQ(fieldsOf(form.shownColumns()), fieldsOf(entryindex::defaultGridLayout()));
        EXPECT_EQ(form.shownColumns()[0].width, 76);
        form.CloseBtnClick();
    }
    EXPECT_EQ(ini().readString("ShowGridFields", "TzGrid1[0]", ""), "MEM_DOG_ID");
    EXPECT_EQ(ini().readString("ShowGridFields", "TzGrid1[2]", ""), "BREED");
}

TEST_F(GridFormTest, HidingDeletesLastsAfterTheGridCloses)
{
    entries().go(3);   // the deleted entry
    {
        TShowGridForm1 form(*dmod, 12);
        form.HideDeletesClick();
        EXPECT_FALSE(entries().showDeleted());
        EXPECT_EQ(form.hideDeletesItem()->text(), "Show Deletes");
        EXPECT_EQ(form.grid()->model()->rowCount(), 3);
        EXPECT_NE(entries().recNo(), 3u);
        EXPECT_TRUE(entries().isVisible());
        form.CloseBtnClick();
    }
    EXPECT_FALSE(entries().showDeleted());
    TShowGridForm1 again(*dmod, 12);
    EXPECT_EQ(again.hideDeletesItem()->text(), "Show Deletes");
    again.HideDeletesClick();
    EXPECT_TRUE(entries().showDeleted());
    EXPECT_EQ(again.grid()->model()->rowCount(), 4);
}

TEST_F(GridFormTest, OrdersAndFindInTheGrid)
{
    entryindex::EntrySearch search(entryindex::SearchWindow::Grid);
    TShowGridForm1 form(*dmod, 12, &search);
    form.IndexClick(4);
    EXPECT_EQ(entries().currentTag(), "");
    EXPECT_EQ(form.statusText(3), "Current Index = Input Order");
    EXPECT_TRUE(form.indexItem(4)->isChecked());

    ScriptedDialogs dialogs;
    dialogs.expectInput("Enter Record # to find: ", "4");
    form.FindBtnClick();
    EXPECT_EQ(entries().recNo(), 4u);
    EXPECT_EQ(form.statusText(2), "Rec #     4 /     4");
    EXPECT_EQ(form.grid()->currentIndex().row(), 3);
    EXPECT_TRUE(form.grid()->updatesEnabled());

    dialogs.expectInput("Enter Record # to find: ", "0").expectMessage("Could not find Record # 0");
    form.FindBtnClick();
    EXPECT_EQ(entries().recNo(), 4u);

    form.IndexClick(3);
    EXPECT_EQ(form.statusText(3), "Current Index = Call Name");
    dialogs.expectInput("Enter Call Name to find: ", "ace");
    form.FindBtnClick();
    EXPECT_EQ(entries().recNo(), 2u);
    EXPECT_EQ(search.lastText(), "ACE");
    form.CloseBtnClick();
}

TEST_F(GridFormTest, EnterAndEscPressNothingAndCtrlTabLeavesTheGrid)
{
    ScriptedDialogs dialogs;
    TShowGridForm1 form(*dmod, 12);
    form.show();
    expectWindowKeysSound(&form);
}
