#include "data/tables.h"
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
    mail.setCurrentTag("NAME");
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
        if (r.deleted)
            mail.setDeleted(true);
    }
    for (const auto& [name, mode] : {std::pair{"mailing-labels-all", maillist::MailMode::All},
                                     std::pair{"mailing-labels-snail-mail", maillist::MailMode::SnailMailOnly}}) {
        LabelLayout layout = maillist::mailLabelLayout();
        EXPECT_TRUE(matchesGolden(
            name,
            [&, mode = mode](Canvas& c) {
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
