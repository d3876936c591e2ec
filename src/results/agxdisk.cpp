/*
 * Copies the open trial's submission files into a chosen folder. transferToDisk closes the tables
 * and gathers the file paths through submissionFiles, then builds the copy list. It checks the
 * typed names and then the folder, asks before overwriting each file already there, and then
 * copies the files one by one with verifiedCopy. Each refusal, question, error and the final
 * message goes through Dialogs::current(), and the result says at which stage the transfer
 * stopped.
 */
#include "results/agxdisk.h"

#include "results/agxsubmission.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace results {

namespace {

const QStringList kCaptions{QStringLiteral("Results Filename"), QStringLiteral("SCT Filename"),
                            QStringLiteral("Updates Filename")};

// Returns "" when the folder exists and can be written to. A blank path is treated the same as a
// missing folder.
QString folderRefusal(const QString& folder)
{
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    if (folder.trimmed().isEmpty() || !info.isDir())
        return QStringLiteral("The folder %1 is not there.;Insert the disk and choose it with Browse...").arg(shown);
    if (!info.isWritable())
        return QStringLiteral("Cannot write to %1.;The disk may be locked or read-only.").arg(shown);
    return {};
}

// Only the "Yes" answer allows the replace; any other result of the dialog counts as No.
bool replaceAllowed(const QString& target)
{
    const QString yes = QStringLiteral("Yes");
    const QString text = QDir::toNativeSeparators(target) + QStringLiteral(" already exists. Replace it?");
    return Dialogs::current().message({QString(), MessageIcon::Question, text, {yes, QStringLiteral("No")}, 1, 1}) == yes;
}

} // namespace

DiskOutcome transferToDisk(TDmod& dmod, const DiskTransfer& transfer)
{
    const SubmissionFiles files = submissionFiles(dmod);
    const QList<DiskCopy> copies = diskCopies(files, transfer.folder, transfer.typedNames);
    QStringList names;
    // There is one name per copy, so the Updates name is checked only when Updates is among the
    // copies.
    for (qsizetype i = 0; i < copies.size(); ++i)
        names << destinationName(transfer.typedNames.value(i));
    // The captions line up with the names by position. Name problems are reported before folder
    // problems, and only the first refusal found is shown.
    QString refusal = destinationNamesRefusal(kCaptions.mid(0, names.size()), names);
    if (refusal.isEmpty())
        refusal = folderRefusal(transfer.folder);
    if (!refusal.isEmpty()) {
        Dialogs::current().warning(refusal);
        return DiskOutcome::Refused;
    }
    // Every question is asked before anything is copied, so a No leaves the disk exactly as it
    // was.
    for (const DiskCopy& copy : copies)
        if (QFileInfo::exists(copy.target) && !replaceAllowed(copy.target))
            return DiskOutcome::Declined;

    // The progress callback is optional, and this wrapper skips the call when it is empty.
    const auto progress = [&](const QString& item, const QString& target) {
        if (transfer.progress)
            transfer.progress(item, target);
    };
    for (const DiskCopy& copy : copies) {
        progress(copy.item, copy.target);
        QString error;
        const bool copied = verifiedCopy(copy.source, copy.target, &error, transfer.copyHook);
        // The files copied before the failure stay in place. The closing ("", "") progress call is
        // made before the error is shown.
        if (!copied) {
            progress({}, {});
            Dialogs::current().error(error + QStringLiteral(";;") + kNotAllCopied);
            return DiskOutcome::Failed;
        }
    }
    progress({}, {});
    Dialogs::current().message(kAllDone, MessageIcon::Information);
    return DiskOutcome::Done;
}

} // namespace results
