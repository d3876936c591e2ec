/*
 * Tests the gate sheet: how a class group key chooses entries, in what order, and the texts
 * printed for each dog. The fixture opens the gate work table and empties it. Each select call
 * then appends one group's dogs to that table through appendGateGroup, so several calls build one
 * sheet in order. column reads the sheet back through gateSheetData, which is what gets printed.
 * The height prompts decide what happens to a dog whose height has no key.
 */
#include "data/catalogfixture.h"
#include "data/classkeys.h"
#include "platform/system/errors.h"
#include "print/catalogreports.h"
#include "print/gatesheet.h"

#include <gtest/gtest.h>

using namespace print;

class GateSelectionTest : public TrialTest
{
protected:
    GateSelectionTest()
    {
        addHeights("1");
        dmod.OpenDefined(vGate, data::TableId::vGate);
        vGate.zap();
    }
    ~GateSelectionTest() override { vGate.close(); }

    // Each entry runs day 1 standard run 1 at one level. Any extra fields are set on the new
    // record and posted one by one after addEntry.
    quint32 addDog(const QString& armband, const QString& gatekey, const QString& level, const QString& htCat = "R",
                   FieldValues extra = {})
    {
        const quint32 rec = addEntry({{"armband", armband}, {"gatekey", gatekey}, {"call_name", "Dog" + armband.trimmed()},
                                      {"first", "Jane"}, {"last", "Doe"}, {"ht_cat", htCat}, {"reg_ht", "16"},
                                      {"vet_ht", "12"}, {"spec_ht", " 8"}, {"d1_std_1", "T"}, {"d1_std_lev", level}});
        for (const auto& [field, value] : extra) {
            dmod.TzDbf1.setText(field, value);
            EXPECT_TRUE(dmod.TzDbf1.post());
        }
        return rec;
    }
    // Appends one group to vGate under a write batch and returns how many dogs it added; the
    // ClassKeys use the fixture's prompts, so a test can script the height answers.
    int select(const QString& key)
    {
        data::ClassKeys keys(dmod, prompts);
        xbase::WriteBatch batch(vGate);
        return appendGateGroup(dmod, keys, vGate, 1, key);
    }
    QStringList column(const QString& field)
    {
        QStringList values;
        const ReportData data = gateSheetData(vGate);
        for (int r = 0; r < data.rowCount(); ++r)
            values << data.value(r, field);
        return values;
    }

    xbase::Table vGate;
};

TEST(GateTexts, CodesTitlesOwnersAndKeys)
{
    const std::pair<const char*, const char*> codes[] = {{"Colors", "CLRS"}, {"FullHouse", "FULL"}, {"Wildcard", "WILD"},
                                                         {"Jackpot", "JACK"}, {"Jumpers", "JUMP"}, {"Snooker", "SNOK"},
                                                         {"standard", "STD "}};
    for (const auto& [name, code] : codes)
        EXPECT_EQ(gateClassCode(name), code) << name;
    EXPECT_EQ(gateClassTitle("STD ", "1", "123"), "STANDARD  Round 1 - Levels 1/2/3");
    EXPECT_EQ(gateClassTitle("SNOK", "2", "4"), "SNOOKER  Round 2 - Level 4");
    EXPECT_EQ(gateOwnerHandler("Jane   ", "Doe  ", "John Doe "), "Jane Doe/John Doe");
    EXPECT_EQ(gateOwnerHandler("Jane", "Doe", "   "), "Jane Doe");
    // A key is ring, round, two-digit run key, four-character class code and levels, so "1101STD
    // 123" below is ring 1, round 1, run 01, levels 1, 2 and 3.
    const GateGroup g = GateGroup::fromKey("2103STD 45C");
    EXPECT_EQ(g.ring, "2");
    EXPECT_EQ(g.round, "1");
    EXPECT_EQ(g.runKey, "03");
    EXPECT_EQ(g.code, "STD ");
    EXPECT_EQ(g.levels, "45C");
}

TEST_F(GateSelectionTest, OrderLevelsCategoriesAndFeo)
{
    addRunOrder("1", "Standard", "1", "123", "1", "01");
    addRunOrder("1", "Standard", "1", "45C", "1", "02");
    addDog("1602", "B002", "1");
    addDog("1601", "A004", "2");
    addDog("1603", "A002", "4");                        // not in 123
    addDog("1604", "A006", "3", "V");                   // vet_ht 12
    addDog("1605", "A008", "3", "T");                   // vet_ht 12
    addDog("1606", "A010", "1", "R", {{"feo", "T"}});
    addDog("1607", "A012", "1", "R", {});
    dmod.TzDbf1.setDeleted(true);                       // deleted: left out
    // Seven dogs are added: 1607 is deleted and 1603's level 4 is not in 123, which leaves five.
    EXPECT_EQ(select("1101STD 123"), 5);
    // Height 12 (key 3) before 16 (key 4); gate key A before B whatever the armbands.
    EXPECT_EQ(column("FULLARM"), QStringList({"1604  V", "1605  T", "1601", "1606  FEO", "1602"}));
    EXPECT_EQ(column("JMPHT"), QStringList({"12", "12", "16", "16", "16"}));
    EXPECT_EQ(column("LEVEL").first(), "L-3");
    EXPECT_EQ(column("CLASSTITLE").first(), "STANDARD  Round 1 - Levels 1/2/3");
    EXPECT_EQ(column("OWNER_HAND").first(), "Jane Doe");
    // The level-4 dog goes to the second group.
    EXPECT_EQ(select("1102STD 45C"), 1);
    // No prompt was needed, since every height has a key.
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(GateSelectionTest, ADogInOverlappingGroupsIsOnlyInTheFirst)
{
    addRunOrder("1", "Standard", "1", "12", "1", "01");
    addRunOrder("1", "Standard", "1", "2C", "1", "02");
    addDog("1601", "A002", "2");
    addDog("1602", "A004", "C");
    // 1601 (level 2) fits both groups, and 1602 (level C) fits only the second.
    EXPECT_EQ(select("1101STD 12"), 1);
    EXPECT_EQ(select("1102STD 2C"), 1);
    EXPECT_EQ(column("FULLARM"), QStringList({"1601", "1602"}));
    EXPECT_EQ(column("RUNKEY"), QStringList({"01", "02"}));
}

TEST_F(GateSelectionTest, AMissingHeightIgnoredGoesLastAbortStops)
{
    addRunOrder("1", "Standard", "1", "1", "1", "01");
    addDog("1601", "A002", "1");
    // Regular height 30 has no height key, so the ignore answer is used for this dog.
    addDog("1602", "B002", "1", "R", {{"reg_ht", "30"}});
    prompts.heightAnswers = {data::LookupPrompts::HeightAnswer::Ignore};
    EXPECT_EQ(select("1101STD 1"), 2);
    // The dog with no height key gets key 9 and sorts after the key-4 dog.
    EXPECT_EQ(column("HTKEY"), QStringList({"4", "9"}));
    EXPECT_EQ(column("FULLARM").last(), "1602");
    vGate.zap();
    prompts.heightAnswers = {data::LookupPrompts::HeightAnswer::Abort};
    // The abort answer stops the selection with SilentAbort, not with a count.
    EXPECT_THROW(select("1101STD 1"), SilentAbort);
}
