#pragma once

#include "platform/xbase/table.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

class TDmod;

// The look-ups that key an entry's run for the documents printed in running order: its
// ring and place in the ring (RunOrder), its height's place in the ring (JumpHts), its
// judge (ShwJudges) and the course-time check (SCTInfo); and a few texts several
// documents share.
//
// Each look-up reads through a cursor of its own, so the tag, filter, record and deleted
// setting of the shared tables stay as the windows left them. Deleted rows are passed
// over. Failures are told through LookupPrompts and answered with nothing (the caller
// stops its task).
namespace data {

class LookupPrompts;

// Where a class, run and level group runs.
struct RunOrderKey
{
    QString ring;     // "1" .. "4"
    QString srtKey;   // "01", "02" ...
    QString levels;   // the level group, upper case, padded to seven

    // The ten characters ring + srt_key + levels.
    QString text() const { return ring + srtKey + levels; }
    friend bool operator==(const RunOrderKey&, const RunOrderKey&) = default;
};

// The trial's look-ups over RunOrder, JumpHts and ShwJudges, each table read through its
// own cursor kept for as long as this object lives (a build keeps one for its whole walk).
// The tables must be open; a table that is not open makes its look-up fail. What was found
// is remembered for the next dog of the same class and level (the tables do not change
// during a walk); what was not found is looked up, and asked about, every time.
class ClassKeys
{
public:
    ClassKeys(TDmod& dmod, LookupPrompts& prompts);

    // Get_RunOrder_Key: the first row (RUNKEY order) of day, run and class whose level
    // group holds the level. "Key not found" or "Level not found" (with the entry's record
    // number) and nothing otherwise. A blank level is in no group.
    std::optional<RunOrderKey> runOrderKey(const QString& day, const QString& classname, quint32 recNo,
                                           const QString& level, const QString& run);

    // Get_HT_Key: the height's place in the ring; "9" for ring "0", without a question. A
    // height not in the ring's order asks Abort/Ignore: Ignore gives "9", Abort throws
    // SilentAbort.
    QString htKey(const QString& day, const QString& ring, quint32 recNo, const QString& jumpHt);

    // Get_Judge: the judge of the first assignment of day, run and class whose group holds
    // the level and whose judge is not blank; otherwise "Unknown" after "Judge not found".
    QString judge(const QString& day, const QString& classname, const QString& run, const QString& level);

private:
    LookupPrompts& m_prompts;
    QHash<QString, RunOrderKey> m_foundKeys;
    QHash<QString, QString> m_foundHeights;
    QHash<QString, QString> m_foundJudges;
    std::optional<xbase::ScanCursor> m_runOrder;
    std::optional<xbase::ScanCursor> m_jumpHts;
    std::optional<xbase::ScanCursor> m_judges;
};

inline const QString kUnknownJudge = QStringLiteral("Unknown");

// The same look-ups for a single question (a fresh cursor each).
std::optional<RunOrderKey> Get_RunOrder_Key(TDmod& dmod, LookupPrompts& prompts, const QString& day,
                                            const QString& classname, quint32 recNo, const QString& level,
                                            const QString& run);
QString Get_HT_Key(TDmod& dmod, LookupPrompts& prompts, const QString& day, const QString& ring, quint32 recNo,
                   const QString& jumpHt);
QString Get_Judge(TDmod& dmod, LookupPrompts& prompts, const QString& day, const QString& classname,
                  const QString& run, const QString& level);

// The LOOKUP key of SCTInfo: day digit + class name blank-padded to 15 + run + level key.
QString sctKey(int day, const QString& classname, const QString& round, const QString& levelKey);
// The level key a class's course times are filed under for a level group: "12345C" for
// FullHouse, "45C" for any group within "45C" ("4", "5C"), otherwise the group itself.
QString sctLevelKey(const QString& classname, const QString& levelGroup);

// FindSCT: the course times of day, class, run and level group in the open SCTInfo
// (LOOKUP order), which is left on the row found, or at its end (blank fields) when there
// is none. True to go on: found (FullHouse always; otherwise with both time8 and time16),
// or the user answered Continue to the question about the missing row or times.
bool FindSCT(TDmod& dmod, LookupPrompts& prompts, const QString& day, const QString& classname, const QString& run,
             const QString& levelGroup);

// The dog's owner (DogMaster.owner, trimmed) by "nnnnn-nn", empty when unknown. DogMaster
// must be open; it does not move.
QString DogOwner(TDmod& dmod, const QString& memDogId);

// Every " & " becomes " && " (one ampersand when shown where "&" marks a shortcut letter).
QString DoubleAmpersands(const QString& text);

// English whatever the locale: "Saturday"; "June 5, 2004". Empty for an invalid date.
QString WeekdayName(const QDate& date);
QString LongDateText(const QDate& date);

// The trial's dates: the first day's long date, or "June 5, 2004 thru June 6, 2004".
QString TrialDatesText(const QDate& firstDate, int numDays);
// From a ShowDates row (show_date, num_days).
QString TrialDatesText(const xbase::RecordView& showDatesRow);

} // namespace data
