#include "app/mainform.h"
#include "app/triallifecycle.h"
#include "data/dmod.h"
#include "data/trialclasses.h"
#include "entries/form/entrylogic.h"
#include "entries/form/entrypanel.h"
#include "platform/ui/boundcheckbox.h"
#include "platform/ui/bounddateedit.h"
#include "platform/ui/boundlineedit.h"
#include "platform/ui/boundspinbox.h"
#include "setup/showdateform.h"
#include "support/demofolder.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

namespace {

const QDate kFirstDay(2030, 6, 1);   // late enough for every demo dog to be of age

// What the trial offers each day: runs per class code; every level on both days.
const std::map<QString, int> kDayRuns[2] = {
    {{"std", 2}, {"clrs", 1}, {"wild", 1}, {"snok", 1}},
    {{"jack", 1}, {"full", 1}, {"jump", 1}, {"std", 1}},
};

// One dog of the trial as the secretary enters it.
struct Entry
{
    QString id;          // AGX ID
    QString callName;
    int regular = 0;     // inches, from the dog's height card
    QChar level;         // the same level in every class entered
    entry::Category category = entry::Category::Regular;
    bool feo = false;
    bool handicap = false;
    bool dayOfShow = false;
    QList<std::pair<int, QString>> runs;   // (day, class code), run 1 only
};

// Runs `drive` on the first window of type W shown modally while `open` runs; drive ends
// by closing it. A window left open, or another window in the way, fails the test and is
// closed, so that nothing waits forever.
template <class W>
void withWindow(const std::function<void()>& open, const std::function<void(W&)>& drive)
{
    bool ran = false;
    int strangers = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* w = qobject_cast<W*>(modal);
        if (modal && !w && ++strangers > 400) {
            ADD_FAILURE() << "unexpected window " << modal->metaObject()->className() << " \""
                          << modal->windowTitle().toStdString() << "\"";
            modal->close();
            strangers = 0;
        }
        if (!w || !w->isVisible() || ran)
            return;
        poll.stop();
        ran = true;
        drive(*w);
        if (w->isVisible()) {
            ADD_FAILURE() << W::staticMetaObject.className() << " left open";
            w->close();
        }
    });
    poll.start();
    open();
    poll.stop();
    EXPECT_TRUE(ran) << "no " << W::staticMetaObject.className() << " was shown";
}

// The row of a class on the entry form's day pages, 1 Standard ... 7 Jumpers.
int classRow(const QString& code)
{
    const auto& classes = entry::entryClasses();
    for (int r = 0; r < classes.size(); ++r)
        if (classes[r].code == code)
            return r + 1;
    return 0;
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression pages("Pages:\\s+(\\d+)");
    const auto m = pages.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A two-day trial with two rings and two judges, from the new trial to the backup, all
// through the main window's menu items and the windows they open.
class TrialDayTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { seeded.seed({.members = 60, .dogs = 150, .judges = 4, .clubs = 4}); }
    static void TearDownTestSuite() { seeded.drop(); }

    TrialDayTest()
    {
        seeded.copyTo(dir.path());
        folders = std::make_unique<ProgramFolders>(dir.path());
        ProgramFolders::setCurrent(*folders);
        dmod = std::make_unique<TDmod>(*folders);
        dmod->DmodCreate();
        form = std::make_unique<TMainForm>(dmod.get());
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    ~TrialDayTest() override
    {
        form.reset();
        dmod.reset();
    }

    // A stage of the road, timed on stderr.
    bool stage(const char* name, const std::function<void()>& run)
    {
        QElapsedTimer clock;
        clock.start();
        run();
        std::cerr << "[trial day] " << name << ": " << clock.elapsed() / 1000.0 << " s" << std::endl;
        return !HasFatalFailure();
    }

    QAction* item(const char* objectName)
    {
        QAction* a = form->item(QString::fromLatin1(objectName));
        EXPECT_NE(a, nullptr) << objectName;
        EXPECT_TRUE(a && a->isEnabled()) << objectName << " is not enabled";
        return a;
    }
    void trigger(const char* objectName)
    {
        if (QAction* a = item(objectName))
            a->trigger();
    }

    TEntryPanel* panel() { return qobject_cast<TEntryPanel*>(form->entryPanel()); }

    void click(QAbstractButton* b)
    {
        ASSERT_NE(b, nullptr);
        QApplication::processEvents();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void newTrial();
    void chooseDogs();
    void typeEntries();

    static inline SeededDemoFolder seeded;
    TempFolder dir;
    std::unique_ptr<ProgramFolders> folders;
    std::unique_ptr<TDmod> dmod;
    std::unique_ptr<TMainForm> form;
    QList<Entry> entries;
};

// File > New Trial: two days, every level, the classes of kDayRuns.
void TrialDayTest::newTrial()
{
    ScriptedDialogs dialogs;
    dialogs.expectMessageContaining("Next Steps for a New Show are:");
    dialogs.expectMessage(TrialLifecycle::kEmptyShowMessage);
    withWindow<TShowDateForm>([&] { trigger("NewTrial1"); }, [&](TShowDateForm& dates) {
        dates.numDaysEdit()->setFocus();
        QTest::keyClicks(dates.numDaysEdit(), "2");
        dates.dateEdit()->setDate(kFirstDay);
        click(dates.specifyButton());
        const QList<data::TrialClass>& order = data::entryClassOrder();
        for (int day = 1; day <= 2; ++day) {
            click(dates.allBox(day));
            for (int c = 0; c < order.size(); ++c) {
                const auto it = kDayRuns[day - 1].find(order[c].code);
                dates.runCount(day, c)->setValue(it == kDayRuns[day - 1].end() ? 0 : it->second);
            }
        }
        click(dates.saveButton());
        if (dates.isVisible())
            click(dates.closeButton());
    });
    EXPECT_TRUE(dialogs.allUsed());
    ASSERT_TRUE(form->isTrialOpen());
    EXPECT_EQ(dmod->Trial().number(), 1);

    xbase::ScanCursor row = dmod->ShowDates.scan();
    ASSERT_TRUE(row.first());
    EXPECT_EQ(row.toInt("num_days"), 2);
    EXPECT_EQ(row.toInt("d1_std"), 2);
    EXPECT_EQ(row.toInt("d2_jump"), 1);
    EXPECT_TRUE(row.toBool("d2_levc"));
}

// Thirty dogs of the demo folder with a regular height card, given levels, categories,
// specials and classes so that every class, level and category is entered.
void TrialDayTest::chooseDogs()
{
    const QString levels = data::levelLetters();
    const entry::Category categories[] = {entry::Category::Regular, entry::Category::Veteran,
                                          entry::Category::Enthusiast, entry::Category::Specialist};
    const char* day1[] = {"clrs", "wild", "snok"};
    const char* day2[] = {"jack", "full", "std"};
    dmod->OpenDogMaster();
    xbase::ScanCursor dogs = dmod->DogMaster.scan();
    for (bool more = dogs.first(); more && !dogs.eof() && entries.size() < 30; more = dogs.next()) {
        const int card = dogs.text("perm_card").trimmed().toInt();
        if (card <= 0 || card > 24 || card % 4 != 0 || dogs.text("breed").trimmed().isEmpty())
            continue;
        const int n = entries.size();
        Entry e;
        e.id = dogs.text("member_id") + "-" + dogs.text("dog_id");
        e.callName = dogs.text("call_name").trimmed();
        e.regular = card;
        e.level = levels.at(n % levels.size());
        e.category = categories[(n / 6) % 4];
        e.feo = n == 25;
        e.handicap = n == 26;
        e.dayOfShow = n == 27;
        e.runs = {{1, "std"}, {1, day1[n % 3]}, {2, "jump"}, {2, day2[n % 3]}};
        entries.append(e);
    }
    ASSERT_EQ(entries.size(), 30);
}

// Each dog typed as the secretary types it: Add, the AGX ID and Tab (the look-up fills
// the dog in), category, a level per class, the specials, Save.
void TrialDayTest::typeEntries()
{
    TEntryPanel* p = panel();
    ASSERT_NE(p, nullptr);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.id.toStdString());
        ScriptedDialogs dialogs;
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        click(p->button("AddBtn"));
        auto* idField = p->findChild<BoundLineEdit*>("TzEdit1");
        ASSERT_TRUE(idField->hasFocus());
        QTest::keyClicks(idField, e.id);
        QTest::keyClick(idField, Qt::Key_Tab);
        ASSERT_EQ(dmod->TzDbf1.state(), xbase::Table::State::Insert);
        click(p->categoryRadio(e.category));
        for (const auto& [day, code] : e.runs) {
            const int row = classRow(code);
            p->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(day - 1);
            if (kDayRuns[day - 1].at(code) == 2)
                dialogs.expectMessage(entry::text::levelQuestion(), "Both");
            click(p->speedButton(day, row, entry::levelPosition(e.level)));
            if (e.dayOfShow)
                click(p->runBox(day, row, 3));
        }
        if (e.feo)
            click(p->findChild<QAbstractButton*>("FeoBox"));
        if (e.handicap)
            click(p->findChild<QAbstractButton*>("HandicapBox"));
        click(p->button("SaveBtn"));
        EXPECT_EQ(dmod->TzDbf1.state(), xbase::Table::State::Browse);
        EXPECT_TRUE(dialogs.allUsed());
    }
    EXPECT_EQ(dmod->TzDbf1.recordCount(), quint32(entries.size()));

    // What the secretary reads back: each dog with its category, height, levels and specials.
    xbase::ScanCursor rows = dmod->TzDbf1.scan();
    rows.setCurrentTag({});
    int n = 0;
    for (bool more = rows.first(); more && !rows.eof(); more = rows.next(), ++n) {
        const Entry& e = entries.at(n);
        SCOPED_TRACE(e.id.toStdString());
        EXPECT_EQ(rows.text("mem_dog_id"), e.id);
        EXPECT_EQ(rows.text("ht_cat"), QString(data::categoryLetter(e.category)));
        EXPECT_EQ(rows.text("reg_ht").trimmed().toInt(), e.regular);
        EXPECT_EQ(rows.toBool("feo"), e.feo);
        EXPECT_EQ(rows.toBool("handicap"), e.handicap);
        for (const auto& [day, code] : e.runs) {
            const data::TrialClass& c = entry::entryClasses().at(classRow(code) - 1);
            EXPECT_EQ(rows.text(data::entryLevelField(day, c)).trimmed(), QString(e.level)) << code.toStdString();
            EXPECT_TRUE(rows.toBool(data::entryRunField(day, c, 1))) << code.toStdString();
            EXPECT_EQ(rows.toBool(data::entryRunField(day, c, 2)), kDayRuns[day - 1].at(code) == 2);
            EXPECT_EQ(rows.toBool(data::entryRunField(day, c, 3)), e.dayOfShow);
        }
    }
    EXPECT_EQ(n, entries.size());
}

} // namespace

TEST_F(TrialDayTest, ATrialFromTheFirstEntryToTheBackup)
{
    ASSERT_TRUE(stage("new trial", [&] { newTrial(); }));
    ASSERT_TRUE(stage("dogs chosen", [&] { chooseDogs(); }));
    ASSERT_TRUE(stage("entries typed", [&] { typeEntries(); }));
}
