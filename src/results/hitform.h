#pragma once

#include "results/hitviews.h"

#include <QDialog>

#include <functional>

class DataGrid;
class DataSource;
class QAction;
class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class TDmod;

// Reading other computers' disks into Vresults and Vsct before a calculation; false when
// the secretary cancelled (the calculation is abandoned then).
using MergeDisks = std::function<bool(TDmod& dmod, QWidget* parent)>;

// "H.I.T. Determination for Current Show": the option panel, then the ranking views of
// HITinfo with their filters, orders, find and the award reports.
class THITForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit THITForm1(TDmod& dmod, MergeDisks merge = {}, QWidget* parent = nullptr);
    ~THITForm1() override;

    // Handlers
    void StartButtonClick();
    void FilterClick(results::HitFilter filter);
    void IndexClick(results::HitIndex index);
    void FindClick();
    void ShowMissingSctClick();
    void HighStandardClick();
    void HighGamesClick();
    void PerfectScoreClick();

    // For tests and the status line.
    QStackedWidget* pages() const { return m_pages; }
    QRadioButton* option(int n) const { return m_options[n - 1]; }   // 1..3
    QPushButton* startButton() const { return m_start; }
    QTabBar* dayTabs() const { return m_dayTabs; }
    QTabBar* groupTabs() const { return m_groupTabs; }
    DataGrid* grid() const { return m_grid; }
    QRadioButton* filterButton(results::HitFilter filter) const;
    QAction* action(const QString& objectName) const;
    QString statusText() const;     // the notice line ("There are NO Q's ...")
    QString recordText() const;     // "Rec # ..."
    QString indexText() const;      // "Current Index = ..."
    QString ownerText() const;
    QString stateText() const;
    QString handlerText() const;
    int currentDay() const;         // 1..4, 0 for Cumulative
    results::HitGroup currentGroup() const;

private:
    QWidget* buildOptionPage();
    QWidget* buildViewPage();
    void buildMenus(class QMenuBar* bar);
    void calculate(bool merge);
    void showTable();
    void setView();
    void setOrder(const QString& tag);
    void showRecord();
    void setStatus(const QString& text);

    TDmod& m_dmod;
    MergeDisks m_merge;
    QStackedWidget* m_pages = nullptr;
    QRadioButton* m_options[3] = {};
    QPushButton* m_start = nullptr;
    QTabBar* m_dayTabs = nullptr;
    QTabBar* m_groupTabs = nullptr;
    DataSource* m_source = nullptr;
    DataGrid* m_grid = nullptr;
    QButtonGroup* m_filters = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_record = nullptr;
    QLabel* m_index = nullptr;
    QLabel* m_owner = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_handler = nullptr;
    QProgressBar* m_progress = nullptr;
    QList<QAction*> m_actions;
    QStringList m_sctAdded;
    int m_days = 1;
    bool m_settingTabs = false;
};

namespace results {

// Tasks > H.I.T. Determination on the open trial: the results files under the club ID the
// settings hold now (stray files offered for renaming), results must exist, then the window
// with Members in member order and the entry form's handlers off; orders put back after.
void HITDeterminationClick(TDmod& dmod, QWidget* parent, const MergeDisks& merge);

} // namespace results
