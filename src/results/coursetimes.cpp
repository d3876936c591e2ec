/*
 * Maps class groups to SCTInfo level keys and keeps their rows. levelTabsOf and levelKeyOf use the
 * same keys: "1", "2" and "3" alone, "45C" for levels 4, 5 and C together, and "12345C" for
 * FullHouse. ensureSctRow finds or appends a group's row by its LOOKUP key. leaveSctBox checks and
 * stores one typed field with its derived times, and saveSctRow posts the row and copies the level
 * 1 or 2 rows of Snooker and Jackpot to their "12" row.
 */
#include "results/coursetimes.h"

#include "data/dmod.h"
#include "platform/xbase/table.h"

namespace results {

namespace {

bool isFullHouse(const ClassGroup& group)
{
    return group.classname.compare(QLatin1String("FullHouse"), Qt::CaseInsensitive) == 0;
}

bool isGame(const QString& classname)
{
    return classname.compare(QLatin1String("Snooker"), Qt::CaseInsensitive) == 0
           || classname.compare(QLatin1String("Jackpot"), Qt::CaseInsensitive) == 0;
}

const QString kFullHouseLevels = QStringLiteral("12345C");
const QString kHighLevels = QStringLiteral("45C");

} // namespace

QList<setup::LevelTab> levelTabsOf(const ClassGroup& group)
{
    // FullHouse has a single tab covering every level, whatever levels the group holds.
    if (isFullHouse(group))
        return {{QStringLiteral("Level 1-2-3-4-5-C"), kFullHouseLevels}};
    QList<setup::LevelTab> tabs;
    for (const char* level : {"1", "2", "3"})
        if (group.holdsLevel(QLatin1String(level)))
            tabs.append({QStringLiteral("Level ") + QLatin1String(level), QLatin1String(level)});
    // One tab stands for any of 4, 5 and C; a group with levels 2 and 5 gets "Level 2" and "Levels
    // 4-5-C".
    for (QChar level : kHighLevels)
        if (group.holdsLevel(level)) {
            tabs.append({QStringLiteral("Levels 4-5-C"), kHighLevels});
            break;
        }
    return tabs;
}

QString printableLevels(const ClassGroup& group)
{
    QString levels;
    // Levels come out in the fixed order 1 to C, so a group holding C and 2 gives "2C".
    for (QChar level : kFullHouseLevels)
        if (group.holdsLevel(level))
            levels += level;
    return levels;
}

QString levelKeyOf(const ClassGroup& group, const QString& level)
{
    if (isFullHouse(group))
        return kFullHouseLevels;
    const QString l = level.trimmed().toUpper();
    // A single level 4, 5 or C maps to "45C", so "c" becomes "C" and then "45C" while "3" stays
    // "3"; the isEmpty check is needed because QString::contains finds an empty string in any
    // string.
    return kHighLevels.contains(l) && !l.isEmpty() ? kHighLevels : l;
}

bool ensureSctRow(TDmod& dmod, const ClassGroup& group, const QString& levelKey)
{
    xbase::Table& sct = dmod.SCTInfo;
    sct.setCurrentTag(QStringLiteral("LOOKUP"));
    // A row that is found is left as it is and false is returned; only a missing row is appended
    // and filled, and then true is returned.
    if (sct.seek(setup::sctKey(group.day.toInt(), group.classname, group.round, levelKey)))
        return false;
    sct.append();
    sct.setInt(QStringLiteral("show_num"), dmod.Trial().number());
    sct.setText(QStringLiteral("day_num"), group.day);
    sct.setText(QStringLiteral("classname"), group.classname);
    sct.setText(QStringLiteral("levels"), levelKey);
    sct.setText(QStringLiteral("round"), group.round);
    sct.setText(QStringLiteral("srt_key"), group.srtKey);
    // New FullHouse rows start with the FullHouse defaults.
    if (isFullHouse(group))
        for (const setup::FieldValue& value : setup::fullHouseDefaults(true))
            sct.setText(value.field, value.value);
    sct.post();
    return true;
}

void saveSctRow(TDmod& dmod)
{
    xbase::Table& sct = dmod.SCTInfo;
    if (sct.state() != xbase::Table::State::Browse)
        sct.post();
    const QString levelKey = sct.trimmed(QStringLiteral("levels"));
    const QString classname = sct.trimmed(QStringLiteral("classname"));
    // Only Snooker and Jackpot rows of level 1 or 2 are copied further; every other row is just
    // posted.
    if (!isGame(classname) || (levelKey != QLatin1String("1") && levelKey != QLatin1String("2")))
        return;
    const quint32 saved = sct.recNo();
    // The yards and all time fields are copied to the "12" row of the same day, class and round if
    // it exists; a missing "12" row is not created.
    const QStringList copied = QStringList{QStringLiteral("yards")} + setup::sctTimeFields();
    QList<QString> values;
    for (const QString& field : copied)
        values.append(sct.text(field));
    const QString key = setup::sctKey(sct.text(QStringLiteral("day_num")).toInt(), classname,
                                      sct.text(QStringLiteral("round")), QStringLiteral("12"));
    if (sct.seek(key)) {
        sct.edit();
        for (int i = 0; i < copied.size(); ++i)
            sct.setRawText(copied.at(i), values.at(i));
        sct.post();
    }
    // Goes back to the edited row so the caller's remembered record stays current.
    sct.go(saved);
}

namespace {

void setIfSome(xbase::Table& sct, const QString& field, const std::optional<QString>& value)
{
    if (value)
        sct.setText(field, *value);
}

} // namespace

QString leaveSctBox(TDmod& dmod, const QString& field, const QString& typed)
{
    xbase::Table& sct = dmod.SCTInfo;
    const QString text = typed.trimmed();
    const QString classname = sct.trimmed(QStringLiteral("classname"));
    if (field == QLatin1String("yards")) {
        bool ok = false;
        const int yards = text.toInt(&ok);
        // Blank yards are allowed; otherwise the value must be a whole number from 0 to 999 with
        // no leading plus, so "120" passes while "+5" and "1000" are refused.
        if (!text.isEmpty() && (!ok || yards < 0 || yards > 999 || text.startsWith(QLatin1Char('+'))))
            return QStringLiteral("The Yards \"%1\" cannot be stored.;;Type a whole number from 0 to 999.").arg(text);
        sct.setText(field, text);
        return {};
    }
    // A refused time returns the message without storing anything.
    if (setup::readTime(text).refused())
        return setup::notWholeSecondsText(text);
    sct.setText(field, text);
    // A cleared time is stored blank and derives nothing.
    if (text.isEmpty())
        return {};
    if (field == QLatin1String("time8") || field == QLatin1String("time16")) {
        // A regular time also writes its enthusiast counterpart when enthusiastTime yields one, so
        // time8 fills e_time8; for Snooker, time8 also fills time16.
        setIfSome(sct, QStringLiteral("e_") + field, setup::enthusiastTime(classname, dmod.Trial().firstDate(), text));
        if (field == QLatin1String("time8") && classname.compare(QLatin1String("Snooker"), Qt::CaseInsensitive) == 0)
            setIfSome(sct, QStringLiteral("time16"), setup::snookerLargeDogTime(text));
    }
    if (field == QLatin1String("time8_2") || field == QLatin1String("time16_2"))
        recomputeJackpotTotals(dmod);
    return {};
}

void recomputeJackpotTotals(TDmod& dmod)
{
    xbase::Table& sct = dmod.SCTInfo;
    if (sct.trimmed(QStringLiteral("classname")).compare(QLatin1String("Jackpot"), Qt::CaseInsensitive) != 0)
        return;
    for (const char* pair : {"time8", "time16"}) {
        const QString opening = sct.trimmed(QLatin1String(pair));
        const QString gamble = sct.trimmed(QLatin1String(pair) + QStringLiteral("_2"));
        // A total is written only when both its opening and gamble times are filled; otherwise the
        // old total stays.
        if (!opening.isEmpty() && !gamble.isEmpty())
            setIfSome(sct, QLatin1String(pair) + QStringLiteral("_3"), setup::jackpotTotal(opening, gamble));
    }
}

} // namespace results
