/*
 * A dialog that lets the user pick, for each field of the mail table, which CSV column fills it,
 * and previews the result. It offers one combo box per field. Every change reruns planImport on
 * the header row plus the first kPreviewRows records, and the preview table is redrawn from that
 * plan. importCsvFile drives the whole import: it reads the file, insists on a header and at least
 * one record, and runs the dialog. It then plans the full table with the chosen columns, applies
 * the plan to mail and shows a report. The form keeps references to the document and the table, so
 * both must outlive it.
 */
#include "maillist/mailimportform.h"

#include "platform/printing/richtextviewer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "platform/xbase/table.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace maillist {

namespace {

// The "(none)" entry carries kNoColumn as its data, so columns() reports an unmapped field with
// that value.
const QString kNone = QStringLiteral("(none)");
// Background for preview cells whose value was cut or had characters replaced.
const QColor kCutColour(255, 230, 153);

} // namespace

TMailImportForm::TMailImportForm(const csv::Document& table, const xbase::Table& mail, QWidget* parent)
    : QDialog(parent), m_table(table), m_mail(mail)
{
    setWindowTitle(QStringLiteral("Import Addresses"));
    setObjectName(QStringLiteral("MailImportForm"));
    // The first CSV record is treated as the header row. An empty document gives combos holding
    // only "(none)".
    const QStringList headers = table.records.isEmpty() ? QStringList() : table.records.first();
    // Holds one starting column per field, indexed like mail.fields(). value(f, kNoColumn) below
    // falls back to "(none)" when the list is shorter.
    const QList<int> preset = presetColumns(mail.fields(), headers);

    auto* fields = new QFormLayout;
    for (qsizetype f = 0; f < mail.fields().size(); ++f) {
        auto* box = new QComboBox;
        // combo() finds a box by this lowercased field name.
        box->setObjectName(mail.fields().at(f).name.toLower());
        box->addItem(kNone, kNoColumn);
        for (qsizetype c = 0; c < headers.size(); ++c)
            box->addItem(headers.at(c).isEmpty() ? QStringLiteral("Column %1").arg(c + 1) : headers.at(c), int(c));
        box->setCurrentIndex(box->findData(preset.value(f, kNoColumn)));
        // This is connected only after the preset index is set, because m_preview does not exist
        // yet. Connecting earlier would let the initial selection call refreshPreview on an unset
        // pointer.
        connect(box, &QComboBox::currentIndexChanged, this, [this] { refreshPreview(); });
        fields->addRow(mail.fields().at(f).name.toLower(), box);
        // m_combos follows mail.fields() order, which columns() and ImportClick rely on.
        m_combos << box;
    }

    m_preview = new QTableWidget;
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->setDefaultSectionSize(20);

    auto* note = new QLabel(QStringLiteral("The first %1 rows as they will be stored, by CSV line. Shaded values are cut to fit; grey rows are already in the list or have no name and are not added.")
                                .arg(kPreviewRows));
    auto* import = new QPushButton(QStringLiteral("Import"));
    import->setObjectName(QStringLiteral("ImportButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(import, &QPushButton::clicked, this, guarded([this] { ImportClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(import);
    buttons->addWidget(cancel);

    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    auto* right = new QVBoxLayout;
    right->addWidget(note);
    right->addWidget(m_preview, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(980, 520);
    // The first preview is built once every combo and m_preview exist.
    refreshPreview();
    keepWindowPosition(this);
}

// Returns one entry per field in field order, each the selected item's column index or kNoColumn.
QList<int> TMailImportForm::columns() const
{
    QList<int> out;
    for (QComboBox* b : m_combos)
        out << b->currentData().toInt();
    return out;
}

// Returns null when no box has that name. The comparison is case-sensitive against the lowercased
// field names.
QComboBox* TMailImportForm::combo(const QString& field) const
{
    for (QComboBox* b : m_combos)
        if (b->objectName() == field)
            return b;
    return nullptr;
}

void TMailImportForm::refreshPreview()
{
    // Plans over a cut-down copy: the header plus at most kPreviewRows records (mid stops at the
    // end, so 5 records give all 5), keeping the refresh small.
    csv::Document head;
    head.delimiter = m_table.delimiter;
    head.records = m_table.records.mid(0, kPreviewRows + 1);
    // lines is cut in step with records so each planned row keeps its CSV line number.
    head.lines = m_table.lines.mid(0, kPreviewRows + 1);
    const ImportPlan plan = planImport(head, columns(), m_mail);
    // clear() drops the items and header labels before the counts and titles are set again.
    m_preview->clear();
    m_preview->setColumnCount(int(plan.fields.size()));
    m_preview->setRowCount(int(plan.rows.size()));
    QStringList titles;
    for (const xbase::FieldDef& f : plan.fields)
        titles << f.name.toLower();
    m_preview->setHorizontalHeaderLabels(titles);
    QStringList lines;
    for (int r = 0; r < plan.rows.size(); ++r) {
        const ImportRow& row = plan.rows.at(r);
        // The vertical header shows the CSV line of each row rather than its position in the
        // preview.
        lines << QString::number(row.line);
        for (int f = 0; f < plan.fields.size(); ++f) {
            auto* item = new QTableWidgetItem(row.values.at(f));
            // When a value is both cut and lossy, the tooltip names the cut.
            if (row.cut.at(f) || row.lossy.at(f)) {
                item->setBackground(kCutColour);
                item->setToolTip(row.cut.at(f) ? QStringLiteral("Cut to fit the field") : QStringLiteral("Characters stored as ?"));
            }
            // Rows the plan will not add are greyed.
            if (row.status != ImportRow::Add)
                item->setForeground(Qt::gray);
            m_preview->setItem(r, f, item);
        }
    }
    m_preview->setVerticalHeaderLabels(lines);
    m_preview->resizeColumnsToContents();
}

void TMailImportForm::ImportClick()
{
    // The last-name column is required only when the table has a "last" field. fieldIndex is
    // negative otherwise.
    const int last = m_mail.fieldIndex(QStringLiteral("last"));
    if (last >= 0 && columns().value(last) == kNoColumn) {
        Dialogs::current().warning(QStringLiteral("Choose the column that holds the last name"));
        return;
    }
    accept();
}

bool importCsvFile(xbase::Table& mail, const QString& path, QWidget* parent)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::current().error(QStringLiteral("Could not read ") + path + QStringLiteral(";") + file.errorString());
        return false;
    }
    // The whole file is read into memory and parsed at once.
    const csv::Document table = csv::read(file.readAll());
    // A single record is only the header row, so there is nothing to import.
    if (table.records.size() < 2) {
        Dialogs::current().warning(QStringLiteral("There are no addresses in ") + path);
        return false;
    }
    // The form borrows table and mail by reference; both live in this frame until the dialog is
    // gone.
    TMailImportForm form(table, mail, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The plan is made again over the full document, not the preview rows, using the columns
    // chosen in the dialog.
    const ImportPlan plan = planImport(table, form.columns(), mail);
    applyImport(plan, mail);

    RichTextViewer report(QStringLiteral("Import Report"), parent);
    report.setObjectName(QStringLiteral("ImportReport"));
    report.setSaveFilter(QStringLiteral("Text files (*.txt)|*.txt"), QStringLiteral("txt"));
    RichTextBuilder b(*report.document());
    b.font(QStringLiteral("Courier New"), 10);
    for (const QString& line : importReport(plan, QFileInfo(path).fileName()))
        b.line(line);
    // The modified flag is cleared after filling, so the generated report starts out unedited.
    report.document()->setModified(false);
    report.editor()->moveCursor(QTextCursor::Start);
    report.exec();
    return true;
}

} // namespace maillist
