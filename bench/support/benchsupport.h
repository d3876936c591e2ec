#pragma once

#include "data/demo/demotrial.h"
#include "data/lookupprompts.h"
#include "platform/printing/printjob.h"
#include "platform/system/programfolders.h"
#include "platform/ui/dialogs.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QPrinter;

// What every bench repeats: its command line, a seeded demo program folder in a work
// folder of its own, prompts that end the run, PDF output and the peak memory.
namespace bench {

int intArg(const QStringList& args, const QString& name, int fallback);
QString stringArg(const QStringList& args, const QString& name, const QString& fallback);

// Headless unless the caller asked for a platform; before the application is made.
void useOffscreenPlatform();

// Nothing may go wrong in a demo trial: any prompt ends the run (exit code 2).
class FailingPrompts : public data::LookupPrompts
{
public:
    explicit FailingPrompts(const char* bench) : m_bench(bench) {}
    void inform(const QString& text) override;
    HeightAnswer askHeight(const QString& text) override;
    CourseTimeAnswer askCourseTime(const QString& text) override;

private:
    const char* m_bench;
};

[[noreturn]] void fail(const char* bench, const QString& text);

// A work folder below --folder DIR (default: the current folder; syncs are timed, so a disk
// rather than tmpfs) holding a program folder seeded with the demo program tables. --keep
// leaves it in place. ProgramFolders::setCurrent points at it. With AgxData::Demo the AGX
// reference tables of the demo (members, dogs, judges) are written too, as the program's
// start-up needs them.
enum class AgxData { None, Demo };
class DemoFolder
{
public:
    DemoFolder(const QStringList& args, const char* bench, AgxData agx = AgxData::None);
    const ProgramFolders& folders() const { return *m_folders; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // The demo trial: --entries N (default 1,500 over four days, the Nationals size).
    data::DemoTrial writeTrial(const QStringList& args) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ProgramFolders> m_folders;
};

// Every message answered with its default button and kept; file, folder and print
// dialogs answered "cancelled". Installed as Dialogs::current() for its lifetime.
class AnsweringDialogs : public Dialogs
{
public:
    AnsweringDialogs();
    ~AnsweringDialogs() override;
    QStringList messages;

    QString showMessage(const MessageRequest& request) override;
    std::optional<QString> showInput(const InputRequest&) override { return std::nullopt; }
    std::optional<QString> showOpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> showSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> showFolder(const FolderRequest&) override { return std::nullopt; }
    bool showPrint(QPrinter&, const PrintRequest&) override { return false; }
    bool showPrinterSetup(QPrinter&) override { return false; }
};

// Letter, PDF, high resolution, no dialog.
void pdfPrinter(QPrinter& printer, const QString& path);
JobOutcome drawToPdf(const QString& path, const QString& title, const Document& document);

// The pages of a PDF file written by Qt (its page objects counted).
int pdfPages(const QString& path);

double cpuSeconds();     // processor time of the process
double peakMemoryMb();   // resident set at its highest (getrusage)

} // namespace bench
