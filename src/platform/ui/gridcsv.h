#pragma once

#include "platform/system/csv.h"

#include <QString>

#include <functional>

class QAction;
class QTableView;

// Any grid a secretary looks at, written to a CSV file as it is shown: the visible columns in
// their current order with their captions as the header, the rows in their current order.
// isDeleted, when given, adds a "Deleted" column ("Y" or blank) after the others.
csv::Records gridRecords(const QTableView& view, const std::function<bool(int row)>& isDeleted = {});

// Asks for a file name (suggested) and writes gridRecords there (UTF-8 with a byte-order
// mark, CRLF); says how many rows were written. False when cancelled.
bool exportGridToCsv(const QTableView& view, const QString& suggestedName,
                     const std::function<bool(int row)>& isDeleted = {});

// "Export to CSV..." (Ctrl+Shift+E) on the view's context menu, running export; the action
// is returned so a window can put it in its own menu too.
QAction* addCsvExportAction(QTableView& view, std::function<void()> exportNow);
