#pragma once

class QWidget;
class TDmod;

// The main window's "Reports" items of the catalogues and gate sheets. openTrial is the
// open trial's number.
namespace print {

void TableCatalogMenuClick(TDmod& dmod, int openTrial, QWidget* parent);
void PreviewTableCatalogMenuClick(TDmod& dmod, int openTrial, QWidget* parent);
void ExhibitorCatalogMenuClick(TDmod& dmod, int openTrial, QWidget* parent);
enum class GateMenu { ChecksOnly, BigFont, SmallFont };
void GateSheetsMenuClick(TDmod& dmod, int openTrial, GateMenu which, QWidget* parent);

} // namespace print
