#pragma once

#include "transfer/oldshowimport.h"

#include <QDialog>

#include <map>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TDmod;

// "Import A Show From Version 3.5": finds the old installation, lets the user choose one
// of its trials and brings it over (transfer/oldshowimport.h does the work).
class TImportOldForm1 : public QDialog
{
    Q_OBJECT
public:
    // expectedFolder: where the old installation is looked for first.
    explicit TImportOldForm1(TDmod& dmod, QWidget* parent = nullptr,
                             const QString& expectedFolder = transfer::defaultOldInstallation());

    void BrowseButtonClick();
    void ShowFileButtonClick();
    void ImportButtonClick();

    QString oldFolder() const { return m_oldFolder; }
    QLabel* resultLabel(transfer::ImportItem item) const { return m_results.at(item); }

private:
    void setFound(bool found, const QString& folder);
    void clearResults();

    TDmod& m_dmod;
    QString m_oldFolder;
    std::optional<transfer::OldShowChoice> m_choice;
    QLabel* m_found = nullptr;
    QLabel* m_browseNote = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_showFile = nullptr;
    QLabel* m_show = nullptr;
    QLabel* m_importNote = nullptr;
    QLabel* m_processing = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_cancel = nullptr;
    std::map<transfer::ImportItem, QLabel*> m_results;
};

namespace transfer {

// The window, modal.
void ImportOldShowWindow(TDmod& dmod, QWidget* parent);

} // namespace transfer
