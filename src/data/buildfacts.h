#pragma once

#include <QString>

#include <array>

// The classes and height rules the catalogue and scribe builds walk by.
namespace data {

struct BuildClass
{
    const char* name;   // classname as stored
    const char* code;   // field code of the entries file
};

// The order the builds process the classes in.
inline constexpr std::array<BuildClass, 7> kBuildClasses{{{"Standard", "std"},
                                                          {"Colors", "clrs"},
                                                          {"Wildcard", "wild"},
                                                          {"Snooker", "snok"},
                                                          {"Jackpot", "jack"},
                                                          {"FullHouse", "full"},
                                                          {"Jumpers", "jump"}}};

// The level field of a class on a day: Standard spells it "_lev", the others "_lv".
inline QString levelFieldName(int day, const QString& code)
{
    return QStringLiteral("d%1_%2_").arg(day).arg(code) + (code == QLatin1String("std") ? "lev" : "lv");
}

// The entries field holding the height a dog of this category jumps: R the regular
// height, S the specialist height, T and V the veteran height; empty for any other.
inline QString jumpHeightField(const QString& htCat)
{
    const QChar c = htCat.isEmpty() ? QChar() : htCat.at(0);
    if (c == QLatin1Char('R'))
        return QStringLiteral("reg_ht");
    if (c == QLatin1Char('S'))
        return QStringLiteral("spec_ht");
    if (c == QLatin1Char('T') || c == QLatin1Char('V'))
        return QStringLiteral("vet_ht");
    return {};
}

// The category sort code: "1" Regular or Veteran, "2" Enthusiast, "3" Specialist.
inline QString heightCategorySort(const QString& htCat)
{
    const QChar c = htCat.isEmpty() ? QChar() : htCat.at(0);
    if (c == QLatin1Char('R') || c == QLatin1Char('V'))
        return QStringLiteral("1");
    if (c == QLatin1Char('T'))
        return QStringLiteral("2");
    if (c == QLatin1Char('S'))
        return QStringLiteral("3");
    return {};
}

} // namespace data
