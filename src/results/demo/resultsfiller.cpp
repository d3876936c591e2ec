/*
 * Fills an open demo trial with results by driving the same steps the results window uses.
 * fillTrialResults walks days "1" to "4", and fillGroup handles each class group in turn: it loads
 * the group with questions that throw on any prompt, types its course times, shows it, types a
 * result into each shown row through the row rules, shows it again and calculates placings. Every
 * random value comes from a Mersenne Twister seeded per group and per purpose. So a group's values
 * depend only on the seed and the group key, not on what was filled before it.
 */
#include "results/demo/resultsfiller.h"

#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "data/lookupprompts.h"
#include "platform/system/errors.h"
#include "platform/xbase/table.h"
#include "print/classlist.h"
#include "results/classload.h"
#include "results/coursetimes.h"
#include "results/placings.h"
#include "results/rowrules.h"

#include <random>

namespace results::demo {

namespace {

// Marked noreturn so the prompt overrides and the bool-returning lambdas in fillGroup need no
// return statement; the throw ends each of them.
[[noreturn]] void unexpected(const QString& text)
{
    throw AppError(QStringLiteral("The demo results were stopped by a question: ") + text);
}

// A demo trial asks nothing on a load; anything asked means the trial is not what the
// filler expects, and typing on would hide it.
class NoPrompts : public data::LookupPrompts
{
public:
    void inform(const QString& text) override { unexpected(text); }
    HeightAnswer askHeight(const QString& text) override { unexpected(text); }
    CourseTimeAnswer askCourseTime(const QString& text) override { unexpected(text); }
};

// Each group draws from its own stream, so filling one group alone types what the whole
// trial's fill types there.
std::mt19937 streamFor(const ClassGroup& group, quint32 seed, quint32 salt)
{
    // Hashes the group key followed by the salt's digits with the FNV-1a pattern (xor each UTF-16
    // unit, then multiply), starting from the offset basis xored with the seed. Salt 1 feeds the
    // rows and salt 2 the course times, so a draw added to one leaves the other's values
    // unchanged.
    quint32 h = 2166136261u ^ seed;
    for (QChar c : group.key() + QString::number(salt)) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return std::mt19937(h);
}

int below(std::mt19937& rng, int n)
{
    // Gives 0 to n-1; n must be above 0.
    return int(rng() % quint32(n));
}

bool chance(std::mt19937& rng, int percent)
{
    // chance(rng, 4) is true for 4 of the 100 values 0 to 99.
    return below(rng, 100) < percent;
}

QString seconds(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

FillCounts& FillCounts::operator+=(const FillCounts& other)
{
    groups += other.groups;
    rows += other.rows;
    absent += other.absent;
    nq += other.nq;
    feo += other.feo;
    courseTimeRows += other.courseTimeRows;
    return *this;
}

void openTrialForResults(TDmod& dmod, const data::DemoTrial& trial)
{
    // ShowDates is opened before the date key is set, and the same MM/dd/yyyy text both sets the
    // key and opens the trial.
    dmod.OpenShowDates();
    const QString firstDate = trial.firstDate.toString(QStringLiteral("MM/dd/yyyy"));
    dmod.SetTrialDateKeyFromText(firstDate);
    dmod.Trial().open(trial.number, trial.entriesPath, firstDate);
    dmod.OpenTzDbf1(trial.entriesPath);
    dmod.OpenRunOrder(trial.trial);
    dmod.OpenResults(trial.trial);
    dmod.OpenSCTInfo(trial.trial);
}

QList<ClassGroup> dayGroups(TDmod& dmod, const QString& day)
{
    QList<ClassGroup> groups;
    // A class item whose key ClassGroup::fromKey rejects is skipped, so the list can be shorter
    // than the day's items.
    for (const print::ClassItem& item : print::dayClassItems(dmod.RunOrder, day, ResultsClassKey))
        if (const std::optional<ClassGroup> group = ClassGroup::fromKey(item.key))
            groups.append(*group);
    return groups;
}

FillCounts typeShownRows(TDmod& dmod, const ClassGroup& group, quint32 seed)
{
    // The order of draws is part of the result: a draw added anywhere in the loop shifts every
    // later value for the same seed.
    std::mt19937 rng = streamFor(group, seed, 1);
    const bool points = scoringOf(group.classname) == Scoring::Points;
    xbase::Table& r = dmod.Results;
    FillCounts counts;
    xbase::WriteBatch batch(r);
    for (quint32 rec : r.visibleRecords()) {
        r.go(rec);
        r.edit();
        const bool feo = r.trimmed(QStringLiteral("q_nq")) == QLatin1String("FE");
        // An FEO row draws neither chance; of the others about 4 in 100 are absent, and of the
        // rest about 12 in 100 are NQ.
        const bool absent = !feo && chance(rng, 4);
        const bool nq = !feo && !absent && chance(rng, 12);
        // Absent rows get "a"; the others 25.00 to 69.99 seconds, e.g. a draw of 1234 gives
        // "37.34".
        r.setText(QStringLiteral("time"),
                  absent ? QStringLiteral("a") : seconds(25.0 + below(rng, 4500) / 100.0));
        // Points classes score 15 to 74; an NQ gets 0, 5, 10 or 15 faults; a Q gets 0 faults about
        // 70 in 100 times, else 5.
        const int score =
            points ? 15 + below(rng, 60) : (nq ? below(rng, 4) * 5 : (chance(rng, 70) ? 0 : 5));
        r.setText(QStringLiteral("pts_faults"), QString::number(score));
        // An FEO dog stays FE: its Q/NQ is not typed.
        if (!feo)
            r.setText(QStringLiteral("q_nq"), nq ? QStringLiteral("N") : QStringLiteral("Q"));
        // The row passes the same row rules as a typed one, with their messages dropped; a refusal
        // by the rules or by post stops the whole fill.
        if (!applyRowRules(r, [](const QString&) {}) || !r.post())
            throw AppError(QStringLiteral("A demo result was refused in ") + group.key());
        ++counts.rows;
        counts.absent += absent;
        counts.feo += feo;
        // Counted from the field after the row rules, so it counts what they leave as "NQ", not
        // the "N" typed.
        counts.nq += r.trimmed(QStringLiteral("q_nq")) == QLatin1String("NQ");
    }
    return counts;
}

int typeCourseTimes(TDmod& dmod, const ClassGroup& group, quint32 seed)
{
    std::mt19937 rng = streamFor(group, seed, 2);
    xbase::Table& sct = dmod.SCTInfo;
    const bool twoParts =
        group.classname.compare(QLatin1String("Jackpot"), Qt::CaseInsensitive) == 0
        || group.classname.compare(QLatin1String("FullHouse"), Qt::CaseInsensitive) == 0;
    int typed = 0;
    xbase::WriteBatch batch(sct);
    // One row per level tab, so FullHouse types one row and the other classes up to four.
    for (const setup::LevelTab& tab : levelTabsOf(group)) {
        ensureSctRow(dmod, group, tab.key);
        sct.edit();
        // Yards 120 to 199, small-dog time 35 to 59 and the large-dog time 3 less: small 40 gives
        // time16 37.
        const int small = 35 + below(rng, 25);
        QList<std::pair<QString, QString>> boxes{
            {QStringLiteral("yards"), QString::number(120 + below(rng, 80))},
            {QStringLiteral("time8"), QString::number(small)},
            {QStringLiteral("time16"), QString::number(small - 3)}};
        if (twoParts)
            boxes << std::pair{QStringLiteral("time8_2"), QString::number(15 + below(rng, 10))}
                  << std::pair{QStringLiteral("time16_2"), QString::number(12 + below(rng, 10))};
        // Each box goes through leaveSctBox as if typed and left, so derived times follow; a
        // refusal message becomes the thrown error.
        for (const auto& [field, text] : boxes)
            if (const QString refused = leaveSctBox(dmod, field, text); !refused.isEmpty())
                throw AppError(refused);
        // Totals are recomputed before the save, as the panel does before it is saved.
        recomputeJackpotTotals(dmod);
        saveSctRow(dmod);
        ++typed;
    }
    return typed;
}

FillCounts fillGroup(TDmod& dmod, const ClassGroup& group, quint32 seed)
{
    NoPrompts prompts;
    LoadQuestions questions;
    questions.lookups = &prompts;
    questions.retainResults = [](const QString& text) -> bool { unexpected(text); };
    questions.removeScratched = [](const QList<ScratchedRow>& rows) -> bool {
        unexpected(QStringLiteral("%1 scratched rows").arg(rows.size()));
    };
    if (loadClassGroup(dmod, group, questions) == LoadResult::Aborted)
        unexpected(group.key());
    FillCounts counts;
    counts.courseTimeRows = typeCourseTimes(dmod, group, seed);
    // typeShownRows only types into the records the table shows, so the group is shown first.
    showClassGroup(dmod, group);
    counts += typeShownRows(dmod, group, seed);
    // Set after the += because typeShownRows returns groups as 0; summed in fillTrialResults it
    // counts the groups filled.
    counts.groups = 1;
    showClassGroup(dmod, group);
    // A question from the calculation, or a false return, stops the fill.
    if (!CalculatePlacings(dmod, [](const QString& text) { unexpected(text); }))
        unexpected(group.key());
    return counts;
}

FillCounts fillTrialResults(TDmod& dmod, quint32 seed)
{
    FillCounts counts;
    // Days "1" to "4" in order; a day with no class items adds nothing.
    for (const char* day : {"1", "2", "3", "4"})
        for (const ClassGroup& group : dayGroups(dmod, QLatin1String(day)))
            counts += fillGroup(dmod, group, seed);
    return counts;
}

} // namespace results::demo
