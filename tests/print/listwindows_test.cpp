/*
 * Exercises the text list, master list and exhibitor index windows against one trial database. The
 * tests check their menus and speed bar, clipboard copies, saved text, RTF and PDF files, printing
 * and saved window positions. The fixture builds ten entries for six owners and attaches the entry
 * form's table handlers. The tests check that an open window pauses those handlers, and that
 * closing it resumes them and leaves the entries table on its first record under the current tag.
 * Printing goes through PdfPrinter into files read back with pdftotext and pdfinfo, and each
 * expected dialog answer is queued on ScriptedDialogs beforehand.
 */
#include "data/catalogfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tablehandlers.h"
#include "print/exhibindexform.h"
#include "print/listsmenu.h"
#include "print/masterlistform.h"
#include "print/textlistform.h"
#include "support/pdffiles.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace print;

namespace {

// Uses the environment folder when it is set and the fallback folder otherwise. The folder is not
// created here.
QString samplesPath(const QString& fallbackFolder, const QString& name)
{
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    return QDir(samples.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(samples)).filePath(name);
}

// Runs pdfinfo on the file, waiting up to 20 seconds, and returns its report. The report is empty
// if the tool cannot run.
QString pdfInfo(const QString& pdf)
{
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(20000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

// Reads the Pages line of the report and returns -1 when there is none, so a missing or unreadable
// PDF never matches a real page count.
int pdfPages(const QString& pdf)
{
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(pdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Width over height of the first page.
bool landscape(const QString& pdf)
{
    // Compares the two numbers on the Page size line, width first. Returns false when that line is
    // absent.
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(pdfInfo(pdf));
    return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // Returns an empty array when the file cannot be opened, so the content checks on it fail.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Trial 12 over three days with a dozen entries: owners with several dogs, e-mail addresses,
// confirmations, volunteers and notes; the entry form's handlers registered on the table.
class ListWindowTest : public TrialTest
{
protected:
    ListWindowTest() : handlers(dmod.TzDbf1)
    {
        ProgramFolders::setCurrent(folders);
        IniFile(folders.gendefs()).writeString("ClubInfo", "ClubName", "Velmora Agility Club");
        // Sets d1_std to 2, and d1_jump and d2_snok to 1, on the first show date record.
        dmod.ShowDates.first();
        dmod.ShowDates.edit();
        dmod.ShowDates.setInt("d1_std", 2);
        dmod.ShowDates.setInt("d1_jump", 1);
        dmod.ShowDates.setInt("d2_snok", 1);
        EXPECT_TRUE(dmod.ShowDates.post());
        static const char* const owners[][3] = {{"Jane", "Doe", "jane@example.com"}, {"Al", "Zed", ""},
                                                {"Bo", "Young", "bo@example.com"},   {"Cy", "Xu", "cy@example.com"},
                                                {"Di", "Archer", "di@example.com"},  {"Ed", "Brown", "ed@example.com"}};
        // Owners at index 0 and 3 (Jane Doe and Cy Xu) get three dogs each and the others one:
        // 3+1+1+3+1+1 = 10 dogs with armbands 1201 to 1210, and 6 owners, the totals the master
        // list reports. Jane owns 1201 to 1203.
        int armband = 1201;
        for (int o = 0; o < 6; ++o)
            for (int d = 0; d < (o % 3 == 0 ? 3 : 1); ++d) {
                // For each dog: mem_dog_id takes the form 10000-01, and height is V on armbands
                // divisible by 4 (1204, 1208). d1_std_2 is set only on an owner's second dog and
                // d2_snok_1 only on a third. emailsent is set on odd armbands, so the not-sent
                // list holds 1202, 1204 and so on. Only Bo Young volunteers, and only Cy Xu has a
                // note.
                addEntry({{"armband", QString::number(armband)},
                          {"mem_dog_id", QStringLiteral("%1-%2").arg(10000 + o).arg(d + 1, 2, 10, QChar('0'))},
                          {"first", owners[o][0]},
                          {"last", owners[o][1]},
                          {"email", owners[o][2]},
                          {"call_name", QStringLiteral("Dog%1").arg(armband)},
                          {"breed", "Border Collie"},
                          {"ht_cat", armband % 4 == 0 ? "V" : "R"},
                          {"address", "12 Elm St"},
                          {"city", "Springfield"},
                          {"state", "IL"},
                          {"zip", "62701"},
                          {"d1_std_1", "T"},
                          {"d1_std_2", d == 1 ? "T" : "F"},
                          {"d1_std_lev", "3"},
                          {"d2_snok_1", d == 2 ? "T" : "F"},
                          {"d2_snok_lv", "2"},
                          {"emailsent", armband % 2 ? "T" : "F"},
                          {"volunteer", o == 2 ? "T" : "F"},
                          {"notes", o == 3 ? "Needs a ground-floor crate spot" : ""},
                          {"printit", "T"}});
                ++armband;
            }
        // The handlers are attached only after every row is posted. The table is then left on
        // ARMBAND order at record 5, so the tests can see whether a window moves it.
        handlers.attach();
        dmod.TzDbf1.setCurrentTag("ARMBAND");
        dmod.TzDbf1.go(5);
    }
    ~ListWindowTest() override { Dialogs::setCurrent(nullptr); }

    static void showActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void screenshot(QWidget& w, const QString& name) { w.grab().save(samplesPath(dir.path(), name)); }
    QString file(const QString& name) const { return samplesPath(dir.path(), name); }

    // Registered on the entries table; the tests read isPaused to see whether an open window has
    // suspended them.
    TableHandlers handlers;
    ScriptedDialogs dialogs;
};

TEST_F(ListWindowTest, TextListWindowHasSpeedBarMenusAndNote)
{
    // Each list kind gives the window its own title and its own settings section. Here the owners
    // list is titled EmailListForm.
    TTextListForm form(dmod, TextList::OwnersEmail);
    showActive(form);
    EXPECT_EQ(form.windowTitle(), "EmailListForm");
    // Opening the window pauses the entry handlers.
    EXPECT_TRUE(handlers.isPaused());
    QStringList speed;
    // Separators are skipped and the ampersand accelerators stripped, so only the captions are
    // compared, in toolbar order.
    for (QAction* a : form.speedBar()->actions())
        if (!a->isSeparator())
            speed << a->text().remove('&');
    EXPECT_EQ(speed, QStringList({"Save As", "Print", "Exit", "Copy", "Paste", "Cut", "Undo"}));
    auto* menus = form.findChild<QMenuBar*>();
    ASSERT_TRUE(menus);
    QStringList titles;
    // Menu titles that are not visible are left out of the comparison.
    for (QAction* a : menus->actions())
        if (a->isVisible())
            titles << a->text().remove('&');
    EXPECT_EQ(titles, QStringList({"File", "Edit", "Help"}));
    QStringList file;
    // The first menu is File. Its entries add Save as PDF to the speed bar's file commands.
    for (QAction* a : menus->actions().first()->menu()->actions())
        if (!a->isSeparator())
            file << a->text().remove('&');
    EXPECT_EQ(file, QStringList({"Save As", "Print", "Save as PDF...", "Exit"}));
    auto* note = form.findChild<QLabel*>("Note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "You can copy the info and paste into a Word Processor or Print it.");
    EXPECT_TRUE(form.document()->toPlainText().contains("Dog1201"));
    screenshot(form, "text-list-owners-window.png");
    // Exit closes, and the handlers come back.
    form.command("Exit1")->trigger();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ListWindowTest, SaveAsWritesPlainTextWithCrLfOrRtfWithTabStops)
{
    TTextListForm form(dmod, TextList::ConfirmationsSent);
    // Two saves are queued in order. The chosen extension decides the format: .txt writes plain
    // text and .rtf writes rich text. The window is never shown for these commands.
    dialogs.expectSaveFile(file("confirmations.txt"));
    dialogs.expectSaveFile(file("confirmations.rtf"));
    form.command("SaveAs1")->trigger();
    form.command("SaveAs1")->trigger();
    ASSERT_EQ(dialogs.fileRequests().size(), 2);
    // The filter is a pipe-separated list of description and pattern pairs, with txt as the
    // default extension.
    EXPECT_EQ(dialogs.fileRequests()[0].filter, "Text files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf");
    EXPECT_EQ(dialogs.fileRequests()[0].defaultExtension, "txt");
    const QByteArray text = readAll(file("confirmations.txt"));
    EXPECT_TRUE(text.startsWith("Confirmations Sent Via Email Listing      ***  Total = "));
    EXPECT_TRUE(text.contains("Full Name\tArmband #\tDog's Name\r\n"));
    EXPECT_FALSE(text.contains("{\\rtf"));
    // Every line feed in the text file is part of a CR LF pair.
    EXPECT_EQ(text.count("\n"), text.count("\r\n"));
    const QByteArray rtf = readAll(file("confirmations.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // The RTF sets three tab stops for the list's columns.
    EXPECT_TRUE(rtf.contains("\\tx4000\\tx5100\\tx6500"));
}

TEST_F(ListWindowTest, CopySelectsAllAndCopies)
{
    TTextListForm form(dmod, TextList::Volunteers);
    showActive(form);
    // Clearing the clipboard first shows that its text came from this Copy.
    QApplication::clipboard()->clear();
    form.command("Copy1")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), form.document()->toPlainText());
    // Bo Young is the only volunteer, so the total is 1.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Volunteer Workers        ***  Total = 1  ***"));
    // The speed button does the same.
    QApplication::clipboard()->clear();
    // The speed bar button is found through the same Copy1 action, so both paths run one command.
    QWidget* copyButton = form.speedBar()->widgetForAction(form.command("Copy1"));
    ASSERT_TRUE(copyButton);
    QTest::mouseClick(copyButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), form.document()->toPlainText());
}

TEST_F(ListWindowTest, OwnersListPrintsWithoutADialog)
{
    TTextListForm form(dmod, TextList::OwnersEmail);
    const QString pdf = file("text-list-owners-printed.pdf");
    {
        PdfPrinter printer(pdf);
        form.command("Print1")->trigger();   // no print dialog scripted: one would fail the test
    }
    // The heading shows that the owners list reached the PDF.
    EXPECT_TRUE(pdfText(pdf).contains("Entries by Owners with Email Addresses"));
}

TEST_F(ListWindowTest, NotesPrintLandscapeAfterTheDialog)
{
    // The notes list asks with the print dialog before printing. The scope closes the PDF before
    // it is read.
    TTextListForm form(dmod, TextList::SpecialNotes);
    const QString pdf = file("text-list-notes-printed.pdf");
    {
        PdfPrinter printer(pdf);
        dialogs.expectPrint(true);
        form.command("Print1")->trigger();
    }
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(landscape(pdf));
    EXPECT_TRUE(pdfText(pdf).contains("Needs a ground-floor crate spot"));
}

// Every list gets a PDF of the pages it prints, the owners list too.
TEST_F(ListWindowTest, SaveAsPdfForEveryList)
{
    // Each tuple holds the list kind, the PDF base name and the heading expected in it. With this
    // data every list fits one page, and only the notes list is landscape.
    const std::tuple<TextList, const char*, const char*> lists[] = {
        {TextList::OwnersEmail, "text-list-owners", "Entries by Owners with Email Addresses"},
        {TextList::EmailString, "text-list-email-string", "Email Addresses in Show Database"},
        {TextList::ConfirmationsSent, "text-list-sent", "Confirmations Sent Via Email Listing"},
        {TextList::ConfirmationsNotSent, "text-list-not-sent", "Confirmations NOT Sent Via Email Listing"},
        {TextList::Volunteers, "text-list-volunteers", "Volunteer Workers"},
        {TextList::SpecialNotes, "text-list-notes", "Special Notes in Database"},
    };
    for (const auto& [list, name, heading] : lists) {
        TTextListForm form(dmod, list);
        const QString pdf = file(QString::fromLatin1(name) + ".pdf");
        dialogs.expectSaveFile(pdf);
        form.command("SavePdf1")->trigger();
        EXPECT_EQ(pdfPages(pdf), 1) << name;
        EXPECT_EQ(landscape(pdf), list == TextList::SpecialNotes) << name;
        EXPECT_TRUE(pdfText(pdf).contains(QString::fromLatin1(heading))) << name;
    }
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ListWindowTest, EmailStringCopiesAddressesAndOpensCentred)
{
    // Top and Left of 5 are stored for this form, yet the window must open away from that spot,
    // centred.
    IniFile(folders.gendefs()).writeString("TEmailStringForm", "Top", "5");
    IniFile(folders.gendefs()).writeString("TEmailStringForm", "Left", "5");
    TTextListForm form(dmod, TextList::EmailString);
    showActive(form);
    EXPECT_EQ(form.windowTitle(), "String of Emails");
    EXPECT_NE(form.pos(), QPoint(5, 5));
    auto* copy = form.findChild<QPushButton*>("CopyAddressesButton");
    ASSERT_TRUE(copy);
    // Addresses come in owner NAME order (Archer, Brown, Doe, Xu, Young), once per owner even
    // though Jane has three dogs, joined by a comma and a space.
    QTest::mouseClick(copy, Qt::LeftButton);
    // Al Zed has no address: nothing for him, and no empty entry.
    EXPECT_EQ(QApplication::clipboard()->text(), "di@example.com, ed@example.com, jane@example.com, cy@example.com, "
                                                 "bo@example.com");
    screenshot(form, "text-list-email-string-window.png");
}

TEST_F(ListWindowTest, EachListKeepsItsOwnPlace)
{
    {
        // Moving and closing stores the position under the volunteers list's own section. The
        // notes section stays empty, so the lists do not share a position.
        TTextListForm form(dmod, TextList::Volunteers);
        showActive(form);
        form.move(40, 60);
        form.close();
    }
    EXPECT_EQ(IniFile(folders.gendefs()).readString("TVolunteerListForm", "Left", ""), "40");
    EXPECT_EQ(IniFile(folders.gendefs()).readString("TNotesListForm", "Left", ""), "");
}

TEST_F(ListWindowTest, TextListsLeaveTheEntriesOnTheirFirstRecord)
{
    // Starts on record 5 under ARMBAND rather than on the first record, so the check after closing
    // shows the table was moved.
    dmod.TzDbf1.setCurrentTag("ARMBAND");
    dmod.TzDbf1.go(5);
    {
        TTextListForm form(dmod, TextList::ConfirmationsNotSent);
        // Even armbands have no confirmation sent, so 1202 is listed, ahead of 1204 in ARMBAND
        // order.
        EXPECT_TRUE(form.document()->toPlainText().contains("Dog1202"));
        // Listed in the order chosen in the main window.
        EXPECT_LT(form.document()->toPlainText().indexOf("Dog1202"), form.document()->toPlainText().indexOf("Dog1204"));
    }
    // A separate scan cursor finds the first record under ARMBAND without moving the table, giving
    // the record number to compare against.
    xbase::ScanCursor first = dmod.TzDbf1.scan();
    first.setCurrentTag("ARMBAND");
    first.first();
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "ARMBAND");
    EXPECT_EQ(dmod.TzDbf1.recNo(), first.recNo());
    // The e-mail string reads in NAME order and leaves the table's own order as it was.
    dmod.TzDbf1.go(5);
    {
        TTextListForm form(dmod, TextList::EmailString);
        // Di Archer comes first by name even though the table is in armband order.
        EXPECT_EQ(form.addresses().first(), "di@example.com");
    }
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "ARMBAND");
    EXPECT_EQ(dmod.TzDbf1.recNo(), first.recNo());
    // Once its window closes, the handlers are running again.
    EXPECT_FALSE(handlers.isPaused());
}

TEST_F(ListWindowTest, MasterListCountsAndPrints)
{
    TMasterListForm form(dmod, kTrial);
    showActive(form);
    EXPECT_EQ(form.windowTitle(), "Master List of Entries");
    EXPECT_TRUE(handlers.isPaused());
    screenshot(form, "master-list-window.png");
    // The count buttons must not move the table, so the record and the tag are compared
    // afterwards.
    const quint32 before = dmod.TzDbf1.recNo();
    // 10 dogs and 6 owners, as built by the fixture.
    dialogs.expectMessage("Total Dogs entered is:  10");
    QTest::mouseClick(form.findChild<QPushButton*>("DogCountButton"), Qt::LeftButton);
    dialogs.expectMessage("Total Members entered is:  6");
    QTest::mouseClick(form.findChild<QPushButton*>("OwnerCountButton"), Qt::LeftButton);
    EXPECT_EQ(dmod.TzDbf1.recNo(), before);
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "ARMBAND");
    // Printing: the dialog first; cancelled prints nothing.
    dialogs.expectPrint(false);
    // This click uses the false answer, and nothing prints.
    QTest::mouseClick(form.findChild<QPushButton*>("PrintArmbandButton"), Qt::LeftButton);
    const std::pair<const char*, const char*> lists[] = {{"PrintArmbandButton", "master-lists-window-armband.pdf"},
                                                          {"PrintOwnersButton", "master-lists-window-owners.pdf"},
                                                          {"PrintDogsButton", "master-lists-window-dogs.pdf"}};
    for (const auto& [button, name] : lists) {
        // Each run starts from the last record in IDKEY order, so ending on the first record shows
        // that the window rewinds the table while keeping its tag.
        dmod.TzDbf1.setCurrentTag("IDKEY");
        dmod.TzDbf1.last();
        const QString pdf = file(name);
        {
            PdfPrinter printer(pdf);
            dialogs.expectPrint(true);
            dialogs.expectMessage("All Data sent to Printer");
            QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
        }
        // The tag stays, the table is on its first record.
        EXPECT_EQ(dmod.TzDbf1.currentTag(), "IDKEY");
        xbase::ScanCursor first = dmod.TzDbf1.scan();
        first.setCurrentTag("IDKEY");
        first.first();
        EXPECT_EQ(dmod.TzDbf1.recNo(), first.recNo());
        const QString text = pdfText(pdf);
        // simplified collapses the layout spacing so that the phrase matches across columns.
        EXPECT_TRUE(text.simplified().contains("for Show starting Saturday June 5, 2004")) << name;
        EXPECT_TRUE(text.contains("Velmora Agility Club")) << name;
    }
    // The dogs list shows a second dog's two d1_std runs at level 3, and the owners list gives
    // Jane's three armbands together.
    EXPECT_TRUE(pdfText(file("master-lists-window-dogs.pdf")).simplified().contains("Day 1 StdR1-L3 StdR2-L3"));
    EXPECT_TRUE(pdfText(file("master-lists-window-owners.pdf")).contains("1201, 1202, 1203"));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ListWindowTest, ExhibitorIndexPrintsWithItsOptions)
{
    {
        TExhibIndexForm form(dmod, kTrial);
        showActive(form);
        EXPECT_EQ(form.windowTitle(), "Exhibitor Index");
        EXPECT_EQ(form.findChild<QLabel*>("ClubName")->text(), "Current Club Name: Velmora Agility Club");
        EXPECT_EQ(form.datesText(), "June 5, 2004  to  June 7, 2004");
        // The defaults are no armbands, dates shown and no bold.
        EXPECT_TRUE(form.findChild<QRadioButton*>("ArmbandGroupNo")->isChecked());
        EXPECT_TRUE(form.findChild<QRadioButton*>("DatesGroupYes")->isChecked());
        EXPECT_TRUE(form.findChild<QRadioButton*>("BoldGroupNo")->isChecked());
        screenshot(form, "exhibitor-index-window.png");
        QTest::mouseClick(form.findChild<QRadioButton*>("ArmbandGroupYes"), Qt::LeftButton);
        // Choosing Yes sets the armbands option that the print then uses.
        EXPECT_TRUE(form.options().armbands);
        const QString pdf = file("exhibitor-index-window.pdf");
        {
            PdfPrinter printer(pdf);
            dialogs.expectPrint(true);
            dialogs.expectMessage("All Data sent to Printer");
            QTest::mouseClick(form.findChild<QPushButton*>("PrintButton"), Qt::LeftButton);
        }
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Exhibitors Index"));
        EXPECT_TRUE(text.contains("-- D --"));
        // No Members file: the entry's own address.
        EXPECT_TRUE(text.simplified().contains("Doe, Jane 12 Elm St Springfield, IL 62701 Entries: 1201, 1202, 1203"));
        EXPECT_TRUE(text.contains("Page 1"));
        // Cancel closes the window, and leaving the scope destroys it.
        QTest::mouseClick(form.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    }
    // The entries table goes to its first record when the window closes.
    xbase::ScanCursor first = dmod.TzDbf1.scan();
    // Compared under whatever tag the table now has.
    first.setCurrentTag(dmod.TzDbf1.currentTag());
    first.first();
    EXPECT_EQ(dmod.TzDbf1.recNo(), first.recNo());
    EXPECT_FALSE(handlers.isPaused());
}

TEST_F(ListWindowTest, MenuClickRunsBeforeOpenThenTheWindow)
{
    bool ordered = false;
    // A zero-delay timer fires once the modal window's event loop is running. It checks that the
    // before-open callback has already run, then accepts the window so the menu call returns.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TTextListForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        EXPECT_TRUE(ordered);
        form->accept();
    });
    // The last argument is the callback that must run before the window opens.
    TextListMenuClick(dmod, TextList::OwnersEmail, nullptr, [&] { ordered = true; });
    EXPECT_TRUE(ordered);
}
