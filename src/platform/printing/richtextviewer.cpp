/*
 * A dialog that shows a QTextEdit's document with menu and speed-bar commands for saving, printing
 * and editing. Every command is a QAction made by addCommand, owned by and added to the dialog, so
 * its shortcut works even when it sits in no visible menu, and command() finds it again by object
 * name. Save As and Save as PDF ask for a file name through Dialogs; Save As writes RTF or text
 * through saveRichText, while Print and Save as PDF go through printRichText with the options in
 * m_print, whose title starts as the caption.
 */
#include "platform/printing/richtextviewer.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

RichTextViewer::RichTextViewer(const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    m_print.title = caption;
    auto* layout = new QVBoxLayout(this);

    QAction* save = addCommand(QStringLiteral("SaveAs1"), tr("Save &As"), QKeySequence::SaveAs);
    QAction* print = addCommand(QStringLiteral("Print1"), tr("&Print"), QKeySequence::Print);
    QAction* pdf = addCommand(QStringLiteral("SavePdf1"), tr("Save as P&DF..."));
    QAction* exit = addCommand(QStringLiteral("Exit1"), tr("E&xit"));
    QAction* selectAll = addCommand(QStringLiteral("SelectAll1"), tr("Select &All"), QKeySequence::SelectAll);
    QAction* undo = addCommand(QStringLiteral("Undo1"), tr("&Undo"), QKeySequence::Undo);
    QAction* copy = addCommand(QStringLiteral("Copy1"), tr("&Copy"), QKeySequence::Copy);
    QAction* paste = addCommand(QStringLiteral("Paste1"), tr("&Paste"), QKeySequence::Paste);
    QAction* cut = addCommand(QStringLiteral("Cut1"), tr("Cu&t"), QKeySequence::Cut);
    QAction* help = addCommand(QStringLiteral("Help1"), tr("&Help"), QKeySequence::HelpContents);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(tr("&File"));
    file->addActions({save, print, pdf});
    file->addSeparator();
    file->addAction(exit);
    menus->addMenu(tr("&Edit"))->addActions({selectAll, undo, copy, paste, cut});
    QMenu* helpMenu = menus->addMenu(tr("&Help"));
    helpMenu->addAction(help);
    // The Help menu's own action is kept so setHelp can show or hide the whole menu.
    m_helpMenu = helpMenu->menuAction();
    m_helpMenu->setVisible(false);
    layout->setMenuBar(menus);

    m_speedBar = new QToolBar(this);
    m_speedBar->setObjectName(QStringLiteral("SpeedBar"));
    m_speedBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The speed bar shares its actions with the menus, so an icon or shortcut set on one shows on
    // both.
    m_speedBar->addActions({save, print, exit});
    m_speedBar->addSeparator();
    m_speedBar->addActions({copy, paste, cut, undo});
    layout->addWidget(m_speedBar);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->hide();
    layout->addWidget(m_note);

    m_edit = new QTextEdit(this);
    m_edit->setObjectName(QStringLiteral("RichEdit1"));
    // The box does not wrap, hence both scroll bars are always on; printing lays out its own
    // wrapping copy.
    m_edit->setLineWrapMode(QTextEdit::NoWrap);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_edit, 1);

    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    // Not auto-default, so focusing Close does not make it the button that Enter presses.
    close->setAutoDefault(false);
    m_buttons->addWidget(close);
    layout->addLayout(m_buttons);

    connect(save, &QAction::triggered, this, guarded([this] { saveAs(); }));
    connect(print, &QAction::triggered, this, guarded([this] { this->print(); }));
    connect(pdf, &QAction::triggered, this, guarded([this] { saveAsPdf(); }));
    connect(exit, &QAction::triggered, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(selectAll, &QAction::triggered, m_edit, &QTextEdit::selectAll);
    connect(undo, &QAction::triggered, m_edit, &QTextEdit::undo);
    // Copy copies the whole text, not just the selection, and leaves all of it selected.
    connect(copy, &QAction::triggered, this, &RichTextViewer::copyAll);
    connect(paste, &QAction::triggered, m_edit, &QTextEdit::paste);
    connect(cut, &QAction::triggered, m_edit, &QTextEdit::cut);
    connect(help, &QAction::triggered, this, guarded([this] {
                // The check covers the Help shortcut, which stays live while the menu is hidden
                // and no help is set.
                if (m_help)
                    m_help();
            }));
    resize(800, 600);
}

QAction* RichTextViewer::addCommand(const QString& name, const QString& text, const QKeySequence& keys)
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(keys);
    // The box has the same keys for its own edit actions; the window's win.
    action->setShortcutContext(Qt::WindowShortcut);
    // Added to the dialog as well, so its shortcut works even while its menu is hidden, as Help's
    // is.
    addAction(action);
    return action;
}

QAction* RichTextViewer::command(const QString& objectName) const
{
    // Returns null for a name that no command has.
    return findChild<QAction*>(objectName);
}

QTextDocument* RichTextViewer::document() const
{
    return m_edit->document();
}

void RichTextViewer::setEditable(bool editable)
{
    m_edit->setReadOnly(!editable);
}

void RichTextViewer::setSaveFilter(const QString& filter, const QString& defaultExtension)
{
    m_filter = filter;
    m_extension = defaultExtension;
}

void RichTextViewer::setNote(const QString& text)
{
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

void RichTextViewer::setHelp(std::function<void()> help)
{
    m_help = std::move(help);
    // Passing an empty function hides the menu again.
    m_helpMenu->setVisible(bool(m_help));
}

// Returns false both on cancel and on a failed write; only the failure shows an error.
bool RichTextViewer::saveAs()
{
    FileRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = m_filter;
    request.defaultExtension = m_extension;
    const std::optional<QString> path = Dialogs::current().saveFile(request);
    if (!path)
        return false;
    QString error;
    // The suffix of the chosen name, not the filter picked, decides between RTF and plain text.
    if (!saveRichText(*document(), *path, &error)) {
        Dialogs::current().error(error);
        return false;
    }
    return true;
}

void RichTextViewer::print()
{
    printRichText(applicationPrinter(), *document(), m_print, PrintServices::fromDialogs(this));
}

bool RichTextViewer::saveAsPdf()
{
    FileRequest request;
    request.title = QStringLiteral("Save as PDF");
    request.filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    request.defaultExtension = QStringLiteral("pdf");
    const std::optional<QString> path = Dialogs::current().saveFile(request);
    if (!path)
        return false;
    // The paper of the program's printer, so the file matches what Print puts on paper.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    const QPageSize paper = applicationPrinter().pageLayout().pageSize();
    // An invalid page size on that printer falls back to Letter.
    pdf.setPageSize(paper.isValid() ? paper : QPageSize(QPageSize::Letter));
    pdf.setOutputFileName(*path);
    RichPrintOptions options = m_print;
    // A file job asks for no printer; the title, margins and header in m_print still apply.
    options.askPrinter = false;
    // True only when the job completes.
    return printRichText(pdf, *document(), options, PrintServices::fromDialogs(this)) == JobOutcome::Completed;
}

void RichTextViewer::copyAll()
{
    m_edit->selectAll();
    m_edit->copy();
}
