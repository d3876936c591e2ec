/*
 * Handles AGX's reference tables in the agxdata folder: which member and dog files are missing,
 * whether a file has the fields its table needs, and copying new files in from a chosen folder.
 * agxFiles() lists the accepted names in order of preference. AgxFilesUpdate::run walks that list,
 * takes at most one file per installed name, closes the data module's AGX tables, replaces each
 * checked file through a ".new" copy and reopens the tables. report() turns the installed and
 * refused lists that run() fills into the message.
 */
#include "data/agxfiles.h"

#include "data/dmod.h"
#include "platform/system/fileops.h"
#include "platform/system/pathresolver.h"
#include "platform/system/programfolders.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace data {

namespace {

bool exists(const QString& folder, const QString& fileName)
{
    return QFileInfo::exists(resolvePath(folder, fileName));
}

// The file of that name in folder whatever its letter case; empty when there is none.
QString findIn(const QString& folder, const QString& fileName)
{
    // Compares whole names without regard to case, so "SXMEMBERS.DBF" matches "sxMembers.dbf"; the
    // first match in the listing is returned, and subfolders are not searched.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
        if (info.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return info.filePath();
    return {};
}

} // namespace

const QList<AgxFile>& agxFiles()
{
    // The order is the preference: for each installed name the first entry found in the source
    // folder is taken. So sxdogmast2.dbf beats sxdogmast.dbf, and a folder holding only
    // sxdogmast.dbf has it installed as sxdogmast2.dbf.
    static const QList<AgxFile> files{
        {QStringLiteral("sxMembers.dbf"), TableId::Members, QStringLiteral("sxMembers.dbf")},
        {QStringLiteral("sMembers.dbf"), TableId::Members, QStringLiteral("sMembers.dbf")},
        {QStringLiteral("sxdogmast2.dbf"), TableId::DogMaster, QStringLiteral("sxdogmast2.dbf")},
        // The previous version's dog file has the same record form: it serves as the new one.
        {QStringLiteral("sxdogmast.dbf"), TableId::DogMaster, QStringLiteral("sxdogmast2.dbf")},
        {QStringLiteral("sjudges.dbf"), TableId::Judges, QStringLiteral("sjudges.dbf")},
        {QStringLiteral("sclubs.dbf"), TableId::HostClubs, QStringLiteral("sclubs.dbf")},
        {QStringLiteral("breeds.dbf"), TableId::Breeds, QStringLiteral("breeds.dbf")},
    };
    return files;
}

QStringList missingAgxTables(const ProgramFolders& folders)
{
    const QString agx = folders.agxdata();
    QStringList missing;
    // Either name of a table satisfies it; a missing table is reported under its current name
    // only.
    if (!exists(agx, QStringLiteral("sxMembers.dbf")) && !exists(agx, QStringLiteral("sMembers.dbf")))
        missing << QStringLiteral("sxMembers.dbf");
    if (!exists(agx, QStringLiteral("sxdogmast2.dbf")) && !exists(agx, QStringLiteral("sxdogmast.dbf")))
        missing << QStringLiteral("sxdogmast2.dbf");
    return missing;
}

QString missingAgxTablesMessage(const QStringList& missing, const QString& agxdata)
{
    return QStringLiteral("AGX's Member and Dog files are not installed yet.;;Missing: %1;"
                          "They go in the folder %2;;"
                          "Bring them in from AGX's download with  Tools / Update AGX Files...;"
                          "Until then IDs cannot be checked against AGX - trials and entries typed by hand work as usual.")
        .arg(missing.join(QStringLiteral(", ")), QDir::toNativeSeparators(agxdata));
}

QString agxLayoutProblem(const QString& path, TableId layout)
{
    xbase::Table table;
    try {
        // Opened read-only, so checking never changes the file; a file that cannot be opened
        // becomes the refusal reason.
        table.open(path, {.readOnly = true});
    } catch (const xbase::Error& e) {
        return QStringLiteral("not a table (%1)").arg(e.message());
    }
    xbase::FieldList wanted = tableDef(layout).fields;
    if (layout == TableId::Breeds)   // only the name is relied on
        wanted = {{QStringLiteral("breed_name"), 'C', 0}};
    // Only each wanted field's name and type are compared; other field properties and extra fields
    // in the file are not checked.
    for (const xbase::FieldDef& field : wanted) {
        const int index = table.fieldIndex(field.name);
        if (index < 0)
            return QStringLiteral("the field %1 is missing").arg(field.name);
        if (table.fields().at(index).type != field.type)
            return QStringLiteral("the field %1 is of another type").arg(field.name);
    }
    return {};
}

void AgxFilesUpdate::run(const QString& sourceFolder)
{
    m_installed.clear();
    m_refused.clear();
    m_source = sourceFolder;
    const QString agx = m_dmod.folders().agxdata();
    QDir().mkpath(agx);

    // What the folder offers: of two files for one table the current one is taken.
    QList<std::pair<AgxFile, QString>> taken;
    QStringList targets;
    // targets keeps out a second file for the same installed name. sMembers.dbf and sxMembers.dbf
    // have different installed names, so the plain file is skipped by its own test when the source
    // also holds sxMembers.dbf.
    for (const AgxFile& file : agxFiles()) {
        const QString source = findIn(sourceFolder, file.fileName);
        if (source.isEmpty() || targets.contains(file.installAs, Qt::CaseInsensitive)
            || (file.fileName == QLatin1String("sMembers.dbf") && !findIn(sourceFolder, QStringLiteral("sxMembers.dbf")).isEmpty()))
            continue;
        taken.push_back({file, source});
        targets << file.installAs;
    }
    // With nothing found the tables are never closed and both lists stay empty, which report()
    // shows as "No AGX files were found".
    if (taken.isEmpty())
        return;

    // The tables are closed while their files are replaced, and reopened whatever happened.
    m_dmod.CloseAgxTables();
    // A refused file is skipped and the loop goes on with the next one; the tables are reopened
    // after the loop even when every file was refused.
    for (const auto& [file, source] : std::as_const(taken)) {
        const QString name = QFileInfo(source).fileName();
        const QString problem = agxLayoutProblem(source, file.layout);
        if (!problem.isEmpty()) {
            m_refused << name + QStringLiteral(": ") + problem;
            continue;
        }
        // Copied beside the old file, then put in its place in one step.
        const QString target = resolvePath(agx, file.installAs);
        // The copy goes next to the target so the rename stays within one folder; if copying or
        // renaming fails, the partial copy is removed and the old file stays in use.
        const QString copy = target + QStringLiteral(".new");
        QString error;
        if (!copyFile(source, copy, true, &error)) {
            removeFile(copy);
            m_refused << name + QStringLiteral(": ") + error;
            continue;
        }
        std::error_code ec;
        std::filesystem::rename(copy.toStdString(), target.toStdString(), ec);
        if (ec) {
            removeFile(copy);
            m_refused << name + QStringLiteral(": ") + QString::fromStdString(ec.message());
            continue;
        }
        m_installed << name;
        // A plain member file is only read when no scrambled one is there.
        if (file.fileName == QLatin1String("sMembers.dbf")) {
            const QString scrambled = findIn(agx, QStringLiteral("sxMembers.dbf"));
            if (!scrambled.isEmpty())
                moveFile(scrambled, scrambled + QStringLiteral(".old"));
        }
    }
    m_dmod.OpenAgxTables();
}

QString AgxFilesUpdate::report() const
{
    // Both lists are empty when run() found nothing or was never called; the names listed are the
    // current ones, not the older alternatives run() also accepts.
    if (m_installed.isEmpty() && m_refused.isEmpty())
        return QStringLiteral("No AGX files were found in %1;;Looked for: %2")
            .arg(QDir::toNativeSeparators(m_source),
                 QStringList{QStringLiteral("sxMembers.dbf"), QStringLiteral("sxdogmast2.dbf"), QStringLiteral("sjudges.dbf"),
                             QStringLiteral("sclubs.dbf"), QStringLiteral("breeds.dbf")}
                     .join(QStringLiteral(", ")));
    QString text;
    if (!m_installed.isEmpty())
        text += QStringLiteral("AGX files updated: %1;").arg(m_installed.join(QStringLiteral(", ")));
    if (!m_refused.isEmpty())
        text += QStringLiteral(";These files were refused and the old ones kept:;  ") + m_refused.join(QStringLiteral(";  "));
    return text;
}

} // namespace data
