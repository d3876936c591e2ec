#pragma once

#include "platform/printing/richtext.h"

#include <QDialog>

#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QTextEdit;
class QToolBar;

// Shows a document built in code, editable or not, in a window with a speed bar (Save As,
// Print, Exit, Copy, Paste, Cut, Undo), the menus File (Save As, Print, Save as PDF...,
// Exit), Edit (Select All, Undo, Copy, Paste, Cut) and Help, and a Close button. Save As
// writes RTF or plain text by the chosen name; Save as PDF writes the printed pages.
class RichTextViewer : public QDialog
{
    Q_OBJECT
public:
    explicit RichTextViewer(const QString& caption, QWidget* parent = nullptr);

    QTextEdit* editor() const { return m_edit; }
    QTextDocument* document() const;
    void setEditable(bool editable);
    RichPrintOptions& printOptions() { return m_print; }
    // The save dialog's filter, in the Dialogs form "description|pattern|...".
    void setSaveFilter(const QString& filter, const QString& defaultExtension);
    // A line of text above the box (hidden while empty).
    void setNote(const QString& text);
    // What Help does; the Help menu is hidden until one is given.
    void setHelp(std::function<void()> help);

    QToolBar* speedBar() const { return m_speedBar; }
    // The menu and speed-bar commands by object name: SaveAs1, Print1, SavePdf1, Exit1,
    // SelectAll1, Undo1, Copy1, Paste1, Cut1, Help1.
    QAction* command(const QString& objectName) const;

public slots:
    bool saveAs();
    void print();
    // Asks for a file name and writes the pages as print() would print them.
    bool saveAsPdf();
    // Selects the whole text and copies it to the clipboard.
    void copyAll();

protected:
    // The row of buttons under the box, for a window's own buttons (before Close).
    QHBoxLayout* buttonRow() const { return m_buttons; }

private:
    QAction* addCommand(const QString& name, const QString& text, const QKeySequence& keys = {});

    QTextEdit* m_edit;
    QLabel* m_note;
    QToolBar* m_speedBar;
    QHBoxLayout* m_buttons;
    QAction* m_helpMenu = nullptr;
    std::function<void()> m_help;
    RichPrintOptions m_print;
    QString m_filter = QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text files (*.txt)|*.txt");
    QString m_extension = QStringLiteral("rtf");
};
