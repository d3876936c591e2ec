#include "setup/judgelist.h"

#include "platform/printing/canvas.h"
#include "platform/printing/linepager.h"
#include "platform/xbase/table.h"

#include <QRegularExpression>

#include <algorithm>

namespace setup {

namespace {

QString withoutTrailingBlanks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString field(const xbase::RecordView& r, const char* name)
{
    return withoutTrailingBlanks(r.text(QLatin1String(name)));
}

// A fifth of an inch between the widest text of a column and the next column.
constexpr double kColumnGap = 60;

} // namespace

QString judgeAddressLine(const xbase::RecordView& j)
{
    return field(j, "jfirst") + QLatin1Char(' ') + field(j, "jlast") + QStringLiteral("  \t") + field(j, "clubphone")
         + QLatin1Char('\t') + field(j, "jaddress") + QStringLiteral("  ") + field(j, "jcity") + QStringLiteral(", ")
         + field(j, "jstate") + QStringLiteral("  ") + field(j, "jzip") + QLatin1Char('\t') + field(j, "clubemail");
}

QStringList judgeAddressLines(xbase::Cursor& judges)
{
    QStringList lines{kJudgeListHeading};
    for (bool ok = judges.first(); ok && !judges.eof(); ok = judges.next())
        if (!judges.isDeleted())
            lines.append(judgeAddressLine(judges));
    return lines;
}

QList<QStringList> judgeListColumns(const QStringList& lines)
{
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    QList<QStringList> rows;
    for (const QString& line : lines) {
        QStringList columns = line.contains(QLatin1Char('\t'))
                                ? line.split(QLatin1Char('\t'))
                                : withoutTrailingBlanks(line).split(blanks);
        for (QString& column : columns)
            column = withoutTrailingBlanks(column);
        rows.append(columns);
    }
    return rows;
}

QList<double> judgeListColumnStarts(const QList<QStringList>& rows,
                                    const std::function<double(const QString&)>& width,
                                    double first, double gap)
{
    QList<double> widest;
    for (const QStringList& row : rows)
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (widest.size() <= c)
                widest.append(0);
            widest[c] = std::max(widest[c], width(row[c]));
        }
    QList<double> starts{first};
    for (qsizetype c = 0; c + 1 < widest.size(); ++c)
        starts.append(starts.last() + widest[c] + gap);
    return starts;
}

void drawJudgeAddressList(Canvas& canvas, const QStringList& lines)
{
    canvas.setFont(PrintFont::arial(10));
    const double pitch = 1.4 * canvas.textHeight();
    // Line positions count from the top of the page; a line may take position n while
    // n + 1 is still short of the last four.
    LinePager pager(0, pitch, LinePager::linesIn(canvas.pageHeight(), pitch) - 5);
    const int firstLine = 5;
    // The columns are measured over the whole list, so every page has them in one place.
    const QList<QStringList> rows = judgeListColumns(lines);
    const QList<double> starts = judgeListColumnStarts(
        rows, [&](const QString& text) { return canvas.textWidth(text); }, 150, kColumnGap);
    const auto title = [&] {
        canvas.textOut(250, pager.yOf(1), kJudgeListTitle);
        pager.setLine(firstLine);
    };
    title();
    for (const QStringList& row : rows) {
        if (!canvas.keepGoing())
            return;
        if (pager.pageFull()) {
            canvas.newPage();
            title();
        }
        for (qsizetype c = 0; c < row.size(); ++c)
            if (!row[c].isEmpty())
                canvas.textOut(starts[c], pager.y(), row[c]);
        pager.advance();
    }
}

} // namespace setup
