/*
 * Checks the HIT results views against a small table of eight dogs. hitValues turns a Dog row into
 * the field map that addHit stores, and the fixture adds the eight rows in id order. order() reads
 * the visible record order under an index tag, and picked() reads the rows that the award pickers
 * write to vhitrep. The tests cover view tags and orders, filters, index tags, find-by-text,
 * standard and games awards, and perfect scores.
 */
#include "results/hitawards.h"
#include "results/hitfixture.h"
#include "results/hitviews.h"

#include <gtest/gtest.h>

using results::HitFilter;
using results::HitGroup;
using results::HitIndex;

namespace {

// A dog of the small table: id, height, category, standard level, day-1 standard points and
// percentage, games points and percentage; the totals follow from day 1.
struct Dog
{
    const char* id;
    const char* height;
    const char* cat;
    const char* lev;
    int stdPts;
    double stdPer;
    int gamPts;
    double gamPer;
    bool handicap = false;
};

// Derives every stored field from one Dog. For "00001-03" at " 8" the armband is mid(3,2) "01"
// plus the last character "3", giving "013". The height sort key is 30-8=22, and the breed is
// "Breed 3" from id[7]. Game levels are "R" only when game points are positive. Day-1 and
// cumulative fields are equal because there is only one day. Heights over 12 get state "OH" and
// the rest get "KY". catsrt.at throws for any category other than R, V, T or S.
std::map<QString, QString> hitValues(const Dog& d)
{
    // Trimming lets " 8" read as 8, while the untrimmed text is still stored as the height.
    const int inches = QString(d.height).trimmed().toInt();
    const QString cat = d.cat;
    static const std::map<QString, QString> catsrt{{"R", "4"}, {"V", "3"}, {"T", "2"}, {"S", "1"}};
    return {{"mem_dog_id", d.id},
            {"call_name", QString("Dog ") + d.id},
            {"armband", QString(d.id).mid(3, 2) + QString(d.id).right(1)},
            {"height", d.height},
            {"htsrt", QString::number(30 - inches).rightJustified(2)},
            {"ht_cat", cat},
            {"catsrt", catsrt.at(cat)},
            {"veteran", cat == "V" ? "T" : "F"},
            {"enthusiast", cat == "T" ? "T" : "F"},
            {"specialist", cat == "S" ? "T" : "F"},
            {"handicap", d.handicap ? "T" : "F"},
            {"d1_std_lev", d.lev},
            {"std_lev", d.lev},
            {"levsrt", results::levelSortCode(d.lev)},
            {"d1_std_pts", QString::number(d.stdPts)},
            {"d1_std_per", QString::number(d.stdPer)},
            {"std_pts", QString::number(d.stdPts)},
            {"std_per", QString::number(d.stdPer)},
            {"d1_gam_lev", d.gamPts > 0 ? "R" : ""},
            {"gam_lev", d.gamPts > 0 ? "R" : ""},
            {"d1_gam_pts", QString::number(d.gamPts)},
            {"d1_gam_per", QString::number(d.gamPer)},
            {"gam_pts", QString::number(d.gamPts)},
            {"gam_per", QString::number(d.gamPer)},
            {"d1_pts", QString::number(d.stdPts + d.gamPts)},
            {"d1_per", QString::number(d.stdPer + d.gamPer)},
            {"cum_pts", QString::number(d.stdPts + d.gamPts)},
            {"cum_per", QString::number(d.stdPer + d.gamPer)},
            {"breed", QString("Breed ") + d.id[7]},
            {"state", inches > 12 ? "OH" : "KY"}};
}

class HitViewsTest : public HitTest
{
protected:
    // Opens the HIT table from kTrialText before adding rows, so each record number matches the
    // last digit of its dog's id.
    HitViewsTest()
    {
        dmod.OpenHITinfo(kTrialText);
        // Records 1..8.
        const Dog dogs[] = {
            {"00001-01", "16", "R", "2", 25, 120.0, 20, 100.0},
            {"00001-02", " 8", "R", "1", 25, 110.0, 0, 0.0},
            {"00001-03", "16", "R", "2", 25, 120.0, 45, 180.0},   // ties 00001-01 on standard
            {"00001-04", "16", "V", "2", 20, 90.0, 25, 95.0, true},
            {"00001-05", "16", "R", "C", 50, 230.0, 0, 0.0},
            {"00001-06", " 8", "T", "1", 15, 80.0, 20, 70.0},
            {"00001-07", " 8", "S", "1", 25, 101.0, 0, 0.0, true},
            {"00001-08", "16", "R", "2", 20, 99.0, 25, 105.0},
        };
        for (const Dog& d : dogs)
            addHit(hitValues(d));
    }

    // Switches the index tag and lists the last id digit of each visible record, so any filter in
    // effect limits the result.
    QStringList order(const QString& tag)
    {
        dmod.HITinfo.setCurrentTag(tag);
        QStringList ids;
        for (quint32 rec : dmod.HITinfo.visibleRecords()) {
            // Positioning on the record is needed so that trimmed() reads that dog and not the
            // previous one.
            dmod.HITinfo.go(rec);
            ids << dmod.HITinfo.trimmed("mem_dog_id").right(1);
        }
        return ids;
    }

    // Scans vhitrep in its own order and returns one "digit:value" entry per row, reading the
    // place field unless another is named.
    QStringList picked(QString field = "place")
    {
        QStringList rows;
        xbase::ScanCursor c = dmod.vhitrep.scan();
        for (c.first(); !c.eof(); c.next())
            rows << c.trimmed("mem_dog_id").right(1) + ":" + c.trimmed(field);
        return rows;
    }
};

} // namespace

// Dogs 1 and 3 tie at 25 standard points and 120 percent, and record 3 is listed first in every
// standard order. In Std1 the 8-inch dogs come first (2 and 7 at 25 points, then 6 at 15). Then
// 16-inch level C (5), then level 2 (3, 1, 8 at 99 percent, 4 at 90).
TEST_F(HitViewsTest, EveryViewHasItsOrderAndTheLaterRecordComesFirstOnATie)
{
    struct Case
    {
        int day;
        HitGroup group;
        const char* tag;
        QStringList expected;
    };
    const Case cases[] = {
        // Day: height (small first), level C..1, points, percentage, later record.
        {1, HitGroup::Standard, "Std1", {"2", "7", "6", "5", "3", "1", "8", "4"}},
        {1, HitGroup::Games, "Gam1", {"6", "7", "2", "3", "8", "4", "1", "5"}},
        {1, HitGroup::Combined, "Cum1", {"6", "2", "7", "3", "5", "1", "8", "4"}},
        // Whole trial, standard: height, then Regular .. Specialist, then level 1 .. C.
        {0, HitGroup::Standard, "HtAllStd", {"2", "6", "7", "3", "1", "8", "5", "4"}},
        {0, HitGroup::Games, "HtAllGam", {"2", "6", "7", "3", "8", "1", "5", "4"}},
        {0, HitGroup::Combined, "AllCum", {"3", "5", "1", "8", "4", "6", "2", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each view carries its index tag and its column list; every view here runs from MemDogID
        // to State.
        const results::HitView view = results::hitView(c.day, c.group);
        EXPECT_EQ(view.tag, c.tag);
        EXPECT_EQ(order(view.tag), c.expected);
        EXPECT_EQ(view.columns.first().title, "MemDogID");
        EXPECT_EQ(view.columns.last().title, "State");
    }
    // Day 2 is asked for even though only day-1 data exists, because column fields are built from
    // the day number, such as d2_std_pts.
    const results::HitView day2 = results::hitView(2, HitGroup::Standard);
    QStringList titles, fields;
    for (const auto& col : day2.columns) {
        titles << col.title;
        fields << col.field;
    }
    EXPECT_EQ(titles, QStringList({"MemDogID", "CallName", "Armband", "Height", "Level", "Ht Cat", "Points", "Percent",
                                   "Breed", "State"}));
    EXPECT_TRUE(fields.contains("d2_std_pts"));
    // The title and field of the sixth column follow the group and day: "TOTAL Points" for the
    // whole trial combined, and d3_pts for day 3 combined.
    EXPECT_EQ(results::hitView(0, HitGroup::Combined).columns[5].title, "TOTAL Points");
    EXPECT_EQ(results::hitView(0, HitGroup::Games).columns[5].title, "Game Points");
    EXPECT_EQ(results::hitView(3, HitGroup::Combined).columns[5].field, "d3_pts");
}

// Each filter replaces the previous one on HITinfo. Handicap crosses categories and picks only
// dogs 4 and 7, whose handicap flag is set.
TEST_F(HitViewsTest, EachFilterShowsItsDogs)
{
    const std::pair<HitFilter, QStringList> cases[] = {
        {HitFilter::None, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {HitFilter::Regular, {"1", "2", "3", "5", "8"}},
        {HitFilter::Veteran, {"4"}},
        {HitFilter::Enthusiast, {"6"}},
        {HitFilter::Specialist, {"7"}},
        {HitFilter::Handicap, {"4", "7"}},
    };
    for (const auto& [filter, expected] : cases) {
        results::applyHitFilter(dmod.HITinfo, filter);
        EXPECT_EQ(order("MemDog"), expected);
    }
    EXPECT_EQ(results::hitFilterCaptions().size(), 6);
}

TEST_F(HitViewsTest, IndexItemsAndFind)
{
    EXPECT_EQ(results::hitIndexTag(HitIndex::ViewOrder, 2, HitGroup::Games), "Gam2");
    EXPECT_EQ(results::hitIndexTag(HitIndex::Armband, 1, HitGroup::Standard), "Armband");
    EXPECT_EQ(results::hitIndexTag(HitIndex::Breed, 0, HitGroup::Combined), "BreedCum");
    EXPECT_EQ(results::hitIndexTag(HitIndex::State, 0, HitGroup::Combined), "StateCum");
    // A total-points index has no tag for the standard group, and a breed index has none for a
    // single day.
    EXPECT_FALSE(results::hitIndexTag(HitIndex::TotalPoints, 0, HitGroup::Standard));
    EXPECT_FALSE(results::hitIndexTag(HitIndex::Breed, 1, HitGroup::Combined));
    EXPECT_EQ(results::currentIndexText("Std3"), "Current Index = Height - Level - Pts - Percents");
    EXPECT_EQ(results::currentIndexText("MemDog"), "Current Index = Member-Dog ID Only");

    // Both parts are zero-padded: "1234-5" becomes "01234-05", and "123" with no hyphen becomes
    // the four-digit "0123".
    EXPECT_EQ(results::normaliseMemDogId("1234-5"), "01234-05");
    EXPECT_EQ(results::normaliseMemDogId("00001-01"), "00001-01");
    EXPECT_EQ(results::normaliseMemDogId("123"), "0123");

    struct Case
    {
        const char* tag;
        const char* typed;
        const char* what;
        const char* found;   // last digit of the dog found, "" when not found
    };
    // Each search starts at record 8, so a failed find shows up as an unchanged position. Typed
    // text is normalised or matched without case: "1-3" finds dog 3, "016" matches armband 01 plus
    // 6, and "ky" matches state KY.
    const Case cases[] = {
        {"MemDog", "1-3", "Member-Dog-ID#", "3"},
        {"MemDog", "1234-5", "Member-Dog-ID#", ""},
        {"Armband", "016", "Armband #", "6"},
        {"Callname", "dog 00001-07", "Call Name", "7"},
        {"Std1", "16", "Jump Height", "5"},
        {"HtAllStd", "8", "Jump Height", "2"},
        {"HtAllGam", "24", "Jump Height", ""},
        {"BreedCum", "breed 4", "Breed Name", "4"},
        {"StateCum", "ky", "State Abbreviation (2 characters)", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.typed);
        dmod.HITinfo.setCurrentTag(c.tag);
        // Starting every case at record 8 lets the not-found branch check that the position did
        // not move.
        dmod.HITinfo.go(8);
        EXPECT_EQ(results::hitFindPrompt(c.tag).what, c.what);
        const bool found = results::findHit(dmod.HITinfo, c.typed);
        EXPECT_EQ(found, QString(c.found) != "");
        if (found)
            EXPECT_EQ(dmod.HITinfo.trimmed("mem_dog_id").right(1), c.found);
        else
            EXPECT_EQ(dmod.HITinfo.recNo(), 8u);
    }
    // Finding is refused on a total-points index and when no tag is set, each with its own refusal
    // text.
    EXPECT_EQ(results::hitFindPrompt("AllCum").refusal, "Cannot Find by Total Points");
    EXPECT_EQ(results::hitFindPrompt("").refusal, "Cannot Find by Current Index");
    EXPECT_EQ(results::hitNotFoundText("Member-Dog-ID#", "1234-5"), "Could not find Member-Dog-ID# 1234-5");
}

// Seven rows are written and dog 8 is left out, as the case comment lists. The place, level and
// four-decimal percentage are copied into vhitrep.
TEST_F(HitViewsTest, StandardAwardsArePlacedPerHeightCategoryAndLevel)
{
    EXPECT_EQ(results::pickStandardAwards(dmod), 7);
    // 8": 2 (R, 1), 6 (T, 1), 7 (S, 1); 16" R level 2: 3 then 1 (tie: later record first), 8 gets no place;
    // 16" R level C: 5; 16" V: 4.
    EXPECT_EQ(picked(), QStringList({"2:1", "6:1", "7:1", "3:1", "1:2", "5:1", "4:1"}));
    EXPECT_EQ(picked("lev"), QStringList({"2:1", "6:1", "7:1", "3:2", "1:2", "5:C", "4:2"}));
    EXPECT_EQ(picked("percent"), QStringList({"2:110.0000", "6:80.0000", "7:101.0000", "3:120.0000", "1:120.0000",
                                              "5:230.0000", "4:90.0000"}));
    // Picking leaves HITinfo on the HtAllStd tag.
    EXPECT_EQ(dmod.HITinfo.currentTag(), "HtAllStd");
    // Picking follows the filter in effect.
    results::applyHitFilter(dmod.HITinfo, HitFilter::Handicap);
    // With the Handicap filter only dogs 4 and 7 are considered, and each is first in its own
    // height, category and level group.
    EXPECT_EQ(results::pickStandardAwards(dmod), 2);
    EXPECT_EQ(picked(), QStringList({"7:1", "4:1"}));
}

// The second argument caps the places per group. With 5, dog 1 takes third among 16-inch Regular
// dogs. With 2, that third place is dropped and four rows remain.
TEST_F(HitViewsTest, GamesPlacesGoOnlyToDogsWithGamePoints)
{
    // 8" R: only dog 2, with no game points: no place at all; 8" T: 6; 8" S: 7 has none.
    // 16" R: 3, 8, 1, then 5 (standard only) gets no place; 16" V: 4.
    EXPECT_EQ(results::pickGamesAwards(dmod, 5), 5);
    EXPECT_EQ(picked(), QStringList({"6:1", "3:1", "8:2", "1:3", "4:1"}));
    EXPECT_EQ(results::pickGamesAwards(dmod, 2), 4);
    EXPECT_EQ(picked(), QStringList({"6:1", "3:1", "8:2", "4:1"}));
    EXPECT_EQ(picked("height"), QStringList({"6:8", "3:16", "8:16", "4:16"}));
}

// Three dogs have only standard points and share height, category and level with dog 4, which has
// games points. Only dog 4 is placed.
TEST_F(HitViewsTest, ThreeStandardOnlyDogsOfAGroupGetNoGamesPlace)
{
    dmod.HITinfo.zap();
    for (const char* id : {"00002-01", "00002-02", "00002-03"})
        addHit(hitValues({id, "20", "R", "3", 25, 100.0, 0, 0.0}));
    addHit(hitValues({"00002-04", "20", "R", "3", 0, 0.0, 20, 100.0}));
    EXPECT_EQ(results::pickGamesAwards(dmod, 5), 1);
    EXPECT_EQ(picked(), QStringList({"4:1"}));
}

// Cumulative points are 225, 200, 200 and 175. A score of 200 picks only the two dogs with exactly
// 200, and passes over dog 1 at 225. The rows carry the category but an empty height.
TEST_F(HitViewsTest, PerfectScoresPassOverDogsAboveTheScore)
{
    dmod.HITinfo.zap();
    addHit(hitValues({"00003-01", "20", "R", "3", 200, 400.0, 25, 100.0}));   // 225
    addHit(hitValues({"00003-02", "20", "R", "3", 100, 400.0, 100, 100.0}));  // 200
    addHit(hitValues({"00003-03", "16", "V", "3", 150, 300.0, 50, 100.0}));   // 200
    addHit(hitValues({"00003-04", "16", "V", "3", 150, 300.0, 25, 100.0}));   // 175
    EXPECT_EQ(results::pickPerfectScores(dmod, 200), 2);
    EXPECT_EQ(picked("points"), QStringList({"2:200", "3:200"}));
    EXPECT_EQ(picked("height"), QStringList({"2:", "3:"}));
    EXPECT_EQ(picked("htcat"), QStringList({"2:R", "3:V"}));
    EXPECT_EQ(results::pickPerfectScores(dmod, 225), 1);
    EXPECT_EQ(results::pickPerfectScores(dmod, 300), 0);
    EXPECT_EQ(results::noPerfectScoreText(300), "Sorry.  No Records satisfy the Perfect Score of 300");
    EXPECT_EQ(results::perfectScoreTitle(200), "Teams with Perfect Scores of 200 Points");

    // Only whole positive numbers are read, with surrounding spaces allowed. Zero, negatives,
    // decimals, trailing text and empty input are rejected.
    EXPECT_EQ(results::readPerfectScore("200"), 200);
    EXPECT_EQ(results::readPerfectScore(" 75 "), 75);
    for (const char* bad : {"abc", "", "0", "-5", "20.5", "200x"})
        EXPECT_FALSE(results::readPerfectScore(bad)) << bad;
}
