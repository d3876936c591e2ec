/*
 * Checks the Reports list items on the main form with an open trial. It checks that each is
 * provided and enabled, and that the list windows open modally while the entry panel's handlers
 * are paused. Those handlers resume afterwards. The owners list must also leave the entries in
 * NAME order on the first entry of that order, with the menu and status bar agreeing.
 */
#include "app/mainform.h"
#include "entries/form/entrybrowsefixture.h"
#include "entries/form/entrypanel.h"
#include "platform/ui/tablehandlers.h"
#include "print/exhibindexform.h"
#include "print/masterlistform.h"
#include "print/textlistform.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs work on the modal window the next exec() opens, then closes it.
void whenModal(std::function<void(QWidget*)> work)
{
    // Zero-delay timer: the work runs inside the exec() started next, so call this before the
    // trigger.
    QTimer::singleShot(0, [work = std::move(work)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        work(modal);
        modal->close();
    });
}

} // namespace

class ListsMenuTest : public EntryBrowseFixture
{
protected:
    ListsMenuTest() : form(dmod.get()) { form.setTrialOpenState(); }

    // Returns null when the entry panel is not a TEntryPanel, which the tests assert against.
    TEntryPanel* panel() const { return qobject_cast<TEntryPanel*>(form.entryPanel()); }

    TMainForm form;
};

TEST_F(ListsMenuTest, ItemsAreHandedOver)
{
    const QList<QStringList> paths{
        {"Reports", "Master Lists and Counts (Owners-Dogs)"},
        {"Reports", "Catalogs ", "Exhibitor Index"},
        {"Reports", "List of Owners && Email Addresses"},
        {"Reports", "Email Addresses (Separated by Commas)"},
        {"Reports", "List of Confirmations", "Sent Via Email"},
        {"Reports", "List of Confirmations", "NOT Sent Via Email"},
        {"Reports", "Volunteer Workers List"},
        {"Reports", "Special Notes Listing"},
    };
    for (const QStringList& path : paths) {
        QAction* action = form.itemByPath(path);
        ASSERT_TRUE(action) << path.join(" > ").toStdString();
        EXPECT_TRUE(form.isProvided(action)) << path.join(" > ").toStdString();
        EXPECT_TRUE(action->isEnabled()) << path.join(" > ").toStdString();
    }
}

// The owners list leaves the entries in NAME order: the Index menu and the status bar say so.
TEST_F(ListsMenuTest, OwnersListLeavesLastNameChecked)
{
    ASSERT_TRUE(panel());
    // Armband order and the last entry are set first, so the later checks show the list itself
    // moved the table to NAME order and its first entry.
    form.item("Armband1")->trigger();
    entries().last();
    whenModal([&](QWidget* modal) {
        auto* list = qobject_cast<print::TTextListForm*>(modal);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->list(), print::TextList::OwnersEmail);
        EXPECT_TRUE(panel()->handlers().isPaused());
        // Deleted entries are left out.
        EXPECT_FALSE(list->document()->toPlainText().contains("Cy Adams"));
        EXPECT_TRUE(list->document()->toPlainText().contains("Ann Smith"));
    });
    form.itemByPath({"Reports", "List of Owners && Email Addresses"})->trigger();
    EXPECT_FALSE(panel()->handlers().isPaused());
    EXPECT_EQ(entries().currentTag(), "NAME");
    EXPECT_TRUE(form.item("LastName1")->isChecked());
    EXPECT_EQ(form.statusPanel(3), "Current Index is Last Name");
    // A separate scan cursor finds the first entry in NAME order to compare with where the table
    // was left.
    xbase::ScanCursor first = entries().scan();
    first.setCurrentTag("NAME");
    first.first();
    EXPECT_EQ(entries().recNo(), first.recNo());
}

TEST_F(ListsMenuTest, WindowsOpenWithTheHandlersOff)
{
    ASSERT_TRUE(panel());
    const std::pair<QStringList, const char*> items[] = {
        {{"Reports", "Master Lists and Counts (Owners-Dogs)"}, "print::TMasterListForm"},
        {{"Reports", "Catalogs ", "Exhibitor Index"}, "print::TExhibIndexForm"},
        {{"Reports", "Volunteer Workers List"}, "print::TTextListForm"},
    };
    for (const auto& [path, className] : items) {
        bool opened = false;
        // The init-capture copies className, since a structured binding cannot be captured
        // directly before C++20.
        whenModal([&, className = className](QWidget* modal) {
            EXPECT_STREQ(modal->metaObject()->className(), className);
            EXPECT_TRUE(panel()->handlers().isPaused());
            opened = true;
        });
        form.itemByPath(path)->trigger();
        EXPECT_TRUE(opened) << className;
        EXPECT_FALSE(panel()->handlers().isPaused());
    }
}
