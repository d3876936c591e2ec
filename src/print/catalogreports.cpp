/*
 * Builds page layouts and their row data for the table-catalogue preview and the gate sheets, with
 * positions in millimetres inside the margins. Each layout pairs with a data function: the field
 * names used by the layout's fields, computed elements and groups must be among the column names
 * that the data function declares. Each addRow fills values in that declared order. Layouts stack
 * a page header, nested groups whose headers print when a key changes, and a detail band drawn
 * once per row. Widths come from the letter page width less the margins, e.g. preview 215.9 - 12.7
 * = 203.2 mm.
 */
#include "print/catalogreports.h"

#include "platform/xbase/table.h"

namespace print {

namespace {

// Letter portrait less 10.16 mm each side.
constexpr double kGateWidth = 215.9 - 2 * 10.16;
// Letter portrait less 6.35 mm each side.
constexpr double kPreviewWidth = 215.9 - 2 * 6.35;

// Group key joining ring and sort key, so the group breaks when either changes; ring "1" with key
// "03" gives "103".
QString ringAndPlace(const ReportContext& c)
{
    return c.value(QStringLiteral("RING")) + c.value(QStringLiteral("SRT_KEY"));
}

// A table column measured from the printable left edge; the caption becomes the header label text.
struct Column
{
    double left;
    double width;
    const char* caption;
};

} // namespace

// The category code is trimmed and uppercased first, so " r" matches R, and any other code gives
// no prefix. For example ("s", " Jumpers ", "1", "2") gives "Specialist - Jumpers  Round 1 - Level
// 2".
QString previewClassTitle(const QString& htCat, const QString& classname, const QString& round, const QString& level)
{
    const QString cat = htCat.trimmed().toUpper();
    QString words;
    if (cat == QLatin1String("R") || cat == QLatin1String("V"))
        words = QStringLiteral("Regular/Veteran - ");
    else if (cat == QLatin1String("S"))
        words = QStringLiteral("Specialist - ");
    else if (cat == QLatin1String("T"))
        words = QStringLiteral("Enthusiast - ");
    return words + classname.trimmed() + QStringLiteral("  Round ") + round + QStringLiteral(" - Level ") + level;
}

ReportLayout tablePreviewLayout(const QString& clubName, const QString& headingText)
{
    ReportLayout layout;
    layout.name = QStringLiteral("Preview Table Catalog");
    layout.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    const PrintFont title = PrintFont::arial(12, true);
    layout.pageHeader.height = 16;
    layout.pageHeader.add(ReportElement::label({0, 1, kPreviewWidth, 6}, clubName, title, Qt::AlignHCenter));
    layout.pageHeader.add(ReportElement::label({0, 8, kPreviewWidth, 6},
                                               QStringLiteral("PREVIEW of Table Catalog for:  ") + headingText, title,
                                               Qt::AlignHCenter));

    // Columns tile the width: each left is the previous left plus its width, and the last takes
    // what remains, 203.2 - 140 = 63.2 mm.
    const Column columns[] = {{0, 30, "ARMBAND"},      {30, 35, "CALL NAME"},      {65, 50, "BREED"},
                              {115, 25, "DOG'S ID #"}, {140, kPreviewWidth - 140, "OWNER/HANDLER"}};
    // The groups are listed in layout.groups in this order; place, round and level each set
    // newPage, while category only prints a header.
    ReportGroup place;
    place.key = ringAndPlace;
    place.newPage = true;
    ReportGroup round;
    round.field = QStringLiteral("ROUND");
    round.newPage = true;
    ReportGroup level;
    level.field = QStringLiteral("LEVEL");
    level.newPage = true;
    ReportGroup category;
    category.field = QStringLiteral("HTCAT_SRT");
    category.header.height = 17;
    category.header.add(ReportElement::computed(
        {0, 2, kPreviewWidth, 7},
        [](const ReportContext& c) {
            return previewClassTitle(c.value(QStringLiteral("HT_CAT")), c.value(QStringLiteral("CLASSNAME")),
                                     c.value(QStringLiteral("ROUND")), c.value(QStringLiteral("LEVEL")));
        },
        title, Qt::AlignHCenter));
    // Captions sit inside this box, inset 1 mm each side. Separators skip x = 0 because the box
    // edge already draws it.
    category.header.add(ReportElement::box({0, 11, kPreviewWidth, 6}));
    for (const Column& col : columns) {
        category.header.add(ReportElement::label({col.left + 1, 11.5, col.width - 2, 5}, QString::fromLatin1(col.caption),
                                                 PrintFont::arial(8), Qt::AlignLeft | Qt::AlignVCenter));
        if (col.left > 0)
            category.header.add(ReportElement::vline(col.left, 11, 6));
    }
    layout.groups = {place, round, level, category};

    layout.detail.height = 6;
    // Each name pairs with columns[i] by index, so both arrays must stay five long and in the same
    // order.
    const char* fields[] = {"FULLARM", "CALL_NAME", "BREED", "MEM_DOG_ID", "OWNER"};
    for (int i = 0; i < 5; ++i) {
        const Column& col = columns[i];
        layout.detail.add(ReportElement::field({col.left + 1, 0.5, col.width - 2, 5}, QString::fromLatin1(fields[i]),
                                               PrintFont::arial(10), Qt::AlignLeft | Qt::AlignVCenter));
        layout.detail.add(ReportElement::vline(col.left, 0, 6));
    }
    // Each row draws its column lines and a bottom rule; this right edge closes the grid.
    layout.detail.add(ReportElement::vline(kPreviewWidth, 0, 6));
    layout.detail.add(ReportElement::hline(0, 6, kPreviewWidth));
    return layout;
}

ReportData tablePreviewData(const QList<CatalogRow>& dayRows)
{
    // OWNER joins the trimmed first and last names with one space, e.g. " Ann " and "Lee" give
    // "Ann Lee".
    ReportData data({QStringLiteral("RING"), QStringLiteral("SRT_KEY"), QStringLiteral("ROUND"), QStringLiteral("LEVEL"),
                     QStringLiteral("HTCAT_SRT"), QStringLiteral("HT_CAT"), QStringLiteral("CLASSNAME"),
                     QStringLiteral("FULLARM"), QStringLiteral("CALL_NAME"), QStringLiteral("BREED"),
                     QStringLiteral("MEM_DOG_ID"), QStringLiteral("OWNER")});
    for (const CatalogRow& r : dayRows)
        data.addRow({r.ring, r.srtKey, r.round, r.level, r.htcatSrt, r.htCat, r.classname, r.fullArmband, r.callName,
                     r.breed, r.memDogId, r.first.trimmed() + QLatin1Char(' ') + r.last.trimmed()});
    return data;
}

// Big and small share columns and captions; the small layout adds the box, column rules, the rules
// between heights and a shorter row. Width is 215.9 - 20.32 = 195.58 mm.
ReportLayout gateSheetLayout(GateLayout kind, const QString& dateText, const QString& clubName)
{
    const bool big = kind == GateLayout::Big;
    ReportLayout layout;
    layout.name = big ? QStringLiteral("Gate Sheets - Big Font") : QStringLiteral("Gate Sheets - Small Font");
    layout.margins = QMarginsF(10.16, 11.43, 10.16, 11.43);
    const PrintFont headerFont = PrintFont::arial(10, true);
    layout.pageHeader.height = 7;
    layout.pageHeader.add(ReportElement::label({0, 0, 40, 5}, QStringLiteral("Gate Catalog for:"), headerFont));
    layout.pageHeader.add(ReportElement::label({40, 0, 80, 5}, dateText, headerFont));
    layout.pageHeader.add(ReportElement::label({120, 0, kGateWidth - 120, 5}, clubName, headerFont, Qt::AlignRight));

    // The last column takes the remainder, 195.58 - 150 = 45.58 mm. "Checked In" has no field;
    // only the big layout draws a check box there.
    const Column columns[] = {{0, 18, "Checked In"}, {18, 13, "Jump Ht"},  {31, 23, "Armband #"},
                              {54, 36, "Call Name"}, {90, 46, "Breed"},    {136, 14, "Level"},
                              {150, kGateWidth - 150, "Owner/Handler"}};

    const auto ringAndRunKey = [](const ReportContext& c) {
        return c.value(QStringLiteral("RING")) + c.value(QStringLiteral("RUNKEY"));
    };
    // The heading breaks with each class (ring and place in the ring) onto a new page and
    // comes again on every page of a long class.
    ReportGroup heading;
    heading.key = ringAndRunKey;
    heading.newPage = true;
    heading.reprintHeader = true;
    heading.header.height = 17;
    const PrintFont titleFont = PrintFont::arial(12, true);
    heading.header.add(ReportElement::computed(
        {0, 1, 30, 7}, [](const ReportContext& c) { return QStringLiteral("Ring  ") + c.value(QStringLiteral("RING")); },
        titleFont));
    heading.header.add(ReportElement::field({30, 1, kGateWidth - 60, 7}, QStringLiteral("CLASSTITLE"), titleFont,
                                            Qt::AlignHCenter));
    if (!big)
        heading.header.add(ReportElement::box({0, 10, kGateWidth, 6}));
    for (const Column& col : columns) {
        heading.header.add(ReportElement::label({col.left + 1, 10.5, col.width - 2, 5}, QString::fromLatin1(col.caption),
                                                PrintFont::arial(8, true), Qt::AlignLeft | Qt::AlignVCenter));
        if (!big && col.left > 0)
            heading.header.add(ReportElement::vline(col.left, 10, 6));
    }

    ReportGroup height;
    height.field = QStringLiteral("HTKEY");
    // In the big layout this group has a key but no bands; in the small layout its header and
    // footer are each just one rule, 0.6 mm tall.
    if (!big) {
        // A heavier rule between the jump heights of the ring.
        height.header.height = 0.6;
        height.header.add(ReportElement::hline(0, 0.3, kGateWidth, 4));
        height.footer.height = 0.6;
        height.footer.add(ReportElement::hline(0, 0.3, kGateWidth, 4));
    }
    layout.groups = {heading, height};

    // The cell keeps 0.3 mm clear top and bottom and insets its sides. Columns[3] with inset 1 in
    // the small layout gives QRectF(55, 0.3, 34, 4.9).
    const double rowHeight = big ? 8 : 5.5;
    layout.detail.height = rowHeight;
    const auto cell = [&](const Column& col, double inset = 1) {
        return QRectF(col.left + inset, 0.3, col.width - 2 * inset, rowHeight - 0.6);
    };
    if (big)
        layout.detail.add(ReportElement::checkBox({6, (rowHeight - 5) / 2, 5, 5}));
    const int middle = Qt::AlignVCenter;
    // Jump height uses a 2 mm inset and right alignment, so the numbers line up on their last
    // digit.
    layout.detail.add(ReportElement::field(cell(columns[1], 2), QStringLiteral("JMPHT"), PrintFont::arial(big ? 10 : 8),
                                           Qt::AlignRight | middle));
    layout.detail.add(ReportElement::field(cell(columns[2]), QStringLiteral("FULLARM"), PrintFont::arial(big ? 10 : 8),
                                           Qt::AlignLeft | middle));
    layout.detail.add(ReportElement::field(cell(columns[3]), QStringLiteral("CALLNAME"), PrintFont::arial(big ? 12 : 10, true),
                                           Qt::AlignLeft | middle));
    layout.detail.add(ReportElement::field(cell(columns[4]), QStringLiteral("BREED"), PrintFont::arial(8), Qt::AlignLeft | middle));
    layout.detail.add(ReportElement::field(cell(columns[5]), QStringLiteral("LEVEL"), PrintFont::arial(9),
                                           (big ? Qt::AlignLeft : Qt::AlignHCenter) | middle));
    layout.detail.add(ReportElement::field(cell(columns[6]), QStringLiteral("OWNER_HAND"), PrintFont::arial(8),
                                           Qt::AlignLeft | middle));
    if (!big) {
        // Unlike the header, detail rules include x = 0, because no box surrounds the rows.
        for (const Column& col : columns)
            layout.detail.add(ReportElement::vline(col.left, 0, rowHeight));
        layout.detail.add(ReportElement::vline(kGateWidth, 0, rowHeight));
        layout.detail.add(ReportElement::hline(0, rowHeight, kGateWidth));
    }
    return layout;
}

ReportData gateSheetData(const xbase::Table& vGate)
{
    ReportData data({QStringLiteral("RING"), QStringLiteral("RUNKEY"), QStringLiteral("HTKEY"), QStringLiteral("GATEKEY"),
                     QStringLiteral("CLASSTITLE"), QStringLiteral("JMPHT"), QStringLiteral("FULLARM"),
                     QStringLiteral("CALLNAME"), QStringLiteral("LEVEL"), QStringLiteral("BREED"),
                     QStringLiteral("OWNER_HAND")});
    // The RunOrder tag sets the row order that the heading and height groups break on; deleted
    // rows are left out.
    xbase::ScanCursor rows = vGate.scan();
    rows.setCurrentTag(QStringLiteral("RunOrder"));
    rows.setShowDeleted(false);
    const char* fields[] = {"ring", "runkey", "htkey", "gatekey", "classtitle", "jmpht",
                            "fullarm", "callname", "level", "breed", "owner_hand"};
    // Every field is trimmed and appended in the order of fields, which matches the declared
    // columns one for one.
    for (bool ok = rows.first(); ok && !rows.eof(); ok = rows.next()) {
        QStringList values;
        for (const char* f : fields)
            values << rows.text(QString::fromLatin1(f)).trimmed();
        data.addRow(values);
    }
    return data;
}

} // namespace print
