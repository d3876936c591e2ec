#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TDmod;

// "Merge Results and SCTinfo for H.I.T Determination": reads one disk after another into
// the high-in-trial work tables. Accepted ("done") or rejected ("cancelled").
class TMergeForm1 : public QDialog
{
    Q_OBJECT
public:
    explicit TMergeForm1(TDmod& dmod, QWidget* parent = nullptr);

    void GoButtonClick();
    void BrowseButtonClick();
    void ContinueClick(bool yes);

    QComboBox* drives() const { return m_drives; }
    QPushButton* goButton() const { return m_go; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    QString diskText() const;   // the disk's details as shown

private:
    void showDriveChoice(bool shown);
    void askForMore();

    TDmod& m_dmod;
    QWidget* m_choice = nullptr;
    QWidget* m_details = nullptr;
    QComboBox* m_drives = nullptr;
    QPushButton* m_go = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    QLabel* m_showNumber = nullptr;
    QLabel* m_showDate = nullptr;
    QString m_folder;
};

namespace transfer {

// The merge window, modal: true when done, false when cancelled.
bool mergeDisksWindow(TDmod& dmod, QWidget* parent);

} // namespace transfer
