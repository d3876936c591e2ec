/*
 * Tests the helpers used to submit show results to AGX. They trim a typed destination name, refuse
 * bad sets of names with a two-part message, gather the results, SCT and updates files from the
 * data module, and build the mail subject, body and header fields from the secretary settings. The
 * AgxTest fixture supplies dmod, the gendefs settings file and the three file paths.
 * submissionFiles comes first in each flow, because mailAttachments, diskCopies and the mail
 * builders read the SubmissionFiles it returns.
 */
#include "results/agxfixture.h"
#include "results/agxmail.h"
#include "results/agxsubmission.h"
#include "mail/mapimail.h"
#include "platform/system/gendefs.h"

namespace {

using namespace results;

TEST(AgxNames, DestinationNameAsTyped)
{
    // Each pair is the typed text and the expected name. Trailing blanks go but leading ones stay,
    // and then one trailing ".dbf" in any case is dropped. So "a.dbf  " gives "a", "a.dbf.dbf"
    // keeps "a.dbf", and ".dbf" leaves an empty name, while ".txt" is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"Results.DBF", "Results"}, {"  Ring1  ", "  Ring1"}, {"a.dbf  ", "a"}, {"a.dbf.dbf", "a.dbf"},
        {"", ""}, {".dbf", ""}, {"Ring1.txt", "Ring1.txt"},
    };
    for (const auto& [typed, name] : cases)
        EXPECT_EQ(destinationName(QString::fromLatin1(typed)), QString::fromLatin1(name)) << typed;
}

TEST(AgxNames, RefusedNames)
{
    // Captions pair with names by position, and mid passes only as many captions as the case has
    // names, so two-name cases check just Results and SCT.
    const QStringList captions{"Results Filename", "SCT Filename", "Updates Filename"};
    struct Case
    {
        QStringList names;
        const char* refusal;   // "" : accepted
    };
    // The refusal text is a headline and a hint joined by ';'. The first bad name in caption order
    // is reported. Duplicates are found without regard to case, as "Ring1" against "RING1" and "R"
    // against "r" show. Blanks, hyphens and an inner dot pass, while "..", '/', ':', '?' and a tab
    // are refused.
    const Case cases[] = {
        {{"R", "S", "Updates"}, ""},
        {{"Date-Results-Club-Ring1", "Date SCTInfo Club", "Up.dates"}, ""},
        {{"", "S"}, "The Results Filename is empty.;Type a name for the file."},
        {{"R", "a/b"}, "The SCT Filename \"a/b\" cannot be used as a file name.;Leave out \\ / : * ? \" < > | and \"..\"."},
        {{"..", "S"}, "The Results Filename \"..\" cannot be used as a file name.;Leave out \\ / : * ? \" < > | and \"..\"."},
        {{"R", "x:y"}, "The SCT Filename \"x:y\" cannot be used as a file name.;Leave out \\ / : * ? \" < > | and \"..\"."},
        {{"R", "S", "a\tb"}, "The Updates Filename \"a\tb\" cannot be used as a file name.;Leave out \\ / : * ? \" < > | and \"..\"."},
        {{"R", "S", "q?"}, "The Updates Filename \"q?\" cannot be used as a file name.;Leave out \\ / : * ? \" < > | and \"..\"."},
        {{"Ring1", "RING1"}, "The Results Filename and the SCT Filename are the same.;Every file needs a name of its own."},
        {{"R", "S", "r"}, "The Results Filename and the Updates Filename are the same.;Every file needs a name of its own."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join('|').toStdString());
        EXPECT_EQ(destinationNamesRefusal(captions.mid(0, c.names.size()), c.names), QString::fromLatin1(c.refusal));
    }
}

class AgxSubmissionTest : public AgxTest
{
};

// submissionFiles closes all three tables, which is why Updates is opened first. hasUpdates is
// false until addUpdate puts a row into Updates.
TEST_F(AgxSubmissionTest, FilesClosesTheTablesAndLooksAtUpdates)
{
    dmod.OpenUpdates();
    SubmissionFiles f = submissionFiles(dmod);
    EXPECT_FALSE(dmod.Results.isOpen());
    EXPECT_FALSE(dmod.SCTInfo.isOpen());
    EXPECT_FALSE(dmod.Updates.isOpen());
    EXPECT_EQ(f.resultsName, "06052004ResultsHP");
    EXPECT_EQ(f.sctName, "06052004SCTInfoHP");
    EXPECT_TRUE(f.resultsExist && f.sctExist);
    EXPECT_FALSE(f.hasUpdates);
    // Attachments are the existing files in the order results, SCT, updates; the end of the test
    // shows that a missing file is left out.
    EXPECT_EQ(mailAttachments(f), (QStringList{resultsPath(), sctPath()}));

    addUpdate();
    f = submissionFiles(dmod);
    EXPECT_TRUE(f.hasUpdates);
    EXPECT_EQ(mailAttachments(f), (QStringList{resultsPath(), sctPath(), updatesPath()}));
    // Typed names pass through destinationName and gain a lowercase ".dbf", so "Results.DBF"
    // becomes Results.dbf and "S  " becomes S.dbf. The third copy keeps the item label "Updates"
    // and the updates path as its source.
    const QList<DiskCopy> copies = diskCopies(f, stick(), {"Results.DBF", "S  ", "Up"});
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(copies[0].target, stick() + "/Results.dbf");
    EXPECT_EQ(copies[1].target, stick() + "/S.dbf");
    EXPECT_EQ(copies[2].item, "Updates");
    EXPECT_EQ(copies[2].source, updatesPath());

    // The tables are already closed, so removing the file on disk makes the next gather report
    // resultsExist false and drop it from the attachments.
    QFile::remove(resultsPath());
    f = submissionFiles(dmod);
    EXPECT_FALSE(f.resultsExist);
    EXPECT_EQ(mailAttachments(f), (QStringList{sctPath(), updatesPath()}));
}

TEST_F(AgxSubmissionTest, MailBody)
{
    struct Case
    {
        int days;
        bool results;
        bool updates;
        QStringList lines;
    };
    // One day prints "Show Date:" with the single date. Two or three days print "Show Dates: first
    // to last", counted on from 06/05/2004. A missing results file or no updates prints "NONE" one
    // column further right than a file name. Updates are always named "Updates.dbf".
    const Case cases[] = {
        {1, true, false,
         {"Show Results from Happy Paws", "Show Date: 06/05/2004", "Secretary: Pat Secretary", "", "Files Attached are:",
          "   Results:   06052004ResultsHP.dbf", "   SCT Info:  06052004SCTInfoHP.dbf", "   Updates:    NONE"}},
        {2, true, true,
         {"Show Results from Happy Paws", "Show Dates: 06/05/2004 to 06/06/2004", "Secretary: Pat Secretary", "",
          "Files Attached are:", "   Results:   06052004ResultsHP.dbf", "   SCT Info:  06052004SCTInfoHP.dbf",
          "   Updates:   Updates.dbf"}},
        {3, false, false,
         {"Show Results from Happy Paws", "Show Dates: 06/05/2004 to 06/07/2004", "Secretary: Pat Secretary", "",
          "Files Attached are:", "   Results:    NONE", "   SCT Info:  06052004SCTInfoHP.dbf", "   Updates:    NONE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        setDays(c.days);
        SubmissionFiles f = submissionFiles(dmod);
        // The flags are overridden after gathering, so one file set covers every body variant
        // without changing the disk.
        f.resultsExist = c.results;
        f.hasUpdates = c.updates;
        const MailSender sender = mailSender(GenDefs(folders.gendefs()));
        EXPECT_EQ(mailBody(sender, showDays(dmod), f), c.lines.join("\r\n"));
        EXPECT_EQ(mailSubject(sender), "Results for Happy Paws");

        // fillResultsMail fills the recipient, sender name and address, and the same attachments
        // as mailAttachments, and it turns on EditDialog.
        TMAPIMail mail;
        fillResultsMail(mail, sender, showDays(dmod), f);
        EXPECT_EQ(mail.Recipients, QStringList{"results@agx.example"});
        EXPECT_EQ(mail.SenderName, "Pat Secretary");
        EXPECT_EQ(mail.SenderAddress, "pat@club.example");
        EXPECT_EQ(mail.Attachments, mailAttachments(f));
        EXPECT_TRUE(mail.EditDialog);
    }
}

TEST_F(AgxSubmissionTest, MissingMailInformation)
{
    struct Case
    {
        const char* email;        // nullptr: key removed
        const char* resultsEmail;
        bool missing;
    };
    // The sender address counts as missing when it is absent, empty, only blanks, or "unknown" in
    // any case. The results address counts as missing when it is absent or "Unknown".
    const Case cases[] = {
        {"pat@club.example", "results@agx.example", false},
        {"unknown", "results@agx.example", true},
        {"UNKNOWN", "results@agx.example", true},
        {"", "results@agx.example", true},
        {"   ", "results@agx.example", true},
        {nullptr, "results@agx.example", true},
        {"pat@club.example", nullptr, true},
        {"pat@club.example", "Unknown", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email ? c.email : "(none)") + " / " + (c.resultsEmail ? c.resultsEmail : "(none)"));
        // Every case rewrites both keys in the same gendefs file, so no case depends on what the
        // previous one left.
        IniFile ini(folders.gendefs());
        if (c.email)
            ini.writeString("SecretaryInfo", "Email", QString::fromLatin1(c.email));
        else
            ini.deleteKey("SecretaryInfo", "Email");
        if (c.resultsEmail)
            ini.writeString("AGXInfo", "ResultsEmail", QString::fromLatin1(c.resultsEmail));
        else
            ini.deleteKey("AGXInfo", "ResultsEmail");
        EXPECT_EQ(missingMailInformation(mailSender(GenDefs(folders.gendefs()))), c.missing);
    }
}

} // namespace
