/*
 * Finds a trial folder's results and course-time tables by parsing their file names, and moves
 * them from one club ID to another. clubFilesIn parses the names, and trialsWithClubFiles runs it
 * over every catNNNNN folder under catdata for one ID. renameClubFiles copies each file to its new
 * name, rewrites club_code in the copy, and deletes the originals only after every copy succeeded.
 * The two offer functions close the data module's open Results and SCTInfo tables, build a
 * question from the files found, ask through the ClubRenameAsk callbacks and report per-trial
 * failures through warn. Club IDs and kinds are compared without letter case throughout.
 */
#include "data/clubfiles.h"

#include "data/dmod.h"
#include "platform/system/fileops.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace data {

namespace {

// <MMDDYYYY><kind><club ID>.dbf; the ID has no blanks but may be any other text.
const QRegularExpression& fileNamePattern()
{
    // Built once on first call and then reused. Group 1 is the eight-digit date, group 2 the kind
    // in any case, group 3 the ID, which may be empty; "01152025resultsABC.DBF" gives "01152025",
    // "results" and "ABC".
    static const QRegularExpression pattern(QStringLiteral("^(\\d{8})(Results|SCTInfo)(.*)\\.dbf$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool sameId(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString canonicalKind(const QString& kind)
{
    // Maps the matched spelling, such as "RESULTS", to the constant, so later comparisons and new
    // file names use one spelling; anything that is not Results is SCTInfo, the pattern's only
    // other choice.
    return sameId(kind, kResultsKind) ? kResultsKind : kSctKind;
}

// The trial folders (catNNNNN) under catdata, by name.
QFileInfoList trialFolders(const QString& catdata)
{
    QFileInfoList folders;
    // Exactly five digits: "cat123" and "cat000123" are skipped. Matching ignores case, so
    // "CAT00012" is kept.
    const QRegularExpression name(QStringLiteral("^cat(\\d{5})$"), QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& info : QDir(catdata).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (name.match(info.fileName()).hasMatch())
            folders.push_back(info);
    return folders;
}

bool existsIgnoringCase(const QString& folder, const QString& fileName)
{
    // Compares against every file name in the folder without case, so a file that differs from the
    // target only in letter case also blocks the rename.
    for (const QString& entry : QDir(folder).entryList(QDir::Files))
        if (sameId(entry, fileName))
            return true;
    return false;
}

// Sets club_code to clubId in every row, deleted rows included through setShowDeleted, so a row
// undeleted later also carries the new ID. A table without that field is only opened and closed. A
// row that cannot be posted throws xbase::Error naming the path.
void rewriteClubCode(const QString& path, const QString& clubId)
{
    xbase::Table table;
    table.open(path);
    if (table.hasField(QStringLiteral("club_code"))) {
        table.setShowDeleted(true);
        for (bool more = table.first(); more && !table.eof(); more = table.next()) {
            table.setText(QStringLiteral("club_code"), clubId);
            if (!table.post())
                throw xbase::Error(path + QStringLiteral(": a row could not be written"));
        }
    }
    table.close();
}

} // namespace

QList<ClubFile> clubFilesIn(const QString& trialFolder)
{
    QList<ClubFile> files;
    // Names that do not match are ignored; captured(3) keeps the ID's letter case as it stands in
    // the file name.
    for (const QFileInfo& info : QDir(trialFolder).entryInfoList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = fileNamePattern().match(info.fileName());
        if (match.hasMatch())
            files.push_back({info.filePath(), canonicalKind(match.captured(2)), match.captured(3)});
    }
    return files;
}

QList<TrialClubFiles> trialsWithClubFiles(const QString& catdata, const QString& clubId)
{
    QList<TrialClubFiles> trials;
    for (const QFileInfo& folder : trialFolders(catdata)) {
        // mid(3) drops the "cat" prefix, so folder "cat00012" gives trial "00012"; files starts
        // empty.
        TrialClubFiles trial{folder.filePath(), folder.fileName().mid(3), {}};
        for (const ClubFile& file : clubFilesIn(folder.filePath()))
            if (sameId(file.clubId, clubId))
                trial.files << QFileInfo(file.path).fileName();
        if (!trial.files.isEmpty())
            trials.push_back(trial);
    }
    return trials;
}

// Two passes: first every move is planned and the call refuses before touching any file if a
// target name exists; then the files are copied. The target keeps the date prefix and uses the
// canonical kind: "01152025ResultsOLD.dbf" with newId "NEW" becomes "01152025ResultsNEW.dbf".
QString renameClubFiles(const QString& trialFolder, const QString& oldId, const QString& newId)
{
    struct Move
    {
        QString from, to;
    };
    QList<Move> moves;
    for (const ClubFile& file : clubFilesIn(trialFolder)) {
        if (!sameId(file.clubId, oldId))
            continue;
        const QString name = QFileInfo(file.path).fileName();
        const QString target = name.left(8) + file.kind + newId + QStringLiteral(".dbf");
        // Returning here is harmless, since no file has been copied yet.
        if (existsIgnoringCase(trialFolder, target))
            return target + QStringLiteral(" exists already");
        moves.push_back({file.path, QDir(trialFolder).filePath(target)});
    }

    // Copies first, rewritten; the old files go only when every copy is complete.
    QStringList made;
    // Removes only the copies this call made, so when any copy or rewrite fails the original files
    // are still in place.
    auto undo = [&made] {
        for (const QString& path : made)
            removeFile(path);
    };
    for (const Move& move : moves) {
        QString error;
        if (!copyFile(move.from, move.to, false, &error)) {
            undo();
            return error;
        }
        // Recorded before the rewrite, so a failed rewrite also removes this copy.
        made << move.to;
        try {
            rewriteClubCode(move.to, newId);
        } catch (const xbase::Error& e) {
            undo();
            return e.message();
        }
    }
    for (const Move& move : moves)
        removeFile(move.from);
    return {};
}

// Returns empty as soon as any file of the kind is under currentId, and also when no other file or
// more than one exists. others counts files, not IDs, so two dates under the same other ID also
// give empty. Files under "A" and "B" with current "C" give empty; only "A" gives "A".
QString strayClubId(const QString& trialFolder, const QString& kind, const QString& currentId)
{
    QStringList others;
    for (const ClubFile& file : clubFilesIn(trialFolder)) {
        if (!sameId(file.kind, kind))
            continue;
        if (sameId(file.clubId, currentId))
            return {};
        others << file.clubId;
    }
    return others.size() == 1 ? others.front() : QString();
}

// ---------------------------------------------------------------------------

namespace {

void closeTrialFiles(TDmod& dmod)
{
    // Open under the old names: closed, so nothing is written to a file being renamed.
    if (dmod.SCTInfo.isOpen())
        dmod.SCTInfo.close();
    if (dmod.Results.isOpen())
        dmod.Results.close();
}

} // namespace

void offerClubRenameAfterChange(TDmod& dmod, const QString& oldId, const QString& newId, const ClubRenameAsk& ui)
{
    // Spaces are removed from both IDs first, because the IDs in file names have no blanks; "AB C"
    // to "ABC" then counts as no change.
    QString from = oldId;
    QString to = newId;
    from.remove(QLatin1Char(' '));
    to.remove(QLatin1Char(' '));
    // The files are closed and the kept ID is dropped even when nothing gets renamed, so the next
    // open looks for files under the new ID.
    closeTrialFiles(dmod);
    dmod.ForgetClubID();
    // An empty new ID leaves nothing to rename to.
    if (sameId(from, to) || to.isEmpty())
        return;
    const QList<TrialClubFiles> trials = trialsWithClubFiles(dmod.folders().catdata(), from);
    if (trials.isEmpty())
        return;

    QString text = QStringLiteral("The Club ID has changed from %1 to %2.;;"
                                  "These Shows have Results or Course Times filed under %1:;")
                       .arg(from, to);
    for (const TrialClubFiles& trial : trials)
        text += QStringLiteral("  Show %1: %2;").arg(trial.trial.toInt()).arg(trial.files.join(QStringLiteral(", ")));
    text += QStringLiteral(";Rename them to the new Club ID?");
    if (!ui.ask(text))
        return;

    // Each trial is renamed on its own: a refusal in one leaves that trial unchanged while the
    // others still go ahead.
    QStringList problems;
    for (const TrialClubFiles& trial : trials) {
        const QString why = renameClubFiles(trial.folder, from, to);
        if (!why.isEmpty())
            problems << QStringLiteral("  Show %1: %2").arg(trial.trial.toInt()).arg(why);
    }
    if (!problems.isEmpty())
        ui.warn(QStringLiteral("These Shows were left under the Club ID %1 and need attention:;")
                                       .arg(from)
                                   + problems.join(QLatin1Char(';')));
}

void offerStrayClubRename(TDmod& dmod, const QString& trial, const QString& kind, const ClubRenameAsk& ui)
{
    // Used when no folder matches; the loop replaces it with the spelling found on disk, such as
    // "CAT00012", so the files inside can be listed.
    const QString folder = dmod.folders().catdata() + QStringLiteral("/cat") + trial;
    QString resolved = folder;
    for (const QFileInfo& info : trialFolders(dmod.folders().catdata()))
        if (sameId(info.fileName(), QStringLiteral("cat") + trial))
            resolved = info.filePath();
    const QString current = dmod.ClubID();
    const QString other = strayClubId(resolved, kind, current);
    if (other.isEmpty())
        return;
    const QString what = sameId(kind, kResultsKind) ? QStringLiteral("Results") : QStringLiteral("Course Times");
    const QString text = QStringLiteral("The %1 of Show %2 are filed under the Club ID %3, not under the current "
                                        "Club ID %4.;;Rename them to %4?")
                             .arg(what)
                             .arg(trial.toInt())
                             .arg(other, current);
    if (!ui.ask(text))
        return;
    // Closed only after a Yes, so a No leaves the open tables as they were.
    closeTrialFiles(dmod);
    const QString why = renameClubFiles(resolved, other, current);
    if (!why.isEmpty())
        ui.warn(QStringLiteral("Show %1 was left under the Club ID %2 and needs attention:;")
                                       .arg(trial.toInt())
                                       .arg(other)
                                   + why);
}

} // namespace data
