/*
 * Tests the per-day run limits and the waiting list. The pure functions come first: firstFullDay
 * finds the first day a change would push past the limit, addedRuns keeps only the increases of an
 * edit, and fullDayQuestion words the prompt. The fixture tests then read runs from entry records,
 * read the limit from the trial's fee schedule, and check wouldOverfill on edits and new entries.
 * The last test sends a fully filled entry through the waiting list and back unchanged.
 */
#include "entries/runlimits.h"
#include "entries/waitlist.h"

#include "entriesfixture.h"

#include <QFileInfo>

using runlimits::DayRuns;
using runlimits::FullDay;

namespace {

// One table row: the runs already counted per day, the runs a change adds, the limit, and the full
// day expected, if any.
struct FullCase
{
    const char* name;
    DayRuns counted;
    DayRuns added;
    int limit;
    std::optional<FullDay> full;
};

// Compares all three members of FullDay, so the table and the tests below can check a whole result
// at once.
bool operator==(const FullDay& a, const FullDay& b)
{
    return a.day == b.day && a.runs == b.runs && a.limit == b.limit;
}

class WaitListTest : public EntriesFixture
{
protected:
    // Creates the catalogue folder for trial 00012 before any of its tables are opened.
    WaitListTest() { QDir().mkpath(dir.file(QStringLiteral("catdata/cat00012"))); }

    // The fee schedule's one row with run_limit as given ("" leaves it blank).
    void setLimit(const QString& limit)
    {
        // Opens trial 00012's schedule, then reuses its first row or appends one when it is empty,
        // so the schedule always has exactly one row.
        dmod->OpenFeeSched(QStringLiteral("00012"));
        xbase::Table& s = dmod->FeeSched;
        if (s.isEmpty())
            s.append();
        else
            s.first();
        s.setText("first_run", QStringLiteral("2500"));
        s.setText("run_limit", limit);
        // An ASSERT inside this void helper only returns from the helper; the calling test carries
        // on.
        ASSERT_TRUE(s.post());
    }
};

} // namespace

TEST(RunLimits, FirstFullDayFromTheCountsAndTheAddedRuns)
{
    // Worked cases with limit 375. Counted 374 plus 2 added is 376, so day 1 is full, reported
    // with the 374 counted before the change. Counted 374 plus 1 is exactly 375 and fits. A limit
    // of 0 never fills. A day already over the limit is only reported when the change adds to it.
    const FullCase cases[] = {
        {"no limit", {375, 0, 0, 0}, {2, 0, 0, 0}, 0, std::nullopt},
        {"day at its limit", {375, 0, 0, 0}, {1, 0, 0, 0}, 375, FullDay{1, 375, 375}},
        {"last run fits", {374, 0, 0, 0}, {1, 0, 0, 0}, 375, std::nullopt},
        {"two runs for one place", {374, 0, 0, 0}, {2, 0, 0, 0}, 375, FullDay{1, 374, 375}},
        {"nothing added to a full day", {375, 12, 0, 0}, {0, 2, 0, 0}, 375, std::nullopt},
        {"second day full", {10, 375, 0, 0}, {2, 1, 0, 0}, 375, FullDay{2, 375, 375}},
        {"first full day named", {375, 0, 375, 0}, {0, 0, 1, 1}, 375, FullDay{3, 375, 375}},
        {"over already, more added", {380, 0, 0, 0}, {1, 0, 0, 0}, 375, FullDay{1, 380, 375}},
    };
    for (const FullCase& c : cases) {
        const std::optional<FullDay> full = runlimits::firstFullDay(c.counted, c.added, c.limit);
        ASSERT_EQ(full.has_value(), c.full.has_value()) << c.name;
        if (full)
            EXPECT_TRUE(*full == *c.full) << c.name << ": day " << full->day << " " << full->runs;
    }
    // An edit counts only what it adds; a day that loses runs adds none.
    EXPECT_EQ(runlimits::addedRuns({2, 1, 0, 0}, {3, 0, 2, 0}), (DayRuns{1, 0, 2, 0}));
    // The question names the day, the runs counted and the limit.
    EXPECT_EQ(runlimits::fullDayQuestion({1, 375, 375}),
              "Day 1 is full: 375 of 375 runs. Put this entry on the waiting list?");
}

// The second argument to recordRuns is the trial's number of days, so the day 3 run drops out and
// only days 1 and 2 are counted.
TEST_F(WaitListTest, RunsAreCountedAsTheDayTabsCountThem)
{
    // Run 1 and run 2 count, DOS does not, nor a deleted entry, nor days beyond the trial's.
    const quint32 rec = addEntry({{"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_std_3", "T"}, {"d2_jump_1", "T"},
                                  {"d3_snok_1", "T"}});
    addEntry({{"d1_std_1", "T"}}, true);
    entries().go(rec);
    EXPECT_EQ(runlimits::recordRuns(entries(), 2), (DayRuns{2, 1, 0, 0}));
    EXPECT_EQ(runlimits::recordRuns(entries(), 2), entry::countRunsPerDay(entries(), 2));
}

TEST_F(WaitListTest, LimitComesFromTheScheduleAndBlankIsNone)
{
    const QString file = dmod->TablePath(data::TableId::FeeSched, QStringLiteral("00012"));
    // With no schedule file the limit is 0, and reading it must not create the file.
    EXPECT_EQ(runlimits::trialRunLimit(*dmod, 12), 0);
    EXPECT_FALSE(QFileInfo::exists(file)) << "reading the limit makes no schedule";
    // Both a blank run_limit and "0" read as 0, meaning no limit.
    for (const auto& [typed, limit] : {std::pair{QString("375"), 375}, {QString(""), 0}, {QString("0"), 0}, {QString("5"), 5}}) {
        setLimit(typed);
        EXPECT_EQ(runlimits::trialRunLimit(*dmod, 12), limit) << typed.toStdString();
    }
}

TEST_F(WaitListTest, AnEditCountsOnlyTheRunsItAddsToTheStoredEntry)
{
    addEntry({{"d1_std_1", "T"}, {"d1_std_2", "T"}});
    // With the first entry, day 1 holds 3 runs, which is exactly the limit of 3 used below.
    const quint32 dog = addEntry({{"d1_jump_1", "T"}, {"d2_std_1", "T"}});   // day 1: 3 runs, day 2: 1
    xbase::Table& t = entries();
    t.go(dog);
    t.edit();
    t.setBool("d2_std_2", true);   // day 2 to 2 runs, room for it
    // The stored record and the edit buffer are the same table here; dog is the stored record
    // compared against. Day 2 goes from 1 run to 2, within 3.
    EXPECT_FALSE(runlimits::wouldOverfill(t, t, dog, 2, 3));
    t.setBool("d1_jump_1", false);
    t.setBool("d1_std_1", true);   // swaps a run on the full day: adds none there
    // Dropping d1_jump_1 and adding d1_std_1 is a net change of 0 on day 1, so nothing is added to
    // the full day.
    EXPECT_FALSE(runlimits::wouldOverfill(t, t, dog, 2, 3));
    t.setBool("d1_std_2", true);   // one more on day 1
    // d1_std_2 adds one run to day 1, which already holds 3, so the result is day 1 with 3 counted
    // and a limit of 3.
    const auto full = runlimits::wouldOverfill(t, t, dog, 2, 3);
    ASSERT_TRUE(full);
    EXPECT_TRUE(*full == (FullDay{1, 3, 3}));
    EXPECT_FALSE(runlimits::wouldOverfill(t, t, dog, 2, 0)) << "no limit";
    // Discards the edit, so the stored entries are unchanged for the new-entry checks.
    t.cancel();

    // A new entry counts all its runs.
    t.append();
    t.setBool("d2_snok_1", true);
    // Record number 0 means a new entry, so all its runs count. One run on day 2 makes 2, which
    // fits.
    EXPECT_FALSE(runlimits::wouldOverfill(t, t, 0, 2, 3));
    t.setBool("d1_snok_1", true);
    // One run on day 1, which already holds 3, goes past the limit.
    EXPECT_TRUE(runlimits::wouldOverfill(t, t, 0, 2, 3));
    t.cancel();
}

TEST_F(WaitListTest, WaitingEntryKeepsEveryFieldInTheOrderReceived)
{
    // Every field of the entries layout but the gate key gets a value of its own.
    xbase::Table& t = entries();
    t.append();
    // n is the field's position, so each field gets a different value.
    int n = 0;
    for (const xbase::FieldDef& f : t.fields()) {
        ++n;
        // The gate key is skipped here, and again in the comparison below.
        if (f.name.compare("gatekey", Qt::CaseInsensitive) == 0)
            continue;
        switch (f.type) {
        case 'L': t.setBool(f.name, n % 2 == 0); break;
        case 'D': t.setDate(f.name, QDate(2019, 3, 1).addDays(n)); break;
        case 'N': t.setInt(f.name, n); break;
        // The name is cut to its width minus 3, which leaves room for up to two digits of n % 100
        // in every text field.
        default: t.setText(f.name, QStringLiteral("%1%2").arg(f.name.left(f.width - 3)).arg(n % 100)); break;
        }
    }
    // A snapshot of the typed record buffer, compared against the copy that comes back from the
    // waiting list.
    const QByteArray typed = t.buffer();
    xbase::Table& list = waitlist::open(*dmod, 12);
    waitlist::put(list, t, QDateTime(QDate(2026, 11, 3), QTime(14, 5, 9)), QStringLiteral("second"));
    t.cancel();
    // An earlier one put later still comes first.
    t.append();
    t.setText("call_name", "Early");
    // Put second, but with an earlier time (09:00 against 14:05:09).
    waitlist::put(list, t, QDateTime(QDate(2026, 11, 3), QTime(9, 0, 0)));
    t.cancel();
    // Putting entries on the waiting list adds no records to the entries table.
    EXPECT_EQ(t.recordCount(), 0u) << "waiting entries are not entries";

    const QList<waitlist::Waiting> waiting = waitlist::read(list, 2);
    ASSERT_EQ(waiting.size(), 2);
    // read returns entries in order of time received, not in the order they were put.
    EXPECT_EQ(waiting[0].callName, "Early");
    EXPECT_EQ(waiting[1].time, "14:05:09");
    EXPECT_EQ(waiting[1].received, QDate(2026, 11, 3));
    EXPECT_EQ(waiting[1].note, "second");

    // Back into the entries: the same bytes, field for field.
    ASSERT_TRUE(list.go(waiting[1].recNo));
    t.append();
    // Fills a freshly appended entry from the current waiting-list record.
    waitlist::copyInto(list, t);
    ASSERT_TRUE(t.post());
    for (const xbase::FieldDef& f : t.fields())
        if (f.name.compare("gatekey", Qt::CaseInsensitive) != 0)
            EXPECT_EQ(t.rawText(f.name), list.rawText(f.name)) << f.name.toStdString();
    // The whole record buffer must match, except its last four bytes.
    EXPECT_EQ(t.buffer().left(t.recordLength() - 4), typed.left(t.recordLength() - 4));
    EXPECT_EQ(waitlist::findEntry(t, t.text("mem_dog_id")), t.recNo());
    // A blank member and dog ID matches no entry, so the result is 0.
    EXPECT_EQ(waitlist::findEntry(t, QStringLiteral("   ")), 0u);

    // Removed: marked deleted, no longer listed.
    waitlist::remove(list, waiting[0].recNo);
    ASSERT_EQ(waitlist::read(list, 2).size(), 1);
    EXPECT_EQ(waitlist::read(list, 2)[0].recNo, waiting[1].recNo);
}
