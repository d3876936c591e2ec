/*
 * Draws the class counts printout for the same sample trial twice: fullTrial(false) for the counts
 * per day, and fullTrial(true) for the official report with its memo.
 */
#include "golden.h"
#include "results/countsprint.h"
#include "results/countssamples.h"

TEST(CountsGolden, ClassCountsPerDay)
{
    const results::CountsPrintout p = countssamples::fullTrial(false);
    EXPECT_TRUE(matchesGolden("class-counts", [&](Canvas& c) { results::drawCountsPrintout(c, p); }));
}

TEST(CountsGolden, OfficialReportWithAWrappedMemo)
{
    const results::CountsPrintout p = countssamples::fullTrial(true);
    EXPECT_TRUE(matchesGolden("official-agx-report", [&](Canvas& c) { results::drawCountsPrintout(c, p); }));
}
