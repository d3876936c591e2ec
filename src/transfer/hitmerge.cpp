/*
 * Merges disks written for high-in-trial into the Vresults and Vsct work tables, and builds the
 * texts used to check that a disk belongs to the trial. mergeDisk opens each file found in the
 * folder read-only and walks it in record order; a missing file is only noted. Results rows are
 * matched through a hash of keys built first, course-time rows through the LOOKUP tag. Counts and
 * differing times collect in a MergeReport whose summary is the closing text.
 */
#include "transfer/hitmerge.h"

#include "data/dmod.h"
#include "platform/system/pathresolver.h"
#include "platform/xbase/table.h"

#include <QFileInfo>
#include <QHash>

namespace transfer {

namespace {

const QString kResultsFile = QStringLiteral("results.dbf");
const QString kSctFile = QStringLiteral("sctinfo.dbf");

// The key is day|CLASS|round|dog with each part trimmed and the class upper-cased, so "Standard"
// and "STANDARD" match; e.g. "1|STANDARD|2|1234".
QString resultKey(const xbase::RecordView& r)
{
    return r.trimmed(QStringLiteral("day_num")) + QLatin1Char('|') + r.trimmed(QStringLiteral("classname")).toUpper() +
           QLatin1Char('|') + r.trimmed(QStringLiteral("round")) + QLatin1Char('|') + r.trimmed(QStringLiteral("mem_dog_id"));
}

QString dogRun(const xbase::RecordView& r)
{
    return QStringLiteral("Day %1 %2 Round %3, %4 (armband %5)")
        .arg(r.trimmed(QStringLiteral("day_num")), r.trimmed(QStringLiteral("classname")),
             r.trimmed(QStringLiteral("round")), r.trimmed(QStringLiteral("mem_dog_id")),
             r.trimmed(QStringLiteral("armband")));
}

// Copies every field the two tables share from the disk's row into the buffer.
void copyRow(xbase::Table& to, const xbase::RecordView& from)
{
    // Raw bytes are copied, so no value is converted; fields only one table has are left as they
    // are in the buffer.
    for (const xbase::FieldDef& f : from.fields())
        if (to.hasField(f.name))
            to.setRawBytes(f.name, from.rawBytes(f.name));
}

void mergeResults(TDmod& dmod, const QString& path, MergeReport& report)
{
    xbase::Table disk;
    disk.open(path, {.readOnly = true, .flushAfterPost = false});
    xbase::Table& v = dmod.Vresults;
    QHash<QString, quint32> here;
    {
        xbase::ScanCursor c = v.scan();
        c.setCurrentTag(QString());
        c.setShowDeleted(false);
        for (c.first(); !c.eof(); c.next())
            here.insert(resultKey(c), c.recNo());
    }
    xbase::WriteBatch batch(v);
    xbase::ScanCursor in = disk.scan();
    in.setCurrentTag(QString());
    for (in.first(); !in.eof(); in.next()) {
        if (in.isDeleted()) {
            ++report.resultsSkipped;
            continue;
        }
        const QString key = resultKey(in);
        const auto found = here.constFind(key);
        // A new key is appended and added to the hash at once, so a second disk row with the same
        // key is matched against the appended row and does not become a duplicate.
        if (found == here.cend()) {
            v.append();
            copyRow(v, in);
            v.post();
            here.insert(key, v.recNo());
            ++report.resultsAppended;
            continue;
        }
        v.go(*found);
        const QString ownTime = v.trimmed(QStringLiteral("time"));
        const QString diskTime = in.trimmed(QStringLiteral("time"));
        // Only a row whose time here is blank takes the disk's row, and then every shared field is
        // copied, not just the time.
        if (ownTime.isEmpty() && !diskTime.isEmpty()) {
            v.edit();
            copyRow(v, in);
            v.post();
            ++report.resultsFilled;
            continue;
        }
        // A differing time is recorded with the value here kept; like an equal or blank disk time,
        // the row is counted as skipped.
        if (!diskTime.isEmpty() && diskTime != ownTime)
            report.differences << QStringLiteral("%1: time %2 here, %3 on the disk (kept %2)")
                                      .arg(dogRun(in), ownTime, diskTime);
        ++report.resultsSkipped;
    }
}

void mergeSct(TDmod& dmod, const QString& path, MergeReport& report)
{
    static const QStringList times{QStringLiteral("time8"),   QStringLiteral("time16"),   QStringLiteral("time8_2"),
                                   QStringLiteral("time16_2"), QStringLiteral("time8_3"), QStringLiteral("time16_3"),
                                   QStringLiteral("e_time8"),  QStringLiteral("e_time16")};
    xbase::Table disk;
    disk.open(path, {.readOnly = true, .flushAfterPost = false});
    xbase::Table& v = dmod.Vsct;
    // The LOOKUP tag must be current before seek; the key joins the four fields' text with no
    // separator and without trimming, unlike resultKey.
    v.setCurrentTag(QStringLiteral("LOOKUP"));
    xbase::WriteBatch batch(v);
    xbase::ScanCursor in = disk.scan();
    in.setCurrentTag(QString());
    for (in.first(); !in.eof(); in.next()) {
        if (in.isDeleted()) {
            ++report.sctSkipped;
            continue;
        }
        const QString key = in.text(QStringLiteral("day_num")) + in.text(QStringLiteral("classname")) +
                            in.text(QStringLiteral("round")) + in.text(QStringLiteral("levels"));
        if (!v.seek(key)) {
            v.append();
            copyRow(v, in);
            v.post();
            ++report.sctAppended;
            continue;
        }
        bool filled = false;
        // Per time field: one the disk lacks, a blank disk value or an equal value is passed over;
        // a blank value here is filled; two different values are only reported.
        for (const QString& t : times) {
            if (!in.hasField(t))
                continue;
            const QString ownValue = v.trimmed(t);
            const QString diskValue = in.trimmed(t);
            if (diskValue.isEmpty() || diskValue == ownValue)
                continue;
            if (ownValue.isEmpty()) {
                v.setText(t, diskValue);
                filled = true;
            } else {
                report.differences << QStringLiteral("Day %1 %2 Round %3 Level %4: %5 is %6 here, %7 on the disk (kept %6)")
                                          .arg(in.trimmed(QStringLiteral("day_num")), in.trimmed(QStringLiteral("classname")),
                                               in.trimmed(QStringLiteral("round")), in.trimmed(QStringLiteral("levels")), t,
                                               ownValue, diskValue);
            }
        }
        // The row is posted only if some time was filled; a row that only has differences counts
        // as skipped.
        if (filled) {
            v.post();
            ++report.sctFilled;
        } else {
            ++report.sctSkipped;
        }
    }
}

} // namespace

QString MergeReport::summary() const
{
    QStringList lines;
    lines << QStringLiteral("Results: %1 rows appended, %2 completed with the disk's time, %3 skipped (already here).")
                 .arg(resultsAppended)
                 .arg(resultsFilled)
                 .arg(resultsSkipped);
    lines << QStringLiteral("SCT Info: %1 rows appended, %2 completed with the disk's times, %3 skipped (already here).")
                 .arg(sctAppended)
                 .arg(sctFilled)
                 .arg(sctSkipped);
    for (const QString& f : missingFiles)
        lines << QStringLiteral("The disk holds no %1: nothing was taken from it.").arg(f);
    if (!differences.isEmpty()) {
        // An empty line separates the counts from the list of differences; all lines are joined
        // with newlines.
        lines << QString() << QStringLiteral("Differences (the values here were kept):");
        lines << differences;
    }
    return lines.join(QLatin1Char('\n'));
}

MergeReport mergeDisk(TDmod& dmod, const QString& folder)
{
    MergeReport report;
    const QString results = resolvePath(folder, kResultsFile);
    // Each file is merged only if the resolved path is a regular file; a disk may give one table
    // without the other.
    if (QFileInfo(results).isFile())
        mergeResults(dmod, results, report);
    else
        report.missingFiles << kResultsFile;
    const QString sct = resolvePath(folder, kSctFile);
    if (QFileInfo(sct).isFile())
        mergeSct(dmod, sct, report);
    else
        report.missingFiles << kSctFile;
    return report;
}

bool sameTrial(const TransInfo& disk, int trialNumber, const QString& firstDateText)
{
    // The number is compared as an integer, so "00042" matches 42; slashes in the trial's first
    // date become dashes before it is compared with the disk's date.
    return disk.showNumber.toInt() == trialNumber &&
           disk.showDate == QString(firstDateText).replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString otherTrialQuestion(const TransInfo& disk, int trialNumber, const QString& firstDateText)
{
    // The ';' separators and the doubled ';;' are kept in the text for the question box.
    return QStringLiteral("This disk holds data for Show # %1 of %2, not for the show being calculated "
                          "(Show # %3 of %4).;;Merge it anyway?")
        .arg(QString::number(disk.showNumber.toInt()), disk.showDate, QString::number(trialNumber),
             QString(firstDateText).replace(QLatin1Char('/'), QLatin1Char('-')));
}

QString noTransInfoText()
{
    return QStringLiteral("This folder holds no transinfo.txt: it was not written by \"Files for HIT Merging\".");
}

QString versionNotice(const QString& own, const QString& disk)
{
    // Equal versions give an empty text, which the caller can read as "no notice".
    if (own == disk)
        return {};
    return QStringLiteral("The Program Versions are not the same!  \r\nYou may need to update the EXE\r\n\r\n"
                          "Your Program Version is  ") +
           own + QStringLiteral("\r\n") + QStringLiteral("The datafiles were created with Version  ") + disk;
}

QString maxIdNotice(const QString& own, const QString& disk)
{
    if (own == disk)
        return {};
    return QStringLiteral("The Member's Max IDs are not the same!  \r\nYou may need to update the AGXSecData\r\n\r\n"
                          "Your Max ID is  ") +
           own + QStringLiteral("\r\n") + QStringLiteral("The datafiles were created with Max ID of  ") + disk;
}

} // namespace transfer
