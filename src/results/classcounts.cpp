/*
 * Builds the class counts and Q counts for a trial. buildCounts reads every live LevGroup row,
 * tallies each entry's runs into the row for its day, run and class and into the group whose text
 * contains the entry's level, then rewrites Counts from those rows and stores the per-day run and
 * dog totals in the counters. countQs counts the Q results per day from Results. findTrial reads
 * the trial's day count and first date from an already open ShowDates.
 */
#include "results/classcounts.h"

#include "data/dmod.h"
#include "data/trialclasses.h"
#include "platform/xbase/table.h"

#include <QHash>

#include <vector>

namespace results {

namespace {

constexpr int kGroups = 4;
const char* const kGroupFields[kGroups] = {"group_a", "group_b", "group_c", "group_d"};
const char* const kCountFields[kGroups] = {"a_ct", "b_ct", "c_ct", "d_ct"};

// One LevGroup row together with the runs tallied into it.
struct CountsRow
{
    QString day, classname, round;
    std::array<QString, kGroups> groups;
    std::array<int, kGroups> counts{};
    int total = 0;
};

// The LEVKEY value of a day, run and class: day_num+round+classname, each as stored.
QString levKey(const QString& day, const QString& round, const QString& classname)
{
    // Each part is padded and cut to a fixed width. For example, day "1", round "2" and "Standard"
    // give "12Standard" followed by seven blanks.
    return day.leftJustified(1, QLatin1Char(' '), true) + round.leftJustified(1, QLatin1Char(' '), true) +
           classname.leftJustified(15, QLatin1Char(' '), true);
}

QString trimmedRight(const QString& text)
{
    // Only blanks are removed; other whitespace stays.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

std::optional<TrialFacts> findTrial(const TDmod& dmod, int trialNumber)
{
    // ShowDates must already be open; it is not opened here.
    if (!dmod.ShowDates.isOpen())
        return std::nullopt;
    xbase::ScanCursor show = dmod.ShowDates.scan();
    show.setCurrentTag(QStringLiteral("SHOWNUM"));
    show.setShowDeleted(false);
    if (!show.seek(data::ShowDatesKey(trialNumber)))
        return std::nullopt;
    return TrialFacts{trialNumber, int(show.toInt(QStringLiteral("num_days"))), show.toDate(QStringLiteral("show_date"))};
}

void buildCounts(TDmod& dmod, int trialNumber, DayCounters& counters, const CountsProgress& progress)
{
    // The rows, one per live LevGroup row; a key seeks the first of its rows.
    std::vector<CountsRow> rows;
    QHash<QString, int> rowOf;
    {
        xbase::ScanCursor groups = dmod.LevGroup.scan();
        groups.setCurrentTag(QStringLiteral("LEVKEY"));
        groups.setShowDeleted(false);
        // Rows are read in LEVKEY order, and deleted rows are skipped.
        for (groups.first(); !groups.eof(); groups.next()) {
            CountsRow row;
            row.day = groups.text(QStringLiteral("day_num"));
            row.classname = groups.text(QStringLiteral("classname"));
            row.round = groups.text(QStringLiteral("round"));
            for (int g = 0; g < kGroups; ++g)
                row.groups[g] = groups.text(QLatin1String(kGroupFields[g]));
            rows.push_back(std::move(row));
        }
    }
    // The first row of a key wins, as a seek finds it.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        rowOf.insert(levKey(rows[i].day, rows[i].round, rows[i].classname), i);

    // The entries' day fields, looked up once.
    struct ClassFields
    {
        QString caption;
        int level = 0;
        int runs[2] = {0, 0};
    };
    const xbase::Table& entries = dmod.TzDbf1;
    std::array<std::vector<ClassFields>, data::kTrialDays> dayFields;
    for (int day = 1; day <= data::kTrialDays; ++day)
        for (const data::TrialClass& c : data::entryClassOrder()) {
            ClassFields f;
            f.caption = c.caption;
            f.level = entries.fieldNumber(data::entryLevelField(day, c));
            f.runs[0] = entries.fieldNumber(data::entryRunField(day, c, 1));
            f.runs[1] = entries.fieldNumber(data::entryRunField(day, c, 2));
            // A class whose level or run fields are missing for a day is left out for that day.
            if (f.level > 0 && f.runs[0] > 0 && f.runs[1] > 0)
                dayFields[day - 1].push_back(f);
        }

    PerDay runs{};
    PerDay dogs{};
    int done = 0;
    xbase::ScanCursor entry = entries.scan();
    entry.setCurrentTag(QString());
    entry.setShowDeleted(false);
    for (entry.first(); !entry.eof(); entry.next()) {
        for (int day = 1; day <= data::kTrialDays; ++day) {
            // A dog counts for a day as soon as any run flag is set, even when no row or level
            // matches.
            bool running = false;
            const QString dayText = QString::number(day);
            for (const ClassFields& f : dayFields[day - 1]) {
                const QString level = entry.trimmed(f.level);
                for (int run = 0; run < 2; ++run) {
                    if (!entry.toBool(f.runs[run]))
                        continue;
                    running = true;
                    const auto found = rowOf.constFind(levKey(dayText, QString::number(run + 1), f.caption));
                    // A run without a matching row or without a level still counts the dog but is
                    // not tallied.
                    if (found == rowOf.cend() || level.isEmpty())
                        continue;
                    CountsRow& row = rows[*found];
                    // The test looks for the level as a substring of the group text. Only the
                    // first matching group is counted, and a run that no group contains is not
                    // counted.
                    for (int g = 0; g < kGroups; ++g)
                        if (row.groups[g].contains(level)) {
                            ++row.counts[g];
                            ++row.total;
                            ++runs[day - 1];
                            break;
                        }
                }
            }
            if (running)
                ++dogs[day - 1];
        }
        // Progress is reported once per entry row, counting from 1.
        ++done;
        if (progress)
            progress(done);
    }

    dmod.NewCounts();
    xbase::Table& counts = dmod.Counts;
    {
        xbase::WriteBatch batch(counts);
        // Counts receives one row per LevGroup row, in LEVKEY order, unmatched rows included with
        // zeros.
        for (const CountsRow& row : rows) {
            counts.append();
            counts.setText(QStringLiteral("day_num"), row.day);
            counts.setText(QStringLiteral("classname"), row.classname);
            counts.setText(QStringLiteral("round"), row.round);
            for (int g = 0; g < kGroups; ++g) {
                counts.setText(QLatin1String(kGroupFields[g]), row.groups[g]);
                counts.setInt(QLatin1String(kCountFields[g]), row.counts[g]);
            }
            counts.setInt(QStringLiteral("total"), row.total);
            counts.post();
        }
    }
    // After writing, Counts is left on its first row in the order of this tag.
    counts.setCurrentTag(QStringLiteral("ClASSNAME"));
    counts.first();

    // The counters change only after every step has succeeded.
    counters.runs = runs;
    counters.dogs = dogs;
    counters.builtForTrial = trialNumber;
}

PerDay countQs(const xbase::Table& results, int numDays)
{
    PerDay qs{};
    xbase::ScanCursor row = results.scan();
    row.setCurrentTag(QString());
    row.setShowDeleted(false);
    const int qField = row.fieldNumber(QStringLiteral("q_nq"));
    const int dayField = row.fieldNumber(QStringLiteral("day_num"));
    for (row.first(); !row.eof(); row.next()) {
        // Only an exact "Q" counts once trailing blanks are trimmed.
        if (trimmedRight(row.text(qField)) != QStringLiteral("Q"))
            continue;
        bool ok = false;
        const int day = trimmedRight(row.text(dayField)).toInt(&ok);
        // Non-numeric days, and days outside 1 to the smaller of numDays and kTrialDays, are
        // skipped.
        if (ok && day >= 1 && day <= std::min(numDays, data::kTrialDays))
            ++qs[day - 1];
    }
    return qs;
}

QString paddedCount(int count, int width)
{
    // Longer numbers are not cut. For example, 1200 at width 3 stays "1200".
    return QString::number(count).rightJustified(width);
}

} // namespace results
