#include "print/exhibcatalog.h"

#include "platform/printing/canvas.h"
#include "platform/printing/linepager.h"

namespace print {

namespace {

constexpr double kLeft = 90;
constexpr double kTop = 100;
constexpr double kPitch = 50;
constexpr int kLastLine = 57;
constexpr double kPageNumberY = 61 * kPitch;

class ExhibitorPages
{
public:
    // m_right always works out to the page width minus 70.
    ExhibitorPages(Canvas& canvas, const QString& dateText, const QString& club, bool anyRing)
        : m_canvas(canvas), m_title(QStringLiteral("Running Order for:  ") + dateText + QStringLiteral("           ") + club),
          m_anyRing(anyRing), m_right(std::min(canvas.pageWidth() + 20 - kLeft, canvas.pageWidth()))
    {
    }

    void pageTitle()
    {
        m_canvas.setFont(PrintFont::arial(10, true));
        m_canvas.textOut(270, m_pager.yOf(0), m_title);
        m_pager.setLine(1);
    }

    void pageNumber()
    {
        m_canvas.setFont(PrintFont::arial(10));
        m_canvas.textOut(1100, kPageNumberY, QStringLiteral("Page %1").arg(m_canvas.pageNumber()));
    }

    // Verticals at both edges from the frame's top to just above the end of the line.
    void closeFrame(int line)
    {
        const double bottom = m_pager.yOf(line + 1) - 5;
        m_canvas.line(kLeft, m_frameTop, kLeft, bottom);
        m_canvas.line(m_right, m_frameTop, m_right, bottom);
    }

    void newPage()
    {
        pageNumber();
        m_canvas.newPage();
        m_pager.restart();
        pageTitle();
    }

    void classTitle(const CatalogRow& row)
    {
        m_canvas.setFont(PrintFont::arial(12, true));
        // The title is drawn 20 above the next line, and the class then takes two lines.
        const double y = m_pager.yOf(m_pager.line() + 1) - 20;
        if (m_anyRing)
            m_canvas.textOut(400, y, QStringLiteral("Ring ") + row.ring);
        m_canvas.textOut(800, y, row.classname + QStringLiteral("  Round ") + row.round + slashedLevelsText(row.levels) +
                                     (m_continued ? QStringLiteral("   (Continued)") : QString()));
        m_pager.advance(2);
        // Set after the first title, so a title repeated after a page break within the same class
        // reads "(Continued)". printClass clears the flag for each new class.
        m_continued = true;
    }

    void columnHeadings()
    {
        const double y = m_pager.y();
        // The frame starts one unit above the heading line, and the heading band is 45 deep.
        m_frameTop = y - 1;
        m_canvas.line(kLeft, m_frameTop, m_right, m_frameTop);
        m_canvas.line(kLeft, m_frameTop + 45, m_right, m_frameTop + 45);
        m_canvas.setFont(PrintFont::arial(8, true));
        const std::pair<double, const char*> captions[] = {{100, "Jump Ht"}, {300, "Armband"},  {550, "Call Name"},
                                                           {900, "Breed"},   {1530, "Level"},   {1650, "Owner/Handler"}};
        for (const auto& [x, text] : captions)
            m_canvas.textOut(x, y + 5, QString::fromLatin1(text));
        m_canvas.setFont(PrintFont::arial(10));
        m_pager.advance();
    }

    void printClass(const QList<CatalogRow>& rows)
    {
        m_continued = false;
        if (m_pager.line() + 5 > kLastLine + 1) {
            closeFrame(m_pager.line() - 1);
            newPage();
        }
        classTitle(rows.first());
        columnHeadings();
        QString previousHeight;
        bool first = true;
        for (const CatalogRow& r : rows) {
            // Abandons the class midway when the canvas reports it should stop.
            if (!m_canvas.keepGoing())
                return;
            if (m_pager.pageFull()) {
                closeFrame(m_pager.line() - 1);
                newPage();
                classTitle(r);
                columnHeadings();
            }
            const double y = m_pager.y();
            // The jump height and a rule are drawn on each class's first row and whenever the
            // height changes. previousHeight carries over a page break, so an unchanged height is
            // not repeated at the top of the new page.
            const bool newHeight = first || r.jumpHt != previousHeight;
            first = false;
            previousHeight = r.jumpHt;
            m_canvas.setFont(PrintFont::arial(10));
            if (newHeight) {
                m_canvas.line(kLeft, y, m_right, y);
                m_canvas.textOut(150, y + 3, r.jumpHt);
            }
            m_canvas.textOut(300, y + 3, r.fullArmband);
            m_canvas.textOut(550, y + 3, r.callName);
            m_canvas.textOut(900, y + 3, r.breed);
            m_canvas.textOut(1550, y + 3, r.level);
            m_canvas.textOut(1650, y + 3, OwnerHandlerText(r.first, r.last, r.handler));
            m_pager.advance();
        }
        const double bottom = m_pager.y();
        m_canvas.line(kLeft, bottom, m_right, bottom);
        m_canvas.line(kLeft, m_frameTop, kLeft, bottom);
        m_canvas.line(m_right, m_frameTop, m_right, bottom);
        m_pager.advance();   // one empty line after the class
    }

    LinePager& pager() { return m_pager; }

private:
    Canvas& m_canvas;
    QString m_title;
    bool m_anyRing;
    double m_right;
    LinePager m_pager{kTop, kPitch, kLastLine};
    double m_frameTop = kTop;
    bool m_continued = false;
};

} // namespace

// One level gives " - Level 3". Otherwise each character is joined with slashes, so "123" gives "
// - Levels 1/2/3", and an empty string gives " - Levels ".
QString slashedLevelsText(const QString& levels)
{
    const QString trimmed = levels.trimmed();
    if (trimmed.size() == 1)
        return QStringLiteral(" - Level ") + trimmed;
    QStringList parts;
    for (QChar c : trimmed)
        parts << QString(c);
    return QStringLiteral(" - Levels ") + parts.join(QLatin1Char('/'));
}

void drawExhibitorCatalog(Canvas& canvas, const QList<CatalogRow>& dayRows, const QStringList& classKeys,
                          const QString& dateText, const QString& clubName, bool anyRing)
{
    ExhibitorPages pages(canvas, dateText, clubName, anyRing);
    pages.pageTitle();
    for (const QString& key : classKeys) {
        if (!canvas.keepGoing())
            return;
        const QList<CatalogRow> rows = classRows(dayRows, key);
        if (!rows.isEmpty())
            pages.printClass(rows);
    }
    // Numbers the final page, which gets no break of its own.
    if (pages.pager().line() > 0)
        pages.pageNumber();
}

// A key with no rows for the day gets a fixed warning naming that key.
QStringList missingExhibitorWarnings(const QList<CatalogRow>& dayRows, const QStringList& classKeys)
{
    QStringList warnings;
    for (const QString& key : classKeys)
        if (classRows(dayRows, key).isEmpty())
            warnings << QStringLiteral("In UExhcat - Class Key not found [") + key + QStringLiteral("];") +
                            QStringLiteral("Probable cause - No Entries for this Class");
    return warnings;
}

} // namespace print
