#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDmod;

// "Entry Fees Set-up": the trial's fee schedule (one row) and its discount categories. Values
// are checked (fees::checkSchedule, fees::checkDiscount) before anything is written.
class TEntryFeesForm : public QDialog
{
    Q_OBJECT
public:
    explicit TEntryFeesForm(TDmod& dmod, QWidget* parent = nullptr);
    ~TEntryFeesForm() override;

    // Handlers
    bool SaveScheduleClick();   // true when the schedule was written
    void AddDiscountClick();
    void EditDiscountClick();
    void DeleteDiscountClick();
    bool SaveDiscountClick();   // true when the category was written
    void CancelDiscountClick();

protected:
    void done(int result) override;

private:
    void buildWindow();
    void showSchedule();
    void showDiscounts();
    void setDiscountEditing(bool editing);
    quint32 currentDiscount() const;
    bool scheduleModified() const;

    TDmod& m_dmod;
    quint32 m_editing = 0;   // the category being changed; 0 while adding
    QStringList m_shown;     // the schedule's texts as last shown or saved

    QLineEdit* FirstRunEdit = nullptr;
    QLineEdit* MoreRunEdit = nullptr;
    QLineEdit* FeoRunEdit = nullptr;
    QLineEdit* DosRunEdit = nullptr;
    QLineEdit* LateFeeEdit = nullptr;
    QLineEdit* LateDateEdit = nullptr;
    QLineEdit* RunLimitEdit = nullptr;
    QPushButton* SaveScheduleBtn = nullptr;
    QTableWidget* DiscountsGrid = nullptr;
    QPushButton* AddDiscBtn = nullptr;
    QPushButton* EditDiscBtn = nullptr;
    QPushButton* DeleteDiscBtn = nullptr;
    QGroupBox* DiscountBox = nullptr;
    QLineEdit* DiscNameEdit = nullptr;
    QLineEdit* DiscAmountEdit = nullptr;
    QLineEdit* DiscPercentEdit = nullptr;
    QCheckBox* PerRunCheck = nullptr;
    QCheckBox* SecondDogCheck = nullptr;
    QPushButton* DiscSaveBtn = nullptr;
    QPushButton* DiscCancelBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
};

namespace entries {
// Tasks > "Entry Fees Set-up".
void EntryFeesSetUpMenuClick(TDmod& dmod, QWidget* parent);
} // namespace entries
