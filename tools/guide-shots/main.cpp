// velmora-guide-shots FOLDER OUTDIR: the screens of the user's guide, taken of the real
// program over a demo program folder (scripts/guide-screenshots.sh makes the folder and
// runs this under xvfb-run).
//
//   velmora-guide-shots --viewer HELPDIR OUTDIR PAGE...   pictures of guide pages in the help viewer
//
// Each screen is a main-menu command triggered as the secretary would choose it; the window
// it opens is grabbed once it has been shown for a moment, saved as OUTDIR/<name>.png
// (scaled down to the guide's width) and closed again. Message boxes on the way are answered
// with their default button, file choices with the demo trial, print dialogs with Cancel,
// so nothing is printed and nothing waits for a hand.

#include "app/mainform.h"
#include "app/startup.h"
#include "data/dmod.h"
#include "platform/system/programfolders.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/table.h"
#include "tools/helpviewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Answers every dialog without a hand: the demo trial for a show file, defaults otherwise.
class UnattendedDialogs : public QtDialogs
{
public:
    explicit UnattendedDialogs(QString trialPath) : m_trialPath(std::move(trialPath)) {}
    QString csvPath;

    QString showMessage(const MessageRequest& request) override
    {
        const QString answer = request.buttons.isEmpty() ? QStringLiteral("OK") : request.buttons.value(request.defaultButton);
        err() << "  message: " << QString(request.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(100)
              << " -> " << answer << Qt::endl;
        return answer;
    }
    std::optional<QString> showInput(const InputRequest& request) override { return request.defaultText; }
    std::optional<QString> showOpenFile(const FileRequest& request) override
    {
        if (request.filter.contains(QStringLiteral("Show Databases")))
            return m_trialPath;
        if (request.filter.contains(QStringLiteral("CSV")) && !csvPath.isEmpty())
            return csvPath;
        return std::nullopt;
    }
    std::optional<QString> showSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> showFolder(const FolderRequest&) override { return std::nullopt; }
    bool showPrint(QPrinter&, const PrintRequest&) override { return false; }
    bool showPrinterSetup(QPrinter&) override { return false; }

private:
    QString m_trialPath;
};

QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            shown.insert(w);
    return shown;
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

class Shooter
{
public:
    Shooter(TMainForm& form, QString outDir) : m_form(form), m_out(std::move(outDir)) {}

    void save(QWidget* w, const QString& name)
    {
        QImage image = w->grab().toImage();
        if (image.width() > kWidth)
            image = image.scaledToWidth(kWidth, Qt::SmoothTransformation);
        const QString path = QDir(m_out).filePath(name + QStringLiteral(".png"));
        image.save(path, "PNG", 0);
        err() << name << ": " << image.width() << "x" << image.height() << Qt::endl;
    }

    // Runs the menu command at path and grabs the window it opens.
    void command(const QString& name, const QStringList& path, const std::function<void(QWidget*)>& prepare = {})
    {
        err() << "command " << path.join(QStringLiteral(" > ")) << Qt::endl;
        const QSet<QWidget*> before = shownWindows();
        bool done = false;
        QTimer::singleShot(900, &m_form, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                for (QWidget* shown : shownWindows())
                    if (!before.contains(shown))
                        w = shown;
            if (!w) {
                err() << name << ": no window opened" << Qt::endl;
            } else {
                if (prepare) {
                    prepare(w);
                    settle(400);
                }
                save(w, name);
                w->close();
            }
            done = true;
        });
        QAction* item = m_form.itemByPath(path);
        if (!item || !item->isEnabled()) {
            err() << name << ": no enabled menu item" << Qt::endl;
            settle(1000);
            return;
        }
        item->trigger();
        QElapsedTimer t;
        t.start();
        while (!done && t.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        settle(200);
    }

    // Runs the menu command at path, for what it does to the main window.
    void run(const QStringList& path)
    {
        err() << "run " << path.join(QStringLiteral(" > ")) << Qt::endl;
        if (QAction* item = m_form.itemByPath(path))
            item->trigger();
        settle(500);
    }

    void mainWindow(const QString& name)
    {
        settle(400);
        save(&m_form, name);
    }

private:
    // The help viewer opens 640 wide: pictures up to 580 fit beside its scroll bar.
    static constexpr int kWidth = 580;
    TMainForm& m_form;
    QString m_out;
};

QString firstTrial(const ProgramFolders& folders)
{
    const QStringList shows = QDir(folders.shows()).entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name);
    return shows.isEmpty() ? QString() : QDir(folders.shows()).filePath(shows.first());
}

// Clicks the button of w with this object name or caption, when there is one.
void click(QWidget* w, const QString& nameOrCaption)
{
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->objectName() == nameOrCaption || b->text().remove(QLatin1Char('&')) == nameOrCaption) {
            b->click();
            return;
        }
    err() << "  no button " << nameOrCaption << Qt::endl;
}

// A small export of an online entry service: dogs of AGX's file not yet entered, one
// unknown ID and one level the day does not offer, so that the import window shows each outcome.
QString writeEntriesCsv(TDmod& dmod, const QString& folder)
{
    QStringList lines{QStringLiteral("AGX ID,Call Name,Regular Height,D1 Standard Level,D1 Standard Runs,D1 Jumpers Level,D1 Jumpers Runs")};
    dmod.OpenDogMaster();
    xbase::ScanCursor dogs = dmod.DogMaster.scan();
    int rows = 0;
    for (bool ok = dogs.last(); ok && rows < 6; ok = dogs.prior(), ++rows) {
        const QString id = dogs.text(QStringLiteral("member_id")).trimmed() + QLatin1Char('-')
                         + dogs.text(QStringLiteral("dog_id")).trimmed();
        const QString level = QString::number(1 + rows % 5);
        lines << QStringLiteral("%1,%2,%4,%3,1,%3,1 2").arg(id, dogs.text(QStringLiteral("call_name")).trimmed(), level,
                                                           QString::number(4 * (2 + rows % 4)));
    }
    lines << QStringLiteral("99999-01,Rusty,12,2,1,2,1");
    lines << QStringLiteral("00001-01,Pepper,16,7,1,,");
    const QString path = QDir(folder).filePath(QStringLiteral("online-entries.csv"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    return path;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--viewer")) {
        // The guide as the secretary reads it, for a look before it ships; the viewer keeps
        // its position in a settings file of a folder of its own.
        QTemporaryDir settings;
        ProgramFolders::setCurrent(ProgramFolders(settings.path()));
        QDir().mkpath(args[3]);
        for (const QString& page : args.mid(4)) {
            THelpForm form(QDir(args[2]).filePath(page));
            form.show();
            settle(300);
            form.grab().save(QDir(args[3]).filePath(QStringLiteral("viewer-") + page.section(QLatin1Char('.'), 0, 0)
                                                    + QStringLiteral(".png")));
        }
        return 0;
    }
    if (args.size() != 3) {
        err() << "usage: velmora-guide-shots FOLDER OUTDIR" << Qt::endl;
        return 2;
    }
    ProgramFolders::setCurrent(ProgramFolders(args[1]));
    const QString trial = firstTrial(ProgramFolders::current());
    if (trial.isEmpty()) {
        err() << "velmora-guide-shots: no trial in " << args[1] << "/shows" << Qt::endl;
        return 1;
    }
    UnattendedDialogs dialogs(trial);
    Dialogs::setCurrent(&dialogs);
    QDir().mkpath(args[2]);

    const std::unique_ptr<TDmod> dmod = createDataModule(ProgramFolders::current());
    TMainForm form(dmod.get());
    form.show();
    Shooter shots(form, args[2]);
    shots.mainWindow(QStringLiteral("shot-main-no-trial"));

    shots.command(QStringLiteral("shot-defaults"), {QStringLiteral("Tools"), QStringLiteral("Defaults && Options")});
    shots.run({QStringLiteral("&File"), QStringLiteral("&Open Existing Trial")});
    shots.mainWindow(QStringLiteral("shot-entry-form"));
    shots.command(QStringLiteral("shot-show-dates"), {QStringLiteral("Databases"), QStringLiteral("Show Dates and Classes")});
    dialogs.csvPath = writeEntriesCsv(*dmod, args[1]);
    shots.command(QStringLiteral("shot-csv-import"), {QStringLiteral("&File"), QStringLiteral("Import Entries from CSV...")},
                  [](QWidget* w) { click(w, QStringLiteral("OpenBtn")); });
    shots.command(QStringLiteral("shot-armbands"), {QStringLiteral("Tasks"), QStringLiteral("Assign Armband #'s and Gate Keys")});
    shots.command(QStringLiteral("shot-level-groupings"), {QStringLiteral("Tasks"), QStringLiteral("Define Level Groupings")});
    shots.command(QStringLiteral("shot-running-order"), {QStringLiteral("Tasks"), QStringLiteral("Define Running Order")});
    shots.command(QStringLiteral("shot-judge-assignments"), {QStringLiteral("Tasks"), QStringLiteral("Judge Assignments")});
    shots.command(QStringLiteral("shot-course-times"), {QStringLiteral("Databases"), QStringLiteral("SCT (Standard Course Times)")});
    shots.command(QStringLiteral("shot-gate-sheets"), {QStringLiteral("Reports"), QStringLiteral("Gate Steward Sheets (Preview/Print)"), QStringLiteral("Big Font")});
    // The results window with the first class of the day loaded.
    shots.command(QStringLiteral("shot-results"), {QStringLiteral("Tasks"), QStringLiteral("Show Results Data Entry")},
                  [](QWidget* w) {
                      if (auto* box = w->findChild<QComboBox*>(QStringLiteral("ClassBox")))
                          box->setCurrentIndex(0);
                      settle(200);
                      click(w, QStringLiteral("LoadButton"));
                  });
    // High in trial calculated from this computer's results.
    shots.command(QStringLiteral("shot-hit"), {QStringLiteral("Tasks"), QStringLiteral("H.I.T. Determination")},
                  [](QWidget* w) {
                      click(w, QStringLiteral("Option2"));
                      click(w, QStringLiteral("StartButton"));
                      settle(1500);
                  });
    shots.command(QStringLiteral("shot-class-counts"), {QStringLiteral("Reports"), QStringLiteral("Class Counts per Day")},
                  [](QWidget* w) {
                      click(w, QStringLiteral("GetCountsButton"));
                      settle(1000);
                  });
    shots.command(QStringLiteral("shot-submit-disk"), {QStringLiteral("Tasks"), QStringLiteral("Submit Show Results to AGX"), QStringLiteral("Via Floppy Disk")});
    shots.command(QStringLiteral("shot-hit-disk"), {QStringLiteral("Tasks"), QStringLiteral("Transfer Data Between PC's"), QStringLiteral("Files for HIT Merging")});

    Dialogs::setCurrent(nullptr);
    return 0;
}
