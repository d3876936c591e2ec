/*
 * Tests the member browse helpers: turning typed search text into index keys, counting label
 * sheets, and building label and list lines for a member. It also covers flagging members by field
 * values, clearing flags and reading a member's highest dog number. Several cases check that these
 * helpers leave the table's record, index tag, range and other file bytes as they were.
 */
#include "agxfixture.h"
#include "entries/memberbrowse.h"
#include "platform/printing/labelstock.h"
#include "platform/printing/labelwidgets.h"

#include <QFile>

using namespace entries;

TEST(MemberBrowse, FindTexts)
{
    struct Case
    {
        const char* tag;
        const char* typed;
        const char* wanted;
    };
    // MEMID keys are the member part padded to five digits ("12-3" gives 00012). Name and state
    // are upper-cased, and trailing spaces are dropped.
    for (const Case& c : {Case{"MEMID", "42", "00042"}, Case{"MEMID", "12-3", "00012"}, Case{"MEMID", " 7 ", "00007"},
                          Case{"NAME", "smith  ", "SMITH"}, Case{"STATE", "or", "OR"}, Case{"ZIP", "97301 ", "97301"}})
        EXPECT_EQ(memberFindText(c.tag, c.typed), c.wanted) << c.tag << " " << c.typed;
}

TEST(MemberBrowse, SheetCountsAndStartPosition)
{
    struct Case
    {
        int flagged;
        int sheets;
        QString words;
        bool last;
        int lastLabels;
    };
    // The cases imply 30 labels a sheet: 45 flagged needs 2 sheets with 15 on the last, 60 fills 2
    // whole sheets, and 30 fills one ("sheet", singular).
    for (const Case& c : {Case{45, 2, "sheets of labels", true, 15}, Case{60, 2, "sheets of labels", false, 30},
                          Case{30, 1, "sheet of labels", false, 30}}) {
        const LabelCount count{c.flagged, LabelStock::avery5160().perSheet()};
        EXPECT_EQ(count.sheets(), c.sheets) << c.flagged;
        EXPECT_EQ(count.sheetWords(), c.words) << c.flagged;
        EXPECT_EQ(count.showLastSheet(), c.last) << c.flagged;
        if (c.last)
            EXPECT_EQ(count.lastSheetLabels(), c.lastLabels);
    }
    StartPositionButtons start(LabelStock::avery5160());
    start.setPosition(5);
    EXPECT_EQ(start.row(), 2);
    EXPECT_EQ(start.column(), 2);
}

class MemberBrowseTest : public AgxFixture
{
protected:
    QByteArray membersBytes() const
    {
        QFile f(dmod->Members.path());
        // Returns an empty array when the file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(MemberBrowseTest, LabelLinesAndListLine)
{
    dmod->Members.setCurrentTag("MEMID");
    ASSERT_TRUE(dmod->Members.seek("00012"));
    const QStringList lines = memberLabelLines(dmod->Members);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Ann Archer");
    EXPECT_EQ(lines[1].trimmed(), "12 Oak Lane");
    // City, state and zip are laid out on one line with fixed spacing, so the whole line is
    // compared untrimmed.
    EXPECT_EQ(lines[2], "Springfield, IL       62701");
    EXPECT_EQ(lines[3].trimmed(), "USA");
    EXPECT_EQ(flaggedListLine(dmod->Members), "00012  Ann Archer");
}

TEST_F(MemberBrowseTest, AStateTickFlagsEveryMemberOfItAndClearingUnflags)
{
    // The fixture's members come from 4 distinct states.
    EXPECT_EQ(distinctValues(dmod->Members, "state").size(), 4);
    dmod->Members.setCurrentTag("MEMID");
    ASSERT_TRUE(dmod->Members.seek("00100"));
    dmod->Members.edit();
    dmod->Members.setBool("prt_label", true);   // already flagged: flagged again
    dmod->Members.post();
    const quint32 was = dmod->Members.recNo();
    int progressCalls = 0;
    // The padded "OH" still matches, and the count of 2 includes 00100, which was already flagged.
    // Progress is reported once per flagged member.
    EXPECT_EQ(flagMembers(dmod->Members, "state", {"OH                  ", "OR"}, [&](int) { ++progressCalls; }), 2);
    EXPECT_EQ(progressCalls, 2);
    EXPECT_EQ(flaggedCount(dmod->Members), 2);
    // The record and index tag in use before flagging are restored.
    EXPECT_EQ(dmod->Members.recNo(), was);
    EXPECT_EQ(dmod->Members.currentTag(), "MEMID");
    EXPECT_EQ(clearFlags(dmod->Members), 2);
    EXPECT_EQ(flaggedCount(dmod->Members), 0);
}

TEST_F(MemberBrowseTest, FlaggingChangesNoOtherByteOfTheScrambledFile)
{
    dmod->Members.flush();
    const QByteArray before = membersBytes();
    dmod->Members.setCurrentTag("MEMID");
    ASSERT_TRUE(dmod->Members.seek("00300"));
    const quint32 rec = dmod->Members.recNo();
    EXPECT_EQ(flagMembers(dmod->Members, "zip", {"97401"}), 1);
    dmod->Members.flush();
    const QByteArray after = membersBytes();
    ASSERT_EQ(before.size(), after.size());
    const int header = dmod->Members.headerLength();
    const int length = dmod->Members.recordLength();
    // A dBase file keeps its records after the header, one fixed length each, so the last byte of
    // record rec sits at header + (rec - 1) * length + length - 1.
    const int flagOffset = header + int(rec - 1) * length + length - 1;   // prt_label is the last field
    for (int i = 0; i < before.size(); ++i) {
        // Bytes 1 to 3 of a dBase header hold the date of last update, which a write may change.
        if (i >= 1 && i <= 3)
            continue;   // the header's date of last update
        if (i == flagOffset)
            continue;
        EXPECT_EQ(before[i], after[i]) << "byte " << i;
    }
    EXPECT_NE(before[flagOffset], after[flagOffset]);
}

TEST_F(MemberBrowseTest, DogsAreReadWithoutMovingDogMaster)
{
    // Member 00100 has dogs up to 02, and 00200 has none, giving 0.
    EXPECT_EQ(highestDogNumber(dmod->DogMaster, "00100"), 2);
    EXPECT_EQ(highestDogNumber(dmod->DogMaster, "00200"), 0);
    const bool before = dmod->NeedsMeasuring("00012-03");
    // DogMaster is placed on a known record first, so the test can prove the count does not move
    // it, leaves no range and does not change NeedsMeasuring.
    dmod->DogMaster.setCurrentTag("IDKEY");
    ASSERT_TRUE(dmod->DogMaster.seek("0010001"));
    const quint32 rec = dmod->DogMaster.recNo();
    EXPECT_EQ(highestDogNumber(dmod->DogMaster, "00012"), 3);
    EXPECT_FALSE(dmod->DogMaster.hasRange());
    EXPECT_EQ(dmod->DogMaster.recNo(), rec);
    EXPECT_EQ(dmod->NeedsMeasuring("00012-03"), before);
}
