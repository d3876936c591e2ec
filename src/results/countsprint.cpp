/*
 * Turns the Counts table and the day counters into a CountsPrintout and draws it page by page.
 * countsPrintout gathers the rows, the counters, the club name and, for the official report, the
 * day memos. drawCountsPrintout hands that to CountsPages, which walks the rows once, tracking the
 * current day and the line position in a LinePager. Each drawing step first checks whether the
 * page has room and, if not, calls heading(), which starts a new page and reprints the club and
 * title.
 */
#include "results/countsprint.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "platform/printing/canvas.h"
#include "platform/printing/linepager.h"
#include "platform/xbase/table.h"
#include "results/agxreport.h"

#include <cmath>

namespace results {

namespace {

constexpr double kTop = 100;
constexpr double kPitch = 50;
constexpr double kMargin = 100;
constexpr int kHeadingReserve = 5;   // lines per page = page height / pitch - 5
const char* const kGroupFields[4] = {"group_a", "group_b", "group_c", "group_d"};
const char* const kCountFields[4] = {"a_ct", "b_ct", "c_ct", "d_ct"};

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

class CountsPages
{
public:
    CountsPages(Canvas& canvas, const CountsPrintout& p)
        : m_canvas(canvas), m_p(p),
          m_pager(kTop, kPitch, LinePager::linesIn(canvas.pageHeight(), kPitch) - kHeadingReserve - 1)
    {
    }

    void print()
    {
        QString previousDay;
        bool anyDay = false;
        // With no lines the loop never runs, so nothing is drawn at all, not even a page heading.
        for (const CountsLine& line : m_p.lines) {
            // Stops as soon as the canvas reports it should not continue, leaving the pages drawn
            // so far.
            if (!m_canvas.keepGoing())
                return;
            // The first row always draws the first heading; later rows start a new page only when
            // the current one is full.
            if (!m_started || m_pager.pageFull())
                heading();
            // A change of day text closes the previous day with its totals before the new day's
            // heading is drawn.
            if (line.day != previousDay) {
                if (anyDay)
                    dayTotals(previousDay);
                dayHeading(line.day);
                previousDay = line.day;
                anyDay = true;
            }
            // A row whose four groups are all blank prints nothing, not even its class total.
            bool printed = false;
            for (int g = 0; g < 4; ++g) {
                const QString levels = line.groups[g].trimmed();
                if (levels.isEmpty())
                    continue;
                if (m_pager.pageFull())
                    heading();
                const double y = m_pager.y();
                // The class and round are written only on the line of group A.
                if (g == 0)
                    m_canvas.textOut(200, y, line.classname.trimmed() + QStringLiteral(" Round ") + line.round.trimmed());
                // For example "3" prints "Level 3" and "45C" prints "Levels 45C".
                m_canvas.textOut(600, y, (levels.size() == 1 ? QStringLiteral("Level ") : QStringLiteral("Levels ")) + levels);
                m_canvas.textOut(950, y, paddedCount(line.counts[g], 3));
                m_pager.advance();
                printed = true;
            }
            if (printed) {
                if (m_pager.pageFull())
                    heading();
                const double y = m_pager.y();
                m_canvas.textOut(650, y, QStringLiteral("Class Total"));
                m_canvas.textOut(1000, y, paddedCount(line.total, 5));
                // Two lines, leaving a blank line before the next class.
                m_pager.advance(2);
            }
        }
        if (anyDay)
            dayTotals(previousDay);
    }

private:
    void centred(const QString& text)
    {
        // Centres between the margins and rounds to a whole x; for a page width of 2000 and a text
        // width of 400, x = 100 + (2000 - 200 - 400) / 2 = 800.
        const double x = std::round(kMargin + (m_canvas.pageWidth() - 2 * kMargin - m_canvas.textWidth(text)) / 2);
        m_canvas.textOut(x, m_pager.y(), text);
    }

    void heading()
    {
        // The first heading draws on the page already open; each later one starts a new page.
        if (m_started)
            m_canvas.newPage();
        m_pager.setLine(1);
        m_canvas.setFont(PrintFont::arial(14, true));
        centred(m_p.clubName);
        m_pager.advance(2);
        m_canvas.setFont(PrintFont::arial(12, true));
        centred(m_p.official ? QStringLiteral("Class and Q Counts for AGX for our show starting ") + dateText(m_p.firstDate)
                             : QStringLiteral("Class Counts for Show # ") + QString::number(m_p.trialNumber) +
                                   QStringLiteral("       Starting ") + dateText(m_p.firstDate));
        // m_started is false only for the first heading, so the ID-number line appears on the
        // first page only.
        if (m_p.official && !m_started) {
            // Nothing records hand-typed ID numbers, so the report always says none were.
            m_pager.advance();
            m_canvas.setFont(PrintFont::arial(10, true));
            centred(QStringLiteral("* * *  No ID numbers were entered manually  * * *"));
        }
        m_canvas.setFont(PrintFont::arial(10));
        m_pager.advance(2);
        m_started = true;
    }

    void dayHeading(const QString& day)
    {
        // The heading goes with the day's first group line, two lines further down.
        if (!m_pager.roomFor(3))
            heading();
        // Day numbers count from the first show date: day "2" is firstDate plus one day, and day
        // text that is not a number gives 0, so the day before firstDate.
        const QDate date = m_p.firstDate.addDays(day.trimmed().toInt() - 1);
        const double y = m_pager.y();
        m_canvas.setFont(PrintFont::arial(10, true));
        m_canvas.textOut(150, y, QStringLiteral("Entries for Day ") + day.trimmed());
        m_canvas.textOut(570, y, data::WeekdayName(date) + QLatin1Char(' ') + data::LongDateText(date));
        m_canvas.setFont(PrintFont::arial(10));
        m_pager.advance(2);
    }

    void dayTotals(const QString& dayText)
    {
        const int day = dayText.trimmed().toInt();
        // Days outside 1 to the counter count give 0 instead of indexing out of range; for example
        // day "5" with four counters prints 0.
        const auto of = [day](const PerDay& counts) { return day >= 1 && day <= int(counts.size()) ? counts[day - 1] : 0; };
        if (m_pager.pageFull())
            heading();
        const QString d = dayText.trimmed();
        const double y = m_pager.y();
        m_canvas.textOut(400, y, QStringLiteral("Total Runs for Day ") + d + QStringLiteral(" - ") + paddedCount(of(m_p.runs), 5));
        m_canvas.textOut(1000, y, QStringLiteral("Dogs Entered: ") + paddedCount(of(m_p.dogs), 5));
        if (m_p.official) {
            m_canvas.textOut(1500, y, QStringLiteral("Number of Q's: ") + paddedCount(of(m_p.qs), 5));
            // Only the official printout has memos, and only days 1 to 4 have one.
            if (day >= 1 && day <= int(m_p.memos.size()))
                specialCircumstances(memoPrintLines(m_p.memos[day - 1]));
        }
        m_pager.advance(2);
    }

    void specialCircumstances(const QStringList& lines)
    {
        if (lines.isEmpty())
            return;
        // With at least kHeadingReserve lines left, the section starts after a blank line;
        // otherwise it moves to a fresh page.
        if (m_pager.line() + kHeadingReserve <= m_pager.lastLine())
            m_pager.advance(2);
        else
            heading();
        m_canvas.setFont(PrintFont::arial(10, true));
        m_canvas.textOut(100, m_pager.y(), QStringLiteral("Special Circumstances:"));
        m_canvas.setFont(PrintFont::arial(10));
        m_pager.advance();
        for (const QString& line : lines) {
            // Each memo line needs two lines of room; when these are missing, the page is turned
            // and a continued caption heads the rest.
            if (!m_pager.roomFor(2)) {
                heading();
                m_canvas.setFont(PrintFont::arial(10, true));
                m_canvas.textOut(100, m_pager.y(), QStringLiteral("Special Circumstances - Continued:"));
                m_canvas.setFont(PrintFont::arial(10));
                m_pager.advance();
            }
            // The pager advances before drawing, so one blank line separates the caption from the
            // first memo line.
            m_pager.advance();
            m_canvas.textOut(230, m_pager.y(), line);
        }
    }

    Canvas& m_canvas;
    const CountsPrintout& m_p;
    LinePager m_pager;
    bool m_started = false;
};

} // namespace

QList<CountsLine> countsLines(const xbase::Table& counts)
{
    QList<CountsLine> lines;
    xbase::ScanCursor row = counts.scan();
    // The scan takes the table's current index tag, so the rows come in the order the table
    // currently uses.
    row.setCurrentTag(counts.currentTag());
    for (row.first(); !row.eof(); row.next()) {
        CountsLine line;
        line.day = row.trimmed(QStringLiteral("day_num"));
        line.classname = row.trimmed(QStringLiteral("classname"));
        line.round = row.trimmed(QStringLiteral("round"));
        for (int g = 0; g < 4; ++g) {
            line.groups[g] = row.trimmed(QLatin1String(kGroupFields[g]));
            line.counts[g] = int(row.toInt(QLatin1String(kCountFields[g])));
        }
        line.total = int(row.toInt(QStringLiteral("total")));
        lines << line;
    }
    return lines;
}

void drawCountsPrintout(Canvas& canvas, const CountsPrintout& printout)
{
    CountsPages(canvas, printout).print();
}

CountsPrintout countsPrintout(const TDmod& dmod, const TrialFacts& trial, const DayCounters& counters, bool official)
{
    CountsPrintout p;
    p.official = official;
    // When Counts is closed, the printout has no lines.
    if (dmod.Counts.isOpen())
        p.lines = countsLines(dmod.Counts);
    p.runs = counters.runs;
    p.dogs = counters.dogs;
    p.qs = counters.qs;
    p.clubName = GenDefs().clubName();
    p.trialNumber = trial.number;
    p.firstDate = trial.firstDate;
    // Memos are read only for the official report and only from an open AGXreport; otherwise all
    // four stay blank.
    if (official && dmod.AGXreport.isOpen())
        p.memos = reportMemos(dmod.AGXreport);
    return p;
}

QString countsTitle(const CountsPrintout& printout)
{
    return printout.official ? QStringLiteral("Official AGX Report") : QStringLiteral("Class Counts per Day");
}

} // namespace results
