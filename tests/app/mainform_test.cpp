/*
 * Checks the main window's menu bar, its title and status panels, and which items are enabled with
 * and without an open trial. Each test builds the window over a fixture that makes a fresh
 * temporary folder the current program folder, so settings the window saves land there. Items are
 * found by caption path through itemByPath or by object name through item. Commands are attached
 * by object name with provide; items bound to a trial still stay off until the window is in its
 * open-trial state. Dialogs a command raises are answered by ScriptedDialogs, which must exist
 * before the item is triggered.
 */
#include "app/mainform.h"
#include "platform/system/inifile.h"
#include "platform/system/programfolders.h"
#include "support/qtprinters.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// "caption" lines, nested items indented by two blanks per level; "-" is a separator.
void listMenu(const QList<QAction*>& actions, int depth, QStringList& out)
{
    // Walks depth-first in menu order, so a submenu's items follow its own caption line; Reports >
    // Catalogs > Table Catalog comes out as "  Catalogs " and then "    Table Catalog ".
    for (QAction* a : actions) {
        // Captions are kept exactly as set, with '&' accelerators, '&&' escapes and trailing
        // blanks, so the expected list must match them character for character.
        out.append(QString(depth * 2, QLatin1Char(' ')) + (a->isSeparator() ? QStringLiteral("-") : a->text()));
        if (a->menu())
            listMenu(a->menu()->actions(), depth + 1, out);
    }
}

// The folder member is constructed before the constructor body runs, so its path is ready when it
// is made the current program folder.
class MainFormTest : public ::testing::Test
{
protected:
    MainFormTest() { ProgramFolders::setCurrent(ProgramFolders(folder.path())); }
    TempFolder folder;
};

} // namespace

TEST_F(MainFormTest, TitleAndTheWholeMainMenu)
{
    TMainForm form;
    // Without a trial the title has no file name after it; the lifecycle tests see the entries
    // path appended once a trial opens.
    EXPECT_EQ(form.windowTitle(), "Velmora 3.6");
    QStringList menu;
    listMenu(form.menuBar()->actions(), 0, menu);
    // Every menu, item and separator in order; adding, moving or recaptioning any item changes
    // this list.
    const QStringList expected = {
        "&File", "  &New Trial", "  &Open Existing Trial", "  Close Current Trial", "  -",
        "  Import a Version 3.5 Show", "  Import Entries from CSV...", "  Restore a Show from Backup...", "  -",
        "  P&rint Setup...", "  -", "  E&xit",
        "Databases", "  Premium Mailing List", "  -", "  Show Dates and Classes", "  Level Groupings ",
        "  Running Order", "  Judge Assignments", "  Judges ", "  -", "  Members && Dogs  (read only)",
        "  My Members Data", "  Juniors (read only)", "  -", "  SCT (Standard Course Times)",
        "Index", "  Last Name", "  Armband #", "  AGX ID #", "  Call Name", "  Input Order",
        "View", "  View Confirmation Slip for Current Dog", "  Show Entries in a Grid",
        "Reports", "  Print Exhibitor Confirmation Slips", "  Class Counts per Day",
        "  Need Measurements (Official Report)", "  -",
        "  Catalogs ", "    Table Catalog ", "    Preview Table Catalog (No Results)", "    Exhibitor Catalog",
        "    Exhibitor Index",
        "  Gate Steward Sheets (Preview/Print)", "    Big Font", "    Small Font",
        "  Print Scribe Sheets", "    By Level Groupings", "    For Current Dog Only",
        "    Day Of Show Labels - All Classes", "    Day Of Show for Current Dog Only", "    Blank Forms By Class",
        "  Master Lists and Counts (Owners-Dogs)", "  -", "  List of Owners && Email Addresses",
        "  Email Addresses (Separated by Commas)", "  List of Confirmations", "    Sent Via Email",
        "    NOT Sent Via Email", "  Volunteer Workers List", "  Special Notes Listing", "  -",
        "  Entries for Worker Coordinator", "  Jr Handler Q Form", "  -", "  Official AGX Report (counts)", "  Results as Web Page...",
        "  -", "  Fees", "    Fees Summary", "    Balances Due", "    Payments Journal",
        "Labels", "  Exhibitor Address Labels", "  Armband Labels", "  Checkin Envelope Labels",
        "  Return Address Labels", "  Label Printer Calibration", "  -", "  Scribe Sheet Labels", "    By Level Groupings",
        "    By Individual Levels", "    Day Of Show Labels - All Classes", "    Day Of Show for Current Dog Only",
        "Tasks", "  Show Results Data Entry", "  -", "  Define Level Groupings", "  Define Running Order",
        "  Judge Assignments", "  -", "  Assign Armband #'s and Gate Keys", "  Height Changes/Corrections", "  -",
        "  Fees and Payments", "  Entry Fees Set-up", "  Waiting List", "  -",
        "  Submit Show Results to AGX", "    Via Floppy Disk", "    Via Email", "  H.I.T. Determination", "  -",
        "  Transfer Data Between PC's", "    Backup A Complete Show", "    Files for HIT Merging",
        "Tools", "  Calendar", "  Calculator", "  -", "  Defaults && Options", "  Update AGX Files...",
        "  Nationals Confirmations By Record #", "  -", "  Pack/Remove Deletes",
        "  Remove All Records from Database",
        "&Help", "  Getting Started", "  -", "  Gate Keys", "  How to Backup or Transfer a Show", "  -", "  &About...", "  Version History",
    };
    EXPECT_EQ(menu, expected);
}

TEST_F(MainFormTest, NoTrialStateAtStartUp)
{
    TMainForm form;
    EXPECT_FALSE(form.isTrialOpen());
    // Without a trial the status panels hold only their labels, with no values after them.
    EXPECT_EQ(form.statusPanel(1), "Show #");
    EXPECT_EQ(form.statusPanel(2), "Rec #");
    EXPECT_EQ(form.statusPanel(3), "Current Index =");
    // Without a trial the stacked pages show the background picture rather than the entries.
    auto* pages = form.findChild<QStackedWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentWidget(), form.backgroundPicture());

    // These menus are switched off as a whole through their menu actions. Labels stays on, and
    // only its trial-bound submenu is off.
    for (const char* menu : {"Index", "View", "Reports"})
        EXPECT_FALSE(form.menu(menu)->menuAction()->isEnabled()) << menu;
    EXPECT_TRUE(form.menu("Labels")->menuAction()->isEnabled());
    EXPECT_FALSE(form.itemByPath({"Labels", "Scribe Sheet Labels"})->isEnabled());
    EXPECT_FALSE(form.itemByPath({"Tasks", "Submit Show Results to AGX"})->isEnabled());
    // The Last Name index carries its check mark only while a trial is open.
    EXPECT_FALSE(form.itemByPath({"Index", "Last Name"})->isChecked());

    // Built commands are there; the rest wait, saying so.
    for (QStringList path : {QStringList{"&File", "E&xit"}, {"&File", "P&rint Setup..."}, {"Tools", "Calendar"},
                             {"Tools", "Calculator"}, {"&Help", "&About..."}, {"&Help", "Version History"},
                             {"&Help", "Gate Keys"}, {"Tasks", "Transfer Data Between PC's", "Backup A Complete Show"}})
        EXPECT_TRUE(form.itemByPath(path)->isEnabled()) << path.join(" > ").toStdString();
    // An item with no command behind it is disabled, and its tooltip says it is not available yet.
    QAction* pack = form.itemByPath({"Tools", "Pack/Remove Deletes"});
    EXPECT_FALSE(pack->isEnabled());
    EXPECT_TRUE(pack->toolTip().startsWith("Not available yet")) << pack->toolTip().toStdString();
    EXPECT_FALSE(form.itemByPath({"&File", "&New Trial"})->isEnabled());
}

TEST_F(MainFormTest, TrialStateEnablesTrialItemsOnceTheyAreBuilt)
{
    TMainForm form;
    int packs = 0;
    // provide binds the callable to the item whose object name matches; here it counts how often
    // the item runs.
    form.provide("PackRemoveDeletes1", [&] { ++packs; });
    QAction* pack = form.itemByPath({"Tools", "Pack/Remove Deletes"});
    EXPECT_FALSE(pack->isEnabled()) << "needs an open trial";

    // Switches the window into its open-trial state directly, without going through the File menu.
    form.setTrialOpenState();
    EXPECT_TRUE(pack->isEnabled());
    EXPECT_TRUE(form.itemByPath({"Index", "Last Name"})->isChecked());
    EXPECT_TRUE(form.menu("Reports")->menuAction()->isEnabled());
    EXPECT_TRUE(form.itemByPath({"Databases", "SCT (Standard Course Times)"}) != nullptr);
    // Even with a trial open, an item without a provided command stays off.
    EXPECT_FALSE(form.itemByPath({"Tools", "Remove All Records from Database"})->isEnabled()) << "not built";
    pack->trigger();
    EXPECT_EQ(packs, 1);

    // Going back to the no-trial state undoes both the enabling and the index check mark.
    form.setNoTrialState();
    EXPECT_FALSE(pack->isEnabled());
    EXPECT_FALSE(form.itemByPath({"Index", "Last Name"})->isChecked());
}

// The H.I.T. window reads the open trial's entries: without a trial there is nothing to ask for.
TEST_F(MainFormTest, HitDeterminationNeedsAnOpenTrial)
{
    TMainForm form;
    // An empty callable is enough to mark the item as built; the item's object name is the name
    // given to provide.
    form.provide("HITDetermination1", [] {});
    QAction* hit = form.itemByPath({"Tasks", "H.I.T. Determination"});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->objectName(), "HITDetermination1");
    EXPECT_FALSE(hit->isEnabled());
    form.setTrialOpenState();
    EXPECT_TRUE(hit->isEnabled());
    form.setNoTrialState();
    EXPECT_FALSE(hit->isEnabled());
}

TEST_F(MainFormTest, ProvidedCommandsRunGuarded)
{
    TMainForm form;
    // The exception's text is shown as a message instead of escaping from the triggered action.
    form.provide("DefaultsOptions1", [] { throw std::runtime_error("Cannot create /x/catdata/"); });
    // The dialogs must be in place before the trigger, since the message is raised while the
    // command runs.
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Cannot create /x/catdata/");
    form.itemByPath({"Tools", "Defaults && Options"})->trigger();
}

TEST_F(MainFormTest, PositionIsSavedOnClose)
{
    {
        // The inner scope destroys the window before the settings file is read, so closing has
        // already written its position.
        TMainForm form;
        form.show();
        form.move(12, 34);
        form.close();
    }
    IniFile ini(folder.file("gendefs.ini"));
    // Top holds y and Left holds x: move(12, 34) saves Top 34 and Left 12, and a new window starts
    // again at (12, 34).
    EXPECT_EQ(ini.readInteger("TMainForm", "Top", -1), 34);
    EXPECT_EQ(ini.readInteger("TMainForm", "Left", -1), 12);
    TMainForm again;
    EXPECT_EQ(again.pos(), QPoint(12, 34));
}

TEST_F(MainFormTest, MissingHelpIsReportedNotFaked)
{
    TMainForm form;
    ScriptedDialogs dialogs;
    // The help item is enabled without a trial; triggering it reports that the help topic is not
    // installed rather than showing anything in its place.
    dialogs.expectMessageContaining("\"gatekeys\" is not installed");
    form.itemByPath({"&Help", "Gate Keys"})->trigger();
}

using MainFormDeathTest = MainFormTest;

TEST_F(MainFormDeathTest, AnItemTheProgramReliesOnStopsItLoudlyWhenItsCaptionChanged)
{
    // The threadsafe style re-runs the test binary up to the death statement instead of forking a
    // process that already has threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TMainForm form;
    EXPECT_NE(form.requiredItem({"Tasks", "Height Changes/Corrections"}), nullptr);
    // requiredItem needs the exact caption path; a shortened caption stops the program with the
    // path joined by " > ".
    EXPECT_DEATH(form.requiredItem({"Tasks", "Height Changes"}), "Menu item not found: Tasks > Height Changes");
}
