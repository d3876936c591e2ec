#include "results/rowrules.h"

#include <gtest/gtest.h>

using results::RowValues;
using results::Scoring;

namespace {

struct RuleCase
{
    const char* name;
    Scoring scoring;
    const char* level;
    RowValues typed;
    RowValues stored;          // ignored when refused
    QStringList notices;
    bool refused = false;
};

const QString kFeo = results::kFeoNotice;
const QString kNeg = results::kNegativeNotice;
const QString kFaults = results::kTooManyFaultsNotice;

// typed: time, faults, q/nq, place, srt_q, srt_time, srt_score
const RuleCase kCases[] = {
    {"AbsentExpands", Scoring::Faults, "1", {"a", "0", "", "", "", "", ""}, {"ABSENT", "0", "--", "-", "4", "999.99", "  0"}, {}},
    {"AbsentKeptOnLaterEdit", Scoring::Faults, "1", {"ABSENT", "3", "--", "-", "4", "999.99", "  0"}, {"ABSENT", "3", "--", "-", "4", "999.99", "  3"}, {}},
    {"TimeTwoDecimals", Scoring::Faults, "1", {"63.2", "0", "Q", "", "", "", ""}, {" 63.20", "0", "Q", "", "1", " 63.20", "  0"}, {}},
    {"TimeWithPlusAndBlanks", Scoring::Faults, "1", {" +63", "0", "1", "", "", "", ""}, {" 63.00", "0", "Q", "", "1", " 63.00", "  0"}, {}},
    {"ZeroIsNoTime", Scoring::Faults, "1", {"0", "0", "Q", "", "", "", ""}, {"NT", "0", "--", "-", "4", "999.99", "  0"}, {}},
    {"NoTimeShorthand", Scoring::Faults, "1", {"n", "0", "", "", "", "", ""}, {"NT", "0", "--", "-", "4", "999.99", "  0"}, {}},
    {"ExcusedShorthand", Scoring::Faults, "1", {"ex", "0", "", "", "", "", ""}, {"EXCUSE", "0", "--", "-", "4", "999.99", "  0"}, {}},
    {"EmptyTimeKeepsSortTime", Scoring::Faults, "1", {"", "0", "", "", "", "123456", ""}, {"", "0", "", "", "", "123456", "  0"}, {}},
    {"LetterTypoRefused", Scoring::Faults, "1", {"x", "0", "", "", "", "", ""}, {}, {}, true},
    {"TrailingTypoRefused", Scoring::Faults, "1", {"63.2x", "0", "", "", "", "", ""}, {}, {}, true},
    {"ThousandSecondsRefused", Scoring::Faults, "1", {"999.999", "0", "Q", "", "", "", ""}, {}, {}, true},
    {"LongestTimeFits", Scoring::Faults, "1", {"999.99", "0", "Q", "", "", "", ""}, {"999.99", "0", "Q", "", "1", "999.99", "  0"}, {}},
    {"FeoClearsTimeAndSaysSo", Scoring::Faults, "1", {"f", "0", "", "", "", " 63.00", ""}, {"", "0", "FE", "-", "3", "999.99", "  0"}, {kFeo}},
    {"FeoTimeTypedLaterStaysFe", Scoring::Faults, "1", {"41.5", "0", "FE", "-", "3", "999.99", ""}, {" 41.50", "0", "FE", "-", "3", " 41.50", "  0"}, {}},
    {"ThreeMeansFeo", Scoring::Faults, "1", {"41", "0", "3", "", "", "", ""}, {" 41.00", "0", "FE", "-", "3", " 41.00", "  0"}, {}},
    {"TwoIsNq", Scoring::Faults, "1", {"41", "0", "2", "", "", "", ""}, {" 41.00", "0", "NQ", "", "2", " 41.00", "  0"}, {}},
    {"DashIsDidNotRun", Scoring::Faults, "1", {"41", "0", "-", "", "", "", ""}, {" 41.00", "0", "--", "", "4", " 41.00", "  0"}, {}},
    {"UnknownQRefused", Scoring::Faults, "1", {"41", "0", "x", "", "", "", ""}, {}, {}, true},
    {"Level5FiveFaultsKeepsQ", Scoring::Faults, "5", {"41", "5", "Q", "", "", "", ""}, {" 41.00", "5", "Q", "", "1", " 41.00", "  5"}, {}},
    {"Level5SixFaultsNq", Scoring::Faults, "5", {"41", "6", "Q", "", "", "", ""}, {" 41.00", "6", "NQ", "", "2", " 41.00", "  6"}, {kFaults}},
    {"LevelCOneFaultNq", Scoring::Faults, "C", {"41", "1", "Q", "", "", "", ""}, {" 41.00", "1", "NQ", "", "2", " 41.00", "  1"}, {kFaults}},
    {"Level3TenFaultsKeepsQ", Scoring::Faults, "3", {"41", "10", "Q", "", "", "", ""}, {" 41.00", "10", "Q", "", "1", " 41.00", " 10"}, {}},
    {"SnookerPointsSortDown", Scoring::Points, "1", {"41", "47", "Q", "", "", "", ""}, {" 41.00", "47", "Q", "", "1", " 41.00", "952"}, {}},
    {"PointsHaveNoFaultsLimit", Scoring::Points, "C", {"41", "47", "Q", "", "", "", ""}, {" 41.00", "47", "Q", "", "1", " 41.00", "952"}, {}},
    {"NegativeBecomesZero", Scoring::Faults, "1", {"41", "-2", "Q", "", "", "", ""}, {" 41.00", "0", "Q", "", "1", " 41.00", "  0"}, {kNeg}},
    {"FaultsNotANumberRefused", Scoring::Faults, "1", {"41", "abc", "Q", "", "", "", ""}, {}, {}, true},
    {"FaultsThousandRefused", Scoring::Faults, "1", {"41", "1000", "Q", "", "", "", ""}, {}, {}, true},
    {"PlaceSevenRefused", Scoring::Faults, "1", {"41", "0", "Q", "7", "", "", ""}, {}, {}, true},
    {"PlaceJudgeUpperCased", Scoring::Faults, "1", {"41", "0", "q", "j", "", "", ""}, {" 41.00", "0", "Q", "J", "1", " 41.00", "  0"}, {}},
};

} // namespace

TEST(RowRules, TableOfCases)
{
    for (const RuleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const results::RowOutcome out = results::applyRowRules(c.scoring, QString::fromLatin1(c.level), c.typed);
        ASSERT_EQ(out.refused(), c.refused) << qPrintable(out.refusal);
        if (c.refused) {
            EXPECT_FALSE(out.refusal.isEmpty());
            continue;
        }
        const RowValues& s = *out.stored;
        EXPECT_EQ(s.time, c.stored.time);
        EXPECT_EQ(s.ptsFaults, c.stored.ptsFaults);
        EXPECT_EQ(s.qNq, c.stored.qNq);
        EXPECT_EQ(s.place, c.stored.place);
        EXPECT_EQ(s.srtQ, c.stored.srtQ);
        EXPECT_EQ(s.srtTime, c.stored.srtTime);
        EXPECT_EQ(s.srtScore, c.stored.srtScore);
        EXPECT_EQ(out.notices, c.notices);
    }
}

TEST(RowRules, RefusalsNameWhatIsAccepted)
{
    const auto refusal = [](const RowValues& typed) {
        return results::applyRowRules(Scoring::Faults, QStringLiteral("1"), typed).refusal;
    };
    EXPECT_TRUE(refusal({"x", "0", "", "", "", "", ""}).contains(QLatin1String("A for Absent")));
    EXPECT_TRUE(refusal({"1234.56", "0", "", "", "", "", ""}).contains(QLatin1String("under 1000")));
    EXPECT_TRUE(refusal({"41", "abc", "", "", "", "", ""}).contains(QLatin1String("0 to 999")));
    EXPECT_TRUE(refusal({"41", "0", "x", "", "", "", ""}).contains(QLatin1String("F or 3 for FEO")));
    EXPECT_TRUE(refusal({"41", "0", "", "7", "", "", ""}).contains(QLatin1String("1 to 4")));
}
