/*
 * Runs two modal dialogs that print confirmation slips from an entries table, plus the two menu
 * commands that open them. In the exhibitor form a radio group picks all entries, one owner's
 * entries or one dog. The radios switch the table's index tag and the grid, and the print is
 * filtered to the entry under the cursor. The nationals form clears the index tag for its lifetime
 * and puts the tag and record back when it is destroyed. Both print through printLabelSheets and
 * poll a stop flag that their Cancel button sets while m_printing is true, and both send reject()
 * through CancelClick.
 */
#include "print/slipforms.h"

#include "data/dmod.h"
#include "data/entriesready.h"
#include "data/trials.h"
#include "entries/form/entryindex.h"
#include "platform/printing/labeljob.h"
#include "platform/system/gendefs.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/navigator.h"
#include "platform/ui/windowposition.h"
#include "print/confirmforms.h"
#include "print/feereportforms.h"
#include "setup/prerequisites.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace print {

namespace {

// The Cancel button shows kAbort while a run is in progress and goes back to kCancel afterwards.
const QString kCancel = QStringLiteral("&Cancel");
const QString kAbort = QStringLiteral("Abort Printing");

// Lets the window's Cancel button be pressed between slips.
bool stopRequested(const bool& flag)
{
    // Processing pending events lets a click on Cancel reach CancelClick and set the flag through
    // the reference. The flag is read only after that, so a click delivered during this call stops
    // the run at once.
    QCoreApplication::processEvents();
    return flag;
}

} // namespace

// ---------------------------------------------------------------------------

TExhSlipsForm::TExhSlipsForm(TDmod& dmod, const ConfirmationTrial& trial, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_handlersOff(dmod.TzDbf1), m_trial(trial),
      m_source(new DataSource(dmod.TzDbf1, this))
{
    setObjectName(QStringLiteral("TExhSlipsForm"));
    setWindowTitle(QStringLiteral("Print Exhibitor Slips"));
    m_settings = ConfirmationSettings::read(GenDefs());

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("  Which Slips?  "), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* groupLayout = new QVBoxLayout(group);
    const char* const captions[] = {"All Entries for the Show", "Entries for One Owner", "One Dog (by ID #)"};
    const char* const names[] = {"AllEntries", "OneOwner", "OneDog"};
    // Which(i) maps the radio index to the enum in declaration order, so the captions must stay in
    // All, Owner, Dog order.
    for (int i = 0; i < 3; ++i) {
        m_radios[i] = new QRadioButton(QString::fromLatin1(captions[i]), group);
        m_radios[i]->setObjectName(QString::fromLatin1(names[i]));
        groupLayout->addWidget(m_radios[i]);
        connect(m_radios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also fires for the radio being turned off, so only the one turned on
            // switches the mode.
            if (on)
                runGuarded([this, i] { setWhich(Which(i)); });
        });
    }
    layout->addWidget(group);

    m_selectPanel = new QWidget(this);
    m_selectPanel->setObjectName(QStringLiteral("SelectPanel"));
    auto* panel = new QVBoxLayout(m_selectPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    m_heading = new QLabel(m_selectPanel);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_hint = new QLabel(m_selectPanel);
    panel->addWidget(m_heading);
    panel->addWidget(m_hint);
    m_grid = new DataGrid(*m_source, m_selectPanel);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setReadOnly(true);
    m_grid->setMinimumHeight(220);
    panel->addWidget(m_grid);
    auto* navRow = new QHBoxLayout;
    m_navigator = new Navigator(m_source, m_selectPanel);
    m_navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navRow->addWidget(m_navigator);
    auto* find = new QPushButton(QStringLiteral("&Find"), m_selectPanel);
    find->setObjectName(QStringLiteral("FindBtn"));
    connect(find, &QPushButton::clicked, this, guarded([this] { FindClick(); }));
    navRow->addWidget(find);
    navRow->addStretch();
    panel->addLayout(navRow);
    layout->addWidget(m_selectPanel);

    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("&Print "), this);
    m_print->setObjectName(QStringLiteral("PrintBtn"));
    m_cancel = new QPushButton(kCancel, this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(m_print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // Checking the first radio fires its toggled handler, which already calls setWhich and uses
    // the panel, grid and labels. That is why this line must come after they are built. The next
    // line then sets the mode directly.
    m_radios[0]->setChecked(true);
    setWhich(Which::All);
    resize(560, 520);
    keepWindowPosition(this);
}

TExhSlipsForm::~TExhSlipsForm() = default;

TExhSlipsForm::Which TExhSlipsForm::which() const
{
    // With neither the second nor the third radio checked this gives All.
    return m_radios[1]->isChecked() ? Which::Owner : m_radios[2]->isChecked() ? Which::Dog : Which::All;
}

void TExhSlipsForm::setWhich(Which which)
{
    // When setWhich is called from the toggled handler, the radio is already checked, so this
    // emits nothing and does not recurse.
    m_radios[int(which)]->setChecked(true);
    xbase::Table& entries = m_dmod.TzDbf1;
    // The record is remembered across the change of tag (IDKEY for a dog, NAME otherwise) and gone
    // back to, so the highlighted entry stays the same in the new order. A record number of 0 is
    // not gone to.
    const quint32 recNo = entries.recNo();
    entries.setCurrentTag(which == Which::Dog ? QStringLiteral("IDKEY") : QStringLiteral("NAME"));
    if (recNo > 0)
        entries.go(recNo);
    // In All mode the panel is hidden and the grid keeps whatever columns it last had.
    m_selectPanel->setVisible(which != Which::All);
    if (which == Which::Owner) {
        m_heading->setText(QStringLiteral("Select Owner"));
        m_hint->setText(QStringLiteral("Highlight the Last Name Cell"));
        m_grid->setColumns({GridColumn(QStringLiteral("last"), {}, 150), GridColumn(QStringLiteral("first"), {}, 120),
                            GridColumn(QStringLiteral("mem_dog_id"), QStringLiteral(" ID #"), 80),
                            GridColumn(QStringLiteral("call_name"), {}, 130)});
    } else if (which == Which::Dog) {
        m_heading->setText(QStringLiteral("Select Dog"));
        m_hint->setText(QStringLiteral("Highlight the Call Name Cell"));
        m_grid->setColumns({GridColumn(QStringLiteral("mem_dog_id"), QStringLiteral(" ID #"), 80),
                            GridColumn(QStringLiteral("call_name"), {}, 130), GridColumn(QStringLiteral("last"), {}, 150),
                            GridColumn(QStringLiteral("first"), {}, 120)});
    }
    m_grid->refresh();
}

void TExhSlipsForm::FindClick()
{
    const bool byId = which() == Which::Dog;
    const QString what = byId ? QStringLiteral("AGX ID#") : QStringLiteral("Last Name");
    const std::optional<QString> typed =
        Dialogs::current().input(QStringLiteral("Find Record"), QStringLiteral("Enter ") + what + QStringLiteral(" to find: "));
    if (!typed)
        return;
    // The text is trimmed and upper-cased, and in Dog mode also normalised with normaliseAgxId.
    // The seek then runs on the tag that setWhich chose: ID # in Dog mode, last name otherwise.
    QString text = typed->trimmed().toUpper();
    if (byId)
        text = entryindex::normaliseAgxId(text);
    xbase::Table& entries = m_dmod.TzDbf1;
    const quint32 before = entries.recNo();
    // A partial seek matches a leading part of the key, so "SMI" can land on a last name starting
    // SMI. On failure the cursor goes back to the previous record before the warning.
    if (!entries.seek(text, xbase::SeekMode::Partial)) {
        if (before > 0)
            entries.go(before);
        Dialogs::current().warning(QStringLiteral("Could not find ") + what + QLatin1Char(' ') + text);
    }
    m_grid->refresh();
}

void TExhSlipsForm::PrintClick()
{
    // printLabelSheets processes events through the abort callback, so a second Print click can
    // arrive during a run; it is ignored here.
    if (m_printing)
        return;
    xbase::Table& entries = m_dmod.TzDbf1;
    const Which mode = which();
    const QString id = entries.text(QStringLiteral("mem_dog_id"));
    // The filter key comes from the entry under the cursor. In Owner mode the first five
    // characters of its mem_dog_id are compared with the first five of each entry's; in Dog mode
    // the whole id must match. In All mode accept stays empty.
    const QString key = mode == Which::Owner ? id.left(5) : id;
    const quint32 before = entries.recNo();
    std::function<bool(const xbase::RecordView&)> accept;
    if (mode != Which::All)
        accept = [mode, key](const xbase::RecordView& e) {
            const QString other = e.text(QStringLiteral("mem_dog_id"));
            return mode == Which::Owner ? other.left(5) == key : other == key;
        };

    // Read before the slips move through the entries.
    const SlipBalance balance = slipBalances(m_dmod, m_settings);

    // The flag may still be set from an earlier aborted run, so it is cleared before this one
    // starts.
    m_abort = false;
    m_printing = true;
    m_cancel->setText(kAbort);
    // Printing walks the table from the first entry, which moves the cursor; before keeps the
    // starting record.
    entries.first();
    // The slip layout depends on whether slipBalances returned any balance.
    LabelLayout layout = slipLayout(SlipKind::Exhibitor, bool(balance));
    SlipSource source(entries, m_trial);
    const LabelRun run = slipRun(source, SlipKind::Exhibitor, m_trial, m_settings, accept, balance);
    LabelJob job;
    job.title = QStringLiteral("Exhibitor Slips");
    job.aborted = [this] { return stopRequested(m_abort); };
    const LabelJobResult result = printLabelSheets(applicationPrinter(), layout, &source, run, job,
                                                   PrintServices::fromDialogs(this));
    m_printing = false;
    m_cancel->setText(kCancel);
    // After a cancelled run, or one that ended at eof, the cursor goes back to the record that was
    // current when Print was pressed. Otherwise it stays where printing left it.
    if (result.outcome == JobOutcome::Cancelled || entries.eof())
        entries.go(before);
}

void TExhSlipsForm::CancelClick()
{
    // During a run, Cancel only raises the flag that stopRequested polls. The dialog stays open
    // and the caption returns to Cancel when printing ends.
    if (m_printing)
        m_abort = true;
    else
        QDialog::reject();
}

void TExhSlipsForm::reject()
{
    // Escape and the window's close button come here, so during a run they stop printing instead
    // of closing the dialog under printLabelSheets.
    CancelClick();
}

// ---------------------------------------------------------------------------

TNationalsSlipsForm::TNationalsSlipsForm(TDmod& dmod, xbase::Table& entries, const ConfirmationTrial& trial,
                                         QWidget* parent)
    : QDialog(parent), m_entries(entries), m_trial(trial)
{
    Q_UNUSED(dmod);
    setObjectName(QStringLiteral("TNationalsSlipsForm"));
    setWindowTitle(QStringLiteral("Special Confirmations Report"));
    m_settings = ConfirmationSettings::read(GenDefs());
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Special Confirmations Report"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* note = new QLabel(QStringLiteral("A confirmation slip for every entry, in the order the entries were input,;"
                                           "each marked with its record number.")
                                .replace(QLatin1Char(';'), QLatin1Char('\n')),
                            this);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(QStringLiteral("&Print "), this);
    m_print->setObjectName(QStringLiteral("PrintBtn"));
    m_cancel = new QPushButton(kCancel, this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(m_print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // The current tag and record are saved for the destructor. The tag is then cleared so the
    // slips follow the table's input order from its first record.
    m_tag = m_entries.currentTag();
    m_recNo = m_entries.recNo();
    m_entries.setCurrentTag(QString());
    m_entries.first();
    keepWindowPosition(this);
}

TNationalsSlipsForm::~TNationalsSlipsForm()
{
    // If the table is no longer open, its tag and record are left as they are.
    if (!m_entries.isOpen())
        return;
    m_entries.setCurrentTag(m_tag);
    // A saved record number of 0 falls back to the first record.
    if (m_recNo > 0)
        m_entries.go(m_recNo);
    else
        m_entries.first();
}

void TNationalsSlipsForm::PrintClick()
{
    if (m_printing)
        return;
    m_stop = false;
    m_printing = true;
    m_cancel->setText(kAbort);
    m_entries.first();
    LabelLayout layout = slipLayout(SlipKind::Nationals);
    SlipSource source(m_entries, m_trial);
    const LabelRun run = slipRun(source, SlipKind::Nationals, m_trial, m_settings);
    LabelJob job;
    job.title = QStringLiteral("Special Confirmations");
    job.aborted = [this] { return stopRequested(m_stop); };
    PrintServices services = PrintServices::fromDialogs(this);
    // This replaces the printer choice so the request clears the copy count.
    services.choosePrinter = [](QPrinter& printer) {
        PrintRequest request;
        request.clearCopies = true;   // one copy of each slip
        return Dialogs::current().print(printer, request);
    };
    printLabelSheets(applicationPrinter(), layout, &source, run, job, services);
    m_printing = false;
    // After a run the button reads Close, since there is nothing to abort until Print is pressed
    // again.
    m_cancel->setText(QStringLiteral("Close"));
    // Only a Cancel during the run sets m_closeAfter. That Cancel therefore both stops printing
    // and closes the dialog once printLabelSheets returns.
    if (m_closeAfter)
        QDialog::reject();
}

void TNationalsSlipsForm::CancelClick()
{
    if (m_printing) {
        // Unlike the exhibitor form, cancelling a run here also marks the dialog to close when the
        // run ends.
        m_stop = true;
        m_closeAfter = true;
        return;
    }
    QDialog::reject();
}

void TNationalsSlipsForm::reject()
{
    CancelClick();
}

// ---------------------------------------------------------------------------

void PrintExhibitorSlipsMenuClick(TDmod& dmod, int openTrial, QWidget* parent)
{
    // Without a confirmation trial for the open trial number, the command shows kUnknownShow and
    // stops.
    const std::optional<ConfirmationTrial> trial = confirmationTrial(dmod, openTrial);
    if (!trial) {
        Dialogs::current().message(setup::kUnknownShow);
        return;
    }
    // With no entries table open, or entriesReady false, the command ends without showing the
    // form.
    if (!dmod.TzDbf1.isOpen() || !data::entriesReady(dmod.TzDbf1))
        return;
    TExhSlipsForm form(dmod, *trial, parent);
    form.exec();
}

void NationalsConfirmationsMenuClick(TDmod& dmod, int openTrial, QWidget* parent)
{
    // settleTrialNumber gives the trial to print; with none the command does nothing.
    const std::optional<int> number = setup::settleTrialNumber(dmod, openTrial);
    if (!number)
        return;
    const std::optional<ConfirmationTrial> trial = confirmationTrial(dmod, *number);
    if (!trial)
        return;
    if (openTrial > 0) {
        if (!dmod.TzDbf1.isOpen() || !data::entriesReady(dmod.TzDbf1))
            return;
        // handlersOff is declared before the form, so the form is destroyed first and restores tag
        // and record while the handlers are still off.
        TableHandlersOff handlersOff(dmod.TzDbf1);
        TNationalsSlipsForm form(dmod, dmod.TzDbf1, *trial, parent);
        form.exec();
        return;
    }
    // No trial open: that trial's own entries file, in a table of this command's own, so
    // the main window stays without a trial.
    const QString path = data::EntriesPath(dmod.folders(), *number, trial->firstDate.toString(QStringLiteral("MM/dd/yyyy")));
    if (!QFileInfo::exists(path)) {
        Dialogs::current().warning(QStringLiteral("The entries file of this Show is missing:;") + path, QStringLiteral("Missing Data"));
        return;
    }
    // The local table is declared before the form, so it outlives it. The form's destructor
    // therefore runs while this table is still open.
    xbase::Table entries;
    dmod.OpenEntriesFile(entries, path);
    TNationalsSlipsForm form(dmod, entries, *trial, parent);
    form.exec();
}

} // namespace print
