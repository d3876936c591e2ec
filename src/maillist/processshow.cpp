/*
 * Merges the entries of one show into the Mail table. processShow picks the source, either the
 * open trial's TzDbf1 or a chosen file, and works out its trial number. It asks before
 * reprocessing a number at or below the one stored in the ini. It then runs processEntries under a
 * wait cursor and stores the trial number. processEntries walks the entries in NAME order and
 * seeks each person in Mail by nameKey. A match gets the entry's address and the trial appended to
 * lastshow; a miss becomes a new Mail record.
 */
#include "maillist/processshow.h"

#include "data/dmod.h"
#include "maillist/mailrecords.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/waitcursor.h"
#include "platform/xbase/table.h"

#include <QFileInfo>

namespace maillist {

namespace {

const QString kSection = QStringLiteral("LastShow");
const QString kKey = QStringLiteral("LastShow");

// Uses the untrimmed last and first fields in capitals, so only exact field matches count as the
// same owner.
QString ownerOf(const xbase::RecordView& entry)
{
    return (entry.text("last") + entry.text("first")).toUpper();
}

void copyAddress(const xbase::RecordView& entry, xbase::Table& mail)
{
    // All five fields are overwritten with the entry's trimmed values, blank ones included.
    for (const char* field : {"address", "city", "state", "zip", "email"})
        mail.setText(field, entry.trimmed(field));
}

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so a missing path never matches.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

ProcessCounts processEntries(const xbase::Table& entries, xbase::Table& mail, int trialNumber,
                             const CrunchQuestion& crunch)
{
    ProcessCounts counts;
    // A pending edit or insert is posted before Mail is moved.
    if (mail.state() != xbase::Table::State::Browse)
        mail.post();
    xbase::ScanCursor walk = entries.scan();
    walk.setShowDeleted(false);
    walk.setCurrentTag(QStringLiteral("NAME"));
    xbase::ScanCursor people = mail.scan();
    people.setShowDeleted(false);
    people.setCurrentTag(QStringLiteral("NAME"));

    QString previous;
    bool firstEntry = true;
    for (walk.first(); !walk.eof(); walk.next()) {
        const QString owner = ownerOf(walk);
        // Only the first of consecutive entries with the same owner is processed.
        if (!firstEntry && owner == previous)
            continue;
        firstEntry = false;
        previous = owner;
        const QString first = walk.trimmed("first");
        const QString last = walk.trimmed("last");
        // A nameless entry is skipped but still becomes the previous owner.
        if (first.isEmpty() && last.isEmpty())
            continue;

        // The seek runs on a separate cursor; mail.go then moves Mail itself to the found record
        // to edit it.
        if (people.seek(nameKey(first, last), xbase::SeekMode::Exact)) {
            QString shows = withTrialAdded(people.text("lastshow"), trialNumber);
            // The question is asked only when the list exceeds 20 characters and a callback is
            // given. A declined answer keeps the text, and fitTrialNumbers then cuts it to the
            // field width.
            if (shows.size() > kLastShowCrunchLength && crunch) {
                if (std::optional<QString> edited = crunch(shows))
                    shows = edited->trimmed();
            }
            mail.go(people.recNo());
            mail.edit();
            copyAddress(walk, mail);
            mail.setText("lastshow", fitTrialNumbers(shows));
            mail.post();
            ++counts.updated;
        } else {
            mail.append();
            mail.setText("first", first);
            mail.setText("last", last);
            copyAddress(walk, mail);
            // A new person's lastshow starts as the trial number alone.
            mail.setText("lastshow", QString::number(trialNumber));
            mail.post();
            ++counts.added;
        }
    }
    return counts;
}

int trialNumberOfFile(const xbase::Table& entries)
{
    xbase::ScanCursor c = entries.scan();
    c.setCurrentTag(QString());
    // A positive show_num on the first record wins; otherwise the number is taken from the file
    // path.
    if (c.first() && c.hasField(QStringLiteral("show_num"))) {
        const qint64 n = c.toInt("show_num");
        if (n > 0)
            return int(n);
    }
    return data::TrialNumberFromEntriesFile(entries.path());
}

QString lastShowProcessed(const GenDefs& defs)
{
    // A missing setting reads as "0".
    return defs.ini().readString(kSection, kKey, QStringLiteral("0"));
}

void setLastShowProcessed(GenDefs& defs, int trialNumber)
{
    defs.ini().writeString(kSection, kKey, QString::number(trialNumber));
}

QString lastShowProcessedText(const GenDefs& defs)
{
    const QString text = lastShowProcessed(defs).trimmed();
    return text.compare(QLatin1String("Unknown"), Qt::CaseInsensitive) == 0 ? QStringLiteral("??") : text;
}

bool processShow(TDmod& dmod, GenDefs& defs)
{
    Dialogs& dialogs = Dialogs::current();
    dmod.OpenMail();

    // The main window's entries table is only read, never moved: a chosen file gets a table
    // object of the command's own, closed when the command ends.
    xbase::Table chosen;
    const xbase::Table* entries = nullptr;
    // The current show is offered only when both the trial and its entries table are open.
    const bool trialOpen = dmod.Trial().isOpen() && dmod.TzDbf1.isOpen();
    if (trialOpen) {
        MessageRequest ask;
        ask.icon = MessageIcon::Question;
        ask.text = QStringLiteral("Process the current show?");
        ask.buttons = {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")};
        // Escape maps to the third button, Cancel, and any answer other than Yes or No ends the
        // command.
        ask.escapeButton = 2;
        const QString answer = dialogs.message(ask);
        if (answer == QLatin1String("Yes"))
            entries = &dmod.TzDbf1;
        else if (answer != QLatin1String("No"))
            return false;
    }
    if (!entries) {
        FileRequest request;
        request.title = QStringLiteral("Speciaty Show  Databases");
        request.filter = QStringLiteral("Show Databases  (*.dbf)|*.dbf");
        request.defaultExtension = QStringLiteral("dbf");
        request.initialFolder = dmod.folders().shows();
        const std::optional<QString> path = dialogs.openFile(request);
        if (!path)
            return false;
        // Choosing the file already open as TzDbf1 reuses that table instead of opening it again.
        if (trialOpen && sameFile(*path, dmod.TzDbf1.path())) {
            entries = &dmod.TzDbf1;   // locked by the main window: read it there
        } else {
            dmod.OpenEntriesFile(chosen, *path);
            entries = &chosen;
        }
    }

    // The open trial's number is used for its own table; any other file is inspected for one.
    const int trial = (entries == &dmod.TzDbf1) ? dmod.Trial().number() : trialNumberOfFile(*entries);
    if (trial <= 0) {
        dialogs.warning(QStringLiteral("Cannot tell which trial this file belongs to"));
        return false;
    }
    // A non-numeric stored value converts to 0 and never counts as processed. With "12" stored,
    // trial 12 asks first.
    if (lastShowProcessed(defs).trimmed().toInt() >= trial) {
        const QString answer = dialogs.message(
            QStringLiteral("That show has already been processed.;; Do you really want to process it again?"),
            MessageIcon::Question, {QStringLiteral("Yes"), QStringLiteral("No")});
        if (answer != QLatin1String("Yes"))
            return false;
    }

    {
        // The wait cursor is scoped to the merge, so it is gone before the closing message.
        WaitCursor wait;
        processEntries(*entries, dmod.Mail, trial, [&](const QString& offered) {
            return dialogs.input(QStringLiteral("Too Much Data for this record"), QStringLiteral("Crunch Last Show Field"),
                                 offered);
        });
    }
    // Stored after the merge, so running this trial again will ask first.
    setLastShowProcessed(defs, trial);
    if (chosen.isOpen())
        chosen.close();
    dialogs.information(QStringLiteral("All Done!"));
    return true;
}

} // namespace maillist
