/*
 * Describes the ranking views over the HIT table and searching within them, as functions of day,
 * group, filter and index tag. hitView picks the index tag and column list for a day tab (1 to 4,
 * otherwise cumulative) and a Standard, Games or Combined group. hitIndexTag maps an index choice
 * to a tag, refusing the points, breed and state orders outside Combined cumulative. The find
 * helpers work from the cursor's current tag: hitFindPrompt says what to ask for, hitFindKey turns
 * the typed text into a seek key, and findHit seeks and restores the old position on failure.
 */
#include "results/hitviews.h"

#include "platform/xbase/table.h"

#include <QRegularExpression>

namespace results {

namespace {

// Columns common to every view, each pairing a field name with its grid caption.
const HitColumn kMemDog{QStringLiteral("mem_dog_id"), QStringLiteral("MemDogID")};
const HitColumn kCallName{QStringLiteral("call_name"), QStringLiteral("CallName")};
const HitColumn kArmband{QStringLiteral("armband"), QStringLiteral("Armband")};
const HitColumn kHeight{QStringLiteral("height"), QStringLiteral("Height")};
const HitColumn kHtCat{QStringLiteral("ht_cat"), QStringLiteral("Ht Cat")};
const HitColumn kBreed{QStringLiteral("breed"), QStringLiteral("Breed")};
const HitColumn kState{QStringLiteral("state"), QStringLiteral("State")};
const QString kPercent = QStringLiteral("Percent");

// True for the orders whose find key is a jump height: the per-day Std, Gam and Cum tags (for
// example gam3) and the cumulative HtAllStd and HtAllGam, but not AllCum.
bool isHeightOrder(const QString& tag)
{
    static const QRegularExpression dayTags(QStringLiteral("^(std|gam|cum)[1-4]$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return dayTags.match(tag).hasMatch() || tag.compare(QLatin1String("HtAllStd"), Qt::CaseInsensitive) == 0 ||
           tag.compare(QLatin1String("HtAllGam"), Qt::CaseInsensitive) == 0;
}

bool is(const QString& tag, const char* name)
{
    return tag.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

HitView hitView(int day, HitGroup group)
{
    // Days 1 to 4 read that day's fields through a "dN_" prefix; for example, day 2 Games shows
    // d2_gam_pts and d2_gam_per under tag Gam2. Any other day, 0 included, falls through to the
    // cumulative views.
    if (day >= 1 && day <= 4) {
        const QString d = QStringLiteral("d%1_").arg(day);
        switch (group) {
        case HitGroup::Standard:
            return {QStringLiteral("Std%1").arg(day),
                    {kMemDog, kCallName, kArmband, kHeight, {d + "std_lev", QStringLiteral("Level")}, kHtCat,
                     {d + "std_pts", QStringLiteral("Points")}, {d + "std_per", kPercent}, kBreed, kState}};
        case HitGroup::Games:
            return {QStringLiteral("Gam%1").arg(day),
                    {kMemDog, kCallName, kArmband, kHeight, kHtCat, {d + "gam_pts", QStringLiteral("Points")},
                     {d + "gam_per", kPercent}, kBreed, kState}};
        case HitGroup::Combined:
            return {QStringLiteral("Cum%1").arg(day),
                    {kMemDog, kCallName, kArmband, kHeight, kHtCat, {d + "pts", QStringLiteral("Total Points")},
                     {d + "per", kPercent}, kBreed, kState}};
        }
    }
    switch (group) {
    case HitGroup::Standard:
        return {QStringLiteral("HtAllStd"),
                {kMemDog, kCallName, kArmband, kHeight, {QStringLiteral("std_lev"), QStringLiteral("Level")}, kHtCat,
                 {QStringLiteral("std_pts"), QStringLiteral("Standard Points")}, {QStringLiteral("std_per"), kPercent},
                 kBreed, kState}};
    case HitGroup::Games:
        return {QStringLiteral("HtAllGam"),
                {kMemDog, kCallName, kArmband, kHeight, kHtCat,
                 {QStringLiteral("gam_pts"), QStringLiteral("Game Points")}, {QStringLiteral("gam_per"), kPercent},
                 kBreed, kState}};
    case HitGroup::Combined:
        break;
    }
    // Cumulative Combined has no case of its own; it leaves the switch and ends here with total
    // points over all days.
    return {QStringLiteral("AllCum"),
            {kMemDog, kCallName, kArmband, kHeight, kHtCat, {QStringLiteral("cum_pts"), QStringLiteral("TOTAL Points")},
             {QStringLiteral("cum_per"), kPercent}, kBreed, kState}};
}

bool coloursByFlags(HitGroup group)
{
    return group == HitGroup::Combined;
}

void applyHitFilter(xbase::Cursor& hit, HitFilter filter)
{
    // Builds a predicate that is true when the named logical field is set; the name is copied into
    // the lambda so it outlives the call.
    const auto flag = [](const char* name) {
        const QString field = QLatin1String(name);
        return [field](const xbase::RecordView& r) { return r.toBool(field); };
    };
    switch (filter) {
    case HitFilter::None:
        hit.clearFilter();
        return;
    case HitFilter::Regular:
        // Regular means none of veteran, enthusiast or specialist is set. Handicap is not checked,
        // so a handicap dog with no other flag counts as Regular. Each filter replaces any earlier
        // one on the cursor.
        hit.setFilter([](const xbase::RecordView& r) {
            return !r.toBool(QStringLiteral("veteran")) && !r.toBool(QStringLiteral("enthusiast")) &&
                   !r.toBool(QStringLiteral("specialist"));
        });
        return;
    case HitFilter::Veteran:
        hit.setFilter(flag("veteran"));
        return;
    case HitFilter::Enthusiast:
        hit.setFilter(flag("enthusiast"));
        return;
    case HitFilter::Specialist:
        hit.setFilter(flag("specialist"));
        return;
    case HitFilter::Handicap:
        hit.setFilter(flag("handicap"));
        return;
    }
}

QStringList hitFilterCaptions()
{
    return {QStringLiteral("None"),        QStringLiteral("Regular "),    QStringLiteral("Veteran"),
            QStringLiteral("Enthusiast "), QStringLiteral("Specialist "), QStringLiteral("Handicap")};
}

std::optional<QString> hitIndexTag(HitIndex index, int day, HitGroup group)
{
    // The points, breed and state orders exist only over cumulative Combined data, so for any
    // other tab they return nullopt. The remaining indexes are valid on every tab, with ViewOrder
    // giving the tab's own tag.
    const bool cumulativeCombined = day == 0 && group == HitGroup::Combined;
    switch (index) {
    case HitIndex::ViewOrder:
        return hitView(day, group).tag;
    case HitIndex::Armband:
        return QStringLiteral("Armband");
    case HitIndex::MemDog:
        return QStringLiteral("MemDog");
    case HitIndex::Callname:
        return QStringLiteral("Callname");
    case HitIndex::TotalPoints:
        return cumulativeCombined ? std::optional<QString>(QStringLiteral("AllCum")) : std::nullopt;
    case HitIndex::Breed:
        return cumulativeCombined ? std::optional<QString>(QStringLiteral("BreedCum")) : std::nullopt;
    case HitIndex::State:
        return cumulativeCombined ? std::optional<QString>(QStringLiteral("StateCum")) : std::nullopt;
    }
    return std::nullopt;
}

QString hitIndexRefusedText()
{
    return QStringLiteral("Sorry, this index only valid for Combined + Cumulative Tabs");
}

QString hitIndexNote(HitIndex index)
{
    // Only the breed and state orders get a note; every other index gives an empty string.
    if (index == HitIndex::Breed)
        return QStringLiteral("Breed Names in Reverse Alphabetical order");
    if (index == HitIndex::State)
        return QStringLiteral("State Abbreviations in Reverse Alphabetical order");
    return {};
}

QString currentIndexText(const QString& tag)
{
    QString name;
    // Tags are compared case-insensitively. Anything unlisted, including the per-day and HtAll
    // tags, is described as the height order.
    if (is(tag, "Armband"))
        name = QStringLiteral("Armband # Only");
    else if (is(tag, "AllCum"))
        name = QStringLiteral("Total Points");
    else if (is(tag, "BreedCum"))
        name = QStringLiteral("Breed - Pts");
    else if (is(tag, "Callname"))
        name = QStringLiteral("Call Name Only");
    else if (is(tag, "MemDog"))
        name = QStringLiteral("Member-Dog ID Only");
    else if (is(tag, "StateCum"))
        name = QStringLiteral("State - Pts");
    else
        name = QStringLiteral("Height - Level - Pts - Percents");
    return QStringLiteral("Current Index = ") + name;
}

HitFindPrompt hitFindPrompt(const QString& tag)
{
    if (is(tag, "Armband"))
        return {QStringLiteral("Armband #"), {}};
    if (is(tag, "BreedCum"))
        return {QStringLiteral("Breed Name"), {}};
    if (is(tag, "Callname"))
        return {QStringLiteral("Call Name"), {}};
    if (is(tag, "MemDog"))
        return {QStringLiteral("Member-Dog-ID#"), {}};
    if (is(tag, "StateCum"))
        return {QStringLiteral("State Abbreviation (2 characters)"), {}};
    // Height orders are checked after the named tags; AllCum and any unknown tag return no prompt
    // but a refusal message instead.
    if (isHeightOrder(tag))
        return {QStringLiteral("Jump Height"), {}};
    if (is(tag, "AllCum"))
        return {{}, QStringLiteral("Cannot Find by Total Points")};
    return {{}, QStringLiteral("Cannot Find by Current Index")};
}

QString hitFindTitle() { return QStringLiteral("Find Record"); }

QString hitFindPromptText(const QString& what)
{
    return QStringLiteral("Enter ") + what + QStringLiteral(" to find: ");
}

QString hitNotFoundText(const QString& what, const QString& typed)
{
    return QStringLiteral("Could not find ") + what + QStringLiteral(" ") + typed;
}

QString normaliseMemDogId(const QString& typed)
{
    const QString t = typed.trimmed();
    const qsizetype dash = t.indexOf(QLatin1Char('-'));
    // Without a dash, exactly one zero is prepended, so 123 becomes 0123. With a dash, the part
    // before it is padded to five digits and the part after to two, so 12-3 becomes 00012-03.
    if (dash < 0)
        return t.rightJustified(t.size() + 1, QLatin1Char('0'));
    return t.left(dash).trimmed().rightJustified(5, QLatin1Char('0')) + QLatin1Char('-') +
           t.mid(dash + 1).trimmed().rightJustified(2, QLatin1Char('0'));
}

QString hitFindKey(const QString& tag, const QString& typed)
{
    const QString t = typed.trimmed();
    if (isHeightOrder(tag)) {
        bool ok = false;
        const int inches = t.toInt(&ok);
        // The key is 30 minus the typed height, right-aligned in two characters: 16 seeks "14" and
        // 26 seeks " 4". Text that is not a whole number gives an empty key, so no seek is made.
        return ok ? QString::number(30 - inches).rightJustified(2) : QString();
    }
    if (is(tag, "MemDog"))
        return normaliseMemDogId(t);
    // The call name, breed and state orders are searched in upper case; other tags, such as
    // Armband, use the trimmed text as typed.
    if (is(tag, "Callname") || is(tag, "BreedCum") || is(tag, "StateCum"))
        return t.toUpper();
    return t;
}

bool findHit(xbase::Cursor& hit, const QString& typed)
{
    const QString key = hitFindKey(hit.currentTag(), typed);
    // The record number is kept so that a failed search leaves the cursor where it was; with no
    // current record (0) the cursor moves to the first row instead.
    const quint32 was = hit.recNo();
    if (!key.isEmpty() && hit.seek(key, xbase::SeekMode::Partial))
        return true;
    if (was > 0)
        hit.go(was);
    else
        hit.first();
    return false;
}

} // namespace results
