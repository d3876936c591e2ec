#pragma once

#include "platform/system/fileops.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDmod;

namespace results {

// "&Start Transfer" of the disk window, without the window: closes Results, SCTInfo and
// Updates, checks the names and the folder, asks before replacing a file already there,
// then copies file after file with the verified copy. Every refusal, question and the
// outcome are shown through Dialogs::current(); a failed copy ends the transfer with its
// error and kNotAllCopied, never with "All Done!", leaving the earlier copies whole.
struct DiskTransfer
{
    QString folder;
    QStringList typedNames;   // results, course times, updates, as typed
    // Before each copy with its item and target, and once with ("", "") when copying ends.
    std::function<void(const QString& item, const QString& target)> progress;
    CopyHook copyHook;        // tests spoil copies through it
};

enum class DiskOutcome { Refused, Declined, Failed, Done };
DiskOutcome transferToDisk(TDmod& dmod, const DiskTransfer& transfer);

inline const QString kNotAllCopied = QStringLiteral("The files were NOT all copied - check the disk and start again.");
inline const QString kAllDone = QStringLiteral("All Done!;Be sure to Label this Disk with your Club Name.");

} // namespace results
