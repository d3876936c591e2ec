/*
 * Checks that CurrentTrial emits opened and closed once per real change: closing with nothing open
 * is silent, and opening another trial first closes the current one. While open, it derives the
 * number text zero-padded to five, the show-dates key right-aligned in five, and the date key as
 * month, day and year digits. Closing clears every one of them.
 */
#include "data/currenttrial.h"

#include "data/trials.h"
#include "platform/system/programfolders.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

TEST(CurrentTrial, OpenAndCloseSayEverythingAboutTheTrialOnce)
{
    TempFolder dir;
    const ProgramFolders folders(dir.path());
    CurrentTrial trial(folders);
    int opened = 0;
    int closed = 0;
    QObject::connect(&trial, &CurrentTrial::opened, [&] { ++opened; });
    QObject::connect(&trial, &CurrentTrial::closed, [&] { ++closed; });

    EXPECT_FALSE(trial.isOpen());
    trial.close();
    EXPECT_EQ(closed, 0) << "nothing was open";

    trial.open(12, "shows/Show-00012-06-05-2004.dbf", "06/05/2004");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(trial.isOpen());
    EXPECT_EQ(trial.number(), 12);
    EXPECT_EQ(trial.numberText(), "00012");
    EXPECT_EQ(trial.showDatesKey(), "   12");
    EXPECT_EQ(trial.folder(), data::TrialFolder(folders, 12));
    EXPECT_EQ(trial.entriesPath(), "shows/Show-00012-06-05-2004.dbf");
    EXPECT_EQ(trial.firstDateText(), "06/05/2004");
    EXPECT_EQ(trial.firstDate(), QDate(2004, 6, 5));
    EXPECT_EQ(trial.dateKey(), "06052004");

    // Another trial closes the first one before it opens.
    trial.open(13, "shows/Show-00013-07-04-2005.dbf", "07/04/2005");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(trial.dateKey(), "07042005");

    trial.close();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(trial.isOpen());
    EXPECT_EQ(trial.number(), 0);
    EXPECT_EQ(trial.entriesPath(), "");
    EXPECT_EQ(trial.folder(), "");
    EXPECT_EQ(trial.dateKey(), "");
}
