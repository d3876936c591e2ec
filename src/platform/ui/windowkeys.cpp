#include "platform/ui/windowkeys.h"

#include "platform/ui/guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>

namespace {

// The close path of one window, kept as its child so it goes with it.
class ClosePath : public QObject
{
public:
    ClosePath(QWidget* window, std::function<void()> path) : QObject(window), run(std::move(path))
    {
        setObjectName(QLatin1String(kName));
    }
    static ClosePath* of(const QWidget* window)
    {
        for (QObject* child : window->children())
            if (child->objectName() == QLatin1String(kName))
                if (auto* own = dynamic_cast<ClosePath*>(child))
                    return own;
        return nullptr;
    }
    static constexpr const char* kName = "velmoraClosePath";
    std::function<void()> run;
};

QString plainCaption(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    return plain.trimmed();
}

// The button that closes a window when none was given: the one captioned "Close".
QAbstractButton* closeButtonOf(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisibleTo(window) && plainCaption(b->text()) == QLatin1String("Close"))
            return b;
    return nullptr;
}

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            if (auto* window = qobject_cast<QWidget*>(watched);
                window && window->isWindow() && WindowKeys::appliesTo(window)) {
                window->installEventFilter(closeFilter());
                noAutoDefault(window);
            }
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                // Auto-default is Qt's own guess; a window that names a default button sets it.
                if (!button->isDefault() && WindowKeys::appliesTo(button->window()))
                    button->setAutoDefault(false);
            }
            return false;
        case QEvent::Show:
            // Buttons polished before they were put into the window, or added later.
            if (auto* window = qobject_cast<QWidget*>(watched);
                window && window->isWindow() && WindowKeys::appliesTo(window))
                noAutoDefault(window);
            return false;
        case QEvent::KeyPress: {
            if (leaveBox(watched, static_cast<QKeyEvent*>(event)))
                return true;
            auto* window = qobject_cast<QWidget*>(watched);
            // Keys no control took reach the window itself last.
            if (!window || !window->isWindow() || !WindowKeys::appliesTo(window))
                return false;
            return keyAtWindow(window, static_cast<QKeyEvent*>(event));
        }
        default:
            return false;
        }
    }

private:
    static void noAutoDefault(QWidget* window)
    {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (!b->isDefault())
                b->setAutoDefault(false);
    }

    // Ctrl+Tab and Ctrl+Shift+Tab leave a grid or a text box, which keep Tab for themselves.
    static bool leaveBox(QObject* watched, QKeyEvent* key)
    {
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !(key->modifiers() & Qt::ControlModifier))
            return false;
        auto* focus = qobject_cast<QWidget*>(watched);
        if (!focus || focus != QApplication::focusWidget())
            return false;
        QWidget* box = nullptr;
        for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
            if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
                box = w;
        if (!box)
            return false;
        const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        for (QWidget* w = next ? box->nextInFocusChain() : box->previousInFocusChain(); w && w != box;
             w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (box->isAncestorOf(w) || w->window() != box->window() || !(w->focusPolicy() & Qt::TabFocus)
                || !w->isEnabled() || !w->isVisible() || w->focusProxy())
                continue;
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return true;   // nothing else to go to: stay, but do not move inside either
    }

    static bool keyAtWindow(QWidget* window, QKeyEvent* key)
    {
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Escape:
            return true;   // Esc means only what the window's own keys say
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* button = qobject_cast<QPushButton*>(window->focusWidget());
                button && button->isEnabled() && button->isVisible()) {
                button->click();
                return true;
            }
            return false;   // a named default button, if any; otherwise nothing
        default:
            return false;
        }
    }

    static QObject* closeFilter();
};

// On the window itself: a close that done() did not start (it eats its own close event
// before any filter of the window) is the close box, or a close() meaning the same.
class CloseFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Close || !window || !window->isVisible() || window->property(kRunning).toBool())
            return false;
        return closeBox(window, event);
    }

private:
    static constexpr const char* kRunning = "velmoraClosePathRunning";

    static bool closeBox(QWidget* window, QEvent* event)
    {
        std::function<void()> path;
        if (auto* own = ClosePath::of(window))
            path = own->run;
        else if (QAbstractButton* button = closeButtonOf(window))
            path = [b = QPointer<QAbstractButton>(button)] {
                if (b && b->isEnabled())
                    b->click();
            };
        if (!path)
            return false;   // the window's own done() runs
        // The path closes the window itself when it agrees (a close() on its way is its own).
        event->ignore();
        QPointer<QWidget> alive(window);
        window->setProperty(kRunning, true);
        runGuarded(path);
        if (alive)
            alive->setProperty(kRunning, false);
        return true;
    }
};

QObject* Filter::closeFilter()
{
    static QPointer<CloseFilter> filter;
    if (!filter)
        filter = new CloseFilter(qApp);
    return filter;
}

} // namespace

namespace WindowKeys {

void install()
{
    static QPointer<Filter> filter;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

void setClosePath(QWidget* window, QAbstractButton* closeButton)
{
    QPointer<QAbstractButton> b(closeButton);
    setClosePath(window, [b] {
        if (b && b->isEnabled())
            b->click();
    });
}

void setClosePath(QWidget* window, std::function<void()> path)
{
    delete ClosePath::of(window);
    new ClosePath(window, std::move(path));
    install();
}

bool appliesTo(const QWidget* window)
{
    const auto* dialog = qobject_cast<const QDialog*>(window);
    if (!dialog || dialog->metaObject() == &QDialog::staticMetaObject)
        return false;   // plain boxes built by the message service keep Qt's keys
    for (const char* qtOwn : {"QMessageBox", "QInputDialog", "QFileDialog", "QProgressDialog", "QColorDialog",
                              "QFontDialog", "QErrorMessage", "QAbstractPrintDialog", "QPageSetupDialog",
                              "QPrintPreviewDialog", "QWizard"})
        if (dialog->inherits(qtOwn))
            return false;
    return true;
}

} // namespace WindowKeys

// Every program that links the window toolkit gets the rules from its start.
static void installWindowKeys()
{
    WindowKeys::install();
}
Q_COREAPP_STARTUP_FUNCTION(installWindowKeys)
