/*
 * A dialog that previews one day's table catalogue. On its first showing, it makes one radio
 * button per day of the trial, each with an id equal to its 1-based day number, and stores each
 * day's heading in m_headings at index day-1. PreviewClick reads the checked id, rebuilds the
 * catalogue through the injected builder under a wait cursor, and shows the day's rows at 93% zoom
 * under that day's heading.
 */
#include "print/tablepreviewform.h"

#include "data/dmod.h"
#include "platform/printing/reportpreview.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/windowposition.h"
#include "print/catalogreports.h"
#include "print/catalogrows.h"
#include "data/classkeys.h"
#include "setup/trialoffer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace print {

// m_dmod is a reference, so the dialog must not outlive the data module it was given.
TrbTablePreviewForm::TrbTablePreviewForm(TDmod& dmod, int trialNumber, QWidget* parent, CatalogBuilder build)
    : QDialog(parent), m_dmod(dmod), m_trial(trialNumber), m_build(std::move(build))
{
    setObjectName(QStringLiteral("rbTablePreviewForm"));
    setWindowTitle(QStringLiteral("Preview Table Catalog - No Results"));
    auto* box = new QVBoxLayout(this);
    m_dayGroup = new QGroupBox(QStringLiteral("Select the Day to Preview   "), this);
    m_dayGroup->setObjectName(QStringLiteral("DayGroup"));
    // The layout is parented to the group box and becomes its layout; activate fetches it again
    // through layout().
    new QVBoxLayout(m_dayGroup);
    m_days = new QButtonGroup(this);
    box->addWidget(m_dayGroup);
    auto* note = new QLabel(
        QStringLiteral("The classes come in catalogue order for the chosen day. Each class and each level starts a new "
                       "page; within a level the height categories are shown apart when they have entries."),
        this);
    note->setObjectName(QStringLiteral("NoteLabel"));
    note->setWordWrap(true);
    box->addWidget(note);
    auto* buttons = new QHBoxLayout;
    auto* preview = new QPushButton(QStringLiteral("&Preview"), this);
    preview->setObjectName(QStringLiteral("PreviewButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(close);
    box->addLayout(buttons);
    connect(preview, &QPushButton::clicked, this, guarded([this] { PreviewClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* keys = new KeyPreview(this);
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, &QDialog::reject);
    resize(480, 300);
    keepWindowPosition(this);
}

void TrbTablePreviewForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag ensures the day buttons are made only once; a later show would otherwise add them
    // again.
    if (!m_activated) {
        m_activated = true;
        activate();
    }
}

void TrbTablePreviewForm::activate()
{
    const std::optional<setup::TrialOffer> offer = setup::findTrial(m_dmod, m_trial);
    // With no matching trial there are no days, no buttons and no headings; PreviewClick then
    // returns at its bounds check.
    const int days = offer ? int(offer->days.size()) : 0;
    for (int d = 0; d < days; ++d) {
        // Day d+1 falls d days after the first date, so a three-day trial gets the first date and
        // the two after it, with ids 1, 2 and 3.
        const QDate date = offer->firstDate.addDays(d);
        const QString heading = data::WeekdayName(date) + QStringLiteral(" - ") + data::LongDateText(date);
        m_headings << heading;
        auto* radio = new QRadioButton(QStringLiteral("Day %1 - ").arg(d + 1) + heading, m_dayGroup);
        radio->setObjectName(QStringLiteral("Day%1").arg(d + 1));
        m_dayGroup->layout()->addWidget(radio);
        // Ids are the 1-based day numbers, so chosenDay indexes m_headings as day-1.
        m_days->addButton(radio, d + 1);
    }
    // Day 1 starts checked whenever at least one day exists.
    if (QAbstractButton* first = m_days->button(1))
        first->setChecked(true);
}

int TrbTablePreviewForm::chosenDay() const
{
    // checkedId is -1 when nothing is checked, which this turns into day 1.
    return std::max(1, m_days->checkedId());
}

void TrbTablePreviewForm::PreviewClick()
{
    const int day = chosenDay();
    // Guards the heading lookup below; with zero days, day 1 > 0 returns.
    if (day > m_headings.size())
        return;
    const QString trial = data::TrialNumberText(m_trial);
    const QString club = GenDefs(m_dmod.folders().gendefs()).clubName();
    const QString dayText = QString::number(day);
    m_dmod.OpenCatalog(trial);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool built = false;
    // If the builder throws, the override cursor is restored before the exception passes on, so
    // the wait cursor is never left set.
    try {
        built = m_build(m_dmod, trial, dayText);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // A failed build shows nothing.
    if (!built)
        return;
    // The day goes to the row reader as its digit text, e.g. "2".
    const ReportData data = tablePreviewData(catalogDayRows(m_dmod.Catalog, dayText, QStringLiteral("TABLEKEY")));
    showReportPreview(tablePreviewLayout(club, m_headings[day - 1]), data, applicationPrinter(),
                      PrintServices::fromDialogs(this), PreviewZoom::toPercent(93), this);
}

} // namespace print
