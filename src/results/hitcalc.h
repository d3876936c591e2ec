#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDmod;
namespace xbase {
class RecordView;
}

namespace results {

// High-in-trial points of one qualifying run: the class code ("AR", "FJ", "HW", "HC", "FF",
// "SS", "SJ") from the class name, and the points by code and faults.
QString hitClassCode(const QString& classname);
int hitPoints(const QString& classCode, int faults);
bool isStandardCode(const QString& classCode);

// The pair of course-time fields a run's percentage reads: total game time for FullHouse,
// total time for Jackpot, the plain times otherwise.
struct SctFieldPair
{
    QString small;   // class_ht below 13
    QString large;
};
SctFieldPair hitSctFields(const QString& classname);

// "6" for level 1 down to "1" for C: descending order lists the levels 1, 2, ... C.
QString levelSortCode(const QString& level);
// C > 5 > 4 > 3 > 2 > 1; 0 for anything else.
int levelRank(const QString& level);

// The questions a calculation asks while it works.
struct HitQuestions
{
    // A Q row without a time: the "Opps!!" notice (title hitNoTimeTitle()); the row is skipped.
    std::function<void(const QString& text)> noTime;
    // The course time a Q needs is missing: the Vsct row (positioned on it) and the pair of
    // fields the percentage reads. Both times, or nothing for Abort.
    struct Times
    {
        QString small, large;
    };
    std::function<std::optional<Times>(const xbase::RecordView& vsctRow, const SctFieldPair& fields)> askCourseTime;
    // Every so many rows: done of total.
    std::function<void(qint64 done, qint64 total)> progress;
};

enum class HitOutcome {
    Done,      // HITinfo rewritten
    NoQs,      // nothing to calculate; HITinfo as before
    Aborted,   // Abort at a missing course time; HITinfo as before
    Refused,   // a value that does not fit the table (message says which run); HITinfo as before
};

struct HitResult
{
    HitOutcome outcome = HitOutcome::Done;
    QString message;            // what to show for NoQs, Aborted and Refused
    QStringList sctAdded;       // lines of the course times typed meanwhile
    int dogs = 0;               // HITinfo rows written
    bool resultsIncomplete = false;   // a live result row has no time
};

QString hitNoTimeTitle();                       // "Calculating Q Points"
QString hitNoTimeText(const xbase::RecordView& resultRow);
QString hitNoQsText();                          // "There are NO Q's in the Results file!"
QString hitAbortedText();                       // "User Aborted Process"
QString hitIncompleteText();                    // "Results NOT inputted for all records"
QString sctAddedHeading();                      // heading and column line of the added list

// Empties Vresults and Vsct and fills them with every row of the open trial's Results and
// SCTInfo (when open), in one write batch each.
void fillHitWorkTables(TDmod& dmod);

// Builds HITinfo of the open trial from Vresults, Vsct and Members (states), from scratch.
// The rows are worked out in memory; HITinfo is written only when every run went through,
// one row per dog in the order of its first counted Q. Course times typed meanwhile are
// stored in Vsct (SCTInfo is not touched).
HitResult calculateHit(TDmod& dmod, const HitQuestions& questions);

} // namespace results
