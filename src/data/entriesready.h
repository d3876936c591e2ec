#pragma once

#include <functional>

class QObject;

namespace xbase {
class Table;
}

namespace data {

// Before a window or a document moves through the entries or reads them: an entry being
// typed is saved first, by the entry form's own save (every step and check, with its
// messages) when the form has handed it over, else by a plain post. False when the table
// is closed or the entry was not saved; the caller then does not go on, and the typed
// entry stays where it is.
bool entriesReady(xbase::Table& entries);

// The form the entries are typed in hands its save over here for as long as it lives. The
// save returns true when the entry was written.
void setEntrySave(const xbase::Table& entries, QObject* form, std::function<bool()> save);

} // namespace data
