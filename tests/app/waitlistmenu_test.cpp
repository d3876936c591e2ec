/*
 * Drives Tasks > Waiting List end to end. A waiting-list record is written for trial 12, the menu
 * item is triggered, and a zero-delay timer acts inside the modal list window that the trigger
 * opens. It counts the list's rows, presses Enter and closes the window, after which the entries
 * table, the day tab and the waiting list are checked.
 */
#include "app/mainform.h"
#include "entries/form/entryfixture.h"
#include "entries/waitlist.h"
#include "entries/waitlistform.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using WaitListMenuTest = EntryFixture;

// Tasks > Waiting List opens the list over the open trial; its Enter goes through the main
// window's entry form, whose day tab then counts the entry.
TEST_F(WaitListMenuTest, TheWaitingListWindowEntersThroughTheMainWindowsEntryForm)
{
    openTwoDayTrial();
    panel.reset();
    TMainForm form(dmod.get());
    dmod->Trial().open(12, entriesPath, QStringLiteral("06/05/2004"));
    auto* entryPanel = qobject_cast<TEntryPanel*>(form.entryPanel());
    ASSERT_TRUE(entryPanel);

    // The appended entry only serves as the source of the waiting-list record; cancel discards it,
    // so the entries table holds nothing until Enter adds the record back, as the count of 1 below
    // shows.
    xbase::Table& entries = dmod->TzDbf1;
    entries.append();
    entries.setText("call_name", "Waiter");
    entries.setText("reg_ht", "12");
    entries.setBool("d1_jump_1", true);
    entries.setText("d1_jump_lv", "2");
    waitlist::put(waitlist::open(*dmod, 12), entries, QDateTime::currentDateTime());
    entries.cancel();

    QAction* item = form.itemByPath({"Tasks", "Waiting List"});
    ASSERT_TRUE(item);
    EXPECT_TRUE(form.isProvided(item));
    EXPECT_TRUE(item->isEnabled());
    ScriptedDialogs dialogs;
    int rows = -1;
    // The timer fires only once trigger() has entered the modal window's event loop, so the checks
    // on the list must run inside it; trigger() returns after close().
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<TWaitListForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(list);
        rows = list->grid()->rowCount();
        QTest::mouseClick(list->enterButton(), Qt::LeftButton);
        list->close();
    });
    item->trigger();
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(entries.recordCount(), 1u);
    EXPECT_EQ(entries.trimmed("call_name"), "Waiter");
    // The day-1 tab counts the one entry that Enter added through the entry form.
    EXPECT_EQ(entryPanel->pageControl()->tabText(0), "Sat/   1");
    // Reading the waiting list back finds nothing, so entering also took the record off the list.
    EXPECT_TRUE(waitlist::read(dmod->WaitList, 2).isEmpty());
}
