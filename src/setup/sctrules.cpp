/*
 * Stateless helpers behind the course-times window: which class pages and level tabs a day shows,
 * the keys its rows are found by, and the reading and derivation of course times. Pages follow the
 * class order from data::courseTimeClassOrder(), filtered by a day's classes; level tabs depend on
 * whether the class is a game class (Snooker, Jackpot) or one that derives Enthusiast times. Times
 * are whole seconds typed as text; readTime() decides blank, usable or refused, and every derived
 * time (Enthusiast, Jackpot total, Snooker large dog) starts from it and yields nothing unless
 * each input is usable.
 */
#include "setup/sctrules.h"

#include "data/classkeys.h"
#include "data/trialclasses.h"

#include <QLocale>

namespace setup {

const QStringList& sctPageOrder()
{
    // Built once, on the first call, from the class captions; the list lives for the whole program
    // and is returned by reference.
    static const QStringList order = [] {
        QStringList captions;
        for (const data::TrialClass& c : data::courseTimeClassOrder())
            captions.append(c.caption);
        return captions;
    }();
    return order;
}

QStringList visibleSctPages(const QStringList& dayClasses)
{
    QStringList pages;
    // Pages keep the order of sctPageOrder(), not the order of dayClasses, and match
    // case-insensitively: {"jumpers", "Standard"} comes back in page order with the page's own
    // spelling.
    for (const QString& page : sctPageOrder())
        if (dayClasses.contains(page, Qt::CaseInsensitive))
            pages.append(page);
    return pages;
}

QString sctDayCaption(const QDate& firstDate, int day)
{
    // Day 1 is firstDate itself; the weekday name is always English and cut to three letters, e.g.
    // a Saturday first date and day 3 gives "Day 3 - Mon".
    const QString weekday = QLocale(QLocale::English).dayName(firstDate.addDays(day - 1).dayOfWeek());
    return QStringLiteral("Day %1 - ").arg(day) + weekday.left(3);
}

QString runCountCode(const QString& classname)
{
    const std::optional<data::TrialClass> c = data::classByCaption(classname);
    // A caption with no matching class gives an empty code.
    return c ? c->code : QString();
}

QStringList runTabsFor(int runs)
{
    // ROUND 1 is always present, even for zero runs; only more than one run adds ROUND 2.
    QStringList tabs{QStringLiteral("ROUND 1")};
    if (runs > 1)
        tabs.append(QStringLiteral("ROUND 2"));
    return tabs;
}

namespace {

bool isClass(const QString& classname, const QString& name)
{
    // Only classname is trimmed; name is compared as given, ignoring case.
    return classname.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

bool isGameClass(const QString& classname)
{
    return isClass(classname, kSnooker) || isClass(classname, kJackpot);
}

bool offers(const QString& available, const char* levels)
{
    // True when any one character of levels appears anywhere in available: available "13" offers
    // "12" through its "1", but not "45C"; a lower-case "c" counts as "C".
    for (const char* l = levels; *l; ++l)
        if (available.contains(QLatin1Char(*l), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QList<LevelTab> levelTabsFor(const QString& classname, const QString& available)
{
    QList<LevelTab> tabs;
    const LevelTab higher{QStringLiteral("Level 4-5-C"), QStringLiteral("45C")};
    // Game classes get combined tabs: available "1345" for Snooker gives "Level 1 & 2", "Level 3"
    // and "Level 4-5-C". Any other class gets no tabs.
    if (isGameClass(classname)) {
        if (offers(available, "12"))
            tabs.append({QStringLiteral("Level 1 & 2"), QStringLiteral("12")});
        if (offers(available, "3"))
            tabs.append({QStringLiteral("Level 3"), QStringLiteral("3")});
        if (offers(available, "45C"))
            tabs.append(higher);
    } else if (derivesEnthusiastTime(classname)) {
        for (const char* level : {"1", "2", "3"})
            if (offers(available, level))
                tabs.append({QStringLiteral("Level ") + QLatin1String(level), QLatin1String(level)});
        // The higher levels are run on one course, offered with level 4.
        if (offers(available, "4"))
            tabs.append(higher);
    }
    return tabs;
}

QString sctKey(int day, const QString& classname, const QString& round, const QString& levelKey)
{
    return data::sctKey(day, classname, round, levelKey);
}

QString fullHouseKey(int day)
{
    // Day 2 gives "2" followed by kFullHouse.
    return QString::number(day) + kFullHouse;
}

QStringList mirrorKeysFor(const QString& classname, const QString& levelKey, const QString& available)
{
    QStringList keys;
    // Only a Snooker or Jackpot "12" row has mirrors: its single-level rows that are offered, e.g.
    // available "2345C" gives {"2"}.
    if (!isGameClass(classname) || levelKey.trimmed() != QStringLiteral("12"))
        return keys;
    for (const char* level : {"1", "2"})
        if (offers(available, level))
            keys.append(QLatin1String(level));
    return keys;
}

TimeValue readTime(const QString& typed)
{
    TimeValue value;
    const QString text = typed.trimmed();
    // Three outcomes: blank (blank set, no seconds); refused (neither set) for more than six
    // characters or any non-digit, so "38.5", "-3" or "3 8" are refused; otherwise seconds, so "
    // 038 " reads as 38. Six digits keep toInt() within range.
    if (text.isEmpty()) {
        value.blank = true;
        return value;
    }
    if (text.size() > 6)
        return value;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return value;
    value.seconds = text.toInt();
    return value;
}

QString notWholeSecondsText(const QString& typed)
{
    return QStringLiteral("Course times are whole seconds;\"%1\" is not a whole number of seconds.;;"
                          "Please type the time without decimals or other characters.")
        .arg(typed.trimmed());
}

bool derivesEnthusiastTime(const QString& classname)
{
    return isClass(classname, kStandard) || isClass(classname, kColors) || isClass(classname, kWildcard)
        || isClass(classname, kJumpers);
}

int enthusiastAddition(const QString& classname, const QDate& trialDate)
{
    // 3 seconds only for Colors at a valid trial date before the cutoff in the code; an invalid
    // date falls to 5.
    if (isClass(classname, kColors) && trialDate.isValid() && trialDate < QDate(2009, 1, 1))
        return 3;
    return 5;
}

std::optional<QString> enthusiastTime(const QString& classname, const QDate& trialDate, const QString& typed)
{
    if (!derivesEnthusiastTime(classname))
        return std::nullopt;
    const TimeValue time = readTime(typed);
    // A blank or refused time gives nothing; Standard "40" gives "45", and "0" still gives "5".
    if (!time.seconds)
        return std::nullopt;
    return QString::number(*time.seconds + enthusiastAddition(classname, trialDate));
}

std::optional<QString> jackpotTotal(const QString& opening, const QString& gamble)
{
    const TimeValue a = readTime(opening);
    const TimeValue b = readTime(gamble);
    // Both times must be usable: "30" and "15" give "45".
    if (!a.seconds || !b.seconds)
        return std::nullopt;
    return QString::number(*a.seconds + *b.seconds);
}

std::optional<QString> snookerLargeDogTime(const QString& smallDogTime)
{
    const TimeValue time = readTime(smallDogTime);
    // The large-dog time is five seconds under the small-dog time: "40" gives "35".
    if (!time.seconds)
        return std::nullopt;
    return QString::number(*time.seconds - 5);
}

QList<FieldValue> fullHouseDefaults(bool withEnthusiastTimes)
{
    QList<FieldValue> values{
        {QStringLiteral("time8"), QStringLiteral("35")},
        {QStringLiteral("time8_2"), QStringLiteral("40")},
        {QStringLiteral("time16"), QStringLiteral("30")},
        {QStringLiteral("time16_2"), QStringLiteral("35")},
    };
    // The Enthusiast defaults are added only when asked for, after the four regular times.
    if (withEnthusiastTimes) {
        values.append({QStringLiteral("e_time8"), QStringLiteral("40")});
        values.append({QStringLiteral("e_time16"), QStringLiteral("35")});
    }
    return values;
}

const QStringList& sctTimeFields()
{
    // Eight fields, fixed in this order.
    static const QStringList fields{
        QStringLiteral("time8"),   QStringLiteral("time16"),   QStringLiteral("time8_2"), QStringLiteral("time16_2"),
        QStringLiteral("time8_3"), QStringLiteral("time16_3"), QStringLiteral("e_time8"), QStringLiteral("e_time16"),
    };
    return fields;
}

} // namespace setup
