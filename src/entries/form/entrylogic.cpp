/*
 * Turns the trial's day, class and level layout into field names and widget numbers. It reads what
 * a trial offers per day from a ShowDates record and counts the ticked runs across the entries
 * table. It also makes the Save decisions for the current entries record without a window.
 * decideSave writes the height fields, asks its questions through the callbacks in SaveQuestions,
 * and clears levels that have no run before it reports that the record may be posted. Days run
 * 1..kDays, rows are 1-based indexes into entryClasses(), and kinds run 1..3.
 */
#include "entries/form/entrylogic.h"

#include "data/dmod.h"
#include "platform/xbase/table.h"

#include <algorithm>

namespace entry {

QChar levelAt(int position)
{
    // Any position outside 1..kLevels gives a space, and levelPosition maps a space back to 0, so
    // "no level" round-trips as one value.
    return position >= 1 && position <= kLevels ? data::levelLetters().at(position - 1) : QChar(u' ');
}

int levelPosition(QChar level)
{
    // A blank or null letter means no button is down.
    if (level.isSpace() || level.isNull())
        return 0;
    // indexOf gives -1 for a letter that is not in the list, so an unknown letter also comes back
    // as 0; lower case is accepted through toUpper.
    return int(data::levelLetters().indexOf(level.toUpper())) + 1;
}

QString runField(int day, int row, int kind)
{
    // row counts from 1, so it is shifted by one to index the class order; kind picks the run 1,
    // run 2 or DOS field.
    return data::entryRunField(day, entryClasses().at(row - 1), kind);
}

QString levelField(int day, int row)
{
    return data::entryLevelField(day, entryClasses().at(row - 1));
}

int checkBoxNumber(int day, int row, int kind)
{
    // Numbering is day first, then row, then kind, starting at 1: with seven classes and three
    // boxes, day 2, row 3, kind 2 gives 1*7*3 + 2*3 + 2 = 29.
    return (day - 1) * kClasses * kRunBoxes + (row - 1) * kRunBoxes + kind;
}

int speedButtonNumber(int day, int row, int position)
{
    // Same layout with kLevels buttons per row: day 1, row 2, position 3 gives 0 + 1*6 + 3 = 9.
    return (day - 1) * kClasses * kLevels + (row - 1) * kLevels + position;
}

TrialDays readTrialDays(const xbase::RecordView& showDates)
{
    TrialDays t;
    t.trialNumber = int(showDates.toInt("show_num"));
    // A negative or oversized num_days is clamped, so loops bounded by numDays never step past the
    // kDays arrays.
    t.numDays = int(std::clamp<qint64>(showDates.toInt("num_days"), 0, kDays));
    t.showDate = showDates.toDate("show_date");
    static const char* const levelNames[kLevels] = {"lev1", "lev2", "lev3", "lev4", "lev5", "levc"};
    // Every day slot is filled, including days past numDays; callers limit themselves to numDays.
    for (int d = 1; d <= kDays; ++d) {
        DayOffer& day = t.days[d - 1];
        // Field names are this prefix plus a level name (d1_lev1 .. d1_levc) or plus a class code
        // for that row's run count.
        const QString prefix = QStringLiteral("d%1_").arg(d);
        for (int l = 0; l < kLevels; ++l)
            day.levels[l] = showDates.toBool(prefix + QLatin1String(levelNames[l]));
        for (int r = 1; r <= kClasses; ++r)
            day.runs[r - 1] = int(showDates.toInt(prefix + entryClasses().at(r - 1).code));
    }
    return t;
}

std::optional<TrialDays> findTrialDays(xbase::Table& showDates, int trialNumber)
{
    // The SHOWNUM tag must be current for the seek key to match; this leaves that tag current on
    // the caller's table.
    showDates.setCurrentTag(QStringLiteral("SHOWNUM"));
    // A trial number that is not found returns nothing, so callers keep whatever trial data they
    // had.
    if (!showDates.seek(data::ShowDatesKey(trialNumber)))
        return std::nullopt;
    return readTrialDays(showDates);
}

QString dayTabCaption(const QDate& showDate, int day, int runCount)
{
    // English names whatever the locale: the secretary's forms print them so.
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Day 1 is the show date itself; day 3 is two days later.
    const QDate date = showDate.addDays(day - 1);
    // dayOfWeek is 1 for Monday, hence the -1; an invalid date gives 0, which is why it is checked
    // before indexing.
    const QString weekday = date.isValid() ? QLatin1String(names[date.dayOfWeek() - 1]) : QStringLiteral("???");
    // For example, a Saturday with 5 runs gives "Sat/   5".
    return weekday + QLatin1Char('/') + QString::number(runCount).rightJustified(4, QLatin1Char(' '));
}

std::array<int, kDays> countRunsPerDay(const xbase::Table& entries, int numDays)
{
    // A closed table gives all zeros.
    std::array<int, kDays> counts{};
    if (!entries.isOpen())
        return counts;
    numDays = qBound(0, numDays, kDays);
    // Field numbers once, not per record.
    std::array<std::array<int, 2 * kClasses>, kDays> fields{};
    // Only run 1 and run 2 fields are looked up; row 3, run 2 lands at index (3-1)*2 + 2-1 = 5.
    for (int d = 1; d <= numDays; ++d)
        for (int r = 1; r <= kClasses; ++r)
            for (int k = 1; k <= 2; ++k)
                fields[d - 1][(r - 1) * 2 + k - 1] = entries.fieldNumber(runField(d, r, k));
    xbase::ScanCursor scan = entries.scan();
    scan.setCurrentTag(QString());
    // The loop ends when first or next fails or the scan reaches the end of file.
    for (bool more = scan.first(); more && !scan.eof(); more = scan.next()) {
        if (scan.isDeleted())
            continue;
        for (int d = 0; d < numDays; ++d)
            for (const int f : fields[d])
                if (f > 0 && scan.toBool(f))
                    ++counts[d];
    }
    return counts;
}

std::optional<int> proposedHeight(Category category, int regularHeight)
{
    // A zero or negative regular height (for example a new record, where the panel loads 0)
    // proposes nothing.
    if (regularHeight <= 0)
        return std::nullopt;
    return data::categoryHeight(category, regularHeight);
}

SecondHeight secondHeightForMark(Category mark, int inches)
{
    // Both branches write the same height text and differ only in which field gets it.
    const QString h = data::heightFieldText(inches);
    // Specialist puts the height in spec_ht with sort value "2" and an empty vet_ht; every other
    // mark puts it in vet_ht with "1" and empties spec_ht.
    if (mark == Category::Specialist)
        return {u'S', QString(), h, QStringLiteral("2")};
    return {data::categoryLetter(mark), h, QString(), QStringLiteral("1")};
}

SecondHeight secondHeightForAnswer(Category answer, int inches)
{
    const QString h = data::heightFieldText(inches);
    // Unlike the mark version, the unused field is nothing, so decideSave leaves its stored value
    // alone.
    if (answer == Category::Specialist)
        return {u'S', std::nullopt, h, QStringLiteral("2")};
    return {data::categoryLetter(answer), h, std::nullopt, QStringLiteral("1")};
}

SaveDecision decideSave(xbase::Table& entries, const SaveForm& form, const SaveQuestions& ask)
{
    // Nothing is written when no regular height is checked; the caller shows the warning.
    if (form.regular == 0)
        return {SaveStep::NoRegularHeight, {}};
    entries.setText("reg_ht", data::heightFieldText(form.regular));
    // srt_ht starts at "0" on every save, so a record without a second height always stores "0".
    entries.setText("srt_ht", QStringLiteral("0"));

    if (form.second > 0) {
        std::optional<SecondHeight> write;
        // A category mark from this edit wins; the question is asked only when there is no mark or
        // the mark is Regular.
        if (form.mark && *form.mark != Category::Regular) {
            write = secondHeightForMark(*form.mark, form.second);
        } else if (const std::optional<Category> answer = ask.category ? ask.category() : std::nullopt;
                   answer && *answer != Category::Regular) {
            write = secondHeightForAnswer(*answer, form.second);
        } else {
            // "Neither": no second height at all.
            entries.setBlank("vet_ht");
            // Together with vet_ht above, both second-height fields end up blank.
            entries.setBlank("spec_ht");
            entries.setText("srt_ht", QStringLiteral("0"));
        }
        if (write) {
            entries.setText("ht_cat", QString(write->htCat));
            // Only a filled field is written; nothing leaves the stored field unchanged.
            if (write->vetHt)
                entries.setText("vet_ht", *write->vetHt);
            if (write->specHt)
                entries.setText("spec_ht", *write->specHt);
            entries.setText("srt_ht", write->srtHt);
        }
    }

    // The heights are already in the record by now; a LevelMissing return leaves them there, still
    // unposted.
    if (ask.missingLevel)
        if (const std::optional<QString> missing = ask.missingLevel())
            return {SaveStep::LevelMissing, *missing};
    // Orphan levels are cleared only once the level check has passed, just before the record is
    // ready.
    clearOrphanLevels(entries, form.numDays);
    entries.setInt("show_num", form.trialNumber);
    return {SaveStep::ReadyToPost, {}};
}

std::optional<QString> missingLevel(const std::function<bool(int day)>& dayShown,
                                    const std::function<RowState(int day, int row)>& rowState)
{
    // All kDays days are walked, and dayShown decides which of them count.
    for (int d = 1; d <= kDays; ++d) {
        if (!dayShown(d))
            continue;
        for (int r = 1; r <= kClasses; ++r) {
            const RowState s = rowState(d, r);
            // The first match in day order, then row order, is returned: a gap on day 1 row 5 is
            // reported before one on day 2 row 1.
            if ((s.run1 || s.run2) && !s.hasLevel)
                return QStringLiteral("Day %1 - %2").arg(d).arg(entryClasses().at(r - 1).caption);
        }
    }
    return std::nullopt;
}

int clearOrphanLevels(xbase::Table& entries, int numDays)
{
    int cleared = 0;
    // numDays is clamped to 0..kDays, so a negative count clears nothing.
    for (int d = 1; d <= qBound(0, numDays, kDays); ++d)
        for (int r = 1; r <= kClasses; ++r) {
            const QString level = levelField(d, r);
            // Blank level fields are left alone and not counted.
            if (entries.isBlank(level))
                continue;
            // Only run 1 and run 2 keep a level; a class with only the DOS box ticked loses its
            // level.
            if (!entries.toBool(runField(d, r, 1)) && !entries.toBool(runField(d, r, 2))) {
                entries.setBlank(level);
                ++cleared;
            }
        }
    return cleared;
}

namespace text {

QString levelQuestion()
{
    return QStringLiteral("You have not Checked-Off the Class Runs!\r\n\r\nIs this for Both Runs, the First Run or Run-2 ?\r\n\r\n");
}

QString noRegularHeight()
{
    return QStringLiteral("No Regular Height Specified - please do so");
}

QString secondHeightQuestion()
{
    return QStringLiteral("You have selected a Veteran/Enthusiast/Specialist Height;but have not checked-off either the "
                          "Veteran or Enthusiast or Specialist box.;;        Is this a ?");
}

QString levelMissingOnSave(const QString& dayAndClass)
{
    return QStringLiteral("Opps!  You have Checked-Off ;") + dayAndClass
        + QStringLiteral(" classes but NOT a Level;;    Please correct.;;") + QStringLiteral("Next time,  just Check-Off the LEVEL!!");
}

QString levelMissingOnPost(const QString& dayAndClass)
{
    return QStringLiteral("You have Checked-Off ;") + dayAndClass + QStringLiteral(" classes but NOT a Level; Please correct.;")
        + QStringLiteral("Then SAVE your changes;;") + QStringLiteral("Next Time just select the Level!!");
}

QString ownerNameNotice()
{
    return QStringLiteral("Changes to an Owner's Name - Not Permitted\r\n\r\nOwner must contact AGX to revise records\r\nso "
                          "that Titles are printed correctly.");
}

QString recordStatus(quint32 recNo, quint32 count)
{
    // Both numbers are right-aligned in five places, e.g. record 12 of 340 gives "Rec #    12 /
    // 340".
    return QStringLiteral("Rec # ") + QString::number(recNo).rightJustified(5, QLatin1Char(' ')) + QStringLiteral(" / ")
        + QString::number(count).rightJustified(5, QLatin1Char(' '));
}

QString addingStatus(quint32 count)
{
    // The record being added is numbered one past the current count: with 340 records it shows
    // "Adding Rec # 341".
    return QStringLiteral("Adding Rec # ") + QString::number(count + 1);
}

} // namespace text

} // namespace entry
