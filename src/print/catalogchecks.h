#pragma once

#include <QString>

#include <functional>

class TDmod;

// The checks before the documents printed by class from the running order: the table and
// exhibitor catalogues (and the scribe-sheet labels, which share them), the catalogue
// preview and the gate sheets. Each shows what it refuses with through the Dialogs service
// and opens nothing then. When everything holds, openWindow runs with the trial's number
// while the entry form's handlers on the entries table are off; afterwards the entries
// table is back on the record it stood on.
namespace print {

inline const QString kArmbandsMissing = QStringLiteral(
    "Some records do NOT have armband numbers!!;;To find which ones are missing, go to TASKS\\ASSIGN ARMBAND #s");
inline const QString kRunOrderMissing = QStringLiteral("You must Define the Your Running Order first");

using OpenWindow = std::function<void(int trialNumber)>;

// True when every entry that is not deleted has an armband (deleted entries never print,
// and Auto Assign passes them over). Warns "Missing Data" otherwise.
bool ArmbandsAssigned(TDmod& dmod);

// Armbands, level groupings, running order with rings, gate keys.
void CatalogPrerequisites(TDmod& dmod, int openTrial, const OpenWindow& openWindow);

// Level groupings, running order with rings (no armband or gate-key check).
void PreviewPrerequisites(TDmod& dmod, int openTrial, const OpenWindow& openWindow);

// Level groupings, running order with rings, jump heights opened, gate keys. An empty
// openWindow runs the checks only.
void GateSheetPrerequisites(TDmod& dmod, int openTrial, const OpenWindow& openWindow);

} // namespace print
