/*
 * Draws class results pages from hand-built rows and compares them with golden images. group turns
 * a list of Dog values into a ClassResultRows whose catalog rows and result cells line up by
 * index. courseTimes stores the same course-time values under each level character.
 * drawClassResults then draws the group with the club name and an optional single level. The cases
 * cover a multi-level Standard group, the same group limited to one level, three game classes, and
 * a level long enough to go on to a new page.
 */
#include "golden.h"
#include "results/resultsprint.h"

namespace {

using print::CatalogRow;
using print::CourseTimeValues;
using print::ResultCells;

// One dog's row and result as the test writes them. group copies the text fields into strings and
// also derives the id, call name and class height from armband.
struct Dog
{
    int armband;
    const char* level;
    const char* htCat; // R, V, T, S
    const char* time;  // as stored
    int score;
    const char* qNq;
    const char* place;
    // When set, "FEO" replaces the category in the full armband.
    bool feo = false;
};

// A group's rows with their results, as the load and the row rules leave them.
results::ClassResultRows group(const QString& classname, const QString& levels,
                               const QList<Dog>& dogs)
{
    static const char* const breeds[] = {"Border Collie", "Shetland Sheepdog", "Papillon",
                                         "All American"};
    static const char* const firsts[] = {"Jane", "Bartholomew", "Li", "Anne-Marie"};
    static const char* const lasts[] = {"Doe", "Fitzgerald-Hughes", "Ng", "Oduya"};
    results::ClassResultRows input;
    int n = 0;
    for (const Dog& d : dogs) {
        CatalogRow r;
        r.dayNum = QStringLiteral("1");
        r.ring = QStringLiteral("2");
        r.srtKey = QStringLiteral("03");
        r.level = QLatin1String(d.level);
        r.levels = levels;
        r.htCat = QLatin1String(d.htCat);
        // The category sort key puts T at 2, S at 3 and every other category at 1.
        r.htcatSrt = r.htCat == "T" ? QStringLiteral("2")
                   : r.htCat == "S" ? QStringLiteral("3")
                                    : QStringLiteral("1");
        // The armband is padded to six characters. The full armband adds a space and then "FEO",
        // nothing for R, or the category letter. So 1202 with V gives "1202   V", and 801 with R
        // gives "801" followed by four spaces.
        r.armband = QString::number(d.armband).leftJustified(6, QLatin1Char(' '));
        r.fullArmband = r.armband + QLatin1Char(' ')
                      + (d.feo            ? QStringLiteral("FEO")
                         : r.htCat == "R" ? QString()
                                          : r.htCat);
        r.classname = classname;
        r.round = QStringLiteral("1");
        r.judge = QStringLiteral("Pat Judge");
        r.showdate = QDate(2026, 5, 23);
        // Names, breeds and the handler cycle every four dogs, so the dogs at positions 1, 5, 9, …
        // get the handler.
        r.first = QString::fromLatin1(firsts[n % 4]);
        r.last = QString::fromLatin1(lasts[n % 4]);
        r.handler = n % 4 == 1 ? QStringLiteral("Sam Fitzgerald") : QString();
        r.breed = QString::fromLatin1(breeds[n % 4]);
        r.callName = QStringLiteral("Dog%1").arg(d.armband);
        // Armband 1202 yields member-dog id "11202-01" and class height 12, which is the armband
        // divided by 100.
        r.memDogId = QStringLiteral("%1-01").arg(10000 + d.armband);
        r.classHt = QString::number(d.armband / 100);
        input.rows << r;
        // Each result is appended right after its row, so cells[i] always belongs to rows[i].
        input.results.cells << ResultCells{QLatin1String(d.time), QString::number(d.score),
                                           QLatin1String(d.qNq), QLatin1String(d.place)};
        ++n;
    }
    return input;
}

// Course times of one row for every level in levelList.
void courseTimes(results::ClassResultRows& input, const QString& levelList,
                 const CourseTimeValues& times)
{
    // A level list of "45C" stores the values under "4", "5" and "C".
    for (QChar level : levelList)
        input.results.courseTimes.insert(QString(level), times);
}

const CourseTimeValues kStandardTimes{"142", "45", "42", "", "", "", "", "50", "47"};
const QString kClub = QStringLiteral("Velmora Agility Club");

// Levels 4, 5 and C of one "45C" group: level 4 with Regular and Enthusiast dogs, a judge's
// run, an absent dog and an FEO dog.
results::ClassResultRows standard45C()
{
    results::ClassResultRows input = group(QStringLiteral("Standard"), QStringLiteral("45C"),
                                           {{801, "4", "R", " 38.21", 0, "Q", "1"},
                                            {1201, "4", "R", " 40.02", 0, "Q", "2"},
                                            {1202, "4", "V", " 41.50", 5, "Q", "J"},
                                            {1203, "4", "R", "ABSENT", 0, "--", "-"},
                                            {1601, "4", "R", " 36.70", 10, "NQ", ""},
                                            {1602, "4", "R", " 39.00", 0, "FE", "O", true},
                                            {1205, "4", "T", " 44.10", 0, "Q", "1"},
                                            {1606, "4", "T", "    NT", 0, "--", "-"},
                                            {1210, "5", "R", " 35.55", 5, "Q", "1"},
                                            {1610, "5", "R", " 37.08", 0, "Q", "1"},
                                            {2010, "C", "R", " 33.33", 0, "Q", "1"}});
    courseTimes(input, QStringLiteral("45C"), kStandardTimes);
    return input;
}

} // namespace

TEST(ResultsGolden, StandardLevels45CWithRegularAndEnthusiastDogs)
{
    const results::ClassResultRows input = standard45C();
    EXPECT_TRUE(matchesGolden("results-standard-45c", [&](Canvas& c) {
        results::drawClassResults(c, input, kClub, std::nullopt);
    }));
}

TEST(ResultsGolden, OneLevelPrintsOnlyThatLevel)
{
    const results::ClassResultRows input = standard45C();
    EXPECT_TRUE(matchesGolden("results-level-5-only", [&](Canvas& c) {
        // Passing "5" instead of nullopt limits the drawing to level 5, whose rows are armbands
        // 1210 and 1610.
        results::drawClassResults(c, input, kClub, QStringLiteral("5"));
    }));
}

// The course-time values of the game classes, each at its own positions.
TEST(ResultsGolden, GameClassesCourseTimes)
{
    struct Case
    {
        const char* name;
        const char* classname;
        CourseTimeValues times;
    };
    const Case cases[] = {
        {"results-jackpot", "Jackpot", {"", "30", "27", "20", "18", "50", "45", "", ""}},
        {"results-snooker", "Snooker", {"", "55", "52", "", "", "", "", "", ""}},
        {"results-fullhouse", "FullHouse", {"", "30", "30", "45", "45", "", "", "", ""}},
    };
    for (const Case& k : cases) {
        // SCOPED_TRACE adds the case name to any failure message from this pass of the loop.
        SCOPED_TRACE(k.name);
        // All three game cases use the same three level-3 dogs, so their images differ only in
        // class name and course-time values.
        results::ClassResultRows input = group(QLatin1String(k.classname), QStringLiteral("3"),
                                               {{1230, "3", "R", " 48.00", 42, "Q", "1"},
                                                {1630, "3", "R", " 51.20", 35, "Q", "2"},
                                                {1631, "3", "S", " 50.00", 40, "Q", "1"}});
        courseTimes(input, QStringLiteral("3"), k.times);
        EXPECT_TRUE(matchesGolden(QLatin1String(k.name), [&](Canvas& c) {
            results::drawClassResults(c, input, kClub, std::nullopt);
        }));
    }
}

// 45 dogs of one level and category: the rows after line 36 go on under "(Cont.)".
TEST(ResultsGolden, ALongLevelContinuesOnANewPage)
{
    static const char* const places[] = {"1", "2", "3", "4"};
    // The times live as QByteArray in a list that outlives the Dog values, because each Dog keeps
    // only a const char* into one of them.
    QList<QByteArray> times;
    // Each time is 30.00 + 0.37 × i with two decimals, right-justified to six characters: i = 0
    // gives " 30.00" and i = 44 gives " 46.28".
    for (int i = 0; i < 45; ++i)
        times << QByteArray::number(30.0 + i * 0.37, 'f', 2).rightJustified(6, ' ');
    QList<Dog> dogs;
    // Scores cycle 0, 5, 10. Every third dog is NQ, and only the first four dogs get places 1 to
    // 4.
    for (int i = 0; i < 45; ++i)
        dogs.append({1601 + i, "2", "R", times.at(i).constData(), i % 3 * 5,
                     i % 3 == 2 ? "NQ" : "Q", i < 4 ? places[i] : ""});
    results::ClassResultRows input = group(QStringLiteral("Jumpers"), QStringLiteral("2"), dogs);
    courseTimes(input, QStringLiteral("2"), kStandardTimes);
    EXPECT_TRUE(matchesGolden("results-continued", [&](Canvas& c) {
        results::drawClassResults(c, input, kClub, std::nullopt);
    }));
}
