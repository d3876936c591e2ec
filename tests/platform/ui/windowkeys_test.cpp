/*
 * Tests the key rules that WindowKeys::install applies to program windows. Enter in an edit
 * presses no button unless the window names a default, and Esc closes nothing. The close box runs
 * the window's close button or a path given with setClosePath, and Ctrl+Tab leaves a grid.
 * TSampleForm plays a program window and records each button press. WindowKeysTest shows it, makes
 * it active and focuses its edit before each test. A plain QDialog keeps Qt's own Esc handling,
 * and the walk helpers report accelerator clashes and buttons focus cannot reach.
 */
#include "platform/ui/keypreview.h"
#include "platform/ui/windowkeys.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// A window of the program: an edit and the usual buttons, counting what was pressed.
class TSampleForm : public QDialog
{
    Q_OBJECT
public:
    TSampleForm()
    {
        edit = new QLineEdit(this);
        save = new QPushButton(QStringLiteral("&Save"), this);
        find = new QPushButton(QStringLiteral("&Find"), this);
        close = new QPushButton(QStringLiteral("Cl&ose"), this);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{find, edit, save, close})
            layout->addWidget(w);
        for (QPushButton* b : {save, find, close})
            connect(b, &QPushButton::clicked, this, [this, b] { pressed << b->text(); });
        // Close also accepts the dialog, so anything that runs it hides the window.
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        // Runs for every form built, so it is called again by each test that makes a form.
        WindowKeys::install();
    }
    QLineEdit* edit;
    QPushButton* save;
    QPushButton* find;
    QPushButton* close;
    QStringList pressed;
};

class WindowKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.show();
        // The form is made the active window before focus is set, so the focus and the keys sent
        // land in its edit.
        QApplication::setActiveWindow(&form);
        form.edit->setFocus();
        // Lets the show and activation events settle before the test sends keys.
        QApplication::processEvents();
    }
    TSampleForm form;
};

} // namespace

TEST_F(WindowKeysTest, EnterInAnEditPressesNoButtonAndEscClosesNothing)
{
    QTest::keyClicks(form.edit, "typed");
    QTest::keyClick(form.edit, Qt::Key_Return);
    QTest::keyClick(form.edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_TRUE(form.pressed.isEmpty()) << form.pressed.join(", ").toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.edit->text(), "typed");
    // With autoDefault off, a focused Find button does not become the dialog's default for Enter.
    EXPECT_FALSE(form.find->autoDefault());
    // walkEnterAndEsc is run a second time only to print what it found when the first result was
    // not empty.
    EXPECT_TRUE(walkEnterAndEsc(&form).isEmpty()) << walkEnterAndEsc(&form).join("\n").toStdString();
}

TEST_F(WindowKeysTest, EnterOnAFocusedButtonPressesItAndANamedDefaultIsPressedFromAnEdit)
{
    form.save->setFocus();
    QTest::keyClick(form.save, Qt::Key_Return);
    EXPECT_EQ(form.pressed, QStringList{"&Save"});
    form.pressed.clear();
    form.find->setDefault(true);   // a window whose description names a default button
    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(form.pressed, QStringList{"&Find"});
}

TEST_F(WindowKeysTest, EscMeansWhatTheWindowsOwnKeysSay)
{
    KeyPreview keys(&form);
    // With escapeCancels on, Esc is reported through cancelRequested once, and the form stays
    // open.
    keys.setEscapeCancels(true);
    int cancels = 0;
    QObject::connect(&keys, &KeyPreview::cancelRequested, [&] { ++cancels; });
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(WindowKeysTest, CloseBoxRunsTheWindowsCloseButton)
{
    form.windowHandle()->close();   // as the window manager's close box does
    EXPECT_EQ(form.pressed, QStringList{"Cl&ose"});
    EXPECT_FALSE(form.isVisible());
}

TEST_F(WindowKeysTest, CloseBoxRunsTheGivenPathWhichMayRefuse)
{
    int asked = 0;
    WindowKeys::setClosePath(&form, [&] { ++asked; });   // e.g. a question answered "No"
    form.windowHandle()->close();
    // Lets any queued close handling run before checking that the refusing path kept the window
    // open and pressed no button.
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.pressed.isEmpty());
}

TEST(WindowKeys, PlainBoxesOfTheMessageServiceKeepEscAsCancel)
{
    QDialog box;
    auto* edit = new QLineEdit(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    // appliesTo is false for this bare dialog, which is why Esc kept Qt's reject and hid it.
    EXPECT_FALSE(WindowKeys::appliesTo(&box));
}

TEST(WindowWalk, AcceleratorClashesAndUnreachableButtonsAreNamed)
{
    TSampleForm form;
    form.show();
    EXPECT_TRUE(acceleratorClashes(&form).isEmpty());
    // Find now takes the same &S accelerator as Save: one clash.
    form.find->setText("&Save as");
    EXPECT_EQ(acceleratorClashes(&form).size(), 1);
    form.find->setText("Find");
    // A button that cannot take focus is counted as unreachable.
    form.find->setFocusPolicy(Qt::NoFocus);
    EXPECT_EQ(unreachableButtons(&form).size(), 1);
}

// Tab moves inside a grid; Ctrl+Tab and Ctrl+Shift+Tab get out of it, in any window.
TEST(WindowKeys, CtrlTabLeavesAGridBothWays)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* grid = new QTableWidget(3, 3, &window);
    auto* after = new QPushButton(QStringLiteral("&Done"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    WindowKeys::install();
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    // Plain Tab stays in the grid and moves the current cell from column 0 to column 1.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentColumn(), 1);
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);
    grid->setFocus();
    // Ctrl+Shift+Tab leaves the grid backwards, to the edit placed before it.
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

#include "windowkeys_test.moc"
