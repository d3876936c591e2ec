/*
 * Tests for the entry form's rules that run without a window. Some are pure functions: field names
 * and control numbers for a day and row, tab captions, proposed second heights and message texts.
 * The rest run on a bare entries table built from the Show table's field list in a temporary
 * folder: counting runs per day, finding duplicate armbands, clearing orphan levels and
 * decideSave, which sets height and trial fields on the record being edited.
 */
#include "entries/form/entrylogic.h"
#include "data/tables.h"
#include "entries/armbands.h"
#include "platform/xbase/table.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using entry::Category;

namespace {

// A bare entries table (the template's fields) in a temporary folder.
class EntriesTable : public ::testing::Test
{
protected:
    EntriesTable()
    {
        const QString file = folder.file("entries.dbf");
        // The table is created empty from the Show definition's fields and kept open for the whole
        // test.
        xbase::Table::create(file, data::tableDef(data::TableId::Show).fields);
        table.open(file);
    }

    // Appends and posts one record, sets only the named fields and returns its record number.
    quint32 add(const std::map<QString, QString>& fields, bool deleted = false)
    {
        table.append();
        for (const auto& [name, value] : fields)
            table.setText(name, value);
        table.setDeleted(deleted);
        EXPECT_TRUE(table.post());
        return table.recNo();
    }

    TempFolder folder;
    xbase::Table table;
};

} // namespace

TEST(EntryLogic, FieldNamesAndControlNumbersFollowTheDayAndRow)
{
    EXPECT_EQ(entry::runField(2, 4, 1), "d2_snok_1");
    EXPECT_EQ(entry::runField(2, 4, 3), "d2_snok_3");
    EXPECT_EQ(entry::levelField(1, 1), "d1_std_lev");
    // Each expected name is ten characters long, so the level suffix is "lev" for std but "lv" for
    // the longer class codes.
    EXPECT_EQ(entry::levelField(4, 7), "d4_jump_lv");
    EXPECT_EQ(entry::levelField(3, 5), "d3_jack_lv");

    EXPECT_EQ(entry::checkBoxNumber(1, 1, 1), 1);
    // The values fit (day - 1) * 21 + (row - 1) * 3 + kind: 21 + 9 + 3 = 33, and for day 4, row 7,
    // kind 3 it is 63 + 18 + 3 = 84.
    EXPECT_EQ(entry::checkBoxNumber(2, 4, 3), 21 + 9 + 3);
    EXPECT_EQ(entry::checkBoxNumber(4, 7, 3), 84);
    EXPECT_EQ(entry::speedButtonNumber(1, 1, 1), 1);
    // Speed buttons go 42 per day and 6 per row: day 2, row 1, place 6 is 42 + 0 + 6 = 48.
    EXPECT_EQ(entry::speedButtonNumber(2, 1, 6), 48);
    EXPECT_EQ(entry::speedButtonNumber(4, 7, 6), 168);

    EXPECT_EQ(entry::levelAt(6), QChar(u'C'));
    // Places 1 to 6 follow "12345C" in any case, and 0 means there is no button.
    EXPECT_EQ(entry::levelPosition(u'c'), 6);
    EXPECT_EQ(entry::levelPosition(u' '), 0);
    EXPECT_EQ(entry::levelPosition(u'S'), 0);   // level S has no button

    // Every field the form names exists in the entries file.
    const xbase::FieldList& fields = data::tableDef(data::TableId::Show).fields;
    for (int d = 1; d <= 4; ++d)
        for (int r = 1; r <= 7; ++r) {
            for (int k = 1; k <= 3; ++k)
                EXPECT_GE(data::fieldIndex(fields, entry::runField(d, r, k)), 0) << d << r << k;
            EXPECT_GE(data::fieldIndex(fields, entry::levelField(d, r)), 0) << d << r;
        }
}

TEST(EntryLogic, DayTabCaptionIsWeekdaySlashAndCountInFour)
{
    const QDate saturday(2004, 6, 5);
    // The weekday comes from the first date plus day - 1. The count is right-aligned in four
    // places, and longer counts are not cut.
    EXPECT_EQ(entry::dayTabCaption(saturday, 1, 37), "Sat/  37");
    EXPECT_EQ(entry::dayTabCaption(saturday, 2, 0), "Sun/   0");
    EXPECT_EQ(entry::dayTabCaption(saturday, 3, 12345), "Mon/12345");
}

TEST(EntryLogic, ProposedSecondHeights)
{
    struct Case
    {
        Category category;
        int regular;
        std::optional<int> proposed;
    };
    // For a regular height of 24, Veteran and Enthusiast propose 20 and Specialist 16. At 4 and 8
    // the result is 4, and Regular keeps its own height. A regular height of 0 gives no proposal.
    const Case cases[] = {
        {Category::Veteran, 24, 20},    {Category::Enthusiast, 24, 20}, {Category::Specialist, 24, 16},
        {Category::Veteran, 8, 4},      {Category::Specialist, 8, 4},   {Category::Veteran, 4, 4},
        {Category::Specialist, 12, 4},  {Category::Specialist, 16, 8},  {Category::Regular, 16, 16},
        {Category::Veteran, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry::proposedHeight(c.category, c.regular), c.proposed) << int(c.category) << " " << c.regular;

    // Heights are stored as two characters, right-aligned, and a blank field reads as 0.
    EXPECT_EQ(data::heightFieldText(8), " 8");
    EXPECT_EQ(data::heightFieldText(24), "24");
    EXPECT_EQ(data::heightValue(" 8"), 8);
    EXPECT_EQ(data::heightValue("  "), 0);
}

TEST(EntryLogic, SecondHeightWrites)
{
    // A mark blanks the other height; an answer to the question leaves it.
    const entry::SecondHeight second = entry::secondHeightForMark(Category::Specialist, 12);
    // A Specialist mark gives ht_cat 'S' and srt_ht "2", and an Enthusiast mark gives 'T' and "1".
    // The other height is an empty string, which is written, while the answer below leaves spec_ht
    // unset, so the field is not touched.
    EXPECT_EQ(second.htCat, QChar(u'S'));
    EXPECT_EQ(second.specHt, "12");
    EXPECT_EQ(second.vetHt, QString());
    EXPECT_EQ(second.srtHt, "2");
    const entry::SecondHeight ent = entry::secondHeightForMark(Category::Enthusiast, 8);
    EXPECT_EQ(ent.htCat, QChar(u'T'));
    EXPECT_EQ(ent.vetHt, " 8");
    EXPECT_EQ(ent.specHt, QString());
    EXPECT_EQ(ent.srtHt, "1");
    const entry::SecondHeight answer = entry::secondHeightForAnswer(Category::Veteran, 20);
    EXPECT_EQ(answer.htCat, QChar(u'V'));
    EXPECT_EQ(answer.vetHt, "20");
    EXPECT_FALSE(answer.specHt.has_value());
}

TEST(EntryLogic, MissingLevelIsTheFirstShownDayAndRowWithARunAndNoLevel)
{
    std::map<std::pair<int, int>, entry::RowState> rows;
    const auto shown = [](int d) { return d <= 2; };
    // The three flags are read as two runs and the level, as the cases below use them.
    const auto state = [&](int d, int r) { return rows[{d, r}]; };
    EXPECT_EQ(entry::missingLevel(shown, state), std::nullopt);

    rows[{1, 2}] = {false, false, true};   // level without a run: fine here
    rows[{2, 1}] = {false, false, false};
    rows[{3, 1}] = {true, false, false};   // day 3 is hidden: never checked
    EXPECT_EQ(entry::missingLevel(shown, state), std::nullopt);

    rows[{2, 4}] = {false, true, false};
    rows[{2, 7}] = {true, false, false};
    // Day 2's Snooker row has run 2 ticked and no level. Row 7 on day 2 is also missing, but row 4
    // is found first.
    EXPECT_EQ(entry::missingLevel(shown, state), "Day 2 - Snooker");
    rows[{1, 6}] = {true, true, false};
    // Day 1 comes before day 2 however the rows were added.
    EXPECT_EQ(entry::missingLevel(shown, state), "Day 1 - FullHouse");
}

TEST(EntryLogic, MessagesAsTheFormShowsThem)
{
    EXPECT_EQ(entry::text::levelMissingOnSave("Day 2 - Snooker"),
              "Opps!  You have Checked-Off ;Day 2 - Snooker classes but NOT a Level;;    Please correct.;;"
              "Next time,  just Check-Off the LEVEL!!");
    EXPECT_EQ(entry::text::levelMissingOnPost("Day 1 - Standard"),
              "You have Checked-Off ;Day 1 - Standard classes but NOT a Level; Please correct.;Then SAVE your changes;;"
              "Next Time just select the Level!!");
    EXPECT_EQ(armbands::duplicateMessage("  1204"), "  1204 is a Duplicate Armband # - Revise");
    EXPECT_EQ(entry::text::recordStatus(3, 120), "Rec #     3 /   120");
    EXPECT_EQ(entry::text::addingStatus(120), "Adding Rec # 121");
}

TEST_F(EntriesTable, RunsPerDayCountRunOneAndTwoOfRecordsNotDeleted)
{
    add({{"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_jump_1", "T"}, {"d1_std_3", "T"}, {"d2_snok_2", "T"}});
    add({{"d1_clrs_1", "T"}, {"d3_full_1", "T"}, {"d4_jack_1", "T"}});
    add({{"d1_std_1", "T"}, {"d2_snok_1", "T"}}, true);   // deleted: not counted
    add({{"d1_wild_3", "T"}});                            // DOS alone: not counted

    // Only runs 1 and 2 of live records count. Day 1 has std_1, std_2 and jump_1 from the first
    // record plus clrs_1 from the second, which makes 4. Day 2 has snok_2 and day 3 has full_1, 1
    // each. Day 4 is past the three days asked for.
    const auto counts = entry::countRunsPerDay(table, 3);
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[3], 0);   // beyond num_days
    EXPECT_EQ(table.recNo(), 4u) << "counting does not move the table";
}

TEST_F(EntriesTable, DuplicateArmbandsIncludeDeletedRecordsButNotTheRecordItself)
{
    const quint32 first = add({{"armband", "  1204"}});
    add({{"armband", "  1605"}}, true);
    add({{"armband", ""}});

    // Record number 0 excludes no record, so the first record's own armband is a duplicate.
    EXPECT_TRUE(armbands::isDuplicate(table, "  1204", 0));
    EXPECT_FALSE(armbands::isDuplicate(table, "  1204", first));
    EXPECT_TRUE(armbands::isDuplicate(table, "  1605  ", 0)) << "right-trimmed";
    EXPECT_FALSE(armbands::isDuplicate(table, "1204", 0)) << "leading blanks count";
    // Only trailing blanks are trimmed, which is why "1204" does not match "  1204" and a blank
    // armband is never a duplicate.
    EXPECT_FALSE(armbands::isDuplicate(table, "   ", 0)) << "an empty armband is never a duplicate";
}

TEST_F(EntriesTable, OrphanLevelsAreClearedWhereNoRunIsTicked)
{
    add({{"d1_std_lev", "3"}, {"d1_std_1", "T"},      // kept: run 1
         {"d1_clrs_lv", "2"}, {"d1_clrs_3", "T"},     // DOS alone keeps no level
         {"d2_jump_lv", "C"}, {"d2_jump_2", "T"},     // kept: run 2
         {"d2_snok_lv", "1"},                         // cleared
         {"d3_full_lv", "4"}});                       // day 3 beyond num_days: left
    // The record is put in edit mode before the function changes its fields.
    table.edit();
    // The two cleared levels are d1_clrs_lv, whose only run is run 3, and d2_snok_lv, which has no
    // run. A cleared level is a single blank.
    EXPECT_EQ(entry::clearOrphanLevels(table, 2), 2);
    EXPECT_EQ(table.text("d1_std_lev"), "3");
    EXPECT_EQ(table.text("d1_clrs_lv"), " ");
    EXPECT_EQ(table.text("d2_jump_lv"), "C");
    EXPECT_EQ(table.text("d2_snok_lv"), " ");
    EXPECT_EQ(table.text("d3_full_lv"), "4");
}

TEST_F(EntriesTable, SaveDecisionsWithoutTheWindow)
{
    struct Case
    {
        const char* name;
        entry::SaveForm form;
        std::optional<Category> answer;   // to the category question
        bool asked;
        entry::SaveStep step;
        const char* htCat;
        const char* vetHt;
        const char* specHt;
        const char* srtHt;
    };
    // srt_ht is "0" with only a regular height, "1" for Veteran or Enthusiast and "2" for
    // Specialist. Without a regular height nothing is written at all.
    const Case cases[] = {
        {"no regular height", {.regular = 0, .second = 20}, {}, false, entry::SaveStep::NoRegularHeight, "", "", "", ""},
        {"regular only", {.regular = 24}, {}, false, entry::SaveStep::ReadyToPost, "", "", "", "0"},
        {"veteran mark", {.regular = 24, .second = 20, .mark = Category::Veteran}, {}, false,
         entry::SaveStep::ReadyToPost, "V", "20", "", "1"},
        {"specialist mark", {.regular = 24, .second = 16, .mark = Category::Specialist}, {}, false,
         entry::SaveStep::ReadyToPost, "S", "", "16", "2"},
        {"answered enthusiast", {.regular = 24, .second = 20}, Category::Enthusiast, true,
         entry::SaveStep::ReadyToPost, "T", "20", "", "1"},
        {"answered neither", {.regular = 24, .second = 20}, std::nullopt, true, entry::SaveStep::ReadyToPost, "",
         "", "", "0"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh appended record and cancels it at the end, so fields never carry
        // over from one case to the next.
        table.append();
        bool asked = false;
        entry::SaveQuestions ask;
        // Records whether decideSave asked the category question and answers it with the case's
        // choice.
        ask.category = [&] {
            asked = true;
            return c.answer;
        };
        const entry::SaveDecision decision = entry::decideSave(table, c.form, ask);
        EXPECT_EQ(decision.step, c.step) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(table.trimmed("ht_cat"), c.htCat) << c.name;
        EXPECT_EQ(table.trimmed("vet_ht"), c.vetHt) << c.name;
        EXPECT_EQ(table.trimmed("spec_ht"), c.specHt) << c.name;
        EXPECT_EQ(table.trimmed("srt_ht"), c.srtHt) << c.name;
        table.cancel();
    }
}

TEST_F(EntriesTable, SaveStopsAtAMissingLevelBeforeTheTrialFieldsAreSet)
{
    table.append();
    entry::SaveQuestions ask;
    ask.missingLevel = [] { return std::optional<QString>(QStringLiteral("Day 1 - Snooker")); };
    // The missing-level check runs first: on a refusal neither show_num nor reg_ht has been
    // written.
    const entry::SaveDecision refused = entry::decideSave(table, {.regular = 16, .numDays = 1, .trialNumber = 12}, ask);
    EXPECT_EQ(refused.step, entry::SaveStep::LevelMissing);
    EXPECT_EQ(refused.missingLevel, "Day 1 - Snooker");
    EXPECT_EQ(table.trimmed("show_num"), "");

    ask.missingLevel = [] { return std::optional<QString>(); };
    // With no missing level, the regular height and the trial number are both written before
    // posting.
    const entry::SaveDecision ready = entry::decideSave(table, {.regular = 16, .numDays = 1, .trialNumber = 12}, ask);
    EXPECT_EQ(ready.step, entry::SaveStep::ReadyToPost);
    EXPECT_EQ(table.trimmed("reg_ht"), "16");
    EXPECT_EQ(table.trimmed("show_num"), "12");
    table.cancel();
}
