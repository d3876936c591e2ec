/*
 * Tests the row builders behind the armband, check-in, exhibitor, return-address, judge and ribbon
 * labels. The fixtures add entries to TzDbf1 or results to Results, call a fill function that
 * writes label rows into a work table, and read those rows back in physical order. Pure helpers
 * such as checkinRows, leadingNumber and courseTimeField are tested without tables. The ribbon
 * tests stand in a callback for the course-time lookup. That lets them record which levels were
 * asked and stop the fill at a chosen level.
 */
#include "data/catalogfixture.h"
#include "print/labelrows.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// Clears the tag so the rows come back in the order the fill function appended them, not in any
// index order.
QStringList column(const xbase::Table& table, const char* field)
{
    QStringList values;
    xbase::ScanCursor rows = table.scan();
    rows.setCurrentTag({});
    for (bool ok = rows.first(); ok && !rows.eof(); ok = rows.next())
        values << rows.text(field);
    return values;
}

class LabelRowsTest : public TrialTest
{
protected:
    // Opens the given work table empty, so each test counts only the rows its own fill made.
    explicit LabelRowsTest(data::TableId id = data::TableId::FullArm2) { dmod.OpenEmptyWorkTable(work, id); }

    // Each run named is set true on the new entry. A deleted entry is posted first and then
    // marked, so it still has a record number.
    quint32 dog(const QString& first, const QString& last, const QString& call, const QString& armband,
                std::initializer_list<const char*> runs = {"d1_std_1"}, bool deleted = false)
    {
        dmod.TzDbf1.append();
        dmod.TzDbf1.setText("first", first);
        dmod.TzDbf1.setText("last", last);
        dmod.TzDbf1.setText("call_name", call);
        dmod.TzDbf1.setText("armband", armband);
        dmod.TzDbf1.setText("ht_cat", "R");
        for (const char* run : runs)
            dmod.TzDbf1.setBool(run, true);
        EXPECT_TRUE(dmod.TzDbf1.post());
        // This is applied to the current record after post, so the record stays in the table but
        // is marked deleted.
        if (deleted)
            dmod.TzDbf1.setDeleted(true);
        return dmod.TzDbf1.recNo();
    }

    xbase::Table work;
};

class CheckinRowsTest : public LabelRowsTest
{
protected:
    // Check-in labels fill the VCheck work table, not the armband one.
    CheckinRowsTest() : LabelRowsTest(data::TableId::VCheck) {}
};

} // namespace

// ---------------------------------------------------------------------------
// Armband labels

TEST_F(LabelRowsTest, ArmbandRowsPerDayRunAndNoneForADeletedEntry)
{
    dog("Ann", "Baker", "Zip", "101", {"d1_std_1", "d3_jump_2"});         // days 1 and 3
    dog("Cal", "Dunn", "Rex", "102", {"d2_clrs_3"});                      // day-of-show box only
    dog("Eve", "Fox", "Gone", "103", {"d1_std_1", "d2_std_1"}, true);     // deleted
    dmod.TzDbf1.setText("handler", "");
    dog("Gil", "Hart", "Bo", "104", {"d4_full_1"});
    dmod.TzDbf1.setText("handler", "Pat Lee");
    ASSERT_TRUE(dmod.TzDbf1.post());

    // Ann's runs on days 1 and 3 give two rows, Rex and Bo give one each, and Eve gives none
    // because her entry is deleted.
    EXPECT_EQ(fillArmbandLabels(dmod.TzDbf1, work), 4);
    // Call names come back padded to 15 characters.
    EXPECT_EQ(column(work, "call_name"),
              QStringList({"Zip            ", "Zip            ", "Rex            ", "Bo             "}));
    EXPECT_EQ(column(work, "owner")[0].trimmed(), "Ann Baker");
    // A handler is appended after the owner with "/H: ".
    EXPECT_EQ(column(work, "owner")[3].trimmed(), "Gil Hart/H: Pat Lee");
    EXPECT_EQ(column(work, "full_arm")[0].trimmed(), "101");
    // The fill leaves TzDbf1 on its NAME tag.
    EXPECT_EQ(dmod.TzDbf1.currentTag(), "NAME");
}

// ---------------------------------------------------------------------------
// Check-in envelope labels

TEST(CheckinRows, SixDogsALabelThenContinued)
{
    const struct
    {
        int dogs;
        int rows;
    } cases[] = {{6, 1}, {7, 2}, {12, 2}, {13, 3}};
    for (const auto& c : cases) {
        QList<std::pair<QString, QString>> dogs;
        for (int i = 1; i <= c.dogs; ++i)
            dogs.emplaceBack(QStringLiteral("Ann Baker"), QStringLiteral("Dog%1").arg(i));
        dogs.emplaceBack(QStringLiteral("Cal Dunn"), QStringLiteral("Rex"));
        const QList<CheckinRow> rows = checkinRows(dogs);
        // The extra owner after the loop proves the last owner's dogs end the list and are not
        // merged into the next owner's row.
        ASSERT_EQ(rows.size(), c.rows + 1) << c.dogs;
        EXPECT_EQ(rows[0].owner, "Ann Baker");
        for (int r = 1; r < c.rows; ++r) {
            EXPECT_EQ(rows[r].owner, "Ann Baker  (cont.)");
            // Row r starts with dog 6r + 1: row 1 with Dog7 and row 2 with Dog13.
            EXPECT_EQ(rows[r].dogs.first(), QStringLiteral("Dog%1").arg(6 * r + 1));
        }
        EXPECT_EQ(rows.last(), (CheckinRow{"Cal Dunn", {"Rex"}}));
    }
}

TEST(CheckinRows, ALongOwnerIsCutToHoldTheContinuationMark)
{
    const QString owner(45, QLatin1Char('N'));
    // " (cont.)" is 9 characters, so a 45-character owner keeps 36 of them and the field stays 45
    // wide.
    EXPECT_EQ(continuedOwner(owner), QString(36, QLatin1Char('N')) + "  (cont.)");
    EXPECT_EQ(continuedOwner(owner).size(), 45);
}

TEST_F(CheckinRowsTest, NamesTrimmedAndALongCallNameKeepsItsMarks)
{
    dog("  Ann ", " Baker ", "Abcdefghijklmno", "  1204");
    dmod.TzDbf1.setBool("feo", true);
    ASSERT_TRUE(dmod.TzDbf1.post());
    for (int i = 0; i < 7; ++i)
        dog("Ann", "Baker", QStringLiteral("Dog%1").arg(i), QStringLiteral("%1").arg(200 + i));
    dog("Zed", "Young", "Gone", "300", {"d1_std_1"}, true);

    // Ann Baker's eight live dogs need a row of six and a row of two, the padded names matching
    // the plain ones; Zed's only dog is deleted, so he gets no row.
    EXPECT_EQ(fillCheckinLabels(dmod.TzDbf1, work), 2);
    EXPECT_EQ(column(work, "owner")[0].trimmed(), "Ann Baker");
    EXPECT_EQ(column(work, "owner")[1].trimmed(), "Ann Baker  (cont.)");
    xbase::ScanCursor rows = work.scan();
    rows.first();
    const QStringList dogs = checkinDogs(rows);
    ASSERT_EQ(dogs.size(), 6);
    // The FEO mark follows the armband even when the call name fills all 15 characters.
    EXPECT_EQ(dogs[0], "Abcdefghijklmno    1204FEO");
    rows.next();
    // checkinDogs reads the cursor's current row, so moving the cursor gives the second row's two
    // dogs.
    EXPECT_EQ(checkinDogs(rows).size(), 2);
}

// ---------------------------------------------------------------------------
// Exhibitor address labels

TEST_F(LabelRowsTest, UniqueOwnersCountAndPrintAgreeAcrossADeletedRecord)
{
    const quint32 first = dog("Ann", "Baker", "Zip", "101");
    dmod.TzDbf1.setText("address", "1 First St");
    ASSERT_TRUE(dmod.TzDbf1.post());
    dog("Ann", "Baker", "Deleted", "102", {"d1_std_1"}, true);
    dog("Ann  ", "Baker", "Zap", "103");
    dog("Bob", "Baker", "Rex", "104");

    // "Ann  " counts as "Ann", so only Ann Baker and Bob Baker are distinct.
    EXPECT_EQ(countUniqueOwners(dmod.TzDbf1), 2);
    UniqueOwners owners;
    QList<quint32> printed;
    for (dmod.TzDbf1.first(); !dmod.TzDbf1.eof(); dmod.TzDbf1.next())
        if (owners.take(dmod.TzDbf1))
            printed << dmod.TzDbf1.recNo();
    ASSERT_EQ(printed.size(), 2);
    // Ann's label comes from her first record, the one holding the address.
    EXPECT_EQ(printed[0], first);
    dmod.TzDbf1.go(first);
    EXPECT_EQ(dmod.TzDbf1.trimmed("address"), "1 First St");
}

// ---------------------------------------------------------------------------
// Return address labels

TEST(ReturnAddress, LinesAndTypedNumbers)
{
    const GenDefs::SecretaryAddress s{"Pat Lee  ", "1 Main St ", "Springfield", "OR ", "97477  "};
    // Each field is trimmed; city, state and zip are joined into one line.
    EXPECT_EQ(returnAddressLines(s), QStringList({"Pat Lee", "1 Main St", "Springfield, OR     97477"}));
    // Blank or non-numeric text reads 0; leading spaces are skipped, and digits stop at the first
    // non-digit.
    EXPECT_EQ(leadingNumber(""), 0);
    EXPECT_EQ(leadingNumber("   "), 0);
    EXPECT_EQ(leadingNumber("abc"), 0);
    EXPECT_EQ(leadingNumber("12abc"), 12);
    EXPECT_EQ(leadingNumber(" 80"), 80);
}

// ---------------------------------------------------------------------------
// Judge labels

TEST_F(LabelRowsTest, JudgeRowsOfEveryOrder)
{
    QDir().mkpath(folders.agxdata());
    dmod.OpenJudges();
    appendRow(dmod.Judges, {{"jfirst", "Ann  "}, {"jlast", "Baker"}, {"jstate", "OR"}, {"judge_id", "00123"}});
    const quint32 rec = dmod.Judges.recNo();
    const QString tail = QStringLiteral("[%1]").arg(rec);
    // Each order puts its sort field first in a fixed-width column; the record number in brackets
    // at the end ties the row to its judge.
    EXPECT_EQ(judgeListRow(dmod.Judges, JudgeOrder::Name),
              QStringLiteral("Baker, Ann").leftJustified(50) + QStringLiteral("OR").leftJustified(20) + tail);
    EXPECT_EQ(judgeListRow(dmod.Judges, JudgeOrder::State),
              (QStringLiteral("OR").leftJustified(20) + "Baker, Ann").leftJustified(70) + tail);
    EXPECT_EQ(judgeListRow(dmod.Judges, JudgeOrder::IdNumber),
              QStringLiteral("00123     Baker, Ann").leftJustified(70) + tail);
    EXPECT_EQ(judgeOrderTag(JudgeOrder::IdNumber), "JUDGEID");
    dmod.Judges.setCurrentTag(judgeOrderTag(JudgeOrder::IdNumber));   // the tag exists
}

// ---------------------------------------------------------------------------
// Ribbon labels

TEST(RibbonRules, CourseTimeFieldsAndWording)
{
    const struct
    {
        const char* cls;
        const char* cat;
        const char* ht;
        const char* field;
    } cases[] = {
        {"Standard", "R", "12", "time8"},     {"Colors", "V", "16", "time16"},    {"Jumpers", "S", " 8", "e_time8"},
        {"Standard", "T", "20", "e_time16"},  {"FullHouse", "S", "12", "time8_2"}, {"Fullhouse", "R", "24", "time16_2"},
        {"Jackpot", "R", "12", "time8_3"},    {"Jackpot", "T", "20", "time16_3"}, {"Standard", "X", "12", ""},
        {"Other", "R", "12", ""},
    };
    // Standard T 20 gives e_time16 but Jackpot T 20 gives time16_3, so the e_ prefix depends on
    // the class as well as the category. An X category or an unknown class gives no field.
    for (const auto& c : cases)
        EXPECT_EQ(courseTimeField(c.cls, c.cat, c.ht), c.field) << c.cls << c.cat << c.ht;
    // Jackpot prints only its game time; other classes print yards and SCT. Both trim the stored
    // padding.
    EXPECT_EQ(ribbonCourseLine("Jackpot", "150", "45    "), "Game Time = 45");
    EXPECT_EQ(ribbonCourseLine("Standard", "150", "105   "), "150 yds  SCT = 105");
    // The class name is matched without regard to case.
    EXPECT_EQ(ribbonColumnCaption("snooker"), "Points");
    EXPECT_EQ(ribbonColumnCaption("Wildcard"), "Faults");
}

TEST(RibbonRules, LabelsPerRun)
{
    // A Q always gets one label and an NQ none, plus one more for a placement (not blank or "0")
    // when the last flag is set; a placed NQ gets one label only under that flag.
    EXPECT_EQ(ribbonLabelsFor("Q ", "1", false), 1);
    EXPECT_EQ(ribbonLabelsFor("Q ", "1", true), 2);
    EXPECT_EQ(ribbonLabelsFor("Q ", " ", true), 1);
    EXPECT_EQ(ribbonLabelsFor("NQ", "2", true), 1);
    EXPECT_EQ(ribbonLabelsFor("NQ", " ", true), 0);
    EXPECT_EQ(ribbonLabelsFor("NQ", "0", false), 0);
}

namespace {

// Opens Results and an empty VRibbons for each test; results are added one row at a time with
// fixed day, ring, run and show data.
class RibbonFillTest : public TrialTest
{
protected:
    RibbonFillTest()
    {
        dmod.OpenResults(kTrialText);
        dmod.OpenVRibbons();
        dmod.VRibbons.zap();
    }
    void result(const QString& classname, const QString& level, const QString& call, const QString& qnq,
                const QString& place, const QString& htCat = "R", const QString& classHt = "12")
    {
        // srt_q is derived from q_nq: "1" for a Q, "2" for anything else.
        appendRow(dmod.Results, {{"day_num", "1"}, {"ring", "1"}, {"srt_key", "01"}, {"classname", classname},
                                 {"round", "1"}, {"level", level}, {"call_name", call}, {"q_nq", qnq},
                                 {"place", place}, {"ht_cat", htCat}, {"class_ht", classHt}, {"time", "35.20"},
                                 {"pts_faults", "5"}, {"club_code", "ABC"}, {"judge", "Judge Amy"},
                                 {"showdate", "06/05/2004"}, {"srt_q", qnq == "Q" ? "1" : "2"}});
    }
    // Records each level the fill asks course times for. It returns no times at stopAt, so the
    // fill stops there; other levels share one fixed set of times.
    CourseTimes times(std::optional<QString> stopAt = {})
    {
        return [this, stopAt](const QString& level) -> std::optional<QHash<QString, QString>> {
            asked << level;
            if (stopAt == level)
                return std::nullopt;
            return QHash<QString, QString>{{"yards", "150"}, {"time8", "105"}, {"time8_3", "45"}, {"e_time16", "60"}};
        };
    }
    QStringList asked;
};

} // namespace

TEST_F(RibbonFillTest, QAndPlacedRowsWithTheirCourseTimes)
{
    result("Standard", "1", "QPlaced", "Q", "1");
    result("Standard", "1", "NQPlaced", "NQ", "2");
    result("Standard", "1", "NQ", "NQ", " ");
    result("Standard", "1", "Q", "Q", " ");
    // By default QPlaced, NQPlaced and the placed NQ each get one row and the unplaced NQ none;
    // setting the third option gives QPlaced a second row, hence 4.
    EXPECT_EQ(fillRibbons(dmod.Results, dmod.VRibbons, {}, times()).rows, 3);
    dmod.VRibbons.zap();
    const RibbonFill two = fillRibbons(dmod.Results, dmod.VRibbons, {false, {}, true}, times());
    EXPECT_EQ(two.rows, 4);
    EXPECT_EQ(column(dmod.VRibbons, "sct")[0], "105   ");   // three digits kept
    EXPECT_EQ(column(dmod.VRibbons, "yards")[0], "150");
    EXPECT_EQ(column(dmod.VRibbons, "clubname")[0].trimmed(), "ABC");
    EXPECT_EQ(column(dmod.VRibbons, "pts_flts")[0].trimmed(), "5");
    // The fill leaves Results on its LOOKUP tag.
    EXPECT_EQ(dmod.Results.currentTag(), "LOOKUP");
}

// The results window shows one group through a range on CATKEY and a filter; the ribbons
// of the group leave both in place and take no row of another group.
TEST_F(RibbonFillTest, AShownGroupKeepsItsRangeAndOnlyItsRows)
{
    result("Standard", "1", "Shown", "Q", "1");
    appendRow(dmod.Results, {{"day_num", "1"}, {"ring", "2"}, {"srt_key", "01"}, {"classname", "Standard"},
                             {"round", "1"}, {"level", "1"}, {"call_name", "OtherRing"}, {"q_nq", "Q"},
                             {"place", "1"}, {"srt_q", "1"}});
    xbase::Table& r = dmod.Results;
    r.setCurrentTag("CATKEY");
    r.setRange("1101");
    r.setFilter([](const xbase::RecordView& row) { return row.text("classname").trimmed() == "Standard"; });
    // Range 1101 keeps out the ring-2 row even though it passes the class filter.
    EXPECT_EQ(fillRibbons(r, dmod.VRibbons, {}, times()).rows, 1);
    EXPECT_EQ(column(dmod.VRibbons, "call_name").value(0).trimmed(), "Shown");
    // The table's tag, range and current record are as before the fill.
    EXPECT_EQ(r.currentTag(), "CATKEY");
    EXPECT_TRUE(r.hasRange());
    EXPECT_EQ(r.trimmed("call_name"), "Shown");
}

TEST_F(RibbonFillTest, JackpotAndEnthusiastFields)
{
    result("Jackpot", "1", "Jack", "Q", "1", "R", "12");
    result("Jackpot", "2", "Ent", "Q", "1", "T", "20");
    fillRibbons(dmod.Results, dmod.VRibbons, {}, times());
    // Jackpot at class height 12 in category R reads time8_3, which the callback gives as 45.
    EXPECT_EQ(column(dmod.VRibbons, "sct")[0].trimmed(), "45");
    EXPECT_EQ(courseTimeField("Standard", "T", "20"), "e_time16");
}

TEST_F(RibbonFillTest, OneLevelOnlyAndAnAbsentLevel)
{
    result("Standard", "1", "A", "Q", "1");
    result("Standard", "2", "B", "Q", "1");
    result("Standard", "3", "C", "Q", "1");
    // Only level 2's course times are asked for, and only its dog is filled.
    EXPECT_EQ(fillRibbons(dmod.Results, dmod.VRibbons, {true, "2", false}, times()).rows, 1);
    EXPECT_EQ(asked, QStringList({"2"}));
    EXPECT_EQ(column(dmod.VRibbons, "call_name")[0].trimmed(), "B");
    dmod.VRibbons.zap();
    asked.clear();
    // A level with no results is never asked about and fills nothing.
    EXPECT_EQ(fillRibbons(dmod.Results, dmod.VRibbons, {true, "5", false}, times()).rows, 0);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(RibbonFillTest, StoppingAtALevelKeepsTheRowsMade)
{
    result("Standard", "1", "A", "Q", "1");
    result("Standard", "1", "B", "NQ", "2");
    result("Standard", "2", "C", "Q", "1");
    // Level 1's Q and placed NQ are written before the lookup for level 2 fails; they stay, and
    // stopped reports the early end.
    const RibbonFill fill = fillRibbons(dmod.Results, dmod.VRibbons, {}, times(QStringLiteral("2")));
    EXPECT_TRUE(fill.stopped);
    EXPECT_EQ(fill.rows, 2);
    EXPECT_EQ(dmod.VRibbons.recordCount(), 2u);
}

TEST_F(RibbonFillTest, AStoredTableWithTwoWideCourseTimesIsMadeAgain)
{
    dmod.VRibbons.close();
    const QString path = dmod.TablePath(data::TableId::VRibbons);
    xbase::Table::remove(path);
    xbase::FieldList old = data::tableDef(data::TableId::VRibbons).fields;
    for (xbase::FieldDef& f : old)
        if (f.name == "sct")
            f.width = 2;
    // Rebuilds the stored table with a 2-wide sct, as an older layout would have.
    xbase::Table::create(path, old);
    dmod.OpenVRibbons();
    // Opening it recreates the table with the defined 6-wide field.
    EXPECT_EQ(dmod.VRibbons.fieldDef("sct").width, 6);
}
