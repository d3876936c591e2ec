/*
 * Builds the sample data the printing tests use: an award report with its rows, and a list-based
 * label source with its address layout. The report groups rows first by height and then by height
 * plus category. It has a shaded bar per category, a ruled detail row and a page-number footer.
 * The label source walks its rows with next() and answers field names and named expressions for
 * the current row.
 */
#include "samples.h"

ReportData sampleAwardData(int perLevel)
{
    ReportData data({"height", "htcat", "lev", "call_name", "breed", "owner", "state"});
    const QStringList dogs{"Ace", "Bolt", "Comet", "Dash", "Echo", "Flash", "Gizmo", "Hero"};
    int n = 0;
    // Rows come out ordered by height, then category, then level, 8 * perLevel in all, so
    // consecutive rows share their groups.
    for (const char* height : {"12", "16"})
        for (const char* cat : {"R", "V"})
            for (int lev = 1; lev <= 2; ++lev)
                for (int i = 0; i < perLevel; ++i) {
                    // Names cycle through the eight and carry the running count, so every row's
                    // name differs; for example, n = 9 gives 'Bolt9'.
                    const QString dog = dogs[n % dogs.size()] + QString::number(n);
                    data.addRow({height, cat, QString::number(lev), dog, "Border Collie",
                                 "Pat Owner", "IL"});
                    ++n;
                }
    return data;
}

ReportLayout sampleAwardReport(const QColor& shading)
{
    ReportLayout r;
    r.name = QStringLiteral("High In Standard Awards");
    // Letter width of 215.9 mm less two 12.7 mm margins, which is 190.5 mm.
    const double width = 215.9 - 2 * 12.7;
    r.pageHeader.height = 14;
    r.pageHeader.add(ReportElement::label({0, 0, width, 5}, "Sample Club - June 5-6, 2004", PrintFont::arial(10, true), Qt::AlignHCenter));
    r.pageHeader.add(ReportElement::label({0, 6, width, 6}, "High In Standard Awards", PrintFont::arial(12, true), Qt::AlignHCenter));

    ReportGroup height;
    height.field = QStringLiteral("height");
    ReportGroup category;
    // The key joins height and category, so 'R' under 12 and 'R' under 16 form different groups,
    // '12R' and '16R'.
    category.key = [](const ReportContext& c) { return c.value("height") + c.value("htcat"); };
    category.keepTogether = true;
    category.header.height = 8;
    ReportElement bar = ReportElement::box({0, 1, width, 6});
    // Captures shading by value, so the bar keeps the colour after this function returns.
    bar.fillAt = [shading](const ReportContext&) { return shading; };
    category.header.add(bar);
    category.header.add(ReportElement::computed({0, 1.5, width, 5}, [](const ReportContext& c) {
        const QString word = c.value("htcat") == "R" ? "Regular" : "Veteran";
        // Gives, for example, 12" Regular; any category other than R reads as Veteran.
        return c.value("height") + "\" " + word;
    }, PrintFont::arial(10, true), Qt::AlignHCenter));
    r.groups = {height, category};

    r.detail.height = 6;
    const QList<double> cuts{0, 25, 70, 115, 170, width};
    r.detail.add(ReportElement::box({0, 0, width, 6}, QColor(), true));
    // Skips the first and last cuts, which the outlined box already draws, leaving lines at 25,
    // 70, 115 and 170.
    for (int i = 1; i + 1 < cuts.size(); ++i)
        r.detail.add(ReportElement::vline(cuts[i], 0, 6));
    r.detail.add(ReportElement::computed({1, 0.8, 23, 5}, [](const ReportContext& c) { return "Level " + c.value("lev"); },
                                         PrintFont::arial(10)));
    r.detail.add(ReportElement::field({26, 0.8, 43, 5}, "call_name", PrintFont::arial(10)));
    r.detail.add(ReportElement::field({71, 0.8, 43, 5}, "breed", PrintFont::arial(10)));
    r.detail.add(ReportElement::field({116, 0.8, 53, 5}, "owner", PrintFont::arial(10)));
    // Each field starts 1 mm right of its cut; the state field spans 171 to width - 1, which is
    // 189.5.
    r.detail.add(ReportElement::field({171, 0.8, width - 172, 5}, "state", PrintFont::arial(10)));

    r.pageFooter.height = 8;
    r.pageFooter.add(ReportElement::computed({0, 2, width, 5}, [](const ReportContext& c) { return "Page " + QString::number(c.page); },
                                             PrintFont::arial(8), Qt::AlignHCenter));
    return r;
}

ListLabelSource::ListLabelSource(QStringList columns, QList<QStringList> rows,
                                 std::function<QString(const ListLabelSource&, const QString&)> evaluator)
    : m_columns(std::move(columns)), m_rows(std::move(rows)), m_evaluator(std::move(evaluator))
{
}

QString ListLabelSource::field(const QString& name) const
{
    // Column names are stored lower-case, so the requested name is lower-cased first. An unknown
    // column, a source past its last row, or a row shorter than the column list gives an empty
    // string.
    const qsizetype i = m_columns.indexOf(name.toLower());
    return atEnd() || i < 0 ? QString() : m_rows[m_row].value(i);
}

QString ListLabelSource::evaluate(const QString& expression) const
{
    // Without an evaluator, every expression is empty.
    return m_evaluator ? m_evaluator(*this, expression) : QString();
}

ListLabelSource sampleAddresses(int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("Owner%1").arg(i), QStringLiteral("Sample"), QStringLiteral("%1 Oak Lane").arg(i * 10),
                     QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62704")});
    return ListLabelSource({"first", "last", "address", "city", "state", "zip"}, rows,
                           [](const ListLabelSource& s, const QString& expr) {
                               if (expr == "name")
                                   return s.field("first") + ' ' + s.field("last");
                               if (expr == "place")
                                   return s.field("city") + ", " + s.field("state") + "   " + s.field("zip");
                               return QString();
                           });
}

LabelLayout sampleAddressLayout()
{
    LabelLayout layout;
    layout.stock = LabelStock::avery5160();
    // Offsets and widths are in 96ths of an inch from the label's corner; the three lines are 17
    // apart and 220 wide.
    layout.add({"name", LabelElement::Expression, "name", 15, 20, 220, PrintFont::arial(9), Qt::AlignLeft, true});
    layout.add({"address", LabelElement::Field, "address", 15, 37, 220, PrintFont::arial(9), Qt::AlignLeft, true});
    layout.add({"place", LabelElement::Expression, "place", 15, 54, 220, PrintFont::arial(9), Qt::AlignLeft, true});
    return layout;
}
