/*
 * GUI tests for the Results data-entry window. They drive the window with real key presses and
 * mouse clicks through QTest, and script its message, input and print dialogs with
 * ScriptedDialogs. ResultsFormTest adds three dogs to group 12 and supplies helpers to open the
 * window, pick a class by keyboard, click and type in grid cells, and read back both the Results
 * file bytes and the SCTInfo course-time rows. Destroying or closing the window closes these
 * tables, so tests that open the window more than once reopen Results and SCTInfo between windows.
 */
#include "resultsfixture.h"

#include "platform/ui/datasource.h"
#include "results/coursetimepanel.h"
#include "results/resultsform.h"
#include "results/resultsgrid.h"
#include "results/resultsprint.h"
#include "results/placings.h"
#include "platform/ui/dialogs.h"
#include "setup/sctrules.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <memory>

using results::TResultsForm;

namespace {

// Grid column indexes, matching the header titles checked in the first test: Time is column 5,
// Faults 6, Q/NQ 7 and Place 8.
constexpr int kTime = 5;
constexpr int kScore = 6;
constexpr int kQ = 7;
constexpr int kPlace = 8;

} // namespace

class ResultsFormTest : public ResultsTest
{
protected:
    std::unique_ptr<TResultsForm> open()
    {
        // Activating the window and processing events lays it out and gives it keyboard focus
        // before any click or key is sent.
        auto form = std::make_unique<TResultsForm>(dmod);
        form->show();
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        return form;
    }

    // Chooses the day's n-th class with the keyboard and presses Load Entries.
    void loadClass(TResultsForm& form, int n)
    {
        QComboBox* box = form.classBox();
        box->setFocus();
        // Presses Down once per step from the current index. With nothing chosen the index is -1,
        // so loadClass(form, 0) presses Down once to reach the first class.
        for (int i = box->currentIndex(); i < n; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), n);
        // Load Entries is enabled only once a class is chosen; the first test shows it disabled
        // beforehand.
        ASSERT_TRUE(form.loadButton()->isEnabled());
        QTest::mouseClick(form.loadButton(), Qt::LeftButton);
        ASSERT_TRUE(form.classLoaded());
        QApplication::processEvents();
    }

    static QModelIndex cell(TResultsForm& form, int row, int column)
    {
        return form.grid()->model()->index(row, column);
    }

    // A click on a cell, as the secretary puts the cursor there.
    static void clickCell(TResultsForm& form, int row, int column)
    {
        results::ResultsGrid* grid = form.grid();
        // Scrolling first keeps visualRect on screen, so the click lands on the intended cell.
        grid->scrollTo(cell(form, row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(form, row, column)).center());
        ASSERT_EQ(grid->currentIndex(), cell(form, row, column));
    }

    // Typed into the current cell: the first key opens it, the rest go to its editor.
    static void typeInCell(TResultsForm& form, const QString& text)
    {
        // The first key goes to the grid, which opens the cell's editor with that character. The
        // rest go to the editor, which by then is the focus widget.
        QTest::keyClicks(form.grid(), text.left(1));
        if (text.size() > 1)
            QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }

    static void pressEnter()
    {
        // Return goes to whatever holds focus, which is either an open cell editor or the grid
        // itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    QByteArray resultsFile() const
    {
        // Once the window has closed Results, the path remembered in SetUp is read instead. A file
        // that cannot be opened yields empty bytes.
        QFile file(dmod.Results.isOpen() ? dmod.Results.path() : resultsPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The course-time row of the group's level key, read from the file.
    QString storedSct(const QString& levelKey, const char* field)
    {
        // SCTInfo may have been closed by the window, so it is reopened before the lookup.
        if (!dmod.SCTInfo.isOpen())
            dmod.OpenSCTInfo(kTrialText);
        dmod.SCTInfo.setCurrentTag(QStringLiteral("LOOKUP"));
        // The key is that of the day-1 Standard round-1 row for the given level. "<no row>" tells
        // a missing row apart from an empty field.
        if (!dmod.SCTInfo.seek(setup::sctKey(1, QStringLiteral("Standard"), QStringLiteral("1"), levelKey)))
            return QStringLiteral("<no row>");
        return dmod.SCTInfo.trimmed(QLatin1String(field));
    }

    void SetUp() override
    {
        // Ace and Cody are level 1 and Bolt is level 2, so all three belong to group "12".
        addDog("00001-01", "Ace", "101", "1");
        addDog("00002-01", "Bolt", "102", "2");
        addDog("00003-01", "Cody", "103", "1");
        // Taken while Results is still open, so resultsFile() can read the file after the window
        // has closed the table.
        resultsPath = dmod.Results.path();
    }

    QString resultsPath;
};

TEST_F(ResultsFormTest, OpensOnDayOneWithTheClubAndTheDaysClasses)
{
    EXPECT_EQ(dmod.ClubID(), "Unknown");   // read once ...
    setClubId(QStringLiteral("CL42"));       // ... and changed since: the window reads it again
    ScriptedDialogs dialogs;
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "Results Data Entry");
    EXPECT_EQ(form->findChild<QLabel*>("ClubCodeLabel")->text(), "Club Code = CL42");
    // The trial has three days; the first tab's text also carries the day's weekday.
    ASSERT_EQ(form->dayTabs()->count(), 3);
    EXPECT_EQ(form->dayTabs()->tabText(0), "Day 1 - Sat");
    // The two day-1 classes are the fixture's Standard groups "12" and "3".
    ASSERT_EQ(form->classBox()->count(), 2);
    EXPECT_EQ(form->classBox()->itemText(0), "Standard         Round 1 - Levels 12");
    EXPECT_EQ(form->classBox()->currentIndex(), -1);
    EXPECT_FALSE(form->loadButton()->isEnabled());
    EXPECT_FALSE(form->grid()->isVisible());
    EXPECT_EQ(form->helpLines().first(), "Results are entered by the Selected Class in Running Order by Armband #.");

    // Printing and placings need a loaded class.
    dialogs.expectMessage("You must Select A Class and Load the Entries!");
    form->action("PrintAllLevels1")->trigger();
    EXPECT_FALSE(form->action("PrintLevel1Only1")->isEnabled());

    // Picking a class changes the window's state: the grid and the per-level print actions become
    // available.
    loadClass(*form, 0);
    EXPECT_TRUE(form->grid()->isVisible());
    // All three dogs fall into levels 1 and 2, so the grid shows three rows.
    EXPECT_EQ(form->grid()->model()->rowCount(), 3);
    EXPECT_EQ(form->statusText(2), "Current Index = Running Order");
    EXPECT_TRUE(form->statusText(1).startsWith("Rec # "));
    EXPECT_EQ(form->helpLines().size(), 5);
    // Only levels present in the loaded group get an enabled print action, so level 3 stays
    // disabled for group 12.
    EXPECT_TRUE(form->action("PrintLevel1Only1")->isEnabled());
    EXPECT_TRUE(form->action("PrintLevel2Only1")->isEnabled());
    EXPECT_FALSE(form->action("PrintLevel3Only1")->isEnabled());
    const QStringList titles = [&] {
        QStringList list;
        for (int c = 0; c < form->grid()->model()->columnCount(); ++c)
            list << form->grid()->model()->headerData(c, Qt::Horizontal).toString();
        return list;
    }();
    EXPECT_EQ(titles, QStringList({"Call Name", "Breed", "Ht", "Level", "Armband #", "Time", "Faults", "Q/NQ", "Place"}));
    EXPECT_EQ(form->courseTimes()->panelName(), "Standard");
    // After a load the cursor starts in the yards box of the course-time panel.
    EXPECT_EQ(QApplication::focusWidget(), form->courseTimes()->box("yards"));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ResultsFormTest, ATypedRowIsInTheFileWhenItsCellIsLeft)
{
    ScriptedDialogs dialogs;
    auto form = open();
    loadClass(*form, 0);
    clickCell(*form, 0, kTime);
    const QString dog = form->grid()->model()->index(0, 0).data().toString();
    // The time "63.2" is stored padded to two decimals as " 63.20".
    typeInCell(*form, "63.2");
    pressEnter();
    EXPECT_TRUE(resultsFile().contains(" 63.20"));   // leaving the column saved the row
    // Enter has moved the cursor to Faults, so this key opens that cell.
    typeInCell(*form, "4");
    pressEnter();
    typeInCell(*form, "q");
    pressEnter();
    pressEnter();   // Place left empty
    // Enter in Place moved to the second row's Time cell.
    EXPECT_EQ(form->grid()->currentIndex(), cell(*form, 1, kTime));
    const QByteArray file = resultsFile();
    EXPECT_TRUE(file.contains(" 63.20  4Q "));   // time, faults, Q/NQ and place as stored
    // Destroying the window closes Results, so the file is reopened before it is scanned.
    form.reset();

    dmod.OpenResults(kTrialText);
    xbase::ScanCursor rows = dmod.Results.scan();
    bool found = false;
    for (bool more = rows.first(); more && !rows.eof(); more = rows.next())
        if (rows.trimmed(QStringLiteral("call_name")) == dog) {
            found = true;
            EXPECT_EQ(rows.text(QStringLiteral("time")), " 63.20");
            // srt_time repeats the time. srt_score holds the faults right-justified in three
            // characters ("  4"), and the typed "q" is stored as q_nq "Q" with srt_q "1".
            EXPECT_EQ(rows.text(QStringLiteral("srt_time")), " 63.20");
            EXPECT_EQ(rows.trimmed(QStringLiteral("pts_faults")), "4");
            EXPECT_EQ(rows.text(QStringLiteral("srt_score")), "  4");
            EXPECT_EQ(rows.trimmed(QStringLiteral("q_nq")), "Q");
            EXPECT_EQ(rows.trimmed(QStringLiteral("srt_q")), "1");
        }
    EXPECT_TRUE(found);
}

TEST_F(ResultsFormTest, EnterMovesToTheNextColumnAndFromPlaceToTheNextRowsTime)
{
    ScriptedDialogs dialogs;
    auto form = open();
    loadClass(*form, 0);
    struct Case
    {
        int row, column;
        int toRow, toColumn;
    };
    // Each Case pairs a start cell with the cell Enter leads to. Enter goes through the columns
    // left to right, while Place leads to the next row's Time.
    for (const Case& c : {Case{0, 0, 0, 1}, Case{0, 4, 0, kTime}, Case{0, kTime, 0, kScore}, Case{0, kScore, 0, kQ},
                          Case{0, kQ, 0, kPlace}, Case{0, kPlace, 1, kTime}, Case{1, kPlace, 2, kTime},
                          Case{2, kPlace, 2, kPlace}}) {   // the last row: a beep, the cell stays
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        clickCell(*form, c.row, c.column);
        // The key goes to the grid with no editor open, so it moves the cursor only.
        QTest::keyClick(form->grid(), Qt::Key_Return);
        EXPECT_EQ(form->grid()->currentIndex(), cell(*form, c.toRow, c.toColumn));
    }
    // From an open cell too.
    clickCell(*form, 1, kQ);
    // A typed "n" is stored as "NQ", and Enter from an open cell moves on just as it does from a
    // closed one.
    typeInCell(*form, "n");
    pressEnter();
    EXPECT_EQ(form->grid()->currentIndex(), cell(*form, 1, kPlace));
    EXPECT_EQ(dmod.Results.trimmed("q_nq"), "NQ");
    // No row is added at the end.
    EXPECT_EQ(form->grid()->model()->rowCount(), 3);
}

TEST_F(ResultsFormTest, FindGoesToTheArmbandOrSaysItIsNotInTheClass)
{
    ScriptedDialogs dialogs;
    auto form = open();
    loadClass(*form, 0);
    auto* find = form->findChild<QPushButton*>("FindButton");
    // The answer is queued before the click. 103 is Cody's armband.
    dialogs.expectInput("Enter Armband # to find: ", "103");
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(dmod.Results.trimmed("call_name"), "Cody");
    // The grid's current row follows the Results record that Find went to.
    EXPECT_EQ(form->grid()->currentIndex().row(), form->grid()->tableModel()->rowOf(dmod.Results.recNo()));
    // The status shows record number and count, each right-justified in five characters; record 3
    // of 3 would read "Rec #     3 /     3".
    EXPECT_EQ(form->statusText(1), QStringLiteral("Rec # %1 / %2").arg(dmod.Results.recNo(), 5).arg(3, 5));

    dialogs.expectInput("Enter Armband # to find: ", "999");
    dialogs.expectMessage("The Armband # 999 is not in this class");
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(dmod.Results.trimmed("call_name"), "Cody");
    EXPECT_EQ(dialogs.inputs().last().defaultText, "103");   // the previous answer offered again
    EXPECT_TRUE(dialogs.inputs().last().questionIcon);
    EXPECT_TRUE(dialogs.allUsed());
}

// What the row rules refuse is not written, and the cell keeps what was typed to be mended.
TEST_F(ResultsFormTest, ARefusedValueKeepsItsCellAndWritesNothing)
{
    ScriptedDialogs dialogs;
    auto form = open();
    loadClass(*form, 0);
    // Every refusal below is checked against these bytes, so none of them writes to the file.
    const QByteArray before = resultsFile();
    struct Case
    {
        int column;
        const char* typed;
        const char* message;
    };
    // Faults, Time, Q/NQ and Place each refuse one typed value, with a message that names the
    // column and the value.
    for (const Case& c : {Case{kScore, "abc", "The Faults \"abc\" cannot be stored."},
                          Case{kTime, "x", "The Time \"x\" cannot be stored."},
                          Case{kQ, "x", "The Q/NQ \"x\" cannot be stored."},
                          Case{kPlace, "7", "The Place \"7\" cannot be stored."}}) {
        SCOPED_TRACE(c.typed);
        clickCell(*form, 0, c.column);
        typeInCell(*form, QString::fromLatin1(c.typed));
        // The refusal message is expected when Enter tries to leave the cell.
        dialogs.expectMessageContaining(QString::fromLatin1(c.message));
        pressEnter();
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(form->grid()->currentIndex(), cell(*form, 0, c.column));
        // The cell keeps the refused text so it can be corrected.
        EXPECT_EQ(form->grid()->model()->index(0, c.column).data().toString().trimmed(), c.typed);
        EXPECT_EQ(resultsFile(), before);
        // Another row cannot be reached either.
        dialogs.expectMessageContaining(QString::fromLatin1(c.message));
        // Clicking another row's Time cell raises the same refusal again and leaves the cursor
        // where it was.
        QTest::mouseClick(form->grid()->viewport(), Qt::LeftButton, {},
                          form->grid()->visualRect(cell(*form, 1, kTime)).center());
        EXPECT_EQ(form->grid()->currentIndex(), cell(*form, 0, c.column));
        EXPECT_EQ(resultsFile(), before);
        QTest::keyClick(form->grid(), Qt::Key_Escape);   // the typing is given up
        EXPECT_FALSE(form->grid()->tableModel()->dataSource()->isEditing());
    }
    // Closing with a refused row asks for it to be mended and stays open.
    clickCell(*form, 0, kScore);
    typeInCell(*form, "abc");
    dialogs.expectMessageContaining("The Faults \"abc\" cannot be stored.");
    // The Close button gives the same refusal, and the window stays shown.
    form->findChild<QPushButton*>("CloseButton")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(resultsFile(), before);
    // Taken away by its owner all the same, the window says what is not stored.
    dialogs.expectMessageContaining("The Faults \"abc\" cannot be stored.");
    form.reset();
    EXPECT_EQ(resultsFile(), before);
    EXPECT_TRUE(dialogs.allUsed());
}

// Course times typed into a box are saved when a level tab is clicked, and when the window
// is closed while the cursor is still in the box.
TEST_F(ResultsFormTest, ACourseTimeIsSavedByALevelTabChangeAndByClosing)
{
    {
        ScriptedDialogs dialogs;
        auto form = open();
        loadClass(*form, 0);
        results::CourseTimePanel* panel = form->courseTimes();
        // Group "12" has one level tab per level, Level 1 and Level 2.
        ASSERT_EQ(panel->levelTabs()->count(), 2);
        EXPECT_EQ(panel->levelTabs()->tabText(1), "Level 2");
        QLineEdit* yards = panel->box("yards");
        yards->setFocus();
        QTest::keyClicks(yards, "150");
        QLineEdit* time8 = panel->box("time8");
        // Tab moves from yards to time8, leaving the yards box the way a user would.
        QTest::keyClick(yards, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), time8);
        QTest::keyClicks(time8, "32");
        QTabBar* tabs = panel->levelTabs();
        // The click goes through the window handle at the tab's position mapped into the form, so
        // it takes the path of a real click rather than a direct tab change.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, tabs->mapTo(form.get(), tabs->tabRect(1).center()));
        ASSERT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(panel->levelKey(), "2");
        EXPECT_EQ(panel->box("yards")->text(), "");   // level 2's row, new
        EXPECT_EQ(storedSct("1", "yards"), "150");
        EXPECT_EQ(storedSct("1", "time8"), "32");
        // Here the Enthusiast time is 32 + 5 = 37; the closing passes below show the same five
        // seconds.
        EXPECT_EQ(storedSct("1", "e_time8"), "37");   // the Enthusiast time followed
    }
    // The form destroyed at the end of the block closed Results, so it is reopened and SCTInfo is
    // closed for a fresh start.
    dmod.SCTInfo.close();
    dmod.OpenResults(kTrialText);

    // The three ways tried to close the window while the cursor is still in a course-time box.
    const std::vector<std::pair<const char*, std::function<void(TResultsForm&)>>> closings = {
        {"close box", [](TResultsForm& form) {
             form.windowHandle()->close();
             QApplication::processEvents();
         }},
        {"File > Exit", [](TResultsForm& form) { form.action("Exit1")->trigger(); }},
        {"Close by its shortcut", [](TResultsForm& form) {
             QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
             QTest::qWait(300);
         }},
    };
    // Incremented before each pass, so the passes type 41, 42 and 43 and each stored value is new.
    int seconds = 40;
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        ScriptedDialogs dialogs;
        auto form = open();
        loadClass(*form, 0);
        QLineEdit* time16 = form->courseTimes()->box("time16");
        time16->setFocus();
        // Selecting all makes the typed number replace the previous pass's value.
        time16->selectAll();
        QTest::keyClicks(time16, QString::number(++seconds));
        ASSERT_EQ(QApplication::focusWidget(), time16);
        close(*form);
        EXPECT_FALSE(form->isVisible());
        // Closing the window closed SCTInfo, so storedSct reopens it to read the row.
        EXPECT_FALSE(dmod.SCTInfo.isOpen());
        EXPECT_EQ(storedSct("1", "time16"), QString::number(seconds));
        EXPECT_EQ(storedSct("1", "e_time16"), QString::number(seconds + 5));
        // Closing SCTInfo and reopening Results prepares the tables for the next pass's window.
        dmod.SCTInfo.close();
        dmod.OpenResults(kTrialText);
    }
}

TEST_F(ResultsFormTest, ACourseTimeThatIsNotWholeSecondsStopsTheTabChange)
{
    ScriptedDialogs dialogs;
    auto form = open();
    loadClass(*form, 0);
    results::CourseTimePanel* panel = form->courseTimes();
    QLineEdit* time8 = panel->box("time8");
    time8->setFocus();
    // Course times must be whole seconds, so "32.5" is refused.
    QTest::keyClicks(time8, "32.5");
    dialogs.expectMessageContaining("32.5");   // said once, though the box is left and the tab refused
    QTabBar* tabs = panel->levelTabs();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, tabs->mapTo(form.get(), tabs->tabRect(1).center()));
    QApplication::processEvents();
    // The tab change is refused, the box keeps its text, and nothing reaches the level-1 row.
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(time8->text(), "32.5");
    EXPECT_EQ(storedSct("1", "time8"), "");
    EXPECT_TRUE(dialogs.allUsed());
}

// The placings write what the row rules would not: an FEO dog with a time is "O".
TEST_F(ResultsFormTest, CalculatePlacingsFromTheWindowPlacesAndMarksFeo)
{
    // Dash is level 1 and FEO, with default height data.
    addDog("00004-01", "Dash", "104", "1", "R", "16", {}, true);
    ScriptedDialogs dialogs;
    auto form = open();
    loadClass(*form, 0);
    // Values are looked up by call name because the grid lists rows in running order. Dash gets a
    // time but no Q.
    const std::map<QString, std::pair<QString, QString>> typed{
        {"Ace", {"30", "q"}}, {"Bolt", {"31", "q"}}, {"Cody", {"29", "q"}}, {"Dash", {"20", ""}}};
    for (int row = 0; row < form->grid()->model()->rowCount(); ++row) {
        const auto& [time, q] = typed.at(form->grid()->model()->index(row, 0).data().toString());
        clickCell(*form, row, kTime);
        typeInCell(*form, time);
        pressEnter();
        if (!q.isEmpty()) {
            clickCell(*form, row, kQ);
            typeInCell(*form, q);
            pressEnter();
        }
    }
    QTest::mouseClick(form->findChild<QPushButton*>("PlacingsButton"), Qt::LeftButton);
    EXPECT_EQ(form->statusText(2), "Current Index = Placings Order");
    EXPECT_TRUE(form->action("Index3")->isChecked());
    // Placings order lists level 1 before level 2.
    EXPECT_EQ(shown("call_name"), QStringList({"Cody", "Ace", "Dash", "Bolt"}));
    // Level 1's qualifiers place by time, Cody at 29 first and Ace at 30 second. Dash, FEO with
    // the fastest time of 20, is marked "O" instead of placed. Bolt, alone in level 2, is 1.
    EXPECT_EQ(shown("place"), QStringList({"1", "2", "O", "1"}));
    EXPECT_TRUE(dialogs.allUsed());
}

TEST_F(ResultsFormTest, TheIndexMenuOrdersTheGroupsRows)
{
    ScriptedDialogs dialogs;
    auto form = open();
    loadClass(*form, 0);
    form->action("Index2")->trigger();
    EXPECT_EQ(form->statusText(2), "Current Index = Level Order");
    // Level order puts the level-1 dogs, Ace and Cody, before Bolt at level 2.
    EXPECT_EQ(shown("call_name"), QStringList({"Ace", "Cody", "Bolt"}));
    // Reordering keeps the group's three rows, with none added or dropped.
    EXPECT_EQ(form->grid()->model()->rowCount(), 3);
    form->action("Index1")->trigger();
    EXPECT_EQ(form->statusText(2), "Current Index = Running Order");
    EXPECT_EQ(form->grid()->model()->rowCount(), 3);
}

// A day or class change returns to no class loaded, after saving what was typed.
TEST_F(ResultsFormTest, ChangingTheClassSavesTheTypedRowAndHidesTheGrid)
{
    ScriptedDialogs dialogs;
    auto form = open();
    loadClass(*form, 0);
    clickCell(*form, 0, kTime);
    typeInCell(*form, "a");   // left open in its cell
    QComboBox* box = form->classBox();
    box->setFocus();
    // One Down chooses the second class, which unloads the first.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_FALSE(form->classLoaded());
    EXPECT_FALSE(form->grid()->isVisible());
    // The open cell's "a" was saved before the class changed, stored as "ABSENT".
    EXPECT_TRUE(resultsFile().contains("ABSENT"));
}

TEST_F(ResultsFormTest, EveryControlTakesItsKeysSoundly)
{
    for (const bool enterAsTab : {false, true}) {
        SCOPED_TRACE(enterAsTab ? "EnterAsTab" : "Enter stays");
        // The preference is written before the window opens so that the window reads it on
        // opening.
        IniFile(folders.gendefs()).writeBool(QStringLiteral("Preferences"), QStringLiteral("EnterAsTab"), enterAsTab);
        ScriptedDialogs dialogs;
        auto form = open();
        loadClass(*form, 0);
        expectWindowKeysSound(form.get(), enterAsTab);
        // Destroying the window closes Results and SCTInfo, so both are reopened for the next
        // pass.
        form.reset();
        dmod.OpenResults(kTrialText);
        dmod.OpenSCTInfo(kTrialText);
    }
}

// Each class kind shows its own course-time panel and score column. With
// VELMORA_SCREENSHOTS set, a picture of the window on each is saved there.
TEST_F(ResultsFormTest, EachClassKindShowsItsCourseTimePanel)
{
    // Each kind gives the class name, the code used in entry column names, the levels of its
    // group, the expected panel, the score column title, the level tabs and the course-time boxes.
    const struct
    {
        const char* classname;
        const char* code;
        const char* levels;
        const char* panel;
        const char* score;
        QStringList tabs;
        QStringList boxes;
    } kinds[] = {
        {"Standard", "std", "12", "Standard", "Faults", {"Level 1", "Level 2"},
         {"yards", "time8", "time16", "e_time8", "e_time16"}},
        {"Jumpers", "jump", "45C", "Standard", "Faults", {"Levels 4-5-C"}, {"yards", "time8", "time16", "e_time8", "e_time16"}},
        {"Snooker", "snok", "12", "Snooker", "Points", {"Level 1", "Level 2"}, {"time8", "time16"}},
        {"Jackpot", "jack", "3", "Jackpot", "Points", {"Level 3"}, {"time8", "time16", "time8_2", "time16_2"}},
        {"FullHouse", "full", "12345C", "FullHouse", "Points", {"Level 1-2-3-4-5-C"},
         {"time8", "time16", "time8_2", "time16_2"}},
    };
    // The fixture uses sort keys 01 and 02, so the added classes get 03 to 06.
    int srt = 2;
    for (const auto& kind : kinds) {
        if (QLatin1String(kind.classname) == QLatin1String("Standard"))
            continue;   // the fixture's
        // ++srt then padding to two digits gives "03" for the first added class.
        addRunOrder("1", kind.classname, "1", kind.levels, "1", QString::number(++srt).rightJustified(2, QLatin1Char('0')));
        addJudge("1", "Pat Judge", kind.classname, "1", "12345C");
        // Every dog takes the first level of its group, for example "4" for Jumpers' "45C".
        const QString level = QString(QLatin1Char(kind.levels[0]));
        for (int dog = 1; dog <= 3; ++dog) {
            // Column names such as d1_jump_1 and d1_jump_lv enter the dog in the class and give
            // its level.
            const QString run = QStringLiteral("d1_%1_1").arg(QLatin1String(kind.code));
            const QString lev = QStringLiteral("d1_%1_lv").arg(QLatin1String(kind.code));
            // Ids and armbands follow srt; for srt 3 and dog 1 they are 00103-01 and 200 + 30 + 1
            // = 231. Dog 3 is height category T with a vet height of 16, and dog 1 has a
            // registered height of 12.
            appendRow(dmod.TzDbf1, {{"mem_dog_id", QStringLiteral("0010%1-0%2").arg(srt).arg(dog)},
                                    {"call_name", QStringLiteral("%1 %2").arg(QLatin1String(kind.classname)).arg(dog)},
                                    {"breed", "Border Collie"}, {"armband", QString::number(200 + 10 * srt + dog)},
                                    {"ht_cat", dog == 3 ? "T" : "R"}, {"reg_ht", dog == 1 ? "12" : "20"},
                                    {"vet_ht", dog == 3 ? "16" : ""}, {"gatekey", "0001"}, {"feo", "F"}});
            // The class flags are set in a second edit after the row is appended.
            dmod.TzDbf1.edit();
            dmod.TzDbf1.setText(run, "T");
            dmod.TzDbf1.setText(lev, level);
            ASSERT_TRUE(dmod.TzDbf1.post());
        }
    }
    const QString pictures = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    ScriptedDialogs dialogs;
    auto form = open();
    form->resize(980, 720);
    // Six classes: the fixture's two Standard groups plus the four added here.
    ASSERT_EQ(form->classBox()->count(), 6);
    // Index 1, the Standard level-3 group, is skipped, so each index lines up with kinds.
    const int classes[] = {0, 2, 3, 4, 5};
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        const auto& kind = kinds[i];
        SCOPED_TRACE(kind.classname);
        loadClass(*form, classes[i]);
        results::CourseTimePanel* panel = form->courseTimes();
        EXPECT_EQ(panel->panelName(), kind.panel);
        QStringList tabs;
        for (int t = 0; t < panel->levelTabs()->count(); ++t)
            tabs << panel->levelTabs()->tabText(t);
        EXPECT_EQ(tabs, kind.tabs);
        for (const QString& box : kind.boxes) {
            ASSERT_TRUE(panel->box(box)) << box.toStdString();
            EXPECT_FALSE(panel->box(box)->isReadOnly()) << box.toStdString();
        }
        EXPECT_EQ(form->grid()->model()->headerData(kScore, Qt::Horizontal).toString(), kind.score);
        if (QLatin1String(kind.classname) == QLatin1String("Jackpot")) {
            // time8_3 cannot be typed into. After 30 and 15 are entered it shows 45, their sum in
            // this case.
            EXPECT_TRUE(panel->box("time8_3")->isReadOnly());
            for (const auto& [box, value] : {std::pair{"time8", "30"}, {"time8_2", "15"}}) {
                panel->box(box)->setFocus();
                QTest::keyClicks(panel->box(box), value);
                QTest::keyClick(panel->box(box), Qt::Key_Tab);
            }
            EXPECT_EQ(panel->box("time8_3")->text(), "45");
        }
        if (QLatin1String(kind.classname) == QLatin1String("FullHouse"))
            EXPECT_EQ(panel->box("time8")->text(), "35");   // the FullHouse row starts with its times
        if (QLatin1String(kind.classname) == QLatin1String("Snooker")) {
            panel->box("time8")->setFocus();
            QTest::keyClicks(panel->box("time8"), "50");
            QTest::keyClick(panel->box("time8"), Qt::Key_Tab);
            // Here 50 typed for the small dogs gives 45 for the large ones.
            EXPECT_EQ(panel->box("time16")->text(), "45");   // the large dogs' time follows
        }
        // A picture is saved only when the screenshots variable names a folder, which is created
        // if missing.
        if (!pictures.isEmpty()) {
            QApplication::processEvents();
            QDir().mkpath(pictures);
            form->grab().save(pictures + QStringLiteral("/results-%1.png").arg(QLatin1String(kind.classname).toString().toLower()));
        }
    }
    EXPECT_TRUE(dialogs.allUsed());
}

// The load's questions come as message boxes with the load's own buttons.
TEST_F(ResultsFormTest, TheLoadAsksThroughMessageBoxes)
{
    ScriptedDialogs dialogs;
    auto form = open();
    loadClass(*form, 0);
    clickCell(*form, 0, kTime);   // Ace
    typeInCell(*form, "40");
    pressEnter();

    // Ace moves to level 3, Cody is scratched.
    ASSERT_TRUE(dmod.TzDbf1.go(1));
    dmod.TzDbf1.edit();
    dmod.TzDbf1.setText("d1_std_lev", "3");
    ASSERT_TRUE(dmod.TzDbf1.post());
    ASSERT_TRUE(dmod.TzDbf1.go(3));
    dmod.TzDbf1.setDeleted(true);

    // Cody, deleted from the entries, is offered for removal, and Remove is answered.
    dialogs.expectMessageContaining("Cody", "Remove");
    QTest::mouseClick(form->loadButton(), Qt::LeftButton);
    ASSERT_TRUE(form->classLoaded());
    EXPECT_EQ(dialogs.messages().last().title, results::scratchedTitle());
    EXPECT_EQ(dialogs.messages().last().buttons, QStringList({"Remove", "Keep"}));
    EXPECT_EQ(form->grid()->model()->rowCount(), 1);   // Bolt; Ace went to the level-3 group

    // Ace's level changed from 1 to 3 after a time was typed. Blank_Out is answered, so that time
    // is cleared.
    dialogs.expectMessageContaining("Old Level= 1  New Level= 3", "Blank_Out");
    QComboBox* box = form->classBox();
    box->setFocus();
    // The second class, group "3", is where Ace now belongs.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::mouseClick(form->loadButton(), Qt::LeftButton);
    ASSERT_TRUE(form->classLoaded());
    EXPECT_EQ(dialogs.messages().last().title, results::levelsDifferTitle());
    EXPECT_EQ(dialogs.messages().last().buttons, QStringList({"Retain", "Blank_Out"}));
    EXPECT_EQ(shown("call_name"), QStringList({"Ace"}));
    EXPECT_EQ(shown("time"), QStringList({""}));
    EXPECT_TRUE(dialogs.allUsed());
}

// Abort at the height question: the rows written stay, the group is not shown as loaded.
TEST_F(ResultsFormTest, AbortAtTheHeightQuestionLeavesNoClassLoaded)
{
    // Zed's registered height of 28 is what makes the height lookup stop with the Key not found
    // question.
    addDog("00009-01", "Zed", "109", "1", "R", "28");
    ScriptedDialogs dialogs;
    auto form = open();
    QComboBox* box = form->classBox();
    box->setFocus();
    // With nothing chosen, one Down picks the first class.
    QTest::keyClick(box, Qt::Key_Down);
    dialogs.expectMessageContaining("In Get_HT_Key - Key not found", "Abort");
    QTest::mouseClick(form->loadButton(), Qt::LeftButton);
    EXPECT_FALSE(form->classLoaded());
    EXPECT_FALSE(form->grid()->isVisible());
    dialogs.expectMessage("You must Select A Class and Load the Entries!");
    // After the abort the group does not count as loaded, so placings are refused as before any
    // load.
    form->action("CalculatePlacings1")->trigger();
    EXPECT_TRUE(dialogs.allUsed());
}

// However the window goes, the row being typed is stored.
TEST_F(ResultsFormTest, ClosingStoresTheRowBeingTyped)
{
    // Four ways the window can go while a Time cell is still open; the last one destroys it
    // directly.
    const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<TResultsForm>&)>>> closings = {
        {"close box", [](auto& form) {
             form->windowHandle()->close();
             QApplication::processEvents();
         }},
        {"File > Exit", [](auto& form) { form->action("Exit1")->trigger(); }},
        {"Cancel", [](auto& form) { form->template findChild<QPushButton*>("CancelButton")->click(); }},
        {"closed by its owner", [](auto& form) { form.reset(); }},
    };
    // The passes type 51 to 54, so each stored time is new.
    int seconds = 50;
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        ScriptedDialogs dialogs;
        auto form = open();
        loadClass(*form, 0);
        clickCell(*form, 0, kTime);
        const QString time = QString::number(++seconds);
        typeInCell(*form, time);   // the cell is still open
        close(form);
        // Destroying the window whatever the closing did closes Results before the file is read.
        form.reset();
        // A whole-seconds time is stored with two decimals, for example 51 as " 51.00".
        EXPECT_TRUE(resultsFile().contains(QByteArray(" ") + time.toLatin1() + ".00"));
        // Both tables are reopened for the next pass's window.
        dmod.OpenResults(kTrialText);
        dmod.OpenSCTInfo(kTrialText);
    }
}

// The print commands print what was typed last: a course time not yet left in its box is
// saved first, and it is on the page.
TEST_F(ResultsFormTest, PrintCommandsSaveTheCourseTimesFirstAndPrintThem)
{
    ScriptedDialogs dialogs;
    auto form = open();
    // Printing is refused before any class is loaded.
    dialogs.expectMessage(results::kNoClassLoadedText);
    form->action("PrintAllLevels1")->trigger();
    loadClass(*form, 0);
    QLineEdit* time8 = form->courseTimes()->box("time8");
    time8->setFocus();
    QTest::keyClicks(time8, "47");
    // The rows have no times yet, so the print stops with the incomplete-time message; time8 was
    // saved before that check.
    dialogs.expectMessage(results::incompleteText("TIME"));
    form->action("PrintAllLevels1")->trigger();
    EXPECT_EQ(storedSct("1", "time8"), "47");   // saved before the check

    // Typing "a" into each Time cell makes every row ABSENT, so the next print passes the check.
    for (int row = 0; row < 3; ++row) {
        clickCell(*form, row, kTime);
        typeInCell(*form, "a");
        pressEnter();
    }
    QLineEdit* time16 = form->courseTimes()->box("time16");
    time16->setFocus();
    QTest::keyClicks(time16, "39");
    ASSERT_EQ(QApplication::focusWidget(), time16);

    TempFolder out;
    const QString pdf = out.file("results.pdf");
    // The shared printer is sent to a PDF file and set back to native output afterwards, so later
    // tests print as usual.
    QPrinter& printer = applicationPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The print dialog is accepted, and then the finishing message is expected.
    dialogs.expectPrint(true);
    dialogs.expectMessage("All Data sent to Printer");
    form->action("PrintLevel1Only1")->trigger();
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(storedSct("1", "time16"), "39");

    QProcess text;
    // pdftotext with -layout extracts the page text, waiting up to 20 seconds.
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished(20000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Standard Round 1 - Level 1")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Level 2"));
    // Both course times, 47 and the still-focused 39, are on the printed page.
    EXPECT_TRUE(printed.contains(QRegularExpression("Course Time:.* 47 .* 39"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains("ABSENT"));
    // When the samples variable names a folder, the PDF is copied there.
    if (const QString samples = qEnvironmentVariable("VELMORA_PRINTING_SAMPLES"); !samples.isEmpty())
        QFile::copy(pdf, samples + "/results-window-level-1.pdf");
}

// Labels > Class Ribbon Labels: refused before a load; afterwards each item opens the ribbon
// window on the loaded class, with the course time typed last saved first.
TEST_F(ResultsFormTest, RibbonLabelsOpenOnTheLoadedClassAfterSavingTheCourseTimes)
{
    ScriptedDialogs dialogs;
    auto form = open();
    dialogs.expectMessage(results::kNoClassLoadedText);
    form->action("RibbonLabelsAll")->trigger();
    EXPECT_TRUE(dialogs.allUsed());

    loadClass(*form, 0);
    QLineEdit* time8 = form->courseTimes()->box("time8");
    time8->setFocus();
    QTest::keyClicks(time8, "52");
    for (const char* item : {"RibbonLabelsAll", "RibbonLabels2"}) {
        SCOPED_TRACE(item);
        QString title;
        // The zero-delay timer runs inside the modal ribbon window's event loop. It records the
        // title and closes the window, so trigger() returns.
        QTimer::singleShot(0, [&title] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                title = modal->windowTitle();
                modal->close();
            }
        });
        form->action(item)->trigger();
        EXPECT_EQ(title, "Placement and Qualifying Ribbon Labels");
        EXPECT_FALSE(dmod.VRibbons.isOpen()) << "closed with the window";
    }
    // Opening the ribbon window saved the time still being typed in its box.
    EXPECT_EQ(storedSct("1", "time8"), "52");
}
