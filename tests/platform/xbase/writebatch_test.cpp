// Write batches: posts inside are not forced to the disk one by one, everything is once the
// batch ends (also by an exception), and the header's count on disk is right after every post.

#include "xbasetest.h"

#include <QtEndian>

#include <stdexcept>

using namespace xbase;
using namespace xbasetest;

namespace {

quint32 countOnDisk(const QString& path)
{
    return qFromLittleEndian<quint32>(readFile(path).constData() + 4);
}

} // namespace

TEST(TableWriteBatch, PostsInsideAreOnDiskAndCountedAtEveryMoment)
{
    TempFolder dir;
    const QString path = dir.file("batch.dbf");
    Table::create(path, {{"id", 'N', 6, 0}, {"memo", 'M', 10, 0}});
    Table t;
    t.open(path);
    EXPECT_TRUE(t.syncsEachPost());
    {
        WriteBatch batch(t);
        EXPECT_FALSE(t.syncsEachPost());
        for (int i = 1; i <= 300; ++i) {
            t.append();
            t.setInt("id", i);
            if (i % 7 == 0)
                t.setText("memo", QString("memo %1").arg(i));
            t.post();
            ASSERT_EQ(countOnDisk(path), quint32(i));
        }
        {
            WriteBatch inner(t);   // batches nest
            addRow(t, {"301", ""});
        }
        EXPECT_FALSE(t.syncsEachPost()) << "the outer batch still runs";
    }
    EXPECT_TRUE(t.syncsEachPost());
    t.close();
    t.open(path);
    EXPECT_EQ(t.recordCount(), 301u);
    t.go(294);
    EXPECT_EQ(t.text("memo"), QString("memo 294"));
}

TEST(TableWriteBatch, EndsAlsoWhenLeftByAnException)
{
    TempFolder dir;
    const QString path = dir.file("batch.dbf");
    Table::create(path, {{"id", 'N', 6, 0}});
    Table t;
    t.open(path);
    EXPECT_THROW(
        {
            WriteBatch batch(t);
            addRow(t, {"1"});
            throw std::runtime_error("the build stopped");
        },
        std::runtime_error);
    EXPECT_TRUE(t.syncsEachPost());
    EXPECT_EQ(countOnDisk(path), 1u);

    // A table opened without the per-post sync keeps its setting.
    t.close();
    t.open(path, {.flushAfterPost = false});
    {
        WriteBatch batch(t);
        addRow(t, {"2"});
    }
    EXPECT_FALSE(t.syncsEachPost());

    // Closed inside the batch: the rows are written out before the file closes.
    t.close();
    t.open(path);
    {
        WriteBatch batch(t);
        addRow(t, {"3"});
        t.close();
    }
    t.open(path);
    EXPECT_EQ(column(t, "id"), QStringList({"1", "2", "3"}));
}
