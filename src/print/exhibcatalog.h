#pragma once

#include "print/catalogrows.h"

#include <QStringList>

class Canvas;

// The exhibitor catalogue, "Running Order for:": the dogs of each selected class in the
// order they run (height order of the ring, gate key, armband), class after class on a
// 50-unit pitch with page numbers, for posting at the ring.
namespace print {

// "Levels 1/2/3" or "Level 3" (levels trimmed).
QString slashedLevelsText(const QString& levels);

// dayRows in CATKEY order; dateText is the weekday and long date of the title; anyRing
// tells whether a ring of the day is above 0 (the "Ring n" part of the class titles).
void drawExhibitorCatalog(Canvas& canvas, const QList<CatalogRow>& dayRows, const QStringList& classKeys,
                          const QString& dateText, const QString& clubName, bool anyRing);

// One warning per key without Catalog rows, in list order.
QStringList missingExhibitorWarnings(const QList<CatalogRow>& dayRows, const QStringList& classKeys);

} // namespace print
