/*
 * Turns what a QTableView shows into CSV records and wires an export command to the view.
 * gridRecords reads the model through the view's headers, so that moved or hidden columns and rows
 * come out as the user sees them. exportGridToCsv asks for a path first, then builds the records
 * and writes them. addCsvExportAction puts a caller-supplied export on the view's context menu and
 * shortcut.
 */
#include "platform/ui/gridcsv.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QTableView>

csv::Records gridRecords(const QTableView& view, const std::function<bool(int row)>& isDeleted)
{
    const QAbstractItemModel* model = view.model();
    csv::Records records;
    // Without a model not even the header row is produced.
    if (!model)
        return records;
    const QHeaderView* header = view.horizontalHeader();
    QList<int> columns;   // logical, in the order shown
    // Header positions are visual. logicalIndex maps each one back to its model column, so a
    // dragged column is written where it appears.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns << logical;
    }
    QStringList captions;
    for (const int c : columns)
        captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    if (isDeleted)
        captions << QStringLiteral("Deleted");
    records << captions;

    const QHeaderView* rowsHeader = view.verticalHeader();
    for (int visual = 0; visual < model->rowCount(); ++visual) {
        const int row = rowsHeader->logicalIndex(visual);
        if (view.isRowHidden(row))
            continue;
        QStringList fields;
        for (const int c : columns) {
            const QModelIndex index = model->index(row, c);
            const QVariant shown = model->data(index, Qt::DisplayRole);
            // A cell with no display text but a checked check box is written as "Y"; any other
            // cell without display text stays blank.
            if (shown.isValid()) {
                fields << shown.toString();
            } else {
                const QVariant check = model->data(index, Qt::CheckStateRole);
                fields << (check.isValid() && check.toInt() == Qt::Checked ? QStringLiteral("Y") : QString());
            }
        }
        if (isDeleted)
            fields << (isDeleted(row) ? QStringLiteral("Y") : QString());
        records << fields;
    }
    return records;
}

bool exportGridToCsv(const QTableView& view, const QString& suggestedName, const std::function<bool(int row)>& isDeleted)
{
    FileRequest request;
    request.title = QStringLiteral("Export to CSV");
    request.filter = QStringLiteral("CSV files (*.csv)|*.csv|All files (*.*)|*");
    request.defaultExtension = QStringLiteral("csv");
    request.fileName = suggestedName;
    const std::optional<QString> path = Dialogs::current().saveFile(request);
    // A cancelled dialog returns before the grid is read or anything is written.
    if (!path)
        return false;
    const csv::Records records = gridRecords(view, isDeleted);
    csv::writeFile(*path, records);
    // records.size() - 1 leaves out the header row, and the ';' shows as a line break in the
    // message.
    Dialogs::current().information(QStringLiteral("%1 rows written to;%2").arg(records.size() - 1).arg(QDir::toNativeSeparators(*path)));
    return true;
}

QAction* addCsvExportAction(QTableView& view, std::function<void()> exportNow)
{
    auto* action = new QAction(QStringLiteral("Export to CSV..."), &view);
    action->setObjectName(QStringLiteral("ExportCsvAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // The shortcut works only while focus is in the view or one of its children, so several grids
    // on one window do not compete for it.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, &view, guarded(std::move(exportNow)));
    view.addAction(action);
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}
