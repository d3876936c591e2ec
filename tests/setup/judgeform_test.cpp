/*
 * Tests the judges maintenance form over SetupFixture's data module. SetUp opens the Judges table
 * and appends four judges, one of them deleted, in an order that differs from last-name order;
 * open() then builds and shows the form. The tests move through the table with the navigator, find
 * by the current index, edit, save, cancel, delete and add records. They also build the
 * single-line address listing, then save, copy, lay out and print it to PDF. Other tests check
 * keyboard handling and the phone mask. Most checks read the jlast edit to learn which record the
 * form is on.
 */
#include "platform/printing/printjob.h"
#include "platform/system/textfile.h"
#include "platform/ui/boundlineedit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/navigator.h"
#include "setup/judgeform.h"
#include "setup/judgelist.h"
#include "setupfixture.h"
#include "support/qtprinters.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QTest>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>

namespace {

class JudgeFormTest : public SetupFixture
{
protected:
    void SetUp() override
    {
        QDir().mkpath(path("agxdata"));
        dmod->OpenJudges();
        // Appended as records 1 to 4 (Young, Baker, Away deleted, Clark), so last-name order
        // (Away, Baker, Clark, Young) can be told apart from record order.
        addJudge("YOUNG M", "Mary", "Young", "IL", "Chicago");
        addJudge("BAKER A", "Anne", "Baker", "WI", "Madison");
        addJudge("AWAY G", "Gone", "Away", "AK", "Juneau", true);
        addJudge("CLARK T", "Tom", "Clark", "AZ", "Tucson");
    }

    // Every judge gets the same address, zip and phone; the email is built from the lower-cased
    // first name. Because this helper returns void, ASSERT_TRUE on a failed post ends only the
    // helper, not the calling test.
    void addJudge(const QString& code, const QString& first, const QString& last, const QString& state,
                  const QString& city, bool deleted = false)
    {
        xbase::Table& t = dmod->Judges;
        t.append();
        t.setText("judgecode", code);
        t.setText("jfirst", first);
        t.setText("jlast", last);
        t.setText("jaddress", "12 Oak Lane");
        t.setText("jcity", city);
        t.setText("jstate", state);
        t.setText("jzip", "62704");
        t.setText("clubphone", "217-555-0101");
        t.setText("clubemail", first.toLower() + "@example.org");
        t.setDeleted(deleted);
        ASSERT_TRUE(t.post());
    }

    std::unique_ptr<Tjudgeform> open()
    {
        auto form = std::make_unique<Tjudgeform>(*dmod);
        form->show();
        return form;
    }

    // The jlast edit shows the current record, so its text tells where the form's cursor is.
    QString lastName(const Tjudgeform& form) { return form.edit("jlast")->text(); }
};

} // namespace

// With Away hidden, the form opens on Baker; "Rec # 2 / 4" is Baker's record number out of four
// records, the deleted one included.
TEST_F(JudgeFormTest, OpensOnTheFirstNameWithDeletedRowsHidden)
{
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "Judges Data Base");
    EXPECT_EQ(lastName(*form), "Baker");
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_FALSE(form->cancelButton()->isEnabled());
    EXPECT_FALSE(form->addButton()->isEnabled());
    EXPECT_EQ(form->statusText(1), "Rec #     2 /     4");
    EXPECT_EQ(form->statusText(2), "Current Index is Last Name");
    EXPECT_TRUE(form->lastNameAction()->isChecked());
    EXPECT_TRUE(form->edit("judgecode")->isReadOnly());
    EXPECT_EQ(form->edit("clubphone")->editMask(), "999-999-9999;1; ");
    EXPECT_FALSE(form->mailingLabelsAction()->isEnabled());
    QStringList seen;
    // Next is pressed until it fails or eof is reached, capped at 10 in case the navigator never
    // stops, so only the first three names are compared.
    do
        seen << lastName(*form);
    while (form->navigator()->trigger(Navigator::Next) && !dmod->Judges.eof() && seen.size() < 10);
    EXPECT_EQ(seen.mid(0, 3), (QStringList{"Baker", "Clark", "Young"}));
    form->ShowDeletes1Click();
    EXPECT_EQ(form->showDeletesAction()->text(), "Hide Deletes");
    form->navigator()->trigger(Navigator::First);
    // Once deleted rows are shown, Away comes first by last name, marked DELETED, and the delete
    // button turns into UnDelete.
    EXPECT_EQ(lastName(*form), "Away");
    EXPECT_EQ(form->deletedText(), "DELETED");
    EXPECT_EQ(form->deleteButton()->text(), "UnDelete");
    form->ShowDeletes1Click();
    EXPECT_EQ(form->showDeletesAction()->text(), "Show Deletes");
    form->reject();
    // Closing the form with reject also closes the Judges table.
    EXPECT_FALSE(dmod->Judges.isOpen());
}

TEST_F(JudgeFormTest, FindsByTheCurrentOrderAndStaysPutWhenNotFound)
{
    ScriptedDialogs dialogs;
    auto form = open();
    // The answer " you " is trimmed and matched as a prefix of Young in last-name order. A failed
    // search reports the upper-cased text (ZZ), stays on Young and offers the previous answer as
    // the default next time.
    dialogs.expectInput("Enter Last Name to find: ", " you ");
    form->FindButtonClick();
    EXPECT_EQ(lastName(*form), "Young");
    dialogs.expectInput("Enter Last Name to find: ", "zz");
    dialogs.expectMessage("Could not find Last Name ZZ");
    form->FindButtonClick();
    EXPECT_EQ(lastName(*form), "Young");
    EXPECT_EQ(dialogs.inputs().last().defaultText, " you ");   // the previous answer offered again
    EXPECT_TRUE(dialogs.inputs().last().questionIcon);
    form->State1Click();
    EXPECT_EQ(form->statusText(2), "Current Index is State");
    EXPECT_TRUE(form->stateAction()->isChecked());
    // After switching to the state index, "az" finds Clark's AZ record.
    dialogs.expectInput("Enter State Code to find: ", "az");
    form->FindButtonClick();
    EXPECT_EQ(lastName(*form), "Clark");
}

TEST_F(JudgeFormTest, EditSaveCancelDeleteAndAdd)
{
    ScriptedDialogs dialogs;
    auto form = open();
    form->EditButtonClick();
    EXPECT_TRUE(form->saveButton()->isEnabled());
    form->edit("jcity")->setText("Green Bay");
    emit form->edit("jcity")->textEdited("Green Bay");
    form->SaveButtonClick();
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_EQ(dmod->Judges.trimmed("jcity"), "Green Bay");
    // Editing after a save enables Cancel, and Cancel restores the saved "Green Bay" from the
    // record.
    form->edit("jcity")->setText("Nowhere");
    emit form->edit("jcity")->textEdited("Nowhere");
    EXPECT_TRUE(form->cancelButton()->isEnabled());
    form->CancelButtonClick();
    EXPECT_EQ(form->edit("jcity")->text(), "Green Bay");

    // Delete toggles: the first press flags the record and relabels the button UnDelete, the
    // second clears the flag.
    form->DeleteButtonClick();
    EXPECT_TRUE(dmod->Judges.isDeleted());
    EXPECT_EQ(form->deletedText(), "DELETED");
    EXPECT_EQ(form->deleteButton()->text(), "UnDelete");
    form->DeleteButtonClick();
    EXPECT_FALSE(dmod->Judges.isDeleted());
    EXPECT_EQ(form->deleteButton()->text(), "Delete");

    // Add stays disabled until this menu action turns it on.
    form->ActivateAddButton1Click();
    ASSERT_TRUE(form->addButton()->isEnabled());
    form->AddButtonClick();
    form->edit("jfirst")->setText("Zed");
    emit form->edit("jfirst")->textEdited("Zed");
    form->edit("jlast")->setText("Zane");
    emit form->edit("jlast")->textEdited("Zane");
    form->SaveButtonClick();
    // Five records counting the deleted Away; the new judge Zane becomes the current record.
    EXPECT_EQ(dmod->Judges.recordCount(), 5u);
    EXPECT_EQ(lastName(*form), "Zane");
}

TEST_F(JudgeFormTest, AddressListingSavedCopiedAndClosed)
{
    ScriptedDialogs dialogs;
    auto form = open();
    form->SingleLineAddressList1Click();
    ASSERT_TRUE(form->listingShown());
    // A header, then one line per judge that is not deleted, in last-name order; the name is
    // followed by two spaces and the other columns by tabs.
    const QStringList expected{
        "Name        Phone  Address   Email",
        "Anne Baker  \t217-555-0101\t12 Oak Lane  Madison, WI  62704\tanne@example.org",
        "Tom Clark  \t217-555-0101\t12 Oak Lane  Tucson, AZ  62704\ttom@example.org",
        "Mary Young  \t217-555-0101\t12 Oak Lane  Chicago, IL  62704\tmary@example.org",
    };
    EXPECT_EQ(form->listing(), expected);
    // The chosen name has no extension, and the file is written as judges.txt using the Text files
    // filter.
    dialogs.expectSaveFile(path("judges"));
    form->SaveToFileClick();
    EXPECT_EQ(dialogs.fileRequests().last().title, "Save As");
    EXPECT_EQ(dialogs.fileRequests().last().filter, "Text files (*.txt)|*.txt");
    EXPECT_EQ(readTextLines(path("judges.txt")), expected);
    form->CopyToClipboardClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected.join('\n'));
    form->CloseListingClick();
    EXPECT_FALSE(form->listingShown());
    // In state order.
    form->State1Click();
    form->SingleLineAddressList1Click();
    EXPECT_TRUE(form->listing().at(1).startsWith("Tom Clark"));
}

// On screen each column starts at one tab position, past the widest text before it.
TEST_F(JudgeFormTest, ListingColumnsLineUpOnScreen)
{
    // A long name and city widen the first and third columns, so the tab stops must move past
    // them.
    addJudge("ABERNATH B", "Bernadette", "Abernathy-Whitfield", "CA", "Rancho Santa Margarita");
    auto form = open();
    form->SingleLineAddressList1Click();
    QPlainTextEdit* view = form->listingView();
    // Four columns need three tab stops; each stop lies past the previous one plus the widest text
    // in that column.
    const QList<qreal> tabs = view->document()->defaultTextOption().tabArray();
    ASSERT_EQ(tabs.size(), 3);
    const QFontMetricsF metrics(view->font());
    EXPECT_GT(tabs[0], metrics.horizontalAdvance("Bernadette Abernathy-Whitfield"));
    EXPECT_GT(tabs[1], tabs[0] + metrics.horizontalAdvance("217-555-0101"));
    EXPECT_GT(tabs[2],
              tabs[1]
                  + metrics.horizontalAdvance("12 Oak Lane  Rancho Santa Margarita, CA  62704"));
    const QStringList shown = view->toPlainText().split('\n');
    // On screen the header is split by tabs, while listing() spaces it out; the line counts still
    // match.
    EXPECT_EQ(shown.first(), "Name\tPhone\tAddress\tEmail");
    EXPECT_EQ(shown.size(), form->listing().size());
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    if (!samples.isEmpty()) {
        form->resize(1100, 400);
        form->grab().save(QDir(QString::fromLocal8Bit(samples)).filePath("judge-listing.png"));
    }
}

// The printout on a PDF; VELMORA_PRINTING_SAMPLES keeps it for looking at.
TEST_F(JudgeFormTest, PrintsTheListingToPdf)
{
    // Seventy extra judges spread the printout over more than one page; the zero-padded number
    // keeps Person00 to Person69 sorting in numeric order.
    for (int i = 0; i < 70; ++i)
        addJudge(QStringLiteral("JUDGE %1").arg(i), QStringLiteral("Pat%1").arg(i), QStringLiteral("Person%1").arg(i, 2, 10, QLatin1Char('0')),
                 "OH", "Columbus");
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    const QString pdf = samples.isEmpty() ? path("judges.pdf") : QDir(QString::fromLocal8Bit(samples)).filePath("judges.pdf");
    // The shared application printer is sent to a PDF file and put back to native output
    // afterwards, so later tests do not print to this file.
    QPrinter& printer = applicationPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));

    ScriptedDialogs dialogs;
    auto form = open();
    form->SingleLineAddressList1Click();
    dialogs.expectPrint(true);
    dialogs.expectMessage("All Data sent to Printer");
    form->PrintListingClick();
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);

    QProcess text;
    // pdftotext with -layout writes the text to standard output; the test waits up to 20 seconds.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // The heading is expected twice, once per page, and the last extra judge and an original judge
    // must both appear.
    EXPECT_EQ(out.count("Judge's Address List"), 2);
    EXPECT_TRUE(out.contains("pat69@example.org"));
    EXPECT_TRUE(out.contains("Anne Baker"));
}

// Enter in a field used to open the Find box and Esc closed the window, dropping the change.
TEST_F(JudgeFormTest, EnterAndEscPressNothingAndEveryButtonIsReachable)
{
    ScriptedDialogs dialogs;
    auto form = open();
    // The form is made the active window so that focus and typed keys reach the city field.
    QApplication::setActiveWindow(form.get());
    form->EditButtonClick();
    form->edit("jcity")->setFocus();
    QTest::keyClicks(form->edit("jcity"), "ville");
    expectWindowKeysSound(form.get());
    EXPECT_TRUE(form->isVisible());
    // After Enter and Esc the window stays open and the typed text is still unsaved, so Save is
    // still enabled.
    EXPECT_TRUE(form->saveButton()->isEnabled()) << "the typed change is still there to save";
    EXPECT_TRUE(form->edit("jcity")->text().endsWith("ville"));
    form->SaveButtonClick();
    form->SingleLineAddressList1Click();
    expectWindowKeysSound(form.get());
}

// AGX writes "(589) 555-5010": shown with its digits in the mask, and not rewritten by a
// secretary who only passes through the box.
TEST_F(JudgeFormTest, AgxPhoneShownInTheMaskAndNotRewritten)
{
    // Aaron sorts first by last name, so the form opens on it; the phone is then overwritten on
    // that same record with parentheses.
    addJudge("AARON J", "Jo", "Aaron", "TX", "Austin");   // first by last name: the form opens on it
    dmod->Judges.setText("clubphone", "(589) 555-5010");
    ASSERT_TRUE(dmod->Judges.post());
    ScriptedDialogs dialogs;
    auto form = open();
    QApplication::setActiveWindow(form.get());
    ASSERT_EQ(lastName(*form), "Aaron");
    // The stored "(589) 555-5010" is shown through the mask as its digits, 589-555-5010.
    EXPECT_EQ(form->edit("clubphone")->displayText(), "589-555-5010");
    form->EditButtonClick();
    // Focus passes into the phone box and out again without typing, and Save must leave the stored
    // text exactly as it was.
    form->edit("clubphone")->setFocus();
    form->edit("jcity")->setFocus();
    form->SaveButtonClick();
    // The table is scanned separately to find Aaron's stored phone without relying on where the
    // form's cursor is.
    xbase::ScanCursor s = dmod->Judges.scan();
    QString stored;
    for (bool ok = s.first(); ok && !s.eof(); ok = s.next())
        if (s.trimmed("jlast") == "Aaron")
            stored = s.trimmed("clubphone");
    EXPECT_EQ(stored, "(589) 555-5010");
}
