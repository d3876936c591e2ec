/*
 * Loads one class-run-level group from the trial's entries into Results. Each entry not marked
 * deleted whose run for the group is ticked is sought in Results by day, run, padded class and dog
 * ID. If the group holds the entry's level, its row is refreshed or appended and its record number
 * is kept; if not, a row with a different level is sent to ring "9". The group's remaining rows
 * are then offered as scratched. CachedLookups and Writer share the group for the whole load, and
 * every question goes through the LoadQuestions callbacks.
 */
#include "results/classload.h"

#include "data/catalogbuild.h"
#include "data/classkeys.h"
#include "data/dmod.h"
#include "data/heights.h"
#include "data/trialclasses.h"
#include "platform/system/errors.h"
#include "platform/system/gendefs.h"
#include "platform/xbase/table.h"

#include <QHash>
#include <QSet>

namespace results {

namespace {

const QString kUpdKey = QStringLiteral("UPDKEY");
const QString kCatKey = QStringLiteral("CATKEY");
const QString kLookup = QStringLiteral("LOOKUP");

// The look-ups of one load: each height and each level asked about once.
class CachedLookups
{
public:
    CachedLookups(TDmod& dmod, data::LookupPrompts& prompts, const ClassGroup& group)
        : m_keys(dmod, prompts), m_group(group)
    {
    }
    // recNo reaches only the first look-up of a height; later dogs with the same jumpHt get the
    // cached key without a look-up of their own.
    QString htKey(quint32 recNo, const QString& jumpHt)
    {
        auto it = m_heights.constFind(jumpHt);
        if (it == m_heights.constEnd())
            it = m_heights.insert(jumpHt, m_keys.htKey(m_group.day, m_group.ring, recNo, jumpHt));
        return *it;
    }
    QString judge(const QString& level)
    {
        auto it = m_judges.constFind(level);
        if (it == m_judges.constEnd())
            it = m_judges.insert(level, m_keys.judge(m_group.day, m_group.classname, m_group.round, level));
        return *it;
    }

private:
    data::ClassKeys m_keys;
    // Held by reference, so the ClassGroup given to the constructor must outlive this object, as
    // it does inside loadClassGroup.
    const ClassGroup& m_group;
    QHash<QString, QString> m_heights;
    QHash<QString, QString> m_judges;
};

// Must run on a row already in edit. pts_faults becomes 0, not blank.
void blankOutResults(xbase::Table& r)
{
    for (const char* field : {"time", "q_nq", "srt_q", "srt_time", "srt_score", "place"})
        r.setBlank(QLatin1String(field));
    r.setInt(QStringLiteral("pts_faults"), 0);
}

// Holds what is fixed for the whole load, the club code and the date of the group's day, so write
// only reads the entry and the level.
struct Writer
{
    TDmod& dmod;
    const ClassGroup& group;
    CachedLookups& lookups;
    QString clubCode;
    QDate showDate;

    // Every field of the row that comes from the entry and the group (not autolink).
    void write(xbase::Table& r, const xbase::RecordView& entry, const QString& level)
    {
        // Copied from the entry exactly as stored.
        for (const char* field : {"mem_dog_id", "call_name", "breed", "first", "last", "gatekey", "handler", "ht_cat"})
            r.setText(QLatin1String(field), entry.text(QLatin1String(field)));
        const QString fullArm = data::FullArmband(entry, data::ArmbandSource::Entries);
        r.setText(QStringLiteral("armband"), fullArm.left(6));
        r.setText(QStringLiteral("fullarm"), fullArm + QLatin1Char(' '));
        const bool feo = entry.toBool(QStringLiteral("feo"));
        r.setText(QStringLiteral("feo"), feo ? QStringLiteral("F") : QString());
        // Set after any blanking, so the row of an FEO dog still shows "FE" even when its results
        // were blanked.
        if (feo)
            r.setText(QStringLiteral("q_nq"), QStringLiteral("FE"));
        r.setText(QStringLiteral("handicap"), entry.toBool(QStringLiteral("handicap")) ? QStringLiteral("H") : QString());
        // As the catalogue reads it, so a dog sorts the same on both.
        const std::optional<data::Category> category = data::storedCategory(entry);
        // With no stored category, jump_ht and htcat_srt stay empty and the height look-up is
        // asked about an empty height.
        const QString jumpHt = category ? entry.text(data::jumpHeightField(*category)) : QString();
        r.setText(QStringLiteral("jump_ht"), jumpHt);
        r.setText(QStringLiteral("htcat_srt"), category ? data::categorySortCode(*category) : QString());
        r.setText(QStringLiteral("ht_key"), lookups.htKey(entry.recNo(), jumpHt));
        r.setText(QStringLiteral("class_ht"), entry.text(QStringLiteral("reg_ht")));
        r.setText(QStringLiteral("club_code"), clubCode);
        r.setText(QStringLiteral("judge"), lookups.judge(level));
        r.setInt(QStringLiteral("show_num"), dmod.Trial().number());
        r.setText(QStringLiteral("day_num"), group.day);
        r.setText(QStringLiteral("classname"), group.classname);
        r.setText(QStringLiteral("round"), group.round);
        r.setText(QStringLiteral("ring"), group.ring);
        r.setText(QStringLiteral("srt_key"), group.srtKey);
        r.setText(QStringLiteral("levels"), group.levels);
        r.setText(QStringLiteral("level"), level);
        r.setDate(QStringLiteral("showdate"), showDate);
    }
};

} // namespace


QString levelsDifferTitle()
{
    return QStringLiteral("Levels Differ for an Entry with Results");
}

QString levelsDifferText(const QString& memDogId, const QString& callName, const QString& oldLevel,
                         const QString& newLevel)
{
    return QStringLiteral("What Shall I Do?;") + memDogId.trimmed() + QStringLiteral("  ") + callName.trimmed()
           + QStringLiteral("   Old Level= ") + oldLevel + QStringLiteral("  New Level= ") + newLevel
           + QStringLiteral(";Retain Results  or  Blank Out Results?");
}

QString scratchedTitle()
{
    return QStringLiteral("Dogs No Longer Entered");
}

QString scratchedText(const QList<ScratchedRow>& rows)
{
    QString text = QStringLiteral("These dogs have results in this class but are no longer entered in it "
                                  "(entry deleted or run unticked):;");
    // Each row adds its armband and call name, and its time only when the time is not blank.
    for (const ScratchedRow& row : rows) {
        text += QStringLiteral(";Armband ") + row.armband.trimmed() + QStringLiteral("  ") + row.callName.trimmed();
        if (!row.time.trimmed().isEmpty())
            text += QStringLiteral("  Time ") + row.time.trimmed();
    }
    text += QStringLiteral(";;Remove: take them out of the results (placings, awards and the files for AGX).;"
                           "Keep: leave them as they are.");
    return text;
}

LoadResult loadClassGroup(TDmod& dmod, const ClassGroup& group, const LoadQuestions& questions, LoadCounts* counts)
{
    LoadCounts local;
    // The counts are added to, not reset, so totals in a caller's struct carry over from one load
    // to the next.
    LoadCounts& n = counts ? *counts : local;
    const QString trial = dmod.Trial().numberText();
    // The judge and height tables must be open before CachedLookups asks them.
    dmod.OpenShwJudges(trial);
    dmod.OpenJumpHts(trial);

    xbase::Table& r = dmod.Results;
    r.clearFilter();
    r.clearRange();
    // Deleted rows stay visible so that a dog whose row was removed earlier is found and undeleted
    // instead of appended a second time.
    r.setShowDeleted(true);
    r.setCurrentTag(kUpdKey);

    const std::optional<data::TrialClass> trialClass = data::classByCaption(group.classname);
    // Thrown before anything is written to Results.
    if (!trialClass)
        throw AppError(QStringLiteral("The class %1 is not one of the trial's classes.").arg(group.classname));
    const int day = group.day.toInt();
    const QString runField = data::entryRunField(day, *trialClass, group.round.toInt());
    const QString levelField = data::entryLevelField(day, *trialClass);
    const QString paddedClass = group.classname.leftJustified(15, QLatin1Char(' '), true);

    dmod.ForgetClubID();   // the ID may have changed since the program started
    CachedLookups lookups(dmod, *questions.lookups, group);
    // The show date is the first date plus day - 1. Day "3" is two days after the trial's first
    // date.
    Writer writer{dmod, group, lookups, dmod.ClubID(), dmod.Trial().firstDate().addDays(day - 1)};

    // Record numbers of the rows posted for dogs that run in the group. The scratched scan leaves
    // these out.
    QSet<quint32> inGroup;
    // The batch lives to the end of the function, so the scratch deletions below are part of it
    // too.
    xbase::WriteBatch batch(r);
    try {
        xbase::ScanCursor entries = dmod.TzDbf1.scan();
        entries.setShowDeleted(false);
        for (bool more = entries.first(); more && !entries.eof(); more = entries.next()) {
            if (!entries.toBool(runField))
                continue;
            const QString level = entries.trimmed(levelField).toUpper();
            // Day, run, class padded to 15 and dog ID. A partial seek finds the dog's first row in
            // this class and run, whatever its ring or level.
            const QString key = group.day + group.round + paddedClass + entries.text(QStringLiteral("mem_dog_id"));
            const bool found = r.seek(key, xbase::SeekMode::Partial);
            if (group.holdsLevel(level)) {
                if (found) {
                    if (r.isDeleted())
                        r.setDeleted(false);   // the dog runs in the group again
                    const QString oldLevel = r.trimmed(QStringLiteral("level"));
                    r.edit();
                    // Asked only when the level changed and a time was already typed. A false
                    // answer blanks the row before the entry fields are written over it.
                    if (oldLevel != level && !r.trimmed(QStringLiteral("time")).isEmpty()
                        && !questions.retainResults(levelsDifferText(r.text(QStringLiteral("mem_dog_id")),
                                                                     r.text(QStringLiteral("call_name")), oldLevel,
                                                                     level)))
                        blankOutResults(r);
                    writer.write(r, entries, level);
                    ++n.refreshed;
                } else {
                    r.append();
                    writer.write(r, entries, level);
                    // Only appended rows take a new autolink, so a refreshed row keeps the one it
                    // had.
                    r.setInt(QStringLiteral("autolink"), ++dmod.LastAutolink);
                    ++n.appended;
                }
                r.post();
                // Taken after post so that the row's own record number is kept.
                inGroup.insert(r.recNo());
            } else if (found && r.trimmed(QStringLiteral("level")) != level) {
                // Its dog now belongs to another group.
                r.edit();
                // Ring "9" takes the row out of each group's rowsKey, whose second character is
                // the ring, so no scan of this group can offer it as scratched.
                r.setText(QStringLiteral("ring"), QStringLiteral("9"));
                r.post();
                ++n.movedOut;
            }
        }
    } catch (const SilentAbort&) {
        // Drops the half-written row. Rows posted before it stay, and the scratched question is
        // skipped.
        if (r.state() != xbase::Table::State::Browse)
            r.cancel();
        return LoadResult::Aborted;
    }

    // Rows of the group whose dog no longer runs in it.
    QList<ScratchedRow> scratched;
    {
        xbase::ScanCursor rows = r.scan();
        rows.setShowDeleted(false);
        // LOOKUP ranged on the 25-character rowsKey covers each row of the group, whatever its
        // srt_key.
        rows.setCurrentTag(kLookup);
        rows.setRange(group.rowsKey());
        for (bool more = rows.first(); more && !rows.eof(); more = rows.next())
            if (!inGroup.contains(rows.recNo()))
                scratched.push_back({rows.recNo(), rows.text(QStringLiteral("armband")),
                                     rows.text(QStringLiteral("call_name")), rows.text(QStringLiteral("time"))});
    }
    // The question comes only when there is at least one such row, and a false answer leaves all
    // of them as they are.
    if (!scratched.isEmpty() && questions.removeScratched(scratched)) {
        for (const ScratchedRow& row : scratched) {
            // Rows are reached by the record numbers gathered above and are only marked deleted.
            r.go(row.recNo);
            r.setDeleted(true);
            ++n.scratched;
        }
    }
    return LoadResult::Loaded;
}

void showClassGroup(TDmod& dmod, const ClassGroup& group)
{
    xbase::Table& r = dmod.Results;
    r.setCurrentTag(kCatKey);
    r.setShowDeleted(false);
    // CATKEY begins with day, ring and srt_key: the range keeps the filter to the group's rows.
    r.setRange(group.day + group.ring + group.srtKey);
    const QString key = group.rowsKey();
    // The fields are joined as read, so a row matches rowsKey only when row.text gives classname
    // at 15 characters and levels at 7.
    r.setFilter([key](const xbase::RecordView& row) {
        return row.text(QStringLiteral("day_num")) + row.text(QStringLiteral("ring")) + row.text(QStringLiteral("classname"))
                   + row.text(QStringLiteral("round")) + row.text(QStringLiteral("levels"))
               == key;
    });
    r.first();
}

} // namespace results
