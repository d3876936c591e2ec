/*
 * Base dialog that ties a ClassListWidget to the trial's days. The first show reads the trial's
 * first date and day count and gives the widget its day tabs. Each dayChanged signal the widget
 * sends refills the list from RunOrder with the dialog's key function.
 */
#include "print/classlistform.h"

#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "print/classlistwidget.h"
#include "setup/trialoffer.h"

namespace print {

ClassListForm::ClassListForm(TDmod& dmod, int trialNumber, ClassKeyFunction key, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_classes(new ClassListWidget(this)), m_trial(trialNumber), m_key(std::move(key))
{
    connect(m_classes, &ClassListWidget::dayChanged, this, [this](int day) { dayChanged(day); });
}

void ClassListForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show builds the tabs; later shows keep the list and its check marks.
    if (!m_activated) {
        m_activated = true;
        activate();
    }
}

void ClassListForm::activate()
{
    // When the trial is not found, the first date and day count keep their previous values (an
    // invalid date and 0 the first time), and the tabs are still set from them.
    if (const std::optional<setup::TrialOffer> offer = setup::findTrial(m_dmod, m_trial)) {
        m_firstDate = offer->firstDate;
        m_numDays = int(offer->days.size());
    }
    m_classes->setDays(setup::dayCaptions(m_firstDate, m_numDays));
}

void ClassListForm::dayChanged(int day)
{
    m_classes->setItems(dayClassItems(m_dmod.RunOrder, QString::number(day), m_key));
}

QString ClassListForm::trialText() const
{
    return data::TrialNumberText(m_trial);
}

QString ClassListForm::clubName() const
{
    return GenDefs(m_dmod.folders().gendefs()).clubName();
}

QDate ClassListForm::dayDate() const
{
    // Day 1 gives the first date itself. With no tabs day() is 0, which gives the day before the
    // first date.
    return m_firstDate.addDays(m_classes->day() - 1);
}

} // namespace print
