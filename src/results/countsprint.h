#pragma once

#include "results/classcounts.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

class Canvas;
class TDmod;
namespace xbase {
class Table;
}

// The class counts printout: plain ("Class Counts for Show # ...") or official (with the
// Q's and the special circumstances of each day, for AGX).
namespace results {

struct CountsLine
{
    QString day, classname, round;
    std::array<QString, 4> groups;   // level strings of groups A-D, blank when unused
    std::array<int, 4> counts{};
    int total = 0;
};

struct CountsPrintout
{
    bool official = false;
    QList<CountsLine> lines;          // the Counts rows in the order to print
    PerDay runs{}, dogs{}, qs{};
    QString clubName;
    int trialNumber = 0;
    QDate firstDate;
    std::array<QString, 4> memos;     // official: special circumstances of days 1-4
};

// The Counts rows in the table's current order.
QList<CountsLine> countsLines(const xbase::Table& counts);

// Draws the printout: a page heading with the club and the title (on the first page of
// the official printout also the ID-number line), then for each day its heading, a line
// per group with its count, a class total after each class, and the day's totals.
// Nothing is drawn below the last line of a page: a day heading goes with its first group.
void drawCountsPrintout(Canvas& canvas, const CountsPrintout& printout);

// What the windows print: the Counts rows in their current order, the counters, the club
// name of the settings file and, official, the memos of the open AGXreport.
CountsPrintout countsPrintout(const TDmod& dmod, const TrialFacts& trial, const DayCounters& counters, bool official);

// The job's title.
QString countsTitle(const CountsPrintout& printout);

} // namespace results
