/*
 * Drives a shown window through keyboard checks and returns faults as text lines. walkEnterAndEsc
 * logs every button click through signal connections, then focuses each key-taking control and
 * sends Enter and Esc. After each key it compares the text, the focus and the window's visibility.
 * acceleratorClashes and unreachableButtons read captions through mnemonic. note keeps the first
 * claimant of each letter in a map. expectWindowKeysSound runs all three checks and turns
 * non-empty results into failures.
 */
#include "support/windowwalk.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Gives class name, object name and, for buttons, the quoted caption, used to name controls in
// fault lines.
QString describe(const QWidget* w)
{
    QString name = w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        name += QLatin1Char('"') + b->text() + QLatin1Char('"');
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name;
}

// Returns the text a user sees typed in the control. Kinds not listed give empty text, so their
// changes go unnoticed.
QString typedText(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w))
        return e->text();
    if (const auto* e = qobject_cast<const QComboBox*>(w))
        return e->currentText();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->toPlainText();
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return e->toPlainText();
    return {};
}

// Keeps only enabled, visible Tab stops of this window that do not forward focus to a proxy.
// Buttons are left out.
bool takesKeys(const QWidget* w, const QWidget* window)
{
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()
        && !w->focusProxy() && !qobject_cast<const QAbstractButton*>(w);
}

// The letter of "&x" in a caption, upper-cased; empty when none.
QString mnemonic(const QString& text)
{
    // key[0] is the first chord. Its key alone, rendered and upper-cased, gives S for "&Save".
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty())
        return {};
    return QKeySequence(key[0].key()).toString().toUpper();
}

void note(QMap<QString, QString>& taken, const QString& letter, const QString& who, const QString& where,
          QStringList& clashes)
{
    // The first claimant keeps a letter. Each later one adds a line naming both, so three
    // claimants give two lines.
    if (letter.isEmpty())
        return;
    if (taken.contains(letter))
        clashes << QStringLiteral("%1: Alt+%2 taken by %3 and %4").arg(where, letter, taken.value(letter), who);
    else
        taken.insert(letter, who);
}

void menuClashes(QMenu* menu, const QString& path, QStringList& clashes)
{
    // Each menu gets its own map, so letters need only differ within one menu. A submenu's caption
    // is noted here, then its items are checked on a fresh map with the path extended.
    QMap<QString, QString> taken;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        note(taken, mnemonic(a->text()), a->text(), path, clashes);
        if (a->menu())
            menuClashes(a->menu(), path + QStringLiteral(" > ") + a->text(), clashes);
    }
}

} // namespace

QStringList walkEnterAndEsc(QWidget* window, bool enterAsTab)
{
    QStringList faults;
    QApplication::setActiveWindow(window);
    QStringList pressed;
    QList<QMetaObject::Connection> connections;
    // The lambdas capture pressed by reference, so every connection is kept and removed before
    // returning.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        connections << QObject::connect(b, &QAbstractButton::clicked, b, [&pressed, b] { pressed << describe(b); });

    // QPointer turns a control deleted by an earlier key into null, which is skipped.
    QList<QPointer<QWidget>> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (takesKeys(w, window))
            controls << w;
    for (const QPointer<QWidget>& w : controls) {
        if (!w || !w->isVisible() || !w->isEnabled())
            continue;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            // After a close, this control's remaining key is skipped. Later controls are hidden
            // with the window, so the visibility check skips them too.
            if (!window->isVisible()) {
                faults << QStringLiteral("the window closed");
                break;
            }
            w->setFocus(Qt::OtherFocusReason);
            // Lets the focus change settle before taking the text and focus widget to compare
            // against.
            QApplication::processEvents();
            const QString before = typedText(w);
            QWidget* had = QApplication::focusWidget();
            // Cleared per key so a fault lists only the buttons this press clicked.
            pressed.clear();
            QTest::keyClick(w, key);
            QApplication::processEvents();
            const QString keyName = key == Qt::Key_Return ? QStringLiteral("Enter") : QStringLiteral("Esc");
            const QString where = keyName + QStringLiteral(" in ") + describe(w);
            if (!pressed.isEmpty())
                faults << where + QStringLiteral(" pressed ") + pressed.join(QStringLiteral(", "));
            if (!window->isVisible())
                faults << where + QStringLiteral(" closed the window");
            // w can be null here if the key deleted it.
            if (w && typedText(w) != before)
                faults << where + QStringLiteral(" changed \"%1\" to \"%2\"").arg(before, typedText(w));
            const bool moved = QApplication::focusWidget() != had;
            // With enterAsTab, Enter must move the focus, except in item views and multi-line
            // editors. Without it, Enter must leave the focus where it was.
            if (key == Qt::Key_Return && enterAsTab && !moved && !qobject_cast<QAbstractItemView*>(w.data())
                && !qobject_cast<QPlainTextEdit*>(w.data()) && !qobject_cast<QTextEdit*>(w.data()))
                faults << where + QStringLiteral(" did not move on");
            if (key == Qt::Key_Return && !enterAsTab && moved)
                faults << where + QStringLiteral(" moved the focus");
        }
    }
    for (const auto& c : connections)
        QObject::disconnect(c);
    return faults;
}

QStringList acceleratorClashes(QWidget* window)
{
    QStringList clashes;
    QMap<QString, QString> taken;
    // Clashes outside dropdown menus are reported against the window's class name.
    const QString where = QString::fromLatin1(window->metaObject()->className());
    // Menu bar captions share one map with the window's controls, while each dropdown is checked
    // on its own map.
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window || bar->isHidden())
            continue;
        for (QAction* a : bar->actions()) {
            if (!a->isVisible())
                continue;
            note(taken, mnemonic(a->text()), QStringLiteral("menu ") + a->text(), where, clashes);
            if (a->menu())
                menuClashes(a->menu(), a->text(), clashes);
        }
    }
    // Only visible widgets of this window count. A label needs a buddy and a group box must be
    // checkable for their letters to count. Each visible tab caption counts on its own.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            note(taken, mnemonic(b->text()), describe(b), where, clashes);
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            note(taken, mnemonic(l->text()), QStringLiteral("label ") + l->text(), where, clashes);
        else if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable())
            note(taken, mnemonic(g->title()), QStringLiteral("group ") + g->title(), where, clashes);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    note(taken, mnemonic(t->tabText(i)), QStringLiteral("tab ") + t->tabText(i), where, clashes);
    }
    return clashes;
}

QStringList unreachableButtons(QWidget* window)
{
    QStringList out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled())
            continue;
        if (qobject_cast<QToolBar*>(b->parentWidget()))
            continue;   // speed buttons repeat menu commands
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))
            continue;
        if (b->inherits("QLineEditIconButton"))
            continue;   // an edit's own clear button
        bool insideCalendar = false;
        // Walks up the parents as far as the window to find a calendar around the button.
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            insideCalendar = insideCalendar || p->inherits("QCalendarWidget");
        if (insideCalendar)
            continue;   // its month and year are paged with PgUp/PgDn and Ctrl+PgUp/PgDn
        // A button is reachable if it has an accelerator or takes Tab focus. A tool button with no
        // & and no Tab focus is reported.
        if (mnemonic(b->text()).isEmpty() && !(b->focusPolicy() & Qt::TabFocus))
            out << describe(b);
    }
    return out;
}

void expectWindowKeysSound(QWidget* window, bool enterAsTab)
{
    const QString name = QString::fromLatin1(window->metaObject()->className());
    const QStringList clashes = acceleratorClashes(window);
    EXPECT_TRUE(clashes.isEmpty()) << name.toStdString() << ":\n" << clashes.join('\n').toStdString();
    const QStringList unreachable = unreachableButtons(window);
    EXPECT_TRUE(unreachable.isEmpty()) << name.toStdString() << " buttons out of keyboard reach:\n"
                                       << unreachable.join('\n').toStdString();
    // The walk runs last because its keys may close the window, hiding the widgets the other two
    // checks look for.
    const QStringList faults = walkEnterAndEsc(window, enterAsTab);
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.join('\n').toStdString();
}
