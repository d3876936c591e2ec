#include "app/mainform.h"
#include "entries/form/entryfixture.h"
#include "print/catalogchecks.h"

#include <gtest/gtest.h>

using ResultsMenuTest = EntryFixture;

// The Tasks item runs the results command, which checks the trial before its window opens.
TEST_F(ResultsMenuTest, ShowResultsDataEntryIsHandedToTheResultsCommand)
{
    openTwoDayTrial();
    dmod->Trial().open(12, entriesPath, QStringLiteral("06/05/2004"));
    addRecord({{"mem_dog_id", "00001-01"}, {"call_name", "Ace"}});
    TMainForm form(dmod.get());
    form.setTrialOpenState();
    QAction* action = form.itemByPath({"Tasks", "Show Results Data Entry"});
    ASSERT_TRUE(action);
    EXPECT_TRUE(form.isProvided(action));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(print::kArmbandsMissing);
    action->trigger();
    EXPECT_TRUE(dialogs.allUsed());
}
