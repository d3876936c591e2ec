/*
 * Drives the two windows that send results to AGX by real mouse clicks. TToAGXform copies the
 * results, SCT and updates files into a folder chosen with Browse, and TEmailToAGXForm mails them
 * through a RecordingTransport. ScriptedDialogs answers the folder, save-file and message boxes in
 * the order they were queued, so each test queues its answers with the expect calls before the
 * click that raises them. A copy hook receives each CopyStep, with its stage and its temp and
 * target paths, so tests can read the progress labels mid-copy or spoil a copy part-way through.
 */
#include "mail/mapimail.h"
#include "mail/sendreport.h"
#include "results/agxdisk.h"
#include "results/agxfixture.h"
#include "results/emailtoagxform.h"
#include "results/toagxform.h"
#include "support/recordingtransport.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace results;

class ToAgxTest : public AgxTest
{
protected:
    // The disk window with the stick chosen by Browse and Names OKAY ticked.
    std::unique_ptr<TToAGXform> ready()
    {
        auto form = std::make_unique<TToAGXform>(dmod);
        form->show();
        // The folder answer must be queued before the Browse click, because the dialog is answered
        // as it opens; the check that follows confirms it asked under the title "Select Drive".
        dialogs.expectFolder(stick());
        QTest::mouseClick(form->findChild<QPushButton*>("BrowseButton"), Qt::LeftButton);
        EXPECT_EQ(dialogs.folderRequests().last().title, "Select Drive");
        EXPECT_FALSE(form->startButton()->isEnabled());
        // Start stays disabled until the Names OKAY box is ticked, so every form from ready() can
        // copy at once.
        QTest::mouseClick(form->namesOkay(), Qt::LeftButton);
        EXPECT_TRUE(form->startButton()->isEnabled());
        return form;
    }
    void start(TToAGXform& form) { QTest::mouseClick(form.startButton(), Qt::LeftButton); }
    // Hidden files are listed too, so any extra file left in the folder fails the comparisons.
    QStringList onStick() const { return QDir(stick()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // This is only the start of the copy failure text, which is why tests match it with
    // expectMessageContaining: more text follows the colon.
    QString copyError(const QString& source, const QString& target) const
    {
        return "Could not copy file " + source + " to " + stick() + "/" + target + ": ";
    }

    ScriptedDialogs dialogs;
    const QString results = QStringLiteral("06052004ResultsHP.dbf");
    const QString sct = QStringLiteral("06052004SCTInfoHP.dbf");
};

TEST_F(ToAgxTest, UpdatesEmptyHidesTheThirdBoxAndCopiesTwoFilesKeepingTheirTime)
{
    // The results file is backdated two days, so the time check below shows that the copy keeps
    // the source's modification time (compared in whole seconds) rather than stamping a new one.
    QFile r(resultsPath());
    ASSERT_TRUE(r.open(QIODevice::ReadWrite));
    ASSERT_TRUE(r.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    r.close();
    auto form = ready();
    EXPECT_EQ(form->windowTitle(), "Transfer Data To AGX");
    EXPECT_EQ(form->nameEdit(0)->text(), "06052004ResultsHP");
    EXPECT_EQ(form->nameEdit(1)->text(), "06052004SCTInfoHP");
    // With no rows in Updates, the third name box is hidden and a label stands in its place. The
    // progress label shows only while copying, so it is hidden both before and after.
    EXPECT_FALSE(form->nameEdit(2)->isVisible());
    EXPECT_TRUE(form->noUpdatesLabel()->isVisible());
    EXPECT_EQ(form->noUpdatesLabel()->text(), "No Updates to Send");
    EXPECT_FALSE(form->progressLabel()->isVisible());

    dialogs.expectMessage(kAllDone);
    start(*form);
    EXPECT_EQ(onStick(), (QStringList{results, sct}));
    EXPECT_EQ(bytes(stick() + "/" + results), bytes(resultsPath()));
    EXPECT_EQ(bytes(stick() + "/" + sct), bytes(sctPath()));
    EXPECT_EQ(QFileInfo(stick() + "/" + results).lastModified().toSecsSinceEpoch(),
              QFileInfo(resultsPath()).lastModified().toSecsSinceEpoch());
    EXPECT_FALSE(form->progressLabel()->isVisible());
}

TEST_F(ToAgxTest, UpdatesWithRowsCopyThreeFiles)
{
    addUpdate();
    auto form = ready();
    EXPECT_TRUE(form->nameEdit(2)->isVisible());
    EXPECT_FALSE(form->noUpdatesLabel()->isVisible());
    EXPECT_EQ(form->nameEdit(2)->text(), "Updates");
    QStringList progress;
    // The hook samples the labels at each Renamed stage, once a file sits under its final name.
    // That gives one entry per file in the order Results, SCT Info, Updates.
    form->setCopyHook([&](const CopyStep& s) {
        if (s.stage == CopyStep::Renamed && form->progressLabel()->isVisible())
            progress << form->progressLabel()->text() + "|" + form->destinationLabel()->text();
    });
    dialogs.expectMessage(kAllDone);
    start(*form);
    // The destination label is three spaces, the folder in native separators, then a forward slash
    // and the file name.
    const QString to = "|   " + QDir::toNativeSeparators(stick()) + "/";
    EXPECT_EQ(progress, (QStringList{"Copying Results to:" + to + results, "Copying SCT Info to:" + to + sct,
                                     "Copying Updates to:" + to + "Updates.dbf"}));
    EXPECT_EQ(onStick(), (QStringList{results, sct, "Updates.dbf"}));
    EXPECT_EQ(bytes(stick() + "/Updates.dbf"), bytes(updatesPath()));
}

TEST_F(ToAgxTest, TypedNamesLoseTrailingBlanksAndATypedExtension)
{
    auto form = ready();
    form->nameEdit(0)->setText("Results.DBF");
    form->nameEdit(1)->setText("  Ring1  ");
    dialogs.expectMessage(kAllDone);
    start(*form);
    // "Results.DBF" loses its typed extension and gains ".dbf". "  Ring1  " keeps its leading
    // blanks and becomes "  Ring1.dbf", which sorts first by name.
    EXPECT_EQ(onStick(), (QStringList{"  Ring1.dbf", "Results.dbf"}));
}

TEST_F(ToAgxTest, RefusedNamesCopyNothing)
{
    // Each pair is refused: an empty name, a slash, "..", a colon, or two names that match apart
    // from case and a typed extension ("Ring1" and "ring1.dbf").
    const std::pair<const char*, const char*> cases[] = {
        {"", "S"}, {"a/b", "S"}, {"..", "S"}, {"x:y", "S"}, {"Ring1", "ring1.dbf"},
    };
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(first);
        // A fresh form is made for each case. The folder is not cleared between cases, so the
        // empty check also proves that no earlier case wrote anything.
        auto form = ready();
        form->nameEdit(0)->setText(first);
        form->nameEdit(1)->setText(second);
        dialogs.expectMessageContaining("The ");
        start(*form);
        EXPECT_EQ(dialogs.messages().last().icon, MessageIcon::Exclamation);
        EXPECT_TRUE(onStick().isEmpty());
        // allUsed confirms that the refusal was the only dialog raised, so no copy question or All
        // Done followed.
        EXPECT_TRUE(dialogs.allUsed());
    }
}

TEST_F(ToAgxTest, AFileAlreadyOnTheDiskIsReplacedOnlyWhenTheUserSaysSo)
{
    {
        QFile other(stick() + "/" + results);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another computer's results");
    }
    auto form = ready();
    const QString question = QDir::toNativeSeparators(stick() + "/" + results) + " already exists. Replace it?";
    // Answering No stops the whole run: the existing file keeps its bytes, no All Done is queued,
    // and SCT is not copied either. The question offers No as its default button, index 1.
    dialogs.expectMessage(question, "No");
    start(*form);
    EXPECT_EQ(dialogs.messages().last().defaultButton, 1);   // No
    EXPECT_EQ(bytes(stick() + "/" + results), "another computer's results");
    EXPECT_EQ(onStick(), QStringList{results});

    // Pressing Start again on the same form asks the same question, and Yes replaces the file and
    // finishes.
    dialogs.expectMessage(question, "Yes").expectMessage(kAllDone);
    start(*form);
    EXPECT_EQ(bytes(stick() + "/" + results), bytes(resultsPath()));
}

TEST_F(ToAgxTest, ResultsLeftOpenAreClosedBeforeTheCopy)
{
    auto form = ready();
    dmod.OpenResults(kTrialText);   // as the results and award commands leave it
    // A row appended while Results is open is in the table, but the byte and two-record checks on
    // the copy show Start closed all three tables before copying.
    appendRow(dmod.Results, {{"show_num", "12"}, {"day_num", "2"}, {"mem_dog_id", "12345-02"}});
    dmod.OpenSCTInfo(kTrialText);
    dmod.OpenUpdates();
    dialogs.expectMessage(kAllDone);
    start(*form);
    EXPECT_FALSE(dmod.Results.isOpen());
    EXPECT_FALSE(dmod.SCTInfo.isOpen());
    EXPECT_FALSE(dmod.Updates.isOpen());
    EXPECT_EQ(bytes(stick() + "/" + results), bytes(resultsPath()));
    xbase::Table copy;
    copy.open(stick() + "/" + results);
    EXPECT_EQ(copy.recordCount(), 2u);
}

TEST_F(ToAgxTest, NoResultsFileStopsWithTheCopyError)
{
    // With the results file gone the first copy fails. The message is the copy error plus a blank
    // line and kNotAllCopied, shown with the Stop icon, and SCT is not tried afterwards, since the
    // folder stays empty.
    QFile::remove(resultsPath());
    auto form = ready();
    dialogs.expectMessageContaining(copyError(resultsPath(), results));
    start(*form);
    EXPECT_TRUE(dialogs.messages().last().text.endsWith(";;" + kNotAllCopied));
    EXPECT_EQ(dialogs.messages().last().icon, MessageIcon::Stop);
    EXPECT_TRUE(onStick().isEmpty());
}

TEST_F(ToAgxTest, MissingFolderIsToldBeforeAnyCopy)
{
    auto form = ready();
    // The folder is removed after Browse picked it. Start checks for it before copying and does
    // not recreate it.
    QDir(stick()).removeRecursively();
    dialogs.expectMessageContaining("is not there.");
    start(*form);
    EXPECT_FALSE(QFileInfo::exists(stick()));
}

// A copy spoilt half-way (the stick pulled, the file cut short, changed after the rename)
// ends with the copy's error and the not-all-copied line; the copy before it stays whole.
TEST_F(ToAgxTest, SpoiltCopyNeverEndsInAllDone)
{
    // A course-times file of several chunks, so the hook runs in the middle of it.
    dmod.OpenSCTInfo(kTrialText);
    for (int i = 0; i < 2000; ++i)
        appendRow(dmod.SCTInfo, {{"show_num", "12"}, {"day_num", "1"}, {"classname", "Jumpers"}});
    // Closing the table writes all 2000 rows to disk, so the SCT file is long enough to be copied
    // in several chunks.
    dmod.SCTInfo.close();
    struct Case
    {
        const char* name;
        std::function<void(const CopyStep&)> spoil;
    };
    // The three spoilers are: removing the temp file's folder at the first chunk, cutting the temp
    // file to 100 bytes once 64 KiB has been copied, and shrinking the final target to 10 bytes
    // after the rename. All three must end in the copy error.
    const Case cases[] = {
        {"stick pulled",
         [](const CopyStep& s) {
             if (s.stage == CopyStep::Chunk)
                 QDir(QFileInfo(s.temp).path()).removeRecursively();
         }},
        {"partial file cut short",
         [](const CopyStep& s) {
             if (s.stage == CopyStep::Chunk && s.copied >= 64 * 1024)
                 QFile::resize(s.temp, 100);
         }},
        {"target changed after the rename",
         [](const CopyStep& s) {
             if (s.stage == CopyStep::Renamed)
                 QFile::resize(s.target, 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "stick pulled" case deletes the folder, so each case starts from a freshly made
        // empty one.
        QDir(stick()).removeRecursively();
        QDir().mkpath(stick());
        auto form = ready();
        form->setCopyHook([&](const CopyStep& s) {
            // Only the SCT copy is spoilt, so the results copy before it must finish whole.
            if (s.target.endsWith(sct))
                c.spoil(s);
        });
        dialogs.expectMessageContaining(copyError(sctPath(), sct));
        start(*form);
        EXPECT_TRUE(dialogs.messages().last().text.endsWith(kNotAllCopied));
        for (const MessageRequest& m : dialogs.messages())
            EXPECT_FALSE(m.text.startsWith("All Done!"));
        // After "stick pulled" the folder is gone, so the file checks apply only to the other
        // cases. No spoilt SCT file may remain under its final name.
        if (QFileInfo::exists(stick())) {
            EXPECT_EQ(bytes(stick() + "/" + results), bytes(resultsPath()));
            EXPECT_FALSE(QFileInfo::exists(stick() + "/" + sct));
        }
    }
}

TEST_F(ToAgxTest, OpensCentredAndTakesTheKeyboard)
{
    TToAGXform form(dmod);
    form.show();
    const QRect screen = form.screen()->availableGeometry();
    // Centred horizontally within two pixels of the screen's available area; Close then accepts
    // the dialog.
    EXPECT_NEAR(form.frameGeometry().center().x(), screen.center().x(), 2);
    expectWindowKeysSound(&form);
    QTest::mouseClick(form.closeButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

class EmailToAgxTest : public AgxTest
{
protected:
    std::unique_ptr<TEmailToAGXForm> open()
    {
        auto form = std::make_unique<TEmailToAGXForm>(dmod);
        form->show();
        return form;
    }
    void send(TEmailToAGXForm& form) { QTest::mouseClick(form.sendButton(), Qt::LeftButton); }

    ScriptedDialogs dialogs;
    // The transport records each message and its attachment bytes instead of sending, and its
    // result can be set to simulate a failure.
    RecordingTransport transport;
};

TEST_F(EmailToAgxTest, UpdatesEmptyAttachesTwoFiles)
{
    dmod.OpenResults(kTrialText);
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "Email Results To AGX");
    // Opening the mail window closes the Results table left open above.
    EXPECT_FALSE(dmod.Results.isOpen());
    EXPECT_EQ(form->fileLabel(0)->text(), "06052004ResultsHP.dbf");
    EXPECT_EQ(form->fileLabel(1)->text(), "06052004SCTInfoHP.dbf");
    EXPECT_EQ(form->fileLabel(2)->text(), "No Updates to Send");
    EXPECT_TRUE(form->sendButton()->isEnabled());

    // After a successful send, a message asks the user to check the attachments. Its "Open Folder"
    // answer makes the transport open the folder holding the first attachment, and the message
    // ends with that folder in native separators.
    dialogs.expectMessageContaining(kCheckAttachments, "Open Folder");
    send(*form);
    ASSERT_EQ(transport.sent().size(), 1);
    const MailMessage& m = transport.sent()[0].message;
    EXPECT_EQ(m.subject, "Results for Happy Paws");
    EXPECT_TRUE(m.body.endsWith("   Updates:    NONE"));
    ASSERT_EQ(m.recipients.size(), 1);
    EXPECT_EQ(m.recipients[0].address, "results@agx.example");
    ASSERT_EQ(m.attachments.size(), 2);
    EXPECT_EQ(m.attachments[0].name, "06052004ResultsHP.dbf");
    EXPECT_EQ(m.attachments[1].name, "06052004SCTInfoHP.dbf");
    // contents holds the bytes read from each attachment, so the first must match the results file
    // on disk.
    EXPECT_EQ(transport.sent()[0].contents[0], bytes(resultsPath()));
    EXPECT_TRUE(form->sent());
    ASSERT_EQ(transport.openedFolders().size(), 1);
    EXPECT_EQ(QFileInfo(transport.openedFolders()[0]).absoluteFilePath(), QFileInfo(m.attachments[0].path).absolutePath());
    EXPECT_TRUE(dialogs.messages().last().text.endsWith(QDir::toNativeSeparators(transport.openedFolders()[0])));
}

TEST_F(EmailToAgxTest, UpdatesWithRowsAttachThreeInOrder)
{
    addUpdate();
    auto form = open();
    // With updates present, the third label shows the full native path. The attachment is named
    // "updates.dbf" in lower case, while the body names "Updates.dbf".
    EXPECT_EQ(form->fileLabel(2)->text(), QDir::toNativeSeparators(updatesPath()));
    dialogs.expectMessageContaining(kCheckAttachments);
    send(*form);
    ASSERT_EQ(transport.sent().size(), 1);
    QStringList names;
    for (const MailAttachment& a : transport.sent()[0].message.attachments)
        names << a.name;
    EXPECT_EQ(names, (QStringList{"06052004ResultsHP.dbf", "06052004SCTInfoHP.dbf", "updates.dbf"}));
    EXPECT_TRUE(transport.sent()[0].message.body.endsWith("   Updates:   Updates.dbf"));
}

TEST_F(EmailToAgxTest, NoResultsFileSaysNoneAndIsNotAttached)
{
    QFile::remove(resultsPath());
    auto form = open();
    dialogs.expectMessageContaining(kCheckAttachments);
    send(*form);
    ASSERT_EQ(transport.sent().size(), 1);
    // The CR LF on both sides pins "NONE" to a whole body line.
    EXPECT_TRUE(transport.sent()[0].message.body.contains("\r\n   Results:    NONE\r\n"));
    ASSERT_EQ(transport.sent()[0].message.attachments.size(), 1);
    EXPECT_EQ(transport.sent()[0].message.attachments[0].name, "06052004SCTInfoHP.dbf");
}

TEST_F(EmailToAgxTest, MissingInformationDisablesSend)
{
    // Each case breaks one setting: an "unknown" or empty secretary Email, or a missing
    // ResultsEmail.
    const std::pair<const char*, const char*> cases[] = {
        {"Email", "unknown"}, {"Email", "UNKNOWN"}, {"Email", ""}, {"ResultsEmail", nullptr},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(std::string(key) + "=" + (value ? value : "(missing)"));
        // Both keys are first reset to good values, so each case changes exactly one.
        setSetting("SecretaryInfo", "Email", "pat@club.example");
        setSetting("AGXInfo", "ResultsEmail", "results@agx.example");
        if (value)
            setSetting("SecretaryInfo", key, QString::fromLatin1(value));
        else
            IniFile(folders.gendefs()).deleteKey("AGXInfo", key);
        dialogs.expectMessage(kMissingMailInformation);
        auto form = open();
        // The missing-information message appears as the window opens, with an empty title. Send
        // stays disabled, and clicking it records no message.
        EXPECT_EQ(dialogs.messages().last().title, QString());
        EXPECT_FALSE(form->sendButton()->isEnabled());
        EXPECT_FALSE(form->prepared());
        send(*form);
        EXPECT_TRUE(transport.sent().isEmpty());
    }
}

TEST_F(EmailToAgxTest, NoMailProgramOffersAnEmailFileWithEveryAttachment)
{
    addUpdate();
    // Result 1 makes the transport fail and the window offer Save. The save dialog suggests the
    // results name with ".eml". The saved file is marked "X-Unsent: 1", carries To and From, and
    // names every attachment.
    transport.setResult(1);
    auto form = open();
    const QString eml = stick() + "/results.eml";
    dialogs.expectMessage(kNoMailProgram, "Save").expectSaveFile(eml).expectMessageContaining("The e-mail file was saved:;");
    send(*form);
    EXPECT_FALSE(form->sent());
    EXPECT_EQ(dialogs.fileRequests().last().fileName, "06052004ResultsHP.eml");
    const QByteArray saved = bytes(eml);
    EXPECT_TRUE(saved.contains("X-Unsent: 1\r\n"));
    EXPECT_TRUE(saved.contains("To: results@agx.example\r\n"));
    EXPECT_TRUE(saved.contains("From: \"Pat Secretary\" <pat@club.example>\r\n"));
    for (const char* name : {"06052004ResultsHP.dbf", "06052004SCTInfoHP.dbf", "updates.dbf"})
        EXPECT_TRUE(saved.contains(QByteArray("filename=\"") + name + "\"")) << name;
    // The first 76 characters are one full MIME base64 line of the results file.
    EXPECT_TRUE(saved.contains(bytes(resultsPath()).toBase64().left(76)));
    // Set VELMORA_SHOTS to keep the file, to open it in a mail program by hand.
    if (const QString keep = qEnvironmentVariable("VELMORA_SHOTS"); !keep.isEmpty()) {
        QFile::remove(QDir(keep).filePath("results.eml"));
        QFile::copy(eml, QDir(keep).filePath("results.eml"));
    }
}

TEST_F(EmailToAgxTest, FailedSendShowsTheErrorThenOffersTheFile)
{
    transport.setResult(4);
    auto form = open();
    // Result 4 is reported with the Stop icon and the text shown, and the .eml offer is then
    // declined with Cancel. The transport still records one attempted message, and sent() stays
    // false.
    dialogs.expectMessage("MAPI Error 4: Disk full").expectMessage(kSaveAsEmlFile, "Cancel");
    send(*form);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Stop);
    EXPECT_FALSE(form->sent());
    EXPECT_EQ(transport.sent().size(), 1);
}

TEST_F(EmailToAgxTest, OpensCentred)
{
    auto form = open();
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_NEAR(form->frameGeometry().center().x(), screen.center().x(), 2);
    expectWindowKeysSound(form.get());
    QTest::mouseClick(form->closeButton(), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(EmailToAgxTest, Screenshots)
{
    // Set VELMORA_SHOTS to a folder to keep pictures of the two windows.
    const QString shots = qEnvironmentVariable("VELMORA_SHOTS");
    // Without the folder setting there is nowhere to save the pictures, so the test is skipped.
    if (shots.isEmpty())
        GTEST_SKIP();
    addUpdate();
    {
        auto form = open();
        EXPECT_TRUE(form->grab().save(QDir(shots).filePath("emailtoagx.png")));
    }
    // The disk window is pictured after the updates file is removed.
    QFile::remove(updatesPath());
    TToAGXform disk(dmod);
    disk.show();
    EXPECT_TRUE(disk.grab().save(QDir(shots).filePath("toagx.png")));
}

} // namespace
