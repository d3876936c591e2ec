#pragma once

#include "platform/xbase/table.h"

#include <gtest/gtest.h>

// A ShowDates row for trial `number`: one day, first date 06/05/2004, and standardRuns
// Standard runs on day 1 when given (the field stays blank otherwise).
inline void addTrialRow(xbase::Table& showDates, int number, int standardRuns = 0)
{
    showDates.append();
    showDates.setInt("show_num", number);
    showDates.setInt("num_days", 1);
    showDates.setText("show_date", "06/05/2004");
    if (standardRuns > 0)
        showDates.setInt("d1_std", standardRuns);
    ASSERT_TRUE(showDates.post());
}
