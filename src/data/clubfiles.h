#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDmod;

// The results and course-time files of a trial carry the club ID in their names
// (<MMDDYYYY>Results<ID>.dbf, <MMDDYYYY>SCTInfo<ID>.dbf). When the club ID changes they
// must follow it, or the trial's results and times seem to vanish.
namespace data {

inline const QString kResultsKind = QStringLiteral("Results");
inline const QString kSctKind = QStringLiteral("SCTInfo");

struct ClubFile
{
    QString path;
    QString kind;     // kResultsKind or kSctKind
    QString clubId;   // as it stands in the file name
};

// Results and course-time files of one trial folder, whatever their club ID.
QList<ClubFile> clubFilesIn(const QString& trialFolder);

struct TrialClubFiles
{
    QString folder;       // the trial folder (catdata/catNNNNN)
    QString trial;        // "NNNNN"
    QStringList files;    // file names under the club ID asked for
};
// Trial folders under catdata holding results or course-time files under clubId (letter
// case ignored), in folder order.
QList<TrialClubFiles> trialsWithClubFiles(const QString& catdata, const QString& clubId);

// Renames the trial folder's results and course-time files from oldId to newId, rewriting
// club_code in their rows where the table has one. All or nothing: when a file under the
// new ID exists already, or a copy or rewrite fails, nothing changes. Returns why it was
// refused, empty on success.
QString renameClubFiles(const QString& trialFolder, const QString& oldId, const QString& newId);

// The other club ID of a trial's files of kind, when none exists under currentId and
// exactly one file of that kind exists under another ID; empty otherwise.
QString strayClubId(const QString& trialFolder, const QString& kind, const QString& currentId);

// --- The questions, shared by the defaults window and the windows that open the files.
// The window asks (true for Yes) and warns through its own dialogs.
struct ClubRenameAsk
{
    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& warning)> warn;
};

// After the club ID was saved as newId (it was oldId): lists the trials with files under
// oldId and offers to rename them; says which trials need attention. The data module
// forgets the ID it kept, so the files under the new ID are the ones opened from now on.
void offerClubRenameAfterChange(TDmod& dmod, const QString& oldId, const QString& newId, const ClubRenameAsk& ui);

// Before a trial's files of kind are opened: when none exists under the current ID but
// exactly one does under another, offers to rename them to the current ID.
void offerStrayClubRename(TDmod& dmod, const QString& trial, const QString& kind, const ClubRenameAsk& ui);

} // namespace data
