#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Canvas;
namespace xbase {
class RecordView;
class Table;
}

// The master lists of a trial's entries (dogs by armband, owners, dogs by owner) and the two
// counts, drawn line by line on the page. The entries are taken once, through a cursor of
// their own, so drawing touches no table.
namespace print {

// "Jane Doe", or "Jane Doe/H: John Doe" when a handler is given.
QString masterOwnerHandlerText(const QString& first, const QString& last, const QString& handler);
// "Doe, Jane".
QString ownerSortName(const QString& first, const QString& last);
// The first five characters of "nnnnn-nn".
QString memberNumber(const QString& memDogId);
// "1204  V" becomes "1204V".
QString withoutBlanks(const QString& text);

// The classes one entry runs on a day, each item followed by two blanks: "StdR1-L3  ",
// "Jum-L2  ". Classes in the order Standard, Colors, Wildcard, Jackpot, Snooker, FullHouse,
// Jumpers; a class the trial runs once gives "Std-L3  " for run 1, one run twice gives an
// item per ticked run.
QStringList dayClassItems(const xbase::RecordView& entry, const xbase::RecordView& showDates, int day);

struct MasterEntry
{
    QString memDogId;   // trimmed
    QString armband;    // with its category marks
    QString callName;
    QString breed;      // trimmed
    QString first, last, handler;
    QList<QStringList> days;   // dayClassItems of days 1 .. num_days

    QString ownerSortName() const { return print::ownerSortName(first, last); }
};

// The entries not marked deleted, in the order of tag, read through a cursor of their own;
// showDates is the trial's row (its run counts and num_days).
QList<MasterEntry> masterEntries(const xbase::Table& entries, const QString& tag, const xbase::RecordView& showDates);

struct MasterListTitle
{
    QString showDate;   // "Saturday June 5, 2004"
    QString club;
};

void drawDogsByArmband(Canvas& canvas, const QList<MasterEntry>& entries, const MasterListTitle& title);
void drawOwnersList(Canvas& canvas, const QList<MasterEntry>& entries, const MasterListTitle& title);
void drawDogsByOwner(Canvas& canvas, const QList<MasterEntry>& entries, int numDays, const MasterListTitle& title);

// Items packed into lines no wider than width (a line holds at least one item).
QStringList packItems(const QStringList& items, double width, const std::function<double(const QString&)>& measure);

// Dogs and members entered, counted over the entries not marked deleted in IDKEY order,
// through a cursor of their own (the table keeps its order and record).
int countDogs(const xbase::Table& entries);
int countMembers(const xbase::Table& entries);

} // namespace print
