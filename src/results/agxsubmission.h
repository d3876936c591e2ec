#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class GenDefs;
class TDmod;

// What goes back to AGX after a trial, on a disk or by mail: the trial's results file,
// its course-times file and, when it holds rows, the Updates file. The rules here need
// no window; TToAGXform and TEmailToAGXForm show them.
namespace results {

struct SubmissionFiles
{
    QString resultsPath;    // full paths
    QString sctPath;
    QString updatesPath;
    QString resultsName;    // base names, the disk window's proposals
    QString sctName;
    bool resultsExist = false;
    bool sctExist = false;
    bool hasUpdates = false;   // Updates holds at least one record
};

// The open trial's files. Results, SCTInfo and Updates are closed first and left closed,
// so that what is copied or attached is the whole file on disk.
SubmissionFiles submissionFiles(TDmod& dmod);

// The first date and number of days of the open trial (ShowDates); days 0 when unknown.
struct ShowDays
{
    QDate first;
    int days = 0;
};
ShowDays showDays(TDmod& dmod);

// ---- the disk

// A destination name as typed: trailing blanks gone, a typed ".dbf" (any case) dropped.
QString destinationName(const QString& typed);

// The refusal for the names the copies would take (captions and names by position,
// names already cleaned), or "" when they can be used: empty names, \ / : * ? " < > |,
// control characters, "..", and two names equal but for letter case are refused.
QString destinationNamesRefusal(const QStringList& captions, const QStringList& names);

struct DiskCopy
{
    QString item;     // "Results", "SCT Info", "Updates" (the progress text)
    QString source;
    QString target;
};

// The copies for the folder and the three typed names (updates only when it has rows).
QList<DiskCopy> diskCopies(const SubmissionFiles& files, const QString& folder, const QStringList& typedNames);

// ---- the mail

struct MailSender
{
    QString clubName;
    QString secretaryName;
    QString secretaryEmail;
    QString resultsEmail;   // AGX's results address
};
// From the settings file, each "Unknown" when missing, trailing blanks removed.
MailSender mailSender(const GenDefs& defs);

// A secretary e-mail or AGX results address that is empty or "Unknown" in any letter case.
bool missingMailInformation(const MailSender& sender);
inline const QString kMissingMailInformation =
    QStringLiteral("You need to fill-in your information under Task\\Defaults before you can send");

QString mailSubject(const MailSender& sender);
// The message text, lines separated by CR LF.
QString mailBody(const MailSender& sender, const ShowDays& days, const SubmissionFiles& files);
// Results, course times, updates: each only when it is there.
QStringList mailAttachments(const SubmissionFiles& files);

} // namespace results
