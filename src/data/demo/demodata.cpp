/*
 * Fills a program folder with tables: empty program tables flagged createIfMissing in pgmdata, and
 * made-up members, dogs, judges, host clubs and breeds in the agxdata folder. Each generator
 * starts its own Random from a fixed seed of its own. A file that already exists is kept and
 * listed as kept; a new one is listed as written, and files are written under a "~" name and then
 * moved into place. seedProgramFolder does all of this, while seedInstallFolder writes only the
 * program tables and the breed list.
 */
#include "data/demo/demodata.h"

#include "data/demo/demonames.h"
#include "data/demo/demotools.h"
#include "data/scramble.h"
#include "data/tables.h"
#include "platform/system/pathresolver.h"
#include "platform/system/safefile.h"
#include "platform/xbase/table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

namespace data::demo {

// Any file at path is removed and recreated with fields. flushAfterPost is off, so rows are
// flushed once at the end. When scrambled, records pass through ScrambleRecord on writing and
// UnscrambleRecord on reading. body must append and post its own rows.
void writeTableWith(const QString& path, const xbase::FieldList& fields, bool scrambled,
                    const std::function<void(xbase::Table&)>& body)
{
    xbase::Table::remove(path);
    xbase::Table::create(path, fields);
    xbase::Table table;
    xbase::OpenOptions options;
    options.flushAfterPost = false;
    table.open(path, options);
    if (scrambled) {
        table.setReadCallback(UnscrambleRecord);
        table.setWriteCallback(ScrambleRecord);
    }
    body(table);
    table.flush();
    table.close();
}

} // namespace data::demo

namespace data {
namespace {

using demo::Random;

using Fill = std::function<void(xbase::Table&)>;

// Writes a table of count rows at path (replacing any file there).
void writeTableAt(const QString& path, const xbase::FieldList& fields, bool scrambled, int count, const Fill& fill)
{
    // fill sets the fields of a freshly appended row and post follows. With count 0 fill is never
    // called and the table has only its structure, which is how writeProgramTables makes empty
    // tables.
    demo::writeTableWith(path, fields, scrambled, [&](xbase::Table& table) {
        for (int i = 0; i < count; ++i) {
            table.append();
            fill(table);
            table.post();
        }
    });
}

// Files are written under a temporary name and renamed into place, so an
// interrupted run never leaves a half-written file that later runs would keep.
QString tempPath(const QString& path)
{
    const QFileInfo target(path);
    // ".../Judges.dbf" becomes ".../~Judges.dbf" in the same folder, so moving it into place stays
    // within one folder.
    return target.dir().filePath(QStringLiteral("~") + target.fileName());
}

void moveIntoPlace(const QString& temp, const QString& path)
{
    // On failure the temporary file is removed and an xbase::Error naming the target is thrown.
    if (!replaceFileWith(path, temp)) {
        xbase::Table::remove(temp);
        throw xbase::Error(QStringLiteral("Cannot create ") + path);
    }
}

void writeTable(const QString& path, const xbase::FieldList& fields, bool scrambled, int count, const Fill& fill)
{
    const QString temp = tempPath(path);
    writeTableAt(temp, fields, scrambled, count, fill);
    moveIntoPlace(temp, path);
}

// True as soon as any one of the names exists in folder.
bool present(const QString& folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (pathExists(folder, QString::fromLatin1(name)))
            return true;
    }
    return false;
}

struct Member
{
    QString id, first, last;
};

QString phone(Random& rng)
{
    // 555-01xx numbers are reserved for fiction.
    return QStringLiteral("(%1) 555-01%2").arg(201 + rng.below(780)).arg(rng.below(100), 2, 10, QLatin1Char('0'));
}

QString email(Random& rng, const QString& first, const QString& last)
{
    static const char* const domains[] = {"example.com", "example.net", "example.org"};
    QString local = (first + QLatin1Char('.') + last).toLower();
    local.remove(QLatin1Char('\''));
    local.remove(QLatin1Char(' '));
    return local + QLatin1Char('@') + QLatin1String(domains[rng.below(3)]);
}

QString street(Random& rng)
{
    return QStringLiteral("%1 %2 %3").arg(100 + rng.below(9800)).arg(rng.pick(demo::kStreets), rng.pick(demo::kStreetTypes));
}

const demo::Place& place(Random& rng)
{
    return demo::kPlaces[size_t(rng.below(int(demo::kPlaces.size())))];
}

QString zip(Random& rng, const demo::Place& p)
{
    // The place's base zip plus rng.below(20), padded with zeros to five digits: base 2134 plus 5
    // gives "02139".
    return QStringLiteral("%1").arg(p.zip + rng.below(20), 5, 10, QLatin1Char('0'));
}

// Writes the member file at path and returns the members for the dog file.
std::vector<Member> writeMembers(const QString& path, int count)
{
    Random rng(0x4D454D42);   // every table has its own stream
    std::vector<Member> members;
    members.reserve(size_t(count));
    // Member numbers climb with small gaps, staying within five digits.
    const int gaps = std::clamp(98000 / std::max(count, 1), 1, 3);
    int id = 100;
    for (int i = 0; i < count; ++i) {
        id += 1 + rng.below(gaps);
        members.push_back({QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')), rng.pick(demo::kFirstNames),
                           rng.pick(demo::kLastNames)});
    }
    // Walks members in order, one per row, since writeTableAt calls the fill exactly count times.
    size_t next = 0;
    writeTableAt(path, tableDef(TableId::Members).fields, true, count, [&](xbase::Table& t) {
        const Member& m = members[next++];
        const demo::Place& p = place(rng);
        t.setText("member_id", m.id);
        t.setText("prim_first", m.first);
        t.setText("prim_last", m.last);
        t.setText("address", street(rng));
        t.setText("city", QString::fromUtf8(p.city));
        t.setText("state", QString::fromUtf8(p.state));
        t.setText("zip", zip(rng, p));
        t.setText("country", QStringLiteral("USA"));
        t.setText("phone", phone(rng));
        t.setText("email", rng.chance(85) ? email(rng, m.first, m.last) : QString());
        t.setBool("prt_label", false);
    });
    return members;
}

// Puts a height into a jump class by its upper bound: 6.0 or less gives "4", 14.5 gives "16",
// anything over 21 gives "24".
QString jumpHeight(double inches)
{
    if (inches <= 6.0)
        return QStringLiteral("4");
    if (inches <= 10.0)
        return QStringLiteral("8");
    if (inches <= 14.0)
        return QStringLiteral("12");
    if (inches <= 18.0)
        return QStringLiteral("16");
    if (inches <= 21.0)
        return QStringLiteral("20");
    return QStringLiteral("24");
}

void writeDogs(const QString& path, const std::vector<Member>& members, int count)
{
    Random rng(0x444F4753);
    // How many dogs each member has: spread at random, at most 99 per member.
    std::vector<int> perMember(members.size(), 0);
    int placed = 0;
    // Each draw gives a dog to a random member unless that member already has 99, the most a
    // two-digit dog_id holds; such a draw is dropped, so placed can be below count. With no
    // members the loop does nothing and the table is written empty.
    for (int i = 0; i < count && !members.empty(); ++i) {
        int& n = perMember[size_t(rng.below(int(members.size())))];
        if (n < 99) {
            ++n;
            ++placed;
        }
    }
    size_t member = 0;
    int dogOfMember = 0;
    const QDate earliestBirth(2011, 1, 1);
    const QDate checksFrom(2025, 6, 1);
    writeTableAt(path, tableDef(TableId::DogMaster).fields, true, placed, [&](xbase::Table& t) {
        // Skips members with no dogs left, so each member's dogs are written one after another and
        // dog_id counts "01", "02" within each member. placed equals the sum of perMember, so
        // member stays in range.
        while (dogOfMember >= perMember[member]) {
            ++member;
            dogOfMember = 0;
        }
        const Member& m = members[member];
        ++dogOfMember;
        // Birth dates fall from 2011-01-01 onward, up to about fourteen years later.
        const QDate birth = earliestBirth.addDays(rng.below(14 * 365));
        const double height = 7.0 + rng.below(1900) / 100.0;   // 7.00 to 25.99 inches
        t.setText("member_id", m.id);
        t.setText("dog_id", QStringLiteral("%1").arg(dogOfMember, 2, 10, QLatin1Char('0')));
        t.setText("call_name", rng.pick(demo::kCallNames));
        t.setText("breed", rng.pick(demo::kBreeds));
        t.setDate("birthdate", birth);
        t.setDouble("height", height);
        // Older dogs often hold a permanent height card; "0" and blank both mean none.
        if (birth.year() < 2020 && rng.chance(45))
            t.setText("perm_card", jumpHeight(height));
        else if (rng.chance(30))
            t.setText("perm_card", QStringLiteral("0"));
        // legal_age is 15 months after birth.
        t.setDate("legal_age", birth.addMonths(15));
        if (rng.chance(8)) {
            t.setText("check_ht", QStringLiteral("YES"));
            t.setDate("chk_ht_dat", checksFrom.addDays(rng.below(2 * 365)));
        } else {
            t.setText("check_ht", QStringLiteral("NO"));
        }
        t.setText("owner", m.first + QLatin1Char(' ') + m.last);
    });
}

void writeJudges(const QString& path, int count)
{
    Random rng(0x4A554447);
    static const char* const statuses[] = {"Active", "Active", "Active", "Provisional", "Emeritus"};
    int number = 0;
    writeTable(path, tableDef(TableId::Judges).fields, false, count, [&](xbase::Table& t) {
        ++number;
        const QString first = rng.pick(demo::kFirstNames);
        const QString last = rng.pick(demo::kLastNames);
        const demo::Place& p = place(rng);
        QString code = last.toUpper();
        code.remove(QLatin1Char('\''));
        // Judge code: last name in capitals without apostrophes, cut to 12 letters, then the first
        // initial and a three-digit count; last "AB'CD", first "Ef", judge 7 gives "ABCDE007".
        code = code.left(12) + first.left(1).toUpper() + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
        t.setText("judgecode", code);
        t.setText("jfirst", first);
        t.setText("jlast", last);
        t.setText("jaddress", street(rng));
        t.setText("jcity", QString::fromUtf8(p.city));
        t.setText("jstate", QString::fromUtf8(p.state));
        t.setText("jzip", zip(rng, p));
        t.setText("jcountry", QStringLiteral("USA"));
        t.setText("clubphone", phone(rng));
        t.setText("clubwork", rng.chance(40) ? phone(rng) : QString());
        t.setText("clubemail", email(rng, first, last));
        t.setText("clubfax", QString());
        t.setText("status", QString::fromLatin1(statuses[rng.below(5)]));
        // 100 plus three times the judge number, five digits: judge 1 gets "00103".
        t.setText("judge_id", QStringLiteral("%1").arg(100 + number * 3, 5, 10, QLatin1Char('0')));
    });
}

void writeClubs(const QString& path, int count)
{
    Random rng(0x434C5542);
    int number = 0;
    writeTable(path, tableDef(TableId::HostClubs).fields, false, count, [&](xbase::Table& t) {
        ++number;
        const QString word = rng.pick(demo::kClubWords);
        const QString kind = rng.pick(demo::kClubKinds);
        QString initials;
        // Initials take the first letter of each part of word and kind, splitting on spaces and
        // hyphens. club_code is a two-digit number and at most three initials: club 4 with
        // initials "ABCD" gives "04ABC".
        for (const QString& part : (word + QLatin1Char(' ') + kind).split(QRegularExpression(QStringLiteral("[ -]")), Qt::SkipEmptyParts))
            initials += part.at(0).toUpper();
        const demo::Place& p = place(rng);
        const QString contactFirst = rng.pick(demo::kFirstNames);
        const QString contactLast = rng.pick(demo::kLastNames);
        QString slug = word.toLower();
        slug.remove(QLatin1Char(' '));
        slug.remove(QLatin1Char('-'));
        t.setText("club_code", QStringLiteral("%1%2").arg(number, 2, 10, QLatin1Char('0')).arg(initials.left(3)));
        t.setText("club_name", word + QLatin1Char(' ') + kind + QStringLiteral(" of ") + QString::fromUtf8(p.city));
        t.setText("club_num", QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')));
        t.setText("contact", contactFirst + QLatin1Char(' ') + contactLast);
        t.setText("caddress", street(rng));
        t.setText("ccity", QString::fromUtf8(p.city));
        t.setText("cstate", QString::fromUtf8(p.state));
        t.setText("czip", zip(rng, p));
        t.setText("ccountry", QStringLiteral("USA"));
        t.setText("cphone", QStringLiteral("%1-555-01%2").arg(201 + rng.below(780)).arg(rng.below(100), 2, 10, QLatin1Char('0')));
        t.setText("cemail", email(rng, contactFirst, contactLast));
        t.setText("cwebsite", QStringLiteral("www.") + slug + QStringLiteral("%1.example.org").arg(number));
        t.setText("cnotes", QString());
    });
}

void writeBreeds(const QString& path)
{
    // AGX's breed file has more fields; the program reads only breed_name.
    const xbase::FieldList fields{{"breed_name", 'C', 40}, {"breed_code", 'C', 4}};
    size_t next = 0;
    writeTable(path, fields, false, int(demo::kBreeds.size()), [&](xbase::Table& t) {
        t.setText("breed_name", QString::fromUtf8(demo::kBreeds[next]));
        // Codes number the breeds in list order from "0001".
        t.setText("breed_code", QStringLiteral("%1").arg(int(next) + 1, 4, 10, QLatin1Char('0')));
        ++next;
    });
}

// Runs write for a file that is not there yet and notes what happened.
void once(const QString& folder, const QString& file, SeedReport& report, const std::function<void(const QString&)>& write)
{
    // The existence check uses the resolved path; an existing file is listed as kept and is never
    // overwritten.
    const QString path = resolvePath(folder, file);
    if (QFileInfo::exists(path)) {
        report.kept << path;
        return;
    }
    write(path);
    report.written << path;
}

} // namespace

void writeProgramTables(const ProgramFolders& folders, SeedReport& report)
{
    ProgramFolders::ensureFolder(folders.pgmdata());
    // Only tables of the pgmdata folder flagged createIfMissing, each written empty.
    for (const TableDef& def : allTableDefs()) {
        if (def.folder != Folder::PgmData || !def.createIfMissing)
            continue;
        once(folders.pgmdata(), def.file, report,
             [&](const QString& path) { writeTable(path, def.fields, false, 0, {}); });
    }
}

void writeDemoAgxData(const ProgramFolders& folders, const DemoSizes& sizes, SeedReport& report)
{
    const QString agx = folders.agxdata();
    ProgramFolders::ensureFolder(agx);
    // If any of the four member or dog file names is present, neither file is written and each one
    // found is reported as kept, so a new dog file is never paired with a member file it was not
    // generated with.
    if (present(agx, {"sxMembers.dbf", "sMembers.dbf", "sxdogmast2.dbf", "sxdogmast.dbf"})) {
        for (const char* name : {"sxMembers.dbf", "sMembers.dbf", "sxdogmast2.dbf", "sxdogmast.dbf"}) {
            if (pathExists(agx, QString::fromLatin1(name)))
                report.kept << resolvePath(agx, QString::fromLatin1(name));
        }
    } else {
        // Both files or neither: each is written aside and both are moved in at the end.
        const QString membersPath = resolvePath(agx, tableDef(TableId::Members).file);
        const QString dogsPath = resolvePath(agx, tableDef(TableId::DogMaster).file);
        // The returned members supply the member_id and owner values the dog rows use.
        const std::vector<Member> members = writeMembers(tempPath(membersPath), sizes.members);
        writeDogs(tempPath(dogsPath), members, sizes.dogs);
        moveIntoPlace(tempPath(dogsPath), dogsPath);
        moveIntoPlace(tempPath(membersPath), membersPath);
        report.written << membersPath << dogsPath;
    }
    once(agx, tableDef(TableId::Judges).file, report, [&](const QString& p) { writeJudges(p, sizes.judges); });
    once(agx, tableDef(TableId::HostClubs).file, report, [&](const QString& p) { writeClubs(p, sizes.clubs); });
    once(agx, tableDef(TableId::Breeds).file, report, [&](const QString& p) { writeBreeds(p); });
}

SeedReport seedProgramFolder(const QString& root, const DemoSizes& sizes)
{
    const ProgramFolders folders(root);
    ProgramFolders::ensureFolder(folders.root());
    SeedReport report;
    writeProgramTables(folders, report);
    writeDemoAgxData(folders, sizes, report);
    return report;
}

SeedReport seedInstallFolder(const QString& root)
{
    const ProgramFolders folders(root);
    ProgramFolders::ensureFolder(folders.root());
    SeedReport report;
    writeProgramTables(folders, report);
    ProgramFolders::ensureFolder(folders.agxdata());
    // No demo people are written here, only the breed list.
    once(folders.agxdata(), tableDef(TableId::Breeds).file, report, [&](const QString& p) { writeBreeds(p); });
    return report;
}

} // namespace data
