/*
 * Drives the mailing-list windows through their buttons, commands and scripted dialogs, then
 * checks what they show, store, send, print and write. Each test builds records with the fixture's
 * person and entry helpers and opens a form over the shared data module. It then clicks buttons or
 * triggers commands while ScriptedDialogs supplies the queued answers, and TearDown fails the test
 * if any queued answer went unused. Printed output goes through PdfPrinter into a PDF whose
 * extracted text is searched, and pictures and files land where output points. Mail is sent to a
 * RecordingTransport, and the test reads its sent() list after clicking Send.
 */
#include "mail/mailtransport.h"
#include "maillist/mailfixture.h"
#include "maillist/mailform.h"
#include "maillist/mailimportform.h"
#include "maillist/mailreportforms.h"
#include "platform/printing/labelwidgets.h"
#include "platform/system/csv.h"
#include "platform/ui/boundlineedit.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "support/pdffiles.h"
#include "support/recordingtransport.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>

using namespace maillist;

namespace {

// Asserts that the widget exists before clicking, so a misnamed button fails the test instead of
// being clicked through a null pointer.
void click(QWidget* w)
{
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace

// Fixture for the window tests. It installs the program folders when constructed and the scripted
// dialogs around each test.
class MailWindowTest : public MailTest
{
protected:
    MailWindowTest() { ProgramFolders::setCurrent(folders); }
    // Routes every prompt through the scripted set so tests can answer without a user. TearDown
    // clears the set before checking it.
    void SetUp() override { Dialogs::setCurrent(&dialogs); }
    void TearDown() override
    {
        Dialogs::setCurrent(nullptr);
        // Fails when a queued prompt never appeared, so a dialog the window stopped showing cannot
        // go unnoticed.
        EXPECT_TRUE(dialogs.allUsed());
    }
    // Pictures and PDFs go to VELMORA_SHOTS when set, else the temporary folder.
    QString output(const QString& name) const
    {
        const QString keep = qEnvironmentVariable("VELMORA_SHOTS");
        // An unset variable reads as empty, so the fixture's temporary dir is used.
        return QDir(keep.isEmpty() ? dir.path() : keep).filePath(name);
    }
    QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
    // Adds people First00, First01 and so on, zero-padded to two digits so that name order matches
    // creation order. All are surnamed Lee and live in Salem, OR 97301, which the label and list
    // tests search for. Street numbers start at 1, so person 0 lives at 1 Oak Street. The email is
    // empty unless withEmail is set, in which case everyone shares one address.
    void fill(int people, bool withEmail = false)
    {
        for (int i = 0; i < people; ++i)
            person(QString("First%1").arg(i, 2, 10, QChar('0')), "Lee",
                   {{"address", QString("%1 Oak Street").arg(i + 1)}, {"city", "Salem"}, {"state", "OR"},
                    {"zip", "97301"}, {"email", withEmail ? "x@y.org" : ""}});
    }

    ScriptedDialogs dialogs;
};

TEST_F(MailWindowTest, DeleteMarksCountAndColour)
{
    person("Ann", "Lee");
    person("Bob", "Ash");
    person("Cy", "Moe");
    TMailForm form(dmod);
    form.show();
    // The deleted count is right-aligned in four characters, as the later "   2" and "   1" show.
    EXPECT_EQ(form.deletedCountText(), "   0");
    EXPECT_EQ(form.statusText(1), "Current Index = Last Name");
    // In Last Name order the records run Ash, Lee, Moe. The form opens on Ash, which was the
    // second record added, so the status reads record 2 of 3.
    EXPECT_EQ(form.statusText(0), "Rec #     2 /     3");   // Ash first by name
    // Deletes Ash, then moves to Lee and deletes it too, giving a count of two.
    click(button(form, "DeleteButton"));
    dmod.Mail.next();
    click(button(form, "DeleteButton"));
    EXPECT_EQ(form.deletedCountText(), "   2");
    EXPECT_EQ(form.deletedText(), "DELETED");
    EXPECT_EQ(form.edit("first")->palette().color(QPalette::Base), DataSource::deletedColour());
    // A third click on the already deleted Lee undeletes it, so the button toggles and the count
    // drops back to one.
    click(button(form, "DeleteButton"));
    EXPECT_EQ(form.deletedCountText(), "   1");
    EXPECT_EQ(form.deletedText(), "");
    // Returning to Ash shows DELETED again, because the label follows the current record.
    dmod.Mail.first();
    EXPECT_EQ(form.deletedText(), "DELETED");
    EXPECT_TRUE(form.grab().save(output("mailform-deleted.png")));
}

TEST_F(MailWindowTest, SaveAndCancelOnlyWhileEditing)
{
    person("Ann", "Lee");
    TMailForm form(dmod);
    form.show();
    EXPECT_FALSE(button(form, "SaveButton")->isEnabled());
    // Entering edit mode enables Save and disables Add.
    click(button(form, "EditButton"));
    EXPECT_TRUE(button(form, "SaveButton")->isEnabled());
    EXPECT_FALSE(button(form, "AddButton")->isEnabled());
    form.edit("state")->selectAll();
    // Lower-case "or" typed over the selected state is expected to be stored as "OR".
    QTest::keyClicks(form.edit("state"), "or");
    click(button(form, "SaveButton"));
    EXPECT_EQ(dmod.Mail.trimmed("state"), "OR");
    // Saving leaves edit mode, so Save is disabled again.
    EXPECT_FALSE(button(form, "SaveButton")->isEnabled());
}

TEST_F(MailWindowTest, FindByLastName)
{
    person("Ann", "Lee");
    person("Bob", "Ash");
    TMailForm form(dmod);
    // The answer is lower case and padded with spaces, yet the test expects it to land on Lee.
    dialogs.expectInput("Enter Last Name to find: ", QString("le  "));
    click(button(form, "FindButton"));
    EXPECT_EQ(dmod.Mail.trimmed("first"), "Ann");
    dialogs.expectInput("Enter Last Name to find: ", QString("zz"));
    // The failure message shows the answer upper-cased, and the current record stays on Ann.
    dialogs.expectMessage("Could not find Last Name ZZ");
    click(button(form, "FindButton"));
    EXPECT_EQ(dmod.Mail.trimmed("first"), "Ann");
}

TEST_F(MailWindowTest, SendEmailNeedsBothAddresses)
{
    person("Ann", "Lee", {{"email", "Unknown"}});
    person("Bob", "Ash", {{"email", "bob@ash.org"}});
    TMailForm form(dmod);
    RecordingTransport transport;
    // With no secretary name and email in the defaults, sending stops here before the record is
    // looked at.
    dialogs.expectMessage("You need to fill-in your information under Task\\Defaults before you can send");
    click(button(form, "SendEmailButton"));
    // Writing both SecretaryInfo keys satisfies that check for the rest of the test.
    defs.ini().writeString("SecretaryInfo", "Name", "Sue Sec");
    defs.ini().writeString("SecretaryInfo", "Email", "sue@club.org");
    dmod.Mail.go(1);
    // Record 1 is Ann, whose email reads Unknown. That counts as missing, so nothing is sent.
    dialogs.expectMessage("There is NO Owner Email Address for this record - aborting");
    click(button(form, "SendEmailButton"));
    EXPECT_TRUE(transport.sent().isEmpty());
    dmod.Mail.go(2);
    // Record 2 is Bob, who has a real address, so exactly one message goes out with no dialog,
    // addressed only to him.
    click(button(form, "SendEmailButton"));
    ASSERT_EQ(transport.sent().size(), 1);
    const MailMessage& m = transport.sent().first().message;
    EXPECT_EQ(m.subject, "AGX Info");
    ASSERT_EQ(m.recipients.size(), 1);
    EXPECT_EQ(m.recipients.first().address, "bob@ash.org");
}

TEST_F(MailWindowTest, LabelWindowCounts)
{
    // Each case gives how many people have no email, how many do, the mode, and the three texts
    // the window should show.
    struct Case
    {
        int snail;
        int withEmail;
        MailMode mode;
        QString records, need, last;
    };
    // Snail-mail-only mode counts just the 31 people without email, needing two sheets with one
    // label on the last. In All mode, 28 plus 2 makes 30 and fits on one sheet, so the last-sheet
    // text is empty. Both cases fit 30 labels a sheet.
    for (const Case& c : {Case{31, 2, MailMode::SnailMailOnly, "31  Records", "You will need  2 sheets of labels",
                               "The last sheet will use 1 label"},
                          Case{28, 2, MailMode::All, "30  Records", "You will need  1 sheet of labels", ""}}) {
        // Empties Mail so the second case's count does not include the first case's people.
        dmod.Mail.zap();
        fill(c.snail);
        for (int i = 0; i < c.withEmail; ++i)
            person(QString("E%1").arg(i), "Mail", {{"email", "e@m.org"}});
        TMailLabForm form(dmod.Mail, c.mode);
        EXPECT_EQ(form.recordsText(), c.records);
        EXPECT_EQ(form.needText(), c.need);
        EXPECT_EQ(form.lastSheetText(), c.last);
    }
}

TEST_F(MailWindowTest, LabelsPrintInNameOrderFromTheChosenPosition)
{
    fill(4);
    person("First00", "Lee", {{"address", "repeat"}});   // same name right after: no label in the all mode
    // The trailing true adds this record as deleted, and its name must appear on no label.
    person("Del", "Gone", {}, true);
    TMailLabForm form(dmod.Mail, MailMode::All);
    // Four records are counted: neither the repeated First00 Lee nor the deleted one is included.
    EXPECT_EQ(form.recordsText(), "4  Records");
    // Printing starts at the fifth label position on the first sheet.
    form.startButtons()->setPosition(5);
    const QString pdf = output("mailing-labels.pdf");
    {
        // The inner scope ends the PdfPrinter before the PDF is read back.
        PdfPrinter printer(pdf);
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Done!");
        click(button(form, "PrintButton"));
    }
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("First00 Lee")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Salem, OR +97301")));
    EXPECT_FALSE(text.contains("repeat"));
    EXPECT_FALSE(text.contains("Gone"));
    // Printing leaves the Mail table on its NAME index.
    EXPECT_EQ(dmod.Mail.currentTag(), "NAME");
}

TEST_F(MailWindowTest, ListsPrintWithHeaderAndPageNumbers)
{
    // Seventy people without email, enough to run the list onto a second page.
    fill(70, false);
    person("Ann", "Mail", {{"email", "ann@mail.org"}});
    {
        // All mode counts every one of the 71 people.
        TMailListForm2 form(dmod.Mail, MailMode::All);
        EXPECT_EQ(form.count(), 71);
        const QString pdf = output("mail-address-list.pdf");
        {
            PdfPrinter printer(pdf);
            dialogs.expectPrint(true);
            form.command("Print1")->trigger();
        }
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Mailing List")) << text.toStdString();
        EXPECT_TRUE(text.contains("Page 2"));
        EXPECT_TRUE(text.contains("Address Info for ALL Individuals in Database"));
    }
    {
        // The email list keeps only the one person who has an address.
        TMailEmailListForm form(dmod.Mail, EmailListMode::NamesAndEmails);
        EXPECT_EQ(form.count(), 1);
        const QString pdf = output("mail-email-list.pdf");
        {
            PdfPrinter printer(pdf);
            dialogs.expectPrint(true);
            form.command("Print1")->trigger();
        }
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Email Addresses Only Listing"));
        EXPECT_TRUE(text.contains("ann@mail.org"));
        // Save As writes RTF.
        const QString rtf = output("mail-email-list.rtf");
        // The save dialog is answered with this path, and the file must begin with the RTF header.
        dialogs.expectSaveFile(rtf);
        form.command("SaveAs1")->trigger();
        QFile f(rtf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith("{\\rtf"));
    }
}

TEST_F(MailWindowTest, ImportWindowPresetsColumnsAndRefusesWithoutALastName)
{
    person("Ann", "Lee");
    const csv::Document table = csv::read("First Name,Surname,E-mail,Zip Code,Notes\n"
                                       "Ann,Lee,ann@lee.org,97301,x\n"
                                       "Bob,Fitzgerald-Hughesson-West,bob@ash.org,123456789012,y\n"
                                       "Cy,Moe,,1,z\n");
    TMailImportForm form(table, dmod.Mail);
    form.show();
    // Each field's combo is preset to the matching header even though the wording differs. City
    // has no match and shows (none).
    EXPECT_EQ(form.combo("first")->currentText(), "First Name");
    EXPECT_EQ(form.combo("last")->currentText(), "Surname");
    EXPECT_EQ(form.combo("email")->currentText(), "E-mail");
    EXPECT_EQ(form.combo("zip")->currentText(), "Zip Code");
    EXPECT_EQ(form.combo("city")->currentText(), "(none)");
    QTableWidget* preview = form.preview();
    ASSERT_EQ(preview->rowCount(), 3);
    // Bob's 25-character surname is previewed cut to 20 characters and marked with this highlight
    // background.
    EXPECT_EQ(preview->item(1, 1)->text(), "Fitzgerald-Hughesson");
    EXPECT_EQ(preview->item(1, 1)->background().color(), QColor(255, 230, 153));
    EXPECT_TRUE(form.grab().save(output("mail-import.png")));

    // Moving the last-name combo to its first entry leaves no last-name column. The import then
    // refuses with a message and the window stays open.
    form.combo("last")->setCurrentIndex(0);
    dialogs.expectMessage("Choose the column that holds the last name");
    click(form.findChild<QPushButton*>("ImportButton"));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(MailWindowTest, ProcessShowFromTheWindowShowsTheNewRecordsAndNumber)
{
    person("Ann", "Lee", {{"lastshow", "7"}});
    entry("Bob", "Ash");
    entry("Ann", "Lee");
    TMailForm form(dmod);
    form.show();
    // No show processed yet reads as 0.
    EXPECT_EQ(form.lastShowText(), "0");
    dialogs.expectMessage("Process the current show?", "Yes");
    dialogs.expectMessage("All Done!");
    click(button(form, "ProcessButton"));
    // The fixture's trial is number 12, now shown as the last show processed.
    EXPECT_EQ(form.lastShowText(), "12");
    // Each row reads first|last|lastshow|address|email. Bob is new with trial 12, and Ann gains 12
    // after her 7.
    EXPECT_EQ(people(), (QStringList{"Bob|Ash|12||", "Ann|Lee|7, 12||"}));
    EXPECT_EQ(form.statusText(0), "Rec #     1 /     2");
    defs.ini().writeString("LastShow", "LastShow", "Unknown");
    TMailForm again(dmod);
    EXPECT_EQ(again.lastShowText(), "??");
}

TEST_F(MailWindowTest, ExportWritesTheFile)
{
    // The comma in the last name and the accented city exercise CSV quoting and UTF-8 output.
    person("Ann", "Lee, Jr", {{"city", QString::fromUtf8("Montréal")}});
    TMailForm form(dmod);
    const QString path = output("mail-export.csv");
    dialogs.expectSaveFile(path);
    dialogs.expectMessageContaining("The mailing list was written to");
    form.command("ExportCsv1")->trigger();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The comma forces quotes around the last name, the empty fields in between stay as bare
    // commas, and the city is written as UTF-8.
    EXPECT_TRUE(f.readAll().contains(QString::fromUtf8("Ann,\"Lee, Jr\",,,,Montréal").toUtf8()));
}

TEST_F(MailWindowTest, MailFormKeysAreSound)
{
    person("Ann", "Lee");
    TMailForm form(dmod);
    form.show();
    // Waits until the window is on screen before walking its widgets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Each walk returns a list of problems, which is joined and printed when the check fails.
    EXPECT_TRUE(acceleratorClashes(&form).isEmpty()) << acceleratorClashes(&form).join("\n").toStdString();
    EXPECT_TRUE(unreachableButtons(&form).isEmpty()) << unreachableButtons(&form).join("\n").toStdString();
}

TEST_F(MailWindowTest, Screenshots)
{
    // Only runs when pictures are wanted, since the test checks nothing beyond the saves.
    if (qEnvironmentVariable("VELMORA_SHOTS").isEmpty())
        GTEST_SKIP();
    fill(31);
    person("Ann", "Mail", {{"email", "ann@mail.org"}});
    TMailLabForm labels(dmod.Mail, MailMode::SnailMailOnly);
    labels.show();
    EXPECT_TRUE(labels.grab().save(output("mail-labels-window.png")));
    TMailListForm2 list(dmod.Mail, MailMode::All);
    list.show();
    EXPECT_TRUE(list.grab().save(output("mail-list-window.png")));
    TMailEmailListForm emails(dmod.Mail, EmailListMode::EmailsOnly);
    emails.show();
    EXPECT_TRUE(emails.grab().save(output("mail-email-window.png")));
}
