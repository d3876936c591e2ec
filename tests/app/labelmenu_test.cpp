/*
 * Checks that each Labels menu item has the expected object name and is provided by the main form.
 * It also checks that the judges form offers an enabled mailing-labels action once the judges
 * table is open.
 */
#include "app/mainform.h"
#include "entries/form/entryfixture.h"
#include "setup/judgeform.h"

#include <QAction>

#include <gtest/gtest.h>

using LabelMenuTest = EntryFixture;

TEST_F(LabelMenuTest, LabelSheetItemsAndTheJudgesMailingLabelsAreHandedOver)
{
    TMainForm form(dmod.get());
    const std::pair<const char*, const char*> items[] = {
        {"Exhibitor Address Labels", "ExhibitorAddressLabels1"}, {"Armband Labels", "ArmbandLabels1"},
        {"Checkin Envelope Labels", "CheckinEnvelopeLabels1"},   {"Return Address Labels", "ReturnAddressLabels1"},
        {"Label Printer Calibration", "LabelPrinterCalibration1"}};
    for (const auto& [caption, name] : items) {
        QAction* action = form.itemByPath({"Labels", caption});
        ASSERT_TRUE(action) << caption;
        EXPECT_EQ(action->objectName(), name);
        EXPECT_TRUE(form.isProvided(action)) << caption;
    }
    // The judges table is opened before the judges form is built on the data module.
    dmod->OpenJudges();
    Tjudgeform judges(*dmod);
    EXPECT_TRUE(judges.mailingLabelsAction()->isEnabled());
}
