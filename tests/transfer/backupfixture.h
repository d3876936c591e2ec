/*
 * Provides shared fixtures for the transfer tests. TrialWithResults and EmptyProgram each build a
 * program folder in a temporary directory with a TDmod bound to it; the first also adds club
 * details and a demo trial opened for results. folderState and fileBytes read files back so tests
 * can compare before and after.
 */
#pragma once

#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "results/demo/resultsfiller.h"
#include "support/demofolder.h"
#include "support/tempfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

// A program folder with a small demo trial whose results are typed, and a club.
struct TrialWithResults
{
    // Members are constructed in declaration order: folders needs dir's path, and dmod needs
    // folders, so this order must be kept.
    TempFolder dir;
    ProgramFolders folders{dir.path()};
    TDmod dmod{folders};
    data::DemoTrial trial;

    // entries sets how many entries the demo trial has; results chooses whether results are typed
    // in after the trial is opened.
    explicit TrialWithResults(int entries = 40, bool results = true)
    {
        writeProgramFolder(folders);
        GenDefs g(folders.gendefs());
        g.ini().writeString("ClubInfo", "ClubName", "Velmora Agility Club");
        g.ini().writeString("ClubInfo", "ClubID", "C123");
        // The demo trial has two days and two rings.
        trial = data::writeDemoTrial(folders, {.entries = entries, .days = 2, .rings = 2});
        results::demo::openTrialForResults(dmod, trial);
        if (results)
            results::demo::fillTrialResults(dmod, 3);
    }
};

// An empty program folder: the program's own tables only.
struct EmptyProgram
{
    TempFolder dir;
    ProgramFolders folders{dir.path()};
    TDmod dmod{folders};
    EmptyProgram() { writeProgramFolder(folders); }
};

// Every file below a folder (relative path -> SHA-256), for "nothing changed" checks.
inline QMap<QString, QByteArray> folderState(const QString& root, const QString& under = {})
{
    QMap<QString, QByteArray> out;
    const QString start = under.isEmpty() ? root : QDir(root).filePath(under);
    // Hidden files are included. Keys are relative to root, so the maps of two runs over the same
    // tree can be compared directly.
    QDirIterator it(start, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // The open result is not checked; a file that cannot be read is recorded with the hash of
        // empty content.
        f.open(QIODevice::ReadOnly);
        out[QDir(root).relativeFilePath(path)] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }
    return out;
}

// Returns an empty array when the file cannot be opened.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
