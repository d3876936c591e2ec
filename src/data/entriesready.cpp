/*
 * Reports whether the entries table is open and holds no pending edit, posting one first when
 * there is.
 */
#include "data/entriesready.h"

#include "platform/xbase/table.h"

namespace data {

bool entriesReady(xbase::Table& entries)
{
    if (!entries.isOpen())
        return false;
    const auto state = entries.state();
    return (state != xbase::Table::State::Edit && state != xbase::Table::State::Insert) || entries.post();
}

} // namespace data
