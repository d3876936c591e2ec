#include "app/mainform.h"
#include "entries/form/entryfixture.h"
#include "platform/ui/boundlineedit.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using State = xbase::Table::State;

namespace {

const QString kPack = QStringLiteral("Packing the database will permanently remove;all the records marked as "
                                     "\"Deleted\".;Are you sure that is what you want?");

// A command of the main window that moves through the entries or rewrites them.
struct Command
{
    QStringList path;
    bool opensWindow;   // else it asks the pack question first
};

const Command kCommands[] = {
    {{"View", "Show Entries in a Grid"}, true},
    {{"Tasks", "Assign Armband #'s and Gate Keys"}, true},
    {{"Tasks", "Height Changes/Corrections"}, true},
    {{"Tools", "Pack/Remove Deletes"}, false},
    {{"Databases", "Show Dates and Classes"}, true},
    {{"Tasks", "Waiting List"}, true},
};

// The main window over a one-day trial late enough for every demo dog to be of age, with
// the entry being typed the way a secretary types it.
class TypedEntryTest : public EntryFixture
{
protected:
    void SetUp() override
    {
        openTrial({{"12345C", {{"std", 2}, {"jump", 1}}}}, QDate(2030, 6, 1));
        panel.reset();
        form = std::make_unique<TMainForm>(dmod.get());
        dmod->Trial().open(12, entriesPath, "06/01/2030");
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        entryPanel = qobject_cast<TEntryPanel*>(form->entryPanel());
        ASSERT_NE(entryPanel, nullptr);
    }

    void TearDown() override
    {
        form.reset();
    }

    void click(QWidget* w)
    {
        QApplication::processEvents();
        QTest::mouseClick(w, Qt::LeftButton);
    }

    // Add, the ID typed, Tab: the ID check fills the dog in and proposes its height.
    void typeEntry(const QString& id)
    {
        QApplication::setActiveWindow(form.get());   // back from the window a command opened
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        click(entryPanel->button("AddBtn"));
        QWidget* idField = entryPanel->findChild<BoundLineEdit*>("TzEdit1");
        ASSERT_TRUE(idField->hasFocus());
        QTest::keyClicks(idField, id);
        QTest::keyClick(idField, Qt::Key_Tab);
        ASSERT_EQ(state(), State::Insert);
    }

    // Runs the command; a window it opens is closed again, noting that it opened and what
    // the entries held by then.
    void run(const Command& command)
    {
        opened = false;
        // Watched until the command returns: the save before it lets the window repaint.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                stateInWindow = state();
                modal->close();
            }
        });
        QAction* item = form->itemByPath(command.path);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        watch.start();
        item->trigger();
        watch.stop();
    }

    bool idFieldEnabled() { return entryPanel->findChild<BoundLineEdit*>("TzEdit1")->isEnabled(); }

    std::unique_ptr<TMainForm> form;
    TEntryPanel* entryPanel = nullptr;
    bool opened = false;
    State stateInWindow = State::Browse;
};

} // namespace

// The issue's case: an entry typed with its proposed height and a command chosen straight
// away. Each command saves it as Save does (heights, sort height, trial number), before it
// starts.
TEST_F(TypedEntryTest, EachCommandSavesTheTypedEntryAsSaveDoesBeforeItStarts)
{
    const QList<DemoDog> dogs = dogsOfRegularHeight(std::size(kCommands));
    ASSERT_EQ(dogs.size(), qsizetype(std::size(kCommands)));
    int n = 0;
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.path.join(" > ").toStdString());
        const DemoDog& dog = dogs[n++];
        ScriptedDialogs dialogs;
        typeEntry(dog.id());
        ASSERT_TRUE(entryPanel->regularRadio(dog.height)->isChecked()) << "the height proposed";
        if (!command.opensWindow)
            dialogs.expectMessage(kPack, "Cancel");
        run(command);
        EXPECT_EQ(opened, command.opensWindow);
        if (command.opensWindow) {
            EXPECT_EQ(stateInWindow, State::Browse) << "saved before the window opened";
        }
        EXPECT_TRUE(dialogs.allUsed());

        ASSERT_EQ(dmod->TzDbf1.recordCount(), quint32(n));
        xbase::ScanCursor rows = dmod->TzDbf1.scan();
        rows.setCurrentTag({});
        ASSERT_TRUE(rows.go(n));
        EXPECT_EQ(rows.text("mem_dog_id"), dog.id());
        EXPECT_EQ(rows.text("ht_cat"), "R");
        EXPECT_EQ(rows.text("reg_ht").trimmed().toInt(), dog.height);
        EXPECT_EQ(rows.text("srt_ht"), "0");
        EXPECT_EQ(rows.toInt("show_num"), 12);
        EXPECT_EQ(state(), State::Browse);
        EXPECT_FALSE(idFieldEnabled()) << "the ID is not editable after a save";
    }
}

// A save the form refuses keeps every command from starting; the typed entry stays on
// the form, still being added.
TEST_F(TypedEntryTest, ARefusedSaveKeepsEachCommandFromStarting)
{
    const QList<DemoDog> dogs = dogsOfRegularHeight(1);
    ASSERT_EQ(dogs.size(), 1);
    ScriptedDialogs dialogs;
    typeEntry(dogs[0].id());
    // Double-clicking a regular height clears them all: Save refuses an entry without one.
    QRadioButton* height = entryPanel->regularRadio(dogs[0].height);
    QTest::mouseDClick(height, Qt::LeftButton);
    ASSERT_FALSE(height->isChecked());

    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.path.join(" > ").toStdString());
        dialogs.expectMessage(entry::text::noRegularHeight());
        run(command);
        EXPECT_FALSE(opened);
        EXPECT_TRUE(dialogs.allUsed()) << "the form's own message, and no pack question";
        EXPECT_EQ(state(), State::Insert);
        EXPECT_EQ(dmod->TzDbf1.recordCount(), 0u);
        EXPECT_EQ(field("mem_dog_id"), dogs[0].id());
        EXPECT_TRUE(idFieldEnabled());
    }
}
