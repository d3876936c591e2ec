// Real processes killed at random moments while appending, editing and packing: the file must
// always open, and every post that returned must be there.

#include "xbasetest.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtEndian>

#include <cstdio>

using namespace xbase;
using namespace xbasetest;

namespace {

// The environment variable that hands the child its work as "mode|path"; when it is absent,
// DurabilityChild.Work skips instead of running.
const char* const kChildVariable = "VELMORA_XBASE_DURABILITY_CHILD";

// Records whose id is a multiple of 5 also get a memo, so kills can land both on plain posts and
// on posts that write memo data.
const FieldList kFields = {{"id", 'N', 8, 0}, {"text", 'C', 20, 0}, {"memo", 'M', 10, 0}};

QString textFor(int id)
{
    // For example, id 7 gives "record 7"; repeated 40 times, the same text is the memo that
    // records with ids divisible by 5 carry.
    return QString("record %1").arg(id);
}

// Counts only "posted " and "edited " lines, so "synced", "deleted" and "packed" lines never count
// toward minLines.
int progressLines(const QByteArray& out)
{
    int n = 0;
    for (const QByteArray& l : out.split('\n'))
        if (l.startsWith("posted ") || l.startsWith("edited "))
            ++n;
    return n;
}

// Runs the named work in a child copy of this test program; kills it at a random moment
// after it has reported some progress; returns what it printed.
QStringList runAndKill(const QString& mode, const QString& path, int minLines)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child splits this value at the first '|' and takes the rest as the path, so a path
    // containing '|' still arrives whole.
    env.insert(kChildVariable, mode + "|" + path);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // Starts a fresh copy of the current test executable that runs only the child test.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DurabilityChild.Work"});
    EXPECT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    // Stops once enough progress has been read, or once the child is no longer running, so a child
    // that exits early cannot keep the loop waiting.
    while (progressLines(out) < minLines && child.state() == QProcess::Running) {
        child.waitForReadyRead(5000);
        out += child.readAllStandardOutput();
    }
    // A random pause of 1 to 59 ms moves the kill to a different point of the work in each round.
    QThread::msleep(QRandomGenerator::global()->bounded(1, 60));
    // A hard kill, so the child gets no chance to finish a write or flush anything.
    child.kill();
    child.waitForFinished(10000);
    // Picks up lines the child printed between the last read and the kill.
    out += child.readAllStandardOutput();
    QStringList lines = QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts);
    // A partial line such as "posted 1", cut from "posted 12", would report a wrong id, so it is
    // dropped.
    if (!out.endsWith('\n') && !lines.isEmpty())
        lines.removeLast();   // cut off mid-line by the kill
    return lines;
}

// The appending child's rows: the file opens, holds at least every row whose post returned
// (lastPosted), each whole and in order; lastPosted becomes the count found.
void expectAppendedRows(const QString& path, int round, int& lastPosted)
{
    Table t;
    ASSERT_NO_THROW(t.open(path)) << "round " << round;
    // The file may hold more rows than the last line reported, because a post can reach the disk
    // before its line is printed.
    ASSERT_GE(int(t.recordCount()), lastPosted);
    quint32 r = 0;
    for (t.first(); !t.eof(); t.next()) {
        ++r;
        // Ids must run 1, 2, 3 with no gaps, because the child resumes after the highest id it
        // finds and never deletes in append mode.
        ASSERT_EQ(t.toInt("id"), qint64(r));
        ASSERT_EQ(t.trimmed("text"), textFor(int(r)));
        if (r % 5 == 0)
            ASSERT_EQ(t.text("memo"), textFor(int(r)).repeated(40));
    }
    // The rows found now become the floor for the next round, since they must survive every later
    // kill.
    lastPosted = int(t.recordCount());
}

} // namespace

// The child's side: endless work, one line on stdout after each step has returned.
TEST(DurabilityChild, Work)
{
    // This is empty when the test runner starts the test directly, so the test then skips.
    const QString job = qEnvironmentVariable(kChildVariable);
    if (job.isEmpty())
        GTEST_SKIP() << "runs only as the child of the durability tests";
    const QString mode = job.section('|', 0, 0);
    const QString path = job.section('|', 1);
    Table t;
    t.open(path);
    auto say = [](const QString& s) {
        // Flushing after each line means any line the parent reads was printed only after the step
        // before it had returned.
        std::fputs((s + "\n").toLatin1().constData(), stdout);
        std::fflush(stdout);
    };
    int next = 1;
    for (t.first(); !t.eof(); t.next())
        next = std::max<int>(next, int(t.toInt("id")) + 1);
    if (mode == "batch") {
        for (;;) {
            {
                // Each batch holds 25 posts; the batch ends at the closing brace, and only after
                // that is "synced" printed.
                WriteBatch batch(t);
                for (int i = 0; i < 25; ++i, ++next) {
                    t.append();
                    t.setInt("id", next);
                    t.setText("text", textFor(next));
                    if (next % 5 == 0)
                        t.setText("memo", textFor(next).repeated(40));
                    t.post();
                    say(QString("posted %1").arg(next));
                }
            }
            // next is already one past the batch, so after ids 1 to 25 it is 26 and the line reads
            // "synced 25".
            say(QString("synced %1").arg(next - 1));
        }
    }
    for (int step = 0;; ++step) {
        if (mode == "edit" && t.recordCount() > 0) {
            // Cycles through the records: with 20 records, step 0 edits record 1, step 19 record
            // 20 and step 20 record 1 again.
            const quint32 rec = 1 + quint32(step) % t.recordCount();
            t.go(rec);
            // The step number in the text lets the parent check that a record holds an edit at
            // least as recent as the last one reported.
            t.setText("text", QString("edit %1").arg(step));
            t.post();
            say(QString("edited %1 %2").arg(rec).arg(step));
            continue;
        }
        t.append();
        t.setInt("id", next);
        t.setText("text", textFor(next));
        if (next % 5 == 0)
            t.setText("memo", textFor(next).repeated(40));
        t.post();
        say(QString("posted %1").arg(next));
        if (mode == "pack" && next % 3 == 0) {
            // This marks the record that was just posted.
            t.setDeleted(true);   // every third record goes at the next pack
            say(QString("deleted %1").arg(next));
        }
        if (mode == "pack" && next % 10 == 0) {
            // Every tenth id triggers a pack, which removes the records marked so far.
            t.pack();
            say("packed");
        }
        ++next;
    }
}

TEST(Durability, AppendsSurviveKillsAtAnyMoment)
{
    TempFolder dir;
    const QString path = dir.file("append.dbf");
    Table::create(path, kFields);
    int lastPosted = 0;
    for (int round = 0; round < 4; ++round) {
        const QStringList lines = runAndKill("append", path, 3);
        for (const QString& l : lines)
            if (l.startsWith("posted "))
                lastPosted = l.mid(7).toInt();
        expectAppendedRows(path, round, lastPosted);
    }
    // Four rounds of at least three posts each give at least 12 rows.
    EXPECT_GE(lastPosted, 12);
}

TEST(Durability, EditsSurviveKillsAtAnyMoment)
{
    TempFolder dir;
    const QString path = dir.file("edit.dbf");
    Table::create(path, kFields);
    {
        Table t;
        // The seed rows are written without a per-post flush; the reopen below expects all 20 of
        // them.
        t.open(path, {.flushAfterPost = false});
        for (int i = 1; i <= 20; ++i) {
            t.append();
            t.setInt("id", i);
            t.setText("text", textFor(i));
            t.post();
        }
    }
    for (int round = 0; round < 3; ++round) {
        const QStringList lines = runAndKill("edit", path, 3);
        // Later lines overwrite earlier ones, so only the newest reported edit of each record is
        // kept.
        QMap<quint32, QString> expected;
        for (const QString& l : lines) {
            const QStringList parts = l.split(' ');
            if (parts.size() == 3 && parts[0] == "edited")
                expected[parts[1].toUInt()] = "edit " + parts[2];
        }
        Table t;
        ASSERT_NO_THROW(t.open(path));
        // Edit mode never appends, so the count stays at 20.
        ASSERT_EQ(t.recordCount(), 20u);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            t.go(it.key());
            const QString now = t.trimmed("text");
            // A later edit of the same record may have landed after the last line was printed.
            ASSERT_TRUE(now == it.value() || now.startsWith("edit ")) << now;
            // mid(5) strips "edit " so step numbers can be compared; for example, an expected
            // "edit 41" passes against "edit 61" but not against "edit 12".
            ASSERT_GE(now.mid(5).toInt(), it.value().mid(5).toInt());
        }
    }
}

TEST(Durability, PackNeverLosesKeptRecords)
{
    TempFolder dir;
    const QString path = dir.file("pack.dbf");
    Table::create(path, kFields);
    // Collects every posted id over all rounds; pack may remove only multiples of 3, so every
    // other id must stay.
    QSet<int> posted;
    for (int round = 0; round < 4; ++round) {
        // Asks for 12, 15, 18 and then 21 lines, so later rounds run further and more packs
        // happen.
        const QStringList lines = runAndKill("pack", path, 12 + round * 3);
        for (const QString& l : lines)
            if (l.startsWith("posted "))
                posted << l.mid(7).toInt();
        Table t;
        ASSERT_NO_THROW(t.open(path)) << "round " << round;
        QList<int> ids;
        for (t.first(); !t.eof(); t.next())
            ids << int(t.toInt("id"));
        for (int id : posted)
            if (id % 3 != 0)
                ASSERT_TRUE(ids.contains(id)) << "lost record " << id;
        // Strictly rising ids show that an interrupted pack neither duplicated nor reordered
        // records.
        for (int i = 1; i < ids.size(); ++i)
            ASSERT_LT(ids[i - 1], ids[i]);
        for (t.first(); !t.eof(); t.next())
            if (t.toInt("id") % 5 == 0)
                ASSERT_EQ(t.text("memo"), textFor(int(t.toInt("id"))).repeated(40));
    }
}

TEST(Durability, AKillInsideAWriteBatchKeepsEveryReturnedPost)
{
    TempFolder dir;
    const QString path = dir.file("batch.dbf");
    Table::create(path, kFields);
    int lastPosted = 0;
    int lastSynced = 0;
    for (int round = 0; round < 4; ++round) {
        // Asks for 10, 27, 44 and then 61 lines, so kills fall at different points relative to the
        // 25-post batch boundaries.
        const QStringList lines = runAndKill("batch", path, 10 + 17 * round);
        for (const QString& l : lines) {
            if (l.startsWith("posted "))
                lastPosted = l.mid(7).toInt();
            if (l.startsWith("synced "))
                lastSynced = l.mid(7).toInt();
        }
        // Whole records only: past the counted ones at most one record not yet counted, and
        // the end mark.
        const QByteArray bytes = readFile(path);
        // Header fields in the dBASE layout, little-endian: record count at offset 4, header
        // length at 8, record length at 10.
        const quint32 counted = qFromLittleEndian<quint32>(bytes.constData() + 4);
        const int headerLength = qFromLittleEndian<quint16>(bytes.constData() + 8);
        const int recordLength = qFromLittleEndian<quint16>(bytes.constData() + 10);
        const qint64 extra = bytes.size() - headerLength - qint64(counted) * recordLength;
        // With one deletion byte plus 8, 20 and 10, a record is 39 bytes, so the allowed extras
        // are 0, 1 (end mark only) or 40 (one uncounted record plus the end mark).
        EXPECT_TRUE(extra == 0 || extra == 1 || extra == recordLength + 1) << "round " << round << ": " << extra;
        // "synced" is printed only after that batch's "posted" lines, so it can never run ahead of
        // them.
        ASSERT_GE(lastPosted, lastSynced);
        expectAppendedRows(path, round, lastPosted);
    }
    EXPECT_GE(lastPosted, 25);
}
