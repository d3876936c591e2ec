/*
 * Carries out the main window's commands for browsing the entries table TzDbf1 of the data module:
 * picking an index order, finding by the current order, showing the grid and opening the defaults
 * window. The commands that touch the table return early when the data module is missing or the
 * table is closed. Every order change reaches the window through orderShown, as a position in
 * entryOrders() worked out by showOrder.
 */
#include "app/entrycommands.h"

#include "entries/form/entrygridform.h"
#include "entries/form/entrypanel.h"
#include "data/dmod.h"
#include "platform/ui/tablehandlers.h"
#include "setup/defaultsform.h"

using entryindex::entryOrders;

EntryCommands::EntryCommands(TDmod* dmod, QWidget* window) : QObject(window), m_dmod(dmod), m_window(window)
{
    setObjectName(QStringLiteral("EntryCommands"));
}

void EntryCommands::connectEntryPanel(TEntryPanel* panel)
{
    if (!panel)
        return;
    m_panel = panel;
    connect(panel, &TEntryPanel::findRequested, this, &EntryCommands::FindBtnClick, Qt::UniqueConnection);
}

void EntryCommands::showOrder(const QString& tag, bool statusToo)
{
    const entryindex::EntryOrder& order = entryindex::orderOfTag(tag);
    // The position is the element's distance from the front of entryOrders(), so it is right only
    // while orderOfTag returns a reference to an element of that same list.
    emit orderShown(int(&order - &entryOrders().front()), order.statusText, statusToo);
}

void EntryCommands::IndexClick(int order)
{
    if (!m_dmod || !m_dmod->TzDbf1.isOpen())
        return;
    xbase::Table& entries = m_dmod->TzDbf1;
    const entryindex::EntryOrder& chosen = entryOrders().value(order);
    entries.setCurrentTag(chosen.tag);
    showOrder(chosen.tag, true);
}

void EntryCommands::FindBtnClick()
{
    if (!m_dmod || !m_dmod->TzDbf1.isOpen())
        return;
    m_mainSearch.find(m_dmod->TzDbf1);
}

void EntryCommands::ShowEntriesInAGridClick()
{
    if (!m_dmod)
        return;
    xbase::Table& entries = m_dmod->TzDbf1;
    if (!entries.isOpen())
        return;
    // An entry being edited is saved (with the entry form's checks) before the table turns
    // read-only; a refused save keeps the grid closed.
    if ((entries.state() == xbase::Table::State::Edit || entries.state() == xbase::Table::State::Insert)
        && !entries.post())
        return;
    // Kept so that after the grid closes, a changed order can be told apart from the one the main
    // window already shows.
    const QString tagBefore = entries.currentTag();
    {
        // The inner block ends the grid and then the handlers-off scope before the tag is
        // compared, so the form's handlers are back on before showOrder runs.
        TableHandlersOff handlersOff(entries);
        // The grid is told which trial it shows by a number derived from the entries file's path.
        TShowGridForm1 grid(*m_dmod, data::TrialNumberFromEntriesFile(entries.path()), &m_gridSearch, m_window);
        grid.exec();
    }
    // An order chosen in the grid stays; the main window's menu and status follow it.
    if (entries.isOpen() && entries.currentTag().compare(tagBefore, Qt::CaseInsensitive) != 0)
        showOrder(entries.currentTag(), true);
}

void EntryCommands::DefaultsOptionsClick()
{
    if (!m_dmod)
        return;
    {
        TDefaultsForm defaults(*m_dmod, m_window);
        defaults.exec();
    }
    // m_panel is a QPointer, so an entry panel destroyed since it was connected is simply skipped
    // here.
    if (m_panel)
        m_panel->readPreferences();
}
