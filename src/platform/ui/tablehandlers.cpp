/*
 * Keeps one owner's handler lists per table, with a registry that maps each table to its owner.
 * The handlers are given to the table only while the owner has them on and no pause is open. pause
 * and resume count nested pauses. The last resume puts the table back on a record, then reconnects
 * the handlers and runs the resume action.
 */
#include "platform/ui/tablehandlers.h"

#include "platform/ui/guard.h"

#include <QHash>

namespace {

QHash<const xbase::Table*, TableHandlers*>& registry()
{
    static QHash<const xbase::Table*, TableHandlers*> handlers;
    return handlers;
}

} // namespace

TableHandlers::TableHandlers(xbase::Table& table) : m_table(table)
{
    // A second TableHandlers for the same table replaces the first in the registry.
    registry().insert(&table, this);
}

TableHandlers::~TableHandlers()
{
    disconnectAll();
    // The entry is removed only if no later owner has taken it over.
    if (registry().value(&m_table) == this)
        registry().remove(&m_table);
}

TableHandlers* TableHandlers::of(const xbase::Table& table)
{
    return registry().value(&table);
}

void TableHandlers::afterScroll(std::function<void(xbase::Table&)> handler)
{
    m_afterScroll.push_back(std::move(handler));
}

void TableHandlers::beforePost(std::function<bool(xbase::Table&)> handler)
{
    m_beforePost.push_back(std::move(handler));
}

void TableHandlers::stateChange(std::function<void(xbase::Table&)> handler)
{
    m_stateChange.push_back(std::move(handler));
}

void TableHandlers::attach()
{
    m_on = true;
    // While paused, connecting waits for the last resume.
    if (m_pauses == 0)
        connectAll();
}

void TableHandlers::detach()
{
    m_on = false;
    disconnectAll();
}

void TableHandlers::connectAll()
{
    // When already connected, connecting again would give the table each handler twice.
    if (isAttached())
        return;
    for (const auto& h : m_afterScroll)
        m_connections.push_back(m_table.onAfterScroll(h));
    for (const auto& h : m_beforePost)
        m_connections.push_back(m_table.onBeforePost(h));
    for (const auto& h : m_stateChange)
        m_connections.push_back(m_table.onStateChange(h));
}

void TableHandlers::disconnectAll()
{
    for (const xbase::Table::Connection c : m_connections)
        m_table.detach(c);
    m_connections.clear();
}

void TableHandlers::pause()
{
    // Only the outermost pause saves the record number (0 for a closed table) and disconnects.
    if (m_pauses++ == 0) {
        m_recNoBeforePause = m_table.isOpen() ? m_table.recNo() : 0;
        disconnectAll();
    }
}

void TableHandlers::backOnARecord()
{
    // A window that looked for something it did not find may leave the table on no record;
    // the owner's window then shows the record it showed before (or the first).
    if (!m_table.isOpen() || m_table.state() != xbase::Table::State::Browse || m_table.isEmpty())
        return;
    if (m_table.recNo() > 0 && !m_table.eof() && m_table.isVisible())
        return;
    if (m_recNoBeforePause > 0 && m_recNoBeforePause <= m_table.recordCount() && m_table.go(m_recNoBeforePause)
        && m_table.isVisible())
        return;
    m_table.first();
}

void TableHandlers::resume()
{
    // The counter drops even when the owner is off, but only the last resume of an owner still
    // switched on goes further.
    if (m_pauses == 0 || --m_pauses > 0 || !m_on)
        return;
    // The table is moved before the handlers are reconnected, so the owner's after-scroll handlers
    // do not see this move. The resume action then shows where the table now is.
    runGuarded([this] { backOnARecord(); });
    connectAll();
    if (m_resume)
        runGuarded(m_resume);   // runs from a destructor: nothing may escape
}

TableHandlersOff::TableHandlersOff(const xbase::Table& table) : m_handlers(TableHandlers::of(table))
{
    if (m_handlers)
        m_handlers->pause();
}

TableHandlersOff::~TableHandlersOff()
{
    // The owner may be gone meanwhile (the window closed first).
    if (m_handlers && TableHandlers::of(m_handlers->table()) == m_handlers)
        m_handlers->resume();
}
