#pragma once

#include "platform/xbase/fielddef.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace xbase {
class Table;
}

namespace data::demo {

// A small fixed generator (splitmix64), so the files are the same on every
// machine and with every standard library.
class Random
{
public:
    explicit Random(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename List>
    QString pick(const List& list) { return QString::fromUtf8(list[size_t(below(int(list.size())))]); }

private:
    quint64 m_state;
};

// Writes a fresh table at path (replacing any file there): body appends its rows, without a
// sync per row; one flush at the end. Scrambled tables get the entries file's callbacks.
void writeTableWith(const QString& path, const xbase::FieldList& fields, bool scrambled,
                    const std::function<void(xbase::Table&)>& body);

} // namespace data::demo
