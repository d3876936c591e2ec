/*
 * Checks that each Print Scribe Sheets item under Reports and each Scribe Sheet Labels item under
 * Labels exists at its caption path and has a command provided for it. Only isProvided is checked,
 * not whether the items are enabled, so no trial is opened. ASSERT ends the test at the first
 * missing item, before isProvided could be given a null action.
 */
#include "app/mainform.h"
#include "entries/form/entryfixture.h"

#include <gtest/gtest.h>

using ScribeMenuTest = EntryFixture;

TEST_F(ScribeMenuTest, ScribeSheetAndLabelItemsAreHandedOver)
{
    TMainForm form(dmod.get());
    const QStringList sheets{"By Level Groupings", "For Current Dog Only", "Day Of Show Labels - All Classes",
                             "Day Of Show for Current Dog Only", "Blank Forms By Class"};
    for (const QString& item : sheets) {
        QAction* action = form.itemByPath({"Reports", "Print Scribe Sheets", item});
        ASSERT_TRUE(action) << item.toStdString();
        EXPECT_TRUE(form.isProvided(action)) << item.toStdString();
    }
    const QStringList labels{"By Level Groupings", "By Individual Levels", "Day Of Show Labels - All Classes",
                             "Day Of Show for Current Dog Only"};
    for (const QString& item : labels) {
        QAction* action = form.itemByPath({"Labels", "Scribe Sheet Labels", item});
        ASSERT_TRUE(action) << item.toStdString();
        EXPECT_TRUE(form.isProvided(action)) << item.toStdString();
    }
}
