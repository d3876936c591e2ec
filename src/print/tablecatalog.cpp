/*
 * Draws the table catalogue onto a Canvas, one class at a time. TableCatalogPage draws each piece
 * at the y of its LinePager's current line and moves the counter on, in the order pageTitle,
 * classBlock, columnHeadings, then the rows. closeGrid then draws the column rules from m_gridTop,
 * which columnHeadings stored, down to the current line. printTableClass decides where headings
 * and page breaks fall as the level, height category and armband prefix change. drawTableCatalog
 * runs it over the class keys, each class on its own page, and the same pieces write in results
 * when given them.
 */
#include "print/tablecatalog.h"

#include "platform/printing/canvas.h"

namespace print {

namespace {

const PrintFont kPageTitle = PrintFont::arial(10, true);
const PrintFont kClassTitle = PrintFont::arial(12, true);
const PrintFont kLabel = PrintFont::arial(8, true);
const PrintFont kJudge = PrintFont::arial(10, true);
const PrintFont kCourseTime = PrintFont::arial(9, true);
// Pen width of the write-in lines; heavyRule uses 4 and the other rules the canvas default.
constexpr double kWriteInPen = 3;
// On the 80-unit pitch, texts sit 12 below a line's top and the line to write on 62 below it.
constexpr double kWriteInDrop = 62;    // a write-in line sits this far below its line's top
constexpr double kTextDrop = 12;       // texts start a little below their line's top

bool isClass(const QString& classname, const char* name)
{
    // Class names compare case-insensitively, so "jackpot" and "JACKPOT" both match.
    return classname.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

struct Label
{
    double x;
    const char* text;
};

} // namespace

double tableCatalogRightEdge(double pageWidth)
{
    // Example: a width of 2550 gives 2450. A width of 2200 gives max(2100, 2300) = 2300, which is
    // then capped at 2200.
    return std::min(std::max(pageWidth - TableCatalogPage::kLeft, 2300.0), pageWidth);
}

QString heightCategoryWords(const QString& htcatSrt)
{
    if (htcatSrt == QLatin1String("1"))
        return QStringLiteral("Regular/Veteran  - ");
    if (htcatSrt == QLatin1String("2"))
        return QStringLiteral("Enthusiast  - ");
    if (htcatSrt == QLatin1String("3"))
        return QStringLiteral("Specialist  - ");
    // Any other value, an empty one included, gives no category words.
    return {};
}

QString scoringHeading(const QString& classname)
{
    for (const char* points : {"FullHouse", "Jackpot", "Snooker"})
        if (isClass(classname, points))
            return QStringLiteral("Points");
    return QStringLiteral("Faults");
}

QString tableClassTitle(const CatalogRow& row, bool continued)
{
    // Example: htcat_srt "2", class "Standard", round "1", level "3" and continued give
    // "Enthusiast  - Standard  Round 1 - Level 3   (Cont.)".
    return heightCategoryWords(row.htcatSrt) + row.classname + QStringLiteral("  Round ") + row.round +
           QStringLiteral(" - Level ") + row.level + (continued ? QStringLiteral("   (Cont.)") : QString());
}

TableCatalogPage::TableCatalogPage(Canvas& canvas, const QString& clubName, const QString& titleLead)
    : m_canvas(canvas), m_club(clubName), m_lead(titleLead), m_right(tableCatalogRightEdge(canvas.pageWidth()))
{
}

void TableCatalogPage::titleLine(const QString& title)
{
    // The title is centred between kLeft and the right edge at the current line's y, in whatever
    // font the caller set.
    m_canvas.textOut(centredX(m_canvas, kLeft, m_right, title), m_pager.y(), title);
}

void TableCatalogPage::pageTitle(const QString& dateText)
{
    m_pager.restart();
    m_canvas.setFont(kPageTitle);
    titleLine(m_lead + dateText + QStringLiteral("           ") + m_club);
    m_pager.setLine(1);
}

void TableCatalogPage::writeIn(double x1, double x2, double y)
{
    m_canvas.line(x1, y, x2, y, kWriteInPen);
}

void TableCatalogPage::judgeLine(const QString& judge, const ClassBlockResults* results)
{
    const double y = m_pager.y();
    m_canvas.setFont(kLabel);
    m_canvas.textOut(250, y + kTextDrop, QStringLiteral("Judge:"));
    writeIn(375, 800, y + kWriteInDrop);
    m_canvas.textOut(1800, y + kTextDrop, QStringLiteral("Dogs Entered:"));
    writeIn(2050, 2300, y + kWriteInDrop);
    m_canvas.setFont(kJudge);
    // The judge's name, and in results mode the dog count, are raised by the text height plus 2
    // from the write-in line so they sit on it.
    const double onLine = y + kWriteInDrop - m_canvas.textHeight() - 2;
    m_canvas.textOut(400, onLine, judge);
    if (results)
        m_canvas.textOut(2100, onLine, QString::number(results->dogs));
    m_pager.advance();
}

int TableCatalogPage::courseTimeLines(const QString& classname, const ClassBlockResults* results)
{
    // Returns how many lines it drew so that classBlock can advance the pager by that count;
    // nothing here advances it.
    m_canvas.setFont(kCourseTime);
    const double y = m_pager.y() + kTextDrop;
    const double w = m_pager.y() + kWriteInDrop;
    const auto labels = [&](std::initializer_list<Label> list, double at) {
        for (const Label& l : list)
            m_canvas.textOut(l.x, at, QString::fromUtf8(l.text));
    };
    // Results mode: the values on their write-in lines.
    const auto values = [&](std::initializer_list<std::pair<double, QString>> list, double at) {
        // Without results no values are drawn, so the default-constructed t is never printed.
        if (!results)
            return;
        for (const auto& [x, text] : list)
            m_canvas.textOut(x, at, text.trimmed());
    };
    const CourseTimeValues t = results ? results->times : CourseTimeValues();
    const auto lines = [&](std::initializer_list<std::pair<double, double>> list, double at) {
        for (const auto& [x1, x2] : list)
            writeIn(x1, x2, at);
    };
    // FullHouse and Jackpot take two lines, the second one kPitch lower, for the 16"/20"/24"
    // times.
    if (isClass(classname, "FullHouse")) {
        labels({{220, "Point Time:"}, {550, "8\" & 12\":"}, {1200, "Total Game Time:"}, {1650, "8\" & 12\":"}}, y);
        lines({{800, 1100}, {1900, 2200}}, w);
        values({{900, t.time8}, {2000, t.time8_2}}, y);
        labels({{500, "16\"/20\"/24\":"}, {1600, "16\"/20\"/24\":"}}, y + kPitch);
        lines({{800, 1100}, {1900, 2200}}, w + kPitch);
        values({{900, t.time16}, {2000, t.time16_2}}, y + kPitch);
        return 2;
    }
    if (isClass(classname, "Jackpot")) {
        labels({{100, "Opening"}, {300, "8\" & 12\":"}, {850, "Gamble"}, {1050, "8\" & 12\":"},
                {1600, "Total Time:"}, {1830, "8\" & 12\":"}}, y);
        lines({{470, 750}, {1220, 1520}, {2000, 2300}}, w);
        values({{570, t.time8}, {1320, t.time8_2}, {2100, t.time8_3}}, y);
        // "Time:" goes under "Opening" and "Gamble" a quarter pitch above the second line,
        // completing those two-word labels.
        labels({{100, "Time:"}, {850, "Time:"}}, y + kPitch - kPitch / 4);
        labels({{250, "16\"/20\"/24\":"}, {1000, "16\"/20\"/24\":"}, {1780, "16\"/20\"/24\":"}}, y + kPitch);
        lines({{470, 750}, {1220, 1520}, {2000, 2300}}, w + kPitch);
        values({{570, t.time16}, {1320, t.time16_2}, {2100, t.time16_3}}, y + kPitch);
        return 2;
    }
    if (isClass(classname, "Snooker")) {
        labels({{420, "Course Time:      8\" & 12\": "}, {1300, "16\"/20\"/24\": "}}, y);
        lines({{910, 1210}, {1550, 1850}}, w);
        values({{1010, t.time8}, {1650, t.time16}}, y);
        return 1;
    }
    // Any other class gets yards and two course times on one line. Enthusiast and Specialist
    // blocks print the eTime values in place of the regular ones.
    labels({{200, "Yards: "}, {750, "Course Time:      8\" & 12\": "}, {1650, "16\"/20\"/24\": "}}, y);
    lines({{350, 650}, {1250, 1550}, {1900, 2200}}, w);
    const bool enthusiast = results && results->enthusiastTimes;
    values({{450, t.yards}, {1350, enthusiast ? t.eTime8 : t.time8}, {2000, enthusiast ? t.eTime16 : t.time16}}, y);
    return 1;
}

void TableCatalogPage::classBlock(const QString& title, const QString& judge, const QString& classname,
                                  const ClassBlockResults* results)
{
    m_canvas.setFont(kClassTitle);
    titleLine(title);
    // A class block takes the title line, the judge line, one or two course-time lines and a blank
    // line, so 4 or 5 lines in all.
    m_pager.advance();
    judgeLine(judge, results);
    m_pager.advance(courseTimeLines(classname, results));
    m_pager.advance();   // the blank line
}

void TableCatalogPage::columnHeadings(const QString& classname)
{
    const double y = m_pager.y();
    // The grid's top is kept for closeGrid, which draws the column rules from here down.
    m_gridTop = y;
    m_canvas.line(kLeft, y, m_right, y);
    m_canvas.setFont(kLabel);
    const std::pair<double, QString> captions[] = {
        {110, QStringLiteral("Armband")}, {310, QStringLiteral("Call Name")},   {610, QStringLiteral("Breed")},
        {1060, QStringLiteral("ID #")},   {1220, QStringLiteral("Owner/Handler")}, {1750, QStringLiteral("Time")},
        {1950, scoringHeading(classname)}, {2080, QStringLiteral("Q / NQ")},   {2200, QStringLiteral("Place")}};
    for (const auto& [x, text] : captions)
        m_canvas.textOut(x, y + kTextDrop + 8, text);
    m_pager.advance();
    m_canvas.line(kLeft, m_pager.y(), m_right, m_pager.y());
}

void TableCatalogPage::row(const CatalogRow& r, const ResultCells* result)
{
    const double y = m_pager.y();
    m_canvas.line(kLeft, y, m_right, y);
    m_canvas.setFont(PrintFont::arial(9, true));
    m_canvas.textOut(110, y + kTextDrop, r.fullArmband);
    m_canvas.setFont(PrintFont::arial(8, true));
    m_canvas.textOut(310, y + kTextDrop, r.callName);
    m_canvas.setFont(PrintFont::arial(6));
    m_canvas.textOut(610, y + kTextDrop, r.breed);
    m_canvas.setFont(PrintFont::arial(8));
    m_canvas.textOut(1020, y + kTextDrop, r.memDogId);
    // Long owner and handler names stop at the Time column instead of running into it.
    m_canvas.setFont(PrintFont::arial(7));
    // The owner/handler box is 445 wide and 68 high, starting at the row's text drop.
    m_canvas.textInBox(QRectF(1210, y + kTextDrop, 1660 - 1210 - 5, kPitch - kTextDrop), Qt::AlignLeft | Qt::AlignTop,
                       OwnerHandlerText(r.first, r.last, r.handler));
    if (result) {
        m_canvas.setFont(PrintFont::arial(10));
        m_canvas.textOut(1720, y + kTextDrop, result->time.trimmed());
        m_canvas.textOut(1990, y + kTextDrop, result->score.trimmed());
        m_canvas.textOut(2100, y + kTextDrop, result->qNq.trimmed());
        m_canvas.textOut(2230, y + kTextDrop, result->place.trimmed());
    }
    m_pager.advance();
}

void TableCatalogPage::heavyRule()
{
    m_canvas.line(kLeft, m_pager.y(), m_right, m_pager.y(), 4);
}

void TableCatalogPage::closeGrid()
{
    const double bottom = m_pager.y();
    m_canvas.line(kLeft, bottom, m_right, bottom);
    // Without an open grid only the bottom rule is drawn. Clearing m_gridTop afterwards means a
    // second call draws just a rule.
    if (m_gridTop < 0)
        return;
    // The column rules fall just left of each caption, for example 300 before Call Name at 310, so
    // these x values must move with the captions.
    for (double x : {kLeft, 300.0, 600.0, 1000.0, 1200.0, 1660.0, 1940.0, 2070.0, 2190.0, m_right})
        m_canvas.line(x, m_gridTop, x, bottom);
    m_gridTop = -1;
}

void TableCatalogPage::newPage()
{
    m_canvas.newPage();
    m_pager.restart();
}

void printTableClass(TableCatalogPage& page, const QList<CatalogRow>& classRows, const std::optional<QString>& oneLevel,
                     const TableResults* results)
{
    // Indices into classRows are kept rather than copies, so results->cells stays parallel to
    // classRows even when oneLevel skips rows.
    QList<qsizetype> printed;
    for (qsizetype i = 0; i < classRows.size(); ++i)
        if (!oneLevel || classRows.at(i).level == *oneLevel)
            printed.append(i);
    if (printed.isEmpty())
        return;
    // Results mode: the dogs of each level and category, counted before printing.
    QHash<QString, int> dogs;
    // Dogs are counted over every row of the class, even with oneLevel, keyed by the level
    // followed by htcat_srt. For example, level "2" and category "3" count under "23".
    if (results)
        for (const CatalogRow& r : classRows)
            ++dogs[r.level + r.htcatSrt];
    const auto blockResults = [&](const CatalogRow& r) -> std::optional<ClassBlockResults> {
        if (!results)
            return std::nullopt;
        // A level missing from courseTimes gives empty values. Categories "2" and "3" use the
        // Enthusiast times.
        return ClassBlockResults{dogs.value(r.level + r.htcatSrt), results->courseTimes.value(r.level),
                                 r.htcatSrt == QLatin1String("2") || r.htcatSrt == QLatin1String("3")};
    };
    LinePager& pager = page.pager();
    const QString dateText = weekdayDateText(classRows.at(printed.first()).showdate);
    // continued is false for the first block under a heading and set true after each one, so a
    // block repeated after a page break reads "(Cont.)".
    bool continued = false;
    const auto classBlock = [&](const CatalogRow& r) {
        const std::optional<ClassBlockResults> filled = blockResults(r);
        page.classBlock(tableClassTitle(r, continued), r.judge, r.classname, filled ? &*filled : nullptr);
        page.columnHeadings(r.classname);
        continued = true;
    };
    const auto fullHeading = [&](const CatalogRow& r) {
        page.pageTitle(dateText);
        classBlock(r);
    };
    std::optional<QString> previousLevel, previousCategory;
    QString previousPrefix;
    for (qsizetype i : printed) {
        const CatalogRow& r = classRows.at(i);
        // The canvas can stop the run between rows; the class then ends at once.
        if (!page.canvas().keepGoing())
            return;
        // The first printed row always counts as a level change, because previousLevel starts
        // empty.
        const bool levelChanged = previousLevel != r.level;
        const bool categoryChanged = !levelChanged && previousCategory != r.htcatSrt;
        // A change of level or category starts its own heading; a full page otherwise
        // continues under the same title.
        if (pager.pageFull() && !levelChanged && !categoryChanged) {
            page.closeGrid();
            page.newPage();
            fullHeading(r);
        }
        if (levelChanged) {
            if (pager.line() > 0) {
                page.closeGrid();
                page.newPage();
            }
            continued = false;
            fullHeading(r);
            previousLevel = r.level;
            previousCategory = r.htcatSrt;
        } else if (categoryChanged) {
            page.closeGrid();
            continued = false;
            if (pager.line() + 8 > TableCatalogPage::kLastLine + 1) {
                page.newPage();
                fullHeading(r);
            } else {
                pager.advance(2);
                classBlock(r);
            }
            previousCategory = r.htcatSrt;
        }
        // A heavy rule goes above the first row of each new two-character armband prefix. The
        // prefix carries across headings and pages.
        const QString prefix = r.armband.left(2);
        if (prefix != previousPrefix) {
            previousPrefix = prefix;
            page.heavyRule();
        }
        // cells is indexed by the row's position in classRows. A row without a cell prints its
        // result columns blank.
        page.row(r, results && i < results->cells.size() ? &results->cells.at(i) : nullptr);
    }
    // The last grid is closed only when something is on the page.
    if (pager.line() > 0)
        page.closeGrid();
}

void drawTableCatalog(Canvas& canvas, const QList<CatalogRow>& dayRows, const QStringList& classKeys,
                      const QString& clubName, const std::optional<QString>& oneLevel)
{
    TableCatalogPage page(canvas, clubName);
    for (const QString& key : classKeys) {
        if (!canvas.keepGoing())
            return;
        const QList<CatalogRow> rows = classRows(dayRows, key);
        if (rows.isEmpty())
            continue;
        if (page.pager().line() > 0)
            page.newPage();
        printTableClass(page, rows, oneLevel);
    }
}

QStringList missingClassWarnings(const QList<CatalogRow>& dayRows, const QStringList& classKeys)
{
    QStringList warnings;
    for (const QString& key : classKeys)
        if (classRows(dayRows, key).isEmpty())
            warnings << QStringLiteral("In UTable Print_Class - Class Key [") + key +
                            QStringLiteral("] not found in Catalog Index;") + QStringLiteral("[ day - ring - srtkey];") +
                            QStringLiteral("Probably Cause = No Entries;") + QStringLiteral("skipping class");
    return warnings;
}

} // namespace print
