/*
 * Fills the Catalog and vScribe work tables for one day of a trial from the entries in TzDbf1.
 * Each build first checks the RingsAssigned refusal, then empties its target table, so a refused
 * build leaves the table as it was. It resolves the day's run, day-of-show and level field numbers
 * once with runFieldsOf. It then walks the entries with forEachEntry, gathering each entry's
 * shared values in EntryValues. For every run that qualifies, it asks one ClassKeys object for the
 * ring, place and height keys before appending the row. A failed look-up ends the walk by
 * returning false from the visitor, and the build reports Stopped.
 */
#include "data/catalogbuild.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "data/heights.h"
#include "data/lookupprompts.h"
#include "data/trialchecks.h"
#include "data/trialclasses.h"
#include "platform/system/gendefs.h"
#include "platform/system/strings.h"

#include <QDate>

#include <vector>

namespace data {
namespace {

// The day's fields of one class and run, resolved once per build (1-based numbers).
struct RunFields
{
    QString classname;
    QString round;
    // Field numbers in TzDbf1. A value of 0 means the table has no such field; qualifies reads a 0
    // run box as not entered.
    int runBox = 0;
    // The class's run-3 field of the day, which holds the day-of-show mark. It is shared by both
    // runs of the class.
    int dosBox = 0;
    // With 0 the class has no level field and its rows get a blank level.
    int level = 0;
};

// Builds two entries per class, run 1 then run 2, in the order entryClassOrder gives. An entries
// table that is not open gives no runs, so the build writes no rows.
std::vector<RunFields> runFieldsOf(const xbase::Table& entries, int day)
{
    std::vector<RunFields> runs;
    if (!entries.isOpen())
        return runs;
    for (const TrialClass& c : entryClassOrder()) {
        for (int round = 1; round <= 2; ++round) {
            runs.push_back({c.caption, QString::number(round), entries.fieldNumber(entryRunField(day, c, round)),
                            entries.fieldNumber(entryRunField(day, c, 3)),
                            entries.fieldNumber(entryLevelField(day, c))});
        }
    }
    return runs;
}

// Ticked needs only the run's box. DayOfShow also needs the class's day-of-show box for that day.
enum class Qualifies { Ticked, DayOfShow };

bool qualifies(const xbase::RecordView& entry, const RunFields& run, Qualifies rule)
{
    // A missing run field counts as not entered instead of reading field 0.
    if (run.runBox == 0 || !entry.toBool(run.runBox))
        return false;
    return rule == Qualifies::Ticked || (run.dosBox != 0 && entry.toBool(run.dosBox));
}

// The trial's first date and day count, read by trial number whatever row ShowDates is on.
struct TrialDates
{
    QDate first;
    int days = 0;
};

// Opens ShowDates and seeks its SHOWNUM tag by the trial's number through a separate cursor;
// "00012" seeks 12. With no row the result is an invalid date and zero days, and the callers then
// write a null date.
TrialDates trialDates(TDmod& dmod, const QString& trial)
{
    dmod.OpenShowDates();
    xbase::ScanCursor dates = dmod.ShowDates.scan();
    dates.setCurrentTag(QStringLiteral("SHOWNUM"));
    dates.setShowDeleted(false);
    if (!dates.seek(ShowDatesKey(trial.toInt())))
        return {};
    return {dates.toDate("show_date"), int(dates.toInt("num_days"))};
}

// The entries the build takes: all of them in record order, or the one TzDbf1 stands on.
// Deleted entries are left out either way.
template <typename Visit>
void forEachEntry(const xbase::Table& entries, bool all, Visit visit)
{
    if (!entries.isOpen())
        return;
    xbase::ScanCursor rows = entries.scan();
    // An empty tag walks in record order, not in the order of any index.
    rows.setCurrentTag(QString());
    rows.setShowDeleted(false);
    if (all) {
        for (rows.first(); !rows.eof(); rows.next()) {
            // A false answer from the visitor ends the walk at once. The build has already set
            // Stopped before it returns false.
            if (!visit(rows))
                return;
        }
    } else if (entries.recNo() > 0 && rows.go(entries.recNo()) && !rows.isDeleted()) {
        // Reached only when the entry table stands on a record that the cursor can reach and that
        // is not deleted. The visitor's answer is ignored here because nothing is left to visit.
        visit(rows);
    }
}

// Field numbers of a target table, so a row is written without name look-ups.
int field(const xbase::Table& table, const char* name)
{
    return table.fieldNumber(QLatin1String(name));
}

// Empties a work table before a build; an edit left open on it is dropped.
void emptyTable(xbase::Table& table)
{
    // Any append or edit still open is cancelled first, so the table is in Browse before zap runs.
    if (table.state() != xbase::Table::State::Browse)
        table.cancel();
    table.zap();
}

// The part of an entry every row of it shares.
struct EntryValues
{
    QString memDogId, callName, breed, first, last, armband, handler, gateKey, htCat, regHt, jumpHt, htCatSort;
    bool handicap = false;
    bool feo = false;

    explicit EntryValues(const xbase::RecordView& e)
        : memDogId(e.text("mem_dog_id")), callName(e.text("call_name")), breed(e.text("breed")),
          first(e.text("first")), last(e.text("last")), armband(e.text("armband")), handler(e.text("handler")),
          // The gate key orders the dogs of a height; a key typed in lower case would sort
          // after every capital one.
          gateKey(e.text("gatekey").toUpper()), htCat(e.text("ht_cat")), regHt(e.text("reg_ht")),
          handicap(e.toBool("handicap")), feo(e.toBool("feo"))
    {
        // Any other category letter: no height and no sort code.
        if (const std::optional<Category> category = storedCategory(e)) {
            // jumpHt stays empty when there is no stored category. htKey then looks up height 0 in
            // the ring.
            jumpHt = e.text(jumpHeightField(*category));
            htCatSort = categorySortCode(*category);
        }
    }
};

} // namespace

// Catalog rows store the marks as "H"/"F" or blank, while entries store them as logicals; hence
// the blank test in one case and toBool in the other. FEO replaces every other mark. The S, T or V
// letter comes before H, and any other category adds no letter.
QString FullArmband(const xbase::RecordView& row, ArmbandSource source)
{
    const bool catalog = source == ArmbandSource::Catalog;
    QString text = row.text("armband");
    if (catalog)
        text += QLatin1Char(' ');
    const bool feo = catalog ? !row.isBlank("feo") : row.toBool("feo");
    if (feo)
        return text + QStringLiteral("FEO");
    const QString cat = row.text("ht_cat");
    if (cat.startsWith(QLatin1Char('S')) || cat.startsWith(QLatin1Char('T')) || cat.startsWith(QLatin1Char('V')))
        text += cat.at(0);
    const bool handicap = catalog ? !row.isBlank("handicap") : row.toBool("handicap");
    if (handicap)
        text += QLatin1Char('H');
    return text;
}

// Cut to eight characters to fit the Catalog field. Trailing blanks of the stored ID are kept.
QString CatalogClubCode(TDmod& dmod)
{
    return GenDefs(dmod.folders().gendefs()).clubIdAsStored().left(8);
}

BuildResult BuildCatalog(TDmod& dmod, LookupPrompts& prompts, const QString& trial, const QString& day)
{
    const QString clubCode = CatalogClubCode(dmod);
    const TrialDates dates = trialDates(dmod, trial);

    dmod.OpenRunOrder(trial);
    // Checked before Catalog is opened and emptied, so a refusal leaves last build's rows in
    // place.
    if (const Refusal refusal = ringsRefusal(dmod.RunOrder); refusal.refused()) {
        prompts.inform(refusal.text);
        return BuildResult::Stopped;
    }
    dmod.OpenJumpHts(trial);
    dmod.OpenShwJudges(trial);
    dmod.OpenCatalog(trial);
    xbase::Table& catalog = dmod.Catalog;
    emptyTable(catalog);

    const int dayNumber = day.toInt();
    // Day n is the first date plus n-1 days, so day "2" falls on the day after the first. Unlike
    // the scribe build, the day is not checked against the trial's day count.
    const QDate showDate = dates.first.isValid() ? dates.first.addDays(dayNumber - 1) : QDate();
    const std::vector<RunFields> runs = runFieldsOf(dmod.TzDbf1, dayNumber);
    const int fMemDogId = field(catalog, "mem_dog_id"), fCallName = field(catalog, "call_name"),
              fBreed = field(catalog, "breed"), fFirst = field(catalog, "first"), fLast = field(catalog, "last"),
              fArmband = field(catalog, "armband"), fHandler = field(catalog, "handler"),
              fHtCat = field(catalog, "ht_cat"), fHandicap = field(catalog, "handicap"), fFeo = field(catalog, "feo"),
              fJumpHt = field(catalog, "jump_ht"), fShowNum = field(catalog, "show_num"),
              fDayNum = field(catalog, "day_num"), fShowDate = field(catalog, "showdate"),
              fRing = field(catalog, "ring"), fClassname = field(catalog, "classname"),
              fRound = field(catalog, "round"), fLevel = field(catalog, "level"), fSrtKey = field(catalog, "srt_key"),
              fLevels = field(catalog, "levels"), fHtKey = field(catalog, "ht_key"),
              fClubCode = field(catalog, "club_code"), fJudge = field(catalog, "judge"),
              fClassHt = field(catalog, "class_ht"), fHtCatSrt = field(catalog, "htcat_srt"),
              fGateKey = field(catalog, "gatekey");
    // The trial text "00012" is stored as the number 12.
    const qint64 showNum = trial.toLongLong();

    // One ClassKeys serves the whole walk, so each class, level and height is looked up once and
    // reused for later dogs.
    ClassKeys keys(dmod, prompts);
    // Catalog is synced after every post: one sync at the end instead, however the walk ends.
    xbase::WriteBatch batch(catalog);
    BuildResult result = BuildResult::Complete;
    // Visits every entry in record order. When the visitor returns false, the walk ends and the
    // rows already posted stay in Catalog.
    forEachEntry(dmod.TzDbf1, true, [&](const xbase::RecordView& entry) {
        const EntryValues e(entry);
        for (const RunFields& run : runs) {
            if (!qualifies(entry, run, Qualifies::Ticked))
                continue;
            // A class with no level field gives a blank level, which groupHolds places in no
            // group. Once the class row is found, runOrderKey then reports Level not found.
            const QString level = run.level ? entry.text(run.level) : QString();
            // When runOrderKey returns nothing, it has already shown its message.
            const std::optional<RunOrderKey> key = keys.runOrderKey(day, run.classname, entry.recNo(), level, run.round);
            if (!key) {
                result = BuildResult::Stopped;
                return false;
            }
            // May ask the user and throw SilentAbort. That leaves this function and the walk
            // without returning a result.
            const QString htKey = keys.htKey(day, key->ring, entry.recNo(), e.jumpHt);
            const QString judge = keys.judge(day, run.classname, run.round, level);
            // judge() returns Unknown after its message when no assignment holds the level. The
            // compare ignores case and surrounding blanks, so an assignment whose judge is stored
            // as "unknown" also stops the build before its row is added.
            if (judge.trimmed().toUpper() == QLatin1String("UNKNOWN")) {
                result = BuildResult::Stopped;
                return false;
            }
            // A row is appended only after every look-up succeeded, so a stop never leaves a
            // half-filled row.
            catalog.append();
            catalog.setText(fMemDogId, e.memDogId);
            catalog.setText(fCallName, e.callName);
            catalog.setText(fBreed, e.breed);
            catalog.setText(fFirst, e.first);
            catalog.setText(fLast, e.last);
            catalog.setText(fArmband, e.armband);
            catalog.setText(fHandler, e.handler);
            catalog.setText(fHtCat, e.htCat);
            // Stored as "H"/"F" or blank; FullArmband's Catalog source reads them back by whether
            // they are blank.
            catalog.setText(fHandicap, e.handicap ? QStringLiteral("H") : QString());
            catalog.setText(fFeo, e.feo ? QStringLiteral("F") : QString());
            catalog.setText(fJumpHt, e.jumpHt);
            catalog.setInt(fShowNum, showNum);
            catalog.setText(fDayNum, day);
            catalog.setDate(fShowDate, showDate);
            catalog.setText(fRing, key->ring);
            catalog.setText(fClassname, run.classname);
            catalog.setText(fRound, run.round);
            catalog.setText(fLevel, level);
            catalog.setText(fSrtKey, key->srtKey);
            catalog.setText(fLevels, key->levels);
            catalog.setText(fHtKey, htKey);
            catalog.setText(fClubCode, clubCode);
            catalog.setText(fJudge, judge);
            // class_ht gets the regular height, while jump_ht above gets the height of the dog's
            // category.
            catalog.setText(fClassHt, e.regHt);
            catalog.setText(fHtCatSrt, e.htCatSort);
            catalog.setText(fGateKey, e.gateKey);
            catalog.post();
        }
        return true;
    });
    return result;
}

namespace {

// Shared by both scribe builds; rule decides which ticked runs make rows. Unlike the catalogue, no
// judge is looked up, so only the run-order key and the height key can stop or abort it.
BuildResult buildScribeRows(TDmod& dmod, LookupPrompts& prompts, int day, const QString& mode, const QString& trial,
                            Qualifies rule)
{
    dmod.OpenRunOrder(trial);
    if (const Refusal refusal = ringsRefusal(dmod.RunOrder); refusal.refused()) {
        prompts.inform(refusal.text);
        return BuildResult::Stopped;
    }
    const TrialDates dates = trialDates(dmod, trial);
    dmod.OpenJumpHts(trial);
    // vScribe is created when it is not open, and its rows are emptied either way.
    if (!dmod.vScribe.isOpen())
        dmod.NewVScribe();
    xbase::Table& scribe = dmod.vScribe;
    emptyTable(scribe);

    const QString dayText = QString::number(day);
    // A trial without dates, or a day past the trial's day count, gets a null date. With 2 days,
    // for example, day 3 has no date.
    const QDate dayDate = dates.first.isValid() && day <= dates.days ? dates.first.addDays(day - 1) : QDate();
    const std::vector<RunFields> runs = runFieldsOf(dmod.TzDbf1, day);
    const int fDay = field(scribe, "day"), fRing = field(scribe, "ring"), fSrtKey = field(scribe, "srt_key"),
              fHtKey = field(scribe, "ht_key"), fClassHt = field(scribe, "class_ht"),
              fArmband = field(scribe, "armband"), fFullArm = field(scribe, "fullarm"),
              fCallName = field(scribe, "call_name"), fBreed = field(scribe, "breed"),
              fJumpHt = field(scribe, "jump_ht"), fClassname = field(scribe, "classname"),
              fRound = field(scribe, "round"), fLevel = field(scribe, "level"), fHtCat = field(scribe, "htcat"),
              fDayDate = field(scribe, "daydate"), fHandler = field(scribe, "handler"),
              fHandicap = field(scribe, "handicap"), fGateKey = field(scribe, "gatekey");

    ClassKeys keys(dmod, prompts);
    xbase::WriteBatch batch(scribe);   // one sync at the end, however the walk ends
    BuildResult result = BuildResult::Complete;
    // Only the first letter counts, and only a capital A. "All" and "Any" take every entry, while
    // "all" takes only the current one.
    const bool all = mode.startsWith(QLatin1Char('A'));
    forEachEntry(dmod.TzDbf1, all, [&](const xbase::RecordView& entry) {
        const EntryValues e(entry);
        // Computed once per entry from the entries record, so no blank comes before the marks.
        const QString fullArm = FullArmband(entry, ArmbandSource::Entries);
        // A blank handler becomes "Last, First" from the trimmed name fields. A handler that is
        // given is kept untrimmed.
        const QString handler = rightTrimmed(e.handler).isEmpty()
                                  ? rightTrimmed(e.last) + QStringLiteral(", ") + rightTrimmed(e.first)
                                  : e.handler;
        for (const RunFields& run : runs) {
            // Under DayOfShow, a ticked run of a class whose day-of-show box is clear is passed
            // over.
            if (!qualifies(entry, run, rule))
                continue;
            const QString level = run.level ? entry.text(run.level) : QString();
            const std::optional<RunOrderKey> key =
                keys.runOrderKey(dayText, run.classname, entry.recNo(), level, run.round);
            if (!key) {
                result = BuildResult::Stopped;
                return false;
            }
            const QString htKey = keys.htKey(dayText, key->ring, entry.recNo(), e.jumpHt);
            scribe.append();
            scribe.setText(fDay, dayText);
            scribe.setText(fClassname, run.classname);
            scribe.setText(fRound, run.round);
            scribe.setText(fLevel, level);
            scribe.setText(fRing, key->ring);
            scribe.setText(fSrtKey, key->srtKey);
            scribe.setText(fCallName, e.callName);
            scribe.setText(fBreed, e.breed);
            scribe.setText(fArmband, e.armband);
            scribe.setText(fJumpHt, e.jumpHt);
            scribe.setText(fHtKey, htKey);
            scribe.setText(fClassHt, e.regHt);
            scribe.setText(fFullArm, fullArm);
            scribe.setText(fHtCat, e.htCat);
            scribe.setDate(fDayDate, dayDate);
            scribe.setText(fHandler, handler);
            // Stored as a logical here, whereas Catalog stores "H" or blank.
            scribe.setBool(fHandicap, e.handicap);
            scribe.setText(fGateKey, e.gateKey);
            scribe.post();
        }
        return true;
    });
    return result;
}

} // namespace

// Takes every ticked run of the chosen entries.
BuildResult BuildScribe(TDmod& dmod, LookupPrompts& prompts, int day, const QString& mode, const QString& trial)
{
    return buildScribeRows(dmod, prompts, day, mode, trial, Qualifies::Ticked);
}

// Takes only the ticked runs whose class is also marked day-of-show for that day.
BuildResult BuildDOSScribe(TDmod& dmod, LookupPrompts& prompts, int day, const QString& mode, const QString& trial)
{
    return buildScribeRows(dmod, prompts, day, mode, trial, Qualifies::DayOfShow);
}

} // namespace data
