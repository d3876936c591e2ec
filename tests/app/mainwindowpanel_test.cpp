#include "app/mainform.h"
#include "entries/form/entryfixture.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using EntryPanelTest = EntryFixture;

// Not run by default: writes a picture of the main window with a two-day trial open.
//   app_tests --gtest_also_run_disabled_tests --gtest_filter='*Picture*'  (ENTRY_PICTURE=file.png)
TEST_F(EntryPanelTest, DISABLED_PictureOfTheMainWindowWithATwoDayTrial)
{
    openTwoDayTrial();
    panel.reset();
    addRecord({{"mem_dog_id", "01234-02"}, {"call_name", "Zip"}, {"breed", "Border Collie"}, {"first", "Ann"},
               {"last", "Abbott"}, {"address", "12 Elm Street"}, {"city", "Salem"}, {"state", "OR"}, {"zip", "97301"},
               {"country", "USA"}, {"phone", "503-555-0101"}, {"email", "ann@example.org"}, {"armband", "  2001"},
               {"gatekey", "A1"}, {"reg_ht", "24"}, {"ht_cat", "V"}, {"vet_ht", "20"}, {"srt_ht", "1"},
               {"pcard", "22"}, {"bdate", "03/14/1999"}, {"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_std_lev", "3"},
               {"d1_jump_1", "T"}, {"d1_jump_lv", "3"}, {"d1_clrs_3", "T"}, {"notes", "Needs ring 2 first"}});
    TMainForm form(dmod.get());
    form.resize(800, 600);
    dmod->Trial().open(12, entriesPath, "06/05/2004");
    form.show();
    QApplication::processEvents();
    const QString file = qEnvironmentVariable("ENTRY_PICTURE", QStringLiteral("entrypanel.png"));
    EXPECT_TRUE(form.grab().save(file));
}

// With a trial open, Alt+F was taken by the panel's Find as well as the File menu, so
// neither worked. Every letter of the main window is taken once, and Alt+F opens File.
TEST_F(EntryPanelTest, EveryAcceleratorOfTheMainWindowIsUnique)
{
    openTwoDayTrial();
    panel.reset();
    TMainForm form(dmod.get());
    form.resize(800, 600);
    dmod->Trial().open(12, entriesPath, "06/05/2004");
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    const QStringList clashes = acceleratorClashes(&form);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join('\n').toStdString();
    // The level buttons of the class pages are still reached only by the mouse (open point).
    QStringList unreachable = unreachableButtons(&form);
    unreachable.removeIf([](const QString& b) { return b.startsWith("QToolButton SpeedButton"); });
    EXPECT_TRUE(unreachable.isEmpty()) << unreachable.join('\n').toStdString();

    QMenu* file = form.menuBar()->actions().constFirst()->menu();
    ASSERT_TRUE(file);
    int finds = 0;
    QObject::connect(form.findChild<QToolButton*>("FindBtn"), &QToolButton::clicked, [&] { ++finds; });
    QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(finds, 0);
    file->close();
}
