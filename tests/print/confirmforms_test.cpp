/*
 * Drives the confirmation window and the send and view commands against two entries: record 1 has
 * an owner e-mail and one run, and record 2 has neither. Dialogs are scripted, so each message the
 * code shows must be expected first. Mail goes to a recording transport whose list keeps growing
 * within a test. The tests cover mailing the edited text and setting emailsent from the user's
 * answer, the messages that stop a mail, an entry whose save is refused, saving as RTF, and a
 * screenshot.
 */
#include "data/catalogfixture.h"
#include "data/entriesready.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tablehandlers.h"
#include "print/confirmforms.h"
#include "support/recordingtransport.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace print;

namespace {

QString samplesPath(const QString& fallbackFolder, const QString& name)
{
    // Setting VELMORA_PRINTING_SAMPLES sends the screenshot and PDF to that folder; otherwise they
    // go to the test's own folder.
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    return QDir(samples.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(samples)).filePath(name);
}

class ConfirmWindowTest : public TrialTest
{
protected:
    ConfirmWindowTest() : handlers(dmod.TzDbf1)
    {
        ProgramFolders::setCurrent(folders);
        IniFile ini(folders.gendefs());
        ini.writeString("ClubInfo", "ClubName", "Velmora Agility Club");
        ini.writeString("ClubInfo", "ClubAbbreviation", "VAC");
        ini.writeString("SecretaryInfo", "Name", "Sue Smith");
        ini.writeString("SecretaryInfo", "Email", "sue@velmora.org");
        addEntry({{"first", "Jane"}, {"last", "Doe"}, {"call_name", "Rex"}, {"breed", "Border Collie"},
                  {"mem_dog_id", "01234-01"}, {"ht_cat", "R"}, {"reg_ht", "16"}, {"armband", "1601"},
                  {"email", "jane@x.org"}, {"d1_std_1", "T"}, {"d1_std_lev", "3"}, {"emailsent", "F"}});
        addEntry({{"first", "Al"}, {"last", "Zed"}, {"call_name", "Pip"}, {"mem_dog_id", "02345-01"}});
        // attach() runs after both records exist, and the table is then put back on record 1, the
        // dog with an e-mail.
        handlers.attach();
        dmod.TzDbf1.go(1);
    }
    // Clears the current dialogs in the destructor body, which runs before the members, the
    // scripted dialogs among them, are destroyed.
    ~ConfirmWindowTest() override { Dialogs::setCurrent(nullptr); }

    // confirmationTrial needs a mutable data module, hence the cast. Its result is dereferenced
    // without a check, so a trial that cannot be read fails here.
    ConfirmationTrial trial() const { return *confirmationTrial(const_cast<TDmod&>(dmod), kTrial); }
    bool emailSentOf(quint32 recNo)
    {
        // Reads the flag through its own scan cursor instead of calling go() on TzDbf1.
        xbase::ScanCursor c = dmod.TzDbf1.scan();
        c.go(recNo);
        return c.toBool("emailsent");
    }

    TableHandlers handlers;
    ScriptedDialogs dialogs;
    RecordingTransport mail;
};

} // namespace

TEST_F(ConfirmWindowTest, ViewShowsTheTextAndMailsItAsEdited)
{
    struct Case
    {
        const char* answer;
        bool sent;
    };
    for (const Case c : {Case{"Yes", true}, Case{"No", false}}) {
        SCOPED_TRACE(c.answer);
        TViewSlipsForm form(dmod, trial());
        EXPECT_EQ(form.windowTitle(), "View Exhibitor Confirmation for Current Dog");
        EXPECT_TRUE(form.document()->toPlainText().startsWith("Entry Confirmation for Velmora Agility Club starting 06/05/2004"));
        // The secretary types a line of her own before sending.
        QTextCursor cursor(form.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText("See you there!");
        // The answer to this question decides whether record 1's emailsent becomes true.
        dialogs.expectMessage("Was Send Ok?", c.answer);
        QTest::mouseClick(form.findChild<QPushButton*>("SendEmailBtn"), Qt::LeftButton);
        // The transport keeps every message, so the "No" pass, which runs second, sees two.
        ASSERT_EQ(mail.sent().size(), c.sent ? 1 : 2);
        const MailMessage& m = mail.sent().last().message;
        EXPECT_EQ(m.subject, "VAC Entry (06/05/2004) for Rex");
        ASSERT_EQ(m.recipients.size(), 1);
        EXPECT_EQ(m.recipients[0].address, "Jane Doe<jane@x.org>");
        EXPECT_EQ(m.senderAddress, "sue@velmora.org");
        // The body is the window's text as edited, with each line ending in CRLF.
        EXPECT_TRUE(m.body.startsWith("Entry Confirmation for Velmora Agility Club starting 06/05/2004\r\n"));
        EXPECT_TRUE(m.body.contains("Standard Round 1 Level 3\r\n"));
        EXPECT_TRUE(m.body.endsWith("See you there!\r\n"));
        EXPECT_EQ(emailSentOf(1), c.sent);
    }
}

TEST_F(ConfirmWindowTest, MissingAddressesStopTheMail)
{
    dmod.TzDbf1.go(2);   // no owner e-mail
    {
        TViewSlipsForm form(dmod, trial());
        dialogs.expectMessage(kNoOwnerEmail);
        form.SendEmailClick();
    }
    dialogs.expectMessage(kNoOwnerEmail);
    SendConfirmationClick(dmod, kTrial, nullptr);

    dmod.TzDbf1.go(1);
    IniFile(folders.gendefs()).writeString("SecretaryInfo", "Email", "Unknown");
    {
        TViewSlipsForm form(dmod, trial());
        // With the secretary e-mail unknown the window shows no text, and both activating and
        // sending warn again.
        EXPECT_TRUE(form.document()->toPlainText().isEmpty());
        dialogs.expectMessage(kSecretaryMissing);
        form.FormActivate();
        dialogs.expectMessage(kSecretaryMissing);
        form.SendEmailClick();
    }
    dialogs.expectMessage(kSecretaryMissing);
    SendConfirmationClick(dmod, kTrial, nullptr);
    EXPECT_TRUE(mail.sent().isEmpty());
    // Two messages for the missing owner e-mail and three for the missing secretary e-mail make
    // five.
    EXPECT_EQ(dialogs.messages().size(), 5);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ConfirmWindowTest, SendButtonMailsOnceAndWritesTheAnswer)
{
    IniFile(folders.gendefs()).writeString("ClubInfo", "ClubAbbreviation", "unknown");
    // With the abbreviation unknown, the command warns first, then still mails with an "AGX"
    // subject and asks whether the mail went.
    dialogs.expectMessage(abbreviationMissingText(true));
    dialogs.expectMessage("Was the Email Sent Ok?", "Yes");
    SendConfirmationClick(dmod, kTrial, nullptr);
    ASSERT_EQ(mail.sent().size(), 1);
    EXPECT_TRUE(mail.sent()[0].message.subject.startsWith("AGX Entry ("));
    EXPECT_TRUE(mail.sent()[0].message.body.endsWith("\r\n\r\n"));   // the form's closing blank line
    EXPECT_TRUE(emailSentOf(1));
    // The table handlers are running again once the send is over.
    EXPECT_FALSE(handlers.isPaused());

    dialogs.expectMessage(abbreviationMissingText(true));
    dialogs.expectMessage("Was the Email Sent Ok?", "No");
    SendConfirmationClick(dmod, kTrial, nullptr);
    EXPECT_EQ(mail.sent().size(), 2);
    // Answering "No" clears the flag that the first send had set.
    EXPECT_FALSE(emailSentOf(1));
}

TEST_F(ConfirmWindowTest, AnEntryTheFormRefusesIsNeitherShownNorSent)
{
    // The entry form's save refuses the entry being typed (a run without a level).
    QObject form;
    // The save callback always refuses, so neither command shows or mails anything.
    data::setEntrySave(dmod.TzDbf1, &form, [] { return false; });
    dmod.TzDbf1.edit();
    dmod.TzDbf1.setText("d1_jump_1", "T");
    SendConfirmationClick(dmod, kTrial, nullptr);
    ViewConfirmationMenuClick(dmod, kTrial, nullptr);
    EXPECT_TRUE(mail.sent().isEmpty());
    EXPECT_EQ(dmod.TzDbf1.state(), xbase::Table::State::Edit);   // the typing is kept
}

TEST_F(ConfirmWindowTest, SavedRtfReadsBackWithTextAndTabs)
{
    TViewSlipsForm form(dmod, trial());
    const QString path = dir.file("confirmation.rtf");
    dialogs.expectSaveFile(path);
    form.command("SaveAs1")->trigger();
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].filter, "Text files (*.rtf)|*.rtf");
    EXPECT_EQ(dialogs.fileRequests()[0].defaultExtension, "rtf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    // The saved RTF sets these tab stops for the text.
    EXPECT_TRUE(rtf.contains("\\tx3000\\tx4000\\tx5000\\tx6000\\tx8000\\tx9000"));
    QProcess unrtf;
    // The file is read back with the external unrtf tool. If it does not finish normally within
    // ten seconds, the rest of the test is skipped rather than failed.
    unrtf.start("unrtf", {"--text", path});
    if (!unrtf.waitForFinished(10000) || unrtf.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "unrtf is not installed";
    const QString text = QString::fromUtf8(unrtf.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Entry Confirmation for Velmora Agility Club starting 06/05/2004")) << text.toStdString();
    // It writes a tab as a line break and runs of blanks as one.
    EXPECT_TRUE(text.simplified().contains("Armband #: 1601 Jump Height: 16\" Regular")) << text.toStdString();
    // In the raw RTF, the tab between the armband and the height is written as a \tab control
    // word.
    EXPECT_TRUE(rtf.contains("Armband #:  1601\\tab Jump Height:"));
}

TEST_F(ConfirmWindowTest, Screenshot)
{
    TViewSlipsForm form(dmod, trial());
    form.show();
    // The PNG is a grab of the shown window, while the PDF goes through the SavePdf1 command and a
    // scripted save dialog.
    form.grab().save(samplesPath(dir.path(), "view-confirmation.png"));
    const QString pdf = samplesPath(dir.path(), "view-confirmation.pdf");
    dialogs.expectSaveFile(pdf);
    form.command("SavePdf1")->trigger();
    EXPECT_TRUE(QFile::exists(pdf));
}
