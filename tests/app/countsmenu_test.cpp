/*
 * Checks that the two counts items under Reports are provided by the form and, when no level
 * groupings are defined, refuse with a Missing Data message.
 */
#include "app/mainform.h"
#include "entries/form/entryfixture.h"
#include "support/scripteddialogs.h"

#include <QAction>

#include <gtest/gtest.h>

using CountsMenuTest = EntryFixture;

TEST_F(CountsMenuTest, TheCountsItemsAreHandedOverAndRefuseWithoutLevelGroupings)
{
    TMainForm form(dmod.get());
    openTwoDayTrial();
    dmod->Trial().open(12, entriesPath, QStringLiteral("06/05/2004"));
    ScriptedDialogs dialogs;
    for (const char* item : {"Class Counts per Day", "Official AGX Report (counts)"}) {
        QAction* action = form.itemByPath({"Reports", QString::fromLatin1(item)});
        ASSERT_TRUE(action) << item;
        EXPECT_TRUE(form.isProvided(action)) << item;
        // Each action is enabled by hand so that the refusal message, not a disabled item, is what
        // gets tested.
        action->setEnabled(true);
        dialogs.expectMessage("You must Define the Level Groupings first");
        action->trigger();
        EXPECT_TRUE(dialogs.allUsed()) << item;
        EXPECT_EQ(dialogs.messages().last().title, "Missing Data");
    }
}
