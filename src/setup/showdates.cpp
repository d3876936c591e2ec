#include "setup/showdates.h"

#include "data/dmod.h"
#include "data/scramble.h"
#include "data/trialclasses.h"
#include "data/trials.h"
#include "platform/system/errors.h"
#include "platform/system/gendefs.h"
#include "platform/xbase/table.h"

#include <QFileInfo>

#include <algorithm>

namespace showdates {

QString levelField(int day, int level)
{
    return QStringLiteral("d%1_lev").arg(day) + (level < 5 ? QString::number(level + 1) : QStringLiteral("c"));
}

QString runField(int day, int classIndex)
{
    return QStringLiteral("d%1_").arg(day) + data::entryClassOrder().at(classIndex).code;
}

DayCount checkDayCount(int days)
{
    if (days < 1)
        return DayCount::Missing;
    if (days > data::kTrialDays)
        return DayCount::TooMany;
    return DayCount::Fine;
}

QString dayCountMessage(DayCount check)
{
    switch (check) {
    case DayCount::Missing: return text::noDays();
    case DayCount::TooMany: return text::maxDays();
    case DayCount::Fine: break;
    }
    return {};
}

SaveCheck checkSave(int days, const std::function<int(int day)>& runsOf, bool dateNeeded, bool dateValid)
{
    if (days > data::kTrialDays)
        return SaveCheck::TooManyDays;
    int runs = 0;
    for (int day = 1; day <= days; ++day)
        runs += runsOf(day);
    if (runs <= 0)
        return SaveCheck::NoRuns;
    if (dateNeeded && !dateValid)
        return SaveCheck::NoDate;
    return SaveCheck::Fine;
}

QString saveCheckMessage(SaveCheck check)
{
    switch (check) {
    case SaveCheck::TooManyDays: return text::maxDays();
    case SaveCheck::NoRuns: return text::noRuns();
    case SaveCheck::NoDate: return text::noDate();
    case SaveCheck::Fine: break;
    }
    return {};
}

QString dateMessage(const QString& typed)
{
    return typed.trimmed().isEmpty() ? text::noDate() : text::invalidDate(typed.trimmed());
}

void writeLevels(xbase::Table& showDates, int fromDay, int toDay,
                 const std::function<bool(int day, int level)>& offered)
{
    for (int day = fromDay; day <= toDay; ++day)
        for (int level = 0; level < data::kLevelCount; ++level)
            showDates.setBool(levelField(day, level), offered(day, level));
}

QString createTrial(TDmod& dmod, int number, const QString& firstDate)
{
    const QString path = data::CreateTrialFiles(dmod, number, firstDate);
    GenDefs(dmod.folders().gendefs()).setLastOpenedShow(path);
    dmod.OpenTzDbf1(path);
    return path;
}

Offer offerOf(const xbase::Cursor& row)
{
    Offer offer;
    offer.days = std::clamp(int(row.toInt(QStringLiteral("num_days"))), 0, data::kTrialDays);
    for (int day = 1; day <= data::kTrialDays; ++day) {
        for (int c = 0; c < data::kClassCount; ++c)
            offer.runs[day - 1][c] = int(row.toInt(runField(day, c)));
        for (int level = 0; level < data::kLevelCount; ++level)
            offer.levels[day - 1][level] = row.toBool(levelField(day, level));
    }
    return offer;
}

namespace {

QString entryRun(int day, int classIndex, int kind)
{
    return data::entryRunField(day, data::entryClassOrder().at(classIndex), kind);
}

QString entryLevel(int day, int classIndex)
{
    return data::entryLevelField(day, data::entryClassOrder().at(classIndex));
}

bool offered(int runs)
{
    return runs == 1 || runs == 2;
}

// Whether the entry's row of a class on a day has anything ticked or a level.
bool entered(const xbase::Cursor& entry, int day, int c)
{
    for (int kind = 1; kind <= 3; ++kind)
        if (entry.toBool(entryRun(day, c, kind)))
            return true;
    return false;
}

bool enteredAtLevel(const xbase::Cursor& entry, int day, int c, int level)
{
    const QString stored = entry.text(entryLevel(day, c)).trimmed().toUpper();
    return !stored.isEmpty() && stored.at(0) == data::levelLetters().at(level);
}

// Whether a removal takes something from this entry.
bool takesFrom(const Removal& r, const xbase::Cursor& entry)
{
    switch (r.kind) {
    case Removal::Kind::Day:
        for (int c = 0; c < data::kClassCount; ++c)
            if (entered(entry, r.day, c))
                return true;
        return false;
    case Removal::Kind::Class: return entered(entry, r.day, r.classIndex);
    case Removal::Kind::SecondRun: return entry.toBool(entryRun(r.day, r.classIndex, 2));
    case Removal::Kind::Level:
        for (int c = 0; c < data::kClassCount; ++c)
            if (enteredAtLevel(entry, r.day, c, r.level))
                return true;
        return false;
    }
    return false;
}

void clearClass(xbase::Table& entry, int day, int c)
{
    for (int kind = 1; kind <= 3; ++kind)
        entry.setBool(entryRun(day, c, kind), false);
    entry.setText(entryLevel(day, c), QString());
}

void apply(const Removal& r, xbase::Table& entry)
{
    switch (r.kind) {
    case Removal::Kind::Day:
        for (int c = 0; c < data::kClassCount; ++c)
            clearClass(entry, r.day, c);
        break;
    case Removal::Kind::Class: clearClass(entry, r.day, r.classIndex); break;
    case Removal::Kind::SecondRun:
        entry.setBool(entryRun(r.day, r.classIndex, 2), false);
        // A level stays only with a run.
        if (!entry.toBool(entryRun(r.day, r.classIndex, 1)))
            entry.setText(entryLevel(r.day, r.classIndex), QString());
        break;
    case Removal::Kind::Level:
        for (int c = 0; c < data::kClassCount; ++c)
            if (enteredAtLevel(entry, r.day, c, r.level))
                clearClass(entry, r.day, c);
        break;
    }
}

QString describe(const Removal& r)
{
    const qsizetype n = r.dogs.size();
    QString where;
    switch (r.kind) {
    case Removal::Kind::Day: where = QStringLiteral("on day %1").arg(r.day); break;
    case Removal::Kind::Class:
        where = QStringLiteral("in %1 on day %2").arg(data::entryClassOrder().at(r.classIndex).caption).arg(r.day);
        break;
    case Removal::Kind::SecondRun:
        where = QStringLiteral("in the second run of %1 on day %2")
                    .arg(data::entryClassOrder().at(r.classIndex).caption)
                    .arg(r.day);
        break;
    case Removal::Kind::Level:
        where = QStringLiteral("at level %1 on day %2").arg(data::levelLetters().at(r.level)).arg(r.day);
        break;
    }
    return QStringLiteral("%1 %2 %3 (%4 %5).")
        .arg(n)
        .arg(n == 1 ? QStringLiteral("dog is entered") : QStringLiteral("dogs are entered"), where,
             n == 1 ? QStringLiteral("armband") : QStringLiteral("armbands"), r.dogs.join(QStringLiteral(", ")));
}

} // namespace

QList<Removal> removals(const Offer& before, const Offer& after, xbase::Table& entries)
{
    QList<Removal> found;
    for (int day = 1; day <= before.days; ++day) {
        if (day > after.days) {
            found.append({Removal::Kind::Day, day});
            continue;
        }
        for (int c = 0; c < data::kClassCount; ++c) {
            const int was = before.runs[day - 1][c];
            const int now = after.runs[day - 1][c];
            if (offered(was) && !offered(now))
                found.append({Removal::Kind::Class, day, c});
            else if (was == 2 && now == 1)
                found.append({Removal::Kind::SecondRun, day, c});
        }
        for (int level = 0; level < data::kLevelCount; ++level)
            if (before.levels[day - 1][level] && !after.levels[day - 1][level])
                found.append({Removal::Kind::Level, day, -1, level});
    }
    if (found.isEmpty() || !entries.isOpen())
        return {};

    xbase::ScanCursor rows = entries.scan();
    rows.setCurrentTag({});
    rows.setShowDeleted(false);
    for (bool more = rows.first(); more && !rows.eof(); more = rows.next())
        for (Removal& r : found)
            if (takesFrom(r, rows)) {
                r.records.append(rows.recNo());
                const QString armband = rows.text(QStringLiteral("armband")).trimmed();
                r.dogs.append(armband.isEmpty() ? QStringLiteral("ID ") + rows.text(QStringLiteral("mem_dog_id")).trimmed()
                                                : armband);
            }
    found.removeIf([](const Removal& r) { return r.records.isEmpty(); });
    return found;
}

QString removalQuestion(const QList<Removal>& removals)
{
    QStringList lines;
    for (const Removal& r : removals)
        lines << describe(r);
    const QString question = QStringLiteral("Remove those runs from their entries?");
    return removals.size() == 1 ? lines.first() + QLatin1Char(' ') + question
                                : lines.join(QLatin1Char(';')) + QLatin1Char(';') + question;
}

void removeRuns(xbase::Table& entries, const QList<Removal>& removals)
{
    QList<quint32> records;
    for (const Removal& r : removals)
        for (quint32 rec : r.records)
            if (!records.contains(rec))
                records.append(rec);
    std::sort(records.begin(), records.end());
    const quint32 back = entries.recNo();
    for (quint32 rec : records) {
        if (!entries.go(rec))
            continue;
        entries.edit();
        for (const Removal& r : removals)
            apply(r, entries);
        if (!entries.post())
            throw AppError(QStringLiteral("The entry of record %1 could not be written.").arg(rec));
    }
    if (back > 0)
        entries.go(back);
}

Offer keepRemoved(Offer after, const Offer& before, const QList<Removal>& removals)
{
    for (const Removal& r : removals) {
        switch (r.kind) {
        case Removal::Kind::Day:
            after.days = std::max(after.days, r.day);
            after.runs[r.day - 1] = before.runs[r.day - 1];
            after.levels[r.day - 1] = before.levels[r.day - 1];
            break;
        case Removal::Kind::Class:
        case Removal::Kind::SecondRun:
            after.runs[r.day - 1][r.classIndex] = before.runs[r.day - 1][r.classIndex];
            break;
        case Removal::Kind::Level: after.levels[r.day - 1][r.level] = true; break;
        }
    }
    return after;
}

TrialEntries::TrialEntries(TDmod& dmod, int trialNumber, const QString& firstDateText)
{
    if (dmod.Trial().number() == trialNumber && dmod.TzDbf1.isOpen()) {
        m_handlersOff.emplace(dmod.TzDbf1);
        m_table = &dmod.TzDbf1;
        return;
    }
    const QString path = data::EntriesPath(dmod.folders(), trialNumber, firstDateText);
    if (firstDateText.trimmed().isEmpty() || !QFileInfo::exists(path))
        return;
    m_own.open(path);
    m_own.setReadCallback(data::UnscrambleRecord);
    m_own.setWriteCallback(data::ScrambleRecord);
    m_table = &m_own;
}

namespace text {
QString maxDays()
{
    return QStringLiteral("A Show can have at most 4 Days.;Please enter a number of days from 1 to 4.");
}
QString noDays()
{
    return QStringLiteral("You must specify the Number of Days");
}
QString noRuns()
{
    return QStringLiteral("You haven't indicated any classes!  Please do so.");
}
QString noDate()
{
    return QStringLiteral("You must specify a Show Date");
}
QString invalidDate(const QString& typed)
{
    return QStringLiteral("'%1' is not a valid date").arg(typed);
}
QString newTrialSteps()
{
    return QStringLiteral("Next Steps for a New Show are:;  1 - Define Level Groups;"
                          "  2 - Define Running Order;  3 - Judge Assignments;"
                          "all under TASKS from main menu");
}
QString classesModified()
{
    return QStringLiteral("You must now re-do for classes:;  1 - Define Level Groups;  2 - Define Running Order;"
                          "  3 - Judge Assignments;;Also, if the show is currently opened, you must [Close It];"
                          "then [Re-Open it] for the new classes to be shown.");
}
QString classesModifiedTitle()
{
    return QStringLiteral("Classes Have Been Modified");
}
QString changeDaysQuestion()
{
    return QStringLiteral("Do you really want to change the number of days?;If so, be sure and re-do all the other steps;"
                          "(level groupings, running order & judge assignments)");
}
QString saveQuestion()
{
    return QStringLiteral("Data has been changed - Save it?");
}
} // namespace text

} // namespace showdates
