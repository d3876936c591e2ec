/*
 * Shared helpers for the benches: flag lookup in the argument list, a headless Qt platform with
 * one noisy warning filtered out, prompts that abort the run and dialogs that answer by default, a
 * seeded work folder, PDF output and page counting, and process CPU time and peak memory.
 * DemoFolder's constructor makes ProgramFolders::setCurrent point at its folder before it writes
 * any table, so the folder must be built before code that reads the current folders.
 * AnsweringDialogs is Dialogs::current() only from its construction to its destruction.
 */
#include "benchsupport.h"

#include "data/demo/demodata.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace bench {

// Returns fallback when the flag is missing or is the last argument. A non-numeric value after the
// flag gives 0 from toInt, not fallback; for example "--runs x" gives 0.
int intArg(const QStringList& args, const QString& name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

// Gives the raw argument after the flag, or fallback when the flag is missing or has nothing after
// it.
QString stringArg(const QStringList& args, const QString& name, const QString& fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

void useOffscreenPlatform()
{
    // Sets the platform only when the environment names none, so the caller's own choice wins.
    // This has to run before the QApplication is made, because the platform is chosen then.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    // The offscreen platform notes every progress window it is asked to size.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    // Installing nullptr hands back the handler that was active before. It is kept in a static
    // because the capture-less lambda can only reach statics. Every message except the
    // propagateSizeHints notice is passed on unchanged.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.contains(QLatin1String("does not support propagateSizeHints")))
            previous(type, context, text);
    });
}

void fail(const char* bench, const QString& text)
{
    std::fprintf(stderr, "%s: unexpected message: %s\n", bench, qPrintable(text));
    // Exit code 2 sets an unexpected prompt or a failed check apart from exit code 1, which
    // trial_bench returns when a target is missed.
    std::exit(2);
}

void FailingPrompts::inform(const QString& text)
{
    fail(m_bench, text);
}

data::LookupPrompts::HeightAnswer FailingPrompts::askHeight(const QString& text)
{
    // No return value is needed, because fail is declared [[noreturn]].
    fail(m_bench, text);
}

data::LookupPrompts::CourseTimeAnswer FailingPrompts::askCourseTime(const QString& text)
{
    fail(m_bench, text);
}

// QTemporaryDir replaces the XXXXXX suffix with random characters, so each run gets a fresh folder
// under --folder, or under the current folder when that flag is absent.
DemoFolder::DemoFolder(const QStringList& args, const char* bench, AgxData agx)
    : m_dir(QDir(stringArg(args, QStringLiteral("--folder"), QDir::currentPath()))
                .filePath(QString::fromLatin1(bench) + QStringLiteral("-XXXXXX")))
{
    if (!m_dir.isValid())
        fail(bench, QStringLiteral("cannot make a work folder"));
    if (args.contains(QStringLiteral("--keep"))) {
        m_dir.setAutoRemove(false);
        std::printf("work folder: %s\n", qPrintable(m_dir.path()));
    }
    // The folder is made current before the startup folders and tables are written, so the writers
    // find it.
    m_folders = std::make_unique<ProgramFolders>(m_dir.path());
    ProgramFolders::setCurrent(*m_folders);
    m_folders->createStartupFolders();
    data::SeedReport report;
    data::writeProgramTables(*m_folders, report);
    if (agx == AgxData::Demo)
        data::writeDemoAgxData(*m_folders, {}, report);
}

data::DemoTrial DemoFolder::writeTrial(const QStringList& args) const
{
    return data::writeDemoTrial(*m_folders, {.entries = intArg(args, QStringLiteral("--entries"), 1500)});
}

AnsweringDialogs::AnsweringDialogs()
{
    Dialogs::setCurrent(this);
}

AnsweringDialogs::~AnsweringDialogs()
{
    Dialogs::setCurrent(nullptr);
}

QString AnsweringDialogs::showMessage(const MessageRequest& request)
{
    messages << request.text;
    // Reports the default button's text, or "OK" when the request has no buttons. An out-of-range
    // defaultButton gives an empty string through value().
    return request.buttons.isEmpty() ? QStringLiteral("OK") : request.buttons.value(request.defaultButton);
}

int pdfPages(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened counts as 0 pages.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    int pages = 0;
    // Eleven is the length of "/Type /Page", so the byte checked is the one right after the match.
    // "/Type /Pages" tree nodes are skipped, and a match that ends the file is not counted.
    for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1))
        if (at + 11 < bytes.size() && bytes.at(at + 11) != 's')
            ++pages;
    return pages;
}

void pdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
}

JobOutcome drawToPdf(const QString& path, const QString& title, const Document& document)
{
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, path);
    JobRequest request;
    request.title = title;
    request.askPrinter = false;
    // The request has askPrinter false, so the document goes straight to the PDF printer with no
    // print dialog.
    return printDocument(printer, request, document, PrintServices());
}

double cpuSeconds()
{
    timespec ts{};
    // Counts processor time for every thread of the process, so with several busy threads it can
    // exceed the wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
}

} // namespace bench
