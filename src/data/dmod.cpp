/*
 * TDmod holds the program's tables as members and decides where each table's file lives and how it
 * is opened. TablePath maps a TableId to its folder and file, building the Results and SCTInfo
 * names from the trial date key and club ID. OpenDefined creates a missing file when the
 * definition allows, picks the index base name and passes to open, which attaches the scrambling
 * callbacks and rebuilds tags. The date key held in m_trial is set through SetTrialDateKey or
 * SetTrialDateKeyFromText before Results or SCTInfo paths are used. Work tables are recreated or
 * emptied when opened; the free functions at the end build and parse trial numbers and entries
 * file names.
 */
#include "data/dmod.h"

#include "data/agxfiles.h"
#include "data/scramble.h"
#include "platform/system/gendefs.h"
#include "platform/system/pathresolver.h"

#include <QDate>
#include <algorithm>
#include <QFile>
#include <QFileInfo>

using data::Folder;
using data::Scrambling;
using data::TableDef;
using data::TableId;

namespace {

// A missing file is fine; an existing file that cannot be removed throws.
void removeIfExists(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw xbase::Error(QStringLiteral("Cannot delete ") + path);
}

// canonicalFilePath is empty for a file that does not exist, so a missing path never matches, not
// even itself.
bool samePath(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Drops only the last suffix, so "Show-00001-x.dbf" gives "Show-00001-x".
QString baseName(const QString& file)
{
    return QFileInfo(file).completeBaseName();
}

} // namespace

// Only stores the folders; no table is opened until DmodCreate or an Open call.
TDmod::TDmod(const ProgramFolders& folders) : m_folders(folders) {}

TDmod::~TDmod() = default;

// Each table is opened only while closed, so a second call opens just what is still closed.
void TDmod::DmodCreate()
{
    // A folder that cannot be made stops here, before any table is opened.
    m_folders.createStartupFolders();

    // Without AGX's tables (a fresh installation) the program still starts; the start-up
    // says what is missing.
    const QStringList missingAgx = data::missingAgxTables(m_folders);
    // The member and dog files are skipped by checking the missing list, rather than letting
    // OpenMembers or OpenDogMaster throw.
    if (!Members.isOpen() && !missingAgx.contains(QStringLiteral("sxMembers.dbf"))) {
        OpenMembers();
        computeMaxMemberID();
        Members.first();
    }
    if (!DogMaster.isOpen() && !missingAgx.contains(QStringLiteral("sxdogmast2.dbf")))
        OpenDogMaster();
    if (!ShowDates.isOpen())
        OpenShowDates();
    if (!Judges.isOpen())
        OpenJudges();
    if (!Show.isOpen())
        OpenShowTemplate();
    if (!MyMembers.isOpen())
        OpenMyMembers();
}

// MaxMemberID is cleared because it describes the member file being closed; OpenAgxTables
// recomputes it.
void TDmod::CloseAgxTables()
{
    for (xbase::Table* table : {&Members, &DogMaster, &Judges, &Breeds, &HostClubs})
        if (table->isOpen())
            table->close();
    MaxMemberID.clear();
}

// Breeds and HostClubs stay closed here until their own Open calls.
void TDmod::OpenAgxTables()
{
    const QStringList missing = data::missingAgxTables(m_folders);
    if (!missing.contains(QStringLiteral("sxMembers.dbf"))) {
        OpenMembers();
        computeMaxMemberID();
        Members.first();
    }
    if (!missing.contains(QStringLiteral("sxdogmast2.dbf")))
        OpenDogMaster();
    OpenJudges();
}

// No current tag, so the scan goes in physical order. Texts padded to the field width compare like
// their numbers. An empty file leaves MaxMemberID empty.
void TDmod::computeMaxMemberID()
{
    // Every record, deleted ones too, compared as the stored (padded) text.
    xbase::ScanCursor cursor = Members.scan();
    cursor.setCurrentTag(QString());
    QString max;
    for (bool more = cursor.first(); more && !cursor.eof(); more = cursor.next()) {
        const QString id = cursor.text(QStringLiteral("member_id"));
        if (id > max)
            max = id;
    }
    MaxMemberID = max;
}

// ---------------------------------------------------------------------------
// Paths

QString TDmod::trialFolder(const QString& trial) const
{
    // Trial "00001" resolves to catdata/cat00001/.
    return resolvePath(m_folders.catdata(), QStringLiteral("cat") + trial + QLatin1Char('/'));
}

QString TDmod::mdxPath(const QString& base) const
{
    return resolvePath(m_folders.indexs(), base + QStringLiteral(".mdx"));
}

QString TDmod::TablePath(TableId id, const QString& trial) const
{
    const TableDef& def = data::tableDef(id);
    QString file = def.file;
    // Results and SCTInfo have per-trial names built from the date key and club ID; every other
    // table uses its defined file.
    if (id == TableId::Results)
        file = ResultsFileName(trial) + QStringLiteral(".dbf");
    else if (id == TableId::SCTInfo)
        file = SCTInfoFileName(trial) + QStringLiteral(".dbf");
    if (file.isEmpty())
        throw xbase::Error(def.object + QStringLiteral(" has no fixed file name"));

    switch (def.folder) {
    case Folder::AgxData: return resolvePath(m_folders.agxdata(), file);
    case Folder::UserData: return resolvePath(m_folders.userdata(), file);
    case Folder::PgmData: return resolvePath(m_folders.pgmdata(), file);
    case Folder::Shows: return resolvePath(m_folders.shows(), file);
    case Folder::Trial: return resolvePath(trialFolder(trial), file);
    }
    // Reached only for a folder value the switch does not list.
    return {};
}

// ---------------------------------------------------------------------------
// The one open every operation uses

void TDmod::open(xbase::Table& table, const TableDef& def, const QString& path, const QString& mdxBase)
{
    // The stale index file is deleted before opening, so tags are rebuilt from the current
    // records.
    if (!def.tags.isEmpty())
        removeIfExists(mdxPath(mdxBase));

    // Callbacks can only be attached to an open table, so it is opened without tags
    // and the tags are built once, from the unscrambled records.
    table.setTags({});
    table.open(path);
    // Set every time: the same object may have held a file of the other kind before.
    const bool reads = def.scrambling != Scrambling::None;
    // Any scrambling kind unscrambles on read; only Both also scrambles on write.
    const bool writes = def.scrambling == Scrambling::Both;
    table.setReadCallback(reads ? xbase::RecordCallback(data::UnscrambleRecord) : xbase::RecordCallback());
    table.setWriteCallback(writes ? xbase::RecordCallback(data::ScrambleRecord) : xbase::RecordCallback());
    table.setTags(def.tags);
    table.setCurrentTag(def.currentTag);
    // Leaves the table on its first record in current-tag order.
    table.first();
}

void TDmod::OpenDefined(xbase::Table& table, TableId id, const QString& trial)
{
    const TableDef& def = data::tableDef(id);
    if (table.isOpen()) {
        // Still open for another trial: this trial's work must not go into that one's file.
        if (def.folder != Folder::Trial || samePath(table.path(), TablePath(id, trial)))
            return;
        table.close();
    }
    const QString path = TablePath(id, trial);
    // A missing file is created empty only when the definition allows it; otherwise the open below
    // meets the missing file.
    if (def.createIfMissing && !QFileInfo::exists(path))
        xbase::Table::create(path, def.fields);

    QString mdxBase = baseName(path);
    // Trial tables share one index folder, so their index base carries the trial number: trial
    // "00001" and file LevGroup.dbf give "00001LevGroup". Results and SCTInfo names already differ
    // per trial.
    if (def.folder == Folder::Trial && id != TableId::Results && id != TableId::SCTInfo)
        mdxBase = trial + baseName(def.file);
    open(table, def, path, mdxBase);
}

// ---------------------------------------------------------------------------
// Installation tables

void TDmod::OpenDogMaster()
{
    if (DogMaster.isOpen())
        return;
    const QString path = TablePath(TableId::DogMaster);
    // The missing check comes before the copy, so an absent dog file throws with the message for
    // AGX's folder.
    if (data::missingAgxTables(m_folders).contains(QStringLiteral("sxdogmast2.dbf")))
        throw xbase::Error(data::missingAgxTablesMessage({QStringLiteral("sxdogmast2.dbf")}, m_folders.agxdata()));
    if (!QFileInfo::exists(path)) {
        // First start after an update from the previous version: its dog file has the
        // same (scrambled) record form, so the records are copied as they are.
        const QString previous = resolvePath(m_folders.agxdata(), QStringLiteral("sxdogmast.dbf"));
        xbase::Table::create(path, data::tableDef(TableId::DogMaster).fields);
        try {
            xbase::Table copy;
            copy.open(path);
            copy.appendFrom(previous, xbase::AppendMode::Raw);
            copy.close();
        } catch (...) {
            // Leave no empty dog file behind: it would hide the failure at the next start.
            xbase::Table::remove(path);
            throw;
        }
    }
    OpenDefined(DogMaster, TableId::DogMaster);
    // Set on every successful open; NeedsMeasuring reads it to decide whether chk_ht_dat needs
    // unscrambling.
    DogFileScrambled = true;
}

void TDmod::OpenMembers()
{
    if (Members.isOpen())
        return;
    if (data::missingAgxTables(m_folders).contains(QStringLiteral("sxMembers.dbf")))
        throw xbase::Error(data::missingAgxTablesMessage({QStringLiteral("sxMembers.dbf")}, m_folders.agxdata()));
    const TableDef& def = data::tableDef(TableId::Members);
    QString path = TablePath(TableId::Members);
    // The scrambled file wins when present; the plain file is tried only without it.
    if (QFileInfo::exists(path)) {
        open(Members, def, path, baseName(path));
        return;
    }
    // The plain member file of older AGX downloads.
    TableDef plain = def;
    // A copy of the definition keeps its tags and fields but reads the records as they are stored.
    plain.scrambling = Scrambling::None;
    path = resolvePath(m_folders.agxdata(), QStringLiteral("sMembers.dbf"));
    open(Members, plain, path, baseName(path));
}

void TDmod::OpenJudges() { OpenDefined(Judges, TableId::Judges); }
void TDmod::OpenBreeds() { OpenDefined(Breeds, TableId::Breeds); }
void TDmod::OpenHostClubs() { OpenDefined(HostClubs, TableId::HostClubs); }
void TDmod::OpenShowDates() { OpenDefined(ShowDates, TableId::ShowDates); }
void TDmod::OpenShowTemplate() { OpenDefined(Show, TableId::Show); }
void TDmod::OpenMail() { OpenDefined(Mail, TableId::Mail); }
void TDmod::OpenMyMembers() { OpenDefined(MyMembers, TableId::MyMembers); }
void TDmod::OpenUpdates() { OpenDefined(Updates, TableId::Updates); }

void TDmod::OpenTzDbf1(const QString& path)
{
    OpenEntriesFile(TzDbf1, path);
}

void TDmod::OpenEntriesFile(xbase::Table& table, const QString& path)
{
    // Always closed first, so a different entries file replaces the one held.
    if (table.isOpen())
        table.close();
    // Index base comes from the resolved file name, so each entries file has its own index.
    const QString resolved = resolvePath(path);   // a stored path may be in Windows form
    open(table, data::tableDef(TableId::TzDbf1), resolved, baseName(resolved));
}

// ---------------------------------------------------------------------------
// Tables of one trial

void TDmod::OpenLevGroup(const QString& trial) { OpenDefined(LevGroup, TableId::LevGroup, trial); }
void TDmod::OpenRunOrder(const QString& trial) { OpenDefined(RunOrder, TableId::RunOrder, trial); }
void TDmod::OpenJumpHts(const QString& trial) { OpenDefined(JumpHts, TableId::JumpHts, trial); }
void TDmod::OpenCatalog(const QString& trial) { OpenDefined(Catalog, TableId::Catalog, trial); }
void TDmod::OpenSCTInfo(const QString& trial) { OpenDefined(SCTInfo, TableId::SCTInfo, trial); }
void TDmod::OpenShwJudges(const QString& trial) { OpenDefined(ShwJudges, TableId::ShwJudges, trial); }
void TDmod::OpenHITinfo(const QString& trial) { OpenDefined(HITinfo, TableId::HITinfo, trial); }
void TDmod::OpenFeeSched(const QString& trial) { OpenDefined(FeeSched, TableId::FeeSched, trial); }
void TDmod::OpenDiscounts(const QString& trial) { OpenDefined(Discounts, TableId::Discounts, trial); }
void TDmod::OpenEntDisc(const QString& trial) { OpenDefined(EntDisc, TableId::EntDisc, trial); }
void TDmod::OpenPayments(const QString& trial) { OpenDefined(Payments, TableId::Payments, trial); }
void TDmod::OpenWaitList(const QString& trial) { OpenDefined(WaitList, TableId::WaitList, trial); }
void TDmod::OpenBooked(const QString& trial) { OpenDefined(Booked, TableId::Booked, trial); }

void TDmod::OpenResults(const QString& trial)
{
    // LastAutolink is recomputed only when a different file was opened; reopening the same file
    // keeps its current value.
    const QString before = Results.isOpen() ? Results.path() : QString();
    OpenDefined(Results, TableId::Results, trial);
    if (Results.path() != before)
        computeLastAutolink();
}

void TDmod::computeLastAutolink()
{
    // From the stored bytes of every record, deleted ones included.
    const int field = Results.fieldNumber(QStringLiteral("autolink"));
    // An empty table or a table without an autolink field leaves LastAutolink as it was. Text that
    // does not read as a number counts as 0.
    const quint32 count = Results.recordCount();
    if (count == 0 || field == 0)
        return;
    qint64 max = 0;
    for (quint32 rec = 1; rec <= count; ++rec) {
        const qint64 value = Results.rawField(rec, field).trimmed().toLongLong();
        if (value > max)
            max = value;
    }
    LastAutolink = max;
}

void TDmod::OpenAGXreport(const QString& trial)
{
    if (AGXreport.isOpen())
        AGXreport.close();
    OpenDefined(AGXreport, TableId::AGXreport, trial);
}

bool TDmod::LevGroupExists(const QString& trial) const
{
    // The Exists checks look only for the file on disk; nothing is opened.
    return pathExists(trialFolder(trial), data::tableDef(TableId::LevGroup).file);
}

bool TDmod::RunOrderExists(const QString& trial) const
{
    return pathExists(trialFolder(trial), data::tableDef(TableId::RunOrder).file);
}

bool TDmod::ResultsExists(const QString& trial) const
{
    return pathExists(trialFolder(trial), ResultsFileName(trial) + QStringLiteral(".dbf"));
}

QString TDmod::ResultsFileName(const QString&) const
{
    // The trial argument is not used; the name is the date key, then "Results", then the club ID.
    return m_trial.dateKey() + QStringLiteral("Results") + ClubID();
}

QString TDmod::SCTInfoFileName(const QString&) const
{
    return m_trial.dateKey() + QStringLiteral("SCTInfo") + ClubID();
}

// ---------------------------------------------------------------------------
// Work tables

void TDmod::recreate(xbase::Table& table, TableId id)
{
    if (table.isOpen())
        table.close();
    const QString path = TablePath(id);
    // The table and its index are removed and the table is created empty from its definition, so
    // any old rows and old layout are dropped.
    xbase::Table::remove(path);
    removeIfExists(mdxPath(baseName(path)));
    xbase::Table::create(path, data::tableDef(id).fields);
    OpenDefined(table, id);
}

void TDmod::NewCounts() { recreate(Counts, TableId::Counts); }
void TDmod::NewVScribe() { recreate(vScribe, TableId::vScribe); }

void TDmod::OpenScribe()
{
    OpenDefined(Scribe, TableId::Scribe);
    // Zapped on every open, so these work tables always start empty.
    Scribe.zap();
}

void TDmod::OpenVresults()
{
    OpenDefined(Vresults, TableId::Vresults);
    Vresults.zap();
}

void TDmod::OpenVsct()
{
    OpenDefined(Vsct, TableId::Vsct);
    Vsct.zap();
}

void TDmod::OpenVRibbons() { openWithDefinedLayout(VRibbons, TableId::VRibbons); }

void TDmod::openWithDefinedLayout(xbase::Table& table, TableId id)
{
    OpenDefined(table, id);
    const xbase::FieldList& defined = data::tableDef(id).fields;
    const xbase::FieldList stored = table.fields();
    // Field names compare case-insensitively, and type, width, decimals, count and order must all
    // match. Any difference recreates the table and drops its rows.
    const bool same = stored.size() == defined.size()
                      && std::equal(stored.begin(), stored.end(), defined.begin(), [](const auto& a, const auto& b) {
                             return a.name.compare(b.name, Qt::CaseInsensitive) == 0 && a.type == b.type
                                    && a.width == b.width && a.decimals == b.decimals;
                         });
    if (!same)
        recreate(table, id);
}

void TDmod::OpenEmptyWorkTable(xbase::Table& table, TableId id)
{
    openWithDefinedLayout(table, id);
    // The layout is checked before the zap, so a recreated table is zapped too and still ends
    // empty.
    table.zap();
}
void TDmod::OpenVhitrep() { OpenDefined(vhitrep, TableId::vhitrep); }

// ---------------------------------------------------------------------------
// Checks and values

bool TDmod::GateKeysAssigned()
{
    // With no entries file open, keys count as assigned.
    if (!TzDbf1.isOpen())
        return true;
    // Every live record must have a key: looking at record 1 alone would let a deleted
    // first record block the documents, and live records without keys pass.
    const int field = TzDbf1.fieldNumber(QStringLiteral("gatekey"));
    const quint32 count = TzDbf1.recordCount();
    for (quint32 rec = 1; rec <= count; ++rec) {
        const QByteArray raw = TzDbf1.rawRecord(rec);
        // A leading '*' marks a deleted record, so it is skipped.
        if (raw.startsWith('*'))
            continue;
        // Raw bytes bypass the read callback, so the key is unscrambled here. A file without a
        // gatekey field fails at its first live record; an empty file passes.
        if (field == 0 || data::UnscrambleText(TzDbf1.rawField(rec, field)).trimmed().isEmpty())
            return false;
    }
    return true;
}

namespace {

// A text read as a number the lenient way: blanks around it ignored, a leading "+"
// dropped, reading stops at the first character that is not part of a number.
double leadingNumber(const QString& text)
{
    // Examples: " +12.5cm" gives 12.5, "-3.2.1" gives -3.2, and "abc" gives 0.
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    qsizetype end = 0;
    if (end < t.size() && t[end] == QLatin1Char('-'))
        ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (t[end] == QLatin1Char('.') && !point))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    return t.left(end).toDouble();
}

} // namespace

bool TDmod::NeedsMeasuring(const QString& memDogId)
{
    OpenDogMaster();
    // The tag is set and positioned before seek, so the search runs on IDKEY.
    DogMaster.setCurrentTag(QStringLiteral("IDKEY"));
    DogMaster.first();
    // The dash is removed to match the key form, so "20002-03" is sought as "2000203". An unknown
    // dog needs measuring.
    QString id = memDogId;
    if (const qsizetype dash = id.indexOf(QLatin1Char('-')); dash >= 0)
        id.remove(dash, 1);
    if (!DogMaster.seek(id))
        return true;
    // A perm_card that is empty, zero or not a number counts as no card, so the dog needs
    // measuring.
    if (leadingNumber(DogMaster.text(QStringLiteral("perm_card"))) == 0)
        return true;
    if (DogMaster.text(QStringLiteral("check_ht")).trimmed().toUpper() != QStringLiteral("YES"))
        return false;

    const QByteArray stored = DogMaster.rawField(DogMaster.recNo(), DogMaster.fieldNumber(QStringLiteral("chk_ht_dat")));
    const QString due = DogFileScrambled ? data::UnscrambleText(stored) : QString::fromLatin1(stored);
    // A due text whose characters 5..8 are "0000", or a blank due text, needs measuring.
    if (due.mid(4, 4) == QStringLiteral("0000") || due.trimmed().isEmpty())
        return true;

    const QDate dueDate = QDate::fromString(due, QStringLiteral("yyyyMMdd"));
    // Uses whichever ShowDates record is current, so the caller positions it on the trial first.
    QDate lastDay = ShowDates.isOpen() ? ShowDates.toDate(QStringLiteral("show_date")) : QDate();
    if (lastDay.isValid() && ShowDates.toInt(QStringLiteral("num_days")) >= 2)
        lastDay = lastDay.addDays(ShowDates.toInt(QStringLiteral("num_days")) - 1);
    // A date that cannot be read cannot excuse the dog: better measured than missed.
    if (!dueDate.isValid() || !lastDay.isValid())
        return true;
    // The last day is the first date plus num_days minus 1. For a 4-day trial starting on day D, a
    // due date of D+3 gives daysTo 0 and needs measuring; D+4 does not.
    return dueDate.daysTo(lastDay) >= 0;
}

QString TDmod::ClubID() const
{
    // Read once and cached, so later changes to the club ID in gendefs are not seen by this
    // object.
    if (!m_clubIDRead) {
        m_clubID = GenDefs(m_folders.gendefs()).clubId();
        m_clubIDRead = true;
    }
    return m_clubID;
}

bool TDmod::SetTrialDateKey(int trialNumber)
{
    // Cleared first, so a trial that cannot be found leaves no stale key behind.
    m_trial.clearDateKey();
    OpenShowDates();
    xbase::ScanCursor cursor = ShowDates.scan();
    cursor.setCurrentTag(QStringLiteral("SHOWNUM"));
    if (!cursor.seek(data::ShowDatesKey(trialNumber)))
        return false;
    SetTrialDateKeyFromText(cursor.text(QStringLiteral("show_date")));
    return true;
}

// ---------------------------------------------------------------------------

namespace data {

QString TrialNumberText(int trialNumber)
{
    // Zero-padded to five, so 1 gives "00001" for folder and file names.
    return QStringLiteral("%1").arg(trialNumber, 5, 10, QLatin1Char('0'));
}

QString ShowDatesKey(int trialNumber)
{
    // Space-padded to five, so 1 gives "    1", the SHOWNUM key form.
    return QStringLiteral("%1").arg(trialNumber, 5);
}

QString EntriesFileName(int trialNumber, const QString& firstDateText)
{
    QString date = firstDateText;
    // The date's slashes become dashes, so trial 1 gives "Show-00001-" followed by the date with
    // dashes and ".dbf".
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QStringLiteral("Show-") + TrialNumberText(trialNumber) + QLatin1Char('-') + date + QStringLiteral(".dbf");
}

int TrialNumberFromEntriesFile(const QString& path)
{
    const QString name = QFileInfo(fromWindowsPath(path)).fileName();
    if (!name.startsWith(QStringLiteral("Show-"), Qt::CaseInsensitive))
        return 0;
    // The number runs from index 5 to the next dash. "Show-00042-…" has its dash at 10, so
    // mid(5,5) gives 42. A missing dash, non-number or zero gives 0.
    const qsizetype dash = name.indexOf(QLatin1Char('-'), 5);
    if (dash < 0)
        return 0;
    bool ok = false;
    const int number = name.mid(5, dash - 5).toInt(&ok);
    return ok && number > 0 ? number : 0;
}

} // namespace data
