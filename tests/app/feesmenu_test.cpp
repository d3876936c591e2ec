/*
 * Checks that the two fee items under Tasks are provided by the main form and each opens its own
 * modal window. The window is identified by object name. A two-day trial for show 12 is opened and
 * the fee schedule table's folder is created before the items are triggered.
 */
#include "app/mainform.h"
#include "data/tables.h"
#include "entries/form/entryfixture.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

using FeesMenuTest = EntryFixture;

TEST_F(FeesMenuTest, TheFeeItemsAreHandedOverAndOpenTheirWindows)
{
    TMainForm form(dmod.get());
    openTwoDayTrial();
    dmod->Trial().open(12, entriesPath, QStringLiteral("06/05/2004"));
    // Only the folder of the fee schedule table path for show 00012 is created here.
    QDir().mkpath(QFileInfo(dmod->TablePath(data::TableId::FeeSched, QStringLiteral("00012"))).path());
    ScriptedDialogs dialogs;
    const std::pair<const char*, const char*> items[] = {{"Fees and Payments", "TFeesForm"},
                                                         {"Entry Fees Set-up", "TEntryFeesForm"}};
    for (const auto& [item, window] : items) {
        QAction* action = form.itemByPath({"Tasks", QString::fromLatin1(item)});
        ASSERT_TRUE(action) << item;
        EXPECT_TRUE(form.isProvided(action)) << item;
        // The action is enabled by hand, so the test checks which window opens, not when the item
        // becomes enabled.
        action->setEnabled(true);
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // The modal window's object name is what identifies it.
                opened = modal->objectName();
                modal->close();
            }
        });
        action->trigger();
        EXPECT_EQ(opened, QString::fromLatin1(window)) << item;
    }
}
