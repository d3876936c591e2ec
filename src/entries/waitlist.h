#pragma once

#include "entries/runlimits.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TDmod;
namespace xbase {
class RecordView;
class Table;
}

// The trial's waiting list: entries that found a day full, kept with every typed field in
// the order they came in. A waiting entry is not an entry: nothing counts it until it is
// entered.
namespace waitlist {

// Opens the open trial's WaitList (made, with its folder, when missing).
xbase::Table& open(TDmod& dmod, int trialNumber);

// Appends entry (every field of the entries layout the list keeps: all but the gate key)
// with when it came in and a note; written through at once. Returns its record number.
quint32 put(xbase::Table& waitList, const xbase::RecordView& entry, const QDateTime& received,
            const QString& note = {});

// Writes every entries field the waiting row keeps into entries' buffer (Insert or Edit).
void copyInto(const xbase::RecordView& waiting, xbase::Table& entries);

// The record of the dog's entry (not marked deleted), 0 when it has none or id is blank.
quint32 findEntry(const xbase::Table& entries, const QString& memDogId);

struct Waiting
{
    quint32 recNo = 0;
    QString id;           // mem_dog_id
    QString callName;
    QString owner;        // "First Last"
    QDate received;
    QString time;         // "HH:mm:ss"
    runlimits::DayRuns runs{};
    QString note;
};
// The waiting entries not marked deleted, in the order received.
QList<Waiting> read(const xbase::Table& waitList, int numDays);

// Marks the waiting row deleted (kept in the file until a pack).
void remove(xbase::Table& waitList, quint32 recNo);

// The note put on an edit of an entered dog that went to the list.
QString changeNote();

} // namespace waitlist
