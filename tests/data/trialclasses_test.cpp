/*
 * Checks the class tables. Each of the three class orders must list every class in its own
 * sequence, and lookup by caption and by code must find the same class.
 */
#include "data/tables.h"
#include "data/trialclasses.h"

#include <gtest/gtest.h>

namespace {

// Reduces an order to its class codes so that whole sequences compare in one expectation.
QStringList codes(const QList<data::TrialClass>& order)
{
    QStringList list;
    for (const data::TrialClass& c : order)
        list << c.code;
    return list;
}

} // namespace

TEST(TrialClasses, EachOrderWalksTheSevenClassesItsOwnWay)
{
    // The three orders differ only in where jack, snok, jump and full fall, so each order is
    // pinned in full.
    const std::pair<const QList<data::TrialClass>*, QStringList> cases[] = {
        {&data::entryClassOrder(), {"std", "clrs", "wild", "snok", "jack", "full", "jump"}},
        {&data::showDatesClassOrder(), {"std", "clrs", "wild", "jack", "snok", "full", "jump"}},
        {&data::courseTimeClassOrder(), {"std", "clrs", "wild", "jump", "snok", "jack", "full"}},
    };
    for (const auto& [order, expected] : cases) {
        EXPECT_EQ(codes(*order), expected);
        EXPECT_EQ(order->size(), data::kClassCount);
    }
    // The level letter list must have exactly kLevelCount entries.
    EXPECT_EQ(data::levelLetters().size(), data::kLevelCount);
}

TEST(TrialClasses, CaptionAndCodeFindTheSameClass)
{
    const std::tuple<const char*, const char*> cases[] = {
        {"Standard", "std"}, {"Colors", "clrs"},     {"Wildcard", "wild"}, {"Jackpot", "jack"},
        {"Snooker", "snok"}, {"FullHouse", "full"}, {"Jumpers", "jump"},
    };
    for (const auto& [caption, code] : cases) {
        ASSERT_TRUE(data::classByCaption(caption)) << caption;
        EXPECT_EQ(data::classByCaption(caption)->code, code);
        EXPECT_EQ(data::classByCode(code)->caption, caption);
    }
    // Caption lookup trims surrounding blanks and ignores case.
    EXPECT_EQ(data::classByCaption("  jumpers ")->code, "jump");
    // Names outside the seven classes return an empty result, which tests false.
    EXPECT_FALSE(data::classByCaption("Gamblers"));
    EXPECT_FALSE(data::classByCode("gamb"));
}
