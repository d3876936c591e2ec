/*
 * Checks how ProgramFolders picks the folder a run keeps its data in, and how it copies installed
 * files into a user's data folder. chooseRoot takes the program's bin folder and a user data
 * folder. It returns a root and, when it picks the user folder, the folder to seed that root from.
 * seedFrom then copies from that folder into the root. Each test builds a layout under a
 * TempFolder, calls these in that order, and compares paths with a trailing slash and file
 * contents read back.
 */
#include "platform/system/programfolders.h"
#include "support/qtprinters.h"
#include "support/tempfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Creates any missing parent folders first, because QFile cannot open a path whose folder does not
// exist; a failed open ends the calling test through ASSERT_TRUE.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns "(missing)" for a file that cannot be opened, so a failed comparison shows the file was
// absent rather than empty.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(InstalledFolders, TheProgramsLayoutDecidesWhereItsDataLives)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> dirs;   // made under the temporary folder
        bool userData;                   // the user's data folder, seeded from share/velmora
    };
    // The expected choices show the user folder is picked only when share/velmora/pgmdata sits
    // beside bin. A share/velmora holding only other folders, or a pgmdata inside a writable bin,
    // keeps the root at bin with nothing to seed from.
    const Case cases[] = {
        {"a build: nothing installed beside bin/", {"bin"}, false},
        {"installed: share/velmora/pgmdata beside bin/", {"bin", "share/velmora/pgmdata"}, true},
        {"a share/velmora without templates is not an installation", {"bin", "share/velmora/help"}, false},
        {"templates in the program's own folder", {"bin/pgmdata"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh TempFolder for each case keeps one layout's folders from leaking into the next.
        TempFolder t;
        for (const char* dir : c.dirs)
            ASSERT_TRUE(QDir().mkpath(t.file(QString::fromLatin1(dir))));
        // The user folder is never created here; chooseRoot is expected to name it as the root
        // even though it does not exist yet.
        const QString user = t.file("home/.local/share/velmora");

        const auto choice = ProgramFolders::chooseRoot(t.file("bin"), user);
        if (c.userData) {
            EXPECT_EQ(choice.root, user + "/");
            EXPECT_EQ(choice.seedFrom, t.file("share/velmora") + "/");
        } else {
            EXPECT_EQ(choice.root, t.file("bin") + "/");
            EXPECT_EQ(choice.seedFrom, QString());
        }
    }
}

TEST(InstalledFolders, AReadOnlyProgramFolderSeedsTheUsersDataFolderFromItself)
{
    TempFolder t;
    ASSERT_TRUE(QDir().mkpath(t.file("bin/pgmdata")));
    // Owner read and execute only, so the folder can be listed but not written. The choice is
    // taken while that holds, and full permissions come back before anything is checked.
    QFile::setPermissions(t.file("bin"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Some accounts can still write to the folder after this change; for them the test is skipped
    // rather than failed.
    const bool readOnly = !QFileInfo(t.file("bin")).isWritable();
    const auto choice = ProgramFolders::chooseRoot(t.file("bin"), t.file("user"));
    // Write permission is restored before GTEST_SKIP can return from the test, so TempFolder can
    // still remove the folder afterwards.
    QFile::setPermissions(t.file("bin"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!readOnly)
        GTEST_SKIP() << "every folder is writable for this user";
    EXPECT_EQ(choice.root, t.file("user") + "/");
    EXPECT_EQ(choice.seedFrom, t.file("bin") + "/");
}

TEST(InstalledFolders, SeedingKeepsTheUsersTablesAndFollowsTheInstalledHelp)
{
    TempFolder installed, user;
    const QString from = installed.path() + "/";
    const QString to = user.path() + "/";
    write(from + "pgmdata/showdb36a.dbf", "template");
    write(from + "pgmdata/vGate.dbf", "work table");
    write(from + "agxdata/breeds.dbf", "shipped breeds");
    write(from + "help/gatekeys.html", "new help");
    write(from + "help/guide/start.png", "picture");
    // vGate.dbf is read-only at the source, yet the test expects the user's copy to be
    // owner-writable, so seeding must not carry a read-only mode over to a work table.
    QFile::setPermissions(from + "pgmdata/vGate.dbf", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    // Files already in the user folder: a template the user changed, a download under an
    // upper-case name, and an older help file.
    write(to + "pgmdata/showdb36a.dbf", "the user's template");
    write(to + "agxdata/BREEDS.DBF", "AGX's download");
    write(to + "help/gatekeys.html", "old help");   // the same size, from an older version
    {
        QFile f(to + "help/gatekeys.html");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Same size as the installed help but thirty days older, so only the modification time can
        // tell seedFrom it is stale.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
    }

    ProgramFolders::seedFrom(from, to);

    EXPECT_EQ(read(to + "pgmdata/showdb36a.dbf"), "the user's template");
    EXPECT_EQ(read(to + "pgmdata/vGate.dbf"), "work table");
    EXPECT_TRUE(QFileInfo(to + "pgmdata/vGate.dbf").permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(read(to + "agxdata/BREEDS.DBF"), "AGX's download");
    EXPECT_FALSE(QFileInfo::exists(to + "agxdata/breeds.dbf"));   // would hide the download
    EXPECT_EQ(read(to + "help/gatekeys.html"), "new help");
    EXPECT_EQ(read(to + "help/guide/start.png"), "picture");
    // The copied help takes the installed file's modification time, which is what lets the second
    // run below see the two files as equal.
    EXPECT_EQ(QFileInfo(to + "help/gatekeys.html").lastModified(), QFileInfo(from + "help/gatekeys.html").lastModified());

    // The next start copies nothing: a help file the same as the installed one stays as it is.
    const QDateTime marked = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(to + "help/guide/start.png");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Marks the access time three days back, as a second sign beside the modification time of
        // whether the next seedFrom touches this file.
        ASSERT_TRUE(f.setFileTime(marked, QFileDevice::FileAccessTime));
    }
    const QDateTime copied = QFileInfo(to + "help/guide/start.png").lastModified();
    ProgramFolders::seedFrom(from, to);
    // The unchanged modification time and the marked access date together show the second seedFrom
    // left the file as it was.
    EXPECT_EQ(QFileInfo(to + "help/guide/start.png").lastModified(), copied);
    EXPECT_EQ(QFileInfo(to + "help/guide/start.png").lastRead().date(), marked.date());
}
