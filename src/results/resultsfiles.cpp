/*
 * Opens the open trial's Results and SCTInfo files under the club ID read again from the settings.
 * offerResultsFilesRename rereads the ID and closes either table when its path does not contain
 * the current file name. It then offers stray files of both kinds for renaming. openResultsFiles
 * runs that step first, then opens only the tables still closed.
 */
#include "results/resultsfiles.h"

#include "data/clubfiles.h"
#include "data/dmod.h"

namespace results {

void offerResultsFilesRename(TDmod& dmod, const data::ClubRenameAsk& ask)
{
    const QString trial = dmod.Trial().numberText();
    // Forgotten before the file names are built, so the names use the ID read again.
    dmod.ForgetClubID();
    const QString fileName = dmod.ResultsFileName(trial);
    // The test is a case-insensitive "contains" on the open path.
    if (dmod.Results.isOpen() && !dmod.Results.path().contains(fileName, Qt::CaseInsensitive))
        dmod.Results.close();
    if (dmod.SCTInfo.isOpen() && !dmod.SCTInfo.path().contains(dmod.SCTInfoFileName(trial), Qt::CaseInsensitive))
        dmod.SCTInfo.close();
    data::offerStrayClubRename(dmod, trial, data::kResultsKind, ask);
    data::offerStrayClubRename(dmod, trial, data::kSctKind, ask);
}

void openResultsFiles(TDmod& dmod, const data::ClubRenameAsk& ask)
{
    offerResultsFilesRename(dmod, ask);
    const QString trial = dmod.Trial().numberText();
    if (!dmod.Results.isOpen())
        dmod.OpenResults(trial);
    if (!dmod.SCTInfo.isOpen())
        dmod.OpenSCTInfo(trial);
}

} // namespace results
