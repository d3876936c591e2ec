#pragma once

#include <functional>

class TDmod;

namespace results {

// Tasks > Show Results Data Entry on the open trial: every entry has an armband, the level
// groupings and the running order with its rings exist, gate keys are assigned (each refusal
// shown through the Dialogs service); then the results and course-time files are opened
// under the club ID the settings hold now (a rename offered for files under another ID) and
// openWindow runs with the entry form's handlers on the entries table off.
void ShowResultsDataEntryClick(TDmod& dmod, const std::function<void()>& openWindow);

} // namespace results
