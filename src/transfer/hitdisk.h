#pragma once

#include "platform/system/fileops.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDmod;

namespace transfer {

// What writing a disk for high-in-trial merging did.
struct HitDiskReport
{
    QString error;              // the folder could not be made: nothing was written
    QStringList failures;       // one "Could not copy file" text per failed copy, in order
    QStringList missing;        // results.dbf / sctinfo.dbf with no source here: removed from the disk
    QStringList notCopied;      // results.dbf / sctinfo.dbf whose copy failed: removed from the disk

    // "All Done!" when both files are on the disk, else a text naming those that are not.
    QString closingText() const;
};

// Writes the open trial's results and course times to folder as results.dbf and
// sctinfo.dbf, then transinfo.txt. Results and SCTInfo are closed first. transinfo.txt is
// removed before the copies and written last, so a disk left half-written is refused by
// the merge instead of pairing old files with new ones. A file that cannot be brought
// to the disk is removed from it, so an earlier computer's file never stays behind.
// progress receives "Copying file....   " + name and the log file text as the work goes;
// hook reaches the verified copy (tests spoil copies with it).
HitDiskReport writeHitDisk(TDmod& dmod, const QString& folder,
                           const std::function<void(const QString&)>& progress = {}, const CopyHook& hook = {});

} // namespace transfer
