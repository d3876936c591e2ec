#pragma once

#include "entries/form/entrylogic.h"

// The trial the CSV import tests enter into (trial 12 of AgxFixture).
// Two days: day 1 Standard twice and Jumpers once, levels 1 2 3 C; day 2 Snooker once, levels 1 to 5.
inline entry::TrialDays trialDays()
{
    entry::TrialDays t;
    t.trialNumber = 12;
    t.numDays = 2;
    t.showDate = QDate(2004, 6, 5);
    t.days[0].levels = {true, true, true, false, false, true};
    t.days[0].runs[0] = 2;   // Standard
    t.days[0].runs[6] = 1;   // Jumpers
    t.days[1].levels = {true, true, true, true, true, false};
    t.days[1].runs[3] = 1;   // Snooker
    return t;
}

