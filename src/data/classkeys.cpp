/*
 * Answers the running-order look-ups for catalogue and scribe rows and holds a few texts shared by
 * several documents. ClassKeys opens a private cursor on each of RunOrder, JumpHts and ShwJudges
 * when it is built, and caches what it finds per key. The Get_ functions build a throwaway
 * ClassKeys for a single question. A miss tells the user through LookupPrompts with a text joined
 * by ';' and answers nothing, "9" or Unknown; an aborted height instead throws SilentAbort.
 * FindSCT instead seeks the shared SCTInfo table itself and leaves it on the row it found.
 */
#include "data/classkeys.h"

#include "data/dmod.h"
#include "data/lookupprompts.h"
#include "platform/system/errors.h"
#include "platform/system/strings.h"

#include <QLocale>
#include <QStringList>

namespace data {
namespace {

// A closed table gives no cursor, and each look-up treats that as not found.
std::optional<xbase::ScanCursor> cursorOn(const xbase::Table& table, const QString& tag)
{
    if (!table.isOpen())
        return std::nullopt;
    std::optional<xbase::ScanCursor> cursor(table.scan());
    cursor->setCurrentTag(tag);
    cursor->setShowDeleted(false);
    return cursor;
}

// A blank level is in no group (every text "contains" the empty one).
bool groupHolds(const QString& group, const QString& level)
{
    // Tests for a substring and ignores case: level "5c" is in group "45C", and "4" is in "345".
    return !level.isEmpty() && group.toUpper().contains(level.toUpper());
}

QString causesBlock(quint32 recNo)
{
    return QStringList{QStringLiteral("Probable Causes:"),
                       QString(),
                       QStringLiteral("1 - Level Groups Not Assigned for this day/class"),
                       QString(),
                       QStringLiteral("2 - This Class not Assigned a Ring in the Running Order"),
                       QString(),
                       QStringLiteral("3 - An entry for this day/class does not have the Level indicated"),
                       QString(),
                       QStringLiteral("The Error occured at Entry Record # ") + QString::number(recNo)}
        .join(QLatin1Char(';'));
}

// The text names the key that was sought, so the user sees which day, run and class failed.
QString keyNotFoundText(const QString& key, quint32 recNo)
{
    return QStringList{QStringLiteral("In Get_RunOrder_Key -- Key not found"),
                       QStringLiteral("       Day-Ring-Class = ") + key, QString(), causesBlock(recNo), QString(),
                       QStringLiteral("  Cancelling this task.")}
        .join(QLatin1Char(';'));
}

QString levelNotFoundText(const QString& key, const QString& level, quint32 recNo)
{
    return QStringList{QStringLiteral("In Get_RunOrder_Key -- Level not found"),
                       QStringLiteral("   Day-Ring-Class = ") + key + QStringLiteral(" - Level =") + level, QString(),
                       causesBlock(recNo), QString(), QStringLiteral("Cancelling this task.")}
        .join(QLatin1Char(';'));
}

// Its last line matches what htKey does on an Ignore answer.
QString heightNotFoundText(const QString& key, quint32 recNo)
{
    return QStringList{QStringLiteral("In Get_HT_Key - Key not found [") + key + QLatin1Char(']'),
                       QStringLiteral("     [Day - Ring - Height]"),
                       QString(),
                       QStringLiteral("Probable causes:"),
                       QString(),
                       QStringLiteral("   1 - Veteran/Specialist Height not specified"),
                       QStringLiteral("       Check your entries - Record # ") + QString::number(recNo),
                       QString(),
                       QStringLiteral("   2 - Heights missing [file corrupted]"),
                       QStringLiteral("       Abort and Check your Running Order"),
                       QString(),
                       QStringLiteral("Ignore will use [9] for the sort key")}
        .join(QLatin1Char(';'));
}

QString judgeNotFoundText(const QString& key)
{
    return QStringList{QStringLiteral("In Get_Judge -- Judge not found"), QStringLiteral(" Day-Ring-Class = ") + key,
                       QStringLiteral("Probable Cause - Judge Not Assigned for this day/class"),
                       QStringLiteral("Go back and check the Judge Assignments for this show."),
                       QStringLiteral("    ABORTING ")}
        .join(QLatin1Char(';'));
}

// day + run + class name without trailing blanks: the key of RunOrder's RUNKEY and
// ShwJudges' DAYKEY as far as both go.
QString classRunKey(const QString& day, const QString& run, const QString& classname)
{
    // Day "1", run "2" and "Jumpers  " give "12Jumpers".
    return day + run + rightTrimmed(classname);
}

// Builds the key from a row's own fields in the same way. This tells the walk after a partial seek
// when it has left the rows of the key.
QString rowClassRunKey(const xbase::RecordView& row)
{
    return row.text("day_num") + row.text("round") + rightTrimmed(row.text("classname"));
}

} // namespace

ClassKeys::ClassKeys(TDmod& dmod, LookupPrompts& prompts)
    : m_prompts(prompts),
      m_runOrder(cursorOn(dmod.RunOrder, QStringLiteral("RUNKEY"))),
      m_jumpHts(cursorOn(dmod.JumpHts, QStringLiteral("HTKEY"))),
      m_judges(cursorOn(dmod.ShwJudges, QStringLiteral("DAYKEY")))
{
}

std::optional<RunOrderKey> ClassKeys::runOrderKey(const QString& day, const QString& classname, quint32 recNo,
                                                  const QString& level, const QString& run)
{
    const QString key = classRunKey(day, run, classname);
    const QString wanted = rightTrimmed(level);
    // The cache key joins the class key and the level with '|', as in "12Jumpers|4".
    const QString found = key + QLatin1Char('|') + wanted;
    if (const auto it = m_foundKeys.constFind(found); it != m_foundKeys.cend())
        return *it;
    // A partial seek lands on the first RUNKEY row that starts with the key. A miss, or having no
    // cursor, gives Key not found.
    if (!m_runOrder || !m_runOrder->seek(key, xbase::SeekMode::Partial)) {
        m_prompts.inform(keyNotFoundText(key, recNo));
        return std::nullopt;
    }
    // Rows come in RUNKEY order, so the first row whose group holds the level wins. The loop ends
    // at the first row of another day, run or class.
    for (xbase::ScanCursor& rows = *m_runOrder; !rows.eof() && rowClassRunKey(rows) == key; rows.next()) {
        const QString group = rows.text("levels");
        if (groupHolds(group, wanted))
            return *m_foundKeys.insert(found, RunOrderKey{rows.text("ring"), rows.text("srt_key"), group.toUpper()});
    }
    // Failures are not cached, so the next dog of the same class and level looks up and reports
    // again.
    m_prompts.inform(levelNotFoundText(key, wanted, recNo));
    return std::nullopt;
}

QString ClassKeys::htKey(const QString& day, const QString& ring, quint32 recNo, const QString& jumpHt)
{
    // Ring "0" is answered without a look-up or the cache.
    if (ring == QLatin1String("0"))
        return QStringLiteral("9");
    // " 8", "8" and "08" are all the 8-inch row; anything else is no height.
    const QString key = day + ring + QString::number(jumpHt.trimmed().toInt()).rightJustified(2, QLatin1Char(' '));
    // Day "1", ring "2" and height "8" give the key "12 8"; a blank height gives "12 0".
    if (const auto it = m_foundHeights.constFind(key); it != m_foundHeights.cend())
        return *it;
    // An exact seek on HTKEY. A found ht_key is cached under the padded key.
    if (m_jumpHts && m_jumpHts->seek(key))
        return *m_foundHeights.insert(key, m_jumpHts->text("ht_key"));
    // An Ignore answer is not cached, so the next dog of the same height is asked again.
    if (m_prompts.askHeight(heightNotFoundText(key, recNo)) == LookupPrompts::HeightAnswer::Ignore)
        return QStringLiteral("9");
    // Abort leaves through an exception; rows the caller has already posted stay.
    throw SilentAbort();
}

QString ClassKeys::judge(const QString& day, const QString& classname, const QString& run, const QString& level)
{
    const QString key = classRunKey(day, run, classname);
    const QString wanted = rightTrimmed(level);
    const QString found = key + QLatin1Char('|') + wanted;
    if (const auto it = m_foundJudges.constFind(found); it != m_foundJudges.cend())
        return *it;
    // Walks the key's assignments in DAYKEY order, passing over blank judges, and caches the first
    // whose group holds the level. A seek miss and a level in no group both end in the same Judge
    // not found message.
    if (m_judges && m_judges->seek(key, xbase::SeekMode::Partial)) {
        for (xbase::ScanCursor& rows = *m_judges; !rows.eof() && rowClassRunKey(rows) == key; rows.next()) {
            const QString judge = rightTrimmed(rows.text("judge"));
            if (!judge.isEmpty() && groupHolds(rows.text("levels"), wanted))
                return *m_foundJudges.insert(found, judge);
        }
    }
    m_prompts.inform(judgeNotFoundText(key));
    // Not cached, so every later dog of the class and level gets the message again.
    return kUnknownJudge;
}

std::optional<RunOrderKey> Get_RunOrder_Key(TDmod& dmod, LookupPrompts& prompts, const QString& day,
                                            const QString& classname, quint32 recNo, const QString& level,
                                            const QString& run)
{
    // Each call builds a fresh ClassKeys, so nothing is remembered between questions and each call
    // opens new cursors.
    return ClassKeys(dmod, prompts).runOrderKey(day, classname, recNo, level, run);
}

QString Get_HT_Key(TDmod& dmod, LookupPrompts& prompts, const QString& day, const QString& ring, quint32 recNo,
                   const QString& jumpHt)
{
    return ClassKeys(dmod, prompts).htKey(day, ring, recNo, jumpHt);
}

QString Get_Judge(TDmod& dmod, LookupPrompts& prompts, const QString& day, const QString& classname,
                  const QString& run, const QString& level)
{
    return ClassKeys(dmod, prompts).judge(day, classname, run, level);
}

// ---------------------------------------------------------------------------
// Course times

QString sctKey(int day, const QString& classname, const QString& round, const QString& levelKey)
{
    // The class name is trimmed, then padded or cut to exactly 15. Day 1, "Jumpers", run "2" and
    // level key "45C" give "1Jumpers" plus eight blanks plus "245C".
    return QString::number(day) + classname.trimmed().leftJustified(15, QLatin1Char(' '), true) + round.trimmed()
         + levelKey.trimmed();
}

QString sctLevelKey(const QString& classname, const QString& levelGroup)
{
    // Any class starting with F, in either case, files its times under one key for all levels.
    if (classname.trimmed().toUpper().startsWith(QLatin1Char('F')))
        return QStringLiteral("12345C");
    const QString group = rightTrimmed(levelGroup);
    // The test is case-sensitive and needs a contiguous match: "4", "5C" and "45" map to "45C",
    // but "4C" does not.
    if (!group.isEmpty() && QStringLiteral("45C").contains(group))
        return QStringLiteral("45C");
    return group;
}

bool FindSCT(TDmod& dmod, LookupPrompts& prompts, const QString& day, const QString& classname, const QString& run,
             const QString& levelGroup)
{
    xbase::Table& sct = dmod.SCTInfo;
    const QString key = sctKey(day.toInt(), classname, run, sctLevelKey(classname, levelGroup));
    // Changes the current tag of the shared SCTInfo table itself, and the tag stays set after
    // return.
    sct.setCurrentTag(QStringLiteral("LOOKUP"));
    // Continue carries on without times; any other answer tells the caller to stop.
    if (!sct.seek(key)) {
        return prompts.askCourseTime(QStringLiteral("Standard Course Info (SCT) not found for this Class;Day-Class-Round-Levels  ")
                                     + key + QStringLiteral(" What do you want to do?"))
            == LookupPrompts::CourseTimeAnswer::Continue;
    }
    // FullHouse rows pass without the time8/time16 check.
    if (classname.trimmed().toUpper().startsWith(QLatin1Char('F')))
        return true;
    // Both times must be non-blank after trimming; a row with only one still asks.
    if (!sct.trimmed("time8").isEmpty() && !sct.trimmed("time16").isEmpty())
        return true;
    return prompts.askCourseTime(QStringLiteral("Missing SCT Info for this level - ") + rightTrimmed(levelGroup)
                                 + QStringLiteral("; What do you want to do?"))
        == LookupPrompts::CourseTimeAnswer::Continue;
}

// ---------------------------------------------------------------------------
// Small texts

QString DogOwner(TDmod& dmod, const QString& memDogId)
{
    // Without DogMaster open, the owner is empty, the same as an unknown dog.
    if (!dmod.DogMaster.isOpen())
        return {};
    xbase::ScanCursor dogs = dmod.DogMaster.scan();
    dogs.setCurrentTag(QStringLiteral("IDKEY"));
    QString id = memDogId;
    // Only the first dash is removed: "12345-67" becomes "1234567", which is then cut to seven
    // characters for the IDKEY seek.
    if (const qsizetype dash = id.indexOf(QLatin1Char('-')); dash >= 0)
        id.remove(dash, 1);
    if (!dogs.seek(id.left(7)))
        return {};
    return rightTrimmed(dogs.text("owner"));
}

QString DoubleAmpersands(const QString& text)
{
    // Each pass doubles the first " & " still single; a doubled one no longer matches.
    QString result = text;
    // Passes are capped at one less than the text's length, which is more than the number of " & "
    // the text can hold.
    for (qsizetype pass = 1; pass < text.size(); ++pass) {
        const qsizetype at = result.indexOf(QLatin1String(" & "));
        if (at < 0)
            break;
        // Inserts after the blank and the ampersand: "A & B" becomes "A && B", and a second pass
        // finds the next single one.
        result.insert(at + 2, QLatin1Char('&'));
    }
    return result;
}

QString WeekdayName(const QDate& date)
{
    // Uses English day and month names whatever the system locale.
    return date.isValid() ? QLocale(QLocale::English).dayName(date.dayOfWeek()) : QString();
}

QString LongDateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QLocale(QLocale::English).monthName(date.month()) + QLatin1Char(' ') + QString::number(date.day())
         + QStringLiteral(", ") + QString::number(date.year());
}

QString TrialDatesText(const QDate& firstDate, int numDays)
{
    // A day count of zero, one or less gives just the first date.
    if (numDays < 2)
        return LongDateText(firstDate);
    // The last day is numDays-1 after the first, so three days end two days later.
    return LongDateText(firstDate) + QStringLiteral(" thru ") + LongDateText(firstDate.addDays(numDays - 1));
}

QString TrialDatesText(const xbase::RecordView& showDatesRow)
{
    return TrialDatesText(showDatesRow.toDate("show_date"), int(showDatesRow.toInt("num_days")));
}

} // namespace data
