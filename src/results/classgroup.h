#pragma once

#include <QString>

#include <optional>

namespace xbase {
class RecordView;
}

// One class-run-level-group of a day, as the results window selects it: its 27-character
// key is day digit, ring, class name (15), run, levels (7) and srt_key (2).
namespace results {

struct ClassGroup
{
    QString day;         // "1" .. "4"
    QString ring;        // "1" .. "4"
    QString classname;   // trimmed
    QString round;       // "1" .. "3"
    QString levels;      // trimmed, upper case, e.g. "45C"
    QString srtKey;      // "01" ...

    QString key() const;
    // The first 25 characters: what the group's Results rows share (LOOKUP and the filter).
    QString rowsKey() const;
    bool holdsLevel(const QString& level) const;

    static std::optional<ClassGroup> fromKey(const QString& key);
};

// The hidden key of a results class-list item, from its RunOrder row and the day digit.
QString ResultsClassKey(const xbase::RecordView& runOrderRow, const QString& day);

} // namespace results
