/*
 * Decides where the program's data lives, fills it from installed data when needed, and builds the
 * paths of its subfolders. current() creates a ProgramFolders lazily from defaultRoot(), which
 * asks chooseRoot() for a root and, when the choice names a source, runs seedFrom(). seedFrom()
 * copies three trees through seedFolder() and copyWithTime(). Every accessor joins m_root, which
 * always ends with a slash, to a relative name through resolvePath().
 */
#include "platform/system/programfolders.h"

#include "platform/system/errors.h"
#include "platform/system/pathresolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {

QString withSlash(QString path)
{
    // The path is converted with fromWindowsPath before the slash is added, so "x" and "x/" both
    // give "x/".
    path = fromWindowsPath(path);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

enum class Existing { Keep, FollowSource };

// A copy the user may write (the work tables are written), carrying its source's time so
// that a later seeding can tell it is unchanged.
void copyWithTime(const QString& source, const QString& target)
{
    // QFile::copy does not overwrite, so the old copy is removed first; if the copy then fails,
    // the target is left missing.
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return;
    // Owner write is added so the user can write the copy whatever the source's permissions.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    QFile copy(target);
    // setFileTime needs an open file, and its result is not checked. The copied time is what
    // seedFolder compares next time, so an unchanged file is not copied again.
    if (copy.open(QIODevice::ReadOnly))
        copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
}

// Copies the tree under from into to. Files already there are kept, or replaced when they
// differ from the source in size or time.
void seedFolder(const QString& from, const QString& to, Existing existing)
{
    if (!QFileInfo(from).isDir())
        return;
    QDir().mkpath(to);
    // Walks every file and folder below from; folders are made with mkpath, which also creates
    // missing parents.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QFileInfo sourceInfo = it.fileInfo();
        // The user's own copy counts whatever its letter case (an AGX download's BREEDS.DBF).
        const QString target = resolvePath(withSlash(to), QDir(from).relativeFilePath(source));
        const QFileInfo targetInfo(target);
        if (sourceInfo.isDir())
            QDir().mkpath(target);
        else if (!targetInfo.exists())
            copyWithTime(source, target);
        else if (existing == Existing::FollowSource
                 && (targetInfo.size() != sourceInfo.size() || targetInfo.lastModified() != sourceInfo.lastModified()))
            copyWithTime(source, target);
    }
}

#ifndef VELMORA_INSTALLED_DATA
// Relative to the program's folder, unless the build defines it.
#define VELMORA_INSTALLED_DATA "../share/velmora"
#endif

std::optional<ProgramFolders>& currentFolders()
{
    // Empty until current() or setCurrent() fills it.
    static std::optional<ProgramFolders> folders;
    return folders;
}

} // namespace

ProgramFolders::ProgramFolders(const QString& root) : m_root(withSlash(root)) {}

QString ProgramFolders::defaultRoot()
{
    const QString userDataRoot = withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        + QStringLiteral("velmora/");
    const RootChoice choice = chooseRoot(QCoreApplication::applicationDirPath(), userDataRoot);
    // Seeding runs on every call that gets a source, but Keep leaves the user's existing pgmdata
    // and agxdata files alone.
    if (!choice.seedFrom.isEmpty())
        seedFrom(choice.seedFrom, choice.root);
    return choice.root;
}

QString ProgramFolders::installedDataPath()
{
    return QStringLiteral(VELMORA_INSTALLED_DATA);
}

ProgramFolders::RootChoice ProgramFolders::chooseRoot(const QString& programDir, const QString& userDataRoot)
{
    const QString program = withSlash(programDir);
    // For example, a program in /opt/v/bin looks for /opt/v/share/velmora/pgmdata, with cleanPath
    // removing the "..".
    const QString installed = withSlash(QDir::cleanPath(program + installedDataPath()));
    if (QFileInfo(installed + QStringLiteral("pgmdata")).isDir())
        return {withSlash(userDataRoot), installed};
    // A writable program folder with no installed data is used as it is, with nothing to seed.
    if (QFileInfo(program).isWritable())
        return {program, {}};
    return {withSlash(userDataRoot), program};
}

void ProgramFolders::seedFrom(const QString& installed, const QString& root)
{
    const QString from = withSlash(installed);
    const QString to = withSlash(root);
    seedFolder(from + QStringLiteral("pgmdata"), to + QStringLiteral("pgmdata"), Existing::Keep);
    seedFolder(from + QStringLiteral("agxdata"), to + QStringLiteral("agxdata"), Existing::Keep);
    seedFolder(from + QStringLiteral("help"), to + QStringLiteral("help"), Existing::FollowSource);
}

const ProgramFolders& ProgramFolders::current()
{
    auto& folders = currentFolders();
    // The first call computes the default root and may seed it; calling setCurrent beforehand
    // avoids both.
    if (!folders)
        folders.emplace(defaultRoot());
    return *folders;
}

void ProgramFolders::setCurrent(const ProgramFolders& folders)
{
    currentFolders() = folders;
}

// Each path goes through resolvePath, so an existing entry spelled in a different letter case is
// found.
QString ProgramFolders::shows() const { return resolvePath(m_root, QStringLiteral("shows/")); }
QString ProgramFolders::pgmdata() const { return resolvePath(m_root, QStringLiteral("pgmdata/")); }
QString ProgramFolders::agxdata() const { return resolvePath(m_root, QStringLiteral("agxdata/")); }
QString ProgramFolders::userdata() const { return resolvePath(m_root, QStringLiteral("userdata/")); }
QString ProgramFolders::indexs() const { return resolvePath(m_root, QStringLiteral("indexs/")); }
QString ProgramFolders::catdata() const { return resolvePath(m_root, QStringLiteral("catdata/")); }
QString ProgramFolders::help() const { return resolvePath(m_root, QStringLiteral("help/")); }
QString ProgramFolders::gendefs() const { return resolvePath(m_root, QStringLiteral("gendefs.ini")); }

void ProgramFolders::createStartupFolders() const
{
    // The first folder that fails throws, and the later ones are not tried.
    ensureFolder(shows());
    ensureFolder(userdata());
    ensureFolder(indexs());
}

void ProgramFolders::ensureFolder(const QString& path, const QString& errorPrefix)
{
    if (QFileInfo(path).isDir())
        return;
    // isDir is checked again after mkpath, so any folder that still is not there throws prefix +
    // path.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        throw AppError(errorPrefix + path);
}
