#pragma once

#include "results/classcounts.h"

#include <QDialog>

class BoundMemo;
class DataSource;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class TDmod;

// "Official AGX Report Input": the special circumstances of each day (AGXreport.memo1 of
// the day's row), the Q's per day from the results, and the official printout.
class TAGXReportForm : public QDialog
{
    Q_OBJECT
public:
    // Results open; the window opens AGXreport itself and closes it again.
    TAGXReportForm(TDmod& dmod, const results::TrialFacts& trial, results::DayCounters& counters,
                   QWidget* parent = nullptr);
    ~TAGXReportForm() override;

    // Handlers
    void FormActivate();            // once per showing
    void TabChange(int index);
    void SaveChangesClick();
    void GetCountsClick();
    void PrintReportClick();
    void CancelClick();

    QTabBar* tabs() const { return m_tabs; }
    BoundMemo* memo() const { return m_memo; }
    QLineEdit* qsBox(int day) const { return m_qs[day - 1]; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TDmod& m_dmod;
    results::TrialFacts m_trial;
    results::DayCounters& m_counters;
    DataSource* m_source = nullptr;
    QTabBar* m_tabs = nullptr;
    BoundMemo* m_memo = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_panelText = nullptr;
    QPushButton* m_getCounts = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_print = nullptr;
    QProgressBar* m_progress = nullptr;
    QLineEdit* m_qs[4] = {};
    bool m_closed = false;
};
