#pragma once

#include "platform/printing/labeljob.h"
#include "platform/xbase/table.h"
#include "print/labelrows.h"

#include <QDialog>

class LabelCountPanel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StartPositionButtons;
class TDmod;

namespace print {

class ClassListWidget;

// What the label windows share: the abort flag and the print run through the print job.
class LabelWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LabelWindow(QWidget* parent);

    bool aborted() const { return m_aborted; }

public slots:
    void AbortClick() { m_aborted = true; }

protected:
    // The print dialog first unless askPrinter is false; ends with "All Done!" or
    // "Printing aborted". Cancelled: nothing printed.
    LabelJobResult printSheets(LabelLayout& layout, LabelSource* source, LabelRun run, bool askPrinter = true);
    QPushButton* abortButton();

private:
    bool m_aborted = false;
    QPushButton* m_abort = nullptr;
};

// The lower half of the label windows that print from the records: how many there are,
// how many sheets that takes, where on the sheet to start, and Print beside Abort.
class LabelPrintPanel : public QWidget
{
    Q_OBJECT
public:
    LabelPrintPanel(const QString& startCaption, const QString& printCaption, QPushButton* abort, QWidget* parent);

    QLabel* recordsLabel() const { return m_records; }
    LabelCountPanel* countPanel() const { return m_count; }
    StartPositionButtons* startButtons() const { return m_start; }
    QPushButton* printButton() const { return m_print; }

private:
    QLabel* m_records;
    LabelCountPanel* m_count;
    StartPositionButtons* m_start;
    QPushButton* m_print;
};

// "Armband Labels": one per dog and day, on 5160 or 5163.
class TArmbandLabForm : public LabelWindow
{
    Q_OBJECT
public:
    explicit TArmbandLabForm(TDmod& dmod, QWidget* parent = nullptr);

    int stockNumber() const;
    int rows() const { return m_rows; }
    QRadioButton* sizeButton(int stock) const;
    QPushButton* beginButton() const { return m_begin; }
    QPushButton* printButton() const { return m_panel->printButton(); }
    StartPositionButtons* startButtons() const { return m_panel->startButtons(); }
    LabelCountPanel* countPanel() const { return m_panel->countPanel(); }
    QLabel* recordsLabel() const { return m_panel->recordsLabel(); }
    QLabel* selectedLabel() const { return m_selected; }

public slots:
    void BeginClick();
    void PrintClick();

private:
    TDmod& m_dmod;
    xbase::Table m_work;
    int m_rows = 0;
    QWidget* m_choice;
    QRadioButton* m_5160;
    QRadioButton* m_5163;
    QLabel* m_selected;
    QPushButton* m_begin;
    LabelPrintPanel* m_panel;
};

// "Check-In Envelope Labels": one per owner, filled when the window opens.
class TCheckinLabForm : public LabelWindow
{
    Q_OBJECT
public:
    explicit TCheckinLabForm(TDmod& dmod, QWidget* parent = nullptr);

    int rows() const { return m_rows; }
    QPushButton* printButton() const { return m_panel->printButton(); }
    StartPositionButtons* startButtons() const { return m_panel->startButtons(); }
    LabelCountPanel* countPanel() const { return m_panel->countPanel(); }
    QLabel* recordsLabel() const { return m_panel->recordsLabel(); }

public slots:
    void PrintClick();

private:
    TDmod& m_dmod;
    xbase::Table m_work;
    int m_rows = 0;
    LabelPrintPanel* m_panel;
};

// "Exhibitor Address Labels": one per owner name, from the entries themselves.
class TMainLabelsForm : public LabelWindow
{
    Q_OBJECT
public:
    explicit TMainLabelsForm(TDmod& dmod, QWidget* parent = nullptr);

    int owners() const { return m_owners; }
    QPushButton* printButton() const { return m_panel->printButton(); }
    StartPositionButtons* startButtons() const { return m_panel->startButtons(); }
    LabelCountPanel* countPanel() const { return m_panel->countPanel(); }
    QLabel* recordsLabel() const { return m_panel->recordsLabel(); }

public slots:
    void PrintClick();

private:
    TDmod& m_dmod;
    int m_owners = 0;
    LabelPrintPanel* m_panel;
};

// "Return Address Labels": the secretary's address, as many as asked for, no data.
class TReturnAddrForm1 : public LabelWindow
{
    Q_OBJECT
public:
    explicit TReturnAddrForm1(QWidget* parent = nullptr);

    int stockNumber() const;
    QStringList lines() const { return m_lines; }
    QRadioButton* sizeButton(int stock) const;
    QLineEdit* countEdit() const { return m_howMany; }
    QLineEdit* rowEdit() const { return m_row; }
    QLineEdit* columnEdit() const { return m_column; }
    QPushButton* printButton() const { return m_print; }
    QLabel* maxRowsLabel() const { return m_maxRows; }
    QLabel* maxColumnsLabel() const { return m_maxColumns; }
    QLabel* stockLabel() const { return m_stock; }

public slots:
    void PrintClick();
    void stockChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A start row or column above the sheet's refused; true when accepted.
    bool checkStart(QLineEdit* edit);

    QStringList m_lines;
    QRadioButton* m_5267;
    QRadioButton* m_5160;
    QLabel* m_stock;
    QLineEdit* m_howMany;
    QLineEdit* m_row;
    QLineEdit* m_column;
    QLabel* m_maxRows;
    QLabel* m_maxColumns;
    QPushButton* m_print;
    bool m_checking = false;
};

// "Judge Labels": the ticked judges of the list, in the order of the Index menu.
class TJudgLabels : public LabelWindow
{
    Q_OBJECT
public:
    explicit TJudgLabels(TDmod& dmod, QWidget* parent = nullptr);
    ~TJudgLabels() override;

    JudgeOrder order() const { return m_order; }
    ClassListWidget* list() const { return m_list; }
    QPushButton* printButton() const { return m_print; }
    QAction* orderAction(JudgeOrder order) const;

public slots:
    void setOrder(JudgeOrder order);
    void PrintClick();

private:
    void fillList();

    TDmod& m_dmod;
    QString m_tagBefore;
    quint32 m_recordBefore = 0;
    JudgeOrder m_order = JudgeOrder::Name;
    ClassListWidget* m_list;
    QPushButton* m_print;
    QList<QAction*> m_orders;
};

} // namespace print
