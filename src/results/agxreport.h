#pragma once

#include "results/classcounts.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace xbase {
class Table;
}

// The rows of the official report table: record N is day N of the trial.
namespace results {

// What a day's row is made with.
struct ReportRowValues
{
    int trialNumber = 0;
    QDate firstDate;     // the same on every row
    QString clubCode;
};

// Appends the rows that are missing up to numDays (memo "None", qcount blank), so a trial
// given another day later gets its row too. Rows that exist keep everything.
void ensureReportRows(xbase::Table& report, int numDays, const ReportRowValues& values);

// Writes each day's Q count into its row. A count too wide for an older file's qcount is
// not stored; the days left out are returned (day numbers), for the window to say so.
QList<int> storeQCounts(xbase::Table& report, const PerDay& qs, int numDays);

// "The number of Q's of Day 2 (1200) ..." for the days storeQCounts left out.
QString qCountNotStoredText(const QList<int>& days, const PerDay& qs);

// The special-circumstances text of each day 1..4 (empty for a day without a row).
std::array<QString, 4> reportMemos(const xbase::Table& report);

// The memo as printed: its lines, each wrapped to at most `width` characters. A line is cut
// after the last blank, comma, hyphen or full stop within the width (at the width when it
// has none there), a break character right after the cut is dropped, and the rest is
// wrapped again. A first line shorter than the width stays whole, a later piece up to it.
QStringList wrapMemoLine(const QString& line, int width = 93);
QStringList memoPrintLines(const QString& memo, int width = 93);

} // namespace results
