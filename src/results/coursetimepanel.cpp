/*
 * Shows the SCTInfo course times of one class group as a tab per level key over one of four
 * prebuilt panels, chosen by class name. showGroup picks the panel and tabs and shows the first
 * tab's row; a tab change first saves pending edits and then shows that tab's row. Each editable
 * box records typed text in m_dirty, and leaving it by focus-out or Enter sends it through
 * commitBox, which validates via leaveSctBox, saves the row and reloads the boxes. savePending
 * commits every dirty box in tab order. m_holding makes LevelTabChange ignore tab changes made
 * from code.
 */
#include "results/coursetimepanel.h"

#include "data/dmod.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/tabs.h"
#include "results/coursetimes.h"
#include "setup/sctrules.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace results {

namespace {

const QString kStandardPanel = QStringLiteral("Standard");

// The panel a class shows its course times on.
QString panelOf(const QString& classname)
{
    // Matched without regard to case, it returns the canonical name so it equals the names the
    // panels were built with; any other class uses the standard panel.
    for (const QString& own : {setup::kSnooker, setup::kJackpot, setup::kFullHouse})
        if (classname.compare(own, Qt::CaseInsensitive) == 0)
            return own;
    return kStandardPanel;
}

QFont headingFont(QFont font)
{
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    return font;
}

} // namespace

CourseTimePanel::CourseTimePanel(TDmod& dmod, QWidget* parent)
    : QWidget(parent), m_dmod(dmod), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this))
{
    m_tabs->setObjectName(QStringLiteral("LevelTabs"));
    m_tabs->setExpanding(false);
    // A clicked tab takes the focus, so the box typed in is left (and saved) first.
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) { runGuarded([=, this] { LevelTabChange(i); }); });

    // Reserving four slots keeps m_panels from reallocating while the panels are appended.
    m_panels.reserve(4);
    for (const QString& name : {kStandardPanel, setup::kSnooker, setup::kJackpot, setup::kFullHouse})
        m_stack->addWidget(buildPanel(name).widget);

    auto* note = new QLabel(QStringLiteral("You must TAB the last field of the SCT Panel to save info"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack);
    layout->addWidget(note);
}

CourseTimePanel::Panel& CourseTimePanel::buildPanel(const QString& name)
{
    Panel& panel = m_panels.emplace_back();
    panel.name = name;
    // The widget has no parent until the stack's addWidget takes it.
    panel.widget = new QWidget;
    panel.widget->setObjectName(name + QStringLiteral("Panel"));
    auto* grid = new QGridLayout(panel.widget);
    panel.heading = new QLabel(name + QStringLiteral(" SCT"));
    panel.heading->setFont(headingFont(panel.heading->font()));
    grid->addWidget(panel.heading, 0, 0);
    if (name == setup::kSnooker)
        grid->addWidget(new QLabel(QStringLiteral("Course Times")), 0, 1, 1, 2);
    int row = 1;
    // captions writes the two column headings on the current row and moves down; timeRow puts a
    // label, the 4"-12" box in column 1 and the 16"-24" box in column 2 on one row.
    const auto captions = [&] {
        grid->addWidget(new QLabel(QStringLiteral("4\"/8\"/12\"")), row, 1);
        grid->addWidget(new QLabel(QStringLiteral("16\"/20\"/24\"")), row, 2);
        ++row;
    };
    const auto timeRow = [&](const QString& label, const QString& small, const QString& large, bool readOnly = false) {
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(addBox(panel, small, readOnly), row, 1);
        grid->addWidget(addBox(panel, large, readOnly), row, 2);
        ++row;
    };
    if (name == kStandardPanel) {
        grid->addWidget(new QLabel(QStringLiteral("Yards")), row, 0);
        grid->addWidget(addBox(panel, QStringLiteral("yards")), row, 1);
        ++row;
        captions();
        timeRow(QStringLiteral("Regular/Veterans"), QStringLiteral("time8"), QStringLiteral("time16"));
        timeRow(QStringLiteral("Enthusiast/Specialist"), QStringLiteral("e_time8"), QStringLiteral("e_time16"));
    } else if (name == setup::kSnooker) {
        captions();
        timeRow(QString(), QStringLiteral("time8"), QStringLiteral("time16"));
    } else if (name == setup::kJackpot) {
        captions();
        timeRow(QStringLiteral("Opening"), QStringLiteral("time8"), QStringLiteral("time16"));
        timeRow(QStringLiteral("Gamble"), QStringLiteral("time8_2"), QStringLiteral("time16_2"));
        // Jackpot's total row is read-only; recomputeJackpotTotals fills it from the opening and
        // gamble times.
        timeRow(QStringLiteral("Total Time"), QStringLiteral("time8_3"), QStringLiteral("time16_3"), true);
    } else {
        captions();
        timeRow(QStringLiteral("Point Time"), QStringLiteral("time8"), QStringLiteral("time16"));
        timeRow(QStringLiteral("Total Game Time"), QStringLiteral("time8_2"), QStringLiteral("time16_2"));
    }
    // The empty fourth column and the row after the last take the extra space, keeping the boxes
    // packed at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);
    return panel;
}

QLineEdit* CourseTimePanel::addBox(Panel& panel, const QString& field, bool readOnly)
{
    auto* box = new QLineEdit;
    box->setObjectName(field);
    // Yards take up to 3 characters, as in "999"; times take up to 6.
    box->setMaxLength(field == QLatin1String("yards") ? 3 : 6);
    box->setMaximumWidth(80);
    // Read-only boxes get no focus, no event filter and no dirty tracking, and they stay out of
    // order, so savePending never commits them.
    if (readOnly) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    } else {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            // Only user edits mark a box dirty, because setText from loadBoxes does not emit
            // textEdited; clearing the remembered refusal lets a new value that fails be reported
            // again.
            m_dirty.insert(field, text);
            m_refusedText.clear();
        });
        connect(box, &QLineEdit::returnPressed, this, [this, field] {
            // Enter commits a box only when it has unsaved text.
            if (m_dirty.contains(field))
                runGuarded([=, this] { commitBox(field, true); });
        });
        panel.order.append(box);
    }
    panel.boxes.insert(field, box);
    return box;
}

bool CourseTimePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* box = qobject_cast<QLineEdit*>(watched);
        // A message box or a menu opening does not leave the box.
        if (box && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && m_dirty.contains(box->objectName())) {
            const QString field = box->objectName();
            bool saved = true;
            runGuarded([&] { saved = commitBox(field, true); });
            // A refused value gets the focus back after the focus change in progress has finished,
            // through a zero-delay timer.
            if (!saved)
                QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

CourseTimePanel::Panel* CourseTimePanel::shown()
{
    // m_panel is -1 until showGroup runs and again after clear().
    return m_panel < 0 ? nullptr : &m_panels[size_t(m_panel)];
}

const CourseTimePanel::Panel* CourseTimePanel::shown() const
{
    return m_panel < 0 ? nullptr : &m_panels[size_t(m_panel)];
}

QString CourseTimePanel::panelName() const
{
    const Panel* panel = shown();
    return panel ? panel->name : QString();
}

QLineEdit* CourseTimePanel::box(const QString& field) const
{
    const Panel* panel = shown();
    return panel ? panel->boxes.value(field) : nullptr;
}

QWidget* CourseTimePanel::firstBox() const
{
    const Panel* panel = shown();
    return panel && !panel->order.isEmpty() ? panel->order.first() : nullptr;
}

void CourseTimePanel::showGroup(const ClassGroup& group)
{
    m_group = group;
    // Unsaved text of the previous group is dropped here, not saved.
    m_dirty.clear();
    m_refusedText.clear();
    const QString name = panelOf(group.classname);
    // Every name panelOf returns is the name of a built panel, so m_panel is set by this loop.
    for (int i = 0; i < int(m_panels.size()); ++i)
        if (m_panels[size_t(i)].name == name)
            m_panel = i;
    Panel& panel = m_panels[size_t(m_panel)];
    panel.heading->setText(group.classname + QStringLiteral(" SCT"));
    // The stack is as high as the panel shown, not as its highest panel.
    for (const Panel& other : m_panels)
        other.widget->setSizePolicy(QSizePolicy::Preferred, &other == &panel ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_stack->setCurrentWidget(panel.widget);
    m_stack->adjustSize();

    const QList<setup::LevelTab> tabs = levelTabsOf(group);
    QStringList captions;
    for (const setup::LevelTab& tab : tabs)
        captions << tab.caption;
    // Raising m_holding makes LevelTabChange ignore the currentChanged signals from resetTabs, so
    // rebuilding the tabs saves and loads nothing.
    ++m_holding;
    resetTabs(m_tabs, captions);
    --m_holding;
    m_tabIndex = 0;
    m_levelKey = tabs.isEmpty() ? QString() : tabs.first().key;
    // A group with no level tabs has no key, and no row is looked up or loaded.
    if (!m_levelKey.isEmpty())
        showRow();
}

void CourseTimePanel::clear()
{
    m_dirty.clear();
    m_refusedText.clear();
    m_levelKey.clear();
    m_row = 0;
    m_panel = -1;
    ++m_holding;
    resetTabs(m_tabs, {});
    --m_holding;
}

void CourseTimePanel::LevelTabChange(int index)
{
    // Ignores changes made from code, a cleared tab bar (index -1) and a reselect of the current
    // tab.
    if (m_holding || index < 0 || index == m_tabIndex)
        return;
    // If a pending box is refused, the tab bar is put back on the old tab, and m_holding keeps
    // that from re-entering here.
    if (!savePending()) {
        ++m_holding;
        m_tabs->setCurrentIndex(m_tabIndex);
        --m_holding;
        return;
    }
    const QList<setup::LevelTab> tabs = levelTabsOf(m_group);
    if (index >= tabs.size())
        return;
    m_tabIndex = index;
    m_levelKey = tabs[index].key;
    showRow();
}

void CourseTimePanel::showRow()
{
    ensureSctRow(m_dmod, m_group, m_levelKey);
    // The record number right after ensureSctRow is taken as the group's row and reused by every
    // later load and commit.
    m_row = m_dmod.SCTInfo.recNo();
    m_dirty.clear();
    m_refusedText.clear();
    loadBoxes();
}

void CourseTimePanel::loadBoxes()
{
    const Panel* panel = shown();
    xbase::Table& sct = m_dmod.SCTInfo;
    if (!panel || m_row == 0 || !sct.isOpen())
        return;
    // Other code may have moved the table since, so it is set back to the remembered row before
    // reading.
    if (sct.recNo() != m_row)
        sct.go(m_row);
    for (auto it = panel->boxes.begin(); it != panel->boxes.end(); ++it)
        if (!m_dirty.contains(it.key()))
            it.value()->setText(sct.trimmed(it.key()));
}

bool CourseTimePanel::commitBox(const QString& field, bool report)
{
    xbase::Table& sct = m_dmod.SCTInfo;
    QLineEdit* edit = box(field);
    // With no such box, no row or a closed table, there is nothing to store, and that counts as
    // success.
    if (!edit || m_row == 0 || !sct.isOpen())
        return true;
    if (sct.recNo() != m_row)
        sct.go(m_row);
    const QString typed = edit->text();
    const QString refusal = leaveSctBox(m_dmod, field, typed);
    if (!refusal.isEmpty()) {
        // Cancelling drops any change to the row that has not been posted.
        if (sct.state() != xbase::Table::State::Browse)
            sct.cancel();
        // Said once: leaving the box and then a tab would otherwise say it twice.
        const QString about = field + QLatin1Char('\n') + typed;
        if (report && m_refusedText != about)
            Dialogs::current().warning(refusal);
        m_refusedText = about;
        return false;
    }
    // Jackpot totals are recomputed before the save, so the stored row and the reloaded read-only
    // total agree.
    recomputeJackpotTotals(m_dmod);
    saveSctRow(m_dmod);
    // The field is clean only after the save; the reload then also shows derived times written by
    // leaveSctBox.
    m_dirty.remove(field);
    loadBoxes();
    return true;
}

bool CourseTimePanel::savePending()
{
    Panel* panel = shown();
    if (!panel)
        return true;
    // Boxes are committed in tab order, and the first refusal stops the rest, leaving the focus in
    // that box.
    for (QLineEdit* edit : panel->order) {
        if (!m_dirty.contains(edit->objectName()))
            continue;
        if (!commitBox(edit->objectName(), true)) {
            edit->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

} // namespace results
