#pragma once

#include "platform/xbase/table.h"
#include "print/catalogreports.h"
#include "print/classlistform.h"

namespace print {

// "Gate Sheets - Small Font with Lines": the gate steward's check-in sheets of the chosen
// classes of a day, shown in a preview to print from. TGateSheetBigForm1 is the same
// window with the big-font layout.
class TGateSheetForm1 : public ClassListForm
{
    Q_OBJECT
public:
    TGateSheetForm1(TDmod& dmod, int trialNumber, QWidget* parent = nullptr);
    ~TGateSheetForm1() override;

    GateLayout layoutKind() const { return m_kind; }
    // The rows of the last Preview & Print.
    xbase::Table vGate;

public slots:
    void PrintButton1Click();

protected:
    TGateSheetForm1(TDmod& dmod, int trialNumber, GateLayout kind, QWidget* parent);

private:
    GateLayout m_kind;
};

class TGateSheetBigForm1 : public TGateSheetForm1
{
    Q_OBJECT
public:
    TGateSheetBigForm1(TDmod& dmod, int trialNumber, QWidget* parent = nullptr);
};

} // namespace print
