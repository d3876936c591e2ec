#include "results/resultsgrid.h"

#include "platform/ui/guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>

namespace results {

namespace {

const QString kScoreField = QStringLiteral("pts_faults");

// The faults/points cell. The field is numeric, so a typed "abc" could not even reach the
// record buffer through the usual path; it is put there as typed, and the row rules refuse
// it when the row is saved (the cell stays for the secretary to mend).
class ScoreDelegate : public QStyledItemDelegate
{
public:
    explicit ScoreDelegate(ResultsGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The grid's own delegate puts the record in Edit state and sets the width.
        return m_grid->itemDelegate()->createEditor(parent, option, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        const QString typed = line ? line->text().trimmed() : QString();
        static const QRegularExpression number(QStringLiteral("^[+-]?\\d{1,3}$"));
        if (!line || typed.isEmpty() || number.match(typed).hasMatch()) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        runGuarded([&] {
            TableModel* rows = m_grid->tableModel();
            if (!rows->beginEdit(index.row()))
                return;
            rows->table()->setRawText(kScoreField, typed.left(3).rightJustified(3, QLatin1Char(' ')));
        });
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Enter as in every other cell of the grid.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                m_grid->handleEnter(key->modifiers() & Qt::ShiftModifier);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    ResultsGrid* m_grid;
};

} // namespace

ResultsGrid::ResultsGrid(DataSource& source, QWidget* parent) : DataGrid(source, parent)
{
    setItemDelegateForColumn(scoreColumn(), new ScoreDelegate(this));
    setEnterHandler([this](bool backward) { enterPressed(backward); });
}

void ResultsGrid::showColumns(Scoring scoring)
{
    setColumns({
        GridColumn(QStringLiteral("call_name"), QStringLiteral("Call Name"), 0, true),
        GridColumn(QStringLiteral("breed"), QStringLiteral("Breed"), fontMetrics().horizontalAdvance(QString(22, QLatin1Char('0'))), true),
        GridColumn(QStringLiteral("class_ht"), QStringLiteral("Ht"), 0, true),
        GridColumn(QStringLiteral("level"), QStringLiteral("Level"), 0, true),
        GridColumn(QStringLiteral("fullarm"), QStringLiteral("Armband #"), 0, true),
        GridColumn(QStringLiteral("time"), QStringLiteral("Time")),
        GridColumn(kScoreField, scoreTitle(scoring)),
        GridColumn(QStringLiteral("q_nq"), QStringLiteral("Q/NQ")),
        GridColumn(QStringLiteral("place"), QStringLiteral("Place")),
    });
}

void ResultsGrid::commitEditor()
{
    // The open editor commits when it loses the focus to its grid.
    if (state() == QAbstractItemView::EditingState)
        setFocus(Qt::OtherFocusReason);
}

void ResultsGrid::enterPressed(bool backward)
{
    const QModelIndex cell = currentIndex();
    if (!cell.isValid())
        return;
    if (!backward && cell.column() == placeColumn()) {
        if (cell.row() + 1 >= model()->rowCount()) {
            // The row is saved all the same, as leaving its last column would.
            if (DataSource* source = tableModel()->dataSource(); source && source->isEditing())
                source->table().post();
            QApplication::beep();
            return;
        }
        moveToCell(cell.row() + 1, timeColumn());
        return;
    }
    if (!stepCell(backward))
        QApplication::beep();
}

} // namespace results
