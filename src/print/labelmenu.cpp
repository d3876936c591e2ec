/*
 * Opens the label windows modally from the main and judges windows. run builds the form on the
 * stack and execs it, so the window is destroyed when the call returns. LabelsMenuClick holds a
 * TableHandlersOff on TzDbf1 for the whole call.
 */
#include "print/labelmenu.h"

#include "data/dmod.h"
#include "platform/ui/tablehandlers.h"
#include "print/labelforms.h"
#include "print/labeloffsetform.h"

namespace print {

namespace {

template <typename Form, typename... Args>
void run(Args&&... args)
{
    Form form(std::forward<Args>(args)...);
    form.exec();
}

} // namespace

bool LabelsMenuClick(TDmod& dmod, LabelMenu which, QWidget* parent)
{
    TableHandlersOff handlersOff(dmod.TzDbf1);
    switch (which) {
    // These two windows use no entry data, so they open even when TzDbf1 is closed.
    case LabelMenu::ReturnAddress:
        run<TReturnAddrForm1>(parent);
        return false;
    case LabelMenu::Calibration:
        run<TLabelOffsetForm>(parent);
        return false;
    default:
        break;
    }
    if (!dmod.TzDbf1.isOpen())
        return false;
    switch (which) {
    case LabelMenu::Armband:
        run<TArmbandLabForm>(dmod, parent);
        break;
    case LabelMenu::Checkin:
        run<TCheckinLabForm>(dmod, parent);
        break;
    // ExhibitorAddress lands here.
    default:
        run<TMainLabelsForm>(dmod, parent);
        break;
    }
    // Checked after the window closes, since the form may have left the table closed or in another
    // order.
    return dmod.TzDbf1.isOpen() && dmod.TzDbf1.currentTag() == QLatin1String("NAME");
}

void JudgeLabelsClick(TDmod& dmod, QWidget* parent)
{
    run<TJudgLabels>(dmod, parent);
}

} // namespace print
