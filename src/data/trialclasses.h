#pragma once

#include <QList>
#include <QString>

#include <optional>

// The classes a trial offers, its days and its levels. Each window, table and document walks
// the seven classes in one of three orders; each order is a named list here, so no file
// spells the classes out again.
namespace data {

constexpr int kTrialDays = 4;
constexpr int kClassCount = 7;
constexpr int kLevelCount = 6;   // 1 2 3 4 5 C

// "12345C": the levels in button and field order.
const QString& levelLetters();

struct TrialClass
{
    QString code;      // in field names: "std", "clrs" ...
    QString caption;   // as shown and as stored in classname: "Standard", "FullHouse" ...
};

// Snooker before Jackpot: the entries file's day fields, the rows of the entry form's day
// pages, the show-dates window and the running order.
const QList<TrialClass>& entryClassOrder();
// Jackpot before Snooker: the ShowDates run-count fields and the level groupings.
const QList<TrialClass>& showDatesClassOrder();
// Jumpers after Wildcard, FullHouse last: the course-times pages.
const QList<TrialClass>& courseTimeClassOrder();

// Day fields of an entry; classIndex follows entryClassOrder(). kind 1 run 1, 2 run 2,
// 3 day of show: "d2_snok_1". The level field: "d1_std_lev" for Standard, "d4_jump_lv".
QString entryRunField(int day, int classIndex, int kind);
QString entryLevelField(int day, int classIndex);

// A class by its caption (blanks around and letter case ignored), or by its code.
std::optional<TrialClass> classByCaption(const QString& caption);
std::optional<TrialClass> classByCode(const QString& code);

} // namespace data
