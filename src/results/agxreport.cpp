/*
 * Keeps the rows of the report table and formats its memos for printing. ensureReportRows adds day
 * rows, storeQCounts writes each day's Q count into the row with the same record number, and
 * reportMemos reads the memos back in the same order. wrapMemoLine and memoPrintLines turn one
 * memo into the lines that get printed.
 */
#include "results/agxreport.h"

#include "platform/xbase/table.h"

#include <QRegularExpression>

namespace results {

void ensureReportRows(xbase::Table& report, int numDays, const ReportRowValues& values)
{
    // Days are capped at the size of PerDay. For example, with numDays 3 and one existing record,
    // rows 2 and 3 are appended and row 1 is left alone.
    const int days = std::min(numDays, int(std::tuple_size_v<PerDay>));
    for (int day = int(report.recordCount()) + 1; day <= days; ++day) {
        report.append();
        report.setInt(QStringLiteral("show_num"), values.trialNumber);
        report.setText(QStringLiteral("day_num"), QString::number(day));
        report.setDate(QStringLiteral("show_date"), values.firstDate);
        report.setText(QStringLiteral("club_code"), values.clubCode);
        report.setText(QStringLiteral("memo1"), QStringLiteral("None"));
        report.post();
    }
}

QList<int> storeQCounts(xbase::Table& report, const PerDay& qs, int numDays)
{
    QList<int> notStored;
    const int width = report.fieldDef(QStringLiteral("qcount")).width;
    const int days = std::min(numDays, int(qs.size()));
    for (int day = 1; day <= days; ++day) {
        // The width is the number of digits. With a qcount width of 3, a count of 1200 gives four
        // characters, so that day goes into the returned list.
        if (QString::number(qs[day - 1]).size() > width) {
            notStored << day;
            continue;
        }
        // A day whose row cannot be reached is skipped, and it is not added to the returned list
        // either.
        if (!report.go(quint32(day)))
            continue;
        report.setInt(QStringLiteral("qcount"), qs[day - 1]);
        report.post();
    }
    return notStored;
}

QString qCountNotStoredText(const QList<int>& days, const PerDay& qs)
{
    QStringList parts;
    // Each day indexes qs at day - 1, so the days must be in the range 1 to the size of qs, as
    // storeQCounts returns them.
    for (int day : days)
        parts << QStringLiteral("Day %1 (%2)").arg(day).arg(qs[day - 1]);
    return QStringLiteral("The number of Q's of ") + parts.join(QStringLiteral(", ")) +
           QStringLiteral(" is too large for this show's report file;"
                          "it is shown and printed, but not saved with the report.");
}

std::array<QString, 4> reportMemos(const xbase::Table& report)
{
    std::array<QString, 4> memos;
    xbase::ScanCursor row = report.scan();
    // With no tag, record order is used, so record N is day N.
    row.setCurrentTag(QString());
    for (quint32 day = 1; day <= memos.size() && day <= report.recordCount(); ++day)
        if (row.go(day))
            memos[day - 1] = row.text(QStringLiteral("memo1"));
    return memos;
}

namespace {

bool isBreak(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

} // namespace

QStringList wrapMemoLine(const QString& line, int width)
{
    QStringList pieces;
    QString rest = line;
    bool first = true;
    while (true) {
        // The first piece stays whole only when it is shorter than the width. A later piece may be
        // exactly the width long.
        if (rest.size() < (first ? width : width + 1)) {
            pieces << rest;
            break;
        }
        qsizetype cut = width;   // no break character within the width: cut at the width
        // The search runs backward from index width - 1, and the cut falls after the break
        // character. For example, with width 10, "the tunnel was" has its last break within the
        // width at index 3, giving "the " and then "tunnel was", which at ten characters fits as a
        // later piece.
        for (qsizetype i = std::min<qsizetype>(width, rest.size()) - 1; i >= 0; --i)
            if (isBreak(rest[i])) {
                cut = i + 1;
                break;
            }
        pieces << rest.left(cut);
        rest = rest.mid(cut);
        // Only one break character is dropped. The piece itself keeps the break it was cut after.
        if (!rest.isEmpty() && isBreak(rest[0]))
            rest.remove(0, 1);
        // The loop stops here so that no empty piece is added after a cut that used up the whole
        // text.
        if (rest.isEmpty())
            break;
        first = false;
    }
    return pieces;
}

QStringList memoPrintLines(const QString& memo, int width)
{
    if (memo.isEmpty())
        return {};
    // CR LF is listed first so that it counts as one break rather than two.
    QStringList lines = memo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // the break that ends the last line
    QStringList printed;
    for (const QString& line : lines)
        printed << wrapMemoLine(line, width);
    return printed;
}

} // namespace results
