/*
 * Dialogs for printing label sheets: armband, check-in envelope, exhibitor address, return address
 * and judge labels. LabelWindow makes each window modal, gives it one Abort Printing button and
 * provides printSheets, which hands a layout, a row source and the run settings to
 * printLabelSheets on the application printer. Most forms fill or position a table first and use a
 * LabelPrintPanel to show the record count, the sheets needed and the starting label. A
 * beforePrint callback per label lets a form skip rows (judges not ticked, owners already printed)
 * or set per-label data. Return address labels have no source and print a typed number of copies.
 */
#include "print/labelforms.h"

#include "data/dmod.h"
#include "platform/printing/labelwidgets.h"
#include "platform/printing/tablesources.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"
#include "print/classlistwidget.h"
#include "print/labellayouts.h"
#include "print/labelstocks.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace print {

namespace {

// Word-wrapped caption; the object name is set only when one is given.
QLabel* text(const QString& caption, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(caption, parent);
    l->setWordWrap(true);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Two spaces before the word, e.g. 42 gives '42  Records'.
QString recordsText(int n)
{
    return QString::number(n) + QStringLiteral("  Records");
}

} // namespace

// ---------------------------------------------------------------------------
// Shared

LabelWindow::LabelWindow(QWidget* parent) : QDialog(parent)
{
    setModal(true);
}

// Made on first use and kept, so every caller gets the same button, which the panel or form places
// in its own row; a click goes to AbortClick.
QPushButton* LabelWindow::abortButton()
{
    if (!m_abort) {
        m_abort = button(QStringLiteral("Abort Printing"), QStringLiteral("AbortButton"), this);
        connect(m_abort, &QPushButton::clicked, this, [this] { AbortClick(); });
    }
    return m_abort;
}

LabelJobResult LabelWindow::printSheets(LabelLayout& layout, LabelSource* source, LabelRun run, bool askPrinter)
{
    // Cleared at the start of every print so an abort from an earlier run cannot stop this one;
    // the job polls the lambda below.
    m_aborted = false;
    LabelJob job;
    job.title = windowTitle();
    job.askPrinter = askPrinter;
    job.aborted = [this] { return m_aborted; };
    return printLabelSheets(applicationPrinter(), layout, source, run, job, PrintServices::fromDialogs(this));
}

// The abort button is passed in, so it stays the owning window's; the start buttons begin on 5160
// stock, and a form offering another size resets them with setStock.
LabelPrintPanel::LabelPrintPanel(const QString& startCaption, const QString& printCaption, QPushButton* abort,
                                 QWidget* parent)
    : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_records = text({}, this, QStringLiteral("RecordsLabel"));
    box->addWidget(m_records);
    box->addWidget(text(QStringLiteral("Insert the labels in your printer "), this));
    m_count = new LabelCountPanel(this);
    box->addWidget(m_count);
    box->addWidget(text(startCaption, this));
    m_start = new StartPositionButtons(plainLabelStock(5160), this);
    box->addWidget(m_start);
    auto* buttons = new QHBoxLayout;
    m_print = button(printCaption, QStringLiteral("PrintButton"), this);
    buttons->addWidget(m_print);
    buttons->addStretch();
    buttons->addWidget(abort);
    box->addLayout(buttons);
}

// ---------------------------------------------------------------------------
// Armband labels

TArmbandLabForm::TArmbandLabForm(TDmod& dmod, QWidget* parent) : LabelWindow(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("ArmbandLabForm"));
    setWindowTitle(QStringLiteral("Armband Labels"));
    auto* box = new QVBoxLayout(this);
    box->setSizeConstraint(QLayout::SetMinimumSize);   // never squeeze the start buttons
    box->addWidget(text(QStringLiteral("This will print Armband labels for all entries in your show."), this));
    box->addWidget(text(QStringLiteral("If a dog is entered for more than one day, a separate label will be printed "
                                       "per day.  Labels will be printed in alphabetical order by owner."),
                        this));
    box->addWidget(text(QStringLiteral("The same information will be printed for both sizes."), this));
    auto* sample = new QGroupBox(this);
    auto* sampleBox = new QVBoxLayout(sample);
    sampleBox->addWidget(text(QStringLiteral("Call Name"), sample));
    auto* armband = text(QStringLiteral("ARMBAND #"), sample);
    armband->setAlignment(Qt::AlignCenter);
    QFont big = armband->font();
    // Double-size bold, showing the armband number as the large line of the label.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    armband->setFont(big);
    sampleBox->addWidget(armband);
    auto* owner = text(QStringLiteral("Owner's Name/Handler"), sample);
    owner->setAlignment(Qt::AlignRight);
    sampleBox->addWidget(owner);
    box->addWidget(sample);

    m_choice = new QGroupBox(QStringLiteral("Select Your Label Size"), this);
    m_choice->setObjectName(QStringLiteral("LabelSize"));
    auto* choiceBox = new QVBoxLayout(m_choice);
    m_5160 = new QRadioButton(QStringLiteral("Address Labels ( 30 Labels Per page)"), m_choice);
    m_5160->setObjectName(QStringLiteral("Size5160"));
    m_5163 = new QRadioButton(QStringLiteral("Shipping labels ( 10 Labels Per page)"), m_choice);
    m_5163->setObjectName(QStringLiteral("Size5163"));
    m_5160->setChecked(true);
    choiceBox->addWidget(m_5160);
    choiceBox->addWidget(m_5163);
    box->addWidget(m_choice);
    m_selected = text({}, this, QStringLiteral("SelectedStock"));
    box->addWidget(m_selected);
    // Connected only to m_5160: the two radios are exclusive in one group, so any change of size
    // toggles m_5160 and this one connection catches both directions.
    const auto showChoice = [this] {
        m_selected->setText(QStringLiteral("Avery Labels #  %1 or similiar selected").arg(stockNumber()));
    };
    connect(m_5160, &QRadioButton::toggled, this, showChoice);
    // Called once so the caption shows the default 5160 choice.
    showChoice();
    m_begin = button(QStringLiteral("&Begin"), QStringLiteral("BeginButton"), this);
    box->addWidget(m_begin);
    connect(m_begin, &QPushButton::clicked, this, guarded([this] { BeginClick(); }));

    // The panel stays hidden until Begin has filled the work table and fixed the stock.
    m_panel = new LabelPrintPanel(QStringLiteral("Select Label to start printing with"), QStringLiteral("Print "),
                                  abortButton(), this);
    box->addWidget(m_panel);
    m_panel->hide();
    connect(m_panel->printButton(), &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    keepWindowPosition(this);
}

// 5160 unless the shipping size is checked.
int TArmbandLabForm::stockNumber() const
{
    return m_5163->isChecked() ? 5163 : 5160;
}

// Any number other than 5163 maps to the 5160 button.
QRadioButton* TArmbandLabForm::sizeButton(int stock) const
{
    return stock == 5163 ? m_5163 : m_5160;
}

// Builds the armband rows in an emptied FullArm2 work table, then swaps the size choice for the
// print panel. The choice is hidden so the stock cannot change after the record count, sheet count
// and start buttons have been set up for it.
void TArmbandLabForm::BeginClick()
{
    WaitCursor wait;
    m_dmod.OpenEmptyWorkTable(m_work, data::TableId::FullArm2);
    m_rows = fillArmbandLabels(m_dmod.TzDbf1, m_work);
    const LabelStock stock = plainLabelStock(stockNumber());
    m_choice->hide();
    m_begin->hide();
    m_panel->recordsLabel()->setText(recordsText(m_rows));
    // E.g. 65 rows on a 30-per-sheet stock hands {65, 30} to the count panel.
    m_panel->countPanel()->setCount({m_rows, stock.perSheet()});
    m_panel->startButtons()->setStock(stock);
    m_panel->show();
    // The start buttons need more room than the choice they replace; the wrapped texts
    // make the height depend on the width, which the layout alone does not follow.
    layout()->activate();
    resize(width(), qMax(height(), layout()->totalHeightForWidth(width())));
    m_panel->printButton()->setFocus();
}

// The work table is rewound before it becomes the source. A cancelled job leaves the rows and the
// window open for another try; any other outcome empties the work table and closes the window.
void TArmbandLabForm::PrintClick()
{
    LabelLayout layout = armbandLabelLayout(labelStock(stockNumber()));
    m_work.first();
    TableLabelSource source(m_work);
    LabelRun run;
    run.startRow = m_panel->startButtons()->row();
    run.startColumn = m_panel->startButtons()->column();
    if (printSheets(layout, &source, run).outcome == JobOutcome::Cancelled)
        return;
    m_work.zap();
    accept();
}

// ---------------------------------------------------------------------------
// Check-in envelope labels

TCheckinLabForm::TCheckinLabForm(TDmod& dmod, QWidget* parent) : LabelWindow(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("CheckinLabForm"));
    setWindowTitle(QStringLiteral("Check-In Envelope Labels"));
    auto* box = new QVBoxLayout(this);
    box->setSizeConstraint(QLayout::SetMinimumSize);   // never squeeze the start buttons
    box->addWidget(text(QStringLiteral("Your Database contains "), this));
    m_panel = new LabelPrintPanel(QStringLiteral("Select the Label to start printing with"), QStringLiteral("Print "),
                                  abortButton(), this);
    box->addWidget(m_panel);
    connect(m_panel->printButton(), &QPushButton::clicked, this, guarded([this] { PrintClick(); }));

    WaitCursor wait;
    m_dmod.OpenEmptyWorkTable(m_work, data::TableId::VCheck);
    m_rows = fillCheckinLabels(m_dmod.TzDbf1, m_work);
    m_panel->recordsLabel()->setText(recordsText(m_rows));
    m_panel->countPanel()->setCount({m_rows, plainLabelStock(5160).perSheet()});
    keepWindowPosition(this);
}

void TCheckinLabForm::PrintClick()
{
    // Check-in labels always use 5160 stock.
    LabelLayout layout = checkinLabelLayout(labelStock(5160));
    m_work.first();
    TableLabelSource source(m_work);
    LabelRun run;
    run.startRow = m_panel->startButtons()->row();
    run.startColumn = m_panel->startButtons()->column();
    // Before each label the layout gets the check-in dogs of the current work row; afterPrint
    // clears them again.
    run.beforePrint = [this](LabelLayout& l) {
        setCheckinDogs(l, checkinDogs(m_work));
        return BeforePrint::Print;
    };
    run.afterPrint = [](LabelLayout& l) { setCheckinDogs(l, {}); };
    if (printSheets(layout, &source, run).outcome == JobOutcome::Cancelled)
        return;
    // Whether it prints or not past this point, the entries table is left on its first record
    // before the window closes.
    m_dmod.TzDbf1.first();
    accept();
}

// ---------------------------------------------------------------------------
// Exhibitor address labels

TMainLabelsForm::TMainLabelsForm(TDmod& dmod, QWidget* parent) : LabelWindow(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("MainLabelsForm"));
    setWindowTitle(QStringLiteral("Exhibitor Address Labels"));
    auto* box = new QVBoxLayout(this);
    box->setSizeConstraint(QLayout::SetMinimumSize);   // never squeeze the start buttons
    m_panel = new LabelPrintPanel(QStringLiteral("Select the Label to start printing with"), QStringLiteral("&Print "),
                                  abortButton(), this);
    m_panel->countPanel()->setNeedPrefix(QStringLiteral("You will need  "));
    box->addWidget(m_panel);
    connect(m_panel->printButton(), &QPushButton::clicked, this, guarded([this] { PrintClick(); }));

    WaitCursor wait;
    m_owners = countUniqueOwners(m_dmod.TzDbf1);
    m_panel->recordsLabel()->setText(QStringLiteral("Your Database contains  ") + QString::number(m_owners)
                       + QStringLiteral("  unique Records"));
    m_panel->countPanel()->setCount({m_owners, plainLabelStock(5160).perSheet()});
    keepWindowPosition(this);
}

// The entries table itself is the source, in NAME index order. For each record beforePrint asks
// owners.take whether to print, so only the records it accepts become labels. The table is rewound
// after the job whether or not it was cancelled, but only a job that was not cancelled closes the
// window.
void TMainLabelsForm::PrintClick()
{
    LabelLayout layout = exhibitorLabelLayout(labelStock(5160));
    xbase::Table& entries = m_dmod.TzDbf1;
    entries.setCurrentTag(QStringLiteral("NAME"));
    entries.first();
    TableLabelSource source(entries);
    UniqueOwners owners;
    LabelRun run;
    run.startRow = m_panel->startButtons()->row();
    run.startColumn = m_panel->startButtons()->column();
    // owners and entries are captured by reference; both outlive the job, which ends inside
    // printSheets.
    run.beforePrint = [&](LabelLayout&) { return owners.take(entries) ? BeforePrint::Print : BeforePrint::Skip; };
    const JobOutcome outcome = printSheets(layout, &source, run).outcome;
    entries.first();
    if (outcome != JobOutcome::Cancelled)
        accept();
}

// ---------------------------------------------------------------------------
// Return address labels

TReturnAddrForm1::TReturnAddrForm1(QWidget* parent) : LabelWindow(parent)
{
    setObjectName(QStringLiteral("ReturnAddrForm1"));
    setWindowTitle(QStringLiteral("Return Address Labels"));
    const GenDefs gendefs;
    m_lines = returnAddressLines(gendefs.secretaryAddress());
    auto* box = new QVBoxLayout(this);
    box->addWidget(text(QStringLiteral("This will print Return Address Labels with the Secretary's info"), this));
    box->addWidget(text(QStringLiteral("The same information will be printed for both sizes."), this));
    auto* sample = new QGroupBox(this);
    auto* sampleBox = new QVBoxLayout(sample);
    for (int i = 0; i < 3; ++i)
        sampleBox->addWidget(text(m_lines.value(i), sample, QStringLiteral("Line%1").arg(i + 1)));
    box->addWidget(sample);
    box->addWidget(text(QStringLiteral("If any of this info is not correct, close this and go to TASKS/General "
                                       "Defaults and make the corrections."),
                        this));
    auto* choice = new QGroupBox(QStringLiteral("Select Your Label Size   "), this);
    auto* choiceBox = new QVBoxLayout(choice);
    m_5267 = new QRadioButton(QStringLiteral("Return Address Labels ( 80 Labels Per page)"), choice);
    m_5267->setObjectName(QStringLiteral("Size5267"));
    m_5160 = new QRadioButton(QStringLiteral("Address Labels ( 30 Labels Per page)"), choice);
    m_5160->setObjectName(QStringLiteral("Size5160"));
    choiceBox->addWidget(m_5267);
    choiceBox->addWidget(m_5160);
    box->addWidget(choice);
    m_stock = text({}, this, QStringLiteral("StockLabel"));
    box->addWidget(m_stock);

    auto* grid = new QGridLayout;
    const auto edit = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        // Four characters at most; the row and column edits are checked by the event filter when
        // they lose focus.
        e->setMaxLength(4);
        e->installEventFilter(this);
        return e;
    };
    m_howMany = edit(QStringLiteral("HowMany"));
    m_row = edit(QStringLiteral("StartRow"));
    m_column = edit(QStringLiteral("StartColumn"));
    grid->addWidget(text(QStringLiteral("How many Labels?"), this), 0, 0);
    grid->addWidget(m_howMany, 0, 1);
    grid->addWidget(text(QStringLiteral("Specify the Row to Start"), this), 1, 0);
    grid->addWidget(m_row, 1, 1);
    m_maxRows = text({}, this, QStringLiteral("MaxRows"));
    grid->addWidget(m_maxRows, 1, 2);
    grid->addWidget(text(QStringLiteral("Specify the Column to Start"), this), 2, 0);
    grid->addWidget(m_column, 2, 1);
    m_maxColumns = text({}, this, QStringLiteral("MaxColumns"));
    grid->addWidget(m_maxColumns, 2, 2);
    box->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    m_print = button(QStringLiteral("Print"), QStringLiteral("PrintButton"), this);
    auto* close = button(QStringLiteral("Close"), QStringLiteral("CloseButton"), this);
    buttons->addWidget(m_print);
    buttons->addStretch();
    buttons->addWidget(close);
    box->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Only m_5267 is connected; switching between the two exclusive radios always toggles it, and
    // setChecked below fires it once, so the stock caption, label count and maxima are filled
    // before the window shows.
    connect(m_5267, &QRadioButton::toggled, this, [this] { stockChosen(); });

    m_5267->setChecked(true);
    // Printing starts at the top-left label unless changed.
    m_row->setText(QStringLiteral("1"));
    m_column->setText(QStringLiteral("1"));
    auto* keys = new KeyPreview(this);
    // Enter moves focus like Tab only when the general defaults say so.
    keys->setEnterAsTab(gendefs.enterAsTab());
    keepWindowPosition(this);
}

int TReturnAddrForm1::stockNumber() const
{
    return m_5160->isChecked() ? 5160 : 5267;
}

QRadioButton* TReturnAddrForm1::sizeButton(int stock) const
{
    return stock == 5160 ? m_5160 : m_5267;
}

// Resets How many to one full sheet of the new stock (the radio captions give 80 and 30) and shows
// the stock's down and across counts as the row and column limits.
void TReturnAddrForm1::stockChosen()
{
    const LabelStock stock = plainLabelStock(stockNumber());
    m_stock->setText(StartPositionButtons::stockCaption(stock));
    m_howMany->setText(QString::number(stock.perSheet()));
    m_maxRows->setText(QStringLiteral("Max Rows = ") + QString::number(stock.down));
    m_maxColumns->setText(QStringLiteral("Max Clumns = ") + QString::number(stock.across));
}

// The limit is the stock's down count for the row edit and its across count otherwise, compared
// with leadingNumber of the text. On failure m_checking is set while the message is up and focus
// is moved back, so the focus-out events this causes are not checked again by eventFilter, which
// would raise the message once more.
bool TReturnAddrForm1::checkStart(QLineEdit* edit)
{
    const LabelStock stock = plainLabelStock(stockNumber());
    const int max = edit == m_row ? stock.down : stock.across;
    if (leadingNumber(edit->text()) <= max)
        return true;
    m_checking = true;
    Dialogs::current().information(QStringLiteral("Max Rows exceeded - Try again"));
    edit->setFocus();
    m_checking = false;
    return false;
}

// On leaving the row or column edit the value is checked; after a good column, focus moves to
// Print unless Print already has it. runGuarded handles errors inside the check so they do not
// escape the event filter. Every event is still passed on to the base filter.
bool TReturnAddrForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !m_checking && (watched == m_row || watched == m_column)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        runGuarded([&] {
            if (checkStart(edit) && edit == m_column && !m_print->hasFocus())
                m_print->setFocus();
        });
    }
    return LabelWindow::eventFilter(watched, event);
}

// Checks both start values again before printing; a value over its limit stops the print.
void TReturnAddrForm1::PrintClick()
{
    if (!checkStart(m_row) || !checkStart(m_column))
        return;
    LabelLayout layout = returnAddressLabelLayout(labelStock(stockNumber()), m_lines);
    LabelRun run;
    run.startRow = leadingNumber(m_row->text());
    run.startColumn = leadingNumber(m_column->text());
    // copies is the number of labels; with no source every label prints the same lines.
    run.copies = leadingNumber(m_howMany->text());
    // To the printer chosen in the printer set-up; without one the print dialog lets the
    // secretary choose rather than the labels going nowhere.
    printSheets(layout, nullptr, run, !applicationPrinter().isValid());
}

// ---------------------------------------------------------------------------
// Judge labels

TJudgLabels::TJudgLabels(TDmod& dmod, QWidget* parent)
    : LabelWindow(parent), m_dmod(dmod), m_tagBefore(dmod.Judges.currentTag()), m_recordBefore(dmod.Judges.recNo())
{
    setObjectName(QStringLiteral("JudgLabels"));
    setWindowTitle(QStringLiteral("Judge Labels"));
    auto* box = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    box->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    QMenu* index = bar->addMenu(QStringLiteral("Index"));
    auto* group = new QActionGroup(this);
    // m_orders is indexed by int(order), so this list's order must match the JudgeOrder values:
    // Name, State, IdNumber.
    const std::pair<const char*, JudgeOrder> orders[] = {
        {"Last Name", JudgeOrder::Name}, {"State", JudgeOrder::State}, {"ID Number", JudgeOrder::IdNumber}};
    for (const auto& [caption, order] : orders) {
        QAction* a = index->addAction(QString::fromLatin1(caption));
        a->setCheckable(true);
        group->addAction(a);
        m_orders.append(a);
        // order is copied into o because a structured binding cannot be captured by name before
        // C++20.
        connect(a, &QAction::triggered, this, guarded([this, o = order] { setOrder(o); }));
    }
    m_orders[0]->setObjectName(QStringLiteral("LastName1"));
    m_orders[1]->setObjectName(QStringLiteral("State1"));
    m_orders[2]->setObjectName(QStringLiteral("IDNumber1"));

    box->addWidget(text(QStringLiteral("Select the Judges to have labels printed"), this));
    m_list = new ClassListWidget(this);
    // Only the list part of ClassListWidget is used; its tabs are hidden.
    m_list->tabs()->hide();
    box->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    m_print = button(QStringLiteral("Print"), QStringLiteral("PrintButton"), this);
    buttons->addWidget(m_print);
    buttons->addStretch();
    buttons->addWidget(abortButton());
    box->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    // The list is emptied whenever the dialog closes, accepted or not.
    connect(this, &QDialog::finished, this, [this] { m_list->clear(); });
    setMinimumSize(700, 420);   // the rows run to 75 characters

    // Opens in State order if the judges table already used the State index, otherwise by last
    // name; ID number order is never the starting one.
    setOrder(m_dmod.Judges.currentTag() == judgeOrderTag(JudgeOrder::State) ? JudgeOrder::State : JudgeOrder::Name);
    keepWindowPosition(this);
}

TJudgLabels::~TJudgLabels()
{
    // The judges window goes on in its own order and on its own judge.
    xbase::Table& judges = m_dmod.Judges;
    // Nothing to put back if the table has been closed meanwhile.
    if (!judges.isOpen())
        return;
    judges.setCurrentTag(m_tagBefore);
    // Record 0 means no record was current; in that case, or when go fails, the table goes to its
    // first record.
    if (m_recordBefore == 0 || !judges.go(m_recordBefore))
        judges.first();
}

QAction* TJudgLabels::orderAction(JudgeOrder order) const
{
    // value() gives nullptr for an order with no action.
    return m_orders.value(int(order));
}

void TJudgLabels::setOrder(JudgeOrder order)
{
    // Checking the action here keeps the menu in step when the order is set from code, as the
    // constructor does.
    m_order = order;
    m_orders[int(order)]->setChecked(true);
    m_dmod.Judges.setCurrentTag(judgeOrderTag(order));
    fillList();
}

// Each item's key is the judge's record number, which PrintClick matches against. The loop also
// stops at record number 0, so an empty table lists nothing, and the table is left on its first
// record.
void TJudgLabels::fillList()
{
    xbase::Table& judges = m_dmod.Judges;
    QList<ClassItem> items;
    for (judges.first(); !judges.eof() && judges.recNo() != 0; judges.next()) {
        ClassItem item;
        item.text = judgeListRow(judges, m_order);
        item.key = QString::number(judges.recNo());
        items.append(item);
    }
    judges.first();
    m_list->clear();
    m_list->setItems(items);
}

// Walks every judge record in the current index order and prints only those whose record number
// was ticked, so labels come out in the order the list shows. A cancelled job leaves the window
// open.
void TJudgLabels::PrintClick()
{
    QSet<quint32> ticked;
    for (const ClassItem& item : m_list->checkedItems())
        ticked.insert(item.key.toUInt());
    xbase::Table& judges = m_dmod.Judges;
    judges.first();
    TableLabelSource source(judges);
    LabelLayout layout = judgeLabelLayout(labelStock(5160));
    LabelRun run;
    run.beforePrint = [&](LabelLayout&) {
        return ticked.contains(judges.recNo()) ? BeforePrint::Print : BeforePrint::Skip;
    };
    if (printSheets(layout, &source, run).outcome == JobOutcome::Cancelled)
        return;
    accept();
}

} // namespace print
