#pragma once

#include <QString>

// The program folder and the folders under it. Every path ends with "/".
// The program folder is the executable's folder (or, in tests, a folder given to the
// constructor). Paths below it are looked up case-insensitively through resolvePath().
class ProgramFolders
{
public:
    explicit ProgramFolders(const QString& root);

    // The program folder of this run, seeded first when it is the user's data folder
    // (see chooseRoot).
    static QString defaultRoot();

    // Where the data lives and where its first contents come from (empty: nowhere).
    struct RootChoice
    {
        QString root;
        QString seedFrom;
    };
    // An installed program (its data at installedDataPath() from the program's folder)
    // keeps its data in userDataRoot, seeded from the installed data. Otherwise the
    // program's own folder, when writable (a build or a copy of its own); else
    // userDataRoot seeded from the program's folder.
    static RootChoice chooseRoot(const QString& programDir, const QString& userDataRoot);

    // The installed data's folder relative to the program's folder ("../share/velmora").
    static QString installedDataPath();

    // Copies pgmdata/, agxdata/ and help/ from an installation into root. Files the user
    // already has are kept, except help files, which follow the installed ones.
    static void seedFrom(const QString& installed, const QString& root);

    // The folders of this run; set once at start-up (tests may set their own).
    static const ProgramFolders& current();
    static void setCurrent(const ProgramFolders& folders);

    const QString& root() const { return m_root; }
    QString shows() const;
    QString pgmdata() const;
    QString agxdata() const;
    QString userdata() const;
    QString indexs() const;
    QString catdata() const;
    QString help() const;
    QString gendefs() const;   // the settings file's path

    // Creates shows/, userdata/ and indexs/ when missing, in that order.
    // Throws AppError("Cannot create " + path) at the first that cannot be created.
    void createStartupFolders() const;

    // Creates one folder (with parents) when missing; throws AppError(prefix + path) on failure.
    static void ensureFolder(const QString& path, const QString& errorPrefix = QStringLiteral("Cannot create "));

private:
    QString m_root;
};
