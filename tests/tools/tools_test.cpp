/*
 * Tests the help viewer, the about box, the calendar and the keyboard behaviour of the tool
 * windows. Most tests point ProgramFolders at an empty temporary folder before building a window,
 * so that every folder lookup lands there. Two help tests write or miss a page in that folder and
 * check what helpFilePath, showHelp and THelpForm make of it. The others read the help pages
 * installed beside the test binary, render each one, and crawl its links breadth-first from the
 * Getting Started page. The last test shows each tool window in turn and runs the key checks from
 * the window-walk support code.
 */
#include "platform/system/programfolders.h"
#include "support/qtprinters.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"
#include "support/windowwalk.h"
#include "tools/aboutbox.h"
#include "tools/calculatorform.h"
#include "tools/calendarform.h"
#include "tools/helpviewer.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QLabel>
#include <QTableView>
#include <QTextBrowser>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

TEST(Help, FindsTheTopicWhateverItsCase)
{
    TempFolder t;
    // Each test sets the current program folders before any lookup, so helpFilePath and showHelp
    // search this temporary folder.
    ProgramFolders::setCurrent(ProgramFolders(t.path()));
    QDir(t.path()).mkdir("Help");
    // The file on disk is mixed case, "GateKeys.HTML", while the lookup asks for "gatekeys". The
    // expected result keeps the file's own spelling, so the lookup must match names on disk
    // regardless of case.
    QFile f(t.file("Help/GateKeys.HTML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Gate Keys</title></head><body><p>How gate keys work</p></body></html>");
    f.close();
    EXPECT_EQ(helpFilePath("gatekeys"), t.file("Help/GateKeys.HTML"));

    // The window title is taken from the page's <title> element, here "Gate Keys".
    THelpForm form(helpFilePath("gatekeys"));
    EXPECT_EQ(form.windowTitle(), "Gate Keys");
    EXPECT_TRUE(form.browser()->toPlainText().contains("How gate keys work"));
}

TEST(Help, AMissingTopicIsSaidPlainly)
{
    TempFolder t;
    ProgramFolders::setCurrent(ProgramFolders(t.path()));
    ScriptedDialogs dialogs;
    // The expectation is registered before showHelp so that ScriptedDialogs answers the message
    // box instead of blocking the test.
    dialogs.expectMessageContaining("\"transhow2\" is not installed");
    showHelp(HelpTopic::BackupOrTransferShow);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message names the path that was looked for: the lower-case "help" folder under the
    // current program folder, plus the topic name and ".html".
    EXPECT_TRUE(dialogs.messages()[0].text.contains(t.path() + "/help/transhow2.html"));
}

// Every help text the program can open is installed beside the program, with a title
// and a text of its own.
TEST(Help, EveryTopicTheProgramOpensIsInstalled)
{
    // Pages are read from the help folder beside the running test binary, while ProgramFolders
    // still points at an empty temporary folder.
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath("help");
    TempFolder t;
    ProgramFolders::setCurrent(ProgramFolders(t.path()));
    ASSERT_FALSE(helpTopics().isEmpty());
    for (const HelpTopic topic : helpTopics()) {
        const QString name = helpTopicName(topic);
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir(installed).filePath(name + ".html");
        ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        THelpForm form(path);
        // "Help" is the title a page gets when it sets none, so every installed page must set a
        // title of its own.
        EXPECT_NE(form.windowTitle(), "Help");
        // More than 1000 characters of plain text is a rough check that the page has real content.
        EXPECT_GT(form.browser()->toPlainText().size(), 1000);
        // When VELMORA_PRINTING_SAMPLES names a folder, each rendered page is also saved there as
        // help-<name>.png. An unset or empty variable skips this.
        const QString samples = qEnvironmentVariable("VELMORA_PRINTING_SAMPLES");
        if (!samples.isEmpty())
            form.grab().save(QDir(samples).filePath("help-" + name + ".png"));
    }
}

namespace {

// The help texts as installed beside the test programs.
QDir installedHelp()
{
    return QDir(QDir(QCoreApplication::applicationDirPath()).filePath("help"));
}

// Every href and src of an HTML text, in order.
QStringList linksOf(const QString& html)
{
    QStringList links;
    // The pattern captures the double-quoted value of href= or src=, in any case and with spaces
    // around '='. For example, <a HREF = "a.html#x"> yields "a.html#x". Single-quoted and unquoted
    // values are not matched.
    static const QRegularExpression link(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = link.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

QString readText(const QString& path)
{
    QFile f(path);
    // A file that cannot be read gives an empty string. The crawl then reports it as having no
    // title instead of stopping.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Every link and picture of a help text names a file of help/ by its exact name (the
// viewer does not forgive letter case) and an anchor that is there; pictures load. Every
// page is reachable from the Getting Started page, and the pictures stay small.
TEST(Help, EveryLinkAndPictureOfTheGuideResolves)
{
    const QDir help = installedHelp();
    const QStringList pages = help.entryList({"*.html"}, QDir::Files, QDir::Name);
    ASSERT_GE(pages.size(), 10);
    const QString start = helpTopicName(HelpTopic::GettingStarted) + ".html";
    ASSERT_TRUE(pages.contains(start));

    // reached holds every page already queued. Each page is therefore read once, however many
    // links point at it, and the loop ends.
    QSet<QString> reached{start};
    QStringList queue{start};
    qint64 pictureBytes = 0;
    QStringList faults;
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        const QString html = readText(help.filePath(page));
        if (!html.contains("<title>"))
            faults << page + ": no title";
        for (const QString& link : linksOf(html)) {
            // Links to outside addresses are not checked.
            if (link.startsWith("http://") || link.startsWith("https://") || link.startsWith("mailto:"))
                continue;
            // A link that is only "#anchor" has an empty file part and means the current page. For
            // example, "#top" on started.html checks started.html for id="top". section('#', 1)
            // takes everything after the first '#'.
            const QString file = link.section('#', 0, 0).isEmpty() ? page : link.section('#', 0, 0);
            const QString anchor = link.section('#', 1);
            // The match against the directory listing is an exact string comparison, so
            // "Backups.html" fails when the file is backups.html. Any path containing a folder
            // part is rejected.
            if (file.contains('/') || !help.entryList(QDir::Files).contains(file)) {
                faults << page + ": " + link + " names no file of help/";
                continue;
            }
            if (file.endsWith(".html")) {
                const QString target = readText(help.filePath(file));
                // The anchor counts as present if the target text contains it as a double-quoted
                // id or name attribute. This is a plain text search, not a parse.
                if (!anchor.isEmpty() && !target.contains("id=\"" + anchor + "\"")
                    && !target.contains("name=\"" + anchor + "\""))
                    faults << page + ": " + link + " names no anchor of " + file;
                if (!reached.contains(file)) {
                    reached.insert(file);
                    queue << file;
                }
            } else if (QImage(help.filePath(file)).isNull()) {
                faults << page + ": " + link + " is no picture";
            }
        }
    }
    // The size limit sums every PNG in help/, whether or not a page links to it.
    for (const QString& png : help.entryList({"*.png"}, QDir::Files))
        pictureBytes += QFileInfo(help.filePath(png)).size();
    // Any page the crawl did not reach is reported as an orphan.
    for (const QString& page : pages)
        if (!reached.contains(page))
            faults << page + ": not reached from " + start;
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_LT(pictureBytes, 2'500'000);
}

// Following a link of the guide shows the page with its title; Back returns to the page before.
TEST(Help, BackReturnsAlongTheLinksFollowed)
{
    TempFolder t;
    ProgramFolders::setCurrent(ProgramFolders(t.path()));
    // A freshly opened page has no history, so Back starts disabled.
    THelpForm form(installedHelp().filePath("started.html"));
    auto* back = form.findChild<QPushButton*>("BackButton");
    ASSERT_TRUE(back);
    EXPECT_EQ(form.windowTitle(), "Getting Started");
    EXPECT_FALSE(back->isEnabled());

    // A relative URL resolves against the current page, just as a clicked link would.
    form.browser()->setSource(QUrl("backups.html"));
    EXPECT_EQ(form.windowTitle(), "Backups");
    EXPECT_TRUE(form.browser()->toPlainText().contains("Restore a Show from Backup"));
    ASSERT_TRUE(back->isEnabled());
    // One Back returns to started.html and empties the history again.
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(form.windowTitle(), "Getting Started");
    EXPECT_FALSE(back->isEnabled());
}

TEST(AboutBox, ShowsNameAndVersion)
{
    TempFolder t;
    ProgramFolders::setCurrent(ProgramFolders(t.path()));
    TAboutBox box;
    EXPECT_EQ(box.findChild<QLabel*>("ProductName")->text(), "Velmora 3.6");
    EXPECT_EQ(box.findChild<QLabel*>("Version")->text(), "Program Version  - 3.6.0.0");
    EXPECT_TRUE(TVersionHistoryForm::historyText().startsWith("Velmora 3.6"));
}

TEST(Calendar, NamesAreEnglish)
{
    TempFolder t;
    ProgramFolders::setCurrent(ProgramFolders(t.path()));
    // A German default locale is in force only while the form is built, then reset to C so that
    // later tests are unaffected. The calendar must still be English, so it cannot take the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TCalendarForm form;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(form.calendar()->locale().language(), QLocale::English);
    EXPECT_EQ(form.windowTitle(), "Calendar");
}

TEST(Calendar, HighlightsToday)
{
    TempFolder t;
    ProgramFolders::setCurrent(ProgramFolders(t.path()));
    TCalendarForm form;
    // popUp selects today's date.
    form.popUp();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form.calendar()->selectedDate(), today);
    // The cell drawn as selected is today's, not its neighbour's.
    auto* grid = form.calendar()->findChild<QTableView*>();
    ASSERT_TRUE(grid);
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].data().toInt(), today.day());
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. Taking it modulo 7 turns Sunday into 0, so
    // column 0 is Sunday; a Wednesday (3) falls in column 3.
    const int weekdayColumn = today.dayOfWeek() % 7;   // Sunday first
    EXPECT_EQ(selected[0].column(), weekdayColumn);
    // The first label starts with today's date in the C locale, e.g. "Wednesday, March 5".
    EXPECT_TRUE(form.findChildren<QLabel*>().first()->text().startsWith(
        QLocale::c().toString(today, QStringLiteral("dddd, MMMM d"))));
}

TEST(ToolWindows, EnterAndEscPressNothingAndEveryButtonIsReachable)
{
    TempFolder t;
    ProgramFolders::setCurrent(ProgramFolders(t.path()));
    ScriptedDialogs dialogs;
    TAboutBox about;
    TCalendarForm calendar;
    THelpForm help(QString{});
    // Each window is shown alone, checked with expectWindowKeysSound, and hidden before the next
    // one is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{&about, &calendar, &help}) {
        w->show();
        expectWindowKeysSound(w);
        w->hide();
    }
    // The calculator's keys are typed on the keyboard; its buttons are for the mouse.
    TCalculatorForm calculator;
    calculator.show();
    // The calculator is checked separately: it must have no accelerator clashes, and
    // walkEnterAndEsc must report nothing.
    EXPECT_TRUE(acceleratorClashes(&calculator).isEmpty());
    EXPECT_TRUE(walkEnterAndEsc(&calculator).isEmpty());
}
