#pragma once

#include "results/classcounts.h"

#include <QDialog>

class DataGrid;
class DataSource;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class TDmod;

// "Class Counts for Show": counts the runs of the open trial per day, class, run and level
// group into Counts, shows them read-only with the day totals, and prints them.
class TCountForm1 : public QDialog
{
    Q_OBJECT
public:
    TCountForm1(TDmod& dmod, const results::TrialFacts& trial, results::DayCounters& counters, QWidget* parent = nullptr);
    ~TCountForm1() override;

    // Handlers
    void FormActivate();        // once per showing
    void GetCountsClick();
    void ViewPreviousClick();
    void PrintCountsClick();
    void CancelClick();

    static inline const QString kNoCounts = QStringLiteral("There are no counts for this Show yet - click Get Counts");

    // "Total Runs Per Day:" (runs) or "Dogs Entered Per Day:" boxes, day 1-4.
    QLineEdit* runsBox(int day) const { return m_runs[day - 1]; }
    QLineEdit* dogsBox(int day) const { return m_dogs[day - 1]; }
    bool panelShown() const;
    DataGrid* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillBoxes();
    void showPanel(bool shown);

    TDmod& m_dmod;
    results::TrialFacts m_trial;
    results::DayCounters& m_counters;
    DataSource* m_source = nullptr;
    DataGrid* m_grid = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_panelText = nullptr;
    QPushButton* m_getCounts = nullptr;
    QPushButton* m_panelCancel = nullptr;
    QPushButton* m_viewPrevious = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_printCounts = nullptr;
    QAction* m_printCountsItem = nullptr;
    QAction* m_getCountsItem = nullptr;
    QLineEdit* m_runs[4] = {};
    QLineEdit* m_dogs[4] = {};
    bool m_counting = false;
};
