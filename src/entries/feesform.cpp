/*
 * Shows one owner's fee account for the open trial and lets the user record payments and refunds
 * against it. The constructor builds the widgets, books runs at closing, fills the owner list and
 * then calls reload, which rebuilds m_account from fees::ownerAccount and redraws the entries
 * grid, discount list, payments grid and totals from it. Handlers write through fees:: functions
 * to the dmod tables and then re-read the account, so the tables stay the source of truth and
 * m_account is only a snapshot. The payment box is an edit mode switched by setEditing, with
 * m_adding and m_editing saying whether Save appends or replaces. m_filling keeps the owner
 * combo's own signals from reloading while it is being filled.
 */
#include "entries/feesform.h"

#include "data/dmod.h"
#include "data/entriesready.h"
#include "entries/feeinput.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "platform/xbase/table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Used as the window title and as the caption of every question and warning box this form raises.
const QString kTitle = QStringLiteral("Fees and Payments");

// Builds a read-only table with whole-row, single selection; the column count comes from the
// headers, so the entries grid gets nine columns, the last one with an empty header for the status
// text.
QTableWidget* grid(const QString& name, const QStringList& headers, QWidget* parent)
{
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Each call puts a fresh item in every listed cell, replacing what was there, and the table takes
// ownership of it; columns named in rightAligned are right-aligned so that amounts line up.
void setRow(QTableWidget* t, int row, const QStringList& cells, const QList<int>& rightAligned)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (rightAligned.contains(c))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(row, c, item);
    }
}

// Callers pass a non-negative amount: refunds and credits are negated first, and their sign is
// given by the surrounding words.
QString money(fees::Cents c)
{
    return QStringLiteral("$") + fees::formatCents(c);
}

} // namespace

// The order matters: the widgets must exist before anything is shown, the booking must happen
// before the account is read, and fillOwners must pick the combo entry before reload reads its
// data. setEditing(false) then sets the buttons and clears the payment box.
TFeesForm::TFeesForm(TDmod& dmod, const QString& memberId, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("TFeesForm"));
    setWindowTitle(kTitle);
    buildWindow();
    // The first look after entries closed keeps their runs, so scratches from now on stay due.
    runGuarded([this] { fees::bookAtClosing(m_dmod); });
    // The result of fees::memberOf becomes the id that fillOwners tries to select in the owner
    // combo.
    runGuarded([this, memberId] { fillOwners(fees::memberOf(memberId)); });
    runGuarded([this] { reload(); });
    setEditing(false);
    keepWindowPosition(this);
}

TFeesForm::~TFeesForm() = default;

// Red is used only for an amount owed; showTotals uses the green settledColour both for a credit
// and for a zero balance.
QColor TFeesForm::owedColour()
{
    return QColor(0xc0, 0x00, 0x00);
}

QColor TFeesForm::settledColour()
{
    return QColor(0x00, 0x80, 0x00);
}

// Creates every widget as a child of the dialog, names it, lays it out and connects the signals
// last. It must run before any show or reload method, because those dereference the pointers it
// sets.
void TFeesForm::buildWindow()
{
    auto* layout = new QVBoxLayout(this);

    auto* ownerLine = new QHBoxLayout;
    auto* ownerCaption = new QLabel(QStringLiteral("O&wner:"), this);
    OwnerCombo = new QComboBox(this);
    OwnerCombo->setObjectName(QStringLiteral("OwnerCombo"));
    OwnerCombo->setMinimumWidth(280);
    OwnerCombo->setPlaceholderText(QStringLiteral("Choose the owner"));
    ownerCaption->setBuddy(OwnerCombo);
    ContactLabel = new QLabel(this);
    ContactLabel->setObjectName(QStringLiteral("ContactLabel"));
    // Plain text, so that an email or phone value is shown as it stands and never as markup.
    ContactLabel->setTextFormat(Qt::PlainText);
    ownerLine->addWidget(ownerCaption);
    ownerLine->addWidget(OwnerCombo);
    ownerLine->addSpacing(12);
    ownerLine->addWidget(ContactLabel, 1);
    layout->addLayout(ownerLine);

    auto* entriesBox = new QGroupBox(QStringLiteral("Entries"), this);
    auto* entriesLayout = new QHBoxLayout(entriesBox);
    EntriesGrid = grid(QStringLiteral("EntriesGrid"),
                       {QStringLiteral("Dog"), QStringLiteral("Call name"), QStringLiteral("Runs due"),
                        QStringLiteral("Run fees"), QStringLiteral("Discount"), QStringLiteral("Late fee"),
                        QStringLiteral("Fee"), QStringLiteral("Scratch refund"), QStringLiteral("")},
                       entriesBox);
    EntriesGrid->setMinimumWidth(640);
    EntriesGrid->setMinimumHeight(120);
    entriesLayout->addWidget(EntriesGrid, 1);
    auto* choices = new QVBoxLayout;
    auto* discCaption = new QLabel(QStringLiteral("D&iscounts of this dog:"), entriesBox);
    DiscountList = new QListWidget(entriesBox);
    DiscountList->setObjectName(QStringLiteral("DiscountList"));
    DiscountList->setMaximumWidth(220);
    discCaption->setBuddy(DiscountList);
    LateCheck = new QCheckBox(QStringLiteral("&Late entry"), entriesBox);
    LateCheck->setObjectName(QStringLiteral("LateCheck"));
    choices->addWidget(discCaption);
    choices->addWidget(DiscountList, 1);
    choices->addWidget(LateCheck);
    entriesLayout->addLayout(choices);
    layout->addWidget(entriesBox, 1);

    auto* payBox = new QGroupBox(QStringLiteral("Payments and refunds"), this);
    auto* payLayout = new QVBoxLayout(payBox);
    PaymentsGrid = grid(QStringLiteral("PaymentsGrid"),
                        {QStringLiteral("Date"), QStringLiteral("Amount"), QStringLiteral("Method"),
                         QStringLiteral("Check #"), QStringLiteral("Note"), QStringLiteral("Reason for refund")},
                        payBox);
    PaymentsGrid->setMinimumHeight(150);
    payLayout->addWidget(PaymentsGrid, 1);
    auto* payButtons = new QHBoxLayout;
    AddBtn = new QPushButton(QStringLiteral("&Add"), payBox);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    EditBtn = new QPushButton(QStringLiteral("&Edit"), payBox);
    EditBtn->setObjectName(QStringLiteral("EditBtn"));
    DeleteBtn = new QPushButton(QStringLiteral("&Delete"), payBox);
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    // None of these buttons is an auto-default, so Enter does not press them; SaveBtn becomes the
    // default only while a payment is being edited.
    for (QPushButton* b : {AddBtn, EditBtn, DeleteBtn}) {
        b->setAutoDefault(false);
        payButtons->addWidget(b);
    }
    payButtons->addStretch(1);
    payLayout->addLayout(payButtons);

    PaymentBox = new QGroupBox(QStringLiteral("Payment"), payBox);
    PaymentBox->setObjectName(QStringLiteral("PaymentBox"));
    auto* form = new QGridLayout(PaymentBox);
    // Puts the caption in column col and the widget in col+1, so each grid row holds two pairs in
    // columns 0 to 3, leaving columns 4 and 5 for the refund box and the Save and Cancel buttons.
    const auto field = [&](const QString& caption, QWidget* w, int row, int col) {
        auto* l = new QLabel(caption, PaymentBox);
        l->setBuddy(w);
        form->addWidget(l, row, col);
        form->addWidget(w, row, col + 1);
    };
    DateEdit = new QLineEdit(PaymentBox);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setPlaceholderText(QStringLiteral("MM/DD/YYYY"));
    AmountEdit = new QLineEdit(PaymentBox);
    AmountEdit->setObjectName(QStringLiteral("AmountEdit"));
    AmountEdit->setPlaceholderText(QStringLiteral("0.00"));
    RefundCheck = new QCheckBox(QStringLiteral("Re&fund (money given back)"), PaymentBox);
    RefundCheck->setObjectName(QStringLiteral("RefundCheck"));
    MethodCombo = new QComboBox(PaymentBox);
    MethodCombo->setObjectName(QStringLiteral("MethodCombo"));
    MethodCombo->addItems(fees::paymentMethods());
    CheckNoEdit = new QLineEdit(PaymentBox);
    CheckNoEdit->setObjectName(QStringLiteral("CheckNoEdit"));
    CheckNoEdit->setMaxLength(10);
    NoteEdit = new QLineEdit(PaymentBox);
    NoteEdit->setObjectName(QStringLiteral("NoteEdit"));
    NoteEdit->setMaxLength(50);
    ReasonEdit = new QLineEdit(PaymentBox);
    ReasonEdit->setObjectName(QStringLiteral("ReasonEdit"));
    ReasonEdit->setMaxLength(50);
    field(QStringLiteral("Da&te"), DateEdit, 0, 0);
    field(QStringLiteral("A&mount"), AmountEdit, 0, 2);
    form->addWidget(RefundCheck, 0, 4, 1, 2);
    field(QStringLiteral("Met&hod"), MethodCombo, 1, 0);
    field(QStringLiteral("Chec&k #"), CheckNoEdit, 1, 2);
    field(QStringLiteral("&Note"), NoteEdit, 2, 0);
    field(QStringLiteral("&Reason"), ReasonEdit, 2, 2);
    SaveBtn = new QPushButton(QStringLiteral("&Save"), PaymentBox);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), PaymentBox);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    form->addWidget(SaveBtn, 1, 4);
    form->addWidget(CancelBtn, 1, 5);
    payLayout->addWidget(PaymentBox);
    layout->addWidget(payBox, 1);

    auto* totals = new QHBoxLayout;
    DueLabel = new QLabel(this);
    DueLabel->setObjectName(QStringLiteral("DueLabel"));
    PaidLabel = new QLabel(this);
    PaidLabel->setObjectName(QStringLiteral("PaidLabel"));
    RefundedLabel = new QLabel(this);
    RefundedLabel->setObjectName(QStringLiteral("RefundedLabel"));
    BalanceLabel = new QLabel(this);
    BalanceLabel->setObjectName(QStringLiteral("BalanceLabel"));
    QFont bold = BalanceLabel->font();
    bold.setBold(true);
    // The balance is drawn bold at 1.2 times the normal size; it is placed after the stretch so
    // that it sits at the right.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    BalanceLabel->setFont(bold);
    for (QLabel* l : {DueLabel, PaidLabel, RefundedLabel}) {
        totals->addWidget(l);
        totals->addSpacing(16);
    }
    totals->addStretch(1);
    totals->addWidget(BalanceLabel);
    layout->addLayout(totals);
    ScratchLabel = new QLabel(this);
    ScratchLabel->setObjectName(QStringLiteral("ScratchLabel"));
    ScratchLabel->setWordWrap(true);
    layout->addWidget(ScratchLabel);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    CloseBtn = new QPushButton(QStringLiteral("Cl&ose"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setAutoDefault(false);
    bottom->addWidget(CloseBtn);
    layout->addLayout(bottom);

    // While fillOwners is filling the combo, m_filling makes these index changes return early
    // without a reload.
    connect(OwnerCombo, &QComboBox::currentIndexChanged, this, guarded([this] { OwnerComboChange(); }));
    connect(EntriesGrid, &QTableWidget::itemSelectionChanged, this, guarded([this] { EntriesGridChange(); }));
    // itemChanged hands over the item, so it is turned into a row number before the guarded call.
    // The signal also fires on setText and setCheckState, which is why showEntryChoices blocks it.
    connect(DiscountList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = DiscountList->row(item);
        runGuarded([this, row] { DiscountListClick(row); });
    });
    connect(LateCheck, &QCheckBox::clicked, this, guarded([this] { LateCheckClick(); }));
    connect(AddBtn, &QPushButton::clicked, this, guarded([this] { AddBtnClick(); }));
    connect(EditBtn, &QPushButton::clicked, this, guarded([this] { EditBtnClick(); }));
    connect(DeleteBtn, &QPushButton::clicked, this, guarded([this] { DeleteBtnClick(); }));
    // A double click on a payment row does the same as the Edit button.
    connect(PaymentsGrid, &QTableWidget::cellDoubleClicked, this, guarded([this] { EditBtnClick(); }));
    connect(SaveBtn, &QPushButton::clicked, this, guarded([this] { SaveBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, guarded([this] { CancelBtnClick(); }));
    // Close accepts the dialog directly; Esc goes through done instead.
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    resize(920, 700);
}

// ---------------------------------------------------------------------------
// Showing the account

void TFeesForm::fillOwners(const QString& memberId)
{
    // Set so that clear, addItem and setCurrentIndex do not trigger OwnerComboChange and a reload
    // halfway through filling.
    m_filling = true;
    OwnerCombo->clear();
    int at = -1;
    for (const fees::OwnerAccount& a : fees::trialAccounts(m_dmod)) {
        // Shows "Last, First" when a last name exists, otherwise the owner text; the item data
        // holds the member id that reload reads back.
        const QString name = a.last.isEmpty() ? a.owner : QStringLiteral("%1, %2").arg(a.last, a.first);
        OwnerCombo->addItem(QStringLiteral("%1  (%2)").arg(name, a.memberId), a.memberId);
        if (a.memberId == memberId)
            at = OwnerCombo->count() - 1;
    }
    // A member id that is not among the trial's accounts still gets its own "(id)" entry so it can
    // be selected. An empty id leaves at at -1, so nothing is selected and the placeholder shows.
    if (at < 0 && !memberId.isEmpty()) {
        OwnerCombo->addItem(QStringLiteral("(%1)").arg(memberId), memberId);
        at = OwnerCombo->count() - 1;
    }
    OwnerCombo->setCurrentIndex(at);
    // Only the member id is kept here; reload fills in the rest of the account.
    m_account = fees::OwnerAccount{};
    m_account.memberId = memberId;
    m_filling = false;
}

void TFeesForm::reload()
{
    // The current dog is read before m_account is replaced, so the same dog can be selected again
    // once the rows are rebuilt.
    const QString dog = currentDog();
    const QString member = OwnerCombo->currentData().toString();
    m_account = member.isEmpty() ? fees::OwnerAccount{} : fees::ownerAccount(m_dmod, member);
    showEntries();
    for (int row = 0; row < m_account.entries.size(); ++row) {
        if (m_account.entries[row].memDogId == dog)
            EntriesGrid->selectRow(row);
    }
    // When the old dog is gone, or nothing was selected, the first entry is selected.
    if (EntriesGrid->currentRow() < 0 && EntriesGrid->rowCount() > 0)
        EntriesGrid->selectRow(0);
    // Called directly because selectRow emits no selection signal when the selection has not
    // changed.
    showEntryChoices();
    showPayments();
    showTotals();
    // The contact line is "Member <id>" followed by the email and the phone, with empty parts
    // skipped and three spaces between the parts.
    const bool owner = !member.isEmpty();
    QStringList contact;
    if (owner)
        contact << QStringLiteral("Member %1").arg(m_account.memberId);
    for (const QString& s : {m_account.email, m_account.phone}) {
        if (!s.isEmpty())
            contact << s;
    }
    ContactLabel->setText(contact.join(QStringLiteral("   ")));
    // Add stays disabled with no owner and while a payment is open for editing.
    AddBtn->setEnabled(owner && !PaymentBox->isEnabled());
}

void TFeesForm::showEntries()
{
    // Blocked so that resizing and refilling the rows does not run showEntryChoices against a
    // half-drawn grid.
    const QSignalBlocker block(EntriesGrid);
    EntriesGrid->setRowCount(int(m_account.entries.size()));
    for (int row = 0; row < m_account.entries.size(); ++row) {
        const fees::EntryLine& e = m_account.entries[row];
        QStringList status;
        // "Deleted" takes the place of "Runs scratched"; the late mark and the applied fee names
        // follow. A late entry with scratched runs shows "Runs scratched; Late" plus its applied
        // names.
        if (e.deleted)
            status << QStringLiteral("Deleted");
        else if (e.scratchRefund > 0)
            status << QStringLiteral("Runs scratched");
        if (e.late)
            status << QStringLiteral("Late");
        if (!e.fee.applied.isEmpty())
            status << e.fee.applied.join(QStringLiteral(", "));
        // Columns 2 to 7 hold numbers and are right-aligned; the scratch refund cell stays blank
        // when it is zero.
        setRow(EntriesGrid, row,
               {e.memDogId, e.callName, QString::number(e.runCount()), fees::formatCents(e.fee.runFees),
                fees::formatCents(e.fee.discount), fees::formatCents(e.fee.lateFee), fees::formatCents(e.fee.total()),
                e.scratchRefund > 0 ? fees::formatCents(e.scratchRefund) : QString(),
                status.join(QStringLiteral("; "))},
               {2, 3, 4, 5, 6, 7});
    }
    EntriesGrid->resizeColumnsToContents();
}

void TFeesForm::showEntryChoices()
{
    // Blocked so that clearing the list and setting check states does not reach DiscountListClick
    // and write to EntDisc.
    const QSignalBlocker block(DiscountList);
    DiscountList->clear();
    const int row = EntriesGrid->currentRow();
    // Guards every index into m_account.entries below; with no valid row, both controls are
    // disabled and the late box is unticked.
    const bool dog = row >= 0 && row < m_account.entries.size();
    DiscountList->setEnabled(dog);
    LateCheck->setEnabled(dog);
    LateCheck->setChecked(dog && m_account.entries[row].late);
    // If the Discounts table is not open, the list stays empty.
    if (!m_dmod.Discounts.isOpen())
        return;
    for (const fees::Discount& d : fees::readDiscounts(m_dmod.Discounts)) {
        auto* item = new QListWidgetItem(d.name, DiscountList);
        // Second-dog discounts are listed but disabled, not checkable and without UserRole data,
        // so DiscountListClick ignores them.
        if (d.secondDog) {
            // It applies by itself to the owner's dogs after the first.
            item->setText(d.name + QStringLiteral(" (by itself)"));
            item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
            continue;
        }
        item->setData(Qt::UserRole, d.name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A discount is ticked when the entry's current discounts name it, compared without regard
        // to case.
        const bool chosen = dog && m_account.entries[row].now.discounts.contains(d.name, Qt::CaseInsensitive);
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
}

void TFeesForm::showPayments()
{
    // Sorts a copy by date and then by record number, leaving m_account.payments in its own order.
    QList<fees::Payment> rows = m_account.payments;
    std::stable_sort(rows.begin(), rows.end(), [](const fees::Payment& x, const fees::Payment& y) {
        return std::pair(x.date, x.recNo) < std::pair(y.date, y.recNo);
    });
    PaymentsGrid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const fees::Payment& p = rows[row];
        setRow(PaymentsGrid, row,
               {fees::formatDate(p.date), fees::formatCents(p.amount), fees::methodCaption(p.method), p.checkNo,
                p.note, p.reason},
               {1});
        // The record number is kept in column 0 so that currentPayment can map a row back to its
        // record whatever the sort did.
        PaymentsGrid->item(row, 0)->setData(Qt::UserRole, p.recNo);
    }
    PaymentsGrid->resizeColumnsToContents();
    // Edit and Delete are enabled only when rows exist and no payment is being edited; the last
    // row, the latest by date, is then selected.
    const bool any = !rows.isEmpty() && !PaymentBox->isEnabled();
    EditBtn->setEnabled(any);
    DeleteBtn->setEnabled(any);
    if (any)
        PaymentsGrid->selectRow(int(rows.size()) - 1);
}

void TFeesForm::showTotals()
{
    const fees::OwnerAccount& a = m_account;
    DueLabel->setText(QStringLiteral("Fees due: %1").arg(money(a.due())));
    PaidLabel->setText(QStringLiteral("Paid: %1").arg(money(a.paid)));
    RefundedLabel->setText(QStringLiteral("Refunded: %1").arg(money(a.refunded)));
    // A positive balance is owed, a negative one is shown as a credit with its sign flipped (a
    // balance of -1250 cents shows money(1250)), and zero shows "Settled".
    const fees::Cents balance = a.balance();
    BalanceLabel->setText(balance > 0   ? QStringLiteral("Balance owed: %1").arg(money(balance))
                          : balance < 0 ? QStringLiteral("Credit: %1").arg(money(-balance))
                                        : QStringLiteral("Settled"));
    QPalette p = BalanceLabel->palette();
    p.setColor(QPalette::WindowText, balance > 0 ? owedColour() : settledColour());
    BalanceLabel->setPalette(p);
    // With no owner chosen, the balance is hidden.
    BalanceLabel->setVisible(!a.memberId.isEmpty());
    // The refund still open is the scratch refund less what was waived: 3000 cents with 1000
    // waived shows 2000; if the waived amount covers the refund, the note is hidden.
    const fees::Cents open = a.scratchRefund - a.waived;
    ScratchLabel->setText(open > 0 ? QStringLiteral("Scratched runs are still due. The schedule would give back %1 "
                                                    "for them: record it as a refund to give it.")
                                         .arg(money(open))
                                   : QString());
    ScratchLabel->setVisible(open > 0);
}

QString TFeesForm::currentDog() const
{
    // Returns an empty string when no row is current or the row lies outside the account's
    // entries.
    const int row = EntriesGrid->currentRow();
    return row >= 0 && row < m_account.entries.size() ? m_account.entries[row].memDogId : QString();
}

quint32 TFeesForm::currentPayment() const
{
    // Returns 0 when no row or item is current; the callers treat 0 as no payment.
    const int row = PaymentsGrid->currentRow();
    const QTableWidgetItem* item = row >= 0 ? PaymentsGrid->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}

// ---------------------------------------------------------------------------
// Handlers

void TFeesForm::OwnerComboChange()
{
    if (m_filling)
        return;
    // Any open edit is dropped before the account is replaced, which also resets m_adding and
    // m_editing.
    if (PaymentBox->isEnabled())
        CancelBtnClick();
    reload();
}

void TFeesForm::EntriesGridChange()
{
    showEntryChoices();
}

void TFeesForm::DiscountListClick(int row)
{
    const QString dog = currentDog();
    QListWidgetItem* item = DiscountList->item(row);
    // Nothing is written without a current dog, a valid item, or the discount name stored on the
    // item; this leaves out the disabled second-dog rows.
    if (dog.isEmpty() || !item || item->data(Qt::UserRole).toString().isEmpty())
        return;
    // The trial's EntDisc table is opened before the discount is set or cleared on it.
    m_dmod.OpenEntDisc(m_dmod.Trial().numberText());
    fees::setEntryDiscount(m_dmod.EntDisc, dog, item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    // The list stays as ticked (this runs inside its own signal): only the sums are shown again.
    m_account = fees::ownerAccount(m_dmod, m_account.memberId);
    // Blocked so that reselecting the dog does not fire EntriesGridChange, which would rebuild the
    // discount list while its own signal is still running.
    const QSignalBlocker block(EntriesGrid);
    showEntries();
    EntriesGrid->selectRow(int(std::distance(
        m_account.entries.cbegin(), std::find_if(m_account.entries.cbegin(), m_account.entries.cend(),
                                                 [&](const fees::EntryLine& e) { return e.memDogId == dog; }))));
    showTotals();
}

void TFeesForm::LateCheckClick()
{
    const QString dog = currentDog();
    if (dog.isEmpty())
        return;
    // A full reload follows, so the fees and totals are worked out again with the new late state.
    fees::setLate(m_dmod, dog, LateCheck->isChecked());
    reload();
}

void TFeesForm::setEditing(bool editing)
{
    // m_adding must be set before this call, since the box title is chosen from it.
    PaymentBox->setEnabled(editing);
    PaymentBox->setTitle(!editing ? QStringLiteral("Payment")
                         : m_adding ? QStringLiteral("New payment or refund")
                                    : QStringLiteral("Change the payment"));
    // While editing, Save is the default button, so Enter saves the payment.
    SaveBtn->setDefault(editing);
    const bool owner = !m_account.memberId.isEmpty();
    const bool any = PaymentsGrid->rowCount() > 0;
    AddBtn->setEnabled(!editing && owner);
    EditBtn->setEnabled(!editing && any);
    DeleteBtn->setEnabled(!editing && any);
    // The owner combo and the payments grid are locked while editing, so the account or row being
    // edited cannot change underneath it.
    OwnerCombo->setEnabled(!editing);
    PaymentsGrid->setEnabled(!editing);
    // Leaving edit mode clears every field and resets m_adding and m_editing, so the next Save
    // cannot reuse an old record number.
    if (!editing) {
        for (QLineEdit* e : {DateEdit, AmountEdit, CheckNoEdit, NoteEdit, ReasonEdit})
            e->clear();
        RefundCheck->setChecked(false);
        m_adding = false;
        m_editing = 0;
    }
}

void TFeesForm::AddBtnClick()
{
    if (m_account.memberId.isEmpty())
        return;
    m_adding = true;
    // An m_editing of 0 makes SaveBtnClick append a new record instead of replacing one.
    m_editing = 0;
    setEditing(true);
    // A new payment starts dated today, with the first method in the list.
    DateEdit->setText(fees::formatDate(QDate::currentDate()));
    MethodCombo->setCurrentIndex(0);
    AmountEdit->setFocus();
}

void TFeesForm::EditBtnClick()
{
    const quint32 rec = currentPayment();
    const auto p = std::find_if(m_account.payments.cbegin(), m_account.payments.cend(),
                                [rec](const fees::Payment& x) { return x.recNo == rec; });
    // Nothing happens when no row is selected or its record is no longer in the account.
    if (rec == 0 || p == m_account.payments.cend())
        return;
    m_adding = false;
    m_editing = rec;
    setEditing(true);
    DateEdit->setText(fees::formatDate(p->date));
    // The amount box always holds a positive number and RefundCheck carries the sign: a stored
    // -500 is shown as formatCents(500) with the refund box ticked.
    AmountEdit->setText(fees::formatCents(p->amount < 0 ? -p->amount : p->amount));
    RefundCheck->setChecked(p->amount < 0);
    // The method is matched by its caption, as the combo was filled from fees::paymentMethods.
    MethodCombo->setCurrentText(fees::methodCaption(p->method));
    CheckNoEdit->setText(p->checkNo);
    NoteEdit->setText(p->note);
    ReasonEdit->setText(p->reason);
    AmountEdit->setFocus();
}

void TFeesForm::DeleteBtnClick()
{
    const quint32 rec = currentPayment();
    const auto p = std::find_if(m_account.payments.cbegin(), m_account.payments.cend(),
                                [rec](const fees::Payment& x) { return x.recNo == rec; });
    if (rec == 0 || p == m_account.payments.cend())
        return;
    const QString what = p->amount < 0 ? QStringLiteral("refund") : QStringLiteral("payment");
    // Only an exact "Yes" answer deletes; any other answer, including closing the box, leaves the
    // record in place.
    const QString answer = Dialogs::current().message(
        QStringLiteral("Delete the %1 of %2 dated %3?").arg(what, money(p->amount < 0 ? -p->amount : p->amount),
                                                             fees::formatDate(p->date)),
        MessageIcon::Question, {QStringLiteral("Yes"), QStringLiteral("No")}, kTitle);
    if (answer != QStringLiteral("Yes"))
        return;
    // The record is removed by its record number, and the account is then read again.
    fees::deletePayment(m_dmod.Payments, rec);
    reload();
}

bool TFeesForm::SaveBtnClick()
{
    // Returns false when no payment is open for editing.
    if (!PaymentBox->isEnabled())
        return false;
    const fees::PaymentInput input{DateEdit->text(),      AmountEdit->text(), RefundCheck->isChecked(),
                                   MethodCombo->currentText(), CheckNoEdit->text(), NoteEdit->text(),
                                   ReasonEdit->text()};
    // checkPayment yields either a Payment ready to store or a message; on a message the warning
    // is shown and the box stays open for correction.
    const std::variant<fees::Payment, QString> checked = fees::checkPayment(input, m_account.memberId, m_account.owner);
    if (const QString* message = std::get_if<QString>(&checked)) {
        Dialogs::current().warning(*message, kTitle);
        return false;
    }
    // The trial's Payments table is opened before writing to it.
    m_dmod.OpenPayments(m_dmod.Trial().numberText());
    // A non-zero m_editing replaces that record; otherwise the payment is appended.
    if (m_editing != 0)
        fees::replacePayment(m_dmod.Payments, m_editing, std::get<fees::Payment>(checked));
    else
        fees::appendPayment(m_dmod.Payments, std::get<fees::Payment>(checked));
    // Edit mode must be left before reload, because reload and showPayments enable Add, Edit and
    // Delete only while the payment box is disabled.
    setEditing(false);
    reload();
    return true;
}

void TFeesForm::CancelBtnClick()
{
    setEditing(false);
    // showPayments selects the latest row again after the edit is dropped.
    showPayments();
}

void TFeesForm::done(int result)
{
    // Esc while a payment is typed drops the typing, not the window.
    if (result == QDialog::Rejected && PaymentBox->isEnabled()) {
        CancelBtnClick();
        return;
    }
    // Any other result closes the dialog as usual.
    QDialog::done(result);
}

namespace entries {

void FeesAndPaymentsMenuClick(TDmod& dmod, QWidget* parent, const QString& memberId)
{
    // Does nothing unless a trial is open and its entries are ready.
    if (!dmod.Trial().isOpen() || !data::entriesReady(dmod.TzDbf1))
        return;
    // The form lives on the stack and runs modally, so it is destroyed when exec returns.
    TFeesForm form(dmod, memberId, parent);
    form.exec();
}

} // namespace entries
