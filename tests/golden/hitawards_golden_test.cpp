/*
 * Golden tests of three award report layouts: high in standard, high in games, and perfect scores.
 * awardRows supplies five fixed rows in the fixed-width form the report fields are stored in, such
 * as " 8" and "    75". The perfect score layout gets the rows with the place column blank. Each
 * layout also gives the page size through printableUnits.
 */
#include "golden.h"
#include "platform/printing/report.h"
#include "results/hitreports.h"

#include <gtest/gtest.h>

namespace {

// vhitrep's rows as the reports read them: fields as stored (numbers right-aligned).
ReportData awardRows(bool withPlaces)
{
    ReportData data({"mem_dog_id", "call_name", "height", "htcat", "lev", "points", "percent", "place", "breed",
                     "htsrt", "owner", "state"});
    const struct
    {
        const char* id;
        const char* name;
        const char* height;
        const char* cat;
        const char* lev;
        const char* points;
        const char* percent;
        const char* place;
    } rows[] = {
        {"00001-02", "Fly", " 8", "V", "1", "    75", "  312.5122", " 1"},
        {"00002-02", "Pip", "12", "S", "1", "    50", "  204.5455", " 1"},
        {"00001-01", "Rex", "16", "R", "2", "   100", "  450.0000", " 1"},
        {"01234-05", "Zip & Co", "16", "R", "2", "   100", "  449.9999", " 2"},
        {"00002-01", "Moss", "20", "T", "3", "    45", "  190.1234", " 1"},
    };
    // htsrt is 30 minus the height, right-aligned in two columns: " 8" gives "22" and "16" gives
    // "14", so taller heights sort first.
    for (const auto& r : rows)
        data.addRow({r.id, r.name, r.height, r.cat, r.lev, r.points, r.percent, withPlaces ? r.place : "",
                     "Border Collie", QString::number(30 - QString(r.height).trimmed().toInt()).rightJustified(2),
                     "Pat Owner & Lee Owner", "OH"});
    return data;
}

const QString kHeader = QStringLiteral("Velmora Agility Club - June 5, 2004 thru June 6, 2004");

} // namespace

TEST(HitAwardsGolden, StandardGamesAndPerfectScoreLayouts)
{
    const ReportLayout standard =
        results::hitStandardLayout(kHeader, QStringLiteral("High In Standard Awards"), results::kHighShading);
    // Each layout comes with its own shading constant, and renders onto its own printable size.
    EXPECT_TRUE(matchesGolden("hit-high-standard", [&](Canvas& c) { renderReport(c, standard, awardRows(true)); },
                              standard.printableUnits()));
    const ReportLayout games = results::hitGamesLayout(kHeader, results::kGamesShading);
    EXPECT_TRUE(matchesGolden("hit-high-games", [&](Canvas& c) { renderReport(c, games, awardRows(true)); },
                              games.printableUnits()));
    const ReportLayout perfect = results::hitPerfectLayout(
        kHeader, QStringLiteral("Teams with Perfect Scores of 100 Points"), results::kPerfectShading);
    EXPECT_TRUE(matchesGolden("hit-perfect-score", [&](Canvas& c) { renderReport(c, perfect, awardRows(false)); },
                              perfect.printableUnits()));
}
