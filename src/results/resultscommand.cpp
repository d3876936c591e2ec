#include "results/resultscommand.h"

#include "data/dmod.h"
#include "print/catalogchecks.h"
#include "results/resultsfiles.h"
#include "setup/clubrenameask.h"

namespace results {

void ShowResultsDataEntryClick(TDmod& dmod, const std::function<void()>& openWindow)
{
    // The same checks, in the same order, as the table catalogue.
    print::CatalogPrerequisites(dmod, dmod.Trial().number(), [&](int) {
        openResultsFiles(dmod, setup::clubRenameDialogs());
        openWindow();
    });
}

} // namespace results
