// The user's guide names main-menu commands as <b class="menu">Tasks &gt; Define Running Order</b>:
// each such path must be the captions of the menu as the secretary sees them.
#include "app/mainform.h"
#include "platform/system/programfolders.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace {

// "Members && Dogs  (read only)" is shown as "Members & Dogs (read only)", "&File" as "File".
QString shownCaption(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.simplified();
}

bool menuHasPath(const QList<QAction*>& top, const QStringList& path)
{
    QList<QAction*> level = top;
    for (const QString& caption : path) {
        QAction* found = nullptr;
        for (QAction* a : level)
            if (!a->isSeparator() && shownCaption(a->text()) == caption.simplified())
                found = a;
        if (!found)
            return false;
        level = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return true;
}

} // namespace

TEST(Guide, EveryMenuPathItNamesIsInTheMainMenu)
{
    TempFolder folder;
    ProgramFolders::setCurrent(ProgramFolders(folder.path()));
    TMainForm form;
    const QDir help(QDir(QCoreApplication::applicationDirPath()).filePath("help"));
    static const QRegularExpression marked(QStringLiteral(R"(<b class="menu">(.*?)</b>)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    int paths = 0;
    QStringList unknown;
    for (const QString& page : help.entryList({"*.html"}, QDir::Files)) {
        QFile f(help.filePath(page));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = marked.globalMatch(html); it.hasNext();) {
            const QString text = QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText();
            const QStringList path = text.split(QStringLiteral(" > "));
            ++paths;
            if (path.size() < 2 || !menuHasPath(form.menuBar()->actions(), path))
                unknown << page + ": " + text;
        }
    }
    EXPECT_GT(paths, 50);
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join('\n').toStdString();
}

// Help > Getting Started and the button on the no-trial picture both open the guide's first
// page (here not installed, so the viewer says which file it looked for).
TEST(Guide, GettingStartedOpensFromTheHelpMenuAndTheNoTrialWindow)
{
    TempFolder folder;
    ProgramFolders::setCurrent(ProgramFolders(folder.path()));
    TMainForm form;
    form.show();
    QAction* item = form.requiredItem({QStringLiteral("&Help"), QStringLiteral("Getting Started")});
    EXPECT_TRUE(item->isEnabled());
    auto* button = form.backgroundPicture()->findChild<QPushButton*>(QStringLiteral("GettingStartedButton"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());

    ScriptedDialogs dialogs;
    dialogs.expectMessageContaining("\"started\" is not installed");
    item->trigger();
    dialogs.expectMessageContaining("\"started\" is not installed");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 2);
}
