/*
 * Checks what happens to typed Results rows when the stored club ID changes after the results
 * files were opened. The test runs twice, once answering the rename question yes and once no. Each
 * pass deletes the trial's Results and SCTInfo files, reopens them under OLD1, types a time,
 * switches the stored ID to NEW2, then calls openResultsFiles with callbacks that record each
 * question. Either way the reopened file carries NEW2, but only renaming brings the typed time
 * across.
 */
#include "resultsfixture.h"

#include "data/clubfiles.h"
#include "results/resultsfiles.h"

TEST_F(ResultsTest, ResultsTypedBeforeAClubIdChangeAreOfferedForRenameAndLoadUnderTheNewId)
{
    for (const bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "rename" : "leave");
        dmod.Results.close();
        dmod.SCTInfo.close();
        QDir trialDir(data::TrialFolder(folders, kTrial));
        // Removing the files left by the previous pass makes each pass start from files created
        // under OLD1 alone.
        for (const QString& file : trialDir.entryList({"*Results*", "*SCTInfo*"}, QDir::Files))
            trialDir.remove(file);
        setClubId("OLD1");
        dmod.ForgetClubID();
        dmod.OpenResults(kTrialText);
        dmod.OpenSCTInfo(kTrialText);
        // Empties the entry table so Ace is the only entrant loaded into group 12.
        dmod.TzDbf1.zap();
        addDog("00001-01", "Ace", "101", "1");
        load(group12());
        type("00001-01", {{"time", " 41.00"}});

        setClubId("NEW2");   // the program keeps the ID it read at start
        QStringList asked;
        const data::ClubRenameAsk ask{[&](const QString& q) {
                                          asked << q;
                                          return rename;
                                      },
                                      [](const QString& w) { ADD_FAILURE() << qPrintable(w); }};
        results::openResultsFiles(dmod, ask);
        // Renaming moves every file of the trial; left alone, the course times are asked about too.
        EXPECT_EQ(asked.size(), rename ? 1 : 2);
        EXPECT_TRUE(dmod.Results.path().contains("NEW2"));
        EXPECT_EQ(dmod.Results.recordCount(), rename ? 1u : 0u);

        load(group12());
        ASSERT_TRUE(goToDog("00001-01"));
        EXPECT_EQ(dmod.Results.trimmed("club_code"), "NEW2");
        EXPECT_EQ(dmod.Results.trimmed("time"), rename ? "41.00" : "");
    }
}
