/*
 * Creates a Mail table and a Members table in temporary folders from their table definitions,
 * fills them with sample rows and compares the printed label sheets with golden images. Each table
 * is created on disk, opened, given its definition's tags and put on the NAME tag, and only then
 * are rows appended and posted. Printing goes through printLabels with a TableLabelSource and a
 * run that starts at row 2, column 2. Its beforePrint callback comes from the maillist or entries
 * module.
 */
#include "data/tables.h"
#include "entries/memberdogsform.h"
#include "golden.h"
#include "maillist/mailreportforms.h"
#include "platform/printing/tablesources.h"
#include "platform/xbase/table.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

TEST(MailListGolden, LabelsFromPositionFive)
{
    TempFolder dir;
    const QString path = dir.path() + "/maildb.dbf";
    const data::TableDef& def = data::tableDef(data::TableId::Mail);
    xbase::Table::create(path, def.fields);
    xbase::Table mail;
    mail.open(path);
    mail.setTags(def.tags);
    // The tags must be attached before NAME can be made the current tag.
    mail.setCurrentTag("NAME");
    // The rows include an exact duplicate, a record with long fields and an email, and one deleted
    // record.
    const struct
    {
        const char *first, *last, *address, *city, *state, *zip, *email;
        bool deleted;
    } rows[] = {{"Ann", "Lee", "1 Oak Street", "Salem", "OR", "97301", "", false},
                {"Ann", "Lee", "1 Oak Street", "Salem", "OR", "97301", "", false},
                {"Bartholomew", "Fitzgerald-Hughesson", "12345 Long Meadow Boulevard", "Thousand Oaks", "CA",
                 "91360-1234", "bart@fh.org", false},
                {"Del", "Gone", "9 Lost Lane", "Troy", "NY", "12180", "", true},
                {"Cy", "Moe", "2 Elm", "Troy", "NY", "12180", "", false}};
    for (const auto& r : rows) {
        mail.append();
        mail.setText("first", r.first);
        mail.setText("last", r.last);
        mail.setText("address", r.address);
        mail.setText("city", r.city);
        mail.setText("state", r.state);
        mail.setText("zip", r.zip);
        mail.setText("email", r.email);
        ASSERT_TRUE(mail.post());
        // setDeleted runs after post and applies to the record just posted.
        if (r.deleted)
            mail.setDeleted(true);
    }
    // The same table is printed once per mail mode, each under its own golden name.
    for (const auto& [name, mode] : {std::pair{"mailing-labels-all", maillist::MailMode::All},
                                     std::pair{"mailing-labels-snail-mail", maillist::MailMode::SnailMailOnly}}) {
        LabelLayout layout = maillist::mailLabelLayout();
        EXPECT_TRUE(matchesGolden(
            name,
            [&, mode = mode](Canvas& c) {
                // Rewinding inside the callback makes every render start at the first record.
                mail.first();
                TableLabelSource source(mail);
                LabelRun run;
                run.startRow = 2;
                run.startColumn = 2;
                run.beforePrint = maillist::mailLabelFilter(mail, mode);
                printLabels(c, layout, &source, run);
            },
            QSizeF(2550, 3300)));
    }
}

TEST(MemberLabelsGolden, FlaggedMembersFromPositionFive)
{
    TempFolder dir;
    const QString path = dir.path() + "/members.dbf";
    const data::TableDef& def = data::tableDef(data::TableId::Members);
    xbase::Table::create(path, def.fields);
    xbase::Table members;
    members.open(path);
    members.setTags(def.tags);
    members.setCurrentTag("NAME");
    const struct
    {
        const char *id, *first, *last, *address, *city, *state, *zip, *country;
        bool flagged;
    } rows[] = {{"00012", "Ann", "Archer", "12 Oak Lane", "Springfield", "IL", "62701", "USA", true},
                {"00100", "Bob", "Baker", "4 Elm Street", "Dayton", "OH", "45402", "USA", false},
                {"45678", "Di", "Dunn", "1 Bay View", "Halifax", "NS", "B3H 1A1", "CANADA", true}};
    for (const auto& r : rows) {
        members.append();
        members.setText("member_id", r.id);
        members.setText("prim_first", r.first);
        members.setText("prim_last", r.last);
        members.setText("address", r.address);
        members.setText("city", r.city);
        members.setText("state", r.state);
        members.setText("zip", r.zip);
        members.setText("country", r.country);
        members.setBool("prt_label", r.flagged);
        ASSERT_TRUE(members.post());
    }
    // With this filter only records whose prt_label is true are read: the first and third rows,
    // not the second.
    members.setFilter([](const xbase::RecordView& r) { return r.toBool("prt_label"); });
    LabelLayout layout = entries::memberLabelLayout();
    EXPECT_TRUE(matchesGolden(
        "member-labels",
        [&](Canvas& c) {
            members.first();
            TableLabelSource source(members);
            LabelRun run;
            run.startRow = 2;
            run.startColumn = 2;
            run.beforePrint = entries::memberLabelFiller(members);
            printLabels(c, layout, &source, run);
        },
        QSizeF(2550, 3300)));
}
