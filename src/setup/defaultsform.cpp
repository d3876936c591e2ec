/*
 * Edits the program-wide defaults kept in the settings file: club identity and AGX addresses,
 * secretary details, editing and armband preferences, backups, and the exhibitor-slip comment
 * line. The free functions in defaults turn stored values into what the widgets show: sorted club
 * lists read from HostClubs, the secretary preview line and the radio indexes for the armband
 * settings. The form loads everything once, in FormActivate on first show. Edits call changed(),
 * which enables Apply, and ApplyButtonClick writes every field back, then offers to rename club
 * files when the club ID has changed.
 */
#include "setup/defaultsform.h"

#include "data/clubfiles.h"
#include "setup/clubrenameask.h"

#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "platform/xbase/error.h"
#include "setup/clubrenameask.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

// Default for any setting not yet filled in; the club ID, the secretary fields and the comment
// line are compared against it.
const QString kUnknown = QStringLiteral("Unknown");
const QString kClubInfo = QStringLiteral("ClubInfo");
const QString kSecretaryInfo = QStringLiteral("SecretaryInfo");
const QString kPreferences = QStringLiteral("Preferences");
// Keys, captions and the seven secretary boxes share one index, and the SecretaryFields built from
// the boxes follow it too.
const char* const kSecretaryKeys[] = {"Name", "Address", "City", "State", "Zip", "Phone", "Email"};
const char* const kSecretaryCaptions[] = {"Secretary's Name", "Address", "City", "State", "Zip",
                                          "Phone Number", "Email Address"};
// Maximum length of the slip comment line.
constexpr int kCommentLength = 105;

// Plain text, so a caption is never taken for rich text.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Stable and case-insensitive: equal names keep their scan order, so ties such as "ABC" and "abc"
// stay in the order their records were read.
void sortItems(QList<defaults::ClubItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const defaults::ClubItem& a, const defaults::ClubItem& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

namespace defaults {

// Each club with a non-blank name gives one name item and one code item, both tagged with its
// record number, so the two lists can be sorted apart and still lead back to the same record.
ClubLists readClubs(xbase::Table& hostClubs)
{
    ClubLists lists;
    xbase::ScanCursor scan = hostClubs.scan();
    // Records marked deleted are read too, so such clubs still appear in the list.
    scan.setShowDeleted(true);
    for (scan.first(); !scan.eof(); scan.next()) {
        const QString name = scan.trimmed("club_name");
        // A blank name skips the record's code as well.
        if (name.isEmpty())
            continue;
        lists.names.append({name, scan.recNo()});
        lists.codes.append({scan.trimmed("club_code"), scan.recNo()});
    }
    sortItems(lists.names);
    sortItems(lists.codes);
    return lists;
}

// Each field is trimmed; one that is exactly "Unknown" shows its caption instead, and anything
// else is followed by its spacer. State "TX" gives "TX  ", a missing state gives "State  ", and an
// empty city gives just ", ".
QString secretaryPreview(const SecretaryFields& f)
{
    auto part = [](const QString& value, const QString& after, const QString& missing) {
        const QString v = value.trimmed();
        return v == kUnknown ? missing : v + after;
    };
    return part(f.name, QStringLiteral("     "), QStringLiteral("Secretary Name     "))
        + part(f.address, QStringLiteral("   "), QStringLiteral("Address   "))
        + part(f.city, QStringLiteral(", "), QStringLiteral("City, "))
        + part(f.state, QStringLiteral("  "), QStringLiteral("State  "))
        + part(f.zip, QStringLiteral("     "), QStringLiteral("Zip     "))
        + part(f.phone, QStringLiteral("     "), QStringLiteral("Phone     "))
        + part(f.email, QString(), QStringLiteral("Email"));
}

// The first letter decides, in any case: "AfterAutomatic" gives item 0 and "Manual" item 1;
// anything else gives -1, which matches no radio button, so none is checked.
int armbandCreationItem(const QString& storedArmbands)
{
    const QString mode = storedArmbands.trimmed().toUpper();
    if (mode.startsWith(QLatin1Char('A')))
        return 0;
    if (mode.startsWith(QLatin1Char('M')))
        return 1;
    return -1;
}

// 2 digits is item 0, 3 is item 1, and any other count gives -1.
int armbandDigitsItem(int digits)
{
    return digits == 2 ? 0 : digits == 3 ? 1 : -1;
}

} // namespace defaults

// Builds the four pages and the buttons only; nothing is read from the settings file until the
// first show.
TDefaultsForm::TDefaultsForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("DefaultsForm"));
    setWindowTitle(QStringLiteral("AGX Trial Secretary Default Settings"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildClubPage(), QStringLiteral("Club Info"));
    PageControl1->addTab(buildSecretaryPage(), QStringLiteral("Secretary Info"));
    PageControl1->addTab(buildPreferencesPage(), QStringLiteral("Preferences"));
    PageControl1->addTab(buildSlipsPage(), QStringLiteral("Exhibitor Slips"));

    auto* okay = new QPushButton(QStringLiteral("&Okay "), this);
    okay->setObjectName(QStringLiteral("OkayButton"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel "), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto* help = new QPushButton(QStringLiteral("&Help "), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    ApplyButton = new QPushButton(QStringLiteral("&Apply"), this);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    // Disabled until an edit calls changed().
    ApplyButton->setEnabled(false);
    // No button is auto-default, so Enter in a field presses none of them.
    for (QPushButton* b : {okay, cancel, help, ApplyButton})
        b->setAutoDefault(false);
    connect(okay, &QPushButton::clicked, this, guarded([this] { OkayButtonClick(); }));
    connect(cancel, &QPushButton::clicked, this, guarded([this] { CancelButtonClick(); }));
    connect(help, &QPushButton::clicked, this, guarded([this] { HelpButtonClick(); }));
    connect(ApplyButton, &QPushButton::clicked, this, guarded([this] { ApplyButtonClick(); }));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {okay, cancel, help, ApplyButton})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    resize(560, 470);
    keepWindowPosition(this);
}

TDefaultsForm::~TDefaultsForm() = default;

QWidget* TDefaultsForm::buildClubPage()
{
    auto* page = new QWidget;
    ClubNameBox = new QComboBox(page);
    ClubNameBox->setObjectName(QStringLiteral("ClubNameBox"));
    ClubNameBox->setEditable(false);
    ClubNameBox->setMinimumContentsLength(40);
    // activated fires only on a user choice, so the setCurrentIndex calls in FormActivate neither
    // pick a club nor mark the form changed.
    connect(ClubNameBox, &QComboBox::activated, this, [this](int index) { runGuarded([&] { ClubNameChoose(index); }); });

    ClubIdLabel = new QLabel(QStringLiteral("Club ID"), page);
    ClubIdLabel->setObjectName(QStringLiteral("ClubIdLabel"));
    ClubIdLabel->setTextFormat(Qt::PlainText);
    ClubIdLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ClubIdLabel->setMinimumWidth(120);

    AbbreviationEdit = new QLineEdit(page);
    AbbreviationEdit->setObjectName(QStringLiteral("AbbreviationEdit"));
    // textEdited, unlike textChanged, is not sent by setText, so loading values does not enable
    // Apply.
    connect(AbbreviationEdit, &QLineEdit::textEdited, this, [this] { changed(); });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Club Name"), page));
    layout->addWidget(ClubNameBox);
    layout->addWidget(note(QStringLiteral("This is also the Club Name that will be printed on the reports.  "
                                          "If incorrect, you must contact AGX to get it changed."), page));
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(ClubIdLabel);
    idRow->addWidget(note(QStringLiteral("AGX has assigned specific codes for Club's within their registration "
                                         "system.  Please select your Club's Name from the list and the Club ID "
                                         "will be filled in.  Required when Results are submitted on disk to AGX."),
                          page), 1);
    layout->addLayout(idRow);
    auto* abbrRow = new QHBoxLayout;
    abbrRow->addWidget(AbbreviationEdit);
    abbrRow->addWidget(note(QStringLiteral("Specify an Abbreviation for your Club to be used in the Subject Line "
                                           "of Confirmation Emails"), page), 1);
    layout->addLayout(abbrRow);
    ResultsEmailEdit = new QLineEdit(page);
    ResultsEmailEdit->setObjectName(QStringLiteral("ResultsEmailEdit"));
    connect(ResultsEmailEdit, &QLineEdit::textEdited, this, [this] { changed(); });
    auto* resultsCaption = new QLabel(QStringLiteral("AGX Results &Email"), page);
    resultsCaption->setBuddy(ResultsEmailEdit);
    auto* resultsRow = new QHBoxLayout;
    resultsRow->addWidget(resultsCaption);
    resultsRow->addWidget(ResultsEmailEdit, 1);
    layout->addLayout(resultsRow);
    layout->addWidget(note(QStringLiteral("The address AGX gives for receiving Show Results by email "
                                          "(Tasks, Submit Show Results to AGX, Via Email)."), page));
    // Builds one caption-and-box row; edit is taken by reference so the member pointer gets set.
    const auto addressRow = [&](QLineEdit*& edit, const char* name, const QString& caption) {
        edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(name));
        connect(edit, &QLineEdit::textEdited, this, [this] { changed(); });
        auto* label = new QLabel(caption, page);
        label->setBuddy(edit);
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(edit, 1);
        layout->addLayout(row);
    };
    addressRow(PostalAddressEdit, "PostalAddressEdit", QStringLiteral("AGX &Postal Address"));
    addressRow(FormsEmailEdit, "FormsEmailEdit", QStringLiteral("AGX &Forms Email"));
    layout->addWidget(note(QStringLiteral("Where the Jr Handler Q Form is sent (Reports, Jr Handler Q Form); "
                                          "separate the lines of the postal address with ;"), page));
    layout->addStretch();
    return page;
}

QWidget* TDefaultsForm::buildSecretaryPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // Box i holds kSecretaryKeys[i], and m_secretary keeps that order.
    for (int i = 0; i < 7; ++i) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("Secretary%1Edit").arg(QLatin1String(kSecretaryKeys[i])));
        connect(edit, &QLineEdit::textEdited, this, [this] { changed(); });
        form->addRow(QString::fromLatin1(kSecretaryCaptions[i]), edit);
        m_secretary.append(edit);
    }
    return page;
}

QWidget* TDefaultsForm::buildPreferencesPage()
{
    auto* page = new QWidget;
    auto* editing = new QGroupBox(QStringLiteral("Editing"), page);
    EnterAsTabBox = new QCheckBox(QStringLiteral("Enter same as Tab"), editing);
    EnterAsTabBox->setObjectName(QStringLiteral("EnterAsTabBox"));
    PgdnAsSaveBox = new QCheckBox(QStringLiteral("PageDown Key same as Save"), editing);
    PgdnAsSaveBox->setObjectName(QStringLiteral("PgdnAsSaveBox"));
    for (QCheckBox* box : {EnterAsTabBox, PgdnAsSaveBox})
        connect(box, &QCheckBox::clicked, this, [this] { changed(); });
    auto* editingLayout = new QVBoxLayout(editing);
    editingLayout->addWidget(EnterAsTabBox);
    editingLayout->addWidget(PgdnAsSaveBox);

    // Button ids run 0, 1 and so on in caption order: the indexes armbandCreationItem and
    // armbandDigitsItem return, and the ones ApplyButtonClick reads back with checkedId.
    auto radioGroup = [&](const QString& title, const QString& name, const QStringList& captions, QButtonGroup*& group) {
        auto* box = new QGroupBox(title, page);
        box->setObjectName(name);
        group = new QButtonGroup(box);
        auto* boxLayout = new QVBoxLayout(box);
        for (int i = 0; i < captions.size(); ++i) {
            auto* radio = new QRadioButton(captions[i], box);
            radio->setObjectName(name + QString::number(i));
            group->addButton(radio, i);
            boxLayout->addWidget(radio);
        }
        // idClicked comes only from clicks, so setChecked during loading marks no change.
        connect(group, &QButtonGroup::idClicked, this, [this] { changed(); });
        return box;
    };
    QGroupBox* creation = radioGroup(QStringLiteral("Armband Creation"), QStringLiteral("ArmbandCreation"),
                                     {QStringLiteral("Automatic - Height Order after all Entries are inputted"),
                                      QStringLiteral("Manual - after all Entries are inputted")},
                                     m_creation);
    QGroupBox* digits = radioGroup(QStringLiteral("Armband Numbers"), QStringLiteral("ArmbandNumbers"),
                                   {QStringLiteral("Height +  2 digits  (1204)"),
                                    QStringLiteral("Height +  3 digits  (12004)")},
                                   m_digitsGroup);

    auto* backups = new QGroupBox(QStringLiteral("Automatic Backups"), page);
    AutoBackupsBox = new QSpinBox(backups);
    AutoBackupsBox->setObjectName(QStringLiteral("AutoBackupsBox"));
    // 0 means no backups; at most 99 per show.
    AutoBackupsBox->setRange(0, 99);
    auto* backupsLabel = new QLabel(QStringLiteral("&Backups kept per show (0 = none):"), backups);
    backupsLabel->setBuddy(AutoBackupsBox);
    // valueChanged also fires on setValue, which is why FormActivate blocks it while loading.
    connect(AutoBackupsBox, &QSpinBox::valueChanged, this, [this] { changed(); });
    auto* backupsLayout = new QHBoxLayout(backups);
    backupsLayout->addWidget(backupsLabel);
    backupsLayout->addWidget(AutoBackupsBox);
    backupsLayout->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(editing);
    layout->addWidget(creation);
    layout->addWidget(digits);
    layout->addWidget(note(QStringLiteral("Armband numbers can always be modified manually under any Option."), page));
    layout->addWidget(backups);
    layout->addStretch();
    return page;
}

QWidget* TDefaultsForm::buildSlipsPage()
{
    auto* page = new QWidget;
    CommentEdit = new QLineEdit(page);
    CommentEdit->setObjectName(QStringLiteral("CommentEdit"));
    // Typing stops at 105 characters, and a longer stored line is cut when it is set.
    CommentEdit->setMaxLength(kCommentLength);
    // Watched by eventFilter: just entering this box marks the form changed.
    CommentEdit->installEventFilter(this);
    connect(CommentEdit, &QLineEdit::textEdited, this, [this] { changed(); });

    SecretaryLineLabel = new QLabel(page);
    SecretaryLineLabel->setObjectName(QStringLiteral("SecretaryLineLabel"));
    SecretaryLineLabel->setTextFormat(Qt::PlainText);
    SecretaryLineLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Selectable but not editable; it shows the secretary line as last loaded or applied.
    SecretaryLineLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ShowBalanceBox = new QCheckBox(QStringLiteral("&Show the balance on confirmations"), page);
    ShowBalanceBox->setObjectName(QStringLiteral("ShowBalanceBox"));
    connect(ShowBalanceBox, &QCheckBox::clicked, this, [this] { changed(); });

    auto* reset = new QPushButton(QStringLiteral("Reset Default"), page);
    reset->setObjectName(QStringLiteral("ResetDefaultButton"));
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, guarded([this] { ResetDefaultClick(); }));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(note(QStringLiteral("Currently, at the bottom of each Exhibitor Slip, there is a comment line "
                                          "and a line showing the Secretary's information.   The Secretary line is "
                                          "automatically created from the Secretary Info page.  The Comment Line can "
                                          "be modified.    "), page));
    layout->addWidget(new QLabel(QStringLiteral("Feel free to modify here"), page));
    layout->addWidget(new QLabel(QStringLiteral("Comment Line"), page));
    layout->addWidget(CommentEdit);
    auto* resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(reset);
    layout->addLayout(resetRow);
    layout->addWidget(new QLabel(QStringLiteral("Secretary Line"), page));
    layout->addWidget(SecretaryLineLabel);
    layout->addWidget(new QLabel(QStringLiteral("Go to the Secretary Info Tab to change data"), page));
    layout->addSpacing(12);
    layout->addWidget(ShowBalanceBox);
    layout->addWidget(note(QStringLiteral("When ticked, each slip ends with a line of the owner's entry fees, payments "
                                          "and the balance still due."), page));
    layout->addStretch();
    return page;
}

void TDefaultsForm::showEvent(QShowEvent* event)
{
    // Runs on every show; m_loaded limits the load to the first one.
    QDialog::showEvent(event);
    // Loaded once per opening: coming back from a message box must not throw away what
    // has been typed and not yet applied.
    if (!m_loaded)
        runGuarded([this] { FormActivate(); });
}

bool TDefaultsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Focusing the comment line enables Apply even if nothing is typed; the event is still passed
    // on.
    if (watched == CommentEdit && event->type() == QEvent::FocusIn)
        changed();
    return QDialog::eventFilter(watched, event);
}

void TDefaultsForm::changed()
{
    // The only place Apply is enabled; FormActivate and ApplyButtonClick disable it again.
    ApplyButton->setEnabled(true);
}

void TDefaultsForm::FormActivate()
{
    // Set before anything can fail or show a message, so a later show event never reloads.
    m_loaded = true;
    GenDefs settings;
    IniFile& ini = settings.ini();

    CommentEdit->clear();
    ClubNameBox->clear();
    // Cleared first, so a failed open leaves empty lists rather than stale ones.
    m_clubs = {};
    try {
        // An xbase error while opening or reading shows its message and leaves the list empty;
        // loading goes on with the stored values.
        m_dmod.OpenHostClubs();
        m_clubs = defaults::readClubs(m_dmod.HostClubs);
    } catch (const xbase::Error& e) {
        // Without AGX's club list the stored club stays as it is.
        Dialogs::current().error(e.message());
    }
    // Each item carries its record number as data, for ClubNameChoose and for the lookup below.
    for (const defaults::ClubItem& item : std::as_const(m_clubs.names))
        ClubNameBox->addItem(item.text, item.recNo);
    // No club is selected until the stored ID is matched.
    ClubNameBox->setCurrentIndex(-1);

    // The name comes from the settings file, not from the box, and is written back unchanged
    // unless a club is chosen.
    m_clubName = ini.readString(kClubInfo, QStringLiteral("ClubName"), kUnknown);
    AbbreviationEdit->setText(ini.readString(kClubInfo, QStringLiteral("ClubAbbreviation"), kUnknown));
    m_clubId = ini.readString(kClubInfo, QStringLiteral("ClubID"), kUnknown);
    // Shows the stored ID, or the caption "Club ID" while it is Unknown.
    showClubId();
    ResultsEmailEdit->setText(settings.agxResultsEmail());
    PostalAddressEdit->setText(settings.agxPostalAddress());
    FormsEmailEdit->setText(settings.agxFormsEmail());
    // Compared case-insensitively, so a stored "unknown" also counts as not set.
    if (m_clubId.trimmed().toUpper() != QLatin1String("UNKNOWN")) {
        // Takes the first code entry equal to the stored ID; codes are trimmed when read, the
        // stored ID is not.
        const auto code = std::find_if(m_clubs.codes.cbegin(), m_clubs.codes.cend(),
                                       [&](const defaults::ClubItem& c) { return c.text == m_clubId; });
        // go positions HostClubs on that record so its name can be read.
        if (code != m_clubs.codes.cend() && m_dmod.HostClubs.go(code->recNo)) {
            // Of equal names, the one of this very record.
            const QString name = m_dmod.HostClubs.trimmed("club_name");
            // If the record has no item, or its item shows a different text, the first item with
            // exactly that name is taken; findText gives -1 when none matches, which clears the
            // selection.
            int index = ClubNameBox->findData(code->recNo);
            if (index < 0 || ClubNameBox->itemText(index) != name)
                index = ClubNameBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
            ClubNameBox->setCurrentIndex(index);
        }
    }

    // Every secretary box is filled, with "Unknown" for a missing key.
    for (int i = 0; i < 7; ++i)
        m_secretary[i]->setText(ini.readString(kSecretaryInfo, QLatin1String(kSecretaryKeys[i]), kUnknown));

    QString line = ini.readString(kPreferences, QStringLiteral("Line1"), kUnknown);
    // A missing or "Unknown" comment line is replaced by the default text.
    if (line.trimmed() == kUnknown)
        line = defaults::kDefaultCommentLine;
    CommentEdit->setText(line);
    // Shows the start of a line longer than the box.
    CommentEdit->setCursorPosition(0);

    // Built from the secretary boxes just filled.
    buildPreview();

    EnterAsTabBox->setChecked(ini.readBool(kPreferences, QStringLiteral("EnterAsTab"), false));
    PgdnAsSaveBox->setChecked(ini.readBool(kPreferences, QStringLiteral("PgdnAsSave"), false));
    // These settings are read through a second GenDefs on the same file path.
    ShowBalanceBox->setChecked(GenDefs(ini.path()).showBalanceOnConfirmations());

    // Kept trimmed and upper-cased, and written back as read unless a radio button is checked at
    // Apply.
    m_armbands = ini.readString(kPreferences, QStringLiteral("Armbands"), QStringLiteral("AfterAutomatic")).trimmed().toUpper();
    if (QAbstractButton* b = m_creation->button(defaults::armbandCreationItem(m_armbands)))
        b->setChecked(true);
    // Digits default to 2 when the key is missing.
    m_digits = ini.readInteger(kPreferences, QStringLiteral("Digits"), 2);
    if (QAbstractButton* b = m_digitsGroup->button(defaults::armbandDigitsItem(m_digits)))
        b->setChecked(true);
    {
        // Blocked so that setting the stored count does not call changed().
        const QSignalBlocker quiet(AutoBackupsBox);
        AutoBackupsBox->setValue(GenDefs(ini.path()).autoBackups());
    }

    // Loading counts as no change, so Apply always starts disabled.
    ApplyButton->setEnabled(false);
}

void TDefaultsForm::showClubId()
{
    // "Club ID" stands in the label until a club is known.
    const bool known = m_clubId.trimmed().toUpper() != QLatin1String("UNKNOWN");
    ClubIdLabel->setText(known ? m_clubId : QStringLiteral("Club ID"));
}

void TDefaultsForm::ClubNameChoose(int index)
{
    // An index without data gives 0, which is never passed to go, so the ID becomes Unknown.
    const quint32 recNo = ClubNameBox->itemData(index).toUInt();
    if (recNo > 0 && m_dmod.HostClubs.isOpen() && m_dmod.HostClubs.go(recNo)) {
        m_clubId = m_dmod.HostClubs.trimmed("club_code");
        m_clubName = m_dmod.HostClubs.trimmed("club_name");
    } else {
        // The club name is kept from before, and the label then shows "Unknown" rather than "Club
        // ID".
        m_clubId = kUnknown;
    }
    ClubIdLabel->setText(m_clubId);
    // Choosing marks a change even when the same club is chosen again.
    changed();
}

defaults::SecretaryFields TDefaultsForm::secretaryFields() const
{
    // Order follows kSecretaryKeys: name, address, city, state, zip, phone, email.
    return {m_secretary[0]->text(), m_secretary[1]->text(), m_secretary[2]->text(), m_secretary[3]->text(),
            m_secretary[4]->text(), m_secretary[5]->text(), m_secretary[6]->text()};
}

void TDefaultsForm::buildPreview()
{
    // Called only on load and after Apply, so the preview shows saved values, not what is being
    // typed.
    SecretaryLineLabel->setText(defaults::secretaryPreview(secretaryFields()));
}

void TDefaultsForm::ResetDefaultClick()
{
    // setText sends no textEdited, so the change is marked here.
    CommentEdit->setText(defaults::kDefaultCommentLine);
    changed();
    ApplyButton->setFocus();
}

void TDefaultsForm::ApplyButtonClick()
{
    GenDefs settings;
    // Read before any write, so the rename step can compare the old ID with the new one.
    const QString oldClubId = settings.clubId();
    IniFile& ini = settings.ini();
    // Every field is written on Apply, changed or not; secretary and comment texts are stored as
    // typed, while the AGX addresses are trimmed.
    ini.writeString(kClubInfo, QStringLiteral("ClubName"), m_clubName);
    ini.writeString(kClubInfo, QStringLiteral("ClubAbbreviation"), AbbreviationEdit->text());
    ini.writeString(kClubInfo, QStringLiteral("ClubID"), m_clubId);
    settings.setAgxResultsEmail(ResultsEmailEdit->text().trimmed());
    settings.setAgxPostalAddress(PostalAddressEdit->text().trimmed());
    settings.setAgxFormsEmail(FormsEmailEdit->text().trimmed());
    for (int i = 0; i < 7; ++i)
        ini.writeString(kSecretaryInfo, QLatin1String(kSecretaryKeys[i]), m_secretary[i]->text());
    // Stored as typed, even when it equals the default text.
    ini.writeString(kPreferences, QStringLiteral("Line1"), CommentEdit->text());
    ini.writeBool(kPreferences, QStringLiteral("EnterAsTab"), EnterAsTabBox->isChecked());
    ini.writeBool(kPreferences, QStringLiteral("PgdnAsSave"), PgdnAsSaveBox->isChecked());
    // With no radio checked, checkedId is -1 and the value read at load is written back.
    const int creation = m_creation->checkedId();
    if (creation == 0)
        m_armbands = QStringLiteral("AfterAutomatic");
    else if (creation == 1)
        m_armbands = QStringLiteral("Manual");
    ini.writeString(kPreferences, QStringLiteral("Armbands"), m_armbands);
    // Button 0 stores 2 digits and button 1 stores 3; with none checked, the loaded count is kept.
    const int digits = m_digitsGroup->checkedId();
    if (digits >= 0)
        m_digits = digits == 0 ? 2 : 3;
    ini.writeInteger(kPreferences, QStringLiteral("Digits"), m_digits);
    // Backups and the balance flag go through GenDefs on the same file as the other settings.
    GenDefs(ini.path()).setAutoBackups(AutoBackupsBox->value());
    GenDefs(ini.path()).setShowBalanceOnConfirmations(ShowBalanceBox->isChecked());

    // Results and course times are filed under the club ID: they follow it.
    data::offerClubRenameAfterChange(m_dmod, oldClubId, settings.clubId(), setup::clubRenameDialogs());

    // The preview follows the secretary fields just written.
    buildPreview();
    ApplyButton->setEnabled(false);
}

void TDefaultsForm::OkayButtonClick()
{
    // Apply runs only when something is pending; the dialog closes either way.
    if (ApplyButton->isEnabled())
        ApplyButtonClick();
    accept();
}

void TDefaultsForm::CancelButtonClick()
{
    // Nothing is written; edits made since the last Apply are dropped.
    reject();
}

void TDefaultsForm::HelpButtonClick()
{
    // Help shows only this message.
    Dialogs::current().information(QStringLiteral("Still working on"));
}
