#pragma once

#include "data/catalogbuild.h"
#include "print/classlistform.h"
#include "print/scribegather.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace print {

// Fills vScribe for a day (mode "All" or "One", the trial's folder name) and says whether
// it ran to the end. Windows take one so tests can hand in their rows.
using ScribeBuilder = std::function<data::BuildResult(TDmod&, int day, const QString& mode, const QString& trial)>;

// The program's: BuildScribe, or BuildDOSScribe for the day-of-show entries, with its
// questions in message boxes, in one write batch.
ScribeBuilder defaultScribeBuilder(bool dayOfShow);

// The sheets of Scribe in the report preview (maximised, at page width).
void showScribeSheets(TDmod& dmod, QWidget* parent);

// "Scribe Sheets By Level Groupings": all dogs of the checked class-run-level groups.
// The day-of-show and current-dog windows below are the same window with another list.
class TScribeSheetForm1 : public ClassListForm
{
    Q_OBJECT
public:
    TScribeSheetForm1(TDmod& dmod, int trialNumber, QWidget* parent = nullptr,
                      ScribeBuilder build = defaultScribeBuilder(false));

    SheetList list() const { return m_list; }

public slots:
    void PreviewPrintClick();

protected:
    TScribeSheetForm1(TDmod& dmod, int trialNumber, SheetList list, ScribeBuilder build, QWidget* parent);
    void dayChanged(int day) override;

private:
    SheetList m_list;
    ScribeBuilder m_build;
};

// "Scribe Sheets for Current Dog - All Classes & Days": the entry the entries table stands
// on, one item per class and run.
class TScribeSheet1DogForm1 : public TScribeSheetForm1
{
    Q_OBJECT
public:
    TScribeSheet1DogForm1(TDmod& dmod, int trialNumber, QWidget* parent = nullptr,
                          ScribeBuilder build = defaultScribeBuilder(false));
};

// "Day Of Show Scribe Sheets - All Classes".
class TDOScribeAllForm1 : public TScribeSheetForm1
{
    Q_OBJECT
public:
    TDOScribeAllForm1(TDmod& dmod, int trialNumber, QWidget* parent = nullptr,
                      ScribeBuilder build = defaultScribeBuilder(true));
};

// The current entry's dog as the current-dog windows show it.
QWidget* currentDogPanel(TDmod& dmod, QWidget* parent);

// The day boxes of the current-dog day-of-show windows under their caption: one per trial
// day, the days the trial has enabled; ticking one calls `chosen` with its day. The boxes
// go to `boxes`; the trial's first date is returned (null when the trial is not found).
QDate addDayChoice(QBoxLayout* into, QWidget* parent, TDmod& dmod, int trialNumber, QList<QCheckBox*>& boxes,
                   const std::function<void(int day)>& chosen);

// "Day Of Show Scribe Sheets For Current Dog": every day-of-show run of the dog on one day.
class TDOScib1DogForm1 : public QDialog
{
    Q_OBJECT
public:
    TDOScib1DogForm1(TDmod& dmod, int trialNumber, QWidget* parent = nullptr,
                     ScribeBuilder build = defaultScribeBuilder(true));

    int chosenDay() const { return m_day; }
    QCheckBox* dayBox(int day) const { return m_days.value(day - 1); }

public slots:
    void PreviewPrintClick();

private:
    TDmod& m_dmod;
    int m_trial;
    ScribeBuilder m_build;
    QDate m_firstDate;
    QList<QCheckBox*> m_days;
    QPushButton* m_print;
    QPushButton* m_close;
    int m_day = 0;
};

// "Blank Scribe Sheets - By Class": a number of empty sheets per class.
class TBlankScribeForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TBlankScribeForm1(TDmod& dmod, QWidget* parent = nullptr);

    QSpinBox* countBox(int index) const { return m_counts.value(index); }

public slots:
    void PreviewPrintClick();

private:
    void checkNegative(QSpinBox* box);

    TDmod& m_dmod;
    QList<QSpinBox*> m_counts;
};

} // namespace print
