#pragma once

#include "entries/form/entryindex.h"
#include "entries/form/entrypanel.h"

#include <QObject>
#include <QPointer>

class QWidget;
class TDmod;

// The main window's commands for browsing the entries: the Index menu, Find by the current
// index, the grid view, and the defaults window (whose preferences the entry form reads
// again afterwards). The main window owns it and hands it its menu items; it tells the
// window which order is shown through orderShown().
class EntryCommands : public QObject
{
    Q_OBJECT
public:
    EntryCommands(TDmod* dmod, QWidget* window);

    void IndexClick(int order);            // position in entryindex::entryOrders()
    void FindBtnClick();
    void ShowEntriesInAGridClick();
    void DefaultsOptionsClick();

    entryindex::EntrySearch& mainSearch() { return m_mainSearch; }
    entryindex::EntrySearch& gridSearch() { return m_gridSearch; }

    // Joins the entry form's Find button and lets it read the preferences again after the
    // defaults window (the window calls this each time it becomes active, so an entry
    // form put in meanwhile is joined too).
    void connectEntryPanel(TEntryPanel* panel);

signals:
    // The entries are shown in order (position in entryOrders()); statusToo: the status bar
    // says so as well.
    void orderShown(int order, const QString& statusText, bool statusToo);

private:
    void showOrder(const QString& tag, bool statusToo);

    TDmod* m_dmod;
    QWidget* m_window;
    QPointer<TEntryPanel> m_panel;
    entryindex::EntrySearch m_mainSearch{entryindex::SearchWindow::Main};
    entryindex::EntrySearch m_gridSearch{entryindex::SearchWindow::Grid};
};
