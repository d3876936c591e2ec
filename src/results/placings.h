#pragma once

#include <QString>

#include <functional>

class TDmod;

// Completeness of a loaded group and the placings within it, over the rows the results
// window shows (the group's rows not marked deleted; see showClassGroup).
namespace results {

// The field a row of the group still lacks ("TIME" before "Q/NQ"), empty when every row
// has both. onlyLevel: check that level's rows only (a one-level print).
QString missingResultField(TDmod& dmod, const QString& onlyLevel = {});
QString incompleteText(const QString& field);

// ResultsComplete: true, or false after show(incompleteText(...)).
bool ResultsComplete(TDmod& dmod, const std::function<void(const QString&)>& show, const QString& onlyLevel = {});

// Calculate Placings: nothing changes unless ResultsComplete. Places 1 to 4 in SCORES
// order within each level, category group and class height; "-" for no time, "O" for FEO;
// a typed "J" is kept and takes no place. Results is left in SCORES order. One write batch.
bool CalculatePlacings(TDmod& dmod, const std::function<void(const QString&)>& show);

} // namespace results
