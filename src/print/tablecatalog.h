#pragma once

#include "platform/printing/linepager.h"
#include "print/catalogrows.h"

#include <QHash>
#include <QStringList>

#include <optional>

class Canvas;

// The table catalogue: the judge's-table record of a day, a page title, a class block with
// the judge and write-in lines for course times, and a ruled grid with a row per dog and
// empty columns for the results written in at the ring. Drawn line by line in 1/300 inch
// on an 80-unit pitch; a row that would start after line 36 goes to a new page.
namespace print {

// Right edge of the page: 100 in from the printable width, but not left of 2300 (the
// Letter layout; a narrower paper keeps the layout unscaled) nor beyond the page.
double tableCatalogRightEdge(double pageWidth);

// "Regular/Veteran  - ", "Enthusiast  - ", "Specialist  - " by htcat_srt, else "".
QString heightCategoryWords(const QString& htcatSrt);

// "Points" for FullHouse, Jackpot and Snooker, else "Faults".
QString scoringHeading(const QString& classname);

// Results mode: the blanks of the page filled in by the results printout.
struct CourseTimeValues
{
    QString yards, time8, time16, time8_2, time16_2, time8_3, time16_3, eTime8, eTime16;
};

struct ResultCells
{
    QString time, score, qNq, place;
};

// What a class block shows in results mode: its dogs and the course times of its level, the
// Enthusiast/Specialist times for those categories of a faults class.
struct ClassBlockResults
{
    int dogs = 0;
    CourseTimeValues times;
    bool enthusiastTimes = false;
};

// The results of one class's rows: cells in the order of the rows, course times by level
// (a level without any prints blank values).
struct TableResults
{
    QList<ResultCells> cells;
    QHash<QString, CourseTimeValues> courseTimes;
};

// The pieces of the page, each on the line counter's line; the results printout reuses them.
class TableCatalogPage
{
public:
    static constexpr double kLeft = 100;
    static constexpr double kTop = 100;
    static constexpr double kPitch = 80;
    static constexpr int kLastLine = 36;

    TableCatalogPage(Canvas& canvas, const QString& clubName, const QString& titleLead = QStringLiteral("Table Catalog for:  "));

    Canvas& canvas() { return m_canvas; }
    LinePager& pager() { return m_pager; }
    double right() const { return m_right; }

    // Line 0: the lead text, the date text and the club name, centred; the counter becomes 1.
    void pageTitle(const QString& dateText);
    // Class title, judge line, course-time lines and a blank line; in results mode with the
    // dog count and the course times written in.
    void classBlock(const QString& title, const QString& judge, const QString& classname,
                    const ClassBlockResults* results = nullptr);
    // The column captions between two rules; their top is the top of the grid.
    void columnHeadings(const QString& classname);
    // One dog; a rule across the page at its top. In results mode with its result.
    void row(const CatalogRow& row, const ResultCells* result = nullptr);
    // A rule of pen 4 at the top of the current line.
    void heavyRule();
    // The rule under the last row and the column rules from the grid's top down to it.
    void closeGrid();
    void newPage();

private:
    void titleLine(const QString& title);
    void judgeLine(const QString& judge, const ClassBlockResults* results);
    int courseTimeLines(const QString& classname, const ClassBlockResults* results);
    void writeIn(double x1, double x2, double y);

    Canvas& m_canvas;
    QString m_club;
    QString m_lead;
    LinePager m_pager{kTop, kPitch, kLastLine};
    double m_right;
    double m_gridTop = -1;
};

// The class title: category words, class, run, level, "   (Cont.)".
QString tableClassTitle(const CatalogRow& row, bool continued);

// Prints one class (its rows in TABLEKEY order) from the counter's line: every level under
// its own page heading, every height category of a level in its own grid. With oneLevel
// only that level is printed, all of its categories; nothing when the class lacks it.
// With results (cells parallel to rows) the blanks are filled in: each class block counts
// the dogs of its level and category.
void printTableClass(TableCatalogPage& page, const QList<CatalogRow>& rows, const std::optional<QString>& oneLevel,
                     const TableResults* results = nullptr);

// The whole document: every class key in list order, a new page before each class after
// the first. Keys without rows are passed over (see missingClassWarnings).
void drawTableCatalog(Canvas& canvas, const QList<CatalogRow>& dayRows, const QStringList& classKeys,
                      const QString& clubName, const std::optional<QString>& oneLevel);

// One warning per key without Catalog rows, in list order.
QStringList missingClassWarnings(const QList<CatalogRow>& dayRows, const QStringList& classKeys);

} // namespace print
