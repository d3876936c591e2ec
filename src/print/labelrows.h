#pragma once

#include "platform/system/gendefs.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace xbase {
class RecordView;
class Table;
}

// What the label windows put on their labels: the rows of their work tables and the
// rules that skip records while printing. Plain functions, so they are tested alone.
namespace print {

// ---- Armband labels: one row per dog and trial day it runs on.

struct ArmbandRow
{
    QString callName;
    QString fullArm;
    QString owner;    // "first last", then "/H: handler" when a handler is named
};
// The days (of four) on which any run box of the entry, day-of-show box included, is ticked.
int armbandDays(const xbase::RecordView& entry);
ArmbandRow armbandRow(const xbase::RecordView& entry);
// FullArm2 emptied and filled from the entries in NAME order, deleted entries left out;
// the entries are left in NAME order on their first record. Returns the rows made.
int fillArmbandLabels(xbase::Table& entries, xbase::Table& work);

// ---- Check-in envelope labels: one row per owner, six dogs a row.

constexpr int kCheckinDogs = 6;
constexpr int kCheckinOwnerWidth = 45;
struct CheckinRow
{
    QString owner;
    QStringList dogs;   // one to six
    bool operator==(const CheckinRow&) const = default;
};
QString checkinOwner(const xbase::RecordView& entry);     // first and last, each trimmed
QString checkinDogText(const xbase::RecordView& entry);   // call name, two blanks, armband with marks
// Dogs of one owner in a row; an owner's seventh and later dogs go on further rows
// (dogs 7-12, 13-18 ...) whose owner text ends "  (cont.)", the name cut to make room.
QList<CheckinRow> checkinRows(const QList<std::pair<QString, QString>>& ownerAndDog);
QString continuedOwner(const QString& owner);
// VCheck emptied and filled from the entries in NAME order, deleted left out.
int fillCheckinLabels(xbase::Table& entries, xbase::Table& work);
// The non-blank dog texts of a VCheck row, trimmed.
QStringList checkinDogs(const xbase::RecordView& workRow);

// ---- Exhibitor address labels: one per owner name.

// Decides both the count before printing and which records print, so the two agree: a
// deleted record and one whose owner is the one before (among those not deleted) are passed.
class UniqueOwners
{
public:
    static QString ownerName(const xbase::RecordView& entry);   // first and last, each trimmed
    bool take(const xbase::RecordView& entry);
    void reset() { m_last.reset(); }

private:
    std::optional<QString> m_last;
};
// The entries put in NAME order on their first record, counted by UniqueOwners.
int countUniqueOwners(xbase::Table& entries);

// ---- Return address labels.

// Name, address, and "city, state    zip", each without trailing blanks.
QStringList returnAddressLines(const GenDefs::SecretaryAddress& secretary);
// The leading whole number of a typed text; blank or none gives 0.
int leadingNumber(const QString& text);

// ---- Judge labels.

enum class JudgeOrder { Name, State, IdNumber };
QString judgeOrderTag(JudgeOrder order);   // NAME, STATE, JUDGEID
// A judge's line of the list, ending "[record number]".
QString judgeListRow(const xbase::RecordView& judge, JudgeOrder order);

// ---- Ribbon labels.

// The SCTInfo field of a dog's course time, empty when the class has none for it.
QString courseTimeField(const QString& className, const QString& htCat, const QString& classHt);
// FullHouse, Jackpot and Snooker are scored in points, the others in faults.
bool isPointsClass(const QString& className);
QString ribbonColumnCaption(const QString& className);   // "Points" or "Faults"
QString ribbonCourseLine(const QString& className, const QString& yards, const QString& sct);
// Labels for one run: one for a Q, one for a placing without Q, two for a placed Q when
// two per placement are wanted.
int ribbonLabelsFor(const QString& qnq, const QString& place, bool twoPerPlacement);

struct RibbonChoice
{
    bool oneLevel = false;
    QString level;
    bool twoPerPlacement = false;
};
// The course times of a level: SCTInfo's fields by name (blank where none was found);
// nullopt when the secretary chose to stop.
using CourseTimes = std::function<std::optional<QHash<QString, QString>>(const QString& level)>;
struct RibbonFill
{
    int rows = 0;
    bool stopped = false;
};
// VRibbons filled from the rows Results shows (its range and filter) in SCORES order;
// Results is left on its first row with the tag, range and filter it had.
RibbonFill fillRibbons(xbase::Table& results, xbase::Table& ribbons, const RibbonChoice& choice,
                       const CourseTimes& courseTimes);

} // namespace print
