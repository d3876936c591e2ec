/*
 * Builds and prints the exhibitor index. exhibitorGroups walks the entries in NAME order and folds
 * each run of entries that share a five-character member number into one group, taking the address
 * from Members when that table is open and holds the number. drawExhibitorIndex then prints one
 * group after another. Each group gets the owner's name, then the address (and armbands) wrapped
 * by wrapText into 8-point lines, with a letter heading whenever the owner's initial changes.
 * IndexPages, local to the file, keeps the line counter and the per-page line budget, draws each
 * page's header and footer, and breaks pages; header() must run before the first y().
 */
#include "print/exhibindex.h"

#include "data/classkeys.h"
#include "platform/printing/canvas.h"
#include "platform/xbase/table.h"

#include <algorithm>
#include <optional>

namespace print {

namespace {

// The only characters wrapText may cut a line after.
bool isSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Strips trailing whitespace only; the leading blanks stay, which wrapText relies on when it trims
// the two ends at different steps.
QString rightTrimmed(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QString leftTrimmed(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return text.mid(n);
}

// Positions in 1/300 inch of the printable area.
constexpr double kLeft = 450;        // 1½ inch
constexpr double kRightGap = 150;    // ½ inch
constexpr double kTop = 150;         // ½ inch
constexpr double kDatesDrop = 75;    // ¼ inch
constexpr double kTitleDrop = 112.5; // ⅜ inch
constexpr double kNameGap = 37.5;    // ⅛ inch
constexpr double kIndent = 150;      // ½ inch
constexpr double kFooterRise = 150;  // ½ inch

// Line bookkeeping for the index body: the line count restarts at 1 on each page, and the page's
// budget shrinks for the dates and title lines drawn above the body.
class IndexPages
{
public:
    IndexPages(Canvas& canvas, const QString& club, const QString& dates, const ExhibitorIndexOptions& options)
        : m_canvas(canvas), m_club(club), m_dates(dates), m_options(options)
    {
        m_canvas.setFont(PrintFont::arial(9));
        // Leading is the 9-point text height scaled by 13/9; a text height of 36 gives 52 units
        // per line.
        m_lineHeight = m_canvas.textHeight() * 13 / 9;
        // Five lines of the page are held back from the body; a page height of 3000 at 52 per line
        // gives int(57.7) - 5 = 52 lines.
        m_linesPerPage = int(m_canvas.pageHeight() / m_lineHeight) - 5;
    }

    double right() const { return m_canvas.pageWidth() - kRightGap; }
    double lineHeight() const { return m_lineHeight; }
    double y() const { return m_bodyTop + (m_line - 1) * m_lineHeight; }
    int line() const { return m_line; }
    void advance() { ++m_line; }
    // Leaves a two-line margin; with 49 lines available, the break comes once the line reaches 47.
    bool nearlyFull() const { return m_line + 2 >= m_available; }

    // The dates line costs one line of the budget and the page-1 title costs two; height keeps the
    // height of the last text drawn, so the body starts half a line under it.
    void header()
    {
        m_available = m_linesPerPage;
        double y = kTop;
        double height = centred(y, PrintFont::arial(12, true), m_club);
        if (m_options.showDates) {
            y += kDatesDrop;
            height = centred(y, PrintFont::arial(10, true), m_dates);
            m_available -= 1;
        }
        if (m_canvas.pageNumber() == 1) {
            y += kTitleDrop;
            height = centred(y, PrintFont::arial(14, true), QStringLiteral("Exhibitors Index"));
            m_available -= 2;
        }
        m_bodyTop = y + height + m_lineHeight / 2;
        m_line = 1;
    }

    // Leaves the canvas in 7-point type, so any caller that prints after a page break must set its
    // font again.
    void footer()
    {
        m_canvas.setFont(PrintFont::arial(7));
        const QString text = QStringLiteral("Page %1").arg(m_canvas.pageNumber());
        m_canvas.textOut(centredX(m_canvas, 0, m_canvas.pageWidth(), text), m_canvas.pageHeight() - kFooterRise, text);
    }

    // The footer goes out before newPage so that it carries the number of the page being finished.
    void breakPageIfNearlyFull()
    {
        if (!nearlyFull())
            return;
        footer();
        m_canvas.newPage();
        header();
    }

private:
    // Returns the height of the font just set, which header() uses to place the body.
    double centred(double y, const PrintFont& font, const QString& text)
    {
        m_canvas.setFont(font);
        m_canvas.textOut(centredX(m_canvas, 0, m_canvas.pageWidth(), text), y, text);
        return m_canvas.textHeight();
    }

    Canvas& m_canvas;
    QString m_club;
    QString m_dates;
    ExhibitorIndexOptions m_options;
    // These are only initial values; the constructor replaces the line height and lines per page,
    // and header() replaces the rest.
    double m_lineHeight = 50;
    int m_linesPerPage = 50;
    int m_available = 50;
    double m_bodyTop = kTop;
    int m_line = 1;
};

} // namespace

QString exhibitorDatesText(const QDate& firstDate, int numDays)
{
    // A day count of zero or below falls to the one-day form.
    if (numDays <= 1)
        return data::WeekdayName(firstDate) + QStringLiteral("  -  ") + data::LongDateText(firstDate);
    if (numDays == 2)
        return data::LongDateText(firstDate) + QStringLiteral("  &  ") + data::LongDateText(firstDate.addDays(1));
    // The last date is firstDate plus numDays - 1, so three days from June 4 end on June 6.
    return data::LongDateText(firstDate) + QStringLiteral("  to  ") + data::LongDateText(firstDate.addDays(numDays - 1));
}

QString exhibitorAddressText(const QString& address, const QString& city, const QString& state, const QString& zip)
{
    return address.trimmed() + QStringLiteral("   ") + city.trimmed() + QStringLiteral(", ") + state.trimmed() +
           QStringLiteral("  ") + zip.trimmed();
}

// Each pass emits one line and leaves the remainder left-trimmed; only the first line uses
// firstWidth.
QStringList wrapText(const QString& text, double firstWidth, double restWidth,
                     const std::function<double(const QString&)>& measure)
{
    QStringList lines;
    QString rest = rightTrimmed(text);
    double width = firstWidth;
    while (!rest.isEmpty()) {
        // A remainder that fits whole becomes the last line.
        if (measure(rest) <= width) {
            lines << rest;
            break;
        }
        // The growth stops at the first prefix that is too wide; the at-least-one floor keeps the
        // loop moving even when a single character is wider than the width.
        qsizetype fit = 0;   // the longest beginning that fits, at least one character
        while (fit < rest.size() && measure(rest.left(fit + 1)) <= width)
            ++fit;
        fit = std::max<qsizetype>(fit, 1);
        // A blank right after what fits is a cut there too.
        qsizetype cut = fit < rest.size() && rest.at(fit) == QLatin1Char(' ') ? fit : -1;
        // Searches back from the last fitting character, so the latest separator wins; in "Main
        // St, Springfield" with "Main St, Spr" fitting, the blank at index 8 is found before the
        // comma, and the line is "Main St,".
        for (qsizetype i = fit - 1; cut < 0 && i >= 0; --i)
            if (isSeparator(rest.at(i))) {
                cut = i;
                break;
            }
        qsizetype next = fit;
        QString line = rest.left(fit);
        if (cut >= 0) {
            // A blank cut is dropped from the line, while a comma, hyphen or period stays at its
            // end.
            line = rest.left(rest.at(cut) == QLatin1Char(' ') ? cut : cut + 1);
            next = cut + 1;
            // Skips one more separator after the cut; a comma cut followed by a blank does not
            // start the next line with that blank.
            if (next < rest.size() && isSeparator(rest.at(next)))
                ++next;
        }
        line = rightTrimmed(line);
        // A line that trims to nothing is not kept.
        if (!line.isEmpty())
            lines << line;
        rest = leftTrimmed(rest.mid(next));
        width = restWidth;
    }
    return lines;
}

QList<ExhibitorGroup> exhibitorGroups(const xbase::Table& entries, const xbase::Table& members)
{
    QList<ExhibitorGroup> groups;
    // Left empty when Members is closed, and then every group takes the entry's own address.
    std::optional<xbase::ScanCursor> member;
    if (members.isOpen()) {
        member.emplace(members.scan());
        member->setCurrentTag(QStringLiteral("MEMID"));
        member->setShowDeleted(false);
    }
    xbase::ScanCursor e = entries.scan();
    e.setCurrentTag(QStringLiteral("NAME"));
    e.setShowDeleted(false);
    for (e.first(); !e.eof(); e.next()) {
        // The first five characters of mem_dog_id are the member number that groups are compared
        // on.
        const QString number = e.text("mem_dog_id").left(5);
        // Only a change from the previous entry's number starts a group, so entries of one member
        // that are not adjacent in NAME order form separate groups.
        if (groups.isEmpty() || groups.last().memberNumber != number) {
            ExhibitorGroup g;
            g.owner = rightTrimmed(e.text("last")) + QStringLiteral(", ") + rightTrimmed(e.text("first"));
            g.memberNumber = number;
            // A member typed in by hand is not in AGX's table yet: the entry holds the address.
            if (member && member->seek(number))
                g.address = exhibitorAddressText(member->text("address"), member->text("city"), member->text("state"),
                                                 member->text("zip"));
            else
                g.address = exhibitorAddressText(e.text("address"), e.text("city"), e.text("state"), e.text("zip"));
            groups << g;
        }
        // Every entry, the group's first included, adds its trimmed armband.
        groups.last().armbands << e.trimmed("armband");
    }
    return groups;
}

void drawExhibitorIndex(Canvas& canvas, const QList<ExhibitorGroup>& groups, const QString& clubName,
                        const QString& datesText, const ExhibitorIndexOptions& options)
{
    IndexPages pages(canvas, clubName, datesText, options);
    pages.header();
    QString previousLetter;
    for (const ExhibitorGroup& g : groups) {
        // A stopped job returns at once, with no footer on the last page.
        if (!canvas.keepGoing())
            return;
        // The break check comes before the letter heading, so a heading is never printed on a
        // nearly full page.
        pages.breakPageIfNearlyFull();
        const QString letter = g.owner.left(1).toUpper();
        if (letter != previousLetter) {
            canvas.setFont(PrintFont::arial(9, true));
            const QString heading = QStringLiteral("-- ") + letter + QStringLiteral(" --");
            canvas.textOut(centredX(canvas, 0, canvas.pageWidth(), heading), pages.y(), heading);
            pages.advance();
            previousLetter = letter;
        }
        canvas.setFont(PrintFont::arial(9, options.boldNames));
        canvas.textOut(kLeft, pages.y(), g.owner);
        // Measured in the owner's font, bold or not, so the address starts kNameGap past the end
        // of the name.
        const double textX = kLeft + canvas.textWidth(g.owner) + kNameGap;
        const QString text = options.armbands ? g.address + QStringLiteral("     ") + g.entriesText() : g.address;
        // The 8-point font must be set before wrapText, because the measure lambda measures with
        // whatever font the canvas currently holds.
        canvas.setFont(PrintFont::arial(8));
        // The first line fills the room right of the name; the later lines start kIndent in from
        // kLeft.
        const QStringList lines = wrapText(text, pages.right() - textX, pages.right() - kLeft - kIndent,
                                           [&](const QString& t) { return canvas.textWidth(t); });
        for (qsizetype i = 0; i < lines.size(); ++i) {
            double x = textX;
            if (i > 0) {
                pages.advance();
                pages.breakPageIfNearlyFull();
                // A page break prints the footer and header in other fonts, so 8-point type is set
                // again before each continuation line.
                canvas.setFont(PrintFont::arial(8));
                x = kLeft + kIndent;
            }
            canvas.textOut(x, pages.y(), lines[i]);
        }
        pages.advance();
    }
    // Closes the last page, which the loop never finishes.
    pages.footer();
}

} // namespace print
