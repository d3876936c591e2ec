/*
 * Checks that each fee report action on the main form is provided and enabled once a trial is
 * open. Each one must open a modal ReportPreview titled with the report's name. The fixture adds a
 * two-day show-dates row for show 12, creates that show's trial folder and opens trial 12. Only
 * after that does it put the form in the trial-open state.
 */
#include "app/mainform.h"
#include "data/trials.h"
#include "entries/form/entrybrowsefixture.h"
#include "platform/printing/reportpreview.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FeeReportMenuTest : public EntryBrowseFixture
{
protected:
    FeeReportMenuTest() : form(dmod.get())
    {
        dmod->OpenShowDates();
        dmod->ShowDates.append();
        dmod->ShowDates.setText("show_num", "12");
        dmod->ShowDates.setText("num_days", "2");
        dmod->ShowDates.setText("show_date", "06/05/2004");
        // The new show-dates row must post before the trial is opened from it.
        EXPECT_TRUE(dmod->ShowDates.post());
        QDir().mkpath(data::TrialFolder(*folders, 12));   // where the fee tables are made
        dmod->Trial().open(12, entriesPath, QStringLiteral("06/05/2004"));
        form.setTrialOpenState();
    }

    TMainForm form;
};

} // namespace

TEST_F(FeeReportMenuTest, EachFeesReportOpensInThePreview)
{
    ScriptedDialogs dialogs;
    const std::pair<const char*, const char*> items[] = {
        {"FeesSummary1", "Fees Summary"}, {"BalancesDue1", "Balances Due"}, {"PaymentsJournal1", "Payments Journal"}};
    for (const auto& [name, title] : items) {
        QAction* action = form.item(QString::fromLatin1(name));
        ASSERT_TRUE(action) << name;
        EXPECT_TRUE(form.isProvided(action)) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
        QString shown;
        // The timer records the preview's title and closes it. If the modal window is not a
        // ReportPreview, shown stays empty and the title check fails.
        QTimer::singleShot(0, [&] {
            if (auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
                shown = preview->windowTitle();
                preview->close();
            }
        });
        action->trigger();
        EXPECT_EQ(shown, QLatin1String(title)) << name;
    }
}
