#pragma once

#include "entries/csvimport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TDmod;

// File > "Import Entries from CSV...": a file of entries (an online entry service's export,
// a club's spreadsheet) mapped column by column onto the entry's fields and the trial's
// classes, every row previewed with its outcome, and the accepted rows entered as the entry
// form saves them. The entry form's handlers must be off while it is open.
class TImportCsvForm : public QDialog
{
    Q_OBJECT
public:
    TImportCsvForm(TDmod& dmod, const entry::TrialDays& trial, QWidget* parent = nullptr);

    // Reads the file and maps its columns (as remembered for its header, else by the
    // header names). False, after saying why, when it cannot be read or holds no rows.
    bool openFile(const QString& path);

    void OpenBtnClick();
    void TemplateBtnClick();
    // Enters the accepted rows, then shows the report. The result of the last import.
    csvimport::Result ImportBtnClick();

    // The mapping as the combos hold it; a column for a target (-1: none).
    csvimport::Mapping mapping() const;
    void setColumn(const QString& targetKey, int column);
    const csvimport::Preview& preview() const { return m_preview; }
    QTableWidget* mappingGrid() const { return MappingGrid; }
    QTableWidget* previewGrid() const { return PreviewGrid; }
    QComboBox* combo(const QString& targetKey) const;

    // Tests put in their own: how a post is made, and how the report is shown.
    void setPoster(csvimport::Poster poster) { m_poster = std::move(poster); }
    void setReportShower(std::function<void(const QString& html)> show) { m_showReport = std::move(show); }

private:
    void recheck();
    void showPreview();
    void showReport(const QString& html);

    TDmod& m_dmod;
    entry::TrialDays m_trial;
    QList<csvimport::Target> m_targets;
    QString m_path;
    QStringList m_header;
    csv::Records m_rows;
    csvimport::Preview m_preview;
    csvimport::Poster m_poster;
    std::function<void(const QString&)> m_showReport;
    bool m_filling = false;

    QLabel* FileLabel = nullptr;
    QTableWidget* MappingGrid = nullptr;
    QTableWidget* PreviewGrid = nullptr;
    QLabel* SummaryLabel = nullptr;
    QCheckBox* IncludeWarnedBox = nullptr;
    QPushButton* ImportBtn = nullptr;
};

namespace entries {

// The menu item: saves an entry being typed first, switches the entry form's handlers off
// and opens the window for the open trial.
void ImportEntriesFromCsvMenuClick(TDmod& dmod, int trialNumber, QWidget* parent);

} // namespace entries
