#include "setup/showdates.h"

#include "data/tables.h"
#include "platform/xbase/table.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using showdates::DayCount;
using showdates::SaveCheck;

TEST(ShowDates, DayCountIsOneToFour)
{
    const std::tuple<int, DayCount, const char*> cases[] = {
        {0, DayCount::Missing, "You must specify the Number of Days"},
        {-1, DayCount::Missing, "You must specify the Number of Days"},
        {1, DayCount::Fine, ""},
        {4, DayCount::Fine, ""},
        {5, DayCount::TooMany, "A Show can have at most 4 Days.;Please enter a number of days from 1 to 4."},
    };
    for (const auto& [days, check, message] : cases) {
        EXPECT_EQ(showdates::checkDayCount(days), check) << days;
        EXPECT_EQ(showdates::dayCountMessage(check), message) << days;
    }
}

TEST(ShowDates, SaveChecksDaysThenRunsThenTheNewTrialsDate)
{
    struct Case
    {
        int days;
        int runsPerDay;
        bool dateNeeded;
        bool dateValid;
        SaveCheck expected;
    };
    const Case cases[] = {
        {5, 1, true, true, SaveCheck::TooManyDays},   {2, 0, false, true, SaveCheck::NoRuns},
        {0, 1, false, true, SaveCheck::NoRuns},       {2, 1, true, false, SaveCheck::NoDate},
        {2, 1, false, false, SaveCheck::Fine},        {4, 2, true, true, SaveCheck::Fine},
    };
    for (const Case& c : cases) {
        int asked = 0;
        const SaveCheck check = showdates::checkSave(
            c.days,
            [&](int) {
                ++asked;
                return c.runsPerDay;
            },
            c.dateNeeded, c.dateValid);
        EXPECT_EQ(check, c.expected) << c.days << " " << c.runsPerDay;
        if (check != SaveCheck::TooManyDays)
            EXPECT_EQ(asked, c.days) << "every day shown counts";
    }
    EXPECT_EQ(showdates::saveCheckMessage(SaveCheck::NoRuns), "You haven't indicated any classes!  Please do so.");
    EXPECT_EQ(showdates::saveCheckMessage(SaveCheck::NoDate), "You must specify a Show Date");
}

TEST(ShowDates, FieldNamesAndLevelWrites)
{
    EXPECT_EQ(showdates::levelField(2, 0), "d2_lev1");
    EXPECT_EQ(showdates::levelField(2, 5), "d2_levc");
    EXPECT_EQ(showdates::runField(1, 3), "d1_snok");   // the window's rows: Snooker before Jackpot
    EXPECT_EQ(showdates::runField(4, 4), "d4_jack");

    TempFolder dir;
    xbase::Table t;
    xbase::Table::create(dir.path() + "/showdate.dbf", data::tableDef(data::TableId::ShowDates).fields);
    t.open(dir.path() + "/showdate.dbf");
    t.append();
    showdates::writeLevels(t, 1, 2, [](int day, int level) { return day == 1 || level == 5; });
    for (int level = 0; level < 6; ++level) {
        EXPECT_TRUE(t.toBool(showdates::levelField(1, level)));
        EXPECT_EQ(t.toBool(showdates::levelField(2, level)), level == 5);
        EXPECT_FALSE(t.toBool(showdates::levelField(3, level))) << "days beyond the range are left";
    }
    t.cancel();
}

namespace {

// Entries of a trial of two days, each entry given by its armband and day fields set.
struct EntriesOfATrial
{
    EntriesOfATrial()
    {
        xbase::Table::create(dir.path() + "/entries.dbf", data::tableDef(data::TableId::Show).fields);
        table.open(dir.path() + "/entries.dbf");
    }
    quint32 add(const QString& armband, const std::map<QString, QString>& fields, bool deleted = false)
    {
        table.append();
        table.setText("armband", armband);
        table.setText("mem_dog_id", "00012-0" + armband.right(1));
        for (const auto& [name, value] : fields)
            table.setText(name, value);
        table.setDeleted(deleted);
        EXPECT_TRUE(table.post());
        return table.recNo();
    }
    QString field(quint32 rec, const QString& name)
    {
        table.go(rec);
        return table.text(name).trimmed();
    }
    TempFolder dir;
    xbase::Table table;
};

// Two days: day 1 Standard and Snooker twice, Jumpers once, day 2 Standard once; all levels.
showdates::Offer twoDays()
{
    showdates::Offer offer;
    offer.days = 2;
    offer.runs[0][0] = 2;   // Standard
    offer.runs[0][3] = 2;   // Snooker (entry order)
    offer.runs[0][6] = 1;   // Jumpers
    offer.runs[1][0] = 1;
    for (auto& day : offer.levels)
        day.fill(true);
    return offer;
}

} // namespace

TEST(ShowDates, WhatAnEditTakesAwayFindsTheDogsEnteredInIt)
{
    EntriesOfATrial e;
    e.add("2001", {{"d1_snok_1", "T"}, {"d1_snok_lv", "3"}, {"d1_std_1", "T"}, {"d1_std_lev", "3"}});
    e.add("2402", {{"d1_snok_2", "T"}, {"d1_snok_lv", "2"}});
    e.add("1603", {{"d1_snok_1", "T"}, {"d1_snok_lv", "2"}}, true);   // deleted: not counted
    e.add("1201", {{"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_std_lev", "1"}});
    e.add(" 801", {{"d2_std_1", "T"}, {"d2_std_lev", "C"}});

    const showdates::Offer before = twoDays();
    struct Case
    {
        const char* what;
        std::function<void(showdates::Offer&)> change;
        QString question;
    };
    const Case cases[] = {
        {"Snooker off on day 1", [](showdates::Offer& o) { o.runs[0][3] = 0; },
         "2 dogs are entered in Snooker on day 1 (armbands 2001, 2402). Remove those runs from their entries?"},
        {"Standard once on day 1", [](showdates::Offer& o) { o.runs[0][0] = 1; },
         "1 dog is entered in the second run of Standard on day 1 (armband 1201). Remove those runs from their "
         "entries?"},
        {"level C off on day 2", [](showdates::Offer& o) { o.levels[1][5] = false; },
         "1 dog is entered at level C on day 2 (armband 801). Remove those runs from their entries?"},
        {"day 2 gone and level 3 off on day 1",
         [](showdates::Offer& o) {
             o.days = 1;
             o.levels[0][2] = false;
         },
         "1 dog is entered at level 3 on day 1 (armband 2001).;1 dog is entered on day 2 (armband 801).;"
         "Remove those runs from their entries?"},
        {"Snooker once on day 1", [](showdates::Offer& o) { o.runs[0][3] = 1; },
         "1 dog is entered in the second run of Snooker on day 1 (armband 2402). Remove those runs from their "
         "entries?"},
        {"a class nobody entered", [](showdates::Offer& o) { o.runs[0][6] = 0; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showdates::Offer after = before;
        c.change(after);
        const QList<showdates::Removal> found = showdates::removals(before, after, e.table);
        EXPECT_EQ(found.isEmpty() ? QString() : showdates::removalQuestion(found), c.question);
        if (found.isEmpty())
            continue;
        // No: what was taken away is offered again.
        const showdates::Offer kept = showdates::keepRemoved(after, before, found);
        EXPECT_EQ(kept.days, before.days);
        EXPECT_EQ(kept.runs, before.runs);
        EXPECT_EQ(kept.levels, before.levels);
    }
}

TEST(ShowDates, RemovingRunsClearsTheirBoxesAndLevelsInEachEntry)
{
    EntriesOfATrial e;
    const quint32 a = e.add("2001", {{"d1_snok_1", "T"}, {"d1_snok_3", "T"}, {"d1_snok_lv", "3"}, {"d1_std_1", "T"},
                                     {"d1_std_lev", "3"}});
    const quint32 b = e.add("2402", {{"d1_snok_2", "T"}, {"d1_snok_lv", "2"}, {"d1_std_2", "T"}, {"d1_std_lev", "2"}});
    const quint32 c = e.add(" 801", {{"d2_std_1", "T"}, {"d2_std_lev", "C"}});
    showdates::Offer after = twoDays();
    after.runs[0][3] = 0;   // Snooker off on day 1
    after.runs[0][0] = 1;   // Standard once on day 1
    after.days = 1;         // day 2 gone
    const QList<showdates::Removal> found = showdates::removals(twoDays(), after, e.table);
    ASSERT_EQ(found.size(), 3);
    showdates::removeRuns(e.table, found);

    for (const char* f : {"d1_snok_1", "d1_snok_3", "d1_snok_lv"})
        EXPECT_EQ(e.field(a, f), f == QString("d1_snok_lv") ? "" : "F") << f;
    EXPECT_EQ(e.field(a, "d1_std_1"), "T");   // run 1 of Standard stays, with its level
    EXPECT_EQ(e.field(a, "d1_std_lev"), "3");
    EXPECT_EQ(e.field(b, "d1_snok_2"), "F");
    EXPECT_EQ(e.field(b, "d1_std_2"), "F");
    EXPECT_EQ(e.field(b, "d1_std_lev"), "") << "no run left, no level";
    EXPECT_EQ(e.field(c, "d2_std_1"), "F");
    EXPECT_EQ(e.field(c, "d2_std_lev"), "");
    EXPECT_EQ(e.field(c, "armband"), "801");
    EXPECT_TRUE(showdates::removals(twoDays(), after, e.table).isEmpty()) << "nothing stranded any more";
}
