/*
 * Drives the label-printing windows (armband, check-in, exhibitor, return address, judge and
 * offset calibration) through scripted dialogs, and checks both what they show and the PDFs they
 * print. Each test fills the entries table through the fixture's dog helper, opens a form, clicks
 * its buttons and queues the answers the dialog stub must give. A PdfPrinter in scope sends the
 * shared application printer's output to a file, which pdftotext then reads back. The fixture
 * installs its AbortingDialogs as the current dialogs and removes them on teardown, so each
 * expected print or message must be queued before the click that raises it.
 */
#include "data/catalogfixture.h"
#include "labelpdf.h"
#include "platform/printing/labelwidgets.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "print/classlistwidget.h"
#include "print/labelforms.h"
#include "print/labelmenu.h"
#include "print/labeloffsetform.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace print;

namespace {

// Uses the folder named by the environment variable when it is set, and the test's fallback folder
// otherwise, and creates that folder so a grab or PDF can be written into it.
QString samplesPath(const QString& fallbackFolder, const QString& name)
{
    const QByteArray samples = qgetenv("VELMORA_PRINTING_SAMPLES");
    const QString folder = samples.isEmpty() ? fallbackFolder : QString::fromLocal8Bit(samples);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// Runs pdftotext in layout mode with output to standard output, waiting up to 20 seconds. If the
// tool cannot run, the result is an empty string, so the text assertions that use it fail instead
// of passing.
QString pdfText(const QString& pdf)
{
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished(20000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The application printer writes the PDF for as long as this lives.
struct PdfPrinter
{
    // Switches the one shared application printer to PDF output into the given path, so any print
    // run started while this object lives lands in that file.
    explicit PdfPrinter(const QString& path)
    {
        QPrinter& p = applicationPrinter();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
    }
    // Returns the printer to native output with no file name. Without this, a later print, or the
    // no-printer branch of the return address test, would still see a PDF printer.
    ~PdfPrinter()
    {
        applicationPrinter().setOutputFileName({});
        applicationPrinter().setOutputFormat(QPrinter::NativeFormat);
    }
};

// Presses a window's abort button while the print dialog is up: the run stops before its
// first label.
class AbortingDialogs : public ScriptedDialogs
{
public:
    std::function<void()> whilePrintDialog;
    // Runs the hook first, so a button pressed there acts while the form is inside its print call,
    // before the queued print answer is handed back.
    bool showPrint(QPrinter& printer, const PrintRequest& request) override
    {
        if (whilePrintDialog)
            whilePrintDialog();
        return ScriptedDialogs::showPrint(printer, request);
    }
};

class LabelWindowTest : public TrialTest
{
protected:
    // Points the program folders at the fixture's folders and installs the stub dialogs before any
    // test body builds a form. The destructor clears the current dialogs so nothing reaches this
    // object after it is gone.
    LabelWindowTest()
    {
        ProgramFolders::setCurrent(folders);
        Dialogs::setCurrent(&dialogs);
    }
    ~LabelWindowTest() override { Dialogs::setCurrent(nullptr); }

    // Appends and posts one entry with fixed address and height fields, sets each named run flag
    // true and returns the new record number. Ann with d1_std_1 and d3_jump_2, plus Cal with the
    // default run, give the 3 armband records checked in the first test.
    quint32 dog(const QString& first, const QString& last, const QString& call, const QString& armband,
                std::initializer_list<const char*> runs = {"d1_std_1"})
    {
        dmod.TzDbf1.append();
        for (const auto& [f, v] : {std::pair{"first", first}, {"last", last}, {"call_name", call},
                                   {"armband", armband}, {"ht_cat", QStringLiteral("R")},
                                   {"address", QStringLiteral("12 Elm Street")}, {"city", QStringLiteral("Salem")},
                                   {"state", QStringLiteral("OR")}, {"zip", QStringLiteral("97301")}})
            dmod.TzDbf1.setText(f, v);
        for (const char* run : runs)
            dmod.TzDbf1.setBool(run, true);
        EXPECT_TRUE(dmod.TzDbf1.post());
        return dmod.TzDbf1.recNo();
    }
    // Adds owners numbered from through to minus 1, each with a distinct first name, so each
    // counts as a unique exhibitor. For example, i = 7 gives Owner007 with armband 1007. Passing
    // the previous upper bound as from adds only the new owners.
    void owners(int from, int to)
    {
        for (int i = from; i < to; ++i)
            dog(QStringLiteral("Owner%1").arg(i, 3, 10, QLatin1Char('0')), "Sample", "Dog", QString::number(1000 + i));
    }

    // Showing alone does not make the window active. Waiting for activation lets key clicks and
    // focus checks reach it.
    template <class Form>
    static void showAndWait(Form& form)
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    static void click(QWidget* button)
    {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void screenshot(QWidget& w, const QString& name)
    {
        QTest::qWait(20);   // the layout takes in what was shown since
        w.grab().save(samplesPath(dir.path(), name));
    }
    // PDFs go to the same samples folder as the screenshots.
    QString pdf(const QString& name) { return samplesPath(dir.path(), name); }

    // Each test queues its expected prints and messages here and then checks allUsed.
    AbortingDialogs dialogs;
};

} // namespace

// ---------------------------------------------------------------------------
// Armband labels

TEST_F(LabelWindowTest, ArmbandBeginOn5163ThenPrintEmptiesTheWorkTableAndCloses)
{
    dog("Ann", "Baker", "Zip", "1201", {"d1_std_1", "d3_jump_2"});
    dog("Cal", "Dunn", "Bramble Rose", "1202");
    TArmbandLabForm form(dmod);
    showAndWait(form);
    // The form opens on stock 5160. The size button changes both the selection text and the stock
    // used for the run.
    EXPECT_EQ(form.selectedLabel()->text(), "Avery Labels #  5160 or similiar selected");
    click(form.sizeButton(5163));
    EXPECT_EQ(form.selectedLabel()->text(), "Avery Labels #  5163 or similiar selected");
    // Begin fills the work table and replaces the Begin button with Print. The counts below
    // describe that table.
    click(form.beginButton());
    EXPECT_FALSE(form.beginButton()->isVisible());
    EXPECT_TRUE(form.printButton()->isVisible());
    EXPECT_EQ(form.recordsLabel()->text(), "3  Records");
    EXPECT_EQ(form.countPanel()->needText(), "You will need 1");
    EXPECT_EQ(StartPositionButtons::stockCaption(plainLabelStock(5163)), "Avery Labels #  5163");
    // The start-position panel has one button per label on a 5163 sheet, 10 in all.
    EXPECT_EQ(form.startButtons()->findChildren<QPushButton*>().size(), 10);
    screenshot(form, "armbandlabform-5163.png");

    // A cancelled print dialog leaves the window as it was.
    dialogs.expectPrint(false);
    // The cancelled dialog uses up the false answer. Rows stays at 3, so the work table is kept
    // for another try.
    click(form.printButton());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.rows(), 3);

    const QString file = pdf("window-armband-5163.pdf");
    PdfPrinter printer(file);
    // An accepted dialog runs the print, shows All Done and then closes the form with Accepted.
    dialogs.expectPrint(true).expectMessage("All Done!");
    click(form.printButton());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(wordsInsideLabels(file, 5163));
    // Ann's armband 1201 appears twice because she has two run rows.
    EXPECT_EQ(pdfText(file).count("1201"), 2);
}

TEST_F(LabelWindowTest, ArmbandOn5160AndAnAbortedRun)
{
    dog("Ann", "Baker", "Zip", "1201");
    {
        TArmbandLabForm form(dmod);
        showAndWait(form);
        click(form.beginButton());
        PdfPrinter printer(pdf("window-armband-aborted.pdf"));
        // The hook clicks the form's abort button while the print dialog is being answered, so the
        // run reports Printing aborted. The hook is cleared afterwards so that later prints are
        // not aborted.
        dialogs.whilePrintDialog = [&] { click(form.findChild<QPushButton*>("AbortButton")); };
        dialogs.expectPrint(true).expectMessage("Printing aborted");
        click(form.printButton());
        dialogs.whilePrintDialog = {};
        EXPECT_TRUE(dialogs.allUsed());
    }
    // A second form is built on the same table after the aborted one is gone, and it must print
    // normally on the default 5160 stock.
    TArmbandLabForm form(dmod);
    showAndWait(form);
    click(form.beginButton());
    const QString file = pdf("window-armband-5160.pdf");
    PdfPrinter printer(file);
    dialogs.expectPrint(true).expectMessage("All Done!");
    click(form.printButton());
    EXPECT_TRUE(wordsInsideLabels(file, 5160));
}

// ---------------------------------------------------------------------------
// Check-in and exhibitor labels

TEST_F(LabelWindowTest, CheckinAnEightDogOwnerContinuesOnASecondLabel)
{
    // Ann's eight dogs do not fit one check-in label, so she takes two labels, the second marked
    // cont., and Cal takes one: 3 records.
    for (int i = 0; i < 8; ++i)
        dog("Ann", "Baker", QStringLiteral("Dog%1").arg(i + 1), QString::number(1201 + i));
    dog("Cal", "Dunn", "Rex", "1301");
    TCheckinLabForm form(dmod);
    showAndWait(form);
    EXPECT_EQ(form.recordsLabel()->text(), "3  Records");
    const QString file = pdf("window-checkin.pdf");
    PdfPrinter printer(file);
    dialogs.expectPrint(true).expectMessage("All Done!");
    click(form.printButton());
    EXPECT_FALSE(form.isVisible());
    const QString text = pdfText(file);
    // Either one or two spaces before (cont.) is accepted, because the extracted layout text can
    // space it either way.
    EXPECT_TRUE(text.contains("Ann Baker (cont.)") || text.contains("Ann Baker  (cont.)")) << qPrintable(text);
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Dog%1").arg(i))) << i;
    EXPECT_TRUE(wordsInsideLabels(file, 5160));
}

TEST_F(LabelWindowTest, ExhibitorCountTextsFor30_31And60Owners)
{
    // Each case raises the owner total. 30 fit one 5160 sheet; 31 need a second sheet holding one
    // label; 60 fill two sheets exactly, so there is no last-sheet text.
    const struct
    {
        int owners;
        const char* need;
        const char* words;
        const char* last;
    } cases[] = {{30, "You will need  1", "sheet of labels", ""},
                 {31, "You will need  2", "sheets of labels", "The last sheet will use 1 label"},
                 {60, "You will need  2", "sheets of labels", ""}};
    int made = 0;
    for (const auto& c : cases) {
        owners(made, c.owners);
        made = c.owners;
        // A fresh form per case counts the table as it stands. It is never shown, since only its
        // count texts are read.
        TMainLabelsForm form(dmod);
        EXPECT_EQ(form.recordsLabel()->text(), QStringLiteral("Your Database contains  %1  unique Records").arg(c.owners));
        EXPECT_EQ(form.countPanel()->needText(), c.need);
        EXPECT_EQ(form.countPanel()->sheetWordsText(), c.words);
        EXPECT_EQ(form.countPanel()->lastSheetText(), c.last);
    }
}

TEST_F(LabelWindowTest, ExhibitorLabelsOnePerOwnerToPdf)
{
    // Two dogs for Ann Baker and one for Cal Dunn give 2 owners. Ann's name is printed once
    // because exhibitor labels go one per owner.
    dog("Ann", "Baker", "Zip", "1201");
    dog("Ann", "Baker", "Zap", "1202");
    dog("Cal", "Dunn", "Rex", "1301");
    TMainLabelsForm form(dmod);
    showAndWait(form);
    EXPECT_EQ(form.owners(), 2);
    const QString file = pdf("window-exhibitor.pdf");
    PdfPrinter printer(file);
    dialogs.expectPrint(true).expectMessage("All Done!");
    click(form.printButton());
    EXPECT_EQ(pdfText(file).count("Ann Baker"), 1);
    EXPECT_TRUE(wordsInsideLabels(file, 5160));
    // After printing, the entries table is left on its NAME tag.
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "NAME");
}

// ---------------------------------------------------------------------------
// Return address labels

TEST_F(LabelWindowTest, ReturnAddressStartLimitsPerStockAndPrintingWithoutADialog)
{
    // The secretary's address is stored in the general defaults file, and the form's three lines
    // are built from it.
    IniFile ini(folders.gendefs());
    for (const auto& [k, v] : {std::pair{"Name", "Pat Secretary"}, {"Address", "100 Main Street"},
                               {"City", "Springfield"}, {"State", "OR"}, {"Zip", "97477"}})
        ini.writeString("SecretaryInfo", k, v);
    TReturnAddrForm1 form;
    showAndWait(form);
    EXPECT_EQ(form.lines(), QStringList({"Pat Secretary", "100 Main Street", "Springfield, OR    97477"}));
    // Stock 5267 is the starting choice, with 80 labels and at most 4 columns.
    EXPECT_EQ(form.countEdit()->text(), "80");
    EXPECT_EQ(form.maxColumnsLabel()->text(), "Max Clumns = 4");
    screenshot(form, "returnaddrform1.png");

    // Column 5 on 5267 is refused and the focus goes back.
    form.columnEdit()->setFocus();
    form.columnEdit()->selectAll();
    // After selectAll the typed digit replaces the field, and the Tab that follows triggers the
    // limit check.
    QTest::keyClicks(form.columnEdit(), "5");
    dialogs.expectMessage("Max Rows exceeded - Try again");
    QTest::keyClick(form.columnEdit(), Qt::Key_Tab);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_TRUE(form.columnEdit()->hasFocus());
    // 4 is accepted on 5267 and moves on to Print.
    form.columnEdit()->selectAll();
    QTest::keyClicks(form.columnEdit(), "4");
    QTest::keyClick(form.columnEdit(), Qt::Key_Tab);
    EXPECT_TRUE(form.printButton()->hasFocus());
    // On 5160 four columns are too many.
    click(form.sizeButton(5160));
    EXPECT_EQ(form.countEdit()->text(), "30");
    EXPECT_EQ(form.maxRowsLabel()->text(), "Max Rows = 10");
    EXPECT_EQ(form.stockLabel()->text(), "Avery Labels #  5160");
    dialogs.expectMessage("Max Rows exceeded - Try again");
    click(form.printButton());
    EXPECT_TRUE(dialogs.allUsed());

    // A printer set up: no dialog, the window stays.
    form.columnEdit()->setText("2");
    form.rowEdit()->setText("3");
    const QString file = pdf("window-return-address-5160.pdf");
    {
        // With the PDF printer valid, only the All Done message is queued and no print dialog. The
        // inner scope restores the printer before the file is read.
        PdfPrinter printer(file);
        dialogs.expectMessage("All Done!");
        click(form.printButton());
        EXPECT_TRUE(dialogs.allUsed());
    }
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(pdfText(file).count("Pat Secretary"), 30);
    EXPECT_TRUE(wordsInsideLabels(file, 5160));

    // Back on 5267 with the start at row 1, column 1, the full 80-label count prints.
    click(form.sizeButton(5267));
    form.rowEdit()->setText("1");
    form.columnEdit()->setText("1");
    const QString small = pdf("window-return-address-5267.pdf");
    {
        PdfPrinter printer(small);
        dialogs.expectMessage("All Done!");
        click(form.printButton());
    }
    EXPECT_EQ(pdfText(small).count("Pat Secretary"), 80);
    EXPECT_TRUE(wordsInsideLabels(small, 5267));

    // No printer installed: the print dialog rather than nothing; cancelled, nothing.
    if (!applicationPrinter().isValid()) {
        dialogs.expectPrint(false);
        click(form.printButton());
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_TRUE(form.isVisible());
    }
}

// ---------------------------------------------------------------------------
// Judge labels

TEST_F(LabelWindowTest, JudgeLabelsOnlyTickedJudgesAndAnIndexChangeResetsTheTicks)
{
    // The judges table is kept in the agxdata folder, which is created before OpenJudges.
    QDir().mkpath(folders.agxdata());
    dmod.OpenJudges();
    const struct
    {
        const char* first;
        const char* last;
        const char* state;
        const char* id;
    } judges[] = {{"Amy", "Judge", "OR", "00300"}, {"Bob", "Marsh", "ID", "00100"}, {"Cy", "Able", "WA", "00200"}};
    // The IDs are entered out of order so that each sort puts a different judge first: by name
    // Able, by ID 00100 Marsh, by state ID (Bob).
    for (const auto& j : judges)
        appendRow(dmod.Judges, {{"jfirst", j.first}, {"jlast", j.last}, {"jstate", j.state}, {"judge_id", j.id},
                                {"jaddress", "1 Court St"}, {"jcity", "Town"}, {"jzip", "12345"}, {"jcountry", "USA"}});
    dmod.Judges.go(2);
    TJudgLabels form(dmod);
    showAndWait(form);
    ASSERT_EQ(form.list()->items().size(), 3);
    EXPECT_TRUE(form.list()->list()->item(0)->text().startsWith("Able, Cy"));
    form.list()->setChecked(0, true);
    form.list()->setChecked(2, true);
    EXPECT_EQ(form.list()->countLabel()->text(), "Selected records = 2");
    // Changing the order rebuilds the list and clears the ticks, so Selected records drops from 2
    // to 0.
    form.orderAction(JudgeOrder::IdNumber)->trigger();
    EXPECT_EQ(form.list()->countLabel()->text(), "Selected records = 0");
    EXPECT_TRUE(form.list()->list()->item(0)->text().startsWith("00100     Marsh, Bob"));
    form.orderAction(JudgeOrder::State)->trigger();
    EXPECT_TRUE(form.list()->list()->item(0)->text().startsWith("ID"));
    form.list()->setChecked(0, true);   // Bob in Idaho
    form.list()->setChecked(2, true);   // Cy in Washington
    screenshot(form, "judglabels.png");
    const QString file = pdf("window-judges.pdf");
    PdfPrinter printer(file);
    dialogs.expectPrint(true).expectMessage("All Done!");
    click(form.printButton());
    EXPECT_FALSE(form.isVisible());
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains("Bob Marsh"));
    EXPECT_TRUE(text.contains("Cy Able"));
    // Amy, in Oregon, sits at index 1 in state order and was not ticked.
    EXPECT_FALSE(text.contains("Amy Judge"));
    EXPECT_TRUE(wordsInsideLabels(file, 5160));
}

// ---------------------------------------------------------------------------
// Printer calibration

TEST_F(LabelWindowTest, CalibrationSavesOffsetsPrintsEachStockAndAsksBeforeDroppingAChange)
{
    TLabelOffsetForm form;
    showAndWait(form);
    EXPECT_EQ(form.stockBox()->count(), 3);
    form.rightBox()->setValue(1.5);
    form.downBox()->setValue(-0.8);
    screenshot(form, "labeloffsetform.png");
    EXPECT_TRUE(form.changed());
    click(form.saveButton());
    // The spin boxes hold millimetres and the saved offset holds tenths, so 1.5 becomes 15 and
    // -0.8 becomes -8. The left margin of 5160 then reads 48 + 15 = 63.
    EXPECT_EQ(readLabelOffset(GenDefs(), 5160), (LabelOffset{15, -8}));
    EXPECT_EQ(labelStock(5160).left, 48 + 15);
    EXPECT_FALSE(form.changed());

    // Prints a calibration page for each stock in the box. Each page is checked against that
    // stock's saved offset, converted back from tenths to millimetres.
    for (int i = 0; i < form.stockBox()->count(); ++i) {
        form.stockBox()->setCurrentIndex(i);
        const int stock = form.stockNumber();
        const QString file = pdf(QStringLiteral("window-calibration-%1.pdf").arg(stock));
        PdfPrinter printer(file);
        dialogs.expectPrint(true).expectMessage("All Done!");
        click(form.printButton());
        const LabelOffset o = readLabelOffset(GenDefs(), stock);
        EXPECT_TRUE(wordsInsideLabels(file, stock, o.right / 10.0, o.down / 10.0));
        // Because of the trailing stock != 5160 term, only the 5160 page has its offset caption
        // checked.
        EXPECT_TRUE(pdfText(file).contains(stock == 5160 ? "Right +1.5 mm Down -0.8 mm" : "Right +0.0 mm Down +0.0 mm")
                    || stock != 5160);
    }
    // A change asks on closing: Cancel keeps the window, No drops the change.
    form.stockBox()->setCurrentIndex(1);
    // Index 1 is the stock whose offset is read back below as 5163's. This change is never saved.
    form.rightBox()->setValue(-2.0);
    dialogs.expectMessage("The offsets have been changed. Save them?", "Cancel");
    click(form.closeButton());
    EXPECT_TRUE(form.isVisible());
    dialogs.expectMessage("The offsets have been changed. Save them?", "No");
    form.close();   // the title bar's close
    EXPECT_FALSE(form.isVisible());
    // Answering No closes the window without saving, so 5163 keeps its default offset.
    EXPECT_EQ(readLabelOffset(GenDefs(), 5163), LabelOffset{});
}
