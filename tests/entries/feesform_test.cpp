/*
 * Drives the fees-and-payments window (TFeesForm) and the fee-setup window (TEntryFeesForm)
 * through widgets found by object name. It checks both what the windows show and what they write
 * to the Payments, FeeSched, Discounts and EntDisc tables. FeesWindowTest opens trial 12 with a
 * fixed schedule, and its helpers type key by key and click buttons so the windows' own handlers
 * run. Expected message boxes are scripted with ScriptedDialogs. The last pair of tests runs this
 * same executable as a child process that is killed right after a save, to show the payment is
 * already on disk.
 */
#include "entries/feeinput.h"
#include "entries/feesetupform.h"
#include "entries/feesform.h"
#include "entries/form/entrylogic.h"
#include "entriesfixture.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"

#include "data/trials.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <csignal>

namespace {

// Environment variable through which the parent test tells the child process which program folder
// to use; when it is unset the child test skips.
const char* const kChildFolder = "VELMORA_FEES_CHILD_FOLDER";
const QString kTrial = QStringLiteral("00012");

// Finds a widget by object name; a missing one is recorded as a failure and null is returned.
template <typename W>
W* child(QWidget& form, const char* name)
{
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Refuses to click a disabled button, since QTest would still deliver the click and the step would
// silently do nothing.
void click(QWidget& form, const char* button)
{
    QPushButton* b = child<QPushButton>(form, button);
    ASSERT_TRUE(b && b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces the field's text by keystrokes (select all, Delete, then each character), so validators
// and edit signals fire as they would for a user.
void type(QWidget& form, const char* edit, const QString& text)
{
    QLineEdit* e = child<QLineEdit>(form, edit);
    ASSERT_TRUE(e);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// One payment attempt. The amount is always typed; the date and the reason are typed only when
// given.
struct Typed
{
    QString amount;
    QString date;       // empty: the date the window proposes
    bool refund = false;
    QString reason;
};

// Add, the fields typed, Save.
void addPayment(QWidget& form, const Typed& t)
{
    click(form, "AddBtn");
    type(form, "AmountEdit", t.amount);
    if (!t.date.isEmpty())
        type(form, "DateEdit", t.date);
    QCheckBox* refund = child<QCheckBox>(form, "RefundCheck");
    // Clicks near the left edge, where the box is drawn, and only when the state differs, so the
    // box always ends as t.refund asks.
    if (refund->isChecked() != t.refund)
        QTest::mouseClick(refund, Qt::LeftButton, {}, QPoint(4, refund->height() / 2));
    if (!t.reason.isEmpty())
        type(form, "ReasonEdit", t.reason);
    click(form, "SaveBtn");
}

// Does nothing unless VELMORA_SCREENSHOTS names a folder, so ordinary runs write no files.
void saveShot(QWidget& w, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();   // the layout catches up with the texts shown
    EXPECT_TRUE(w.grab().save(QDir(folder).filePath(name)));
}

class FeesWindowTest : public EntriesFixture
{
protected:
    FeesWindowTest()
    {
        // Opens trial 12 and the four fee tables for member 00012. The schedule written here has
        // no late fee and a run limit of 0, so prices are 25.00 for the first run of a day and
        // 20.00 for each further run.
        dmod->Trial().open(12, entries().path(), QStringLiteral("06/05/2004"));
        dmod->OpenFeeSched(kTrial);
        fees::writeSchedule(dmod->FeeSched, {{2500, 2000, 1000, 3000, 0, {}}, 0});
        dmod->OpenPayments(kTrial);
        dmod->OpenDiscounts(kTrial);
        dmod->OpenEntDisc(kTrial);
    }

    // Appends one entry for owner Ann Lee and ticks runField(day, n, 1) for n = 1..perDay[day −
    // 1]. For example, {2, 1, 0, 0} is two runs on day 1 and one on day 2.
    void enter(const QString& id, const QString& call, std::array<int, 4> perDay)
    {
        xbase::Table& t = entries();
        t.append();
        t.setText("mem_dog_id", id);
        t.setText("call_name", call);
        t.setText("first", "Ann");
        t.setText("last", "Lee");
        t.setText("email", "ann@example.org");
        t.setText("phone", "555-0100");
        for (int day = 1; day <= 4; ++day) {
            for (int run = 0; run < perDay[day - 1]; ++run)
                t.setBool(entry::runField(day, run + 1, 1), true);
        }
        ASSERT_TRUE(t.post());
    }

    // Reads back member 00012's payments, without those marked deleted; 00012 is the owner part of
    // every entry id used here.
    QList<fees::Payment> payments() { return fees::readPayments(dmod->Payments, "00012"); }
};

// The label's text colour, which the form sets to owedColour or settledColour.
QColor balanceColour(QWidget& form)
{
    return child<QLabel>(form, "BalanceLabel")->palette().color(QPalette::WindowText);
}

} // namespace

TEST_F(FeesWindowTest, BadPaymentInputIsRefusedWithAMessageAndNothingWritten)
{
    enter("00012-01", "Rex", {1, 0, 0, 0});
    TFeesForm form(*dmod, "00012-01");
    form.show();
    // The member id is the part of the entry id before the dash.
    ASSERT_EQ(form.memberId(), "00012");

    struct Case
    {
        const char* name;
        Typed typed;
        const char* message;
    };
    const Case cases[] = {
        {"letters in the amount", {"25.0O"}, "Amount: \"25.0O\" is not an amount of money."},
        {"a negative payment that is not a refund", {"-25.00"}, "A payment cannot be negative."},
        {"a date that is not a date", {"25.00", "13/01/2026"}, "\"13/01/2026\" is not a date."},
        {"a refund without its reason", {"5.00", {}, true}, "Give the reason for the refund."},
    };
    // Every refused attempt must leave the record count where it was.
    const quint32 before = dmod->Payments.recordCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        dialogs.expectMessageContaining(QString::fromLatin1(c.message));
        addPayment(form, c.typed);
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(dmod->Payments.recordCount(), before);
        // The typing stays to be mended; Cancel drops it.
        EXPECT_TRUE(child<QWidget>(form, "PaymentBox")->isEnabled());
        click(form, "CancelBtn");
    }
    EXPECT_TRUE(payments().isEmpty());

    // The date is read month first, so 12/01/2026 is 1 December. A new payment defaults to CHECK
    // and takes the owner's name from the entry.
    addPayment(form, {"25.00", "12/01/2026"});
    ASSERT_EQ(payments().size(), 1);
    EXPECT_EQ(payments()[0].amount, 2500);
    EXPECT_EQ(payments()[0].date, QDate(2026, 12, 1));
    EXPECT_EQ(payments()[0].method, "CHECK");
    EXPECT_EQ(payments()[0].owner, "Ann Lee");
}

TEST_F(FeesWindowTest, TheBalanceIsRedWhileOwedAndGreenWhenSettled)
{
    enter("00012-01", "Rex", {2, 1, 0, 0});   // 25 + 20, 25
    TFeesForm form(*dmod, "00012-01");
    form.show();
    QLabel* balance = child<QLabel>(form, "BalanceLabel");
    // Nothing paid yet, so the whole 70.00 is owed.
    EXPECT_EQ(balance->text(), "Balance owed: $70.00");
    EXPECT_EQ(balanceColour(form), TFeesForm::owedColour());
    saveShot(form, "fees-and-payments-owed.png");

    addPayment(form, {"50.00"});
    EXPECT_EQ(balance->text(), "Balance owed: $20.00");
    EXPECT_EQ(balanceColour(form), TFeesForm::owedColour());
    addPayment(form, {"25.00"});
    // 50 + 25 paid against 70 leaves 5.00 over, shown as a credit in the settled colour, not the
    // owed one.
    EXPECT_EQ(balance->text(), "Credit: $5.00");
    EXPECT_EQ(balanceColour(form), TFeesForm::settledColour());
    // A 5.00 refund with its reason cancels the credit: 70 − 75 + 5 = 0.
    addPayment(form, {"5.00", {}, true, "Overpaid"});
    EXPECT_EQ(balance->text(), "Settled");
    EXPECT_EQ(balanceColour(form), TFeesForm::settledColour());
    EXPECT_EQ(child<QTableWidget>(form, "PaymentsGrid")->rowCount(), 3);
    saveShot(form, "fees-and-payments-settled.png");

    // Delete asks; No keeps the row.
    auto* grid = child<QTableWidget>(form, "PaymentsGrid");
    grid->selectRow(0);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessageContaining("Delete the payment of $50.00 dated ", "No");
        click(form, "DeleteBtn");
    }
    EXPECT_EQ(payments().size(), 3);
    grid->selectRow(0);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessageContaining("Delete the payment of $50.00 dated ", "Yes");
        click(form, "DeleteBtn");
    }
    EXPECT_EQ(payments().size(), 2);
    EXPECT_EQ(dmod->Payments.recordCount(), 3u);   // kept in the file, marked deleted
    // With the 50.00 gone: 70 − 25 + 5 = 50 owed.
    EXPECT_EQ(balance->text(), "Balance owed: $50.00");
    EXPECT_EQ(balanceColour(form), TFeesForm::owedColour());

    // An edit writes the corrected row and keeps the old one, marked deleted.
    grid->selectRow(0);
    // Row 0 is now the 25.00 payment. Raising it to 75.00 gives 70 − 75 + 5 = 0, and the record
    // count grows by one because the old row is kept, marked deleted.
    click(form, "EditBtn");
    EXPECT_EQ(child<QLineEdit>(form, "AmountEdit")->text(), "25.00");
    type(form, "AmountEdit", "75.00");
    click(form, "SaveBtn");
    EXPECT_EQ(dmod->Payments.recordCount(), 4u);
    EXPECT_EQ(payments().size(), 2);
    EXPECT_EQ(balance->text(), "Settled");
}

TEST_F(FeesWindowTest, DiscountsAreTickedPerDogAndTheOwnerCanBePicked)
{
    fees::appendDiscount(dmod->Discounts, {"Club member", 500, 0, false, false});
    fees::appendDiscount(dmod->Discounts, {"Second dog", 300, 0, false, true});
    enter("00012-01", "Rex", {1, 0, 0, 0});
    enter("00012-02", "Fly", {1, 0, 0, 0});
    xbase::Table& t = entries();
    t.append();
    t.setText("mem_dog_id", "00007-01");
    t.setText("first", "Bob");
    t.setText("last", "Abel");
    t.setBool(entry::runField(1, 1, 1), true);
    ASSERT_TRUE(t.post());

    // An empty entry id opens the window with no owner chosen, so payments cannot be added until
    // one is picked.
    TFeesForm form(*dmod, QString());
    form.show();
    auto* owner = child<QComboBox>(form, "OwnerCombo");
    EXPECT_EQ(owner->currentIndex(), -1);   // nobody chosen yet
    EXPECT_FALSE(child<QPushButton>(form, "AddBtn")->isEnabled());
    // Three entries make two owners: the two dogs of 00012 share one item. Abel is listed first.
    ASSERT_EQ(owner->count(), 2);
    EXPECT_EQ(owner->itemText(0), "Abel, Bob  (00007)");
    owner->setFocus();
    // From no selection, the first Down picks Abel and the second picks Ann Lee.
    QTest::keyClick(owner, Qt::Key_Down);
    QTest::keyClick(owner, Qt::Key_Down);
    ASSERT_EQ(form.memberId(), "00012");
    EXPECT_EQ(child<QLabel>(form, "BalanceLabel")->text(), "Balance owed: $47.00");   // 25 + 25 - 3

    auto* entriesGrid = child<QTableWidget>(form, "EntriesGrid");
    entriesGrid->selectRow(0);
    auto* list = child<QListWidget>(form, "DiscountList");
    ASSERT_EQ(list->count(), 2);
    QListWidgetItem* member = list->item(0);
    EXPECT_EQ(member->text(), "Club member");
    EXPECT_FALSE(list->item(1)->flags() & Qt::ItemIsUserCheckable);   // second dog: by itself
    const QRect box = list->visualItemRect(member);
    // Clicks where the check box usually sits in the item, then sets the state directly if the
    // style drew it elsewhere.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 8, box.center().y()));
    if (member->checkState() != Qt::Checked)   // styles differ in where the box sits
        member->setCheckState(Qt::Checked);
    // Ticking writes to EntDisc at once, and the balance drops by the 5.00 member discount. Column
    // 4 of the entries grid shows that entry's discount.
    EXPECT_EQ(fees::discountUses(dmod->EntDisc, "Club member"), 1);
    EXPECT_EQ(child<QLabel>(form, "BalanceLabel")->text(), "Balance owed: $42.00");
    EXPECT_EQ(entriesGrid->item(0, 4)->text(), "5.00");
    // Unticking removes the EntDisc row and restores the 47.00.
    member->setCheckState(Qt::Unchecked);
    EXPECT_EQ(fees::discountUses(dmod->EntDisc, "Club member"), 0);
    EXPECT_EQ(child<QLabel>(form, "BalanceLabel")->text(), "Balance owed: $47.00");
}

TEST_F(FeesWindowTest, TheScheduleWindowChecksValuesBeforeWritingThem)
{
    TEntryFeesForm form(*dmod);
    form.show();
    // Amounts show with two decimals, and a run limit of 0 shows as an empty field.
    EXPECT_EQ(child<QLineEdit>(form, "FirstRunEdit")->text(), "25.00");
    EXPECT_EQ(child<QLineEdit>(form, "RunLimitEdit")->text(), "");   // no limit

    struct Case
    {
        const char* edit;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"MoreRunEdit", "-20.00", "Each further run cannot be less than 0.00."},
        {"FeoRunEdit", "ten", "FEO run: \"ten\" is not an amount of money."},
        {"LateDateEdit", "11/31/2026", "Late fee after: \"11/31/2026\" is not a date."},
        {"RunLimitEdit", "375 runs", "Run limit per day: \"375 runs\" is not a number of runs."},
    };
    // Each bad value must raise its message and leave the stored schedule as it was (moreRun still
    // 2000). The field is then put back, so the next case starts from valid values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        const QString was = child<QLineEdit>(form, c.edit)->text();
        type(form, c.edit, QString::fromLatin1(c.text));
        ScriptedDialogs dialogs;
        dialogs.expectMessageContaining(QString::fromLatin1(c.message));
        click(form, "SaveScheduleBtn");
        EXPECT_TRUE(dialogs.allUsed());
        EXPECT_EQ(fees::readSchedule(dmod->FeeSched).moreRun, 2000);
        type(form, c.edit, was);
    }
    // Valid text saves: 32.50 is stored as 3250 cents.
    type(form, "DosRunEdit", "32.50");
    type(form, "RunLimitEdit", "375");
    click(form, "SaveScheduleBtn");
    EXPECT_EQ(fees::readSchedule(dmod->FeeSched).dosRun, 3250);
    EXPECT_EQ(fees::readRunLimit(dmod->FeeSched), 375);
    EXPECT_EQ(dmod->FeeSched.recordCount(), 1u);   // the one row, changed

    // Categories: a percent over 100 refused, then added, changed and deleted.
    click(form, "AddDiscBtn");
    type(form, "DiscNameEdit", "Junior handler");
    type(form, "DiscPercentEdit", "110");
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessageContaining("Percent: \"110\" is not a whole percent from 0 to 100.");
        click(form, "DiscSaveBtn");
    }
    EXPECT_TRUE(fees::readDiscounts(dmod->Discounts).isEmpty());
    // After the refusal the editor stays open, so only the percent is retyped before saving again.
    type(form, "DiscPercentEdit", "10");
    QTest::mouseClick(child<QCheckBox>(form, "PerRunCheck"), Qt::LeftButton, {},
                      QPoint(4, child<QCheckBox>(form, "PerRunCheck")->height() / 2));
    click(form, "DiscSaveBtn");
    ASSERT_EQ(fees::readDiscounts(dmod->Discounts).size(), 1);
    EXPECT_EQ(fees::readDiscounts(dmod->Discounts)[0].percent, 10);
    EXPECT_TRUE(fees::readDiscounts(dmod->Discounts)[0].perRun);
    // Gives entry 00012-01 this category directly, so the rename and the delete below have a use
    // to carry along.
    fees::setEntryDiscount(dmod->EntDisc, "00012-01", "Junior handler", true);
    saveShot(form, "entry-fees-set-up.png");

    click(form, "EditDiscBtn");
    type(form, "DiscNameEdit", "Junior");
    click(form, "DiscSaveBtn");
    EXPECT_EQ(fees::readDiscounts(dmod->Discounts)[0].name, "Junior");
    EXPECT_EQ(fees::discountUses(dmod->EntDisc, "Junior"), 1);   // the entry follows the name

    {
        ScriptedDialogs dialogs;
        // The delete message counts the entries using the category and warns that it comes off
        // them.
        dialogs.expectMessage("Delete the discount \"Junior\"?;1 entry has it; it comes off that entry too.", "Yes");
        click(form, "DeleteDiscBtn");
    }
    EXPECT_TRUE(fees::readDiscounts(dmod->Discounts).isEmpty());
    EXPECT_EQ(fees::discountUses(dmod->EntDisc, "Junior"), 0);

    // Closing with the schedule changed and not saved asks.
    type(form, "FirstRunEdit", "26.00");
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Save the changes to the fee schedule?", "Yes");
        click(form, "CloseBtn");
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(fees::readSchedule(dmod->FeeSched).firstRun, 2600);
}

TEST_F(FeesWindowTest, AScratchedRunStaysDueAndShowsTheRefundUntilOneIsRecorded)
{
    fees::writeSchedule(dmod->FeeSched, {{2500, 2000, 1000, 3000, 500, QDate(2020, 1, 1)}, 0});
    enter("00012-01", "Rex", {2, 0, 0, 0});
    // The entry is booked at closing with two day-1 runs (25 + 20 = 45.00), then its second run is
    // scratched. The booked 45.00 stays due and is covered by the 45.00 cheque, while the
    // scratched run's 20.00 shows as a refund to give.
    ASSERT_TRUE(fees::bookAtClosing(*dmod, QDate(2020, 1, 2)));
    entries().go(1);
    entries().edit();
    entries().setBool(entry::runField(1, 2, 1), false);   // scratched after closing
    ASSERT_TRUE(entries().post());
    fees::appendPayment(dmod->Payments, {"00012", "Ann Lee", QDate(2019, 12, 1), 4500, "CHECK", "88", {}, {}});

    TFeesForm form(*dmod, "00012-01");
    form.show();
    QLabel* balance = child<QLabel>(form, "BalanceLabel");
    QLabel* scratch = child<QLabel>(form, "ScratchLabel");
    EXPECT_EQ(balance->text(), "Settled");   // the scratched run is still due
    EXPECT_TRUE(scratch->isVisible());
    EXPECT_TRUE(scratch->text().contains("$20.00")) << scratch->text().toStdString();
    EXPECT_EQ(child<QTableWidget>(form, "EntriesGrid")->item(0, 8)->text(), "Runs scratched");
    saveShot(form, "fees-and-payments-scratched.png");

    // Recording the 20.00 refund takes the scratched run off what is due (Fees due 25.00), so 25 −
    // 45 + 20 = 0 and the scratch notice goes away.
    addPayment(form, {"20.00", "01/05/2020", true, "Scratched Jumpers"});
    EXPECT_EQ(balance->text(), "Settled");   // given back, and no longer due
    EXPECT_FALSE(scratch->isVisible());
    EXPECT_EQ(child<QLabel>(form, "DueLabel")->text(), "Fees due: $25.00");
}

// Run only as the child of the test below: adds a payment in the window and is killed the
// moment Save returns.
// Both windows are worked from the keyboard alone: Enter and Esc harm nothing, no letter is
// taken twice ("&Owner" and "Cl&ose" once shared Alt+O), every button can be reached.
TEST_F(FeesWindowTest, BothWindowsAreSoundByKeyboard)
{
    enter("00012-01", "Rex", {1, 0, 0, 0});
    // Scripted with no expected messages, so any box the key checks raise is a failure.
    ScriptedDialogs dialogs;
    {
        // Each window lives in its own block, so the first is destroyed before the second is
        // built.
        TFeesForm form(*dmod, "00012-01");
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        expectWindowKeysSound(&form);
        // With the payment editor open, Enter in its fields saves (its Save is the default
        // button); its letters and buttons must still be sound.
        click(form, "AddBtn");
        EXPECT_EQ(acceleratorClashes(&form), QStringList());
        EXPECT_EQ(unreachableButtons(&form), QStringList());
    }
    {
        TEntryFeesForm form(*dmod);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        expectWindowKeysSound(&form);
    }
}

// Opens the program folder named by the parent from scratch, as a separate program would, then
// adds a 45.50 payment by keyboard alone.
TEST(FeesDurabilityChild, AddAPaymentAndDie)
{
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of the payment durability test";
    ProgramFolders folders(folder);
    ProgramFolders::setCurrent(folders);
    TDmod dmod(folders);
    dmod.SetTrialDateKeyFromText(QStringLiteral("06/05/2004"));
    const QString path = data::EntriesPath(folders, 12, QStringLiteral("06/05/2004"));
    dmod.OpenTzDbf1(path);
    dmod.Trial().open(12, path, QStringLiteral("06/05/2004"));
    ScriptedDialogs dialogs;   // a message would fail the test instead of waiting for an answer
    TFeesForm form(dmod, "00012-01");
    form.show();
    click(form, "AddBtn");
    type(form, "AmountEdit", "45.50");
    type(form, "CheckNoEdit", "1234");
    QTest::keyClick(child<QLineEdit>(form, "CheckNoEdit"), Qt::Key_Return);   // Save is the default button
    // SIGKILL ends the process at once, with no destructors or table closing, so the parent finds
    // the payment only if the save wrote it to disk. If no payment is read back, the test just
    // ends and the parent's checks fail.
    if (fees::readPayments(dmod.Payments, "00012").size() == 1)
        std::raise(SIGKILL);
}

TEST_F(FeesWindowTest, APaymentIsOnTheDiskTheMomentItIsSaved)
{
    enter("00012-01", "Rex", {1, 0, 0, 0});
    for (xbase::Table* t : {&dmod->Payments, &dmod->FeeSched, &dmod->Discounts, &dmod->EntDisc, &dmod->TzDbf1})
        t->close();   // another program may not open a table this one has open

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildFolder, dir.path());
    process.setProcessEnvironment(env);
    // Runs this same test binary filtered to the child test, which reads its folder from
    // kChildFolder.
    process.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FeesDurabilityChild.AddAPaymentAndDie"});
    // Waits up to two minutes. The child must be killed, so a normal exit means it never read its
    // payment back.
    ASSERT_TRUE(process.waitForFinished(120000));
    const std::string output = process.readAll().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << output;   // killed, not finished

    // Reopens the payments table the child wrote and expects the payment with its check number and
    // the member id taken from the entry.
    dmod->OpenPayments(kTrial);
    ASSERT_EQ(payments().size(), 1) << output;
    EXPECT_EQ(payments()[0].amount, 4550);
    EXPECT_EQ(payments()[0].checkNo, "1234");
    EXPECT_EQ(payments()[0].memberId, "00012");
}
