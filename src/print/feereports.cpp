/*
 * Works out the fee report figures and builds the report layouts and row data. summariseFees folds
 * the owner accounts into run totals by day and kind, discount totals by category, late fees,
 * received amounts by payment method, refunds, and counts of owners who owe or are in credit.
 * feesSummaryRows flattens that summary into rows tagged with a section and a style, and the
 * elements of feesSummaryLayout show or hide themselves by that style. The balances-due and
 * journal reports share the Column helpers, and the field names their rows carry must match the
 * fields of their columns. All money is held in Cents and printed through formatCents.
 */
#include "print/feereports.h"

#include "entries/feeinput.h"

#include <QLocale>

#include <algorithm>
#include <map>

namespace print {

using fees::Cents;
using fees::formatCents;

namespace {

// The share of each applied category in the entry's discount; the categories past the
// cap on the run fees give up what the entry could not take.
QList<Cents> discountShares(const fees::Schedule& schedule, const QList<fees::Discount>& discounts,
                            const fees::EntryRuns& entry, bool secondDog, const fees::EntryFee& fee)
{
    // Each share is what that one category would take off on its own, capped by what remains of
    // the entry's real discount, in applied order; with a 1000 discount, a first category worth
    // 800 alone and a second worth 500 alone get 800 and 200.
    QList<Cents> shares;
    Cents left = fee.discount;
    for (const QString& name : fee.applied) {
        Cents share = 0;
        for (const fees::Discount& d : discounts)
            if (d.name == name)
                share = fees::entryFee(schedule, {d}, entry, secondDog).discount;
        share = std::min(share, left);
        left -= share;
        shares.push_back(share);
    }
    return shares;
}

} // namespace

FeesSummary summariseFees(const fees::Schedule& schedule, const QList<fees::Discount>& discounts,
                          const QList<fees::OwnerAccount>& accounts)
{
    FeesSummary s;
    // Keyed by (day, kind), so the totals come out ordered by day and then by the kind's enum
    // value.
    std::map<std::pair<int, int>, RunTotal> runs;
    std::map<QString, CountedAmount> given;
    QList<fees::Payment> payments;
    for (const fees::OwnerAccount& a : accounts) {
        for (const fees::EntryLine& line : a.entries) {
            for (const fees::RunCharge& c : fees::runCharges(schedule, line.charged)) {
                RunTotal& t = runs[{c.day, int(c.kind)}];
                t.day = c.day;
                t.kind = c.kind;
                ++t.runs;
                t.amount += c.price;
            }
            const fees::EntryFee& fee = line.fee;
            // A second-dog category took something off only when the fee logic saw a second dog.
            const bool second = std::any_of(discounts.cbegin(), discounts.cend(), [&](const fees::Discount& d) {
                return d.secondDog && fee.applied.contains(d.name);
            });
            const QList<Cents> shares = discountShares(schedule, discounts, line.charged, second, fee);
            // shares is index-aligned with fee.applied, as discountShares builds it.
            for (qsizetype k = 0; k < fee.applied.size(); ++k) {
                CountedAmount& d = given[fee.applied[k]];
                d.name = fee.applied[k];
                ++d.count;
                d.amount += shares[k];
            }
            // Late fees are counted once per entry line that carries one.
            if (fee.lateFee > 0) {
                ++s.lateFees.count;
                s.lateFees.amount += fee.lateFee;
            }
        }
        payments += a.payments;
        s.waived += a.waived;
        s.due += a.due();
        s.paid += a.paid;
        s.refunded += a.refunded;
        const Cents b = a.balance();
        // A negative balance is a credit, added to credits as a positive amount.
        if (b > 0) {
            ++s.outstanding.count;
            s.outstanding.amount += b;
        } else if (b < 0) {
            ++s.credits.count;
            s.credits.amount -= b;
        }
    }
    for (const auto& [key, total] : runs)
        s.runs.push_back(total);
    // Categories in the order the trial lists them.
    for (const fees::Discount& d : discounts) {
        const auto it = given.find(d.name);
        if (it != given.end()) {
            s.discounts.push_back(it->second);
            given.erase(it);
        }
    }

    // Received rows follow the order of paymentMethods and only include methods that took money;
    // negative amounts are refunds and are left out here.
    const QStringList& methods = fees::paymentMethods();
    for (const QString& method : methods) {
        CountedAmount m{method, 0, 0};
        for (const fees::Payment& p : payments)
            if (p.amount >= 0 && fees::methodCaption(p.method) == method) {
                ++m.count;
                m.amount += p.amount;
            }
        if (m.count > 0)
            s.received.push_back(m);
    }
    // A payment with a method not in the list still counts as received.
    CountedAmount unknown{QStringLiteral("Not given"), 0, 0};
    for (const fees::Payment& p : payments) {
        // A negative payment counts as a refund, whatever its method, and is stored as a positive
        // amount.
        if (p.amount < 0) {
            ++s.refunds.count;
            s.refunds.amount -= p.amount;
        } else if (!methods.contains(fees::methodCaption(p.method))) {
            ++unknown.count;
            unknown.amount += p.amount;
        }
    }
    // The Not given row, when present, comes after all the listed methods.
    if (unknown.count > 0)
        s.received.push_back(unknown);
    return s;
}

QString runKindName(fees::RunKind kind)
{
    switch (kind) {
    case fees::RunKind::First: return QStringLiteral("First runs of the day");
    case fees::RunKind::More: return QStringLiteral("Further runs");
    case fees::RunKind::Feo: return QStringLiteral("FEO runs");
    case fees::RunKind::Dos: return QStringLiteral("Day-of-show runs");
    }
    // Reached only for a kind the switch does not list, which gets an empty name.
    return {};
}

// Keeps the owners who owe and sorts them by trimmed, upper-cased last name, then first name, then
// member id; the stable sort keeps input order for identical keys.
QList<fees::OwnerAccount> balancesDue(const QList<fees::OwnerAccount>& accounts)
{
    QList<fees::OwnerAccount> owing;
    for (const fees::OwnerAccount& a : accounts)
        if (a.owes())
            owing.push_back(a);
    const auto key = [](const fees::OwnerAccount& a) {
        return std::make_tuple(a.last.trimmed().toUpper(), a.first.trimmed().toUpper(), a.memberId);
    };
    std::stable_sort(owing.begin(), owing.end(),
                     [&](const fees::OwnerAccount& x, const fees::OwnerAccount& y) { return key(x) < key(y); });
    return owing;
}

QList<fees::Payment> journalOrder(const QList<fees::Payment>& payments)
{
    QList<fees::Payment> out = payments;
    // Sorted by date only; payments of the same date stay in input order.
    std::stable_sort(out.begin(), out.end(), [](const fees::Payment& a, const fees::Payment& b) { return a.date < b.date; });
    return out;
}

QList<fees::Payment> journalOrder(const QList<fees::OwnerAccount>& accounts)
{
    // Gathers the payments in account order before the date sort.
    QList<fees::Payment> all;
    for (const fees::OwnerAccount& a : accounts)
        all += a.payments;
    return journalOrder(all);
}

QString balanceLineText(const fees::OwnerAccount& a)
{
    return balanceLineText(fees::Balance{a.due(), a.paid, a.refunded});
}

QString balanceLineText(const fees::Balance& b)
{
    // The Refunded figure appears only when it is not zero.
    const QString figures = QStringLiteral("Entry fees: $%1   Paid: $%2").arg(formatCents(b.due), formatCents(b.paid)) +
                            (b.refunded != 0 ? QStringLiteral("   Refunded: $%1").arg(formatCents(b.refunded)) : QString());
    const Cents balance = b.balance();
    // The sign of the balance picks the ending: a balance due, a credit shown as a positive
    // amount, or paid in full at exactly zero.
    if (balance > 0)
        return figures + QStringLiteral("   BALANCE DUE: $%1").arg(formatCents(balance));
    if (balance < 0)
        return figures + QStringLiteral("   Credit: $%1").arg(formatCents(-balance));
    return figures + QStringLiteral("   Paid in full - thank you");
}

// ---------------------------------------------------------------------------
// Layouts

namespace {

// Letter paper in millimetres less two 12.7 mm margins: 190.5 wide in portrait, 254 in landscape.
constexpr double kPortraitWidth = 215.9 - 2 * 12.7;
constexpr double kLandscapeWidth = 279.4 - 2 * 12.7;

PrintFont arial(double points, bool bold = false) { return PrintFont::arial(points, bold); }

QString money(Cents amount) { return formatCents(amount); }
QString count(int n) { return QString::number(n); }

QString dayCaption(int day, const QDate& firstDate)
{
    // A fixed US English locale keeps the weekday abbreviations in English whatever the system
    // locale is.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Day 1 is firstDate itself; with an invalid firstDate only "Day n" is printed.
    const QDate date = firstDate.addDays(day - 1);
    return QStringLiteral("Day %1").arg(day) +
           (firstDate.isValid() ? QStringLiteral("  ") + english.toString(date, QStringLiteral("ddd MM/dd/yyyy")) : QString());
}

// Club and dates, the title and the column headings on every page; the printed date and
// the page number at the foot.
void frame(ReportLayout& l, const FeeReportTexts& texts, double width)
{
    // The title label takes l.name, so callers set the name before calling frame.
    l.pageHeader.height = 16;
    l.pageHeader.add(ReportElement::label({0, 0, width, 5}, texts.club + QStringLiteral(" - ") + texts.dates, arial(10, true),
                                          Qt::AlignHCenter));
    l.pageHeader.add(ReportElement::label({0, 6, width, 8}, l.name, arial(14, true), Qt::AlignHCenter));
    l.pageFooter.height = 8;
    l.pageFooter.add(ReportElement::hline(0, 1, width));
    l.pageFooter.add(ReportElement::label({0, 2, width / 2, 5}, texts.printed, arial(8)));
    // Computed once per page, from the page number in the context.
    l.pageFooter.add(ReportElement::computed({0, 2, width, 5},
                                             [](const ReportContext& c) { return QStringLiteral("Page %1").arg(c.page); },
                                             arial(8), Qt::AlignRight));
}

struct Column
{
    QString title;
    // The ReportData column name whose value the detail line prints.
    QString field;
    double width;
    int align = Qt::AlignLeft;
};

// Headings over a line, then one detail line per row under the same columns.
void columns(ReportLayout& l, const QList<Column>& cols, double width)
{
    l.columnHeader.height = 7;
    l.detail.height = 5.2;
    double x = 0;
    for (const Column& c : cols) {
        // Each cell is inset 0.8 mm on both sides within its column, and x adds up the widths to
        // place the next column.
        l.columnHeader.add(ReportElement::label({x + 0.8, 0.5, c.width - 1.6, 5}, c.title, arial(9, true), c.align));
        l.detail.add(ReportElement::field({x + 0.8, 0.4, c.width - 1.6, 4.6}, c.field, arial(9), c.align));
        x += c.width;
    }
    l.columnHeader.add(ReportElement::hline(0, 6, width, 3));
    l.detail.add(ReportElement::hline(0, 5.2, width, 1));
}

// A summary line: caption, then its amount under the column ending at right.
void totalLine(ReportBand& band, double y, double captionRight, const QString& caption, double right, double amountWidth,
               const QString& amount)
{
    band.add(ReportElement::label({0, y, captionRight, 5}, caption, arial(9, true), Qt::AlignRight));
    band.add(ReportElement::label({right - amountWidth + 0.8, y, amountWidth - 1.6, 5}, amount, arial(9, true), Qt::AlignRight));
}

} // namespace

// Fees summary --------------------------------------------------------------

namespace {

// The order here must match the order of the values add passes to addRow.
const QStringList kSummaryColumns{QStringLiteral("section"), QStringLiteral("day"), QStringLiteral("item"),
                                  QStringLiteral("count"), QStringLiteral("amount"), QStringLiteral("style")};
// Summary row styles: a line of its own, a total (bold, ruled) or a note without figures.
const QString kLine;
const QString kTotal = QStringLiteral("T");
const QString kNote = QStringLiteral("N");

// The amount column ends at 155 + 35.5 = 190.5, the full portrait width.
constexpr double kDayX = 0, kDayW = 45, kItemX = 45, kItemW = 85, kCountX = 130, kCountW = 22, kAmountX = 155,
                 kAmountW = 35.5;

} // namespace

ReportData feesSummaryRows(const FeesSummary& s, const QDate& firstDate)
{
    ReportData d(kSummaryColumns);
    const auto add = [&d](const QString& section, const QString& day, const QString& item, const QString& n,
                          const QString& amount, const QString& style = kLine) {
        d.addRow({section, day, item, n, amount, style});
    };

    const QString runs = QStringLiteral("Runs entered");
    int runCount = 0;
    Cents runFees = 0;
    int lastDay = 0;
    for (const RunTotal& t : s.runs) {
        // The day caption appears only on the first row of each day, which relies on s.runs being
        // ordered by day.
        add(runs, t.day != lastDay ? dayCaption(t.day, firstDate) : QString(), runKindName(t.kind), count(t.runs), money(t.amount));
        lastDay = t.day;
        runCount += t.runs;
        runFees += t.amount;
    }
    if (s.runs.isEmpty())
        add(runs, {}, QStringLiteral("No runs entered"), {}, {}, kNote);
    // The All runs total is printed even when there are no runs, and then shows 0.
    add(runs, {}, QStringLiteral("All runs"), count(runCount), money(runFees), kTotal);

    const QString given = QStringLiteral("Discounts given");
    Cents discounted = 0;
    for (const CountedAmount& c : s.discounts) {
        add(given, {}, c.name, count(c.count), money(c.amount));
        discounted += c.amount;
    }
    // With no discounts there is a note and no total line.
    if (s.discounts.isEmpty())
        add(given, {}, QStringLiteral("No discounts given"), {}, {}, kNote);
    else
        add(given, {}, QStringLiteral("All discounts"), {}, money(discounted), kTotal);

    const QString fees = QStringLiteral("Fees due");
    add(fees, {}, QStringLiteral("Run fees"), {}, money(runFees));
    // Discounts and scratch refunds are shown negative, as deductions from the run fees.
    add(fees, {}, QStringLiteral("Less discounts"), {}, money(-discounted));
    add(fees, {}, QStringLiteral("Late fees"), count(s.lateFees.count), money(s.lateFees.amount));
    // Scratched runs stay charged until a refund settles them.
    if (s.waived != 0)
        add(fees, {}, QStringLiteral("Scratched runs refunded"), {}, money(-s.waived));
    add(fees, {}, QStringLiteral("Total fees due"), {}, money(s.due), kTotal);

    const QString received = QStringLiteral("Received");
    Cents paid = 0;
    int payments = 0;
    for (const CountedAmount& c : s.received) {
        add(received, {}, c.name, count(c.count), money(c.amount));
        paid += c.amount;
        payments += c.count;
    }
    if (s.received.isEmpty())
        add(received, {}, QStringLiteral("No payments received"), {}, {}, kNote);
    add(received, {}, QStringLiteral("All payments received"), count(payments), money(paid), kTotal);
    add(received, {}, QStringLiteral("Refunds given"), count(s.refunds.count), money(-s.refunds.amount));
    // Net received is payments minus refunds.
    add(received, {}, QStringLiteral("Net received"), {}, money(paid - s.refunds.amount), kTotal);

    const QString outstanding = QStringLiteral("Outstanding");
    add(outstanding, {}, QStringLiteral("Owners who owe"), count(s.outstanding.count), money(s.outstanding.amount));
    add(outstanding, {}, QStringLiteral("Owners in credit"), count(s.credits.count), money(-s.credits.amount));
    // Credits are taken off what is owed, so 3 owners owing 6000 and 1 in credit by 500 total
    // 5500.
    add(outstanding, {}, QStringLiteral("Outstanding total"), {}, money(s.outstanding.amount - s.credits.amount), kTotal);
    return d;
}

ReportLayout feesSummaryLayout(const FeeReportTexts& texts)
{
    ReportLayout l;
    l.name = QStringLiteral("Fees Summary");
    const double width = kPortraitWidth;
    frame(l, texts, width);
    // This report places its own two headings instead of calling columns.
    l.columnHeader.height = 7;
    l.columnHeader.add(ReportElement::label({kCountX, 0.5, kCountW, 5}, QStringLiteral("Count"), arial(9, true), Qt::AlignRight));
    l.columnHeader.add(ReportElement::label({kAmountX, 0.5, kAmountW, 5}, QStringLiteral("Amount"), arial(9, true), Qt::AlignRight));
    l.columnHeader.add(ReportElement::hline(0, 6, width, 3));

    // A section header prints whenever the section value changes, and keepTogether asks for each
    // section to stay on one page.
    ReportGroup section;
    section.field = QStringLiteral("section");
    section.keepTogether = true;
    section.header.height = 8;
    section.header.add(ReportElement::box({0, 1.5, width, 6}, QColor(230, 230, 230), false));
    section.header.add(ReportElement::field({1, 2, width - 2, 5}, QStringLiteral("section"), arial(11, true)));
    section.footer.height = 2;
    l.groups = {section};

    // Builds a visibility test that compares a row's style column with the given style.
    const auto is = [](const QString& style) {
        return [style](const ReportContext& c) { return c.value(QStringLiteral("style")) == style; };
    };
    ReportBand& d = l.detail;
    d.height = 5.4;
    d.add(ReportElement::field({kDayX + 1, 0.5, kDayW - 1, 4.6}, QStringLiteral("day"), arial(9, true)));
    // Two sets of item, count and amount fields are laid over each other, plain and bold, and the
    // style shows exactly one set for a plain line or a total.
    for (const bool bold : {false, true}) {
        const QString style = bold ? kTotal : kLine;
        ReportElement item = ReportElement::field({kItemX, 0.5, kItemW, 4.6}, QStringLiteral("item"), arial(9, bold));
        ReportElement n = ReportElement::field({kCountX, 0.5, kCountW, 4.6}, QStringLiteral("count"), arial(9, bold), Qt::AlignRight);
        ReportElement amount =
            ReportElement::field({kAmountX, 0.5, kAmountW, 4.6}, QStringLiteral("amount"), arial(9, bold), Qt::AlignRight);
        for (ReportElement* e : {&item, &n, &amount}) {
            e->visible = is(style);
            d.add(*e);
        }
    }
    // A note row shows only its item text, with no figures.
    ReportElement note = ReportElement::field({kItemX, 0.5, kItemW, 4.6}, QStringLiteral("item"), arial(9));
    note.visible = is(kNote);
    d.add(note);
    // A total stands under a rule over the figures.
    ReportElement rule = ReportElement::hline(kCountX, 0.2, width - kCountX, 1);
    rule.visible = is(kTotal);
    d.add(rule);
    return l;
}

// Balances due ---------------------------------------------------------------

namespace {

const QList<Column>& balanceColumns()
{
    // The widths add up to 254, the landscape width.
    static const QList<Column> cols{
        {QStringLiteral("Owner"), QStringLiteral("owner"), 52},
        {QStringLiteral("Member #"), QStringLiteral("member"), 18},
        {QStringLiteral("E-mail"), QStringLiteral("email"), 62},
        {QStringLiteral("Phone"), QStringLiteral("phone"), 28},
        {QStringLiteral("Fees"), QStringLiteral("due"), 23.5, Qt::AlignRight},
        {QStringLiteral("Paid"), QStringLiteral("paid"), 23.5, Qt::AlignRight},
        {QStringLiteral("Refunded"), QStringLiteral("refunded"), 23.5, Qt::AlignRight},
        {QStringLiteral("Balance Due"), QStringLiteral("balance"), 23.5, Qt::AlignRight},
    };
    return cols;
}

QStringList fieldsOf(const QList<Column>& cols)
{
    QStringList f;
    for (const Column& c : cols)
        f << c.field;
    return f;
}

} // namespace

ReportData balancesDueRows(const QList<fees::OwnerAccount>& owing)
{
    ReportData d(fieldsOf(balanceColumns()));
    // The values follow the order of balanceColumns, which fieldsOf also uses to name the columns.
    for (const fees::OwnerAccount& a : owing)
        d.addRow({a.owner.trimmed(), a.memberId, a.email.trimmed(), a.phone.trimmed(), money(a.due()), money(a.paid),
                  money(a.refunded), money(a.balance())});
    return d;
}

ReportLayout balancesDueLayout(const FeeReportTexts& texts, const QList<fees::OwnerAccount>& owing)
{
    ReportLayout l;
    l.name = QStringLiteral("Balances Due");
    l.orientation = QPageLayout::Landscape;
    const double width = kLandscapeWidth;
    frame(l, texts, width);
    columns(l, balanceColumns(), width);
    Cents total = 0;
    for (const fees::OwnerAccount& a : owing)
        total += a.balance();
    l.summary.height = 9;
    // The rule and the total stand over the last 23.5 mm column, Balance Due.
    l.summary.add(ReportElement::hline(width - 23.5, 1, 23.5, 3));
    // Chooses between the singular and the plural wording.
    const QString owners = owing.size() == 1 ? QStringLiteral("1 owner owes") : QStringLiteral("%1 owners owe").arg(owing.size());
    totalLine(l.summary, 2.5, width - 23.5 - 2, owners, width, 23.5, money(total));
    return l;
}

// Payments journal -----------------------------------------------------------

namespace {

const QList<Column>& journalColumns()
{
    static const QList<Column> cols{
        {QStringLiteral("Date"), QStringLiteral("date"), 22},
        {QStringLiteral("Member #"), QStringLiteral("member"), 18},
        {QStringLiteral("Owner"), QStringLiteral("owner"), 52},
        {QStringLiteral("Method"), QStringLiteral("method"), 18},
        {QStringLiteral("Check #"), QStringLiteral("checkno"), 22},
        {QStringLiteral("Note / Reason"), QStringLiteral("note"), 72.6},
        {QStringLiteral("Received"), QStringLiteral("received"), 25},
        {QStringLiteral("Refunded"), QStringLiteral("refunded"), 25},
    };
    return cols;
}

} // namespace

ReportData paymentsJournalRows(const QList<fees::Payment>& payments)
{
    ReportData d(fieldsOf(journalColumns()));
    for (const fees::Payment& p : payments) {
        QString note = p.note.trimmed();
        // A reason is joined to the note with "; ", or stands alone when there is no note.
        if (!p.reason.trimmed().isEmpty())
            note = note.isEmpty() ? p.reason.trimmed() : note + QStringLiteral("; ") + p.reason.trimmed();
        d.addRow({p.date.toString(QStringLiteral("MM/dd/yyyy")), p.memberId, p.owner, fees::methodCaption(p.method), p.checkNo,
                  note, p.amount >= 0 ? money(p.amount) : QString(), p.amount < 0 ? money(-p.amount) : QString()});
    }
    return d;
}

ReportLayout paymentsJournalLayout(const FeeReportTexts& texts, const QList<fees::Payment>& payments)
{
    ReportLayout l;
    l.name = QStringLiteral("Payments Journal");
    l.orientation = QPageLayout::Landscape;
    const double width = kLandscapeWidth;
    frame(l, texts, width);
    columns(l, journalColumns(), width);
    Cents received = 0;
    Cents refunded = 0;
    for (const fees::Payment& p : payments)
        (p.amount >= 0 ? received : refunded) += p.amount >= 0 ? p.amount : -p.amount;
    l.summary.height = 16;
    l.summary.add(ReportElement::hline(width - 50, 1, 50, 3));
    const double captionRight = width - 50 - 2;
    l.summary.add(ReportElement::label({0, 2.5, captionRight, 5}, QStringLiteral("Totals"), arial(9, true), Qt::AlignRight));
    // The two totals sit over the last two 25 mm columns, Received and Refunded.
    l.summary.add(ReportElement::label({width - 50 + 0.8, 2.5, 23.4, 5}, money(received), arial(9, true), Qt::AlignRight));
    l.summary.add(ReportElement::label({width - 25 + 0.8, 2.5, 23.4, 5}, money(refunded), arial(9, true), Qt::AlignRight));
    // With right at width - 25, the net figure lands under the Received column.
    totalLine(l.summary, 8.5, captionRight, QStringLiteral("Net received"), width - 25, 25, money(received - refunded));
    return l;
}

} // namespace print
