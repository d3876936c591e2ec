/*
 * Builds the windows that print scribe sheets, either for classes the user checks or for a day the
 * user picks. Printing runs in a fixed order. A ScribeBuilder first fills dmod.vScribe for one day
 * in mode "One" or "All". OpenScribe is then called, the built rows are gathered or copied into
 * dmod.Scribe with the day's date text, and showScribeSheets previews the sheet report over
 * Scribe. TScribeSheetForm1 serves three class lists (level groups, current dog, day of show),
 * TDOScib1DogForm1 picks a single day with check boxes, and TBlankScribeForm1 appends blank sheets
 * counted per class.
 */
#include "print/scribesheetforms.h"

#include "data/dmod.h"
#include "data/trialclasses.h"
#include "data/trials.h"
#include "platform/printing/reportpreview.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"
#include "print/classlistwidget.h"
#include "print/lookupdialogs.h"
#include "print/scribesheet.h"
#include "setup/trialoffer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace print {

namespace {

// Shown when Preview/Print is pressed while no class in the list is checked.
const QString kNoClasses = QStringLiteral("No Classes have been selected");
// Two-digit month and day and a four-digit year; this is the date text written onto the gathered
// or copied sheet rows.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// Shows each warning in its own dialog, in list order; an empty list shows nothing.
void warnAll(const QStringList& warnings)
{
    for (const QString& w : warnings)
        Dialogs::current().warning(w);
}

} // namespace

ScribeBuilder defaultScribeBuilder(bool dayOfShow)
{
    // The lambda captures only the flag, so one builder always calls the same build function,
    // while the tables, day, mode and trial arrive with each call.
    return [dayOfShow](TDmod& dmod, int day, const QString& mode, const QString& trial) {
        DialogLookupPrompts prompts;
        // Creates vScribe when it is not open, so the batch and the build below always have a
        // table to write to.
        if (!dmod.vScribe.isOpen())
            dmod.NewVScribe();
        // Thousands of rows: one sync at the end instead of two per row.
        xbase::WriteBatch batch(dmod.vScribe);
        return dayOfShow ? data::BuildDOSScribe(dmod, prompts, day, mode, trial)
                         : data::BuildScribe(dmod, prompts, day, mode, trial);
    };
}

void showScribeSheets(TDmod& dmod, QWidget* parent)
{
    showReportPreview(scribeSheetLayout(), scribeSheetData(dmod.Scribe), applicationPrinter(),
                      PrintServices::fromDialogs(parent), PreviewZoom::toPageWidth(), parent);
}

QWidget* currentDogPanel(TDmod& dmod, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("CurrentDogPanel"));
    auto* grid = new QGridLayout(panel);
    const xbase::Table& entry = dmod.TzDbf1;
    // Values are read only when the table is open, not at eof and on a real record; otherwise
    // every value is empty, and the Owner row then shows a single space (empty first name, space,
    // empty last name).
    const bool on = entry.isOpen() && !entry.eof() && entry.recNo() > 0;
    const auto value = [&](const char* field) { return on ? entry.text(field) : QString(); };
    // Each row pairs a caption with the object name and text of its bold value label; only the
    // value labels are named.
    const struct
    {
        const char* caption;
        const char* name;
        QString text;
    } rows[] = {
        {"Current Dog:", "CallNameLabel", value("call_name").trimmed()},
        {"Owner:", "OwnerLabel", value("first").trimmed() + QLatin1Char(' ') + value("last").trimmed()},
        {"Armband #:", "ArmbandLabel", value("armband").trimmed()},
    };
    // The panel shows the record current at construction and does not follow later moves of
    // TzDbf1.
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption), panel), r, 0);
        auto* text = new QLabel(row.text, panel);
        text->setObjectName(QString::fromLatin1(row.name));
        // Plain text, so a name containing markup characters is shown exactly as stored.
        text->setTextFormat(Qt::PlainText);
        QFont bold = text->font();
        bold.setBold(true);
        text->setFont(bold);
        grid->addWidget(text, r++, 1);
    }
    // The value column takes all extra width, so long names are not clipped by the caption column.
    grid->setColumnStretch(1, 1);
    return panel;
}

// ---------------------------------------------------------------------------
// The windows with a class list

TScribeSheetForm1::TScribeSheetForm1(TDmod& dmod, int trialNumber, QWidget* parent, ScribeBuilder build)
    : TScribeSheetForm1(dmod, trialNumber, SheetList::LevelGroups, std::move(build), parent)
{
    // Each public constructor calls keepWindowPosition after the shared constructor has finished
    // setting up the window.
    keepWindowPosition(this);
}

TScribeSheetForm1::TScribeSheetForm1(TDmod& dmod, int trialNumber, SheetList list, ScribeBuilder build,
                                     QWidget* parent)
    : ClassListForm(dmod, trialNumber, ClassKey, parent), m_list(list), m_build(std::move(build))
{
    // The current-dog list differs in several ways: no File menu, the dog panel in its place, a
    // hidden count label, a Close caption and a taller window.
    const bool currentDog = list == SheetList::CurrentDog;
    setObjectName(list == SheetList::LevelGroups ? QStringLiteral("ScribeSheetForm1")
                  : currentDog                   ? QStringLiteral("ScribeSheet1DogForm1")
                                                 : QStringLiteral("DOScribeAllForm1"));
    setWindowTitle(list == SheetList::LevelGroups ? QStringLiteral("Scribe Sheets By Level Groupings")
                   : currentDog ? QStringLiteral("Scribe Sheets for Current Dog - All Classes & Days")
                                : QStringLiteral("Day Of Show Scribe Sheets - All Classes"));
    auto* box = new QVBoxLayout(this);
    if (!currentDog) {
        auto* menus = new QMenuBar(this);
        QAction* exit = menus->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        exit->setObjectName(QStringLiteral("Exit1"));
        connect(exit, &QAction::triggered, this, &QDialog::reject);
        box->setMenuBar(menus);
    } else {
        box->addWidget(currentDogPanel(dmod, this));
        m_classes->countLabel()->hide();
    }
    // Only the day-of-show list shows these two bold notes above the class list.
    if (list == SheetList::DayOfShow) {
        for (const QString& note :
             {QStringLiteral("Only DAY OF SHOW entries are printed  "), QStringLiteral("Select ALL LEVELS for the Class")}) {
            auto* label = new QLabel(note, this);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            box->addWidget(label);
        }
    }
    box->addWidget(m_classes, 1);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Preview/Print"), this);
    print->setObjectName(QStringLiteral("PreviewPrintButton"));
    auto* cancel = new QPushButton(currentDog ? QStringLiteral("Close") : QStringLiteral("Cancel "), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(cancel);
    box->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, guarded([this] { PreviewPrintClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Clears the class list however the dialog ends, whether by Cancel, Exit, Escape or after
    // printing.
    connect(this, &QDialog::finished, m_classes, &ClassListWidget::clear);
    auto* keys = new KeyPreview(this);
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, &QDialog::reject);
    resize(620, currentDog ? 540 : 480);
}

// The base class handles the new day first. For the current-dog list, its items are then passed
// through classRunItems and set back; the other lists keep the base's items.
void TScribeSheetForm1::dayChanged(int day)
{
    ClassListForm::dayChanged(day);
    if (m_list == SheetList::CurrentDog)
        m_classes->setItems(classRunItems(m_classes->items()));
}

// Warns and stops when nothing is checked. Otherwise it builds the day, gathers the checked
// classes and previews only when at least one sheet was gathered.
void TScribeSheetForm1::PreviewPrintClick()
{
    const QList<ClassItem> checked = m_classes->checkedItems();
    if (checked.isEmpty()) {
        Dialogs::current().warning(kNoClasses);
        return;
    }
    const int day = m_classes->day();
    GatherResult gathered;
    {
        WaitCursor wait;
        // "One" limits the build to the current dog; every other list builds in "All" mode.
        const QString mode = m_list == SheetList::CurrentDog ? QStringLiteral("One") : QStringLiteral("All");
        // A build that stopped has said why; half a day's sheets are not printed.
        if (m_build(m_dmod, day, mode, trialText()) == data::BuildResult::Stopped)
            return;
        // Opened only after a build that was not stopped, since gathering reads vScribe into
        // Scribe.
        m_dmod.OpenScribe();
        gathered = gatherScribeSheets(m_dmod.vScribe, m_dmod.Scribe, checked, m_list, dayDate().toString(kDateFormat));
    }
    // The warnings are shown after the wait cursor's scope has ended, so the normal cursor is back
    // before any dialog appears.
    warnAll(gathered.warnings);
    // A count of zero skips the preview; any warnings above have already been shown.
    if (gathered.count > 0)
        showScribeSheets(m_dmod, this);
}

TScribeSheet1DogForm1::TScribeSheet1DogForm1(TDmod& dmod, int trialNumber, QWidget* parent, ScribeBuilder build)
    : TScribeSheetForm1(dmod, trialNumber, SheetList::CurrentDog, std::move(build), parent)
{
    keepWindowPosition(this);
}

TDOScribeAllForm1::TDOScribeAllForm1(TDmod& dmod, int trialNumber, QWidget* parent, ScribeBuilder build)
    : TScribeSheetForm1(dmod, trialNumber, SheetList::DayOfShow, std::move(build), parent)
{
    keepWindowPosition(this);
}

// Adds a label and one check box per trial day. Only the first N boxes are enabled, where N is the
// number of days in the trial offer; for a two-day offer, Day 1 and Day 2 are enabled and the rest
// are disabled. With no offer, all boxes are disabled and the returned first date is null.
QDate addDayChoice(QBoxLayout* into, QWidget* parent, TDmod& dmod, int trialNumber, QList<QCheckBox*>& boxes,
                   const std::function<void(int day)>& chosen)
{
    into->addWidget(new QLabel(QStringLiteral("Select the DAY  -  All Classes will be generated"), parent));
    QDate firstDate;
    int numDays = 0;
    if (const std::optional<setup::TrialOffer> offer = setup::findTrial(dmod, trialNumber)) {
        firstDate = offer->firstDate;
        numDays = int(offer->days.size());
    }
    auto* days = new QHBoxLayout;
    for (int day = 1; day <= data::kTrialDays; ++day) {
        // The & before the number makes Alt plus the day digit toggle that box.
        auto* check = new QCheckBox(QStringLiteral("Day &%1").arg(day), parent);
        check->setObjectName(QStringLiteral("Day%1").arg(day));
        check->setEnabled(day <= numDays);
        // Only checking a box reports its day; unchecking reports nothing.
        QObject::connect(check, &QCheckBox::toggled, parent, [chosen, day](bool on) {
            if (on)
                chosen(day);
        });
        boxes.append(check);
        days->addWidget(check);
    }
    into->addLayout(days);
    return firstDate;
}

// ---------------------------------------------------------------------------
// The current dog's day-of-show sheets

TDOScib1DogForm1::TDOScib1DogForm1(TDmod& dmod, int trialNumber, QWidget* parent, ScribeBuilder build)
    : QDialog(parent), m_dmod(dmod), m_trial(trialNumber), m_build(std::move(build))
{
    setObjectName(QStringLiteral("DOScib1DogForm1"));
    setWindowTitle(QStringLiteral("Day Of Show Scribe Sheets For Current Dog"));
    auto* box = new QVBoxLayout(this);
    box->addWidget(currentDogPanel(dmod, this));
    // Checking Day 1 and then Day 2 leaves both boxes checked with m_day = 2, so the last box
    // checked wins. The callback runs only on later toggles, after m_print has been set below.
    m_firstDate = addDayChoice(box, this, dmod, trialNumber, m_days, [this](int day) {
        m_day = day;
        m_print->setEnabled(true);
    });
    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("&Preview/Print"), this);
    m_print->setObjectName(QStringLiteral("PreviewPrintButton"));
    // Stays disabled until a day has been checked.
    m_print->setEnabled(false);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(m_print);
    buttons->addStretch();
    buttons->addWidget(m_close);
    box->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, guarded([this] { PreviewPrintClick(); }));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto* keys = new KeyPreview(this);
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, &QDialog::reject);
    keepWindowPosition(this);
}

void TDOScib1DogForm1::PreviewPrintClick()
{
    // Guards a press made while no day is chosen.
    if (m_day == 0) {
        Dialogs::current().information(QStringLiteral("Please Select a DAY!!!!"));
        return;
    }
    xbase::Table& entries = m_dmod.TzDbf1;
    // Zero stands for "no record to return to" when the entry table is closed.
    const quint32 record = entries.isOpen() ? entries.recNo() : 0;
    // The destructor runs on every exit from this method, including a stopped build, a zero count
    // and after the preview. It shows and resets the buttons, clears the day, unchecks the boxes
    // with their signals blocked and moves TzDbf1 back to the remembered record if the work moved
    // it.
    struct Restore
    {
        TDOScib1DogForm1* form;
        xbase::Table& entries;
        quint32 record;
        ~Restore()
        {
            form->m_print->show();
            form->m_close->show();
            form->m_print->setEnabled(false);
            form->m_day = 0;
            for (QCheckBox* day : form->m_days) {
                const QSignalBlocker quiet(day);
                day->setChecked(false);
            }
            if (record > 0 && entries.isOpen() && entries.recNo() != record)
                entries.go(record);
        }
    } restore{this, entries, record};
    // Hidden while building and previewing; Restore shows them again.
    m_print->hide();
    m_close->hide();
    int count = 0;
    {
        WaitCursor wait;
        if (m_build(m_dmod, m_day, QStringLiteral("One"), data::TrialNumberText(m_trial)) == data::BuildResult::Stopped)
            return;
        m_dmod.OpenScribe();
        // The sheet date is the first trial date plus m_day − 1 days, so Day 3 is stamped with the
        // first date plus two days.
        count = copyScribeSheets(m_dmod.vScribe, m_dmod.Scribe, m_firstDate.addDays(m_day - 1).toString(kDateFormat));
    }
    if (count == 0) {
        Dialogs::current().information(QStringLiteral("No DOS Classes Entered for this Dog for Selected Day"));
        return;
    }
    showScribeSheets(m_dmod, this);
}

// ---------------------------------------------------------------------------
// Blank sheets

TBlankScribeForm1::TBlankScribeForm1(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("BlankScribeForm1"));
    setWindowTitle(QStringLiteral("Blank Scribe Sheets - By Class"));
    auto* box = new QVBoxLayout(this);
    for (const QString& note :
         {QStringLiteral("This will print the specified number of Scribe Sheets for the Selected Classes in the order "
                         "listed below."),
          QStringLiteral("Specify an Even Number to have the next class start on a new page if more than one class "
                         "selected")}) {
        auto* label = new QLabel(note, this);
        label->setWordWrap(true);
        box->addWidget(label);
    }
    auto* grid = new QGridLayout;
    int row = 0;
    // One spin box per class in entryClassOrder. m_counts keeps that order, and appendBlankSheets
    // receives the counts by position.
    for (const data::TrialClass& c : data::entryClassOrder()) {
        auto* count = new QSpinBox(this);
        count->setObjectName(c.caption + QStringLiteral("Count"));
        // Three digits: a slip of the finger must not print thousands of sheets.
        count->setRange(-999, 999);
        count->setValue(0);
        // Jackpot and Jumpers, Standard and Snooker share first letters.
        const qsizetype key = c.code == QLatin1String("snok") || c.code == QLatin1String("jump") ? 1 : 0;
        auto* caption = new QLabel(QString(c.caption).insert(key, QLatin1Char('&')), this);
        caption->setBuddy(count);
        grid->addWidget(caption, row, 0);
        grid->addWidget(count, row++, 1);
        // A negative value is caught as soon as editing ends, not only when printing.
        connect(count, &QSpinBox::editingFinished, this, guarded([this, count] { checkNegative(count); }));
        m_counts.append(count);
    }
    box->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Preview/Print"), this);
    print->setObjectName(QStringLiteral("PreviewPrintButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);
    box->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, guarded([this] { PreviewPrintClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* keys = new KeyPreview(this);
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, &QDialog::reject);
    resize(380, 360);
    keepWindowPosition(this);
}

// Zero and positive values pass unchanged; a negative value raises a warning and is reset to 0.
void TBlankScribeForm1::checkNegative(QSpinBox* box)
{
    if (box->value() >= 0)
        return;
    Dialogs::current().warning(QStringLiteral("Can't print Negative Values!"));
    box->setValue(0);
}

void TBlankScribeForm1::PreviewPrintClick()
{
    QList<int> counts;
    for (QSpinBox* box : m_counts) {
        // Commits text still being typed, so a value typed just before pressing Preview/Print is
        // counted.
        box->interpretText();
        // Runs the negative check again, so only zero or positive counts reach appendBlankSheets.
        checkNegative(box);
        counts << box->value();
    }
    // Scribe is opened before the blank rows are appended to it.
    m_dmod.OpenScribe();
    const int rows = appendBlankSheets(m_dmod.Scribe, counts);
    // No preview when every count was zero and no rows were appended.
    if (rows > 0)
        showScribeSheets(m_dmod, this);
    // All counts return to zero after each press, whether or not anything was printed.
    for (QSpinBox* box : m_counts)
        box->setValue(0);
}

} // namespace print
