// velmora-demo: seeds a program folder so the program can start on it at once.
//
//   velmora-demo FOLDER [--members N] [--dogs N] [--judges N] [--clubs N] [--trial N [--results]]
//   velmora-demo FOLDER --templates
//
// Writes pgmdata/ (entries templates, work tables) and agxdata/ (a made-up AGX
// set; the member and dog files scrambled like AGX's own). Files already there are
// left alone, so running it again changes nothing. --trial adds a four-day trial of N
// entries, set up for the trial-day documents, when the folder has no trial yet; --results
// then types that trial's results (every class loaded, results, course times, placings).
// --templates writes only what an installed program ships (the build's share/velmora):
// pgmdata/ and agxdata/breeds.dbf, nothing made up.

#include "data/demo/demodata.h"
#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "results/demo/resultsfiller.h"
#include "platform/system/errors.h"
#include "platform/xbase/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

int sizeOption(const QCommandLineParser& parser, const QString& name, int fallback, bool& ok)
{
    if (!parser.isSet(name))
        return fallback;
    bool isNumber = false;
    const int value = parser.value(name).toInt(&isNumber);
    if (!isNumber || value < 0) {
        ok = false;
        return fallback;
    }
    return value;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lays out a ready program folder with demo AGX tables."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The program folder."));
    const data::DemoSizes defaults;
    parser.addOption({QStringLiteral("members"), QStringLiteral("Number of members."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("dogs"), QStringLiteral("Number of dogs."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("judges"), QStringLiteral("Number of judges."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("clubs"), QStringLiteral("Number of host clubs."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("trial"), QStringLiteral("Add a trial of n entries."), QStringLiteral("n")});
    parser.addOption({QStringLiteral("results"), QStringLiteral("Type the results of the trial that --trial adds.")});
    parser.addOption({QStringLiteral("templates"), QStringLiteral("Only the installed set: pgmdata/ and the breed list.")});
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        err << parser.helpText();
        return 2;
    }
    bool ok = true;
    data::DemoSizes sizes;
    sizes.members = sizeOption(parser, QStringLiteral("members"), defaults.members, ok);
    sizes.dogs = sizeOption(parser, QStringLiteral("dogs"), defaults.dogs, ok);
    sizes.judges = sizeOption(parser, QStringLiteral("judges"), defaults.judges, ok);
    sizes.clubs = sizeOption(parser, QStringLiteral("clubs"), defaults.clubs, ok);
    const int trialEntries = sizeOption(parser, QStringLiteral("trial"), 0, ok);
    if (!ok || sizes.members > 98000) {
        err << "velmora-demo: sizes must be whole numbers, at most 98000 members\n";
        return 2;
    }
    const bool withResults = parser.isSet(QStringLiteral("results"));
    if (withResults && trialEntries == 0) {
        err << "velmora-demo: --results needs --trial N\n";
        return 2;
    }

    const bool templatesOnly = parser.isSet(QStringLiteral("templates"));
    if (templatesOnly && (trialEntries > 0 || parser.isSet(QStringLiteral("members")) || parser.isSet(QStringLiteral("dogs"))
                          || parser.isSet(QStringLiteral("judges")) || parser.isSet(QStringLiteral("clubs")))) {
        err << "velmora-demo: --templates takes no other option\n";
        return 2;
    }

    try {
        const data::SeedReport report =
            templatesOnly ? data::seedInstallFolder(args.first()) : data::seedProgramFolder(args.first(), sizes);
        for (const QString& path : report.written)
            out << "written " << path << '\n';
        for (const QString& path : report.kept)
            out << "kept    " << path << '\n';
        if (trialEntries > 0) {
            const ProgramFolders folders(args.first());
            folders.createStartupFolders();
            TDmod dmod(folders);
            dmod.OpenShowDates();
            const bool hasTrial = dmod.ShowDates.recordCount() > 0;
            dmod.ShowDates.close();
            if (hasTrial) {
                out << "kept    the trials already there\n";
            } else {
                const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = trialEntries});
                out << "written trial " << trial.trial << ' ' << trial.entriesPath << '\n';
                if (withResults) {
                    results::demo::openTrialForResults(dmod, trial);
                    const results::demo::FillCounts counts = results::demo::fillTrialResults(dmod);
                    out << "written results " << counts.rows << " rows in " << counts.groups << " groups ("
                        << counts.nq << " NQ, " << counts.absent << " absent, " << counts.feo << " FEO), "
                        << counts.courseTimeRows << " course-time rows\n";
                }
            }
        }
    } catch (const xbase::Error& e) {
        err << "velmora-demo: " << e.message() << '\n';
        return 1;
    } catch (const AppError& e) {
        err << "velmora-demo: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
