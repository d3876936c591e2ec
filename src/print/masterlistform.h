#pragma once

#include "platform/ui/tablehandlers.h"

#include <QDialog>

class TDmod;

namespace print {

// "Master List of Entries": the three master lists of the open trial's entries, printed
// straight to the printer, and the counts of dogs and members.
class TMasterListForm : public QDialog
{
    Q_OBJECT
public:
    TMasterListForm(TDmod& dmod, int trialNumber, QWidget* parent = nullptr);

public slots:
    void PrintArmbandClick();
    void DogCountClick();
    void PrintOwnersClick();
    void OwnerCountClick();
    void PrintDogsClick();
    void CancelClick();

private:
    enum class List { ByArmband, Owners, ByOwner };
    void printList(List list);

    TDmod& m_dmod;
    TableHandlersOff m_handlersOff;
    int m_trial;
};

} // namespace print
