#pragma once

#include <QString>

#include <functional>
#include <optional>

class GenDefs;
class TDmod;
namespace xbase {
class Table;
}

// Filling the mailing list from a trial's entries.
namespace maillist {

// Offered a trial-number text that grew too long; the text to store, or nullopt to keep it.
using CrunchQuestion = std::function<std::optional<QString>(const QString& offered)>;

struct ProcessCounts
{
    int updated = 0;
    int added = 0;
};

// Walks the entries not marked deleted in NAME order on a cursor of its own (the table keeps
// its order and record) and takes each owner once: a person already in Mail gets the
// entry's address and e-mail and the trial number added; anybody else is appended.
ProcessCounts processEntries(const xbase::Table& entries, xbase::Table& mail, int trialNumber,
                             const CrunchQuestion& crunch);

// The trial an entries file belongs to: the first record's show_num, or when that is 0 the
// number in the file name; 0 when neither tells.
int trialNumberOfFile(const xbase::Table& entries);

// gendefs.ini [LastShow] LastShow: the last trial processed ("0" when absent).
QString lastShowProcessed(const GenDefs& defs);
void setLastShowProcessed(GenDefs& defs, int trialNumber);
// As shown: "Unknown" as "??".
QString lastShowProcessedText(const GenDefs& defs);

// The whole command with its questions: which trial, already processed, shortening; then
// "All Done!". The main window's entries table is never moved, closed or reopened. True when
// the list was filled.
bool processShow(TDmod& dmod, GenDefs& defs);

} // namespace maillist
