#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace xbase {
class Cursor;
}

namespace results {

// The H.I.T. window's views: a day (1 to 4) or the whole trial (day 0), and a group.
enum class HitGroup { Standard, Games, Combined };

struct HitColumn
{
    QString field;
    QString title;
};

struct HitView
{
    QString tag;                // HITinfo order of the view
    QList<HitColumn> columns;
};

HitView hitView(int day, HitGroup group);
// Whether the row colours follow the category flags (Combined) rather than ht_cat.
bool coloursByFlags(HitGroup group);

enum class HitFilter { None, Regular, Veteran, Enthusiast, Specialist, Handicap };
// Filters the cursor on the chosen dogs (None clears the filter).
void applyHitFilter(xbase::Cursor& hit, HitFilter filter);
QStringList hitFilterCaptions();   // in HitFilter order, as the radio group shows them

// The "Index" menu.
enum class HitIndex { ViewOrder, Armband, MemDog, Callname, TotalPoints, Breed, State };
// The tag an index item sets on a view, or nothing when it is refused there (the three
// points orders answer only on the Cumulative Combined view).
std::optional<QString> hitIndexTag(HitIndex index, int day, HitGroup group);
QString hitIndexRefusedText();   // "Sorry, this index only valid for Combined + Cumulative Tabs"
QString hitIndexNote(HitIndex index);   // the note shown with the breed and state orders
// "Current Index = ..." text of the status bar for a tag.
QString currentIndexText(const QString& tag);

// "Find": what the input box asks for in the cursor's current order, or a refusal.
struct HitFindPrompt
{
    QString what;       // "Armband #", "Jump Height" ...; empty when refused
    QString refusal;    // "Cannot Find by Total Points" / "Cannot Find by Current Index"
};
HitFindPrompt hitFindPrompt(const QString& tag);
QString hitFindTitle();                          // "Find Record"
QString hitFindPromptText(const QString& what);  // "Enter " + what + " to find: "
QString hitNotFoundText(const QString& what, const QString& typed);
// "1234-5" -> "01234-05"; a number without "-" is zero-padded to its length plus one.
QString normaliseMemDogId(const QString& typed);
// The key to seek in the tag for what was typed (a height becomes its htsrt).
QString hitFindKey(const QString& tag, const QString& typed);
// Seeks the typed value in the cursor's order; true when found. Not found: the cursor goes
// back to the record it was on.
bool findHit(xbase::Cursor& hit, const QString& typed);

} // namespace results
