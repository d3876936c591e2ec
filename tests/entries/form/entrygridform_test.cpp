/*
 * Tests for the trial's entry grid window over the four-record entries table of the browse
 * fixture, in which record 3 is deleted. Each test opens the window with a trial number and reads
 * what it shows: the status panels, the order menu, the columns, the rows and the navigator.
 * Widths and column order are stored in an ini file and read back each time a window opens.
 * Closing the window by CloseBtnClick saves the layout, ends the table's read-only state and
 * removes the window's status handler, so most tests close it before they end.
 */
#include "entries/form/entrygridform.h"
#include "entries/form/entrypanel.h"
#include "entries/form/entrybrowsefixture.h"
#include "platform/system/csv.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridcsv.h"
#include "platform/ui/navigator.h"
#include "platform/ui/tablehandlers.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Keeps only the field names, in order, so two layouts can be compared without their widths.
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
    // Placed on record 2 before the window opens, so the first status must show where the table
    // already is.
    entries().go(2);
    TShowGridForm1 form(*dmod, 12);
    EXPECT_EQ(form.windowTitle(), "ShowGridForm1");
    EXPECT_EQ(form.statusText(1), "Show # 12");
    // Record number over record count, each right-aligned in six places.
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
    // The status shows the record number, not the place in the order. The last row by name is
    // record 2, so the text is the same as before.
    EXPECT_EQ(form.statusText(2), "Rec #     2 /     4");   // Smithers is last by name
    entries().first();
    EXPECT_EQ(form.statusText(2), "Rec #     3 /     4");   // Adams

    form.CloseBtnClick();
    EXPECT_NO_THROW(entries().setText("last", "Adamson"));
    entries().cancel();
    // Once the window is closed, moving the table must leave the status as it was: here it still
    // shows record 3.
    entries().last();   // the status handler is gone
    EXPECT_EQ(form.statusText(2), "Rec #     3 /     4");
}

TEST_F(GridFormTest, LayoutIsSavedChangedAndReloaded)
{
    {
        TShowGridForm1 form(*dmod, 12);
        QHeaderView* header = form.grid()->horizontalHeader();
        // Moves the section from place 2 to the front, so visual place 0 now holds BREED's logical
        // column. The width is then set through logicalIndex(0) for that reason.
        header->moveSection(2, 0);                 // BREED to the front
        header->resizeSection(header->logicalIndex(0), 111);
        form.CloseBtnClick();
    }
    IniFile settings = ini();
    // Each place is saved under its own key, TzGrid1[n], with the field in ShowGridFields and the
    // width in ShowGridWidths.
    EXPECT_EQ(settings.readString("ShowGridFields", "TzGrid1[0]", ""), "BREED");
    EXPECT_EQ(settings.readInteger("ShowGridWidths", "TzGrid1[0]", 0), 111);
    EXPECT_EQ(settings.readString("ShowGridFields", "TzGrid1[1]", ""), "MEM_DOG_ID");
    EXPECT_EQ(settings.readString("ShowGridFields", "TzGrid1[23]", ""), "SHOW_NUM");
    // SHOW_NUM has no width of its own by default, so the saved value must be a real width taken
    // from the grid.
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
        // The reset must undo the move just made at once, and the defaults are what the close then
        // saves.
        form.ResetGridClick();
        EXPECT_EQ(fieldsOf(form.shownColumns()), fieldsOf(entryindex::defaultGridLayout()));
        EXPECT_GE(form.shownColumns()[0].width, 76);   // or wider, when its title needs more
        form.CloseBtnClick();
    }
    EXPECT_EQ(ini().readString("ShowGridFields", "TzGrid1[0]", ""), "MEM_DOG_ID");
    EXPECT_EQ(ini().readString("ShowGridFields", "TzGrid1[2]", ""), "BREED");
}

TEST_F(GridFormTest, HidingDeletesLastsAfterTheGridCloses)
{
    // Starting on the deleted record shows that hiding deletes moves the table off it.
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
    // The hide setting belongs to the table, not to the window, so a new window starts with "Show
    // Deletes" in its menu.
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
    // Menu place 4 is Input Order, which has no index tag, so the table's current tag must be
    // empty.
    form.IndexClick(4);
    EXPECT_EQ(entries().currentTag(), "");
    EXPECT_EQ(form.statusText(3), "Current Index = Input Order");
    EXPECT_TRUE(form.indexItem(4)->isChecked());

    ScriptedDialogs dialogs;
    dialogs.expectInput("Enter Record # to find: ", "4");
    form.FindBtnClick();
    EXPECT_EQ(entries().recNo(), 4u);
    EXPECT_EQ(form.statusText(2), "Rec #     4 /     4");
    // The grid row is zero-based, so record 4 in input order is row 3. Updates must also be on
    // again after the search.
    EXPECT_EQ(form.grid()->currentIndex().row(), 3);
    EXPECT_TRUE(form.grid()->updatesEnabled());

    // Record 0 fails with a message, and the table stays on record 4.
    dialogs.expectInput("Enter Record # to find: ", "0").expectMessage("Could not find Record # 0");
    form.FindBtnClick();
    EXPECT_EQ(entries().recNo(), 4u);

    form.IndexClick(3);
    EXPECT_EQ(form.statusText(3), "Current Index = Call Name");
    dialogs.expectInput("Enter Call Name to find: ", "ace");
    form.FindBtnClick();
    EXPECT_EQ(entries().recNo(), 2u);
    // The text is remembered in capitals, as the next search will offer it.
    EXPECT_EQ(search.lastText(), "ACE");
    form.CloseBtnClick();
}


// Every column, from the defaults, a saved layout or a reset, is wide enough for its title
// and for what it shows: no clipped "IEM_DOG_I". Widths that are wider stay as they are.
TEST_F(GridFormTest, ColumnsAreWideEnoughForTheirTitleAndContents)
{
    // A record with long values makes the contents, not the titles, set the width that several
    // columns need.
    add("Fitzgerald-Worthington", "Alexandrina", "10234-11", "2402", "Maximilian the Great");
    const auto expectFitting = [](TShowGridForm1& form) {
        DataGrid* grid = form.grid();
        QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            // The width must be at least what the header title needs and at least what the
            // column's cells need.
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << title.toStdString();
            EXPECT_GE(header->sectionSize(c), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c)) << title.toStdString();
        }
    };
    {
        TShowGridForm1 form(*dmod, 12);
        form.show();
        expectFitting(form);
        EXPECT_GE(form.shownColumns()[2].width, 244) << "a default wider than needed stays";
        // When the environment variable names a folder, a picture of the window is saved there for
        // inspection.
        if (const QString shots = qEnvironmentVariable("VELMORA_SHOTS"); !shots.isEmpty())
            EXPECT_TRUE(form.grab().save(QDir(shots).filePath("entrygrid.png")));
        // The narrow width is saved on close, so the next window must widen it again as it loads.
        form.grid()->horizontalHeader()->resizeSection(0, 20);
        form.CloseBtnClick();
    }
    {
        TShowGridForm1 form(*dmod, 12);   // the narrow width was saved
        form.show();
        expectFitting(form);
        form.grid()->horizontalHeader()->resizeSection(0, 20);
        form.ResetGridClick();
        expectFitting(form);
        form.CloseBtnClick();
    }
}

// The grid's navigator follows the record's place in a new order at once.
TEST_F(GridFormTest, NavigatorFollowsThePositionAfterAnIndexChange)
{
    TShowGridForm1 form(*dmod, 12);
    form.show();
    // Adams comes first by last name, so Prior starts disabled. Adams is record 3, which is third
    // in input order.
    entries().first();   // Adams by last name, record 3
    Navigator* navigator = form.navigator();
    EXPECT_FALSE(navigator->button(Navigator::Prior)->isEnabled());
    form.indexItem(4)->trigger();   // Input Order
    EXPECT_EQ(entries().recNo(), 3u);
    // Right after the order changes, the navigator must enable First and Prior for record 3's new
    // place.
    EXPECT_TRUE(navigator->button(Navigator::First)->isEnabled());
    EXPECT_TRUE(navigator->button(Navigator::Prior)->isEnabled());
    QTest::mouseClick(navigator->button(Navigator::Prior), Qt::LeftButton);
    EXPECT_EQ(entries().recNo(), 2u);
    form.CloseBtnClick();
}

TEST_F(GridFormTest, EnterAndEscPressNothingAndCtrlTabLeavesTheGrid)
{
    ScriptedDialogs dialogs;
    TShowGridForm1 form(*dmod, 12);
    form.show();
    expectWindowKeysSound(&form);
}

namespace {

// The file as Debian's python3 csv module reads it.
csv::Records readByPython(const QString& path)
{
    // Runs python3 on the file and reads its rows back as JSON. A wait over 20 seconds, or an exit
    // code other than 0, fails the test, and stderr is shown with the failure.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                  path});
    EXPECT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    csv::Records records;
    for (const QJsonValue row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue f : row.toArray())
            fields << f.toString();
        records << fields;
    }
    return records;
}

} // namespace

TEST_F(GridFormTest, TheGridGoesToCsvAsShownAndPythonReadsItBack)
{
    entries().go(1);
    // A non-ASCII first name and an address with a comma and quotes test encoding and CSV quoting
    // on the way out.
    entries().setText("first", QStringLiteral("Zo\u00EB"));
    entries().setText("address", QStringLiteral("1 Main St, Apt \"B\""));
    ASSERT_TRUE(entries().post());
    TShowGridForm1 form(*dmod, 12);
    DataGrid* grid = form.grid();
    // LAST is dragged to the front so the file has to follow the shown order, not the table's
    // field order.
    grid->horizontalHeader()->moveSection(4, 0);   // LAST dragged to the front

    ScriptedDialogs dialogs;
    const QString file = path("entries.csv");
    dialogs.expectSaveFile(file).expectMessageContaining("4 rows written to");
    grid->exportCsvAction()->trigger();
    EXPECT_TRUE(dialogs.allUsed());

    const csv::Records back = readByPython(file);
    // One header row plus the four entries.
    ASSERT_EQ(back.size(), 5);
    QStringList header = back[0];
    EXPECT_EQ(header.mid(0, 3), (QStringList{"LAST", "MEM_DOG_ID", "CALL_NAME"}));
    EXPECT_EQ(header.last(), "Deleted");   // deleted entries are shown, so they are marked
    QStringList lastNames, firstNames, deleted;
    for (int r = 1; r < back.size(); ++r) {
        lastNames << back[r][0].trimmed();
        firstNames << back[r][header.indexOf("FIRST")].trimmed();
        deleted << back[r].last();
    }
    QStringList shownOrder;   // as the grid shows them (order NAME)
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        shownOrder << grid->model()->index(r, 4).data().toString().trimmed();
    // The rows must come out in the grid's order, which here is by name, not record order.
    EXPECT_EQ(lastNames, shownOrder);
    EXPECT_EQ(lastNames, (QStringList{"Adams", "Jones", "Smithers", "Smith"}));
    EXPECT_EQ(firstNames[3], QStringLiteral("Zo\u00EB"));
    EXPECT_EQ(back[4][header.indexOf("ADDRESS")].trimmed(), "1 Main St, Apt \"B\"");
    // Only the first row, Adams, record 3, is deleted, and it is marked "Y". The other rows have
    // an empty mark.
    EXPECT_EQ(deleted, (QStringList{"Y", "", "", ""}));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The file must start with the byte-order mark that python's utf-8-sig reader strips. It must
    // also end every row, the header too, with CRLF, which gives 5 of them.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.count("\r\n"), 5);

    // Hidden deleted entries are not written, nor is the column.
    form.HideDeletesClick();
    // The grid itself now holds a header plus three rows, before any file is written.
    const csv::Records shownNow = gridRecords(*grid, {});
    EXPECT_EQ(shownNow.size(), 4);
    dialogs.expectSaveFile(file).expectMessageContaining("3 rows written to");
    grid->exportCsvAction()->trigger();
    EXPECT_TRUE(dialogs.allUsed());
    const csv::Records again = readByPython(file);
    ASSERT_EQ(again.size(), 4);
    // With deleted entries hidden, no column is needed to mark them.
    EXPECT_FALSE(again[0].contains("Deleted"));
    form.CloseBtnClick();
}
