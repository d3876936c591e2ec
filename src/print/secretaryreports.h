#pragma once

#include <QList>
#include <QString>

namespace xbase {
class RecordView;
class Table;
}

// The rows of the secretary's reports: the dogs to be measured and the entries for the
// worker coordinator.
namespace print {

// "1- -3": per trial day whether the dog runs that day (run 1 or 2 of any class; the
// day-of-show boxes do not count). Day 1 gives "1" or a blank, day d "-d" or "- ".
QString enteredDays(const xbase::RecordView& entry, int numDays);

// "Jane Doe/H: John Doe": the owner, and the handler when one is given.
QString ownerHandlerText(const xbase::RecordView& entry);

// The stored jump height field of the dog's category (R reg_ht, S spec_ht, T and V vet_ht).
QString categoryHeightField(const xbase::RecordView& entry);

// Appends one vHtMeas row for the entry.
void appendHtMeasRow(xbase::Table& vHtMeas, const xbase::RecordView& entry, int numDays);

// A column of the worker report: a class the day offers, its abbreviation and the entries
// field holding the level entered.
struct WorkerColumn
{
    QString abbreviation;
    QString levelField;
    bool operator==(const WorkerColumn&) const = default;
};
// Seven classes a day can offer: one column for each.
constexpr int kWorkerColumns = 7;
// Per trial day (num_days of the ShowDates row) the classes it runs, Jackpot before Snooker.
QList<QList<WorkerColumn>> workerColumns(const xbase::RecordView& showDatesRow);

// Appends one vWorker1 row for the entry.
void appendWorkerRow(xbase::Table& vWorker1, const xbase::RecordView& entry,
                     const QList<QList<WorkerColumn>>& columns);

} // namespace print
