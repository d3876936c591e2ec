/*
 * Checks and converts one Results row before it is written. The pure applyRowRules walks Time,
 * Q/NQ, Place and the score in that order, and each step reads what the earlier steps left in the
 * working copy. It returns either the values to store with any notices, or a refusal at the first
 * bad field. The table overload reads the record's fields into a RowValues, runs the rules with
 * the class's scoring and level, passes every message to show and writes the result back.
 * attachRowRules hooks that overload into the table's BeforePost.
 */
#include "results/rowrules.h"

#include "platform/xbase/table.h"

#include <QRegularExpression>

namespace results {

namespace {

// Help text used by both Time refusals: the unreadable text and the time of 1000 or more.
const QString kTimeAccepted = QStringLiteral(
    "Type the time in seconds (63 or 63.21, under 1000), or A for Absent, N for No Time, E for Excused, F for FEO.");

// One Time shorthand: each typed spelling, already trimmed and upper-cased, is stored as the
// single stored text.
struct TimeRule
{
    QStringList typed;
    QString stored;
};

// Shorthand that sets the whole row: absent, no time, excused.
const QList<TimeRule>& noTimeRules()
{
    // Built once on first use and looked up by exact match, so "ABSEN" or "NT." fall through to
    // the number parser and are refused.
    static const QList<TimeRule> rules{
        {{QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("ABS"), QStringLiteral("ABSENT")}, kAbsent},
        {{QStringLiteral("N"), QStringLiteral("NT")}, kNoTime},
        {{QStringLiteral("E"), QStringLiteral("EX"), QStringLiteral("EXCUSE")}, kExcused},
    };
    return rules;
}

// Only these three exact spellings match; the caller has already trimmed and upper-cased the text.
bool isFeo(const QString& text)
{
    return text == QLatin1String("F") || text == QLatin1String("FE") || text == QLatin1String("FEO");
}

// A run time: blanks and a "+" in front allowed, then digits with at most one point.
std::optional<double> readRunTime(const QString& text)
{
    // "63", "63.", ".5" and "+ 63.21" match; "63.2.1", "-5" and "1e2" do not.
    static const QRegularExpression number(QStringLiteral("^[+\\s]*(\\d+\\.?\\d*|\\.\\d+)$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

struct QRule
{
    QStringList typed;
    QString stored;
    QString sort;
};

const QList<QRule>& qRules()
{
    // Sort codes put Q (1) before NQ (2), FEO (3) and did not run (4); "-" is stored as "--".
    static const QList<QRule> rules{
        {{QStringLiteral("-"), QStringLiteral("--")}, QStringLiteral("--"), QStringLiteral("4")},
        {{QStringLiteral("1"), QStringLiteral("Q")}, QStringLiteral("Q"), QStringLiteral("1")},
        {{QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("NQ")}, QStringLiteral("NQ"), QStringLiteral("2")},
        // The help text names "3" for FEO too.
        {{QStringLiteral("3"), QStringLiteral("F"), QStringLiteral("FE"), QStringLiteral("FEO")}, QStringLiteral("FE"),
         QStringLiteral("3")},
    };
    return rules;
}

// The most faults a Q may carry: level "5" allows 5, level C in any case allows none, and every
// other level allows 10.
int faultsLimit(const QString& level)
{
    if (level == QLatin1String("5"))
        return 5;
    if (level.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        return 0;
    return 10;
}

// The typed text is quoted trimmed but not upper-cased, and ";;" separates the sentence from the
// help on what is accepted.
QString refusal(const QString& what, const QString& typed, const QString& accepted)
{
    return QStringLiteral("The %1 \"%2\" cannot be stored.;;%3").arg(what, typed, accepted);
}

} // namespace

// Case-insensitive substring test, so "Jackpot Novice" or "snooker" score points; everything else,
// an empty name included, scores faults.
Scoring scoringOf(const QString& classname)
{
    for (const char* points : {"Jackpot", "Snooker", "FullHouse"})
        if (classname.contains(QLatin1String(points), Qt::CaseInsensitive))
            return Scoring::Points;
    return Scoring::Faults;
}

QString scoreTitle(Scoring scoring)
{
    return scoring == Scoring::Points ? QStringLiteral("Points") : QStringLiteral("Faults");
}

// Works on a copy, so typed is never changed; on refusal out.stored stays unset while the notices
// gathered so far remain.
RowOutcome applyRowRules(Scoring scoring, const QString& level, const RowValues& typed)
{
    RowOutcome out;
    RowValues row = typed;

    // 1. Time.
    const QString time = typed.time.trimmed().toUpper();
    // FEO clears the time so the real time can be typed, sets the no-time sort value and forces
    // Q/NQ to FE, which step 2 keeps as FE with sort 3.
    if (isFeo(time)) {
        // Cleared so the dog's real time can be typed next; it stays FE.
        row.time.clear();
        row.srtTime = kNoTimeSort;
        row.qNq = QStringLiteral("FE");
        row.place = QStringLiteral("-");
        out.notices << kFeoNotice;
    } else if (time.isEmpty()) {
        // An empty Time keeps the typed sort time, Q/NQ and Place.
        row.time.clear();
    } else {
        bool done = false;
        for (const TimeRule& rule : noTimeRules()) {
            if (rule.typed.contains(time)) {
                row.time = rule.stored;
                done = true;
                break;
            }
        }
        if (!done) {
            const std::optional<double> seconds = readRunTime(time);
            if (!seconds) {
                out.refusal = refusal(QStringLiteral("Time"), typed.time.trimmed(), kTimeAccepted);
                return out;
            }
            // Rounded to two places before the limit test: 999.996 becomes "1000.00" and is
            // refused, while 999.994 becomes "999.99" and is kept.
            const QString text = QString::number(*seconds, 'f', 2);
            if (text.toDouble() >= 1000.0) {
                out.refusal = refusal(QStringLiteral("Time"), typed.time.trimmed(), kTimeAccepted);
                return out;
            }
            // A time that rounds to zero counts as No Time; any other is padded to six characters,
            // so 63.2 gives " 63.20".
            row.time = text.toDouble() == 0.0 ? kNoTime : text.rightJustified(6, QLatin1Char(' '));
        }
        // Absent, no-time and excused rows get the no-time sort value and "--", which step 2 codes
        // as sort 4, and they are not placed.
        if (row.time == kAbsent || row.time == kNoTime || row.time == kExcused) {
            row.srtTime = kNoTimeSort;
            row.qNq = QStringLiteral("--");
            row.place = QStringLiteral("-");
        } else {
            row.srtTime = row.time;
        }
    }

    // 2. Q/NQ.
    const QString q = row.qNq.trimmed().toUpper();
    if (q.isEmpty()) {
        row.qNq.clear();
    } else {
        // The four rules share no spelling, so at most one of them can match.
        const QRule* found = nullptr;
        for (const QRule& rule : qRules())
            if (rule.typed.contains(q))
                found = &rule;
        if (!found) {
            out.refusal = refusal(QStringLiteral("Q/NQ"), typed.qNq.trimmed(),
                                  QStringLiteral("Type Q or 1 for Qualifying, N or 2 for NQ, F or 3 for FEO, "
                                                 "- for did not run, or leave it empty."));
            return out;
        }
        row.qNq = found->stored;
        // srtQ changes only here; an empty Q/NQ leaves the typed srtQ as it was.
        row.srtQ = found->sort;
        // FEO rows are never placed, whichever step coded them.
        if (found->sort == QLatin1String("3"))
            row.place = QStringLiteral("-");
    }

    // Place.
    row.place = row.place.trimmed().toUpper();
    // An empty Place is accepted, and FEO and no-time rows already hold "-" from the earlier
    // steps.
    static const QStringList places{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                    QStringLiteral("J"), QStringLiteral("-"), QStringLiteral("O"), QString()};
    if (!places.contains(row.place)) {
        out.refusal = refusal(QStringLiteral("Place"), typed.place.trimmed(),
                              QStringLiteral("Type 1 to 4, J for a judge's run, - for not placed, O for FEO, "
                                             "or leave it empty."));
        return out;
    }

    // 3. Faults or points: whole numbers up to 999, negatives become 0.
    const QString title = scoreTitle(scoring);
    const QString scoreText = typed.ptsFaults.trimmed();
    int score = 0;
    if (!scoreText.isEmpty()) {
        // The pattern is checked first, so "12.5" or "1e3" are refused; digit runs too long for 64
        // bits fail in toLongLong and are refused as well.
        static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
        bool ok = whole.match(scoreText).hasMatch();
        const qint64 value = ok ? scoreText.toLongLong(&ok) : 0;
        if (!ok || value > 999) {
            out.refusal = refusal(title, scoreText, QStringLiteral("Type a whole number from 0 to 999."));
            return out;
        }
        score = int(value);
        // Negatives pass the 999 test and are raised to 0 with a notice, so "-2" is stored as 0.
        if (score < 0) {
            score = 0;
            out.notices << kNegativeNotice;
        }
    }
    // A blank score is stored as 0.
    row.ptsFaults = QString::number(score);

    // 4. and 5. The score sort and the faults limit.
    if (scoring == Scoring::Points) {
        // Points sort in reverse: 45 points give "954", so higher scores come first in ascending
        // order.
        row.srtScore = QString::number(999 - score);
    } else {
        row.srtScore = QString::number(score);
        // Only a Q row is demoted: 11 faults at a level other than 5 or C turn it into NQ with
        // sort 2 and a notice.
        if (row.srtQ == QLatin1String("1") && score > faultsLimit(level.trimmed())) {
            row.qNq = QStringLiteral("NQ");
            row.srtQ = QStringLiteral("2");
            out.notices << kTooManyFaultsNotice;
        }
    }
    // Padded to width 3 so the text sorts like the number; 5 becomes "  5".
    row.srtScore = row.srtScore.rightJustified(3, QLatin1Char(' '));
    out.stored = row;
    return out;
}

bool applyRowRules(xbase::Table& results, const std::function<void(const QString&)>& show)
{
    // Fields are read by name, and the brace order follows RowValues: time, score, Q/NQ, place,
    // then the three sort fields.
    const RowValues typed{results.text(QStringLiteral("time")),   results.text(QStringLiteral("pts_faults")),
                          results.text(QStringLiteral("q_nq")),   results.text(QStringLiteral("place")),
                          results.text(QStringLiteral("srt_q")),  results.text(QStringLiteral("srt_time")),
                          results.text(QStringLiteral("srt_score"))};
    const RowOutcome out =
        applyRowRules(scoringOf(results.text(QStringLiteral("classname"))), results.text(QStringLiteral("level")), typed);
    // Notices go out before any refusal, so an FEO row refused on its Place shows both messages.
    for (const QString& notice : out.notices)
        show(notice);
    if (out.refused()) {
        show(out.refusal);
        return false;
    }
    const RowValues& row = *out.stored;
    // Time and sort time are padded to six, so a short text such as "NT" is written as "NT    ".
    results.setRawText(QStringLiteral("time"), row.time.leftJustified(6, QLatin1Char(' ')));
    // The rules left the score as a whole-number text, so toInt always succeeds here.
    results.setInt(QStringLiteral("pts_faults"), row.ptsFaults.toInt());
    results.setText(QStringLiteral("q_nq"), row.qNq);
    results.setText(QStringLiteral("place"), row.place);
    results.setText(QStringLiteral("srt_q"), row.srtQ);
    results.setRawText(QStringLiteral("srt_time"), row.srtTime.leftJustified(6, QLatin1Char(' ')));
    results.setRawText(QStringLiteral("srt_score"), row.srtScore);
    return true;
}

quint64 attachRowRules(xbase::Table& results, std::function<void(const QString&)> show)
{
    // show is moved into the handler, which keeps its own copy for as long as the connection
    // lives; the handler's bool decides whether the post goes ahead.
    return results.onBeforePost([show = std::move(show)](xbase::Table& table) { return applyRowRules(table, show); });
}

} // namespace results
