#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDmod;

// "Transfer Data for H.I.T. Calculation To Disk": writes the open trial's results and
// course times to a removable disk for the main computer's high-in-trial merge.
class THITtodiskForm : public QDialog
{
    Q_OBJECT
public:
    explicit THITtodiskForm(TDmod& dmod, QWidget* parent = nullptr);

    void GoButtonClick();
    void BrowseButtonClick();

    QLineEdit* folderEdit() const { return m_folder; }
    QPushButton* goButton() const { return m_go; }
    QString statusText() const;

private:
    TDmod& m_dmod;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_go = nullptr;
    QLabel* m_status = nullptr;
};

namespace transfer {

// The window, modal, with the entry form's handlers off while it is open; the entries
// table stands on its first record afterwards.
void HITtoDiskWindow(TDmod& dmod, QWidget* parent);

} // namespace transfer
