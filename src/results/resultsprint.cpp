/*
 * Builds the class results printout of the loaded group and prints it. classResultRows reads the
 * group's Results rows through a scan cursor of its own into catalogue rows plus a parallel list
 * of result cells. findCourseTimes adds each printed level's course times from SCTInfo, asking
 * through the prompts, and then puts SCTInfo back on its tag and record. drawClassResults lays the
 * rows out as a table catalogue. printClassResults runs these in that order, and the course-time
 * questions come only after the print dialog is accepted, so drawing asks nothing.
 */
#include "results/resultsprint.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/table.h"
#include "print/lookupdialogs.h"
#include "results/coursetimes.h"
#include "results/placings.h"

#include <QPrinter>

namespace results {

namespace {

print::CourseTimeValues courseTimeValues(const xbase::RecordView& sct)
{
    print::CourseTimeValues v;
    // A record number of 0 means SCTInfo has no current row, and every value stays empty.
    if (sct.recNo() == 0)
        return v;
    v.yards = sct.trimmed("yards");
    v.time8 = sct.trimmed("time8");
    v.time16 = sct.trimmed("time16");
    v.time8_2 = sct.trimmed("time8_2");
    v.time16_2 = sct.trimmed("time16_2");
    v.time8_3 = sct.trimmed("time8_3");
    v.time16_3 = sct.trimmed("time16_3");
    v.eTime8 = sct.trimmed("e_time8");
    v.eTime16 = sct.trimmed("e_time16");
    return v;
}

} // namespace

ClassResultRows classResultRows(TDmod& dmod, const ClassGroup& group)
{
    ClassResultRows input;
    xbase::ScanCursor r = dmod.Results.scan();
    r.setCurrentTag(QStringLiteral("TABLEKEY"));
    r.setShowDeleted(false);
    // TABLEKEY begins with day, ring and srt_key, as the group's key does.
    r.setRange(group.day + group.ring + group.srtKey);
    const QString key = group.rowsKey();
    for (bool ok = r.first(); ok && !r.eof(); ok = r.next()) {
        if (r.text("day_num") + r.text("ring") + r.text("classname") + r.text("round")
                + r.text("levels")
            != key)
            continue;
        print::CatalogRow row = print::catalogRow(r);
        row.fullArmband = r.text("fullarm");
        // Rows and cells are appended together, so index i of each list belongs to the same dog.
        input.rows.append(row);
        input.results.cells.append({r.text("time"), QString::number(r.toInt("pts_faults")),
                                    r.text("q_nq"), r.text("place")});
    }
    return input;
}

void findCourseTimes(TDmod& dmod, data::LookupPrompts& prompts, ClassResultRows& input,
                     const std::optional<QString>& onlyLevel)
{
    xbase::Table& sct = dmod.SCTInfo;
    const QString tag = sct.currentTag();
    const quint32 rec = sct.recNo();
    std::optional<QString> previous;
    for (qsizetype i = 0; i < input.rows.size(); ++i) {
        const print::CatalogRow& row = input.rows.at(i);
        // A lookup happens only when the level differs from the last level looked up, so
        // consecutive rows of one level share one FindSCT call. Rows of other levels are skipped
        // under onlyLevel and leave previous unchanged.
        if ((onlyLevel && row.level != *onlyLevel) || previous == row.level)
            continue;
        previous = row.level;
        if (!data::FindSCT(dmod, prompts, row.dayNum, row.classname, row.round, row.level)) {
            // Abort cuts both lists at the same index, which keeps them parallel. Levels looked up
            // before keep their course times.
            input.rows.resize(i);
            input.results.cells.resize(i);
            break;
        }
        // The values come from SCTInfo's current record, the row FindSCT left it on.
        input.results.courseTimes.insert(row.level, courseTimeValues(sct));
    }
    sct.setCurrentTag(tag);
    // With no current record beforehand (0), there is nothing to go back to.
    if (rec > 0)
        sct.go(rec);
}

void drawClassResults(Canvas& canvas, const ClassResultRows& input, const QString& clubName,
                      const std::optional<QString>& onlyLevel)
{
    print::TableCatalogPage page(canvas, clubName);
    print::printTableClass(page, input.rows, onlyLevel, &input.results);
}

JobOutcome printClassResults(TDmod& dmod, const std::optional<ClassGroup>& loaded,
                             const std::optional<QString>& onlyLevel, QWidget* parent)
{
    Dialogs& dialogs = Dialogs::current();
    if (!loaded) {
        dialogs.information(kNoClassLoadedText);
        return JobOutcome::Cancelled;
    }
    // Course times still being edited are saved, so the lookup reads what was typed.
    if (dmod.SCTInfo.isOpen() && dmod.SCTInfo.state() != xbase::Table::State::Browse)
        saveSctRow(dmod);
    if (!ResultsComplete(
            dmod, [&](const QString& text) { dialogs.information(text); },
            onlyLevel.value_or(QString())))
        return JobOutcome::Cancelled;
    // The rows are read before the print dialog. choosePrinter captures them by reference and may
    // cut them short at an Abort before drawing uses them.
    ClassResultRows input = classResultRows(dmod, *loaded);
    const QString club = GenDefs(dmod.folders().gendefs()).clubName();
    PrintServices services = PrintServices::fromDialogs(parent);
    services.choosePrinter = [&](QPrinter& printer) {
        // A cancelled print dialog returns false before any course-time question is asked.
        if (!dialogs.print(printer))
            return false;
        // Asked before drawing starts, so that drawing asks nothing.
        print::DialogLookupPrompts prompts;
        findCourseTimes(dmod, prompts, input, onlyLevel);
        return true;
    };
    JobRequest request;
    request.title = QStringLiteral("Class Results");
    return printDocument(
        applicationPrinter(), request,
        [&](Canvas& canvas) { drawClassResults(canvas, input, club, onlyLevel); }, services);
}

} // namespace results
