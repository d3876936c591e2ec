#pragma once

#include "platform/system/fileops.h"
#include "results/agxsubmission.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDmod;

// "Transfer Data To AGX": copies the trial's results, course times and updates to a
// removable disk (a USB stick) under names the secretary may change.
class TToAGXform : public QDialog
{
    Q_OBJECT
public:
    explicit TToAGXform(TDmod& dmod, QWidget* parent = nullptr);

    // Handlers
    void FormActivate();           // the files and the proposed names
    void BrowseButtonClick();      // "Select Drive": a folder on the disk
    void NamesOkayClick();
    void StartTransferClick();

    QLineEdit* driveEdit() const { return m_drive; }
    QLineEdit* nameEdit(int i) const { return m_names[i]; }
    QLabel* noUpdatesLabel() const { return m_noUpdates; }
    QCheckBox* namesOkay() const { return m_namesOkay; }
    QPushButton* startButton() const { return m_start; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* progressLabel() const { return m_progress; }
    QLabel* destinationLabel() const { return m_destination; }
    const results::SubmissionFiles& files() const { return m_files; }

    // Tests spoil copies through it.
    void setCopyHook(CopyHook hook) { m_copyHook = std::move(hook); }

private:
    TDmod& m_dmod;
    results::SubmissionFiles m_files;
    QLineEdit* m_drive = nullptr;
    QLineEdit* m_names[3] = {};
    QLabel* m_noUpdates = nullptr;
    QCheckBox* m_namesOkay = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_progress = nullptr;
    QLabel* m_destination = nullptr;
    CopyHook m_copyHook;
};

namespace results {
// Tasks > Submit Show Results to AGX > Via Floppy Disk, with the entry form's handlers off.
void ViaFloppyDisk1Click(TDmod& dmod, QWidget* parent);
}
