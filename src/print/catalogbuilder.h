#pragma once

#include <QString>

#include <functional>

class TDmod;

namespace print {

// Fills the trial's Catalog for a day before a catalogue prints; false when the build
// stopped (it has told the user why). Windows take one so tests can hand in their rows.
using CatalogBuilder = std::function<bool(TDmod& dmod, const QString& trial, const QString& day)>;

// The program's: BuildCatalog with its questions in message boxes.
CatalogBuilder defaultCatalogBuilder();

} // namespace print
