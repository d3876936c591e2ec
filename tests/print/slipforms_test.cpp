/*
 * Exercises the exhibitor slips window and the nationals confirmations window by clicking their
 * radio buttons and buttons, printing into PDF files and reading the text back. Call names of the
 * form DogNN stand for slips in that text, so the order of those names shows which entries were
 * printed and in what order. A fixture fills seven entries, one of them deleted, and scripted
 * dialogs answer the print, input and message prompts in the order expected. Output goes to a
 * folder named by an environment variable, or else to the test's temporary folder.
 */
#include "data/catalogfixture.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tablehandlers.h"
#include "print/slipforms.h"
#include "support/pdffiles.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace print;

namespace {

QString samplesPath(const QString& fallbackFolder, const QString& name)
{
    // An empty or unset variable falls back to the given folder.
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    return QDir(samples.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(samples)).filePath(name);
}

// The call names as they come out of the PDF, top to bottom.
QStringList callNamesIn(const QString& text)
{
    QStringList names;
    for (const QString& line : text.split('\n')) {
        // Only a line's first word counts, so a call name must begin its line in the PDF text.
        const QString word = line.trimmed().section(' ', 0, 0);
        if (word.startsWith("Dog") && word.size() == 5)
            names << word;
    }
    return names;
}

// On the button's circle: a radio button takes clicks on its circle and caption only.
void clickRadio(QRadioButton* radio)
{
    ASSERT_TRUE(radio);
    // A point 8 pixels from the left at half height falls on the circle, where a click is taken.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

class SlipWindowTest : public TrialTest
{
protected:
    SlipWindowTest() : handlers(dmod.TzDbf1)
    {
        ProgramFolders::setCurrent(folders);
        IniFile(folders.gendefs()).writeString("ClubInfo", "ClubName", "Velmora Agility Club");
        // Member 01234 has three dogs under two last names; 05678 one; a deleted record between.
        const char* const rows[][4] = {{"Zed", "01234-01", "Dog01", "F"},   {"Adams", "05678-01", "Dog02", "F"},
                                       {"Moore", "01234-02", "Dog03", "F"}, {"Gone", "01234-04", "Dog04", "T"},
                                       {"Baker", "01234-03", "Dog05", "F"}, {"Cole", "09999-01", "Dog06", "F"},
                                       {"Doe", "07777-01", "Dog07", "F"}};
        // Records 1 to 7 carry Dog01 to Dog07 in this order; only record 4 is deleted, through
        // addEntry's second argument.
        for (const auto& r : rows)
            addEntry({{"first", "Pat"}, {"last", r[0]}, {"mem_dog_id", r[1]}, {"call_name", r[2]}, {"ht_cat", "R"},
                      {"reg_ht", "16"}, {"armband", "1601"}, {"d1_std_1", "T"}, {"d1_std_lev", "3"}},
                     r[3][0] == 'T');
        handlers.attach();
    }
    ~SlipWindowTest() override { Dialogs::setCurrent(nullptr); }

    ConfirmationTrial trial() const { return {QDate(2004, 6, 5), 3}; }
    // Prints whatever the window is set to into the named PDF, scripting the print dialog as
    // accepted and the closing message, and returns the PDF's text.
    QString printWindow(TExhSlipsForm& form, const QString& name)
    {
        const QString pdf = samplesPath(dir.path(), name);
        PdfPrinter printer(pdf);
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Done!");
        QTest::mouseClick(form.findChild<QPushButton*>("PrintBtn"), Qt::LeftButton);
        return pdfText(pdf);
    }

    TableHandlers handlers;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(SlipWindowTest, WhichSlips)
{
    struct Case
    {
        const char* radio;
        quint32 current;
        QStringList dogs;
    };
    // Record 3 is member 01234's second dog, so OneOwner gives that member's three live dogs,
    // Dog05, Dog03 and Dog01, in last-name order, and OneDog gives Dog03 alone.
    const Case cases[] = {
        {"AllEntries", 3, {"Dog02", "Dog05", "Dog06", "Dog07", "Dog03", "Dog01"}},   // last-name order, deleted left out
        {"OneOwner", 3, {"Dog05", "Dog03", "Dog01"}},
        {"OneDog", 3, {"Dog03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        dmod.TzDbf1.go(c.current);
        TExhSlipsForm form(dmod, trial());
        // The table's handlers are paused as soon as the window exists.
        EXPECT_TRUE(handlers.isPaused());
        clickRadio(form.findChild<QRadioButton*>(c.radio));
        // Choosing a mode leaves the entries table on the current record.
        EXPECT_EQ(dmod.TzDbf1.recNo(), c.current);
        EXPECT_EQ(callNamesIn(printWindow(form, QStringLiteral("slips-%1.pdf").arg(c.radio))), c.dogs);
        EXPECT_EQ(form.findChild<QPushButton*>("CancelBtn")->text(), "&Cancel");
    }
}

TEST_F(SlipWindowTest, OwnerModeShowsTheOwnerGridAndFindsById)
{
    dmod.TzDbf1.go(1);
    TExhSlipsForm form(dmod, trial());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The select panel is hidden in the starting mode and shown once OneOwner is chosen.
    EXPECT_FALSE(form.findChild<QWidget*>("SelectPanel")->isVisible());
    clickRadio(form.findChild<QRadioButton*>("OneOwner"));
    EXPECT_TRUE(form.findChild<QWidget*>("SelectPanel")->isVisible());
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "NAME");
    form.grab().save(samplesPath(dir.path(), "exhibitor-slips-owner.png"));

    clickRadio(form.findChild<QRadioButton*>("OneDog"));
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "IDKEY");
    // The typed ID is padded to five digits and two digits, so 1234-3 finds 01234-03.
    dialogs.expectInput("Enter AGX ID# to find: ", "1234-3");
    QTest::mouseClick(form.findChild<QPushButton*>("FindBtn"), Qt::LeftButton);
    EXPECT_EQ(dmod.TzDbf1.trimmed("mem_dog_id"), "01234-03");
    dialogs.expectInput("Enter AGX ID# to find: ", "4444-1");
    // A failed search reports the padded ID and leaves the current record where it was.
    dialogs.expectMessage("Could not find AGX ID# 04444-01");
    QTest::mouseClick(form.findChild<QPushButton*>("FindBtn"), Qt::LeftButton);
    EXPECT_EQ(dmod.TzDbf1.trimmed("mem_dog_id"), "01234-03");

    clickRadio(form.findChild<QRadioButton*>("OneOwner"));
    // The last name is found with its blanks trimmed and regardless of case.
    dialogs.expectInput("Enter Last Name to find: ", " moore ");
    QTest::mouseClick(form.findChild<QPushButton*>("FindBtn"), Qt::LeftButton);
    EXPECT_EQ(dmod.TzDbf1.trimmed("last"), "Moore");
}

TEST_F(SlipWindowTest, CancelWhilePrintingAborts)
{
    TExhSlipsForm form(dmod, trial());
    const QString pdf = samplesPath(dir.path(), "slips-aborted.pdf");
    PdfPrinter printer(pdf);
    dialogs.expectPrint(true);
    dialogs.expectMessage("Printing aborted");
    auto* cancel = form.findChild<QPushButton*>("CancelBtn");
    // The print click runs its printing loop before it returns, so this zero-delay timer fires
    // mid-run, while the cancel button reads Abort Printing.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_EQ(cancel->text(), "Abort Printing");
        cancel->click();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("PrintBtn"), Qt::LeftButton);
    EXPECT_EQ(cancel->text(), "&Cancel");
    // Fewer than the six live slips shows that the abort stopped the run early.
    EXPECT_TRUE(callNamesIn(pdfText(pdf)).size() < 6);
}

TEST_F(SlipWindowTest, NationalsInInputOrderAndTheOrderRestored)
{
    // The NAME tag and record 5 are set so the test can check that the window puts them back once
    // it is destroyed.
    dmod.TzDbf1.setCurrentTag("NAME");
    dmod.TzDbf1.go(5);
    const QString pdf = samplesPath(dir.path(), "nationals-window.pdf");
    {
        TNationalsSlipsForm form(dmod, dmod.TzDbf1, trial());
        form.show();
        EXPECT_EQ(form.windowTitle(), "Special Confirmations Report");
        form.grab().save(samplesPath(dir.path(), "nationals-window.png"));
        PdfPrinter printer(pdf);
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Done!");
        QTest::mouseClick(form.findChild<QPushButton*>("PrintBtn"), Qt::LeftButton);
        // After a print the cancel button reads Close.
        EXPECT_EQ(form.findChild<QPushButton*>("CancelBtn")->text(), "Close");
    }
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "NAME");
    EXPECT_EQ(dmod.TzDbf1.recNo(), 5u);
    const QString text = pdfText(pdf);
    // Nationals slips follow record order despite the NAME tag, and the deleted record 4 is left
    // out.
    EXPECT_EQ(callNamesIn(text), QStringList({"Dog01", "Dog02", "Dog03", "Dog05", "Dog06", "Dog07"}));
    EXPECT_TRUE(text.contains("Record # 00005"));
    EXPECT_FALSE(text.contains("Record # 00004"));
}

TEST_F(SlipWindowTest, NationalsForATypedTrialPrintsThatTrialsFile)
{
    // With the entries closed, the menu asks for a show number and prints from that trial's own
    // file.
    dmod.TzDbf1.close();   // no trial open
    const QString pdf = samplesPath(dir.path(), "nationals-typed.pdf");
    PdfPrinter printer(pdf);
    dialogs.expectInput("Enter the Show Number: ", "12");
    dialogs.expectPrint(true);
    dialogs.expectMessage("All Done!");
    // The window is modal: press Print, then close it.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TNationalsSlipsForm*>(w)) {
                form->PrintClick();
                form->CancelClick();
            }
    });
    NationalsConfirmationsMenuClick(dmod, 0, nullptr);
    // The menu leaves the entries table closed, as it found it.
    EXPECT_FALSE(dmod.TzDbf1.isOpen());
    EXPECT_TRUE(pdfText(pdf).contains("Record # 00007"));

    dialogs.expectInput("Enter the Show Number: ", "99");
    // An unknown show number stops at a message before any window opens.
    dialogs.expectMessage("That Show hasn't been defined - check the number");
    NationalsConfirmationsMenuClick(dmod, 0, nullptr);
}

TEST_F(SlipWindowTest, SlipsEndWithTheOwnersBalanceOnlyWhenTheDefaultsSaySo)
{
    dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
    dmod.OpenFeeSched(kTrialText);
    // A first_run of 2000 in the fee schedule shows as $20.00 per dog on the slips.
    appendRow(dmod.FeeSched, {{"first_run", "2000"}});
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        IniFile(folders.gendefs()).writeBool("Preferences", "ShowBalance", on);
        // Record 1 belongs to member 01234, so OneOwner prints that member's three slips.
        dmod.TzDbf1.go(1);
        TExhSlipsForm form(dmod, trial());
        clickRadio(form.findChild<QRadioButton*>("OneOwner"));
        const QString text = printWindow(form, QStringLiteral("slips-balance-%1.pdf").arg(on));
        // Member 01234 has three dogs at 20.00 each.
        EXPECT_EQ(int(text.simplified().count("Entry fees: $60.00 Paid: $0.00 BALANCE DUE: $60.00")), on ? 3 : 0) << text.toStdString();
        EXPECT_EQ(callNamesIn(text), QStringList({"Dog05", "Dog03", "Dog01"}));
    }
}
