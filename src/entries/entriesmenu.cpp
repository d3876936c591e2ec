#include "entries/entriesmenu.h"

#include "data/dmod.h"
#include "data/entriesready.h"
#include "entries/addarmform.h"
#include "entries/heightchangeform.h"
#include "platform/ui/tablehandlers.h"

namespace entries {

using data::entriesReady;

void AssignArmbandsMenuClick(TDmod& dmod, int trialNumber, QWidget* parent)
{
    xbase::Table& entries = dmod.TzDbf1;
    if (!entriesReady(entries))
        return;
    {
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

} // namespace entries
