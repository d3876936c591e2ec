#pragma once

#include "results/classgroup.h"

#include <QList>
#include <QString>

class TDmod;
namespace data {
struct DemoTrial;
}

// Results for a demo trial, as a secretary would have them at the end of each day: every
// class group loaded, a result typed per dog through the row rules (mostly Q, some NQ and
// absent dogs, FEO dogs with a time and still FE), course times under every key the group
// reads, placings calculated. The same seed always gives the same results. For the tools,
// the benches and the tests; the program never calls it.
namespace results::demo {

struct FillCounts
{
    int groups = 0;
    int rows = 0; // rows typed
    int absent = 0;
    int nq = 0;
    int feo = 0;
    int courseTimeRows = 0; // course-time rows typed (one per level key of each group)

    FillCounts& operator+=(const FillCounts& other);
};

// Opens the demo trial in dmod as the results window finds it: ShowDates, the trial and its
// entries, RunOrder, Results and SCTInfo.
void openTrialForResults(TDmod& dmod, const data::DemoTrial& trial);

// The day's class groups in running order ("1" .. "4").
QList<ClassGroup> dayGroups(TDmod& dmod, const QString& day);

// Types a result into every row the results window shows for the loaded group (see
// showClassGroup), each row through the row rules and posted.
FillCounts typeShownRows(TDmod& dmod, const ClassGroup& group, quint32 seed);

// Types the course times of every level key of the group (ensureSctRow, the panel's
// boxes, saved as the window saves them).
int typeCourseTimes(TDmod& dmod, const ClassGroup& group, quint32 seed);

// One group: loaded, course times and rows typed, placings calculated. A question from the
// load or a refused row is an AppError (a demo trial asks none).
FillCounts fillGroup(TDmod& dmod, const ClassGroup& group, quint32 seed);

// Every group of every day of the open trial.
FillCounts fillTrialResults(TDmod& dmod, quint32 seed = 1);

} // namespace results::demo
