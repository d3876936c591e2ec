#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// Enter, Esc and the close box in the program's own windows (dialog classes of the
// program; Qt's message, input and file boxes keep their usual keys):
// - push buttons are not pressed by Enter in another control: none is auto-default, only a
//   button set with setDefault(true) is pressed by Enter (where a window names one);
// - Enter on a focused push button presses that button;
// - Esc does nothing unless the window's key preview gives it a meaning (it sees keys first);
// - the close box (or a close() the window did not start itself through done()) runs the
//   window's own Close path, with its questions: the button given
//   to setClosePath, else a visible button captioned "Close", else the window's done().
// - in every window, Ctrl+Tab and Ctrl+Shift+Tab leave a grid or a text box for the next or
//   previous control (Tab itself stays theirs).
// Installed once for the whole application; keepWindowPosition() does it for every window.
namespace WindowKeys {

void install();

// What the close box of window does instead of closing it at once.
void setClosePath(QWidget* window, QAbstractButton* closeButton);
void setClosePath(QWidget* window, std::function<void()> path);

// True for the program's own dialog windows, to which the rules apply.
bool appliesTo(const QWidget* window);

} // namespace WindowKeys
