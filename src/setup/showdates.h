#pragma once

#include "data/trialclasses.h"
#include "platform/ui/tablehandlers.h"
#include "platform/xbase/table.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class TDmod;

// The rules of the show-dates window that need no window: the day-count check, the
// runs and date checks of a save, the ShowDates level fields and what a new trial's save
// creates. TShowDateForm (showdateform.h) is a thin layer over these.
namespace showdates {

// ShowDates field names. level is 0..5 ("1" ... "5", "C"); classIndex follows
// data::entryClassOrder(), the rows of every day box.
QString levelField(int day, int level);
QString runField(int day, int classIndex);

// The number of days typed: at least 1, at most 4 (the row has fields for four days only).
enum class DayCount { Missing, TooMany, Fine };
DayCount checkDayCount(int days);
// The message for a count that is not fine; empty for a fine one.
QString dayCountMessage(DayCount check);

// What a save checks before it writes, in this order.
enum class SaveCheck { Fine, TooManyDays, NoRuns, NoDate };
// runsOf(day) is the runs set on that day's box. dateNeeded: a new trial, whose date
// names its files.
SaveCheck checkSave(int days, const std::function<int(int day)>& runsOf, bool dateNeeded, bool dateValid);
QString saveCheckMessage(SaveCheck check);
// The message for a date that is empty or not a date, from the text typed.
QString dateMessage(const QString& typed);

// Writes the level flags of days from..to (1-based, inclusive) of the row being edited.
void writeLevels(xbase::Table& showDates, int fromDay, int toDay,
                 const std::function<bool(int day, int level)>& offered);

// A new trial's save, after its ShowDates row is posted: creates its folder and entries
// file, remembers it as the last opened trial and opens it as TzDbf1. Returns the entries
// path; throws (nothing opened) when a folder or file cannot be made.
QString createTrial(TDmod& dmod, int number, const QString& firstDate);

// What a ShowDates row offers: its days, the runs of each class per day (classIndex as in
// data::entryClassOrder()) and the levels per day.
struct Offer
{
    int days = 0;
    std::array<std::array<int, data::kClassCount>, data::kTrialDays> runs{};
    std::array<std::array<bool, data::kLevelCount>, data::kTrialDays> levels{};
};
Offer offerOf(const xbase::Cursor& row);

// Something an edit takes away while dogs are entered in it, and those dogs.
struct Removal
{
    enum class Kind { Day, Class, SecondRun, Level };
    Kind kind = Kind::Class;
    int day = 0;
    int classIndex = -1;   // Class, SecondRun
    int level = -1;        // Level: 0..5
    QList<quint32> records;
    QStringList dogs;      // armband, or the AGX ID of a dog without one
};
// Over the entries not marked deleted, in record order.
QList<Removal> removals(const Offer& before, const Offer& after, xbase::Table& entries);
QString removalQuestion(const QList<Removal>& removals);
// Clears the run boxes and levels taken away, posting each entry.
void removeRuns(xbase::Table& entries, const QList<Removal>& removals);
// after with what the removals took away put back from before.
Offer keepRemoved(Offer after, const Offer& before, const QList<Removal>& removals);

// The entries of a trial for the rules above: the open trial's own table (the entry form's
// handlers off meanwhile) or its file opened here; nullptr when the trial has no entries.
class TrialEntries
{
public:
    TrialEntries(TDmod& dmod, int trialNumber, const QString& firstDateText);
    xbase::Table* table() { return m_table; }

private:
    std::optional<TableHandlersOff> m_handlersOff;
    xbase::Table m_own;
    xbase::Table* m_table = nullptr;
};

namespace text {
QString maxDays();           // also TShowDateForm::kMaxDaysMessage
QString noDays();
QString noRuns();
QString noDate();
QString invalidDate(const QString& typed);
QString newTrialSteps();
QString classesModified();
QString classesModifiedTitle();
QString changeDaysQuestion();
QString saveQuestion();
} // namespace text

} // namespace showdates
