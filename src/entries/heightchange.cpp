/*
 * Moves one dog to a new regular height and carries the change into its armband and its results
 * rows. changeHeight is the entry point: it reads the dog's category and builds the three height
 * texts with heightsFor. It then takes the next armband of the new series from nextArmband, goes
 * back to the dog's record by number, writes it, and calls updateResults only after that post
 * succeeds. findDog, ownerCaption and the text helpers serve the dialog that drives the change.
 */
#include "entries/heightchange.h"

#include "platform/system/strings.h"
#include "platform/xbase/table.h"

#include <algorithm>

namespace heightchange {
Category categoryOf(const xbase::RecordView& entry)
{
    // A record with no recognised stored category is treated as Regular.
    return data::storedCategory(entry).value_or(Category::Regular);
}

Heights heightsFor(int regularInches)
{
    return {data::jumpHeightText(regularInches),
            data::jumpHeightText(data::categoryHeight(Category::Veteran, regularInches)),
            data::jumpHeightText(data::categoryHeight(Category::Specialist, regularInches))};
}

QString jumpHeight(const Heights& heights, Category category)
{
    // Enthusiast shares the veteran height; Regular and any value the switch does not list fall
    // through to the regular height.
    switch (category) {
    case Category::Veteran:
    case Category::Enthusiast: return heights.veteran;
    case Category::Specialist: return heights.specialist;
    case Category::Regular: break;
    }
    return heights.regular;
}

bool findDog(xbase::Table& entries, const QString& typedArmband)
{
    // The tag is set before the blank check, so ARMBAND is current even when nothing is looked up.
    entries.setCurrentTag(QStringLiteral("ARMBAND"));
    if (rightTrimmed(typedArmband).isEmpty())
        return false;   // a blank text would find every dog without a number
    return entries.seek(typedArmband, xbase::SeekMode::Exact);
}

QString ownerCaption(const xbase::RecordView& entry)
{
    return rightTrimmed(entry.text(QStringLiteral("first"))) + QLatin1Char(' ')
         + rightTrimmed(entry.text(QStringLiteral("last")));
}

QString nextArmband(const xbase::Table& entries, int regularInches, int digits)
{
    const QString prefix = data::jumpHeightText(regularInches);
    // Example: digits 4 with 150 records gives width 5, while digits 4 with 40 records, or digits
    // 3 at any size, keeps the digits value.
    const int width = (digits == 4 && entries.recordCount() >= 100) ? 5 : digits;
    int highest = 0;
    xbase::ScanCursor scan = entries.scan();
    // Deleted records take part, so a number already used by a deleted dog is not handed out
    // again.
    scan.setShowDeleted(true);
    const quint32 count = entries.recordCount();
    for (quint32 rec = 1; rec <= count; ++rec) {
        if (!scan.go(rec))
            continue;
        const QString armband = scan.text(QStringLiteral("armband"));
        if (armband.left(2) != prefix)
            continue;
        bool ok = false;
        // Only the width characters after the two-character prefix are read; a number that fails
        // to parse is skipped. Example: regular 12, width 4, highest stored "120007" gives 7, and
        // the result is "12" + "0008" = "120008".
        const int number = armband.mid(2, width).trimmed().toInt(&ok);
        if (ok)
            highest = std::max(highest, number);
    }
    return prefix + QString::number(highest + 1).rightJustified(width, QLatin1Char('0'));
}

int updateResults(xbase::Table& results, const QString& oldArmband, const QString& newArmband,
                  const Heights& heights, Category category, int digits)
{
    const QString wanted = rightTrimmed(oldArmband);
    // A blank old armband would match every row with a blank armband, so nothing is written.
    if (wanted.isEmpty())
        return 0;
    // Record numbers first: the rows move in the armband-keyed orders as they are written.
    std::vector<quint32> rows;
    {
        xbase::ScanCursor scan = results.scan();
        scan.setShowDeleted(true);
        const quint32 count = results.recordCount();
        for (quint32 rec = 1; rec <= count; ++rec)
            if (scan.go(rec) && rightTrimmed(scan.text(QStringLiteral("armband"))) == wanted)
                rows.push_back(rec);
    }
    int written = 0;
    for (quint32 rec : rows) {
        if (!results.go(rec))
            continue;
        results.edit();
        results.setText(QStringLiteral("armband"), newArmband);
        const QString fullarm = results.text(QStringLiteral("fullarm"));
        // The new armband replaces the first digits + 2 characters of fullarm, and the rest of the
        // field is kept.
        results.setText(QStringLiteral("fullarm"), newArmband + fullarm.mid(digits + 2));
        results.setText(QStringLiteral("class_ht"), heights.regular);
        results.setText(QStringLiteral("jump_ht"), jumpHeight(heights, category));
        // A row whose post fails has its edit cancelled and is not counted.
        if (results.post())
            ++written;
        else
            results.cancel();
    }
    return written;
}

std::optional<Change> changeHeight(xbase::Table& entries, xbase::Table* results, int regularInches, int digits)
{
    // Without a current record there is no dog to change.
    if (entries.recNo() == 0 || entries.eof())
        return std::nullopt;
    // The record number is kept so the entry can be found again after nextArmband has scanned the
    // table.
    const quint32 dog = entries.recNo();
    const Category category = categoryOf(entries);
    const Heights heights = heightsFor(regularInches);
    Change change;
    change.oldArmband = rightTrimmed(entries.text(QStringLiteral("armband")));
    change.newArmband = nextArmband(entries, regularInches, digits);

    entries.go(dog);
    entries.edit();
    entries.setText(QStringLiteral("reg_ht"), heights.regular);
    // Only the second height of the dog's own category is rewritten; a Regular dog gets only
    // reg_ht.
    if (category == Category::Veteran || category == Category::Enthusiast)
        entries.setText(QStringLiteral("vet_ht"), heights.veteran);
    else if (category == Category::Specialist)
        entries.setText(QStringLiteral("spec_ht"), heights.specialist);
    entries.setText(QStringLiteral("armband"), change.newArmband);
    // When the entry cannot be written, the results table is left untouched.
    if (!entries.post()) {
        entries.cancel();
        return std::nullopt;
    }
    // resultsRows stays 0 when no results table is given or it is closed.
    if (results && results->isOpen())
        change.resultsRows = updateResults(*results, change.oldArmband, change.newArmband, heights, category, digits);
    return change;
}

namespace text {
QString notFound()
{
    return QStringLiteral("Armband Not Found - Try Again");
}
QString noHeight()
{
    return QStringLiteral("You must select a Height!");
}
QString changed(const QString& armband)
{
    // The armband is right-trimmed before it is placed in the sentence.
    return QStringLiteral("All Records for Armband # ") + rightTrimmed(armband) + QStringLiteral(" Have been changed.");
}
} // namespace text

} // namespace heightchange
