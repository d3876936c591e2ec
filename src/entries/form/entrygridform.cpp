/*
 * Builds the read-only window over the entries table TzDbf1. It has a menu with Exit, CSV export,
 * one checkable Index item per entry order, Hide Deletes and Reset; a navigator with Find and
 * Close buttons; and a three-panel status bar. FormOpen, run at the end of the constructor, hooks
 * the table's after-scroll to the record panel, makes the table read-only and loads the saved
 * column layout. FormClose undoes all of this and writes the layout back; m_open makes it run once
 * even though both done and the destructor call it. Index and Hide Deletes change the shared
 * table, then refresh the grid and the status panels.
 */
#include "entries/form/entrygridform.h"

#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasource.h"
#include "platform/ui/guard.h"
#include "platform/ui/navigator.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

using entryindex::entryOrders;

TShowGridForm1::TShowGridForm1(TDmod& dmod, int trialNumber, entryindex::EntrySearch* search, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_table(dmod.TzDbf1), m_trialNumber(trialNumber),
      m_search(search ? search : &m_ownSearch)
{
    setObjectName(QStringLiteral("ShowGridForm1"));
    setWindowTitle(QStringLiteral("ShowGridForm1"));

    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menuBar->addMenu(QStringLiteral("File"));
    QAction* exit = file->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(exit, &QAction::triggered, this, guarded([this] { CloseBtnClick(); }));

    QMenu* index = menuBar->addMenu(QStringLiteral("Index"));
    m_indexGroup = new QActionGroup(this);
    // Action i stands for entryOrders()[i]; the captured index is the same position IndexClick and
    // indexItem use.
    for (int i = 0; i < entryOrders().size(); ++i) {
        QAction* a = index->addAction(entryOrders()[i].gridCaption);
        a->setObjectName(QStringLiteral("Index%1").arg(i));
        a->setCheckable(true);
        // The action group is exclusive by default, so checking one Index item unchecks the
        // others.
        m_indexGroup->addAction(a);
        connect(a, &QAction::triggered, this, guarded([this, i] { IndexClick(i); }));
    }

    QMenu* tasks = menuBar->addMenu(QStringLiteral("Tasks"));
    m_hideDeletes = tasks->addAction(QStringLiteral("Hide Deletes"));
    m_hideDeletes->setObjectName(QStringLiteral("HideDeletes1"));
    connect(m_hideDeletes, &QAction::triggered, this, guarded([this] { HideDeletesClick(); }));
    QAction* reset = tasks->addAction(QStringLiteral("Reset Grid to Defaults"));
    reset->setObjectName(QStringLiteral("ResetGridToDefaults1"));
    connect(reset, &QAction::triggered, this, guarded([this] { ResetGridClick(); }));

    auto* title = new QLabel(QStringLiteral("View the Current Show Records by current index - No Editing Allowed"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* dragNote = new QLabel(QStringLiteral("Drag a Column Header left or right to re-arrange the displayed order of fields"), this);

    m_source = new DataSource(m_table, this);
    TzGrid1 = new DataGrid(*m_source, this);
    TzGrid1->setObjectName(QStringLiteral("TzGrid1"));
    TzGrid1->setReadOnly(true);
    // The trial number is padded to five digits: trial 42 exports to entries00042.csv.
    TzGrid1->setCsvFileName(QStringLiteral("entries%1.csv").arg(trialNumber, 5, 10, QLatin1Char('0')));
    // Inserted before Exit so the export item sits above it in the File menu.
    file->insertAction(exit, TzGrid1->exportCsvAction());
    // Deleted records are tinted; every other row gets an invalid QColor, which leaves the default
    // colour.
    TzGrid1->tableModel()->setRowColour([](const xbase::RecordView& record) {
        return record.isDeleted() ? DataSource::deletedColour() : QColor();
    });

    DBNavigator1 = new Navigator(m_source, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setRefreshVisible(false);
    auto* find = new QPushButton(QStringLiteral("Find"), this);
    find->setObjectName(QStringLiteral("FindBtn"));
    // Without autoDefault, pressing Enter in the dialog does not press Find or Close.
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, this, guarded([this] { FindBtnClick(); }));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, guarded([this] { CloseBtnClick(); }));

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Minimum widths of the "Show #", "Rec #" and "Current Index" panels, in that order.
    const int widths[3] = {90, 150, 220};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(status);
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setTextFormat(Qt::PlainText);
        status->addWidget(m_panels[i]);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(title);
    layout->addWidget(dragNote);
    layout->addWidget(TzGrid1, 1);
    layout->addLayout(buttons);
    layout->addWidget(status);

    resize(780, 480);
    keepWindowPosition(this);
    // FormOpen comes last because it writes to the panels and the grid built above.
    FormOpen();
}

TShowGridForm1::~TShowGridForm1()
{
    // A window destroyed without going through done still restores the table and saves its layout;
    // after done, m_open makes this call do nothing.
    runGuarded([this] { FormClose(); });
}

void TShowGridForm1::FormOpen()
{
    // The connection is kept so FormClose can detach it; without that, scrolling the shared table
    // after the window is gone would call into a destroyed form.
    m_afterScroll = m_table.onAfterScroll([this](xbase::Table&) { showPosition(); });
    // The table stays read-only for as long as the window is open, as the header promises.
    m_table.setReadOnly(true);
    m_open = true;
    m_panels[0]->setText(QStringLiteral("Show # %1").arg(m_trialNumber));
    showPosition();
    showOrder();
    captionHideDeletes();
    setLayout(entryindex::readGridLayout(GenDefs().ini()));
}

void TShowGridForm1::FormClose()
{
    if (!m_open)
        return;
    m_open = false;
    m_table.detach(m_afterScroll);
    // Only an open table is made writable again.
    if (m_table.isOpen())
        m_table.setReadOnly(false);
    GenDefs settings;
    IniFile& ini = settings.ini();
    entryindex::writeGridLayout(ini, shownColumns());
}

void TShowGridForm1::done(int result)
{
    // Closing through accept or reject saves the layout and releases the table here, before the
    // dialog finishes.
    runGuarded([this] { FormClose(); });
    QDialog::done(result);
}

void TShowGridForm1::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The layout is kept as soon as the window loses the focus, as it is on closing.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_open && isVisible())
        runGuarded([this] { entryindex::writeGridLayout(GenDefs().ini(), shownColumns()); });
}

QString TShowGridForm1::statusText(int panel) const
{
    // Panels are numbered from 1 for callers and stored from 0.
    Q_ASSERT(panel >= 1 && panel <= 3);
    return m_panels[panel - 1]->text();
}

QAction* TShowGridForm1::indexItem(int order) const
{
    // value() gives a null action for an order outside the menu.
    return m_indexGroup->actions().value(order);
}

void TShowGridForm1::showPosition()
{
    // Both numbers are right-aligned in five characters; a closed table shows a count of 0.
    m_panels[1]->setText(QStringLiteral("Rec # %1 / %2")
                             .arg(m_table.recNo(), 5)
                             .arg(m_table.isOpen() ? m_table.recordCount() : 0, 5));
}

void TShowGridForm1::showOrder()
{
    const QString tag = m_table.currentTag();
    m_panels[2]->setText(QStringLiteral("Current Index = ") + entryindex::gridOrderName(tag));
    // orderOfTag returns a reference into entryOrders(), so its distance from the front is its
    // menu position: tag ARMBAND gives 1, and an unknown tag gives the last item, Input Order.
    const entryindex::EntryOrder& order = entryindex::orderOfTag(tag);
    indexItem(int(&order - &entryOrders().front()))->setChecked(true);
}

void TShowGridForm1::captionHideDeletes()
{
    // The item names what choosing it does.
    m_hideDeletes->setText(m_table.showDeleted() ? QStringLiteral("Hide Deletes") : QStringLiteral("Show Deletes"));
}

void TShowGridForm1::setLayout(const QList<GridColumn>& columns)
{
    QHeaderView* header = TzGrid1->horizontalHeader();
    TzGrid1->setColumns(columns);
    // Columns dragged before a reset go back to where the layout puts them.
    for (int logical = 0; logical < header->count(); ++logical)
        if (header->visualIndex(logical) != logical)
            header->moveSection(header->visualIndex(logical), logical);
    // A width kept from elsewhere (another font, a column narrowed once) never clips the
    // title or what the column shows; a wider one stays.
    const QAbstractItemView* view = TzGrid1;
    for (int logical = 0; logical < header->count(); ++logical) {
        // The width needed to show both the title and the widest cell of the column.
        const int fitting = std::max(header->sectionSizeHint(logical), view->sizeHintForColumn(logical));
        if (header->sectionSize(logical) < fitting)
            header->resizeSection(logical, fitting);
    }
}

QList<GridColumn> TShowGridForm1::shownColumns() const
{
    const QHeaderView* header = TzGrid1->horizontalHeader();
    const QList<GridColumn>& columns = TzGrid1->tableModel()->columns();
    QList<GridColumn> shown;
    // Walking visual positions saves the columns in the order the user sees, each with the width
    // of its logical section.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // A header section with no model column is saved with an empty field name instead of
        // failing.
        GridColumn column = columns.value(logical, GridColumn(QString()));
        column.width = header->sectionSize(logical);
        shown.append(column);
    }
    return shown;
}

void TShowGridForm1::FindBtnClick()
{
    // Repaints are held off while the search moves the table; the scope guard turns them back on
    // even if find throws.
    TzGrid1->setUpdatesEnabled(false);
    const auto repaint = qScopeGuard([this] { TzGrid1->setUpdatesEnabled(true); });
    m_search->find(m_table);
}

void TShowGridForm1::CloseBtnClick()
{
    // reject goes through done, so FormClose runs.
    reject();
}

void TShowGridForm1::IndexClick(int order)
{
    // An order outside entryOrders() gives a default EntryOrder, whose empty tag selects input
    // order.
    m_table.setCurrentTag(entryOrders().value(order).tag);
    // The refresh happens only while browsing on a real record.
    if (m_table.state() == xbase::Table::State::Browse && m_table.recNo() > 0)
        m_table.refresh();   // the navigator follows the record's new neighbours
    TzGrid1->refresh();
    showOrder();
}

void TShowGridForm1::HideDeletesClick()
{
    m_table.setShowDeleted(!m_table.showDeleted());
    // When the toggle hides the current record, the table moves to the next visible record, else
    // the previous one, else the first; hiding deletes while on a deleted last record therefore
    // lands on the record before it.
    if (m_table.recNo() > 0 && !m_table.isVisible()) {
        quint32 next = m_table.neighbour(1);
        if (next == 0)
            next = m_table.neighbour(-1);
        if (next > 0)
            m_table.go(next);
        else
            m_table.first();
    }
    TzGrid1->refresh();
    captionHideDeletes();
    // The position panel is updated because the current record or the count shown may have
    // changed.
    showPosition();
}

void TShowGridForm1::ResetGridClick()
{
    // Only the grid changes here; the reset layout is saved when the window closes or loses focus.
    setLayout(entryindex::defaultGridLayout());
}
