/*
 * Drives the catalogue windows (table catalogue, exhibitor catalogue, table preview and both
 * gate-sheet layouts) on a fixture trial, clicking buttons and sending keys as a user would.
 * ScriptedDialogs answers message boxes, print and save-file dialogs from expectations queued
 * before each click, and allUsed confirms that each queued expectation was met. Printing goes to
 * PDF through PdfPrinter and is checked with pdfinfo and pdfText. Reports that open a modal
 * ReportPreview are handled by a zero-delay timer queued before the click. PDFs and screenshots
 * are saved to the test folder, or to a folder named by an environment variable.
 */
#include "data/catalogfixture.h"
#include "data/trialchecks.h"
#include "platform/printing/reportpreview.h"
#include "platform/ui/dialogs.h"
#include "print/catalogchecks.h"
#include "print/classlistwidget.h"
#include "print/exhibcatform.h"
#include "print/gatesheetform.h"
#include "print/tablecatform.h"
#include "print/tablepreviewform.h"
#include "setup/prerequisites.h"
#include "support/pdffiles.h"
#include "support/qtprinters.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace print;

namespace {

QString samplesPath(const QString& fallbackFolder, const QString& name)
{
    // VELMORA_PRINTING_SAMPLES, when set and not empty, replaces the fallback folder, so samples
    // outlive the temporary test folder.
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    return QDir(samples.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(samples)).filePath(name);
}

// Reads the page count from the external pdfinfo tool, waiting up to 20 seconds; when the output
// has no "Pages:" line, for example because the tool did not run, it returns -1 and the page-count
// expectations fail.
int pdfPages(const QString& pdf)
{
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(20000);
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Runs `then` on the report preview once it is up, and closes it.
void onPreview(std::function<void(ReportPreview&)> then)
{
    // A zero-delay timer fires once an event loop runs again, which happens inside the modal
    // preview's own loop, so this call must come before the click that opens the preview; accept()
    // closes the preview so that click can return.
    QTimer::singleShot(0, [then] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_TRUE(preview);
        then(*preview);
        preview->accept();
    });
}

} // namespace

// A trial with level groupings, a two-class running order in one ring on day 1, heights,
// judges and a few dogs with armbands and gate keys.
class CatalogWindowTest : public TrialTest
{
protected:
    CatalogWindowTest()
    {
        // Day 1 gets one level grouping for Standard round 1 (group 123) and two ring-1 classes,
        // Standard with srt key 01 and Jumpers with 02; day 2 gets Standard again.
        ProgramFolders::setCurrent(folders);
        IniFile(folders.gendefs()).writeString("ClubInfo", "ClubName", "Velmora Agility Club");
        dmod.OpenLevGroup(kTrialText);
        appendRow(dmod.LevGroup, {{"show_num", "12"}, {"day_num", "1"}, {"classname", "Standard"}, {"round", "1"},
                                  {"group_a", "123"}});
        addRunOrder("1", "Standard", "1", "123", "1", "01");
        addRunOrder("1", "Jumpers", "1", "45C", "1", "02");
        addRunOrder("2", "Standard", "1", "123", "1", "01");
        addHeights("1");
        addJudge("1", "Pat Judge", "Standard", "1", "123");
        addJudge("1", "Pat Judge", "Jumpers", "1", "45C");
        // Twelve dogs: armbands 1601 to 1612, gate keys D002, D004 up to D024, and Standard levels
        // cycling 1, 2, 3, so 1601 is level 1 and 1603 level 3.
        for (int i = 0; i < 12; ++i)
            addDog(QStringLiteral("16%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("D%1").arg(2 * i + 2, 3, 10, QLatin1Char('0')),
                   QString::number(i % 3 + 1));
        // A thirteenth entry, armband 1290 in Jumpers at level 4, carries the FEO flag and a
        // separate handler, which the PDFs show as "1290 FEO" and an owner/handler pair.
        addEntry({{"armband", "1290"}, {"gatekey", "C002"}, {"call_name", "Jumpy"}, {"first", "Ann"}, {"last", "Lee"},
                  {"handler", "Bob Lee"}, {"breed", "Papillon"}, {"ht_cat", "R"}, {"reg_ht", "12"}, {"d1_jump_1", "T"},
                  {"d1_jump_lv", "4"}, {"feo", "T"}, {"handicap", "T"}, {"mem_dog_id", "54321-02"}});
    }
    // Clears the current Dialogs before the dialogs member is destroyed.
    ~CatalogWindowTest() override { Dialogs::setCurrent(nullptr); }

    void addDog(const QString& armband, const QString& gatekey, const QString& level)
    {
        addEntry({{"armband", armband}, {"gatekey", gatekey}, {"call_name", "Dog" + armband}, {"first", "Jane"},
                  {"last", "Doe"}, {"breed", "Border Collie"}, {"ht_cat", "R"}, {"reg_ht", "16"}, {"d1_std_1", "T"},
                  {"d1_std_lev", level}, {"mem_dog_id", "12345-01"}});
    }

    template <class Form>
    std::unique_ptr<Form> open()
    {
        // Forms take the data module and trial number; the form is shown and activated before it
        // is returned, so keyboard input reaches it.
        auto form = std::make_unique<Form>(dmod, kTrial);
        showActive(*form);
        return form;
    }
    static void showActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Keys go to the control in hand, as the keyboard sends them.
    static void key(QWidget& form, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        // Falls back to the form itself when focus lies outside it.
        QTest::keyClick(focus && focus->window() == &form ? focus : &form, k, mods);
    }
    // Checks a class with the keyboard, as a user does.
    static void check(ClassListWidget* classes, int row)
    {
        // Focus and the current row are set first, so the Space key toggles that row's check
        // through the list's own key handling.
        classes->list()->setFocus();
        classes->list()->setCurrentRow(row);
        QTest::keyClick(classes->list(), Qt::Key_Space);
    }
    void screenshot(QWidget& w, const QString& name)
    {
        w.grab().save(samplesPath(dir.path(), name));
    }

    ScriptedDialogs dialogs;
};

TEST_F(CatalogWindowTest, PrerequisitesRefuseInOrder)
{
    bool opened = false;
    const auto openWindow = [&](int) { opened = true; };
    // Without level groupings nothing opens.
    dmod.LevGroup.close();
    // Moving the file aside rather than deleting it lets it be put back once this step is done;
    // both checks refuse with the same message, and the last one is titled kMissingData.
    QFile::rename(data::TrialFolder(folders, kTrial) + "/levgroup.dbf", data::TrialFolder(folders, kTrial) + "/levgroup.bak");
    dialogs.expectMessage("You must Define the Level Groupings first");
    dialogs.expectMessage("You must Define the Level Groupings first");
    CatalogPrerequisites(dmod, kTrial, openWindow);
    GateSheetPrerequisites(dmod, kTrial, openWindow);
    EXPECT_EQ(dialogs.messages().last().title, data::kMissingData);
    QFile::rename(data::TrialFolder(folders, kTrial) + "/levgroup.bak", data::TrialFolder(folders, kTrial) + "/levgroup.dbf");
    // A deleted dog without an armband never prints and does not block.
    addEntry({{"call_name", "Gone"}, {"gatekey", "A100"}}, /*deleted*/ true);
    // addEntry returns the new record number, used below to go back and give this dog an armband.
    const quint32 unnumbered = addEntry({{"call_name", "NoNumber"}});
    dialogs.expectMessage(kArmbandsMissing);
    CatalogPrerequisites(dmod, kTrial, openWindow);
    EXPECT_EQ(dialogs.messages().last().title, data::kMissingData);
    ASSERT_TRUE(dmod.TzDbf1.go(unnumbered));
    dmod.TzDbf1.setText("armband", "1699");
    ASSERT_TRUE(dmod.TzDbf1.post());
    // With the armband set, the next refusal is the missing gate key.
    dialogs.expectMessage(TDmod::kGateKeysMissing);
    CatalogPrerequisites(dmod, kTrial, openWindow);
    // The preview checks neither armbands nor gate keys.
    PreviewPrerequisites(dmod, kTrial, openWindow);
    EXPECT_TRUE(opened);
    opened = false;
    dmod.TzDbf1.setText("gatekey", "D100");
    ASSERT_TRUE(dmod.TzDbf1.post());
    // A day-3 class in ring 0 makes the gate-sheet check refuse, and the window stays closed.
    appendRow(dmod.RunOrder, {{"show_num", "12"}, {"day_num", "3"}, {"classname", "Snooker"}, {"round", "1"},
                              {"levels", "1"}, {"ring", "0"}, {"srt_key", "01"}});
    dialogs.expectMessageContaining("Some Classes have not been assigned to Rings");
    GateSheetPrerequisites(dmod, kTrial, openWindow);
    EXPECT_FALSE(opened);
    // Deleting the ring-0 row just appended, which is RunOrder's current record, clears the last
    // refusal.
    dmod.RunOrder.setDeleted(true);
    // Everything holds: the window opens; the entries table comes back to its record.
    ASSERT_TRUE(dmod.TzDbf1.go(3));
    CatalogPrerequisites(dmod, kTrial, [&](int trial) {
        opened = trial == kTrial;
        dmod.TzDbf1.last();
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(dmod.TzDbf1.recNo(), 3u);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(CatalogWindowTest, ClassListSelectionAndDayChange)
{
    auto form = open<TTableCatForm>();
    ClassListWidget* classes = form->classes();
    // Three day tabs, with the list showing day 1's two classes.
    ASSERT_EQ(classes->tabs()->count(), 3);
    EXPECT_EQ(classes->tabs()->tabText(1), "Day 2 - 06/06/2004");
    ASSERT_EQ(classes->list()->count(), 2);
    check(classes, 1);
    EXPECT_EQ(classes->countLabel()->text(), "Selected records = 1");
    // Select Opposite flips the checks: row 1 was checked, so only row 0, key 1101, remains.
    QTest::mouseClick(classes->selectOppositeButton(), Qt::LeftButton);
    EXPECT_EQ(classes->checkedItems().first().key, "1101");
    // Select All checks both and relabels itself De-Select All; a second click unchecks both.
    QTest::mouseClick(classes->selectAllButton(), Qt::LeftButton);
    EXPECT_EQ(classes->countLabel()->text(), "Selected records = 2");
    EXPECT_EQ(classes->selectAllButton()->text(), "De-Select All");
    QTest::mouseClick(classes->selectAllButton(), Qt::LeftButton);
    EXPECT_EQ(classes->countLabel()->text(), "Selected records = 0");
    // Checking everything again and then switching to day 2 shows day 2's single class with no
    // checks and the button back at Select All.
    QTest::mouseClick(classes->selectAllButton(), Qt::LeftButton);
    classes->tabs()->setCurrentIndex(1);
    EXPECT_EQ(classes->list()->count(), 1);
    EXPECT_EQ(classes->countLabel()->text(), "Selected records = 0");
    EXPECT_EQ(classes->selectAllButton()->text(), "Select All");
    screenshot(*form, "tablecatform.png");
}

TEST_F(CatalogWindowTest, TablePrintRefusalsAndEsc)
{
    int builds = 0;
    // The callback in the fourth argument receives the day; it counts its calls and returns true
    // only for day "1".
    TTableCatForm form(dmod, kTrial, nullptr, [&](TDmod&, const QString&, const QString& day) {
        ++builds;
        return day == "1";
    });
    showActive(form);
    dialogs.expectMessage("No Classes have been selected");
    QTest::mouseClick(form.findChild<QPushButton*>("PrintButton"), Qt::LeftButton);
    check(form.classes(), 0);
    dialogs.expectPrint(false);   // cancelled: nothing printed, no message
    QTest::mouseClick(form.findChild<QPushButton*>("PrintButton"), Qt::LeftButton);
    {
        // Catalog holds nothing for the class: told once the printer is chosen, the job still ends.
        PdfPrinter printer(QDir(dir.path()).filePath("empty.pdf"));
        dialogs.expectPrint(true);
        dialogs.expectMessageContaining("Class Key [1101] not found in Catalog Index");
        dialogs.expectMessage("All Data sent to Printer");
        QTest::mouseClick(form.findChild<QPushButton*>("PrintButton"), Qt::LeftButton);
    }
    dialogs.expectMessage("You can only select ONE class");
    check(form.classes(), 1);
    QTest::mouseClick(form.findChild<QPushButton*>("OneLevelButton"), Qt::LeftButton);
    EXPECT_EQ(builds, 3);
    EXPECT_TRUE(dialogs.allUsed());
    // Escape hides the form with the Rejected result.
    key(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(CatalogWindowTest, TableCatalogToPdfOnLetterAndOneLevel)
{
    const QString pdf = samplesPath(dir.path(), "tablecatalog.pdf");
    {
        PdfPrinter printer(pdf);
        auto form = open<TTableCatForm>();
        QTest::mouseClick(form->classes()->selectAllButton(), Qt::LeftButton);
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Data sent to Printer");
        QTest::mouseClick(form->findChild<QPushButton*>("PrintButton"), Qt::LeftButton);
        ASSERT_TRUE(dialogs.allUsed());
    }
    EXPECT_EQ(pdfPages(pdf), 4);   // Standard levels 1, 2, 3 and Jumpers level 4
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("1290 FEO"));
    EXPECT_TRUE(text.contains("Ann Lee/H:Bob Lee"));
    EXPECT_TRUE(text.contains("Table Catalog for: Saturday June 5, 2004"));
    // Letter, and "Armband" at 110/300 inch from a quarter-inch printable edge.
    const QString box = pdfText(pdf, {"-bbox"});
    EXPECT_TRUE(box.contains("<page width=\"612.000000\" height=\"792.000000\">"));
    const QRegularExpressionMatch m = QRegularExpression("xMin=\"([0-9.]+)\"[^>]*>Armband<").match(box);
    ASSERT_TRUE(m.hasMatch());
    // 110/300 inch is about 0.367; adding 0.25 gives 0.617 inch, and 72 points per inch makes
    // about 44.4 points, checked to within one point.
    EXPECT_NEAR(m.captured(1).toDouble(), (110.0 / 300 + 0.25) * 72, 1.0);

    // One level of one class: level 3 of "123", all of it and nothing else.
    const QString one = samplesPath(dir.path(), "tablecatalog-onelevel.pdf");
    {
        PdfPrinter printer(one);
        auto form = open<TTableCatForm>();
        check(form->classes(), 0);
        QTest::mouseClick(form->findChild<QPushButton*>("OneLevelButton"), Qt::LeftButton);
        ASSERT_TRUE(form->levelPanel()->isVisible());
        ASSERT_EQ(form->levelCombo()->count(), 3);
        EXPECT_EQ(form->levelCombo()->itemText(2), "Level 3");
        // Two Down presses move the combo from Level 1 to Level 3, its third item.
        QTest::keyClick(form->levelCombo(), Qt::Key_Down);
        QTest::keyClick(form->levelCombo(), Qt::Key_Down);
        screenshot(*form, "tablecatform-onelevel.png");
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Data sent to Printer");
        ASSERT_EQ(QApplication::focusWidget(), form->levelCombo());
        // Print from the keyboard: the level is the combo's item when Print runs.
        form->findChild<QPushButton*>("PrintButton")->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(form->levelPanel()->isVisible());
        key(*form, Qt::Key_Space);
        EXPECT_FALSE(form->oneLevelMode());
        EXPECT_FALSE(form->levelPanel()->isVisible());
    }
    const QString oneText = pdfText(one);
    // Only level 3 of the Standard class prints: Dog1603 is level 3, Dog1601 level 1.
    EXPECT_EQ(pdfPages(one), 1);
    EXPECT_TRUE(oneText.contains("Level 3"));
    EXPECT_TRUE(oneText.contains("Dog1603"));
    EXPECT_FALSE(oneText.contains("Dog1601"));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(CatalogWindowTest, ExhibitorCatalogToPdf)
{
    const QString pdf = samplesPath(dir.path(), "exhibitorcatalog.pdf");
    {
        PdfPrinter printer(pdf);
        auto form = open<TExhibCatForm>();
        screenshot(*form, "exhibcatform.png");
        QTest::mouseClick(form->classes()->selectAllButton(), Qt::LeftButton);
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Data sent to Printer");
        QTest::mouseClick(form->findChild<QPushButton*>("PrintButton"), Qt::LeftButton);
    }
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Running Order for: Saturday June 5, 2004"));
    EXPECT_TRUE(text.contains("Standard Round 1 - Levels 1/2/3"));
    EXPECT_TRUE(text.contains("Ring 1"));
    EXPECT_TRUE(text.contains("Page 1"));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(CatalogWindowTest, PreviewWindowAndSaveAsPdf)
{
    auto form = open<TrbTablePreviewForm>();
    ASSERT_EQ(form->dayGroup()->findChildren<QAbstractButton*>().size(), 3);
    EXPECT_EQ(form->findChild<QAbstractButton*>("Day2")->text(), "Day 2 - Sunday - June 6, 2004");
    screenshot(*form, "tablepreviewform.png");
    const QString pdf = samplesPath(dir.path(), "tablepreview.pdf");
    int pages = 0;
    // Queued before the Preview click because the preview is modal; inside it, Save PDF raises a
    // save-file dialog that the script answers with the PDF path.
    onPreview([&](ReportPreview& preview) {
        pages = preview.pageCount();
        preview.grab().save(samplesPath(dir.path(), "tablepreview-screen.png"));
        dialogs.expectSaveFile(pdf);
        QTest::mouseClick(preview.findChild<QPushButton*>("SavePdfButton"), Qt::LeftButton);
    });
    QTest::mouseClick(form->findChild<QPushButton*>("PreviewButton"), Qt::LeftButton);
    EXPECT_EQ(pages, 4);
    // The saved PDF has as many pages as the preview showed.
    EXPECT_EQ(pdfPages(pdf), pages);
    EXPECT_EQ(dialogs.fileRequests().last().filter, "PDF files (*.pdf)|*.pdf");
    EXPECT_TRUE(pdfText(pdf).contains("PREVIEW of Table Catalog for: Saturday - June 5, 2004"));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(CatalogWindowTest, GateSheetsInBothLayouts)
{
    for (bool big : {false, true}) {
        // A TGateSheetBigForm1 converts to a TGateSheetForm1 pointer, so one loop body tests both
        // layouts.
        std::unique_ptr<TGateSheetForm1> form = big ? std::unique_ptr<TGateSheetForm1>(open<TGateSheetBigForm1>())
                                                    : open<TGateSheetForm1>();
        EXPECT_EQ(form->windowTitle(), big ? "Gate Sheets - Big Font - No Lines" : "Gate Sheets - Small Font with Lines");
        // The gate form's class keys add the class and levels text to the catalogue key.
        EXPECT_EQ(form->classes()->items().first().key, "1101STD 123");
        screenshot(*form, big ? "gatebigform.png" : "gatesmallform.png");
        dialogs.expectMessage("No Classes have been selected");
        QTest::mouseClick(form->findChild<QPushButton*>("PrintButton1"), Qt::LeftButton);
        QTest::mouseClick(form->classes()->selectAllButton(), Qt::LeftButton);
        const QString pdf = samplesPath(dir.path(), big ? "gatesheets-big.pdf" : "gatesheets-small.pdf");
        int pages = 0;
        onPreview([&](ReportPreview& preview) {
            pages = preview.pageCount();
            dialogs.expectSaveFile(pdf);
            QTest::mouseClick(preview.findChild<QPushButton*>("SavePdfButton"), Qt::LeftButton);
        });
        QTest::mouseClick(form->findChild<QPushButton*>("PrintButton1"), Qt::LeftButton);
        EXPECT_EQ(pages, 2);
        // 13 records, the number of entries the fixture adds.
        EXPECT_EQ(form->vGate.recordCount(), 13u);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Gate Catalog for:"));
        EXPECT_TRUE(text.contains("STANDARD Round 1 - Levels 1/2/3"));
        EXPECT_TRUE(text.contains("1290 FEO"));
        EXPECT_TRUE(text.contains("Ann Lee/Bob Lee"));
        EXPECT_TRUE(dialogs.allUsed());
    }
}

TEST_F(CatalogWindowTest, GateSheetAbortAtAMissingHeightShowsNoReport)
{
    // An extra dog with regular height 30, for which the gate build finds no height key.
    addDog("1699", "E002", "1");
    dmod.TzDbf1.setText("reg_ht", "30");
    ASSERT_TRUE(dmod.TzDbf1.post());
    auto form = open<TGateSheetForm1>();
    QTest::mouseClick(form->classes()->selectAllButton(), Qt::LeftButton);
    bool previewShown = false;
    // Watches for a preview without failing when none appears; only a preview that does show is
    // recorded and closed.
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
            previewShown = true;
            preview->accept();
        }
    });
    // The missing-key message is answered with Abort, which ends the job before any preview.
    dialogs.expectMessageContaining("In Get_HT_Key - Key not found [1130]", "Abort");
    QTest::mouseClick(form->findChild<QPushButton*>("PrintButton1"), Qt::LeftButton);
    // Lets the queued timer run even when the click returned without entering a modal loop.
    QApplication::processEvents();
    EXPECT_FALSE(previewShown);
    // Only the abort message was shown.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.allUsed());
}
