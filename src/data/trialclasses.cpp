/*
 * Defines the seven trial classes once, each as a field-name code paired with a display caption,
 * and hands them out in three fixed orders held as function-local statics. The field-name builders
 * join a day number, a class code and a box or level suffix into entries-file column names. Both
 * lookups search the entry order and return the first match, or nothing.
 */
#include "data/trialclasses.h"

namespace data {

namespace {

const TrialClass kStd{QStringLiteral("std"), QStringLiteral("Standard")};
const TrialClass kClrs{QStringLiteral("clrs"), QStringLiteral("Colors")};
const TrialClass kWild{QStringLiteral("wild"), QStringLiteral("Wildcard")};
const TrialClass kJack{QStringLiteral("jack"), QStringLiteral("Jackpot")};
const TrialClass kSnok{QStringLiteral("snok"), QStringLiteral("Snooker")};
const TrialClass kFull{QStringLiteral("full"), QStringLiteral("FullHouse")};
const TrialClass kJump{QStringLiteral("jump"), QStringLiteral("Jumpers")};

} // namespace

const QString& levelLetters()
{
    // A letter's position is its level's order, so index 0 is level 1 and index 5 is C.
    static const QString letters = QStringLiteral("12345C");
    return letters;
}

const QList<TrialClass>& entryClassOrder()
{
    static const QList<TrialClass> order{kStd, kClrs, kWild, kSnok, kJack, kFull, kJump};
    return order;
}

const QList<TrialClass>& showDatesClassOrder()
{
    static const QList<TrialClass> order{kStd, kClrs, kWild, kJack, kSnok, kFull, kJump};
    return order;
}

const QList<TrialClass>& courseTimeClassOrder()
{
    static const QList<TrialClass> order{kStd, kClrs, kWild, kJump, kSnok, kJack, kFull};
    return order;
}

QString entryRunField(int day, const TrialClass& trialClass, int box)
{
    // Day 2, Snooker, box 3 gives "d2_snok_3"; the day and box are written as given, with no range
    // check.
    return QStringLiteral("d%1_%2_%3").arg(day).arg(trialClass.code).arg(box);
}

QString entryLevelField(int day, const TrialClass& trialClass)
{
    // Standard spells its level field "_lev", the others "_lv".
    const bool standard = trialClass.code == QLatin1String("std");
    // The two-argument arg fills %2 and %3 together: day 1 Standard gives "d1_std_lev", and day 1
    // Colors gives "d1_clrs_lv".
    return QStringLiteral("d%1_%2_%3").arg(day).arg(trialClass.code, standard ? QStringLiteral("lev") : QStringLiteral("lv"));
}

std::optional<TrialClass> classByCaption(const QString& caption)
{
    // Only the caption passed in is trimmed, and letter case is ignored, so " fullhouse " finds
    // FullHouse.
    for (const TrialClass& c : entryClassOrder())
        if (c.caption.compare(caption.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

std::optional<TrialClass> classByCode(const QString& code)
{
    // Codes compare exactly and case-sensitively, so "STD" finds nothing.
    for (const TrialClass& c : entryClassOrder())
        if (c.code == code)
            return c;
    return std::nullopt;
}

} // namespace data
