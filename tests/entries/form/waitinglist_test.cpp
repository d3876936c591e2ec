/*
 * Tests the trial's run limit. When a save would put a day of the trial over the limit in its fee
 * schedule, the panel asks a question. "Yes" keeps the entries table as it was and stores the
 * whole typed record in the trial's waiting-list table. The waiting-list form later hands a chosen
 * record back to the panel, which enters it once the day has room. The fixture builds a two-day
 * trial whose day 1 already holds 4 runs from two entries. It types a full entry, then compares
 * the stored records field by field with the entry buffer captured when the save was refused.
 * ScriptedDialogs must be told each expected message, and its answer, before the action that
 * raises it.
 */
#include "entries/form/entryfixture.h"

#include "entries/runlimits.h"
#include "entries/waitlist.h"
#include "entries/waitlistform.h"
#include "support/windowwalk.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using State = xbase::Table::State;

namespace {

// The question the panel asks when certain level clicks are made; typeEntry scripts an answer to
// it before those clicks.
const QString kLevelQuestion = entry::text::levelQuestion();

class WaitingListTest : public EntryFixture
{
protected:
    // The two-day trial with its fee schedule's limit as given ("" blank, none: no schedule)
    // and day 1 filled to 4 runs by two entries.
    void openFullTrial(const std::optional<QString>& limit = QStringLiteral("4"))
    {
        openTwoDayTrial();
        // The category folder of trial 12 must exist before setLimit opens feesched.dbf inside it.
        QDir().mkpath(path("catdata/cat00012"));
        // std::nullopt leaves the trial with no fee schedule at all, while an empty QString writes
        // a schedule whose limit is blank.
        if (limit)
            setLimit(*limit);
        // Abbott holds Standard runs 1 and 2 on day 1 and Baker holds Standard and Jumpers, so day
        // 1 starts at 2 + 2 = 4 runs, equal to the default limit.
        first = addRecord({{"mem_dog_id", "00100-01"}, {"last", "Abbott"}, {"reg_ht", "16"}, {"d1_std_1", "T"},
                           {"d1_std_2", "T"}, {"d1_std_lev", "2"}});
        second = addRecord({{"mem_dog_id", "00200-01"}, {"last", "Baker"}, {"reg_ht", "20"}, {"d1_std_1", "T"},
                            {"d1_std_lev", "3"}, {"d1_jump_1", "T"}, {"d1_jump_lv", "3"}});
        dmod->TzDbf1.first();
        // Fills the day tabs' run counts, which the tests later read as "Sat/   4".
        panel->CountRunsPerDay();
    }

    void setLimit(const QString& limit)
    {
        dmod->OpenFeeSched(QStringLiteral("00012"));
        xbase::Table& s = dmod->FeeSched;
        // The schedule keeps a single row here: the first call appends it and later calls
        // overwrite it.
        if (s.isEmpty())
            s.append();
        else
            s.first();
        s.setText("run_limit", limit);
        ASSERT_TRUE(s.post());
    }

    // A whole entry as the secretary types it: the ID look-up's fields, heights, runs on
    // both days (day 1: Standard and Jumpers, day 2: Snooker twice), FEO and worker ticked, a note.
    void typeEntry(ScriptedDialogs& dialogs)
    {
        addWithHeight(16);
        xbase::Table& t = dmod->TzDbf1;
        const std::pair<const char*, const char*> typed[] = {
            {"mem_dog_id", "00123-01"}, {"call_name", "Zippy"},          {"breed", "Border Collie"},
            {"first", "Pat"},           {"last", "Quinn"},               {"address", "12 Elm Street"},
            {"city", "Dayton"},         {"state", "OH"},                 {"zip", "45402"},
            {"country", "USA"},         {"phone", "937-555-0101"},       {"email", "pat@example.org"},
            {"bdate", "03/04/2019"},         {"pcard", "16"},
            {"notes", "Wants a late ring"}};
        // The values go straight into the table's current record, not through the widgets.
        for (const auto& [name, value] : typed)
            t.setText(name, value);
        // Only the level clicks that raise the question get a scripted answer: "First" for the
        // day-1 levels and "Both" for the day-2 one.
        dialogs.expectMessage(kLevelQuestion, "First");
        click(level(1, 1, '4'));
        click(level(1, 7, '4'));
        dialogs.expectMessage(kLevelQuestion, "Both");
        click(level(2, 4, '2'));
        click(panel->findChild<BoundCheckBox*>("FeoBox"));
        click(panel->findChild<BoundCheckBox*>("WorkerBox"));
        // Typed last, still in its field when Save is pressed by key.
        QTest::keyClicks(panel->findChild<QLineEdit*>("HandlerEdit"), "Sam Quinn");
    }

    static QString question(int day, int runs, int limit)
    {
        // Builds the exact text the panel shows for a full day, so expectMessage can match it.
        return runlimits::fullDayQuestion({day, runs, limit});
    }

    // Every field but the gate key of rec (a table's current record) against a buffer.
    static void expectSameFields(const xbase::RecordView& rec, const QByteArray& buffer, const xbase::FieldList& fields)
    {
        // Byte 0 of a dBase record buffer is the deletion flag, so the fields start at offset 1
        // and follow in declared order, each taking its fixed width.
        int offset = 1;
        for (const xbase::FieldDef& f : fields) {
            if (f.name.compare("gatekey", Qt::CaseInsensitive) != 0)
                EXPECT_EQ(rec.rawBytes(f.name), buffer.mid(offset, f.width)) << f.name.toStdString();
            offset += f.width;
        }
    }

    xbase::Table& waitList() { return waitlist::open(*dmod, 12); }
    // Tabs are indexed from 0 while days are numbered from 1.
    QString tab(int day) { return panel->pageControl()->tabText(day - 1); }

    TWaitListForm* openForm()
    {
        // Entering a waiting record goes through the panel's enterWaiting, so the panel's save
        // checks apply to it too; the last test below relies on that.
        form = std::make_unique<TWaitListForm>(
            *dmod, 12, [this](const xbase::RecordView& w) { return panel->enterWaiting(w); });
        form->show();
        // The form is made active and pending events are run, so mouse clicks and Alt keys reach
        // it.
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        return form.get();
    }
    void clickRow(int row)
    {
        QTableWidget* grid = form->grid();
        // A click on column 2, which holds the call name, selects the whole row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 2)).center());
    }

    // A button's Alt+letter clicks it a moment later: wait until done says it happened.
    void pressAlt(Qt::Key key, const std::function<bool()>& done)
    {
        // The key goes to the widget that has focus, as a user's Alt+letter would.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        // qWaitFor keeps processing events until done returns true or its default timeout passes.
        EXPECT_TRUE(QTest::qWaitFor(done)) << "Alt+" << QKeySequence(key).toString().toStdString();
    }

    // Record numbers of the Abbott and Baker entries.
    quint32 first = 0, second = 0;
    std::unique_ptr<TWaitListForm> form;
};

} // namespace

TEST_F(WaitingListTest, DayAtItsLimitSendsTheNextSaveToTheWaitingListWithAllItsFields)
{
    openFullTrial();
    ScriptedDialogs dialogs;
    typeEntry(dialogs);

    // No: the form stays as it was, nothing written anywhere.
    dialogs.expectMessage(question(1, 4, 4), "No");
    // "No" refuses the save: the panel stays in Insert with the typed values, so the same entry
    // can be saved again.
    EXPECT_FALSE(panel->SaveBtnClick());
    EXPECT_EQ(state(), State::Insert);
    EXPECT_EQ(field("call_name").trimmed(), "Zippy");
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 2u);
    EXPECT_TRUE(waitlist::read(waitList(), 2).isEmpty());
    // This buffer is what the waiting-list record must reproduce.
    const QByteArray asSaved = dmod->TzDbf1.buffer();

    // Yes: the entry waits, every field kept; the entries and the day tabs are as before.
    dialogs.expectMessage(question(1, 4, 4), "Yes");
    // "Yes" still returns false, because no entry was written.
    EXPECT_FALSE(panel->SaveBtnClick());
    EXPECT_EQ(state(), State::Browse);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 2u);
    // Day 1 stays at 4 and day 2 at 0: a waiting entry counts on no day.
    EXPECT_EQ(tab(1), "Sat/   4");
    EXPECT_EQ(tab(2), "Sun/   0");
    const QList<waitlist::Waiting> waiting = waitlist::read(waitList(), 2);
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(waiting[0].callName, "Zippy");
    EXPECT_EQ(waiting[0].received, QDate::currentDate());
    // The counts read as 2 runs on day 1 (Standard and Jumpers) and 2 on day 2 (Snooker twice),
    // the rest zero.
    EXPECT_EQ(waiting[0].runs, (runlimits::DayRuns{2, 2, 0, 0}));
    EXPECT_EQ(waiting[0].note, "");
    xbase::Table& list = waitList();
    ASSERT_TRUE(list.go(waiting[0].recNo));
    expectSameFields(list, asSaved, dmod->TzDbf1.fields());
    EXPECT_TRUE(list.toBool("feo"));
    EXPECT_TRUE(list.toBool("volunteer"));
    EXPECT_EQ(list.trimmed("notes"), "Wants a late ring");
    EXPECT_EQ(list.trimmed("handler"), "Sam Quinn");
}

TEST_F(WaitingListTest, NoQuestionWhileTheLimitIsBlankOrTheDayHasRoom)
{
    struct Case
    {
        const char* name;
        std::optional<QString> limit;
    };
    // A limit of "0" is treated like a blank one. A limit of "6" has room: 4 + 2 = 6 fits exactly,
    // which the expected tab below shows.
    const Case cases[] = {{"no fee schedule", std::nullopt}, {"blank", QString()}, {"zero", QStringLiteral("0")},
                          {"room left", QStringLiteral("6")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFullTrial(c.limit);
        {
            ScriptedDialogs dialogs;   // any other question fails the case
            typeEntry(dialogs);
            EXPECT_TRUE(panel->SaveBtnClick());
        }
        EXPECT_EQ(dmod->TzDbf1.recordCount(), 3u);
        EXPECT_EQ(tab(1), "Sat/   6");
        EXPECT_TRUE(waitlist::read(waitList(), 2).isEmpty());
        // The next case starts afresh.
        panel.reset();
        dmod = std::make_unique<TDmod>(*folders);
        for (const QString& f : {QStringLiteral("userdata/shwdates2.dbf"), entriesPath,
                                 path("catdata/cat00012/feesched.dbf"), path("catdata/cat00012/waitlist.dbf")})
            QFile::remove(f);
    }
}

TEST_F(WaitingListTest, EnterAfterAWithdrawalBringsTheEntryInWithTheSameValues)
{
    openFullTrial();
    QByteArray asSaved;
    {
        ScriptedDialogs dialogs;
        typeEntry(dialogs);
        dialogs.expectMessage(question(1, 4, 4), "No");
        panel->SaveBtnClick();
        asSaved = dmod->TzDbf1.buffer();
        dialogs.expectMessage(question(1, 4, 4), "Yes");
        panel->SaveBtnClick();
    }
    TWaitListForm* f = openForm();
    ASSERT_EQ(f->grid()->rowCount(), 1);
    EXPECT_EQ(f->grid()->item(0, 2)->text(), "Zippy");
    // Columns 4 and 5 hold the entry's run counts for day 1 and day 2.
    EXPECT_EQ(f->grid()->item(0, 4)->text(), "2");   // day 1
    EXPECT_EQ(f->grid()->item(0, 5)->text(), "2");   // day 2
    EXPECT_EQ(f->roomLabel()->text(), "Day 1: 4 of 4 runs    Day 2: 0 of 4 runs");
    // A picture of the form is saved only when this environment variable names a folder.
    if (const QByteArray shots = qgetenv("VELMORA_SHOTS"); !shots.isEmpty())
        f->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("waiting-list.png"));

    // Still full: said so, nothing moves.
    {
        ScriptedDialogs dialogs;
        // Day 1 is still at 4 of 4 and the entry adds 2 runs, so Enter refuses and the row stays.
        dialogs.expectMessage("Day 1 is full: 4 of 4 runs. This entry stays on the waiting list.");
        clickRow(0);
        QTest::mouseClick(f->enterButton(), Qt::LeftButton);
    }
    EXPECT_EQ(f->grid()->rowCount(), 1);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 2u);

    // A dog withdrawn (its entry deleted) makes room: Enter brings the waiting one in.
    dmod->TzDbf1.go(first);
    // Deleting Abbott frees 2 runs, leaving day 1 at 2 of 4, and the waiting entry's 2 runs then
    // fit exactly.
    panel->DeleteBtnClick();
    // The form only reflects the deletion after Reload.
    f->Reload();
    EXPECT_EQ(f->roomLabel()->text(), "Day 1: 2 of 4 runs    Day 2: 0 of 4 runs");
    {
        ScriptedDialogs dialogs;
        clickRow(0);
        QTest::mouseClick(f->enterButton(), Qt::LeftButton);
    }
    EXPECT_EQ(f->grid()->rowCount(), 0);
    // With the list empty, Enter and Remove are disabled.
    EXPECT_FALSE(f->enterButton()->isEnabled());
    EXPECT_FALSE(f->removeButton()->isEnabled());
    EXPECT_EQ(f->roomLabel()->text(), "Day 1: 4 of 4 runs    Day 2: 2 of 4 runs");
    ASSERT_EQ(dmod->TzDbf1.recordCount(), 3u);
    EXPECT_EQ(state(), State::Browse);
    xbase::ScanCursor entered = dmod->TzDbf1.scan();
    // The deleted Abbott entry still counts in recordCount, so the entered one is record 3.
    ASSERT_TRUE(entered.go(3));
    expectSameFields(entered, asSaved, dmod->TzDbf1.fields());
    EXPECT_EQ(tab(1), "Sat/   4");
    EXPECT_EQ(tab(2), "Sun/   2");
    EXPECT_TRUE(waitlist::read(waitList(), 2).isEmpty());
}

TEST_F(WaitingListTest, AnEditThatAddsToAFullDayWaitsAndTheEntryKeepsTheRunsItHolds)
{
    openFullTrial();
    dmod->TzDbf1.go(second);   // Standard and Jumpers on day 1
    ScriptedDialogs dialogs;

    // Swapping Jumpers for Standard's second run adds nothing to day 1: no question.
    panel->EditBtnClick();
    // Unticking Jumpers and ticking Standard's second run keeps Baker at 2 runs on day 1.
    click(box(1, 7, 1));
    click(box(1, 1, 2));
    ASSERT_TRUE(panel->SaveBtnClick());
    EXPECT_TRUE(flag("d1_std_2"));
    EXPECT_FALSE(flag("d1_jump_1"));

    // Jumpers again on top: one more run on the full day.
    panel->EditBtnClick();
    // Jumpers on top of both Standard runs takes day 1 to 5, over the limit of 4.
    click(level(1, 7, '3'));
    dmod->TzDbf1.setText("notes", "Add Jumpers please");
    dialogs.expectMessage(question(1, 4, 4), "Yes");
    EXPECT_FALSE(panel->SaveBtnClick());
    EXPECT_EQ(state(), State::Browse);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 2u);
    xbase::ScanCursor stored = dmod->TzDbf1.scan();
    ASSERT_TRUE(stored.go(second));
    EXPECT_FALSE(stored.toBool("d1_jump_1")) << "the entry keeps what it had";
    EXPECT_TRUE(stored.toBool("d1_std_2"));
    // The note typed with the refused edit is not written to the entry either.
    EXPECT_EQ(stored.trimmed("notes"), "");
    QList<waitlist::Waiting> waiting = waitlist::read(waitList(), 2);
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(waiting[0].id, "00200-01");
    // The waiting record holds all of Baker's day-1 runs after the edit (Standard 1, Standard 2
    // and Jumpers), not only the one added.
    EXPECT_EQ(waiting[0].runs, (runlimits::DayRuns{3, 0, 0, 0}));
    EXPECT_EQ(waiting[0].note, waitlist::changeNote());

    // Armbands numbered meanwhile; room after a withdrawal: Enter changes the dog's entry,
    // no second entry of it, and the dog keeps its armband.
    {
        // The armband is written with the table's handlers switched off, so no panel check runs on
        // this post.
        TableHandlersOff off(dmod->TzDbf1);
        dmod->TzDbf1.go(second);
        dmod->TzDbf1.setText("armband", "205");
        ASSERT_TRUE(dmod->TzDbf1.post());
    }
    dmod->TzDbf1.go(first);
    panel->DeleteBtnClick();
    TWaitListForm* f = openForm();
    clickRow(0);
    QTest::mouseClick(f->enterButton(), Qt::LeftButton);
    EXPECT_EQ(f->grid()->rowCount(), 0);
    // Entering the change rewrites Baker's own record, so the count stays at 2.
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 2u);
    ASSERT_TRUE(stored.go(second));
    EXPECT_TRUE(stored.toBool("d1_jump_1"));
    EXPECT_EQ(stored.trimmed("d1_jump_lv"), "3");
    EXPECT_EQ(stored.trimmed("notes"), "Add Jumpers please");
    EXPECT_EQ(stored.trimmed("armband"), "205");
    // Abbott's 2 runs are gone and Baker now holds 3: 0 + 3 = 3.
    EXPECT_EQ(tab(1), "Sat/   3");
}

TEST_F(WaitingListTest, RemoveAsksAndEveryCommandIsReachedByKeys)
{
    openFullTrial();
    ScriptedDialogs dialogs;
    xbase::Table& list = waitList();
    for (const char* name : {"Early", "Later"}) {
        dmod->TzDbf1.append();
        dmod->TzDbf1.setText("call_name", name);
        dmod->TzDbf1.setText("mem_dog_id", name == QLatin1String("Early") ? "00301-01" : "00302-01");
        dmod->TzDbf1.setText("last", "Carter");
        dmod->TzDbf1.setText("reg_ht", "12");
        dmod->TzDbf1.setBool("d2_snok_1", true);
        dmod->TzDbf1.setText("d2_snok_lv", "1");
        // Early's earlier received time puts it in row 0, ahead of Later.
        waitlist::put(list, dmod->TzDbf1,
                      QDateTime(QDate(2026, 11, 2), name == QLatin1String("Early") ? QTime(8, 0) : QTime(9, 30)));
        // The appended record is cancelled, so the dogs exist only on the waiting list.
        dmod->TzDbf1.cancel();
    }
    TWaitListForm* f = openForm();
    // No Alt letter is shared by two controls, and every button can be reached from the keyboard.
    EXPECT_TRUE(acceleratorClashes(f).isEmpty()) << acceleratorClashes(f).join('\n').toStdString();
    EXPECT_TRUE(unreachableButtons(f).isEmpty()) << unreachableButtons(f).join('\n').toStdString();
    ASSERT_EQ(f->grid()->rowCount(), 2);
    EXPECT_EQ(f->grid()->item(0, 0)->text(), "11/02/2026 08:00:00");
    EXPECT_EQ(f->grid()->item(1, 2)->text(), "Later");

    // The second one chosen with the arrow key, then Alt+R; No keeps it.
    f->grid()->setFocus();
    QTest::keyClick(f->grid(), Qt::Key_Down);
    dialogs.expectMessage("Remove Later (00302-01, Carter) from the waiting list?", "No");
    // The wait ends once the scripted "No" has been used, since the Alt key clicks the button a
    // moment later.
    pressAlt(Qt::Key_R, [&] { return dialogs.allUsed(); });
    EXPECT_EQ(f->grid()->rowCount(), 2);
    dialogs.expectMessage("Remove Later (00302-01, Carter) from the waiting list?", "Yes");
    pressAlt(Qt::Key_R, [&] { return f->grid()->rowCount() == 1; });
    ASSERT_EQ(f->grid()->rowCount(), 1);
    EXPECT_EQ(f->grid()->item(0, 2)->text(), "Early");
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 2u) << "removing enters nothing";

    // Alt+E enters the one left (day 2 has room); Alt+C closes.
    pressAlt(Qt::Key_E, [&] { return f->grid()->rowCount() == 0; });
    EXPECT_EQ(f->grid()->rowCount(), 0);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 3u);
    EXPECT_EQ(dmod->TzDbf1.trimmed("call_name"), "Early");
    pressAlt(Qt::Key_C, [&] { return !f->isVisible(); });
    EXPECT_FALSE(f->isVisible());
}

TEST_F(WaitingListTest, EnterRefusedByTheSaveChecksKeepsTheEntryWaiting)
{
    openFullTrial();
    ScriptedDialogs dialogs;
    dmod->TzDbf1.append();
    // No height is set, so the panel's save checks refuse it with the no-regular-height message.
    dmod->TzDbf1.setText("call_name", "Nohite");
    dmod->TzDbf1.setBool("d2_snok_1", true);
    dmod->TzDbf1.setText("d2_snok_lv", "1");
    waitlist::put(waitList(), dmod->TzDbf1, QDateTime::currentDateTime());
    dmod->TzDbf1.cancel();

    TWaitListForm* f = openForm();
    dialogs.expectMessage(entry::text::noRegularHeight());
    clickRow(0);
    QTest::mouseClick(f->enterButton(), Qt::LeftButton);
    EXPECT_EQ(f->grid()->rowCount(), 1);
    EXPECT_EQ(dmod->TzDbf1.recordCount(), 2u);
    EXPECT_EQ(state(), State::Browse) << "the form is back as it was";

    // Nothing chosen: said so.
    f->grid()->clearSelection();
    EXPECT_FALSE(f->enterButton()->isEnabled());
    dialogs.expectMessage(TWaitListForm::chooseFirstText());
    EXPECT_FALSE(f->EnterClick());
}
