/*
 * Windows for the mailing-list reports and labels. The two list viewers fill their documents
 * through a scan cursor that follows Mail's current tag, so Mail is not moved. The label dialog
 * counts labels in NAME order on a scan cursor. On Print it sets Mail itself to NAME, and
 * TableLabelSource walks it while mailLabelFilter reads Mail's current record through its own
 * LabelChooser, so printing skips what counting skipped. m_printing and m_aborted turn Close into
 * Abort while a run is in progress.
 */
#include "maillist/mailreportforms.h"

#include "platform/printing/labeljob.h"
#include "platform/printing/labelwidgets.h"
#include "platform/printing/tablesources.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "platform/xbase/table.h"
#include "print/labelstocks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace maillist {

namespace {

const QString kRtfFilter = QStringLiteral("Text files (*.rtf)|*.rtf");

void setListPrinting(RichTextViewer& viewer, const QString& title)
{
    viewer.setSaveFilter(kRtfFilter, QStringLiteral("rtf"));
    RichPrintOptions& options = viewer.printOptions();
    options.title = title;
    options.margins = QMarginsF(25, 30, 15, 25);
    options.header = title;
    options.pageNumbers = true;
    options.headerFont = PrintFont{QStringLiteral("Courier New"), 10};
}

// The scan cursor takes Mail's current tag, so the list follows the table's order without moving
// it.
xbase::ScanCursor inOrderOf(const xbase::Table& mail)
{
    xbase::ScanCursor c = mail.scan();
    c.setCurrentTag(mail.currentTag());
    return c;
}

} // namespace

TMailListForm2::TMailListForm2(xbase::Table& mail, MailMode mode, QWidget* parent)
    : RichTextViewer(QStringLiteral("Mailing List "), parent)
{
    setObjectName(QStringLiteral("MailListForm2"));
    setListPrinting(*this, windowTitle());
    if (mail.isOpen()) {
        xbase::ScanCursor c = inOrderOf(mail);
        // The list is built only for an open table; otherwise the count stays 0 and the document
        // empty.
        m_count = buildAddressList(*document(), c, mode);
    }
    document()->setModified(false);
    editor()->moveCursor(QTextCursor::Start);
    keepWindowPosition(this, PositionMode::Remember, QStringLiteral("TMailListForm2"));
}

TMailEmailListForm::TMailEmailListForm(xbase::Table& mail, EmailListMode mode, QWidget* parent)
    : RichTextViewer(QStringLiteral("Email Addresses Only Listing"), parent)
{
    setObjectName(QStringLiteral("MailEmailListForm"));
    setListPrinting(*this, windowTitle());
    setNote(QStringLiteral("You can copy the info and paste into a Word Processor or Print it."));
    if (mail.isOpen()) {
        xbase::ScanCursor c = inOrderOf(mail);
        m_count = buildEmailList(*document(), c, mode);
    }
    document()->setModified(false);
    editor()->moveCursor(QTextCursor::Start);
    keepWindowPosition(this, PositionMode::Remember, QStringLiteral("TMailEmailListForm"));
}

LabelLayout mailLabelLayout(const LabelStock& stock)
{
    LabelLayout layout;
    layout.stock = stock;
    // One top per label line, 17 units apart.
    const int tops[] = {20, 37, 54};
    for (int i = 0; i < 3; ++i) {
        LabelElement e;
        e.name = QStringLiteral("Line%1").arg(i + 1);
        e.kind = LabelElement::FixedText;
        e.left = 15;
        e.top = tops[i];
        e.width = 220;
        e.font = PrintFont::arial(9);
        layout.add(e);
    }
    return layout;
}

std::function<BeforePrint(LabelLayout&)> mailLabelFilter(const xbase::Table& mail, MailMode mode)
{
    // The chooser is captured by value in a mutable lambda, so its previous name carries over
    // across the labels of one run. mail is captured by reference and must outlive the filter.
    // Each call reads Mail's current record, which the label source must have moved to.
    return [&mail, chooser = LabelChooser(mode)](LabelLayout& layout) mutable {
        if (!chooser.takes(mail))
            return BeforePrint::Skip;
        const QStringList lines = labelLines(mail);
        // Only elements named Line1 to Line3 receive text. A name the layout lacks is skipped.
        for (int i = 0; i < lines.size(); ++i)
            if (LabelElement* e = layout.element(QStringLiteral("Line%1").arg(i + 1)))
                e->source = lines.at(i);
        return BeforePrint::Print;
    };
}

TMailLabForm::TMailLabForm(xbase::Table& mail, MailMode mode, QWidget* parent)
    : QDialog(parent), m_mail(mail), m_mode(mode)
{
    setWindowTitle(QStringLiteral("Mailing Labels"));
    setObjectName(QStringLiteral("MailLabForm"));
    const LabelStock stock = print::labelStock(5160);   // with the printer's offset

    if (m_mail.isOpen()) {
        // Mail is set to NAME and rewound here too, and the count runs on a NAME-ordered scan
        // cursor, matching the order used by PrintButtonClick.
        m_mail.setCurrentTag(QStringLiteral("NAME"));
        m_mail.first();
        xbase::ScanCursor c = m_mail.scan();
        c.setCurrentTag(QStringLiteral("NAME"));
        m_count.records = countLabels(c, mode);
    }

    auto* contains = new QLabel(QStringLiteral("Your Mailing List Database contains "));
    m_records = new QLabel(m_count.recordsText());
    m_records->setObjectName(QStringLiteral("RecordsLabel"));
    m_need = new QLabel(m_count.needText());
    m_need->setObjectName(QStringLiteral("NeedLabel"));
    m_last = new QLabel(m_count.lastSheetText());
    m_last->setObjectName(QStringLiteral("LastSheetLabel"));
    // Hidden when the count is a whole number of sheets, 0 included.
    m_last->setVisible(m_count.showLastSheet());
    auto* select = new QLabel(QStringLiteral("Select the Label to start printing with"));
    m_start = new StartPositionButtons(stock);
    m_start->setObjectName(QStringLiteral("StartButtons"));
    m_print = new QPushButton(QStringLiteral("&Print "));
    m_print->setObjectName(QStringLiteral("PrintButton"));
    m_close = new QPushButton(QStringLiteral("Close"));
    m_close->setObjectName(QStringLiteral("CloseButton"));
    // With nothing to print, Print stays disabled.
    m_print->setEnabled(m_count.records > 0);

    auto* top = new QHBoxLayout;
    top->addWidget(contains);
    top->addWidget(m_records);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_need);
    layout->addWidget(m_last);
    layout->addSpacing(8);
    layout->addWidget(select);
    layout->addWidget(m_start);
    layout->addLayout(buttons);

    connect(m_print, &QPushButton::clicked, this, guarded([this] { PrintButtonClick(); }));
    connect(m_close, &QPushButton::clicked, this, guarded([this] { AbortClick(); }));
    keepWindowPosition(this, PositionMode::Remember, QStringLiteral("TMailLabForm"));
}

QString TMailLabForm::recordsText() const { return m_records->text(); }
QString TMailLabForm::needText() const { return m_need->text(); }
// A hidden last-sheet label reads as empty.
QString TMailLabForm::lastSheetText() const { return m_last->isHidden() ? QString() : m_last->text(); }

void TMailLabForm::PrintButtonClick()
{
    // A click while a run is in progress returns at once.
    if (!m_mail.isOpen() || m_printing)
        return;
    m_mail.setCurrentTag(QStringLiteral("NAME"));
    m_mail.first();
    LabelLayout layout = mailLabelLayout(print::labelStock(5160));
    TableLabelSource source(m_mail);
    LabelRun run;
    run.startRow = m_start->row();
    run.startColumn = m_start->column();
    run.beforePrint = mailLabelFilter(m_mail, m_mode);
    LabelJob job;
    job.title = QStringLiteral("Mailing Labels");
    // The job polls this flag, which AbortClick sets during a run.
    job.aborted = [this] { return m_aborted; };
    // The flag is reset so an abort from an earlier run does not stop this one.
    m_aborted = false;
    m_printing = true;
    m_close->setText(QStringLiteral("Abort Printing"));
    LabelJobResult result;
    {
        // The destructor runs however the block is left, exceptions included. It clears
        // m_printing, restores the Close text and rewinds Mail.
        struct Done
        {
            TMailLabForm* form;
            ~Done()
            {
                form->m_printing = false;
                form->m_close->setText(QStringLiteral("Close"));
                if (form->m_mail.isOpen())
                    form->m_mail.first();
            }
        } done{this};
        result = printLabelSheets(applicationPrinter(), layout, &source, run, job, PrintServices::fromDialogs(this));
    }
    // A cancelled job keeps the dialog open for another try; any other outcome closes it as
    // accepted.
    if (result.outcome != JobOutcome::Cancelled)
        accept();
}

void TMailLabForm::AbortClick()
{
    // During a run Close only requests the abort; the dialog stays open until printing returns.
    if (m_printing) {
        m_aborted = true;
        return;
    }
    reject();
}

} // namespace maillist
