/*
 * Runs three menu items: the first two check that the entries table is ready, switch its handlers
 * off for as long as a modal form is open, and then return; the third asks for a folder, runs the
 * AGX files update on it and reports the result.
 */
#include "entries/entriesmenu.h"

#include "data/agxfiles.h"
#include "data/dmod.h"
#include "data/entriesready.h"
#include "entries/addarmform.h"
#include "entries/heightchangeform.h"
#include "platform/system/fileops.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tablehandlers.h"

namespace entries {

using data::entriesReady;

void AssignArmbandsMenuClick(TDmod& dmod, int trialNumber, QWidget* parent)
{
    xbase::Table& entries = dmod.TzDbf1;
    if (!entriesReady(entries))
        return;
    {
        // The guard lives for this whole block, so the repositioning below still runs with the
        // handlers off; they come back only once the table shows deleted rows, in NAME order, on
        // its first record.
        TableHandlersOff handlersOff(entries);
        TAddArmForm form(dmod, trialNumber, parent);
        form.exec();
        if (entries.isOpen()) {
            entries.setShowDeleted(true);
            entries.setCurrentTag(QStringLiteral("NAME"));
            entries.first();
        }
    }
}

void HeightChangesMenuClick(TDmod& dmod, int trialNumber, QWidget* parent)
{
    xbase::Table& entries = dmod.TzDbf1;
    if (!entriesReady(entries))
        return;
    TableHandlersOff handlersOff(entries);
    THeightChangeForm form(dmod, trialNumber, parent);
    form.exec();
}

void UpdateAgxFilesMenuClick(TDmod& dmod)
{
    const std::optional<QString> folder =
        Dialogs::current().chooseFolder(QStringLiteral("Folder holding AGX's Files"), firstRemovableOrHome());
    if (!folder)
        return;
    data::AgxFilesUpdate update(dmod);
    update.run(*folder);
    // Information is shown only when nothing was refused and at least one file went in. Any
    // refusal, or nothing installed at all, gives a warning.
    if (update.refused().isEmpty() && !update.installed().isEmpty())
        Dialogs::current().information(update.report(), QStringLiteral("Update AGX Files"));
    else
        Dialogs::current().warning(update.report(), QStringLiteral("Update AGX Files"));
}

} // namespace entries
