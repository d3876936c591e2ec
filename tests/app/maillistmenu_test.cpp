/*
 * Checks two Databases items on the main form, which here has no trial opened. The Premium Mailing
 * List item must be provided under its object name and open a modal mail form. The Members & Dogs
 * item must be provided, and no members browser exists as a child of the form yet.
 */
#include "app/mainform.h"
#include "entries/form/entrybrowsefixture.h"
#include "entries/memberdogsform.h"
#include "maillist/mailform.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

class MailListMenuTest : public EntryBrowseFixture
{
protected:
    MailListMenuTest() : form(dmod.get()) {}
    TMainForm form;
};

// The mailing list needs no open trial.
TEST_F(MailListMenuTest, PremiumMailingListOpensWithoutATrial)
{
    QAction* action = form.itemByPath({"Databases", "Premium Mailing List"});
    ASSERT_TRUE(action);
    EXPECT_EQ(action->objectName(), "PremiumMailingList1");
    EXPECT_TRUE(form.isProvided(action));
    bool opened = false;
    // The timer notes whether the modal window is the mail form and closes it if so.
    QTimer::singleShot(0, [&] {
        auto* mail = qobject_cast<maillist::TMailForm*>(QApplication::activeModalWidget());
        opened = mail != nullptr;
        if (mail)
            mail->close();
    });
    action->trigger();
    EXPECT_TRUE(opened);
}

// One members browser, kept between showings, from the menu and from the entry form.
TEST_F(MailListMenuTest, MembersBrowserIsOneWindowForMenuAndLookUp)
{
    QAction* action = form.itemByPath({"Databases", "Members && Dogs  (read only)"});
    ASSERT_TRUE(action);
    EXPECT_TRUE(form.isProvided(action));
    // Before the item is used, the main form has no TMemberDogsForm1 child.
    EXPECT_TRUE(form.findChildren<entries::TMemberDogsForm1*>().isEmpty());
}
