/*
 * A dialog for the open trial's fee schedule and discount categories. The constructor builds the
 * widgets, opens the schedule, discount and entry-discount tables, and fills the window from them.
 * The schedule fields are edited in place and written with Save Schedule through checkSchedule and
 * writeSchedule. m_shown holds the texts last shown, so closing can ask to save changes.
 * Categories are listed read-only in a grid whose first cell carries the record number. Add and
 * Edit enable the Category box, with m_editing holding the record being changed (0 for a new one).
 * done() turns Esc into cancelling the category being typed.
 */
#include "entries/feesetupform.h"

#include "data/dmod.h"
#include "entries/feeaccount.h"
#include "entries/feeinput.h"
#include "platform/system/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "platform/xbase/table.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Used as the window title and as the caption of every message this form shows.
const QString kTitle = QStringLiteral("Entry Fees Set-up");

QStringList texts(const fees::ScheduleInput& in)
{
    // The same field order is used for m_shown and for the current text, so the two lists compare
    // field by field.
    return {in.firstRun, in.moreRun, in.feoRun, in.dosRun, in.lateFee, in.lateDate, in.runLimit};
}

} // namespace

TEntryFeesForm::TEntryFeesForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("TEntryFeesForm"));
    setWindowTitle(kTitle);
    buildWindow();
    // Set before reading, so that if reading fails the empty fields count as unchanged and closing
    // does not ask to save.
    m_shown = texts({});   // what a schedule that cannot be read shows
    runGuarded([this] {
        const QString trial = m_dmod.Trial().numberText();
        m_dmod.OpenFeeSched(trial);
        m_dmod.OpenDiscounts(trial);
        m_dmod.OpenEntDisc(trial);
        showSchedule();
        showDiscounts();
    });
    // Called after the grid is filled, so Edit and Delete are enabled only when there are rows.
    setDiscountEditing(false);
    keepWindowPosition(this);
}

TEntryFeesForm::~TEntryFeesForm() = default;

void TEntryFeesForm::buildWindow()
{
    auto* layout = new QVBoxLayout(this);

    auto* schedBox = new QGroupBox(QStringLiteral("Fee schedule (dollars and cents)"), this);
    auto* sched = new QGridLayout(schedBox);
    // Each field gets a label buddied to its edit, so the label's & shortcut moves focus there.
    // The label goes in `col` and the edit in `col + 1`, which gives two label-and-field column
    // pairs.
    const auto edit = [&](QLineEdit*& e, const QString& name, const QString& caption, int row, int col,
                          const QString& hint) {
        e = new QLineEdit(schedBox);
        e->setObjectName(name);
        e->setPlaceholderText(hint);
        e->setMaximumWidth(110);
        auto* l = new QLabel(caption, schedBox);
        l->setBuddy(e);
        sched->addWidget(l, row, col);
        sched->addWidget(e, row, col + 1);
    };
    edit(FirstRunEdit, QStringLiteral("FirstRunEdit"), QStringLiteral("&First run of a day"), 0, 0, "0.00");
    edit(MoreRunEdit, QStringLiteral("MoreRunEdit"), QStringLiteral("Each further run t&hat day"), 1, 0, "0.00");
    edit(FeoRunEdit, QStringLiteral("FeoRunEdit"), QStringLiteral("FEO r&un"), 2, 0, "0.00");
    edit(DosRunEdit, QStringLiteral("DosRunEdit"), QStringLiteral("Da&y-of-show run"), 3, 0, "0.00");
    edit(LateFeeEdit, QStringLiteral("LateFeeEdit"), QStringLiteral("&Late fee (once per entry)"), 0, 2, "0.00");
    edit(LateDateEdit, QStringLiteral("LateDateEdit"), QStringLiteral("Late fee &after (entries close)"), 1, 2,
         "MM/DD/YYYY");
    edit(RunLimitEdit, QStringLiteral("RunLimitEdit"), QStringLiteral("Run l&imit per day"), 2, 2, "no limit");
    SaveScheduleBtn = new QPushButton(QStringLiteral("&Save Schedule"), schedBox);
    SaveScheduleBtn->setObjectName(QStringLiteral("SaveScheduleBtn"));
    // Not auto-default, so Enter in a field does not press a button merely because it had focus.
    // DiscSaveBtn alone is made default, while a category is typed.
    SaveScheduleBtn->setAutoDefault(false);
    sched->addWidget(SaveScheduleBtn, 3, 3);
    auto* note = new QLabel(QStringLiteral("After the late-fee date the runs entered are kept: a run scratched "
                                           "later is still due until a refund is recorded. Leave the run limit "
                                           "blank for no limit."),
                            schedBox);
    note->setWordWrap(true);
    sched->addWidget(note, 4, 0, 1, 4);
    layout->addWidget(schedBox);

    auto* discBox = new QGroupBox(QStringLiteral("Discount categories"), this);
    auto* disc = new QVBoxLayout(discBox);
    // Five columns, matching the five cells showDiscounts writes per row.
    DiscountsGrid = new QTableWidget(0, 5, discBox);
    DiscountsGrid->setObjectName(QStringLiteral("DiscountsGrid"));
    DiscountsGrid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Amount"),
                                              QStringLiteral("Percent"), QStringLiteral("Applies"),
                                              QStringLiteral("Second dog of the owner")});
    DiscountsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DiscountsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is for display and choosing only. Changes go through the Category box.
    DiscountsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DiscountsGrid->verticalHeader()->setVisible(false);
    DiscountsGrid->horizontalHeader()->setStretchLastSection(true);
    disc->addWidget(DiscountsGrid, 1);
    auto* buttons = new QHBoxLayout;
    AddDiscBtn = new QPushButton(QStringLiteral("A&dd"), discBox);
    AddDiscBtn->setObjectName(QStringLiteral("AddDiscBtn"));
    EditDiscBtn = new QPushButton(QStringLiteral("&Edit"), discBox);
    EditDiscBtn->setObjectName(QStringLiteral("EditDiscBtn"));
    DeleteDiscBtn = new QPushButton(QStringLiteral("Dele&te"), discBox);
    DeleteDiscBtn->setObjectName(QStringLiteral("DeleteDiscBtn"));
    for (QPushButton* b : {AddDiscBtn, EditDiscBtn, DeleteDiscBtn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    disc->addLayout(buttons);

    DiscountBox = new QGroupBox(QStringLiteral("Category"), discBox);
    DiscountBox->setObjectName(QStringLiteral("DiscountBox"));
    auto* form = new QGridLayout(DiscountBox);
    DiscNameEdit = new QLineEdit(DiscountBox);
    DiscNameEdit->setObjectName(QStringLiteral("DiscNameEdit"));
    DiscNameEdit->setMaxLength(30);
    DiscAmountEdit = new QLineEdit(DiscountBox);
    DiscAmountEdit->setObjectName(QStringLiteral("DiscAmountEdit"));
    DiscAmountEdit->setPlaceholderText(QStringLiteral("0.00"));
    DiscPercentEdit = new QLineEdit(DiscountBox);
    DiscPercentEdit->setObjectName(QStringLiteral("DiscPercentEdit"));
    DiscPercentEdit->setPlaceholderText(QStringLiteral("0-100"));
    PerRunCheck = new QCheckBox(QStringLiteral("Once per &run (else once per entry)"), DiscountBox);
    PerRunCheck->setObjectName(QStringLiteral("PerRunCheck"));
    SecondDogCheck = new QCheckBox(QStringLiteral("Applies by itself to the owner's second and further do&gs"),
                                   DiscountBox);
    SecondDogCheck->setObjectName(QStringLiteral("SecondDogCheck"));
    const auto field = [&](const QString& caption, QWidget* w, int row, int col) {
        auto* l = new QLabel(caption, DiscountBox);
        l->setBuddy(w);
        form->addWidget(l, row, col);
        form->addWidget(w, row, col + 1);
    };
    field(QStringLiteral("&Name"), DiscNameEdit, 0, 0);
    field(QStringLiteral("A&mount"), DiscAmountEdit, 0, 2);
    field(QStringLiteral("or &Percent"), DiscPercentEdit, 0, 4);
    form->addWidget(PerRunCheck, 1, 0, 1, 3);
    form->addWidget(SecondDogCheck, 2, 0, 1, 4);
    DiscSaveBtn = new QPushButton(QStringLiteral("Sa&ve Category"), DiscountBox);
    DiscSaveBtn->setObjectName(QStringLiteral("DiscSaveBtn"));
    DiscCancelBtn = new QPushButton(QStringLiteral("&Cancel"), DiscountBox);
    DiscCancelBtn->setObjectName(QStringLiteral("DiscCancelBtn"));
    DiscCancelBtn->setAutoDefault(false);
    form->addWidget(DiscSaveBtn, 1, 4);
    form->addWidget(DiscCancelBtn, 1, 5);
    disc->addWidget(DiscountBox);
    layout->addWidget(discBox, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    CloseBtn = new QPushButton(QStringLiteral("Cl&ose"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setAutoDefault(false);
    bottom->addWidget(CloseBtn);
    layout->addLayout(bottom);

    connect(SaveScheduleBtn, &QPushButton::clicked, this, guarded([this] { SaveScheduleClick(); }));
    connect(AddDiscBtn, &QPushButton::clicked, this, guarded([this] { AddDiscountClick(); }));
    connect(EditDiscBtn, &QPushButton::clicked, this, guarded([this] { EditDiscountClick(); }));
    // A double-click on any cell edits the selected category, the same as the Edit button.
    connect(DiscountsGrid, &QTableWidget::cellDoubleClicked, this, guarded([this] { EditDiscountClick(); }));
    connect(DeleteDiscBtn, &QPushButton::clicked, this, guarded([this] { DeleteDiscountClick(); }));
    connect(DiscSaveBtn, &QPushButton::clicked, this, guarded([this] { SaveDiscountClick(); }));
    connect(DiscCancelBtn, &QPushButton::clicked, this, guarded([this] { CancelDiscountClick(); }));
    // Close goes through done(), which asks about unsaved schedule changes.
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 560);
}

// ---------------------------------------------------------------------------
// Showing

void TEntryFeesForm::showSchedule()
{
    // What is shown is the formatted form of the stored values. A typed "25" is saved and comes
    // back as "25.00".
    const fees::ScheduleInput in = fees::scheduleText(fees::readSchedule(m_dmod.FeeSched),
                                                      fees::readRunLimit(m_dmod.FeeSched));
    FirstRunEdit->setText(in.firstRun);
    MoreRunEdit->setText(in.moreRun);
    FeoRunEdit->setText(in.feoRun);
    DosRunEdit->setText(in.dosRun);
    LateFeeEdit->setText(in.lateFee);
    LateDateEdit->setText(in.lateDate);
    RunLimitEdit->setText(in.runLimit);
    // Reset after showing, so a freshly shown schedule counts as unchanged.
    m_shown = texts(in);
}

bool TEntryFeesForm::scheduleModified() const
{
    // Compares raw text, so retyping "25.00" as "25" counts as a change even though the value is
    // the same.
    return texts({FirstRunEdit->text(), MoreRunEdit->text(), FeoRunEdit->text(), DosRunEdit->text(),
                  LateFeeEdit->text(), LateDateEdit->text(), RunLimitEdit->text()})
           != m_shown;
}

void TEntryFeesForm::showDiscounts()
{
    const QList<fees::DiscountRow> rows = fees::readDiscountRows(m_dmod.Discounts);
    DiscountsGrid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const fees::Discount& d = rows[row].discount;
        const QStringList cells{d.name,
                                d.percent == 0 ? fees::formatCents(d.amount) : QString(),
                                d.percent != 0 ? QStringLiteral("%1%").arg(d.percent) : QString(),
                                d.perRun ? QStringLiteral("per run") : QStringLiteral("per entry"),
                                d.secondDog ? QStringLiteral("yes") : QString()};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 1 || c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DiscountsGrid->setItem(row, c, item);
        }
        // The record number is stored in the first cell under Qt::UserRole, and currentDiscount
        // reads it back.
        DiscountsGrid->item(row, 0)->setData(Qt::UserRole, rows[row].recNo);
    }
    DiscountsGrid->resizeColumnsToContents();
    // Row 0 is selected only when there is no current row, so a refresh otherwise keeps the
    // selection.
    if (!rows.isEmpty() && DiscountsGrid->currentRow() < 0)
        DiscountsGrid->selectRow(0);
}

quint32 TEntryFeesForm::currentDiscount() const
{
    const int row = DiscountsGrid->currentRow();
    const QTableWidgetItem* item = row >= 0 ? DiscountsGrid->item(row, 0) : nullptr;
    // Returns 0 when no row is current. Callers treat 0 as "nothing chosen".
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}

void TEntryFeesForm::setDiscountEditing(bool editing)
{
    // While typing, the grid and list buttons are disabled so the selected category cannot change
    // under m_editing.
    DiscountBox->setEnabled(editing);
    DiscSaveBtn->setDefault(editing);
    const bool any = DiscountsGrid->rowCount() > 0;
    AddDiscBtn->setEnabled(!editing);
    EditDiscBtn->setEnabled(!editing && any);
    DeleteDiscBtn->setEnabled(!editing && any);
    DiscountsGrid->setEnabled(!editing);
    // Leaving edit mode clears every field and resets m_editing to 0. Entering it leaves m_editing
    // for the caller to set.
    if (!editing) {
        DiscountBox->setTitle(QStringLiteral("Category"));
        for (QLineEdit* e : {DiscNameEdit, DiscAmountEdit, DiscPercentEdit})
            e->clear();
        PerRunCheck->setChecked(false);
        SecondDogCheck->setChecked(false);
        m_editing = 0;
    }
}

// ---------------------------------------------------------------------------
// Handlers

bool TEntryFeesForm::SaveScheduleClick()
{
    const fees::ScheduleInput in{FirstRunEdit->text(), MoreRunEdit->text(), FeoRunEdit->text(), DosRunEdit->text(),
                                 LateFeeEdit->text(),  LateDateEdit->text(), RunLimitEdit->text()};
    const std::variant<fees::ScheduleRow, QString> checked = fees::checkSchedule(in);
    if (const QString* message = std::get_if<QString>(&checked)) {
        Dialogs::current().warning(*message, kTitle);
        // Returns false after the warning so done() can keep the window open.
        return false;
    }
    fees::writeSchedule(m_dmod.FeeSched, std::get<fees::ScheduleRow>(checked));
    showSchedule();
    // A late-fee date already past: the entries are closed from now on.
    fees::bookAtClosing(m_dmod);
    return true;
}

void TEntryFeesForm::AddDiscountClick()
{
    // Zero makes SaveDiscountClick append a new category instead of replacing one.
    m_editing = 0;
    setDiscountEditing(true);
    DiscountBox->setTitle(QStringLiteral("New category"));
    DiscNameEdit->setFocus();
}

void TEntryFeesForm::EditDiscountClick()
{
    const quint32 rec = currentDiscount();
    if (rec == 0)
        return;
    // The fields are filled from the stored row found by record number, not from the grid text.
    // When that record is no longer listed, nothing happens.
    for (const fees::DiscountRow& row : fees::readDiscountRows(m_dmod.Discounts)) {
        if (row.recNo != rec)
            continue;
        setDiscountEditing(true);
        m_editing = rec;
        DiscountBox->setTitle(QStringLiteral("Change the category"));
        const fees::Discount& d = row.discount;
        DiscNameEdit->setText(d.name);
        DiscAmountEdit->setText(d.percent == 0 ? fees::formatCents(d.amount) : QString());
        DiscPercentEdit->setText(d.percent != 0 ? QString::number(d.percent) : QString());
        PerRunCheck->setChecked(d.perRun);
        SecondDogCheck->setChecked(d.secondDog);
        DiscNameEdit->setFocus();
        return;
    }
}

void TEntryFeesForm::DeleteDiscountClick()
{
    const quint32 rec = currentDiscount();
    if (rec == 0)
        return;
    // The name comes from the grid cell, and the count of entry rows using it goes into the
    // question. For example, 3 uses give "3 entries have it; it comes off them too."
    const QString name = DiscountsGrid->item(DiscountsGrid->currentRow(), 0)->text();
    const int uses = fees::discountUses(m_dmod.EntDisc, name);
    QString text = QStringLiteral("Delete the discount \"%1\"?").arg(name);
    if (uses > 0)
        text += QStringLiteral(";%1 %2 it; it comes off %3 too.")
                    .arg(uses)
                    .arg(uses == 1 ? QStringLiteral("entry has") : QStringLiteral("entries have"),
                         uses == 1 ? QStringLiteral("that entry") : QStringLiteral("them"));
    // Any answer but Yes, including closing the message, leaves the category alone.
    if (Dialogs::current().message(text, MessageIcon::Question, {QStringLiteral("Yes"), QStringLiteral("No")}, kTitle)
        != QStringLiteral("Yes"))
        return;
    fees::deleteDiscount(m_dmod.Discounts, m_dmod.EntDisc, rec);
    showDiscounts();
    setDiscountEditing(false);
}

bool TEntryFeesForm::SaveDiscountClick()
{
    // Does nothing unless a category is being typed.
    if (!DiscountBox->isEnabled())
        return false;
    QStringList others;
    // The category being edited is left out of `others`, so keeping its own name is not a
    // duplicate.
    for (const fees::DiscountRow& row : fees::readDiscountRows(m_dmod.Discounts)) {
        if (row.recNo != m_editing)
            others << row.discount.name;
    }
    const fees::DiscountInput in{DiscNameEdit->text(), DiscAmountEdit->text(), DiscPercentEdit->text(),
                                 PerRunCheck->isChecked(), SecondDogCheck->isChecked()};
    const std::variant<fees::Discount, QString> checked = fees::checkDiscount(in, others);
    if (const QString* message = std::get_if<QString>(&checked)) {
        Dialogs::current().warning(*message, kTitle);
        return false;
    }
    // m_editing chooses between replacing the stored row and appending a new one.
    if (m_editing != 0)
        fees::replaceDiscount(m_dmod.Discounts, m_dmod.EntDisc, m_editing, std::get<fees::Discount>(checked));
    else
        fees::appendDiscount(m_dmod.Discounts, std::get<fees::Discount>(checked));
    setDiscountEditing(false);
    showDiscounts();
    // Run after the grid is refilled, so Edit and Delete enabling follows the new row count, for
    // example after the first category is added.
    setDiscountEditing(false);
    return true;
}

void TEntryFeesForm::CancelDiscountClick()
{
    setDiscountEditing(false);
}

void TEntryFeesForm::done(int result)
{
    // Esc while a category is typed drops the typing, not the window.
    if (result == QDialog::Rejected && DiscountBox->isEnabled()) {
        CancelDiscountClick();
        return;
    }
    if (scheduleModified()) {
        const QString answer = Dialogs::current().message(
            QStringLiteral("Save the changes to the fee schedule?"), MessageIcon::Question,
            {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}, kTitle);
        // Cancel, or an empty answer from dismissing the message, keeps the window open.
        if (answer == QStringLiteral("Cancel") || answer.isEmpty())
            return;
        // An invalid schedule makes SaveScheduleClick return false after its warning. The throw
        // makes runGuarded fail, so the window stays open for correction. Answering No closes
        // without saving.
        if (answer == QStringLiteral("Yes") && !runGuarded([this] {
                if (!SaveScheduleClick())
                    throw SilentAbort();
            }))
            return;
    }
    QDialog::done(result);
}

namespace entries {

void EntryFeesSetUpMenuClick(TDmod& dmod, QWidget* parent)
{
    // Does nothing when no trial is open. Otherwise the form runs modally and is destroyed on
    // return.
    if (!dmod.Trial().isOpen())
        return;
    TEntryFeesForm form(dmod, parent);
    form.exec();
}

} // namespace entries
