#pragma once

#include <QObject>
#include <QString>

class QWidget;
class TDmod;

// The life of a trial: File → "&New Trial", "&Open Existing Trial" and "Close Current
// Trial", Databases → "Show Dates and Classes", and Tools → "Pack/Remove Deletes" and
// "Remove All Records from Database". It opens and closes the data module's CurrentTrial;
// the main window (its parent, which hands it the menu items) and the entry form follow
// that trial's opened() and closed().
class TrialLifecycle : public QObject
{
    Q_OBJECT
public:
    TrialLifecycle(TDmod& dmod, QWidget* window);

    // Handlers of the menu items
    void NewTrial1Click();
    void OpenExistingTrial1Click();
    void CloseCurrentTrial1Click();
    void ShowDatesAndClasses1Click();
    void PackRemoveDeletes1Click();
    void RemoveAllRecordsFromDatabase1Click();

    // Opens path as the current trial (the open dialog's part after the file is chosen).
    // False when the open was abandoned; notFound tells that the trial is not in ShowDates.
    bool openTrialFile(const QString& path, bool* notFound = nullptr);

    static const QString kEmptyShowMessage;
    static const QString kDamagedMessage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeTrial();
    void makeCurrent(int trialNumber, const QString& path, const QString& firstDate);
    bool convert(const QString& path);

    TDmod& m_dmod;
    QWidget* m_window;
};
