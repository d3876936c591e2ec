#pragma once

class QWidget;
class TDmod;

// The main window's "Labels" items of the label sheets, and the judge labels of the
// judges window. Each window is modal, with the entry form's handlers off.
namespace print {

enum class LabelMenu { ExhibitorAddress, Armband, Checkin, ReturnAddress, Calibration };

// True when the window left the entries in NAME order, which the main window then checks
// in its Index menu.
bool LabelsMenuClick(TDmod& dmod, LabelMenu which, QWidget* parent);

// The judges window's "Reports" -> "Mailing Labels".
void JudgeLabelsClick(TDmod& dmod, QWidget* parent);

} // namespace print
