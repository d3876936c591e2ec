#pragma once

#include "data/catalogfixture.h"
#include "results/classcounts.h"

// Trial 12 (three days from 06/05/2004) with its level groups open and empty.
class CountsTest : public TrialTest
{
protected:
    CountsTest() { dmod.OpenLevGroup(kTrialText); }

    void addGroups(const QString& day, const QString& classname, const QString& round, const QString& a,
                   const QString& b = {}, const QString& c = {}, const QString& d = {}, bool deleted = false)
    {
        appendRow(dmod.LevGroup, {{"show_num", "12"}, {"day_num", day}, {"classname", classname}, {"round", round},
                                  {"group_a", a}, {"group_b", b}, {"group_c", c}, {"group_d", d}},
                  deleted);
    }

    void build() { results::buildCounts(dmod, kTrial, counters, [this](int done) { progressSteps = done; }); }

    // The counts of a Counts row (a_ct..d_ct, total), by its key in LEVKEY form.
    std::vector<int> countsOf(const QString& day, const QString& round, const QString& classname)
    {
        xbase::ScanCursor c = dmod.Counts.scan();
        c.setCurrentTag(QStringLiteral("LEVKEY"));
        if (!c.seek(day + round + classname))
            return {};
        return {int(c.toInt("a_ct")), int(c.toInt("b_ct")), int(c.toInt("c_ct")), int(c.toInt("d_ct")),
                int(c.toInt("total"))};
    }

    results::DayCounters counters;
    int progressSteps = 0;
};
