#pragma once

#include "platform/system/programfolders.h"

#include <QDate>
#include <QString>

// A whole demo trial in a program folder: the ShowDates row, the entries file and the
// trial's level groups, running order, heights, judge assignments and course times, as a
// secretary would have them on the morning of a Nationals-size trial. Entries carry
// armbands and gate keys as Auto Assign gives them in ascending height order. The same
// sizes always give the same files.
namespace data {

struct DemoTrialSizes
{
    int entries = 1500;
    int days = 4;         // 1 .. 4
    int rings = 4;        // 1 .. 4
    int trialNumber = 0;  // 0: the next free number
    QDate firstDate = QDate(2026, 5, 21);
    // A dog's chance to run a run of a class it is entered in, and for a class it runs,
    // the chance it was entered on the day of the show (both in percent).
    int runPercent = 80;
    int dayOfShowPercent = 8;
};

struct DemoTrial
{
    int number = 0;
    QString trial;         // "00001"
    QString entriesPath;
    QDate firstDate;
    int days = 0;
    int armbandDigits = 0; // the Digits preference the armbands were given with
};

// The program tables (pgmdata/) and the installation tables it writes to must exist or are
// created (writeProgramTables first). Judges are taken from agxdata's judge file when there
// is one. Gate keys run out above 499 dogs of one jumping height (three digits, steps of
// two): keep entries below about 2,000.
DemoTrial writeDemoTrial(const ProgramFolders& folders, const DemoTrialSizes& sizes = {});

} // namespace data
