/*
 * Lays out the confirmation slip as named fixed-text elements and fills those elements for each
 * entry record. slipLayout creates every element once, using names built by dayName and lineName
 * such as Day2Line3. setSlipTexts finds each element by that name and sets its text and
 * visibility. slipRun hooks setSlipTexts into the label engine's before-print step. SlipSource
 * walks the entries cursor and stays on one record for as many slips as slipsForDog reports, and
 * its piece number picks which slice of each day's class lines the current slip shows.
 */
#include "print/confirmationslips.h"

#include "data/catalogbuild.h"
#include "platform/xbase/table.h"

namespace print {

namespace {

// Positions in 1/96 inch on a slip 736 wide and 331 high.
constexpr int kLeft = 8;
constexpr int kDayColumns[2] = {330, 530};
constexpr int kDayWidth = 195;
constexpr int kDayTops[2] = {40, 128};
constexpr int kHeadingToLines = 13;
constexpr int kClassPitch = 11;

// Builds one fixed-text element whose source is the caption. The slots that setSlipTexts fills
// later pass an empty caption here.
LabelElement text(const QString& name, int left, int top, PrintFont font, const QString& caption = {}, int width = 0,
                  Qt::Alignment align = Qt::AlignLeft)
{
    LabelElement e;
    e.name = name;
    e.kind = LabelElement::FixedText;
    e.source = caption;
    e.left = left;
    e.top = top;
    e.width = width;
    e.font = font;
    e.align = align;
    return e;
}

// Removes only trailing whitespace, such as the padding of fixed-width table fields, and keeps
// leading spaces: "Rex   " becomes "Rex", and an empty string stays empty.
QString trimmedEnd(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString dayName(int day) { return QStringLiteral("Day%1").arg(day); }
QString lineName(int day, int line) { return QStringLiteral("Day%1Line%2").arg(day).arg(line); }

// A name the layout lacks is silently ignored, so setting Balance on a layout built without
// balanceLine does nothing.
void setText(LabelLayout& layout, const QString& name, const QString& value, bool visible = true)
{
    if (LabelElement* e = layout.element(name)) {
        e->source = value;
        e->visible = visible;
    }
}

} // namespace

LabelLayout slipLayout(SlipKind kind, bool balanceLine)
{
    LabelLayout l;
    l.stock = LabelStock::slip();
    const PrintFont small = PrintFont::arial(8);
    // The exhibitor title is centred across the full 736 width; the other kind gets a smaller
    // title at the left margin.
    if (kind == SlipKind::Exhibitor)
        l.add(text(QStringLiteral("Title"), 0, 4, PrintFont::arial(12, true), {}, 736, Qt::AlignHCenter));
    else
        l.add(text(QStringLiteral("Title"), kLeft, 4, PrintFont::arial(10, true)));
    l.add(text(QStringLiteral("CallName"), kLeft, 28, PrintFont::arial(10, true), {}, 310));
    l.add(text(QStringLiteral("BreedId"), kLeft, 44, small, {}, 310));
    l.add(text(QStringLiteral("Handler"), kLeft, 57, small, {}, 310));
    l.add(text(QStringLiteral("ArmbandCaption"), kLeft, 72, small, QStringLiteral("Armband #"), 100));
    l.add(text(QStringLiteral("HeightCaption"), 110, 72, small, QStringLiteral("Jump Height  &  Catagory"), 210));
    l.add(text(QStringLiteral("Armband"), kLeft, 86, PrintFont::arial(12, true), {}, 100));
    l.add(text(QStringLiteral("Height"), 110, 88, PrintFont::arial(10), {}, 210));
    l.add(text(QStringLiteral("OwnerName"), kLeft, 140, PrintFont::arial(9), {}, 310));
    l.add(text(QStringLiteral("OwnerAddress"), kLeft, 154, PrintFont::arial(9), {}, 310));
    l.add(text(QStringLiteral("OwnerCity"), kLeft, 168, PrintFont::arial(9), {}, 310));
    l.add(text(QStringLiteral("ClassesCaption"), 330, 24, PrintFont::arial(10, true), QStringLiteral("Classes Entered:")));
    // All four day blocks are always laid out, each with kSlipLines line slots. Slots with nothing
    // to show get empty text from setSlipTexts.
    for (int day = 1; day <= 4; ++day) {
        // The day picks a cell of a two-by-two grid: day 1 is at 330/40, day 2 at 530/40, day 3 at
        // 330/128 and day 4 at 530/128.
        const int x = kDayColumns[(day - 1) % 2];
        const int top = kDayTops[(day - 1) / 2];
        l.add(text(dayName(day), x, top, PrintFont::arial(8, true), {}, kDayWidth));
        for (int line = 1; line <= kSlipLines; ++line)
            l.add(text(lineName(day, line), x, top + kHeadingToLines + (line - 1) * kClassPitch, PrintFont::arial(7), {},
                       kDayWidth));
    }
    // Exhibitor slips end with the note, closing, secretary and optional balance lines (262 to
    // 308); the other kind has only an email line at 262.
    if (kind == SlipKind::Exhibitor) {
        l.add(text(QStringLiteral("Note"), kLeft, 262, small, {}, 720));
        l.add(text(QStringLiteral("Closing"), kLeft, 278, small, {}, 720));
        l.add(text(QStringLiteral("Secretary"), kLeft, 294, small, {}, 720));
        if (balanceLine)
            l.add(text(QStringLiteral("Balance"), kLeft, 308, PrintFont::arial(8, true), {}, 720));
    } else {
        l.add(text(QStringLiteral("Email"), kLeft, 262, small, {}, 720));
    }
    // A horizontal rule at 322, just inside the slip's 331 height.
    LabelElement rule;
    rule.name = QStringLiteral("Rule");
    rule.kind = LabelElement::Rule;
    rule.top = 322;
    l.add(rule);
    return l;
}

SlipSource::SlipSource(xbase::Cursor& entries, const ConfirmationTrial& trial) : m_entries(entries), m_trial(trial) {}

bool SlipSource::atEnd() const { return m_entries.eof(); }

// At the end of the cursor, or on a deleted record, this counts one piece so that next() simply
// moves on. Otherwise the count is recomputed from the record's classes on every call.
int SlipSource::piecesOfCurrent() const
{
    if (m_entries.eof() || m_entries.isDeleted())
        return 1;
    return slipsForDog(buildClassesEntered(m_entries, m_trial));
}

// Stays on the same record while it has pieces left. With 3 pieces, m_piece goes 0, 1, 2; the next
// call resets it to 0 and advances the cursor.
void SlipSource::next()
{
    if (m_piece + 1 < piecesOfCurrent()) {
        ++m_piece;
        return;
    }
    m_piece = 0;
    m_entries.next();
}

QString SlipSource::field(const QString& name) const { return m_entries.text(name); }

// The expression is looked up as a field name, exactly as field() does.
QString SlipSource::evaluate(const QString& expression) const { return m_entries.text(expression); }

void setSlipTexts(LabelLayout& layout, SlipKind kind, const xbase::RecordView& entry, const ConfirmationTrial& trial,
                  const ConfirmationSettings& settings, int piece, const QString& balance)
{
    const auto f = [&](const char* name) { return trimmedEnd(entry.text(QLatin1String(name))); };
    // Every slip after the dog's first gets " (continued)" appended to its title.
    const QString continued = piece > 0 ? QStringLiteral(" (continued)") : QString();
    // The other kind's title shows the record number zero-padded to five digits, so record 42
    // gives "Record # 00042".
    if (kind == SlipKind::Exhibitor)
        setText(layout, QStringLiteral("Title"), settings.clubName + continued);
    else
        setText(layout, QStringLiteral("Title"),
                QStringLiteral("Record # ") + QStringLiteral("%1").arg(entry.recNo(), 5, 10, QLatin1Char('0')) + continued);
    setText(layout, QStringLiteral("CallName"), f("call_name"));
    setText(layout, QStringLiteral("BreedId"), QStringLiteral(" (") + f("breed") + QStringLiteral(")  ID# ") + f("mem_dog_id"));
    const QString handler = f("handler");
    // The handler line is hidden when the handler field is blank.
    setText(layout, QStringLiteral("Handler"), QStringLiteral("Handler: ") + handler, !handler.trimmed().isEmpty());
    setText(layout, QStringLiteral("Armband"), trimmedEnd(data::FullArmband(entry, data::ArmbandSource::Entries)));
    setText(layout, QStringLiteral("Height"), confirmationHeightText(entry));
    setText(layout, QStringLiteral("OwnerName"), f("first") + QLatin1Char(' ') + f("last"));
    setText(layout, QStringLiteral("OwnerAddress"), f("address"));
    setText(layout, QStringLiteral("OwnerCity"), f("city") + QStringLiteral(", ") + f("state") + QStringLiteral("     ") + f("zip"));

    // Days beyond the length of this list get an empty heading and empty lines.
    const QList<DayClasses> days = buildClassesEntered(entry, trial);
    for (int day = 1; day <= 4; ++day) {
        const bool has = day <= days.size();
        setText(layout, dayName(day), has ? days[day - 1].heading : QString());
        for (int line = 1; line <= kSlipLines; ++line) {
            // The piece selects a slice of each day's lines: with n = kSlipLines, piece 1 shows
            // indexes n to 2n-1. Every slot is rewritten, blank where there is no line, so nothing
            // carries over from the previous slip.
            const qsizetype at = qsizetype(piece) * kSlipLines + line - 1;
            setText(layout, lineName(day, line), has && at < days[day - 1].lines.size() ? days[day - 1].lines[at] : QString());
        }
    }
    if (kind == SlipKind::Exhibitor) {
        // The note appears only when the record's printit flag is true.
        setText(layout, QStringLiteral("Note"),
                entry.toBool(QStringLiteral("printit")) ? QStringLiteral("NOTE: ") + f("notes") : QString());
        setText(layout, QStringLiteral("Closing"), settings.closingLine);
        setText(layout, QStringLiteral("Secretary"), settings.secretaryLine);
        setText(layout, QStringLiteral("Balance"), balance);
    } else {
        setText(layout, QStringLiteral("Email"), f("email"));
    }
}

LabelRun slipRun(SlipSource& source, SlipKind kind, const ConfirmationTrial& trial, const ConfirmationSettings& settings,
                 std::function<bool(const xbase::RecordView&)> accept, SlipBalance balance)
{
    LabelRun run;
    // The source is captured by reference, so it must outlive the run. The kind, trial, settings,
    // filter and balance callback are captured by value.
    run.beforePrint = [&source, kind, trial, settings, accept, balance](LabelLayout& layout) {
        const xbase::Cursor& entry = source.entry();
        // A skipped record still passes through next(), so its pieces are counted off without
        // printing.
        if (entry.isDeleted() || (accept && !accept(entry)))
            return BeforePrint::Skip;
        setSlipTexts(layout, kind, entry, trial, settings, source.piece(), balance ? balance(entry) : QString());
        return BeforePrint::Print;
    };
    return run;
}

} // namespace print
