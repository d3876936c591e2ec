/*
 * Exercises the dialog that sets an AGX value beside the user's value for one field. It checks the
 * dialog's title, labels and default choice, and that each button closes it with its own choice.
 * Closing saves the window's place under the TCompareForm section of the gendefs ini file. The
 * dialog always opens centred, and a double-click moves it to the saved place. The fixture points
 * the program folders at a temporary folder, so that ini file belongs to this test alone.
 */
#include "entries/compareform.h"

#include "platform/system/inifile.h"
#include "platform/system/programfolders.h"
#include "support/tempfolder.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CompareFormTest : public ::testing::Test
{
protected:
    // Each test gets its own fixture, so gendefs() resolves inside that test's fresh temporary
    // folder.
    CompareFormTest() { ProgramFolders::setCurrent(ProgramFolders(dir.path())); }

    TempFolder dir;
};

TEST_F(CompareFormTest, ShowsBothValuesWithUseAgxFocused)
{
    TCompareForm form("email", "ann@example.com", "");
    EXPECT_EQ(form.windowTitle(), "Comparing Member Data");
    EXPECT_EQ(form.fieldName(), "email");
    EXPECT_EQ(form.agxValue(), "ann@example.com");
    EXPECT_EQ(form.myValue(), "");
    EXPECT_EQ(form.useMineButton()->text(), "Use Mine");
    EXPECT_EQ(form.useAgxButton()->text(), "Use AGX");
    form.show();
    QApplication::processEvents();
    // Focus settles only after the form is shown and its events are processed; before that there
    // is no focus widget to compare.
    EXPECT_EQ(form.focusWidget(), form.useAgxButton());
    // The choice is already UseAgx with no button pressed, so closing the dialog without a click
    // yields the AGX value.
    EXPECT_EQ(form.choice(), CompareChoice::UseAgx);
}

TEST_F(CompareFormTest, EachButtonGivesItsChoiceAndThePlaceIsKept)
{
    for (const auto& [button, expected] : {std::pair{"UseMineBtn", CompareChoice::UseMine},
                                           std::pair{"UseAgxBtn", CompareChoice::UseAgx}}) {
        TCompareForm form("city", "Springfield", "Salem");
        // A zero-delay timer runs the click only after exec() has started its event loop; clicking
        // first would leave exec() waiting. The test relies on the click closing the dialog so
        // that exec() returns.
        QTimer::singleShot(0, &form, [&form, name = button] { form.findChild<QPushButton*>(name)->click(); });
        form.exec();
        EXPECT_EQ(form.choice(), expected) << button;
    }
    // The ini file is read only after both dialogs have closed, so Width must have been written
    // when a dialog closed.
    const IniFile ini(ProgramFolders::current().gendefs());
    EXPECT_TRUE(ini.sectionExists("TCompareForm"));
    EXPECT_GT(ini.readInteger("TCompareForm", "Width", -1), 0);
}

TEST_F(CompareFormTest, OpensCentredAndDoubleClickGoesToTheKeptPlace)
{
    {
        // The block ends this IniFile before the form is built; the test relies on the values
        // being on disk by then.
        IniFile ini(ProgramFolders::current().gendefs());
        ini.writeInteger("TCompareForm", "Top", 40);
        ini.writeInteger("TCompareForm", "Left", 30);
        ini.writeInteger("TCompareForm", "Height", 220);
        ini.writeInteger("TCompareForm", "Width", 560);
    }
    TCompareForm form("zip", "62701", "62702");
    EXPECT_NE(form.pos(), QPoint(30, 40));   // the kept place is not used on opening
    // A left-button double-click at (5, 5) in the form's own coordinates.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &click);
    EXPECT_EQ(form.pos(), QPoint(30, 40));
    EXPECT_EQ(form.size(), QSize(560, 220));
}

} // namespace

TEST_F(CompareFormTest, EnterPressesTheFocusedUseAgxAndEscNothing)
{
    TCompareForm form("email", "ann@example.com", "");
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    // The shared helper runs the window-key checks on the form once it is shown and active.
    expectWindowKeysSound(&form);
}
