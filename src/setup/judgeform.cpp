/*
 * Browses and edits the judges table in a dialog with two stacked pages. The field page binds one
 * box per field through a DataSource and offers find, edit, save, cancel, a delete toggle and an
 * Add button that stays off until the Specials menu enables it. The listing page shows a
 * single-line address list that can be saved, copied or printed. FormActivate, run on the first
 * show, opens the table, hooks its scroll and post notifications and selects the Last Name index.
 * FormDeactivate, run from done and from the destructor, undoes all of that, and m_active makes
 * each of the two run once per cycle. afterScroll refreshes the record panel and the deleted
 * marker after every move, post, index change and delete toggle.
 */
#include "setup/judgeform.h"

#include "data/dmod.h"
#include "platform/printing/printjob.h"
#include "platform/system/gendefs.h"
#include "platform/system/textfile.h"
#include "platform/ui/boundlineedit.h"
#include "platform/ui/datasource.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/navigator.h"
#include "platform/ui/windowposition.h"
#include "setup/judgelist.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

// These are the index tags. setOrder compares them exactly, and orderName compares
// case-insensitively.
const QString kNameTag = QStringLiteral("NAME");
const QString kStateTag = QStringLiteral("STATE");
// This mask is applied to every box flagged as a phone field in kBoxes.
const QString kPhoneMask = QStringLiteral("999-999-9999;1; ");

// Caption and field of each edit box, in tab order.
struct Box
{
    const char* caption;
    const char* field;
    bool phone = false;
};
// Order here is both the form order and the tab order. Each field name also becomes the box's
// object name, which edit() looks up.
const Box kBoxes[] = {
    {"First Name", "jfirst"},      {"Last Name", "jlast"},         {"Address", "jaddress"},
    {"City", "jcity"},             {"State", "jstate"},            {"Zip Code", "jzip"},
    {"Country", "jcountry"},       {"Phone Number", "clubphone", true},
    {"Work Phone", "clubwork", true}, {"Fax", "clubfax", true},    {"E-Mail", "clubemail"},
    {"Status", "status"},          {"Judge ID", "judge_id"},       {"AGX Judge Code", "judgecode"},
};

// Installed on the dialog, this filter writes every status tip that reaches it into the left
// status panel and consumes the event, so the tip goes no further.
class StatusTips : public QObject
{
public:
    StatusTips(QLabel* panel, QObject* parent) : QObject(parent), m_panel(panel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip) {
            m_panel->setText(static_cast<QStatusTipEvent*>(event)->tip());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* m_panel;
};

} // namespace

Tjudgeform::Tjudgeform(TDmod& dmod, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_judges(dmod.Judges)
{
    setWindowTitle(QStringLiteral("Judges Data Base"));
    buildWindow();
    resize(640, 560);
    keepWindowPosition(this);
}

// Closes the table even when done was never called. After done, m_active is false and this call
// returns at once.
Tjudgeform::~Tjudgeform()
{
    FormDeactivate();
}

// Function-local static shared by every Tjudgeform. It stays empty until setMailingLabels fills
// it.
Tjudgeform::MailingLabels& Tjudgeform::mailingLabelsCommand()
{
    static MailingLabels command;
    return command;
}

// buildWindow captures a copy of the command, so only windows built afterwards see the new one.
void Tjudgeform::setMailingLabels(MailingLabels command)
{
    mailingLabelsCommand() = std::move(command);
}

void Tjudgeform::buildWindow()
{
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    // Exit accepts the dialog, which passes through done and so through FormDeactivate.
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, &QDialog::accept);

    QMenu* index = menuBar->addMenu(QStringLiteral("Index"));
    m_lastName = index->addAction(QStringLiteral("Last Name"));
    m_state = index->addAction(QStringLiteral("State"));
    m_lastName->setCheckable(true);
    m_state->setCheckable(true);
    connect(m_lastName, &QAction::triggered, this, guarded([this] { LastName1Click(); }));
    connect(m_state, &QAction::triggered, this, guarded([this] { State1Click(); }));

    QMenu* specials = menuBar->addMenu(QStringLiteral("Specials"));
    m_activateAdd = specials->addAction(QStringLiteral("Activate Add Button"));
    m_showDeletes = specials->addAction(QStringLiteral("Show Deletes"));
    connect(m_activateAdd, &QAction::triggered, this, guarded([this] { ActivateAddButton1Click(); }));
    connect(m_showDeletes, &QAction::triggered, this, guarded([this] { ShowDeletes1Click(); }));

    QMenu* reports = menuBar->addMenu(QStringLiteral("Reports"));
    QAction* listing = reports->addAction(QStringLiteral("Single Line Address List"));
    connect(listing, &QAction::triggered, this, guarded([this] { SingleLineAddressList1Click(); }));
    m_mailingLabels = reports->addAction(QStringLiteral("Mailing Labels"));
    m_mailingLabels->setObjectName(QStringLiteral("MailingLabels1"));
    // With no command set, the menu item stays visible but disabled, with a tooltip.
    if (const MailingLabels& labels = mailingLabelsCommand()) {
        connect(m_mailingLabels, &QAction::triggered, this, guarded([this, labels] { labels(m_dmod, this); }));
    } else {
        m_mailingLabels->setEnabled(false);
        m_mailingLabels->setToolTip(QStringLiteral("Not available yet"));
    }

    m_source = new DataSource(m_judges, this);
    m_source->setMarkDeleted(true);

    // Page 0: the fields.
    auto* fields = new QWidget;
    auto* grid = new QFormLayout;
    for (const Box& b : kBoxes) {
        auto* e = new BoundLineEdit(m_source, QLatin1String(b.field));
        e->setObjectName(QLatin1String(b.field));
        if (b.phone)
            e->setEditMask(kPhoneMask);
        // The judge code is shown only: it is read-only and cannot take focus.
        if (QLatin1String(b.field) == QLatin1String("judgecode")) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        grid->addRow(QLatin1String(b.caption), e);
        m_edits.append(e);
    }
    m_deleted = new QLabel;
    m_deleted->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    auto* note = new QLabel(QStringLiteral("Note:  Any changes here will be wiped-out when new files are downloaded from AGX"));
    note->setWordWrap(true);

    m_find = new QPushButton(QStringLiteral("F&ind "));   // Alt+F is the File menu
    m_edit = new QPushButton(QStringLiteral("&Edit"));
    m_save = new QPushButton(QStringLiteral("&Save"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    m_delete = new QPushButton(QStringLiteral("&Delete"));
    m_add = new QPushButton(QStringLiteral("&Add "));
    m_delete->setToolTip(QStringLiteral("Toggle Deletion of current record"));
    m_delete->setStatusTip(m_delete->toolTip());
    connect(m_find, &QPushButton::clicked, this, guarded([this] { FindButtonClick(); }));
    connect(m_edit, &QPushButton::clicked, this, guarded([this] { EditButtonClick(); }));
    connect(m_save, &QPushButton::clicked, this, guarded([this] { SaveButtonClick(); }));
    connect(m_cancel, &QPushButton::clicked, this, guarded([this] { CancelButtonClick(); }));
    connect(m_delete, &QPushButton::clicked, this, guarded([this] { DeleteButtonClick(); }));
    connect(m_add, &QPushButton::clicked, this, guarded([this] { AddButtonClick(); }));
    m_navigator = new Navigator(m_source);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_navigator);
    for (QPushButton* b : {m_find, m_edit, m_save, m_cancel, m_delete, m_add})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->addLayout(buttons);
    fieldsLayout->addWidget(m_deleted);
    fieldsLayout->addLayout(grid);
    fieldsLayout->addWidget(note);
    fieldsLayout->addStretch(1);

    // Page 1: the listing.
    auto* listPage = new QWidget;
    m_text = new QPlainTextEdit;
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Sets a default tab width of twelve spaces; SingleLineAddressList1Click later replaces it
    // with per-column tab stops.
    m_text->setTabStopDistance(QFontMetricsF(m_text->font()).horizontalAdvance(QLatin1Char(' ')) * 12);
    auto* saveFile = new QPushButton(QStringLiteral("Sa&ve to file"));
    auto* copy = new QPushButton(QStringLiteral("Cop&y to Clipboard"));
    auto* print = new QPushButton(QStringLiteral("&Print Listing"));
    auto* closeList = new QPushButton(QStringLiteral("Close &Listing"));
    connect(saveFile, &QPushButton::clicked, this, guarded([this] { SaveToFileClick(); }));
    connect(copy, &QPushButton::clicked, this, guarded([this] { CopyToClipboardClick(); }));
    connect(print, &QPushButton::clicked, this, guarded([this] { PrintListingClick(); }));
    connect(closeList, &QPushButton::clicked, this, guarded([this] { CloseListingClick(); }));
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {saveFile, copy, print, closeList})
        listButtons->addWidget(b);
    listButtons->addStretch(1);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addLayout(listButtons);
    listLayout->addWidget(m_text, 1);

    m_pages = new QStackedWidget;
    m_pages->addWidget(fields);
    m_pages->addWidget(listPage);

    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    // Panel 0 holds status tips and the window caption and gets double stretch. Panel 1 holds the
    // record position and panel 2 the current index.
    for (int i = 0; i < 3; ++i) {
        m_status[i] = new QLabel;
        status->addWidget(m_status[i], i == 0 ? 2 : 1);
    }
    installEventFilter(new StatusTips(m_status[0], this));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_pages, 1);
    layout->addWidget(status);

    m_keys = new KeyPreview(this);
    // The keys act through click(), so while Save or Cancel is disabled the key does nothing.
    connect(m_keys, &KeyPreview::saveRequested, this, [this] { m_save->click(); });
    connect(m_keys, &KeyPreview::cancelRequested, this, [this] { m_cancel->click(); });
    // Save and Cancel are enabled only while the data source is editing.
    connect(m_source, &DataSource::stateChanged, this, [this] { updateButtons(); });
}

void Tjudgeform::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Guarding on m_active keeps a later show from opening the table and hooking its notifications
    // a second time.
    if (!m_active)
        runGuarded([this] { FormActivate(); });
}

void Tjudgeform::done(int result)
{
    // Every accept or reject ends here, so the table is released before the dialog closes.
    runGuarded([this] { FormDeactivate(); });
    QDialog::done(result);
}

void Tjudgeform::FormActivate()
{
    m_active = true;
    const GenDefs defs;
    // Preferences are re-read on each activation. The pgdnAsSave setting drives the page keys,
    // Escape-cancels and up/down arrow navigation together.
    m_keys->setEnterAsTab(defs.enterAsTab());
    m_keys->setPageKeysSave(defs.pgdnAsSave());
    m_keys->setEscapeCancels(defs.pgdnAsSave());
    m_keys->setArrows(defs.pgdnAsSave() ? KeyPreview::Arrows::UpPreviousDownNext : KeyPreview::Arrows::Untouched);

    m_dmod.OpenJudges();
    // Each activation starts with deleted records hidden, and the menu text is reset to match.
    m_judges.setShowDeleted(false);
    m_showDeletes->setText(QStringLiteral("Show Deletes"));
    // The connection handles are kept so FormDeactivate can detach these callbacks, which capture
    // this.
    m_connections.push_back(m_judges.onAfterScroll([this](xbase::Table&) { afterScroll(); }));
    m_connections.push_back(m_judges.onAfterPost([this](xbase::Table&) { afterScroll(); }));
    m_source->setEnabled(true);
    // Add is switched off again on every activation, until Specials > Activate Add Button turns it
    // on.
    m_add->setEnabled(false);
    m_status[0]->setText(QStringLiteral("Judges Data Base"));
    // The index is set before first(), so the first record shown is first in Last Name order.
    setOrder(kNameTag);
    m_judges.first();
    m_pages->setCurrentIndex(0);
    afterScroll();
    updateButtons();
}

void Tjudgeform::FormDeactivate()
{
    if (!m_active)
        return;
    m_active = false;
    for (xbase::Table::Connection c : m_connections)
        m_judges.detach(c);
    m_connections.clear();
    m_source->setEnabled(false);
    // A pending edit is cancelled before closing, so unsaved typing is discarded.
    if (m_judges.isOpen()) {
        if (m_judges.state() != xbase::Table::State::Browse)
            m_judges.cancel();
        m_judges.close();
    }
}

QString Tjudgeform::orderName() const
{
    // Example: a current tag of "state" gives "State Code"; any other tag gives "Last Name". The
    // result words the Find prompt and the not-found message.
    return m_judges.currentTag().compare(kStateTag, Qt::CaseInsensitive) == 0 ? QStringLiteral("State Code")
                                                                             : QStringLiteral("Last Name");
}

void Tjudgeform::setOrder(const QString& tag)
{
    m_judges.setCurrentTag(tag);
    // The two index menu items are kept as a checked pair, and panel 2 names the active index.
    const bool byState = tag == kStateTag;
    m_lastName->setChecked(!byState);
    m_state->setChecked(byState);
    m_status[2]->setText(byState ? QStringLiteral("Current Index is State") : QStringLiteral("Current Index is Last Name"));
    afterScroll();
}

void Tjudgeform::LastName1Click()
{
    setOrder(kNameTag);
}

void Tjudgeform::State1Click()
{
    setOrder(kStateTag);
}

void Tjudgeform::afterScroll()
{
    if (!m_judges.isOpen())
        return;
    // Example: record 7 of 120 shows as "Rec #     7 /   120". Both numbers are right-justified to
    // width five, and wider numbers are not cut.
    m_status[1]->setText(QStringLiteral("Rec # ") + QString::number(m_judges.recNo()).rightJustified(5)
                         + QStringLiteral(" / ") + QString::number(m_judges.recordCount()).rightJustified(5));
    // A record number of 0 counts as no current record, so it is never marked deleted.
    const bool deleted = m_judges.recNo() > 0 && m_judges.isDeleted();
    m_deleted->setText(deleted ? QStringLiteral("DELETED") : QString());
    m_delete->setText(deleted ? QStringLiteral("UnDelete") : QStringLiteral("Delete"));
}

void Tjudgeform::updateButtons()
{
    const bool editing = m_source->isEditing();
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
}

QString Tjudgeform::statusText(int panel) const
{
    return m_status[panel]->text();
}

QString Tjudgeform::deletedText() const
{
    return m_deleted->text();
}

BoundLineEdit* Tjudgeform::edit(const QString& field) const
{
    for (BoundLineEdit* e : m_edits)
        if (e->objectName() == field)
            return e;
    return nullptr;
}

void Tjudgeform::FindButtonClick()
{
    const QString order = orderName();
    // The last answer is offered again. Cancelling the prompt leaves the record and the remembered
    // text unchanged.
    const std::optional<QString> answer =
        Dialogs::current().input(QStringLiteral("Find"), QStringLiteral("Enter ") + order + QStringLiteral(" to find: "),
                                 m_lastFind, true);
    if (!answer)
        return;
    m_lastFind = *answer;
    // Example: typing " smi " seeks "SMI" as a partial key on the current index. The untrimmed
    // text is what is remembered for the next prompt.
    const QString wanted = answer->trimmed().toUpper();
    const quint32 was = m_judges.recNo();
    if (!wanted.isEmpty() && m_judges.seek(wanted, xbase::SeekMode::Partial))
        return;
    // A blank entry or a failed seek returns to the record that was current, or to the first
    // record when there was none, and then reports the miss.
    if (was > 0)
        m_judges.go(was);
    else
        m_judges.first();
    Dialogs::current().message(QStringLiteral("Could not find ") + order + QLatin1Char(' ') + wanted,
                               MessageIcon::Information);
}

void Tjudgeform::EditButtonClick()
{
    m_source->edit();
}

void Tjudgeform::SaveButtonClick()
{
    if (!m_source->isEditing())
        return;
    // Copies the box values into the record buffer before posting; without this step the typed
    // values would not reach the post.
    m_source->updateRecord();
    m_judges.post();
}

void Tjudgeform::CancelButtonClick()
{
    if (m_source->isEditing())
        m_judges.cancel();
}

void Tjudgeform::DeleteButtonClick()
{
    // Does nothing when there is no current record. A pending edit is saved first, so the toggle
    // applies to the posted record.
    if (m_judges.recNo() == 0)
        return;
    if (m_source->isEditing()) {
        m_source->updateRecord();
        m_judges.post();
    }
    m_judges.toggleDeleted();
    // After the refresh, the status panels, the Delete button caption and every box's look follow
    // the record's new deleted state.
    m_judges.refresh();
    afterScroll();
    for (BoundLineEdit* e : m_edits)
        setDeletedLook(e, m_judges.isDeleted());
}

void Tjudgeform::AddButtonClick()
{
    // Starts a new record and puts the cursor in the first-name box.
    m_judges.append();
    if (BoundLineEdit* first = edit(QStringLiteral("jfirst")))
        first->setFocus();
}

void Tjudgeform::ActivateAddButton1Click()
{
    m_add->setEnabled(true);
}

void Tjudgeform::ShowDeletes1Click()
{
    // If the current record is hidden by the new setting, the table moves to its first record.
    const bool show = !m_judges.showDeleted();
    m_judges.setShowDeleted(show);
    m_showDeletes->setText(show ? QStringLiteral("Hide Deletes") : QStringLiteral("Show Deletes"));
    if (!m_judges.isVisible())
        m_judges.first();
    afterScroll();
}

void Tjudgeform::SingleLineAddressList1Click()
{
    // The scan is given the form's current index, so the listing comes out in the same order as
    // the browsing.
    xbase::ScanCursor judges = m_judges.scan();
    judges.setCurrentTag(m_judges.currentTag());
    m_listing = setup::judgeAddressLines(judges);
    // Shown with each column at its own tab position; saved and copied as written.
    const QList<QStringList> rows = setup::judgeListColumns(m_listing);
    const QFontMetricsF metrics(m_text->font());
    QList<double> starts = setup::judgeListColumnStarts(
        rows, [&](const QString& text) { return metrics.horizontalAdvance(text); }, 0,
        metrics.horizontalAdvance(QStringLiteral("    ")));
    // The first start belongs to the column that begins each line and needs no tab stop, so only
    // the later starts become tab positions.
    starts.removeFirst();
    QTextOption option = m_text->document()->defaultTextOption();
    option.setTabArray(starts);
    m_text->document()->setDefaultTextOption(option);
    QStringList shown;
    // The screen text joins the columns with tabs. m_listing keeps the lines as the list builder
    // wrote them.
    for (const QStringList& row : rows)
        shown.append(row.join(QLatin1Char('\t')));
    m_text->setPlainText(shown.join(QLatin1Char('\n')));
    m_pages->setCurrentIndex(1);
}

QString Tjudgeform::listingText() const
{
    // Returns the stored lines as written, not the tab-joined screen text; Copy uses this.
    return m_listing.join(QLatin1Char('\n'));
}

bool Tjudgeform::listingShown() const
{
    return m_pages->currentIndex() == 1;
}

void Tjudgeform::SaveToFileClick()
{
    FileRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QStringLiteral("Text files (*.txt)|*.txt");
    request.defaultExtension = QStringLiteral("txt");
    // Nothing is written when the save prompt is cancelled. The stored lines go to the chosen path
    // with the txt extension applied through withDefaultExtension.
    const std::optional<QString> path = Dialogs::current().saveFile(request);
    if (path)
        writeTextLines(withDefaultExtension(*path, request.defaultExtension), m_listing);
}

void Tjudgeform::CopyToClipboardClick()
{
    QGuiApplication::clipboard()->setText(listingText());
}

void Tjudgeform::PrintListingClick()
{
    JobRequest request;
    request.title = setup::kJudgeListTitle;
    request.orientation = QPageLayout::Portrait;
    // The lambda captures a copy of the lines, so the print callback draws the listing as it stood
    // when Print was pressed.
    const QStringList lines = m_listing;
    printDocument(request, [lines](Canvas& canvas) { setup::drawJudgeAddressList(canvas, lines); }, this);
}

void Tjudgeform::CloseListingClick()
{
    // Only the page changes; the listing stays in m_listing until the next one is built.
    m_pages->setCurrentIndex(0);
}
