#include "print/printmenu.h"

#include "print/catalogchecks.h"
#include "print/exhibcatform.h"
#include "print/gatesheetform.h"
#include "print/scribelabelforms.h"
#include "print/scribesheetforms.h"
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

namespace {

template <class Form>
OpenWindow opener(TDmod& dmod, QWidget* parent)
{
    return [&dmod, parent](int trial) {
        Form form(dmod, trial, parent);
        form.exec();
    };
}

} // namespace

void ScribeSheetsMenuClick(TDmod& dmod, int openTrial, ScribeMenu which, QWidget* parent)
{
    switch (which) {
    case ScribeMenu::ByLevelGroupings:
        ScribeSheetPrerequisites(dmod, openTrial, opener<TScribeSheetForm1>(dmod, parent));
        break;
    case ScribeMenu::CurrentDog:
        ScribeSheetPrerequisites(dmod, openTrial, opener<TScribeSheet1DogForm1>(dmod, parent));
        break;
    case ScribeMenu::DayOfShowAll:
        ScribeSheetPrerequisites(dmod, openTrial, opener<TDOScribeAllForm1>(dmod, parent));
        break;
    case ScribeMenu::DayOfShowCurrentDog:
        ScribeSheetPrerequisites(dmod, openTrial, opener<TDOScib1DogForm1>(dmod, parent));
        break;
    case ScribeMenu::BlankForms:
        OpenWithHandlersOff(dmod, openTrial, [&](int) {
            TBlankScribeForm1 form(dmod, parent);
            form.exec();
        });
        break;
    }
}

void ScribeLabelsMenuClick(TDmod& dmod, int openTrial, ScribeLabelMenu which, QWidget* parent)
{
    switch (which) {
    case ScribeLabelMenu::ByLevelGroupings:
        CatalogPrerequisites(dmod, openTrial, opener<TScribeLabelsForm1>(dmod, parent));
        break;
    case ScribeLabelMenu::ByIndividualLevels:
        CatalogPrerequisites(dmod, openTrial, opener<TScribeLabelsForm2>(dmod, parent));
        break;
    case ScribeLabelMenu::DayOfShowAll:
        CatalogPrerequisites(dmod, openTrial, opener<TDosScribeLabsForm1>(dmod, parent));
        break;
    case ScribeLabelMenu::DayOfShowCurrentDog:
        CatalogPrerequisites(dmod, openTrial, opener<TDosLabs1DogForm1>(dmod, parent));
        break;
    }
}

} // namespace print
