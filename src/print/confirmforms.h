#pragma once

#include "platform/printing/richtextviewer.h"
#include "platform/ui/tablehandlers.h"
#include "print/confirmation.h"

#include <QDialog>

#include <optional>

class QTextDocument;
class TDmod;

// The confirmation of the current entry: shown to be edited, saved, printed and mailed
// (TViewSlipsForm), or mailed at once from the entry form's Send button (TSendEmailForm1).
namespace print {

// The trial's first date and days from its ShowDates row; nothing when it is not there.
std::optional<ConfirmationTrial> confirmationTrial(TDmod& dmod, int trialNumber);

// Mails the text to the owner of the current entry through the mail component, then asks
// question ("Was Send Ok?") and writes the answer into emailsent. False when nothing was sent.
bool mailConfirmation(TDmod& dmod, const ConfirmationTrial& trial, const ConfirmationSettings& settings,
                      const QStringList& textLines, const QString& question);

class TViewSlipsForm : public RichTextViewer
{
    Q_OBJECT
public:
    TViewSlipsForm(TDmod& dmod, const ConfirmationTrial& trial, QWidget* parent = nullptr);

    // Shows the messages of the settings that are missing (activation).
    void FormActivate();

public slots:
    void SendEmailClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDmod& m_dmod;
    ConfirmationTrial m_trial;
    ConfirmationSettings m_settings;
    bool m_activated = false;
};

// "Send Email Form": builds the confirmation in a hidden text, mails it once when first
// shown, asks "Was the Email Sent Ok?" and closes.
class TSendEmailForm1 : public QDialog
{
    Q_OBJECT
public:
    TSendEmailForm1(TDmod& dmod, const ConfirmationTrial& trial, QWidget* parent = nullptr);
    ~TSendEmailForm1() override;

    void FormActivate();
    bool sent() const { return m_sent; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDmod& m_dmod;
    ConfirmationTrial m_trial;
    QTextDocument* m_text;
    bool m_started = false;
    bool m_sent = false;
};

// Entry points: the View menu item and the entry form's Send button. An entry being typed
// is saved first through the form's checks; refused, nothing is shown or sent.
void ViewConfirmationMenuClick(TDmod& dmod, int openTrial, QWidget* parent);
void SendConfirmationClick(TDmod& dmod, int openTrial, QWidget* parent);

} // namespace print
