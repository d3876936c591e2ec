/*
 * Golden tests of the catalogue documents: the table catalog (all classes and one level), the
 * exhibitor catalog, the table preview, and both gate sheet layouts. They all draw from the same
 * fixed day of 19 catalogue rows built by dog and dayRows. gateData reshapes those rows into the
 * columns the gate sheet report reads.
 */
#include "golden.h"
#include "platform/printing/report.h"
#include "print/catalogreports.h"
#include "print/exhibcatalog.h"
#include "print/tablecatalog.h"

namespace {

using print::CatalogRow;

// A dog of a Catalog snapshot, as the build writes it.
CatalogRow dog(int armband, const QString& level, const QString& htCat, const QString& srtKey, const QString& classname,
               int variant)
{
    // Picked by variant % 4, so consecutive rows get different breeds and names, some of them long
    // or hyphenated.
    static const char* const breeds[] = {"Border Collie", "Shetland Sheepdog", "Papillon", "All American"};
    static const char* const firsts[] = {"Jane", "Bartholomew", "Li", "Anne-Marie"};
    static const char* const lasts[] = {"Doe", "Fitzgerald-Hughes", "Ng", "Oduya"};
    CatalogRow r;
    r.dayNum = QStringLiteral("1");
    r.ring = QStringLiteral("1");
    r.srtKey = srtKey;
    r.level = level;
    r.levels = QStringLiteral("123");
    r.htCat = htCat;
    // Sort order of the height category: T is 2, S is 3, and anything else, such as R, is 1.
    r.htcatSrt = htCat == QLatin1String("T") ? QStringLiteral("2") : htCat == QLatin1String("S") ? QStringLiteral("3")
                                                                                                : QStringLiteral("1");
    r.armband = QString::number(armband).leftJustified(6, QLatin1Char(' '));
    // For example, dog(1205, "1", "T", ...) at variant 10 gives "1205   T". Variant 3 always gets
    // FEO, and an R row gets nothing after the space.
    r.fullArmband = r.armband + QLatin1Char(' ') + (variant == 3 ? QStringLiteral("FEO") : htCat == "R" ? QString() : htCat);
    r.classname = classname;
    r.round = QStringLiteral("1");
    r.judge = QStringLiteral("Pat Judge");
    r.showdate = QDate(2026, 5, 21);
    r.first = QString::fromLatin1(firsts[variant % 4]);
    r.last = QString::fromLatin1(lasts[variant % 4]);
    // Only variant 1 has a separate handler, so only one row tests owner/handler text.
    r.handler = variant == 1 ? QStringLiteral("Sam Fitzgerald") : QString();
    r.breed = QString::fromLatin1(breeds[variant % 4]);
    r.callName = QStringLiteral("Dog%1").arg(armband);
    // Armband 801 gives "10801-01".
    r.memDogId = QStringLiteral("%1-01").arg(10000 + armband);
    // The jump height is the armband's hundreds: 801 gives "8" and 1603 gives "16".
    r.jumpHt = QString::number(armband / 100);
    return r;
}

// Standard levels 1 and 2 (Regular and Enthusiast dogs in level 1, two heights), then a
// FullHouse and a Jackpot class.
QList<CatalogRow> dayRows()
{
    QList<CatalogRow> rows;
    // n runs on across all the groups, so each row's variant is its position in the list (0 to
    // 18).
    int n = 0;
    for (int a : {801, 802, 1201, 1202, 1203, 1601, 1602, 1603, 1604, 2001})
        rows << dog(a, "1", "R", "01", "Standard", n++);
    for (int a : {1205, 1606})
        rows << dog(a, "1", "T", "01", "Standard", n++);
    for (int a : {1210, 1610})
        rows << dog(a, "2", "R", "01", "Standard", n++);
    for (int a : {1220, 1620, 2020})
        rows << dog(a, "1", "R", "02", "FullHouse", n++);
    for (int a : {1230, 1630})
        rows << dog(a, "3", "S", "03", "Jackpot", n++);
    return rows;
}

const QStringList kClasses{"1101", "1102", "1103"};

ReportData gateData()
{
    ReportData data({"RING", "RUNKEY", "HTKEY", "GATEKEY", "CLASSTITLE", "JMPHT", "FULLARM", "CALLNAME", "LEVEL", "BREED",
                     "OWNER_HAND"});
    int n = 0;
    for (const CatalogRow& r : dayRows()) {
        const QString title = r.classname == "Standard" ? "STANDARD  Round 1 - Levels 1/2/3"
                              : r.classname == "FullHouse" ? "FULLHOUSE  Round 1 - Levels 1/2/3"
                                                           : "JACKPOT  Round 1 - Level 3";
        // HTKEY is the jump height divided by 4 (16 gives 4), and GATEKEY numbers the rows A001,
        // A002, and so on.
        data.addRow({r.ring, r.srtKey, QString::number(r.jumpHt.toInt() / 4), QStringLiteral("A%1").arg(++n, 3, 10, QChar('0')),
                     title, r.jumpHt, r.fullArmband.trimmed(), r.callName, "L-" + r.level, r.breed,
                     r.first + " " + r.last + (r.handler.isEmpty() ? QString() : "/" + r.handler)});
    }
    return data;
}

} // namespace

TEST(CatalogDocsGolden, TableCatalog)
{
    const QList<CatalogRow> rows = dayRows();
    EXPECT_TRUE(matchesGolden("table-catalog", [&](Canvas& c) {
        // std::nullopt draws every level; the next test passes "1" with a single class.
        print::drawTableCatalog(c, rows, kClasses, "Velmora Agility Club", std::nullopt);
    }));
}

TEST(CatalogDocsGolden, TableCatalogOneLevel)
{
    const QList<CatalogRow> rows = dayRows();
    EXPECT_TRUE(matchesGolden("table-catalog-one-level", [&](Canvas& c) {
        print::drawTableCatalog(c, rows, {"1101"}, "Velmora Agility Club", QStringLiteral("1"));
    }));
}

TEST(CatalogDocsGolden, ExhibitorCatalog)
{
    const QList<CatalogRow> rows = dayRows();
    EXPECT_TRUE(matchesGolden("exhibitor-catalog", [&](Canvas& c) {
        print::drawExhibitorCatalog(c, rows, kClasses, "Thursday May 21, 2026", "Velmora Agility Club", true);
    }));
}

TEST(CatalogDocsGolden, TablePreview)
{
    const ReportData data = print::tablePreviewData(dayRows());
    const ReportLayout layout = print::tablePreviewLayout("Velmora Agility Club", "Thursday - May 21, 2026");
    EXPECT_TRUE(matchesGolden("table-preview", [&](Canvas& c) { renderReport(c, layout, data); }));
}

TEST(CatalogDocsGolden, GateSheets)
{
    const ReportData data = gateData();
    // Letter less the gate sheets' margins (0.4 inch across, 0.45 inch down).
    const QSizeF page{2310, 3030};
    for (print::GateLayout kind : {print::GateLayout::Small, print::GateLayout::Big}) {
        const ReportLayout layout = print::gateSheetLayout(kind, "Thursday May 21, 2026", "Velmora Agility Club");
        EXPECT_TRUE(matchesGolden(kind == print::GateLayout::Small ? "gate-sheets-small" : "gate-sheets-big",
                                  [&](Canvas& c) { renderReport(c, layout, data); }, page));
    }
}
