/*
 * Builds three secretary reports and shows them. Each menu handler gathers its rows, builds a
 * ReportLayout of bands measured in millimetres, and passes both to showOrPreview. That function
 * hands them to the caller's ReportShow when one is set, and otherwise opens the report preview.
 * The measurement and worker handlers first fill a work table (vHtMeas or vWorker1) from the
 * entries table TzDbf1 inside one write batch, turn it into ReportData, and close it before
 * showing. Both need TzDbf1 open and ready and the trial's ShowDates row found; the junior handler
 * form reads no tables. Column rules sit at the same x in the header and detail bands, so the grid
 * lines join from row to row.
 */
#include "print/secretaryreportforms.h"

#include "data/catalogbuild.h"
#include "data/classkeys.h"
#include "data/trialclasses.h"
#include "data/dmod.h"
#include "data/entriesready.h"
#include "data/scramble.h"
#include "platform/printing/reportpreview.h"
#include "platform/printing/tablesources.h"
#include "platform/system/gendefs.h"
#include "platform/system/version.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tablehandlers.h"
#include "print/catalogrows.h"
#include "setup/prerequisites.h"

#include <QFileInfo>

namespace print {

namespace {

PrintFont arial(double points, bool bold = false) { return PrintFont::arial(points, bold); }

// Returns a fixed-text label at a rectangle given as x, y, width and height in millimetres, left
// aligned unless align says otherwise.
ReportElement text(double x, double y, double w, double h, const QString& caption, const PrintFont& font,
                   int align = Qt::AlignLeft)
{
    return ReportElement::label(QRectF(x, y, w, h), caption, font, align);
}

// A set test hook takes precedence. The preview with the application printer, dialog services and
// page-width zoom opens only when show is empty, so tests can take the layout and data without a
// window.
void showOrPreview(const ReportShow& show, const ReportLayout& layout, const ReportData& data, QWidget* parent)
{
    if (show) {
        show(layout, data);
        return;
    }
    showReportPreview(layout, data, applicationPrinter(), PrintServices::fromDialogs(parent), PreviewZoom::toPageWidth(),
                      parent);
}

// The open trial's ShowDates row, through a cursor of its own.
bool seekTrial(TDmod& dmod, int trial, xbase::ScanCursor& dates)
{
    dmod.OpenShowDates();
    dates.setCurrentTag(QStringLiteral("SHOWNUM"));
    // Trial numbers of zero or below are refused before any seek. The result says whether the
    // cursor now stands on that trial's row.
    return trial > 0 && dates.seek(data::ShowDatesKey(trial));
}

} // namespace

// ---------------------------------------------------------------------------
// Measurement report

ReportLayout measurementReportLayout(const MeasurementTexts& texts)
{
    ReportLayout l;
    l.name = QStringLiteral("Official AGX Measurement Report");
    l.orientation = QPageLayout::Landscape;
    l.margins = QMarginsF(11.43, 8.89, 8.89, 8.89);
    // The usable width of a landscape letter page is 279.4 mm less the 11.43 and 8.89 mm side
    // margins, which gives 259.08 mm. The centred title lines span this width.
    const double width = 279.4 - 11.43 - 8.89;

    l.title.height = 18;
    l.title.add(text(0, 0, width, 6, QStringLiteral("Official AGX Measurement Report"), arial(12, true), Qt::AlignHCenter));
    l.title.add(text(3.2, 6.5, 100, 5, texts.club, arial(10, true)));
    l.title.add(text(103.7, 6.5, 86, 5, QStringLiteral("Dogs that need to be measured for Show starting:"), arial(10, true)));
    l.title.add(text(190.2, 6.5, 68, 5, texts.dateText, arial(10, true)));
    l.title.add(text(0, 12, width, 5,
                     QStringLiteral("(NOTE:  If a dog gets moved into a different height after being measured - you MUST "
                                    "change the dog's  HEIGHT & ARMBAND # in the Main Entry Screen"),
                     arial(8, true), Qt::AlignHCenter));

    // These are the x positions of the column dividers. The header and detail bands both draw this
    // list, so each divider runs unbroken from the heading down through every row. The last one,
    // at 255.3, matches the right side of the header box.
    static const double rules[] = {0, 56.6, 70.1, 86.5, 98.4, 125.9, 169.6, 188.6, 203.5, 226.2, 242.4, 255.3};
    ReportBand& h = l.columnHeader;
    h.height = 9.3;
    h.add(ReportElement::box(QRectF(0, 0, 255.3, 9.3)));
    // Single-line headings sit at y 2.6 to centre in the 9.3 mm band. Two-line headings start at
    // 0.8, with the second line at 4.6.
    const auto heading = [&](double x, const QString& top, const QString& bottom, double points = 8) {
        h.add(text(x, bottom.isEmpty() ? 2.6 : 0.8, 40, 4, top, arial(points, true)));
        if (!bottom.isEmpty())
            h.add(text(x, 4.6, 40, 4, bottom, arial(points, true)));
    };
    heading(12.7, QStringLiteral("Owner/Handler"), {}, 9);
    heading(57.4, QStringLiteral("Days"), QStringLiteral("Entered"));
    heading(71.2, QStringLiteral("Armband"), {});
    heading(87.6, QStringLiteral("Actual  "), QStringLiteral("Jmp Ht"));
    heading(103.7, QStringLiteral("Call Name"), {}, 9);
    heading(139.2, QStringLiteral("Breed"), {});
    heading(170.7, QStringLiteral("Member ID   "), {});
    heading(189.4, QStringLiteral("2 Year"), QStringLiteral("Measure"));
    heading(204.5, QStringLiteral("Measurement    "), {});
    heading(227.3, QStringLiteral("Judge # 1"), QStringLiteral("Initials"));
    heading(243.4, QStringLiteral("Judge # 2"), QStringLiteral("Initials"));
    for (const double x : rules)
        h.add(ReportElement::vline(x, 0, 9.3));

    // Each detail field reads the vHtMeas column of the same name, which appendHtMeasRow fills.
    // Rows are 5.3 mm high, with a rule under each so the report prints as a grid.
    ReportBand& d = l.detail;
    d.height = 5.3;
    d.add(ReportElement::field(QRectF(1.1, 0.8, 55, 4.5), QStringLiteral("owner"), arial(9)));
    d.add(ReportElement::field(QRectF(58.5, 1, 11.5, 4.5), QStringLiteral("entered"), arial(8)));
    d.add(ReportElement::field(QRectF(71.2, 0.8, 15, 4.5), QStringLiteral("arm"), arial(9)));
    d.add(ReportElement::field(QRectF(89.2, 1, 9, 4.5), QStringLiteral("jmpht"), arial(8)));
    d.add(ReportElement::field(QRectF(99.2, 0.8, 26.5, 4.5), QStringLiteral("callname"), arial(9)));
    d.add(ReportElement::field(QRectF(127.3, 1, 42, 4.5), QStringLiteral("breed"), arial(8)));
    d.add(ReportElement::field(QRectF(171.4, 0.8, 17, 4.5), QStringLiteral("memdog"), arial(9)));
    d.add(ReportElement::field(QRectF(188.6, 1, 14.9, 4.5), QStringLiteral("pcard"), arial(8), Qt::AlignHCenter));
    for (const double x : rules)
        d.add(ReportElement::vline(x, 0, 5.3));
    d.add(ReportElement::hline(0, 5.3, 255.3));

    ReportBand& f = l.pageFooter;
    f.height = 34.9;
    // A pale yellow box sits behind the instruction paragraph. The segments flagged true are the
    // two column names the instructions point to.
    f.add(ReportElement::box(QRectF(0, 1, 252.4, 14), QColor(255, 255, 204)));
    f.add(ReportElement::paragraph(
        QRectF(1, 1.5, 250.4, 13),
        {{QStringLiteral("Manually added dogs MUST show a AGX ID Card or a New Member/Added Dog Confirmation Email from AGX, "
                         "all of the dog's info must be filled in.  ALL dogs must be accounted for on this report.  Dogs "
                         "with a height in the ")},
         {QStringLiteral("2 Year Measure"), true},
         {QStringLiteral("  column have turned 2 years old since their last measurement and MUST be measured.  If a "
                         "P-Card is shown that has a remeasure date on it, verify that the date is later than your show. ")},
         {QStringLiteral(" MEASUREMENT COLUMN"), true},
         {QStringLiteral(":  only list the actual height in inches or the P-Card height if using wickets.  Any type of "
                         "measuring device must be checked for accuracy by the judge.  Do NOT use < or > symbols.")}},
        arial(8)));
    // Five signature lines share one baseline at 24 mm. Each caption sits 0.5 mm below its line,
    // with the same x and width.
    const double sigY = 24;
    f.add(ReportElement::hline(0, sigY, 60));
    f.add(ReportElement::hline(62, sigY, 20));
    f.add(ReportElement::hline(88, sigY, 60));
    f.add(ReportElement::hline(150, sigY, 20));
    f.add(ReportElement::hline(176, sigY, 76));
    f.add(text(0, sigY + 0.5, 60, 4, QStringLiteral("Judge # 1 Signature"), arial(8)));
    f.add(text(62, sigY + 0.5, 20, 4, QStringLiteral("Initials"), arial(8)));
    f.add(text(88, sigY + 0.5, 60, 4, QStringLiteral("Judge # 2 Signature"), arial(8)));
    f.add(text(150, sigY + 0.5, 20, 4, QStringLiteral("Initials"), arial(8)));
    f.add(text(176, sigY + 0.5, 76, 4, QStringLiteral("Trial Secretary's Signature"), arial(8)));
    // The version and maximum member ID print in 7-point text at the foot of each page.
    f.add(text(38.1, 30.5, 38, 3.5, texts.version, arial(7)));
    f.add(text(76.5, 30.5, 40, 3.5, texts.maxId, arial(7)));
    return l;
}

void NeedMeasurementsMenuClick(TDmod& dmod, int openTrial, QWidget* parent, const ReportShow& show)
{
    xbase::Table& entries = dmod.TzDbf1;
    // Nothing is shown, and no message is given, when the entries table is closed or not ready.
    if (!entries.isOpen() || !data::entriesReady(entries))
        return;
    {
        // Every record by number, deleted ones too: the stored armband without blanks.
        const int field = entries.fieldNumber(QStringLiteral("armband"));
        // Records are read by number from 1 to recordCount, deleted ones included. A single
        // armband that is empty once spaces are removed (for example, one stored as only blanks)
        // stops the report before any work table is touched.
        const quint32 count = entries.recordCount();
        for (quint32 rec = 1; rec <= count; ++rec) {
            QString armband = data::UnscrambleText(entries.rawField(rec, field));
            armband.remove(QLatin1Char(' '));
            if (armband.isEmpty()) {
                Dialogs::current().warning(kArmbandsMissing, QStringLiteral("Missing Data"));
                return;
            }
        }
    }
    Dialogs::current().information(kMeasureFirst);

    // Handlers stay off until the function returns, while the loop below moves the entries cursor
    // through every record.
    TableHandlersOff handlersOff(entries);
    const QString tag = entries.currentTag();
    const quint32 recNo = entries.recNo();
    // Restore puts back the saved tag and record on every return below, including the ShowDates
    // abort. It does nothing if the table has been closed, and it skips go when no record was
    // current (recNo 0).
    struct Restore
    {
        xbase::Table& t;
        QString tag;
        quint32 recNo;
        ~Restore()
        {
            if (!t.isOpen())
                return;
            t.setCurrentTag(tag);
            if (recNo > 0)
                t.go(recNo);
        }
    } restore{entries, tag, recNo};

    // NeedsMeasuring reads the trial's days from the ShowDates row the table stands on.
    dmod.OpenShowDates();
    xbase::Table& dates = dmod.ShowDates;
    if (openTrial <= 0 || !dates.seek(data::ShowDatesKey(openTrial))) {
        Dialogs::current().information(QStringLiteral("Show # not found in ShowDates - Aborting"));
        return;
    }
    // num_days is clamped to 1..4, so a stored 0 still gives one day slot in the Days Entered
    // column, and a 7 gives four.
    const int numDays = std::clamp(int(dates.toInt(QStringLiteral("num_days"))), 1, 4);
    MeasurementTexts texts;
    texts.club = GenDefs().clubName();
    texts.dateText = weekdayDateText(dates.toDate(QStringLiteral("show_date")));
    texts.version = QStringLiteral("Program Version  - ") + kProgramVersion;
    texts.maxId = QStringLiteral("Max ID = ") + dmod.MaxMemberID;

    xbase::Table vHtMeas;
    dmod.OpenDefined(vHtMeas, data::TableId::vHtMeas);
    // The work table is emptied first so rows from an earlier run never appear in this report.
    vHtMeas.zap();
    // Walking the NAME tag lists the dogs in that index's order. Restore undoes this tag change on
    // return.
    entries.setCurrentTag(QStringLiteral("NAME"));
    {
        // A work table of a report: one sync for the whole fill, not one a row.
        xbase::WriteBatch batch(vHtMeas);
        for (entries.first(); !entries.eof(); entries.next())
            if (!entries.isDeleted() && dmod.NeedsMeasuring(entries.text(QStringLiteral("mem_dog_id"))))
                appendHtMeasRow(vHtMeas, entries, numDays);
        // Six empty rows follow the dogs. The detail band draws its rules whatever the values, so
        // these print as blank ruled lines.
        for (int i = 0; i < 6; ++i) {
            vHtMeas.append();
            vHtMeas.post();
        }
    }
    // The work table is rewound to its first row before reportDataFromTable reads it, and it is
    // closed before the report is shown.
    vHtMeas.first();
    const ReportData data = reportDataFromTable(vHtMeas);
    vHtMeas.close();
    showOrPreview(show, measurementReportLayout(texts), data, parent);
}

// ---------------------------------------------------------------------------
// Worker report

namespace {

// These are the left x positions of each day's first class column. Column k of a day starts at
// that day's left plus k times kWorkerSpacing.
constexpr double kWorkerNameLefts[4] = {72.2, 123.8, 172.5, 222.0};
// Seven columns take 7 × 6.5 = 45.5 mm, inside the 51.6 mm between the day 1 and day 2 lefts.
constexpr double kWorkerSpacing = 6.5;   // seven columns fit a day's place

} // namespace

ReportLayout workerReportLayout(const QString& club, const QString& datesText, const QList<QList<WorkerColumn>>& columns)
{
    ReportLayout l;
    l.name = QStringLiteral("Entries for Worker Coordinator");
    l.orientation = QPageLayout::Landscape;
    l.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    const double width = 279.4 - 2 * 6.35;
    l.title.height = 13;
    l.title.add(text(0, 0, width, 6, QStringLiteral("Entries for Worker Coordinator"), arial(12, true), Qt::AlignHCenter));
    l.title.add(text(0, 6.5, width, 5, club + QStringLiteral(" - ") + datesText, arial(10, true), Qt::AlignHCenter));

    // The table's right edge is the last day's left of 222.0 plus kClassCount columns of 6.5 mm,
    // plus 1 mm. The header box, the outer rule and each row rule all end here.
    const double right = kWorkerNameLefts[3] + data::kClassCount * kWorkerSpacing + 1;
    ReportBand& h = l.columnHeader;
    h.height = 10;
    h.add(ReportElement::box(QRectF(0, 0, right, 10)));
    h.add(text(1.9, 2.5, 45, 5, QStringLiteral("Owner Name"), arial(10, true)));
    h.add(text(50.0, 2.5, 10, 5, QStringLiteral("Arm #"), arial(9, true)));
    h.add(text(60.6, 2.5, 10.5, 5, QStringLiteral("Jmp Ht"), arial(9, true)));
    // Day captions print for all four days even when the trial has fewer. Class abbreviations
    // appear only for days present in columns, capped at kWorkerColumns per day.
    static const double dayHeadings[4] = {73.0, 125.4, 174.4, 223.3};
    for (int d = 0; d < 4; ++d) {
        h.add(text(dayHeadings[d], 0.5, 45, 4.5, QStringLiteral("Day %1 Classes").arg(d + 1), arial(10, true)));
        for (qsizetype k = 0; d < columns.size() && k < columns[d].size() && k < kWorkerColumns; ++k)
            h.add(text(kWorkerNameLefts[d] + k * kWorkerSpacing, 5.2, kWorkerSpacing, 4.5, columns[d][k].abbreviation,
                       arial(8), Qt::AlignHCenter));
        // A rule 0.8 mm left of each day's first column separates that day from the one before it.
        h.add(ReportElement::vline(kWorkerNameLefts[d] - 0.8, 0, 10));
    }

    ReportBand& r = l.detail;
    r.height = 4.8;
    // The name is computed from first and last, each trimmed and joined by one space; for example,
    // "Ann " and " Lee" print "Ann Lee".
    r.add(ReportElement::computed(
        QRectF(1.9, 0.5, 45.8, 4.2),
        [](const ReportContext& c) { return c.value(QStringLiteral("first")).trimmed() + QLatin1Char(' ') + c.value(QStringLiteral("last")).trimmed(); },
        arial(10)));
    r.add(ReportElement::field(QRectF(38.7, 0.5, 10, 4.2), QStringLiteral("arm"), arial(10), Qt::AlignRight));
    r.add(ReportElement::field(QRectF(55.1, 0.5, 6, 4.2), QStringLiteral("jmpht"), arial(10), Qt::AlignRight));
    for (int d = 0; d < 4; ++d) {
        // Every day gets kWorkerColumns fields named d<day>c<column>, matching appendWorkerRow.
        // For example, day 2, column 3 is d2c3, starting at 123.8 + 2 × 6.5 = 136.8 mm.
        for (int k = 0; k < kWorkerColumns; ++k)
            r.add(ReportElement::field(QRectF(kWorkerNameLefts[d] + k * kWorkerSpacing, 0.5, kWorkerSpacing, 4.2),
                                       QStringLiteral("d%1c%2").arg(d + 1).arg(k + 1), arial(10), Qt::AlignHCenter));
        r.add(ReportElement::vline(kWorkerNameLefts[d] - 0.8, 0, 4.8));
    }
    r.add(ReportElement::vline(0, 0, 4.8));
    r.add(ReportElement::vline(right, 0, 4.8));
    r.add(ReportElement::hline(0, 4.8, right));
    return l;
}

void WorkerReportMenuClick(TDmod& dmod, int openTrial, QWidget* parent, const ReportShow& show)
{
    xbase::ScanCursor dates = dmod.ShowDates.scan();
    // An unknown or non-positive trial number stops here with the setup message, before the
    // entries table is even checked.
    if (!seekTrial(dmod, openTrial, dates)) {
        Dialogs::current().message(setup::kUnknownShow);
        return;
    }
    xbase::Table& entries = dmod.TzDbf1;
    if (!entries.isOpen() || !data::entriesReady(entries))
        return;
    TableHandlersOff handlersOff(entries);
    // The entries table itself is left on namearm at its first record. The rows are read through a
    // separate cursor below.
    entries.setCurrentTag(QStringLiteral("namearm"));
    entries.first();

    // The same column list drives both the row filling and the header captions, so a day's k-th
    // value and its abbreviation line up.
    const QList<QList<WorkerColumn>> columns = workerColumns(dates);
    xbase::Table vWorker1;
    // A work file of the old layout (six columns a day) is made again.
    const QString path = dmod.TablePath(data::TableId::vWorker1);
    // An existing file is compared by field count with the current table definition. A mismatch
    // deletes the file so that OpenDefined below creates it fresh.
    if (QFileInfo::exists(path)) {
        vWorker1.open(path);
        const bool old = vWorker1.fieldCount() != int(data::tableDef(data::TableId::vWorker1).fields.size());
        vWorker1.close();
        if (old)
            xbase::Table::remove(path);
    }
    dmod.OpenDefined(vWorker1, data::TableId::vWorker1);
    // Emptied so that rows from an earlier run do not carry over.
    vWorker1.zap();
    xbase::ScanCursor rows = entries.scan();
    rows.setCurrentTag(QStringLiteral("namearm"));
    {
        xbase::WriteBatch batch(vWorker1);
        // Deleted entries are skipped. Each remaining entry gives exactly one row, in namearm
        // order.
        for (rows.first(); !rows.eof(); rows.next())
            if (!rows.isDeleted())
                appendWorkerRow(vWorker1, rows, columns);
    }
    vWorker1.first();
    const ReportData data = reportDataFromTable(vWorker1);
    vWorker1.close();
    showOrPreview(show, workerReportLayout(GenDefs().clubName(), data::TrialDatesText(dates), columns), data, parent);
}

// ---------------------------------------------------------------------------
// Junior handler form

AgxAddresses agxFormAddresses()
{
    const GenDefs gendefs;
    // The value "Unknown", in any letter case and with any surrounding spaces, becomes an empty
    // string. Any other value is returned trimmed.
    const auto known = [](const QString& value) {
        return value.trimmed().compare(QLatin1String("Unknown"), Qt::CaseInsensitive) == 0 ? QString() : value.trimmed();
    };
    return {known(gendefs.agxPostalAddress()), known(gendefs.agxFormsEmail())};
}

ReportLayout jrHandlerFormLayout(const AgxAddresses& agx)
{
    ReportLayout l;
    l.name = QStringLiteral("Jr Handler Q Reporting Form");
    l.orientation = QPageLayout::Landscape;
    l.margins = QMarginsF(6.35, 13.97, 6.35, 11.43);
    // The width is 279.4 mm less two 6.35 mm margins, or 266.7 mm, and is shared by the title
    // text, the table box and the outer rules.
    const double width = 279.4 - 2 * 6.35;

    ReportBand& t = l.title;
    t.height = 47;
    t.add(text(0, 0, width, 7, QStringLiteral("Jr Handler Q Reporting Form"), arial(14, true), Qt::AlignHCenter));
    ReportElement intro = ReportElement::label(
        QRectF(0, 8, width, 16),
        QStringLiteral("This form is for Jr Handler's to report their qualifying runs in STANDARD.   The Jr Handler is "
                       "responsible for completely filling out the form.  Six legs can be recorded on this form.  And more "
                       "than one trial can be submitted on the form. The Jr Handler may either give the completed form to "
                       "the trial secretary for mailing to AGX, or they can email or mail the form directly to AGX -- it is "
                       "preferred that the form be sent directly to AGX."),
        arial(11));
    intro.wordWrap = true;
    t.add(intro);
    t.add(text(0, 26, 32, 5, QStringLiteral("Mail Form To:"), arial(11)));
    // Each ";" starts a new line. Lines print 5 mm apart from y 26, at most three of them; for
    // example, "A;B;C;D" prints A, B and C.
    const QStringList postal = agx.postal.split(QLatin1Char(';'));
    // An empty address prints a blank rule to write on instead of text. The email below works the
    // same way.
    if (agx.postal.isEmpty())
        t.add(ReportElement::hline(32, 30.5, 100));
    else
        for (qsizetype i = 0; i < postal.size() && i < 3; ++i)
            t.add(text(32, 26 + i * 5, 110, 5, postal[i].trimmed(), arial(11, true)));
    t.add(text(150, 26, 34, 5, QStringLiteral("EMail Form To:"), arial(11)));
    if (agx.email.isEmpty())
        t.add(ReportElement::hline(184, 30.5, 80));
    else
        t.add(text(184, 26, 80, 5, agx.email, arial(11, true)));
    t.add(text(0, 41, 60, 5, QStringLiteral("Please Print"), arial(10, true)));

    ReportBand& h = l.columnHeader;
    h.height = 46;
    // Each caption is followed by a rule placed where the handler writes the answer.
    const auto caption = [&](double x, double y, const QString& s) {
        h.add(text(x, y, 60, 5, s, arial(10)));
    };
    caption(0, 0, QStringLiteral("Jr Handler's AGX ID number:"));
    h.add(ReportElement::hline(50, 4.5, 80));
    caption(0, 7, QStringLiteral("Email Address:"));
    h.add(ReportElement::hline(26, 11.5, 104));
    caption(0, 14, QStringLiteral("Phone #:"));
    h.add(ReportElement::hline(16, 18.5, 114));
    caption(140, 0, QStringLiteral("Jr Handler's Name:"));
    h.add(ReportElement::hline(173, 4.5, 93));
    caption(140, 7, QStringLiteral("Address:"));
    h.add(ReportElement::hline(156, 11.5, 110));
    caption(140, 14, QStringLiteral("City:"));
    h.add(ReportElement::hline(150, 18.5, 50));
    caption(202, 14, QStringLiteral("State:"));
    h.add(ReportElement::hline(214, 18.5, 14));
    caption(230, 14, QStringLiteral("Zip:"));
    h.add(ReportElement::hline(238, 18.5, 28));
    h.add(text(0, 22, 100, 5, QStringLiteral("List Q runs for STANDARD - ONLY"), arial(10, true)));
    const double top = 28;
    h.add(ReportElement::box(QRectF(0, top, width, 18)));
    // These are the x positions of the table's column rules. The detail band draws the same list,
    // so the grid continues through every row.
    static const double cols[] = {10, 55, 100, 150, 200, 222, 244};
    for (const double x : cols)
        h.add(ReportElement::vline(x, top, 18));
    h.add(text(12, top + 2, 42, 5, QStringLiteral("Dog's AGX ID #"), arial(10, true)));
    h.add(text(12, top + 7, 42, 5, QStringLiteral("& Call Name"), arial(10, true)));
    h.add(text(57, top + 2, 42, 5, QStringLiteral("Show Date  (MM/DD/YY"), arial(10, true)));
    h.add(text(57, top + 7, 42, 5, QStringLiteral("& Host Club"), arial(10, true)));
    // The four legend lines print 4 mm apart in the column between the show date and the level.
    static const char* const legend[] = {"Circle one code per line ", "Regular (R)          Veteran (V)   ",
                                         "Enthusiast (T)        Level \"S\"  (S)", "Specialist - Individual Levels   (Sp)    "};
    for (int i = 0; i < 4; ++i)
        h.add(text(101, top + 1 + i * 4, 49, 4, QString::fromLatin1(legend[i]), arial(8)));
    ReportElement circle = text(151, top + 2, 48, 10, QStringLiteral("Circle the Level for the Dog's Q"), arial(10, true));
    circle.wordWrap = true;
    h.add(circle);
    h.add(text(201, top + 6, 21, 5, QStringLiteral("Run Time"), arial(10, true), Qt::AlignHCenter));
    h.add(text(223, top + 6, 21, 5, QStringLiteral("Faults"), arial(10, true), Qt::AlignHCenter));
    h.add(text(245, top + 6, 21, 5, QStringLiteral("Place"), arial(10, true), Qt::AlignHCenter));

    ReportBand& d = l.detail;
    d.height = 15.9;
    // ROW is the only value the detail band reads. Everything else in the row is fixed text to
    // circle or a rule.
    d.add(ReportElement::field(QRectF(1, 5, 8, 6), QStringLiteral("ROW"), arial(12), Qt::AlignHCenter));
    d.add(text(102, 5.5, 47, 5, QStringLiteral("R     V     T     Sp      S"), arial(10)));
    d.add(text(152, 2.5, 47, 5, QStringLiteral("1     2     3     4  "), arial(10)));
    d.add(text(152, 8.5, 47, 5, QStringLiteral("5    C    S"), arial(10)));
    d.add(ReportElement::vline(0, 0, 15.9));
    d.add(ReportElement::vline(width, 0, 15.9));
    for (const double x : cols)
        d.add(ReportElement::vline(x, 0, 15.9));
    d.add(ReportElement::hline(0, 15.9, width));
    return l;
}

void JrHandlerFormMenuClick(QWidget* parent, const ReportShow& show)
{
    // ReportData::synthetic(6) supplies the rows, so no table or trial is read before the form is
    // shown.
    showOrPreview(show, jrHandlerFormLayout(agxFormAddresses()), ReportData::synthetic(6), parent);
}

} // namespace print
