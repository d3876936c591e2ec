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

// Field names of a class in the entries file: dN_code_1 (run 1), dN_code_2 (run 2) and
// dN_code_3 (day of show) for box 1..3; the level field is dN_std_lev for Standard and
// dN_code_lv for the others.
QString entryRunField(int day, const TrialClass& trialClass, int box);
QString entryLevelField(int day, const TrialClass& trialClass);

// A class by its caption (blanks around and letter case ignored), or by its code.
std::optional<TrialClass> classByCaption(const QString& caption);
std::optional<TrialClass> classByCode(const QString& code);

} // namespace data
