#pragma once

#include "print/labelforms.h"

class QGroupBox;

namespace data {
class LookupPrompts;
}

namespace print {

// The class group the results window shows, as the ribbon labels need it.
struct RibbonClass
{
    QString trial;          // "00012": its course times
    QString day;            // "1" .. "4"
    QString className;      // "Standard" ...
    QString run;            // "1" or "2"
    bool oneLevel = false;  // only the level below
    QString level;
};

// "Placement and Qualifying Ribbon Labels": one label per qualifying or placed run of the
// rows of Results (under the results window's filter), placings first. Opens VRibbons,
// empties it before filling, and closes it when the window goes.
class TRibbonForm : public LabelWindow
{
    Q_OBJECT
public:
    // prompts: the course-time questions; the program's message boxes when none is given.
    TRibbonForm(TDmod& dmod, const RibbonClass& shown, QWidget* parent = nullptr,
                data::LookupPrompts* prompts = nullptr);
    ~TRibbonForm() override;

    int rows() const { return m_rows; }
    QRadioButton* twoPerPlacementButton() const { return m_two; }
    QPushButton* beginButton() const { return m_begin; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* recordsLabel() const { return m_records; }
    LabelCountPanel* countPanel() const { return m_count; }
    StartPositionButtons* startButtons() const { return m_start; }

public slots:
    void BeginClick();
    void PrintClick();
    void CancelClick();

private:
    TDmod& m_dmod;
    RibbonClass m_shown;
    data::LookupPrompts* m_prompts;
    std::unique_ptr<data::LookupPrompts> m_ownPrompts;
    int m_rows = 0;
    QGroupBox* m_first;
    QRadioButton* m_one;
    QRadioButton* m_two;
    QPushButton* m_begin;
    QWidget* m_second;
    QLabel* m_records;
    LabelCountPanel* m_count;
    StartPositionButtons* m_start;
    QPushButton* m_print;
    QPushButton* m_cancel;
};

} // namespace print
