/*
 * Drives the CSV import window: opening a file through the scripted file dialog, mapping the
 * file's column names to entry fields, and previewing each row as Ready, Warning or Refused. It
 * also covers importing, with warned rows only on request, and remembering a changed mapping. The
 * remaining cases are stopping at a failed post, writing a header template and showing the report.
 * kServiceFile gives one row of each outcome. setPoster and setReportShower let tests replace
 * posting and the report window.
 */
#include "agxfixture.h"
#include "csvtrial.h"

#include "entries/importcsvform.h"
#include "support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QApplication>
#include "platform/printing/richtextviewer.h"

namespace {

// An online entry service's export: its own column names, semicolons, Windows-1252.
const QByteArray kServiceFile =
    "Dog ID;Call Name;Owner First;Owner Last;Handler;E-mail;Jump Height;Category;"
    "D1 Standard Level;D1 Standard Runs;D1 Jumpers Level;D1 Jumpers Runs\r\n"
    "12-3;Zip;Ann;Archer;Zo\xEB Archer;;16;Veteran;2;both;3;yes\r\n"
    "100-1;Pup;Bob;Baker;;bob@new.example.com;12;R;1;1;;\r\n"
    "200-1;Ghost;No;Body;;;16;R;1;1;;\r\n"
    "300-1;Rex;Cy;Cole;;;24;R;;both;;\r\n"
    "PENDING;Newbie;Ed;Eve;;;8;R;1;1;;\r\n";

class ImportCsvFormTest : public AgxFixture
{
protected:
    // Every call writes the same file name, so a later call replaces the earlier file. The path is
    // returned even if opening failed.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = dir.file(QStringLiteral("service.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // A picture of the window for a look, when VELMORA_SCREENSHOTS names a folder.
    static void screenshot(QWidget& w, const char* name)
    {
        // Without the variable, nothing is saved.
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty())
            w.grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
};

TEST_F(ImportCsvFormTest, MapsPreviewsAndImportsTheAcceptedRows)
{
    ScriptedDialogs dialogs;
    TImportCsvForm form(*dmod, trialDays());
    form.show();
    const QString path = writeFile(kServiceFile);
    dialogs.expectOpenFile(path);
    QTest::mouseClick(form.findChild<QPushButton*>("OpenBtn"), Qt::LeftButton);

    // Each entry field's combo shows the file column chosen for it. Fields with no matching column
    // show "(none)".
    EXPECT_EQ(form.combo("mem_dog_id")->currentText(), "Dog ID");
    EXPECT_EQ(form.combo("reg_ht")->currentText(), "Jump Height");
    EXPECT_EQ(form.combo("email")->currentText(), "E-mail");
    EXPECT_EQ(form.combo("ht_cat")->currentText(), "Category");
    EXPECT_EQ(form.combo("d1_std_lev")->currentText(), "D1 Standard Level");
    EXPECT_EQ(form.combo("first")->currentText(), "Owner First");
    EXPECT_EQ(form.combo("d2_snok_lev")->currentText(), "(none)");

    QTableWidget* preview = form.previewGrid();
    ASSERT_EQ(preview->rowCount(), 5);
    QStringList outcomes;
    for (int r = 0; r < 5; ++r)
        outcomes << preview->item(r, 1)->text();
    // In file order: 12-3 is ready and 100-1 warned, since its dog is held back by legal age.
    // 200-1, 300-1 and PENDING are refused.
    EXPECT_EQ(outcomes, (QStringList{"Ready", "Warning", "Refused", "Refused", "Refused"}));
    EXPECT_EQ(form.findChild<QLabel*>("SummaryLabel")->text(), "1 ready, 1 with warnings, 3 refused");
    // Row 3 (300-1) has "both" in D1 Standard Runs but a blank level, and column 5 carries the
    // reason.
    EXPECT_TRUE(preview->item(3, 5)->text().contains("Day 1 Standard: a run is ticked but no level"));
    screenshot(form, "importcsv-preview");

    // Rows with warnings go in only with the box ticked.
    QCheckBox* include = form.findChild<QCheckBox*>("IncludeWarnedBox");
    // Clicked near the left edge, where the tick box is drawn.
    QTest::mouseClick(include, Qt::LeftButton, {}, QPoint(8, include->height() / 2));
    ASSERT_TRUE(include->isChecked());
    QString report;
    form.setReportShower([&](const QString& html) { report = html; });
    QTest::mouseClick(form.findChild<QPushButton*>("ImportBtn"), Qt::LeftButton);
    // Two records: the ready row plus the warned row now let in.
    EXPECT_EQ(entries().recordCount(), 2u);
    EXPECT_TRUE(report.contains("2 added, 3 refused, 1 with warnings")) << report.toStdString();
    entries().go(1);
    // The handler byte 0xEB from the Windows-1252 file arrives as U+00EB.
    EXPECT_EQ(entries().text("handler").trimmed(), QStringLiteral("Zo\u00EB Archer"));
    EXPECT_EQ(entries().text("vet_ht"), "12");
    EXPECT_EQ(entries().text("srt_ht").trimmed(), "1");
    EXPECT_TRUE(entries().toBool("d1_jump_1"));
    // Afterwards the preview shows both as entered.
    EXPECT_TRUE(preview->item(0, 5)->text().contains("already entered"));
    EXPECT_TRUE(dialogs.allUsed());
}

// The first form is scoped so it is gone before the second opens the same file and recalls the
// mapping.
TEST_F(ImportCsvFormTest, AChangedMappingIsRememberedForTheSameHeader)
{
    const QString path = writeFile(kServiceFile);
    {
        ScriptedDialogs dialogs;
        TImportCsvForm form(*dmod, trialDays());
        ASSERT_TRUE(form.openFile(path));
        // Column 4 is "Handler", counting from 0 in the file's header. -1 maps a field to
        // "(none)".
        form.setColumn("notes", 4);   // the handler column as notes, say
        form.setColumn("handler", -1);
        form.setReportShower([](const QString&) {});
        form.ImportBtnClick();
    }
    ScriptedDialogs dialogs;
    TImportCsvForm again(*dmod, trialDays());
    ASSERT_TRUE(again.openFile(path));
    EXPECT_EQ(again.combo("notes")->currentText(), "Handler");
    EXPECT_EQ(again.combo("handler")->currentText(), "(none)");
}

// The second post fails, so the import stops at file row 3, which is the second data row after the
// header. r.added holds file row numbers, here {2}.
TEST_F(ImportCsvFormTest, AFailureHalfwayIsToldWithItsRow)
{
    ScriptedDialogs dialogs;
    TImportCsvForm form(*dmod, trialDays());
    ASSERT_TRUE(form.openFile(writeFile("AGX ID,Regular Height,D1 Jumpers Level\r\n12-3,16,1\r\n300-1,24,1\r\n100-2,8,1\r\n")));
    int posts = 0;
    form.setPoster([&](xbase::Table& t) { return ++posts == 2 ? false : t.post(); });
    QString report;
    form.setReportShower([&](const QString& html) { report = html; });
    dialogs.expectMessageContaining("The import stopped at row 3:");
    const csvimport::Result r = form.ImportBtnClick();
    EXPECT_EQ(r.added, QList<int>{2});
    EXPECT_EQ(entries().recordCount(), 1u);
    EXPECT_TRUE(report.contains("The import stopped at row 3"));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ImportCsvFormTest, SavesATemplateOfTheTrialsColumns)
{
    ScriptedDialogs dialogs;
    TImportCsvForm form(*dmod, trialDays());
    const QString path = dir.file("template.csv");
    dialogs.expectSaveFile(path).expectMessageContaining("template");
    QTest::mouseClick(form.findChild<QPushButton*>("TemplateBtn"), Qt::LeftButton);
    const csv::Document doc = csv::readFile(path);
    ASSERT_EQ(doc.records.size(), 1);
    // The template is just one header line built from the trial's days, starting with "AGX ID".
    EXPECT_EQ(doc.records[0], csvimport::templateHeader(trialDays()));
    EXPECT_EQ(doc.records[0].first(), "AGX ID");
    screenshot(form, "importcsv-empty");
}

// With no report shower set, the report opens modally. The zero-delay timer runs inside that modal
// loop, reads the text, checks the save and print commands and closes it.
TEST_F(ImportCsvFormTest, TheReportWindowListsAddedAndRefusedRowsToSaveOrPrint)
{
    ScriptedDialogs dialogs;
    TImportCsvForm form(*dmod, trialDays());
    ASSERT_TRUE(form.openFile(writeFile(kServiceFile)));
    QString shown;
    bool canSaveAndPrint = false;
    QTimer::singleShot(0, [&] {
        auto* viewer = qobject_cast<RichTextViewer*>(QApplication::activeModalWidget());
        ASSERT_NE(viewer, nullptr);
        shown = viewer->editor()->toPlainText();
        canSaveAndPrint = viewer->command("SaveAs1") && viewer->command("Print1");
        viewer->resize(760, 520);
        screenshot(*viewer, "importcsv-report");
        viewer->close();
    });
    form.ImportBtnClick();
    EXPECT_TRUE(canSaveAndPrint);
    // Only one row is added here because warned rows stay out unless the box is ticked.
    EXPECT_TRUE(shown.contains("1 added, 3 refused, 1 with warnings")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("held back: this dog cannot show before 20040701"));
    EXPECT_TRUE(shown.contains("refused: PENDING"));
}

TEST_F(ImportCsvFormTest, AFileWithoutRowsIsRefused)
{
    ScriptedDialogs dialogs;
    TImportCsvForm form(*dmod, trialDays());
    dialogs.expectMessageContaining("holds no rows of entries");
    // A header with no rows makes openFile return false, with a box, and leaves Import disabled.
    EXPECT_FALSE(form.openFile(writeFile("AGX ID,Call Name\r\n")));
    EXPECT_FALSE(form.findChild<QPushButton*>("ImportBtn")->isEnabled());
}

} // namespace
