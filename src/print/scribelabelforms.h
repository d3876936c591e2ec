#pragma once

#include "platform/printing/printjob.h"
#include "print/catalogbuilder.h"
#include "print/classlistform.h"
#include "print/scribegather.h"
#include "print/scribesheetforms.h"

#include <QFrame>

class LabelCountPanel;
class StartPositionButtons;
class QLabel;

namespace print {

// The label panel of the scribe-sheet label windows: how many labels, the sheets they
// take, the start position, Go and Abort. It prints the rows of Scribe.
class ScribeLabelPanel : public QFrame
{
    Q_OBJECT
public:
    ScribeLabelPanel(TDmod& dmod, const QString& goCaption, QWidget* parent);

    // Shown for a count, with the date the labels carry, from position 1.
    void showFor(int labels, const QString& dateText);
    bool printing() const { return m_printing; }
    bool aborted() const { return m_aborted; }
    StartPositionButtons* startButtons() const { return m_start; }
    QPushButton* goButton() const { return m_go; }
    QPushButton* abortButton() const { return m_abort; }
    QLabel* countLabel() const { return m_toPrint; }
    const QString& dateText() const { return m_date; }

public slots:
    // Prints Scribe from its first row; false when the print dialog was cancelled.
    bool print();
    // Stops a run at the next label and hides the panel; the window's tables are closed once
    // no run reads them any more.
    void abortPrinting();

signals:
    void aborting();            // the panel is going away by its abort button
    void done();                // the panel has gone: printed or aborted
    void tablesFree();          // nothing reads the tables now: the window may close them

private:
    TDmod& m_dmod;
    QLabel* m_toPrint;
    LabelCountPanel* m_count;
    StartPositionButtons* m_start;
    QPushButton* m_go;
    QPushButton* m_abort;
    QString m_date;
    bool m_printing = false;
    bool m_aborted = false;
    bool m_closeWhenDone = false;
};

// "Scribe Sheet Labels - By Level Groups"; the individual-levels and day-of-show windows
// are the same window with another list and source.
class TScribeLabelsForm1 : public ClassListForm
{
    Q_OBJECT
public:
    TScribeLabelsForm1(TDmod& dmod, int trialNumber, QWidget* parent = nullptr,
                       CatalogBuilder buildCatalog = defaultCatalogBuilder());

    LabelList list() const { return m_list; }
    ScribeLabelPanel* panel() const { return m_panel; }

public slots:
    void PrintClick();

protected:
    TScribeLabelsForm1(TDmod& dmod, int trialNumber, LabelList list, CatalogBuilder buildCatalog,
                       ScribeBuilder buildScribe, QWidget* parent);
    void dayChanged(int day) override;

private:
    void closeTables();

    LabelList m_list;
    CatalogBuilder m_buildCatalog;
    ScribeBuilder m_buildScribe;
    ScribeLabelPanel* m_panel;
    QWidget* m_listPart;
};

// "Scribe Sheet Labels - By Individual Levels".
class TScribeLabelsForm2 : public TScribeLabelsForm1
{
    Q_OBJECT
public:
    TScribeLabelsForm2(TDmod& dmod, int trialNumber, QWidget* parent = nullptr,
                       CatalogBuilder buildCatalog = defaultCatalogBuilder());
};

// "Day Of Show Scribe Sheet Labels".
class TDosScribeLabsForm1 : public TScribeLabelsForm1
{
    Q_OBJECT
public:
    TDosScribeLabsForm1(TDmod& dmod, int trialNumber, QWidget* parent = nullptr,
                        ScribeBuilder buildScribe = defaultScribeBuilder(true));
};

// "Day Of Show Scribe Labels For Current Dog".
class TDosLabs1DogForm1 : public QDialog
{
    Q_OBJECT
public:
    TDosLabs1DogForm1(TDmod& dmod, int trialNumber, QWidget* parent = nullptr,
                      ScribeBuilder build = defaultScribeBuilder(true));

    int chosenDay() const { return m_day; }
    QCheckBox* dayBox(int day) const { return m_days.value(day - 1); }
    ScribeLabelPanel* panel() const { return m_panel; }

public slots:
    void GetDataClick();

private:
    void showDayChoice(bool getDataEnabled);

    TDmod& m_dmod;
    int m_trial;
    ScribeBuilder m_build;
    QDate m_firstDate;
    QList<QCheckBox*> m_days;
    QWidget* m_choice;
    QPushButton* m_getData;
    QPushButton* m_cancel;
    ScribeLabelPanel* m_panel;
    int m_day = 0;
};

} // namespace print
