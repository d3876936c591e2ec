/*
 * Declares two dialogs over one xbase table, held by reference and shown through a DataSource, and
 * the menu function MyMembersMenuClick. TMyMemForm works through bound line edits, Find, Edit,
 * Save, Cancel and Delete buttons, a list of actions and a deleted-record label.
 * TMyMembersGridForm puts the fields in a DataGrid with its own buttons. Each form keeps an order,
 * the last Find text, two status labels and a list of table connections, and has setOrder,
 * afterScroll and updateButtons as private helpers.
 */
#pragma once

#include "platform/xbase/table.h"

#include <QDialog>

class BoundLineEdit;
class DataGrid;
class DataSource;
class QAction;
class QLabel;
class QPushButton;
class TDmod;

namespace entries {

// "My Changes to Members (Address and Email)": the secretary's own copy of member addresses.
class TMyMemForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMyMemForm(TDmod& dmod, QWidget* parent = nullptr);
    ~TMyMemForm() override;

    QString statusText(int panel) const;
    QString deletedText() const;
    QAction* command(const QString& objectName) const;
    // The Find label of an order: "Last Name", "AGX ID#" ...
    static QString findLabel(const QString& tag);

public slots:
    void FindButtonClick();
    void EditButtonClick();
    void SaveButtonClick();
    void CancelButtonClick();
    void DeleteButtonClick();
    void ShowDeletesClick();
    void PackClick();
    void EmptyClick();
    void ViewGridClick();

protected:
    void done(int result) override;

private:
    void setOrder(const QString& tag, const QString& name);
    void afterScroll();
    void updateButtons();

    // Held by reference, so the TDmod and this table must outlive the form.
    TDmod& m_dmod;
    xbase::Table& m_my;
    DataSource* m_source;
    QList<BoundLineEdit*> m_edits;
    QList<QAction*> m_commands;
    QPushButton *m_find, *m_edit, *m_save, *m_cancel, *m_delete;
    QLabel* m_deleted;
    // Exactly two status labels, at indexes 0 and 1.
    QLabel* m_status[2];
    QAction* m_showDeletes;
    QString m_lastFind;
    QList<xbase::Table::Connection> m_connections;
};

// "Edit Grid Form": every MyMembers field in a grid.
class TMyMembersGridForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMyMembersGridForm(TDmod& dmod, QWidget* parent = nullptr);
    ~TMyMembersGridForm() override;
    QString statusText(int panel) const;
    DataGrid* grid() const { return m_grid; }

public slots:
    void FindClick();

private:
    void setOrder(const QString& tag, const QString& name);
    void afterScroll();
    void updateButtons();

    // Also a reference, so the table must outlive the grid form.
    xbase::Table& m_my;
    DataSource* m_source;
    DataGrid* m_grid;
    QPushButton *m_add, *m_edit, *m_save, *m_cancel, *m_find, *m_delete;
    QLabel* m_status[2];
    QString m_orderName;
    QString m_lastFind;
    QList<xbase::Table::Connection> m_connections;
};

// Databases -> "My Members Data".
void MyMembersMenuClick(TDmod& dmod, QWidget* parent);

} // namespace entries
