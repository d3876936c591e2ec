/*
 * Drives EntryCommands through the main form on EntryBrowseFixture's four entries. The tests cover
 * the Index menu, Find, the grid window, the navigator after an order change, Height Changes, the
 * results-submission windows and CSV import. Several tests add a two-day trial 12 to ShowDates and
 * open it, so that the entry form is set up for it. Modal windows are handled by whenModal, which
 * runs its work from a zero-delay timer and then closes the window.
 */
#include "app/entrycommands.h"
#include "app/mainform.h"
#include "entries/form/entrygridform.h"
#include "entries/form/entrypanel.h"
#include "entries/form/entrybrowsefixture.h"
#include "platform/ui/navigator.h"
#include "platform/ui/tablehandlers.h"
#include "setup/defaultsform.h"
#include "support/scripteddialogs.h"
#include "support/trialrows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Closes the modal window that the next exec() opens, after running work on it.
void whenModal(std::function<void(QWidget*)> work)
{
    QTimer::singleShot(0, [work = std::move(work)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        work(modal);
        modal->close();
    });
}

} // namespace

class MainCommandsTest : public EntryBrowseFixture
{
protected:
    // form is declared before commands, so it exists when findChild looks for its EntryCommands
    // child.
    MainCommandsTest() : form(dmod.get()), commands(form.findChild<EntryCommands*>()) {}
    TMainForm form;
    EntryCommands* commands;
};

TEST_F(MainCommandsTest, IndexMenuSetsTheOrderChecksTheItemAndShowsTheStatus)
{
    ASSERT_NE(commands, nullptr);
    // Each row gives a caption, an action name, the expected index tag and the expected status
    // text. Input Order uses no tag, so its expected tag is empty.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"Armband #", "Armband1", "ARMBAND", "Current Index = Armband #"},
        {"AGX ID #", "AGXID1", "IDKEY", "Current Index = AGX Member ID#"},
        {"Call Name", "CallName1", "CALLNAM", "Current Index = Call Name + Armband"},
        {"Input Order", "InputOrder1", "", "Current Index = Input Order"},
        {"Last Name", "LastName1", "NAME", "Current Index is Last Name"},
    };
    // Setting the trial-open state enables the Index items.
    form.setTrialOpenState();
    for (const auto& [caption, name, tag, status] : cases) {
        QAction* item = form.itemByPath({"Index", caption});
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
    // The typed text is uppercased to JO. Record 4 is the match in this data.
    dialogs.expectInput("Enter Last Name to find: ", "jo");
    commands->FindBtnClick();
    EXPECT_EQ(entries().recNo(), 4u);
    // The main search and the grid search keep separate last texts.
    EXPECT_EQ(commands->mainSearch().lastText(), "JO");
    EXPECT_EQ(commands->gridSearch().lastText(), "");

    // Input Order turns Find into a search by record number.
    form.item("InputOrder1")->trigger();
    dialogs.expectInput("Enter Record # to find: ", "0");
    commands->FindBtnClick();   // nothing happens
    EXPECT_EQ(entries().recNo(), 4u);
    // With 4 records, 5 is out of range and is refused with the record count.
    dialogs.expectInput("Enter Record # to find: ", "5").expectMessage("Database only has 4 Records");
    commands->FindBtnClick();
    // A non-number is refused. The message quotes the uppercased text.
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
    // The test starts in last-name order. The grid's IndexClick(1) must switch the form to armband
    // order.
    form.item("LastName1")->trigger();

    whenModal([&](QWidget* modal) {
        auto* grid = qobject_cast<TShowGridForm1*>(modal);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(panel->handlers().isPaused());
        grid->IndexClick(1);
        entries().last();
    });
    form.item("ShowEntriesInAGrid1")->trigger();
    EXPECT_FALSE(panel->handlers().isPaused());
    EXPECT_EQ(entries().currentTag(), "ARMBAND");
    EXPECT_TRUE(form.item("Armband1")->isChecked());
    EXPECT_EQ(form.statusPanel(3), "Current Index = Armband #");
    // The handlers are resumed, so an edit can be posted again.
    EXPECT_NO_THROW(entries().setText("last", "Jonas"));   // writable again
    EXPECT_TRUE(entries().post());
}

TEST_F(MainCommandsTest, TheEntryFormsFindButtonSearches)
{
    auto* panel = qobject_cast<TEntryPanel*>(form.entryPanel());
    ASSERT_NE(panel, nullptr);
    ScriptedDialogs dialogs;
    dialogs.expectInput("Enter Last Name to find: ", "smithers");
    // The panel's signal must reach the same Find as the menu. smithers lands on record 2.
    emit panel->findRequested();
    EXPECT_EQ(entries().recNo(), 2u);
}

TEST_F(MainCommandsTest, DefaultsWindowOpensFromTheToolsMenu)
{
    bool shown = false;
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

// Sorted by last name on the first dog, then Input Order: First and Prior are there at
// once, since records now come before it.
TEST_F(MainCommandsTest, NavigatorFollowsThePositionAfterAnIndexChange)
{
    dmod->OpenShowDates();
    addTrialRow(dmod->ShowDates, 12, 2);
    dmod->Trial().open(12, entriesPath, "06/05/2004");   // the entry form set up for it
    ASSERT_TRUE(form.isTrialOpen());
    entries().first();   // Adams, record 3
    auto* navigator = form.findChild<Navigator*>("DBNavigator1");
    ASSERT_NE(navigator, nullptr);
    // On the first record in name order, First and Prior are disabled.
    EXPECT_FALSE(navigator->button(Navigator::First)->isEnabled());
    EXPECT_FALSE(navigator->button(Navigator::Prior)->isEnabled());

    // Input Order keeps record 3, which leaves records 1 and 2 before it, so the navigator must
    // enable First and Prior.
    form.item("InputOrder1")->trigger();
    EXPECT_EQ(entries().recNo(), 3u);
    EXPECT_TRUE(navigator->button(Navigator::First)->isEnabled());
    EXPECT_TRUE(navigator->button(Navigator::Prior)->isEnabled());
    EXPECT_TRUE(navigator->button(Navigator::Last)->isEnabled());
    // Prior from record 3 goes to record 2 in input order.
    QTest::mouseClick(navigator->button(Navigator::Prior), Qt::LeftButton);
    EXPECT_EQ(entries().recNo(), 2u);

    // And back: Last Name on Smithers (the last by name) leaves nothing after it.
    form.item("LastName1")->trigger();
    EXPECT_FALSE(navigator->button(Navigator::Next)->isEnabled());
    EXPECT_FALSE(navigator->button(Navigator::Last)->isEnabled());
    EXPECT_TRUE(navigator->button(Navigator::First)->isEnabled());
}

// Height Changes with an armband nobody has, then Close: the form is on the entry it showed
// before, and Edit works at once.
TEST_F(MainCommandsTest, TheFormIsBackOnItsEntryAfterAHeightChangeThatFoundNothing)
{
    dmod->OpenShowDates();
    addTrialRow(dmod->ShowDates, 12, 2);
    dmod->Trial().open(12, entriesPath, "06/05/2004");
    auto* panel = qobject_cast<TEntryPanel*>(form.entryPanel());
    ASSERT_NE(panel, nullptr);
    entries().go(2);   // Smithers
    ASSERT_EQ(panel->recordStatus(), "Rec #     2 /     4");

    ScriptedDialogs dialogs;
    dialogs.expectMessage("Armband Not Found - Try Again");
    // The Height Changes window is activated so that the typed 999 and the Tab reach its armband
    // edit. Tab starts the lookup that finds nothing.
    QTimer::singleShot(0, [] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* armband = window->findChild<QLineEdit*>("CurrentArmbandEdit");
        armband->setFocus();
        QTest::keyClicks(armband, "999");
        QTest::keyClick(armband, Qt::Key_Tab);
        QTest::mouseClick(window->findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    });
    form.itemByPath({"Tasks", "Height Changes/Corrections"})->trigger();
    EXPECT_TRUE(dialogs.allUsed());

    // After Close, the form must be on record 2 again, in last-name order, with its fields showing
    // that entry.
    EXPECT_EQ(entries().recNo(), 2u);
    EXPECT_EQ(panel->recordStatus(), "Rec #     2 /     4");
    EXPECT_EQ(entries().currentTag(), "NAME");
    EXPECT_EQ(panel->findChild<QLineEdit*>("LastNameEdit")->text().trimmed(), "Smithers");
    // Edit must put the table in Edit state at once. Cancel then leaves the record unchanged.
    panel->button("EditBtn")->click();
    EXPECT_EQ(entries().state(), xbase::Table::State::Edit);
    panel->CancelBtnClick();
}

// Tasks > Submit Show Results to AGX: each item opens its window on the open trial.
TEST_F(MainCommandsTest, SubmitResultsToAgxOpensTheDiskAndTheMailWindow)
{
    dmod->OpenShowDates();
    addTrialRow(dmod->ShowDates, 12, 2);
    dmod->Trial().open(12, entriesPath, "06/05/2004");
    QString opened;
    // whenModal records the class name of each window before closing it.
    whenModal([&](QWidget* window) { opened = QString::fromLatin1(window->metaObject()->className()); });
    form.itemByPath({"Tasks", "Submit Show Results to AGX", "Via Floppy Disk"})->trigger();
    EXPECT_EQ(opened, "TToAGXform");

    // No secretary e-mail in the settings yet.
    ScriptedDialogs dialogs;
    dialogs.expectMessage("You need to fill-in your information under Task\\Defaults before you can send");
    whenModal([&](QWidget* window) { opened = QString::fromLatin1(window->metaObject()->className()); });
    form.itemByPath({"Tasks", "Submit Show Results to AGX", "Via Email"})->trigger();
    EXPECT_EQ(opened, "TEmailToAGXForm");
}

TEST_F(MainCommandsTest, ImportEntriesFromCsvOpensItsWindowWithTheEntryHandlersOff)
{
    auto* panel = qobject_cast<TEntryPanel*>(form.entryPanel());
    ASSERT_NE(panel, nullptr);
    dmod->OpenShowDates();
    addTrialRow(dmod->ShowDates, 12, 2);
    dmod->Trial().open(12, entriesPath, "06/05/2004");
    form.setTrialOpenState();
    QAction* item = form.itemByPath({"&File", "Import Entries from CSV..."});
    EXPECT_EQ(item->objectName(), "ImportEntriesFromCSV1");
    ASSERT_TRUE(item->isEnabled());
    // The last four characters of the day tab's text hold a count.
    const QString before = panel->pageControl()->tabText(0);
    QString opened;
    bool paused = false;
    whenModal([&](QWidget* window) {
        opened = QString::fromLatin1(window->metaObject()->className());
        paused = panel->handlers().isPaused();
        // As an import does: entries come in with their runs.
        entries().append();
        entries().setText("mem_dog_id", "00077-01");
        entries().setBool("d1_std_1", true);
        entries().setBool("d1_std_2", true);
        ASSERT_TRUE(entries().post());
    });
    item->trigger();
    EXPECT_EQ(opened, "TImportCsvForm");
    EXPECT_TRUE(paused);
    EXPECT_FALSE(panel->handlers().isPaused());
    // The day tabs count the imported runs.
    EXPECT_EQ(before.right(4).trimmed().toInt() + 2, panel->pageControl()->tabText(0).right(4).trimmed().toInt())
        << before.toStdString() << " -> " << panel->pageControl()->tabText(0).toStdString();
}
