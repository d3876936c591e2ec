/*
 * Lets the user set, per label stock, how far printing must move right and down, and print a
 * calibration page to check it. Offsets are kept in tenths of a millimetre. The constructor reads
 * every stock's stored offset from GenDefs into both m_stored and m_edited. The spin boxes show
 * millimetres for the stock chosen in the combo box, and keepShown writes edits into m_edited.
 * Save writes every stock and makes m_stored equal m_edited. Every way of closing goes through
 * reject, which offers to save while the two maps differ.
 */
#include "print/labeloffsetform.h"

#include "platform/printing/labeljob.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "print/labellayouts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace print {

namespace {

QDoubleSpinBox* millimetres(const QString& name, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    // The range is kMaxLabelOffset tenths either way; one decimal and a 0.1 step match the tenth
    // resolution.
    box->setRange(-kMaxLabelOffset / 10.0, kMaxLabelOffset / 10.0);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

int tenths(double mm)
{
    // Rounds to whole tenths, e.g. 1.5 mm becomes 15.
    return int(std::lround(mm * 10));
}

} // namespace

QString TLabelOffsetForm::hintText()
{
    return QStringLiteral(
        "Print the calibration page at actual size (no \"fit to page\"), lay it on a sheet of labels and hold "
        "both against the light. Measure how far the printed outlines sit from the labels: type how far the "
        "printing must move right and down (negative: left and up), save, and print the page again to check.\n"
        "Outlines that fit at the top of the sheet but drift towards the bottom mean the printer scales the "
        "page; no offset cures that: turn the scaling off in the printer's settings.");
}

TLabelOffsetForm::TLabelOffsetForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LabelOffsetForm"));
    setWindowTitle(QStringLiteral("Label Printer Calibration"));
    const GenDefs gendefs;
    for (int stock : offsetStocks())
        m_stored[stock] = m_edited[stock] = readLabelOffset(gendefs, stock);

    auto* box = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_stock = new QComboBox(this);
    m_stock->setObjectName(QStringLiteral("StockBox"));
    for (int stock : offsetStocks())
        m_stock->addItem(QStringLiteral("Avery %1").arg(stock), stock);
    m_right = millimetres(QStringLiteral("RightBox"), this);
    m_down = millimetres(QStringLiteral("DownBox"), this);
    form->addRow(QStringLiteral("Label stock"), m_stock);
    form->addRow(QStringLiteral("Move right (mm)"), m_right);
    form->addRow(QStringLiteral("Move down (mm)"), m_down);
    box->addLayout(form);
    auto* hint = new QLabel(hintText(), this);
    hint->setObjectName(QStringLiteral("HintLabel"));
    hint->setWordWrap(true);
    box->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("Print Calibration Page"), this);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("SaveButton"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_close);
    box->addLayout(buttons);

    connect(m_stock, &QComboBox::currentIndexChanged, this, [this] { showStock(); });
    connect(m_right, &QDoubleSpinBox::valueChanged, this, [this] { keepShown(); });
    connect(m_down, &QDoubleSpinBox::valueChanged, this, [this] { keepShown(); });
    connect(m_print, &QPushButton::clicked, this, guarded([this] { PrintCalibrationClick(); }));
    connect(m_save, &QPushButton::clicked, this, guarded([this] { SaveClick(); }));
    connect(m_close, &QPushButton::clicked, this, guarded([this] { CloseClick(); }));
    // Connected first, so this initial fill goes through the m_showing guard like every later
    // stock change.
    showStock();
    setMinimumWidth(460);
    keepWindowPosition(this);
}

int TLabelOffsetForm::stockNumber() const
{
    return m_stock->currentData().toInt();
}

LabelOffset TLabelOffsetForm::shownOffset() const
{
    return {tenths(m_right->value()), tenths(m_down->value())};
}

bool TLabelOffsetForm::changed() const
{
    return m_edited != m_stored;
}

void TLabelOffsetForm::showStock()
{
    // Setting m_right fires keepShown while m_down still shows the previous stock; without this
    // flag, that would store a mixed offset under the new stock.
    m_showing = true;
    const LabelOffset offset = m_edited.value(stockNumber());
    m_right->setValue(offset.right / 10.0);
    m_down->setValue(offset.down / 10.0);
    m_showing = false;
}

void TLabelOffsetForm::keepShown()
{
    if (!m_showing)
        m_edited[stockNumber()] = shownOffset();
}

void TLabelOffsetForm::PrintCalibrationClick()
{
    const int number = stockNumber();
    // Uses the offset on screen, not the saved one, so a value can be tested before saving.
    const LabelOffset offset = shownOffset();
    LabelStock stock = plainLabelStock(number);
    // The offset is added to the stock's left and top, so every position, outline included, moves
    // with it.
    stock.left += offset.right;
    stock.top += offset.down;
    LabelLayout layout = calibrationLayout(stock, number, offset);
    LabelJob job;
    job.title = windowTitle();
    // No record source; calibrationRun supplies the copies and the numbering.
    printLabelSheets(applicationPrinter(), layout, nullptr, calibrationRun(stock), job, PrintServices::fromDialogs(this));
}

void TLabelOffsetForm::SaveClick()
{
    GenDefs gendefs;
    // Writes every stock, not just the one shown.
    for (int stock : offsetStocks())
        writeLabelOffset(gendefs, stock, m_edited.value(stock));
    m_stored = m_edited;
}

bool TLabelOffsetForm::mayClose()
{
    if (!changed())
        return true;
    const QString answer = Dialogs::current().message(QStringLiteral("The offsets have been changed. Save them?"),
                                                      MessageIcon::Question,
                                                      {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")});
    // Yes saves and closes, No closes without saving, and Cancel or any other answer keeps the
    // window open.
    if (answer == QLatin1String("Yes"))
        SaveClick();
    return answer == QLatin1String("Yes") || answer == QLatin1String("No");
}

void TLabelOffsetForm::CloseClick()
{
    reject();
}

// Close, Esc and the title bar all come here.
void TLabelOffsetForm::reject()
{
    // close starts true, so the dialog still closes if the guarded call never assigns it.
    bool close = true;
    runGuarded([&] { close = mayClose(); });
    if (close)
        QDialog::reject();
}

} // namespace print
