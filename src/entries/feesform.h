#pragma once

#include "entries/feeaccount.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TDmod;

// "Fees and Payments": one owner's entries with their fees and discounts, the payments and
// refunds, and the balance (red while owed, green when settled). Every change is written to
// its table at once; the sums come from fees::ownerAccount.
class TFeesForm : public QDialog
{
    Q_OBJECT
public:
    // memberId empty: the secretary picks the owner.
    TFeesForm(TDmod& dmod, const QString& memberId, QWidget* parent = nullptr);
    ~TFeesForm() override;

    // Handlers
    void OwnerComboChange();
    void EntriesGridChange();
    void DiscountListClick(int row);
    void LateCheckClick();
    void AddBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();
    bool SaveBtnClick();      // true when the payment was written
    void CancelBtnClick();

    const fees::OwnerAccount& account() const { return m_account; }
    QString memberId() const { return m_account.memberId; }
    static QColor owedColour();
    static QColor settledColour();

protected:
    void done(int result) override;

private:
    void buildWindow();
    void fillOwners(const QString& memberId);
    void reload();
    void showEntries();
    void showEntryChoices();
    void showPayments();
    void showTotals();
    void setEditing(bool editing);
    QString currentDog() const;
    quint32 currentPayment() const;

    TDmod& m_dmod;
    fees::OwnerAccount m_account;
    quint32 m_editing = 0;       // the payment row being changed
    bool m_adding = false;
    bool m_filling = false;

    QComboBox* OwnerCombo = nullptr;
    QLabel* ContactLabel = nullptr;
    QTableWidget* EntriesGrid = nullptr;
    QListWidget* DiscountList = nullptr;
    QCheckBox* LateCheck = nullptr;
    QTableWidget* PaymentsGrid = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QGroupBox* PaymentBox = nullptr;
    QLineEdit* DateEdit = nullptr;
    QLineEdit* AmountEdit = nullptr;
    QCheckBox* RefundCheck = nullptr;
    QComboBox* MethodCombo = nullptr;
    QLineEdit* CheckNoEdit = nullptr;
    QLineEdit* NoteEdit = nullptr;
    QLineEdit* ReasonEdit = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QLabel* DueLabel = nullptr;
    QLabel* PaidLabel = nullptr;
    QLabel* RefundedLabel = nullptr;
    QLabel* BalanceLabel = nullptr;
    QLabel* ScratchLabel = nullptr;
    QPushButton* CloseBtn = nullptr;
};

namespace entries {
// Tasks > "Fees and Payments", and the entry form's button (for the current entry's owner).
void FeesAndPaymentsMenuClick(TDmod& dmod, QWidget* parent, const QString& memberId = {});
} // namespace entries
