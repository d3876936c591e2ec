/*
 * Imports trial entries from a CSV file in three stages: columns are matched to entry fields,
 * every data row is checked, and the accepted rows are written. targets lists the fixed fields
 * plus a level and a runs column for each class offered each day. preMatch or rememberedMapping
 * turns a header into a Mapping of target key to column, and rememberMapping stores that mapping
 * in the program's ini file under a hash of the header. check reads the rows through the mapping
 * against AGX's member and dog tables and the trial's offer, writes nothing, and returns a Preview
 * of RowChecks with refusals, warnings and notes. import writes the wanted rows of that preview
 * until the first failure, and reportHtml describes the preview and the result together.
 */
#include "entries/csvimport.h"

#include "data/agxfiles.h"
#include "data/dmod.h"
#include "entries/agxid.h"
#include "entries/memberupdates.h"
#include "platform/system/errors.h"
#include "platform/system/inifile.h"
#include "platform/system/programfolders.h"
#include "platform/xbase/table.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>

namespace csvimport {

using data::Category;
using xbase::Table;

namespace {

// Ini section holding the remembered mappings, one key per header hash (see headerKey).
const QString kMappingSection = QStringLiteral("CsvImportMappings");
// The second height target's key, shared by the field list and check so both name the same mapping
// entry.
const char* const kSecondHeight = "second_ht";

// One fixed target: key is the name the Mapping uses, caption is the template's column header, and
// synonyms are extra header spellings, already in normaliseHeader's form, that preMatch also
// accepts.
struct FieldTarget
{
    const char* key;
    const char* caption;
    QStringList synonyms;
};

// The fields a file can give, in the template's order.
const QList<FieldTarget>& fieldTargets()
{
    // Built once. The order sets both the template's column order and preMatch's priority: an
    // earlier target claims a matching column before a later one can.
    static const QList<FieldTarget> list = {
        {"mem_dog_id", "AGX ID", {"agxid", "agxidno", "agxnumber", "dogid", "memberdog", "memdogid", "id", "regnumber"}},
        {"call_name", "Call Name", {"callname", "dogname", "dogscallname", "dog"}},
        {"breed", "Breed", {"breed", "dogbreed"}},
        {"first", "Owner First Name", {"ownerfirstname", "ownerfirst", "firstname", "first"}},
        {"last", "Owner Last Name", {"ownerlastname", "ownerlast", "lastname", "last", "surname"}},
        {"handler", "Handler", {"handler", "handlername"}},
        {"address", "Address", {"address", "address1", "street", "streetaddress"}},
        {"city", "City", {"city", "town"}},
        {"state", "State", {"state", "province", "st"}},
        {"zip", "Zip", {"zip", "zipcode", "postalcode", "postcode"}},
        {"phone", "Phone", {"phone", "telephone", "phonenumber"}},
        {"email", "Email", {"email", "emailaddress", "mail"}},
        {"ht_cat", "Height Category", {"heightcategory", "category", "htcat", "division"}},
        {"reg_ht", "Regular Height", {"regularheight", "jumpheight", "height", "reght"}},
        {kSecondHeight, "Second Height",
         {"secondheight", "veteranheight", "vetheight", "enthusiastheight", "specialistheight", "vetht", "specht"}},
        {"feo", "FEO", {"feo", "forexhibitiononly"}},
        {"handicap", "Handicap", {"handicap", "handicapped"}},
        {"notes", "Special Notes", {"specialnotes", "notes", "comments"}},
    };
    return list;
}

QString trimmed(const QString& s) { return s.trimmed(); }

// Only trailing whitespace goes, as with padded xbase field text, so a leading blank survives: "
// 12  " gives "  12".
QString rightTrimmed(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

// Case-insensitive and blind to surrounding blanks; check uses it to decide whether the file's
// value differs from AGX's.
bool sameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A yes/no value as spreadsheets and services write it; nothing when unreadable.
std::optional<bool> readLogical(const QString& value)
{
    // A blank value reads as false, so an unmapped or empty FEO or Handicap column means no; "x"
    // counts as a tick for yes.
    const QString v = value.trimmed().toLower();
    if (v.isEmpty() || v == u"n" || v == u"no" || v == u"f" || v == u"false" || v == u"0")
        return false;
    if (v == u"y" || v == u"yes" || v == u"t" || v == u"true" || v == u"1" || v == u"x")
        return true;
    return std::nullopt;
}

std::optional<Category> readCategory(const QString& value)
{
    // A blank category is Regular. Both "t" and "e" give Enthusiast, and anything unlisted gives
    // nothing, which check refuses.
    const QString v = value.trimmed().toLower();
    if (v.isEmpty() || v == u"r" || v == u"regular")
        return Category::Regular;
    if (v == u"v" || v == u"veteran")
        return Category::Veteran;
    if (v == u"t" || v == u"e" || v == u"enthusiast")
        return Category::Enthusiast;
    if (v == u"s" || v == u"specialist")
        return Category::Specialist;
    return std::nullopt;
}

// 16, "16\"", "16 in", "16 inches"; 0 for blank, -1 when unreadable.
int readHeight(const QString& value)
{
    // One or two digits, optionally followed by a quote mark or an inch word, with blanks allowed
    // around them: "16 in" gives 16, while "100" and "16cm" give -1.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\s*(\"|in|inch|inches)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (value.trimmed().isEmpty())
        return 0;
    const QRegularExpressionMatch m = re.match(value);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A jump height is a multiple of four from the lowest height up to highest: with highest 24, a
// value of 18 fails on the modulo.
bool isJumpHeight(int inches, int highest)
{
    return inches >= data::kLowestHeight && inches <= highest && inches % 4 == 0;
}

// "3", "Level 3", "L3", "c"; nothing for blank, a blank QChar when unreadable.
std::optional<QChar> readLevel(const QString& value)
{
    // "LEVEL 3" loses the word and "L3" loses its L, leaving one character that must have a level
    // position. A blank QChar therefore means unreadable, while nothing means blank, and check
    // treats the two cases differently.
    QString v = value.trimmed().toUpper();
    if (v.isEmpty())
        return std::nullopt;
    if (v.startsWith(QLatin1String("LEVEL")))
        v = v.mid(5).trimmed();
    else if (v.size() == 2 && v[0] == u'L')
        v = v.mid(1);
    if (v.size() == 1 && entry::levelPosition(v[0]) > 0)
        return v[0];
    return QChar();
}

// Which of a class's two runs on one day are ticked.
struct Runs
{
    bool run1 = false;
    bool run2 = false;
};
// "1", "2", "1+2", "both", or yes (the runs the class has that day); nothing when unreadable.
std::optional<Runs> readRuns(const QString& value, int offered)
{
    QString v = value.trimmed().toLower();
    // Blanks, commas, plus signs, ampersands, slashes and the word "and" are removed, so "1 + 2",
    // "1,2" and "1 and 2" all become "12".
    v.remove(QRegularExpression(QStringLiteral("[\\s,+&/]|and")));
    if (v.isEmpty() || v == u"0" || v == u"n" || v == u"no" || v == u"f" || v == u"false")
        return Runs{};
    if (v == u"1")
        return Runs{true, false};
    if (v == u"2")
        return Runs{false, true};
    if (v == u"12" || v == u"both" || v == u"b")
        return Runs{true, true};
    // A plain yes ticks run 1, and run 2 only when the class offers two runs that day.
    if (v == u"y" || v == u"yes" || v == u"t" || v == u"true" || v == u"x")
        return Runs{true, offered >= 2};
    return std::nullopt;
}

// Keeps only the digits and drops a leading 1 from an 11-digit number: "+1 (555) 010-0199" gives
// 5550100199, then "555-010-0199". Any other digit count returns the text trimmed, unformatted.
QString phoneText(const QString& value)
{
    QString digits;
    for (const QChar c : value)
        if (c.isDigit())
            digits += c;
    if (digits.size() == 11 && digits.startsWith(u'1'))
        digits.remove(0, 1);
    if (digits.size() == 10)
        return digits.left(3) + u'-' + digits.mid(3, 3) + u'-' + digits.mid(6);
    return value.trimmed();
}

QString categoryName(Category c)
{
    switch (c) {
    case Category::Regular: return QStringLiteral("Regular");
    case Category::Veteran: return QStringLiteral("Veteran");
    case Category::Enthusiast: return QStringLiteral("Enthusiast");
    case Category::Specialist: return QStringLiteral("Specialist");
    }
    return {};
}

// row is one-based into entryClasses, like Target::row.
QString classLabel(int day, int row)
{
    return QStringLiteral("Day %1 %2").arg(day).arg(entry::entryClasses().at(row - 1).caption);
}

// Keys outside the fixed field list, such as class keys, come back unchanged.
QString captionOf(const QString& key)
{
    for (const FieldTarget& f : fieldTargets())
        if (key == QLatin1String(f.key))
            return QString::fromLatin1(f.caption);
    return key;
}

// The mem_dog_id of every entry already in (deleted ones too), with the entry's record.
QMap<QString, quint32> enteredIds(const Table& entries)
{
    // Scanned with no index tag and with deleted records shown. When several records hold one id,
    // the first record scanned is the one kept.
    QMap<QString, quint32> ids;
    xbase::ScanCursor scan = entries.scan();
    scan.setCurrentTag(QString());
    scan.setShowDeleted(true);
    for (bool ok = scan.first(); ok && !scan.eof(); ok = scan.next()) {
        const QString id = rightTrimmed(scan.text("mem_dog_id"));
        if (!id.isEmpty() && !ids.contains(id))
            ids.insert(id, scan.recNo());
    }
    return ids;
}

// The refusal text for a dog already in the entries table, naming its record, its armband if it
// has one, and whether it is marked deleted.
QString existingEntryText(const Table& entries, quint32 rec)
{
    xbase::ScanCursor scan = entries.scan();
    scan.go(rec);
    QString text = QStringLiteral("already entered in this trial: record %1").arg(rec);
    const QString armband = scan.text("armband").trimmed();
    if (!armband.isEmpty())
        text += QStringLiteral(", armband ") + armband;
    text += QStringLiteral(", ") + scan.text("call_name").trimmed() + QStringLiteral(" (") + scan.text("first").trimmed()
        + u' ' + scan.text("last").trimmed() + u')';
    if (scan.isDeleted())
        text += QStringLiteral(", marked deleted");
    return text;
}

// The header as one CSV line, SHA-1 hashed, first 20 hex characters. Headers are not normalised
// first, so any change in a column's text or order gives a new key and loses the remembered
// mapping.
QString headerKey(const QStringList& header)
{
    const QByteArray line = csv::line(header).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(line, QCryptographicHash::Sha1).toHex().left(20));
}

} // namespace

// Lower case, letters and digits only: "Owner First-Name" becomes "ownerfirstname". Synonyms are
// written in this form.
QString normaliseHeader(const QString& name)
{
    QString out;
    for (const QChar c : name.toLower())
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

// The fixed fields come first, then for each day and each class with at least one run offered that
// day, a level target followed by a runs target. check depends on each level key ending in "lev"
// to find its runs key.
QList<Target> targets(const entry::TrialDays& trial)
{
    QList<Target> list;
    for (const FieldTarget& f : fieldTargets()) {
        Target t;
        t.key = QString::fromLatin1(f.key);
        t.caption = QString::fromLatin1(f.caption);
        t.synonyms = f.synonyms;
        list << t;
    }
    const QList<data::TrialClass>& classes = entry::entryClasses();
    // qBound keeps a numDays outside 0..kDays from indexing past the days array.
    for (int d = 1; d <= qBound(0, trial.numDays, entry::kDays); ++d)
        for (int r = 1; r <= entry::kClasses; ++r) {
            if (trial.days[d - 1].runs[r - 1] <= 0)
                continue;
            const data::TrialClass& c = classes.at(r - 1);
            // false comes first, so each class's level target precedes its runs target in the list
            // and in the template.
            for (const bool runs : {false, true}) {
                Target t;
                t.day = d;
                t.row = r;
                t.runs = runs;
                const QString what = runs ? QStringLiteral("Runs") : QStringLiteral("Level");
                t.key = QStringLiteral("d%1_%2_%3").arg(d).arg(c.code, runs ? QStringLiteral("runs") : QStringLiteral("lev"));
                t.caption = QStringLiteral("D%1 %2 %3").arg(d).arg(c.caption, what);
                // Three accepted spellings: the day and caption with the word Level or Runs, the
                // key's own form, and the class code followed by the word.
                t.synonyms = {normaliseHeader(QStringLiteral("Day %1 %2 %3").arg(d).arg(c.caption, what)),
                              normaliseHeader(QStringLiteral("d%1 %2 %3").arg(d).arg(c.code, runs ? u"runs" : u"lev")),
                              normaliseHeader(QStringLiteral("d%1 %2 %3").arg(d).arg(c.code, what))};
                list << t;
            }
        }
    return list;
}

// Targets are handled in list order. Each takes the leftmost unused column whose normalised header
// equals its normalised caption, key or a synonym, so each column serves at most one target. A
// target with no match has no entry in the mapping.
Mapping preMatch(const QList<Target>& targets, const QStringList& header)
{
    Mapping mapping;
    QSet<int> used;
    QList<QString> names;
    for (const QString& h : header)
        names << normaliseHeader(h);
    for (const Target& t : targets) {
        QStringList wanted = t.synonyms;
        wanted.prepend(normaliseHeader(t.key));
        wanted.prepend(normaliseHeader(t.caption));
        // The leftmost free column that means it.
        for (int column = 0; column < names.size(); ++column)
            if (!used.contains(column) && wanted.contains(names[column])) {
                mapping.insert(t.key, column);
                used.insert(column);
                break;
            }
    }
    return mapping;
}

// Returns nothing when this header was never remembered. Pairs whose column is unreadable or
// outside this header are dropped, so the stored "none=-1" reads back as an empty mapping instead
// of nothing.
std::optional<Mapping> rememberedMapping(const QStringList& header)
{
    const IniFile ini(ProgramFolders::current().gendefs());
    const QString stored = ini.readString(kMappingSection, headerKey(header), QString());
    if (stored.isEmpty())
        return std::nullopt;
    Mapping mapping;
    const csv::Records records = csv::parse(stored);
    if (records.isEmpty())
        return std::nullopt;
    for (const QString& pair : records.first()) {
        // The last '=' splits the pair, so a key containing '=' still keeps its whole text.
        const qsizetype eq = pair.lastIndexOf(u'=');
        bool ok = false;
        const int column = pair.mid(eq + 1).toInt(&ok);
        if (eq > 0 && ok && column >= 0 && column < header.size())
            mapping.insert(pair.left(eq), column);
    }
    return mapping;
}

// An empty mapping is stored as "none=-1" so the ini value is not blank. rememberedMapping can
// then tell "remembered with nothing mapped" apart from "never remembered".
void rememberMapping(const QStringList& header, const Mapping& mapping)
{
    QStringList pairs;
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it)
        pairs << it.key() + u'=' + QString::number(it.value());
    if (pairs.isEmpty())
        pairs << QStringLiteral("none=-1");
    IniFile(ProgramFolders::current().gendefs()).writeString(kMappingSection, headerKey(header), csv::line(pairs));
}

// The captions in targets' order, so a file built from this template is matched column for column
// by preMatch.
QStringList templateHeader(const entry::TrialDays& trial)
{
    QStringList header;
    for (const Target& t : targets(trial))
        header << t.caption;
    return header;
}

int Preview::count(Outcome outcome) const
{
    int n = 0;
    for (const RowCheck& r : rows)
        n += r.outcome == outcome ? 1 : 0;
    return n;
}

QString outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ready: return QStringLiteral("Ready");
    case Outcome::Warned: return QStringLiteral("Warning");
    case Outcome::Refused: return QStringLiteral("Refused");
    }
    return {};
}

// The AGX tables are opened only when none of them is missing; otherwise every row with an ID is
// refused. Nothing is written here: the entered ids are read once, and each row becomes a RowCheck
// whose outcome follows from its refusals and warnings.
Preview check(TDmod& dmod, const entry::TrialDays& trial, const csv::Records& dataRows, const Mapping& mapping)
{
    Preview preview;
    const QStringList missingAgx = data::missingAgxTables(dmod.folders());
    if (missingAgx.isEmpty()) {
        dmod.OpenMembers();
        dmod.OpenDogMaster();
        dmod.OpenMyMembers();
    }
    Table& entries = dmod.TzDbf1;
    const QMap<QString, quint32> entered = enteredIds(entries);
    // The first row holding each id, so a later row with the same dog can be refused by naming
    // that row.
    QMap<QString, int> inFile;   // id -> the row above that has it

    const QList<Target> all = targets(trial);
    for (int i = 0; i < dataRows.size(); ++i) {
        const QStringList& values = dataRows[i];
        RowCheck rc;
        // The first data row is reported as row 2, the header taking row 1.
        rc.row = i + 2;
        // An unmapped key, or a column beyond the end of a short row, reads as empty.
        auto value = [&](const QString& key) -> QString {
            const int column = mapping.value(key, -1);
            return column >= 0 && column < values.size() ? values[column] : QString();
        };
        auto given = [&](const char* key) { return trimmed(value(QString::fromLatin1(key))); };

        // Text fields, as the form stores them, no longer than their fields.
        for (const char* key : {"handler", "address", "city", "state", "zip", "phone", "email", "notes", "breed"}) {
            QString v = given(key);
            if (v.isEmpty())
                continue;
            const QString k = QString::fromLatin1(key);
            // As the form types them: the zip in capitals, a state of up to two letters too.
            if (k == u"zip" || (k == u"state" && v.size() < 3))
                v = v.toUpper();
            if (k == u"phone")
                v = phoneText(v);
            const int width = entries.fieldDef(k).width;
            if (v.size() > width)
                rc.refusals << QStringLiteral("%1 is longer than its field (%2 characters, %3 allowed)")
                                   .arg(captionOf(k)).arg(v.size()).arg(width);
            rc.text[k] = v;
        }

        // The dog and its owner in AGX's tables.
        const QString idText = given("mem_dog_id");
        rc.callName = given("call_name");
        rc.owner = (given("first") + u' ' + given("last")).trimmed();
        // id stays set only when both the member and the dog are found; each lookup failure below
        // resets it.
        std::optional<agxid::AgxId> id;
        if (idText.isEmpty()) {
            rc.refusals << QStringLiteral("no AGX ID# given");
        } else if (idText.toUpper() == QLatin1String("PENDING")) {
            rc.refusals << QStringLiteral("PENDING: a valid AGX ID# is needed for every dog (Pending entries are not permitted)");
        } else if (!missingAgx.isEmpty()) {
            rc.refusals << QStringLiteral("AGX's Member and Dog files are missing (%1): the ID cannot be checked")
                               .arg(missingAgx.join(QStringLiteral(", ")));
        } else {
            id = agxid::normalise(idText);
            // rc.id is set before the lookups, so the report shows the ID even on a row refused
            // for it.
            rc.id = id->text();
            xbase::ScanCursor members = dmod.Members.scan();
            members.setCurrentTag(QStringLiteral("MEMID"));
            xbase::ScanCursor dogs = dmod.DogMaster.scan();
            dogs.setCurrentTag(QStringLiteral("IDKEY"));
            // Only a five-character member and a two-character dog part are sought; anything else
            // goes straight to the unknown-member messages.
            const bool fits = id->member.size() == 5 && id->dog.size() == 2;
            if (!fits || !members.seek(id->member)) {
                // The message order: a member number above the highest in the file asks for newer
                // data, an ID typed without its hyphen gets a suggestion, and anything else is an
                // unknown member.
                if (agxid::compareWholeNumbers(id->member, dmod.MaxMemberID) > 0)
                    rc.refusals << QStringLiteral("member %1 is not in the current Members file: download more current "
                                                  "AGXSECDATA files").arg(id->member);
                else if (const std::optional<QString> meant = agxid::withoutItsHyphen(idText))
                    rc.refusals << QStringLiteral("AGX ID# %1 has no hyphen: did they mean %2?").arg(idText, *meant);
                else
                    rc.refusals << QStringLiteral("member %1 unknown: the exhibitor must contact AGX to resolve an "
                                                  "issue with their membership").arg(id->member);
                id.reset();
            } else if (!dogs.seek(id->key())) {
                rc.refusals << QStringLiteral("dog %1 not found in AGX's dog file: download more current AGXSECDATA "
                                              "files, or the exhibitor must contact AGX").arg(id->text());
                id.reset();
            } else {
                // The entries table is checked before the file's earlier rows. Only a dog in
                // neither is recorded in inFile, so the first row holding an id claims it.
                if (entered.contains(id->text()))
                    rc.refusals << existingEntryText(entries, entered.value(id->text()));
                else if (inFile.contains(id->text()))
                    rc.refusals << QStringLiteral("the same dog as row %1 (a dog is entered once)").arg(inFile.value(id->text()));
                else
                    inFile.insert(id->text(), rc.row);

                const QString legalAge = dogs.rawText("legal_age");
                // legal_age is compared as yyyyMMdd text against the show date. The check is
                // skipped when legal_age is blank, when its month and day read "0000", or when the
                // trial has no valid show date.
                if (!legalAge.trimmed().isEmpty() && legalAge.mid(4, 4) != QLatin1String("0000") && trial.showDate.isValid()
                    && trial.showDate.toString(QStringLiteral("yyyyMMdd")) < legalAge)
                    rc.warnings << QStringLiteral("this dog cannot show before %1 (15 months requirement)").arg(legalAge);

                const QString agxCall = dogs.text("call_name").trimmed();
                if (!rc.callName.isEmpty() && !sameText(rc.callName, agxCall))
                    rc.warnings << QStringLiteral("call name \"%1\" differs from AGX's \"%2\" (AGX's kept)").arg(rc.callName, agxCall);
                // AGX's call name always replaces the file's, whether or not it differed.
                rc.callName = agxCall;
                const QString agxBreed = dogs.text("breed").trimmed();
                // A differing breed stays in rc.text, so writeEntry writes it, and breedChanged is
                // set. A matching breed is erased, so AGX's breed, written first, stays.
                if (rc.text.count(QStringLiteral("breed")) && !sameText(rc.text[QStringLiteral("breed")], agxBreed)) {
                    rc.breedChanged = true;
                    rc.warnings << QStringLiteral("breed \"%1\" differs from AGX's \"%2\" (the file's kept, reported to AGX)")
                                       .arg(rc.text[QStringLiteral("breed")], agxBreed);
                } else {
                    rc.text.erase(QStringLiteral("breed"));
                }

                const QString agxOwner = members.text("prim_first").trimmed() + u' ' + members.text("prim_last").trimmed();
                // Owner names are never taken from the file; a difference only adds a warning, and
                // the owner shown becomes AGX's.
                if ((!given("first").isEmpty() && !sameText(given("first"), members.text("prim_first")))
                    || (!given("last").isEmpty() && !sameText(given("last"), members.text("prim_last"))))
                    rc.warnings << QStringLiteral("owner \"%1\" differs from AGX's \"%2\" (AGX's kept: names change only "
                                                  "through AGX)").arg(rc.owner, agxOwner);
                rc.owner = agxOwner;
                // The file's address, city, state, zip, phone and email values stay in rc.text and
                // are written; differences from AGX only add warnings.
                for (const char* key : {"address", "city", "state", "zip", "phone", "email"}) {
                    const QString k = QString::fromLatin1(key);
                    if (rc.text.count(k) && !sameText(rc.text[k], members.text(k)))
                        rc.warnings << QStringLiteral("%1 \"%2\" differs from AGX's \"%3\"")
                                           .arg(captionOf(k), rc.text[k], members.text(k).trimmed());
                }

                // The secretary's own copy is not changed; differences are told.
                xbase::ScanCursor mine = dmod.MyMembers.scan();
                mine.setCurrentTag(QStringLiteral("MEMID"));
                // The comparison is right-trimmed and case-sensitive, and the entry value is the
                // file's or, when the file gives none, AGX's. Differences become notes, which
                // never change the outcome.
                if (mine.seek(id->member))
                    for (const char* key : {"address", "city", "state", "zip", "phone", "email"}) {
                        const QString k = QString::fromLatin1(key);
                        const QString entryValue = rc.text.count(k) ? rc.text[k] : members.text(k).trimmed();
                        if (rightTrimmed(entryValue) != rightTrimmed(mine.text(k)))
                            rc.notes << QStringLiteral("My Members has %1 \"%2\" (entry: \"%3\")")
                                            .arg(captionOf(k), mine.text(k).trimmed(), entryValue);
                    }

                // Heights, as the save checks them; a blank regular height is the P-card's.
                const std::optional<Category> cat = readCategory(given("ht_cat"));
                int regular = readHeight(given("reg_ht"));
                int second = readHeight(value(QString::fromLatin1(kSecondHeight)));
                if (regular == 0) {
                    const int pcard = readHeight(dogs.text("perm_card"));
                    regular = isJumpHeight(pcard, 24) ? pcard : 0;
                }
                if (!cat) {
                    rc.refusals << QStringLiteral("height category \"%1\" is not Regular, Veteran, Enthusiast or Specialist")
                                       .arg(given("ht_cat"));
                } else if (regular == 0) {
                    rc.refusals << QStringLiteral("No Regular Height Specified (none in the file, none on the P-card)");
                } else if (!isJumpHeight(regular, 24)) {
                    rc.refusals << QStringLiteral("regular height \"%1\" is not 4, 8, 12, 16, 20 or 24").arg(given("reg_ht"));
                } else {
                    rc.category = *cat;
                    rc.regular = regular;
                    // The highest second height is 16 for Specialist and 20 for the other
                    // categories.
                    const int highest = *cat == Category::Specialist ? 16 : 20;
                    // An unreadable second height is refused before the category is looked at,
                    // even for Regular.
                    if (second < 0) {
                        rc.refusals << QStringLiteral("second height \"%1\" is not a jump height").arg(value(QString::fromLatin1(kSecondHeight)).trimmed());
                    } else if (*cat == Category::Regular) {
                        if (second > 0)
                            rc.refusals << QStringLiteral("a second height of %1 is given but the height category is Regular").arg(second);
                    } else {
                        // A blank second height takes the category's usual height for this regular
                        // height; a given one that differs from it only adds a warning.
                        if (second == 0)
                            second = data::categoryHeight(*cat, regular);
                        if (!isJumpHeight(second, highest))
                            rc.refusals << QStringLiteral("%1 height %2 is not one of 4 to %3").arg(categoryName(*cat)).arg(second).arg(highest);
                        else if (second != data::categoryHeight(*cat, regular))
                            rc.warnings << QStringLiteral("%1 height %2 is not the usual %3 for a regular height of %4")
                                               .arg(categoryName(*cat)).arg(second).arg(data::categoryHeight(*cat, regular)).arg(regular);
                        rc.second = second;
                    }
                }
            }
        }

        // Blank reads as no, so only an unreadable value refuses the row.
        for (const char* key : {"feo", "handicap"}) {
            const std::optional<bool> b = readLogical(given(key));
            if (!b)
                rc.refusals << QStringLiteral("%1 \"%2\" is not yes or no").arg(captionOf(QString::fromLatin1(key)), given(key));
            else
                rc.logical[QString::fromLatin1(key)] = *b;
        }

        // Classes: levels offered, runs offered, a level for every ticked run.
        int ticked = 0;
        // Only level targets drive this loop: fixed fields (day 0) and runs targets are passed
        // over, and each level target reads its own runs column. Each refusal moves on to the next
        // class.
        for (const Target& t : all) {
            if (t.day == 0 || t.runs)
                continue;
            const entry::DayOffer& offer = trial.days[t.day - 1];
            const int offered = offer.runs[t.row - 1];
            const QString label = classLabel(t.day, t.row);
            // The level key minus its trailing "lev" plus "runs" gives the class's runs key.
            const QString runsKey = t.key.left(t.key.size() - 3) + QStringLiteral("runs");
            const std::optional<QChar> level = readLevel(value(t.key));
            const bool runsMapped = mapping.contains(runsKey);
            std::optional<Runs> runs = readRuns(value(runsKey), offered);
            if (!runs) {
                rc.refusals << QStringLiteral("%1: runs \"%2\" is not 1, 2 or both").arg(label, value(runsKey).trimmed());
                continue;
            }
            if (level && level->isNull()) {
                rc.refusals << QStringLiteral("%1: level \"%2\" is not 1 to 5 or C").arg(label, value(t.key).trimmed());
                continue;
            }
            // offer.levels is indexed by the level's one-based position.
            if (level && !offer.levels[entry::levelPosition(*level) - 1]) {
                rc.refusals << QStringLiteral("%1: level %2 is not offered that day").arg(label, QString(*level));
                continue;
            }
            if (runs->run2 && offered < 2) {
                rc.refusals << QStringLiteral("%1 has one run that day, not two").arg(label);
                continue;
            }
            if (level && !runs->run1 && !runs->run2) {
                // The form ticks the only run of a class offered once; with two it asks which.
                if (offered == 1 && (!runsMapped || value(runsKey).trimmed().isEmpty()))
                    runs->run1 = true;
                else {
                    rc.refusals << QStringLiteral("%1: level %2 given but no run").arg(label, QString(*level));
                    continue;
                }
            }
            if ((runs->run1 || runs->run2) && !level) {
                rc.refusals << QStringLiteral("%1: a run is ticked but no level is given").arg(label);
                continue;
            }
            // Only a class with a level writes fields; a class with neither a level nor a run
            // writes nothing.
            if (level) {
                rc.levels[entry::levelField(t.day, t.row)] = QString(*level);
                rc.logical[entry::runField(t.day, t.row, 1)] = runs->run1;
                rc.logical[entry::runField(t.day, t.row, 2)] = runs->run2;
                ticked += int(runs->run1) + int(runs->run2);
            }
        }
        // A row already refused gets no "no class entered" warning.
        if (ticked == 0 && rc.refusals.isEmpty())
            rc.warnings << QStringLiteral("no class entered");

        // Any refusal makes the row Refused; otherwise any warning makes it Warned. Notes never
        // count.
        rc.outcome = !rc.refusals.isEmpty() ? Outcome::Refused : !rc.warnings.isEmpty() ? Outcome::Warned : Outcome::Ready;
        preview.rows << rc;
    }
    return preview;
}

namespace {

// The entry form's fill from AGX's tables after the ID, then the file's values, then the
// form's save decisions. The table is in insert state.
void writeEntry(TDmod& dmod, const entry::TrialDays& trial, const RowCheck& rc)
{
    // The table must already be in insert state. AGX's dog and member values are written first,
    // then the file's text, logical and level values over them, then the height category and the
    // save decision.
    Table& entries = dmod.TzDbf1;
    const agxid::AgxId id = agxid::normalise(rc.id);
    xbase::ScanCursor dogs = dmod.DogMaster.scan();
    dogs.setCurrentTag(QStringLiteral("IDKEY"));
    xbase::ScanCursor members = dmod.Members.scan();
    members.setCurrentTag(QStringLiteral("MEMID"));
    if (!dogs.seek(id.key()) || !members.seek(id.member))
        throw AppError(QStringLiteral("Member not found - Members and Dogmaster out of sync"));

    entries.setText("call_name", dogs.text("call_name"));
    entries.setText("breed", dogs.text("breed"));
    entries.setRawText("bdate", dogs.rawText("birthdate"));
    entries.setText("pcard", dogs.text("perm_card").trimmed());
    // Regular by default; a non-regular category below overwrites it with its letter.
    entries.setText("ht_cat", QStringLiteral("R"));
    entries.setText("first", members.text("prim_first"));
    entries.setText("last", members.text("prim_last"));
    for (const char* field : {"address", "city", "state", "phone", "zip", "country", "email"})
        entries.setText(field, members.text(field));
    entries.setText("mem_dog_id", id.text());

    for (const auto& [field, value] : rc.text)
        entries.setText(field, value);
    for (const auto& [field, value] : rc.logical)
        entries.setBool(field, value);
    for (const auto& [field, value] : rc.levels)
        entries.setText(field, value);

    entry::SaveForm form;
    form.regular = rc.regular;
    form.second = rc.second;
    if (rc.category != Category::Regular) {
        form.mark = rc.category;
        entries.setText("ht_cat", QString(data::categoryLetter(rc.category)));
    }
    form.numDays = trial.numDays;
    form.trialNumber = trial.trialNumber;
    // Default questions: the row was checked already, so the save is decided without asking.
    entry::SaveQuestions ask;   // the checks were made: nothing to ask
    const entry::SaveDecision decision = entry::decideSave(entries, form, ask);
    // Every decision other than ReadyToPost throws this one message, and import then stops at this
    // row.
    if (decision.step != entry::SaveStep::ReadyToPost)
        throw AppError(entry::text::noRegularHeight());
}

} // namespace

// The entered ids are read again, so rows entered since the check are skipped. Writing stops at
// the first row that cannot be posted; that row becomes failedRow, and the rows after it are
// neither added nor skipped.
Result import(TDmod& dmod, const entry::TrialDays& trial, const Preview& preview, bool includeWarned, const Poster& post)
{
    QElapsedTimer timer;
    timer.start();
    Result result;
    Table& entries = dmod.TzDbf1;
    QMap<QString, quint32> entered = enteredIds(entries);
    // Each post writes its record before the header's count, so a killed program keeps every
    // entry whose post returned; the batch forces them all to the disk when it ends.
    xbase::WriteBatch batch(entries);
    for (const RowCheck& rc : preview.rows) {
        const bool wanted = rc.outcome == Outcome::Ready || (includeWarned && rc.outcome == Outcome::Warned);
        // After a failure, later rows are passed over without being listed in skipped; the report
        // marks them as not reached.
        if (result.failedRow > 0 || !wanted) {
            if (result.failedRow == 0)
                result.skipped << rc.row;
            continue;
        }
        // Entered meanwhile (a second import of the same file, an earlier row of it)?
        if (entered.contains(rc.id)) {
            result.skipped << rc.row;
            continue;
        }
        try {
            entries.append();
            writeEntry(dmod, trial, rc);
            // The given poster, when there is one, replaces entries.post(); false counts as a
            // failed write.
            const bool posted = post ? post(entries) : entries.post();
            if (!posted) {
                if (entries.state() != Table::State::Browse)
                    entries.cancel();
                result.failedRow = rc.row;
                result.failure = QStringLiteral("the entry could not be written");
                continue;
            }
        } catch (const std::exception& e) {
            // The cancel leaves the table in browse state, whether the failure came from append,
            // writeEntry or the post.
            if (entries.isOpen() && entries.state() != Table::State::Browse)
                entries.cancel();
            result.failedRow = rc.row;
            const auto* app = dynamic_cast<const AppError*>(&e);
            // An AppError gives its own message; any other exception gives its what() text.
            result.failure = app ? app->message() : QString::fromLocal8Bit(e.what());
            continue;
        }
        result.added << rc.row;
        // The new record's id is added, so a later row with the same dog is skipped.
        entered.insert(rc.id, entries.recNo());
        if (rc.breedChanged)
            memberupdates::RecordBreedChange(dmod, entries);
    }
    // Wall time of the whole run in seconds, from the elapsed nanoseconds.
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    return result;
}

QString reportHtml(const Preview& preview, const Result& result, const QString& fileName)
{
    // Every text from the file or the tables is HTML-escaped before it enters the report.
    auto esc = [](const QString& s) { return s.toHtmlEscaped(); };
    auto who = [&](const RowCheck& rc) {
        QString s = QStringLiteral("row %1").arg(rc.row);
        if (!rc.id.isEmpty())
            s += QStringLiteral(" &nbsp;") + esc(rc.id);
        if (!rc.callName.isEmpty())
            s += QStringLiteral(" ") + esc(rc.callName);
        if (!rc.owner.isEmpty())
            s += QStringLiteral(" (") + esc(rc.owner) + u')';
        return s;
    };
    // Rows indexed by number, so the added list can be printed in the order import added them.
    QMap<int, const RowCheck*> byRow;
    for (const RowCheck& rc : preview.rows)
        byRow.insert(rc.row, &rc);

    QString html = QStringLiteral("<h2>Entries imported from %1</h2>").arg(esc(fileName));
    html += QStringLiteral("<p>%1 added, %2 refused, %3 with warnings").arg(result.added.size()).arg(preview.count(Outcome::Refused))
                .arg(preview.count(Outcome::Warned));
    if (result.failedRow > 0)
        html += QStringLiteral("<br><b>The import stopped at row %1: %2.</b> The rows listed as added are in; "
                               "importing the file again adds only the rest.").arg(result.failedRow).arg(esc(result.failure));
    html += QStringLiteral("</p>");

    // Each added row shows its warnings and notes, since those rows went in despite them.
    html += QStringLiteral("<h3>Added</h3><ul>");
    for (const int row : result.added) {
        const RowCheck& rc = *byRow.value(row);
        html += QStringLiteral("<li>") + who(rc);
        for (const QString& w : rc.warnings)
            html += QStringLiteral("<br>&nbsp;&nbsp;warning: ") + esc(w);
        for (const QString& n : rc.notes)
            html += QStringLiteral("<br>&nbsp;&nbsp;note: ") + esc(n);
        html += QStringLiteral("</li>");
    }
    html += QStringLiteral("</ul><h3>Not added</h3><ul>");
    // Every row not added lists its reasons: the failure at failedRow, "not reached" for an
    // unrefused row after it, then any refusals.
    for (const RowCheck& rc : preview.rows) {
        if (result.added.contains(rc.row))
            continue;
        html += QStringLiteral("<li>") + who(rc) + QStringLiteral(": ");
        QStringList why;
        if (rc.row == result.failedRow)
            why << QStringLiteral("the import stopped here: ") + esc(result.failure);
        else if (result.failedRow > 0 && rc.row > result.failedRow && rc.outcome != Outcome::Refused)
            why << QStringLiteral("not reached (the import stopped at row %1)").arg(result.failedRow);
        for (const QString& r : rc.refusals)
            why << QStringLiteral("refused: ") + esc(r);
        // A Warned row with no other reason was held back because warned rows were not included.
        if (rc.outcome == Outcome::Warned && why.isEmpty())
            for (const QString& w : rc.warnings)
                why << QStringLiteral("held back: ") + esc(w);
        // Only a row skipped because its dog was entered since the check reaches this fallback.
        if (why.isEmpty())
            why << QStringLiteral("entered meanwhile (already in this trial)");
        html += why.join(QStringLiteral("<br>&nbsp;&nbsp;")) + QStringLiteral("</li>");
    }
    html += QStringLiteral("</ul>");
    return html;
}

} // namespace csvimport
