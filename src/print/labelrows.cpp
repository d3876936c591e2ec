/*
 * Fills the label windows' work tables and supplies the per-record rules they print by: armband
 * rows repeated for each trial day a dog runs, check-in rows holding up to six dogs per owner, a
 * running owner filter for address labels, judge list lines, and ribbon rows built from a results
 * table. The functions that walk the entries set NAME order, read with their own loop, and then
 * put the entries table back on its first record. The check-in grouping and the owner filter
 * compare each record only with the one before, so they need an owner's records to sit next to
 * each other. The ribbon fill first collects the record numbers the results table shows, then
 * reads those rows again through a separate SCORES-ordered cursor, asking a CourseTimes callback
 * once for each run of rows with the same level.
 */
#include "print/labelrows.h"

#include "data/catalogbuild.h"
#include "data/trialclasses.h"
#include "platform/xbase/table.h"

#include <algorithm>
#include <vector>

namespace print {

namespace {

// Drops only trailing whitespace and keeps leading blanks: "  ab  " gives "  ab", and an all-blank
// text gives an empty string.
QString trimEnd(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// The table in NAME order from its first record.
void fromFirstByName(xbase::Table& table)
{
    // The tag is set before first(), so the walk starts at the first record in NAME order.
    table.setCurrentTag(QStringLiteral("NAME"));
    table.first();
}

bool onRecord(const xbase::Table& table)
{
    // A record number of 0 counts as no record, the same as eof, so the loops end on an empty
    // table as well as past the last record.
    return !table.eof() && table.recNo() != 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Armband labels

int armbandDays(const xbase::RecordView& entry)
{
    // Each day counts at most once, however many classes or boxes are ticked: once runs is true,
    // the box loops of the remaining classes do nothing. Example: on day 2, ticks in two classes
    // still add only 1.
    int days = 0;
    for (int day = 1; day <= data::kTrialDays; ++day) {
        bool runs = false;
        for (const data::TrialClass& c : data::entryClassOrder())
            for (int box = 1; box <= 3 && !runs; ++box)
                runs = entry.toBool(data::entryRunField(day, c, box));
        days += runs ? 1 : 0;
    }
    return days;
}

ArmbandRow armbandRow(const xbase::RecordView& entry)
{
    ArmbandRow row;
    row.callName = entry.text("call_name");
    row.fullArm = data::FullArmband(entry, data::ArmbandSource::Entries);
    // Each name without its trailing blanks: the padded first name would push the last
    // name half across the label.
    row.owner = trimEnd(entry.text("first")) + QLatin1Char(' ') + trimEnd(entry.text("last"));
    if (!entry.isBlank("handler"))
        row.owner += QStringLiteral("/H: ") + trimEnd(entry.text("handler"));
    return row;
}

int fillArmbandLabels(xbase::Table& entries, xbase::Table& work)
{
    // The work table is emptied first, so rows left from an earlier fill never mix with the new
    // ones.
    work.zap();
    xbase::WriteBatch batch(work);
    int rows = 0;
    for (fromFirstByName(entries); onRecord(entries); entries.next()) {
        if (entries.isDeleted())
            continue;
        const ArmbandRow row = armbandRow(entries);
        // One identical row is added for each day the dog runs: three running days give three
        // rows, and an entry that runs no day gives none.
        for (int day = armbandDays(entries); day > 0; --day) {
            work.append();
            work.setText("call_name", row.callName);
            work.setText("full_arm", row.fullArm);
            work.setText("owner", row.owner);
            work.post();
            ++rows;
        }
    }
    // The entries stay in NAME order, since the tag set by fromFirstByName is not changed back.
    entries.first();
    return rows;
}

// ---------------------------------------------------------------------------
// Check-in envelope labels

QString checkinOwner(const xbase::RecordView& entry)
{
    // Both ends are trimmed here, unlike trimEnd, which armbandRow uses.
    return entry.trimmed("first") + QLatin1Char(' ') + entry.trimmed("last");
}

QString checkinDogText(const xbase::RecordView& entry)
{
    return entry.trimmed("call_name") + QStringLiteral("  ") + data::FullArmband(entry, data::ArmbandSource::Entries);
}

// The name is cut to 45 minus the 9 characters of "  (cont.)", so a 40-character name keeps 36 and
// the result is exactly 45. A shorter name is kept whole.
QString continuedOwner(const QString& owner)
{
    const QString cont = QStringLiteral("  (cont.)");
    return owner.left(kCheckinOwnerWidth - cont.size()) + cont;
}

// Only neighbouring pairs with the same owner share a row. The same owner appearing again after a
// different owner starts a fresh plain row. Example: eight dogs of "Ann Lee" in a row give "Ann
// Lee" with six dogs and "Ann Lee  (cont.)" with two.
QList<CheckinRow> checkinRows(const QList<std::pair<QString, QString>>& ownerAndDog)
{
    QList<CheckinRow> rows;
    std::optional<QString> previous;
    for (const auto& [owner, dog] : ownerAndDog) {
        // The comparison uses the plain owner text, not the continued one, so the 13th dog also
        // opens a "(cont.)" row. Because previous starts empty, the first pair always opens a row,
        // even when its owner text is blank.
        if (previous != owner)
            rows.append({owner, {}});
        else if (rows.last().dogs.size() == kCheckinDogs)
            rows.append({continuedOwner(owner), {}});
        rows.last().dogs.append(dog);
        previous = owner;
    }
    return rows;
}

int fillCheckinLabels(xbase::Table& entries, xbase::Table& work)
{
    // All pairs are read and the entries are put back on their first record before the work table
    // is emptied and written.
    QList<std::pair<QString, QString>> dogs;
    for (fromFirstByName(entries); onRecord(entries); entries.next())
        if (!entries.isDeleted())
            dogs.append({checkinOwner(entries), checkinDogText(entries)});
    entries.first();
    const QList<CheckinRow> rows = checkinRows(dogs);
    work.zap();
    xbase::WriteBatch batch(work);
    for (const CheckinRow& row : rows) {
        work.append();
        work.setText("owner", row.owner);
        // Only the fields dog1 up to dogN of this row are set, where N is the number of dogs in
        // the row.
        for (int i = 0; i < row.dogs.size(); ++i)
            work.setText(QStringLiteral("dog%1").arg(i + 1), row.dogs[i]);
        work.post();
    }
    // The count is label rows, with continued rows included, not dogs.
    return int(rows.size());
}

// A blank dog field is skipped wherever it falls among dog1 to dog6.
QStringList checkinDogs(const xbase::RecordView& workRow)
{
    QStringList dogs;
    for (int i = 1; i <= kCheckinDogs; ++i)
        if (const QString dog = workRow.trimmed(QStringLiteral("dog%1").arg(i)); !dog.isEmpty())
            dogs.append(dog);
    return dogs;
}

// ---------------------------------------------------------------------------
// Exhibitor address labels

QString UniqueOwners::ownerName(const xbase::RecordView& entry)
{
    return checkinOwner(entry);
}

// Only the last owner that was taken is remembered. A deleted record neither counts nor changes
// m_last, so "A, deleted A, A" takes A once. "A, B, A" takes three, which is why the records need
// NAME order.
bool UniqueOwners::take(const xbase::RecordView& entry)
{
    if (entry.isDeleted())
        return false;
    const QString owner = ownerName(entry);
    if (m_last == owner)
        return false;
    m_last = owner;
    return true;
}

int countUniqueOwners(xbase::Table& entries)
{
    // Starts from a fresh UniqueOwners, so the first record that is not deleted is always counted.
    UniqueOwners owners;
    int n = 0;
    for (fromFirstByName(entries); onRecord(entries); entries.next())
        n += owners.take(entries) ? 1 : 0;
    entries.first();
    return n;
}

// ---------------------------------------------------------------------------
// Return address labels

QStringList returnAddressLines(const GenDefs::SecretaryAddress& s)
{
    // City, state and zip are joined first, and trimEnd then removes only the trailing blanks of
    // the whole line.
    return {trimEnd(s.name), trimEnd(s.address),
            trimEnd(s.city + QStringLiteral(", ") + s.state + QStringLiteral("    ") + s.zip)};
}

// At most 9 digits are read, and any 9-digit number fits in an int. Examples: " 16in" gives 16;
// "abc" and "-5" give 0, because a sign is not a digit.
int leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 9 && t.at(n).isDigit())
        ++n;
    return t.left(n).toInt();
}

// ---------------------------------------------------------------------------
// Judge labels

QString judgeOrderTag(JudgeOrder order)
{
    // Name leaves the switch and gets the "NAME" below, as does any value outside the enum.
    switch (order) {
    case JudgeOrder::State:
        return QStringLiteral("STATE");
    case JudgeOrder::IdNumber:
        return QStringLiteral("JUDGEID");
    case JudgeOrder::Name:
        break;
    }
    return QStringLiteral("NAME");
}

QString judgeListRow(const xbase::RecordView& judge, JudgeOrder order)
{
    // leftJustified pads but does not cut, so a name longer than the width pushes the state or the
    // record number to the right.
    const QString name = trimEnd(judge.text("jlast")) + QStringLiteral(", ") + trimEnd(judge.text("jfirst"));
    QString row;
    switch (order) {
    case JudgeOrder::Name:
        row = name.leftJustified(50) + judge.text("jstate");
        break;
    case JudgeOrder::State:
        row = (judge.text("jstate") + name).leftJustified(70);
        break;
    case JudgeOrder::IdNumber:
        row = (judge.text("judge_id") + QString(5, QLatin1Char(' ')) + name).leftJustified(70);
        break;
    }
    return row + QLatin1Char('[') + QString::number(judge.recNo()) + QLatin1Char(']');
}

// ---------------------------------------------------------------------------
// Ribbon labels

QString courseTimeField(const QString& className, const QString& htCat, const QString& classHt)
{
    // Example: "Standard", "Regular", "16" gives "time16"; "Jumpers", "Veterans", "12" gives
    // "time8"; "Full House", any category, "20" gives "time16_2"; "Jackpot", "8" gives "time8_3".
    // A standard-kind class whose category starts with a letter other than R, V, S or T, or is
    // blank, gives an empty field name.
    const QString c = className.trimmed().toUpper();
    const QString catText = htCat.trimmed().toUpper();
    const QChar cat = catText.isEmpty() ? QChar() : catText.at(0);
    // A height that is blank or has no leading digits reads as 0 and uses the 8 fields.
    const bool high = leadingNumber(classHt) >= 16;
    // Class names starting with "S" take this branch, so Snooker looks up its course time like
    // Standard.
    const bool standardKind = c.startsWith(QLatin1Char('C')) || c.startsWith(QLatin1Char('S'))
                              || c.startsWith(QLatin1Char('W')) || c.startsWith(QStringLiteral("JU"));
    if (standardKind) {
        if (cat == QLatin1Char('R') || cat == QLatin1Char('V'))
            return high ? QStringLiteral("time16") : QStringLiteral("time8");
        if (cat == QLatin1Char('S') || cat == QLatin1Char('T'))
            return high ? QStringLiteral("e_time16") : QStringLiteral("e_time8");
        return {};
    }
    if (c.startsWith(QLatin1Char('F')))
        return high ? QStringLiteral("time16_2") : QStringLiteral("time8_2");
    if (c.startsWith(QStringLiteral("JA")))
        return high ? QStringLiteral("time16_3") : QStringLiteral("time8_3");
    return {};
}

bool isPointsClass(const QString& className)
{
    const QString c = className.trimmed().toUpper();
    return c.startsWith(QLatin1Char('F')) || c.startsWith(QStringLiteral("JA")) || c.startsWith(QStringLiteral("SN"));
}

QString ribbonColumnCaption(const QString& className)
{
    return isPointsClass(className) ? QStringLiteral("Points") : QStringLiteral("Faults");
}

QString ribbonCourseLine(const QString& className, const QString& yards, const QString& sct)
{
    // Points classes show only the game time. Others show, for example, "160 yds  SCT = 48".
    if (isPointsClass(className))
        return QStringLiteral("Game Time = ") + sct.trimmed();
    return yards.trimmed() + QStringLiteral(" yds  SCT = ") + sct.trimmed();
}

int ribbonLabelsFor(const QString& qnq, const QString& place, bool twoPerPlacement)
{
    // Only trailing blanks are dropped, so " Q" is not a Q. A place counts when it starts with a
    // number above 0. Example: "Q", "2", two per placement gives 2; "NQ", "3" gives 1; "NQ" with a
    // blank place gives 0.
    const bool q = trimEnd(qnq) == QLatin1String("Q");
    const bool placed = leadingNumber(place) > 0;
    if (q)
        return placed && twoPerPlacement ? 2 : 1;
    return placed ? 1 : 0;
}

RibbonFill fillRibbons(xbase::Table& results, xbase::Table& ribbons, const RibbonChoice& choice,
                       const CourseTimes& courseTimes)
{
    RibbonFill fill;
    // The rows the table shows (its range and filter), read in SCORES order through a cursor
    // of its own: a changed tag would drop the table's range. A shown group's rows share
    // day, ring and sort key, which begin SCORES too: the same range keeps the pass short.
    std::vector<quint32> shown;
    QString prefix;
    bool onePrefix = true;
    // This first pass reads the table in whatever order, range and filter it already has, and
    // records only which rows it shows.
    for (results.first(); onRecord(results); results.next()) {
        const QString key = results.text("day_num") + results.text("ring") + results.text("srt_key");
        if (shown.empty())
            prefix = key;
        else
            onePrefix = onePrefix && key == prefix;
        shown.push_back(results.recNo());
    }
    // Only the cursor below changes tag, range and filter, so the table itself stays as it was, on
    // its first row.
    results.first();
    if (shown.empty())
        return fill;
    // The numbers are sorted so the filter can test each row with binary_search.
    std::sort(shown.begin(), shown.end());
    xbase::ScanCursor rows = results.scan();
    rows.setCurrentTag(QStringLiteral("SCORES"));
    // A range is set only when every shown row shares the same day, ring and sort key. Otherwise
    // the filter alone picks the rows from the whole SCORES order.
    if (onePrefix)
        rows.setRange(prefix);
    rows.setFilter([&shown](const xbase::RecordView& row) {
        return std::binary_search(shown.begin(), shown.end(), row.recNo());
    });

    QHash<QString, QString> times;
    std::optional<QString> level;
    bool levelDone = false;
    xbase::WriteBatch batch(ribbons);
    for (rows.first(); !rows.eof() && rows.recNo() != 0; rows.next()) {
        // With one level chosen, rows of other levels are passed over until the chosen level has
        // started. After that, the next change of level ends the loop, so only the first run of
        // the chosen level in SCORES order is used.
        if (choice.oneLevel && rows.text("level") != choice.level && !levelDone)
            continue;
        if (rows.isDeleted())
            continue;
        const QString rowLevel = rows.text("level");
        if (level != rowLevel) {
            if (choice.oneLevel && levelDone)
                break;
            // The callback is asked again each time the level changes, even for a level that was
            // seen earlier.
            const std::optional<QHash<QString, QString>> found = courseTimes(rowLevel);
            if (!found) {
                // The fill stops here. Ribbon rows already written remain, and fill.rows still
                // counts them.
                fill.stopped = true;
                break;
            }
            times = *found;
            level = rowLevel;
            levelDone = true;
        }
        const int labels = ribbonLabelsFor(rows.text("q_nq"), rows.text("place"), choice.twoPerPlacement);
        const QString sctField = courseTimeField(rows.text("classname"), rows.text("ht_cat"), rows.text("class_ht"));
        for (int i = 0; i < labels; ++i) {
            ribbons.append();
            ribbons.clearBuffer();
            ribbons.setDate("showdate", rows.toDate("showdate"));
            ribbons.setText("class", rows.text("classname"));
            for (const char* f : {"ht_cat", "level", "class_ht", "mem_dog_id", "call_name", "time", "judge", "place",
                                  "q_nq"})
                ribbons.setText(f, rows.text(f));
            // A class with no course-time field gets a blank SCT. A field name the callback did
            // not return also reads as blank.
            ribbons.setText("sct", sctField.isEmpty() ? QString() : times.value(sctField));
            ribbons.setText("yards", times.value(QStringLiteral("yards")));
            ribbons.setInt("pts_flts", rows.toInt("pts_faults"));
            ribbons.setText("clubname", rows.text("club_code"));
            ribbons.post();
            ++fill.rows;
        }
    }
    return fill;
}

} // namespace print
