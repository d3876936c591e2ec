#pragma once

#include "maillist/mailcsv.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QTableWidget;
namespace xbase {
class Table;
}

namespace maillist {

// "Import Addresses": which CSV column goes into which field, with a preview of the first
// rows as they would be stored (cut values marked).
class TMailImportForm : public QDialog
{
    Q_OBJECT
public:
    TMailImportForm(const csv::Document& table, const xbase::Table& mail, QWidget* parent = nullptr);

    QList<int> columns() const;                   // per field, kNoColumn for "(none)"
    QComboBox* combo(const QString& field) const;
    QTableWidget* preview() const { return m_preview; }
    static constexpr int kPreviewRows = 20;

public slots:
    void ImportClick();

private:
    void refreshPreview();

    const csv::Document& m_table;
    const xbase::Table& m_mail;
    QList<QComboBox*> m_combos;
    QTableWidget* m_preview;
};

// The whole import: read the file, choose the columns, add the rows, show the report.
// False when nothing was imported.
bool importCsvFile(xbase::Table& mail, const QString& path, QWidget* parent);

} // namespace maillist
