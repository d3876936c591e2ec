#pragma once

#include <QString>

#include <optional>

class TDmod;

namespace results {

// Picking the award rows out of HITinfo, as it stands (its filter in effect), into vhitrep.
// Each empties vhitrep first, leaves HITinfo in the order it used and returns the rows written.
//
// Standard and games: per group (height + category + level, or height + category), in the
// group's ranking order, places 1 up to the limit; only a dog with points above 0 gets a place.
int pickStandardAwards(TDmod& dmod);                 // high and reserve (two places)
int pickGamesAwards(TDmod& dmod, int places);
// The dogs whose cumulative points equal the perfect score; dogs above it are passed over.
int pickPerfectScores(TDmod& dmod, int perfectScore);

// The perfect score as typed: a whole number above 0, or nothing.
std::optional<int> readPerfectScore(const QString& typed);
QString perfectScoreRefusalText(const QString& typed);
QString noPerfectScoreText(int perfectScore);   // "Sorry.  No Records satisfy the Perfect Score of " ...
QString perfectScoreTitle(int perfectScore);    // "Teams with Perfect Scores of " ... " Points"

// "R" -> "Regular", "S" -> "Specialist", "T" -> "Enthusiast", "V" -> "Veteran".
QString categoryWord(const QString& htCat);

} // namespace results
