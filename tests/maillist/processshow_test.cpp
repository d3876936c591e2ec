/*
 * Checks the record helpers behind mailing-list processing and the processShow flow that copies a
 * trial's entrants into Mail. processShow first asks whether to use the current show. Yes uses the
 * open entries table, No opens a file dialog, and a show already processed brings a second
 * question before anything changes. A successful run adds the trial number to each entrant's
 * last-show list, creates people not yet in Mail and ends with All Done!. Results are compared
 * through people(), one first|last|lastshow|address|email string per Mail record.
 */
#include "maillist/mailfixture.h"
#include "maillist/mailrecords.h"
#include "maillist/processshow.h"
#include "support/scripteddialogs.h"

#include <QFile>

using namespace maillist;

TEST(MailRecords, TrialNumbersAndNames)
{
    // Trailing spaces are dropped before the new number is joined with a comma. A blank list
    // becomes the number alone.
    EXPECT_EQ(withTrialAdded("7, 9      ", 12), "7, 9, 12");
    EXPECT_EQ(withTrialAdded("   ", 12), "12");
    // Whole numbers leave from the front, never part of one.
    EXPECT_EQ(fitTrialNumbers("101, 102, 103, 104, 105, 106, 107"), "102, 103, 104, 105, 106, 107");
    EXPECT_EQ(fitTrialNumbers("7, 9, 12"), "7, 9, 12");
    // The key is the last name cut to 20 characters and upper-cased, followed by the trimmed,
    // upper-cased first name.
    EXPECT_EQ(nameKey("Ann ", "Fitzgerald-Hughesson-West"), "FITZGERALD-HUGHESSONANN");
    EXPECT_EQ(nameKey("Ann", "Lee  "), "LEEANN");
    // Blank values, spaces and Unknown in any case, even padded, all count as missing.
    for (const char* missing : {"", "   ", "Unknown", "UNKNOWN", " unknown "})
        EXPECT_TRUE(isMissingEmail(missing)) << missing;
    EXPECT_FALSE(isMissingEmail("a@b.org"));
}

// Uses the same dialog set-up as the window tests. expectCurrent queues the answer to the first
// question processShow asks.
class ProcessShowTest : public MailTest
{
protected:
    ScriptedDialogs dialogs;
    void SetUp() override { Dialogs::setCurrent(&dialogs); }
    void TearDown() override
    {
        Dialogs::setCurrent(nullptr);
        EXPECT_TRUE(dialogs.allUsed());
    }
    void expectCurrent(const QString& answer) { dialogs.expectMessage("Process the current show?", answer); }
};

TEST_F(ProcessShowTest, AddsTheTrialAndRefreshesTheAddress)
{
    person("Ann", "Lee", {{"lastshow", "7, 9"}, {"address", "Old Road 1"}});
    entry("Ann", "Lee", {{"address", "New Street 5"}, {"email", "ann@lee.org"}});
    expectCurrent("Yes");
    dialogs.expectMessage("All Done!");
    EXPECT_TRUE(processShow(dmod, defs));
    // The entry's address and email replace the stored ones, and 12 joins the list.
    EXPECT_EQ(people(), QStringList{"Ann|Lee|7, 9, 12|New Street 5|ann@lee.org"});
    EXPECT_EQ(lastShowProcessed(defs), "12");
}

TEST_F(ProcessShowTest, AnOwnerOfThreeDogsIsTakenOnceAndTheMainWindowStays)
{
    // Ann Lee enters three dogs, so three entries share her name, yet she must gain 12 only once.
    entry("Bob", "Ash", {{"armband", "100"}});
    entry("Ann", "Lee", {{"armband", "101"}});
    entry("Cy", "Moe", {{"armband", "102"}});
    entry("Ann", "Lee", {{"armband", "103"}});
    entry("Ann", "Lee", {{"armband", "104"}});
    person("Ann", "Lee", {{"lastshow", "9"}});
    // Leaves the entries table on its ARMBAND index at record 3 to check that processing restores
    // both.
    dmod.TzDbf1.setCurrentTag("ARMBAND");
    dmod.TzDbf1.go(3);
    expectCurrent("Yes");
    dialogs.expectMessage("All Done!");
    ASSERT_TRUE(processShow(dmod, defs));
    EXPECT_EQ(people(), (QStringList{"Bob|Ash|12||", "Ann|Lee|9, 12||", "Cy|Moe|12||"}));
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "ARMBAND");
    EXPECT_EQ(dmod.TzDbf1.recNo(), 3u);
}

TEST_F(ProcessShowTest, ALongListIsOfferedForShortening)
{
    struct Case
    {
        std::optional<QString> answer;
        QString stored;
    };
    // An answer typed at the prompt is stored as given. With no answer, the whole list is kept
    // with 12 appended.
    for (const Case& c : {Case{QString("10, 11, 12"), "10, 11, 12"},
                          Case{std::nullopt, "101, 102, 103, 104, 105, 12"}}) {
        // Both tables are emptied so that each case starts alone.
        dmod.Mail.zap();
        dmod.TzDbf1.zap();
        person("Ann", "Lee", {{"lastshow", "101, 102, 103, 104, 105"}});
        entry("Ann", "Lee");
        // Resetting LastShow to 0 keeps the second case from being asked about a repeat of trial
        // 12.
        defs.ini().writeString("LastShow", "LastShow", "0");
        expectCurrent("Yes");
        dialogs.expectInput("Crunch Last Show Field", c.answer);
        dialogs.expectMessage("All Done!");
        ASSERT_TRUE(processShow(dmod, defs));
        EXPECT_EQ(people(), QStringList{"Ann|Lee|" + c.stored + "||"});
    }
}

TEST_F(ProcessShowTest, TheSameTrialTwiceAfterYes)
{
    person("Ann", "Lee", {{"lastshow", "7"}});
    entry("Ann", "Lee");
    expectCurrent("Yes");
    dialogs.expectMessage("All Done!");
    ASSERT_TRUE(processShow(dmod, defs));
    expectCurrent("Yes");
    // A repeat asks a second question. Yes adds 12 again, and the list ends up holding it twice.
    dialogs.expectMessage("That show has already been processed.;; Do you really want to process it again?", "Yes");
    dialogs.expectMessage("All Done!");
    ASSERT_TRUE(processShow(dmod, defs));
    EXPECT_EQ(people(), QStringList{"Ann|Lee|7, 12, 12||"});
    // No to the question changes nothing.
    expectCurrent("Yes");
    dialogs.expectMessage("That show has already been processed.;; Do you really want to process it again?", "No");
    // No returns false and leaves the record untouched.
    EXPECT_FALSE(processShow(dmod, defs));
    EXPECT_EQ(people(), QStringList{"Ann|Lee|7, 12, 12||"});
}

TEST_F(ProcessShowTest, NoThenCancelOrNoLeavesTheOpenTrialAlone)
{
    entry("Ann", "Lee");
    entry("Bob", "Ash");
    dmod.TzDbf1.go(2);
    const QString path = dmod.TzDbf1.path();

    expectCurrent("No");
    // Answering No to the current show opens a file dialog. Cancelling it returns false and leaves
    // the open entries table on the same file and record.
    dialogs.expectOpenFile(std::nullopt);
    EXPECT_FALSE(processShow(dmod, defs));
    EXPECT_EQ(dmod.TzDbf1.path(), path);
    EXPECT_EQ(dmod.TzDbf1.recNo(), 2u);

    // Another trial's file, already processed: No.
    const QString other = folders.shows() + "/Show-00003-01-02-2004.dbf";
    dmod.Show.copyStructure(other);
    defs.ini().writeString("LastShow", "LastShow", "5");
    expectCurrent("No");
    dialogs.expectOpenFile(other);
    // With a last show of 5, the chosen file counts as already processed. No leaves Mail empty and
    // the open trial unchanged.
    dialogs.expectMessage("That show has already been processed.;; Do you really want to process it again?", "No");
    EXPECT_FALSE(processShow(dmod, defs));
    EXPECT_EQ(dmod.TzDbf1.path(), path);
    EXPECT_EQ(dmod.TzDbf1.recNo(), 2u);
    EXPECT_TRUE(people().isEmpty());
    EXPECT_EQ(dmod.Trial().number(), kTrial);
}

TEST_F(ProcessShowTest, ChoosingTheOpenTrialsOwnFileIsYes)
{
    entry("Ann", "Lee");
    expectCurrent("No");
    // Picking the open trial's own file is treated as Yes: no repeat question is asked and the
    // table stays open.
    dialogs.expectOpenFile(dmod.TzDbf1.path());
    dialogs.expectMessage("All Done!");
    ASSERT_TRUE(processShow(dmod, defs));
    EXPECT_EQ(people(), QStringList{"Ann|Lee|12||"});
    EXPECT_TRUE(dmod.TzDbf1.isOpen());
}

TEST_F(ProcessShowTest, ALongLastNameIsFoundAgainCut)
{
    entry("Ann", "Fitzgerald-Hughesson-W");   // 22 characters; Mail keeps 20
    for (int i = 0; i < 2; ++i) {
        expectCurrent("Yes");
        if (i == 1)
            dialogs.expectMessage("That show has already been processed.;; Do you really want to process it again?",
                                  "Yes");
        dialogs.expectMessage("All Done!");
        ASSERT_TRUE(processShow(dmod, defs));
    }
    // The second run finds the person under the 20-character cut name, so 12 is added again
    // instead of a new row being created.
    EXPECT_EQ(people(), QStringList{"Ann|Fitzgerald-Hughesson|12, 12||"});
}

TEST_F(ProcessShowTest, AnotherFileSkipsDeletedEntriesAndTakesItsNumberFromTheName)
{
    const QString other = folders.shows() + "/Show-00003-01-02-2004.dbf";
    dmod.Show.copyStructure(other);
    {
        xbase::Table t;
        dmod.OpenEntriesFile(t, other);
        // A show_num of 0 gives no number, so the trial number is taken from the file name, here
        // 3.
        appendRow(t, {{"first", "Ann"}, {"last", "Lee"}, {"show_num", "0"}});
        // The trailing true stores this row as deleted, so it must not reach Mail.
        appendRow(t, {{"first", "Del"}, {"last", "Gone"}, {"show_num", "0"}}, true);
        t.close();
    }
    expectCurrent("No");
    dialogs.expectOpenFile(other);
    dialogs.expectMessage("All Done!");
    ASSERT_TRUE(processShow(dmod, defs));
    EXPECT_EQ(people(), QStringList{"Ann|Lee|3||"});
    EXPECT_EQ(lastShowProcessed(defs), "3");
    // Afterwards the entries table is back on the open trial's own file.
    EXPECT_EQ(dmod.TzDbf1.path(), dmod.Trial().entriesPath());

    // A file whose name and records tell no number.
    const QString nameless = folders.shows() + "/entries.dbf";
    dmod.Show.copyStructure(nameless);
    expectCurrent("No");
    dialogs.expectOpenFile(nameless);
    // Neither the name nor the records give a number, so processing stops with this message.
    dialogs.expectMessage("Cannot tell which trial this file belongs to");
    EXPECT_FALSE(processShow(dmod, defs));
}

TEST_F(MailTest, DeletedCount)
{
    // person returns the record number, which go uses below.
    const quint32 a = person("A", "One");
    person("B", "Two");
    dmod.Mail.go(a);
    dmod.Mail.setDeleted(true);
    dmod.Mail.go(2);
    dmod.Mail.setDeleted(true);
    // Deleting two records and then undeleting one shows that the count follows the flags as they
    // stand.
    EXPECT_EQ(deletedCount(dmod.Mail), 2);
    dmod.Mail.go(a);
    dmod.Mail.setDeleted(false);
    EXPECT_EQ(deletedCount(dmod.Mail), 1);
}
