/*
 * A dialog that edits the ShowDates rows through a DataSource whose bound edits and spin boxes
 * write straight into the current row, while the level check boxes are copied into the row only by
 * save(). In new-trial mode a row is appended for the next trial number and Specify shows the day
 * boxes; in edit mode rows are browsed with the navigator. m_loading marks writes made by the code
 * itself so they neither flag the row changed nor trigger the save question, and m_pending tracks
 * changes not yet saved. A hook on the table asks to save before any move, and finish(), from
 * Close or the destructor, cancels any open edit and removes that hook exactly once.
 */
#include "setup/showdateform.h"

#include "data/dmod.h"
#include "data/trialclasses.h"
#include "data/trials.h"
#include "setup/showdates.h"
#include "platform/ui/bounddateedit.h"
#include "platform/ui/boundlineedit.h"
#include "platform/ui/boundspinbox.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/navigator.h"
#include "platform/ui/windowposition.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

#include <utility>

using showdates::levelField;
using showdates::runField;

const QString TShowDateForm::kMaxDaysMessage = showdates::text::maxDays();

TShowDateForm::TShowDateForm(TDmod& dmod, Mode mode, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_table(dmod.ShowDates)
{
    setObjectName(QStringLiteral("ShowDateForm"));
    setWindowTitle(QStringLiteral("Show Dates and Classes Offered"));
    // The table is opened and put on the show-number tag before the DataSource is made over it.
    m_dmod.OpenShowDates();
    m_table.setCurrentTag(QStringLiteral("SHOWNUM"));
    m_source = new DataSource(m_table, this);
    buildWindow();

    // go starts true, so the move goes ahead unless askToSave() answered false (a Yes whose save
    // failed its checks).
    m_navigateHook = m_table.onBeforeNavigate([this](xbase::Table&) {
        bool go = true;
        runGuarded([&] { go = askToSave(); });
        return go;
    });
    // Field 0, and any change made while m_loading is set, does not mark the row changed.
    connect(m_source, &DataSource::dataChanged, this, [this](int field) {
        if (field > 0 && !m_loading)
            markChanged();
    });

    if (mode == Mode::NewTrial)
        openNewTrial();
    else
        openEdit();
    keepWindowPosition(this);
    // The size kept is the edit layout's; a new trial shows no day yet and opens at its
    // own size where it was (the window grows as days are added).
    if (mode == Mode::NewTrial)
        resize(sizeHint());
}

TShowDateForm::~TShowDateForm()
{
    // Safe to reach after Close: finish() does its work only once.
    finish();
}

// ---------------------------------------------------------------------------
// Building

void TShowDateForm::buildWindow()
{
    auto* layout = new QVBoxLayout(this);

    m_navigator = new Navigator(m_source, this);
    m_navigator->setObjectName(QStringLiteral("DBNavigator1"));
    // After each navigator move the day boxes and check boxes are reloaded from the new row.
    connect(m_navigator, &Navigator::clicked, this, guarded([this] { afterMove(); }));

    auto* top = new QGridLayout;
    m_showNum = new BoundLineEdit(m_source, QStringLiteral("show_num"), this);
    m_showNum->setObjectName(QStringLiteral("ShowNumEdit"));
    m_showNum->setReadOnly(true);
    m_showNum->setFocusPolicy(Qt::NoFocus);
    m_showNum->setMaximumWidth(70);
    m_numDays = new BoundLineEdit(m_source, QStringLiteral("num_days"), this);
    m_numDays->setObjectName(QStringLiteral("NumDaysEdit"));
    // Accepts nothing or a single digit, so 0 to 9; more than four days is caught by
    // dayCountFine().
    m_numDays->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), m_numDays));
    m_numDays->setMaximumWidth(40);
    m_date = new BoundDateEdit(m_source, QStringLiteral("show_date"), this);
    m_date->setObjectName(QStringLiteral("ShowDateEdit"));
    m_date->setMaximumWidth(120);
    auto* note = new QLabel(QStringLiteral("Maximum of 4 Days"), this);

    top->addWidget(new QLabel(QStringLiteral("Show Number"), this), 0, 0);
    top->addWidget(m_showNum, 1, 0);
    top->addWidget(new QLabel(QStringLiteral("# of Days"), this), 0, 1);
    top->addWidget(m_numDays, 1, 1);
    top->addWidget(note, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("Date for first Day"), this), 0, 2);
    top->addWidget(m_date, 1, 2);
    top->addWidget(m_navigator, 1, 4, Qt::AlignRight);
    top->setColumnStretch(3, 1);
    layout->addLayout(top);

    m_specify = new QPushButton(QStringLiteral("&Specify Classes for this Show"), this);
    m_specify->setObjectName(QStringLiteral("SpecifyButton"));
    layout->addWidget(m_specify, 0, Qt::AlignLeft);

    auto* days = new QHBoxLayout;
    // All four day boxes are built once; showDayBoxes() hides those past the day count.
    for (int day = 1; day <= kDays; ++day)
        days->addWidget(buildDay(day), 0, Qt::AlignTop);
    layout->addLayout(days);
    // Room to spare goes between the days and the buttons: the rows stay together.
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    m_edit = new QPushButton(QStringLiteral("&Edit"), this);
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_close = new QPushButton(QStringLiteral("Cl&ose"), this);
    m_edit->setObjectName(QStringLiteral("EditButton"));
    m_save->setObjectName(QStringLiteral("SaveButton"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_close->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* b : {m_edit, m_save, m_cancel, m_close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Panel 0 holds the record number, panel 1 the index in use.
    for (int i = 0; i < 2; ++i) {
        m_status[i] = new QLabel(status);
        m_status[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_status[i]->setMinimumWidth(i == 0 ? 150 : 220);
        status->addWidget(m_status[i]);
    }
    layout->addWidget(status);

    connect(m_specify, &QPushButton::clicked, this, guarded([this] { SpecifyClassesClick(); }));
    connect(m_edit, &QPushButton::clicked, this, guarded([this] { EditButtonClick(); }));
    connect(m_save, &QPushButton::clicked, this, guarded([this] { SaveButtonClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, guarded([this] { CancelButtonClick(); }));
    connect(m_close, &QPushButton::clicked, this, guarded([this] { CloseButtonClick(); }));
    connect(m_date, &BoundDateEdit::dateEdited, this, guarded([this] { ShowDateChange(); }));

    // The checks on leaving a field run only when the focus stays in this window (not
    // when a message box or another window takes it).
    const auto focusStaysHere = [this] {
        QWidget* focus = QApplication::focusWidget();
        return focus && isAncestorOf(focus);
    };
    connect(m_numDays, &BoundLineEdit::exited, this, guarded([this, focusStaysHere] {
        if (focusStaysHere())
            NumDaysExit();
    }));
    connect(m_date, &BoundDateEdit::exited, this, guarded([this, focusStaysHere] {
        QWidget* focus = QApplication::focusWidget();
        // Leaving for Cancel or Close must stay possible with a half-typed date.
        if (focusStaysHere() && focus != m_cancel && focus != m_close)
            ShowDateExit();
    }));
}

QWidget* TShowDateForm::buildDay(int day)
{
    // day is 1-based; the arrays are 0-based.
    DayControls& d = m_days[day - 1];
    d.box = new QGroupBox(QStringLiteral("Day %1 - ").arg(day), this);
    d.box->setObjectName(QStringLiteral("DayBox%1").arg(day));
    auto* grid = new QGridLayout(d.box);

    grid->addWidget(new QLabel(QStringLiteral("Levels Offered:"), d.box), 0, 0, 1, kLevels + 1);
    for (int level = 0; level < kLevels; ++level) {
        d.levels[level] = new QCheckBox(d.box);
        d.levels[level]->setObjectName(QStringLiteral("D%1Level%2").arg(day).arg(level + 1));
        // Boxes 0 to 4 are levels "1" to "5"; box 5 is "C".
        d.levels[level]->setToolTip(level < 5 ? QStringLiteral("Level %1").arg(level + 1) : QStringLiteral("Level C"));
        grid->addWidget(d.levels[level], 2, level);
        connect(d.levels[level], &QCheckBox::clicked, this, guarded([this, day, level] { LevelBoxClick(day, level); }));
    }
    d.all = new QCheckBox(QStringLiteral("All"), d.box);
    d.all->setObjectName(QStringLiteral("D%1All").arg(day));
    grid->addWidget(d.all, 2, kLevels);
    connect(d.all, &QCheckBox::clicked, this, guarded([this, day] { AllBoxClick(day); }));
    // "1  2   3   4   5   C", one caption over each box so they line up at any width.
    for (int level = 0; level < kLevels; ++level) {
        auto* caption = new QLabel(level < 5 ? QString::number(level + 1) : QStringLiteral("C"), d.box);
        grid->addWidget(caption, 1, level, Qt::AlignLeft | Qt::AlignBottom);
    }

    auto* runs = new QLabel(QStringLiteral("# of Runs"), d.box);
    grid->addWidget(runs, 3, 0, 1, kLevels + 1);
    for (int c = 0; c < kClasses; ++c) {
        // Each spin box is bound to the runs field of its day and class, limited to 0 to 2 runs
        // and changed only by its arrows.
        auto* spin = new BoundSpinBox(m_source, runField(day, c), d.box);
        spin->setObjectName(QStringLiteral("D%1%2").arg(day).arg(data::entryClassOrder().at(c).code));
        spin->setRange(0, 2);
        spin->setTypingAllowed(false);
        spin->setMaximumWidth(50);
        d.runs[c] = spin;
        grid->addWidget(spin, 4 + c, 0, 1, 2);
        grid->addWidget(new QLabel(data::entryClassOrder().at(c).caption, d.box), 4 + c, 2, 1, kLevels - 1);
    }
    return d.box;
}

// ---------------------------------------------------------------------------
// Opening

void TShowDateForm::openNewTrial()
{
    // A new trial hides Edit, Save and the navigator; Specify stays disabled until a date is
    // edited.
    m_newTrial = true;
    m_edit->hide();
    m_save->hide();
    m_cancel->setEnabled(true);
    m_specify->show();
    m_specify->setEnabled(false);
    m_navigator->hide();
    showDayBoxes(0);

    m_nextNumber = data::NextTrialNumber(m_dmod);
    // The append and show number are written under m_loading so the bare new row does not count as
    // changed.
    m_loading = true;
    m_table.append();
    m_table.setInt(QStringLiteral("show_num"), m_nextNumber);
    m_loading = false;
    m_showNum->reload();
    updateStatus();
}

void TShowDateForm::openEdit()
{
    m_newTrial = false;
    // Past the end of a non-empty table, move to the first row so the fields read from a real row.
    if (m_table.eof() && !m_table.isEmpty())
        m_table.first();
    // The saved day count; NumDaysExit() compares the typed count against it.
    m_rememberedDays = int(m_table.toInt(QStringLiteral("num_days")));
    m_edit->show();
    m_save->show();
    m_specify->hide();
    m_navigator->show();
    showDayBoxes(m_rememberedDays);
    loadCheckBoxes();
    m_cancel->setEnabled(false);
    updateStatus();
}

void TShowDateForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a new trial starts with the focus on the number of days.
    if (m_newTrial)
        m_numDays->setFocus();
}

// ---------------------------------------------------------------------------
// Day boxes and check boxes

void TShowDateForm::showDayBoxes(int days)
{
    const QDate first = m_table.toDate(QStringLiteral("show_date"));
    for (int day = 1; day <= kDays; ++day) {
        QString caption = QStringLiteral("Day %1 - ").arg(day);
        // With a valid first date each caption gets its own day's date (first date plus day - 1
        // days); otherwise it stays "Day n - ". Days past days are hidden, so 0 hides all four.
        if (first.isValid())
            caption += first.addDays(day - 1).toString(QStringLiteral("MM/dd/yyyy"));
        m_days[day - 1].box->setTitle(caption);
        m_days[day - 1].box->setVisible(day <= days);
    }
}

void TShowDateForm::loadDay(int day)
{
    DayControls& d = m_days[day - 1];
    bool all = true;
    for (int level = 0; level < kLevels; ++level) {
        // Reads the six level flags of the day from the current row.
        const bool offered = m_table.toBool(levelField(day, level));
        d.levels[level]->setChecked(offered);
        all = all && offered;
    }
    // "All" follows the six flags of the row shown, so it never claims levels that are off.
    d.all->setChecked(all);
}

void TShowDateForm::loadCheckBoxes()
{
    for (int day = 1; day <= kDays; ++day)
        loadDay(day);
    // Freshly loaded boxes match the row: nothing pending, only Edit enabled.
    m_pending = false;
    setButtons(true, false, false);
}

void TShowDateForm::setButtons(bool editEnabled, bool saveEnabled, bool cancelEnabled)
{
    m_edit->setEnabled(editEnabled);
    m_save->setEnabled(saveEnabled);
    m_cancel->setEnabled(cancelEnabled);
}

void TShowDateForm::markChanged()
{
    // While changes are pending Edit is off and Save and Cancel are on.
    m_pending = true;
    setButtons(false, true, true);
}

void TShowDateForm::updateStatus()
{
    // Record number and count are right-aligned in five places.
    m_status[0]->setText(QStringLiteral("Rec # %1 / %2").arg(m_table.recNo(), 5).arg(m_table.recordCount(), 5));
    m_status[1]->setText(QStringLiteral("Current Index = Show Number"));
}

QString TShowDateForm::statusText(int panel) const
{
    // panel is 1 or 2.
    return m_status[panel - 1]->text();
}

// ---------------------------------------------------------------------------
// Handlers

void TShowDateForm::SpecifyClassesClick()
{
    // Specify: the count is checked, typed values are flushed into the row, every level of days 1
    // to days is set on, and the boxes are loaded from it. loadCheckBoxes() resets the buttons, so
    // the editing state is set again at the end; the navigator stays disabled until a save.
    const int days = typedDays();
    if (!dayCountFine(days))
        return;
    m_source->updateRecord();
    showDayBoxes(days);
    m_loading = true;
    showdates::writeLevels(m_table, 1, days, [](int, int) { return true; });
    m_loading = false;
    loadCheckBoxes();
    m_specify->hide();
    m_navigator->show();
    m_navigator->setEnabled(false);
    m_save->show();
    m_edit->show();
    setButtons(false, true, true);
}

void TShowDateForm::EditButtonClick()
{
    // When the row cannot be put in edit, the buttons stay as they were.
    if (!m_source->edit())
        return;
    setButtons(false, true, true);
}

void TShowDateForm::LevelBoxClick(int day, int level)
{
    // A level click also puts the row in edit. Unchecking a level clears All; checking all six by
    // hand does not set All.
    EditButtonClick();
    markChanged();
    if (!m_days[day - 1].levels[level]->isChecked())
        m_days[day - 1].all->setChecked(false);
}

void TShowDateForm::AllBoxClick(int day)
{
    EditButtonClick();
    markChanged();
    // Checking All turns on all six levels; unchecking All leaves the levels as they are.
    if (m_days[day - 1].all->isChecked())
        for (QCheckBox* box : m_days[day - 1].levels)
            box->setChecked(true);
}

int TShowDateForm::typedDays() const
{
    // Blank or non-numeric text reads as 0.
    return m_numDays->text().trimmed().toInt();
}

bool TShowDateForm::dayCountFine(int days)
{
    const showdates::DayCount check = showdates::checkDayCount(days);
    if (check == showdates::DayCount::Missing)
        Dialogs::current().message(showdates::dayCountMessage(check));
    else if (check == showdates::DayCount::TooMany)
        // The row has fields for four days only: a fifth would be lost without a word.
        Dialogs::current().warning(showdates::dayCountMessage(check));
    else
        return true;
    m_numDays->setFocus();
    return false;
}

bool TShowDateForm::focusOnClose() const
{
    return QApplication::focusWidget() == m_close;
}

void TShowDateForm::NumDaysExit()
{
    const int days = typedDays();
    // A new trial left blank while heading for Close skips the check, so the window can still be
    // closed.
    if (days < 1 && m_newTrial && focusOnClose())
        return;
    if (!dayCountFine(days))
        return;
    if (m_newTrial) {
        // Once the classes are being specified, the day boxes follow the number typed.
        if (!m_specify->isVisible() && m_save->isVisible()) {
            for (int day = 1; day <= kDays; ++day)
                if (!m_days[day - 1].box->isVisible() && day <= days)
                    for (QCheckBox* box : m_days[day - 1].levels)
                        box->setChecked(true);
            for (int day = 1; day <= kDays; ++day)
                m_days[day - 1].all->setChecked(day <= days);
            showDayBoxes(days);
        }
        return;
    }
    // In edit mode only a count different from the saved one asks anything.
    if (days == m_rememberedDays)
        return;
    const QString answer = Dialogs::current().message(
        showdates::text::changeDaysQuestion(), MessageIcon::Question, {QStringLiteral("Yes"), QStringLiteral("No")});
    if (answer != QStringLiteral("Yes")) {
        // Back to the number the day boxes show, so the row cannot be saved half-changed.
        if (m_source->isEditing()) {
            m_loading = true;
            m_table.setInt(QStringLiteral("num_days"), m_rememberedDays);
            m_loading = false;
        }
        m_numDays->reload();
        return;
    }
    // Yes: the row goes to edit and the typed count is flushed. Going from 2 to 4 days checks
    // every level of days 3 and 4; going from 2 to 1 clears day 2's level flags in the row and
    // unchecks its boxes.
    EditButtonClick();
    markChanged();
    m_source->updateRecord();
    for (int day = m_rememberedDays + 1; day <= days; ++day) {
        for (QCheckBox* box : m_days[day - 1].levels)
            box->setChecked(true);
        m_days[day - 1].all->setChecked(true);
    }
    m_loading = true;
    showdates::writeLevels(m_table, days + 1, m_rememberedDays, [](int, int) { return false; });
    for (int day = days + 1; day <= m_rememberedDays; ++day) {
        for (QCheckBox* box : m_days[day - 1].levels)
            box->setChecked(false);
        m_days[day - 1].all->setChecked(false);
    }
    m_loading = false;
    m_rememberedDays = days;
    showDayBoxes(days);
}

void TShowDateForm::ShowDateChange()
{
    // The first edit of the date enables Specify.
    m_specify->setEnabled(true);
}

void TShowDateForm::ShowDateExit()
{
    // An empty or invalid date keeps the focus on the date.
    if (m_date->isEmpty() || !m_date->hasValidDate()) {
        Dialogs::current().message(showdates::text::noDate());
        m_date->setFocus();
        return;
    }
    // Captions are refreshed with the new date only while the day boxes are showing (day 1
    // visible).
    if (m_days[0].box->isVisible())
        showDayBoxes(typedDays());
}

bool TShowDateForm::SaveButtonClick()
{
    // Nothing is saved while Close has the focus; returns false.
    if (focusOnClose())
        return false;
    return save();
}

bool TShowDateForm::save()
{
    // Typed values are flushed first so checkSave() sees them; the runs of a day are the sum of
    // its spin boxes.
    m_source->updateRecord();
    const int days = typedDays();
    const showdates::SaveCheck check = showdates::checkSave(
        days,
        [this](int day) {
            int runs = 0;
            for (BoundSpinBox* spin : m_days[day - 1].runs)
                runs += spin->value();
            return runs;
        },
        m_newTrial, m_date->hasValidDate());
    switch (check) {
    case showdates::SaveCheck::TooManyDays:
        Dialogs::current().warning(showdates::saveCheckMessage(check));
        m_numDays->setFocus();
        return false;
    case showdates::SaveCheck::NoRuns:
        Dialogs::current().message(showdates::saveCheckMessage(check));
        // The focus goes to the first class of day 1.
        m_days[0].runs[0]->setFocus();
        return false;
    case showdates::SaveCheck::NoDate:
        Dialogs::current().message(showdates::saveCheckMessage(check));
        m_date->setFocus();
        return false;
    case showdates::SaveCheck::Fine:
        break;
    }

    // The row is put in edit when it is not already, since the level flags are written next.
    if (!m_source->isEditing() && !m_source->edit())
        return false;
    m_loading = true;
    // The level flags come from the check boxes, written under m_loading so they do not mark a
    // change.
    showdates::writeLevels(m_table, 1, days,
                           [this](int day, int level) { return m_days[day - 1].levels[level]->isChecked(); });
    m_loading = false;
    // A failed post returns false with the row still in edit and still pending.
    if (!m_table.post())
        return false;
    m_navigator->setEnabled(true);
    setButtons(true, false, false);
    m_rememberedDays = days;
    updateStatus();

    if (m_newTrial) {
        const int number = int(m_table.toInt(QStringLiteral("show_num")));
        const QString firstDate = m_table.text(QStringLiteral("show_date")).trimmed();
        // The row is stored; a folder or file that cannot be made stops here, and Save
        // can be tried again once the cause is fixed.
        const QString path = showdates::createTrial(m_dmod, number, firstDate);
        m_newTrial = false;
        // These record the created trial; Close then ends with Accepted.
        m_createdTrial = number;
        m_createdPath = path;
        m_createdDate = firstDate;
        m_pending = false;
        Dialogs::current().message(showdates::text::newTrialSteps());
    } else {
        m_pending = false;
        Dialogs::current().message(showdates::text::classesModified(), MessageIcon::Exclamation, {},
                                   showdates::text::classesModifiedTitle());
    }
    m_pending = false;
    return true;
}

void TShowDateForm::cancelRow()
{
    // Cancelled under m_loading, and only while editing, so a browse row is untouched.
    if (m_source->isEditing()) {
        m_loading = true;
        m_table.cancel();
        m_loading = false;
    }
}

void TShowDateForm::CancelButtonClick()
{
    // Cancel also ends new-trial mode: the appended row is dropped and the window returns to
    // browsing, on the first row when no record is current.
    m_newTrial = false;
    m_pending = false;
    cancelRow();
    if (m_table.recNo() == 0 && !m_table.isEmpty())
        m_table.first();
    m_table.refresh();
    m_navigator->show();
    m_navigator->setEnabled(true);
    m_edit->show();
    m_save->show();
    m_specify->hide();
    m_rememberedDays = int(m_table.toInt(QStringLiteral("num_days")));
    showDayBoxes(m_rememberedDays);
    loadCheckBoxes();
    updateStatus();
}

bool TShowDateForm::askToSave()
{
    // Nothing pending, or a change made by the code itself: the action goes ahead. Yes returns the
    // result of save(), so a failed check stops it; No cancels everything and lets it go ahead.
    if (!m_pending || m_loading)
        return true;
    const QString answer = Dialogs::current().message(showdates::text::saveQuestion(), MessageIcon::Question,
                                                      {QStringLiteral("Yes"), QStringLiteral("No")});
    if (answer == QStringLiteral("Yes"))
        return save();
    CancelButtonClick();
    return true;
}

void TShowDateForm::afterMove()
{
    // A row with fewer than one day leaves the boxes as they were; the status and buttons are
    // still reset.
    const int days = int(m_table.toInt(QStringLiteral("num_days")));
    m_rememberedDays = days;
    if (days >= 1) {
        showDayBoxes(days);
        loadCheckBoxes();
    }
    updateStatus();
    setButtons(true, false, false);
}

bool TShowDateForm::CloseButtonClick()
{
    // Asks only when a day count is typed and changes are pending.
    if (typedDays() > 0 && m_pending && !askToSave())
        return false;   // a save that failed its checks keeps the window open
    finish();
    // Accepted only when this window created a trial.
    QDialog::done(m_createdTrial > 0 ? QDialog::Accepted : QDialog::Rejected);
    return true;
}

void TShowDateForm::finish()
{
    // A second call, e.g. from the destructor after Close, does nothing.
    if (m_finished)
        return;
    // Whatever was not saved is dropped: ShowDates is never left half-edited.
    cancelRow();
    // From here table moves made elsewhere no longer reach this window.
    m_table.detach(m_navigateHook);
    m_navigateHook = 0;
    m_finished = true;
}

void TShowDateForm::reject()
{
    // Escape goes through Close, with the same save question.
    runGuarded([this] { CloseButtonClick(); });
}

void TShowDateForm::closeEvent(QCloseEvent* event)
{
    bool closed = true;
    // An already finished window closes without asking again.
    runGuarded([&] { closed = m_finished || CloseButtonClick(); });
    if (closed)
        event->accept();
    else
        event->ignore();
}
