/*
 * Lets the user choose which days to publish and writes the results page with its CSV.
 * ResultsAsWebPageClick checks for an open trial with results, opens RunOrder and Results, lists
 * the days that have rows and shows the form modally. The form offers one checkbox per day, all
 * ticked at the start. Write asks for a path, gathers and writes both files, optionally opens the
 * page, reports both paths and accepts. m_written keeps the page's path.
 */
#include "results/resultswebform.h"

#include "data/dmod.h"
#include "platform/system/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "results/resultsweb.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {

std::function<bool(const QUrl&)>& opener()
{
    // A function-local static, so every form shares one opener, and setUrlOpener can replace it.
    static std::function<bool(const QUrl&)> f = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return f;
}

} // namespace

void TResultsWebForm::setUrlOpener(std::function<bool(const QUrl&)> f)
{
    // An empty function puts the desktop opener back.
    opener() = f ? std::move(f) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

TResultsWebForm::TResultsWebForm(TDmod& dmod, const QStringList& days, QWidget* parent)
    : QDialog(parent), m_dmod(dmod)
{
    setObjectName(QStringLiteral("TResultsWebForm"));
    setWindowTitle(QStringLiteral("Results as Web Page"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("The page holds the placements and results of the days ticked below,\n"
                                           "with a CSV file of the same rows beside it."),
                            this);
    layout->addWidget(note);
    const QDate first = dmod.Trial().firstDate();
    for (const QString& day : days) {
        // Each label gives the day number with its mnemonic, and the date as the first date plus
        // day minus 1. The "day" property carries the day text that WriteButtonClick reads back.
        auto* box = new QCheckBox(QStringLiteral("Day &%1  (%2)").arg(day, first.addDays(day.toInt() - 1).toString(QStringLiteral("MM/dd/yyyy"))), this);
        box->setObjectName(QStringLiteral("Day%1Check").arg(day));
        box->setProperty("day", day);
        box->setChecked(true);
        layout->addWidget(box);
        m_days << box;
    }
    m_open = new QCheckBox(QStringLiteral("&Open when done"), this);
    m_open->setObjectName(QStringLiteral("OpenWhenDoneCheck"));
    layout->addWidget(m_open);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* write = buttons->addButton(QStringLiteral("&Write Page..."), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("WriteButton"));
    write->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    connect(write, &QPushButton::clicked, this, guarded([this] { WriteButtonClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    keepWindowPosition(this);
}

void TResultsWebForm::WriteButtonClick()
{
    QStringList days;
    for (QCheckBox* box : std::as_const(m_days))
        if (box->isChecked())
            days << box->property("day").toString();
    // With no day ticked the dialog warns and stays open.
    if (days.isEmpty()) {
        Dialogs::current().warning(QStringLiteral("Tick at least one day."));
        return;
    }
    FileRequest request;
    request.title = QStringLiteral("Save the results page as");
    request.filter = QStringLiteral("Web Pages  (*.html)|*.html");
    request.defaultExtension = QStringLiteral("html");
    request.initialFolder = QDir::homePath();
    request.fileName = QStringLiteral("Show-%1-results.html").arg(m_dmod.Trial().numberText());
    const std::optional<QString> path = Dialogs::current().saveFile(request);
    // Cancelling the file dialog writes nothing and leaves the form open.
    if (!path)
        return;
    // Results are gathered only once a path has been chosen.
    const WebResults web = gatherWebResults(m_dmod, days);
    const QString csv = writeResultsWebPage(web, *path);
    // If the write throws, this line and the lines after it never run, and the form is not
    // accepted.
    m_written = *path;
    if (m_open->isChecked())
        opener()(QUrl::fromLocalFile(*path));
    Dialogs::current().information(QStringLiteral("Results page written: %1;and its rows: %2")
                                       .arg(QDir::toNativeSeparators(*path), QDir::toNativeSeparators(csv)));
    accept();
}

void ResultsAsWebPageClick(TDmod& dmod, QWidget* parent)
{
    // With no trial open nothing happens, not even a message.
    if (!dmod.Trial().isOpen())
        return;
    const QString trial = dmod.Trial().numberText();
    if (!dmod.ResultsExists(trial)) {
        Dialogs::current().information(kNoResultsForWebText);
        return;
    }
    dmod.OpenRunOrder(trial);
    // gatherWebResults needs both tables open.
    dmod.OpenResults(trial);
    const QStringList days = daysWithResults(dmod);
    // Days can still be empty when every row is deleted or has a blank day.
    if (days.isEmpty()) {
        Dialogs::current().information(kNoResultsForWebText);
        return;
    }
    TResultsWebForm form(dmod, days, parent);
    form.exec();
}

} // namespace results
