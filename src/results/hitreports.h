#pragma once

#include "platform/printing/report.h"

#include <QColor>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDmod;

namespace results {

// The page header of every award report: club name + " - " + the trial's dates.
QString hitReportHeader(TDmod& dmod);

// The award layouts over vhitrep's rows (Letter, 12.7 mm margins).
ReportLayout hitStandardLayout(const QString& header, const QString& title, const QColor& shading);
ReportLayout hitGamesLayout(const QString& header, const QColor& shading);
ReportLayout hitPerfectLayout(const QString& header, const QString& title, const QColor& shading);

// vhitrep's rows as the reports read them (its order, its filter).
ReportData hitReportData(TDmod& dmod);

inline const QColor kHighShading{198, 225, 225};
inline const QColor kReserveShading{250, 235, 215};
inline const QColor kGamesShading{198, 248, 179};
inline const QColor kPerfectShading{255, 248, 179};

} // namespace results

// "High Standard Reports": picks high and reserve placers on every activation, then prints
// the first or the second placers.
class THiStdForm : public QDialog
{
    Q_OBJECT
public:
    explicit THiStdForm(TDmod& dmod, QWidget* parent = nullptr);
    ~THiStdForm() override;

    void HighButtonClick();
    void ReserveButtonClick();

    QPushButton* highButton() const { return m_high; }
    QPushButton* reserveButton() const { return m_reserve; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pick();
    void report(int place, const QString& title, const QColor& shading);

    TDmod& m_dmod;
    QLabel* m_wait = nullptr;
    QWidget* m_controls = nullptr;
    QPushButton* m_high = nullptr;
    QPushButton* m_reserve = nullptr;
};

// "High Games Reports": how many placings, then the report of the games placers.
class THiGamesForm : public QDialog
{
    Q_OBJECT
public:
    explicit THiGamesForm(TDmod& dmod, QWidget* parent = nullptr);

    void GetDataButtonClick();
    QSpinBox* placesBox() const { return m_places; }
    QPushButton* getDataButton() const { return m_get; }

private:
    TDmod& m_dmod;
    QLabel* m_wait = nullptr;
    QWidget* m_controls = nullptr;
    QSpinBox* m_places = nullptr;
    QPushButton* m_get = nullptr;
};

// "High Perfect Score Report": the dogs whose cumulative points equal the perfect score.
class THiPerfectForm : public QDialog
{
    Q_OBJECT
public:
    explicit THiPerfectForm(TDmod& dmod, QWidget* parent = nullptr);

    void GetDataButtonClick();
    QLineEdit* scoreBox() const { return m_score; }
    QPushButton* getDataButton() const { return m_get; }

private:
    TDmod& m_dmod;
    QLabel* m_wait = nullptr;
    QWidget* m_controls = nullptr;
    QLineEdit* m_score = nullptr;
    QPushButton* m_get = nullptr;
};
