// A disk that fills up during a write: the write fails with the file's name, and the file that
// was there before is byte for byte as it was and still opens.

#include "support/filesizelimit.h"
#include "xbasetest.h"

#include <QDir>

using namespace xbase;
using namespace xbasetest;

namespace {

const FieldList kFields = {{"id", 'N', 6, 0}, {"text", 'C', 60, 0}};

QString threeRows(const TempFolder& dir)
{
    const QString path = dir.file("club.dbf");
    Table::create(path, kFields);
    Table t;
    t.open(path);
    addRow(t, {"1", "one"});
    addRow(t, {"2", "two"});
    addRow(t, {"3", "three"});
    return path;
}

} // namespace

TEST(WriteFailure, EveryTableWriteFailsCleanlyOnAFullDisk)
{
    struct Case
    {
        const char* what;
        // The size the files may grow to, from the table's size before.
        std::function<qint64(qint64 size)> limit;
        std::function<void(const QString& path)> work;
    };
    const Case cases[] = {
        {"post", [](qint64) { return 32 + 2 * 32 + 1 + 67; },   // below record 2
         [](const QString& path) {
             Table t;
             t.open(path);
             t.go(2);
             t.setText("text", "changed");
             t.post();
         }},
        {"append", [](qint64 size) { return size + 20; },
         [](const QString& path) {
             Table t;
             t.open(path);
             t.append();
             t.setInt("id", 4);
             t.setText("text", "four");
             t.post();
         }},
        {"pack", [](qint64 size) { return size / 2; },
         [](const QString& path) {
             Table t;
             t.open(path);
             t.pack();
         }},
        {"create", [](qint64) { return 40; }, [](const QString& path) { Table::create(path, {{"other", 'C', 10, 0}}); }},
        {"create with memo", [](qint64) { return 40; },
         [](const QString& path) { Table::create(path, {{"other", 'C', 10, 0}, {"memo", 'M', 10, 0}}); }},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const QString path = threeRows(dir);
        if (QByteArray(c.what) == "pack") {
            Table t;
            t.open(path);
            t.go(2);
            t.setDeleted(true);
        }
        const QByteArray before = readFile(path);
        const ChildOutcome outcome = runWithFileSizeLimit(c.limit(before.size()), [&] { c.work(path); });
        ASSERT_TRUE(outcome.finished) << c.what;
        EXPECT_TRUE(outcome.threw) << c.what;
        // names the table (or its memo file, written first when the new table has memos)
        EXPECT_TRUE(outcome.message.contains(QDir::toNativeSeparators(dir.file("club.db")))) << c.what << ": " << outcome.message.toStdString();
        EXPECT_EQ(readFile(path), before) << c.what;
        Table t;
        ASSERT_NO_THROW(t.open(path)) << c.what;
        EXPECT_EQ(column(t, "text"), QStringList({"one", "two", "three"})) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"club.dbf"}))
            << c.what << ": no temporary file left";
    }
}
