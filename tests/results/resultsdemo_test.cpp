/*
 * Runs the results command on a generated demo trial with 80 entries over two days and two rings.
 * The command's checks must pass and its callback must open the form. The form's class box is
 * stepped through with key presses, and each entry is loaded with the load button. Every group
 * must load without any dialog and together they must yield more than 80 rows. After the form
 * closes, the Results table must be closed again.
 */
#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "results/resultscommand.h"
#include "results/resultsform.h"
#include "results/resultsgrid.h"
#include "support/demofolder.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The menu command on a whole demo trial: its checks pass, the window opens, and every
// group of the first day loads without a question.
TEST(ResultsDemoTrial, TheCommandOpensTheWindowAndEveryGroupOfTheDayLoads)
{
    TempFolder dir;
    ProgramFolders folders(dir.path());
    // The temp folder becomes the current program folder, so everything the trial writes stays
    // inside it.
    ProgramFolders::setCurrent(folders);
    writeProgramFolder(folders);
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = 80, .days = 2, .rings = 2});
    TDmod dmod(folders);
    // The first trial day is passed as MM/dd/yyyy text both to the date key and to opening the
    // trial.
    const QString first = trial.firstDate.toString(QStringLiteral("MM/dd/yyyy"));
    dmod.OpenShowDates();
    dmod.SetTrialDateKeyFromText(first);
    dmod.Trial().open(trial.number, trial.entriesPath, first);
    dmod.OpenTzDbf1(trial.entriesPath);

    ScriptedDialogs dialogs;
    int groups = 0;
    int rows = 0;
    results::ShowResultsDataEntryClick(dmod, [&] {
        results::TResultsForm form(dmod);
        // A zero-delay timer runs the clicks only after exec() has started the form's event loop.
        QTimer::singleShot(0, &form, [&] {
            QComboBox* classes = form.classBox();
            for (int i = 0; i < classes->count(); ++i) {
                classes->setFocus();
                // Each Down press must land on index i, so the box steps through every class in
                // order before each load.
                QTest::keyClick(classes, Qt::Key_Down);
                EXPECT_EQ(classes->currentIndex(), i);
                QTest::mouseClick(form.loadButton(), Qt::LeftButton);
                EXPECT_TRUE(form.classLoaded()) << classes->itemText(i).toStdString();
                groups += form.classLoaded() ? 1 : 0;
                rows += form.grid()->model()->rowCount();
                // A screenshot of the first loaded class is saved only when VELMORA_SCREENSHOTS
                // names a folder.
                if (const QString pictures = qEnvironmentVariable("VELMORA_SCREENSHOTS"); !pictures.isEmpty() && i == 0) {
                    QApplication::processEvents();
                    QDir().mkpath(pictures);
                    form.grab().save(pictures + QStringLiteral("/results-demo-trial.png"));
                }
            }
            // Clicking Close ends exec(), so the callback and the command can return.
            form.findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
        });
        form.exec();
    });
    EXPECT_GT(groups, 5);
    EXPECT_GT(rows, 80);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_FALSE(dmod.Results.isOpen());   // the window closed what it opened
}
