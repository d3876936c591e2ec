/*
 * Renders label sheets for several label layouts and compares each with a golden image at a fixed
 * paper size. labelCase is the shared path: it draws through printLabels with the given layout and
 * LabelRun. When a table is given, labelCase moves it to its first record and wraps it in a
 * TableLabelSource; when the table is null it passes no source. from builds a LabelRun that starts
 * at a given row and column, and the tests add copies or before- and after-print callbacks to it.
 * The labelsamples helpers fill the tables inside a TempFolder that is declared first, so it
 * outlives the table.
 */
#include "golden/golden.h"
#include "platform/printing/tablesources.h"
#include "print/labellayouts.h"
#include "print/labelrows.h"
#include "support/labelsamples.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

constexpr QSizeF kPaper(2550, 3300);   // label sheets are drawn from the paper's corner

// Labels from a table's first record at a start position, through a before-print rule.
::testing::AssertionResult labelCase(const QString& name, LabelLayout layout, xbase::Table* table, LabelRun run)
{
    return matchesGolden(
        name,
        [&](Canvas& c) {
            // A null table means labels with no record data, as in the return-address and
            // calibration cases; printLabels then gets no source.
            if (!table) {
                printLabels(c, layout, nullptr, run);
                return;
            }
            // The table is rewound inside the drawing callback, so every render starts from the
            // first record.
            table->first();
            TableLabelSource source(*table);
            printLabels(c, layout, &source, run);
        },
        kPaper);
}

LabelRun from(int row, int column)
{
    // Every other LabelRun field keeps its default value.
    LabelRun run;
    run.startRow = row;
    run.startColumn = column;
    return run;
}

} // namespace

TEST(LabelGolden, ArmbandLabelsOnBothStocks)
{
    TempFolder dir;
    xbase::Table t;
    labelsamples::armbands(t, dir.path());
    EXPECT_TRUE(labelCase("armband-labels-5160", armbandLabelLayout(plainLabelStock(5160)), &t, from(1, 2)));
    EXPECT_TRUE(labelCase("armband-labels-5163", armbandLabelLayout(plainLabelStock(5163)), &t, from(1, 1)));
}

TEST(LabelGolden, CheckinLabelsWithAnEightDogOwner)
{
    TempFolder dir;
    xbase::Table t;
    labelsamples::checkins(t, dir.path());
    LabelRun run = from(1, 1);
    // Before each label the layout's check-in dogs are set from the table. afterPrint then clears
    // them with an empty list, so no dogs carry over once the label is drawn.
    run.beforePrint = [&](LabelLayout& l) {
        setCheckinDogs(l, checkinDogs(t));
        return BeforePrint::Print;
    };
    run.afterPrint = [](LabelLayout& l) { setCheckinDogs(l, {}); };
    EXPECT_TRUE(labelCase("checkin-labels", checkinLabelLayout(plainLabelStock(5160)), &t, run));
}

TEST(LabelGolden, ExhibitorAndJudgeLabels)
{
    TempFolder dir;
    xbase::Table exhibitors;
    labelsamples::exhibitors(exhibitors, dir.path());
    EXPECT_TRUE(labelCase("exhibitor-labels", exhibitorLabelLayout(plainLabelStock(5160)), &exhibitors, from(1, 1)));
    xbase::Table judges;
    labelsamples::judges(judges, dir.path());
    EXPECT_TRUE(labelCase("judge-labels", judgeLabelLayout(plainLabelStock(5160)), &judges, from(2, 3)));
}

TEST(LabelGolden, ReturnAddressLabelsOnBothStocks)
{
    const QStringList lines = returnAddressLines({"Pat Secretary", "100 Main Street", "Springfield", "OR", "97477"});
    LabelRun run = from(20, 3);
    run.copies = 3;
    EXPECT_TRUE(labelCase("return-address-5267", returnAddressLabelLayout(plainLabelStock(5267), lines), nullptr, run));
    // Assigning from(10, 2) replaces the whole run, which resets copies to its default, so copies
    // is set again.
    run = from(10, 2);
    run.copies = 3;
    EXPECT_TRUE(labelCase("return-address-5160", returnAddressLabelLayout(plainLabelStock(5160), lines), nullptr, run));
}

TEST(LabelGolden, RibbonLabelsOfAFaultsAndAPointsClass)
{
    // Each class gets its own temporary folder and table. The golden names come out as
    // "ribbon-labels-standard" and "ribbon-labels-jackpot".
    for (const char* cls : {"Standard", "Jackpot"}) {
        TempFolder dir;
        xbase::Table t;
        labelsamples::ribbons(t, dir.path(), QString::fromLatin1(cls));
        LabelRun run = from(1, 1);
        // The lambda holds t by reference, so the class, yards and sct text are read from the
        // table again before each label.
        run.beforePrint = [&](LabelLayout& l) {
            setRibbonClass(l, t.text("class"), t.text("yards"), t.text("sct"));
            return BeforePrint::Print;
        };
        EXPECT_TRUE(labelCase(QStringLiteral("ribbon-labels-%1").arg(QString::fromLatin1(cls).toLower()),
                              ribbonLabelLayout(plainLabelStock(5160)), &t, run));
    }
}

TEST(LabelGolden, CalibrationPages)
{
    // One calibration page is drawn per stock from offsetStocks. Each uses the same {15, -8}
    // argument and is named after its stock, as "label-calibration-<stock>".
    for (int stock : offsetStocks())
        EXPECT_TRUE(labelCase(QStringLiteral("label-calibration-%1").arg(stock),
                              calibrationLayout(plainLabelStock(stock), stock, {15, -8}), nullptr,
                              calibrationRun(plainLabelStock(stock))));
}
