#pragma once

#include "results/classgroup.h"
#include "setup/sctrules.h"

#include <QList>
#include <QString>

class TDmod;

// The course times of a loaded group: its level tabs, the one-level prints they allow, and
// the SCTInfo rows they show, read and written under the keys "1", "2", "3", "45C" and, for
// FullHouse, "12345C".
namespace results {

// "Level 1", "Level 2", "Level 3" for the levels the group holds, "Levels 4-5-C" when it
// holds 4, 5 or C; FullHouse has the one tab "Level 1-2-3-4-5-C".
QList<setup::LevelTab> levelTabsOf(const ClassGroup& group);

// The levels whose "Print Level N only" is enabled: the levels the group holds.
QString printableLevels(const ClassGroup& group);

// The level key of a dog's level in the group ("45C" for 4, 5 and C; "12345C" for FullHouse).
QString levelKeyOf(const ClassGroup& group, const QString& level);

// Positions the open SCTInfo (LOOKUP) on the row of the tab's level key, appending it when
// missing (show_num, day, class, run, levels, srt_key; FullHouse with its default times).
// True when it was appended.
bool ensureSctRow(TDmod& dmod, const ClassGroup& group, const QString& levelKey);

// Posts the row SCTInfo stands on. A Snooker or Jackpot "1" or "2" row is also copied into
// the day's "12" row of its class and run when there is one, so the course-times window
// does not put its older times back on its next save. SCTInfo returns to the saved row.
void saveSctRow(TDmod& dmod);

// A box of the course-time panel left with text in it, on the row SCTInfo stands on (Edit
// or Browse; it is posted by saveSctRow). Yards take a whole number 0 to 999, times whole
// seconds; anything else is refused with the message returned, and nothing is written.
// Otherwise the value is written and the derived times follow: the Enthusiast/Specialist
// time of a standard-type class, the Jackpot total after a gamble time, the Snooker large-dog
// time after the small-dog time. Blank text writes blank and derives nothing.
QString leaveSctBox(TDmod& dmod, const QString& field, const QString& typed);

// Before the panel is saved: the Jackpot totals from opening + gamble where both are filled.
void recomputeJackpotTotals(TDmod& dmod);

} // namespace results
