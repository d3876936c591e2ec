/*
 * Brings one trial from an old installation into the current data in two stages. chooseOldShow
 * checks the picked entries file and captures its row from the old show-dates table. If that
 * number is already in use, it asks the caller through a callback and then picks the next free
 * number. importOldShow refuses when the number or any target file is taken. Otherwise it copies
 * and rescrambles the entries, copies the per-trial tables, adds the show-dates row, and appends
 * member and mailing rows whose keys are new. An Undo records every snapshot, file and folder it
 * makes, and any exception rolls all of them back.
 */
#include "transfer/oldshowimport.h"

#include "data/dmod.h"
#include "data/scramble.h"
#include "data/trials.h"
#include "platform/system/errors.h"
#include "platform/system/fileops.h"
#include "platform/system/gendefs.h"
#include "platform/system/pathresolver.h"
#include "platform/system/safefile.h"
#include "platform/xbase/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

namespace transfer {

namespace {

using data::TableId;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString withSlash(QString folder)
{
    // The slash is added only when missing, so "a" and "a/" both give "a/" and joined paths never
    // get a doubled slash.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A file of the old installation, found whatever its letter case; empty when it is not there.
QString oldFile(const QString& folder, const QString& relative)
{
    return pathExists(withSlash(folder), relative) ? resolvePath(withSlash(folder), relative)
                                                   : QString();
}

// catdata/cat00007/ of old trial 7, relative to the old installation.
QString oldTrialFolder(const OldShowChoice& choice)
{
    return QStringLiteral("catdata/cat") + data::TrialNumberText(choice.oldNumber)
         + QLatin1Char('/');
}

// The same text serves as chooseOldShow's question and as importOldShow's error, so both read
// alike.
QString takenText(int number)
{
    return QStringLiteral("The Show # ") + QString::number(number)
         + QStringLiteral(";currently exists in your Show Dates Database")
         + QStringLiteral(";cannot convert using that number!");
}

bool inShowDates(TDmod& dmod, int number)
{
    // Reopened and searched through its SHOWNUM tag on each call, so the answer reflects the table
    // as it is now: true when a row with that number is found.
    dmod.OpenShowDates();
    xbase::ScanCursor dates = dmod.ShowDates.scan();
    dates.setCurrentTag(QStringLiteral("SHOWNUM"));
    return dates.seek(data::ShowDatesKey(number));
}

// The per-trial tables, in the order they are brought over.
struct TrialTable
{
    ImportItem item;
    TableId id;
    const char* oldName;
    const char* processing;
};
// This order sets the order of copying, progress messages and checkpoints, and also which target
// paths importOldShow checks before writing anything.
constexpr TrialTable kTrialTables[] = {
    {ImportItem::LevelGroups, TableId::LevGroup, "LevGroup.dbf",
     "Processing Level Groups (LevGroup.dbf)"},
    {ImportItem::RunningOrder, TableId::RunOrder, "RunOrder.dbf",
     "Processing Running Order (RunOrder.dbf)"},
    {ImportItem::JumpHeights, TableId::JumpHts, "Heights.dbf",
     "Processing Jump Heights (Heights.dbf)"},
    {ImportItem::ShowJudges, TableId::ShwJudges, "ShwJudge.dbf",
     "Processing Show Judges (ShwJudge.dbf)"},
};

// What an import has made so far, so that a failure can take all of it back.
class Undo
{
public:
    explicit Undo(TDmod& dmod) : m_dmod(dmod) {}

    void madeFile(const QString& path) { m_files << path; }
    void madeFolder(const QString& path) { m_folders << path; }

    // The installation table's file as it is now, to be put back after a failure.
    void keep(xbase::Table& table, TableId id)
    {
        // The whole file is held in memory together with whether it existed and was open. rollBack
        // can then rewrite those bytes, or delete a file that did not exist. A file that exists
        // but cannot be read stops the import before anything is written.
        Kept kept{&table, id, m_dmod.TablePath(id), {}, false, table.isOpen()};
        QFile file(kept.path);
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly))
                throw AppError(QStringLiteral("Cannot read ") + native(kept.path));
            kept.bytes = file.readAll();
            kept.existed = true;
        }
        m_kept.push_back(std::move(kept));
    }

    // Best effort: every part is tried; what could not be put back is named.
    QStringList rollBack()
    {
        QStringList left;
        for (Kept& kept : m_kept) {
            try {
                // Closing comes first so the file can be replaced. A failing close is ignored so
                // the remaining kept tables are still restored.
                kept.table->close();
            } catch (...) {
            }
            const bool back =
                kept.existed ? replaceFileContents(kept.path, kept.bytes) : removeFile(kept.path);
            if (!back)
                left << kept.path;
            // The table is reopened only if it was open when kept, so the module's tables end in
            // their earlier open state.
            if (kept.wasOpen) {
                try {
                    m_dmod.OpenDefined(*kept.table, kept.id);
                } catch (...) {
                }
            }
        }
        for (const QString& path : std::as_const(m_files)) {
            // A made file is reported as left over only when it still exists after removal.
            xbase::Table::remove(path);
            if (QFileInfo::exists(path))
                left << path;
        }
        // Folders go last, together with their contents; failures here are not reported.
        for (const QString& folder : std::as_const(m_folders))
            QDir(folder).removeRecursively();
        return left;
    }

private:
    struct Kept
    {
        xbase::Table* table;
        TableId id;
        QString path;
        QByteArray bytes;
        bool existed;
        bool wasOpen;
    };
    TDmod& m_dmod;
    QStringList m_files;
    QStringList m_folders;
    std::vector<Kept> m_kept;
};

// Appends the rows of an old own-member or mailing list whose key is not there yet
// (deleted rows left behind); returns {added, skipped}.
std::pair<int, int> appendNew(xbase::Table& target, const QString& oldPath,
                              const std::function<QString(const xbase::RecordView&)>& key)
{
    QSet<QString> known;
    {
        // Keys of the target's rows, leaving out deleted rows and read without an index (empty
        // tag).
        xbase::ScanCursor rows = target.scan();
        rows.setCurrentTag(QString());
        rows.setShowDeleted(false);
        for (rows.first(); !rows.eof(); rows.next())
            known.insert(key(rows));
    }
    xbase::Table old;
    old.open(oldPath, {.readOnly = true});
    // Fields are matched by name. Only positive old field numbers count as found, and target
    // fields that the old table lacks stay blank in the added row.
    QList<std::pair<int, int>> fields; // target field number, old field number
    for (int i = 0; i < target.fieldCount(); ++i)
        if (const int from = old.fieldNumber(target.fields()[i].name); from > 0)
            fields.push_back({i + 1, from});

    int added = 0, skipped = 0;
    xbase::WriteBatch batch(target);
    for (old.first(); !old.eof(); old.next()) {
        if (old.isDeleted())
            continue;
        const QString k = key(old);
        if (known.contains(k)) {
            ++skipped;
            continue;
        }
        // Each added key joins the set, so two old rows with the same key add only one row; the
        // second is counted as skipped.
        known.insert(k);
        target.append();
        for (const auto& [to, from] : fields) {
            const xbase::FieldDef& tf = target.fieldDef(to);
            const xbase::FieldDef& of = old.fieldDef(from);
            // Fields of the same non-memo type copy their raw bytes unchanged. Memo fields ('M')
            // and fields of differing types are copied as trimmed text.
            if (tf.type == of.type && tf.type != 'M')
                target.setRawBytes(to, old.rawBytes(from));
            else
                target.setText(to, old.trimmed(from));
        }
        // Rows added before a failed post stay until the Undo restores the kept file.
        if (!target.post())
            throw AppError(QStringLiteral("Cannot add a record to ") + native(target.path()));
        ++added;
    }
    old.close();
    return {added, skipped};
}

QString addedText(int added, int skipped)
{
    // For example, 3 new rows and 1 existing key give "Records Added = 3, already there = 1".
    return QStringLiteral("Records Added = %1, already there = %2").arg(added).arg(skipped);
}

} // namespace

QString defaultOldInstallation()
{
    return resolvePath(withSlash(QDir::homePath()), QStringLiteral("Velmora 3.5"));
}

bool isOldInstallation(const QString& folder)
{
    // Blank text is rejected before touching the file system; a real folder counts only when it
    // holds a shows subfolder.
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return false;
    return QFileInfo(resolvePath(withSlash(folder), QStringLiteral("shows"))).isDir();
}

QString oldShowsFolder(const QString& folder)
{
    return withSlash(resolvePath(withSlash(folder), QStringLiteral("shows")));
}

QString unableToFindText(const QString& path)
{
    return QStringLiteral("Unable to find the [") + native(path)
         + QStringLiteral("] in the specified folder.  No Records Imported.");
}

ChoiceOutcome chooseOldShow(TDmod& dmod, const QString& oldFolder, const QString& entriesPath,
                            const TakenQuestion& ask)
{
    ChoiceOutcome out;
    const QString name = QFileInfo(entriesPath).fileName();
    // Damaged and unknown files are refused at once with nothing chosen; the current and previous
    // formats both continue.
    switch (data::entriesFormat(entriesPath)) {
    case data::EntriesFormat::Current:
    case data::EntriesFormat::Previous:
        break;
    case data::EntriesFormat::Damaged:
        out.refusal = QString::fromLatin1(data::kDamagedEntriesMessage);
        return out;
    case data::EntriesFormat::Unknown:
        out.refusal = QStringLiteral("Not a Show file: ") + name;
        return out;
    }

    OldShowChoice& c = out.choice;
    c.oldFolder = withSlash(oldFolder);
    c.oldEntries = entriesPath;
    c.fileName = name;
    c.oldNumber = data::TrialNumberFromEntriesFile(entriesPath);
    out.numberText = QStringLiteral("Show #  ") + QString::number(c.oldNumber)
                   + QStringLiteral("  will be converted");

    // The old row; when a number was entered twice the last row counts.
    const QString missing = QStringLiteral("Show # ") + QString::number(c.oldNumber)
                          + QString::fromLatin1(kVersion35Missing);
    const QString oldDates = oldFile(c.oldFolder, QStringLiteral("userdata/shwdates2.dbf"));
    // A number of zero or less, or a missing old show-dates file, gets the same refusal as a row
    // that is not found.
    if (c.oldNumber <= 0 || oldDates.isEmpty()) {
        out.refusal = missing;
        return out;
    }
    {
        xbase::Table OldDates;
        OldDates.open(oldDates, {.readOnly = true});
        std::optional<quint32> row;
        // Every row is scanned, so when rows 2 and 5 both hold number 7, row 5 is the one kept.
        for (OldDates.first(); !OldDates.eof(); OldDates.next())
            if (!OldDates.isDeleted() && OldDates.toInt(QStringLiteral("show_num")) == c.oldNumber)
                row = OldDates.recNo();
        if (!row) {
            out.refusal = missing;
            return out;
        }
        OldDates.go(*row);
        // The row is kept as field names plus raw bytes, so importOldShow can copy it later
        // without opening the old file again.
        for (const xbase::FieldDef& f : OldDates.fields()) {
            c.oldRowFields << f.name;
            c.oldRow << OldDates.rawBytes(f.name);
        }
        // An invalid or empty date formats as empty text, which is refused just below.
        c.showDate =
            OldDates.toDate(QStringLiteral("show_date")).toString(QStringLiteral("MM/dd/yyyy"));
    }
    if (c.showDate.isEmpty()) {
        out.refusal = missing;
        return out;
    }

    c.newNumber = c.oldNumber;
    if (inShowDates(dmod, c.oldNumber)) {
        // A taken number goes on only with the callback's consent; a missing callback counts as
        // Abort.
        if (!ask || ask(takenText(c.oldNumber)) == TakenAnswer::Abort) {
            out.status = ChoiceOutcome::Status::Aborted;
            return out;
        }
        // For example, if old number 7 is taken and the next free number is 12, the text becomes
        // "Show # 7 will be converted to # 12".
        c.newNumber = data::NextTrialNumber(dmod);
        out.numberText = QStringLiteral("Show # ") + QString::number(c.oldNumber)
                       + QStringLiteral(" will be converted to # ") + QString::number(c.newNumber);
    }
    out.status = ChoiceOutcome::Status::Chosen;
    return out;
}

ImportReport importOldShow(TDmod& dmod, const OldShowChoice& choice,
                           const std::function<void(const QString&)>& progress,
                           const std::function<void(const char*)>& checkpoint)
{
    // Both callbacks are optional. Any exception they throw from inside the try block is caught
    // like the others and rolls the import back.
    const auto say = [&](const QString& text) {
        if (progress)
            progress(text);
    };
    const auto step = [&](const char* name) {
        if (checkpoint)
            checkpoint(name);
    };
    ImportReport report;
    const ProgramFolders& folders = dmod.folders();
    const QString trialText = data::TrialNumberText(choice.newNumber);
    const QString entriesPath = data::EntriesPath(folders, choice.newNumber, choice.showDate);
    // The entries path is reported even when the import is refused.
    report.entriesPath = entriesPath;

    // Refused before anything is written.
    if (inShowDates(dmod, choice.newNumber)) {
        report.error = takenText(choice.newNumber);
        return report;
    }
    QStringList targets{entriesPath};
    for (const TrialTable& t : kTrialTables)
        targets << dmod.TablePath(t.id, trialText);
    for (const QString& target : std::as_const(targets)) {
        if (QFileInfo::exists(target)) {
            report.error = QStringLiteral("Cannot import: ") + native(target)
                         + QStringLiteral(" already exists.;Nothing was imported.");
            return report;
        }
    }
    const QString oldEntries = resolvePath(choice.oldEntries);
    if (!QFileInfo::exists(oldEntries)) {
        report.error = unableToFindText(oldEntries);
        return report;
    }

    // The three shared tables are snapshotted inside the try block, so a failure at any later
    // point restores them.
    Undo undo(dmod);
    try {
        undo.keep(dmod.ShowDates, TableId::ShowDates);
        undo.keep(dmod.MyMembers, TableId::MyMembers);
        undo.keep(dmod.Mail, TableId::Mail);

        say(QStringLiteral("Processing ") + choice.fileName);
        ProgramFolders::ensureFolder(folders.shows());
        ProgramFolders::ensureFolder(folders.catdata());
        const QString trialFolder = data::TrialFolder(folders, choice.newNumber);
        if (!QFileInfo::exists(trialFolder)) {
            ProgramFolders::ensureFolder(trialFolder,
                                         QStringLiteral("Cannot create Special Data Folder"));
            // The trial folder is recorded only when this import created it, so rollback never
            // deletes a folder that was already there.
            undo.madeFolder(trialFolder);
        }

        // Entries: read plain through the old file's scrambling, stored scrambled here once.
        dmod.OpenShowTemplate();
        // Recorded before copyStructure creates the file, so a failure during creation still
        // removes it.
        undo.madeFile(entriesPath);
        dmod.Show.copyStructure(entriesPath);
        {
            xbase::Table entries;
            // Rows are unscrambled as they are read from the old file and scrambled again as they
            // are written here.
            entries.setWriteCallback(data::ScrambleRecord);
            entries.open(entriesPath);
            entries.appendFrom(oldEntries, xbase::AppendMode::ByName, data::UnscrambleRecord);
            step("entries");
            // Current-format entries always have their gate keys cleared. Previous-format entries
            // are rewritten only when the number changes.
            const bool hadGateKeys =
                data::entriesFormat(oldEntries) == data::EntriesFormat::Current;
            if (choice.renumbered() || hadGateKeys) {
                // Reads must now unscramble too, because the stored rows are scrambled.
                entries.setReadCallback(data::UnscrambleRecord);
                xbase::WriteBatch batch(entries);
                for (quint32 r = 1; r <= entries.recordCount(); ++r) {
                    entries.go(r);
                    if (choice.renumbered())
                        entries.setInt(QStringLiteral("show_num"), choice.newNumber);
                    // Gate keys are given out afresh for this trial.
                    entries.setBlank(QStringLiteral("gatekey"));
                    if (!entries.post())
                        throw AppError(QStringLiteral("Cannot write ") + native(entriesPath));
                }
            }
            // Flushed before the count is taken and the table is closed.
            entries.flush();
            report.entries = int(entries.recordCount());
            entries.close();
        }
        report.results[ImportItem::ShowFile] =
            QStringLiteral("Records Converted = ") + QString::number(report.entries);
        step("renumbered");

        for (const TrialTable& t : kTrialTables) {
            say(QString::fromLatin1(t.processing));
            const QString relative = oldTrialFolder(choice) + QString::fromLatin1(t.oldName);
            const QString from = oldFile(choice.oldFolder, relative);
            // A missing old table is noted and skipped; it does not stop the import.
            if (from.isEmpty()) {
                report.notices << unableToFindText(resolvePath(choice.oldFolder, relative));
                report.results[t.item] = QStringLiteral("Not Found");
                continue;
            }
            const QString to = dmod.TablePath(t.id, trialText);
            undo.madeFile(to);
            QString error;
            if (!copyFile(from, to, false, &error))
                throw AppError(error);
            // Copied rows still carry the old number in show_num, so they are rewritten, for
            // example from 7 to 12.
            if (choice.renumbered()) {
                xbase::Table table;
                dmod.OpenDefined(table, t.id, trialText);
                xbase::WriteBatch batch(table);
                for (quint32 r = 1; r <= table.recordCount(); ++r) {
                    table.go(r);
                    table.setInt(QStringLiteral("show_num"), choice.newNumber);
                    if (!table.post())
                        throw AppError(QStringLiteral("Cannot write ") + native(to));
                }
            }
            report.results[t.item] = QStringLiteral("File Copied");
            step(t.oldName);
        }

        // The trial is listed only once its files are whole.
        dmod.OpenShowDates();
        dmod.ShowDates.append();
        // Only fields that the current table also has are copied. show_num is then overwritten, so
        // old 7 imported as 12 is listed as 12.
        for (int i = 0; i < choice.oldRowFields.size(); ++i)
            if (dmod.ShowDates.hasField(choice.oldRowFields[i]))
                dmod.ShowDates.setRawBytes(choice.oldRowFields[i], choice.oldRow[i]);
        dmod.ShowDates.setInt(QStringLiteral("show_num"), choice.newNumber);
        if (!dmod.ShowDates.post())
            throw AppError(QStringLiteral("Cannot add the Show to ")
                           + native(dmod.ShowDates.path()));
        report.results[ImportItem::ShowDates] = QStringLiteral("Updated");
        step("ShowDates");

        say(QStringLiteral("Processing My Members Data (MyMembers.dbf)"));
        QString members = oldFile(choice.oldFolder, QStringLiteral("userdata/MyMembers.dbf"));
        // Both file names are tried; the notice names only the first.
        if (members.isEmpty())
            members = oldFile(choice.oldFolder, QStringLiteral("userdata/MyMember.dbf"));
        if (members.isEmpty()) {
            report.notices << unableToFindText(
                resolvePath(choice.oldFolder, QStringLiteral("userdata/MyMembers.dbf")));
            report.results[ImportItem::MyMembers] = QStringLiteral("Not Found");
        } else {
            dmod.OpenMyMembers();
            std::tie(report.membersAdded, report.membersSkipped) =
                appendNew(dmod.MyMembers, members, [](const xbase::RecordView& r) {
                    // Trimmed and upper-cased, so " ab1" and "AB1" count as the same member.
                    return r.trimmed(QStringLiteral("member_id")).toUpper();
                });
            report.results[ImportItem::MyMembers] =
                addedText(report.membersAdded, report.membersSkipped);
        }
        step("MyMembers");

        say(QStringLiteral("Processing Mailing Data (Maildb.dbf)"));
        const QString mail = oldFile(choice.oldFolder, QStringLiteral("userdata/Maildb.dbf"));
        if (mail.isEmpty()) {
            report.notices << unableToFindText(
                resolvePath(choice.oldFolder, QStringLiteral("userdata/Maildb.dbf")));
            report.results[ImportItem::MailDb] = QStringLiteral("Not Found");
        } else {
            dmod.OpenMail();
            std::tie(report.mailAdded, report.mailSkipped) =
                appendNew(dmod.Mail, mail, [](const xbase::RecordView& r) {
                    QStringList parts;
                    for (const char* f : {"last", "first", "address", "zip"})
                        parts << r.trimmed(QString::fromLatin1(f)).toUpper();
                    // The separator keeps fields apart, so "AB" and "C" give a different key from
                    // "A" and "BC".
                    return parts.join(QChar(0x1F));
                });
            report.results[ImportItem::MailDb] = addedText(report.mailAdded, report.mailSkipped);
        }
        step("Mail");

        // Recorded as the last opened show only after everything else has succeeded.
        GenDefs(folders.gendefs()).setLastOpenedShow(entriesPath);
    } catch (const std::exception& e) {
        const QString why = QString::fromUtf8(e.what());
        const QStringList left = undo.rollBack();
        report.results.clear();
        report.notices.clear();
        report.error = why + QStringLiteral(";;The import was stopped. ");
        if (left.isEmpty())
            report.error +=
                QStringLiteral("Everything it had made was removed: nothing was imported.");
        else
            report.error += QStringLiteral("These could not be put back as they were: ")
                          + left.join(QStringLiteral(", "));
    }
    return report;
}

} // namespace transfer
