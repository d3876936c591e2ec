/*
 * Lays out the scribe sheets: two columns per landscape page, one sheet for each Scribe row. The
 * header shows class, round, date, category, armband, level, jump height, handicap, dog and
 * handler, with a scoring form below. formFor picks the form from the first letters of the class
 * name. drawScribeForm draws the form through FormPen, which places text, boxes and rules in
 * millimetres from the form area's corner and keeps a running y. drawCommon draws first and leaves
 * y below its boxes; each form's drawer then continues downward. scribeSheetData supplies Scribe's
 * rows in record order.
 */
#include "print/scribesheet.h"

#include "platform/printing/tablesources.h"
#include "platform/xbase/table.h"

#include <algorithm>

namespace print {

ScribeForm formFor(const QString& classname)
{
    // The test ignores case. "C", "F" and "W" decide on one letter; "J" and "S" need a second
    // letter, and "JU" and "ST" both draw the Standard form. Any other start gives None, and the
    // sheet then has no form.
    const QString name = classname.toUpper();
    // A missing letter becomes QChar(), which matches none of the tested letters, so an empty name
    // or a lone "J" or "S" gives None.
    const QChar first = name.isEmpty() ? QChar() : name.at(0);
    const QChar second = name.size() > 1 ? name.at(1) : QChar();
    if (first == QLatin1Char('C'))
        return ScribeForm::Colors;
    if (first == QLatin1Char('F'))
        return ScribeForm::FullHouse;
    if (first == QLatin1Char('W'))
        return ScribeForm::Wildcard;
    if (first == QLatin1Char('J') && second == QLatin1Char('A'))
        return ScribeForm::Jackpot;
    if (first == QLatin1Char('J') && second == QLatin1Char('U'))
        return ScribeForm::Standard;
    if (first == QLatin1Char('S') && second == QLatin1Char('N'))
        return ScribeForm::Snooker;
    if (first == QLatin1Char('S') && second == QLatin1Char('T'))
        return ScribeForm::Standard;
    return ScribeForm::None;
}

namespace {

// Letter landscape less the margins.
constexpr double kPrintableHeight = 215.9 - 2 * 11.43;
// Each sheet's width. The layout places the second column at 134.62 mm.
constexpr double kColumnWidth = 127;
// The column footer's height; the detail band takes the printable height less this.
constexpr double kFooterHeight = 6;
// The forms keep clear of the right margin in the second column.
constexpr double kFormWidth = 119;
// The form's top, converted from inches: 1.2187 × 25.4 ≈ 30.96 mm, below the handler line.
constexpr double kFormTop = 1.2187 * 25.4;

constexpr double kLabelWidth = 50;    // the scoring lines' captions
constexpr double kTallyLeft = 51;     // where the scribe ticks or writes
constexpr double kTallyWidth = 34;
constexpr double kOpLeft = 86;        // "X 5 =", "+", "="
constexpr double kOpWidth = 13;
constexpr double kResultLeft = 100;   // the line's result
// Each score line advances 7 mm, while its boxes are 6 mm tall, leaving 1 mm between lines.
constexpr double kRow = 7;

// A form drawn top-down in millimetres from its area's corner.
class FormPen
{
public:
    // The pen keeps a reference to the canvas, so it must not outlive it.
    FormPen(Canvas& canvas, const QRectF& area) : m_c(canvas), m_area(area) {}

    // y is the running top in millimetres. line, scoreLine, timeLine, table and gap advance it;
    // text, box and rule draw at a top they are given and leave it unchanged.
    double y = 0;

    void text(double x, double top, double width, double height, const QString& text, const PrintFont& font,
              int align = Qt::AlignLeft)
    {
        m_c.setFont(font);
        m_c.textInBox(rect(x, top, width, height), align | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    void box(double x, double top, double width, double height, double pen = 2)
    {
        m_c.rectangle(rect(x, top, width, height), pen);
    }
    void rule(double x, double top, double width, double pen = 1)
    {
        // A rule is a zero-height rectangle, so only its top edge is drawn, as a line.
        const QRectF r = rect(x, top, width, 0);
        m_c.line(r.left(), r.top(), r.right(), r.top(), pen);
    }

    // A caption across the form.
    void line(const QString& caption, double points = 8, bool bold = false, double height = 4.5)
    {
        text(0, y, kFormWidth, height, caption, PrintFont::arial(points, bold));
        y += height;
    }
    // Two captions on one line.
    void line(const QString& left, const QString& right, double rightAt, double points = 8)
    {
        text(0, y, rightAt, 4.5, left, PrintFont::arial(points));
        text(rightAt, y, kFormWidth - rightAt, 4.5, right, PrintFont::arial(points));
        y += 4.5;
    }
    // "Bar Down - 1 hand open" [ tally ] "X 5 =" [ result ]
    void scoreLine(const QString& caption, const QString& op, bool tally = true)
    {
        text(0, y, kLabelWidth, kRow - 1, caption, PrintFont::arial(9));
        // Without a tally the line has a caption, operator and result only, as used for totals
        // worked out from the lines above.
        if (tally)
            box(kTallyLeft, y, kTallyWidth, kRow - 1, 1);
        text(kOpLeft, y, kOpWidth, kRow - 1, op, PrintFont::arial(9, true), Qt::AlignRight);
        // The result box runs from 100 mm to the form's right edge at 119 mm, so it is 19 mm wide.
        box(kResultLeft, y, kFormWidth - kResultLeft, kRow - 1);
        y += kRow;
    }
    // A time written as seconds: [ box ] ":" "00", then the line's sign and result when given.
    void timeLine(const QString& caption, const QString& op = {})
    {
        text(0, y, kLabelWidth, kRow - 1, caption, PrintFont::arial(9));
        // An 18 mm box takes the whole seconds; the printed ":00" follows, since fractions are
        // dropped for scoring.
        box(kTallyLeft, y, 18, kRow - 1, 1);
        text(kTallyLeft + 18, y, 4, kRow - 1, QStringLiteral(":"), PrintFont::arial(10, true), Qt::AlignHCenter);
        text(kTallyLeft + 22, y, 8, kRow - 1, QStringLiteral("00"), PrintFont::arial(10, true));
        if (!op.isEmpty()) {
            text(kOpLeft, y, kOpWidth, kRow - 1, op, PrintFont::arial(9, true), Qt::AlignRight);
            box(kResultLeft, y, kFormWidth - kResultLeft, kRow - 1);
        }
        y += kRow;
    }
    // A ruled table: a header row, then rows; widths in millimetres from x.
    // A header row taller than the rest wraps its captions.
    void table(double x, const QList<double>& widths, const QList<QStringList>& rows, double headerHeight = 4.2)
    {
        constexpr double rowHeight = 4.2;
        // The table's top is kept so that the outer box and the column separators can span every
        // row once y has moved past them.
        const double top = y;
        double width = 0;
        for (double w : widths)
            width += w;
        for (int r = 0; r < rows.size(); ++r) {
            const double height = r == 0 ? headerHeight : rowHeight;
            double left = x;
            // Cells are drawn only where both a width and a value exist; a short row leaves its
            // remaining cells empty.
            for (int col = 0; col < widths.size() && col < rows[r].size(); ++col) {
                // The header row and the first column are bold.
                const bool caption = r == 0 || col == 0;
                m_c.setFont(PrintFont::arial(7, caption));
                const int wrap = r == 0 && headerHeight > rowHeight ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
                // Each cell is inset 0.5 mm on both sides (width less 1 mm), so its text does not
                // touch the ruled lines.
                m_c.textInBox(rect(left + 0.5, y, widths[col] - 1, height),
                              (col == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter | wrap, rows[r][col]);
                left += widths[col];
            }
            // A rule is drawn above each row. The one under the header, above row 1, is drawn at
            // weight 2.
            rule(x, y, width, r == 1 ? 2 : 1);
            y += height;
        }
        // After the rows come a closing rule, then the outer box, then separators after every
        // column but the last, whose right edge the box draws.
        rule(x, y, width);
        box(x, top, width, y - top, 2);
        double left = x;
        for (int col = 0; col + 1 < widths.size(); ++col) {
            left += widths[col];
            const QRectF r = rect(left, top, 0, y - top);
            m_c.line(r.left(), r.top(), r.left(), r.bottom(), 1);
        }
    }

    void gap(double mm) { y += mm; }

private:
    QRectF rect(double x, double top, double width, double height) const
    {
        // Millimetres are converted to print units and offset from the area's corner, so a form
        // draws the same in either column.
        return QRectF(m_area.x() + PrintUnits::fromMillimetres(x), m_area.y() + PrintUnits::fromMillimetres(top),
                      PrintUnits::fromMillimetres(width), PrintUnits::fromMillimetres(height));
    }

    Canvas& m_c;
    QRectF m_area;
};

// What every form has: the outcome box and the run time.
void drawCommon(FormPen& p)
{
    // The outcome box runs from 74 mm to the form's edge, 45 mm wide; its two choice columns are
    // 22.5 mm each.
    const double boxLeft = 74;
    const double boxWidth = kFormWidth - boxLeft;
    p.box(boxLeft, 0, boxWidth, 23);
    p.text(boxLeft, 0.5, boxWidth, 4.5, QStringLiteral("Table -  Circle One"), PrintFont::arial(9, true),
           Qt::AlignHCenter);
    const double half = boxWidth / 2;
    const PrintFont choice = PrintFont::arial(9, true);
    p.text(boxLeft, 5, half, 4.5, QStringLiteral("Q"), PrintFont::arial(12, true), Qt::AlignHCenter);
    p.text(boxLeft + half, 5, half, 4.5, QStringLiteral("NQ"), PrintFont::arial(12, true), Qt::AlignHCenter);
    p.text(boxLeft, 10, half, 4, QStringLiteral("No Time (NT)"), PrintFont::arial(8), Qt::AlignHCenter);
    p.text(boxLeft + half, 10, half, 4, QStringLiteral("Absent  (ABS)"), PrintFont::arial(8), Qt::AlignHCenter);
    p.text(boxLeft, 14, half, 4, QStringLiteral("Excused"), PrintFont::arial(8), Qt::AlignHCenter);
    p.text(boxLeft + half, 14, half, 4, QStringLiteral("FEO"), choice, Qt::AlignHCenter);
    p.text(boxLeft, 18.5, boxWidth, 4, QStringLiteral("file AGX Report"), PrintFont::arial(7), Qt::AlignHCenter);

    p.text(0, 0, 70, 4.5, QStringLiteral("Run Time (1 / 100ths)"), PrintFont::arial(9, true));
    // Three 18 mm boxes at 22 mm steps, with a ":" in each of the two 4 mm gaps between them.
    for (int i = 0; i < 3; ++i) {
        p.box(i * 22, 5, 18, 7);
        if (i < 2)
            p.text(i * 22 + 18, 5, 4, 7, QStringLiteral(":"), PrintFont::arial(12, true), Qt::AlignHCenter);
    }
    p.text(0, 13, 70, 4, QStringLiteral("Convert run time into seconds"), PrintFont::arial(8));
    p.box(0, 17.5, 26, 6);
    p.text(26, 17.5, 4, 6, QStringLiteral(":"), PrintFont::arial(12, true), Qt::AlignHCenter);
    p.box(30, 17.5, 14, 6);
    // Forms continue at 26 mm, below the 23 mm outcome box and the seconds boxes, which end at
    // 23.5 mm.
    p.y = 26;
}

const QStringList kLevelColumns{QStringLiteral("Faults Allowed"), QStringLiteral("Level 1"), QStringLiteral("Level 2"),
                                QStringLiteral("Level 3"), QStringLiteral("Level 4 & 5"), QStringLiteral("Level C")};

// A row of the faults table: the caption and one digit per level column (blanks skipped).
QStringList allowed(const QString& caption, const char* values)
{
    // Each non-blank character becomes one cell: "11110" gives 1, 1, 1, 1, 0 under Level 1 to
    // Level C. Only single digits fit this way.
    QStringList row{caption};
    for (const char* v = values; *v; ++v)
        if (*v != ' ')
            row << QString(QLatin1Char(*v));
    return row;
}

// The fault forms: Standard (and Jumpers), Colors, Wildcard.
void drawFaultForm(FormPen& p, ScribeForm form)
{
    p.scoreLine(QStringLiteral("Bar Down - 1 hand open"), QStringLiteral("X 5 ="));
    p.scoreLine(QStringLiteral("Off Course - 1 hand closed"), QStringLiteral("X 5 ="));
    p.scoreLine(QStringLiteral("Other Faults - 2 hands open"), QStringLiteral("X 5 ="));
    p.scoreLine(QStringLiteral("Major Fault - arms crossing"), QStringLiteral("X 15 ="));
    // Wildcard adds its level lines between the fault lines and the totals, so every line below
    // moves down by their height.
    if (form == ScribeForm::Wildcard) {
        const PrintFont f = PrintFont::arial(8, true);
        p.text(0, p.y, 40, 4.5, QStringLiteral("**  Levels 1 & 2:  "), f);
        p.text(40, p.y, 40, 4.5, QStringLiteral("1      1     2"), f);
        p.y += 4.5;
        p.text(0, p.y, 40, 4.5, QStringLiteral("**  Levels 345C:"), f);
        p.text(40, p.y, 40, 4.5, QStringLiteral("1      2      2"), f);
        p.y += 4.5;
        p.line(QStringLiteral("** MUST have WILDCARDS for the respective level **"), 8, true);
        p.gap(1);
    }
    p.scoreLine(QStringLiteral("Course Fault Totals"), QStringLiteral("+"), false);
    p.timeLine(QStringLiteral("SCT (no fraction)"));
    p.timeLine(QStringLiteral("Time Fault Totals"), QStringLiteral("+"));
    p.scoreLine(QStringLiteral("Total Faults"), QStringLiteral("="), false);
    p.gap(1);
    p.line(QStringLiteral("Must be within SCT & Fault Limits  /  Time Fractions are dropped for scoring"));
    if (form == ScribeForm::Colors)
        p.line(QStringLiteral("NO DOG IS ALLOWED A BAR DOWN IN COLORS"), 8, true);
    p.line(QStringLiteral("Levels 1 - 4: Maximum faults = 10            Level 5 : Maximum faults = 5"));
    p.gap(1);
    // Colors allows no bar down at any level. Standard allows off course at one more level than
    // Colors and Wildcard ("11100" against "11000").
    const char* bars = form == ScribeForm::Colors ? "00000" : "11110";
    const char* course = form == ScribeForm::Standard ? "11100" : "11000";
    // The widths add up to 118 mm, within the 119 mm form.
    p.table(0, {30, 17, 17, 17, 20, 17},
            {kLevelColumns, allowed(QStringLiteral("Bar Down"), bars), allowed(QStringLiteral("Off Course"), course),
             allowed(QStringLiteral("Other Faults"), "11110"), allowed(QStringLiteral("Over Time"), "55550")});
    p.gap(1);
    p.line(QStringLiteral("Level C: NO FAULTS ALLOWED - SCORE MUST BE ZERO TO QUALIFY"), 8, true);
    if (form == ScribeForm::Wildcard)
        p.line(QStringLiteral("Handicapped - Table minus 5 seconds"));
    else
        p.line(QStringLiteral("Handicapped - Table minus 5 sec if under 150 yds"),
               QStringLiteral("or  minus 10 sec if over 150 yds"), 66);
}

// Two tables side by side: Regular/Veterans and Enthusiast & Specialist.
void pointTables(FormPen& p, const QStringList& header, const QList<QStringList>& regular,
                 const QList<QStringList>& lower, const QList<double>& widths, double headerHeight = 4.2)
{
    // Both tables share these widths; the second starts 3 mm to the right of the first.
    double width = 0;
    for (double w : widths)
        width += w;
    const double top = p.y;
    p.text(0, top, width, 4.5, QStringLiteral("Regular/Veterans Points"), PrintFont::arial(8, true), Qt::AlignHCenter);
    p.text(width + 3, top, width, 4.5, QStringLiteral("Enthusiast & Specialist Points"), PrintFont::arial(8, true),
           Qt::AlignHCenter);
    // Both tables start at the same y under their titles, and y then moves to 1 mm below whichever
    // table ends lower.
    p.y = top + 4.5;
    p.table(0, widths, QList<QStringList>{header} + regular, headerHeight);
    const double bottom = p.y;
    p.y = top + 4.5;
    p.table(width + 3, widths, QList<QStringList>{header} + lower, headerHeight);
    p.y = std::max(bottom, p.y) + 1;
}

QList<QStringList> levelRows(const QStringList& levelNames, const QList<QStringList>& values)
{
    QList<QStringList> rows;
    // Names and values are paired up to the shorter of the two lists, so extra entries on either
    // side are dropped.
    for (int i = 0; i < levelNames.size() && i < values.size(); ++i)
        rows << (QStringList{levelNames[i]} + values[i]);
    return rows;
}

const QStringList kPointLevels{QStringLiteral("Level 1"), QStringLiteral("Level 2"), QStringLiteral("Level 3"),
                               QStringLiteral("Level 4, 5 & C")};

void drawSnooker(FormPen& p)
{
    const PrintFont f = PrintFont::arial(9);
    // Three identical opening lines, each with a 14 mm box for the colour the scribe writes and a
    // result box.
    for (int i = 0; i < 3; ++i) {
        p.text(0, p.y, 70, kRow - 1, QStringLiteral("Opening sequence:  \"red\" =  1  point /  \"color\" ="), f);
        p.box(70, p.y, 14, kRow - 1, 1);
        p.text(kOpLeft, p.y, kOpWidth, kRow - 1, QStringLiteral("="), PrintFont::arial(9, true), Qt::AlignRight);
        p.box(kResultLeft, p.y, kFormWidth - kResultLeft, kRow - 1);
        p.y += kRow;
    }
    p.line(QStringLiteral("Closing sequence (top number = obstacle points  bottom number = end obstacle point total)"), 7);
    const QStringList points{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
    const QStringList totals{QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("9"),
                             QStringLiteral("14"), QStringLiteral("20"), QStringLiteral("27")};
    // The closing numbers sit in 13 mm steps from 4 mm: obstacle points on top, running totals 5
    // mm below.
    for (int i = 0; i < points.size(); ++i) {
        p.text(4 + i * 13, p.y, 10, 5, points[i], PrintFont::arial(11, true), Qt::AlignHCenter);
        p.text(4 + i * 13, p.y + 5, 10, 5, totals[i], PrintFont::arial(9), Qt::AlignHCenter);
    }
    p.text(kOpLeft, p.y + 2, kOpWidth, kRow - 1, QStringLiteral("="), PrintFont::arial(9, true), Qt::AlignRight);
    p.box(kResultLeft, p.y + 2, kFormWidth - kResultLeft, kRow - 1);
    // The two 5 mm number rows plus 1 mm of space.
    p.y += 11;
    p.scoreLine(QStringLiteral("Total Points"), QStringLiteral("="), false);
    p.text(0, p.y, 16, 4.5, QStringLiteral("SCRIBE:"), PrintFont::arial(8, true));
    p.text(16, p.y, kFormWidth - 16, 4.5,
           QStringLiteral("Opening - circle each \"red\" 1 as is called by Judge, write in the color as called by Judge."),
           PrintFont::arial(6.5));
    p.y += 4.5;
    p.text(16, p.y, kFormWidth - 16, 4.5, QStringLiteral("Closing - circle each \"color\" number as called by Judge."),
           PrintFont::arial(6.5));
    p.y += 5;
    p.line(QStringLiteral("Must have respective Level Points (including three red jumps) to Qualify"), 8, true);
    p.line(QStringLiteral("Time Fractions are dropped for scoring"));
    p.gap(1);
    const QStringList header{QStringLiteral("Level"), QStringLiteral("Total Points to Qualify")};
    // The widths add up to 58 mm, so the second table spans 61 to 119 mm, the form's full width.
    pointTables(p, header,
                levelRows(kPointLevels, {{QStringLiteral("26")}, {QStringLiteral("28")}, {QStringLiteral("30")},
                                         {QStringLiteral("32")}}),
                levelRows(kPointLevels, {{QStringLiteral("24")}, {QStringLiteral("26")}, {QStringLiteral("28")},
                                         {QStringLiteral("30")}}),
                {22, 36});
    p.line(QStringLiteral("Handicapped - Scribe & Timer add 5 sec to game time / Table minus 5 sec"));
}

void pointLines(FormPen& p, const QList<int>& points)
{
    for (int n : points)
        p.scoreLine(n == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(n),
                    QStringLiteral("X  %1 =").arg(n));
}

void drawJackpot(FormPen& p)
{
    p.line(QStringLiteral("Enter Points: 1 3 3 1 5 5 1 3 3"), 9, true, 6);
    pointLines(p, {1, 3, 5, 7});
    p.scoreLine(QStringLiteral("Opening Point Total"), QStringLiteral("+"), false);
    p.scoreLine(QStringLiteral("Gamble Points (write numbers)"), QStringLiteral("+"));
    p.scoreLine(QStringLiteral("Total Points"), QStringLiteral("="), false);
    p.timeLine(QStringLiteral("SCT (opening + gamble times)"));
    p.line(QStringLiteral("Must be within total game time to Qualify regardless of points (drop fractions for scoring). "),
           7.5, true);
    p.line(QStringLiteral("To Qualify (see point tables below / see total points for non-traditional gambles)"), 7.5);
    p.line(QStringLiteral("Traditional Gamble: Must have opening points for respective level and gamble points."), 7.5);
    p.line(QStringLiteral("Non-Traditional Gamble: Must have total points for the respective level."), 7.5);
    p.gap(1);
    const QStringList levels{QStringLiteral("Level 1"), QStringLiteral("Level 2"), QStringLiteral("Level 3"),
                             QStringLiteral("Level 4, 5, & C")};
    const QStringList header{QStringLiteral("Level"), QStringLiteral("Opening Points"), QStringLiteral("Gamble Points"),
                             QStringLiteral("Total Points to Q")};
    const auto row = [](int open, int gamble, int total) {
        return QStringList{QString::number(open), QString::number(gamble), QString::number(total)};
    };
    // The widths add up to 58 mm, as for the other point tables. The 9 mm header lets its longer
    // captions wrap.
    pointTables(p, header, levelRows(levels, {row(12, 20, 32), row(16, 20, 36), row(20, 20, 40), row(24, 20, 44)}),
                levelRows(levels, {row(10, 20, 30), row(14, 20, 34), row(18, 20, 38), row(22, 20, 42)}),
                {19, 12.5, 12.5, 14}, 9);
    p.line(QStringLiteral("Handicapped - Table minus 5 seconds"));
}

void drawFullHouse(FormPen& p)
{
    p.line(QStringLiteral("Example: 1 3 3 1 5 5 1 3 3"), 9, true, 6);
    pointLines(p, {1, 3, 5});
    p.scoreLine(QStringLiteral("Game Points  "), QStringLiteral("="), false);
    p.timeLine(QStringLiteral("SCT (Total Game Time)"));
    p.timeLine(QStringLiteral("Time Fault Totals"));
    p.scoreLine(QStringLiteral("Time Fault x 1 point each"), QStringLiteral("-"), false);
    p.scoreLine(QStringLiteral("Total Points for Scoring"), QStringLiteral("="), false);
    p.line(QStringLiteral("Must have respective Level Points to Qualify. (See Tables below)"), 8, true);
    p.line(QStringLiteral("Must have AT LEAST:  three - 1 point obstacles,  and  two - 3 point obstacles   and"), 7.5);
    p.line(QStringLiteral("one - 5 point obstacle to Qualify."), 7.5);
    p.line(QStringLiteral("If over total game time, minus 1 point per FULL second over time."), 7.5);
    p.line(QStringLiteral("Time fractions are dropped for scoring."), 7.5);
    p.gap(1);
    const QStringList header{QStringLiteral("Level"), QStringLiteral("Total Points to Qualify")};
    pointTables(p, header,
                levelRows(kPointLevels, {{QStringLiteral("19")}, {QStringLiteral("21")}, {QStringLiteral("23")},
                                         {QStringLiteral("25")}}),
                levelRows(kPointLevels, {{QStringLiteral("17")}, {QStringLiteral("19")}, {QStringLiteral("21")},
                                         {QStringLiteral("23")}}),
                {22, 36});
    p.line(QStringLiteral("Handicapped - Table minus 5 seconds"));
}

QString upper(const ReportContext& c, const char* field)
{
    // Trimming and uppercasing let a padded or lowercase value such as "t " match "T".
    return c.value(QLatin1String(field)).trimmed().toUpper();
}

} // namespace

void drawScribeForm(Canvas& canvas, const QRectF& area, ScribeForm form)
{
    // None draws nothing, not even the common outcome and run-time boxes.
    if (form == ScribeForm::None)
        return;
    FormPen p(canvas, area);
    drawCommon(p);
    switch (form) {
    case ScribeForm::Standard:
    case ScribeForm::Colors:
    case ScribeForm::Wildcard: drawFaultForm(p, form); break;
    case ScribeForm::Snooker: drawSnooker(p); break;
    case ScribeForm::Jackpot: drawJackpot(p); break;
    case ScribeForm::FullHouse: drawFullHouse(p); break;
    case ScribeForm::None: break;
    }
}

ReportLayout scribeSheetLayout()
{
    ReportLayout layout;
    layout.name = QStringLiteral("Scribe Sheets");
    // The margins are 12.7 mm at the sides and 11.43 mm at the top and bottom, and
    // kPrintableHeight assumes this 11.43 mm.
    layout.orientation = QPageLayout::Landscape;
    layout.margins = QMarginsF(12.7, 11.43, 12.7, 11.43);
    layout.columnLefts = {0, 134.62};
    layout.columnWidth = kColumnWidth;

    ReportBand& d = layout.detail;
    // 215.9 − 22.86 − 6 = 187.04 mm of sheet per column.
    d.height = kPrintableHeight - kFooterHeight;
    // Line 1: class, run, date.
    d.add(ReportElement::field({0, 0, 44, 6}, QStringLiteral("CLASSNAME"), PrintFont::arial(12, true)));
    d.add(ReportElement::label({46, 0.5, 14, 5.5}, QStringLiteral("Round"), PrintFont::arial(10, true)));
    d.add(ReportElement::field({60, 0, 8, 6}, QStringLiteral("ROUND"), PrintFont::arial(12, true)));
    d.add(ReportElement::field({82, 0.5, 37, 5.5}, QStringLiteral("DAYDATE"), PrintFont::arial(10, true),
                               Qt::AlignRight));
    // Line 2: the category words, the dog's one ringed.
    const struct
    {
        const char* word;
        const char* code;
        double left;
    } categories[] = {{"Regular", "R", 2}, {"Veteran", "V", 30}, {"Enthusiast", "T", 58}, {"Specialist", "S", 88}};
    for (const auto& cat : categories) {
        d.add(ReportElement::label({cat.left, 7.5, 24, 5}, QString::fromLatin1(cat.word), PrintFont::arial(10),
                                   Qt::AlignHCenter));
        ReportElement ring = ReportElement::ellipse({cat.left - 1, 7, 26, 6}, 3);
        const QString code = QString::fromLatin1(cat.code);
        // The code is captured by value, since the element is evaluated for each row long after
        // this loop.
        ring.visible = [code](const ReportContext& c) { return upper(c, "HTCAT") == code; };
        d.add(ring);
    }
    // Line 3: armband, level, height, handicap.
    d.add(ReportElement::label({0, 14.5, 17, 5.5}, QStringLiteral("Armband: "), PrintFont::arial(10)));
    d.add(ReportElement::field({17, 14.5, 26, 5.5}, QStringLiteral("FULLARM"), PrintFont::arial(10, true)));
    d.add(ReportElement::label({44, 14.5, 12, 5.5}, QStringLiteral("Level: "), PrintFont::arial(10)));
    d.add(ReportElement::field({56, 14, 7, 6}, QStringLiteral("LEVEL"), PrintFont::arial(11, true)));
    d.add(ReportElement::label({64, 14.5, 16, 5.5}, QStringLiteral("Jump Ht: "), PrintFont::arial(10)));
    d.add(ReportElement::field({80, 14, 8, 6}, QStringLiteral("JUMP_HT"), PrintFont::arial(11, true)));
    // The handicap word and its ring appear only when HANDICAP reads "T".
    const auto handicap = [](const ReportContext& c) { return upper(c, "HANDICAP") == QLatin1String("T"); };
    ReportElement handicapWord =
        ReportElement::label({93, 14.5, 24, 5.5}, QStringLiteral("HANDICAP"), PrintFont::arial(10, true), Qt::AlignHCenter);
    handicapWord.visible = handicap;
    d.add(handicapWord);
    ReportElement handicapRing = ReportElement::ellipse({91, 13.8, 28, 7}, 3);
    handicapRing.visible = handicap;
    d.add(handicapRing);
    // Lines 4 and 5: the dog and its handler.
    d.add(ReportElement::label({0, 22, 25, 5}, QStringLiteral("Dog's Call Name:"), PrintFont::arial(8)));
    d.add(ReportElement::field({25, 21.5, 40, 5.5}, QStringLiteral("CALL_NAME"), PrintFont::arial(11, true)));
    d.add(ReportElement::label({66, 22, 10, 5}, QStringLiteral("Breed:"), PrintFont::arial(8)));
    d.add(ReportElement::field({76, 22, 43, 5}, QStringLiteral("BREED"), PrintFont::arial(9, true)));
    d.add(ReportElement::label({0, 27, 22, 4}, QStringLiteral("Handler/Owner"), PrintFont::arial(8)));
    d.add(ReportElement::field({22, 27, 70, 4}, QStringLiteral("HANDLER"), PrintFont::arial(8)));
    // The form of the sheet's class.
    d.add(ReportElement::custom({0, kFormTop, kFormWidth, d.height - kFormTop},
                                [](Canvas& canvas, const QRectF& area, const ReportContext& c) {
                                    drawScribeForm(canvas, area, formFor(c.value(QStringLiteral("CLASSNAME"))));
                                }));

    ReportBand& f = layout.columnFooter;
    f.height = kFooterHeight;
    f.add(ReportElement::label({0, 1.5, 80, 4}, QStringLiteral("16\" Veterans get BIG dog time"), PrintFont::arial(8)));
    PrintFont italic = PrintFont::arial(8);
    italic.italic = true;
    f.add(ReportElement::label({80, 1.5, kFormWidth - 80, 4}, QStringLiteral("Effective 01-01-08"), italic,
                               Qt::AlignRight));
    return layout;
}

ReportData scribeSheetData(const xbase::Table& scribe)
{
    // The rows are read through a scan cursor whose tag is cleared, so they come in record order;
    // this code leaves the table's own current tag unchanged.
    xbase::ScanCursor rows = scribe.scan();
    rows.setCurrentTag({});
    return reportDataFromTable(rows);
}

} // namespace print
