/*
 * Puts the open trial's results and course-time tables in a folder so another computer can merge
 * them. writeHitDisk makes the folder and removes the old transinfo file. It then closes the two
 * tables, copies each with a verified copy and writes transinfo last. Every problem goes into a
 * HitDiskReport, and closingText turns that report into the final message.
 */
#include "transfer/hitdisk.h"

#include "data/dmod.h"
#include "platform/system/errors.h"
#include "platform/system/textfile.h"
#include "platform/system/version.h"
#include "transfer/transinfo.h"

#include <QDir>
#include <QFileInfo>

namespace transfer {

namespace {

// progress may be empty; then the text is dropped.
void tell(const std::function<void(const QString&)>& progress, const QString& text)
{
    if (progress)
        progress(text);
}

} // namespace

QString HitDiskReport::closingText() const
{
    // A set error outranks every other result, whatever was copied.
    if (!error.isEmpty())
        return error;
    if (missing.isEmpty() && notCopied.isEmpty())
        return QStringLiteral("All Done!");
    QStringList lines{QStringLiteral("Done, but the disk is not complete:")};
    for (const QString& name : missing)
        lines << QStringLiteral("%1 is not on the disk: this computer has none for this show.").arg(name);
    for (const QString& name : notCopied)
        lines << QStringLiteral("%1 is not on the disk: it could not be copied.").arg(name);
    // The missing names come before those that could not be copied, each on its own ';'-separated
    // piece after the heading.
    return lines.join(QLatin1Char(';'));
}

HitDiskReport writeHitDisk(TDmod& dmod, const QString& folder, const std::function<void(const QString&)>& progress,
                           const CopyHook& hook)
{
    HitDiskReport report;
    if (!QDir().mkpath(folder)) {
        report.error = QStringLiteral("Cannot create Special Data Folder ") + folder;
        return report;
    }
    const QDir dir(folder);
    const QString infoPath = dir.filePath(kTransInfoFile);
    // If the old transinfo cannot be removed the folder is taken as unwritable, and nothing is
    // copied.
    if (!removeFile(infoPath)) {
        report.error = QStringLiteral("Unable to write to ") + infoPath;
        return report;
    }

    const QString trial = dmod.Trial().numberText();
    // Both tables are closed before their files are read for the copy.
    dmod.Results.close();
    dmod.SCTInfo.close();
    const struct
    {
        QString source, name;
    } files[] = {{dmod.TablePath(data::TableId::Results, trial), QStringLiteral("results.dbf")},
                 {dmod.TablePath(data::TableId::SCTInfo, trial), QStringLiteral("sctinfo.dbf")}};
    for (const auto& file : files) {
        const QString target = dir.filePath(file.name);
        // With no source here, any file of that name already in the folder is removed, so an older
        // computer's copy is not merged as this one's.
        if (!QFileInfo(file.source).isFile()) {
            removeFile(target);
            report.missing << file.name;
            continue;
        }
        tell(progress, QStringLiteral("Copying file....   ") + file.name);
        QString why;
        // A failed copy removes whatever reached the target, records the reason and the name, and
        // the loop goes on to the next file.
        if (!verifiedCopy(file.source, target, &why, hook)) {
            removeFile(target);
            report.failures << QStringLiteral("Could not copy file;") + why;
            report.notCopied << file.name;
        }
    }

    tell(progress, QStringLiteral("Creating Special Tranfer Log File"));
    // A failure to write transinfo sets error even when both copies succeeded, so the disk is
    // reported as not written.
    try {
        writeTextFile(infoPath, transInfoText(dmod.Trial().number(), dmod.Trial().firstDateText(), kProgramVersion,
                                              dmod.MaxMemberID));
    } catch (const AppError& e) {
        report.error = e.message();
    }
    return report;
}

} // namespace transfer
