#pragma once

#include "maillist/maillists.h"
#include "platform/printing/labels.h"
#include "platform/printing/richtextviewer.h"

#include <QDialog>

class LabelCountPanel;
class QLabel;
class QPushButton;
class StartPositionButtons;
class TDmod;
namespace xbase {
class Table;
}

namespace maillist {

// The address list of the mailing list, in Mail's current order.
class TMailListForm2 : public RichTextViewer
{
    Q_OBJECT
public:
    TMailListForm2(xbase::Table& mail, MailMode mode, QWidget* parent = nullptr);
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// The names and e-mail addresses, or the addresses alone on one line.
class TMailEmailListForm : public RichTextViewer
{
    Q_OBJECT
public:
    TMailEmailListForm(xbase::Table& mail, EmailListMode mode, QWidget* parent = nullptr);
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// The three lines of a mailing label at 1/96 inch on the label.
LabelLayout mailLabelLayout(const LabelStock& stock = LabelStock::avery5160());
// Asked before each label of a run over mail: skips what the chooser leaves out and puts the
// record's lines on the label.
std::function<BeforePrint(LabelLayout&)> mailLabelFilter(const xbase::Table& mail, MailMode mode);

// "Mailing Labels": the count, the start position and the print run in NAME order.
class TMailLabForm : public QDialog
{
    Q_OBJECT
public:
    TMailLabForm(xbase::Table& mail, MailMode mode, QWidget* parent = nullptr);

    const MailLabelCount& labelCount() const { return m_count; }
    QString recordsText() const;
    QString needText() const;
    QString lastSheetText() const;   // empty when hidden
    StartPositionButtons* startButtons() const { return m_start; }

public slots:
    void PrintButtonClick();
    void AbortClick();

private:
    xbase::Table& m_mail;
    MailMode m_mode;
    MailLabelCount m_count;
    QLabel* m_records;
    QLabel* m_need;
    QLabel* m_last;
    StartPositionButtons* m_start;
    QPushButton* m_print;
    QPushButton* m_close;
    bool m_aborted = false;
    bool m_printing = false;
};

} // namespace maillist
