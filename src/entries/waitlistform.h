#pragma once

#include "entries/waitlist.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class TDmod;
class TEntryPanel;

// "Waiting List": the entries that found a day full, in the order received, with their
// runs per day and the room each day has. Enter brings the chosen one in through the
// entry form's save (enter), Remove takes one off the list.
class TWaitListForm : public QDialog
{
    Q_OBJECT
public:
    // enter writes the waiting entry into the entries as the entry form's Save does;
    // true when it was written.
    using EnterEntry = std::function<bool(const xbase::RecordView& waiting)>;
    TWaitListForm(TDmod& dmod, int trialNumber, EnterEntry enter, QWidget* parent = nullptr);
    ~TWaitListForm() override;

    // Handlers
    bool EnterClick();    // true when the chosen entry went into the entries
    bool RemoveClick();   // true when it was taken off the list
    void Reload();

    QTableWidget* grid() const { return m_grid; }
    QLabel* roomLabel() const { return m_room; }
    QPushButton* enterButton() const { return m_enter; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* closeButton() const { return m_close; }
    const QList<waitlist::Waiting>& waiting() const { return m_waiting; }

    static QString chooseFirstText();
    static QString removeQuestion(const waitlist::Waiting& w);

private:
    void buildWindow();
    const waitlist::Waiting* chosen() const;

    TDmod& m_dmod;
    int m_trial;
    int m_numDays = 0;
    EnterEntry m_enterEntry;
    QList<waitlist::Waiting> m_waiting;

    QTableWidget* m_grid = nullptr;
    QLabel* m_room = nullptr;
    QPushButton* m_enter = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_close = nullptr;
};

namespace entries {

// Tasks "Waiting List": an entry being typed is saved first; Enter goes through panel.
void WaitingListMenuClick(TDmod& dmod, int trialNumber, TEntryPanel* panel, QWidget* parent);

} // namespace entries
