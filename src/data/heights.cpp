/*
 * Translates between height categories and what the entries file stores: the one-letter ht_cat
 * code, captions, sort codes, the column that holds each category's jump height, and two-wide
 * height texts. actualJumpHeight chains three of these: storedCategory reads ht_cat,
 * jumpHeightField picks the column, and heightValue turns its text into a number. The functions
 * keep no state, so they can be called in any order.
 */
#include "data/heights.h"

#include "platform/xbase/table.h"

#include <algorithm>

namespace data {

QChar categoryLetter(Category category)
{
    switch (category) {
    case Category::Regular: return u'R';
    case Category::Veteran: return u'V';
    // Enthusiast is stored as T, not E, so the letters do not all follow the names' initials.
    case Category::Enthusiast: return u'T';
    case Category::Specialist: return u'S';
    }
    // Reached only for a value outside the four enumerators, which is then written as Regular.
    return u'R';
}

std::optional<Category> categoryFromLetter(QChar letter)
{
    // toUpper lets 'v' and 'V' both give Veteran.
    switch (letter.toUpper().unicode()) {
    case u'R': return Category::Regular;
    case u'V': return Category::Veteran;
    case u'T': return Category::Enthusiast;
    case u'S': return Category::Specialist;
    default: return std::nullopt;
    }
}

std::optional<Category> storedCategory(const xbase::RecordView& entry)
{
    const QString cat = entry.text(QStringLiteral("ht_cat"));
    // Unlike categoryFromLetter, a lowercase first letter is refused here: "v" gives no category,
    // and so does a blank ht_cat.
    if (cat.isEmpty() || !cat.at(0).isUpper())
        return std::nullopt;
    return categoryFromLetter(cat.at(0));
}

QString categoryCaption(Category category)
{
    switch (category) {
    case Category::Veteran: return QStringLiteral("VETERAN");
    case Category::Enthusiast: return QStringLiteral("ENTHUSIAST");
    case Category::Specialist: return QStringLiteral("SPECIALIST");
    case Category::Regular: break;
    }
    return {};
}

int categoryHeight(Category category, int regularInches)
{
    switch (category) {
    case Category::Veteran:
    // Worked example: regular 12 gives 8 for Veteran or Enthusiast and 4 for Specialist; regular 6
    // gives 2 for Veteran, which is raised to kLowestHeight, 4.
    case Category::Enthusiast: return std::max(regularInches - 4, kLowestHeight);
    case Category::Specialist: return std::max(regularInches - 8, kLowestHeight);
    case Category::Regular: break;
    }
    return regularInches;
}

QString heightFieldText(int inches)
{
    // 8 gives " 8" and 12 gives "12"; zero or a negative value gives an empty text. rightJustified
    // does not truncate here, so 100 would stay "100".
    return inches > 0 ? QString::number(inches).rightJustified(2, QLatin1Char(' ')) : QString();
}

QString jumpHeightText(int inches)
{
    // 0 gives " 4" here, where heightFieldText would give a blank.
    return heightFieldText(std::max(inches, kLowestHeight));
}

int heightValue(const QString& text)
{
    bool ok = false;
    // Trimming lets " 8" parse as 8; a blank or non-numeric text fails toInt and gives 0.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString jumpHeightField(Category category)
{
    switch (category) {
    case Category::Regular: return QStringLiteral("reg_ht");
    case Category::Specialist: return QStringLiteral("spec_ht");
    case Category::Veteran:
    case Category::Enthusiast: break;
    }
    // Veteran and Enthusiast share vet_ht; a value outside the enum falls through to it as well.
    return QStringLiteral("vet_ht");
}

QString categorySortCode(Category category)
{
    switch (category) {
    case Category::Enthusiast: return QStringLiteral("2");
    case Category::Specialist: return QStringLiteral("3");
    case Category::Regular:
    case Category::Veteran: break;
    }
    // Regular and Veteran share "1", so among dogs of one height they sort together, before
    // Enthusiast and Specialist.
    return QStringLiteral("1");
}

int actualJumpHeight(const xbase::RecordView& entry)
{
    const std::optional<Category> category = storedCategory(entry);
    // With no category, no field is read and the result is 0.
    return category ? heightValue(entry.text(jumpHeightField(*category))) : 0;
}

} // namespace data
