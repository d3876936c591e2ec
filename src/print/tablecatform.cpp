/*
 * Lets the user tick classes of a day in the inherited class list and print their table catalogue,
 * or enter a one-level mode in which a level combo, filled from the single checked class, replaces
 * the tabs and list. The mode flag and the combo's items decide whether PrintClick hands a level
 * to drawTableCatalog. Focus leaving the combo only hides the panel. endOneLevel clears both the
 * flag and the combo, and it runs after every print attempt and on a day change.
 */
#include "print/tablecatform.h"

#include "data/dmod.h"
#include "platform/printing/printjob.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/windowposition.h"
#include "print/catalogrows.h"
#include "print/classlistwidget.h"
#include "print/tablecatalog.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace print {

namespace {

// Warned at print time when the built catalogue is there but no class is checked.
const QString kNoClasses = QStringLiteral("No Classes have been selected");

} // namespace

// The builder is kept so that PrintClick can rebuild the catalogue before each print.
TTableCatForm::TTableCatForm(TDmod& dmod, int trialNumber, QWidget* parent, CatalogBuilder build)
    : ClassListForm(dmod, trialNumber, ClassKey, parent), m_build(std::move(build))
{
    setObjectName(QStringLiteral("TableCatForm"));
    setWindowTitle(QStringLiteral("Table Catalog"));
    auto* box = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    // The Exit menu item, the Cancel button and Escape all end in CancelClick.
    connect(exit, &QAction::triggered, this, guarded([this] { CancelClick(); }));
    box->setMenuBar(menus);

    auto* note = new QLabel(QStringLiteral("To print ONE LEVEL - select ONE class then click button to select Level to print."), this);
    note->setObjectName(QStringLiteral("OneLevelNote"));
    note->setWordWrap(true);
    box->addWidget(note);

    m_levelPanel = new QFrame(this);
    m_levelPanel->setObjectName(QStringLiteral("LevelPanel"));
    m_levelPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* panelBox = new QHBoxLayout(m_levelPanel);
    panelBox->addWidget(new QLabel(QStringLiteral("Select the Level then click Print"), m_levelPanel));
    m_levelCombo = new QComboBox(m_levelPanel);
    m_levelCombo->setObjectName(QStringLiteral("LevelCombo"));
    // Lets eventFilter see the combo lose focus.
    m_levelCombo->installEventFilter(this);
    panelBox->addWidget(m_levelCombo);
    // Starts hidden; only OneLevelClick shows it.
    m_levelPanel->hide();
    box->addWidget(m_levelPanel);

    // m_classes comes from ClassListForm; stretch 1 gives it all the spare height.
    box->addWidget(m_classes, 1);

    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("&Print"), this);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    m_oneLevel = new QPushButton(QStringLiteral("Select ONE &Level"), this);
    m_oneLevel->setObjectName(QStringLiteral("OneLevelButton"));
    m_cancel = new QPushButton(QStringLiteral("Cancel "), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(m_print);
    buttons->addWidget(m_oneLevel);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    box->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    connect(m_oneLevel, &QPushButton::clicked, this, guarded([this] { OneLevelClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));

    auto* keys = new KeyPreview(this);
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, guarded([this] { CancelClick(); }));
    resize(620, 480);
    keepWindowPosition(this);
}

void TTableCatForm::dayChanged(int day)
{
    // Leaves one-level mode before the base class switches day, so levels taken from a class
    // checked on the old day are not kept.
    endOneLevel();
    ClassListForm::dayChanged(day);
}

void TTableCatForm::OneLevelClick()
{
    // Exactly one checked class is required; none, or two or more, gives a warning and leaves the
    // mode and combo as they were.
    const QList<ClassItem> checked = m_classes->checkedItems();
    if (checked.isEmpty()) {
        Dialogs::current().warning(QStringLiteral("You need to check-off ONE class"));
        return;
    }
    if (checked.size() > 1) {
        Dialogs::current().warning(QStringLiteral("You can only select ONE class"));
        return;
    }
    // Each level character becomes one item, shown with a prefix and carrying the bare character
    // as data. Levels "AB" give "Level A"/"A" and "Level B"/"B". A class with no levels leaves the
    // combo empty, so PrintClick finds index -1 and passes no level.
    m_levelCombo->clear();
    for (QChar level : checked.first().levels)
        m_levelCombo->addItem(QStringLiteral("Level ") + level, QString(level));
    m_levelPanel->show();
    // The tabs and list are hidden so that only the level choice is left to act on.
    m_classes->tabs()->hide();
    m_classes->list()->hide();
    m_oneLevelMode = true;
    // With focus here, a Print shortcut from the keyboard keeps the combo focused.
    m_levelCombo->setFocus();
}

bool TTableCatForm::eventFilter(QObject* watched, QEvent* event)
{
    // Opening the combo's own drop-down moves focus with PopupFocusReason; that must not close the
    // panel.
    if (watched == m_levelCombo && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        leaveLevelPanel();
    return ClassListForm::eventFilter(watched, event);
}

// Restores only what is visible; the mode flag and combo items stay, so a mouse click on Print
// (which takes focus away first) still prints the chosen level.
void TTableCatForm::leaveLevelPanel()
{
    m_levelPanel->hide();
    m_classes->tabs()->show();
    m_classes->list()->show();
}

// The full reset, used after printing and on a day change.
void TTableCatForm::endOneLevel()
{
    m_oneLevelMode = false;
    m_levelCombo->clear();
    leaveLevelPanel();
}

void TTableCatForm::PrintClick()
{
    // The level is the combo's item now: a keyboard Print never leaves the combo.
    std::optional<QString> level;
    // Outside one-level mode, or with an empty combo, level stays empty.
    if (m_oneLevelMode && m_levelCombo->currentIndex() >= 0)
        level = m_levelCombo->currentData().toString();
    // The destructor runs on every return below and on an exception, so one-level mode always ends
    // once a print is tried.
    struct CleanUp
    {
        TTableCatForm* form;
        ~CleanUp() { form->endOneLevel(); }
    } cleanUp{this};

    const QString trial = trialText();
    const QString club = clubName();
    const QString day = m_classes->dayDigit();
    // The trial's catalogue is opened before the builder fills it; if the builder returns false,
    // printing stops without a message from here.
    m_dmod.OpenCatalog(trial);
    if (!m_build(m_dmod, trial, day))
        return;
    // Keys are gathered only after a successful build; an empty list gives the no-classes warning.
    QStringList keys;
    for (const ClassItem& item : m_classes->checkedItems())
        keys << item.key;
    if (keys.isEmpty()) {
        Dialogs::current().warning(kNoClasses);
        return;
    }
    // Read once, and shared by the missing-class warnings and the drawing.
    const QList<CatalogRow> rows = catalogDayRows(m_dmod.Catalog, day, QStringLiteral("TABLEKEY"));
    PrintServices services = PrintServices::fromDialogs(this);
    // Returning false when the print dialog is cancelled stops the job before any warning or
    // drawing.
    services.choosePrinter = [&](QPrinter& printer) {
        if (!Dialogs::current().print(printer))
            return false;
        // Told before drawing starts, so that drawing shows nothing.
        for (const QString& warning : missingClassWarnings(rows, keys))
            Dialogs::current().warning(warning);
        return true;
    };
    JobRequest request;
    request.title = QStringLiteral("Table Catalog");
    // The drawing gets the same rows and keys the warnings were checked against, plus the level
    // chosen above.
    printDocument(applicationPrinter(), request,
                  [&](Canvas& canvas) { drawTableCatalog(canvas, rows, keys, club, level); }, services);
}

void TTableCatForm::CancelClick()
{
    // Unchecks the class list and empties the combo before the dialog is rejected.
    m_classes->clear();
    m_levelCombo->clear();
    reject();
}

} // namespace print
