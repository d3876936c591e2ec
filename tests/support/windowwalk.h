#pragma once

#include <QStringList>

class QWidget;

// Walks a shown window as a secretary would: each control that takes the focus (buttons
// aside) gets Enter and then Esc. Returns one line per fault: a button pressed that nobody
// asked for, the window closed, the text typed into an edit changed. Empty when none.
// With enterAsTab, Enter must move the focus on instead of staying.
QStringList walkEnterAndEsc(QWidget* window, bool enterAsTab = false);

// The accelerators (Alt+letter) of a window's menus and of its visible buttons, labels
// with buddies, group boxes and tab captions: one line per letter taken twice in the
// same menu or the same window, naming both. Empty when each is unique.
QStringList acceleratorClashes(QWidget* window);

// Controls of the window a secretary cannot reach by keyboard: a visible, enabled
// push or tool button with no accelerator that is not in the tab order.
QStringList unreachableButtons(QWidget* window);

// All three checks on a shown window, each fault reported as a test failure.
void expectWindowKeysSound(QWidget* window, bool enterAsTab = false);
