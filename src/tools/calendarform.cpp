#include "tools/calendarform.h"

#include "platform/ui/windowposition.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TCalendarForm::TCalendarForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Calendar"));

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    m_calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    auto* selected = new QLabel(this);
    selected->setAlignment(Qt::AlignCenter);
    auto showSelected = [this, selected] {
        const QDate d = m_calendar->selectedDate();
        selected->setText(QLocale::c().toString(d, QStringLiteral("dddd, MMMM d, yyyy")));
    };
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, showSelected);

    auto* today = new QPushButton(QStringLiteral("&Today"), this);
    today->setAutoDefault(false);
    connect(today, &QPushButton::clicked, this, [this] { selectToday(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(selected);
    layout->addWidget(today, 0, Qt::AlignHCenter);
    selectToday();
    showSelected();
    keepWindowPosition(this);
}

void TCalendarForm::selectToday()
{
    // The grid keeps its highlight in the cell of the selection made before the week-number
    // column went away (one cell to the left): selecting another day first moves it to the
    // right cell, and the selection no longer depends on when the widget was made.
    const QDate today = QDate::currentDate();
    {
        const QSignalBlocker quiet(m_calendar);
        m_calendar->setSelectedDate(today.addDays(1));
    }
    m_calendar->setSelectedDate(today);
    m_calendar->showToday();
}

void TCalendarForm::popUp()
{
    if (isHidden())
        selectToday();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
