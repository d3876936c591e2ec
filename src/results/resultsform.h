#pragma once

#include "print/classlist.h"
#include "print/lookupdialogs.h"
#include "results/classgroup.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>

class DataSource;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class TDmod;

namespace results {

class CourseTimePanel;
class ResultsGrid;

// "Results Data Entry": one class-run-level-group of a day at a time is loaded from the
// entries and its results typed in running order, with the group's course times above.
// The trial's Results and SCTInfo are open while the window is (opened if closed, closed
// when it closes).
class TResultsForm : public QDialog
{
    Q_OBJECT
public:
    // The Report menu's printout of the loaded group (none loaded: it says so): every
    // level, or onlyLevel. printClassResults unless a test sets another.
    using PrintResults = std::function<void(TDmod& dmod, const std::optional<ClassGroup>& group,
                                            const std::optional<QString>& onlyLevel, QWidget* parent)>;

    TResultsForm(TDmod& dmod, QWidget* parent = nullptr);
    ~TResultsForm() override;

    void setPrintResults(PrintResults print) { m_print = std::move(print); }

    // Handlers
    void FormActivate();
    void FormClose();
    void DayTabChange(int index);
    void ClassBoxChange(int index);
    void LoadButtonClick();
    void FindButtonClick();
    void PlacingsClick();
    void IndexClick(int order);
    void PrintClick(const std::optional<QString>& onlyLevel);
    void RibbonLabelsClick(const QString& level);
    void CloseButtonClick();

    // What the window shows
    bool classLoaded() const { return m_group.has_value(); }
    std::optional<ClassGroup> loadedGroup() const { return m_group; }
    QString statusText(int panel) const;   // 1: record counter, 2: current index
    QStringList helpLines() const;
    QTabBar* dayTabs() const { return m_days; }
    QComboBox* classBox() const { return m_classBox; }
    QPushButton* loadButton() const { return m_load; }
    ResultsGrid* grid() const { return m_grid; }
    CourseTimePanel* courseTimes() const { return m_courseTimes; }
    QAction* action(const QString& objectName) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildWindow();
    void buildMenus(QMenu* index, QMenu* tasks, QMenu* report, QMenu* labels);
    void showBanner();
    void showDay(int day);
    void showNoClass();
    void showLoaded();
    void showHelp(bool loaded);
    void showPosition();
    void showOrder();
    bool settleEdits();          // the row and course times typed are saved first; false when refused
    bool postRow();
    void attachRules();
    void detachRules();

    TDmod& m_dmod;
    PrintResults m_print;
    print::DialogLookupPrompts m_prompts;
    QDate m_firstDate;
    QList<print::ClassItem> m_items;
    std::optional<ClassGroup> m_group;
    int m_day = 0;
    int m_classIndex = -1;
    int m_holding = 0;
    bool m_activated = false;
    bool m_open = false;
    quint64 m_rules = 0;
    quint64 m_counter = 0;

    QLabel* m_clubCode = nullptr;
    QLabel* m_clubName = nullptr;
    QTabBar* m_days = nullptr;
    QLabel* m_classLabel = nullptr;
    QComboBox* m_classBox = nullptr;
    QPushButton* m_load = nullptr;
    QWidget* m_loadedArea = nullptr;
    CourseTimePanel* m_courseTimes = nullptr;
    DataSource* m_source = nullptr;
    ResultsGrid* m_grid = nullptr;
    QLabel* m_help = nullptr;
    QLabel* m_status[2] = {nullptr, nullptr};
    QActionGroup* m_indexGroup = nullptr;
    QList<QAction*> m_levelPrints;
};

} // namespace results
