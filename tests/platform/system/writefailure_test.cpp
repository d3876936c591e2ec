// A disk that fills up while the settings file or a text file is saved: a clear error naming
// the file, and the file that was there before is unchanged.

#include "platform/system/errors.h"
#include "platform/system/fileops.h"
#include "platform/system/gendefs.h"
#include "platform/system/safefile.h"
#include "platform/system/textfile.h"
#include "support/filesizelimit.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    // A failed open is ignored, so a missing file reads as empty.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(WriteFailure, SettingsAndTextFilesKeepTheirOldContent)
{
    struct Case
    {
        const char* what;
        const char* file;
        std::function<void(const QString& path)> save;
    };
    const Case cases[] = {
        {"gendefs.ini", "gendefs.ini", [](const QString& path) { GenDefs(path).setLastOpenedShow(QString(5000, 'x')); }},
        {"text file", "notes.txt", [](const QString& path) { writeTextFile(path, QString("new line\n").repeated(1000)); }},
        {"copyFile over an existing file", "copy.txt", [](const QString& path) {
             QString error;
             // copyFile reports by return value and message; throwing AppError makes it fail the
             // same way the other two savers do, so the outcome's threw and message can be checked
             // alike.
             if (!copyFile(path + ".big", path, false, &error))
                 throw AppError(error);
         }},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const QString path = dir.file(c.file);
        // Every case first saves a known last show, so each can check that the settings file came
        // through its failure intact.
        GenDefs(dir.file("gendefs.ini")).setLastOpenedShow("Show-00001");
        if (QByteArray(c.file) != "gendefs.ini")
            writeTextFile(path, "old line\n");
        {
            QFile big(path + ".big");
            big.open(QIODevice::WriteOnly);
            // A 20000-byte source for the copyFile case, well over the 4096-byte limit set below.
            big.write(QByteArray(20000, 'b'));
        }
        const QByteArray before = contents(path);
        // Each save needs more than the 4096-byte limit (5000 characters, 1000 lines of nine, or
        // the 20000-byte copy), so each must fail while writing.
        const ChildOutcome outcome = runWithFileSizeLimit(4096, [&] { c.save(path); });
        ASSERT_TRUE(outcome.finished) << c.what;
        EXPECT_TRUE(outcome.threw) << c.what;
        EXPECT_TRUE(outcome.message.contains(path)) << c.what << ": " << outcome.message.toStdString();
        EXPECT_EQ(contents(path), before) << c.what;
        EXPECT_EQ(GenDefs(dir.file("gendefs.ini")).lastOpenedShow(), "Show-00001") << c.what;
        // No temporary *.writing file is left behind by the failed save.
        EXPECT_TRUE(QDir(dir.path()).entryList({"*.writing"}, QDir::Files | QDir::Hidden).isEmpty()) << c.what;
    }
}

TEST(SafeFile, ReplacesInOneStepAndLeavesNothingBehindOnFailure)
{
    TempFolder dir;
    const QString path = dir.file("target.txt");
    ASSERT_TRUE(replaceFileContents(path, "first"));
    ASSERT_TRUE(replaceFileContents(path, "second"));
    EXPECT_EQ(contents(path), QByteArray("second"));
    {
        // Opened and written but destroyed without commit: the target must keep its committed
        // contents.
        SafeFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("abandoned"));
    }   // never committed
    EXPECT_EQ(contents(path), QByteArray("second"));
    QString error;
    EXPECT_FALSE(replaceFileContents(dir.file("no/such/folder/x.txt"), "x", &error));
    EXPECT_TRUE(error.contains("x.txt")) << error.toStdString();
    // Only target.txt remains: neither the abandoned SafeFile nor the failed replace into a
    // missing folder left a temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"target.txt"}));
}
