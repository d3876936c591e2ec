#pragma once

#include "platform/system/csv.h"
#include "platform/xbase/fielddef.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace xbase {
class CodePage;
class Table;
}

// The mailing list exchanged with spreadsheets as comma-separated files.
namespace maillist {

// Records not marked deleted in the table's current order, every field in stored order under
// a header row of the field names, values right-trimmed; UTF-8 with a byte-order mark, CR LF.
QByteArray exportCsv(const xbase::Table& mail);
// Written in one step; false with a reason.
bool exportCsvFile(const xbase::Table& mail, const QString& path, QString* error = nullptr);

constexpr int kNoColumn = -1;
// For each field, the column whose header names it (or a usual other name: "surname",
// "e-mail", "zip code" ...), kNoColumn when none does.
QList<int> presetColumns(const xbase::FieldList& fields, const QStringList& headers);

// One CSV row made ready for Mail.
struct ImportRow
{
    enum Status { Add, Duplicate, NoName };
    int line = 0;                // CSV line of the row
    QStringList values;          // per field, as Mail would store it (cut, right-trimmed)
    QList<bool> cut;             // per field: the value was longer than the field
    QList<bool> lossy;           // per field: characters the code page cannot hold
    Status status = Add;
    bool anyCut() const { return cut.contains(true); }
    bool anyLossy() const { return lossy.contains(true); }
};

struct ImportPlan
{
    xbase::FieldList fields;
    QList<ImportRow> rows;       // data rows (the header left out)
    int count(ImportRow::Status status) const;
};

// The data rows of a CSV table read into Mail's fields through the chosen columns. A row
// whose name key matches a live record of mail or an earlier row is a duplicate; a row
// without first and last name is left out.
ImportPlan planImport(const csv::Document& table, const QList<int>& columns, const xbase::Table& mail);

// Appends the rows to add; returns how many.
int applyImport(const ImportPlan& plan, xbase::Table& mail);

// The closing report: counts, then each duplicate, cut or changed row by its CSV line.
QStringList importReport(const ImportPlan& plan, const QString& fileName);

} // namespace maillist
