/*
 * Checks how placings are calculated for one class group. Each table case enters dogs into Results
 * through addDog and the row rules, then runs CalculatePlacings. It compares each dog's place, and
 * its Q/NQ when given, after one run and again after a reload. A second test shows that a missing
 * Q or time stops the calculation with one message naming the field, and that nothing is changed.
 */
#include "resultsfixture.h"

#include "results/placings.h"
#include "results/rowrules.h"

namespace {

// One dog's run. Place is preset only for a judge's run ("J"), which must survive the calculation.
struct Dog
{
    const char* name;
    const char* level;
    const char* htCat;
    const char* regHt;
    const char* time;
    const char* faults;
    const char* q;
    const char* place = "";
};

// Expected places and Q/NQ values are listed in entry order. An empty qs list skips the Q/NQ
// check.
struct PlacingCase
{
    const char* name;
    std::vector<Dog> dogs;
    QStringList places;    // by dog, after the calculation
    QStringList qs = {};   // by dog, when checked
};

// In ThreeQAndTwoNq, Q2 (38 s, 0 faults) is first, Q3 (39 s) is second, and Q1 is third despite
// the fastest Q time because it has 5 faults. An absent time "a" gives place "-" and Q/NQ "--",
// and an "F" gives place "O" and "FE". A fifth qualifying dog of a level gets no place.
const PlacingCase kCases[] = {
    {"ThreeQAndTwoNq",
     {{"Q1", "1", "R", "16", "40", "5", "Q"}, {"Q2", "1", "R", "16", "38", "0", "Q"}, {"Q3", "1", "R", "16", "39", "0", "Q"},
      {"N1", "1", "R", "16", "30", "20", "N"}, {"N2", "1", "R", "16", "31", "15", "N"}},
     {"3", "1", "2", "", "4"}},
    {"EqualFaultsFasterFirstThenRecordOrder",
     {{"Slow", "1", "R", "16", "45", "0", "Q"}, {"Fast", "1", "R", "16", "40", "0", "Q"}, {"Same", "1", "R", "16", "40", "0", "Q"}},
     {"3", "1", "2"}},
    {"VeteranWithRegularEnthusiastAlone",
     {{"Reg", "1", "R", "16", "40", "0", "Q"}, {"Vet", "1", "V", "16", "39", "0", "Q"}, {"Ent", "1", "T", "16", "50", "0", "Q"}},
     {"2", "1", "1"}},
    {"JudgesRunKeepsJAndTakesNoPlace",
     {{"Judge", "1", "R", "16", "30", "0", "Q", "J"}, {"Next", "1", "R", "16", "40", "0", "Q"}},
     {"J", "1"}},
    {"AbsentAndFeo",
     {{"Gone", "1", "R", "16", "a", "0", ""}, {"Feo", "1", "R", "16", "35", "0", "F"}, {"Ran", "1", "R", "16", "40", "0", "Q"}},
     {"-", "O", "1"},
     {"--", "FE", "Q"}},
    {"FifthDogUnplacedAndLevelsApart",
     {{"A", "1", "R", "16", "41", "0", "Q"}, {"B", "1", "R", "16", "42", "0", "Q"}, {"C", "1", "R", "16", "43", "0", "Q"},
      {"D", "1", "R", "16", "44", "0", "Q"}, {"E", "1", "R", "16", "45", "0", "Q"}, {"L2", "2", "R", "16", "50", "0", "Q"}},
     {"1", "2", "3", "4", "", "1"}},
};

} // namespace

class PlacingsTest : public ResultsTest
{
protected:
    // Dog n gets id "0000n-01" and armband 100+n, with the same text used for both height fields.
    // The group is loaded before any scores are typed, and each row passes through the row rules
    // before it is posted.
    void enter(const std::vector<Dog>& dogs)
    {
        int n = 0;
        for (const Dog& d : dogs) {
            ++n;
            addDog(QStringLiteral("%1-01").arg(n, 5, 10, QLatin1Char('0')), d.name, QString::number(100 + n), d.level,
                   d.htCat, d.regHt, d.regHt);
        }
        load(group12());
        n = 0;
        for (const Dog& d : dogs) {
            ASSERT_TRUE(goToDog(QStringLiteral("%1-01").arg(++n, 5, 10, QLatin1Char('0'))));
            xbase::Table& r = dmod.Results;
            r.edit();
            r.setText("time", d.time);
            r.setText("pts_faults", d.faults);
            r.setText("q_nq", d.q);
            r.setText("place", d.place);
            ASSERT_TRUE(results::applyRowRules(r, [](const QString&) {}));
            ASSERT_TRUE(r.post());
        }
    }
    // Seeks each dog by id, so the values come back in entry order whatever the table's current
    // index.
    QStringList byDog(const char* field, int count)
    {
        QStringList values;
        for (int n = 1; n <= count; ++n) {
            goToDog(QStringLiteral("%1-01").arg(n, 5, 10, QLatin1Char('0')));
            values << dmod.Results.trimmed(QLatin1String(field));
        }
        return values;
    }
    // Any message shown during a calculation fails the test.
    std::function<void(const QString&)> noMessage = [](const QString& m) { ADD_FAILURE() << qPrintable(m); };
};

TEST_F(PlacingsTest, TableOfCases)
{
    for (const PlacingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so that dogs from the previous case cannot join this group.
        dmod.Results.zap();
        dmod.TzDbf1.zap();
        enter(c.dogs);
        ASSERT_TRUE(results::CalculatePlacings(dmod, noMessage));
        EXPECT_EQ(byDog("place", int(c.dogs.size())), c.places);
        if (!c.qs.isEmpty()) {
            EXPECT_EQ(byDog("q_nq", int(c.dogs.size())), c.qs);
        }
        EXPECT_EQ(dmod.Results.currentTag(), "SCORES");
        // Twice gives the same places.
        results::showClassGroup(dmod, group12());
        ASSERT_TRUE(results::CalculatePlacings(dmod, noMessage));
        EXPECT_EQ(byDog("place", int(c.dogs.size())), c.places);
    }
}

TEST_F(PlacingsTest, AMissingTimeOrQBlocksTheCalculationAndNamesTheField)
{
    // The first dog already holds place "3", so a refused calculation can be seen leaving it
    // alone.
    enter({{"Done", "1", "R", "16", "40", "0", "Q", "3"}, {"NoQ", "1", "R", "16", "41", "0", ""}});
    QStringList shownMessages;
    const auto show = [&](const QString& m) { shownMessages << m; };
    EXPECT_FALSE(results::CalculatePlacings(dmod, show));
    ASSERT_EQ(shownMessages.size(), 1);
    EXPECT_EQ(shownMessages.front(), results::incompleteText("Q/NQ"));
    EXPECT_EQ(byDog("place", 2), (QStringList{"3", ""}));   // nothing changed

    // Clearing dog 1's time after a reload makes the completeness check name TIME instead of Q/NQ.
    type("00001-01", {{"time", ""}});
    results::showClassGroup(dmod, group12());
    shownMessages.clear();
    EXPECT_FALSE(results::ResultsComplete(dmod, show));
    EXPECT_EQ(shownMessages, QStringList{results::incompleteText("TIME")});
    EXPECT_TRUE(results::incompleteText("TIME").startsWith("    OPPS!!!!;;The TIME field is NOT filled-in for ALL;"));
    // One level only checks that level's rows.
    EXPECT_TRUE(results::ResultsComplete(dmod, show, "2"));
}
