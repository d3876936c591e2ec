// results_bench: results entry on the Nationals-size demo trial (1,500 entries, four days).
// Every class group of each day is filled by the demo results filler (loaded, a result typed
// per row through the row rules, course times, placings). Then the day's groups are loaded again and placed: timed per
// day (final sync included) and for the largest group. Last the high-in-trial calculation
// (option 2: work tables filled from the trial's files, HITinfo written). Targets: one group
// under 30 ms, the day under 1 s, the H.I.T. calculation under 1 s (run under `taskset -c 0,1`).
//
//   results_bench [--entries N] [--folder DIR]
//
// DIR (default: the current folder) must be on a disk, not tmpfs: syncs are part of it.

#include "benchsupport.h"

#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "data/lookupprompts.h"
#include "print/classlist.h"
#include "results/classgroup.h"
#include "results/classload.h"
#include "results/placings.h"
#include "results/demo/resultsfiller.h"
#include "results/hitcalc.h"
#include "platform/xbase/table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString& text)
{
    bench::fail("results_bench", text);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int entries = bench::intArg(args, QStringLiteral("--entries"), 1500);
    const bench::DemoFolder folder(args, "results_bench");
    const ProgramFolders& folders = folder.folders();
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = entries});

    TDmod dmod(folders);
    results::demo::openTrialForResults(dmod, trial);

    bench::FailingPrompts prompts("results_bench");
    results::LoadQuestions questions;
    questions.lookups = &prompts;
    questions.retainResults = [](const QString& text) -> bool { fail(text); };
    questions.removeScratched = [](const QList<results::ScratchedRow>&) -> bool { fail(QStringLiteral("scratched")); };

    const auto runDay = [&](int day, QList<results::ClassGroup>& groups, int& typed) -> double {
        groups = results::demo::dayGroups(dmod, QString::number(day));
        // The first pass types the results (the filler); the timed pass reloads and places.
        results::demo::FillCounts counts;
        for (const results::ClassGroup& g : groups)
            counts += results::demo::fillGroup(dmod, g, 1);
        typed = counts.rows;
        QElapsedTimer timer;
        timer.start();
        for (const results::ClassGroup& g : groups) {
            results::loadClassGroup(dmod, g, questions);
            results::showClassGroup(dmod, g);
            results::CalculatePlacings(dmod, [](const QString& m) { fail(m); });
        }
        dmod.Results.flush();
        return double(timer.nsecsElapsed()) / 1e6;
    };

    std::printf("trial %s: %d entries over %d days\n", qPrintable(trial.trial), entries, trial.days);
    bool ok = true;
    int biggestDay = 0;
    qsizetype biggestRows = 0;
    results::ClassGroup biggest;
    for (int day = 1; day <= trial.days; ++day) {
        QList<results::ClassGroup> groups;
        int rows = 0;
        const double ms = runDay(day, groups, rows);
        ok = ok && ms < 1000.0;
        std::printf("day %d: %zd groups, %d rows typed; loaded again and placed in %7.1f ms  %s\n", day,
                    size_t(groups.size()), rows, ms, ms < 1000.0 ? "ok" : "MISSED");
        for (const results::ClassGroup& g : groups) {
            results::showClassGroup(dmod, g);
            const qsizetype n = qsizetype(dmod.Results.visibleRecords().size());
            if (n > biggestRows) {
                biggestRows = n;
                biggest = g;
                biggestDay = day;
            }
        }
    }

    QElapsedTimer timer;
    timer.start();
    results::loadClassGroup(dmod, biggest, questions);
    results::showClassGroup(dmod, biggest);
    results::CalculatePlacings(dmod, [](const QString& m) { fail(m); });
    const double groupMs = double(timer.nsecsElapsed()) / 1e6;
    ok = ok && groupMs < 30.0;
    std::printf("largest group (day %d, %s): %zd rows, reload and placings %6.1f ms  %s\n", biggestDay,
                qPrintable(biggest.key()), size_t(biggestRows), groupMs, groupMs < 30.0 ? "ok" : "MISSED");

    // High in trial, option 2: from emptying Vresults and Vsct to HITinfo written.
    results::HitQuestions hitQuestions;
    hitQuestions.noTime = [](const QString& text) { fail(text); };
    hitQuestions.askCourseTime = [](const xbase::RecordView& row,
                                    const results::SctFieldPair&) -> std::optional<results::HitQuestions::Times> {
        fail(QStringLiteral("missing course time ") + row.trimmed(QStringLiteral("classname")));
    };
    timer.restart();
    results::fillHitWorkTables(dmod);
    const results::HitResult hit = results::calculateHit(dmod, hitQuestions);
    const double hitMs = double(timer.nsecsElapsed()) / 1e6;
    const bool hitOk = hit.outcome == results::HitOutcome::Done && hitMs < 1000.0;
    ok = ok && hitOk;
    std::printf("H.I.T. calculation (option 2): %u result rows, %d dogs written in %7.1f ms  %s\n",
                unsigned(dmod.Vresults.recordCount()), hit.dogs, hitMs, hitOk ? "ok" : "MISSED");
    std::printf("targets: a group under 30 ms, a day under 1 s, the H.I.T. calculation under 1 s\n");
    return ok ? 0 : 1;
}
