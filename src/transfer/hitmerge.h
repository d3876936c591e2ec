#pragma once

#include "transfer/transinfo.h"

#include <QString>
#include <QStringList>

class TDmod;

namespace transfer {

// What reading one disk into the high-in-trial work tables did.
struct MergeReport
{
    int resultsAppended = 0;
    int resultsFilled = 0;      // rows already here without a time, given the disk's time
    int resultsSkipped = 0;     // already here (the same disk twice, or this computer's own)
    int sctAppended = 0;
    int sctFilled = 0;          // course-time rows already here whose blank times the disk filled
    int sctSkipped = 0;
    QStringList differences;    // times that differ between the disk and what is here
    QStringList missingFiles;   // results.dbf / sctinfo.dbf not on the disk

    QString summary() const;    // the text shown when the disk is done
};

// Appends a disk's results.dbf to Vresults and sctinfo.dbf to Vsct, one write batch each.
// A result row of a day, class, run and dog already here is skipped, unless only the disk's
// row has a time (then the row here takes it); a course-time row of a key already here
// only fills its blank times. Rows marked deleted on the disk are not taken.
MergeReport mergeDisk(TDmod& dmod, const QString& folder);

// Whether a disk belongs to the trial being calculated (number and first date).
bool sameTrial(const TransInfo& disk, int trialNumber, const QString& firstDateText);
QString otherTrialQuestion(const TransInfo& disk, int trialNumber, const QString& firstDateText);
QString noTransInfoText();
QString versionNotice(const QString& own, const QString& disk);   // empty when equal
QString maxIdNotice(const QString& own, const QString& disk);     // empty when equal

} // namespace transfer
