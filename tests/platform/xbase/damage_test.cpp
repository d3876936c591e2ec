// Damaged files and hostile expressions: reads stay inside the bytes a field has, refusals
// name the file or the expression, and no write lands on another record's memo.

#include "exercise.h"
#include "support/filesizelimit.h"
#include "xbasetest.h"

#include <QDirIterator>
#include <QProcess>
#include <QtEndian>

using namespace xbase;
using namespace xbasetest;

namespace {

// Runs the work and returns the message of any xbase Error it throws, or an empty string when it
// throws none; other exceptions pass through to the test.
QString errorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

// A two-field table whose second field is turned into a date of the given width.
QString tableWithDateOfWidth(const TempFolder& dir, int width, const QStringList& dates)
{
    const QString path = dir.file("narrow.dbf");
    Table::create(path, {{"name", 'C', 6, 0}, {"d", 'C', width, 0}});
    {
        Table t;
        t.open(path, {.flushAfterPost = false});
        for (const QString& d : dates)
            addRow(t, {"row", d});
    }
    QByteArray bytes = readFile(path);
    // In the dBASE header, 32 + 32 + 11 is the type byte of the second field descriptor: a 32-byte
    // file header, then 32 bytes per descriptor, with the type at offset 11. Setting it to D
    // leaves a date field only width bytes wide.
    bytes[32 + 32 + 11] = 'D';
    bytes.chop(1);   // no end mark: the last record ends the file, as some writers leave it
    writeFile(path, bytes);
    return path;
}

} // namespace

TEST(TableDamage, NarrowDateFieldsReadOnlyTheBytesTheyHave)
{
    TempFolder dir;
    // Width 4: the first row blank, the second holding 2024.
    const QString path = tableWithDateOfWidth(dir, 4, {"    ", "2024"});
    Table t;
    t.setTags({{"D", "dtos(d)", false}, {"ND", "name+dtos(d)", false}});
    t.open(path);
    t.go(2);
    EXPECT_EQ(t.text("d"), QString("2024"));
    EXPECT_FALSE(t.toDate("d").isValid());
    // dtos pads the four bytes the field has to eight with spaces, and does not read on into the
    // next record.
    EXPECT_EQ(Expression::compile("dtos(d)", t.fields()).key(t), QByteArray("2024    "));
    EXPECT_NO_THROW((void)Expression::compile("dtoc(d)+name", t.fields()).evaluateText(t));
    t.setCurrentTag("D");
    // The tag on dtos(d) still walks both records, though neither holds a valid date.
    EXPECT_EQ(walk(t), QList<quint32>({1, 2}));
    t.go(1);
    EXPECT_EQ(t.text("d"), QString("    "));

    // Copied into a sound table: the narrow value is refused as a date, nothing read past it.
    const QString sound = dir.file("sound.dbf");
    Table::create(sound, {{"name", 'C', 6, 0}, {"d", 'D', 8, 0}});
    Table target;
    target.open(sound);
    // Appending into a proper 8-wide D field refuses the four-byte value and quotes it in the
    // message.
    const QString error = errorOf([&] { target.appendFrom(t); });
    EXPECT_TRUE(error.contains("\"2024\" is not a date")) << error;
}

TEST(TableDamage, OutOfRangeWidthsAndCountsAreCompileErrors)
{
    const FieldList fields = {{"name", 'C', 10, 0}, {"n", 'N', 5, 2}};
    struct Case
    {
        const char* expression;
        const char* message;   // empty: compiles
    };
    // Values far out of range are named in exponent form, such as 1e+99, and every message also
    // quotes the whole expression. The last three cases must pass: str(n,255,15) is at the limit,
    // and huge substr, left and right positions are taken without error.
    const Case cases[] = {
        {"str(n,1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000,4)",
         "str(): the width 1e+99 is outside 0 to 255"},
        {"str(n,10,1000000000000000000000000000000000000000000000000000000000000000000000000)",
         "str(): the number of decimals 1e+72 is outside 0 to 255"},
        {"str(n,-1)", "str(): the width -1 is outside 0 to 255"},
        {"str(n,256)", "str(): the width 256 is outside 0 to 255"},
        {"str(n,800000)", "str(): the width 800000 is outside 0 to 255"},
        {"space(100000000000000000000)", "space(): the count 1e+20 is outside 0 to 65535"},
        {"space(40000)+space(40000)", "longer than 65535 characters"},
        {"str(n,255,15)", ""},
        {"substr(name,100000000000000000000,1000000000000000000000)", ""},
        {"left(name,-100000000000000000000)+right(name,100000000000000000000)", ""},
    };
    for (const Case& c : cases) {
        // Compile errors and evaluation errors are both caught here; each case only needs the
        // message to name the limit and the expression.
        const QString error = errorOf([&] { (void)Expression::compile(c.expression, fields).evaluateText(); });
        // An empty expected message means the expression must compile and evaluate with no error.
        if (*c.message == 0)
            EXPECT_TRUE(error.isEmpty()) << c.expression << ": " << error.toStdString();
        else
            EXPECT_TRUE(error.contains(c.message) && error.contains(c.expression)) << c.expression << ": " << error.toStdString();
    }
    // A width that comes from a field is checked when it is used.
    TempFolder dir;
    const QString path = dir.file("w.dbf");
    Table::create(path, {{"name", 'C', 10, 0}, {"n", 'N', 5, 0}});
    Table t;
    t.open(path);
    // n holds 99999, so str(1,n) asks for a width of 99999 that is known only once the record is
    // read.
    addRow(t, {"a", "99999"});
    const QString error = errorOf([&] { (void)Expression::compile("str(1,n)", t.fields()).evaluateText(t); });
    EXPECT_TRUE(error.contains("str() needs a width and decimals from 0 to 255")) << error.toStdString();
    // Deep nesting is refused rather than recursed into.
    const QString deep = QString("(").repeated(5000) + "1" + QString(")").repeated(5000);
    EXPECT_TRUE(errorOf([&] { (void)Expression::compile(deep, fields); }).contains("nested too deeply"));
    // Numbers of a hundred digits and more format without running off the end of a buffer.
    const QString googol = "1" + QString(100, '0');
    const QString wide = Expression::compile("str(" + googol + ",200)", fields).evaluateText();
    EXPECT_EQ(wide.size(), 200);
    // A width of 200 holds all 101 digits, padded on the left, with the leading digits kept as
    // written.
    EXPECT_TRUE(wide.trimmed().startsWith("1000000000000000") && wide.trimmed().size() == 101) << wide.toStdString();
    // Three hundred nines cannot fit in 255 places, so the result is 255 asterisks.
    EXPECT_EQ(Expression::compile("str(" + QString(300, '9') + ",255)", fields).evaluateText(), QString(255, '*'));
}

TEST(TableDamage, LongKeysAreRefusedAndDeepTiesStillSort)
{
    TempFolder dir;
    const QString path = dir.file("k.dbf");
    Table::create(path, {{"name", 'C', 10, 0}, {"n", 'N', 5, 0}});
    {
        Table t;
        t.open(path, {.flushAfterPost = false});
        addRow(t, {"b", "1"});
        addRow(t, {"a", "2"});
    }
    // name is 10 wide, so space(231)+name is 241 bytes and str(n,241) is 241 too: each is one past
    // the 240 limit the message must name. space(1000)+name is far past it.
    for (const char* expression : {"space(1000)+name", "space(231)+name", "str(n,241)"}) {
        Table t;
        t.setTags({{"LONG", expression, false}});
        const QString error = errorOf([&] { t.open(path); });
        EXPECT_TRUE(error.contains("LONG") && error.contains(expression) && error.contains("240")) << error.toStdString();
    }
    // The longest key allowed, equal for 230 bytes over many records: sorted, no deep recursion.
    Table t;
    t.open(path, {.flushAfterPost = false});
    for (int i = 0; i < 600; ++i)
        addRow(t, {QString::number((i * 7919) % 600).rightJustified(4, '0'), QString::number(i)});
    // space(230)+name is 240 bytes, the limit. All 602 keys tie over their first 230 bytes and
    // differ only in name.
    t.setTags({{"TIES", "space(230)+name", false}});
    t.setCurrentTag("TIES");
    QStringList names = column(t, "name");
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // The key length reported is the full 240, the 230 blanks plus the 10-wide name.
    EXPECT_EQ(t.keyLength(), 240);
}

TEST(TableDamage, AWildNextFreeBlockNeverOverwritesMemos)
{
    TempFolder dir;
    const QString path = dir.file("m.dbf");
    Table::create(path, {{"id", 'N', 3, 0}, {"memo", 'M', 10, 0}});
    {
        Table t;
        t.open(path);
        t.append();
        t.setInt("id", 1);
        t.setText("memo", "first memo");
        t.post();
    }
    const QString memoPath = Table::memoPath(path);
    // Each pass writes a nonsense next-free block number, little-endian, into the first four bytes
    // of the memo file, then appends three memos and reads every memo back.
    for (const quint32 nextFree : {0xFFFFFFFFu, 0xFFFFFFF0u, 0x00800000u, 0u}) {
        QByteArray dbt = readFile(memoPath);
        qToLittleEndian<quint32>(nextFree, dbt.data());
        writeFile(memoPath, dbt);
        const qint64 sizeBefore = dbt.size();
        Table t;
        t.open(path);
        QStringList texts;
        for (int i = 0; i < 3; ++i) {
            t.append();
            t.setInt("id", int(t.recordCount()) + 1);
            // Memo i repeats its text 30*i+1 times (1, 31 and 61 copies), so the later ones span
            // several 512-byte blocks.
            texts << QString("memo %1 of %2").arg(i).arg(nextFree).repeated(30 * i + 1);
            t.setText("memo", texts.last());
            t.post();
        }
        t.close();
        t.open(path);
        t.go(1);
        EXPECT_EQ(t.text("memo"), QString("first memo")) << nextFree;
        for (int i = 0; i < 3; ++i) {
            // With N records, recordCount() - 2 + i visits N-2, N-1 and N, the three appended in
            // this pass.
            t.go(t.recordCount() - 2 + quint32(i));
            EXPECT_EQ(t.text("memo"), texts[i]) << nextFree;
        }
        const QByteArray after = readFile(memoPath);
        // The file grows by less than 16 blocks, so the memos landed at its end and not at the
        // block the header named.
        EXPECT_LT(after.size(), sizeBefore + 16 * 512) << nextFree;   // appended at the end, not 2 TiB away
        // After the writes, the header's next-free value equals the file size in 512-byte blocks,
        // pointing just past the end.
        EXPECT_EQ(qFromLittleEndian<quint32>(after.constData()), quint32(after.size() / 512)) << "header repaired";
    }
}

TEST(TableDamage, ANonsenseMemoBlockSizeIsRefusedNamingTheMemoFile)
{
    TempFolder dir;
    const QString path = dir.file("iv.dbf");
    Table::create(path, {{"memo", 'M', 10, 0}});
    {
        Table t;
        t.open(path);
        t.append();
        t.setText("memo", "text");
        t.post();
    }
    QByteArray dbf = readFile(path);
    dbf[0] = char(0x8B);   // dBASE IV with memo: the memo file states its block size
    writeFile(path, dbf);
    const QString memoPath = Table::memoPath(path);
    // Block sizes of 65535, 1000 and 7 are each refused, with a message naming iv.dbt and the
    // block size; the test writes the size as 16 bits at offset 20.
    for (const quint16 size : {quint16(0xFFFF), quint16(1000), quint16(7)}) {
        QByteArray dbt = readFile(memoPath);
        qToLittleEndian<quint16>(size, dbt.data() + 20);
        writeFile(memoPath, dbt);
        Table t;
        const QString error = errorOf([&] { t.open(path); });
        EXPECT_TRUE(error.contains("iv.dbt") && error.contains("block size")) << size << ": " << error.toStdString();
    }
    QByteArray dbt = readFile(memoPath);
    // Putting 512 back lets the same file open and the memo read back, so the refusals came from
    // the block size alone.
    qToLittleEndian<quint16>(512, dbt.data() + 20);
    writeFile(memoPath, dbt);
    Table t;
    t.open(path);
    EXPECT_EQ(t.text("memo"), QString("text"));
}

TEST(TableDamage, HeadersThatContradictThemselvesAreRefused)
{
    TempFolder dir;
    const QString goodPath = dir.file("good.dbf");
    Table::create(goodPath, {{"name", 'C', 10, 0}, {"memo", 'M', 10, 0}, {"n", 'N', 4, 0}});
    {
        Table t;
        t.open(goodPath, {.flushAfterPost = false});
        addRow(t, {"one", "", "1"});
        addRow(t, {"two", "", "2"});
    }
    const QByteArray good = readFile(goodPath);
    const QByteArray memo = readFile(Table::memoPath(goodPath));
    // The header length is the 16-bit little-endian value at offset 8. The cases below also write
    // offset 10, the record length: 1 deletion byte + 10 + 10 + 4 = 25, so 26 is one byte too
    // long.
    const auto headerLength = [&](const QByteArray& b) { return qFromLittleEndian<quint16>(b.constData() + 8); };
    struct Damage
    {
        const char* what;
        std::function<void(QByteArray&)> apply;
    };
    const Damage cases[] = {
        {"header one byte longer", [&](QByteArray& b) { qToLittleEndian<quint16>(headerLength(b) + 1, b.data() + 8); }},
        {"header 32 bytes shorter", [&](QByteArray& b) { qToLittleEndian<quint16>(headerLength(b) - 32, b.data() + 8); }},
        {"record one byte longer", [](QByteArray& b) { qToLittleEndian<quint16>(26, b.data() + 10); }},
    };
    for (const Damage& d : cases) {
        QByteArray bytes = good;
        d.apply(bytes);
        const QString path = dir.file("bad.dbf");
        writeFile(path, bytes);
        // The untouched memo file sits beside each bad table, so only the header damage can cause
        // the refusal.
        writeFile(dir.file("bad.dbt"), memo);
        Table t;
        const QString error = errorOf([&] { t.open(path); });
        EXPECT_TRUE(error.contains("bad.dbf") && error.contains("the table's header is damaged")) << d.what << ": " << error.toStdString();
    }

    // What real writers do is read as it stands: a zero byte after the end mark, and FoxPro's
    // 263-byte database container block.
    struct Padding
    {
        unsigned char version;
        QByteArray extra;
    };
    // Version 0x03 with one zero byte after the end mark, and version 0x30 with a 263-byte block
    // that is either blank or starts with a path.
    for (const Padding& p : {Padding{0x03, QByteArray(1, '\0')}, Padding{0x30, QByteArray(263, '\0')},
                             Padding{0x30, QByteArray("..\\data\\club.dbc").leftJustified(263, '\0')}}) {
        QByteArray bytes = readFile(goodPath);
        const int at = headerLength(bytes);
        bytes.insert(at, p.extra);
        bytes[0] = char(p.version == 0x30 ? 0x30 : 0x03);
        // The header length is moved past the inserted bytes, so the records are still found where
        // the header says.
        qToLittleEndian<quint16>(quint16(at + p.extra.size()), bytes.data() + 8);
        // no memo here: drop the memo field's type to character so the file stands alone
        bytes[32 + 32 + 11] = 'C';
        const QString path = dir.file("padded.dbf");
        writeFile(path, bytes);
        Table t;
        t.open(path);
        EXPECT_EQ(column(t, "name"), QStringList({"one", "two"})) << int(p.version) << " " << p.extra.size();
        EXPECT_EQ(column(t, "n"), QStringList({"1", "2"}));
    }
}

TEST(TableDamage, AFailedAppendLeavesNoTornRecord)
{
    TempFolder dir;
    const QString path = dir.file("full.dbf");
    Table::create(path, {{"id", 'N', 8, 0}, {"text", 'C', 80, 0}});
    {
        Table t;
        t.open(path);
        addRow(t, {"1", "first"});
        addRow(t, {"2", "second"});
    }
    const qint64 before = readFile(path).size();
    // The disk fills 44 bytes into the third record.
    const ChildOutcome outcome = runWithFileSizeLimit(before - 1 + 44, [&] {
        Table t;
        t.open(path);
        t.append();
        t.setInt("id", 3);
        t.setText("text", "third");
        t.post();
    });
    ASSERT_TRUE(outcome.finished);
    EXPECT_TRUE(outcome.threw);
    EXPECT_TRUE(outcome.message.contains("full.dbf")) << outcome.message.toStdString();
    const QByteArray after = readFile(path);
    EXPECT_EQ(after.size(), before) << "cut back to the posted records";
    EXPECT_EQ(after.back(), char(0x1A)) << "end mark restored";
    // The record count at offset 4 still says 2.
    EXPECT_EQ(qFromLittleEndian<quint32>(after.constData() + 4), 2u);
    Table t;
    t.open(path);
    EXPECT_EQ(column(t, "text"), QStringList({"first", "second"}));
    addRow(t, {"3", "third"});
    EXPECT_EQ(t.recordCount(), 3u);
}

TEST(TableDamage, DumpShowsEveryRowAndCountsDamagedMemos)
{
    TempFolder dir;
    const QString path = dir.file("dump.dbf");
    Table::create(path, {{"name", 'C', 6, 0}, {"memo", 'M', 10, 0}});
    {
        Table t;
        t.open(path);
        t.append();
        t.setText("name", "one");
        t.setText("memo", "fine");
        t.post();
        t.append();
        t.setText("name", "two");
        // setRawText stores this text as the memo field's raw block number, and no memo was
        // written there.
        t.setRawText("memo", "    999999");
        t.post();
        t.append();
        t.setText("name", "three");
        t.post();
    }
    QProcess tool;
    // VELMORA_DBF_TOOL is a macro holding the path of the table tool this test runs with the dump
    // command.
    tool.start(VELMORA_DBF_TOOL, {"dump", path});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QStringList rows = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3) << rows.join('|').toStdString();
    EXPECT_TRUE(rows[0].contains("one") && rows[0].contains("fine"));
    EXPECT_TRUE(rows[1].contains("two") && rows[1].contains("#ERROR") && rows[1].contains("999999"));
    EXPECT_TRUE(rows[2].contains("three"));
    // The tool prints every row, including the damaged one marked #ERROR, and still exits with
    // failure.
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains("1 damaged field")) << "count on stderr";
    // The program's own reads keep refusing the damaged field.
    Table t;
    t.open(path);
    t.go(2);
    // The damaged field that dump reported with #ERROR still throws Error when the program reads
    // it.
    EXPECT_THROW(t.text("memo"), Error);
}

// A file cut short inside its records: the whole records are dumped and the tool says
// how many the header promised, with a failing exit.
TEST(TableDamage, DumpOfAFileCutShortSaysSo)
{
    TempFolder dir;
    const QString path = dir.file("short.dbf");
    Table::create(path, {{"name", 'C', 6, 0}});
    {
        Table t;
        t.open(path);
        for (const char* name : {"one", "two", "three"})
            addRow(t, {name});
    }
    QFile file(path);
    // Removes the one-byte end mark and three bytes of the last record, leaving two whole records
    // behind the header that counts three.
    ASSERT_TRUE(file.resize(file.size() - 1 - 3));   // the end mark and half the last record
    QProcess tool;
    tool.start(VELMORA_DBF_TOOL, {"dump", path});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QStringList rows = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(rows.size(), 2) << rows.join('|').toStdString();
    EXPECT_NE(tool.exitCode(), 0);
    const QString message = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_TRUE(message.contains("counts 3 records, the file holds 2")) << message.toStdString();
}

// Every input that once made a fuzz target fail, replayed without a fuzz build. Files named
// write-* go to the append-and-memo target, the others to the reader.
TEST(TableDamage, PastFuzzFindingsStaySound)
{
    // VELMORA_FUZZ_CASES is a macro naming the folder of saved inputs; each file is replayed in
    // its own TempFolder.
    QDirIterator it(VELMORA_FUZZ_CASES, QDir::Files);
    int replayed = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray input = f.readAll();
        TempFolder dir;
        try {
            if (it.fileName().startsWith("write-"))
                xbasefuzz::writeInput(input, dir.path());
            else
                xbasefuzz::readInput(input, dir.path());
        } catch (const xbase::Error&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << it.fileName().toStdString() << ": " << e.what();
        }
        ++replayed;
    }
    // Requiring at least seven replays makes a wrong or empty folder path fail instead of passing
    // with nothing run.
    EXPECT_GE(replayed, 7);
}
