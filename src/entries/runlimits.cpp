/*
 * Counts ticked run boxes per day, both for one record and for a whole entries table. It checks
 * what a save would add against a per-day limit read from the trial's fee schedule. wouldOverfill
 * chains the steps: the stored record's runs, the edited buffer's runs, their positive difference
 * per day, then the first day that difference would push past the limit. The two text functions
 * turn the resulting FullDay into messages.
 */
#include "entries/runlimits.h"

#include "data/dmod.h"
#include "entries/feetables.h"
#include "platform/xbase/table.h"

#include <QFileInfo>

#include <algorithm>

namespace runlimits {

DayRuns recordRuns(const xbase::RecordView& record, int numDays)
{
    DayRuns runs{};
    if (record.isDeleted())
        return runs;
    // Clamping keeps indexes inside DayRuns. A count above entry::kDays counts only kDays days,
    // and a negative count counts none.
    numDays = std::clamp(numDays, 0, entry::kDays);
    for (int d = 1; d <= numDays; ++d)
        for (int r = 1; r <= entry::kClasses; ++r)
            for (int k = 1; k <= 2; ++k) {
                // Only field numbers above 0 are read; any other number counts as no run.
                const int field = record.fieldNumber(entry::runField(d, r, k));
                if (field > 0 && record.toBool(field))
                    ++runs[d - 1];
            }
    return runs;
}

DayRuns addedRuns(const DayRuns& before, const DayRuns& after)
{
    DayRuns added{};
    // Before 3 and after 1 gives 0 for that day, not -2.
    for (int d = 0; d < entry::kDays; ++d)
        added[d] = std::max(0, after[d] - before[d]);
    return added;
}

std::optional<FullDay> firstFullDay(const DayRuns& counted, const DayRuns& added, int limit)
{
    if (limit <= 0)
        return std::nullopt;
    // Counted 370, added 6, limit 375: 376 is over, so day d+1 is returned with runs 370. A total
    // of exactly 375 still fits.
    for (int d = 0; d < entry::kDays; ++d)
        if (added[d] > 0 && counted[d] + added[d] > limit)
            return FullDay{d + 1, counted[d], limit};
    return std::nullopt;
}

std::optional<FullDay> wouldOverfill(const xbase::Table& entries, const xbase::RecordView& record,
                                     quint32 storedRecNo, int numDays, int limit)
{
    if (limit <= 0)
        return std::nullopt;
    DayRuns before{};
    if (storedRecNo > 0) {
        // The stored record, not the buffer being edited.
        xbase::ScanCursor stored = entries.scan();
        stored.setCurrentTag(QString());
        if (stored.go(storedRecNo))
            before = recordRuns(stored, numDays);
    }
    const DayRuns added = addedRuns(before, recordRuns(record, numDays));
    // The stored table already holds the edited record's old runs, so only the added ones are
    // checked against it.
    return firstFullDay(entry::countRunsPerDay(entries, numDays), added, limit);
}

int trialRunLimit(TDmod& dmod, int trialNumber)
{
    const QString trial = data::TrialNumberText(trialNumber);
    if (!QFileInfo::exists(dmod.TablePath(data::TableId::FeeSched, trial)))
        return 0;
    dmod.OpenFeeSched(trial);   // at once when open for this trial already
    return fees::readRunLimit(dmod.FeeSched);
}

QString fullDayQuestion(const FullDay& full)
{
    return QStringLiteral("Day %1 is full: %2 of %3 runs. Put this entry on the waiting list?")
        .arg(full.day)
        .arg(full.runs)
        .arg(full.limit);
}

QString noRoomText(const FullDay& full)
{
    return QStringLiteral("Day %1 is full: %2 of %3 runs. This entry stays on the waiting list.")
        .arg(full.day)
        .arg(full.runs)
        .arg(full.limit);
}

} // namespace runlimits
