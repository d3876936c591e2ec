/*
 * Checks the text pieces of the exhibitor entry confirmation built from the current entry record
 * of TzDbf1. It covers the per-day list of classes entered, the slip count, the jump-height text,
 * the full line-by-line confirmation with its fonts, and the mail built from it. It also covers
 * the settings read from the general defaults file, the entered-days and owner/handler strings,
 * and the worker columns read from ShowDates. The fixture writes club and secretary details into
 * the defaults file before each test, and settings() rereads that file on every call, so a test
 * that rewrites a key sees the change on its next call.
 */
#include "data/catalogfixture.h"
#include "data/trialclasses.h"
#include "print/confirmation.h"
#include "print/secretaryreports.h"
#include "platform/system/gendefs.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// Keeps only the text of each line and drops size and weight, so whole confirmations can be
// compared as string lists.
QStringList textsOf(const QList<ConfirmationLine>& lines)
{
    QStringList texts;
    for (const ConfirmationLine& l : lines)
        texts << l.text;
    return texts;
}

class ConfirmationTest : public TrialTest
{
protected:
    ConfirmationTest()
    {
        IniFile ini(folders.gendefs());
        ini.writeString("ClubInfo", "ClubName", "Happy Paws Club");
        ini.writeString("ClubInfo", "ClubAbbreviation", "HPC");
        ini.writeString("SecretaryInfo", "Name", "Sue Smith");
        ini.writeString("SecretaryInfo", "Email", "sue@x.org");
    }
    // Built fresh from the file on each call rather than cached, which the tests that rewrite the
    // abbreviation, closing line or secretary e-mail rely on.
    ConfirmationSettings settings() const { return ConfirmationSettings::read(GenDefs(folders.gendefs())); }
    // Adds a new entry with a complete default owner and dog, overwrites its fields with more, and
    // returns its record number. Every call makes a separate record, so one case in a loop never
    // sees an earlier case's runs.
    quint32 dog(FieldValues more)
    {
        addEntry({{"first", "Jane"}, {"last", "Doe"}, {"call_name", "Rex"}, {"breed", "Border Collie"},
                  {"mem_dog_id", "01234-01"}, {"ht_cat", "R"}, {"reg_ht", "16"}, {"armband", "1601"},
                  {"email", "jane@x.org"}, {"address", "1 Main St"}, {"city", "Town"}, {"state", "OH"}, {"zip", "44101"}});
        dmod.TzDbf1.edit();
        for (const auto& [f, v] : more)
            dmod.TzDbf1.setText(f, v);
        EXPECT_TRUE(dmod.TzDbf1.post());
        return dmod.TzDbf1.recNo();
    }
    // Every class, runs 1 and 2, on day 1 until count runs are ticked.
    void tickRuns(int day, int count)
    {
        dmod.TzDbf1.edit();
        // n counts the runs ticked across all classes. The inner condition stops ticking at count,
        // though the outer loop still walks the remaining classes; for count 7, the first three
        // classes get runs 1 and 2 and the fourth gets only run 1.
        int n = 0;
        for (const data::TrialClass& c : data::entryClassOrder())
            for (int run = 1; run <= 2 && n < count; ++run, ++n) {
                dmod.TzDbf1.setText(data::entryRunField(day, c, run), "T");
                // Every touched class gets level 3, so each listed line ends in "Level 3".
                dmod.TzDbf1.setText(data::entryLevelField(day, c), "3");
            }
        ASSERT_TRUE(dmod.TzDbf1.post());
    }
    // 2004-06-05 is a Saturday, which the "Sat" and "Sun" headings in the tests depend on.
    ConfirmationTrial trial(int days = 3) const { return {QDate(2004, 6, 5), days}; }
};

} // namespace

TEST_F(ConfirmationTest, ClassesEnteredPerDay)
{
    // d1_std_3 is ticked too but is not listed, since only runs 1 and 2 appear. Day 2 has no runs
    // yet still gets its heading.
    dog({{"d1_std_1", "T"}, {"d1_std_2", "T"}, {"d1_std_lev", "3"}, {"d1_std_3", "T"}, {"d3_jump_2", "T"},
         {"d3_jump_lv", "C"}});
    const QList<DayClasses> days = buildClassesEntered(dmod.TzDbf1, trial());
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[0].heading, "Sat  06/05/2004");
    EXPECT_EQ(days[0].lines, QStringList({"Standard Round 1 Level 3", "Standard Round 2 Level 3"}));
    EXPECT_EQ(days[1].heading, "Sun  06/06/2004");
    EXPECT_TRUE(days[1].lines.isEmpty());
    EXPECT_EQ(days[2].lines, QStringList({"Jumpers Round 2 Level C"}));
    // Three runs over the whole trial fit on one slip.
    EXPECT_EQ(slipsForDog(days), 1);
}

TEST_F(ConfirmationTest, EveryRunOfAFullDayIsListedAndNeedsMoreSlips)
{
    struct Case
    {
        int runs;
        int slips;
    };
    // The pairs show six runs per slip: 6 runs need one, 7 through 12 need two, and 13 or 14 need
    // three.
    for (const Case c : {Case{6, 1}, Case{7, 2}, Case{8, 2}, Case{12, 2}, Case{13, 3}, Case{14, 3}}) {
        SCOPED_TRACE(c.runs);
        dog({});
        tickRuns(2, c.runs);
        const QList<DayClasses> days = buildClassesEntered(dmod.TzDbf1, trial());
        ASSERT_EQ(days[1].lines.size(), c.runs);
        EXPECT_EQ(days[1].lines.first(), "Standard Round 1 Level 3");
        if (c.runs == 14) {
            // lines[6] is round 1 of the fourth class, because the first three classes fill
            // indexes 0 to 5.
            EXPECT_EQ(days[1].lines[6], "Snooker Round 1 Level 3");   // class order: Snooker before Jackpot
            EXPECT_EQ(days[1].lines.last(), "Jumpers Round 2 Level 3");
        }
        EXPECT_EQ(slipsForDog(days), c.slips);
        const QStringList text = textsOf(confirmationText(dmod.TzDbf1, trial(), settings()));
        // Only class lines contain " Round ", so the full confirmation lists every ticked run
        // however many slips it needs.
        EXPECT_EQ(text.filter(" Round ").size(), c.runs);
    }
}

TEST_F(ConfirmationTest, HeightTexts)
{
    struct Case
    {
        const char* cat;
        const char* expected;
    };
    // Veteran and Enthusiast both print vet_ht, Specialist prints spec_ht with its leading blank
    // kept, and Regular prints reg_ht.
    for (const Case c : {Case{"R", "16\"  Regular"}, Case{"V", "12\"  Veteran"}, Case{"T", "12\"  Enthusiast"},
                         Case{"S", " 8\"  Specialist"}}) {
        dog({{"ht_cat", c.cat}, {"vet_ht", "12"}, {"spec_ht", " 8"}});
        EXPECT_EQ(confirmationHeightText(dmod.TzDbf1), c.expected);
    }
}

TEST_F(ConfirmationTest, TextLineByLine)
{
    dog({{"d1_std_1", "T"}, {"d1_std_lev", "3"}, {"d2_clrs_2", "T"}, {"d2_clrs_lv", "2"}, {"handler", "John Doe"},
         {"printit", "T"}, {"notes", "Needs crating space"}});
    const QList<ConfirmationLine> lines = confirmationText(dmod.TzDbf1, trial(2), settings());
    const QString sec = settings().secretaryLine;
    // The note line appears only because printit is "T", and the handler line only because a
    // handler is set. Then come a blank, the heading, one block per day separated by blanks, and
    // finally the closing and secretary lines.
    EXPECT_EQ(textsOf(lines),
              QStringList({"Entry Confirmation for Happy Paws Club starting 06/05/2004",
                           "Owner:  Jane Doe    1 Main St   Town, OH   44101",
                           "Dog Info:  Rex  (Border Collie)  ID# 01234-01", "SPECIAL NOTE: Needs crating space",
                           "Armband #:  1601\tJump Height:  16\"  Regular", "Handler: John Doe", " ",
                           "          Classes Entered:", "Sat  06/05/2004", "Standard Round 1 Level 3", " ",
                           "Sun  06/06/2004", "Colors Round 2 Level 2", " ", kDefaultClosingLine, sec}));
    // The title line is 10-point bold, while the owner line below it is 8-point regular.
    EXPECT_EQ(lines[0].points, 10);
    EXPECT_TRUE(lines[0].bold);
    EXPECT_EQ(lines[1].points, 8);
    EXPECT_FALSE(lines[1].bold);
    // With the fourth argument true, the last line is a blank one.
    EXPECT_EQ(confirmationText(dmod.TzDbf1, trial(2), settings(), true).last().text, " ");
}

TEST_F(ConfirmationTest, OneDayTrialHasNoBlankBeforeItsBlockAndNoNoteWithoutPrintit)
{
    dog({{"d1_std_1", "T"}, {"d1_std_lev", "3"}, {"printit", "F"}, {"notes", "secret"}});
    const QStringList text = textsOf(confirmationText(dmod.TzDbf1, trial(1), settings()));
    // The "Classes Entered" heading is followed directly by the first day's heading.
    const qsizetype at = text.indexOf("          Classes Entered:");
    EXPECT_EQ(text[at + 1], "Sat  06/05/2004");
    // The note is left out when printit is "F", and no handler line is made when the entry has no
    // handler.
    EXPECT_TRUE(text.filter("SPECIAL NOTE").isEmpty());
    EXPECT_TRUE(text.filter("Handler").isEmpty());
}

TEST_F(ConfirmationTest, MailMessage)
{
    // The trailing blanks in first are trimmed from the recipient's name.
    dog({{"first", "Jane  "}, {"call_name", "Rex"}});
    const QStringList text{"Line one   ", "Line two"};
    ConfirmationMail m = confirmationMail(dmod.TzDbf1, trial(), settings(), text);
    EXPECT_EQ(m.subject, "HPC Entry (06/05/2004) for Rex");
    // Each body line loses its trailing blanks and ends in CRLF, the last line included.
    EXPECT_EQ(m.body, "Line one\r\nLine two\r\n");
    EXPECT_EQ(m.recipient, "Jane Doe<jane@x.org>");
    EXPECT_EQ(m.senderName, "Sue Smith");
    EXPECT_EQ(m.senderAddress, "sue@x.org");

    // The literal "unknown" marks the abbreviation as not set, and the subject then falls back to
    // "AGX".
    IniFile(folders.gendefs()).writeString("ClubInfo", "ClubAbbreviation", "unknown");
    const ConfirmationSettings s = settings();
    EXPECT_FALSE(s.abbreviationKnown);
    m = confirmationMail(dmod.TzDbf1, trial(), s, text);
    EXPECT_TRUE(m.subject.startsWith("AGX Entry ("));
}

TEST_F(ConfirmationTest, SettingsDefaults)
{
    IniFile ini(folders.gendefs());
    ini.writeString("Preferences", "Line1", "Questions? Call us & ask");
    // An e-mail of "UNKNOWN" counts as not known.
    ini.writeString("SecretaryInfo", "Email", "UNKNOWN");
    const ConfirmationSettings s = settings();
    EXPECT_EQ(s.closingLine, "Questions? Call us & ask");
    EXPECT_FALSE(s.secretaryEmailKnown());
}

TEST_F(ConfirmationTest, EnteredDays)
{
    struct Case
    {
        int days;
        FieldValues runs;
        const char* expected;
    };
    // Each result has one slot per trial day, joined by '-'. A slot holds the day number when run
    // 1 or 2 is ticked and a blank otherwise, so 3 days with runs on days 1 and 3 give "1- -3".
    const Case cases[] = {
        {3, {{"d1_std_1", "T"}, {"d3_jump_2", "T"}}, "1- -3"},
        {2, {{"d2_wild_1", "T"}}, " -2"},
        {2, {{"d2_wild_3", "T"}}, " - "},   // day of show does not count
        {4, {{"d1_full_2", "T"}, {"d2_jack_1", "T"}, {"d4_snok_1", "T"}}, "1-2- -4"},
    };
    for (const Case& c : cases) {
        dog(c.runs);
        EXPECT_EQ(enteredDays(dmod.TzDbf1, c.days), c.expected);
    }
}

TEST_F(ConfirmationTest, OwnerHandlerText)
{
    dog({});
    // With no handler the text is the owner's name alone; with one, the handler's trailing blanks
    // are trimmed and the name follows "/H: ".
    EXPECT_EQ(ownerHandlerText(dmod.TzDbf1), "Jane Doe");
    dog({{"handler", "John Doe  "}});
    EXPECT_EQ(ownerHandlerText(dmod.TzDbf1), "Jane Doe/H: John Doe");
}

TEST_F(ConfirmationTest, WorkerColumnsFollowTheDaysClasses)
{
    dmod.ShowDates.first();
    dmod.ShowDates.edit();
    // Day 1 marks three classes as held. The columns come out as Std, JP, Snk whatever order the
    // fields were set in, and each is paired with its level field, whose suffix is "_lev" for
    // Standard but "_lv" for the others.
    dmod.ShowDates.setText("d1_std", "1");
    dmod.ShowDates.setText("d1_snok", "2");
    dmod.ShowDates.setText("d1_jack", "1");
    for (const data::TrialClass& c : data::showDatesClassOrder())
        dmod.ShowDates.setText(QStringLiteral("d2_%1").arg(c.code), "1");
    ASSERT_TRUE(dmod.ShowDates.post());
    const auto columns = workerColumns(dmod.ShowDates);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0], (QList<WorkerColumn>{{"Std", "d1_std_lev"}, {"JP", "d1_jack_lv"}, {"Snk", "d1_snok_lv"}}));
    ASSERT_EQ(columns[1].size(), 7);
    QStringList names;
    for (const WorkerColumn& c : columns[1])
        names << c.abbreviation;
    EXPECT_EQ(names, QStringList({"Std", "Clr", "WC", "JP", "Snk", "FH", "Jum"}));
    // No day-3 class is set, so its column list is empty.
    EXPECT_TRUE(columns[2].isEmpty());
}
