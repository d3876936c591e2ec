/*
 * Exercises the CSV entry import in the order the code uses it. preMatch maps header columns to
 * entry fields for the trial's offered classes, and a mapping can be remembered per header line.
 * check sorts each data row into Ready, Warned or Refused, with reasons. import posts the rows,
 * taking warned ones only when told to. reportHtml sums up the result. FillForm stands in for the
 * entry panel, so an entry saved through the form logic can be compared field by field with an
 * imported one.
 */
#include "agxfixture.h"
#include "csvtrial.h"

#include "entries/csvimport.h"
#include "entries/form/entrylogic.h"
#include "platform/xbase/error.h"
#include "support/scripteddialogs.h"

#include <QElapsedTimer>

using namespace csvimport;

namespace {

// The form's side of the ID check, as the entry panel does it for a new entry.
class FillForm : public IdEntryForm
{
public:
    // cancel and chooseRegularCategory act on the TzDbf1 table that TIdValidation fills; every
    // other hook is left empty.
    explicit FillForm(TDmod& dmod) : m_dmod(dmod) {}
    bool focusMovingToCancel() const override { return false; }
    QString loadedId() const override { return {}; }
    // The same show date trialDays() gives, so age checks made through the form agree with those
    // made by the import.
    QDate showDate() const override { return {2004, 6, 5}; }
    void cancel() override { m_dmod.TzDbf1.cancel(); }
    void focusAdd() override {}
    void goToRecord(quint32) override {}
    // Keeps the regular height the ID check loads, so the test can pass it on to entry::SaveForm.
    void setLoadedRegularHeight(int inches) override { regular = inches; }
    void chooseRegularCategory() override { m_dmod.TzDbf1.setText("ht_cat", "R"); }
    void setLoadedBreed(const QString&) override {}
    void focusHandler() override {}
    void showBreedPickList() override {}
    int regular = 0;

private:
    TDmod& m_dmod;
};

// Column positions used by every row() below: 0 ID, 7 height category, 8 regular height, 9 second
// height, 10 FEO, 11 and 12 the Day 1 Standard level and runs, 13 and 14 the Jumpers level and
// runs, 15 and 16 the Day 2 Snooker level and runs.
const QStringList kHeader = {"AGX ID", "Call Name", "Owner First Name", "Owner Last Name", "Handler", "Address", "Email",
                             "Height Category", "Regular Height", "Second Height", "FEO",
                             "D1 Standard Level", "D1 Standard Runs", "D1 Jumpers Level", "D1 Jumpers Runs",
                             "D2 Snooker Level", "D2 Snooker Runs"};

// A data row in kHeader's columns, the rest blank.
QStringList row(std::initializer_list<QString> values)
{
    // Pads the row to kHeader's 17 columns, so every index the mapping names exists; row({"12-3"})
    // gives "12-3" followed by 16 empty strings.
    QStringList r(values);
    while (r.size() < kHeader.size())
        r << QString();
    return r;
}

class CsvImport : public AgxFixture
{
protected:
    // Every call re-matches kHeader, so tests that remember a changed mapping start from this same
    // baseline.
    Mapping mapping() { return preMatch(targets(trialDays()), kHeader); }
    Preview checkRows(const csv::Records& rows) { return check(*dmod, trialDays(), rows, mapping()); }
};

TEST_F(CsvImport, PreMatchesHeadersIgnoringCaseBlanksAndSynonyms)
{
    const QStringList header = {"Member-Dog", "call name", "JUMP HEIGHT", "E-mail", "Dog ID", "Owner Last", "day 1 standard level",
                                "Zip Code", "Mystery"};
    // Matching ignores case, spaces and punctuation, and it knows synonyms: "JUMP HEIGHT" becomes
    // reg_ht and "E-mail" becomes email.
    const Mapping m = preMatch(targets(trialDays()), header);
    // Columns 0, 1, 2, 3, 5, 6 and 7 are matched, which is the 7 entries counted below. Column 4,
    // "Dog ID", is left free because its field is already taken, and column 8, "Mystery", matches
    // nothing.
    EXPECT_EQ(m.value("mem_dog_id"), 0);   // the first column that means it; "Dog ID" stays free
    EXPECT_EQ(m.value("call_name"), 1);
    EXPECT_EQ(m.value("reg_ht"), 2);
    EXPECT_EQ(m.value("email"), 3);
    EXPECT_EQ(m.value("last"), 5);
    EXPECT_EQ(m.value("d1_std_lev"), 6);
    EXPECT_EQ(m.value("zip"), 7);
    // "Owner Last" maps only to last; no column supplies first, so that field gets no key at all.
    EXPECT_FALSE(m.contains("first"));
    EXPECT_EQ(m.size(), 7);
}

TEST_F(CsvImport, TheTemplateHeaderMapsItselfFully)
{
    const QStringList header = templateHeader(trialDays());
    EXPECT_TRUE(header.contains("D1 Standard Runs"));
    EXPECT_FALSE(header.contains("D1 Colors Level"));   // not offered that day
    EXPECT_FALSE(header.contains("D3 Standard Level")); // a two-day trial
    // Each template column matches a target, so the mapping has exactly as many entries as the
    // header has columns.
    EXPECT_EQ(preMatch(targets(trialDays()), header).size(), header.size());
}

TEST_F(CsvImport, RemembersTheMappingByHeaderLine)
{
    EXPECT_FALSE(rememberedMapping(kHeader));
    Mapping m = mapping();
    // Changing the mapping before storing it shows that the lookup returns what was stored, not a
    // fresh preMatch.
    m.insert("notes", 4);
    m.remove("email");
    rememberMapping(kHeader, m);
    EXPECT_EQ(rememberedMapping(kHeader), m);
    QStringList other = kHeader;
    other << "Extra";
    // One extra column makes a different header line, and no mapping is found for it.
    EXPECT_FALSE(rememberedMapping(other));
}

struct RefusalCase
{
    const char* name;
    QStringList row;
    // Only a substring is checked, so one case can match within a longer refusal text.
    const char* reason;   // part of the refusal
};

class CsvImportRefusals : public CsvImport, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CsvImportRefusals, RefusesTheRowWithItsReason)
{
    // An existing entry for dog 00300-01 with armband 101, which the alreadyEntered case must find
    // and name.
    addEntry({{"mem_dog_id", "00300-01"}, {"call_name", "Rex"}, {"armband", "101"}, {"first", "Cy"}, {"last", "Cole"}});
    const RefusalCase& c = GetParam();
    const Preview p = checkRows({c.row});
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.rows[0].outcome, Outcome::Refused);
    // The refusals are joined with "|", so the reason can sit among several others; on failure all
    // of them are printed.
    EXPECT_TRUE(p.rows[0].refusals.join("|").contains(QString::fromUtf8(c.reason))) << p.rows[0].refusals.join("|").toStdString();
}

// Each case is named by its name field. The expected messages show how short IDs are padded:
// "12-9" becomes dog 00012-09, while "0001203", which has no hyphen, gets only a suggested split.
// Levels are read as 1 to 5 or C and checked against what trialDays() offers that day. A run
// column with no level, or a level with no run, is refused.
INSTANTIATE_TEST_SUITE_P(
    Reasons, CsvImportRefusals,
    ::testing::Values(
        RefusalCase{"noId", row({"", "Zip"}), "no AGX ID"},
        RefusalCase{"pending", row({"Pending", "Zip"}), "PENDING"},
        RefusalCase{"memberInsideRange", row({"200-1"}), "contact AGX"},
        RefusalCase{"memberAboveRange", row({"99999-01"}), "download more current"},
        RefusalCase{"idWithoutHyphen", row({"0001203"}), "did they mean 00012-03"},
        RefusalCase{"dogNotFound", row({"12-9"}), "dog 00012-09 not found"},
        RefusalCase{"alreadyEntered", row({"300-1", "", "", "", "", "", "", "", "24", "", "", "1", "1"}),
                    "already entered in this trial: record 1, armband 101, Rex (Cy Cole)"},
        RefusalCase{"runWithoutLevel", row({"12-3", "", "", "", "", "", "", "", "", "", "", "", "both"}),
                    "Day 1 Standard: a run is ticked but no level"},
        RefusalCase{"levelNotOffered", row({"12-3", "", "", "", "", "", "", "", "", "", "", "4", "1"}),
                    "Day 1 Standard: level 4 is not offered that day"},
        RefusalCase{"levelUnreadable", row({"12-3", "", "", "", "", "", "", "", "", "", "", "Novice", "1"}),
                    "level \"Novice\" is not 1 to 5 or C"},
        RefusalCase{"levelWithoutWhichRun", row({"12-3", "", "", "", "", "", "", "", "", "", "", "2", ""}),
                    "Day 1 Standard: level 2 given but no run"},
        RefusalCase{"secondRunOfAOneRunClass", row({"12-3", "", "", "", "", "", "", "", "", "", "", "", "", "3", "2"}),
                    "Day 1 Jumpers has one run that day"},
        RefusalCase{"categoryUnreadable", row({"12-3", "", "", "", "", "", "", "Senior"}), "height category \"Senior\""},
        RefusalCase{"regularHeightBad", row({"12-3", "", "", "", "", "", "", "R", "18"}), "regular height \"18\""},
        RefusalCase{"noRegularHeight", row({"45678-1"}), "No Regular Height Specified"},
        RefusalCase{"secondHeightForRegular", row({"12-3", "", "", "", "", "", "", "R", "16", "12"}),
                    "height category is Regular"},
        RefusalCase{"specialistTooHigh", row({"300-1", "", "", "", "", "", "", "S", "24", "20"}),
                    "Specialist height 20 is not one of 4 to 16"},
        RefusalCase{"feoUnreadable", row({"12-3", "", "", "", "", "", "", "", "", "", "maybe"}), "FEO \"maybe\""},
        RefusalCase{"fieldTooLong", row({"12-3", "", "", "", QString(61, u'x')}), "Handler is longer than its field"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(CsvImport, SortsRowsIntoReadyWarnedAndRefused)
{
    const Preview p = checkRows({
        row({"12-3", "Zip", "Ann", "Archer", "", "", "", "V", "", "", "", "2", "1 2", "3", "Y"}),
        row({"12-3", "Zip"}),                                                // the same dog again
        row({"100-1", "Pup", "", "", "", "99 New Road", "", "", "", "", "", "1", "1"}),   // too young, new address
        row({"45678-01", "Dash", "", "", "", "", "", "R", "8"}),           // no class
    });
    ASSERT_EQ(p.rows.size(), 4);
    EXPECT_EQ(p.rows[0].outcome, Outcome::Ready) << p.rows[0].warnings.join("|").toStdString();
    // Rows are counted with the header as row 1, so the first data row is row 2; later messages
    // and added lists use the same numbering.
    EXPECT_EQ(p.rows[0].row, 2);
    EXPECT_EQ(p.rows[0].second, 12);   // veteran: the regular 16 from the P-card, less 4
    EXPECT_EQ(p.rows[1].outcome, Outcome::Refused);
    // A repeated dog is refused by pointing back to the earlier row that already claimed it, not
    // by being merged into it.
    EXPECT_TRUE(p.rows[1].refusals.join("|").contains("the same dog as row 2"));
    EXPECT_EQ(p.rows[2].outcome, Outcome::Warned);
    EXPECT_TRUE(p.rows[2].warnings.join("|").contains("cannot show before 20040701"));
    EXPECT_TRUE(p.rows[2].warnings.join("|").contains("Address \"99 New Road\" differs from AGX's \"4 Elm Street\""));
    EXPECT_EQ(p.rows[3].outcome, Outcome::Warned);
    EXPECT_EQ(p.rows[3].warnings, QStringList{"no class entered"});
}

TEST_F(CsvImport, AnImportedEntryEqualsWhatTheFormSaves)
{
    // Through the form's logic: the ID check fills the new entry, the secretary types the
    // rest, the save decides the heights.
    ScriptedDialogs dialogs;
    FillForm form(*dmod);
    // The same ID check the entry panel runs, here filling the appended TzDbf1 record from the
    // dog's AGX data.
    TIdValidation validation(*dmod, form, {});
    xbase::Table& t = entries();
    t.append();
    t.setText("mem_dog_id", "12-3");
    ASSERT_EQ(validation.TzEdit1Exit(), IdOutcome::Filled);
    t.setText("handler", "Jo Archer");
    t.setText("email", "jo@example.com");
    t.setText("ht_cat", "V");
    t.setBool("feo", true);
    t.setText("d1_std_lev", "2");
    t.setBool("d1_std_1", true);
    t.setBool("d1_std_2", true);
    t.setText("d2_snok_lv", "5");
    t.setBool("d2_snok_1", true);
    // The height decision takes the regular height the ID check loaded, which FillForm recorded.
    entry::SaveForm save{form.regular, 12, data::Category::Veteran, 2, 12};
    ASSERT_EQ(entry::decideSave(t, save, {}).step, entry::SaveStep::ReadyToPost);
    ASSERT_TRUE(t.post());
    // Snapshots every field by name, then zap() empties the table, so the imported record ends up
    // as the only one and lands at record 1.
    std::map<QString, QString> byForm;
    for (int f = 1; f <= t.fieldCount(); ++f)
        byForm[t.fieldDef(f).name] = t.text(f);
    t.zap();

    const Preview p = checkRows({row({"00012-03", "Zip", "Ann", "Archer", "Jo Archer", "", "jo@example.com", "Veteran", "", "",
                                      "yes", "2", "both", "", "", "5", "1"})});
    ASSERT_EQ(p.rows[0].outcome, Outcome::Warned);   // the e-mail differs from AGX's
    // true lets warned rows in, and this row is warned.
    const Result r = import(*dmod, trialDays(), p, true);
    // The single data row is row 2 of the file.
    EXPECT_EQ(r.added, QList<int>{2});
    ASSERT_EQ(t.recordCount(), 1u);
    t.go(1);
    for (int f = 1; f <= t.fieldCount(); ++f)
        EXPECT_EQ(t.text(f), byForm[t.fieldDef(f).name]) << t.fieldDef(f).name.toStdString();
}

TEST_F(CsvImport, WarnedRowsWaitForTheBoxAndABreedChangeGoesToAgx)
{
    QStringList header = kHeader;
    header << "Breed";
    QStringList r = row({"12-3", "", "", "", "", "", "", "", "", "", "", "1", "1"});
    r << "Border Collie Mix";
    // Breed is matched only because it was added to this header; kHeader has no such column.
    const Mapping m = preMatch(targets(trialDays()), header);
    const Preview p = check(*dmod, trialDays(), {r}, m);
    ASSERT_EQ(p.rows[0].outcome, Outcome::Warned);
    // With false, warned rows are held back and nothing is posted.
    EXPECT_TRUE(import(*dmod, trialDays(), p, false).added.isEmpty());
    EXPECT_EQ(entries().recordCount(), 0u);
    EXPECT_EQ(import(*dmod, trialDays(), p, true).added, QList<int>{2});
    entries().go(1);
    EXPECT_EQ(entries().text("breed").trimmed(), "Border Collie Mix");
    // An imported breed that differs from AGX's is also written to the Updates table, flagged with
    // breed_chg.
    dmod->OpenUpdates();
    ASSERT_EQ(dmod->Updates.recordCount(), 1u);
    dmod->Updates.go(1);
    EXPECT_TRUE(dmod->Updates.toBool("breed_chg"));
    EXPECT_EQ(dmod->Updates.text("breed").trimmed(), "Border Collie Mix");
}

TEST_F(CsvImport, ASecondImportOfTheSameFileAddsNothingAndSaysWhy)
{
    const csv::Records rows = {row({"12-3", "", "", "", "", "", "", "", "", "", "", "1", "1"}),
                               row({"300-1", "", "", "", "", "", "", "", "", "", "", "C", "2"})};
    // The second row's level is C on Day 1 Standard, which is offered that day, so both rows go
    // in.
    EXPECT_EQ(import(*dmod, trialDays(), checkRows(rows), false).added, (QList<int>{2, 3}));
    // Re-checking after the import finds both dogs already entered, so every row is refused before
    // any write.
    const Preview again = checkRows(rows);
    EXPECT_EQ(again.count(Outcome::Refused), 2);
    const Result r = import(*dmod, trialDays(), again, false);
    EXPECT_TRUE(r.added.isEmpty());
    EXPECT_EQ(entries().recordCount(), 2u);
    const QString report = reportHtml(again, r, "entries.csv");
    EXPECT_TRUE(report.contains("0 added, 2 refused"));
    EXPECT_TRUE(report.contains("already entered in this trial: record 1"));
}

TEST_F(CsvImport, AFailureOnTheThirdRowKeepsTheFirstTwoAndTheReportSaysSo)
{
    const csv::Records rows = {row({"12-3", "", "", "", "", "", "", "", "", "", "", "1", "1"}),
                               row({"300-1", "", "", "", "", "", "", "", "", "", "", "1", "1"}),
                               row({"100-2", "", "", "", "", "", "", "", "", "", "", "1", "1"}),
                               row({"100-1", "", "", "", "", "", "", "", "", "", "", "1", "1"}),
                               row({"45678-1", "", "", "", "", "", "", "", "8", "", "", "1", "1"})};
    const Preview p = checkRows(rows);
    int posts = 0;
    // The post callback replaces the table's post; the third call throws before posting.
    const Result r = import(*dmod, trialDays(), p, true, [&](xbase::Table& t) {
        if (++posts == 3)
            throw xbase::Error("disk full writing entries");
        return t.post();
    });
    // Rows 2 and 3 were posted. The throw came on row 4, the third data row, so rows 4 to 6 were
    // never written.
    EXPECT_EQ(r.added, (QList<int>{2, 3}));
    EXPECT_EQ(r.failedRow, 4);
    EXPECT_EQ(entries().recordCount(), 2u);
    // After the failure the table is back in Browse, with no appended record left half-written.
    EXPECT_EQ(entries().state(), xbase::Table::State::Browse);
    const QString report = reportHtml(p, r, "entries.csv");
    EXPECT_TRUE(report.contains("2 added")) << report.toStdString();
    EXPECT_TRUE(report.contains("The import stopped at row 4: disk full writing entries"));
    EXPECT_TRUE(report.contains("not reached (the import stopped at row 4)"));

    // Again: only the rest goes in.
    const Result rest = import(*dmod, trialDays(), checkRows(rows), true);
    EXPECT_EQ(rest.added, (QList<int>{4, 5, 6}));
    EXPECT_EQ(entries().recordCount(), 5u);
}

TEST_F(CsvImport, ThreeHundredRowsGoInUnderTwoSeconds)
{
    std::vector<Fields> members, dogs;
    csv::Records rows;
    for (int i = 1; i <= 300; ++i) {
        // IDs run from 1001 to 1300, padded to five digits: i = 1 gives "01001" and i = 300 gives
        // "01300".
        const QByteArray id = QByteArray::number(1000 + i).rightJustified(5, '0');
        members.push_back(member(id.constData(), "First", "Last", "1 Road", "Town", "ST", "12345", "555-555-5555", "a@b.c"));
        dogs.push_back(dog(id.constData(), "01", "Dog", "Mix", "20000101", "16", ""));
        rows << row({QString::fromLatin1(id) + "-01", "", "", "", "", "", "", i % 2 ? "R" : "V", "", "", "", "1", "1 2", "C",
                     "1", "2", "1"});
    }
    // The tables are closed before their files are rewritten and reopened afterwards, so the dmod
    // reads the 300 new records.
    dmod->Members.close();
    dmod->DogMaster.close();
    writeScrambled(data::TableId::Members, members);
    writeScrambled(data::TableId::DogMaster, dogs);
    dmod->OpenMembers();
    dmod->OpenDogMaster();
    // The highest written ID, so no row is refused as above the member range.
    dmod->MaxMemberID = "01300";

    QElapsedTimer timer;
    timer.start();
    // The timer covers checking and importing together; checkMs is printed on its own for
    // comparison.
    const Preview p = checkRows(rows);
    const qint64 checkMs = timer.elapsed();
    const Result r = import(*dmod, trialDays(), p, false);
    const qint64 ms = timer.elapsed();
    std::printf("checked in %lld ms\n", static_cast<long long>(checkMs));
    EXPECT_EQ(r.added.size(), 300);
    EXPECT_EQ(entries().recordCount(), 300u);
    RecordProperty("milliseconds", int(ms));
    std::printf("300 rows checked and imported in %lld ms\n", static_cast<long long>(ms));
    EXPECT_LT(ms, 2000);
}

} // namespace
