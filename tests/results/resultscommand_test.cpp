/*
 * Checks that the results command, given a dog with an empty armband, shows the missing-armbands
 * message under the missing-data title and never calls its open callback.
 */
#include "resultsfixture.h"

#include "data/trialchecks.h"
#include "print/catalogchecks.h"
#include "results/resultscommand.h"
#include "support/scripteddialogs.h"

TEST_F(ResultsTest, TheCommandStopsAtAMissingArmbandBeforeOpeningTheWindow)
{
    ScriptedDialogs dialogs;
    addDog("00001-01", "Ace", "", "1");
    dialogs.expectMessage(print::kArmbandsMissing);
    bool opened = false;
    results::ShowResultsDataEntryClick(dmod, [&] { opened = true; });
    EXPECT_FALSE(opened);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(dialogs.messages().last().title, data::kMissingData);
}
