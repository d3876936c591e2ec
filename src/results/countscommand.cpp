/*
 * Gates the two count commands and opens their modal windows. CountsPrerequisites runs the shared
 * checks, and each click handler goes on only when it gets a trial back. It then shows its form
 * with the entry table's handlers switched off for as long as the form is open.
 */
#include "results/countscommand.h"

#include "data/dmod.h"
#include "data/trialchecks.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tablehandlers.h"
#include "results/agxreportform.h"
#include "results/countform.h"
#include "setup/prerequisites.h"

namespace results {

std::optional<TrialFacts> CountsPrerequisites(TDmod& dmod, int openTrial, bool official)
{
    const std::optional<int> number = setup::CheckLevelGroupings(dmod, openTrial);
    if (!number)
        return std::nullopt;
    const std::optional<TrialFacts> trial = findTrial(dmod, *number);
    if (!trial)
        return std::nullopt;
    // Only the official report needs the results; when they exist they are opened before the
    // report window reads them.
    if (official) {
        const QString text = data::TrialNumberText(*number);
        if (!dmod.ResultsExists(text)) {
            Dialogs::current().warning(kNoResults, data::kMissingData);
            return std::nullopt;
        }
        dmod.OpenResults(text);
    }
    return trial;
}

void ClassCountsPerDayClick(TDmod& dmod, int openTrial, DayCounters& counters, QWidget* parent)
{
    const std::optional<TrialFacts> trial = CountsPrerequisites(dmod, openTrial, false);
    if (!trial)
        return;
    // The guard lives until the function returns, so the handlers stay off through exec() and are
    // restored when the form closes.
    TableHandlersOff handlersOff(dmod.TzDbf1);
    TCountForm1 form(dmod, *trial, counters, parent);
    form.exec();
}

void OfficialAGXReportClick(TDmod& dmod, int openTrial, DayCounters& counters, QWidget* parent)
{
    const std::optional<TrialFacts> trial = CountsPrerequisites(dmod, openTrial, true);
    if (!trial)
        return;
    TableHandlersOff handlersOff(dmod.TzDbf1);
    TAGXReportForm form(dmod, *trial, counters, parent);
    form.exec();
}

} // namespace results
