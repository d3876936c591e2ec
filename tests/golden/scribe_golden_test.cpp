/*
 * Renders scribe sheets and scribe labels and compares them with golden images. sheetRows turns
 * Sheet values into report rows, and matchesSheets draws them with scribeSheetLayout at that
 * layout's printable size. The label test instead writes records into a Scribe table and prints
 * them with printLabels from row 2, column 2. The cases cover fault-class forms, game-class forms,
 * blank forms that carry only a class name, and the labels.
 */
#include "data/tables.h"
#include "golden.h"
#include "platform/printing/labels.h"
#include "platform/printing/report.h"
#include "platform/printing/tablesources.h"
#include "platform/xbase/table.h"
#include "print/scribelabels.h"
#include "print/scribesheet.h"
#include "support/tempfolder.h"

namespace {

struct Sheet
{
    const char* classname;
    const char* htcat;
    bool handicap;
    const char* level;
};

ReportData sheetRows(const QList<Sheet>& sheets)
{
    // Each addRow list gives its values in this column order.
    ReportData data({"FULLARM", "CALL_NAME", "BREED", "JUMP_HT", "CLASSNAME", "ROUND", "LEVEL", "HTCAT", "DAYDATE",
                     "HANDLER", "HANDICAP", "GATEKEY"});
    int n = 0;
    for (const Sheet& s : sheets) {
        const QString htcat = QString::fromLatin1(s.htcat);
        // The full armband counts up from 1201. It adds five spaces for R, or four spaces and the
        // category otherwise, then H for a handicap. So the first fault sheet gets "1201    TH"
        // and the second "1202     ". HANDICAP is "T" or "F" to match the same flag.
        data.addRow({QString::number(1201 + n) + (htcat == "R" ? "     " : "    " + htcat) + (s.handicap ? "H" : ""),
                     QStringLiteral("Dog %1").arg(n + 1), "Shetland Sheepdog", "12", s.classname, "1", s.level, htcat,
                     "06/05/2004", "Pat Handler", s.handicap ? "T" : "F", "0001"});
        ++n;
    }
    return data;
}

::testing::AssertionResult matchesSheets(const QString& caseName, const ReportData& data)
{
    const ReportLayout layout = print::scribeSheetLayout();
    // Each image is compared at the layout's printable size, not at a fixed paper size.
    return matchesGolden(caseName, [&](Canvas& c) { renderReport(c, layout, data); }, layout.printableUnits());
}

} // namespace

TEST(ScribeSheetGolden, FaultForms)
{
    EXPECT_TRUE(matchesSheets("scribe-sheets-fault-forms", sheetRows({{"Standard", "T", true, "3"},
                                                                      {"Jumpers", "R", false, "1"},
                                                                      {"Colors", "S", false, "5"},
                                                                      {"Wildcard", "V", true, "C"}})));
}

TEST(ScribeSheetGolden, GameForms)
{
    EXPECT_TRUE(matchesSheets("scribe-sheets-game-forms", sheetRows({{"Snooker", "R", false, "2"},
                                                                     {"Jackpot", "S", true, "4"},
                                                                     {"FullHouse", "T", false, "1"}})));
}

TEST(ScribeSheetGolden, BlankForms)
{
    // Blank sheets carry only their class name.
    ReportData data({"CLASSNAME", "HANDICAP"});
    // Repeating a class name gives several blank sheets of the same class.
    for (const char* name : {"Standard", "Standard", "Standard", "Colors", "Colors"})
        data.addRow({name, "F"});
    EXPECT_TRUE(matchesSheets("scribe-sheets-blank", data));
}

TEST(ScribeSheetGolden, LabelsFromPositionFive)
{
    TempFolder dir;
    const QString path = dir.path() + "/Scribe3.dbf";
    // The table is built from the Scribe definition's fields only; no tags are attached here.
    xbase::Table::create(path, data::tableDef(data::TableId::Scribe).fields);
    xbase::Table scribe;
    scribe.open(path);
    // The stored fullarm strings already carry the category and handicap letters, except one that
    // holds only the armband.
    const struct
    {
        const char* fullarm;
        const char* callName;
        const char* classname;
        const char* level;
    } rows[] = {{"1201   TH", "Zip", "Standard", "3"},
                {"1202", "Bramble Rose", "Jackpot", "C"},
                {"1203   S", "Tess", "FullHouse", "1"},
                {"1204   VH", "Old Blue", "Jumpers", "5"}};
    for (const auto& r : rows) {
        scribe.append();
        scribe.setText("fullarm", r.fullarm);
        scribe.setText("call_name", r.callName);
        scribe.setText("breed", "Australian Shepherd");
        scribe.setText("jump_ht", "16");
        scribe.setText("classname", r.classname);
        scribe.setText("round", "2");
        scribe.setText("level", r.level);
        ASSERT_TRUE(scribe.post());
    }
    // The date text is built once and passed into the layout, so every label carries the same
    // text.
    LabelLayout layout = print::scribeLabelLayout(print::labelDateText("Day 2 - 06/06/2004"));
    EXPECT_TRUE(matchesGolden(
        "scribe-sheet-labels",
        [&](Canvas& c) {
            scribe.first();
            TableLabelSource source(scribe);
            LabelRun run;
            run.startRow = 2;
            run.startColumn = 2;
            printLabels(c, layout, &source, run);
        },
        QSizeF(2550, 3300)));
}
