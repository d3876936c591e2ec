#pragma once

#include "print/classlist.h"

#include <QDate>
#include <QDialog>

class QShowEvent;
class TDmod;

namespace print {

class ClassListWidget;

// What the windows that print by class share: the trial's day tabs over the class list of
// the chosen day, filled once when the window is first shown (a message box coming and
// going does not rebuild it).
class ClassListForm : public QDialog
{
    Q_OBJECT
public:
    ClassListWidget* classes() const { return m_classes; }
    int trialNumber() const { return m_trial; }

protected:
    ClassListForm(TDmod& dmod, int trialNumber, ClassKeyFunction key, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    // The day tabs and day 1's list.
    void activate();
    // A day chosen: its list. Windows add their own reset.
    virtual void dayChanged(int day);

    QString trialText() const;
    QString clubName() const;
    // The date of the chosen day: the first date plus the day less one.
    QDate dayDate() const;
    QDate firstDate() const { return m_firstDate; }
    int numDays() const { return m_numDays; }

    TDmod& m_dmod;
    ClassListWidget* m_classes;

private:
    int m_trial;
    ClassKeyFunction m_key;
    QDate m_firstDate;
    int m_numDays = 0;
    bool m_activated = false;
};

} // namespace print
