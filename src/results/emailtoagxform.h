#pragma once

#include "results/agxsubmission.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TDmod;
class TMAPIMail;

// "Email Results To AGX": a mail to AGX's results address with the trial's results,
// course times and updates attached, handed to the desktop's mail program.
class TEmailToAGXForm : public QDialog
{
    Q_OBJECT
public:
    explicit TEmailToAGXForm(TDmod& dmod, QWidget* parent = nullptr);

    // Handlers
    void FormActivate();        // reads the sender, closes the tables, looks at the files
    void SendEmailClick();
    void CloseClick();

    bool prepared() const { return m_prepared; }
    bool sent() const { return m_sent; }
    QString body() const { return m_body; }
    QLabel* fileLabel(int i) const { return m_files[i]; }
    QPushButton* sendButton() const { return m_send; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDmod& m_dmod;
    TMAPIMail* m_mail = nullptr;
    results::MailSender m_sender;
    results::SubmissionFiles m_submission;
    QString m_body;
    bool m_activated = false;
    bool m_prepared = false;
    bool m_sent = false;
    QLabel* m_files[3] = {};
    QPushButton* m_send = nullptr;
    QPushButton* m_close = nullptr;
};

namespace results {
// Tasks > Submit Show Results to AGX > Via Email, with the entry form's handlers off.
void ViaEmail1Click(TDmod& dmod, QWidget* parent);
}
