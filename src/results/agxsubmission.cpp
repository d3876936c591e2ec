/*
 * Collects what goes back to AGX after a trial and writes the texts for it. submissionFiles closes
 * the tables and records the paths, base names and which files exist. The disk functions clean and
 * check the typed destination names and build the copy list. The mail functions build the sender,
 * subject, body and attachment list from the settings and those files.
 */
#include "results/agxsubmission.h"

#include "data/dmod.h"
#include "platform/system/gendefs.h"

#include <QDir>
#include <QFileInfo>

namespace results {

namespace {

const QString kUnknown = QStringLiteral("Unknown");

// Only trailing whitespace is removed; leading blanks are kept.
QString trimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

bool unusableName(const QString& name)
{
    if (name.contains(QLatin1String("..")))
        return true;
    for (QChar c : name)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return true;
    return false;
}

// Text that is blank, or is "unknown" in any letter case, counts as missing. Surrounding
// whitespace is ignored.
bool missing(const QString& text)
{
    return text.trimmed().isEmpty() || text.trimmed().compare(kUnknown, Qt::CaseInsensitive) == 0;
}

} // namespace

SubmissionFiles submissionFiles(TDmod& dmod)
{
    // The trial number is read before the tables are closed.
    const QString trial = dmod.Trial().numberText();
    dmod.Results.close();
    dmod.SCTInfo.close();
    SubmissionFiles f;
    f.resultsName = dmod.ResultsFileName(trial);
    f.sctName = dmod.SCTInfoFileName(trial);
    f.resultsPath = dmod.TablePath(data::TableId::Results, trial);
    f.sctPath = dmod.TablePath(data::TableId::SCTInfo, trial);
    // These flags come from the files on disk, not from the tables.
    f.resultsExist = QFileInfo(f.resultsPath).isFile();
    f.sctExist = QFileInfo(f.sctPath).isFile();
    dmod.Updates.close();
    f.updatesPath = dmod.TablePath(data::TableId::Updates);
    // Updates is opened only to count its records and is closed again. When there is no file,
    // hasUpdates stays false.
    if (QFileInfo(f.updatesPath).isFile()) {
        dmod.OpenUpdates();
        f.hasUpdates = dmod.Updates.recordCount() > 0;
        dmod.Updates.close();
    }
    return f;
}

ShowDays showDays(TDmod& dmod)
{
    dmod.OpenShowDates();
    xbase::ScanCursor dates = dmod.ShowDates.scan();
    dates.setCurrentTag(QStringLiteral("SHOWNUM"));
    dates.setShowDeleted(false);
    // When no ShowDates row is found, the result has an invalid date and 0 days.
    if (!dates.seek(dmod.Trial().showDatesKey()))
        return {};
    return {dates.toDate("show_date"), int(dates.toInt("num_days"))};
}

QString destinationName(const QString& typed)
{
    QString name = trimmedRight(typed);
    // ".dbf" is dropped once and trailing blanks are trimmed again. For example, "Results .DBF "
    // becomes "Results .DBF", then "Results ", then "Results".
    if (name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        name = trimmedRight(name.chopped(4));
    return name;
}

QString destinationNamesRefusal(const QStringList& captions, const QStringList& names)
{
    // Empty and unusable names are looked for first, in order, so the first bad name is reported
    // before any duplicate.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].trimmed().isEmpty())
            return QStringLiteral("The %1 is empty.;Type a name for the file.").arg(captions[i]);
        if (unusableName(names[i]))
            return QStringLiteral("The %1 \"%2\" cannot be used as a file name.;"
                                  "Leave out \\ / : * ? \" < > | and \"..\".")
                .arg(captions[i], names[i]);
    }
    // Names are compared pair by pair without regard to letter case. For example, "RES" and "res"
    // are refused, naming captions i and j.
    for (qsizetype i = 0; i < names.size(); ++i)
        for (qsizetype j = i + 1; j < names.size(); ++j)
            if (names[i].compare(names[j], Qt::CaseInsensitive) == 0)
                return QStringLiteral("The %1 and the %2 are the same.;Every file needs a name of its own.")
                    .arg(captions[i], captions[j]);
    return {};
}

QList<DiskCopy> diskCopies(const SubmissionFiles& files, const QString& folder, const QStringList& typedNames)
{
    const QDir dir(folder);
    // A missing typed name gives just ".dbf" in the folder. transferToDisk refuses such a name
    // before copying.
    const auto target = [&](int i) { return dir.filePath(destinationName(typedNames.value(i)) + QStringLiteral(".dbf")); };
    // Results and SCT Info are always listed, whether their files exist or not.
    QList<DiskCopy> copies{{QStringLiteral("Results"), files.resultsPath, target(0)},
                           {QStringLiteral("SCT Info"), files.sctPath, target(1)}};
    if (files.hasUpdates)
        copies.append({QStringLiteral("Updates"), files.updatesPath, target(2)});
    return copies;
}

MailSender mailSender(const GenDefs& defs)
{
    const GenDefs::Secretary secretary = defs.secretaryLine();
    // The club name loses only its trailing blanks, and the results address is trimmed at both
    // ends. The secretary fields are used as secretaryLine gives them.
    return {trimmedRight(defs.clubName()), secretary.name, secretary.email, defs.agxResultsEmail().trimmed()};
}

bool missingMailInformation(const MailSender& sender)
{
    // Only the two addresses are checked. The club and secretary names are not.
    return missing(sender.secretaryEmail) || missing(sender.resultsEmail);
}

QString mailSubject(const MailSender& sender)
{
    return QStringLiteral("Results for ") + sender.clubName;
}

QString mailBody(const MailSender& sender, const ShowDays& days, const SubmissionFiles& files)
{
    const QString format = QStringLiteral("MM/dd/yyyy");
    QStringList lines{QStringLiteral("Show Results from ") + sender.clubName};
    // With more than one day, the range ends at first + days - 1: 3 days end two days after the
    // first. With 0 or 1 day a single date is shown, and an unknown date prints as empty.
    if (days.days > 1)
        lines << QStringLiteral("Show Dates: ") + days.first.toString(format) + QStringLiteral(" to ")
                + days.first.addDays(days.days - 1).toString(format);
    else
        lines << QStringLiteral("Show Date: ") + days.first.toString(format);
    lines << QStringLiteral("Secretary: ") + sender.secretaryName << QString() << QStringLiteral("Files Attached are:");
    lines << (files.resultsExist ? QStringLiteral("   Results:   ") + files.resultsName + QStringLiteral(".dbf")
                                 : QStringLiteral("   Results:    NONE"));
    lines << (files.sctExist ? QStringLiteral("   SCT Info:  ") + files.sctName + QStringLiteral(".dbf")
                             : QStringLiteral("   SCT Info:   NONE"));
    // Updates is always named Updates.dbf in the body, whatever its path.
    lines << (files.hasUpdates ? QStringLiteral("   Updates:   Updates.dbf") : QStringLiteral("   Updates:    NONE"));
    return lines.join(QStringLiteral("\r\n"));
}

// The order is always results, course times, updates, with each file left out when it is absent.
QStringList mailAttachments(const SubmissionFiles& files)
{
    QStringList paths;
    if (files.resultsExist)
        paths << files.resultsPath;
    if (files.sctExist)
        paths << files.sctPath;
    if (files.hasUpdates)
        paths << files.updatesPath;
    return paths;
}

} // namespace results
