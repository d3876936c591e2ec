#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class TDmod;

// Bringing a trial over from an installation of the previous version (3.5): its row of the
// old show-dates table, its entries file, its four set-up tables, and the old own-member
// copy and mailing list added to the current ones. The old installation is only read.
// Nothing here shows anything: questions come in as callbacks, what is to be said goes
// back in the results.
namespace transfer {

// Where the previous version is looked for first: "Velmora 3.5" in the home folder.
QString defaultOldInstallation();
// An old installation is a folder holding shows/ (any letter case).
bool isOldInstallation(const QString& folder);
// Its shows/ folder as found on the disk (with a trailing "/").
QString oldShowsFolder(const QString& folder);

enum class TakenAnswer { Abort, NewNumber };
// Asked when the old trial number is already in ShowDates; text is the question.
using TakenQuestion = std::function<TakenAnswer(const QString& text)>;

// A chosen old trial, settled before anything is written.
struct OldShowChoice
{
    QString oldFolder;  // the old installation
    QString oldEntries; // its entries file, full path
    QString fileName;   // the entries file's name
    int oldNumber = 0;
    int newNumber = 0;
    QString showDate;         // first date of the old ShowDates row, MM/DD/YYYY
    QStringList oldRowFields; // field names of the old ShowDates row, stored order
    QList<QByteArray> oldRow; // and their stored bytes

    bool renumbered() const { return newNumber != oldNumber; }
};

struct ChoiceOutcome
{
    enum class Status { Chosen, Aborted, Refused } status = Status::Refused;
    QString refusal;    // Refused: the message to show
    QString numberText; // "Show #  7  will be converted", or the renumbered form
    OldShowChoice choice;
};

inline constexpr char kVersion35Missing[] =
    " is not in the Version 3.5 Show Dates file - cannot convert";

// Reads what the chosen old entries file needs: its format, its trial number, its old
// ShowDates row, and the number it gets here (asking when the old one is taken).
ChoiceOutcome chooseOldShow(TDmod& dmod, const QString& oldFolder, const QString& entriesPath,
                            const TakenQuestion& ask);

// The lines of the window's list, in its order.
enum class ImportItem {
    ShowDates,
    ShowFile,
    ShowJudges,
    RunningOrder,
    JumpHeights,
    LevelGroups,
    MyMembers,
    MailDb
};

struct ImportReport
{
    QString error;                         // the import stopped and what it made was removed
    QStringList notices;                   // old files that were not there
    std::map<ImportItem, QString> results; // the text beside each line of the list
    QString entriesPath;                   // the new entries file
    int entries = 0;
    int membersAdded = 0, membersSkipped = 0;
    int mailAdded = 0, mailSkipped = 0;

    bool ok() const { return error.isEmpty(); }
};

// Imports the chosen trial. Refuses (writing nothing) when the trial number has been taken
// meanwhile or any file the trial would get exists already. A failure half-way removes the
// trial's new files and puts ShowDates, the own members and the mailing list back as they
// were. The open trial is not touched; LastOpenedShow names the new file on success only.
// progress receives the "Processing ..." lines; checkpoint is called after each step with
// its name (tests stop the import there).
ImportReport importOldShow(TDmod& dmod, const OldShowChoice& choice,
                           const std::function<void(const QString&)>& progress = {},
                           const std::function<void(const char* step)>& checkpoint = {});

// "Unable to find the [" + path + "] in the specified folder.  No Records Imported."
QString unableToFindText(const QString& path);

} // namespace transfer
