#pragma once

#include "results/classgroup.h"

#include <QList>
#include <QString>

#include <functional>

class TDmod;
namespace data {
class LookupPrompts;
}

// Copies the dogs of one class-run-level-group from the open trial's entries into its
// Results table, one row per dog, keeping the results already typed. Everything it asks
// comes in as callbacks, so it runs without a window.
namespace results {

// A row of the group whose dog no longer runs in it (entry deleted, or run unticked).
struct ScratchedRow
{
    quint32 recNo = 0;
    QString armband;
    QString callName;
    QString time;
};

struct LoadQuestions
{
    // "Levels Differ for an Entry with Results": true to Retain, false to Blank_Out.
    std::function<bool(const QString& text)> retainResults;
    // The group's scratched rows, asked once per load: true to Remove (mark them deleted),
    // false to Keep them.
    std::function<bool(const QList<ScratchedRow>& rows)> removeScratched;
    // Height and judge look-ups; each failure is asked once per load (per height, per level).
    data::LookupPrompts* lookups = nullptr;
};

enum class LoadResult { Loaded, Aborted };

struct LoadCounts
{
    int appended = 0;
    int refreshed = 0;
    int movedOut = 0;     // rows given ring "9"
    int scratched = 0;    // rows marked deleted at the question
};

// The load, inside one write batch of Results (one sync at its end). The trial must be open
// with its entries (TzDbf1), RunOrder and Results. Aborted: the height question was answered
// Abort; the rows written so far stay. Results is left ordered by UPDKEY without filter.
LoadResult loadClassGroup(TDmod& dmod, const ClassGroup& group, const LoadQuestions& questions,
                          LoadCounts* counts = nullptr);

// Shows only the group's rows that are not marked deleted, in running order (CATKEY), on
// its first row.
void showClassGroup(TDmod& dmod, const ClassGroup& group);

// The texts of the two questions.
QString levelsDifferTitle();
QString levelsDifferText(const QString& memDogId, const QString& callName, const QString& oldLevel,
                         const QString& newLevel);
QString scratchedTitle();
QString scratchedText(const QList<ScratchedRow>& rows);

} // namespace results
