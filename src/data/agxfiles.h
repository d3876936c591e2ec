#pragma once

#include "data/tables.h"

#include <QList>
#include <QString>
#include <QStringList>

class ProgramFolders;
class TDmod;

// AGX's reference files in agxdata/: the member and dog tables the ID check needs, and
// the judges, host clubs and breeds. A fresh installation has none of them until the
// secretary brings them in from AGX's download.
namespace data {

struct AgxFile
{
    QString fileName;     // as AGX names it
    TableId layout;       // the table whose fields it must have
    QString installAs;    // the name it is kept under in agxdata/
};
// Every file "Update AGX Files..." takes, in the order it takes them.
const QList<AgxFile>& agxFiles();

// The member and dog files that are missing from agxdata/ (each named by its current
// name); empty when both tables can be opened.
QStringList missingAgxTables(const ProgramFolders& folders);

// The message for missing tables: which files, where they go and how to bring them in.
QString missingAgxTablesMessage(const QStringList& missing, const QString& agxdata);

// Why the file cannot serve as the table: not a table, or a field of the table missing
// or of another type. Empty when it fits.
QString agxLayoutProblem(const QString& path, TableId layout);

// Copies AGX's files found in sourceFolder into agxdata/. Each is checked before it
// replaces the old one; a file that does not fit is refused and the old one kept. The
// tables taken are reopened (MaxMemberID worked out afresh).
class AgxFilesUpdate
{
public:
    explicit AgxFilesUpdate(TDmod& dmod) : m_dmod(dmod) {}

    void run(const QString& sourceFolder);

    const QStringList& installed() const { return m_installed; }   // file names
    const QStringList& refused() const { return m_refused; }       // "file: why"
    // What to tell the secretary afterwards.
    QString report() const;

private:
    TDmod& m_dmod;
    QStringList m_installed;
    QStringList m_refused;
    QString m_source;
};

} // namespace data
