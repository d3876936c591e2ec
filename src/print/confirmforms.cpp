/*
 * Shows, mails and records the confirmation for the current record of the entries table.
 * confirmationTrial looks up the trial's first date and day count. The two entry points check the
 * record and the settings, turn off the table's handlers while the dialog runs, and open one of
 * two modal dialogs. TViewSlipsForm puts the text in an editable viewer and mails whatever the
 * user leaves there; TSendEmailForm1 builds the text unseen and mails it as soon as it is first
 * shown. Both go through mailConfirmation, which stores the user's answer in the record's
 * emailsent field.
 */
#include "print/confirmforms.h"

#include "data/dmod.h"
#include "data/entriesready.h"
#include "mail/mapimail.h"
#include "mail/sendreport.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "setup/prerequisites.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace print {

namespace {

// Produces one string per text block, that is one per paragraph, so edits made in the viewer are
// mailed as they stand.
QStringList linesOf(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

QStringList linesOf(const QList<ConfirmationLine>& lines)
{
    QStringList texts;
    for (const ConfirmationLine& l : lines)
        texts << l.text;
    return texts;
}

// Needs the table to be open, positioned on a record, and passed by entriesReady.
bool entryReady(TDmod& dmod)
{
    return dmod.TzDbf1.isOpen() && !dmod.TzDbf1.eof() && data::entriesReady(dmod.TzDbf1);
}

} // namespace

std::optional<ConfirmationTrial> confirmationTrial(TDmod& dmod, int trialNumber)
{
    dmod.OpenShowDates();
    xbase::ScanCursor dates = dmod.ShowDates.scan();
    dates.setCurrentTag(QStringLiteral("SHOWNUM"));
    // A non-positive number, or no match on the SHOWNUM tag, gives no trial. num_days is clamped
    // to 1..4 to match the slip's four day blocks, so 0 becomes 1 and 6 becomes 4.
    if (trialNumber <= 0 || !dates.seek(data::ShowDatesKey(trialNumber)))
        return std::nullopt;
    return ConfirmationTrial{dates.toDate(QStringLiteral("show_date")),
                             std::clamp(int(dates.toInt(QStringLiteral("num_days"))), 1, 4)};
}

bool mailConfirmation(TDmod& dmod, const ConfirmationTrial& trial, const ConfirmationSettings& settings,
                      const QStringList& textLines, const QString& question)
{
    xbase::Table& entries = dmod.TzDbf1;
    const ConfirmationMail m = confirmationMail(entries, trial, settings, textLines);
    TMAPIMail mail;
    mail.Subject = m.subject;
    mail.Body = m.body;
    mail.SenderName = m.senderName;
    mail.SenderAddress = m.senderAddress;
    mail.Recipients = {m.recipient};
    // With EditDialog set, the mail component shows its compose window before sending.
    mail.EditDialog = true;
    mail.Send();
    // The report is named after the dog, for example "Rex confirmation.eml".
    reportSend(mail, entries.trimmed(QStringLiteral("call_name")) + QStringLiteral(" confirmation.eml"));
    const QString yes = QStringLiteral("Yes");
    // Only the Yes answer counts as sent; No or any other result writes F.
    const bool ok = Dialogs::current().message({QString(), MessageIcon::Question, question, {yes, QStringLiteral("No")}, 0, 1})
        == yes;
    // The answer is written to the current record and posted, then the table is refreshed.
    entries.edit();
    entries.setText(QStringLiteral("emailsent"), ok ? QStringLiteral("T") : QStringLiteral("F"));
    entries.post();
    entries.refresh();
    return true;
}

// ---------------------------------------------------------------------------

TViewSlipsForm::TViewSlipsForm(TDmod& dmod, const ConfirmationTrial& trial, QWidget* parent)
    : RichTextViewer(QStringLiteral("View Exhibitor Confirmation for Current Dog"), parent), m_dmod(dmod), m_trial(trial)
{
    setObjectName(QStringLiteral("TViewSlipsForm"));
    setEditable(true);
    setSaveFilter(QStringLiteral("Text files (*.rtf)|*.rtf"), QStringLiteral("rtf"));
    printOptions().title = QStringLiteral("Exhibitor Confirmation");
    // The settings are read once here; FormActivate and SendEmailClick both use this copy.
    m_settings = ConfirmationSettings::read(GenDefs());
    // The text is filled in only when the secretary's email is known; otherwise the viewer stays
    // empty and activation warns.
    if (m_settings.secretaryEmailKnown())
        fillConfirmation(*document(), confirmationText(m_dmod.TzDbf1, m_trial, m_settings));
    auto* send = new QPushButton(QStringLiteral("&Send Email"), this);
    send->setObjectName(QStringLiteral("SendEmailBtn"));
    connect(send, &QPushButton::clicked, this, guarded([this] { SendEmailClick(); }));
    buttonRow()->insertWidget(0, send);
    resize(720, 520);
    keepWindowPosition(this);
}

void TViewSlipsForm::showEvent(QShowEvent* event)
{
    RichTextViewer::showEvent(event);
    // The flag limits the messages to the first show. The zero-delay timer lets the window appear
    // before they pop up.
    if (!m_activated) {
        m_activated = true;
        QTimer::singleShot(0, this, guarded([this] { FormActivate(); }));
    }
}

void TViewSlipsForm::FormActivate()
{
    if (!m_settings.abbreviationKnown)
        Dialogs::current().information(abbreviationMissingText(false));
    if (!m_settings.secretaryEmailKnown())
        Dialogs::current().warning(kSecretaryMissing);
}

void TViewSlipsForm::SendEmailClick()
{
    if (!m_settings.secretaryEmailKnown()) {
        Dialogs::current().warning(kSecretaryMissing);
        return;
    }
    if (m_dmod.TzDbf1.trimmed(QStringLiteral("email")).isEmpty()) {
        Dialogs::current().warning(kNoOwnerEmail);
        return;
    }
    // Sends the document's current lines, including any edits the user made.
    mailConfirmation(m_dmod, m_trial, m_settings, linesOf(*document()), QStringLiteral("Was Send Ok?"));
}

// ---------------------------------------------------------------------------

TSendEmailForm1::TSendEmailForm1(TDmod& dmod, const ConfirmationTrial& trial, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_trial(trial), m_text(new QTextDocument(this))
{
    setObjectName(QStringLiteral("TSendEmailForm1"));
    setWindowTitle(QStringLiteral("Send Email Form"));
    auto* layout = new QHBoxLayout(this);
    auto* note = new QPushButton(QStringLiteral("Sending the confirmation..."), this);
    note->setFlat(true);
    note->setEnabled(false);
    layout->addWidget(note);
}

TSendEmailForm1::~TSendEmailForm1() = default;

void TSendEmailForm1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once only: the mail program's window takes the focus and gives it back.
    if (m_started)
        return;
    m_started = true;
    // The dialog accepts itself right after FormActivate, so exec() returns once the mail and the
    // question are done.
    QTimer::singleShot(0, this, [this] {
        runGuarded([this] { FormActivate(); });
        accept();
    });
}

void TSendEmailForm1::FormActivate()
{
    ConfirmationSettings settings = ConfirmationSettings::read(GenDefs());
    const QList<ConfirmationLine> lines = confirmationText(m_dmod.TzDbf1, m_trial, settings, true);
    // m_text keeps the formatted text, but the mail is sent from the plain lines.
    fillConfirmation(*m_text, lines);
    m_sent = mailConfirmation(m_dmod, m_trial, settings, linesOf(lines), QStringLiteral("Was the Email Sent Ok?"));
}

// ---------------------------------------------------------------------------

void ViewConfirmationMenuClick(TDmod& dmod, int openTrial, QWidget* parent)
{
    // This path checks the trial first. SendConfirmationClick checks the record, the owner's email
    // and the settings before the trial.
    const std::optional<ConfirmationTrial> trial = confirmationTrial(dmod, openTrial);
    if (!trial) {
        Dialogs::current().message(setup::kUnknownShow);
        return;
    }
    if (!entryReady(dmod))
        return;
    // The guard is declared before the form, so the handlers stay off until after the form is
    // destroyed.
    TableHandlersOff handlersOff(dmod.TzDbf1);
    TViewSlipsForm form(dmod, *trial, parent);
    form.exec();
}

void SendConfirmationClick(TDmod& dmod, int openTrial, QWidget* parent)
{
    if (!entryReady(dmod))
        return;
    if (dmod.TzDbf1.trimmed(QStringLiteral("email")).isEmpty()) {
        Dialogs::current().warning(kNoOwnerEmail);
        return;
    }
    const ConfirmationSettings settings = ConfirmationSettings::read(GenDefs());
    if (!settings.abbreviationKnown)
        Dialogs::current().information(abbreviationMissingText(true));
    if (!settings.secretaryEmailKnown()) {
        Dialogs::current().warning(kSecretaryMissing);
        return;
    }
    const std::optional<ConfirmationTrial> trial = confirmationTrial(dmod, openTrial);
    if (!trial) {
        Dialogs::current().message(setup::kUnknownShow);
        return;
    }
    TableHandlersOff handlersOff(dmod.TzDbf1);
    TSendEmailForm1 form(dmod, *trial, parent);
    form.exec();
}

} // namespace print
