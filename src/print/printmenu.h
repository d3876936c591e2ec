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

// "Print Scribe Sheets" and "Scribe Sheet Labels".
enum class ScribeMenu { ByLevelGroupings, CurrentDog, DayOfShowAll, DayOfShowCurrentDog, BlankForms };
void ScribeSheetsMenuClick(TDmod& dmod, int openTrial, ScribeMenu which, QWidget* parent);
enum class ScribeLabelMenu { ByLevelGroupings, ByIndividualLevels, DayOfShowAll, DayOfShowCurrentDog };
void ScribeLabelsMenuClick(TDmod& dmod, int openTrial, ScribeLabelMenu which, QWidget* parent);

} // namespace print
