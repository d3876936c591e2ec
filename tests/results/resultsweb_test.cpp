#include "data/demo/demotrial.h"
#include "data/dmod.h"
#include "platform/system/gendefs.h"
#include "platform/xbase/table.h"
#include "results/demo/resultsfiller.h"
#include "results/resultsweb.h"
#include "support/demofolder.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace results;

namespace {

// A small CSV reader (quotes, doubled quotes, CR LF), enough to read the file back.
QList<QStringList> readCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field;
            field.clear();
        } else if (c == '\r') {
        } else if (c == '\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

WebResults sample()
{
    WebResults w;
    w.trialNumber = 12;
    w.clubName = "Velmora Agility Club";
    w.clubId = "C123";
    w.dates = {QDate(2026, 5, 21), QDate(2026, 5, 22)};
    w.judges = {"Mara Quill", "Oren Tade"};
    WebClass standard{"1", QDate(2026, 5, 21), "Standard Run 1 Levels 4-5-C", "Mara Quill", {}};
    standard.rows = {{"4", "16", "1", "Q", "31.20", "0", "101", "Pip", "Border Collie", "Ann Example"},
                     {"4", "16", "2", "Q", "33.05", "0", "107", "Rue", "Sheltie", "Bo Sample"},
                     {"5", "20", "", "NQ", "41.00", "10", "112", "Zed", "Mixed Breed", "<b>Ann & \"Bo\"</b>"}};
    WebClass jackpot{"2", QDate(2026, 5, 22), "Jackpot Levels 1-2", "Oren Tade", {}};
    jackpot.rows = {{"1", "12", "1", "Q", "40.00", "42", "203", "Tess, Jr", "Poodle", "Cy Person"}};
    w.classes = {standard, jackpot};
    return w;
}

QString golden(const QString& name)
{
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/results/web/") + name;
}

} // namespace

TEST(ResultsWeb, ThePageMatchesItsGoldenFileAndNamesPrintAsTyped)
{
    const QString html = resultsHtml(sample());
    const QString path = golden("results-web-page.html");
    if (qEnvironmentVariableIsSet("VELMORA_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(html.toUtf8());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "no golden page; run with VELMORA_UPDATE_GOLDEN=1";
    EXPECT_EQ(QString::fromUtf8(in.readAll()), html);

    EXPECT_TRUE(html.contains("&lt;b&gt;Ann &amp; &quot;Bo&quot;&lt;/b&gt;"));
    EXPECT_FALSE(html.contains("<b>Ann"));
    // Self-contained: nothing fetched, nothing run.
    for (const char* outside : {"<script", "src=", "href=", "@import", "url("})
        EXPECT_FALSE(html.contains(outside)) << outside;
    EXPECT_TRUE(html.contains("@media (max-width:600px)"));
    EXPECT_TRUE(html.contains("size:letter"));
}

TEST(ResultsWeb, TheCsvReadsBackAsTheRowsOfThePage)
{
    const WebResults w = sample();
    const QList<QStringList> rows = readCsv(resultsCsv(w));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], csvHeader());
    EXPECT_EQ(rows[3], (QStringList{"1", "05/21/2026", "Standard Run 1 Levels 4-5-C", "5", "20", "", "NQ", "41.00", "10",
                                    "112", "Zed", "Mixed Breed", "<b>Ann & \"Bo\"</b>"}));
    EXPECT_EQ(rows[4][10], "Tess, Jr");
}

TEST(ResultsWeb, TheDemoTrialsPageHoldsEveryLiveRowPlacedFirstAndLeavesScratchedRowsOut)
{
    TempFolder dir;
    ProgramFolders folders(dir.path());
    writeProgramFolder(folders);
    GenDefs(folders.gendefs()).ini().writeString("ClubInfo", "ClubName", "Velmora Agility Club");
    TDmod dmod(folders);
    const data::DemoTrial trial = data::writeDemoTrial(folders, {.entries = 40, .days = 2, .rings = 2});
    results::demo::openTrialForResults(dmod, trial);
    results::demo::fillTrialResults(dmod, 5);

    // One row scratched.
    xbase::Table& r = dmod.Results;
    r.setCurrentTag(QString());
    r.first();
    r.setDeleted(true);
    int live = 0;
    xbase::ScanCursor all = r.scan();
    all.setCurrentTag(QString());
    for (all.first(); !all.eof(); all.next())
        live += all.isDeleted() ? 0 : 1;

    EXPECT_EQ(daysWithResults(dmod), (QStringList{"1", "2"}));
    const WebResults web = gatherWebResults(dmod, {"1", "2"});
    int rows = 0;
    for (const WebClass& c : web.classes) {
        rows += c.rows.size();
        // Within a level, category and height, placed dogs come first, in place order.
        QString last = "0";
        bool unplaced = false;
        int run = -1;
        for (const WebRow& row : c.rows) {
            if (row.placingRun != run) {
                EXPECT_GT(row.placingRun, run);
                run = row.placingRun;
                last = "0";
                unplaced = false;
            }
            const bool placed = row.place.toInt() >= 1;
            if (placed) {
                EXPECT_FALSE(unplaced) << c.title.toStdString();
                EXPECT_LE(last.toInt(), row.place.toInt());
                last = row.place;
            } else {
                unplaced = true;
            }
        }
    }
    EXPECT_EQ(rows, live);
    EXPECT_EQ(web.dates, (QList<QDate>{QDate(2026, 5, 21), QDate(2026, 5, 22)}));

    const QString page = dir.file("results.html");
    const QString csv = writeResultsWebPage(web, page);
    EXPECT_EQ(QFileInfo(csv).fileName(), "results.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(readCsv(QString::fromUtf8(f.readAll())).size(), live + 1);
    if (const QByteArray shots = qgetenv("VELMORA_SHOTS"); !shots.isEmpty())
        QFile::copy(page, QString::fromLocal8Bit(shots) + "/results-web-demo.html");
}
