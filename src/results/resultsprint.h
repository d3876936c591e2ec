#pragma once

#include "platform/printing/printjob.h"
#include "print/tablecatalog.h"
#include "results/classgroup.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;
class TDmod;
namespace data {
class LookupPrompts;
}

// The class results printout: the table catalogue of the loaded group with the dog counts,
// the course times and every dog's time, score, Q/NQ and place written in. Catalogue order
// (level, category, class height, armband), not placing order.
namespace results {

// The printout's input: the group's rows and their results.
struct ClassResultRows
{
    QList<print::CatalogRow> rows; // the armband column shows the row's fullarm
    print::TableResults results;   // cells parallel to rows; course times by level
};

// The group's rows not marked deleted (scratched dogs removed at the load stay out), in
// TABLEKEY order, with their results. Read through a cursor of its own.
ClassResultRows classResultRows(TDmod& dmod, const ClassGroup& group);

// The course times of each level printed (onlyLevel: that one), in row order, each through
// FindSCT, which asks about a missing row or missing times. Continue leaves the level's
// values blank; Abort drops the rows from that level on (the levels before still print).
// SCTInfo is put back on its tag and row.
void findCourseTimes(TDmod& dmod, data::LookupPrompts& prompts, ClassResultRows& input,
                     const std::optional<QString>& onlyLevel);

// Draws the printout: every level on its own pages, or only onlyLevel.
void drawClassResults(Canvas& canvas, const ClassResultRows& input, const QString& clubName,
                      const std::optional<QString>& onlyLevel);

inline const QString kNoClassLoadedText =
    QStringLiteral("You must Select A Class and Load the Entries!");

// The "Report" menu's print commands ("Print Class Results - ALL Levels", "Print Level N
// only"): no class loaded, or results missing (ResultsComplete over the rows Results shows,
// which must be the loaded group as showClassGroup leaves it), tell why and print nothing.
// Otherwise the print dialog, the course-time questions, and the job with its closing
// message. Course times still in edit are saved first.
JobOutcome printClassResults(TDmod& dmod, const std::optional<ClassGroup>& loaded,
                             const std::optional<QString>& onlyLevel, QWidget* parent = nullptr);

} // namespace results
