#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace xbase {
class Cursor;
class RecordView;
class Table;
}

// The look-ups and flagging behind the members-and-dogs browser and the secretary's own
// member copy.
namespace entries {

// A typed member number as the MEMID key holds it: the part before any hyphen read as a
// whole number, five digits with leading zeros ("42" -> "00042", "12-3" -> "00012").
QString memberIdKey(const QString& typed);

// What a Find answer is looked up as on a members tag: the member-number rule on MEMID,
// otherwise the text without trailing blanks in capitals (the keys are upper-cased).
QString memberFindText(const QString& tag, const QString& typed);

// The four lines of a member's mailing label.
QStringList memberLabelLines(const xbase::RecordView& member);
// A line of the flagged list: member_id, two blanks, first and last name.
QString flaggedListLine(const xbase::RecordView& member);

// Every distinct value of field as stored, sorted.
QStringList distinctValues(const xbase::Table& members, const QString& field);

// Sets prt_label on every member whose field (state or zip) equals one of the values, also
// those already flagged; each record is written on its own. progress is told after each
// value. Returns the records written. The table's order and record are kept.
int flagMembers(xbase::Table& members, const QString& field, const QStringList& values,
                const std::function<void(int done)>& progress = {});
// Clears prt_label on every flagged member; returns how many.
int clearFlags(xbase::Table& members, const std::function<void(int done)>& progress = {});
// Members flagged for labels.
int flaggedCount(const xbase::Table& members);

// The highest dog number among a member's dogs, read on a cursor of DogMaster's own (the
// shared table is never ranged or moved); 0 when the member has none.
int highestDogNumber(const xbase::Table& dogMaster, const QString& memberId);

} // namespace entries
