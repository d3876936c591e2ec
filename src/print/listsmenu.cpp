/*
 * Opens the master list, exhibitor index and text list windows as modal dialogs. Each opens only
 * when the entries table is open and data::entriesReady accepts it; otherwise the menu item does
 * nothing.
 */
#include "print/listsmenu.h"

#include "data/dmod.h"
#include "data/entriesready.h"
#include "print/exhibindexform.h"
#include "print/masterlistform.h"

namespace print {

namespace {

bool entriesReadyToRead(TDmod& dmod)
{
    // isOpen is tested first, so entriesReady is never asked about a closed table.
    return dmod.TzDbf1.isOpen() && data::entriesReady(dmod.TzDbf1);
}

} // namespace

void MasterListsMenuClick(TDmod& dmod, int openTrial, QWidget* parent)
{
    if (!entriesReadyToRead(dmod))
        return;
    TMasterListForm form(dmod, openTrial, parent);
    form.exec();
}

void ExhibitorIndexMenuClick(TDmod& dmod, int openTrial, QWidget* parent)
{
    if (!entriesReadyToRead(dmod))
        return;
    TExhibIndexForm form(dmod, openTrial, parent);
    form.exec();
}

void TextListMenuClick(TDmod& dmod, TextList list, QWidget* parent, const std::function<void()>& beforeOpen)
{
    if (!entriesReadyToRead(dmod))
        return;
    // An empty beforeOpen is skipped. When set, it runs after the entries check and before the
    // window is built.
    if (beforeOpen)
        beforeOpen();
    TTextListForm form(dmod, list, parent);
    form.exec();
}

} // namespace print
