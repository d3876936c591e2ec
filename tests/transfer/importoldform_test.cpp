/*
 * Drives the import window the way a user would, by clicking its buttons and reading its labels,
 * while scripted dialogs answer every folder, file and message prompt. The fixture sets up an
 * empty program folder whose ShowDates already holds trials 3, 7 and 12, next to an old
 * installation holding trial 7. Choosing that trial therefore always triggers the taken-number
 * question. Each expected dialog answer is queued before the click that raises it. After the
 * steps, the tests check button states, label texts and what was or was not written to disk.
 */
#include "backupfixture.h"
#include "data/catalogfixture.h"
#include "oldinstallation.h"
#include "platform/system/fileops.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"
#include "transfer/importoldform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Date of old trial 7. It is used both for the old ShowDates row and the entries file name, and
// later to locate the renumbered entries file.
constexpr char kDate[] = "06/15/2007";

struct ImportWindowTest : ::testing::Test
{
    // Folders are made current before ShowDates is opened, so the table opens inside the temporary
    // program. With 3, 7 and 12 present, NewNumber gives 13: one past the highest number, 12, not
    // the first free number after 7.
    ImportWindowTest()
    {
        ProgramFolders::setCurrent(program.folders);
        program.dmod.OpenShowDates();
        old.addShowDate(7, kDate);
        for (int n : {3, 7, 12})
            appendRow(
                program.dmod.ShowDates,
                {{"show_num", QString::number(n)}, {"num_days", "1"}, {"show_date", "01/01/2007"}});
        // Record length 520 selects the older entries layout. The returned path is what the
        // scripted open-file dialog hands back.
        entries = old.addEntries(7, kDate, 520, {{{"last", "Abbott"}}, {{"last", "Baker"}}});
        old.addTrialTables(7);
        old.addMyMember({{"member_id", "11111"}, {"prim_last", "Abbott"}});
        old.addMail({{"last", "Abbott"}, {"first", "Ann"}});
    }

    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A missing widget is reported by its object name and a null pointer is returned.
    template <typename T>
    static T* child(const QWidget& form, const char* name)
    {
        T* w = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The ASSERT returns only from this helper. A disabled button is reported and left unclicked,
    // and the test itself carries on.
    static void click(const QWidget& form, const char* button)
    {
        auto* b = child<QPushButton>(form, button);
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Empty program installation that the window imports into; its dmod is passed to the form.
    EmptyProgram program;
    TempFolder oldDir;
    // Built after oldDir, as member order requires, because its root lies inside that temporary
    // folder.
    OldInstallation old{oldDir.path() + "/Velmora 3.5"};
    // Path of old trial 7's entries file; the open-file dialog returns it.
    QString entries;
};

} // namespace

TEST_F(ImportWindowTest, BrowsingChoosingAndImportingWithClicks)
{
    ScriptedDialogs dialogs;
    // The third argument is where the window first looks for the old installation. A sibling
    // folder that does not exist forces the not-found state.
    TImportOldForm1 form(program.dmod, nullptr, oldDir.path() + "/Velmora 3.5 elsewhere");
    form.show();
    EXPECT_EQ(child<QLabel>(form, "FoundLabel")->text(),
              "Version 3.5 NOT found where expected, namely "
                  + QDir::toNativeSeparators(oldDir.path() + "/Velmora 3.5 elsewhere"));
    // Until a folder is found, neither the show-file choice nor the import can start.
    EXPECT_FALSE(child<QPushButton>(form, "ShowFileButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(form, "ImportButton")->isEnabled());
    EXPECT_TRUE(child<QLabel>(form, "BrowseNote")->isVisible());

    // The folder chooser opens on removable media or the home folder; the user finds it elsewhere.
    dialogs.expectFolder(old.root());
    click(form, "BrowseButton");
    // Exactly one folder request is expected; a second browse prompt would mean the click looped.
    ASSERT_EQ(dialogs.folderRequests().size(), 1);
    EXPECT_EQ(dialogs.folderRequests()[0].title, "Looking for Version 3.5 of Velmora");
    EXPECT_EQ(dialogs.folderRequests()[0].initialFolder, firstRemovableOrHome());
    EXPECT_EQ(child<QLabel>(form, "FoundLabel")->text(),
              "Version 3.5 has been found on this machine in this folder.");
    // After browsing, the edit shows the shows subfolder of the chosen root, in native separators.
    EXPECT_EQ(child<QLineEdit>(form, "FolderEdit")->text(),
              QDir::toNativeSeparators(old.root() + "/shows/"));
    EXPECT_FALSE(child<QLabel>(form, "BrowseNote")->isVisible());

    // Trial 7 is taken here: NewNumber gives 13, and nothing is written yet.
    const QByteArray datesBefore = fileBytes(program.dmod.ShowDates.path());
    // The file answer and then the message answer are queued in the order the single click raises
    // them. NewNumber picks the renumbering branch.
    dialogs.expectOpenFile(entries);
    dialogs.expectMessage("The Show # 7;currently exists in your Show Dates Database;cannot "
                          "convert using that number!",
                          "NewNumber");
    click(form, "ShowFileButton");
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].filter, "Show Databases  (*.dbf)|*.dbf");
    // Compared as QDir objects so that two spellings of the same folder still match.
    EXPECT_EQ(QDir(dialogs.fileRequests()[0].initialFolder), QDir(old.root() + "/Shows"));
    EXPECT_EQ(child<QLabel>(form, "ShowLabel")->text(), "Show # 7 will be converted to # 13");
    EXPECT_TRUE(child<QPushButton>(form, "ImportButton")->isEnabled());
    // Choosing a file only plans the import; ShowDates stays byte-identical until Import is
    // clicked.
    EXPECT_EQ(fileBytes(program.dmod.ShowDates.path()), datesBefore);
    EXPECT_TRUE(child<QLabel>(form, "ResultShowDates")->text().isEmpty());
    QCoreApplication::sendPostedEvents();   // the layout catches up with the hidden note
    // A screenshot always goes into the temporary folder. A second copy is saved only when the
    // sample-output environment variable names a folder.
    form.grab().save(oldDir.path() + "/importoldform.png");
    if (!qEnvironmentVariable("VELMORA_PRINTING_SAMPLES").isEmpty())
        form.grab().save(qEnvironmentVariable("VELMORA_PRINTING_SAMPLES") + "/importoldform.png");

    click(form, "ImportButton");
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(child<QLabel>(form, "ResultShowDates")->text(), "Updated");
    // Two entries, Abbott and Baker, were written into the old file, so two are converted.
    EXPECT_EQ(child<QLabel>(form, "ResultShowFile")->text(), "Records Converted = 2");
    EXPECT_EQ(child<QLabel>(form, "ResultLevelGroups")->text(), "File Copied");
    // The old installation had one member and one address, and the empty program had neither, so
    // nothing counts as already there.
    EXPECT_EQ(child<QLabel>(form, "ResultMyMembers")->text(),
              "Records Added = 1, already there = 0");
    EXPECT_EQ(child<QLabel>(form, "ResultMailDB")->text(), "Records Added = 1, already there = 0");
    EXPECT_FALSE(child<QPushButton>(form, "ImportButton")->isEnabled());
    // Once the import is done, Import is disabled and Cancel is relabelled Close, with & marking
    // its shortcut letter.
    EXPECT_EQ(child<QPushButton>(form, "CancelButton")->text(), "&Close");
    // The new entries file carries the new number 13 but keeps the old trial date.
    EXPECT_TRUE(QFileInfo::exists(data::EntriesPath(program.folders, 13, kDate)));
    if (!qEnvironmentVariable("VELMORA_PRINTING_SAMPLES").isEmpty())
        form.grab().save(qEnvironmentVariable("VELMORA_PRINTING_SAMPLES")
                         + "/importoldform-done.png");
    click(form, "CancelButton");
    EXPECT_FALSE(form.isVisible());
}

// A 526-byte-record file is refused. A valid choice made afterwards, followed by Cancel, must
// leave the program folder as it was apart from the window geometry.
TEST_F(ImportWindowTest, ADamagedFileIsRefusedAndCancelAfterAChoiceWritesNothing)
{
    const QString damaged = old.addEntries(8, kDate, 526, {{{"last", "Abbott"}}});
    // Snapshot taken before the window opens, so anything the window writes shows up in the
    // comparison.
    const auto before = folderState(program.dir.path());
    ScriptedDialogs dialogs;
    TImportOldForm1 form(program.dmod, nullptr, old.root());
    form.show();
    EXPECT_EQ(child<QLabel>(form, "FoundLabel")->text(),
              "Version 3.5 has been found on this machine in this folder.");

    dialogs.expectOpenFile(damaged);
    dialogs.expectMessage("Send this file to Odile to fix");
    // The refusal message is consumed by this click, and Import must stay disabled.
    click(form, "ShowFileButton");
    EXPECT_FALSE(child<QPushButton>(form, "ImportButton")->isEnabled());

    dialogs.expectOpenFile(entries);
    dialogs.expectMessage("The Show # 7;currently exists in your Show Dates Database;cannot "
                          "convert using that number!",
                          "NewNumber");
    click(form, "ShowFileButton");
    EXPECT_TRUE(child<QPushButton>(form, "ImportButton")->isEnabled());
    click(form, "CancelButton");
    EXPECT_TRUE(dialogs.allUsed());
    program.dmod.ShowDates.close();
    auto after = folderState(program.dir.path());
    after.remove("gendefs.ini"); // the window's place on the screen
    auto expected = before;
    expected.remove("gendefs.ini");
    // Keys are compared first so an added or missing file is reported by name before any content
    // difference.
    EXPECT_EQ(after.keys(), expected.keys());
    EXPECT_EQ(after, expected);
}

TEST_F(ImportWindowTest, TheWindowIsSoundByKeyboard)
{
    ScriptedDialogs dialogs;
    TImportOldForm1 form(program.dmod, nullptr, old.root());
    form.show();
    // Waits until the window is shown on screen before the keyboard walk starts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    expectWindowKeysSound(&form);
}
