/*
 * Composite widget of day tabs, a checkable class list and selection buttons with a running count.
 * The m_filling flag marks changes the code makes itself. While it is set, tab and item-changed
 * signals neither reset the list nor recount once per item, and each such block recounts once at
 * its end. m_items is kept parallel to the list rows, which is how checkedItems maps check marks
 * back to ClassItems.
 */
#include "print/classlistwidget.h"

#include "platform/ui/guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace print {

ClassListWidget::ClassListWidget(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("DayTabs"));
    m_tabs->setExpanding(false);
    box->addWidget(m_tabs);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ClassList"));
    m_list->setFont(QFont(QStringLiteral("Courier New"), 10));
    box->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    m_selectAll = new QPushButton(QStringLiteral("Select All"), this);
    m_selectAll->setObjectName(QStringLiteral("SelectAllButton"));
    m_opposite = new QPushButton(QStringLiteral("Select Opposite"), this);
    m_opposite->setObjectName(QStringLiteral("SelectOppositeButton"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("CountLabel"));
    row->addWidget(m_selectAll);
    row->addWidget(m_opposite);
    row->addWidget(m_count, 1);
    box->addLayout(row);

    // A tab change by the user clears the list and the selection before asking the window for the
    // new day; tab index 0 is day 1.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_filling)
            return;
        clear();
        runGuarded([&] { emit dayChanged(index + 1); });
    });
    // A check change made by the user recounts at once; bulk changes recount only at their end.
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            updateCount();
    });
    connect(m_selectAll, &QPushButton::clicked, this, [this] { toggleSelectAll(); });
    connect(m_opposite, &QPushButton::clicked, this, [this] { selectOpposite(); });
    resetSelection();
}

void ClassListWidget::setDays(const QStringList& tabTexts)
{
    // Removing and adding tabs fires currentChanged; the flag keeps those signals from clearing
    // the list and emitting for each tab.
    m_filling = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const QString& text : tabTexts)
        m_tabs->addTab(text);
    m_tabs->setCurrentIndex(0);
    m_filling = false;
    // With the flag down, the list is cleared once, and day 1 is announced only if any tab exists.
    clear();
    if (m_tabs->count() > 0)
        emit dayChanged(1);
}

int ClassListWidget::day() const
{
    return m_tabs->currentIndex() + 1;
}

void ClassListWidget::setItems(const QList<ClassItem>& items)
{
    m_filling = true;
    m_list->clear();
    m_items = items;
    for (const ClassItem& c : items) {
        auto* item = new QListWidgetItem(c.text, m_list);
        // Every row starts unchecked and user-checkable. Setting the state fires itemChanged,
        // which the flag makes the handler ignore.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_filling = false;
    // A new list starts with the Select All button in its first state and the count recomputed, 0
    // here.
    resetSelection();
}

QList<ClassItem> ClassListWidget::checkedItems() const
{
    QList<ClassItem> checked;
    // Bounded by both sizes, so a list row without a matching item is never read.
    for (int i = 0; i < m_list->count() && i < m_items.size(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            checked.append(m_items[i]);
    return checked;
}

int ClassListWidget::selectedCount() const
{
    int n = 0;
    for (int i = 0; i < m_list->count(); ++i)
        n += m_list->item(i)->checkState() == Qt::Checked;
    return n;
}

void ClassListWidget::clear()
{
    m_filling = true;
    m_list->clear();
    m_items.clear();
    m_filling = false;
    resetSelection();
}

void ClassListWidget::setChecked(int row, bool checked)
{
    // A row out of range is ignored. The flag is not set here, so the item-changed handler
    // recounts.
    if (QListWidgetItem* item = m_list->item(row))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ClassListWidget::toggleSelectAll()
{
    // The button tracks its own state, not the check marks. After the user unchecks rows by hand,
    // a De-Select All press still unchecks every row.
    checkAll(!m_allSelected);
    m_allSelected = !m_allSelected;
    m_selectAll->setText(m_allSelected ? QStringLiteral("De-Select All") : QStringLiteral("Select All"));
}

void ClassListWidget::selectOpposite()
{
    m_filling = true;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        // Each row flips. With rows 1 and 3 of 4 checked, rows 2 and 4 end checked and the count
        // stays 2. The Select All button state is left as it was.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    m_filling = false;
    updateCount();
}

void ClassListWidget::checkAll(bool checked)
{
    m_filling = true;
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    updateCount();
}

void ClassListWidget::resetSelection()
{
    m_allSelected = false;
    m_selectAll->setText(QStringLiteral("Select All"));
    updateCount();
}

void ClassListWidget::updateCount()
{
    m_count->setText(QStringLiteral("Selected records = %1").arg(selectedCount()));
}

} // namespace print
