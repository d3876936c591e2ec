/*
 * Prints confirmation slips, nationals slips and several secretary report forms, and compares each
 * with a golden image. The Slips fixture writes a small Show table in a temporary folder. Its
 * print method rewinds the table and passes it through SlipSource, slipLayout and slipRun into
 * printLabels, with an optional balance callback that also switches the layout. The report tests
 * build ReportData rows by hand and draw them with renderReport at their layout's printable size.
 * slipSettings holds the club and secretary text that every slip run uses.
 */
#include "golden.h"
#include "data/tables.h"
#include "data/trialclasses.h"
#include "platform/xbase/table.h"
#include "print/confirmationslips.h"
#include "print/feereports.h"
#include "print/secretaryreportforms.h"
#include "support/tempfolder.h"

#include <map>

namespace {

using namespace print;

constexpr QSizeF kLetterPaper{2550, 3300};   // slips are placed from the paper's corner

ConfirmationSettings slipSettings()
{
    ConfirmationSettings s;
    s.clubName = QStringLiteral("Velmora Agility Club");
    s.abbreviation = QStringLiteral("VAC");
    s.closingLine = QStringLiteral("Questions & changes?  Please CONTACT the Show Secretary as soon as possible.");
    s.secretaryName = QStringLiteral("Sue Smith");
    s.secretaryEmail = QStringLiteral("sue@velmora.org");
    s.secretaryLine = QStringLiteral("Sue Smith   sue@velmora.org   555-1234   12 Oak Lane,  Springfield, OH  45501");
    return s;
}

// Three dogs of a two-day trial: one plain, one entered in every run of day 1 (three
// slips), one Veteran with a deleted record before it.
class Slips
{
public:
    Slips()
    {
        // The table is created from the Show definition's fields and opened before any record is
        // added.
        const QString path = dir.file(QStringLiteral("entries.dbf"));
        xbase::Table::create(path, data::tableDef(data::TableId::Show).fields);
        table.open(path);
        add({{"first", "Jane"}, {"last", "Archer"}, {"call_name", "Rex"}, {"breed", "Border Collie"},
             {"mem_dog_id", "01234-01"}, {"ht_cat", "R"}, {"reg_ht", "16"}, {"armband", "1601"},
             {"handler", "Chris Handler"}, {"printit", "T"}, {"notes", "Crate by the door"},
             {"address", "1 Main St"}, {"city", "Springfield"}, {"state", "OH"}, {"zip", "45501"},
             {"email", "jane@x.org"}, {"d1_std_1", "T"}, {"d1_std_lev", "3"}, {"d2_jump_1", "T"}, {"d2_jump_lv", "3"}});
        add({{"first", "Bart"}, {"last", "Baker"}, {"call_name", "Zip"}, {"breed", "Papillon"},
             {"mem_dog_id", "02345-02"}, {"ht_cat", "S"}, {"reg_ht", "12"}, {"spec_ht", " 4"}, {"armband", "0401"},
             {"address", "2 Elm Rd"}, {"city", "Dayton"}, {"state", "OH"}, {"zip", "45402"}, {"email", "bart@y.org"}});
        // edit acts on the record just added, so the second dog gains both day-1 runs of every
        // class at level 2, plus d2_std_1 at level 2.
        table.edit();
        // entryRunField and entryLevelField name the field for a given day, class and run, and the
        // loop visits every class in entryClassOrder.
        for (const data::TrialClass& c : data::entryClassOrder()) {
            table.setText(data::entryRunField(1, c, 1), QStringLiteral("T"));
            table.setText(data::entryRunField(1, c, 2), QStringLiteral("T"));
            table.setText(data::entryLevelField(1, c), QStringLiteral("2"));
        }
        table.setText(QStringLiteral("d2_std_1"), QStringLiteral("T"));
        table.setText(QStringLiteral("d2_std_lev"), QStringLiteral("2"));
        table.post();
        // The deleted record sits between the second and third dogs.
        add({{"first", "Gone"}, {"last", "Away"}, {"call_name", "Deleted"}}, true);
        add({{"first", "Li"}, {"last", "Cole"}, {"call_name", "Pip"}, {"breed", "Shetland Sheepdog"},
             {"mem_dog_id", "03456-01"}, {"ht_cat", "V"}, {"reg_ht", "16"}, {"vet_ht", "12"}, {"armband", "1202"},
             {"address", "3 Pine Ct"}, {"city", "Akron"}, {"state", "OH"}, {"zip", "44301"}, {"email", "li@z.org"},
             {"d2_clrs_2", "T"}, {"d2_clrs_lv", "C"}});
        table.setCurrentTag(QString());
    }

    void add(std::initializer_list<std::pair<const char*, QString>> values, bool deleted = false)
    {
        // Every field is written as text. A deleted record is marked after post, so the flag lands
        // on the record just stored.
        table.append();
        for (const auto& [f, v] : values)
            table.setText(QLatin1String(f), v);
        table.post();
        if (deleted)
            table.setDeleted(true);
    }

    // bool(balance) is false for the default empty function, so slipLayout gets true only when a
    // balance callback is passed.
    void print(Canvas& canvas, SlipKind kind, SlipBalance balance = {})
    {
        // Rewinding means every call prints from the first record.
        table.first();
        LabelLayout layout = slipLayout(kind, bool(balance));
        SlipSource source(table, trial);
        // The run is built from the same source, kind and trial as the layout and source, with
        // slipSettings and an empty fourth argument.
        const LabelRun run = slipRun(source, kind, trial, slipSettings(), {}, balance);
        printLabels(canvas, layout, &source, run);
    }

    // dir is declared first, so the table is destroyed before the temporary folder.
    TempFolder dir;
    xbase::Table table;
    ConfirmationTrial trial{QDate(2004, 6, 5), 2};
};

} // namespace

TEST(SlipsGolden, ConfirmationSlipsWithContinuations)
{
    Slips slips;
    EXPECT_TRUE(matchesGolden("confirmation-slips", [&](Canvas& c) { slips.print(c, SlipKind::Exhibitor); }, kLetterPaper));
}

TEST(SlipsGolden, ConfirmationSlipsEndWithTheOwnersBalance)
{
    Slips slips;
    // One owner owes, one is paid up, one is in credit.
    const std::map<QString, fees::Balance> balances{{"01234", {9640, 5000, 0}}, {"02345", {7300, 7300, 0}},
                                                    {"03456", {2000, 3000, 0}}};
    // The key is the first five characters of mem_dog_id, so "01234-01" gives "01234". map::at
    // throws std::out_of_range for any entry whose key is missing from the map.
    const SlipBalance balance = [&](const xbase::RecordView& entry) {
        return balanceLineText(balances.at(entry.text(QStringLiteral("mem_dog_id")).left(5)));
    };
    EXPECT_TRUE(matchesGolden("confirmation-slips-balance", [&](Canvas& c) { slips.print(c, SlipKind::Exhibitor, balance); },
                              kLetterPaper));
}

TEST(SlipsGolden, NationalsSlips)
{
    Slips slips;
    EXPECT_TRUE(matchesGolden("nationals-slips", [&](Canvas& c) { slips.print(c, SlipKind::Nationals); }, kLetterPaper));
}

namespace {

ReportData measurementRows(int dogs)
{
    // Eight columns; each row lists its values in this order.
    ReportData data({"owner", "arm", "jmpht", "callname", "breed", "memdog", "pcard", "entered"});
    static const char* const breeds[] = {"Border Collie", "Shetland Sheepdog", "Papillon", "All American"};
    // Every fifth dog's owner gets a handler, and every seventh armband gets "  V". Odd dogs jump
    // 16 and even ones 12, and pcard is "16" only for multiples of 3. Dog 0 gets the handler, the
    // V and the pcard all at once.
    for (int i = 0; i < dogs; ++i)
        data.addRow({QStringLiteral("Owner%1 Person").arg(i) + (i % 5 == 0 ? QStringLiteral("/H: Chris Handler") : QString()),
                     QStringLiteral("%1").arg(1201 + i) + (i % 7 == 0 ? QStringLiteral("  V") : QString()),
                     i % 2 ? "16" : "12", QStringLiteral("Dog%1").arg(i), breeds[i % 4],
                     QStringLiteral("%1-01").arg(10000 + i), i % 3 ? "" : "16", i % 2 ? "1- -3" : " -2- "});
    // Six rows of eight empty strings follow the dogs, one empty cell for each column.
    for (int i = 0; i < 6; ++i)
        data.addRow(QStringList(8));
    return data;
}

} // namespace

TEST(SecretaryReportsGolden, MeasurementReportOverTwoPages)
{
    const ReportLayout layout = measurementReportLayout(
        {"Velmora Agility Club", "Saturday June 5, 2004", "Program Version  - 3.6.0.0", "Max ID = 45678"});
    // 24 dogs plus the six empty rows make 30 rows.
    const ReportData data = measurementRows(24);
    EXPECT_TRUE(matchesGolden("measurement-report", [&](Canvas& c) { renderReport(c, layout, data); },
                              layout.printableUnits()));
}

TEST(SecretaryReportsGolden, WorkerReportWithASevenClassDay)
{
    // Day 1 has all seven class columns, day 2 has three and day 3 has one.
    QList<QList<WorkerColumn>> columns(3);
    static const char* const all[] = {"Std", "Clr", "WC", "JP", "Snk", "FH", "Jum"};
    for (const char* a : all)
        columns[0].append({a, QString()});
    columns[1] = {{"Std", {}}, {"JP", {}}, {"Snk", {}}};
    columns[2] = {{"Jum", {}}};
    // Four leading fields plus a name field and a value field for each of 4 days × 7 classes make
    // 60 columns.
    QStringList fields{"first", "last", "arm", "jmpht"};
    for (int d = 1; d <= 4; ++d)
        for (int k = 1; k <= 7; ++k)
            fields << QStringLiteral("d%1c%2_nam").arg(d).arg(k) << QStringLiteral("d%1c%2").arg(d).arg(k);
    ReportData data(fields);
    for (int i = 0; i < 12; ++i) {
        QStringList row{QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i), QStringLiteral("%1").arg(1201 + i),
                        i % 2 ? "16" : "12"};
        for (int d = 0; d < 4; ++d)
            for (int k = 0; k < 7; ++k) {
                // Slots past a day's columns, and all of day 4, stay empty, so each row keeps 60
                // cells. Where a slot has a column, the value is blank when i + k is a multiple of
                // 3 and otherwise one character of "12345C" at (i + k) % 6: dog 0 in slot 1 gets
                // "2".
                const bool has = d < columns.size() && k < columns[d].size();
                row << (has ? columns[d][k].abbreviation : QString())
                    << (has && (i + k) % 3 ? QString("12345C").mid((i + k) % 6, 1) : QString());
            }
        data.addRow(row);
    }
    const ReportLayout layout = workerReportLayout("Velmora Agility Club", "June 5, 2004 thru June 7, 2004", columns);
    EXPECT_TRUE(matchesGolden("worker-report", [&](Canvas& c) { renderReport(c, layout, data); }, layout.printableUnits()));
}

TEST(SecretaryReportsGolden, JrHandlerForm)
{
    // The first layout is drawn with six synthetic rows. The second is built with empty settings
    // and is only inspected, not drawn.
    const ReportLayout layout = jrHandlerFormLayout({"AGX Office;PO Box 123;Springfield, OH 45501", "forms@agx.org"});
    EXPECT_TRUE(matchesGolden("jr-handler-form", [&](Canvas& c) { renderReport(c, layout, ReportData::synthetic(6)); },
                              layout.printableUnits()));
    const ReportLayout blank = jrHandlerFormLayout({});
    bool rule = false;
    // rule becomes true once any title element is a horizontal line, so the check passes as long
    // as the blank form's title keeps at least one.
    for (const ReportElement& e : blank.title.elements)
        rule = rule || e.kind == ReportElement::HorizontalLine;
    EXPECT_TRUE(rule);
}
