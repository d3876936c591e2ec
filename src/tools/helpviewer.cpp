/*
 * Maps each HelpTopic to an HTML file name in the program's help folder. showHelp turns a topic
 * into a path, checks that the file exists, and then shows it in a modal THelpForm. If the file is
 * missing, it shows a message naming the expected path instead. THelpForm displays the page in a
 * QTextBrowser, with Back along followed links, a window title that tracks the page's title, and
 * printing of the whole page.
 */
#include "tools/helpviewer.h"

#include "platform/system/pathresolver.h"
#include "platform/system/programfolders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The ".html" extension is appended to the topic name, and resolvePath looks for the result inside
// the help folder.
QString helpFilePath(const QString& topic)
{
    return resolvePath(ProgramFolders::current().help(), topic + QStringLiteral(".html"));
}

QString helpTopicName(HelpTopic topic)
{
    // Each enumerator has its own file base name. The empty return after the switch is reached
    // only for a value outside the enum.
    switch (topic) {
    case HelpTopic::GateKeys:
        return QStringLiteral("gatekeys");
    case HelpTopic::BackupOrTransferShow:
        return QStringLiteral("transhow2");
    case HelpTopic::TextLists:
        return QStringLiteral("textlists");
    case HelpTopic::HitCalculation:
        return QStringLiteral("hitcalc");
    case HelpTopic::GettingStarted:
        return QStringLiteral("started");
    }
    return {};
}

QList<HelpTopic> helpTopics()
{
    // The list names every enumerator, so a new topic must be added here as well as to the switch
    // above.
    return {HelpTopic::GateKeys, HelpTopic::BackupOrTransferShow, HelpTopic::TextLists,
            HelpTopic::HitCalculation, HelpTopic::GettingStarted};
}

void showHelp(HelpTopic helpTopic, QWidget* parent)
{
    const QString topic = helpTopicName(helpTopic);
    const QString path = helpFilePath(topic);
    // A missing file stops here with an information message, and no dialog is created.
    if (!QFileInfo(path).isFile()) {
        Dialogs::current().message(QStringLiteral("The help text \"") + topic
                                       + QStringLiteral("\" is not installed.\r\nIt should be the file ") + path,
                                   MessageIcon::Information, {}, QStringLiteral("Help"));
        return;
    }
    // The form lives on the stack, and exec() blocks until it is closed.
    THelpForm form(path, parent);
    form.exec();
}

THelpForm::THelpForm(const QString& path, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl::fromLocalFile(path));
    // documentTitle is the loaded page's HTML title. When it is empty, the title stays "Help".
    if (!m_browser->documentTitle().isEmpty())
        setWindowTitle(m_browser->documentTitle());

    // The guide's pages link to each other: Back returns along the links followed, and the
    // title follows the page shown.
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    back->setObjectName(QStringLiteral("BackButton"));
    // Back starts disabled because no link has been followed yet, and backwardAvailable enables it
    // afterwards.
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        if (!m_browser->documentTitle().isEmpty())
            setWindowTitle(m_browser->documentTitle());
    });
    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    // autoDefault is turned off on all three buttons, so Enter does not press any of them.
    for (QPushButton* b : {back, print, close})
        b->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);
    resize(640, 520);
    keepWindowPosition(this);
}

// Prints the whole document on the shared application printer. If the print dialog is cancelled,
// nothing is printed.
void THelpForm::PrintClick()
{
    QPrinter& printer = applicationPrinter();
    if (!Dialogs::current().print(printer))
        return;
    m_browser->document()->print(&printer);
}
