/*
 * A modal dialog that shows which files would be mailed to AGX and sends them through TMAPIMail.
 * The constructor only builds the layout. On the first show, FormActivate reads the sender from
 * the GenDefs file, fills the three file labels from the submission files and builds the body.
 * SendEmailClick then fills and sends the mail from that prepared state. ViaEmail1Click runs the
 * dialog with the TzDbf1 table handlers off for as long as it is open.
 */
#include "results/emailtoagxform.h"

#include "data/dmod.h"
#include "mail/mapimail.h"
#include "mail/sendreport.h"
#include "platform/system/gendefs.h"
#include "platform/system/programfolders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/tablehandlers.h"
#include "platform/ui/windowposition.h"
#include "results/agxmail.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* text(const QString& caption, bool bold = false)
{
    // Word wrap lets a long caption grow in height within the fixed width the constructor sets;
    // bold is applied through a copy of the label's font.
    auto* label = new QLabel(caption);
    label->setWordWrap(true);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

} // namespace

TEmailToAGXForm::TEmailToAGXForm(TDmod& dmod, QWidget* parent) : QDialog(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("EmailToAGXForm"));
    setWindowTitle(QStringLiteral("Email Results To AGX"));
    m_mail = new TMAPIMail(this);
    const ProgramFolders& folders = dmod.folders();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text(QStringLiteral("This will send only One Results File to AGX from this PC for the Opened Show"), true));
    layout->addWidget(text(QStringLiteral("If more than one PC was used for entering results at your show,  separate "
                                          "emails (with the APPROPRIATE NOTES) must be sent from EACH PC.")));
    layout->addWidget(text(QStringLiteral("Two files will be attached from the folder:                   (where nn = show #):")));
    layout->addWidget(text(QDir::toNativeSeparators(folders.catdata() + QStringLiteral("cat000nn/"))));

    auto* grid = new QGridLayout;
    const char* const captions[] = {"File #1    (Results)  ", "File #2    (Standard Course Times)  ", "File # 3   (Updates)"};
    const char* const objects[] = {"File1Label", "File2Label", "File3Label"};
    // The file labels sit in grid rows 0, 1 and 5, while rows 2 to 4 hold notes spanning both
    // columns, so file 3 comes after its folder text.
    const int rows[] = {0, 1, 5};
    for (int i = 0; i < 3; ++i) {
        m_files[i] = new QLabel;
        m_files[i]->setObjectName(QLatin1String(objects[i]));
        // Selectable so a file name can be copied.
        m_files[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(new QLabel(QLatin1String(captions[i])), rows[i], 0);
        grid->addWidget(m_files[i], rows[i], 1);
    }
    grid->addWidget(text(QStringLiteral("Three (3) files MAY be attached to this email if all contain data.")), 2, 0, 1, 2);
    grid->addWidget(text(QStringLiteral("This file may be attached - if it contains data - from the folder:")), 3, 0, 1, 2);
    grid->addWidget(text(QDir::toNativeSeparators(folders.agxdata() + QStringLiteral("Updates.dbf"))), 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    m_send = new QPushButton(QStringLiteral("&Send Email"));
    m_send->setObjectName(QStringLiteral("SendButton"));
    // Neither button is auto-default, so Enter does not press Send or Close.
    m_send->setAutoDefault(false);
    connect(m_send, &QPushButton::clicked, this, guarded([this] { SendEmailClick(); }));
    m_close = new QPushButton(QStringLiteral("&Close"));
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, guarded([this] { CloseClick(); }));
    layout->addStretch(1);   // wrapped texts keep their height; spare room goes here
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_send);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // Word-wrapped labels make the height depend on the width, so the height is asked for at 560
    // wide when the layout can answer, else taken from the size hint.
    resize(560, layout->hasHeightForWidth() ? layout->totalHeightForWidth(560) : sizeHint().height());
    keepWindowPosition(this, PositionMode::AlwaysCentre);
}

void TEmailToAGXForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormActivate runs on the first show only; showing the dialog again does not re-read the
    // sender or the files.
    if (!m_activated) {
        m_activated = true;
        runGuarded([this] { FormActivate(); });
    }
}

void TEmailToAGXForm::FormActivate()
{
    m_sender = results::mailSender(GenDefs(m_dmod.folders().gendefs()));
    // With sender information missing, the button is disabled and m_prepared stays false, so
    // SendEmailClick returns at once.
    if (results::missingMailInformation(m_sender)) {
        // Nothing is prepared, so there is nothing to send.
        m_send->setEnabled(false);
        Dialogs::current().message(results::kMissingMailInformation, MessageIcon::Information);
        return;
    }
    m_sent = false;
    m_submission = results::submissionFiles(m_dmod);
    m_files[0]->setText(m_submission.resultsName + QStringLiteral(".dbf"));
    m_files[1]->setText(m_submission.sctName + QStringLiteral(".dbf"));
    m_files[2]->setText(m_submission.hasUpdates ? QDir::toNativeSeparators(m_submission.updatesPath)
                                                : QStringLiteral("No Updates to Send"));
    // The body is built from the same sender, show days and files that SendEmailClick puts into
    // the mail.
    m_body = results::mailBody(m_sender, results::showDays(m_dmod), m_submission);
    m_prepared = true;
    m_send->setEnabled(true);
}

void TEmailToAGXForm::SendEmailClick()
{
    if (!m_prepared)
        return;
    // The mail is filled again on each click from the prepared files, with the show days read
    // again at that moment.
    results::fillResultsMail(*m_mail, m_sender, results::showDays(m_dmod), m_submission);
    // A click only ever sets m_sent, so it stays true after a later failed send; the send report
    // is made either way, named after the results file with ".eml".
    if (m_mail->Send())
        m_sent = true;
    reportSend(*m_mail, m_submission.resultsName + QStringLiteral(".eml"));
}

void TEmailToAGXForm::CloseClick()
{
    accept();
}

namespace results {

void ViaEmail1Click(TDmod& dmod, QWidget* parent)
{
    // handlersOff is declared before form and destroyed after it, so the handlers stay off until
    // the modal dialog has closed.
    TableHandlersOff handlersOff(dmod.TzDbf1);
    TEmailToAGXForm form(dmod, parent);
    form.exec();
}

} // namespace results
