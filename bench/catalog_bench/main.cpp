// catalog_bench: the catalogue build and the scribe build for the busiest day of the
// Nationals-size demo trial (1,500 entries, four days), against a floor measured in the
// same run: one cursor pass over the entries reading what the build reads, plus appending
// as many prepared rows one by one to an empty work table with the target's fields, tags
// and flush setting, in one write batch as the build writes. Medians of five. Targets: each
// build within 3 times its floor and under 100 ms (run under `taskset -c 0,1`).
//
//   catalog_bench [--entries N] [--runs N] [--folder DIR]
//
// DIR (default: the current folder) must be on a disk, not tmpfs: syncs are part of it.

#include "benchsupport.h"

#include "data/catalogbuild.h"
#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "data/lookupprompts.h"
#include "data/tables.h"
#include "data/trialclasses.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <sched.h>
#include <sys/vfs.h>
#include <vector>

namespace {

struct Times
{
    double wallMs = 0;
    double cpuMs = 0;   // processor time of the process, system calls included
};

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

Times median(int runs, const std::function<void()>& work)
{
    std::vector<double> walls, cpus;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const double cpu = cpuMs();
        timer.start();
        work();
        walls.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpus.push_back(cpuMs() - cpu);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

int tickedRuns(const xbase::Table& entries, int day)
{
    int count = 0;
    xbase::ScanCursor e = entries.scan();
    e.setCurrentTag(QString());
    e.setShowDeleted(false);
    for (e.first(); !e.eof(); e.next()) {
        for (const data::TrialClass& c : data::entryClassOrder())
            count += int(e.toBool(data::entryRunField(day, c, 1))) + int(e.toBool(data::entryRunField(day, c, 2)));
    }
    return count;
}

// What a build reads of the entries: every entry's own fields, every run box and level.
int readEntries(const xbase::Table& entries, int day)
{
    static const char* const fields[] = {"mem_dog_id", "call_name", "breed", "first", "last", "armband",
                                         "handler", "gatekey", "ht_cat", "reg_ht", "vet_ht", "spec_ht",
                                         "handicap", "feo"};
    std::vector<int> numbers;
    for (const char* f : fields)
        numbers.push_back(entries.fieldNumber(QLatin1String(f)));
    std::vector<int> runBoxes;
    for (const data::TrialClass& c : data::entryClassOrder()) {
        for (int box = 1; box <= 3; ++box)
            runBoxes.push_back(entries.fieldNumber(data::entryRunField(day, c, box)));
        runBoxes.push_back(entries.fieldNumber(data::entryLevelField(day, c)));
    }
    qsizetype checksum = 0;
    xbase::ScanCursor e = entries.scan();
    e.setCurrentTag(QString());
    e.setShowDeleted(false);
    for (e.first(); !e.eof(); e.next()) {
        for (int n : numbers)
            checksum += e.text(n).size();
        for (int n : runBoxes)
            checksum += e.text(n).size();
    }
    return int(checksum);
}

// The rows of a built table, each as its field texts.
std::vector<QStringList> rowsOf(const xbase::Table& table)
{
    std::vector<QStringList> rows;
    xbase::ScanCursor rec = table.scan();
    rec.setCurrentTag(QString());
    for (rec.first(); !rec.eof(); rec.next()) {
        QStringList row;
        for (int f = 1; f <= rec.fieldCount(); ++f)
            row << rec.text(f);
        rows.push_back(row);
    }
    return rows;
}

// Appends rows one by one to an empty table of the target's layout, tags and flush setting,
// in one write batch as the builds do.
void appendRows(xbase::Table& work, const std::vector<QStringList>& rows)
{
    work.zap();
    xbase::WriteBatch batch(work);
    for (const QStringList& row : rows) {
        work.append();
        for (int f = 0; f < row.size(); ++f)
            work.setText(f + 1, row[f]);
        work.post();
    }
}

const char* fileSystem(const QString& folder)
{
    struct statfs fs{};
    if (statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return "unknown";
    return fs.f_type == 0x01021994 ? "tmpfs" : "on disk";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = std::max(1, bench::intArg(args, QStringLiteral("--runs"), 5));
    const int entries = bench::intArg(args, QStringLiteral("--entries"), 1500);
    const bench::DemoFolder folder(args, "catalog_bench");
    const ProgramFolders& folders = folder.folders();
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = entries});

    TDmod dmod(folders);
    dmod.OpenShowDates();
    dmod.SetTrialDateKeyFromText(trial.firstDate.toString(QStringLiteral("MM/dd/yyyy")));
    dmod.OpenTzDbf1(trial.entriesPath);
    int day = 1;
    int ticked = 0;
    for (int d = 1; d <= trial.days; ++d) {
        const int n = tickedRuns(dmod.TzDbf1, d);
        if (n > ticked) {
            ticked = n;
            day = d;
        }
    }
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int processors = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    std::printf("processors %d, folder %s (%s)\n", processors, qPrintable(folder.path()), fileSystem(folder.path()));
    std::printf("trial %s: %d entries, busiest day %d with %d ticked runs; medians of %d\n", qPrintable(trial.trial),
                entries, day, ticked, runs);

    bench::FailingPrompts prompts("catalog_bench");
    const QString dayText = QString::number(day);
    const Times catalogMs = median(runs, [&] { data::BuildCatalog(dmod, prompts, trial.trial, dayText); });
    const int catalogRows = int(dmod.Catalog.recordCount());
    const Times scribeMs = median(runs, [&] { data::BuildScribe(dmod, prompts, day, QStringLiteral("All"), trial.trial); });
    const int scribeRows = int(dmod.vScribe.recordCount());

    // Floors: the same tables' layouts in fresh files beside them.
    const auto floorTable = [&](xbase::Table& work, data::TableId id, const char* file) {
        const QString path = QDir(folders.pgmdata()).filePath(QLatin1String(file));
        xbase::Table::create(path, data::tableDef(id).fields);
        work.setTags(data::tableDef(id).tags);
        work.open(path);   // flushed after every post, as the targets are
    };
    const std::vector<QStringList> catalogPrepared = rowsOf(dmod.Catalog);
    const std::vector<QStringList> scribePrepared = rowsOf(dmod.vScribe);
    xbase::Table catalogWork, scribeWork;
    floorTable(catalogWork, data::TableId::Catalog, "floorcat.dbf");
    floorTable(scribeWork, data::TableId::vScribe, "floorscr.dbf");
    int checksum = 0;
    const Times catalogFloor = median(runs, [&] {
        checksum += readEntries(dmod.TzDbf1, day);
        appendRows(catalogWork, catalogPrepared);
    });
    const Times scribeFloor = median(runs, [&] {
        checksum += readEntries(dmod.TzDbf1, day);
        appendRows(scribeWork, scribePrepared);
    });

    bool ok = true;
    const auto line = [&](const char* name, int rows, const Times& build, const Times& floor) {
        const double ratio = build.wallMs / floor.wallMs;
        const bool met = rows == ticked && build.wallMs < 100.0 && ratio <= 3.0;
        ok = ok && met;
        std::printf("%-8s rows %6d (ticked %d)  build %7.1f ms (cpu %7.1f)  floor %7.1f ms (cpu %7.1f)  ratio %4.2f (cpu %4.2f)  %s\n",
                    name, rows, ticked, build.wallMs, build.cpuMs, floor.wallMs, floor.cpuMs, ratio,
                    build.cpuMs / floor.cpuMs, met ? "ok" : "MISSED");
    };
    line("Catalog", catalogRows, catalogMs, catalogFloor);
    line("vScribe", scribeRows, scribeMs, scribeFloor);
    std::printf("targets: rows = ticked runs, under 100 ms, within 3x the floor%s\n", checksum ? "" : " ");
    return ok ? 0 : 1;
}
