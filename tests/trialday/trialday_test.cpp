/*
 * Drives the main window through a two-day trial, from File > New Trial to a backup restored and
 * merged in a second program folder, using menu items and the windows they open. TrialDayTest
 * seeds a demo folder once per suite and copies it for each test, then builds the data module and
 * main form over the copy. A single TEST_F runs the stages in a fixed order, each relying on state
 * left by the one before: the typed and imported entries, the judges' codes, the backup archive,
 * the HIT disk folder and the high-in-trial row count. withWindow drives each modal window from a
 * polling timer, ScriptedDialogs answers the message, file and print dialogs, and toPdf prints to
 * a PDF and reads its text back so that documents can be checked for every dog. The backup is
 * taken before the results are typed, so the second program folder starts with no results and gets
 * its high-in-trial figures only through the merge.
 */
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
#include "entries/addarmform.h"
#include "entries/importcsvform.h"
#include "platform/printing/richtextviewer.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/tablemodel.h"
#include "platform/printing/reportpreview.h"
#include "print/classlistwidget.h"
#include "print/exhibcatform.h"
#include "print/exhibindexform.h"
#include "print/labelforms.h"
#include "print/masterlistform.h"
#include "print/slipforms.h"
#include "print/gatesheetform.h"
#include "print/scribelabelforms.h"
#include "print/scribesheetforms.h"
#include "print/secretaryreportforms.h"
#include "print/ribbonform.h"
#include "print/tablecatform.h"
#include "print/textlistform.h"
#include "results/resultsform.h"
#include "results/resultsgrid.h"
#include "results/agxreportform.h"
#include "results/countform.h"
#include "results/hitform.h"
#include "results/hitreports.h"
#include "results/toagxform.h"
#include "setup/assignjudgeform.h"
#include "setup/getsctform.h"
#include "transfer/hitdiskform.h"
#include "transfer/mergeform.h"
#include "setup/levgroupform.h"
#include "setup/runorderform.h"
#include "setup/runorderbox.h"
#include "setup/sctform.h"
#include "setup/showdateform.h"
#include "support/pdffiles.h"
#include "support/demofolder.h"
#include "support/scripteddialogs.h"
#include "support/tempfolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QPrinter>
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
    // Compared case-insensitively against the text of printed documents.
    QString callName;
    int regular = 0;     // inches, from the dog's height card
    QChar level;         // the same level in every class entered
    // Imported dogs are set to Regular whatever they were given here.
    entry::Category category = entry::Category::Regular;
    // Each special is set on exactly one chosen dog, the 26th, 27th and 28th.
    bool feo = false;
    bool handicap = false;
    bool dayOfShow = false;
    // Only run 1 is listed; a class with two runs that day gets run 2 through the level question.
    QList<std::pair<int, QString>> runs;   // (day, class code), run 1 only
};

// Runs `drive` on the first window of type W shown modally while `open` runs; drive ends
// by closing it. A window left open, or another window in the way, fails the test and is
// closed, so that nothing waits forever.
template <class W>
void withWindow(const std::function<void()>& open, const std::function<void(W&)>& drive)
{
    // Makes drive run only once, even if the same window stays up for later ticks.
    bool ran = false;
    // A QPointer so that a window destroyed between ticks reads as null instead of dangling.
    QPointer<QWidget> stranger;
    int strangerTicks = 0;
    // The timer fires from inside the modal window's own event loop, which is what lets drive act
    // while open() is still blocked.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* w = qobject_cast<W*>(modal);
        // Only a visible window of type W is driven; any other modal window goes to the stranger
        // count below.
        if (w && !ran && w->isVisible()) {
            ran = true;
            // Drive runs inside the timer's slot, so a window it opens in turn needs its own
            // withWindow.
            drive(*w);
            if (w->isVisible()) {
                ADD_FAILURE() << W::staticMetaObject.className() << " left open";
                w->close();
            }
            return;
        }
        // Another window that stays up (nobody drives it) is closed after a while.
        if (!modal || w) {
            stranger = nullptr;
            return;
        }
        // A different window restarts the count, so only one that stays up is closed.
        if (modal != stranger) {
            stranger = modal;
            strangerTicks = 0;
        } else if (++strangerTicks > 1500) {
            ADD_FAILURE() << "unexpected window " << modal->metaObject()->className() << " \""
                          << modal->windowTitle().toStdString() << "\"";
            modal->close();
        }
    });
    poll.start();
    // Returns once the modal window it opened has been closed.
    open();
    poll.stop();
    // A W that never appeared is a failure even when open() returned normally.
    EXPECT_TRUE(ran) << "no " << W::staticMetaObject.className() << " was shown";
}

// The row of a class on the entry form's day pages, 1 Standard ... 7 Jumpers.
int classRow(const QString& code)
{
    // Rows are 1-based: the first class in entryClasses gives 1, and an unknown code gives 0.
    const auto& classes = entry::entryClasses();
    for (int r = 0; r < classes.size(); ++r)
        if (classes[r].code == code)
            return r + 1;
    return 0;
}

int pdfPages(const QString& pdf)
{
    // Runs the external pdfinfo tool, waiting up to 60000 ms.
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression pages("Pages:\\s+(\\d+)");
    const auto m = pages.match(info);
    // 0 when the tool is missing or prints no Pages line, which toPdf reports as a failure.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// A two-day trial with two rings and two judges, from the new trial to the backup, all
// through the main window's menu items and the windows they open.
class TrialDayTest : public ::testing::Test
{
protected:
    // Seeded once for the whole suite; each test works on its own copy.
    static void SetUpTestSuite() { seeded.seed({.members = 60, .dogs = 150, .judges = 4, .clubs = 4}); }
    static void TearDownTestSuite() { seeded.drop(); }

    // The order matters: folders are made current before the data module is built over them, and
    // the form is built last over the data module's pointer.
    TrialDayTest()
    {
        // Copying the seeded folder keeps each test's changes out of the shared seed.
        seeded.copyTo(dir.path());
        folders = std::make_unique<ProgramFolders>(dir.path());
        ProgramFolders::setCurrent(*folders);
        dmod = std::make_unique<TDmod>(*folders);
        dmod->DmodCreate();
        form = std::make_unique<TMainForm>(dmod.get());
        form->show();
        // The form is made the active window so that triggered menu items and typed keys reach it.
        QApplication::setActiveWindow(form.get());
    }

    ~TrialDayTest() override
    {
        // The form is released before the data module it was built over, and both before the temp
        // folder goes.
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
        // Only fatal failures stop the road; non-fatal ones are reported and the next stage still
        // runs.
        return !HasFatalFailure();
    }

    // Looks a menu item up by object name; both checks are non-fatal, so the result may still be
    // null.
    QAction* item(const char* objectName)
    {
        QAction* a = form->item(QString::fromLatin1(objectName));
        EXPECT_NE(a, nullptr) << objectName;
        EXPECT_TRUE(a && a->isEnabled()) << objectName << " is not enabled";
        return a;
    }
    void trigger(const char* objectName)
    {
        // Triggers only when the item exists.
        if (QAction* a = item(objectName))
            a->trigger();
    }
    void trigger(QAction* a)
    {
        // Reported, but the item is still triggered.
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        a->trigger();
    }

    // Null when the form's entry panel is not a TEntryPanel.
    TEntryPanel* panel() { return qobject_cast<TEntryPanel*>(form->entryPanel()); }

    void click(QAbstractButton* b)
    {
        // A failed assert returns from click only; the caller carries on.
        ASSERT_NE(b, nullptr);
        // Events queued by the previous step are delivered before the click.
        QApplication::processEvents();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void newTrial();
    void chooseDogs();
    void typeEntries();
    void importEntries();
    void assignArmbands();
    void defineLevelGroupings();
    void defineRunningOrder();
    void assignJudges();
    void typeCourseTimes();
    void printDayDocuments(int day);
    void typeResults();
    void printTrialDocuments();
    void backUp();
    void countsAndOfficialReport();
    void highInTrial();
    void filesForAgx();
    void hitDisk();
    void restoreAndMergeOnASecondComputer();

    // The number of runs entered on a day, both rounds counted.
    int runsOfDay(int day) const
    {
        // Counts the runs of a class as kDayRuns gives them: a dog in std and clrs on day 1 gives
        // 2 + 1 = 3.
        int runs = 0;
        for (const Entry& e : entries)
            for (const auto& [d, code] : e.runs)
                if (d == day)
                    runs += kDayRuns[d - 1].at(code);
        return runs;
    }
    // Opens, counts and closes the results of trial 00001 on any data module, so both program
    // folders can be counted.
    int resultRows(TDmod& data)
    {
        data.OpenResults("00001");
        const int rows = int(data.Results.recordCount());
        data.Results.close();
        return rows;
    }

    // Runs `print` with the printer writing pdfs/<name>.pdf; returns its text after checking
    // it has pages.
    QString toPdf(const QString& name, const std::function<void()>& print)
    {
        // The pdfs folder is created before the printer writes into it.
        QDir().mkpath(dir.file("pdfs"));
        const QString path = dir.file("pdfs/" + name + ".pdf");
        {
            // The printer is scoped so the file is finished and closed before pdfinfo reads it.
            PdfPrinter printer(path);
            print();
        }
        const int pages = pdfPages(path);
        EXPECT_GT(pages, 0) << name.toStdString();
        std::cerr << "[trial day]   " << name.toStdString() << ": " << pages << " pages" << std::endl;
        // When the samples environment variable names a folder, a copy of each PDF is kept there.
        if (const QString samples = qEnvironmentVariable("VELMORA_PRINTING_SAMPLES"); !samples.isEmpty())
            QFile::copy(path, samples + "/trialday-" + name + ".pdf");
        return pdfText(path);
    }

    // Every dog entered (call names) is in the text.
    void expectEveryDog(const QString& text, const QString& document)
    {
        // Only call names are looked for, case-insensitively, in the extracted text.
        for (const Entry& e : entries)
            EXPECT_TRUE(text.contains(e.callName, Qt::CaseInsensitive))
                << e.callName.toStdString() << " missing from " << document.toStdString();
    }

    // A window printing by class: the day's tab, every class ticked, then `print`; a report
    // preview it shows is printed and closed.
    template <class W>
    QString classDocument(const QStringList& path, int day, const QString& name, const std::function<void(W&)>& print,
                          bool preview)
    {
        // The day's tab is index day - 1; select all ticks every class before printing.
        return toPdf(name, [&] {
            withWindow<W>([&] { trigger(form->requiredItem(path)); }, [&](W& w) {
                w.classes()->tabs()->setCurrentIndex(day - 1);
                click(w.classes()->selectAllButton());
                // A window that shows a report preview is driven in a nested withWindow that
                // prints and closes the preview.
                if (preview)
                    withWindow<ReportPreview>([&] { print(w); }, [](ReportPreview& p) {
                        p.print();
                        p.close();
                    });
                else
                    print(w);
                // Closing the window lets the outer withWindow see it gone and return.
                w.reject();
            });
        });
    }

    // Shared by every test of the suite; seeded in SetUpTestSuite and dropped in
    // TearDownTestSuite.
    static inline SeededDemoFolder seeded;
    TempFolder dir;
    std::unique_ptr<ProgramFolders> folders;
    std::unique_ptr<TDmod> dmod;
    std::unique_ptr<TMainForm> form;
    // 30 typed dogs, then 33 after the import adds the held-back three.
    QList<Entry> entries;    // typed
    QList<Entry> imported;   // from the CSV file
    // Filled on day 1 only; the same two judges are chosen by index on day 2.
    QStringList judges;      // the two judges' codes
    QString backupArchive;   // taken before the results
    // Kept across stages: hitDisk writes it, and the second program folder merges from it.
    TempFolder hitDiskFolder;
    // Compared with the second program folder's count after the merge.
    int hitRows = 0;         // of the high-in-trial calculation
};

// File > New Trial: two days, every level, the classes of kDayRuns.
void TrialDayTest::newTrial()
{
    // Two messages are expected while the window is saved; allUsed checks both came.
    ScriptedDialogs dialogs;
    dialogs.expectMessageContaining("Next Steps for a New Show are:");
    dialogs.expectMessage(TrialLifecycle::kEmptyShowMessage);
    withWindow<TShowDateForm>([&] { trigger("NewTrial1"); }, [&](TShowDateForm& dates) {
        // The day count is typed as a user types it, with focus in the field.
        dates.numDaysEdit()->setFocus();
        QTest::keyClicks(dates.numDaysEdit(), "2");
        dates.dateEdit()->setDate(kFirstDay);
        // Opens the per-day class settings the loop below fills in.
        click(dates.specifyButton());
        const QList<data::TrialClass>& order = data::entryClassOrder();
        for (int day = 1; day <= 2; ++day) {
            // Ticks every level of the day.
            click(dates.allBox(day));
            for (int c = 0; c < order.size(); ++c) {
                const auto it = kDayRuns[day - 1].find(order[c].code);
                // Classes missing from kDayRuns get 0 runs: day 1 std gets 2, and day 2 std gets
                // 1.
                dates.runCount(day, c)->setValue(it == kDayRuns[day - 1].end() ? 0 : it->second);
            }
        }
        click(dates.saveButton());
        // Closed by hand only if saving did not close it.
        if (dates.isVisible())
            click(dates.closeButton());
    });
    EXPECT_TRUE(dialogs.allUsed());
    ASSERT_TRUE(form->isTrialOpen());
    // The seeded folder has no trial, so the new one is number 1.
    EXPECT_EQ(dmod->Trial().number(), 1);

    // Samples fields of both days from the trial's ShowDates row.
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
    // Levels are dealt in turn, so every level gets dogs.
    const QString levels = data::levelLetters();
    const entry::Category categories[] = {entry::Category::Regular, entry::Category::Veteran,
                                          entry::Category::Enthusiast, entry::Category::Specialist};
    const char* day1[] = {"clrs", "wild", "snok"};
    const char* day2[] = {"jack", "full", "std"};
    dmod->OpenDogMaster();
    xbase::ScanCursor dogs = dmod->DogMaster.scan();
    // Stops at 33 dogs: 30 to type and 3 to import.
    for (bool more = dogs.first(); more && !dogs.eof() && entries.size() < 33; more = dogs.next()) {
        const int card = dogs.text("perm_card").trimmed().toInt();
        // Only dogs with a height card of 4 to 24 that is a multiple of 4, and with a breed, are
        // taken.
        if (card <= 0 || card > 24 || card % 4 != 0 || dogs.text("breed").trimmed().isEmpty())
            continue;
        const int n = entries.size();
        Entry e;
        e.id = dogs.text("member_id") + "-" + dogs.text("dog_id");
        e.callName = dogs.text("call_name").trimmed();
        e.regular = card;
        // The level cycles with n, so dog 7 gets the level at index 7 modulo the number of levels.
        e.level = levels.at(n % levels.size());
        // The category changes every 6 dogs and cycles through four, so dog 7 gets (7 / 6) % 4 =
        // 1, Veteran.
        e.category = categories[(n / 6) % 4];
        e.feo = n == 25;
        e.handicap = n == 26;
        e.dayOfShow = n == 27;
        // Every dog runs std on day 1 and jump on day 2; the other class cycles every 6 dogs, so
        // dog 7 gets wild and full.
        e.runs = {{1, "std"}, {1, day1[(n / 6) % 3]}, {2, "jump"}, {2, day2[(n / 6) % 3]}};
        entries.append(e);
    }
    ASSERT_EQ(entries.size(), 33);
    // The last three are held back for the CSV import; the first 30 are typed.
    imported = entries.mid(30);
    entries = entries.mid(0, 30);
}

// Each dog typed as the secretary types it: Add, the AGX ID and Tab (the look-up fills
// the dog in), category, a level per class, the specials, Save.
void TrialDayTest::typeEntries()
{
    TEntryPanel* p = panel();
    ASSERT_NE(p, nullptr);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.id.toStdString());
        // A fresh set of dialogs per dog, so allUsed checks each dog's own level questions.
        ScriptedDialogs dialogs;
        QApplication::setActiveWindow(form.get());
        // The form must be active, or the typed keys go elsewhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        click(p->button("AddBtn"));
        auto* idField = p->findChild<BoundLineEdit*>("TzEdit1");
        // Add must leave focus in the ID field, where the keys below go.
        ASSERT_TRUE(idField->hasFocus());
        QTest::keyClicks(idField, e.id);
        // Tab leaves the field and runs the look-up, which starts the new row.
        QTest::keyClick(idField, Qt::Key_Tab);
        ASSERT_EQ(dmod->TzDbf1.state(), xbase::Table::State::Insert);
        click(p->categoryRadio(e.category));
        for (const auto& [day, code] : e.runs) {
            const int row = classRow(code);
            p->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(day - 1);
            // A class with two runs that day asks which runs the level is for; Both ticks run 2 as
            // well.
            if (kDayRuns[day - 1].at(code) == 2)
                dialogs.expectMessage(entry::text::levelQuestion(), "Both");
            // levelPosition picks the speed button of the dog's level in the class's row.
            click(p->speedButton(day, row, entry::levelPosition(e.level)));
            if (e.dayOfShow)
                click(p->runBox(day, row, 3));
        }
        if (e.feo)
            click(p->findChild<QAbstractButton*>("FeoBox"));
        if (e.handicap)
            click(p->findChild<QAbstractButton*>("HandicapBox"));
        click(p->button("SaveBtn"));
        // Save must post the row and return the table to Browse.
        EXPECT_EQ(dmod->TzDbf1.state(), xbase::Table::State::Browse);
        EXPECT_TRUE(dialogs.allUsed());
    }
    EXPECT_EQ(dmod->TzDbf1.recordCount(), quint32(entries.size()));

    // What the secretary reads back: each dog with its category, height, levels and specials.
    xbase::ScanCursor rows = dmod->TzDbf1.scan();
    // With no tag, rows come in record order, the typing order the checks below index by.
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
            // Level and run fields are named from the day and the class.
            EXPECT_EQ(rows.text(data::entryLevelField(day, c)).trimmed(), QString(e.level)) << code.toStdString();
            EXPECT_TRUE(rows.toBool(data::entryRunField(day, c, 1))) << code.toStdString();
            // Run 2 is set only where the class has two runs that day, by the Both answer.
            EXPECT_EQ(rows.toBool(data::entryRunField(day, c, 2)), kDayRuns[day - 1].at(code) == 2);
            EXPECT_EQ(rows.toBool(data::entryRunField(day, c, 3)), e.dayOfShow);
        }
    }
    EXPECT_EQ(n, entries.size());
}

// File > Import Entries from CSV: three more dogs from a club's spreadsheet.
void TrialDayTest::importEntries()
{
    // Columns for the three classes the imported dogs enter.
    QStringList lines{"AGX ID,Call Name,Height Category,Regular Height,D1 Standard Level,D1 Standard Runs,"
                      "D1 Snooker Level,D1 Snooker Runs,D2 Jumpers Level,D2 Jumpers Runs"};
    for (Entry& e : imported) {
        // Imported dogs are reset to Regular with std, snok and jump, matching the columns written
        // below.
        e.category = entry::Category::Regular;
        e.runs = {{1, "std"}, {1, "snok"}, {2, "jump"}};
        // The first arg fills %1 and %2, the next %3 and the last both %4: std gets "both" runs,
        // snooker 1 and jumpers 1.
        lines << QStringLiteral("%1,%2,R,%3,%4,both,%4,1,%4,1").arg(e.id, e.callName).arg(e.regular).arg(e.level);
    }
    const QString csv = dir.file("entries.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // CRLF line endings, with one after the last line too.
    f.write(lines.join("\r\n").toUtf8() + "\r\n");
    f.close();

    ScriptedDialogs dialogs;
    // The open-file dialog is answered with the CSV path.
    dialogs.expectOpenFile(csv);
    withWindow<TImportCsvForm>([&] { trigger("ImportEntriesFromCSV1"); }, [&](TImportCsvForm& w) {
        click(w.findChild<QPushButton*>("OpenBtn"));
        // Importing shows a report window, closed unread.
        withWindow<RichTextViewer>([&] { click(w.findChild<QPushButton*>("ImportBtn")); },
                                   [](RichTextViewer& report) { report.close(); });
        click(w.findChild<QPushButton*>("CloseBtn"));
    });
    EXPECT_TRUE(dialogs.allUsed());
    // From here on every check covers all 33 dogs.
    entries += imported;
    EXPECT_EQ(dmod->TzDbf1.recordCount(), quint32(entries.size()));
}

// Tasks > Assign Armband #'s and Gate Keys: Auto Assign both.
void TrialDayTest::assignArmbands()
{
    ScriptedDialogs dialogs;
    // The question of which numbers to assign is answered Both.
    dialogs.expectMessage("Which Numbers do you want assigned?", "Both");
    withWindow<TAddArmForm>([&] { trigger(form->requiredItem({"Tasks", "Assign Armband #'s and Gate Keys"})); },
                            [&](TAddArmForm& w) {
                                // Auto assign fills armband and gate key for every row before Done
                                // closes.
                                click(w.findChild<QPushButton*>("AutoAssignButton"));
                                click(w.findChild<QPushButton*>("DoneButton"));
                            });
    EXPECT_TRUE(dialogs.allUsed());
    // A set, so its size equals the dog count only when no armband repeats.
    QSet<QString> armbands;
    xbase::ScanCursor rows = dmod->TzDbf1.scan();
    for (bool more = rows.first(); more && !rows.eof(); more = rows.next()) {
        EXPECT_FALSE(rows.trimmed("armband").isEmpty()) << rows.text("mem_dog_id").toStdString();
        EXPECT_FALSE(rows.trimmed("gatekey").isEmpty()) << rows.text("mem_dog_id").toStdString();
        armbands.insert(rows.trimmed("armband"));
    }
    EXPECT_EQ(armbands.size(), entries.size()) << "every armband once";
}

// Tasks > Define Level Groupings: 12, 3 and 45C for every class and run of both days.
void TrialDayTest::defineLevelGroupings()
{
    ScriptedDialogs dialogs;
    withWindow<TLevGroupForm>([&] { trigger(form->requiredItem({"Tasks", "Define Level Groupings"})); },
                              [&](TLevGroupForm& w) {
                                  // Each day's tab reloads the grid with that day's rows.
                                  for (int day = 0; day < 2; ++day) {
                                      w.dayTabs()->setCurrentIndex(day);
                                      DataGrid* grid = w.grid();
                                      for (int row = 0; row < grid->model()->rowCount(); ++row) {
                                          const QStringList groups{"12", "3", "45C"};
                                          // Group columns start at 3: groups 12, 3 and 45C go to
                                          // columns 3, 4 and 5.
                                          for (int g = 0; g < groups.size(); ++g) {
                                              ASSERT_TRUE(grid->moveToCell(row, 3 + g));
                                              // The row is put in edit before setData; each row is
                                              // saved on its own.
                                              ASSERT_TRUE(grid->tableModel()->beginEdit(row));
                                              ASSERT_TRUE(grid->model()->setData(grid->model()->index(row, 3 + g),
                                                                                 groups[g]));
                                          }
                                          click(w.saveButton());
                                      }
                                  }
                                  // Closed through the form's own handler.
                                  w.CloseButtonClick();
                              });
    EXPECT_TRUE(dialogs.allUsed());
    // Read back from the trial's table after the form is gone.
    dmod->OpenLevGroup("00001");
    xbase::ScanCursor rows = dmod->LevGroup.scan();
    int n = 0;
    for (bool more = rows.first(); more && !rows.eof(); more = rows.next(), ++n)
        EXPECT_EQ(rows.trimmed("group_a") + "/" + rows.trimmed("group_b") + "/" + rows.trimmed("group_c"), "12/3/45C");
    // 9 is 2 + 1 + 1 + 1 runs on day 1 and 1 + 1 + 1 + 1 on day 2, from kDayRuns.
    EXPECT_EQ(n, 9) << "five runs on day 1, four on day 2";
}

// Tasks > Define Running Order: half of each day's classes to ring 2, the rest to ring 1.
void TrialDayTest::defineRunningOrder()
{
    ScriptedDialogs dialogs;
    withWindow<TRunOrderForm>([&] { trigger(form->requiredItem({"Tasks", "Define Running Order"})); },
                              [&](TRunOrderForm& w) {
                                  using setup::BoxId;
                                  using setup::BoxKind;
                                  for (int day = 0; day < 2; ++day) {
                                      w.dayTabs()->setCurrentIndex(day);
                                      // Half of the still-unassigned classes, rounded down.
                                      const int half = w.classBox(0)->count() / 2;
                                      for (int i = 0; i < half; ++i)
                                          w.BoxDragDrop({BoxKind::Classes, 0}, 0, {BoxKind::Classes, 2}, -1);
                                      // Moves whatever is left, so box 0 must end empty.
                                      w.MoveAllButtonClick();
                                      EXPECT_EQ(w.classBox(0)->count(), 0);
                                      click(w.saveButton());
                                  }
                                  w.CloseButtonClick();
                              });
    EXPECT_TRUE(dialogs.allUsed());
    dmod->OpenRunOrder("00001");
    QSet<QString> rings;
    xbase::ScanCursor rows = dmod->RunOrder.scan();
    for (bool more = rows.first(); more && !rows.eof(); more = rows.next())
        rings.insert(rows.trimmed("day_num") + "/" + rows.trimmed("ring"));
    // Both rings must be used on both days.
    EXPECT_EQ(rings, (QSet<QString>{"1/1", "1/2", "2/1", "2/2"}));
    dmod->RunOrder.close();
}

// Tasks > Judge Assignments: two judges a day, the first half of the classes to one.
void TrialDayTest::assignJudges()
{
    ScriptedDialogs dialogs;
    withWindow<TAssignJudgeForm>(
        [&] { trigger(form->requiredItem({"Tasks", "Judge Assignments"})); }, [&](TAssignJudgeForm& w) {
            for (int day = 0; day < 2; ++day) {
                w.dayTabs()->setCurrentIndex(day);
                for (int j = 0; j < 2; ++j) {
                    // Each judge is added through the selector, the j-th entry chosen.
                    w.AddJudgeClick();
                    ASSERT_TRUE(w.selectorShown());
                    w.selector()->setCurrentIndex(j);
                    // Day 1's choices are recorded; day 2 picks the same entries by index.
                    if (day == 0)
                        judges << w.selector()->currentText();
                    w.SelectorChange();
                    w.OkayClick();
                    w.AddChangeClassesClick();
                    QListWidget* list = w.checkList();
                    const int half = list->count() / 2;
                    // The first judge gets items 0 to half - 1, the second the rest: with 5
                    // classes, 0 to 1 and 2 to 4.
                    for (int i = j == 0 ? 0 : half; i < (j == 0 ? half : list->count()); ++i)
                        list->item(i)->setCheckState(Qt::Checked);
                    w.SaveClick();
                }
            }
            w.CloseClick();
        });
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(judges.size(), 2);
    dmod->OpenShwJudges("00001");
    QSet<QString> assigned;
    xbase::ScanCursor rows = dmod->ShwJudges.scan();
    for (bool more = rows.first(); more && !rows.eof(); more = rows.next())
        assigned.insert(rows.trimmed("day_num") + "/" + rows.trimmed("judge"));
    // Each judge appears on each day.
    EXPECT_EQ(assigned, (QSet<QString>{"1/" + judges[0], "1/" + judges[1], "2/" + judges[0], "2/" + judges[1]}));
    dmod->ShwJudges.close();
}

// Databases > SCT: yards and the two times for every class, run and level that has them.
void TrialDayTest::typeCourseTimes()
{
    // Skips missing, hidden and read-only boxes, so one list of field names serves every page.
    const auto type = [](BoundLineEdit* box, const QString& text) {
        if (!box || !box->isVisibleTo(box->window()) || box->isReadOnly())
            return;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    ScriptedDialogs dialogs;
    withWindow<TSCTForm>([&] { trigger(form->requiredItem({"Databases", "SCT (Standard Course Times)"})); },
                         [&](TSCTForm& w) {
                             for (int day = 0; day < 2; ++day) {
                                 w.dayTabs()->setCurrentIndex(day);
                                 for (const QString& page : w.visiblePages()) {
                                     // Tab text is matched with its & mnemonic markers removed.
                                     for (int i = 0; i < w.pages()->count(); ++i)
                                         if (w.pages()->tabText(i).remove('&') == page)
                                             w.pages()->setCurrentIndex(i);
                                     ASSERT_EQ(w.page(), page);
                                     QTabBar* runs = w.runTabs(page);
                                     // A page without run tabs is still filled once; the same
                                     // holds for level tabs.
                                     for (int r = 0; r < (runs ? runs->count() : 1); ++r) {
                                         if (runs)
                                             runs->setCurrentIndex(r);
                                         QTabBar* levels = w.levelTabs(page);
                                         for (int l = 0; l < (levels ? levels->count() : 1); ++l) {
                                             if (levels)
                                                 levels->setCurrentIndex(l);
                                             type(w.box(page, "yards"), "150");
                                             for (const char* time : {"time8", "time16", "time8_2", "time16_2",
                                                                      "time8_3", "time16_3"}) {
                                                 type(w.box(page, time), "60");
                                                 // The exit handler is called directly, since typing
                                                 // alone does not leave the box.
                                                 w.TimeBoxExit(time);
                                             }
                                             // Saved only when the form has something unsaved.
                                             if (w.saveButton()->isEnabled())
                                                 click(w.saveButton());
                                         }
                                     }
                                 }
                             }
                             w.CloseButtonClick();
                         });
    EXPECT_TRUE(dialogs.allUsed());
    dmod->OpenSCTInfo("00001");
    int timed = 0;
    xbase::ScanCursor rows = dmod->SCTInfo.scan();
    for (bool more = rows.first(); more && !rows.eof(); more = rows.next())
        timed += rows.trimmed("time8") == "60";
    // At least one row per run needs a standard time of 60.
    EXPECT_GE(timed, 9) << "a time for every class and run at least";
    dmod->SCTInfo.close();
}

// What the secretary prints for one day: catalogues, gate sheets and scribe sheets.
void TrialDayTest::printDayDocuments(int day)
{
    const QString d = QString::number(day);
    ScriptedDialogs dialogs;
    // The print dialog is accepted and the closing message answered; both are queued before each
    // document.
    dialogs.expectPrint(true).expectMessage("All Data sent to Printer");
    expectEveryDog(classDocument<print::TTableCatForm>({"Reports", "Catalogs ", "Table Catalog "}, day,
                                                       "table-catalog-day" + d,
                                                       [](auto& w) { w.PrintClick(); }, false),
                   "table catalogue");
    dialogs.expectPrint(true).expectMessage("All Data sent to Printer");
    expectEveryDog(classDocument<print::TExhibCatForm>({"Reports", "Catalogs ", "Exhibitor Catalog"}, day,
                                                       "exhibitor-catalog-day" + d,
                                                       [](auto& w) { w.PrintClick(); }, false),
                   "exhibitor catalogue");
    // Both font sizes print; the first word lowercased names the file, so "Big Font" gives
    // gate-sheets-big-day1.
    for (const char* size : {"Big Font", "Small Font"}) {
        dialogs.expectPrint(true);
        expectEveryDog(classDocument<print::TGateSheetForm1>(
                           {"Reports", "Gate Steward Sheets (Preview/Print)", size}, day,
                           QStringLiteral("gate-sheets-%1-day%2").arg(QString(size).section(' ', 0, 0).toLower(), d),
                           [](auto& w) { w.PrintButton1Click(); }, true),
                       "gate sheets");
    }
    dialogs.expectPrint(true);
    expectEveryDog(classDocument<print::TScribeSheetForm1>({"Reports", "Print Scribe Sheets", "By Level Groupings"},
                                                           day, "scribe-sheets-day" + d,
                                                           [](auto& w) { w.PreviewPrintClick(); }, true),
                   "scribe sheets");
    dialogs.expectPrint(true).expectMessage("All Done!");
    expectEveryDog(classDocument<print::TScribeLabelsForm1>({"Labels", "Scribe Sheet Labels", "By Level Groupings"},
                                                            day, "scribe-labels-day" + d,
                                                            [&](auto& w) {
                                                                // template is needed, since w is a generic lambda's
                                                                // parameter of dependent type.
                                                                click(w.template findChild<QPushButton*>("PrintButton"));
                                                                EXPECT_TRUE(w.panel()->isVisible());
                                                                // Printing opens a panel whose go button does the
                                                                // printing.
                                                                click(w.panel()->goButton());
                                                            },
                                                            false),
                   "scribe labels");
    EXPECT_TRUE(dialogs.allUsed());
}

// Tasks > Show Results Data Entry: every class group of both days loaded, a time, faults
// and Q or NQ typed for every dog, placings calculated and the group's results printed.
void TrialDayTest::typeResults()
{
    // The grid column where each row's typing starts.
    constexpr int kTime = 5;
    ScriptedDialogs dialogs;
    int groups = 0;
    withWindow<results::TResultsForm>(
        [&] { trigger(form->requiredItem({"Tasks", "Show Results Data Entry"})); }, [&](results::TResultsForm& w) {
            QApplication::setActiveWindow(&w);
            for (int day = 0; day < 2; ++day) {
                w.dayTabs()->setCurrentIndex(day);
                // groups counts the class groups of both days, the lower bound for first places.
                for (int g = 0; g < w.classBox()->count(); ++g, ++groups) {
                    SCOPED_TRACE(w.classBox()->itemText(g).toStdString());
                    // The window is made active again for each group, so the keys below reach the
                    // grid.
                    w.activateWindow();
                    QApplication::setActiveWindow(&w);
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                    w.classBox()->setCurrentIndex(g);
                    // Loading a class group fills the grid with its dogs.
                    click(w.loadButton());
                    ASSERT_TRUE(w.classLoaded());
                    QApplication::processEvents();
                    results::ResultsGrid* grid = w.grid();
                    const int rows = grid->model()->rowCount();
                    EXPECT_GT(rows, 0);
                    QStringList qualified;
                    const QString name = w.classBox()->itemText(g);
                    // Point classes get a points score instead of faults.
                    const bool points = name.contains("Jackpot") || name.contains("Snooker") || name.contains("FullHouse");
                    for (int row = 0; row < rows; ++row) {
                        const QModelIndex time = grid->model()->index(row, kTime);
                        grid->scrollTo(time);
                        // Clicking the time cell makes it current, which the assert checks before
                        // typing.
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(time).center());
                        ASSERT_EQ(grid->currentIndex(), time);
                        grid->setFocus();
                        // Every fifth row is NQ: rows 4, 9, 14 and so on.
                        const bool q = row % 5 != 4;
                        if (q)
                            qualified << grid->model()->index(row, 0).data().toString();
                        // Point classes score 40 + row % 20; the others 0 faults for Q and 10 for
                        // NQ.
                        const QString score = points ? QString::number(40 + row % 20) : q ? "0" : "10";
                        // Time, score and Q or NQ in turn: row 4 types 34, then its score, then n.
                        const QString typed[] = {QString::number(30 + row), score, q ? "q" : "n"};
                        for (const QString& text : typed) {
                            // The first character starts editing on the grid; the rest goes to the
                            // editor that now has focus, and Return commits.
                            QTest::keyClicks(grid, text.left(1));
                            if (text.size() > 1)
                                QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                        }
                    }
                    // Placings are calculated before the results are printed.
                    click(w.findChild<QPushButton*>("PlacingsButton"));
                    dialogs.expectPrint(true).expectMessage("All Data sent to Printer");
                    const QString printed =
                        toPdf(QStringLiteral("results-day%1-group%2").arg(day + 1).arg(g + 1),
                              [&] { w.action("PrintAllLevels1")->trigger(); });
                    for (int row = 0; row < rows; ++row) {
                        const QString dog = grid->model()->index(row, 0).data().toString();
                        EXPECT_TRUE(printed.contains(dog, Qt::CaseInsensitive)) << dog.toStdString();
                    }
                    // The first group's ribbons: a label for every qualifying run.
                    if (day == 0 && g == 0) {
                        dialogs.expectPrint(true).expectMessage("All Done!");
                        const QString ribbons = toPdf("ribbon-labels-day1-group1", [&] {
                            withWindow<print::TRibbonForm>([&] { w.action("RibbonLabelsAll")->trigger(); },
                                                           [&](print::TRibbonForm& r) {
                                                               click(r.beginButton());
                                                               // At least one label row per qualifying run.
                                                               EXPECT_GE(r.rows(), qualified.size());
                                                               click(r.printButton());
                                                               click(r.cancelButton());
                                                           });
                        });
                        EXPECT_FALSE(qualified.isEmpty());
                        for (const QString& dog : qualified)
                            EXPECT_TRUE(ribbons.contains(dog, Qt::CaseInsensitive))
                                << dog.toStdString() << " missing from the ribbon labels";
                    }
                }
            }
            w.CloseButtonClick();
        });
    EXPECT_TRUE(dialogs.allUsed());

    // Every run of every dog has its result, every qualifying run in a place or FEO.
    int runs = 0;
    // Expected result rows, counted as runsOfDay counts them.
    for (const Entry& e : entries)
        for (const auto& [day, code] : e.runs)
            runs += kDayRuns[day - 1].at(code);
    dmod->OpenResults("00001");
    int rows = 0;
    int firsts = 0;
    xbase::ScanCursor r = dmod->Results.scan();
    for (bool more = r.first(); more && !r.eof(); more = r.next(), ++rows) {
        SCOPED_TRACE((r.trimmed("call_name") + " " + r.trimmed("classname")).toStdString());
        EXPECT_FALSE(r.trimmed("q_nq").isEmpty());
        EXPECT_FALSE(r.trimmed("time").isEmpty());
        firsts += r.trimmed("place") == "1";
    }
    // One result row per run entered.
    EXPECT_EQ(rows, runs);
    // At least one first place per class group loaded.
    EXPECT_GE(firsts, groups) << "a first place in every group at least";
    dmod->Results.close();
}

// What is printed once for the whole trial: armband and address labels, the exhibitors'
// confirmation slips and the master list by armband.
void TrialDayTest::printTrialDocuments()
{
    ScriptedDialogs dialogs;
    dialogs.expectPrint(true).expectMessage("All Done!");
    const QString armbands = toPdf("armband-labels", [&] {
        // Begin fills the labels before print.
        withWindow<print::TArmbandLabForm>([&] { trigger("ArmbandLabels1"); }, [&](print::TArmbandLabForm& w) {
            click(w.beginButton());
            click(w.printButton());
            w.reject();
        });
    });
    expectEveryDog(armbands, "armband labels");
    dialogs.expectPrint(true).expectMessage("All Done!");
    toPdf("exhibitor-address-labels", [&] {
        withWindow<print::TMainLabelsForm>([&] { trigger("ExhibitorAddressLabels1"); },
                                           [&](print::TMainLabelsForm& w) {
                                               click(w.printButton());
                                               w.reject();
                                           });
    });
    dialogs.expectPrint(true).expectMessage("All Done!");
    expectEveryDog(toPdf("confirmation-slips",
                         [&] {
                             withWindow<print::TExhSlipsForm>(
                                 [&] { trigger(form->requiredItem({"Reports", "Print Exhibitor Confirmation Slips"})); },
                                 [&](print::TExhSlipsForm& w) {
                                     w.PrintClick();
                                     w.CancelClick();
                                 });
                         }),
                   "confirmation slips");
    dialogs.expectPrint(true).expectMessage("All Data sent to Printer");
    expectEveryDog(toPdf("master-list-by-armband",
                         [&] {
                             withWindow<print::TMasterListForm>(
                                 [&] { trigger(form->requiredItem({"Reports", "Master Lists and Counts (Owners-Dogs)"})); },
                                 [&](print::TMasterListForm& w) {
                                     w.PrintArmbandClick();
                                     w.reject();
                                 });
                         }),
                   "master list");
    dialogs.expectPrint(true).expectMessage("All Data sent to Printer");
    const QString index = toPdf("exhibitor-index", [&] {
        withWindow<print::TExhibIndexForm>([&] { trigger(form->requiredItem({"Reports", "Catalogs ", "Exhibitor Index"})); },
                                           [&](print::TExhibIndexForm& w) {
                                               w.PrintClick();
                                               if (w.isVisible())
                                                   w.CancelClick();
                                           });
    });
    // The index lists owners, so it is checked against each entry's last name rather than call
    // names.
    xbase::ScanCursor owners = dmod->TzDbf1.scan();
    for (bool more = owners.first(); more && !owners.eof(); more = owners.next())
        EXPECT_TRUE(index.contains(owners.trimmed("last"), Qt::CaseInsensitive))
            << owners.trimmed("last").toStdString() << " missing from the exhibitor index";
    dialogs.expectPrint(true);
    expectEveryDog(toPdf("confirmations-not-sent",
                         [&] {
                             withWindow<print::TTextListForm>(
                                 [&] {
                                     trigger(form->requiredItem({"Reports", "List of Confirmations", "NOT Sent Via Email"}));
                                 },
                                 [&](print::TTextListForm& w) {
                                     // One confirmation per dog, since none was sent by email.
                                     EXPECT_EQ(w.count(), entries.size());
                                     w.command("Print1")->trigger();
                                     w.close();
                                 });
                         }),
                   "confirmations not sent");
    // A message before the report is answered, then the preview is printed.
    dialogs.expectMessage(print::kMeasureFirst).expectPrint(true);
    toPdf("need-measurements", [&] {
        withWindow<ReportPreview>([&] { trigger(form->requiredItem({"Reports", "Need Measurements (Official Report)"})); },
                                  [](ReportPreview& p) {
                                      p.print();
                                      p.close();
                                  });
    });
    EXPECT_TRUE(dialogs.allUsed());
}

// Tasks > Transfer Data Between PC's > Backup A Complete Show, to a folder on a stick.
void TrialDayTest::backUp()
{
    ScriptedDialogs dialogs;
    // The folder dialog is answered with the stick folder.
    dialogs.expectFolder(dir.file("stick"));
    dialogs.expectMessageContaining("Backup written: ");
    // Created first, as the scripted answer names a folder that must exist.
    QDir().mkpath(dir.file("stick"));
    trigger("BackupACompleteShow1");
    EXPECT_TRUE(dialogs.allUsed());
    const QStringList written = QDir(dir.file("stick")).entryList({"*.velmora-backup"});
    // Exactly one archive must be written.
    ASSERT_EQ(written.size(), 1);
    // Kept for the second program folder's restore.
    backupArchive = dir.file("stick/" + written.first());
}

// Reports > Class Counts per Day and Reports > Official AGX Report (counts), both printed.
void TrialDayTest::countsAndOfficialReport()
{
    ScriptedDialogs dialogs;
    withWindow<TCountForm1>([&] { trigger("ClassCountsPerDay1"); }, [&](TCountForm1& w) {
        w.GetCountsClick();
        // 30 typed dogs with 3 runs each and 3 imported with 3 each give 99 on day 1; 30 with 2
        // and 3 with 1 give 63 on day 2.
        EXPECT_EQ(w.runsBox(1)->text().trimmed().toInt(), runsOfDay(1));
        EXPECT_EQ(w.runsBox(2)->text().trimmed().toInt(), runsOfDay(2));
        dialogs.expectPrint(true).expectMessage("All Data sent to Printer");
        const QString text = toPdf("class-counts", [&] { w.PrintCountsClick(); });
        // The printed counts must name at least the Standard class.
        EXPECT_TRUE(text.contains("Standard")) << text.toStdString();
        w.CancelClick();
    });
    withWindow<TAGXReportForm>([&] { trigger("OfficialAGXReportCounts1"); }, [&](TAGXReportForm& w) {
        // Counts are gathered before the report is printed.
        w.GetCountsClick();
        dialogs.expectPrint(true).expectMessage("All Data sent to Printer");
        const QString text = toPdf("official-report", [&] { w.PrintReportClick(); });
        EXPECT_TRUE(text.contains("Jumpers")) << text.toStdString();
        w.CancelClick();
    });
    EXPECT_TRUE(dialogs.allUsed());
}

// Tasks > H.I.T. Determination: the calculation, then the high-in-standard award report.
void TrialDayTest::highInTrial()
{
    ScriptedDialogs dialogs;
    // A course time the calculation finds missing is asked in a window of its own.
    QTimer missingTimes;
    // Checks every 20 ms for a course time window the calculation might open.
    missingTimes.setInterval(20);
    QObject::connect(&missingTimes, &QTimer::timeout, [] {
        if (auto* ask = qobject_cast<TGetSCTForm*>(QApplication::activeModalWidget())) {
            QStringList shown;
            for (QLabel* l : ask->findChildren<QLabel*>())
                shown << l->text();
            // The labels name which course time was asked for.
            ADD_FAILURE() << "course time asked: " << shown.join(" | ").toStdString();
            // Rejected so the calculation can continue instead of waiting on it.
            ask->reject();
        }
    });
    missingTimes.start();
    withWindow<THITForm1>([&] { trigger("HITDetermination1"); }, [&](THITForm1& w) {
        // Option 2 then start runs the calculation without the merge used on the second computer.
        click(w.option(2));
        click(w.startButton());
        // Kept to compare with the second program folder after its merge.
        hitRows = int(dmod->HITinfo.recordCount());
        EXPECT_GT(hitRows, 0);
        dialogs.expectPrint(true);
        const QString text = toPdf("high-in-standard", [&] {
            // The award window opens a preview that is printed and closed before the window is.
            withWindow<THiStdForm>([&] { w.HighStandardClick(); }, [&](THiStdForm& awards) {
                withWindow<ReportPreview>([&] { click(awards.highButton()); }, [](ReportPreview& p) {
                    p.print();
                    p.close();
                });
                awards.reject();
            });
        });
        bool anyDog = false;
        // Only some dog, any one, needs to be in the award report.
        for (const Entry& e : entries)
            anyDog = anyDog || text.contains(e.callName, Qt::CaseInsensitive);
        EXPECT_TRUE(anyDog) << text.toStdString();
        w.reject();
    });
    EXPECT_TRUE(dialogs.allUsed());
}

// Tasks > Submit Show Results to AGX > Via Floppy Disk, into a folder.
void TrialDayTest::filesForAgx()
{
    const QString out = dir.file("to-agx");
    QDir().mkpath(out);
    ScriptedDialogs dialogs;
    dialogs.expectFolder(out);
    withWindow<TToAGXform>([&] { trigger("ViaFloppyDisk1"); }, [&](TToAGXform& w) {
        click(w.findChild<QPushButton*>("BrowseButton"));
        // The names box must be ticked before start.
        if (!w.namesOkay()->isChecked())
            click(w.namesOkay());
        // Queued only now, so it answers the message after start.
        dialogs.expectMessage("All Done!;Be sure to Label this Disk with your Club Name.");
        click(w.startButton());
        click(w.closeButton());
    });
    EXPECT_TRUE(dialogs.allUsed());
    const QStringList files = QDir(out).entryList(QDir::Files);
    // At least two files written to the folder.
    EXPECT_GE(files.size(), 2) << files.join(", ").toStdString();
}

// Tasks > Transfer Data Between PC's > Files for HIT Merging, into a folder.
void TrialDayTest::hitDisk()
{
    ScriptedDialogs dialogs;
    dialogs.expectFolder(hitDiskFolder.path());
    withWindow<THITtodiskForm>([&] { trigger("FilesForHITMerging1"); }, [&](THITtodiskForm& w) {
        click(w.findChild<QPushButton*>("BrowseButton"));
        dialogs.expectMessage("All Done!");
        click(w.goButton());
        w.reject();
    });
    EXPECT_TRUE(dialogs.allUsed());
    // The transfer file must be in the folder the merge reads from.
    EXPECT_TRUE(QFileInfo::exists(hitDiskFolder.file("transinfo.txt")));
}

// The second computer: the backup taken before the results restored into another program
// folder; its high-in-trial calculation with the HIT disk merged counts every dog the first
// computer counted.
void TrialDayTest::restoreAndMergeOnASecondComputer()
{
    TempFolder other;
    // A second copy of the seed stands for the other computer.
    seeded.copyTo(other.path());
    ProgramFolders otherFolders(other.path());
    // The second program's folders are made current while it runs.
    ProgramFolders::setCurrent(otherFolders);
    // The guard puts the first program's folders back on any return, early asserts included.
    const auto back = qScopeGuard([this] { ProgramFolders::setCurrent(*folders); });
    TDmod otherData(otherFolders);
    otherData.DmodCreate();
    TMainForm otherForm(&otherData);
    otherForm.show();
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(backupArchive);
        // The restore asks to confirm Show # 1 and is answered Restore.
        dialogs.expectMessageContaining("This backup holds Show # 1", "Restore");
        otherForm.item("RestoreAShowFromBackup1")->trigger();
        EXPECT_TRUE(dialogs.allUsed());
    }
    ASSERT_EQ(otherData.Trial().number(), 1);
    EXPECT_EQ(otherData.TzDbf1.recordCount(), quint32(entries.size()));
    // The backup was taken before results were typed, so none come with the restore.
    EXPECT_EQ(resultRows(otherData), 0) << "the backup was taken before the results";

    ScriptedDialogs dialogs;
    withWindow<THITForm1>([&] { otherForm.item("HITDetermination1")->trigger(); }, [&](THITForm1& w) {
        // Option 3 opens the merge window when started.
        click(w.option(3));
        withWindow<TMergeForm1>([&] { click(w.startButton()); }, [&](TMergeForm1& merge) {
            // The merge reads from the HIT disk folder written earlier.
            merge.drives()->setCurrentText(hitDiskFolder.path());
            click(merge.goButton());
            // The appended row count must equal the first program's result rows.
            dialogs.expectMessageContaining(QStringLiteral("Results: %1 rows appended").arg(resultRows(*dmod)));
            // Answering No ends the merge after one disk.
            dialogs.expectMessage(" Do you have any more disks to process?", "No");
            click(merge.yesButton());
        });
        // With the merge, the second program's high-in-trial rows match the first's.
        EXPECT_EQ(int(otherData.HITinfo.recordCount()), hitRows);
        w.reject();
    });
    EXPECT_TRUE(dialogs.allUsed());
}

} // namespace

// Stages run in order on one shared state; the backup comes before the results, which the restore
// stage relies on.
TEST_F(TrialDayTest, ATrialFromTheFirstEntryToTheBackup)
{
    // Each ASSERT ends the road at the first stage with a fatal failure.
    ASSERT_TRUE(stage("new trial", [&] { newTrial(); }));
    ASSERT_TRUE(stage("dogs chosen", [&] { chooseDogs(); }));
    ASSERT_TRUE(stage("entries typed", [&] { typeEntries(); }));
    ASSERT_TRUE(stage("entries imported", [&] { importEntries(); }));
    ASSERT_TRUE(stage("armbands", [&] { assignArmbands(); }));
    ASSERT_TRUE(stage("level groupings", [&] { defineLevelGroupings(); }));
    ASSERT_TRUE(stage("running order", [&] { defineRunningOrder(); }));
    ASSERT_TRUE(stage("judges", [&] { assignJudges(); }));
    ASSERT_TRUE(stage("course times", [&] { typeCourseTimes(); }));
    ASSERT_TRUE(stage("day 1 documents", [&] { printDayDocuments(1); }));
    ASSERT_TRUE(stage("day 2 documents", [&] { printDayDocuments(2); }));
    ASSERT_TRUE(stage("trial documents", [&] { printTrialDocuments(); }));
    ASSERT_TRUE(stage("backup", [&] { backUp(); }));
    // Results come after the backup so that the archive holds none.
    ASSERT_TRUE(stage("results", [&] { typeResults(); }));
    ASSERT_TRUE(stage("counts and official report", [&] { countsAndOfficialReport(); }));
    ASSERT_TRUE(stage("high in trial", [&] { highInTrial(); }));
    ASSERT_TRUE(stage("files for AGX", [&] { filesForAgx(); }));
    ASSERT_TRUE(stage("HIT disk", [&] { hitDisk(); }));
    // Needs the backup archive, the HIT disk folder and hitRows from earlier stages.
    ASSERT_TRUE(stage("restore and merge", [&] { restoreAndMergeOnASecondComputer(); }));
}
