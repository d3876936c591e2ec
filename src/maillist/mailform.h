/*
 * Declares the mailing list dialog. Its public accessors expose label texts, edits by field name,
 * the grid and menu commands by object name; its slots are the click handlers.
 */
#pragma once

#include "platform/xbase/table.h"

#include <QDialog>
#include <QList>

class BoundLineEdit;
class DataGrid;
class DataSource;
class KeyPreview;
class Navigator;
class QAction;
class QLabel;
class QPushButton;
class TDmod;

namespace maillist {

// "Mailing List Database": the club's own address list, edited by hand, filled from a
// trial's entries, exchanged with spreadsheets, and printed as lists and labels.
class TMailForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMailForm(TDmod& dmod, QWidget* parent = nullptr);
    ~TMailForm() override;

    // 0 is the record position and 1 the current index; other values are not checked.
    QString statusText(int panel) const;
    QString deletedText() const;        // "DELETED" or empty
    QString deletedCountText() const;   // the count, right-aligned in 4
    QString lastShowText() const;
    // Looks up the edit by field name; returns nullptr if there is none.
    BoundLineEdit* edit(const QString& field) const;
    DataGrid* grid() const { return m_grid; }
    // Returns nullptr when no menu command has that object name.
    QAction* command(const QString& objectName) const;

public slots:
    void FindButtonClick();
    void PackButtonClick();
    void ProcessShowClick();
    void AddButtonClick();
    void EditButtonClick();
    void DeleteButtonClick();
    void SaveButtonClick();
    void CancelButtonClick();
    void SendEmailClick();
    void RemoveAllClick();
    void ExportCsvClick();
    void ImportCsvClick();
    void GridCopyClick();
    void GridPasteClick();

protected:
    // Drops unsaved edits and detaches the table callbacks before closing.
    void done(int result) override;

private:
    void buildWindow();
    void setOrder(const QString& tag);
    void afterScroll();
    void updateButtons();
    void refreshCount();
    void openReport(int which);
    QAction* addCommand(QMenu* menu, const QString& name, const QString& text, const QString& hint = {});

    TDmod& m_dmod;
    xbase::Table& m_mail;
    DataSource* m_source = nullptr;
    QList<BoundLineEdit*> m_edits;
    DataGrid* m_grid = nullptr;
    Navigator* m_navigator = nullptr;
    KeyPreview* m_keys = nullptr;
    QPushButton *m_find, *m_pack, *m_process, *m_add, *m_edit, *m_delete, *m_save, *m_cancel, *m_close, *m_send;
    QLabel* m_deleted;
    QLabel* m_deletedCount;
    QLabel* m_lastShow;
    QLabel* m_status[2];
    QAction* m_lastName;
    QAction* m_zip;
    QList<QAction*> m_commands;
    // Table callbacks, detached in done() or the destructor.
    QList<xbase::Table::Connection> m_connections;
    // The last Find entry, trimmed.
    QString m_lastFind;
    // Text from the last grid copy, used by the grid's paste.
    QString m_copied;
    // Deleted-record count shown under "Deleted Records".
    int m_count = 0;
    // While false, afterScroll leaves the labels alone.
    bool m_active = false;
};

// Databases -> "Premium Mailing List".
void PremiumMailingListMenuClick(TDmod& dmod, QWidget* parent);

} // namespace maillist
