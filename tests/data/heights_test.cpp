/*
 * Checks the height rules: category heights derived from the regular height, the two-character
 * text forms of a height and their parsing back, and the letter and caption of each category. Each
 * table row is traced through one function, and the streamed values name the row when an
 * expectation fails.
 */
#include "data/heights.h"

#include <gtest/gtest.h>

using data::Category;

TEST(Heights, CategoryHeightIsFourOrEightLowerNeverBelowFour)
{
    // Each row holds the category, the regular height and the expected height. Regular keeps its
    // height, Veteran and Enthusiast drop 4 (24 to 20), Specialist drops 8 (24 to 16), and the
    // result is floored at 4, so Veteran 8 gives 4 and Specialist 12 gives 4.
    const std::tuple<Category, int, int> cases[] = {
        {Category::Regular, 16, 16},    {Category::Veteran, 24, 20},  {Category::Enthusiast, 24, 20},
        {Category::Specialist, 24, 16}, {Category::Veteran, 8, 4},    {Category::Veteran, 4, 4},
        {Category::Specialist, 12, 4},  {Category::Specialist, 8, 4}, {Category::Specialist, 16, 8},
    };
    for (const auto& [category, regular, expected] : cases)
        EXPECT_EQ(data::categoryHeight(category, regular), expected) << int(category) << " " << regular;
}

TEST(Heights, FieldTextLeavesNoHeightBlankJumpTextRaisesItToFour)
{
    // A height of zero or less gives a blank field, but its jump text still shows 4. Positive
    // heights are right-aligned in two characters, so 8 becomes " 8".
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "", " 4"}, {-4, "", " 4"}, {4, " 4", " 4"}, {8, " 8", " 8"}, {24, "24", "24"},
    };
    for (const auto& [inches, field, jump] : cases) {
        EXPECT_EQ(data::heightFieldText(inches), field) << inches;
        EXPECT_EQ(data::jumpHeightText(inches), jump) << inches;
    }
    EXPECT_EQ(data::heightValue(" 8"), 8);
    // Blank or non-numeric text reads back as 0, the same value that produces the blank field.
    EXPECT_EQ(data::heightValue("  "), 0);
    EXPECT_EQ(data::heightValue("x"), 0);
}

TEST(Heights, CategoryLettersAndCaptions)
{
    // Regular has an empty caption, while the other categories have an upper-case one.
    // Enthusiast's letter is T, not its initial.
    const std::tuple<Category, char, const char*> cases[] = {
        {Category::Regular, 'R', ""},
        {Category::Veteran, 'V', "VETERAN"},
        {Category::Enthusiast, 'T', "ENTHUSIAST"},
        {Category::Specialist, 'S', "SPECIALIST"},
    };
    for (const auto& [category, letter, caption] : cases) {
        EXPECT_EQ(data::categoryLetter(category), QChar(letter));
        EXPECT_EQ(data::categoryFromLetter(QChar(letter)), category);
        // Letters are matched regardless of case.
        EXPECT_EQ(data::categoryFromLetter(QChar(letter).toLower()), category);
        EXPECT_EQ(data::categoryCaption(category), caption);
    }
    // An unknown letter yields an empty result, which tests false.
    EXPECT_FALSE(data::categoryFromLetter(u'X'));
}
