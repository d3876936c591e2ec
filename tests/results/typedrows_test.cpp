#include "resultsfixture.h"

#include "results/rowrules.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>

namespace {
const char* const kChildFolder = "VELMORA_RESULTS_CHILD_FOLDER";
}

TEST_F(ResultsTest, ARefusedRowIsNotPostedAndLeavesTheFileUnchanged)
{
    addDog("00001-01", "Ace", "101", "1");
    load(group12());
    QStringList messages;
    results::attachRowRules(dmod.Results, [&](const QString& m) { messages << m; });
    ASSERT_TRUE(goToDog("00001-01"));
    const quint32 rec = dmod.Results.recNo();
    const QByteArray before = dmod.Results.rawRecord(rec);
    for (const auto& [field, value] : {std::pair{"time", "63.2x"}, {"time", "1234.5"}, {"q_nq", "x"}, {"place", "7"}}) {
        SCOPED_TRACE(std::string(field) + "=" + value);
        messages.clear();
        dmod.Results.edit();
        dmod.Results.setText(field, value);
        EXPECT_FALSE(dmod.Results.post());
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(dmod.Results.state(), xbase::Table::State::Edit);   // the typed text stays to be mended
        EXPECT_EQ(dmod.Results.rawRecord(rec), before);
        dmod.Results.cancel();
    }
    dmod.Results.edit();
    dmod.Results.setText("time", "a");
    EXPECT_TRUE(dmod.Results.post());
    EXPECT_EQ(dmod.Results.trimmed("time"), "ABSENT");
    EXPECT_EQ(dmod.Results.trimmed("srt_q"), "4");
}

// Run only as the child of the test below: types a time into the trial in the given folder
// and is killed the moment the row is accepted.
TEST(ResultsDurabilityChild, TypeATimeAndDie)
{
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of the typed-row durability test";
    ProgramFolders folders(folder);
    TDmod dmod(folders);
    dmod.SetTrialDateKeyFromText(QStringLiteral("06/05/2004"));
    dmod.Trial().open(12, data::EntriesPath(folders, 12, QStringLiteral("06/05/2004")), QStringLiteral("06/05/2004"));
    dmod.OpenResults(QStringLiteral("00012"));
    results::attachRowRules(dmod.Results, [](const QString&) {});
    dmod.Results.first();
    dmod.Results.edit();
    dmod.Results.setText("time", "63.2");
    dmod.Results.setText("q_nq", "1");
    if (dmod.Results.post())
        std::raise(SIGKILL);
}

TEST_F(ResultsTest, ATypedRowIsOnTheDiskTheMomentItIsAccepted)
{
    addDog("00001-01", "Ace", "101", "1");
    load(group12());
    dmod.Results.close();
    dmod.TzDbf1.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildFolder, dir.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ResultsDurabilityChild.TypeATimeAndDie"});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);   // killed, not finished

    dmod.OpenResults(kTrialText);
    ASSERT_TRUE(goToDog("00001-01"));
    EXPECT_EQ(dmod.Results.text("time"), " 63.20");
    EXPECT_EQ(dmod.Results.text("srt_time"), " 63.20");
    EXPECT_EQ(dmod.Results.trimmed("q_nq"), "Q");
    EXPECT_EQ(dmod.Results.trimmed("srt_q"), "1");
    EXPECT_EQ(dmod.Results.text("srt_score"), "  0");
}
