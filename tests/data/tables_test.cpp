/*
 * Checks the record scrambling callbacks and the static table definitions. Every field list must
 * be internally consistent, every tag must compile against its fields, and a table created from
 * each definition must reopen with the same fields, record length and current tag. The definitions
 * are read through tableDef by id and allTableDefs, and the scramble functions are the read and
 * write callbacks that entries tables use.
 */
#include "data/scramble.h"
#include "data/tables.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/table.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <set>

using data::TableId;

namespace {

// "NAME C 5.0" per field, for readable comparisons.
QStringList describe(const xbase::FieldList& fields)
{
    // Upper-casing the name makes the comparison ignore the name's case, while type, width and
    // decimals must match exactly.
    QStringList out;
    for (const auto& f : fields)
        out << QStringLiteral("%1 %2 %3.%4").arg(f.name.toUpper(), QChar(f.type)).arg(f.width).arg(f.decimals);
    return out;
}

} // namespace

TEST(Scramble, RecordCallbacksShiftEveryByteAndRoundTrip)
{
    // The explicit length keeps the embedded zero byte and the bytes after it. The high bytes
    // check that the shift wraps modulo 256.
    QByteArray bytes("AZ az 09\x00\xD0\xFF", 11);
    const QByteArray original = bytes;
    data::ScrambleRecord(bytes.data(), bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(quint8(bytes[i]), quint8((quint8(original[i]) + data::kScrambleKey) % 256)) << i;
    data::UnscrambleRecord(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, original);
}

TEST(Scramble, UnscrambleTextUndoesTheWriteShiftAndDecodesTheOemPage)
{
    // "Zoë" in code page 437 is 5A 6F 89.
    QByteArray stored("Zo\x89  ", 5);
    // The test scrambles the bytes first, because UnscrambleText both undoes the write shift and
    // decodes the code page.
    data::ScrambleRecord(stored.data(), stored.size());
    EXPECT_EQ(data::UnscrambleText(stored), QStringLiteral("Zoë  "));
    // UnscrambleBytes undoes only the shift and leaves the stored code-page bytes undecoded.
    EXPECT_EQ(data::UnscrambleBytes(stored), QByteArray("Zo\x89  ", 5));
}

TEST(TableDefs, EntriesLayoutsHaveTheRecordLengthsThatIdentifyThem)
{
    const auto& current = data::tableDef(TableId::Show).fields;
    // The record length is what tells the current layout (524) from the previous one (520), so a
    // field added or resized here changes how existing files are classified.
    EXPECT_EQ(data::recordLength(current), 524);
    EXPECT_EQ(current.size(), 141);
    EXPECT_EQ(data::fieldIndex(current, "gatekey"), 140);   // field 141
    EXPECT_EQ(data::recordLength(data::tableDef(TableId::ShowOld).fields), 520);
    // The entries table that a trial opens uses exactly the current Show field list.
    EXPECT_EQ(data::tableDef(TableId::TzDbf1).fields, current);
    // Fixed indexes are pinned because other code reads these fields by raw position.
    EXPECT_EQ(data::fieldIndex(current, "d1_std_lev"), 27);
    EXPECT_EQ(data::fieldIndex(current, "d1_clrs_lv"), 31);
    EXPECT_EQ(data::fieldIndex(current, "d4_jump_lv"), 135);
}

TEST(TableDefs, FieldNumbersOtherPartsReadRaw)
{
    const auto& results = data::tableDef(TableId::Results).fields;
    ASSERT_EQ(results.size(), 35);
    EXPECT_EQ(results[34].name, "autolink");
    // Vresults and Results share one field list, as do Vsct and SCTInfo below, so a change to one
    // changes the other.
    EXPECT_EQ(data::tableDef(TableId::Vresults).fields, results);
    EXPECT_EQ(data::tableDef(TableId::Vsct).fields.size(), 16);
    EXPECT_EQ(data::tableDef(TableId::Vsct).fields, data::tableDef(TableId::SCTInfo).fields);
    EXPECT_EQ(data::tableDef(TableId::vWorker1).fields.size(), 60);
    // ShowDates: the run counts list Jackpot before Snooker.
    const auto& dates = data::tableDef(TableId::ShowDates).fields;
    EXPECT_EQ(dates.size(), 3 + 4 * 13 + 4);
    // Indexes 12 and 13 put d1_jack directly before d1_snok, unlike the entry class order.
    EXPECT_EQ(dates[3 + 6 + 3].name, "d1_jack");
    EXPECT_EQ(dates[3 + 6 + 4].name, "d1_snok");
    EXPECT_EQ(dates.back().name, "d4_levs");
}

TEST(TableDefs, EveryDefinitionIsConsistent)
{
    std::set<std::pair<int, QString>> files;
    for (const data::TableDef& def : data::allTableDefs()) {
        SCOPED_TRACE(def.object.toStdString());
        std::set<QString> fieldNames;
        for (const auto& f : def.fields) {
            // Field names are capped at 10 characters, the dBase field name limit.
            EXPECT_LE(f.name.size(), 10);
            // Names are compared lower-cased, so two fields differing only in case count as
            // duplicates.
            EXPECT_TRUE(fieldNames.insert(f.name.toLower()).second) << f.name.toStdString();
        }
        std::set<QString> tagNames;
        for (const auto& tag : def.tags) {
            EXPECT_TRUE(tagNames.insert(tag.name.toUpper()).second);
            // A definition without fields has nothing to compile its tag expressions against, so
            // only tag-name uniqueness is checked for it.
            if (!def.fields.isEmpty()) {
                EXPECT_NO_THROW(xbase::Expression::compile(tag.expression, def.fields)) << tag.expression.toStdString();
            }
        }
        if (!def.file.isEmpty()) {
            // No two definitions may name the same file in the same folder, with file names
            // compared case-insensitively.
            EXPECT_TRUE(files.insert({int(def.folder), def.file.toLower()}).second);
        }
        if (!def.currentTag.isEmpty()) {
            // A current tag must be one of the definition's own tags, and a definition with no
            // current tag must have no tags at all.
            EXPECT_TRUE(tagNames.count(def.currentTag.toUpper())) << def.currentTag.toStdString();
        } else {
            EXPECT_TRUE(def.tags.isEmpty());
        }
    }
}

TEST(TableDefs, HitInfoRankingTagsAreDescendingAndEndInTheRecordNumber)
{
    const auto& tags = data::tableDef(TableId::HITinfo).tags;
    ASSERT_EQ(tags.size(), 20);
    // The first three tags sort ascending. Every later one is a descending ranking, ending with
    // the record number as a five-wide tiebreak so that equal keys still order uniquely.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tags[i].descending) << tags[i].name.toStdString();
    for (int i = 3; i < tags.size(); ++i) {
        EXPECT_TRUE(tags[i].descending) << tags[i].name.toStdString();
        EXPECT_TRUE(tags[i].expression.endsWith("+str(recno(),5)"));
    }
    EXPECT_EQ(tags[3].name, "Std1");
    // Std1 ranks on htsrt, then level, points and a 9.4-formatted figure, with the record number
    // last.
    EXPECT_EQ(tags[3].expression, "htsrt+d1_std_lev+str(d1_std_pts,5)+str(d1_std_per,9,4)+str(recno(),5)");
    EXPECT_EQ(tags.back().name, "StateCum");
}

TEST(TableDefs, CreatedTablesMatchTheirFieldLists)
{
    TempFolder dir;
    for (const data::TableDef& def : data::allTableDefs()) {
        if (def.fields.isEmpty())
            continue;
        SCOPED_TRACE(def.object.toStdString());
        // The id is added to the name because several definitions can share an object name, and
        // each one needs its own file.
        const QString path = dir.file(def.object + QString::number(int(def.id)) + ".dbf");
        xbase::Table::create(path, def.fields);
        // The record length written in the new file's header must equal the length computed from
        // the field list.
        EXPECT_EQ(xbase::Table::readRecordLength(path), data::recordLength(def.fields));
        xbase::Table table;
        // Tags are set before open so that open can select the current tag among them.
        table.setTags(def.tags);
        xbase::OpenOptions options;
        options.currentTag = def.currentTag;
        table.open(path, options);
        EXPECT_EQ(describe(table.fields()), describe(def.fields));
        EXPECT_EQ(table.currentTag(), def.currentTag);
    }
}
