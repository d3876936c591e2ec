#pragma once

#include "entries/form/entrylogic.h"

#include <QString>

#include <array>
#include <optional>

class TDmod;
namespace xbase {
class RecordView;
class Table;
}

// Runs per day against the trial's limit. Runs are counted as the day tabs count them:
// ticked run-1 and run-2 boxes of entries not marked deleted; DOS boxes do not count.
namespace runlimits {

using DayRuns = std::array<int, entry::kDays>;

// The runs of one record per day 1..numDays (nothing for a record marked deleted).
DayRuns recordRuns(const xbase::RecordView& record, int numDays);

// What a save adds per day: after minus before, a day that loses runs adds none.
DayRuns addedRuns(const DayRuns& before, const DayRuns& after);

struct FullDay
{
    int day = 0;     // 1..4
    int runs = 0;    // the day's runs before the save
    int limit = 0;
};

// The first day the added runs would take over limit; nothing when limit is 0 (no limit)
// or every day has room.
std::optional<FullDay> firstFullDay(const DayRuns& counted, const DayRuns& added, int limit);

// Saving record into entries: counted over the entries as stored, and for an edit
// (storedRecNo > 0) only the runs beyond those the stored record already holds.
std::optional<FullDay> wouldOverfill(const xbase::Table& entries, const xbase::RecordView& record,
                                     quint32 storedRecNo, int numDays, int limit);

// The open trial's limit from its fee schedule; 0 when none was set (or there is no
// schedule yet: none is made just to read it).
int trialRunLimit(TDmod& dmod, int trialNumber);

// "Day 1 is full: 375 of 375 runs. Put this entry on the waiting list?"
QString fullDayQuestion(const FullDay& full);
// For the waiting list's Enter when a day still has no room.
QString noRoomText(const FullDay& full);

} // namespace runlimits
