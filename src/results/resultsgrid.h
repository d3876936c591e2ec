#pragma once

#include "platform/ui/datagrid.h"
#include "results/rowrules.h"

// The grid of the results window: call name, breed, class height, level and armband to
// read, then time, faults or points, Q/NQ and place to type. Enter moves to the next
// column; from "Place" to the "Time" of the next row (a beep on the last row). What is
// typed as faults or points reaches the row rules as typed, so text that is not a number
// gets their refusal like any other field.
namespace results {

class ResultsGrid : public DataGrid
{
    Q_OBJECT
public:
    explicit ResultsGrid(DataSource& source, QWidget* parent = nullptr);

    // The nine columns, the score column titled for the class.
    void showColumns(Scoring scoring);

    int timeColumn() const { return 5; }
    int scoreColumn() const { return 6; }
    int placeColumn() const { return 8; }

    // An open cell writes what it holds into the record buffer and closes.
    void commitEditor();

private:
    void enterPressed(bool backward);
};

} // namespace results
