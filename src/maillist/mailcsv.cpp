/*
 * Moves the mailing list between its xbase table and CSV. exportCsv writes a lower-case header row
 * and the live records. Import runs in stages. presetColumns matches CSV headers to fields, and
 * planImport builds and classifies every row without touching the table. applyImport appends the
 * rows marked Add, and importReport sums up the plan. The plan keeps field definitions and values
 * in the table's field order, and applyImport writes them back by those field names.
 */
#include "maillist/mailcsv.h"

#include "maillist/mailrecords.h"
#include "platform/system/safefile.h"
#include "platform/xbase/table.h"

#include <QHash>
#include <QSet>

namespace maillist {

namespace {

// Removes only trailing whitespace; leading blanks are kept.
QString rtrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// Lower-cases the header and drops everything but letters and digits, so "E-mail Address" gives
// "emailaddress" and "Zip Code" gives "zipcode".
QString simplifiedHeader(const QString& header)
{
    QString out;
    for (QChar c : header.toLower())
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

// Other names spreadsheets use for the fields, in the simplified form above.
const QHash<QString, QStringList>& aliases()
{
    // Keys are lower-case field names, and every alias is already in simplified form so it can be
    // compared with simplifiedHeader's output.
    static const QHash<QString, QStringList> names{
        {QStringLiteral("first"), {QStringLiteral("firstname"), QStringLiteral("givenname"), QStringLiteral("forename")}},
        {QStringLiteral("last"), {QStringLiteral("lastname"), QStringLiteral("surname"), QStringLiteral("familyname")}},
        {QStringLiteral("lastshow"), {QStringLiteral("lastshowentered"), QStringLiteral("shows"), QStringLiteral("trials")}},
        {QStringLiteral("address"), {QStringLiteral("street"), QStringLiteral("address1"), QStringLiteral("streetaddress")}},
        {QStringLiteral("city"), {QStringLiteral("town")}},
        {QStringLiteral("state"), {QStringLiteral("province"), QStringLiteral("region"), QStringLiteral("st")}},
        {QStringLiteral("zip"), {QStringLiteral("zipcode"), QStringLiteral("postcode"), QStringLiteral("postalcode"),
                                 QStringLiteral("postal")}},
        {QStringLiteral("phone"), {QStringLiteral("phonenumber"), QStringLiteral("telephone"), QStringLiteral("tel")}},
        {QStringLiteral("email"), {QStringLiteral("emailaddress"), QStringLiteral("mail")}},
        {QStringLiteral("owner2"), {QStringLiteral("secondowner"), QStringLiteral("coowner")}},
    };
    return names;
}

} // namespace

// Rows follow the table's current index tag and skip deleted records. Fields are read by 1-based
// number and right-trimmed, and the header uses each field's lower-cased name.
QByteArray exportCsv(const xbase::Table& mail)
{
    QList<QStringList> rows;
    QStringList header;
    for (const xbase::FieldDef& f : mail.fields())
        header << f.name.toLower();
    rows << header;
    xbase::ScanCursor c = mail.scan();
    c.setCurrentTag(mail.currentTag());
    c.setShowDeleted(false);
    for (c.first(); !c.eof(); c.next()) {
        QStringList row;
        for (int i = 1; i <= c.fieldCount(); ++i)
            row << rtrim(c.text(i));
        rows << row;
    }
    return csv::encode(rows);
}

bool exportCsvFile(const xbase::Table& mail, const QString& path, QString* error)
{
    return replaceFileContents(path, exportCsv(mail), error);
}

// Returns one entry per field, in field order. Each entry is the first header equal to the
// lower-cased field name, else the first alias that matches in list order, else kNoColumn. Headers
// "Surname", "Given Name" give first -> 1 and last -> 0.
QList<int> presetColumns(const xbase::FieldList& fields, const QStringList& headers)
{
    QStringList simple;
    for (const QString& h : headers)
        simple << simplifiedHeader(h);
    QList<int> columns;
    for (const xbase::FieldDef& f : fields) {
        const QString name = f.name.toLower();
        int column = simple.indexOf(name);
        for (const QString& alias : aliases().value(name)) {
            // Aliases are tried only while nothing matches, so a direct name match always wins.
            if (column != kNoColumn)
                break;
            column = simple.indexOf(alias);
        }
        columns << column;
    }
    return columns;
}

int ImportPlan::count(ImportRow::Status status) const
{
    int n = 0;
    for (const ImportRow& r : rows)
        n += r.status == status;
    return n;
}

// CSV record 0 is the header and is skipped. Each value has its line breaks turned into spaces, is
// trimmed, cut to the field width, right-trimmed and then round-tripped through the code page. The
// cut and lossy flags record those changes. Name keys come from live records and from rows already
// planned, so a name repeated in the file keeps its default status only the first time.
ImportPlan planImport(const csv::Document& table, const QList<int>& columns, const xbase::Table& mail)
{
    ImportPlan plan;
    plan.fields = mail.fields();
    const xbase::CodePage& page = mail.codePage();
    const int firstField = mail.fieldIndex(QStringLiteral("first"));
    const int lastField = mail.fieldIndex(QStringLiteral("last"));

    QSet<QString> keys;
    xbase::ScanCursor live = mail.scan();
    // No tag is needed here because the keys go into a set, where order does not matter.
    live.setCurrentTag(QString());
    live.setShowDeleted(false);
    for (live.first(); !live.eof(); live.next())
        keys.insert(nameKey(live.text("first"), live.text("last")));

    for (qsizetype r = 1; r < table.records.size(); ++r) {
        const QStringList& source = table.records.at(r);
        ImportRow row;
        // When lines has no entry for r, the 1-based record number is used.
        row.line = table.lines.value(r, int(r) + 1);
        for (qsizetype f = 0; f < plan.fields.size(); ++f) {
            const int column = f < columns.size() ? columns.at(f) : kNoColumn;
            // A field with no matching column, or a record too short for its column, gives an
            // empty value.
            QString value = column >= 0 && column < source.size() ? source.at(column) : QString();
            value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            value.replace(QLatin1Char('\n'), QLatin1Char(' '));
            value.replace(QLatin1Char('\r'), QLatin1Char(' '));
            value = value.trimmed();
            const int width = plan.fields.at(f).width;
            const bool cut = value.size() > width;
            // With width 5, "Smithson" is flagged cut and becomes "Smith". Right-trimming again
            // drops a blank left at the cut.
            value = rtrim(value.left(width));
            // Encoding and then decoding gives what the code page can hold. Any difference marks
            // the field lossy, and the reduced text is the one kept.
            const QString stored = page.decode(page.encode(value));
            row.lossy << (stored != value);
            row.cut << cut;
            row.values << stored;
        }
        // A table without a first or last field treats that name as empty. A table with neither
        // field marks every row NoName.
        const QString first = firstField >= 0 ? row.values.at(firstField) : QString();
        const QString last = lastField >= 0 ? row.values.at(lastField) : QString();
        if (first.isEmpty() && last.isEmpty()) {
            row.status = ImportRow::NoName;
        } else {
            const QString key = nameKey(first, last);
            if (keys.contains(key))
                row.status = ImportRow::Duplicate;
            else
                keys.insert(key);
        }
        plan.rows << row;
    }
    return plan;
}

// A pending edit is posted first so that appending starts from browse state. Only Add rows are
// written, each appended and posted in turn. Empty values are not set and stay as append left
// them. Returns the number of rows added.
int applyImport(const ImportPlan& plan, xbase::Table& mail)
{
    if (mail.state() != xbase::Table::State::Browse)
        mail.post();
    int added = 0;
    for (const ImportRow& row : plan.rows) {
        if (row.status != ImportRow::Add)
            continue;
        mail.append();
        for (qsizetype f = 0; f < plan.fields.size(); ++f)
            if (!row.values.at(f).isEmpty())
                mail.setText(plan.fields.at(f).name, row.values.at(f));
        mail.post();
        ++added;
    }
    return added;
}

namespace {

// Finds first and last by field name in any letter case. "Ann" with an empty last name gives
// "Ann".
QString rowName(const ImportPlan& plan, const ImportRow& row)
{
    QString first, last;
    for (qsizetype f = 0; f < plan.fields.size(); ++f) {
        if (plan.fields.at(f).name.compare(QLatin1String("first"), Qt::CaseInsensitive) == 0)
            first = row.values.at(f);
        else if (plan.fields.at(f).name.compare(QLatin1String("last"), Qt::CaseInsensitive) == 0)
            last = row.values.at(f);
    }
    return (first + QLatin1Char(' ') + last).trimmed();
}

} // namespace

QStringList importReport(const ImportPlan& plan, const QString& fileName)
{
    QStringList lines;
    lines << QStringLiteral("Import from %1").arg(fileName) << QString();
    lines << QStringLiteral("Rows read:                %1").arg(plan.rows.size());
    lines << QStringLiteral("Added:                    %1").arg(plan.count(ImportRow::Add));
    lines << QStringLiteral("Already in the list:      %1").arg(plan.count(ImportRow::Duplicate));
    lines << QStringLiteral("Without a name (skipped): %1").arg(plan.count(ImportRow::NoName));
    QStringList details;
    for (const ImportRow& row : plan.rows) {
        QStringList notes;
        if (row.status == ImportRow::Duplicate)
            notes << QStringLiteral("already in the list, not added");
        else if (row.status == ImportRow::NoName)
            notes << QStringLiteral("no first or last name, skipped");
        QStringList cutFields, lossyFields;
        for (qsizetype f = 0; f < plan.fields.size(); ++f) {
            if (row.cut.at(f))
                cutFields << plan.fields.at(f).name.toLower();
            if (row.lossy.at(f))
                lossyFields << plan.fields.at(f).name.toLower();
        }
        if (!cutFields.isEmpty())
            notes << QStringLiteral("cut to fit: ") + cutFields.join(QStringLiteral(", "));
        if (!lossyFields.isEmpty())
            notes << QStringLiteral("characters stored as ?: ") + lossyFields.join(QStringLiteral(", "));
        if (notes.isEmpty())
            continue;
        details << QStringLiteral("Line %1: %2 - %3")
                       .arg(row.line)
                       .arg(rowName(plan, row), notes.join(QStringLiteral("; ")));
    }
    if (!details.isEmpty())
        lines << QString() << details;
    return lines;
}

} // namespace maillist
