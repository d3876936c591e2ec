#pragma once

#include "platform/ui/tablehandlers.h"
#include "print/exhibindex.h"

#include <QDialog>

class QRadioButton;
class TDmod;

namespace print {

// "Exhibitor Index": the owners of the open trial with their addresses, for the catalogue.
class TExhibIndexForm : public QDialog
{
    Q_OBJECT
public:
    TExhibIndexForm(TDmod& dmod, int trialNumber, QWidget* parent = nullptr);
    ~TExhibIndexForm() override;

    QString clubName() const { return m_club; }
    QString datesText() const { return m_dates; }
    ExhibitorIndexOptions options() const;

public slots:
    void PrintClick();
    void CancelClick();

private:
    TDmod& m_dmod;
    TableHandlersOff m_handlersOff;
    QString m_club;
    QString m_dates;
    QRadioButton* m_armbandsYes;
    QRadioButton* m_datesYes;
    QRadioButton* m_boldYes;
};

} // namespace print
