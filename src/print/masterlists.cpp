/*
 * Builds the trial's three master lists of entries and draws them line by line on a Canvas, and
 * counts the dogs and members entered. masterEntries reads the entries table once, in the order of
 * a given tag, into MasterEntry values that carry each day's class items from dayClassItems; the
 * three draw functions then walk that list only. Each draw function makes a MasterPages holding
 * the shared page header and a LinePager; header() is called once before the first line, and
 * checkPage() before a line starts a new page with its header once the pager reports it full.
 * Every draw loop stops as soon as canvas.keepGoing() turns false. countDogs and countMembers scan
 * the table in IDKEY order and count changes of key.
 */
#include "print/masterlists.h"

#include "data/catalogbuild.h"
#include "data/trialclasses.h"
#include "platform/printing/canvas.h"
#include "platform/printing/linepager.h"
#include "platform/xbase/table.h"

#include <algorithm>

namespace print {

namespace {

// Drops trailing whitespace only, so leading blanks stay: "Rex  " gives "Rex", and an all-blank
// text gives an empty string.
QString rightTrimmed(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// The short name of a class in the classes text: "Std", "Clr" ...
QString shortClassName(const data::TrialClass& c)
{
    if (c.code == QLatin1String("clrs"))
        return QStringLiteral("Clr");
    if (c.code == QLatin1String("wild"))
        return QStringLiteral("Wld");
    if (c.code == QLatin1String("snok"))
        return QStringLiteral("Sno");
    // Any other code takes its first three characters with the first one upper-cased, so "std"
    // gives "Std".
    QString name = c.code.left(3);
    name[0] = name[0].toUpper();
    return name;
}

// Margins and line pitch in canvas units; kTop, kPitch and the last-line value go to LinePager,
// and kBodyLine is where the body starts below the header.
constexpr double kLeft = 100;
constexpr double kTop = 100;
constexpr double kPitch = 50;
constexpr int kBodyLine = 5;
constexpr int kArmbandLastLine = 57;
constexpr int kOwnerLastLine = 55;

struct Heading
{
    double x;
    const char* text;
};

// The page header and line count the three lists share.
class MasterPages
{
public:
    // The second header line is " for Show starting ", the show date, eleven blanks, then the
    // club.
    MasterPages(Canvas& canvas, const QString& listTitle, const MasterListTitle& title, QList<Heading> headings,
                int lastLine)
        : m_canvas(canvas), m_listTitle(listTitle),
          m_showLine(QStringLiteral(" for Show starting ") + title.showDate + QString(11, QLatin1Char(' ')) + title.club),
          m_headings(std::move(headings)), m_pager(kTop, kPitch, lastLine)
    {
    }

    // The page width less kLeft, but never left of kLeft, so the width handed to packItems is
    // never negative: a page 2400 wide gives 2300.
    double right() const { return std::max(m_canvas.pageWidth() - kLeft, kLeft); }
    LinePager& pager() { return m_pager; }
    double y() const { return m_pager.y(); }

    void header()
    {
        m_canvas.setFont(PrintFont::arial(10, true));
        m_canvas.textOut(centredX(m_canvas, kLeft, right(), m_listTitle), m_pager.yOf(0), m_listTitle);
        m_canvas.textOut(centredX(m_canvas, kLeft, right(), m_showLine), m_pager.yOf(1), m_showLine);
        m_canvas.setFont(PrintFont::arial(8, true));
        for (const Heading& h : m_headings)
            m_canvas.textOut(h.x, m_pager.yOf(3), QString::fromLatin1(h.text));
        m_canvas.setFont(PrintFont::arial(10));
        m_pager.setLine(kBodyLine);
    }

    // A new page with its header when the current line is past the last.
    void checkPage()
    {
        if (!m_pager.pageFull())
            return;
        m_canvas.newPage();
        header();
    }

    // Sets the font on every call, because neighbouring columns use different sizes.
    void text(double x, double points, const QString& text)
    {
        m_canvas.setFont(PrintFont::arial(points));
        m_canvas.textOut(x, m_pager.y(), text);
    }

    // Items from x to the right margin, a line each as they fit, the page checked before
    // each continuation line. The current line is the last one used.
    void wrapped(double x, double points, const QStringList& items)
    {
        // Packing is measured in the font the items will be drawn in, so the font is set first.
        m_canvas.setFont(PrintFont::arial(points));
        const QStringList lines = packItems(items, right() - x, [this](const QString& t) { return m_canvas.textWidth(t); });
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                m_pager.advance();
                checkPage();
                // The font is set again because a new page's header leaves 10-point text behind.
                m_canvas.setFont(PrintFont::arial(points));
            }
            // Trailing blanks of the packed line are dropped, so "1204V, " is drawn as "1204V,".
            m_canvas.textOut(x, m_pager.y(), rightTrimmed(lines[i]));
        }
    }

private:
    Canvas& m_canvas;
    QString m_listTitle;
    QString m_showLine;
    QList<Heading> m_headings;
    LinePager m_pager;
};

} // namespace

QString masterOwnerHandlerText(const QString& first, const QString& last, const QString& handler)
{
    QString text = rightTrimmed(first) + QLatin1Char(' ') + rightTrimmed(last);
    // A handler that is blank or all spaces adds nothing, so the text is just first and last name.
    if (!handler.trimmed().isEmpty())
        text += QStringLiteral("/H: ") + rightTrimmed(handler);
    return text;
}

QString ownerSortName(const QString& first, const QString& last)
{
    return rightTrimmed(last) + QStringLiteral(", ") + rightTrimmed(first);
}

// Ids shorter than five characters come back whole.
QString memberNumber(const QString& memDogId)
{
    return memDogId.left(5);
}

// Removes only the space character; tabs and other whitespace stay.
QString withoutBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

QStringList dayClassItems(const xbase::RecordView& entry, const xbase::RecordView& showDates, int day)
{
    QStringList items;
    for (const data::TrialClass& c : data::showDatesClassOrder()) {
        // The run count comes from the trial row's field "d<day>_<code>", so day 2 of code "std"
        // reads "d2_std".
        const qint64 runs = showDates.toInt(QStringLiteral("d%1_%2").arg(day).arg(c.code));
        const QString level = entry.trimmed(data::entryLevelField(day, c));
        const QString name = shortClassName(c);
        // A count of one checks only run 1 and gives no "R" in the item; a count of two checks
        // both runs; any other count adds nothing for the class.
        if (runs == 1) {
            if (entry.toBool(data::entryRunField(day, c, 1)))
                items << name + QStringLiteral("-L") + level + QStringLiteral("  ");
        } else if (runs == 2) {
            for (int r = 1; r <= 2; ++r)
                if (entry.toBool(data::entryRunField(day, c, r)))
                    items << name + QStringLiteral("R%1-L").arg(r) + level + QStringLiteral("  ");
        }
    }
    return items;
}

QList<MasterEntry> masterEntries(const xbase::Table& entries, const QString& tag, const xbase::RecordView& showDates)
{
    // num_days is kept in 1 .. kTrialDays, so num_days 0 still gives one day's list and days never
    // holds more than kTrialDays lists.
    const int numDays = std::clamp(int(showDates.toInt("num_days")), 1, data::kTrialDays);
    QList<MasterEntry> list;
    xbase::ScanCursor e = entries.scan();
    e.setCurrentTag(tag);
    e.setShowDeleted(false);
    for (e.first(); !e.eof(); e.next()) {
        MasterEntry m;
        m.memDogId = e.trimmed("mem_dog_id");
        m.armband = data::FullArmband(e, data::ArmbandSource::Entries);
        // The call name keeps its leading blanks, while the names are kept untrimmed and trimmed
        // only when texts are built from them.
        m.callName = rightTrimmed(e.text("call_name"));
        m.breed = e.trimmed("breed");
        m.first = e.text("first");
        m.last = e.text("last");
        m.handler = e.text("handler");
        for (int day = 1; day <= numDays; ++day)
            m.days << dayClassItems(e, showDates, day);
        list << m;
    }
    return list;
}

// Greedy packing: an item joins the current line unless the line already holds something and the
// joined text, measured without trailing blanks, exceeds width. An item wider than width alone
// still gets a line of its own, and no items give no lines. With width 500, if "Std-L3  " plus
// "Jum-L2  " measures 520 trimmed, "Jum-L2  " begins a second line.
QStringList packItems(const QStringList& items, double width, const std::function<double(const QString&)>& measure)
{
    QStringList lines;
    QString line;
    for (const QString& item : items) {
        if (!line.isEmpty() && measure(rightTrimmed(line + item)) > width) {
            lines << line;
            line.clear();
        }
        line += item;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// One line per entry in list order; the breed is drawn at 8 points, the other columns at 10.
void drawDogsByArmband(Canvas& canvas, const QList<MasterEntry>& entries, const MasterListTitle& title)
{
    MasterPages pages(canvas, QStringLiteral("Master List of Dog Entries by Armband"), title,
                      {{290, "Armband"}, {540, "Call Name"}, {890, "Breed"}, {1385, "Member ID"}, {1650, "Owner/Handler"}},
                      kArmbandLastLine);
    pages.header();
    for (const MasterEntry& e : entries) {
        if (!canvas.keepGoing())
            return;
        pages.checkPage();
        pages.text(290, 10, e.armband);
        pages.text(540, 10, e.callName);
        pages.text(890, 8, e.breed);
        pages.text(1385, 10, e.memDogId);
        pages.text(1650, 10, masterOwnerHandlerText(e.first, e.last, e.handler));
        pages.pager().advance();
    }
}

// Consecutive entries with the same sort name and member number form one group and one printed
// line, so the entries must arrive ordered with each owner's rows together.
void drawOwnersList(Canvas& canvas, const QList<MasterEntry>& entries, const MasterListTitle& title)
{
    MasterPages pages(canvas, QStringLiteral("Master List of Owners/Handlers "), title,
                      {{200, "Owner/Handler"}, {850, "Member ID"}, {1100, "Armbands"}}, kOwnerLastLine);
    pages.header();
    QString owner;
    QString member;
    QStringList armbands;
    // Draws the group gathered so far; every armband but the last carries ", ", so "1204V" and
    // "1210" become items "1204V, " and "1210" wrapped from x 1100.
    const auto printGroup = [&] {
        pages.checkPage();
        pages.text(200, 10, owner);
        pages.text(850, 10, member);
        QStringList items;
        for (qsizetype i = 0; i < armbands.size(); ++i)
            items << armbands[i] + (i + 1 < armbands.size() ? QStringLiteral(", ") : QString());
        pages.wrapped(1100, 8, items);
        pages.pager().advance();
    };
    // Stays false until the first entry, so no empty group is drawn before it, and an empty list
    // draws only the header.
    bool any = false;
    for (const MasterEntry& e : entries) {
        if (!canvas.keepGoing())
            return;
        const QString name = e.ownerSortName();
        const QString number = memberNumber(e.memDogId);
        if (any && (name != owner || number != member)) {
            printGroup();
            armbands.clear();
        }
        owner = name;
        member = number;
        any = true;
        const QString armband = withoutBlanks(e.armband);
        // An armband is listed once per group even when several entries share it.
        if (!armbands.contains(armband))
            armbands << armband;
    }
    // The loop only draws a group when the key changes, so the last group is drawn here unless
    // printing was stopped.
    if (any && canvas.keepGoing())
        printGroup();
}

// The owner's name is drawn only when it changes, and the dog's columns when owner or dog id
// changes; each day with classes then takes its own line or lines from x 1600, the first on the
// dog's line.
void drawDogsByOwner(Canvas& canvas, const QList<MasterEntry>& entries, int numDays, const MasterListTitle& title)
{
    MasterPages pages(canvas, QStringLiteral("Master List of Dog Entries by Owner's Name"), title,
                      {{200, "Owner/Handler"}, {850, "Dog ID"}, {1050, "Call Name"}, {1400, "Armband"},
                       {1600, "Days & Classes Entered"}},
                      kOwnerLastLine);
    pages.header();
    QString previousOwner;
    QString previousId;
    bool first = true;
    for (const MasterEntry& e : entries) {
        if (!canvas.keepGoing())
            return;
        pages.checkPage();
        const QString owner = e.ownerSortName();
        bool printed = false;
        // A repeated row of the same dog under the same owner draws no columns and adds only its
        // class lines.
        if (first || owner != previousOwner || e.memDogId != previousId) {
            if (first || owner != previousOwner)
                pages.text(200, 10, owner);
            pages.text(850, 8, e.memDogId);
            pages.text(1050, 10, e.callName);
            pages.text(1400, 8, e.armband);
            printed = true;
        }
        first = false;
        previousOwner = owner;
        previousId = e.memDogId;
        bool anyDay = false;
        // Days beyond numDays or beyond those stored for the entry are skipped.
        for (int day = 1; day <= numDays && day <= e.days.size(); ++day) {
            QStringList items = e.days[day - 1];
            if (items.isEmpty())
                continue;
            // Only a trial of more than one day names the day: day 2's items ["StdR1-L3  "] start
            // "Day 2  StdR1-L3  ".
            if (numDays > 1)
                items[0] = QStringLiteral("Day %1  ").arg(day) + items[0];
            // The line before may have filled the page, so it is checked again before each day.
            pages.checkPage();
            pages.wrapped(1600, 8, items);
            pages.pager().advance();
            anyDay = true;
        }
        // An entry without a run still takes its line, so the next one is not drawn over it.
        if (printed && !anyDay)
            pages.pager().advance();
    }
}

namespace {

// Counts runs of equal consecutive keys, so equal keys count once only when IDKEY order puts them
// together. Keys "00012-01", "00012-01", "00012-02" give 2; an empty table gives 0.
int countChanges(const xbase::Table& entries, const std::function<QString(const xbase::RecordView&)>& key)
{
    xbase::ScanCursor e = entries.scan();
    e.setCurrentTag(QStringLiteral("IDKEY"));
    e.setShowDeleted(false);
    int count = 0;
    QString previous;
    bool first = true;
    for (e.first(); !e.eof(); e.next()) {
        const QString k = key(e);
        if (first || k != previous)
            ++count;
        first = false;
        previous = k;
    }
    return count;
}

} // namespace

int countDogs(const xbase::Table& entries)
{
    return countChanges(entries, [](const xbase::RecordView& r) { return r.text("mem_dog_id"); });
}

int countMembers(const xbase::Table& entries)
{
    // With the first five characters as key, the three ids above all give "00012" and count one
    // member.
    return countChanges(entries, [](const xbase::RecordView& r) { return memberNumber(r.text("mem_dog_id")); });
}

} // namespace print
