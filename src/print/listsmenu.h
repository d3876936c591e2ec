#pragma once

#include "print/textlistform.h"

#include <functional>

class QWidget;
class TDmod;

// The main window's "Reports" items of the master lists, the exhibitor index and the text
// lists. An entry being typed is saved first (nothing opens when it is refused); each
// window keeps the entry form's handlers off while it is open.
namespace print {

void MasterListsMenuClick(TDmod& dmod, int openTrial, QWidget* parent);
void ExhibitorIndexMenuClick(TDmod& dmod, int openTrial, QWidget* parent);
// beforeOpen runs once the entries are ready, before the window is built (the owners list
// has the main window put the entries in NAME order).
void TextListMenuClick(TDmod& dmod, TextList list, QWidget* parent, const std::function<void()>& beforeOpen = {});

} // namespace print
