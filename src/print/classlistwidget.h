#pragma once

#include "print/classlist.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QTabBar;

namespace print {

// Day tabs over a check list of classes with Select All / De-Select All, Select Opposite
// and "Selected records = n". The count is always that of the check marks. A day change
// clears the list and the selection and tells the window, which fills the list again.
class ClassListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ClassListWidget(QWidget* parent = nullptr);

    // New tabs, day 1 selected; dayChanged(1) follows.
    void setDays(const QStringList& tabTexts);
    int day() const;                       // 1 .. 4, 0 without tabs
    QString dayDigit() const { return QString::number(day()); }

    void setItems(const QList<ClassItem>& items);
    const QList<ClassItem>& items() const { return m_items; }
    QList<ClassItem> checkedItems() const;
    int selectedCount() const;
    void clear();

    void setChecked(int row, bool checked);
    void toggleSelectAll();                // the Select All / De-Select All button
    void selectOpposite();

    QTabBar* tabs() const { return m_tabs; }
    QListWidget* list() const { return m_list; }
    QPushButton* selectAllButton() const { return m_selectAll; }
    QPushButton* selectOppositeButton() const { return m_opposite; }
    QLabel* countLabel() const { return m_count; }

signals:
    void dayChanged(int day);

private:
    void checkAll(bool checked);
    void resetSelection();
    void updateCount();

    QTabBar* m_tabs;
    QListWidget* m_list;
    QPushButton* m_selectAll;
    QPushButton* m_opposite;
    QLabel* m_count;
    QList<ClassItem> m_items;
    bool m_allSelected = false;
    bool m_filling = false;
};

} // namespace print
