/*
 * Each "Reports" handler runs the prerequisite check for its report and passes a callback that
 * opens the report's form modally for the trial number the check hands to it. The gate-sheet
 * handler picks the big-font or small-font form from which.
 */
#include "print/printmenu.h"

#include "print/catalogchecks.h"
#include "print/exhibcatform.h"
#include "print/gatesheetform.h"
#include "print/tablecatform.h"
#include "print/tablepreviewform.h"

namespace print {

void TableCatalogMenuClick(TDmod& dmod, int openTrial, QWidget* parent)
{
    CatalogPrerequisites(dmod, openTrial, [&](int trial) {
        TTableCatForm form(dmod, trial, parent);
        form.exec();
    });
}

void PreviewTableCatalogMenuClick(TDmod& dmod, int openTrial, QWidget* parent)
{
    PreviewPrerequisites(dmod, openTrial, [&](int trial) {
        TrbTablePreviewForm form(dmod, trial, parent);
        form.exec();
    });
}

void ExhibitorCatalogMenuClick(TDmod& dmod, int openTrial, QWidget* parent)
{
    CatalogPrerequisites(dmod, openTrial, [&](int trial) {
        TExhibCatForm form(dmod, trial, parent);
        form.exec();
    });
}

void GateSheetsMenuClick(TDmod& dmod, int openTrial, GateMenu which, QWidget* parent)
{
    // For GateMenu::ChecksOnly no branch assigns open, so GateSheetPrerequisites receives it
    // empty.
    OpenWindow open;
    if (which == GateMenu::BigFont)
        open = [&](int trial) {
            TGateSheetBigForm1 form(dmod, trial, parent);
            form.exec();
        };
    else if (which == GateMenu::SmallFont)
        open = [&](int trial) {
            TGateSheetForm1 form(dmod, trial, parent);
            form.exec();
        };
    GateSheetPrerequisites(dmod, openTrial, open);
}

} // namespace print
