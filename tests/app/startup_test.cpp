/*
 * Checks start-up outside the main window's own menus. createDataModule makes the program's
 * folders and opens its tables, and reportMissingAgxTables names all absent agxdata tables in one
 * message. The Tools item then copies those tables in from a folder the user chooses and opens
 * them. Each test works in its own temporary folder and sets the current program folders wherever
 * later code reads them from there.
 */
#include "app/mainform.h"
#include "app/startup.h"
#include "data/agxfiles.h"
#include "data/demo/demodata.h"
#include "data/dmod.h"
#include "platform/system/programfolders.h"
#include "platform/ui/dialogs.h"
#include "support/qtprinters.h"
#include "support/scripteddialogs.h"
#include "support/demofolder.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <QFile>

#include <gtest/gtest.h>

TEST(StartUp, AFolderThatCannotBeCreatedIsReportedAndTheTablesAreLeftClosed)
{
    TempFolder t;
    // A plain file named indexs stands where that folder must be created, so creating that one
    // folder fails.
    QFile blocker(t.file("indexs")); // a file where the folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ProgramFolders folders(t.path());

    ScriptedDialogs dialogs;
    // The failing folder is named with a trailing separator; the shows and userdata folders are
    // still created, as the checks below confirm.
    dialogs.expectMessage("Cannot create " + t.path() + "/indexs/");
    const std::unique_ptr<TDmod> dmod = createDataModule(folders);
    ASSERT_NE(dmod, nullptr);
    // After the failure the tables stay closed, including ones that do not live in indexs.
    EXPECT_FALSE(dmod->Members.isOpen());
    EXPECT_FALSE(dmod->ShowDates.isOpen());
    EXPECT_TRUE(QDir(t.file("shows")).exists());
    EXPECT_TRUE(QDir(t.file("userdata")).exists());
}

TEST(StartUp, WithoutAgxTablesOneMessageNamesThemAndEverythingElseOpens)
{
    TempFolder t;
    const ProgramFolders folders(t.path());
    writeProgramFolder(folders);
    // An empty agxdata folder stands for an install without those tables.
    QDir().mkpath(folders.agxdata());   // installed empty
    ProgramFolders::setCurrent(folders);

    // No message is expected yet: the missing tables are only left closed here, and the report
    // comes from a separate call.
    ScriptedDialogs dialogs;   // the data module itself shows nothing
    const std::unique_ptr<TDmod> dmod = createDataModule(folders);
    EXPECT_FALSE(dmod->Members.isOpen());
    EXPECT_FALSE(dmod->DogMaster.isOpen());
    EXPECT_TRUE(dmod->ShowDates.isOpen());
    EXPECT_TRUE(dmod->Judges.isOpen());
    EXPECT_TRUE(dmod->Show.isOpen());
    EXPECT_TRUE(dmod->MyMembers.isOpen());

    // Both missing tables are named in one message, with ';' between its lines, and the folder is
    // shown with native separators.
    dialogs.expectMessageContaining("Missing: sxMembers.dbf, sxdogmast2.dbf;They go in the folder "
                                    + QDir::toNativeSeparators(folders.agxdata()));
    reportMissingAgxTables(folders);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(dialogs.messages().at(0).title, "AGX Files Missing");
    EXPECT_EQ(dialogs.messages().at(0).icon, MessageIcon::Exclamation);
}

// With VELMORA_SHOTS set to a folder, the message is drawn there as PNG for a look by eye.
TEST(StartUp, PictureOfTheMissingAgxTablesMessage)
{
    const QString shots = qEnvironmentVariable("VELMORA_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "VELMORA_SHOTS not set";
    TempFolder t;
    const ProgramFolders folders(t.path());
    writeProgramFolder(folders);
    QtDialogs real;
    Dialogs::setCurrent(&real);
    bool drawn = false;
    // The message box is modal and blocks the report call, so a timer grabs it from inside its
    // event loop and closes it, which lets the call return.
    QTimer::singleShot(100, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            drawn = box->grab().save(QDir(shots).filePath("agxmissing.png"));
            box->close();
        }
    });
    reportMissingAgxTables(folders);
    // Reset after the real dialogs so later tests do not reach the real implementation.
    Dialogs::setCurrent(nullptr);
    EXPECT_TRUE(drawn);
}

TEST(StartUp, ToolsUpdateAgxFilesBringsThemInFromAChosenFolder)
{
    TempFolder t;
    const ProgramFolders folders(t.path());
    writeProgramFolder(folders);
    QDir().mkpath(folders.agxdata());
    // AGX's download, as the demo generator writes it, in a folder of its own.
    TempFolder download;
    const ProgramFolders downloaded(download.path());
    data::SeedReport report;
    // The demo writer puts the tables into the download folder's own agxdata folder, which is the
    // folder the chosen-folder answer points at.
    data::writeDemoAgxData(downloaded, {.members = 20, .dogs = 30, .judges = 3, .clubs = 3}, report);
    ProgramFolders::setCurrent(folders);

    const std::unique_ptr<TDmod> dmod = createDataModule(folders);
    // Nothing has been installed yet, so the tables start closed, and the update must open them
    // itself.
    ASSERT_FALSE(dmod->Members.isOpen());
    TMainForm form(dmod.get());
    ScriptedDialogs dialogs;
    dialogs.expectFolder(downloaded.agxdata());
    // The message lists every table copied, in the order it copies them.
    dialogs.expectMessageContaining("AGX files updated: sxMembers.dbf, sxdogmast2.dbf, sjudges.dbf, sclubs.dbf, breeds.dbf");
    QAction* update = form.itemByPath({"Tools", "Update AGX Files..."});
    ASSERT_TRUE(update && update->isEnabled());
    update->trigger();
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(dmod->Members.isOpen());
    EXPECT_TRUE(dmod->DogMaster.isOpen());
    // The record count matches the 20 members the demo writer was asked for.
    EXPECT_EQ(dmod->Members.recordCount(), 20u);
    EXPECT_FALSE(dmod->MaxMemberID.isEmpty());
    EXPECT_TRUE(data::missingAgxTables(folders).isEmpty());
}
