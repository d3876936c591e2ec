#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace xbase {
class Table;
}

// The rules every Results row passes before it is written: shorthand in Time expanded,
// Q/NQ coded, the faults limit applied and the three sort fields that placings and the
// printout order by. Typed values go in as text; what comes out is what is stored, or a
// refusal naming what is accepted (nothing is written then).
namespace results {

enum class Scoring { Faults, Points };
// Jackpot, Snooker and FullHouse score points; the others faults.
Scoring scoringOf(const QString& classname);
// "Points" or "Faults": the title of the pts_faults column.
QString scoreTitle(Scoring scoring);

struct RowValues
{
    QString time;        // as typed, or as stored
    QString ptsFaults;   // as typed ("12", "-2", blank)
    QString qNq;
    QString place;
    QString srtQ;        // kept when Q/NQ is left empty
    QString srtTime;     // kept when Time is left empty
    QString srtScore;    // written by the rules

    friend bool operator==(const RowValues&, const RowValues&) = default;
};

struct RowOutcome
{
    std::optional<RowValues> stored;   // unset: refused
    QStringList notices;               // messages to show, in order
    QString refusal;                   // the message for a refused row

    bool refused() const { return !stored; }
};

RowOutcome applyRowRules(Scoring scoring, const QString& level, const RowValues& typed);

// The same on a Results record buffer (Edit or Insert): the rules' values are written into
// it and true returned, or nothing changed and false returned. Every notice and the refusal
// go to show, one message each.
bool applyRowRules(xbase::Table& results, const std::function<void(const QString&)>& show);

// The rules as the BeforePost handler of Results: a refused row is not posted (the edit
// stays for the user to mend). Detach the returned connection when the window closes.
quint64 attachRowRules(xbase::Table& results, std::function<void(const QString&)> show);

// Time texts.
inline const QString kNoTime = QStringLiteral("NT");
inline const QString kAbsent = QStringLiteral("ABSENT");
inline const QString kExcused = QStringLiteral("EXCUSE");
inline const QString kNoTimeSort = QStringLiteral("999.99");

inline const QString kFeoNotice = QStringLiteral("You can now enter the Actual Time for FEO entries");
inline const QString kNegativeNotice = QStringLiteral("Negative values NOT permitted - converting to ZERO");
inline const QString kTooManyFaultsNotice = QStringLiteral("This dog has too many faults to Q - changing to NQ");

} // namespace results
