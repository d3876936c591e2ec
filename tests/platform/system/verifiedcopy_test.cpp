/*
 * Tests verifiedCopy, which copies a file to a target, keeps the source's modification time, and
 * on failure returns false with a message naming both files. An optional callback receives a
 * CopyStep at the copy's stages. Each step carries the stage, the bytes copied so far, and the
 * temporary and target paths. The tests use that callback to damage the copy part-way and expect
 * verifiedCopy to notice. In every case no hidden .writing file may be left in the target folder.
 */
#include "platform/system/fileops.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // QFileInfo::path gives the folder part of the path as written, which mkpath then creates.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A missing file reads as an empty array, so a vanished target compares unequal to any written
    // table.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fills the bytes with a varying pattern: i=1 gives 31, and i=9 gives 279 % 251 = 28. A misplaced
// or shortened stretch therefore changes the bytes compared.
QByteArray table(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 31 % 251);
    return bytes;
}

TEST(VerifiedCopy, CopiesKeepingTheTimeAndReplaces)
{
    TempFolder t;
    // 200 KiB, so the copy passes the 64 KiB and 128 KiB points the spoil cases below act at.
    writeBytes(t.file("a.dbf"), table(200 * 1024));
    writeBytes(t.file("stick/a.dbf"), "older results");
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile a(t.file("a.dbf"));
        ASSERT_TRUE(a.open(QIODevice::ReadWrite));
        // Three days back, so a kept time can be told from the copy's own write time; it is
        // compared in whole seconds.
        ASSERT_TRUE(a.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QString error;
    ASSERT_TRUE(verifiedCopy(t.file("a.dbf"), t.file("stick/a.dbf"), &error)) << error.toStdString();
    EXPECT_EQ(readBytes(t.file("stick/a.dbf")), table(200 * 1024));
    EXPECT_EQ(QFileInfo(t.file("stick/a.dbf")).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    // Only a.dbf remains: the temporary file used while writing is gone after a successful copy.
    EXPECT_EQ(QDir(t.file("stick")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.dbf"});
}

// Each way of spoiling a copy half-way must end in an error naming both files, and
// never in a target that looks whole but is not.
TEST(VerifiedCopy, SpoiltCopiesFail)
{
    struct Case
    {
        const char* name;
        std::function<void(const CopyStep&)> spoil;
        bool oldTargetKept;   // the target from before is still there, untouched
    };
    const Case cases[] = {
        {"the folder goes (medium pulled)",
         [](const CopyStep& s) {
             // Removes the whole stick folder at 64 KiB, as if the medium were pulled; the old
             // target goes with it, hence oldTargetKept is false.
             if (s.stage == CopyStep::Chunk && s.copied == 64 * 1024)
                 QDir(QFileInfo(s.target).path()).removeRecursively();
         },
         false},
        {"the partial file is truncated",
         [](const CopyStep& s) {
             // Truncates the temporary file before any rename, so verification must catch it while
             // the old target is still in place, and the older contents survive.
             if (s.stage == CopyStep::Chunk && s.copied == 128 * 1024)
                 QFile::resize(s.temp, 1000);
         },
         true},
        {"the target changes after the rename",
         [](const CopyStep& s) {
             // After the rename the old target is already replaced, so a failure found here must
             // remove the damaged target rather than leave it looking whole.
             if (s.stage == CopyStep::Renamed) {
                 QFile f(s.target);
                 ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                 f.seek(5000);
                 f.write("XXXX");
             }
         },
         false},
        {"the target is cut short after the rename",
         [](const CopyStep& s) {
             if (s.stage == CopyStep::Renamed)
                 QFile::resize(s.target, 10);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder t;
        writeBytes(t.file("Results.dbf"), table(200 * 1024));
        writeBytes(t.file("stick/Results.dbf"), "older");
        QString error;
        EXPECT_FALSE(verifiedCopy(t.file("Results.dbf"), t.file("stick/Results.dbf"), &error, c.spoil));
        // Only the prefix is fixed; the cause follows the colon.
        EXPECT_TRUE(error.startsWith("Could not copy file " + t.file("Results.dbf") + " to " + t.file("stick/Results.dbf") + ": "))
            << error.toStdString();
        if (c.oldTargetKept)
            EXPECT_EQ(readBytes(t.file("stick/Results.dbf")), "older");
        else
            EXPECT_FALSE(QFile::exists(t.file("stick/Results.dbf")));
        // No .writing leftovers in any case, including the one where the folder itself was
        // removed.
        EXPECT_TRUE(QDir(t.file("stick")).entryList({".*.writing"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST(VerifiedCopy, MissingSourceOrFolder)
{
    TempFolder t;
    QString error;
    EXPECT_FALSE(verifiedCopy(t.file("missing.dbf"), t.file("x.dbf"), &error));
    EXPECT_TRUE(error.contains(t.file("missing.dbf")) && error.contains(t.file("x.dbf")));
    writeBytes(t.file("a.dbf"), "a");
    // A target folder that does not exist is not created, and nothing appears at the target path.
    EXPECT_FALSE(verifiedCopy(t.file("a.dbf"), t.file("no/folder/a.dbf"), &error));
    EXPECT_FALSE(QFile::exists(t.file("no/folder/a.dbf")));
}

} // namespace
