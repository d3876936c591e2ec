#pragma once

#include "platform/printing/labels.h"
#include "platform/xbase/table.h"

#include <QDialog>

class DataSource;
class LabelCountPanel;
class StartPositionButtons;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class TDmod;

namespace entries {

// "Members and Dogs (Read Only - Except for Print Label)": AGX's members one at a time with
// their dogs, and the print-label flag. Made once and kept; it is not modal. DogMaster is
// read on a cursor of its own, so the ID checks that move it keep working while it is open.
class TMemberDogsForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TMemberDogsForm1(TDmod& dmod, QWidget* parent = nullptr);
    ~TMemberDogsForm1() override;

    // Shows it (restored when minimised), opening the tables on the first showing.
    void popUp();

    QTableWidget* dogGrid() const { return m_dogs; }
    QString fieldText(const QString& name) const;
    QString fileDateText() const;
    QString maxIdText() const;
    bool myMembersShown() const;
    QPushButton* saveButton() const { return m_save; }
    QCheckBox* flagBox() const { return m_flag; }

public slots:
    void FindButtonClick();
    void SaveButtonClick();
    void SelectByStateClick();
    void SelectByZipClick();
    void PrintFlaggedClick();
    void MyMembersClick();

protected:
    void done(int result) override;

private:
    void open();
    void showMember();
    void setOrder(const QString& tag);
    void selectBy(const QString& field, const QString& tag, bool byState);

    TDmod& m_dmod;
    xbase::Table& m_members;
    DataSource* m_source;
    QList<QLabel*> m_fields;
    QCheckBox* m_flag;
    QTableWidget* m_dogs;
    QLabel* m_fileDate;
    QLabel* m_maxId;
    QPushButton* m_myMembers;
    QPushButton* m_save;
    QString m_savedTag;
    QString m_lastFind;
    QList<xbase::Table::Connection> m_connections;
    bool m_touched = false;
    bool m_opened = false;
};

// "State Filter" / "Zip Code Filter": the distinct values to tick.
class TValueSelectForm : public QDialog
{
    Q_OBJECT
public:
    TValueSelectForm(const QString& caption, const QStringList& values, QWidget* parent = nullptr);
    QStringList ticked() const;
    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list;
};

// "Print Mailing Labels": the flagged members' labels, and the question about the flags.
class TLabelsForm2 : public QDialog
{
    Q_OBJECT
public:
    TLabelsForm2(xbase::Table& members, QWidget* parent = nullptr);
    QString countText() const;

public slots:
    void PrintClick();
    void ViewListClick();

protected:
    void done(int result) override;

private:
    xbase::Table& m_members;
    QLabel* m_count;
    StartPositionButtons* m_start;
    LabelCountPanel* m_sheets;
    QPushButton* m_close;
    quint32 m_wasRecord = 0;
    QString m_wasTag;
    bool m_aborted = false;
    bool m_printing = false;
};

// The four lines of a member's label at 1/96 inch on the label.
LabelLayout memberLabelLayout();
// Asked before each label: puts the member's lines on it.
std::function<BeforePrint(LabelLayout&)> memberLabelFiller(const xbase::Table& members);

// Databases -> "Members && Dogs  (read only)": the one browser of the main window.
void MembersDogsMenuClick(TDmod& dmod, QWidget* mainWindow);

} // namespace entries
