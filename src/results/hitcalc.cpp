/*
 * Computes the H.I.T. table. fillHitWorkTables copies Results and SCTInfo into the work tables
 * Vresults and Vsct, and calculateHit reads only those copies. Each Q row with a time gets points
 * from its class code and faults, and a percent from the course time over the dog's time. These
 * are summed per dog and day into standard or games totals, and a missing course time is asked
 * once and written into Vsct. After each row every running total is checked against its HITinfo
 * field width, and only when all rows pass is HITinfo emptied and rewritten with one row per dog.
 */
#include "results/hitcalc.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/xbase/table.h"

#include <QHash>
#include <QSet>

#include <array>
#include <cmath>
#include <vector>

namespace results {

namespace {

const QString kFullHouse = QStringLiteral("FullHouse");

// A time or course time as stored: its leading number, 0 when there is none.
double leadingNumber(const QString& text)
{
    // Strips one leading '+', then keeps digits with at most one point: "+32.50" gives 32.5,
    // "12.3.4" gives 12.3, "a" or blank give 0.
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    qsizetype end = 0;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == QLatin1Char('.') && !point))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    return t.left(end).toDouble();
}

// A dog's totals; each array is indexed by day minus 1 for days 1 to 4.
struct Dog
{
    QString memDogId, callName, armband, breed, height, htCat, state;
    bool handicap = false;
    // The Standard level run on each day; stdLev holds the highest of them by levelRank.
    std::array<QString, 4> dayStdLev;
    QString stdLev;
    // Set for a day with a games Q, which writes that day's gam_lev as "R".
    std::array<bool, 4> dayGames{};
    std::array<qint64, 4> stdPts{}, gamPts{};
    std::array<double, 4> stdPer{}, gamPer{};

    qint64 dayPts(int d) const { return stdPts[size_t(d)] + gamPts[size_t(d)]; }
    double dayPer(int d) const { return stdPer[size_t(d)] + gamPer[size_t(d)]; }
    template <typename T>
    static T sum(const std::array<T, 4>& a) { return a[0] + a[1] + a[2] + a[3]; }
};

// Whether a value prints into an N field of this width and decimals.
bool fits(double value, int width, int decimals)
{
    // The values are never negative; rounding to the decimals must not add a digit.
    const int whole = width - (decimals > 0 ? decimals + 1 : 0);
    // Width 8 with 4 decimals leaves 3 whole digits, so the value must be below 999.99995, which
    // would round to 1000.0000; width 5 with no decimals needs below 99999.5.
    return value < std::pow(10.0, whole) - 0.5 * std::pow(10.0, -decimals);
}

// Every numeric value of a dog's row, with the field it goes to.
struct NumberField
{
    QString name;
    double value;
    int decimals;
};

const std::array<std::array<QString, 6>, 4>& dayFieldNames()
{
    // Built once: "d1_std_pts" to "d4_per", six per day in the order numbersOf uses.
    static const auto names = [] {
        std::array<std::array<QString, 6>, 4> n;
        for (int d = 0; d < 4; ++d) {
            const QString p = QStringLiteral("d%1_").arg(d + 1);
            n[size_t(d)] = {p + "std_pts", p + "std_per", p + "gam_pts", p + "gam_per", p + "pts", p + "per"};
        }
        return n;
    }();
    return names;
}

// Six fields per day for four days plus six totals, 30 in all; a day's pts/per are its standard
// plus games, and cum_ the totals of both.
std::vector<NumberField> numbersOf(const Dog& dog)
{
    std::vector<NumberField> n;
    n.reserve(30);
    for (int d = 0; d < 4; ++d) {
        const auto& f = dayFieldNames()[size_t(d)];
        n.push_back({f[0], double(dog.stdPts[size_t(d)]), 0});
        n.push_back({f[1], dog.stdPer[size_t(d)], 4});
        n.push_back({f[2], double(dog.gamPts[size_t(d)]), 0});
        n.push_back({f[3], dog.gamPer[size_t(d)], 4});
        n.push_back({f[4], double(dog.dayPts(d)), 0});
        n.push_back({f[5], dog.dayPer(d), 4});
    }
    static const QString totals[] = {QStringLiteral("std_pts"), QStringLiteral("std_per"), QStringLiteral("gam_pts"),
                                     QStringLiteral("gam_per"), QStringLiteral("cum_pts"), QStringLiteral("cum_per")};
    const double stdPts = double(Dog::sum(dog.stdPts)), gamPts = double(Dog::sum(dog.gamPts));
    const double stdPer = Dog::sum(dog.stdPer), gamPer = Dog::sum(dog.gamPer);
    n.push_back({totals[0], stdPts, 0});
    n.push_back({totals[1], stdPer, 4});
    n.push_back({totals[2], gamPts, 0});
    n.push_back({totals[3], gamPer, 4});
    n.push_back({totals[4], stdPts + gamPts, 0});
    n.push_back({totals[5], stdPer + gamPer, 4});
    return n;
}

// The width of a HITinfo number field.
int widthOf(const QString& field)
{
    // Read once from the HITinfo table definition; a name not in it gives width 0.
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        for (const xbase::FieldDef& f : data::tableDef(data::TableId::HITinfo).fields)
            w.insert(f.name, f.width);
        return w;
    }();
    return widths.value(field);
}

QString catSortCode(const QString& htCat)
{
    // Exact match with no trimming or case change: R gives 4, V 3, T 2, S 1, anything else blank.
    if (htCat == QLatin1String("R"))
        return QStringLiteral("4");
    if (htCat == QLatin1String("V"))
        return QStringLiteral("3");
    if (htCat == QLatin1String("T"))
        return QStringLiteral("2");
    if (htCat == QLatin1String("S"))
        return QStringLiteral("1");
    return {};
}

void writeDog(xbase::Table& t, const Dog& dog)
{
    t.append();
    t.setText(QStringLiteral("mem_dog_id"), dog.memDogId);
    t.setText(QStringLiteral("call_name"), dog.callName);
    t.setText(QStringLiteral("armband"), dog.armband);
    t.setText(QStringLiteral("breed"), dog.breed);
    t.setText(QStringLiteral("height"), dog.height);
    const int inches = dog.height.trimmed().toInt();
    // Taller dogs get smaller codes: "24" gives " 6", "16" gives "14", "8" gives "22";
    // right-justified so the two-character text sorts by number. A height that is not a number
    // gives "30".
    t.setText(QStringLiteral("htsrt"), QString::number(30 - inches).rightJustified(2));
    t.setText(QStringLiteral("ht_cat"), dog.htCat);
    t.setText(QStringLiteral("catsrt"), catSortCode(dog.htCat));
    t.setBool(QStringLiteral("veteran"), dog.htCat == QLatin1String("V"));
    t.setBool(QStringLiteral("enthusiast"), dog.htCat == QLatin1String("T"));
    t.setBool(QStringLiteral("specialist"), dog.htCat == QLatin1String("S"));
    t.setBool(QStringLiteral("handicap"), dog.handicap);
    t.setText(QStringLiteral("state"), dog.state);
    bool games = false;
    // A day's gam_lev is written only for days with games; the overall gam_lev is "R" when any day
    // had them.
    for (int d = 0; d < 4; ++d) {
        const QString p = QStringLiteral("d%1_").arg(d + 1);
        t.setText(p + "std_lev", dog.dayStdLev[size_t(d)]);
        if (dog.dayGames[size_t(d)])
            t.setText(p + "gam_lev", QStringLiteral("R"));
        games = games || dog.dayGames[size_t(d)];
    }
    t.setText(QStringLiteral("std_lev"), dog.stdLev);
    // From the highest Standard level, so grouping and printing agree whatever the row order.
    t.setText(QStringLiteral("levsrt"), levelSortCode(dog.stdLev));
    if (games)
        t.setText(QStringLiteral("gam_lev"), QStringLiteral("R"));
    // Whole-number fields go through setInt and percents through setDouble.
    for (const NumberField& n : numbersOf(dog)) {
        if (n.decimals == 0)
            t.setInt(n.name, qint64(n.value));
        else
            t.setDouble(n.name, n.value);
    }
    t.post();
}

// The owner's state per member number, from Members when it is open.
class States
{
public:
    explicit States(TDmod& dmod)
    {
        // Without Members open the cursor stays empty and every state is blank.
        if (!dmod.Members.isOpen())
            return;
        m_cursor.emplace(dmod.Members.scan());
        m_cursor->setCurrentTag(QStringLiteral("MEMID"));
    }
    QString of(const QString& memDogId)
    {
        // The member is the first five characters of the dog id; misses are cached too, so each
        // member is sought once, and a blank member never.
        const QString member = memDogId.left(5);
        auto it = m_known.constFind(member);
        if (it != m_known.cend())
            return *it;
        QString state;
        if (m_cursor && !member.trimmed().isEmpty() && m_cursor->seek(member))
            state = m_cursor->trimmed(QStringLiteral("state"));
        m_known.insert(member, state);
        return state;
    }

private:
    std::optional<xbase::ScanCursor> m_cursor;
    QHash<QString, QString> m_known;
};

QString notFittingText(const Dog& dog, const xbase::RecordView& row, const QString& field, double value)
{
    return QStringLiteral("The H.I.T. calculation stopped: %1 (%2, armband %3) comes to %4 in %5 "
                          "for the Q in %6 Round %7 Level %8 on day %9 with the time %10, "
                          "more than the H.I.T. table holds.;;Check the time typed for that run, "
                          "then calculate again. Nothing was changed.")
        .arg(dog.callName.trimmed(), dog.memDogId.trimmed(), dog.armband.trimmed(),
             QString::number(value, 'f', field.endsWith(QLatin1String("per")) ? 4 : 0), field,
             row.trimmed(QStringLiteral("classname")), row.trimmed(QStringLiteral("round")),
             row.trimmed(QStringLiteral("level")), row.trimmed(QStringLiteral("day_num")),
             row.trimmed(QStringLiteral("time")));
}

} // namespace

QString hitClassCode(const QString& classname)
{
    // Goes by the first letter after trimming and upper-casing, and for J and S by the prefix:
    // "Jumpers" gives FJ, "Jackpot" SJ, "Standard" AR, "Snooker" SS; any other first letter gives
    // blank.
    const QString name = classname.trimmed().toUpper();
    const QChar first = name.isEmpty() ? QChar() : name[0];
    if (first == QLatin1Char('C'))
        return QStringLiteral("HC");
    if (first == QLatin1Char('F'))
        return QStringLiteral("FF");
    if (first == QLatin1Char('W'))
        return QStringLiteral("HW");
    if (first == QLatin1Char('J'))
        return name.startsWith(QLatin1String("JUMP")) ? QStringLiteral("FJ") : QStringLiteral("SJ");
    if (first == QLatin1Char('S'))
        return name.startsWith(QLatin1String("STAN")) ? QStringLiteral("AR") : QStringLiteral("SS");
    return {};
}

int hitPoints(const QString& code, int faults)
{
    struct Row
    {
        const char* code;
        int clean, low, mid, high;
    };
    static const Row table[] = {{"AR", 25, 20, 15, 0}, {"FJ", 20, 15, 10, 0}, {"HW", 20, 15, 10, 0},
                                {"HC", 15, 10, 5, 0},  {"FF", 20, 20, 20, 20}, {"SS", 25, 25, 25, 25},
                                {"SJ", 25, 25, 25, 25}};
    // Faults of 0 or less take clean, 1 to 5 low, 6 to 10 mid, above 10 high: AR with 7 faults
    // gives 15. FF, SS and SJ give the same at every band; an unknown code gives 0.
    for (const Row& r : table) {
        if (code != QLatin1String(r.code))
            continue;
        if (faults <= 0)
            return r.clean;
        if (faults <= 5)
            return r.low;
        if (faults <= 10)
            return r.mid;
        return r.high;
    }
    return 0;
}

bool isStandardCode(const QString& code)
{
    // Only AR is Standard; every other code, blank included, is summed as games in calculateHit.
    return code == QLatin1String("AR");
}

SctFieldPair hitSctFields(const QString& classname)
{
    // FF reads the second pair and SJ the third: "FullHouse" gives time8_2/time16_2, "Jackpot"
    // time8_3/time16_3.
    const QString code = hitClassCode(classname);
    if (code == QLatin1String("FF"))
        return {QStringLiteral("time8_2"), QStringLiteral("time16_2")};
    if (code == QLatin1String("SJ"))
        return {QStringLiteral("time8_3"), QStringLiteral("time16_3")};
    return {QStringLiteral("time8"), QStringLiteral("time16")};
}

int levelRank(const QString& level)
{
    // 1 to 5 rank as their digit and C as 6; anything else, blank included, is 0 and ranks below
    // every level.
    const QString l = level.trimmed().toUpper();
    if (l == QLatin1String("C"))
        return 6;
    if (l.size() == 1 && l[0] >= QLatin1Char('1') && l[0] <= QLatin1Char('5'))
        return l[0].digitValue();
    return 0;
}

QString levelSortCode(const QString& level)
{
    const int rank = levelRank(level);
    // Seven minus the rank, so higher levels sort first: C gives "1", 5 gives "2", 1 gives "6"; an
    // unknown level gives blank.
    return rank == 0 ? QString() : QString::number(7 - rank);
}

QString hitNoTimeTitle() { return QStringLiteral("Calculating Q Points"); }

QString hitNoTimeText(const xbase::RecordView& row)
{
    return QStringLiteral("Opps!!  This person is marked with a Q for:; ") + row.trimmed(QStringLiteral("classname")) +
           QStringLiteral(" Round ") + row.trimmed(QStringLiteral("round")) + QStringLiteral(" Level ") +
           row.trimmed(QStringLiteral("level")) + QStringLiteral("  Armband # ") + row.trimmed(QStringLiteral("armband")) +
           QStringLiteral(" with No Time entered.;") + QStringLiteral("Skipping the record.");
}

QString hitNoQsText() { return QStringLiteral("There are NO Q's in the Results file!"); }
QString hitAbortedText() { return QStringLiteral("User Aborted Process"); }
QString hitIncompleteText() { return QStringLiteral("Results NOT inputted for all records"); }
QString sctAddedHeading()
{
    return QStringLiteral("Missing SCT Info added:\nDay  Classname   Round  Level  4\"-8\"  16\"-24\"");
}

void fillHitWorkTables(TDmod& dmod)
{
    const auto fill = [](xbase::Table& target, const xbase::Table& source) {
        // The batch opens before the open check; with the source closed nothing is appended.
        xbase::WriteBatch batch(target);
        if (!source.isOpen())
            return;
        // A raw copy is taken only when record length and field count match and there is no memo;
        // otherwise fields are matched by name.
        const bool sameLayout = source.recordLength() == target.recordLength() &&
                                source.fieldCount() == target.fieldCount() && !source.hasMemo();
        target.appendFrom(source, sameLayout ? xbase::AppendMode::Raw : xbase::AppendMode::ByName);
    };
    dmod.OpenVresults();
    fill(dmod.Vresults, dmod.Results);
    dmod.OpenVsct();
    fill(dmod.Vsct, dmod.SCTInfo);
}

HitResult calculateHit(TDmod& dmod, const HitQuestions& questions)
{
    HitResult result;
    xbase::ScanCursor rows = dmod.Vresults.scan();
    // No tag, so rows come in record order, with deleted rows hidden.
    rows.setCurrentTag(QString());
    rows.setShowDeleted(false);

    const auto isQ = [&rows] { return rows.rawText(QStringLiteral("q_nq")).trimmed() == QLatin1String("Q"); };
    bool anyQ = false;
    // The first pass finds whether any Q exists and whether any row, Q or not, has a blank time;
    // the second is only reported in the result and does not stop the calculation.
    for (rows.first(); !rows.eof(); rows.next()) {
        anyQ = anyQ || isQ();
        result.resultsIncomplete = result.resultsIncomplete || rows.isBlank(QStringLiteral("time"));
    }
    // With no Q nothing is written, Vsct and HITinfo included.
    if (!anyQ) {
        result.outcome = HitOutcome::NoQs;
        result.message = hitNoQsText();
        return result;
    }

    xbase::Table& sct = dmod.Vsct;
    sct.setCurrentTag(QStringLiteral("LOOKUP"));
    xbase::WriteBatch sctBatch(sct);
    States states(dmod);
    std::vector<Dog> dogs;
    QHash<QString, size_t> dogIndex;
    QSet<QString> asked;   // course-time key + field: each missing time is asked once
    const qint64 total = rows.recordCount();
    qint64 done = 0;

    for (rows.first(); !rows.eof(); rows.next()) {
        // Progress every 512 rows, and once more at the end with done equal to total.
        if (questions.progress && (++done % 512) == 0)
            questions.progress(done, total);
        if (!isQ())
            continue;
        const double time = leadingNumber(rows.text(QStringLiteral("time")));
        // A Q whose time has no leading number, such as "a", is reported through noTime when set
        // and skipped.
        if (time == 0) {
            if (questions.noTime)
                questions.noTime(hitNoTimeText(rows));
            continue;
        }
        const QString day = rows.trimmed(QStringLiteral("day_num"));
        const QString classname = rows.trimmed(QStringLiteral("classname"));
        const QString round = rows.trimmed(QStringLiteral("round"));
        const QString level = rows.trimmed(QStringLiteral("level")).toUpper();
        const QString code = hitClassCode(classname);
        const int points = hitPoints(code, int(rows.toInt(QStringLiteral("pts_faults"))));

        // The course time.
        const SctFieldPair pair = hitSctFields(classname);
        // Heights below 13 read the small-dog field of the pair, others the large.
        const bool small = rows.trimmed(QStringLiteral("class_ht")).toInt() < 13;
        const QString field = small ? pair.small : pair.large;
        const QString levelKey = data::sctLevelKey(classname, level);
        const QString key = data::sctKey(day.toInt(), classname, round, levelKey);
        double courseTime = 0;
        if (sct.seek(key))
            courseTime = leadingNumber(sct.text(field));
        // Asked once per key and field; a later row needing the same time reads whatever the
        // answer stored, 0 included, without asking again.
        if (courseTime == 0 && !asked.contains(key + field)) {
            asked.insert(key + field);
            // The missing row is appended with its key fields before the question, so
            // askCourseTime is handed a table that holds it.
            if (!sct.found()) {
                sct.append();
                sct.setText(QStringLiteral("show_num"), rows.text(QStringLiteral("show_num")));
                sct.setText(QStringLiteral("day_num"), day);
                sct.setText(QStringLiteral("classname"), classname);
                sct.setText(QStringLiteral("round"), round);
                sct.setText(QStringLiteral("levels"), levelKey);
                sct.post();
            }
            const std::optional<HitQuestions::Times> answer =
                questions.askCourseTime ? questions.askCourseTime(sct, pair) : std::nullopt;
            // No answer, or no askCourseTime at all, aborts before HITinfo is touched; rows
            // already appended or edited in Vsct stay.
            if (!answer) {
                result.outcome = HitOutcome::Aborted;
                result.message = hitAbortedText();
                return result;
            }
            sct.edit();
            sct.setText(pair.small, answer->small);
            sct.setText(pair.large, answer->large);
            sct.post();
            result.sctAdded << day + "   " + classname + "   " + round + "   " + levelKey + "   " + answer->small +
                                   "   " + answer->large;
            courseTime = leadingNumber(small ? answer->small : answer->large);
        }
        // A course time of 40 and a time of 50 give 80 percent; a course time of 0 gives 0.
        const double percent = courseTime / time * 100.0;

        const QString id = rows.text(QStringLiteral("mem_dog_id"));
        auto found = dogIndex.constFind(id);
        // Dogs are keyed by the raw mem_dog_id text and kept in first-seen order, the order
        // HITinfo is written in.
        if (found == dogIndex.cend()) {
            Dog dog;
            dog.memDogId = id;
            dog.callName = rows.text(QStringLiteral("call_name"));
            dog.armband = rows.text(QStringLiteral("armband"));
            dog.breed = rows.text(QStringLiteral("breed"));
            dog.height = rows.text(QStringLiteral("class_ht"));
            dog.htCat = rows.trimmed(QStringLiteral("ht_cat"));
            dog.handicap = rows.trimmed(QStringLiteral("handicap")) == QLatin1String("H");
            dog.state = states.of(id);
            dogs.push_back(dog);
            found = dogIndex.insert(id, dogs.size() - 1);
        }
        Dog& dog = dogs[*found];
        // The dog is added before the day is checked, so a Q on a day outside 1 to 4 still gives
        // it a row with nothing added.
        const int d = day.toInt() - 1;
        if (d < 0 || d > 3)
            continue;
        if (isStandardCode(code)) {
            // A day's level is that of the last Standard Q read for that day, while stdLev keeps
            // the highest rank seen.
            dog.dayStdLev[size_t(d)] = level;
            if (levelRank(level) > levelRank(dog.stdLev))
                dog.stdLev = level;
            dog.stdPts[size_t(d)] += points;
            dog.stdPer[size_t(d)] += percent;
        } else {
            dog.dayGames[size_t(d)] = true;
            dog.gamPts[size_t(d)] += points;
            dog.gamPer[size_t(d)] += percent;
        }
        // All 30 values are checked after each row, so the first total to outgrow its field stops
        // the calculation with that row in the message, before HITinfo is emptied.
        for (const NumberField& n : numbersOf(dog)) {
            if (!fits(n.value, widthOf(n.name), n.decimals)) {
                result.outcome = HitOutcome::Refused;
                result.message = notFittingText(dog, rows, n.name, n.value);
                return result;
            }
        }
    }
    if (questions.progress)
        questions.progress(total, total);

    // HITinfo is opened, emptied and filled only after every row has passed.
    dmod.OpenHITinfo(dmod.Trial().numberText());
    xbase::Table& hit = dmod.HITinfo;
    hit.clearFilter();
    // The tag is cleared while writing and restored after the batch closes; HITinfo is then left
    // on its first row in that tag's order.
    const QString tag = hit.currentTag();
    hit.setCurrentTag(QString());
    {
        xbase::WriteBatch batch(hit);
        // HITinfo is emptied and each dog appended as one row.
        hit.zap();
        for (const Dog& dog : dogs)
            writeDog(hit, dog);
    }
    hit.setCurrentTag(tag);
    hit.first();
    result.dogs = int(dogs.size());
    return result;
}

} // namespace results
