/*
 * Implements a table view bound to a data source through TableModel, keeping the grid's current
 * row and the table's record cursor in step in both directions. currentChanged moves or posts the
 * table when the user changes the cell, and puts the cell back if the table refuses. followTable
 * moves the current cell when the data source scrolls or the model resets. The m_syncing flag is
 * held around each change the code makes itself, so that the two paths do not set each other off.
 * GridDelegate opens editors only where beginEdit succeeds and routes Enter to the grid's optional
 * handler.
 */
#include "platform/ui/datagrid.h"

#include "platform/ui/datasource.h"
#include "platform/ui/gridcsv.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

using xbase::Table;

namespace {

// Opens a cell only when the table can go into Edit state on its record, and gives Enter in
// an open cell to the grid's handler.
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        bool editing = false;
        // A refused or throwing beginEdit leaves editing false, so no editor opens for this
        // attempt.
        runGuarded([&] { editing = m_grid->tableModel()->beginEdit(index.row()); });
        if (!editing)
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int field = m_grid->tableModel()->fieldNumberAt(index.column());
            const xbase::FieldDef& def = m_grid->tableModel()->table()->fieldDef(field);
            // Memos get no length limit; dates allow 10 characters and other fields their declared
            // width.
            if (def.type != 'M')
                line->setMaxLength(def.type == 'D' ? 10 : def.width);
        }
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                auto* editor = qobject_cast<QWidget*>(object);
                const bool backward = key->modifiers() & Qt::ShiftModifier;
                // The text is committed and the editor closed before the handler runs, so the
                // handler sees the value in the buffer and can move to any cell.
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                m_grid->handleEnter(backward);
                // Enter is consumed even when no handler is set, so it never reaches the editor or
                // the view.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DataGrid* m_grid;
};

} // namespace

DataGrid::DataGrid(DataSource& source, QWidget* parent) : QTableView(parent), m_model(new TableModel(source, this))
{
    setModel(m_model);
    // Parented to the grid, so the delegate is deleted with it.
    setItemDelegate(new GridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    horizontalHeader()->setSectionsMovable(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(&source, &DataSource::scrolled, this, &DataGrid::followTable);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::followTable);
    // Aligns the current row with the table's record from the start, not only after the first
    // scroll.
    followTable();
    m_exportCsv = addCsvExportAction(*this, [this] { exportToCsv(); });
}

bool DataGrid::exportToCsv()
{
    const Table* table = m_model->table();
    std::function<bool(int)> deleted;
    if (table && table->isOpen() && table->showDeleted())
        deleted = [this, scan = std::make_shared<xbase::ScanCursor>(table->scan())](int row) {
            const quint32 rec = m_model->recNoAt(row);
            return rec > 0 && scan->go(rec) && scan->isDeleted();
        };
    return exportGridToCsv(*this, m_csvName, deleted);
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->setColumns(columns);
    const QFontMetrics fm = fontMetrics();
    const Table* table = m_model->table();
    for (int c = 0; c < columns.size(); ++c) {
        int width = columns[c].width;
        // A width of zero or less means automatic. Example: a field of width 8 gets the wider of
        // eight zeros and its title, plus 12 pixels; widths over 40 are capped at 40, and columns
        // without a field use 10.
        if (width <= 0) {
            const int field = m_model->fieldNumberAt(c);
            const int chars = field > 0 ? std::min(table->fieldDef(field).width, 40) : 10;
            const QString title = m_model->headerData(c, Qt::Horizontal).toString();
            width = std::max(fm.horizontalAdvance(QString(chars, QLatin1Char('0'))), fm.horizontalAdvance(title)) + 12;
        }
        horizontalHeader()->resizeSection(c, width);
    }
}

void DataGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
    // The same triggers as in the constructor when editing is allowed again.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                   | QAbstractItemView::EditKeyPressed);
}

bool DataGrid::isReadOnly() const
{
    return m_model->isReadOnly();
}

void DataGrid::refresh()
{
    m_model->refresh();
}

bool DataGrid::handleEnter(bool backward)
{
    if (!m_enterHandler)
        return false;
    // Errors thrown by the handler go through runGuarded, and Enter still counts as handled.
    runGuarded([&] { m_enterHandler(backward); });
    return true;
}

bool DataGrid::moveToCell(int row, int column)
{
    const QModelIndex target = m_model->index(row, column);
    if (!target.isValid())
        return false;
    // The record number is taken before the move because a post during setCurrentIndex can reorder
    // the rows.
    const quint32 rec = m_model->recNoAt(row);
    setCurrentIndex(target);
    // A post on the way may have moved the record to another row.
    return currentIndex().column() == column && m_model->recNoAt(currentIndex().row()) == rec;
}

bool DataGrid::stepCell(bool backward)
{
    const QHeaderView* header = horizontalHeader();
    const int columns = m_model->columnCount();
    const QModelIndex cell = currentIndex();
    if (columns == 0 || !cell.isValid())
        return false;
    int row = cell.row();
    // The step is taken in visual order, so columns dragged into a new order are stepped as they
    // are shown. Example: with 4 columns, forward from visual 3 gives 4, which wraps to visual 0
    // of the next row.
    int visual = header->visualIndex(cell.column()) + (backward ? -1 : 1);
    if (visual < 0) {
        --row;
        visual = columns - 1;
    } else if (visual >= columns) {
        ++row;
        visual = 0;
    }
    // Stepping past the first or the last row stops instead of wrapping around the table.
    if (row < 0 || row >= m_model->rowCount())
        return false;
    return moveToCell(row, header->logicalIndex(visual));
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);   // an open cell writes into the buffer first
    // With m_syncing set, the change came from keepCell or followTable, and the table must not be
    // moved again.
    if (m_syncing || !current.isValid())
        return;
    bool moved = false;
    const bool ok = runGuarded([&] {
        Table* table = m_model->table();
        if (!table || !table->isOpen())
            return;
        const quint32 rec = m_model->recNoAt(current.row());
        m_syncing = true;
        try {
            // A different record means go(); the same record in another column while editing means
            // post(); anything else needs no table call.
            if (rec != 0 && rec != table->recNo())
                moved = table->go(rec);   // posts an edited record first
            else if (previous.isValid() && previous.column() != current.column() && m_model->dataSource()->isEditing())
                moved = table->post();
            else
                moved = true;
        } catch (...) {
            // The flag is cleared before rethrowing; otherwise every later cell change would be
            // ignored.
            m_syncing = false;
            throw;
        }
        m_syncing = false;
    });
    // A refused move puts the cell back on previous. A successful one still calls followTable,
    // because go() or post() may leave the table on a record in another row.
    if (!ok || !moved)
        keepCell(previous);
    else
        followTable();
}

// A refused move: the cell stays where it was.
void DataGrid::keepCell(const QModelIndex& cell)
{
    m_syncing = true;
    // m_syncing keeps this setCurrentIndex from going through currentChanged's table logic.
    if (cell.isValid())
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

// The current row goes to the table's record (after a move made elsewhere).
void DataGrid::followTable()
{
    const Table* table = m_model->table();
    if (m_syncing || !selectionModel() || !table)
        return;
    // -1 when the table is closed or its record is not among the rows; the cell then stays where
    // it is.
    const int row = table->isOpen() ? m_model->rowOf(table->recNo()) : -1;
    if (row < 0 || row == currentIndex().row())
        return;
    // The current column is kept; with no current cell, the column shown first is used, and
    // std::max turns a -1 from an empty header into column 0.
    const int column = currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    m_syncing = true;
    selectionModel()->setCurrentIndex(m_model->index(row, std::max(column, 0)), QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
    scrollTo(currentIndex());
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Outside an open editor, Enter goes to the handler; when there is none, handleEnter returns
    // false and the view handles the key.
    if (enter && state() != QAbstractItemView::EditingState && handleEnter(event->modifiers() & Qt::ShiftModifier))
        return;
    // While a cell editor is open the view handles Esc and closes the editor; only outside it does
    // Esc cancel the record's changes.
    if (event->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState && m_model->dataSource()
        && m_model->dataSource()->isEditing()) {
        runGuarded([this] { m_model->table()->cancel(); });
        return;
    }
    QTableView::keyPressEvent(event);
}
