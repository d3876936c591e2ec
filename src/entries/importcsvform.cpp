/*
 * A dialog that maps the columns of a CSV file onto the trial's entry fields, previews every row's
 * outcome and enters the accepted rows. OpenBtnClick hands a chosen path to openFile, which keeps
 * the header and data rows and fills one combo per target. Every combo change calls recheck, which
 * runs check over all rows with the current mapping and redraws the preview through showPreview.
 * ImportBtnClick rechecks, remembers the mapping, imports, warns if a row failed, rechecks again
 * and then shows the report. m_filling holds the rechecks back while openFile rebuilds the combos.
 */
#include "entries/importcsvform.h"

#include "data/dmod.h"
#include "data/entriesready.h"
#include "platform/printing/richtextviewer.h"
#include "platform/system/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/tablehandlers.h"
#include "platform/ui/waitcursor.h"
#include "platform/ui/windowposition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace csvimport;

namespace {

// The Open CSV File and Save a Template requests share this filter.
const QString kCsvFilter = QStringLiteral("CSV files (*.csv)|*.csv|Text files (*.txt)|*.txt|All files (*.*)|*");

// Gives the background colour for every cell of a preview row. The empty QColor after the switch
// is reached only for a value outside the three outcomes.
QColor outcomeColour(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ready: return QColor(214, 245, 214);
    case Outcome::Warned: return QColor(255, 240, 180);
    case Outcome::Refused: return QColor(255, 182, 193);
    }
    return {};
}

} // namespace

TImportCsvForm::TImportCsvForm(TDmod& dmod, const entry::TrialDays& trial, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_trial(trial), m_targets(targets(trial))
{
    setObjectName(QStringLiteral("TImportCsvForm"));
    setWindowTitle(QStringLiteral("Import Entries from CSV"));

    auto* open = new QPushButton(QStringLiteral("&Open CSV File..."), this);
    open->setObjectName(QStringLiteral("OpenBtn"));
    open->setAutoDefault(false);
    connect(open, &QPushButton::clicked, this, guarded([this] { OpenBtnClick(); }));
    auto* templ = new QPushButton(QStringLiteral("Save a &Template..."), this);
    templ->setObjectName(QStringLiteral("TemplateBtn"));
    templ->setAutoDefault(false);
    templ->setToolTip(QStringLiteral("A header-only CSV file with this trial's columns, for entries kept in a spreadsheet"));
    connect(templ, &QPushButton::clicked, this, guarded([this] { TemplateBtnClick(); }));
    FileLabel = new QLabel(QStringLiteral("No file opened yet"), this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileLabel->setTextFormat(Qt::PlainText);

    // There is one row per target. Column 1 holds a combo whose item data is the file's column
    // index, or -1 for "(none)", and mapping() reads exactly that data.
    MappingGrid = new QTableWidget(int(m_targets.size()), 2, this);
    MappingGrid->setObjectName(QStringLiteral("MappingGrid"));
    MappingGrid->setHorizontalHeaderLabels({QStringLiteral("Entry field"), QStringLiteral("Column of the file")});
    MappingGrid->verticalHeader()->hide();
    MappingGrid->setSelectionMode(QAbstractItemView::NoSelection);
    MappingGrid->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < m_targets.size(); ++i) {
        auto* caption = new QTableWidgetItem(m_targets[i].caption);
        caption->setFlags(Qt::ItemIsEnabled);
        MappingGrid->setItem(i, 0, caption);
        auto* combo = new QComboBox(MappingGrid);
        // combo() finds each combo by this name, so target keys must be unique.
        combo->setObjectName(QStringLiteral("Map_") + m_targets[i].key);
        combo->addItem(QStringLiteral("(none)"), -1);
        // Any change of selection reruns the whole check. While openFile clears and refills the
        // combos, m_filling stops that, and openFile then makes a single recheck at the end.
        connect(combo, &QComboBox::currentIndexChanged, this, guarded([this] {
                    if (!m_filling)
                        recheck();
                }));
        MappingGrid->setCellWidget(i, 1, combo);
    }
    MappingGrid->resizeColumnToContents(0);
    MappingGrid->verticalHeader()->setDefaultSectionSize(MappingGrid->fontMetrics().height() + 10);

    // showPreview fills these six columns in this order. It treats column 5 as the reasons column
    // for tooltips and for wrapping.
    PreviewGrid = new QTableWidget(0, 6, this);
    PreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    PreviewGrid->setHorizontalHeaderLabels({QStringLiteral("Row"), QStringLiteral("Outcome"), QStringLiteral("AGX ID#"),
                                            QStringLiteral("Call Name"), QStringLiteral("Owner"), QStringLiteral("Why")});
    PreviewGrid->verticalHeader()->hide();
    PreviewGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PreviewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PreviewGrid->setWordWrap(true);
    PreviewGrid->horizontalHeader()->setStretchLastSection(true);
    PreviewGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* mappingBox = new QWidget(this);
    auto* mappingLayout = new QVBoxLayout(mappingBox);
    mappingLayout->setContentsMargins(0, 0, 0, 0);
    mappingLayout->addWidget(new QLabel(QStringLiteral("Columns: which column of the file holds each field"), mappingBox));
    mappingLayout->addWidget(MappingGrid);
    auto* previewBox = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    SummaryLabel = new QLabel(previewBox);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    QFont bold = SummaryLabel->font();
    bold.setBold(true);
    SummaryLabel->setFont(bold);
    previewLayout->addWidget(SummaryLabel);
    previewLayout->addWidget(PreviewGrid);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(mappingBox);
    split->addWidget(previewBox);
    split->setStretchFactor(1, 3);
    split->setSizes({330, 770});

    IncludeWarnedBox = new QCheckBox(QStringLiteral("Include rows with &warnings"), this);
    IncludeWarnedBox->setObjectName(QStringLiteral("IncludeWarnedBox"));
    ImportBtn = new QPushButton(QStringLiteral("&Import"), this);
    ImportBtn->setObjectName(QStringLiteral("ImportBtn"));
    ImportBtn->setAutoDefault(false);
    // The button stays disabled until showPreview finds at least one ready or warned row.
    ImportBtn->setEnabled(false);
    connect(ImportBtn, &QPushButton::clicked, this, guarded([this] { ImportBtnClick(); }));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(open);
    top->addWidget(FileLabel, 1);
    top->addWidget(templ);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(IncludeWarnedBox);
    bottom->addStretch();
    bottom->addWidget(ImportBtn);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    resize(1100, 600);
    keepWindowPosition(this);
}

QComboBox* TImportCsvForm::combo(const QString& targetKey) const
{
    // findChild searches recursively, so it still finds combos that were reparented as cell
    // widgets. It returns nullptr for a key that is not a target.
    return MappingGrid->findChild<QComboBox*>(QStringLiteral("Map_") + targetKey);
}

bool TImportCsvForm::openFile(const QString& path)
{
    csv::Document doc = csv::readFile(path);
    // A file needs a header line plus at least one row. A header-only file gives one record and is
    // refused here, before m_path or m_rows change, so an earlier file stays loaded.
    if (doc.records.size() < 2) {
        Dialogs::current().warning(QStringLiteral("%1;holds no rows of entries under its header line.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    m_path = path;
    // Removing the header leaves m_rows with data rows only. m_header stays the key under which
    // the mapping is remembered.
    m_header = doc.records.takeFirst();
    m_rows = doc.records;
    FileLabel->setText(QStringLiteral("%1   (%2 rows, separated by \"%3\")")
                           .arg(QDir::toNativeSeparators(path)).arg(m_rows.size()).arg(doc.delimiter));

    // A mapping remembered for this exact header wins over matching columns by header names.
    const Mapping mapped = rememberedMapping(m_header).value_or(preMatch(m_targets, m_header));
    m_filling = true;
    for (const Target& t : m_targets) {
        QComboBox* c = combo(t.key);
        c->clear();
        c->addItem(QStringLiteral("(none)"), -1);
        // Blank header cells are labelled 1-based: a blank third column shows "(column 3)" but
        // carries data 2.
        for (int col = 0; col < m_header.size(); ++col)
            c->addItem(m_header[col].trimmed().isEmpty() ? QStringLiteral("(column %1)").arg(col + 1) : m_header[col], col);
        // A target missing from the mapping looks up -1, which selects "(none)" at index 0.
        c->setCurrentIndex(c->findData(mapped.value(t.key, -1)));
    }
    m_filling = false;
    recheck();
    return true;
}

Mapping TImportCsvForm::mapping() const
{
    Mapping m;
    // Targets set to "(none)" are left out, so a key absent from the Mapping means unmapped.
    for (const Target& t : m_targets)
        if (const int column = combo(t.key)->currentData().toInt(); column >= 0)
            m.insert(t.key, column);
    return m;
}

void TImportCsvForm::setColumn(const QString& targetKey, int column)
{
    if (QComboBox* c = combo(targetKey))
        c->setCurrentIndex(c->findData(column));
}

void TImportCsvForm::recheck()
{
    // Until a file is open there are no rows to check.
    if (m_path.isEmpty())
        return;
    WaitCursor wait;
    // The check reads the current tables each time, so the preview also reflects entries made
    // since the last check.
    m_preview = check(m_dmod, m_trial, m_rows, mapping());
    showPreview();
}

void TImportCsvForm::showPreview()
{
    PreviewGrid->setRowCount(int(m_preview.rows.size()));
    for (int i = 0; i < m_preview.rows.size(); ++i) {
        const RowCheck& rc = m_preview.rows[i];
        // Refusals come before warnings. The cell joins them with "; ", and the tooltip puts each
        // one on its own line.
        QStringList why = rc.refusals;
        why << rc.warnings;
        const QStringList cells = {QString::number(rc.row), outcomeText(rc.outcome), rc.id, rc.callName, rc.owner,
                                   why.join(QStringLiteral("; "))};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setBackground(outcomeColour(rc.outcome));
            if (c == 5)
                item->setToolTip(why.join(QLatin1Char('\n')));
            PreviewGrid->setItem(i, c, item);
        }
    }
    // The reasons wrap in the last column, which takes the room that is left.
    for (int c = 0; c < 5; ++c)
        PreviewGrid->resizeColumnToContents(c);
    PreviewGrid->resizeRowsToContents();
    SummaryLabel->setText(QStringLiteral("%1 ready, %2 with warnings, %3 refused")
                              .arg(m_preview.count(Outcome::Ready))
                              .arg(m_preview.count(Outcome::Warned))
                              .arg(m_preview.count(Outcome::Refused)));
    // Warned rows count here even when the warnings box is unchecked.
    ImportBtn->setEnabled(m_preview.count(Outcome::Ready) + m_preview.count(Outcome::Warned) > 0);
}

void TImportCsvForm::OpenBtnClick()
{
    FileRequest request;
    request.title = QStringLiteral("Import Entries from CSV");
    request.filter = kCsvFilter;
    request.defaultExtension = QStringLiteral("csv");
    // A cancelled dialog changes nothing. openFile's false is not acted on, because it has already
    // shown its warning.
    if (const std::optional<QString> path = Dialogs::current().openFile(request))
        openFile(*path);
}

void TImportCsvForm::TemplateBtnClick()
{
    FileRequest request;
    request.title = QStringLiteral("Save a Template");
    request.filter = kCsvFilter;
    request.defaultExtension = QStringLiteral("csv");
    // The trial number is zero-padded to five digits: trial 42 gives "entries-template-00042.csv".
    request.fileName = QStringLiteral("entries-template-%1.csv").arg(m_trial.trialNumber, 5, 10, QLatin1Char('0'));
    const std::optional<QString> path = Dialogs::current().saveFile(request);
    if (!path)
        return;
    // The file holds a single record, the header line, and no entries.
    csv::writeFile(*path, {templateHeader(m_trial)});
    Dialogs::current().information(QStringLiteral("The template for this trial's days and classes was written to;%1")
                                       .arg(QDir::toNativeSeparators(*path)));
}

Result TImportCsvForm::ImportBtnClick()
{
    if (m_path.isEmpty())
        return {};
    recheck();   // the entries may have changed since the preview
    // The mapping is remembered before importing, so it is kept for this header even if the import
    // stops partway.
    rememberMapping(m_header, mapping());
    Result result;
    {
        // The wait cursor is scoped to the import alone, so it is gone before any message appears.
        WaitCursor wait;
        result = import(m_dmod, m_trial, m_preview, IncludeWarnedBox->isChecked(), m_poster);
    }
    // A failedRow above zero means the import stopped there. Rows added before it remain, and
    // result.added counts them.
    if (result.failedRow > 0)
        Dialogs::current().warning(QStringLiteral("The import stopped at row %1:;%2;;The %3 entries added before it stay in; "
                                                  "importing the file again adds only the rest.")
                                       .arg(result.failedRow).arg(result.failure).arg(result.added.size()));
    // The report is built from the preview the import used, before the next recheck replaces
    // m_preview.
    const QString html = reportHtml(m_preview, result, QFileInfo(m_path).fileName());
    recheck();   // what was added now shows as entered
    showReport(html);
    return result;
}

void TImportCsvForm::showReport(const QString& html)
{
    // A shower set by setReportShower takes the place of the modal viewer.
    if (m_showReport) {
        m_showReport(html);
        return;
    }
    RichTextViewer viewer(QStringLiteral("Import Report"), this);
    viewer.setObjectName(QStringLiteral("ImportReport"));
    viewer.editor()->setHtml(html);
    viewer.setEditable(false);
    viewer.editor()->setLineWrapMode(QTextEdit::WidgetWidth);   // long reasons wrap
    viewer.exec();
}

namespace entries {

void ImportEntriesFromCsvMenuClick(TDmod& dmod, int trialNumber, QWidget* parent)
{
    xbase::Table& entries = dmod.TzDbf1;
    // When the entries table is not ready, the window is not opened.
    if (!data::entriesReady(entries))
        return;
    dmod.OpenShowDates();
    // A trial number with no show dates ends in an AppError instead of an empty window.
    const std::optional<entry::TrialDays> days = entry::findTrialDays(dmod.ShowDates, trialNumber);
    if (!days)
        throw AppError(QStringLiteral("That Show hasn't been defined - check the number"));
    // The handlers stay off for as long as the modal form runs, since handlersOff lives until this
    // function returns.
    TableHandlersOff handlersOff(entries);
    TImportCsvForm form(dmod, *days, parent);
    form.exec();
}

} // namespace entries
