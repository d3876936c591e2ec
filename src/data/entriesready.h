#pragma once

namespace xbase {
class Table;
}

namespace data {

// Before a window or a document moves through the entries or reads them: an entry being
// typed is written first (with the entry form's checks, which run on post). False when
// the table is closed or the write was refused; the caller then does not go on.
bool entriesReady(xbase::Table& entries);

} // namespace data
