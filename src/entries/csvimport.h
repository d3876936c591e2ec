#pragma once

#include "data/heights.h"
#include "entries/form/entrylogic.h"
#include "platform/system/csv.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

class TDmod;
namespace xbase {
class Table;
}

// Entries from a CSV file (an online entry service's export, a club's spreadsheet), checked
// and written as the entry form checks and saves a typed entry. No window: the import
// window (importcsvform.h) shows what these decide.
namespace csvimport {

// What a column of the file can be mapped to: an entries field, or one day's class level or
// runs. key is the field name, or "dN_c_lev" / "dN_c_runs" for the class targets; caption is
// our own column name (the template's header).
struct Target
{
    QString key;
    QString caption;
    QStringList synonyms;   // header names that mean it, as normaliseHeader gives them
    int day = 0;            // class targets: 1..4
    int row = 0;            // class targets: 1..7 (entry class order)
    bool runs = false;      // class targets: the runs column (else the level)
};
// The fields first, then for every day the trial has and every class it offers that day,
// its level and runs.
QList<Target> targets(const entry::TrialDays& trial);

// A header name reduced to what counts when matching: lower case, letters and digits only.
QString normaliseHeader(const QString& name);

// Target key -> column of the file (0-based). Targets left out are not mapped.
using Mapping = QMap<QString, int>;
// Every target whose caption, key or a synonym matches a header name; each column serves
// one target at most (the first that claims it).
Mapping preMatch(const QList<Target>& targets, const QStringList& header);

// The mapping is kept in gendefs.ini per header line, so the next export of the same
// service maps itself. Nothing when this header was never mapped.
std::optional<Mapping> rememberedMapping(const QStringList& header);
void rememberMapping(const QStringList& header, const Mapping& mapping);

// The header-only template with our own column names, for clubs that collect entries in a
// spreadsheet.
QStringList templateHeader(const entry::TrialDays& trial);

enum class Outcome { Ready, Warned, Refused };

// One data row of the file, checked.
struct RowCheck
{
    int row = 0;                  // as a spreadsheet numbers it: the header is row 1
    Outcome outcome = Outcome::Ready;
    QStringList refusals;         // why it cannot be entered
    QStringList warnings;         // entered only when rows with warnings are included
    QStringList notes;            // listed in the report only (own member copy differences)
    QString id;                   // "nnnnn-nn" when it could be read
    QString callName;
    QString owner;

    // What the save writes, when not refused.
    std::map<QString, QString> text;   // C fields from the file (overriding AGX's)
    std::map<QString, bool> logical;   // L fields: feo, handicap, the run boxes
    std::map<QString, QString> levels; // level fields
    int regular = 0;
    int second = 0;
    data::Category category = data::Category::Regular;
    bool breedChanged = false;
};

struct Preview
{
    QList<RowCheck> rows;
    int count(Outcome outcome) const;
};

// Checks every data row against the trial, AGX's tables, the entries already in and the
// rows above it. The AGX tables are opened when they are not.
Preview check(TDmod& dmod, const entry::TrialDays& trial, const csv::Records& dataRows, const Mapping& mapping);

// How an import ended.
struct Result
{
    QList<int> added;        // rows entered, in order
    QList<int> skipped;      // refused, or warned and not included
    int failedRow = 0;       // the row the import stopped at; 0 when it ran to the end
    QString failure;
    double seconds = 0;
};

// Posts the record (in insert state) and says whether it was written. Tests put in one that fails.
using Poster = std::function<bool(xbase::Table& entries)>;

// Enters the ready rows (and the warned ones when includeWarned) one by one, each posted to
// the disk before the next begins, through the entry form's save: AGX's fill where the file
// leaves a value blank, its heights and srt_ht, the show number, the breed-change row for
// AGX. A row that fails stops the import there; rows entered before it stay entered. The
// entry form's own handlers must be switched off by the caller while this runs.
Result import(TDmod& dmod, const entry::TrialDays& trial, const Preview& preview, bool includeWarned,
              const Poster& post = {});

// The report: rows added, refused (with reasons), warned, and where it stopped. HTML.
QString reportHtml(const Preview& preview, const Result& result, const QString& fileName);

// A row's outcome as the preview shows it: "Ready", "Warning", "Refused".
QString outcomeText(Outcome outcome);

} // namespace csvimport
