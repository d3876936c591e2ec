/*
 * Shows the trial's waiting list in a grid with one column per trial day, plus a line giving each
 * day's room, and handles its Enter and Remove buttons. Reload rebuilds m_waiting from the table,
 * refills the grid and keeps the selection near its old row. chosen maps the selected row back to
 * a Waiting. EnterClick rechecks the row and the day limits and hands the row to the caller's
 * EnterEntry callback; it deletes the row from the list only when that succeeds.
 * WaitingListMenuClick wires that callback to the entry panel and recounts the panel's runs when
 * the dialog closes.
 */
#include "entries/waitlistform.h"

#include "data/dmod.h"
#include "data/entriesready.h"
#include "entries/form/entrypanel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "platform/xbase/table.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kFixedColumns = 4;   // received, ID, call name, owner; then the days, then the note
}

TWaitListForm::TWaitListForm(TDmod& dmod, int trialNumber, EnterEntry enter, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_trial(trialNumber), m_enterEntry(std::move(enter))
{
    setObjectName(QStringLiteral("WaitListForm"));
    setWindowTitle(QStringLiteral("Waiting List"));
    m_dmod.OpenShowDates();
    // m_numDays stays 0 when the trial has no show dates, which leaves no day columns.
    if (const auto days = entry::findTrialDays(m_dmod.ShowDates, m_trial))
        m_numDays = days->numDays;
    // Order matters: the columns need m_numDays, and Reload needs the grid, the buttons and an
    // open WaitList.
    buildWindow();
    waitlist::open(m_dmod, m_trial);
    Reload();
    keepWindowPosition(this);
}

TWaitListForm::~TWaitListForm() = default;

void TWaitListForm::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Entries waiting for room, in the order received:"), this);
    layout->addWidget(heading);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("WaitGrid"));
    QStringList headers{QStringLiteral("Received"), QStringLiteral("ID"), QStringLiteral("Call Name"),
                        QStringLiteral("Owner")};
    for (int d = 1; d <= m_numDays; ++d)
        headers << QStringLiteral("Day %1").arg(d);
    headers << QStringLiteral("Note");
    // With 3 days there are 4 fixed columns, 3 day columns and 1 note column, 8 in all.
    m_grid->setColumnCount(int(headers.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setTabKeyNavigation(false);
    heading->setBuddy(m_grid);
    layout->addWidget(m_grid, 1);

    m_room = new QLabel(this);
    m_room->setObjectName(QStringLiteral("RoomLabel"));
    layout->addWidget(m_room);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        // Not auto-default, so none of these buttons becomes the dialog's default for the Return
        // key.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_enter = button(QStringLiteral("EnterBtn"), QStringLiteral("&Enter"),
                     QStringLiteral("Bring the chosen entry into the trial when its days have room"));
    m_remove = button(QStringLiteral("RemoveBtn"), QStringLiteral("&Remove"),
                      QStringLiteral("Take the chosen entry off the waiting list"));
    buttons->addStretch(1);
    m_close = button(QStringLiteral("CloseBtn"), QStringLiteral("&Close"), QString());
    layout->addLayout(buttons);

    connect(m_enter, &QPushButton::clicked, this, guarded([this] { EnterClick(); }));
    connect(m_remove, &QPushButton::clicked, this, guarded([this] { RemoveClick(); }));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, [this] {
        m_enter->setEnabled(chosen() != nullptr);
        m_remove->setEnabled(chosen() != nullptr);
    });
    resize(720, 360);
}

void TWaitListForm::Reload()
{
    // currentRow is -1 when nothing is chosen, and it is clamped to 0.
    const int row = std::max(0, m_grid->currentRow());
    m_waiting = waitlist::read(m_dmod.WaitList, m_numDays);
    m_grid->clearContents();
    m_grid->setRowCount(int(m_waiting.size()));
    const auto cell = [this](int r, int c, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(align | Qt::AlignVCenter);
        m_grid->setItem(r, c, item);
    };
    for (int r = 0; r < m_waiting.size(); ++r) {
        const waitlist::Waiting& w = m_waiting[r];
        cell(r, 0, w.received.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') + w.time);
        cell(r, 1, w.id);
        cell(r, 2, w.callName);
        cell(r, 3, w.owner);
        for (int d = 1; d <= m_numDays; ++d)
            cell(r, kFixedColumns + d - 1, QString::number(w.runs[d - 1]), Qt::AlignRight);
        cell(r, kFixedColumns + m_numDays, w.note);
    }
    m_grid->resizeColumnsToContents();
    // Keeps the old row where it still exists: row 5 in a list now 3 rows long selects row 2.
    if (!m_waiting.isEmpty())
        m_grid->selectRow(std::min(row, int(m_waiting.size()) - 1));
    // The buttons follow the selection here as well as on itemSelectionChanged.
    m_enter->setEnabled(chosen() != nullptr);
    m_remove->setEnabled(chosen() != nullptr);

    // The room each day has, counted as the day tabs count.
    const int limit = runlimits::trialRunLimit(m_dmod, m_trial);
    const runlimits::DayRuns counted = entry::countRunsPerDay(m_dmod.TzDbf1, m_numDays);
    QStringList days;
    for (int d = 1; d <= m_numDays; ++d)
        days << (limit > 0 ? QStringLiteral("Day %1: %2 of %3 runs").arg(d).arg(counted[d - 1]).arg(limit)
                           : QStringLiteral("Day %1: %2 runs").arg(d).arg(counted[d - 1]));
    // A limit of 0 or less means no limit, shown as a note instead of a total.
    if (limit <= 0)
        days << QStringLiteral("(no limit of runs per day)");
    m_room->setText(days.join(QStringLiteral("    ")));
}

const waitlist::Waiting* TWaitListForm::chosen() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    if (ranges.isEmpty())
        return nullptr;
    // Selection is single, so the first range's top row is the chosen row.
    const int row = ranges.first().topRow();
    // The pointer points into m_waiting and is stale after the next Reload.
    return row >= 0 && row < m_waiting.size() ? &m_waiting[row] : nullptr;
}

bool TWaitListForm::EnterClick()
{
    const waitlist::Waiting* w = chosen();
    if (!w) {
        Dialogs::current().information(chooseFirstText());
        return false;
    }
    // recNo is copied because Reload replaces m_waiting, which w points into.
    const quint32 recNo = w->recNo;
    xbase::Table& list = m_dmod.WaitList;
    xbase::Table& entries = m_dmod.TzDbf1;
    // The row may have been removed or marked deleted since the grid was filled, so the grid is
    // refreshed instead.
    if (!list.go(recNo) || list.isDeleted()) {
        Reload();
        return false;
    }
    // An entered dog's waiting change counts only the runs it adds.
    const quint32 entered = waitlist::findEntry(entries, list.trimmed("mem_dog_id"));
    // With entered 0, every run of the waiting row counts as added.
    if (const auto full = runlimits::wouldOverfill(entries, list, entered, m_numDays,
                                                   runlimits::trialRunLimit(m_dmod, m_trial))) {
        Dialogs::current().warning(runlimits::noRoomText(*full));
        return false;
    }
    // With no callback, or a failed write, the row stays on the list.
    if (!m_enterEntry || !m_enterEntry(list)) {
        Reload();
        return false;
    }
    // The row is marked deleted only after the entry was written, using the copied recNo.
    waitlist::remove(list, recNo);
    Reload();
    return true;
}

bool TWaitListForm::RemoveClick()
{
    const waitlist::Waiting* w = chosen();
    if (!w) {
        Dialogs::current().information(chooseFirstText());
        return false;
    }
    MessageRequest ask;
    ask.icon = MessageIcon::Question;
    ask.text = removeQuestion(*w);
    ask.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    // Index 1 is No, so Return and Escape both answer No.
    ask.defaultButton = 1;
    ask.escapeButton = 1;
    // Any answer but Yes leaves the list unchanged.
    if (Dialogs::current().message(ask) != QLatin1String("Yes"))
        return false;
    waitlist::remove(m_dmod.WaitList, w->recNo);
    Reload();
    return true;
}

QString TWaitListForm::chooseFirstText()
{
    return QStringLiteral("Choose an entry of the waiting list first.");
}

QString TWaitListForm::removeQuestion(const waitlist::Waiting& w)
{
    return QStringLiteral("Remove %1 (%2, %3) from the waiting list?").arg(w.callName, w.id, w.owner);
}

namespace entries {

void WaitingListMenuClick(TDmod& dmod, int trialNumber, TEntryPanel* panel, QWidget* parent)
{
    // Nothing opens when data::entriesReady reports the entries table not ready.
    if (!data::entriesReady(dmod.TzDbf1))
        return;
    // With no panel the callback returns false, so Enter never writes and rows stay listed.
    TWaitListForm form(
        dmod, trialNumber, [panel](const xbase::RecordView& waiting) { return panel && panel->enterWaiting(waiting); },
        parent);
    form.exec();
    // The panel's day counts are redone after the dialog, since the entries may have changed.
    if (panel)
        panel->CountRunsPerDay();
}

} // namespace entries
