#pragma once

#include "platform/ui/tablehandlers.h"
#include "print/confirmation.h"
#include "print/confirmationslips.h"

#include <QDialog>

class DataGrid;
class DataSource;
class Navigator;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TDmod;

namespace print {

// "Print Exhibitor Slips": slips for every entry, one owner's entries or one dog.
class TExhSlipsForm : public QDialog
{
    Q_OBJECT
public:
    enum class Which { All, Owner, Dog };

    TExhSlipsForm(TDmod& dmod, const ConfirmationTrial& trial, QWidget* parent = nullptr);
    ~TExhSlipsForm() override;

    Which which() const;
    void setWhich(Which which);
    bool printing() const { return m_printing; }

public slots:
    void FindClick();
    void PrintClick();
    void CancelClick();

protected:
    void reject() override;

private:
    TDmod& m_dmod;
    TableHandlersOff m_handlersOff;
    ConfirmationTrial m_trial;
    ConfirmationSettings m_settings;
    DataSource* m_source;
    QRadioButton* m_radios[3];
    QWidget* m_selectPanel;
    QLabel* m_heading;
    QLabel* m_hint;
    DataGrid* m_grid;
    Navigator* m_navigator;
    QPushButton* m_print;
    QPushButton* m_cancel;
    bool m_abort = false;
    bool m_printing = false;
};

// "Special Confirmations Report": a slip for every entry in input order, marked with its
// record number. Restores the entries' order and record when it closes.
class TNationalsSlipsForm : public QDialog
{
    Q_OBJECT
public:
    TNationalsSlipsForm(TDmod& dmod, xbase::Table& entries, const ConfirmationTrial& trial, QWidget* parent = nullptr);
    ~TNationalsSlipsForm() override;

public slots:
    void PrintClick();
    void CancelClick();

protected:
    void reject() override;

private:
    xbase::Table& m_entries;
    ConfirmationTrial m_trial;
    ConfirmationSettings m_settings;
    QString m_tag;
    quint32 m_recNo = 0;
    QPushButton* m_print;
    QPushButton* m_cancel;
    bool m_stop = false;
    bool m_printing = false;
    bool m_closeAfter = false;
};

// The menu items: "Print Exhibitor Confirmation Slips" and "Nationals Confirmations By Record #".
void PrintExhibitorSlipsMenuClick(TDmod& dmod, int openTrial, QWidget* parent);
void NationalsConfirmationsMenuClick(TDmod& dmod, int openTrial, QWidget* parent);

} // namespace print
