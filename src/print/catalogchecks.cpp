/*
 * Runs the checks before each catalogue, preview or gate-sheet window as a short-circuit chain,
 * where the first refusal returns at once. The chain is: entries ready (only when the entries
 * table is open), armbands (catalogue only), level groupings, running order, then gate keys
 * (catalogue and gate sheets). CheckLevelGroupings picks the trial number that the later checks
 * and the window get, and that number may differ from openTrial. Only the last step touches the
 * entries table's position, restoring it after the window opens.
 */
#include "print/catalogchecks.h"

#include "data/dmod.h"
#include "data/entriesready.h"
#include "data/trialchecks.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tablehandlers.h"
#include "setup/prerequisites.h"

namespace print {

namespace {

bool gateKeysAssigned(TDmod& dmod)
{
    if (dmod.GateKeysAssigned())
        return true;
    Dialogs::current().warning(TDmod::kGateKeysMissing, data::kMissingData);
    return false;
}

// The window with the entry form's handlers off; the entries table back on its record.
void openWithHandlersOff(TDmod& dmod, int trial, const OpenWindow& openWindow)
{
    xbase::Table& entries = dmod.TzDbf1;
    // Record 0 means there is no position to return to; it is taken when the table is closed.
    const quint32 record = entries.isOpen() ? entries.recNo() : 0;
    {
        // The guard's scope ends after go(record), so moving back also happens with the handlers
        // off. They come back when handlersOff is destroyed.
        TableHandlersOff handlersOff(entries);
        openWindow(trial);
        // The table is checked again because it may have closed while the window ran.
        if (record > 0 && entries.isOpen())
            entries.go(record);
    }
}

} // namespace

bool ArmbandsAssigned(TDmod& dmod)
{
    const xbase::Table& entries = dmod.TzDbf1;
    // A closed entries table counts as having every armband, so the check passes.
    if (!entries.isOpen())
        return true;
    xbase::ScanCursor rows = entries.scan();
    // With an empty tag and deleted rows hidden, the scan visits each live entry. The first blank
    // armband warns and stops.
    rows.setCurrentTag({});
    rows.setShowDeleted(false);
    for (bool ok = rows.first(); ok && !rows.eof(); ok = rows.next())
        if (rows.isBlank("armband")) {
            Dialogs::current().warning(kArmbandsMissing, data::kMissingData);
            return false;
        }
    return true;
}

void CatalogPrerequisites(TDmod& dmod, int openTrial, const OpenWindow& openWindow)
{
    if (dmod.TzDbf1.isOpen() && !data::entriesReady(dmod.TzDbf1))
        return;
    if (!ArmbandsAssigned(dmod))
        return;
    // An empty result means the groupings check refused; otherwise its trial, not openTrial, is
    // used from here on.
    const std::optional<int> trial = setup::CheckLevelGroupings(dmod, openTrial);
    if (!trial || !setup::CheckRunningOrder(dmod, *trial) || !gateKeysAssigned(dmod))
        return;
    openWithHandlersOff(dmod, *trial, openWindow);
}

void PreviewPrerequisites(TDmod& dmod, int openTrial, const OpenWindow& openWindow)
{
    if (dmod.TzDbf1.isOpen() && !data::entriesReady(dmod.TzDbf1))
        return;
    const std::optional<int> trial = setup::CheckLevelGroupings(dmod, openTrial);
    if (!trial || !setup::CheckRunningOrder(dmod, *trial))
        return;
    openWithHandlersOff(dmod, *trial, openWindow);
}

void GateSheetPrerequisites(TDmod& dmod, int openTrial, const OpenWindow& openWindow)
{
    if (dmod.TzDbf1.isOpen() && !data::entriesReady(dmod.TzDbf1))
        return;
    const std::optional<int> trial = setup::CheckLevelGroupings(dmod, openTrial);
    if (!trial || !setup::CheckRunningOrder(dmod, *trial))
        return;
    // Jump heights are opened before the gate-key check and before the empty-openWindow test, so a
    // checks-only call opens them too.
    dmod.OpenJumpHts(data::TrialNumberText(*trial));
    if (!gateKeysAssigned(dmod) || !openWindow)
        return;
    openWithHandlersOff(dmod, *trial, openWindow);
}

} // namespace print
