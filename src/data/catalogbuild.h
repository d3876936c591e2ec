#pragma once

#include <QString>

class TDmod;
namespace xbase {
class RecordView;
}

// The catalogue and scribe builds: one row per dog per ticked run of one day, keyed by ring,
// class place, level group, height place (and judge) for the documents that print in
// running order. Both walk the open trial's entries (TzDbf1) through a cursor of their own
// in record order, deleted entries left out, so the entry form's place and order do not
// change and do not change the rows; classes in the order Standard, Colors, Wildcard,
// Snooker, Jackpot, FullHouse, Jumpers, run 1 before run 2.
//
// A row is appended only once all its values are known. A look-up that fails has told the
// user (LookupPrompts) and the build returns Stopped, keeping the rows made so far; Abort
// at the height question throws SilentAbort, also keeping them.
namespace data {

class LookupPrompts;

enum class BuildResult { Complete, Stopped };

// The armband with its marks from a Catalog row, or from an entry of TzDbf1 (no blank
// before the marks): "FEO", or the category letter S, T or V followed by "H" for a
// handicap dog. Armband 1204 of a Veteran handicap dog: "1204   VH" and "1204  VH".
enum class ArmbandSource { Catalog, Entries };
QString FullArmband(const xbase::RecordView& row, ArmbandSource source);

// Catalog of trial ("00012") for day ("1" .. "4"), emptied first: every ticked run of
// every entry. Stops with the RingsAssigned message (Catalog untouched), a run-order key
// not found, or a judge not found (that row not added).
BuildResult BuildCatalog(TDmod& dmod, LookupPrompts& prompts, const QString& trial, const QString& day);

// vScribe for day (1 .. 4), emptied first. Mode "All" (any text beginning with "A") takes
// every entry, any other mode the entry TzDbf1 stands on (none at its end). BuildScribe
// takes every ticked run, BuildDOSScribe the ticked runs of the classes marked day-of-show.
// Stops with the RingsAssigned message (vScribe untouched) or a run-order key not found.
BuildResult BuildScribe(TDmod& dmod, LookupPrompts& prompts, int day, const QString& mode, const QString& trial);
BuildResult BuildDOSScribe(TDmod& dmod, LookupPrompts& prompts, int day, const QString& mode, const QString& trial);

// The club code of Catalog rows: ClubInfo/ClubID of the settings file as stored (blanks
// kept), "Unknown" when there is none, cut to the field's eight characters.
QString CatalogClubCode(TDmod& dmod);

} // namespace data
