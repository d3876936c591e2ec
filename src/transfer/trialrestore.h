#pragma once

#include "transfer/backupreader.h"

#include <QString>

#include <functional>

class TDmod;

// Putting a checked backup back into the program folder. Every file is first written into
// a staging place beside its destination (catdata/.restore-catNNNNN/, shows/.restore-*),
// then a journal (userdata/restore-journal.json) names the renames still to do; the
// renames follow and the ShowDates row is written last. A restore stopped at any point is
// finished from the journal by finishInterruptedRestore(), or, when the journal was never
// written, its staged files are dropped: the trial is then the old one or the whole new one.
namespace transfer {

enum class RestoreNumber {
    AsIs,       // the number is free here
    Replace,    // the trial of that number here gives way
    NewNumber,  // the next free number; every table's show_num and every file name follow
};

// Whether the backup's trial number is in ShowDates here.
bool trialNumberExists(TDmod& dmod, int trialNumber);

// Steps, for the tests that stop a restore half-way.
using RestoreCheckpoint = std::function<void(const char* step)>;

struct RestoreDone
{
    int trialNumber = 0;
    QString entriesPath;
};

// Restores contents. Per-trial tables open in dmod are closed first (the trial itself must be
// closed by the caller). The judges, own-member and club settings of the backup are put in
// only where this program folder has none. Throws AppError on failure; what was staged is
// dropped then and the old trial stays.
RestoreDone restoreTrialBackup(TDmod& dmod, const BackupContents& contents, RestoreNumber mode,
                               const RestoreCheckpoint& checkpoint = {});

// Finishes a restore a crash stopped after its journal was written, or drops staged files of
// one stopped before. True when a restore was finished.
bool finishInterruptedRestore(TDmod& dmod);

QString journalPath(const TDmod& dmod);

} // namespace transfer
