/*
 * Collects the trial's results per day and class into WebResults, then renders them as an HTML
 * page and a CSV file. daysWithResults lists the days that have undeleted Results rows.
 * gatherWebResults walks each chosen day's classes in RunOrder, reads each group through
 * classResultRows and sorts the rows into placing runs. resultsHtml and resultsCsv format the same
 * WebResults. writeResultsWebPage writes the two files side by side and throws AppError if either
 * write fails.
 */
#include "results/resultsweb.h"

#include "data/dmod.h"
#include "platform/system/errors.h"
#include "platform/system/gendefs.h"
#include "platform/system/safefile.h"
#include "print/classlist.h"
#include "results/classgroup.h"
#include "results/resultsprint.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace results {

namespace {

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// The handler field wins. Otherwise first and last name are joined by a space and trimmed, so a
// missing part leaves no stray space, and both empty gives an empty handler.
QString handlerOf(const print::CatalogRow& row)
{
    const QString handler = row.handler.trimmed();
    if (!handler.isEmpty())
        return handler;
    return (row.first.trimmed() + QLatin1Char(' ') + row.last.trimmed()).trimmed();
}

// Places 1 to 4 sort by their number. Anything else gets 9 and sorts after the placed dogs: "2"
// gives 2, while "5", a blank and non-numeric text (toInt gives 0) each give 9.
int placeOrder(const QString& place)
{
    const int p = place.toInt();
    return p >= 1 && p <= 4 ? p : 9;
}

QString csvField(const QString& text)
{
    // A field is quoted only when it holds a comma, a quote or a line break. Leading spaces alone
    // leave it unquoted.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString q = text;
    // Inner quotes are doubled, so a"b is written as "a""b".
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString longDate(const QDate& d)
{
    // The English locale keeps day and month names independent of the system locale.
    return QLocale(QLocale::English).toString(d, QStringLiteral("dddd, MMMM d, yyyy"));
}

// The embedded stylesheet. At widths up to 600px each table row becomes a block and each cell is
// prefixed by its data-label, which is why resultsHtml puts data-label on every cell. For print it
// uses letter pages, keeps day headings with what follows and never splits a row.
const char* const kStyle = R"(body{font-family:"Liberation Sans",Arial,Helvetica,sans-serif;margin:1.5em;color:#111;background:#fff}
h1{font-size:1.5em;margin:0 0 .2em}
h2{font-size:1.2em;margin:1.4em 0 .3em;border-bottom:2px solid #345}
h3{font-size:1.05em;margin:1em 0 .2em}
p.meta{margin:.1em 0;color:#333}
p.judge{margin:.1em 0 .4em;font-style:italic}
table{border-collapse:collapse;width:100%;margin-bottom:.8em;font-size:.95em}
th,td{border:1px solid #bbb;padding:.25em .45em;text-align:left;vertical-align:top}
th{background:#e8edf2}
td.n{text-align:right;white-space:nowrap}
tr.q td.qnq{font-weight:bold}
@media (max-width:600px){
body{margin:.6em}
table,thead,tbody,tr,td{display:block;width:auto}
thead{display:none}
tr{border:1px solid #bbb;margin-bottom:.5em;padding:.2em}
td{border:none;padding:.1em .3em;text-align:left}
td.n{text-align:left}
td::before{content:attr(data-label) ": ";font-weight:bold}
}
@media print{
@page{size:letter;margin:.5in}
body{margin:0;font-size:10pt}
h2{break-after:avoid}
tr{break-inside:avoid}
}
)";

} // namespace

QStringList csvHeader()
{
    // Thirteen names. Their order must match the field list built in resultsCsv.
    return {QStringLiteral("Day"),   QStringLiteral("Date"),          QStringLiteral("Class"),
            QStringLiteral("Level"), QStringLiteral("Height"), QStringLiteral("Place"), QStringLiteral("Q/NQ"),
            QStringLiteral("Time"),  QStringLiteral("Faults/Points"), QStringLiteral("Armband"),
            QStringLiteral("Call Name"), QStringLiteral("Breed"),     QStringLiteral("Handler")};
}

QStringList daysWithResults(TDmod& dmod)
{
    QSet<QString> days;
    xbase::ScanCursor r = dmod.Results.scan();
    // No tag is set, and only rows not marked deleted count.
    r.setCurrentTag(QString());
    r.setShowDeleted(false);
    for (bool ok = r.first(); ok && !r.eof(); ok = r.next())
        days.insert(r.trimmed("day_num"));
    // The set drops duplicates, and a blank day_num, trimmed to empty, is removed. Sorting is by
    // text, which matches numeric order only for single-digit days.
    QStringList out(days.begin(), days.end());
    out.removeAll(QString());
    std::sort(out.begin(), out.end());
    return out;
}

WebResults gatherWebResults(TDmod& dmod, const QStringList& days)
{
    WebResults web;
    web.trialNumber = dmod.Trial().number();
    GenDefs gendefs(dmod.folders().gendefs());
    web.clubName = gendefs.clubName();
    web.clubId = gendefs.clubIdAsStored().trimmed();
    // A stored club id of "Unknown", in any letter case, is cleared, so the page leaves out its
    // Club part.
    if (web.clubId.compare(QLatin1String("Unknown"), Qt::CaseInsensitive) == 0)
        web.clubId.clear();
    const QDate first = dmod.Trial().firstDate();
    for (const QString& day : days) {
        // Day 1 is the trial's first date, so day "3" is the first date plus two days.
        web.dates.append(first.addDays(day.toInt() - 1));
        for (const print::ClassItem& item : print::dayClassItems(dmod.RunOrder, day, ResultsClassKey)) {
            // Class items whose key does not parse as a group are skipped.
            const std::optional<ClassGroup> group = ClassGroup::fromKey(item.key);
            if (!group)
                continue;
            const ClassResultRows input = classResultRows(dmod, *group);
            // A group without undeleted rows gets no section on the page or in the CSV.
            if (input.rows.isEmpty())
                continue;
            WebClass c;
            c.day = day;
            c.date = first.addDays(day.toInt() - 1);
            c.title = item.text.trimmed();
            QStringList judges;
            // Places are given per level and class height: each such run of rows (catalogue
            // order) keeps its place, placed dogs first.
            struct Keyed { WebRow row; qsizetype run; int order; qsizetype index; };
            QHash<QString, qsizetype> runs;
            QList<Keyed> rows;
            for (qsizetype i = 0; i < input.rows.size(); ++i) {
                const print::CatalogRow& r = input.rows[i];
                const print::ResultCells& cells = input.results.cells[i];
                // Judges are gathered in first-seen order without duplicates, both for the class
                // and for the whole trial.
                if (!r.judge.isEmpty() && !judges.contains(r.judge))
                    judges << r.judge;
                WebRow w{r.level.trimmed(), r.classHt.trimmed(), cells.place.trimmed(), cells.qNq.trimmed(), cells.time.trimmed(),
                         cells.score.trimmed(), r.fullArmband.trimmed(), r.callName.trimmed(), r.breed.trimmed(),
                         handlerOf(r)};
                // The key joins level, category sort and class height untrimmed. One level at two
                // heights therefore makes two runs.
                const QString runKey = r.level + QLatin1Char('|') + r.htcatSrt + QLatin1Char('|') + r.classHt;
                // The run number is how many keys were seen before. The first key gets 0 and the
                // next new key 1, and a key seen again keeps its old number even if other runs'
                // rows came between.
                const qsizetype run = runs.contains(runKey) ? runs.value(runKey) : runs.size();
                runs.insert(runKey, run);
                w.placingRun = int(run);
                rows.append({w, run, placeOrder(w.place), i});
            }
            // Rows are ordered by run, then by place, then by catalogue position. For example, run
            // 0 rows at indexes 0 to 3 with places blank, 2, 1 and blank come out as index 2, 1,
            // 0, 3.
            std::stable_sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) {
                if (a.run != b.run)
                    return a.run < b.run;
                if (a.order != b.order)
                    return a.order < b.order;
                return a.index < b.index;
            });
            for (const Keyed& k : rows)
                c.rows.append(k.row);
            c.judge = judges.join(QStringLiteral(", "));
            for (const QString& j : judges)
                if (!web.judges.contains(j))
                    web.judges << j;
            web.classes.append(c);
        }
    }
    return web;
}

// Every piece of data goes through esc. The class attribute values are fixed literals and are
// written as they are.
QString resultsHtml(const WebResults& web)
{
    QStringList dates;
    for (const QDate& d : web.dates)
        dates << longDate(d);
    const QString title = web.clubName + QStringLiteral(" - Results");
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    h += QStringLiteral("<title>") + esc(title) + QStringLiteral("</title>\n<style>\n") + QString::fromLatin1(kStyle)
       + QStringLiteral("</style>\n</head>\n<body>\n");
    h += QStringLiteral("<h1>") + esc(web.clubName) + QStringLiteral("</h1>\n");
    h += QStringLiteral("<p class=\"meta\">Trial Results");
    if (!web.clubId.isEmpty())
        h += QStringLiteral(" &middot; Club ") + esc(web.clubId);
    h += QStringLiteral("</p>\n<p class=\"meta\">") + esc(dates.join(QStringLiteral("; "))) + QStringLiteral("</p>\n");
    if (!web.judges.isEmpty())
        h += QStringLiteral("<p class=\"meta\">Judges: ") + esc(web.judges.join(QStringLiteral(", "))) + QStringLiteral("</p>\n");
    QString day;
    const QStringList head = {QStringLiteral("Level"), QStringLiteral("Height"), QStringLiteral("Place"), QStringLiteral("Q/NQ"),
                              QStringLiteral("Time"), QStringLiteral("Faults/Points"), QStringLiteral("Armband"),
                              QStringLiteral("Call Name"), QStringLiteral("Breed"), QStringLiteral("Handler")};
    for (const WebClass& c : web.classes) {
        // A day heading is written each time the day differs from the previous class's. This
        // relies on the classes being grouped by day, as gatherWebResults appends them.
        if (c.day != day) {
            day = c.day;
            h += QStringLiteral("<h2>Day ") + esc(day) + QStringLiteral(" &middot; ") + esc(longDate(c.date))
               + QStringLiteral("</h2>\n");
        }
        h += QStringLiteral("<h3>") + esc(c.title) + QStringLiteral("</h3>\n");
        if (!c.judge.isEmpty())
            h += QStringLiteral("<p class=\"judge\">Judge: ") + esc(c.judge) + QStringLiteral("</p>\n");
        h += QStringLiteral("<table>\n<thead><tr>");
        for (const QString& col : head)
            h += QStringLiteral("<th>") + esc(col) + QStringLiteral("</th>");
        h += QStringLiteral("</tr></thead>\n<tbody>\n");
        for (const WebRow& r : c.rows) {
            // A Q row, in any letter case, gets the q class, which the style uses to bold its Q/NQ
            // cell.
            const bool q = r.qnq.compare(QLatin1String("Q"), Qt::CaseInsensitive) == 0;
            h += q ? QStringLiteral("<tr class=\"q\">") : QStringLiteral("<tr>");
            // The pairs follow the order of head, so data-label i names the right column. The
            // class n right-aligns the numbers on wide screens.
            const QList<std::pair<QString, QString>> cells = {
                {r.level, {}}, {r.height, {}}, {r.place, QStringLiteral("n")}, {r.qnq, QStringLiteral("qnq")},
                {r.time, QStringLiteral("n")}, {r.score, QStringLiteral("n")}, {r.armband, {}},
                {r.callName, {}}, {r.breed, {}}, {r.handler, {}}};
            for (qsizetype i = 0; i < cells.size(); ++i) {
                h += QStringLiteral("<td");
                if (!cells[i].second.isEmpty())
                    h += QStringLiteral(" class=\"") + cells[i].second + QLatin1Char('"');
                h += QStringLiteral(" data-label=\"") + esc(head[i]) + QStringLiteral("\">") + esc(cells[i].first)
                   + QStringLiteral("</td>");
            }
            h += QStringLiteral("</tr>\n");
        }
        h += QStringLiteral("</tbody>\n</table>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h;
}

QString resultsCsv(const WebResults& web)
{
    // The header comes first, and every line ends in CRLF.
    QString out = csvHeader().join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const WebClass& c : web.classes)
        for (const WebRow& r : c.rows) {
            const QStringList fields = {c.day, c.date.toString(QStringLiteral("MM/dd/yyyy")), c.title, r.level, r.height, r.place,
                                        r.qnq, r.time, r.score, r.armband, r.callName, r.breed, r.handler};
            QStringList quoted;
            for (const QString& f : fields)
                quoted << csvField(f);
            out += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
    return out;
}

QString writeResultsWebPage(const WebResults& web, const QString& htmlPath)
{
    // The CSV goes in the same folder under the complete base name, which drops only the last
    // suffix: Show-7-results.html gives Show-7-results.csv.
    const QString csvPath = QFileInfo(htmlPath).path() + QLatin1Char('/') + QFileInfo(htmlPath).completeBaseName()
                          + QStringLiteral(".csv");
    QString error;
    // The HTML is written first. If the CSV then fails, the page already written stays, and the
    // AppError carries the reported error.
    if (!replaceFileContents(htmlPath, resultsHtml(web).toUtf8(), &error)
        || !replaceFileContents(csvPath, resultsCsv(web).toUtf8(), &error))
        throw AppError(QStringLiteral("The results page was not written: ") + error);
    return csvPath;
}

} // namespace results
