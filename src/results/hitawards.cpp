/*
 * Builds the award report in vhitrep from HITinfo rows read in the order of a chosen tag.
 * pickPlaces treats rows with the same concatenated key fields as one group and gives their rows
 * places from 1 up to a limit. pickPerfectScores keeps the rows whose cumulative points equal a
 * score. Both start through startReport, which empties vhitrep, and write each row through
 * appendAward. The remaining functions parse the typed perfect score and build its texts and the
 * category word.
 */
#include "results/hitawards.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/xbase/table.h"

namespace results {

namespace {

// HITinfo field names for points and percent, and whether lev and height/htsrt are copied.
struct AwardFields
{
    QString points, percent;
    bool withLevel = false;
    bool withHeight = true;
};

// A place of 0 leaves the place field unwritten, as the perfect-score list passes; owner is looked
// up through DogMaster only when it is open, else left blank.
void appendAward(TDmod& dmod, const xbase::RecordView& hit, const AwardFields& f, int place)
{
    xbase::Table& rep = dmod.vhitrep;
    rep.append();
    rep.setText(QStringLiteral("mem_dog_id"), hit.text(QStringLiteral("mem_dog_id")));
    rep.setText(QStringLiteral("call_name"), hit.text(QStringLiteral("call_name")));
    if (f.withHeight) {
        rep.setText(QStringLiteral("height"), hit.text(QStringLiteral("height")));
        rep.setText(QStringLiteral("htsrt"), hit.text(QStringLiteral("htsrt")));
    }
    rep.setText(QStringLiteral("htcat"), hit.text(QStringLiteral("ht_cat")));
    if (f.withLevel)
        rep.setText(QStringLiteral("lev"), hit.text(QStringLiteral("std_lev")));
    rep.setInt(QStringLiteral("points"), hit.toInt(f.points));
    rep.setDouble(QStringLiteral("percent"), hit.toDouble(f.percent));
    if (place > 0)
        rep.setInt(QStringLiteral("place"), place);
    rep.setText(QStringLiteral("breed"), hit.text(QStringLiteral("breed")));
    rep.setText(QStringLiteral("owner"), dmod.DogMaster.isOpen()
                                              ? data::DogOwner(dmod, hit.trimmed(QStringLiteral("mem_dog_id")))
                                              : QString());
    rep.setText(QStringLiteral("state"), hit.text(QStringLiteral("state")));
    rep.post();
}

void startReport(TDmod& dmod)
{
    // Each pick starts from an empty vhitrep with no filter.
    dmod.OpenVhitrep();
    dmod.vhitrep.clearFilter();
    dmod.vhitrep.zap();
}

int pickPlaces(TDmod& dmod, const QString& tag, const QStringList& keyFields, const AwardFields& f, int limit)
{
    startReport(dmod);
    xbase::Table& hit = dmod.HITinfo;
    hit.setCurrentTag(tag);
    hit.disableControls();
    int written = 0;
    xbase::WriteBatch batch(dmod.vhitrep);
    QString previous;
    int place = 1;
    // The tag's order keeps a group's rows together and ranked; the key is the listed fields' text
    // concatenated.
    for (hit.first(); !hit.eof(); hit.next()) {
        QString key;
        for (const QString& field : keyFields)
            key += hit.text(field);
        const qint64 points = hit.toInt(f.points);
        // A new key starts at place 1 only if its first row has points; a zero-point first row is
        // skipped without becoming previous, so the next row with that key is judged again as a
        // group's first.
        if (key != previous) {
            if (points <= 0)
                continue;   // the next row is judged against the same previous key
            previous = key;
            place = 1;
            appendAward(dmod, hit, f, place);
            ++written;
            continue;
        }
        // Later rows of the key take the next place even when not written: with limit 2 and points
        // 30, 25, 20 the rows get places 1, 2 and 3, and the first two are written.
        ++place;
        if (place <= limit && points > 0) {
            appendAward(dmod, hit, f, place);
            ++written;
        }
    }
    hit.enableControls();
    dmod.vhitrep.first();
    return written;
}

} // namespace

int pickStandardAwards(TDmod& dmod)
{
    return pickPlaces(dmod, QStringLiteral("HtAllStd"),
                      {QStringLiteral("htsrt"), QStringLiteral("catsrt"), QStringLiteral("levsrt")},
                      {QStringLiteral("std_pts"), QStringLiteral("std_per"), true, true}, 2);
}

int pickGamesAwards(TDmod& dmod, int places)
{
    return pickPlaces(dmod, QStringLiteral("HtAllGam"), {QStringLiteral("htsrt"), QStringLiteral("catsrt")},
                      {QStringLiteral("gam_pts"), QStringLiteral("gam_per"), false, true}, places);
}

int pickPerfectScores(TDmod& dmod, int perfectScore)
{
    startReport(dmod);
    xbase::Table& hit = dmod.HITinfo;
    hit.setCurrentTag(QStringLiteral("AllCum"));
    // Neither height nor level is copied for perfect-score rows.
    const AwardFields f{QStringLiteral("cum_pts"), QStringLiteral("cum_per"), false, false};
    hit.disableControls();
    int written = 0;
    xbase::WriteBatch batch(dmod.vhitrep);
    for (hit.first(); !hit.eof(); hit.next()) {
        const qint64 points = hit.toInt(QStringLiteral("cum_pts"));
        if (points > perfectScore)
            continue;   // above the score: passed over, not a reason to stop
        // Stopping at the first lower score finds every match only if AllCum orders rows by
        // cum_pts from high to low.
        if (points < perfectScore)
            break;
        appendAward(dmod, hit, f, 0);
        ++written;
    }
    hit.enableControls();
    dmod.vhitrep.first();
    return written;
}

std::optional<int> readPerfectScore(const QString& typed)
{
    bool ok = false;
    // " 200 " gives 200; "0", "-5", "abc" and blank give nothing.
    const int value = typed.trimmed().toInt(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

QString perfectScoreRefusalText(const QString& typed)
{
    return QStringLiteral("\"%1\" is not a perfect score.;Type the perfect score as a whole number of points "
                          "above 0, for example 200.")
        .arg(typed.trimmed());
}

QString noPerfectScoreText(int perfectScore)
{
    return QStringLiteral("Sorry.  No Records satisfy the Perfect Score of ") + QString::number(perfectScore);
}

QString perfectScoreTitle(int perfectScore)
{
    return QStringLiteral("Teams with Perfect Scores of ") + QString::number(perfectScore) + QStringLiteral(" Points");
}

QString categoryWord(const QString& htCat)
{
    // Trimmed and upper-cased, so " t" gives "Enthusiast"; any other code gives an empty string.
    const QString c = htCat.trimmed().toUpper();
    if (c == QLatin1String("R"))
        return QStringLiteral("Regular");
    if (c == QLatin1String("S"))
        return QStringLiteral("Specialist");
    if (c == QLatin1String("T"))
        return QStringLiteral("Enthusiast");
    if (c == QLatin1String("V"))
        return QStringLiteral("Veteran");
    return {};
}

} // namespace results
