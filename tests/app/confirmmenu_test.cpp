/*
 * Drives the main form's confirmation-slip menu items and the entry panel's Send button on
 * EntryBrowseFixture's entries. The fixture adds a two-day trial 12 to ShowDates, opens it, and
 * writes the club abbreviation and the secretary's e-mail into the settings. whenModal works on
 * each slip window from a zero-delay timer and then closes it.
 */
#include "app/mainform.h"
#include "entries/form/entrybrowsefixture.h"
#include "entries/form/entrypanel.h"
#include "platform/ui/tablehandlers.h"
#include "print/confirmforms.h"
#include "print/slipforms.h"
#include "support/recordingtransport.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void whenModal(std::function<void(QWidget*)> work)
{
    QTimer::singleShot(0, [work = std::move(work)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        work(modal);
        // Closing the window ends its exec(), so the trigger that opened it can return.
        modal->close();
    });
}

} // namespace

class ConfirmMenuTest : public EntryBrowseFixture
{
protected:
    // The fixture base is built before form. setTrialOpenState follows the trial's open so that
    // the menu items are enabled.
    ConfirmMenuTest() : form(dmod.get())
    {
        dmod->OpenShowDates();
        dmod->ShowDates.append();
        dmod->ShowDates.setText("show_num", "12");
        dmod->ShowDates.setText("num_days", "2");
        dmod->ShowDates.setText("show_date", "06/05/2004");
        EXPECT_TRUE(dmod->ShowDates.post());
        dmod->Trial().open(12, entriesPath, QStringLiteral("06/05/2004"));
        form.setTrialOpenState();
        IniFile i = ini();
        i.writeString("ClubInfo", "ClubAbbreviation", "VAC");
        i.writeString("SecretaryInfo", "Email", "sue@velmora.org");
    }
    TEntryPanel* panel() const { return qobject_cast<TEntryPanel*>(form.entryPanel()); }

    TMainForm form;
};

TEST_F(ConfirmMenuTest, ItemsAreHandedOverAndOpenTheirWindowsWithTheHandlersOff)
{
    ASSERT_TRUE(panel());
    // Each menu path is paired with the class name its window must have.
    const std::pair<QStringList, const char*> items[] = {
        {{"Reports", "Print Exhibitor Confirmation Slips"}, "print::TExhSlipsForm"},
        {{"View", "View Confirmation Slip for Current Dog"}, "print::TViewSlipsForm"},
        {{"Tools", "Nationals Confirmations By Record #"}, "print::TNationalsSlipsForm"},
    };
    ScriptedDialogs dialogs;
    for (const auto& [path, className] : items) {
        QAction* action = form.itemByPath(path);
        ASSERT_TRUE(action);
        EXPECT_TRUE(form.isProvided(action));
        EXPECT_TRUE(action->isEnabled());
        bool opened = false;
        whenModal([&, className = className](QWidget* modal) {
            EXPECT_STREQ(modal->metaObject()->className(), className);
            // The entry handlers must be paused while the slip window runs and resumed as soon as
            // it closes.
            EXPECT_TRUE(panel()->handlers().isPaused());
            opened = true;
        });
        action->trigger();
        EXPECT_TRUE(opened) << className;
        EXPECT_FALSE(panel()->handlers().isPaused());
    }
    // These three report items are checked only for being provided by the form.
    for (const char* item : {"Need Measurements (Official Report)", "Entries for Worker Coordinator", "Jr Handler Q Form"})
        EXPECT_TRUE(form.isProvided(form.itemByPath({"Reports", QString::fromLatin1(item)}))) << item;
}

TEST_F(ConfirmMenuTest, SendButtonMailsTheCurrentDogOnce)
{
    ASSERT_TRUE(panel());
    entries().go(1);   // Ann Smith
    entries().edit();
    entries().setText("email", "ann@x.org");
    // The flag starts false so that the test can see Send set it.
    entries().setText("emailsent", "F");
    ASSERT_TRUE(entries().post());
    const quint32 rec = entries().recNo();
    auto* send = panel()->findChild<QPushButton*>("SendBtn");
    ASSERT_TRUE(send);
    EXPECT_TRUE(send->isEnabled());
    // RecordingTransport captures outgoing mail, so mail.sent() shows what Send produced without
    // any delivery.
    RecordingTransport mail;
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Was the Email Sent Ok?", "Yes");
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_EQ(mail.sent().size(), 1);
    // The recipient combines the owner's name with the address in angle brackets.
    EXPECT_EQ(mail.sent()[0].message.recipients[0].address, "Ann Smith<ann@x.org>");
    EXPECT_EQ(entries().recNo(), rec);
    EXPECT_TRUE(entries().toBool("emailsent"));
}
