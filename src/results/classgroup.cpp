/*
 * Builds the 27-character key of a class-run-level group from its six fields and parses such a key
 * back into fields. Each field is padded or cut to a fixed width, so two keys compare equal
 * exactly when their fields do, and ResultsClassKey builds the same key from a RunOrder row.
 */
#include "results/classgroup.h"

#include "platform/xbase/record.h"

namespace results {

namespace {
// The field widths summed: 1 + 1 + 15 + 1 + 7 + 2. fromKey refuses a key of any other length.
constexpr int kKeyLength = 27;
}

QString ClassGroup::rowsKey() const
{
    return day + ring + classname.leftJustified(15, QLatin1Char(' '), true) + round
           + levels.leftJustified(7, QLatin1Char(' '), true);
}

QString ClassGroup::key() const
{
    return rowsKey() + srtKey.leftJustified(2, QLatin1Char(' '), true);
}

bool ClassGroup::holdsLevel(const QString& level) const
{
    // Needs a single letter: with levels "45C", "4" and " c " are held, but "45" or an empty level
    // is not, even though contains() alone would accept them.
    const QString l = level.trimmed().toUpper();
    return l.size() == 1 && levels.contains(l);
}

std::optional<ClassGroup> ClassGroup::fromKey(const QString& key)
{
    if (key.size() != kKeyLength)
        return std::nullopt;
    // Positions follow the widths in key(): class name at 2..16, run at 17, levels at 18..24 and
    // srt_key at 25..26.
    return ClassGroup{key.mid(0, 1),
                      key.mid(1, 1),
                      key.mid(2, 15).trimmed(),
                      key.mid(17, 1),
                      key.mid(18, 7).trimmed().toUpper(),
                      key.mid(25, 2)};
}

QString ResultsClassKey(const xbase::RecordView& row, const QString& day)
{
    return ClassGroup{day,
                      row.text(QStringLiteral("ring")),
                      row.trimmed(QStringLiteral("classname")),
                      row.text(QStringLiteral("round")),
                      row.trimmed(QStringLiteral("levels")).toUpper(),
                      row.text(QStringLiteral("srt_key"))}
        .key();
}

} // namespace results
