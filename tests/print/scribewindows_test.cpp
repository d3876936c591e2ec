/*
 * GUI tests that drive the scribe-sheet and scribe-label windows against a small trial the fixture
 * builds, clicking buttons with QTest and then checking window titles, class-list text, the Scribe
 * table's record count and where TzDbf1's current record ends up. Message boxes, print dialogs and
 * save dialogs go through ScriptedDialogs. Each test queues the answers it expects before the
 * click that raises them, and checks allUsed at the end. Report previews are caught by
 * PreviewWatch, which must be armed before the click. Label runs print into a PdfPrinter whose PDF
 * text or word positions are read back afterwards, and screenshots and PDFs land in the samples
 * folder.
 */
#include "data/catalogfixture.h"
#include "labelpdf.h"
#include "platform/system/gendefs.h"
#include "print/labelstocks.h"
#include "platform/printing/reportpreview.h"
#include "platform/ui/dialogs.h"
#include "print/classlistwidget.h"
#include "print/scribelabelforms.h"
#include "platform/printing/labelwidgets.h"
#include "print/scribesheetforms.h"
#include "support/pdffiles.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace print;

namespace {

QString samplesPath(const QString& fallbackFolder, const QString& name)
{
    // An unset or empty VELMORA_PRINTING_SAMPLES falls back to the given folder, so ("/tmp/x",
    // "a.png") gives "/tmp/x/a.png" unless the variable names another directory.
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    return QDir(samples.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(samples)).filePath(name);
}

// Whether a report preview came up; saves it as a PDF when a path is given, then closes it.
struct PreviewWatch
{
    // Stays false unless the timer finds a ReportPreview as the active modal widget, which is how
    // tests expecting no preview check that none appeared.
    bool shown = false;
    int pages = 0;

    void arm(ScriptedDialogs& dialogs, const QString& pdf = {})
    {
        // A zero-delay timer fires on the next event-loop pass, which here is the preview's own
        // modal loop started by the later click. The watch must therefore outlive that click,
        // since it is captured by pointer; the path is copied in.
        QTimer::singleShot(0, [this, &dialogs, pdf] {
            // With no modal preview, as when a build stops early, the lambda leaves shown and
            // pages untouched.
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            shown = true;
            pages = preview->pageCount();
            if (!pdf.isEmpty()) {
                // The save path is queued before the save button is clicked so the scripted save
                // dialog has an answer ready.
                dialogs.expectSaveFile(pdf);
                QTest::mouseClick(preview->findChild<QPushButton*>("SavePdfButton"), Qt::LeftButton);
            }
            // Accepting ends the modal loop, letting the test's click call return.
            preview->accept();
        });
    }
};

} // namespace

// Trial 12 on day 1: Standard in two groups (123 and 45C) around Jumpers 45C, heights,
// and dogs with armbands and gate keys.
class ScribeWindowTest : public TrialTest
{
protected:
    // Folders and dialogs are made current before any form exists. Day 1 gets three classes (two
    // Standard groups and Jumpers) and day 2 one. The loop adds armbands 1601 to 1605 with
    // Standard levels from i % 3 + 1, so i = 0 gives "1601" at level 1 and i = 4 gives "1605" at
    // level 2. The senior dog is the only one at Standard level 5 and the only one in Jumpers.
    ScribeWindowTest()
    {
        ProgramFolders::setCurrent(folders);
        Dialogs::setCurrent(&dialogs);
        addRunOrder("1", "Standard", "1", "123", "1", "01");
        addRunOrder("1", "Jumpers", "1", "45C", "1", "02");
        addRunOrder("1", "Standard", "1", "45C", "1", "03");
        addRunOrder("2", "Standard", "1", "123", "1", "01");
        addHeights("1");
        addJudge("1", "Pat Judge", "Standard", "1", "123");
        addJudge("1", "Pat Judge", "Standard", "1", "45C");
        addJudge("1", "Pat Judge", "Jumpers", "1", "45C");
        for (int i = 0; i < 5; ++i)
            addDog(QStringLiteral("16%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString::number(i % 3 + 1));
        senior = addEntry({{"armband", "1290"}, {"gatekey", "C002"}, {"call_name", "Jumpy"}, {"first", "Ann "},
                           {"last", "Lee"}, {"breed", "Papillon"}, {"ht_cat", "T"}, {"reg_ht", "12"}, {"vet_ht", " 8"},
                           {"d1_std_1", "T"}, {"d1_std_lev", "5"}, {"d1_std_3", "T"}, {"d1_jump_1", "T"},
                           {"d1_jump_lv", "4"}, {"handicap", "T"}, {"mem_dog_id", "54321-02"}});
    }
    // Clears the global so it does not point at the dialogs member destroyed with the fixture.
    ~ScribeWindowTest() override { Dialogs::setCurrent(nullptr); }

    quint32 addDog(const QString& armband, const QString& level)
    {
        // The gate key takes the last three armband characters, so "1603" gets "D603".
        return addEntry({{"armband", armband}, {"gatekey", "D" + armband.right(3)}, {"call_name", "Dog" + armband},
                         {"first", "Jane"}, {"last", "Doe"}, {"breed", "Border Collie"}, {"ht_cat", "R"},
                         {"reg_ht", "16"}, {"d1_std_1", "T"}, {"d1_std_lev", level}, {"mem_dog_id", "12345-01"}});
    }

    template <class Form>
    std::unique_ptr<Form> open()
    {
        // Forms are built on the shared data module and trial. EXPECT rather than ASSERT is used
        // because gtest's ASSERT macros only work in functions returning void.
        auto form = std::make_unique<Form>(dmod, kTrial);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    void click(QWidget& form, const char* button)
    {
        QPushButton* b = form.findChild<QPushButton*>(button);
        // The ASSERT ends only this helper, not the calling test; the button name is printed with
        // the failure.
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A day box ticked with the keyboard.
    static void tick(QCheckBox* box)
    {
        // The box is focused first and toggled with Space, as a user tabbing to it would do.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    // The widget is rendered to a pixmap and saved under the samples path.
    void screenshot(QWidget& w, const QString& name) { w.grab().save(samplesPath(dir.path(), name)); }

    quint32 senior = 0;
    ScriptedDialogs dialogs;
};

TEST_F(ScribeWindowTest, ByLevelGroupingsNothingCheckedThenTwoClassesToPdf)
{
    auto form = open<TScribeSheetForm1>();
    EXPECT_EQ(form->windowTitle(), "Scribe Sheets By Level Groupings");
    ASSERT_EQ(form->classes()->items().size(), 3);
    EXPECT_EQ(form->classes()->list()->item(0)->text(), "Standard         Round 1 - Levels 123");
    screenshot(*form, "scribesheetform1.png");
    // With nothing checked the click should only raise this message and no preview, so no watch is
    // armed.
    dialogs.expectMessage("No Classes have been selected");
    click(*form, "PreviewPrintButton");
    // The second Standard group first, then the first: in list order.
    form->classes()->setChecked(2, true);
    form->classes()->setChecked(0, true);
    PreviewWatch watch;
    const QString pdf = samplesPath(dir.path(), "scribe-levelgroups.pdf");
    watch.arm(dialogs, pdf);
    click(*form, "PreviewPrintButton");
    EXPECT_TRUE(watch.shown);
    // Six Scribe rows and three preview pages come from the two checked Standard groups.
    EXPECT_EQ(dmod.Scribe.recordCount(), 6u);
    EXPECT_EQ(watch.pages, 3);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Jumpy"));
    EXPECT_TRUE(text.contains("06/05/2004"));
    EXPECT_TRUE(text.contains("Effective 01-01-08"));
}

TEST_F(ScribeWindowTest, AStoppedBuildPrintsNothing)
{
    // A dog without a level in a class it runs: the look-up's box, then nothing more.
    const quint32 third = 3;
    // Clearing the level of a dog that runs Standard makes the build's look-up fail.
    ASSERT_TRUE(dmod.TzDbf1.go(third));
    dmod.TzDbf1.setText("d1_std_lev", "");
    ASSERT_TRUE(dmod.TzDbf1.post());
    auto form = open<TScribeSheetForm1>();
    form->classes()->toggleSelectAll();
    PreviewWatch watch;
    watch.arm(dialogs);
    dialogs.expectMessageContaining("not found");
    click(*form, "PreviewPrintButton");
    // No modal loop ran, so events are flushed here to let the armed timer fire and confirm no
    // preview is up.
    QApplication::processEvents();
    EXPECT_FALSE(watch.shown);
    // Exactly one box means the failed look-up stopped the build rather than going on with more
    // messages.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ScribeWindowTest, AbortAtAMissingHeightEndsWithoutAnotherBox)
{
    addDog("1699", "1");
    // The new dog from addDog is still the current record, so this height lands on it, and posting
    // makes the height look-up fail.
    dmod.TzDbf1.setText("reg_ht", "30");
    ASSERT_TRUE(dmod.TzDbf1.post());
    auto form = open<TScribeSheetForm1>();
    form->classes()->toggleSelectAll();
    PreviewWatch watch;
    watch.arm(dialogs);
    // The script answers the box with Abort, and the count below proves no further box follows.
    dialogs.expectMessageContaining("In Get_HT_Key - Key not found", "Abort");
    click(*form, "PreviewPrintButton");
    QApplication::processEvents();
    EXPECT_FALSE(watch.shown);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ScribeWindowTest, CurrentDogOneItemPerClassAndRunAndTheTableBackOnItsRecord)
{
    ASSERT_TRUE(dmod.TzDbf1.go(senior));
    auto form = open<TScribeSheet1DogForm1>();
    EXPECT_EQ(form->findChild<QLabel*>("CallNameLabel")->text(), "Jumpy");
    EXPECT_EQ(form->findChild<QLabel*>("OwnerLabel")->text(), "Ann Lee");
    EXPECT_EQ(form->findChild<QLabel*>("ArmbandLabel")->text(), "1290");
    // The single-dog form hides the count label that the multi-class forms use.
    EXPECT_FALSE(form->classes()->countLabel()->isVisible());
    ASSERT_EQ(form->classes()->items().size(), 2);
    EXPECT_EQ(form->classes()->list()->item(0)->text(), "Standard         Round 1");
    EXPECT_EQ(form->classes()->list()->item(1)->text(), "Jumpers          Round 1");
    screenshot(*form, "scribesheet1dogform1.png");
    form->classes()->toggleSelectAll();
    PreviewWatch watch;
    watch.arm(dialogs, samplesPath(dir.path(), "scribe-currentdog.pdf"));
    click(*form, "PreviewPrintButton");
    EXPECT_TRUE(watch.shown);
    EXPECT_EQ(dmod.Scribe.recordCount(), 2u);
    // Building the sheet moves through TzDbf1, and the form is expected to return it to the dog it
    // opened on.
    EXPECT_EQ(dmod.TzDbf1.recNo(), senior);
    EXPECT_TRUE(dialogs.allUsed());

    // A dog in Standard only: Jumpers is the one class it is not entered in.
    ASSERT_TRUE(dmod.TzDbf1.go(1));
    auto other = open<TScribeSheet1DogForm1>();
    other->classes()->toggleSelectAll();
    // Resetting clears shown and pages from the first run before re-arming.
    watch = {};
    watch.arm(dialogs);
    // The skipped class still leaves one Scribe row, so a preview is expected after the message.
    dialogs.expectMessage("Not Entered in this Class [Jumpers Round 1] today - skipping");
    click(*other, "PreviewPrintButton");
    EXPECT_TRUE(watch.shown);
    EXPECT_EQ(dmod.Scribe.recordCount(), 1u);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ScribeWindowTest, DayOfShowAllClasses)
{
    auto form = open<TDOScribeAllForm1>();
    EXPECT_EQ(form->windowTitle(), "Day Of Show Scribe Sheets - All Classes");
    screenshot(*form, "doscribeallform1.png");
    form->classes()->toggleSelectAll();
    PreviewWatch watch;
    watch.arm(dialogs, samplesPath(dir.path(), "scribe-dayofshow.pdf"));
    // Both day-1 classes with no day-of-show entries are skipped with a message, yet one Scribe
    // row is still built and previewed.
    dialogs.expectMessage("No Day Of Show Entries for this Class [Standard Round 1];skipping class");
    dialogs.expectMessage("No Day Of Show Entries for this Class [Jumpers Round 1];skipping class");
    click(*form, "PreviewPrintButton");
    EXPECT_TRUE(watch.shown);
    EXPECT_EQ(dmod.Scribe.recordCount(), 1u);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ScribeWindowTest, DayOfShowCurrentDog)
{
    ASSERT_TRUE(dmod.TzDbf1.go(1));
    auto form = open<TDOScib1DogForm1>();
    // Day box 3 is enabled and box 4 is not, for this trial.
    EXPECT_TRUE(form->dayBox(3)->isEnabled());
    EXPECT_FALSE(form->dayBox(4)->isEnabled());
    QPushButton* print = form->findChild<QPushButton*>("PreviewPrintButton");
    EXPECT_FALSE(print->isEnabled());
    screenshot(*form, "doscib1dogform1.png");
    // Enabled only by a day; the slot still asks for one.
    dialogs.expectMessage("Please Select a DAY!!!!");
    // The button is disabled, so the slot is called directly to reach its own day check.
    form->PreviewPrintClick();
    tick(form->dayBox(1));
    EXPECT_EQ(form->chosenDay(), 1);
    dialogs.expectMessage("No DOS Classes Entered for this Dog for Selected Day");
    click(*form, "PreviewPrintButton");
    // After the no-classes message the button goes back to disabled but stays visible, and the
    // table stays on record 1.
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(print->isVisible());
    EXPECT_EQ(dmod.TzDbf1.recNo(), 1u);
    // The first form is destroyed before the table moves and a new form opens on the senior dog.
    form.reset();

    ASSERT_TRUE(dmod.TzDbf1.go(senior));
    form = open<TDOScib1DogForm1>();
    tick(form->dayBox(1));
    PreviewWatch watch;
    watch.arm(dialogs, samplesPath(dir.path(), "scribe-dayofshow-currentdog.pdf"));
    click(*form, "PreviewPrintButton");
    EXPECT_TRUE(watch.shown);
    EXPECT_EQ(dmod.Scribe.recordCount(), 1u);
    EXPECT_EQ(dmod.TzDbf1.recNo(), senior);
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ScribeWindowTest, BlankFormsRefuseNegativeCountsAndPrintInClassOrder)
{
    // The blank form takes only the data module, with no trial, and lives on the stack.
    TBlankScribeForm1 form(dmod);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    screenshot(form, "blankscribeform1.png");
    QSpinBox* standard = form.countBox(0);
    QSpinBox* colors = form.countBox(1);
    EXPECT_EQ(standard->maximum(), 999);
    standard->setFocus();
    // Ctrl+A selects the spin box text so the typed "-2" replaces it; leaving with Tab raises the
    // refusal and the value is expected back at 0.
    QTest::keyClick(standard, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(standard, "-2");
    dialogs.expectMessage("Can't print Negative Values!");
    QTest::keyClick(standard, Qt::Key_Tab);
    EXPECT_EQ(standard->value(), 0);
    standard->setValue(3);
    colors->setValue(2);
    PreviewWatch watch;
    watch.arm(dialogs, samplesPath(dir.path(), "scribe-blank.pdf"));
    click(form, "PreviewPrintButton");
    EXPECT_TRUE(watch.shown);
    EXPECT_EQ(watch.pages, 3);
    // The counts of 3 and 2 give five Scribe rows over three pages, and both boxes are cleared to
    // 0 after printing.
    EXPECT_EQ(dmod.Scribe.recordCount(), 5u);
    EXPECT_EQ(standard->value(), 0);
    EXPECT_EQ(colors->value(), 0);
    EXPECT_TRUE(dialogs.allUsed());
}

// ---------------------------------------------------------------------------
// Scribe-sheet labels

TEST_F(ScribeWindowTest, LabelsByLevelGroupsFromPositionFive)
{
    auto form = open<TScribeLabelsForm1>();
    EXPECT_EQ(form->windowTitle(), "Scribe Sheet Labels - By Level Groups");
    dialogs.expectMessage("No Classes have been selected");
    click(*form, "PrintButton");
    // With nothing selected the message appears and the print panel stays hidden.
    EXPECT_FALSE(form->panel()->isVisible());
    form->classes()->toggleSelectAll();
    click(*form, "PrintButton");
    ASSERT_TRUE(form->panel()->isVisible());
    EXPECT_EQ(form->panel()->countLabel()->text(), " Labels to print = 7");
    EXPECT_EQ(form->panel()->dateText(), "06/05/2004");
    screenshot(*form, "scribelabelsform1-panel.png");
    // Printing starts at the fifth position on the first sheet.
    form->panel()->startButtons()->setPosition(5);
    const QString pdf = samplesPath(dir.path(), "scribe-labels-levelgroups.pdf");
    {
        // The block ends the printer's lifetime before the PDF is read below. expectPrint(true)
        // accepts the print dialog, and "All Done!" is the closing message.
        PdfPrinter printer(pdf);
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Done!");
        QTest::mouseClick(form->panel()->goButton(), Qt::LeftButton);
    }
    EXPECT_FALSE(form->panel()->isVisible());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Jumpy"));
    EXPECT_TRUE(text.contains("Standard Rnd 1 Lev 5"));
    EXPECT_TRUE(text.contains("1290 TH"));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ScribeWindowTest, LabelsMoveByThePrinterOffset)
{
    GenDefs gendefs;
    auto form = open<TScribeLabelsForm1>();
    // Each call selects all classes, prints, then toggles the selection back so the next call
    // starts from the same state.
    const auto printed = [&](const QString& name) {
        form->classes()->toggleSelectAll();
        click(*form, "PrintButton");
        EXPECT_TRUE(form->panel()->isVisible());
        const QString pdf = samplesPath(dir.path(), name);
        PdfPrinter printer(pdf);
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Done!");
        QTest::mouseClick(form->panel()->goButton(), Qt::LeftButton);
        form->classes()->toggleSelectAll();
        return pdfWords(pdf);
    };
    const QList<PdfWord> plain = printed("scribe-labels-plain.pdf");
    // Offset {15, -8} for stock 5160 is expected to move each word by 1.5 and -0.8 in the PDF's
    // word boxes, so 15 maps to 1.5.
    print::writeLabelOffset(gendefs, 5160, {15, -8});
    const QList<PdfWord> moved = printed("scribe-labels-offset.pdf");
    ASSERT_FALSE(plain.isEmpty());
    // Words are compared pairwise by index, which needs both runs to produce the same words in the
    // same order.
    ASSERT_EQ(plain.size(), moved.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(moved[i].box.x() - plain[i].box.x(), 1.5, 0.01) << qPrintable(plain[i].text);
        EXPECT_NEAR(moved[i].box.y() - plain[i].box.y(), -0.8, 0.01) << qPrintable(plain[i].text);
    }
}

TEST_F(ScribeWindowTest, LabelsByIndividualLevelsTakeOnlyTheCheckedLevel)
{
    auto form = open<TScribeLabelsForm2>();
    // This form lists one entry per class and level; entry 7 is Standard level 5.
    ASSERT_EQ(form->classes()->items().size(), 9);
    EXPECT_EQ(form->classes()->list()->item(7)->text(), "Standard         Round 1 - Level 5");
    screenshot(*form, "scribelabelsform2.png");
    form->classes()->setChecked(7, true);
    click(*form, "PrintButton");
    ASSERT_TRUE(form->panel()->isVisible());
    // Only the senior dog runs Standard at level 5, so one label results.
    EXPECT_EQ(form->panel()->countLabel()->text(), " Labels to print = 1");
    {
        PdfPrinter printer(samplesPath(dir.path(), "scribe-labels-levels.pdf"));
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Done!");
        QTest::mouseClick(form->panel()->goButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ScribeWindowTest, DayOfShowLabelsAndTheCurrentDogs)
{
    auto form = open<TDosScribeLabsForm1>();
    screenshot(*form, "dosscribelabsform1.png");
    form->classes()->toggleSelectAll();
    dialogs.expectMessage("No Day Of Show Entries for this Class [Standard Round 1];skipping class");
    dialogs.expectMessage("No Day Of Show Entries for this Class [Jumpers Round 1];skipping class");
    click(*form, "PrintButton");
    ASSERT_TRUE(form->panel()->isVisible());
    {
        PdfPrinter printer(samplesPath(dir.path(), "scribe-labels-dayofshow.pdf"));
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Done!");
        QTest::mouseClick(form->panel()->goButton(), Qt::LeftButton);
    }
    form.reset();

    ASSERT_TRUE(dmod.TzDbf1.go(senior));
    auto dog = open<TDosLabs1DogForm1>();
    screenshot(*dog, "doslabs1dogform1.png");
    tick(dog->dayBox(1));
    // For a single dog the panel opens from GetDataButton once a day is ticked, and TzDbf1 must
    // stay on the senior dog.
    click(*dog, "GetDataButton");
    ASSERT_TRUE(dog->panel()->isVisible());
    EXPECT_EQ(dmod.TzDbf1.recNo(), senior);
    screenshot(*dog, "doslabs1dogform1-panel.png");
    {
        PdfPrinter printer(samplesPath(dir.path(), "scribe-labels-currentdog.pdf"));
        dialogs.expectPrint(true);
        dialogs.expectMessage("All Done!");
        QTest::mouseClick(dog->panel()->goButton(), Qt::LeftButton);
    }
    EXPECT_FALSE(dog->panel()->isVisible());
    // After printing, the panel closes and GetDataButton is disabled.
    EXPECT_FALSE(dog->findChild<QPushButton*>("GetDataButton")->isEnabled());
    // A dog without day-of-show runs.
    ASSERT_TRUE(dmod.TzDbf1.go(1));
    // Reassigning creates the new form before the old one is destroyed.
    dog = open<TDosLabs1DogForm1>();
    dialogs.expectMessage("Please Select a DAY!!!!");
    // The slot is called directly, as in the sheet test, to hit the missing-day message.
    dog->GetDataClick();
    tick(dog->dayBox(1));
    dialogs.expectMessage("No DOS Classes Entered for this Dog for Selected Day");
    click(*dog, "GetDataButton");
    EXPECT_FALSE(dog->panel()->isVisible());
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ScribeWindowTest, AStoppedBuildOpensNoLabelPanel)
{
    ASSERT_TRUE(dmod.TzDbf1.go(3));
    dmod.TzDbf1.setText("d1_std_lev", "");
    ASSERT_TRUE(dmod.TzDbf1.post());
    auto form = open<TScribeLabelsForm1>();
    form->classes()->toggleSelectAll();
    // The failing look-up stops the label build, so the panel never opens.
    dialogs.expectMessageContaining("not found");
    click(*form, "PrintButton");
    EXPECT_FALSE(form->panel()->isVisible());
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ScribeWindowTest, AbortDuringALabelRunStopsItAndClosesTheTablesAfterwards)
{
    // Enough labels for the run to take a while.
    const CatalogBuilder many = [](TDmod& d, const QString&, const QString&) {
        // The builder replaces the catalog with 1500 day-1 Standard rows so the print run lasts
        // long enough to be interrupted.
        d.Catalog.zap();
        xbase::WriteBatch batch(d.Catalog);
        for (int i = 0; i < 1500; ++i)
            appendRow(d.Catalog, {{"day_num", "1"}, {"ring", "1"}, {"srt_key", "01"}, {"ht_key", "1"},
                                  {"armband", QString::number(1000 + i)}, {"call_name", "Dog"}, {"classname", "Standard"},
                                  {"round", "1"}, {"level", "1"}, {"ht_cat", "R"}});
        return true;
    };
    // The form is given the builder directly instead of going through open(), and waits only for
    // exposure.
    auto form = std::make_unique<TScribeLabelsForm1>(dmod, kTrial, nullptr, many);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->classes()->setChecked(0, true);
    click(*form, "PrintButton");
    ASSERT_TRUE(form->panel()->isVisible());
    // Starts true so the check below fails if the timer never fires during the run.
    bool closedDuringRun = true;
    // The 5 ms timer fires while goButton's print run is still processing events. It clicks Abort
    // and records whether the catalog was already closed at that moment. The ASSERT inside leaves
    // only this lambda.
    QTimer::singleShot(5, [&] {
        ASSERT_TRUE(form->panel()->printing());
        form->panel()->abortButton()->click();
        closedDuringRun = !dmod.Catalog.isOpen();
    });
    {
        PdfPrinter printer(samplesPath(dir.path(), "scribe-labels-aborted.pdf"));
        dialogs.expectPrint(true);
        dialogs.expectMessage("Printing aborted");
        QTest::mouseClick(form->panel()->goButton(), Qt::LeftButton);
    }
    // The catalog must stay open while the run is still going and be closed once it has stopped.
    EXPECT_FALSE(closedDuringRun);
    EXPECT_FALSE(dmod.Catalog.isOpen());
    EXPECT_FALSE(form->panel()->isVisible());
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.allUsed());
}
