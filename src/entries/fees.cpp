/*
 * Prices entries and balances owners from values the caller passes in, with no table access.
 * runCharges lists every run with its price. entryFee sums those prices, takes off the discounts
 * that apply, caps the discount at the run fees and adds any late fee. ownerFees marks all but the
 * lowest dog id as second dogs. scratchRefund compares two entryFee results, and ownerBalance
 * totals fees against signed payments. formatCents and parseCents convert between cents and typed
 * text.
 */
#include "entries/fees.h"

#include <QRegularExpression>

#include <algorithm>

namespace fees {

Cents percentOf(Cents amount, int percent)
{
    // Cents times percent, divided by 100 below. Adding 50 to the magnitude rounds half away from
    // zero. For example, 1833 cents at 15% gives 27495, plus 50 is 27545, divided by 100 is 275.
    // -27495 mirrors to -275.
    const Cents hundredths = amount * percent;
    return hundredths >= 0 ? (hundredths + 50) / 100 : -((-hundredths + 50) / 100);
}

QList<RunCharge> runCharges(const Schedule& s, const EntryRuns& e)
{
    QList<RunCharge> charges;
    for (int day = 0; day < data::kTrialDays; ++day) {
        for (int run = 0; run < e.runs[day]; ++run) {
            // The first run of a day is charged firstRun and later ones moreRun, while an FEO
            // entry pays feoRun for every run. For example, runs 2 and DOS 1 on day 1, with prices
            // 2000, 1500 and 2500, give 2000, 1500, 2500, with DOS runs listed after the ticked
            // runs.
            const RunKind kind = e.feo ? RunKind::Feo : run == 0 ? RunKind::First : RunKind::More;
            charges.push_back({day + 1, kind, e.feo ? s.feoRun : run == 0 ? s.firstRun : s.moreRun});
        }
        for (int run = 0; run < e.dos[day]; ++run)
            charges.push_back({day + 1, e.feo ? RunKind::Feo : RunKind::Dos, e.feo ? s.feoRun : s.dosRun});
    }
    return charges;
}

namespace {

// The price of every run the entry asks for.
QList<Cents> runPrices(const Schedule& s, const EntryRuns& e)
{
    QList<Cents> prices;
    for (const RunCharge& charge : runCharges(s, e))
        prices.push_back(charge.price);
    return prices;
}

Cents discountOf(const Discount& d, const QList<Cents>& prices, Cents runFees)
{
    // Per run, a percent is rounded separately on each price, and a fixed amount is capped at each
    // run's price. For example, 500 off runs priced 2000 and 300 gives 500 + 300 = 800.
    if (d.perRun) {
        Cents off = 0;
        for (Cents price : prices)
            off += d.percent != 0 ? percentOf(price, d.percent) : std::min(d.amount, price);
        return off;
    }
    // Per entry, the amount is not capped here. entryFee caps the summed discount at the run fees.
    return d.percent != 0 ? percentOf(runFees, d.percent) : d.amount;
}

} // namespace

EntryFee entryFee(const Schedule& schedule, const QList<Discount>& discounts, const EntryRuns& entry,
                  bool secondDog)
{
    EntryFee fee;
    const QList<Cents> prices = runPrices(schedule, entry);
    for (Cents price : prices)
        fee.runFees += price;
    for (const Discount& d : discounts) {
        const bool chosen = entry.discounts.contains(d.name, Qt::CaseInsensitive);
        // A second-dog category applies by the secondDog flag alone, whether or not the entry
        // chose it. Any other category applies only when the entry names it.
        if (!(d.secondDog ? secondDog : chosen))
            continue;
        const Cents off = discountOf(d, prices, fee.runFees);
        // Categories that take nothing off are left out of `applied`.
        if (off <= 0)
            continue;
        fee.discount += off;
        fee.applied.push_back(d.name);
    }
    // Discounts lower the run fees, never below nothing.
    fee.discount = std::min(fee.discount, fee.runFees);
    // The late fee needs both dates valid, and is charged only when the entry was received
    // strictly after lateDate.
    if (schedule.lateDate.isValid() && entry.received.isValid() && entry.received > schedule.lateDate)
        fee.lateFee = schedule.lateFee;
    return fee;
}

QList<EntryFee> ownerFees(const Schedule& schedule, const QList<Discount>& discounts,
                          const QList<EntryRuns>& entries)
{
    // The owner's first dog is the one with the lowest dog id.
    qsizetype first = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Dog ids are compared as text. Because < is strict, ties keep the earliest index. An
        // empty list leaves first at -1 and returns no fees.
        if (first < 0 || entries[i].memDogId < entries[first].memDogId)
            first = i;
    }
    QList<EntryFee> out;
    for (qsizetype i = 0; i < entries.size(); ++i)
        out.push_back(entryFee(schedule, discounts, entries[i], i != first));
    return out;
}

Cents scratchRefund(const Schedule& schedule, const QList<Discount>& discounts, const EntryRuns& entered,
                    const EntryRuns& now, bool secondDog)
{
    const EntryFee before = entryFee(schedule, discounts, entered, secondDog);
    const EntryFee after = entryFee(schedule, discounts, now, secondDog);
    // Only run fees after discounts are compared, so a late fee never enters the refund.
    const Cents refund = (before.runFees - before.discount) - (after.runFees - after.discount);
    // Clamped at zero. When `now` asks for more runs than `entered`, the difference is negative
    // and no refund is given.
    return std::max<Cents>(refund, 0);
}

Balance ownerBalance(const QList<EntryFee>& entryFees, const QList<Cents>& payments)
{
    Balance b;
    for (const EntryFee& f : entryFees)
        b.due += f.total();
    for (Cents p : payments) {
        if (p >= 0)
            b.paid += p;
        else
            b.refunded -= p;
    }
    return b;
}

QString formatCents(Cents amount)
{
    const Cents whole = (amount < 0 ? -amount : amount);
    QString dollars = QString::number(whole / 100);
    // Commas are inserted from the right every three digits. For example, 123456789 cents gives
    // dollars "1234567", commas at 4 and then 1 give "1,234,567", then ".89".
    for (qsizetype at = dollars.size() - 3; at > 0; at -= 3)
        dollars.insert(at, QLatin1Char(','));
    return QStringLiteral("%1%2.%3")
        .arg(amount < 0 ? QStringLiteral("-") : QString(), dollars)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

std::optional<Cents> parseCents(const QString& text)
{
    static const QRegularExpression money(
        QStringLiteral(R"(^\s*(-)?\s*\$?\s*(\d{1,3}(?:,\d{3})+|\d{1,10})?(?:\.(\d{1,2}))?\s*$)"));
    const QRegularExpressionMatch m = money.match(text);
    // At least one of dollars and decimals must be present, so "$" or "-" alone gives nothing,
    // while ".5" is accepted.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString dollars = m.captured(2);
    dollars.remove(QLatin1Char(','));
    // The grouped form can exceed ten digits once commas are removed, and such input is refused.
    if (dollars.size() > 10)
        return std::nullopt;
    QString cents = m.captured(3);
    // One decimal means tenths, so "18.3" becomes 1830.
    if (cents.size() == 1)
        cents += QLatin1Char('0');
    // An empty part converts to 0, so "12" gives 1200 and ".05" gives 5.
    const Cents value = dollars.toLongLong() * 100 + cents.toLongLong();
    return m.captured(1).isEmpty() ? value : -value;
}

} // namespace fees
