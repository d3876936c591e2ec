/*
 * Builds a complete demo trial on disk from a set of sizes. writeDemoTrial clamps days and rings,
 * adds the trial's ShowDates row through TDmod and sets the trial date key. It then generates all
 * entries in memory, numbers them by height, and writes the entries file and each per-trial table
 * through writeTableWith. The running order is computed once and reused for the judge assignments,
 * so both tables carry identical day, class, round and level rows. Entries and course times use
 * separate fixed seeds, so the number of entries does not shift the course times.
 */
#include "data/demo/demotrial.h"

#include "data/demo/demonames.h"
#include "data/demo/demotools.h"
#include "data/dmod.h"
#include "data/heights.h"
#include "data/tables.h"
#include "data/trialclasses.h"
#include "data/trials.h"
#include "platform/system/gendefs.h"
#include "platform/system/pathresolver.h"
#include "platform/xbase/table.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

namespace data {
namespace {

using demo::Random;

// Level groups each class-run is split into, in running order. The same three texts go to
// group_a..group_c of the level groups and to the levels field of the running order and judge
// rows, so they must stay in step.
const std::array<const char*, 3> kGroups{"12", "3", "45C"};

// Standard and Jumpers run twice a day, the other classes once.
int runsOf(const TrialClass& c)
{
    // Decided by the class code alone, so a class whose code changes falls back to one run
    // everywhere runsOf is used.
    const QString& code = c.code;
    return code == QLatin1String("std") || code == QLatin1String("jump") ? 2 : 1;
}

// One generated dog entry, kept in memory until the entries file is written. armband and gateKey
// stay empty until assignNumbers fills them.
struct Entry
{
    QString memDogId, callName, breed, first, last, city, state, zip, handler;
    // Regular height in inches, one of 4, 8, 12, 16, 20 or 24 as drawn by makeEntries.
    int regHt = 16;
    // Category letter R, V, T or S. It decides srtHt and which extra height field the written row
    // gets.
    QChar htCat = QLatin1Char('R');
    bool feo = false, handicap = false;
    // per day (0-based), per class: runs ticked, day-of-show, level
    struct ClassEntry
    {
        // The second flag stays false for classes with one run.
        bool run[2] = {false, false};
        bool dayOfShow = false;
        // Null when the dog runs neither run of the class; the writer then leaves the level field
        // alone.
        QChar level;
    };
    // Indexed by day minus one, and sized to sizes.days by makeEntries.
    std::vector<std::array<ClassEntry, kClassCount>> days;
    QString armband, gateKey;

    // htCat must be a letter categoryFromLetter accepts, because its result is dereferenced
    // without a check.
    int jumpHeight() const { return categoryHeight(*categoryFromLetter(htCat), regHt); }
    QString srtHt() const
    {
        // Sort key for the category within a height. R sorts first as "0", S last as "2", and
        // every other letter shares "1".
        return htCat == QLatin1Char('R') ? QStringLiteral("0") : htCat == QLatin1Char('S') ? QStringLiteral("2") : QStringLiteral("1");
    }
};

// All randomness comes from one generator in a fixed order of draws, so adding or removing a draw
// changes every entry after it.
std::vector<Entry> makeEntries(const DemoTrialSizes& sizes)
{
    // A fixed seed, so the same sizes always give the same entries.
    Random rng(0x54524941);
    // Regular heights and categories in the shares a large trial sees.
    const std::array<std::pair<int, int>, 6> heights{{{4, 8}, {8, 17}, {12, 22}, {16, 25}, {20, 20}, {24, 8}}};
    // A negative entry count becomes zero instead of wrapping to a huge size_t.
    std::vector<Entry> entries(size_t(std::max(sizes.entries, 0)));
    // Member numbers rise by 1 to 3 per entry, so the first is 20001..20003 and they strictly
    // increase; no two entries share a member.
    int member = 20000;
    for (Entry& e : entries) {
        member += 1 + rng.below(3);
        // The dog suffix is 01..04, padded to two digits, for example 20002-03.
        e.memDogId = QStringLiteral("%1-%2").arg(member).arg(1 + rng.below(4), 2, 10, QLatin1Char('0'));
        e.callName = rng.pick(demo::kCallNames);
        e.breed = rng.pick(demo::kBreeds);
        e.first = rng.pick(demo::kFirstNames);
        e.last = rng.pick(demo::kLastNames);
        const demo::Place& p = demo::kPlaces[size_t(rng.below(int(demo::kPlaces.size())))];
        e.city = QString::fromUtf8(p.city);
        e.state = QString::fromUtf8(p.state);
        e.zip = QStringLiteral("%1").arg(p.zip + rng.below(20), 5, 10, QLatin1Char('0'));
        // About 15% of entries get a separate handler; the rest leave handler empty.
        if (rng.chance(15))
            e.handler = rng.pick(demo::kFirstNames) + QLatin1Char(' ') + rng.pick(demo::kLastNames);
        // The roll 0..99 walks the cumulative shares 8, 25, 47, 72, 92, 100. A roll of 30 stays
        // above zero after subtracting 8 and 17, and goes negative at 22, so the height is 12. The
        // shares sum to 100, so the loop always breaks, and regHt is set before the test.
        int roll = rng.below(100);
        for (const auto& [inches, share] : heights) {
            e.regHt = inches;
            if ((roll -= share) < 0)
                break;
        }
        const int cat = rng.below(100);
        // Shares are 70% R, 12% V, 10% T and 8% S.
        e.htCat = QLatin1Char(cat < 70 ? 'R' : cat < 82 ? 'V' : cat < 92 ? 'T' : 'S');
        e.feo = rng.chance(3);
        e.handicap = rng.chance(2);
        e.days.resize(size_t(sizes.days));
        for (auto& day : e.days) {
            for (qsizetype c = 0; c < kClassCount; ++c) {
                Entry::ClassEntry& ce = day[size_t(c)];
                // One draw per run the class has, so a two-run class uses two draws.
                for (int r = 0; r < runsOf(entryClassOrder().at(c)); ++r)
                    ce.run[r] = rng.chance(sizes.runPercent);
                // Level and day-of-show are drawn only for a class the dog runs, so the number of
                // draws per entry depends on earlier results.
                if (ce.run[0] || ce.run[1]) {
                    ce.level = levelLetters().at(rng.below(int(levelLetters().size())));
                    ce.dayOfShow = rng.chance(sizes.dayOfShowPercent);
                }
            }
        }
    }
    return entries;
}

// Auto Assign in ascending height order (reg_ht, then the category sort, then record
// order): armbands numbered per regular height, gate keys per jumping height from 2 in
// steps of two. Returns the armband digits used.
int assignNumbers(std::vector<Entry>& entries)
{
    // Sorts indices rather than entries, so the file keeps record order while numbering follows
    // height order.
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Compared as stored height text and then category key. stable_sort keeps record order among
    // equal keys, as Auto Assign would.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Entry& x = entries[a];
        const Entry& y = entries[b];
        return std::pair(heightFieldText(x.regHt), x.srtHt()) < std::pair(heightFieldText(y.regHt), y.srtHt());
    });
    std::map<int, int> perHeight;
    for (const Entry& e : entries)
        ++perHeight[e.regHt];
    int most = 0;
    for (const auto& [inches, count] : perHeight)
        most = std::max(most, count);
    // Digits is the width of the largest per-height count, held to 2..4. A largest count of 375
    // gives 3, and 9 still gives 2.
    const int digits = std::clamp(int(QString::number(most).size()), 2, 4);

    int number = 0;
    int previous = -1;
    std::map<int, int> gateCounters;
    for (size_t index : order) {
        Entry& e = entries[index];
        // The counter restarts at 1 whenever the regular height changes along the sorted order.
        number = e.regHt == previous ? number + 1 : 1;
        previous = e.regHt;
        // The height text and the zero-padded number are right-justified to digits+2 characters.
        // With height text "16" and 3 digits, the seventh dog is "16007", and a shorter height
        // text gets a leading space.
        e.armband = (heightFieldText(e.regHt) + QString::number(number).rightJustified(digits, QLatin1Char('0')))
                        .rightJustified(digits + 2, QLatin1Char(' '));
        const int inches = e.jumpHeight();
        // The letter comes from the jump height for multiples of four: 4 gives A, 8 gives B, 24
        // gives F.
        const QChar letter = QLatin1Char(char('A' + (inches / 4 - 1)));
        // Each jump height's counter starts at 2 on first use; try_emplace leaves an existing
        // counter unchanged.
        int& counter = gateCounters.try_emplace(inches, 2).first->second;
        // Past 998 the entry keeps an empty gate key, but the counter still advances.
        if (counter <= 998)
            e.gateKey = QString(letter) + QString::number(counter).rightJustified(3, QLatin1Char('0'));
        counter += 2;
    }
    return digits;
}

// Takes up to the wanted number of codes from AGX's judge file in its stored order, then pads with
// generated codes numbered after those found. With 5 real judges and 16 wanted, the rest are
// JUDGE006 to JUDGE016.
QStringList judgeCodes(const ProgramFolders& folders, int wanted)
{
    QStringList codes;
    const QString path = resolvePath(folders.agxdata(), tableDef(TableId::Judges).file);
    if (QFileInfo::exists(path)) {
        xbase::Table judges;
        // Opened read-only, so the demo never changes AGX's judge file.
        judges.open(path, {.readOnly = true});
        for (judges.first(); !judges.eof() && codes.size() < wanted; judges.next())
            codes << judges.trimmed("judgecode");
    }
    for (int n = int(codes.size()) + 1; codes.size() < wanted; ++n)
        codes << QStringLiteral("JUDGE%1").arg(n, 3, 10, QLatin1Char('0'));
    return codes;
}

// One running-order row per day, class-run and level group.
struct RunOrderRow
{
    int day;
    QString classname, round, levels;
    // Position within its ring for that day, from 1; written as the two-digit srt_key.
    int ring, place;
};

// Every class-run of a day goes to one ring, the rings taken in turn; its level groups
// follow one another there.
std::vector<RunOrderRow> runningOrder(const DemoTrialSizes& sizes)
{
    std::vector<RunOrderRow> rows;
    for (int day = 1; day <= sizes.days; ++day) {
        // Ring places and the ring turn restart each day.
        std::vector<int> places(size_t(sizes.rings), 0);
        int turn = 0;
        for (const TrialClass& c : entryClassOrder()) {
            for (int run = 1; run <= runsOf(c); ++run) {
                // Rings are taken in rotation. With 4 rings, a day's first class-run goes to ring
                // 1, the fifth back to ring 1.
                const int ring = turn++ % sizes.rings + 1;
                // Each level group takes the next place in the same ring, so a class-run fills
                // three consecutive places.
                for (const char* group : kGroups)
                    rows.push_back({day, c.caption, QString::number(run), QLatin1String(group), ring,
                                    ++places[size_t(ring - 1)]});
            }
        }
    }
    return rows;
}

} // namespace

DemoTrial writeDemoTrial(const ProgramFolders& folders, const DemoTrialSizes& sizesAsked)
{
    // Clamped to 1..4, so that 0 becomes 1 and 9 becomes 4 before any loop or judge index uses
    // them.
    DemoTrialSizes sizes = sizesAsked;
    sizes.days = std::clamp(sizes.days, 1, 4);
    sizes.rings = std::clamp(sizes.rings, 1, 4);

    TDmod dmod(folders);
    // Folders are created before ShowDates is opened, because opening may create its file there;
    // catdata holds the per-trial folders.
    folders.createStartupFolders();
    ProgramFolders::ensureFolder(folders.catdata());
    dmod.OpenShowDates();

    DemoTrial trial;
    // A zero or negative trialNumber takes NextTrialNumber from ShowDates.
    trial.number = sizes.trialNumber > 0 ? sizes.trialNumber : NextTrialNumber(dmod);
    trial.trial = TrialNumberText(trial.number);
    trial.firstDate = sizes.firstDate;
    trial.days = sizes.days;
    // One date text is shared by show_date, the trial date key and the entries path.
    const QString dateText = sizes.firstDate.toString(QStringLiteral("MM/dd/yyyy"));
    QDir().mkpath(TrialFolder(folders, trial.number));
    // Must come before any SCTInfo path is built, because SCTInfoFileName starts with the date
    // key.
    dmod.SetTrialDateKeyFromText(dateText);

    // The trial's row in ShowDates: every level each day, every class, Standard and
    // Jumpers twice.
    xbase::Table& dates = dmod.ShowDates;
    dates.append();
    dates.setInt("show_num", trial.number);
    dates.setInt("num_days", sizes.days);
    dates.setText("show_date", dateText);
    for (int day = 1; day <= sizes.days; ++day) {
        const QString d = QStringLiteral("d%1_").arg(day);
        for (int lev = 1; lev <= 5; ++lev)
            dates.setBool(d + QStringLiteral("lev%1").arg(lev), true);
        dates.setBool(d + QStringLiteral("levc"), true);
        for (const TrialClass& c : entryClassOrder())
            dates.setInt(d + c.code, runsOf(c));
    }
    dates.post();

    std::vector<Entry> entries = makeEntries(sizes);
    trial.armbandDigits = assignNumbers(entries);
    // Stored as the Digits preference, the same value returned in trial.armbandDigits.
    GenDefs(folders.gendefs()).ini().writeInteger(QStringLiteral("Preferences"), QStringLiteral("Digits"),
                                                  trial.armbandDigits);

    trial.entriesPath = EntriesPath(folders, trial.number, dateText);
    // The lambda captures entries by reference and runs inside writeTableWith before the call
    // returns.
    demo::writeTableWith(trial.entriesPath, tableDef(TableId::TzDbf1).fields, true, [&](xbase::Table& t) {
        for (const Entry& e : entries) {
            t.append();
            t.setText("mem_dog_id", e.memDogId);
            t.setText("call_name", e.callName);
            t.setText("breed", e.breed);
            t.setText("first", e.first);
            t.setText("last", e.last);
            t.setText("city", e.city);
            t.setText("state", e.state);
            t.setText("zip", e.zip);
            t.setText("country", QStringLiteral("USA"));
            t.setText("armband", e.armband);
            t.setText("handler", e.handler);
            t.setText("ht_cat", QString(e.htCat));
            t.setBool("handicap", e.handicap);
            t.setBool("feo", e.feo);
            t.setText("reg_ht", heightFieldText(e.regHt));
            // R entries get neither extra field, V and T get vet_ht, and S gets spec_ht, each
            // holding the jump height.
            if (e.htCat == QLatin1Char('V') || e.htCat == QLatin1Char('T'))
                t.setText("vet_ht", heightFieldText(e.jumpHeight()));
            else if (e.htCat == QLatin1Char('S'))
                t.setText("spec_ht", heightFieldText(e.jumpHeight()));
            t.setText("srt_ht", e.srtHt());
            t.setInt("show_num", trial.number);
            for (int day = 1; day <= sizes.days; ++day) {
                for (qsizetype c = 0; c < kClassCount; ++c) {
                    const Entry::ClassEntry& ce = e.days[size_t(day - 1)][size_t(c)];
                    const TrialClass& trialClass = entryClassOrder().at(c);
                    // Run 1, run 2 and day-of-show are written for every class, so unused second
                    // runs are stored as false.
                    t.setBool(entryRunField(day, trialClass, 1), ce.run[0]);
                    t.setBool(entryRunField(day, trialClass, 2), ce.run[1]);
                    t.setBool(entryRunField(day, trialClass, 3), ce.dayOfShow);
                    if (!ce.level.isNull())
                        t.setText(entryLevelField(day, trialClass), QString(ce.level));
                }
            }
            t.setText("gatekey", e.gateKey);
            t.post();
        }
    });

    // Trial tables go under the trial's folder, for example catdata/cat00001/ for trial 1.
    demo::writeTableWith(dmod.TablePath(TableId::LevGroup, trial.trial), tableDef(TableId::LevGroup).fields, false,
              [&](xbase::Table& t) {
                  for (int day = 1; day <= sizes.days; ++day) {
                      for (const TrialClass& c : entryClassOrder()) {
                          for (int run = 1; run <= runsOf(c); ++run) {
                              t.append();
                              t.setInt("show_num", trial.number);
                              t.setText("day_num", QString::number(day));
                              t.setText("classname", c.caption);
                              t.setText("round", QString::number(run));
                              // Every class-run lists all level letters as available.
                              t.setText("available", levelLetters());
                              t.setText("group_a", QLatin1String(kGroups[0]));
                              t.setText("group_b", QLatin1String(kGroups[1]));
                              t.setText("group_c", QLatin1String(kGroups[2]));
                              t.post();
                          }
                      }
                  }
              });

    const std::vector<RunOrderRow> order = runningOrder(sizes);
    demo::writeTableWith(dmod.TablePath(TableId::RunOrder, trial.trial), tableDef(TableId::RunOrder).fields, false,
              [&](xbase::Table& t) {
                  for (const RunOrderRow& row : order) {
                      t.append();
                      t.setInt("show_num", trial.number);
                      t.setText("day_num", QString::number(row.day));
                      t.setText("classname", row.classname);
                      t.setText("round", row.round);
                      t.setText("levels", row.levels);
                      t.setText("ring", QString::number(row.ring));
                      t.setText("srt_key", QStringLiteral("%1").arg(row.place, 2, 10, QLatin1Char('0')));
                      t.post();
                  }
              });

    // Always four rings and the six heights 4..24 with keys 1..6, whatever sizes.rings is.
    demo::writeTableWith(dmod.TablePath(TableId::JumpHts, trial.trial), tableDef(TableId::JumpHts).fields, false,
              [&](xbase::Table& t) {
                  for (int day = 1; day <= sizes.days; ++day) {
                      for (int ring = 1; ring <= 4; ++ring) {
                          for (int key = 1; key <= 6; ++key) {
                              t.append();
                              t.setInt("show_num", trial.number);
                              t.setText("day_num", QString::number(day));
                              t.setText("ring", QString::number(ring));
                              t.setText("jump_ht", heightFieldText(4 * key));
                              t.setText("ht_key", QString::number(key));
                              t.post();
                          }
                      }
                  }
              });

    const QStringList judges = judgeCodes(folders, sizes.days * sizes.rings);
    demo::writeTableWith(dmod.TablePath(TableId::ShwJudges, trial.trial), tableDef(TableId::ShwJudges).fields, false,
              [&](xbase::Table& t) {
                  for (const RunOrderRow& row : order) {
                      t.append();
                      t.setInt("show_num", trial.number);
                      t.setText("day_num", QString::number(row.day));
                      // One judge per day and ring. With 4 rings, day 2 ring 3 takes index 6, the
                      // seventh code.
                      t.setText("judge", judges.at((row.day - 1) * sizes.rings + row.ring - 1));
                      t.setText("classname", row.classname);
                      t.setText("round", row.round);
                      t.setText("levels", row.levels);
                      t.post();
                  }
              });

    // Course times under every level key a class files them by.
    Random rng(0x53435449);
    // A separate generator, so course times do not shift when the entry count or entry draws
    // change.
    demo::writeTableWith(dmod.TablePath(TableId::SCTInfo, trial.trial), tableDef(TableId::SCTInfo).fields, false,
              [&](xbase::Table& t) {
                  for (int day = 1; day <= sizes.days; ++day) {
                      for (const TrialClass& c : entryClassOrder()) {
                          const QString code = c.code;
                          const bool fullHouse = code == QLatin1String("full");
                          const bool game = code == QLatin1String("snok") || code == QLatin1String("jack");
                          QStringList keys{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("45C")};
                          if (game)
                              keys.prepend(QStringLiteral("12"));
                          if (fullHouse)
                              keys = {levelLetters()};
                          for (int run = 1; run <= (fullHouse ? 1 : runsOf(c)); ++run) {
                              for (const QString& key : keys) {
                                  // Times derive from one draw of 30..49: a draw of 40 gives time8
                                  // 40, time16 37, e_time8 45, e_time16 42. Yards are 120..199.
                                  const int small = 30 + rng.below(20);
                                  t.append();
                                  t.setInt("show_num", trial.number);
                                  t.setText("day_num", QString::number(day));
                                  t.setText("classname", c.caption);
                                  t.setText("round", QString::number(run));
                                  t.setText("levels", key);
                                  t.setText("yards", QString::number(120 + rng.below(80)));
                                  t.setText("time8", QString::number(small));
                                  t.setText("time16", QString::number(small - 3));
                                  t.setText("e_time8", QString::number(small + 5));
                                  t.setText("e_time16", QString::number(small + 2));
                                  t.post();
                              }
                          }
                      }
                  }
              });
    return trial;
}

} // namespace data
