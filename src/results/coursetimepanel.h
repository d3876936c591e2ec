#pragma once

#include "results/classgroup.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class TDmod;

// The level tabs of a loaded group over the course-time panel of its class kind (standard,
// Snooker, Jackpot, FullHouse). A box left after typing is checked, its derived times
// follow, and the SCTInfo row is saved; a box not yet left (a menu command chosen while in
// it) is saved by savePending(), which the window calls before anything changes or prints.
namespace results {

class CourseTimePanel : public QWidget
{
    Q_OBJECT
public:
    explicit CourseTimePanel(TDmod& dmod, QWidget* parent = nullptr);

    // The tabs and panel of a group, its first tab's row shown (appended when missing).
    void showGroup(const ClassGroup& group);
    void clear();

    // Saves what was typed and not saved yet; false, with the refusal shown and the cursor
    // in the box, when a box holds what cannot be stored.
    bool savePending();
    bool hasPending() const { return !m_dirty.isEmpty(); }

    QString levelKey() const { return m_levelKey; }
    QString panelName() const;          // "Standard", "Snooker", "Jackpot", "FullHouse"
    QTabBar* levelTabs() const { return m_tabs; }
    QLineEdit* box(const QString& field) const;   // of the panel shown
    QWidget* firstBox() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel
    {
        QString name;
        QWidget* widget = nullptr;
        QLabel* heading = nullptr;
        QMap<QString, QLineEdit*> boxes;
        QList<QLineEdit*> order;
    };

    Panel& buildPanel(const QString& name);
    QLineEdit* addBox(Panel& panel, const QString& field, bool readOnly = false);
    Panel* shown();
    const Panel* shown() const;
    void LevelTabChange(int index);
    void showRow();
    void loadBoxes();
    bool commitBox(const QString& field, bool report);

    TDmod& m_dmod;
    ClassGroup m_group;
    QString m_levelKey;
    quint32 m_row = 0;
    int m_tabIndex = 0;
    int m_holding = 0;
    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    std::vector<Panel> m_panels;
    int m_panel = -1;
    QMap<QString, QString> m_dirty;   // field -> text typed, not saved yet
    QString m_refusedText;            // what the last refusal was about, not repeated
};

} // namespace results
