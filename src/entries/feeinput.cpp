/*
 * Turns the text typed in the fee windows into checked payments, fee schedules and discount
 * categories, and writes them to xbase tables. Each check function returns either the built value
 * or a message to show. Some messages join a problem and a hint with a semicolon. Writes follow
 * one pattern: append or edit, set the fields, then post, cancelling the pending record when
 * setting throws or the post fails. Payments and category choices are removed by marking rows
 * deleted. Renaming or deleting a category carries over to the entry-discount rows that name it.
 */
#include "entries/feeinput.h"

#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

#include <QRegularExpression>

namespace fees {

namespace {

// The widest amounts the fields hold: N 7 prices, N 9 payments.
constexpr Cents kMaxPrice = 9'999'999;
constexpr Cents kMaxPayment = 99'999'999;

// Posts the pending append or edit. On failure it cancels that pending change first, so the table
// is not left mid-edit, then throws an error naming `what`.
void postOrThrow(xbase::Table& table, const QString& what)
{
    if (!table.post()) {
        table.cancel();
        throw xbase::Error(QStringLiteral("%1 could not be saved.").arg(what));
    }
}

// The text is shown trimmed. For example, label "Amount" and text " 1.2.3 " give `Amount: "1.2.3"
// is not an amount of money.` followed by the hint.
QString notMoney(const QString& label, const QString& text)
{
    return QStringLiteral("%1: \"%2\" is not an amount of money.;Type dollars and cents, for example 25.00.")
        .arg(label, text.trimmed());
}

// A price: blank is nothing, never below nothing.
std::variant<Cents, QString> price(const QString& label, const QString& text)
{
    // Blank is handled here, before parseCents, because parseCents gives nothing for empty text
    // and would report it as not money.
    if (text.trimmed().isEmpty())
        return Cents(0);
    const std::optional<Cents> c = parseCents(text);
    if (!c)
        return notMoney(label, text);
    if (*c < 0)
        return QStringLiteral("%1 cannot be less than 0.00.").arg(label);
    // For example, "100000.00" parses to 10,000,000 cents, which is above kMaxPrice and gives "too
    // large".
    if (*c > kMaxPrice)
        return QStringLiteral("%1 is too large.").arg(label);
    return *c;
}

} // namespace

QString formatDate(const QDate& date)
{
    // An invalid date, such as an unset late date, shows as an empty field rather than a
    // placeholder text.
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

std::optional<QDate> parseDate(const QString& text)
{
    // One- or two-digit month and day, a four-digit year, and surrounding spaces allowed. Anything
    // else, including two-digit years, fails the match.
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate takes year, month, day, so captures 3, 1, 2 go in that order. Impossible combinations
    // such as month 13 or day 31 in a 30-day month give an invalid QDate, which is refused next.
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

const QStringList& paymentMethods()
{
    // Built once. This order is also the order listed in checkPayment's "Choose how it was paid"
    // message.
    static const QStringList methods{QStringLiteral("Check"), QStringLiteral("Cash"), QStringLiteral("Card"),
                                     QStringLiteral("Online"), QStringLiteral("Other")};
    return methods;
}

// Reverses the upper-casing checkPayment stores. "CHECK" matches "Check" case-insensitively and
// returns the caption. A stored value matching no caption comes back trimmed but otherwise as
// stored.
QString methodCaption(const QString& stored)
{
    for (const QString& m : paymentMethods()) {
        if (m.compare(stored.trimmed(), Qt::CaseInsensitive) == 0)
            return m;
    }
    return stored.trimmed();
}

// Checks run in this order: owner, date, amount format, sign, zero, size, method, refund reason.
// The first failure's message is returned. The date hint shows today's date in the typed form.
std::variant<Payment, QString> checkPayment(const PaymentInput& in, const QString& memberId, const QString& owner)
{
    if (memberId.trimmed().isEmpty())
        return QStringLiteral("Choose the owner the payment is from first.");
    const std::optional<QDate> date = parseDate(in.date);
    if (!date)
        return QStringLiteral("\"%1\" is not a date.;Type the date as MM/DD/YYYY, for example %2.")
            .arg(in.date.trimmed(), formatDate(QDate::currentDate()));
    const std::optional<Cents> amount = parseCents(in.amount);
    if (!amount)
        return notMoney(QStringLiteral("Amount"), in.amount);
    // A negative amount is accepted only with Refund ticked. With Refund ticked either sign is
    // allowed, because the magnitude is taken below.
    if (*amount < 0 && !in.refund)
        return QStringLiteral("A payment cannot be negative.;For money given back, tick \"Refund\" and type "
                              "the amount given back.");
    if (*amount == 0)
        return QStringLiteral("The amount must be more than 0.00.");
    // For example, a refund typed as "25.00" or "-25.00" both give money 2500, and the stored
    // amount becomes -2500.
    const Cents money = *amount < 0 ? -*amount : *amount;
    // Compared on the magnitude, so refunds are bounded by the same limit as payments.
    if (money > kMaxPayment)
        return QStringLiteral("The amount is too large.");
    // QStringList::contains is case-sensitive by default here, so the method must be exactly one
    // of the captions.
    if (!paymentMethods().contains(in.method))
        return QStringLiteral("Choose how it was paid: %1.").arg(paymentMethods().join(QStringLiteral(", ")));
    if (in.refund && in.reason.trimmed().isEmpty())
        return QStringLiteral("Give the reason for the refund.");
    Payment p;
    p.memberId = memberId.trimmed();
    p.owner = owner.trimmed();
    p.date = *date;
    p.amount = in.refund ? -money : money;
    p.method = in.method.toUpper();
    p.checkNo = in.checkNo.trimmed();
    p.note = in.note.trimmed();
    // A reason is kept only on refunds, so one typed before Refund was unticked is dropped.
    p.reason = in.refund ? in.reason.trimmed() : QString();
    return p;
}

void replacePayment(xbase::Table& payments, quint32 recNo, const Payment& payment)
{
    // Checked first: a row gone must not leave the corrected one added beside nothing.
    if (!payments.go(recNo) || payments.isDeleted())
        throw xbase::Error(QStringLiteral("The payment to change is no longer there."));
    // The batch object lives until the end of the function, spanning both the append of the
    // corrected row and the deletion mark.
    xbase::WriteBatch batch(payments);
    appendPayment(payments, payment);
    // Repositions on recNo before marking, so the mark lands on the old row and not wherever the
    // append left the table.
    payments.go(recNo);
    payments.setDeleted(true);
}

void deletePayment(xbase::Table& payments, quint32 recNo)
{
    if (!payments.go(recNo) || payments.isDeleted())
        throw xbase::Error(QStringLiteral("The payment to delete is no longer there."));
    // The row stays in the file, only marked deleted, and is flushed at once.
    payments.setDeleted(true);
    payments.flush();
}

// ---------------------------------------------------------------------------
// The schedule

ScheduleInput scheduleText(const Schedule& s, int runLimit)
{
    // The inverse of checkSchedule. A run limit of 0 or below shows blank, which checkSchedule
    // reads back as 0, meaning no limit.
    return {formatCents(s.firstRun),
            formatCents(s.moreRun),
            formatCents(s.feoRun),
            formatCents(s.dosRun),
            formatCents(s.lateFee),
            formatDate(s.lateDate),
            runLimit > 0 ? QString::number(runLimit) : QString()};
}

std::variant<ScheduleRow, QString> checkSchedule(const ScheduleInput& in)
{
    ScheduleRow row;
    // Pairs each label with its typed text and target field, so the five prices share one check
    // loop. The first failing price in this order stops the check.
    const std::pair<const char*, std::pair<const QString*, Cents*>> prices[] = {
        {"First run of a day", {&in.firstRun, &row.schedule.firstRun}},
        {"Each further run", {&in.moreRun, &row.schedule.moreRun}},
        {"FEO run", {&in.feoRun, &row.schedule.feoRun}},
        {"Day-of-show run", {&in.dosRun, &row.schedule.dosRun}},
        {"Late fee", {&in.lateFee, &row.schedule.lateFee}},
    };
    for (const auto& [label, field] : prices) {
        const std::variant<Cents, QString> c = price(QString::fromLatin1(label), *field.first);
        if (const QString* message = std::get_if<QString>(&c))
            return *message;
        *field.second = std::get<Cents>(c);
    }
    // A blank late date leaves lateDate as a default, invalid QDate, which entryFee reads as no
    // late fee.
    if (!in.lateDate.trimmed().isEmpty()) {
        const std::optional<QDate> d = parseDate(in.lateDate);
        if (!d)
            return QStringLiteral("Late fee after: \"%1\" is not a date.;Type the date as MM/DD/YYYY.")
                .arg(in.lateDate.trimmed());
        row.schedule.lateDate = *d;
    }
    // A late fee without a date is refused. A date with a zero fee is allowed.
    if (row.schedule.lateFee > 0 && !row.schedule.lateDate.isValid())
        return QStringLiteral("Give the date after which the late fee is charged.");
    const QString limit = in.runLimit.trimmed();
    if (!limit.isEmpty()) {
        // One to five digits, so the value fits an int. "0" passes and stores 0, the same as
        // blank, which writeSchedule writes as an empty field.
        static const QRegularExpression digits(QStringLiteral(R"(^\d{1,5}$)"));
        if (!digits.match(limit).hasMatch())
            return QStringLiteral("Run limit per day: \"%1\" is not a number of runs.;Leave it blank for no limit.")
                .arg(limit);
        row.runLimit = limit.toInt();
    }
    return row;
}

void writeSchedule(xbase::Table& feeSched, const ScheduleRow& row)
{
    // Zero stands for "no row found". The lambda keeps only the first record number eachRow hands
    // it, so the first row is edited and any later rows are left alone.
    quint32 first = 0;
    eachRow(feeSched, false, [&](const xbase::RecordView& r) {
        if (first == 0)
            first = r.recNo();
    });
    if (first != 0) {
        feeSched.go(first);
        feeSched.edit();
    } else {
        feeSched.append();
    }
    // A throw while setting fields cancels the pending edit or append before rethrowing, so the
    // table is not left mid-record.
    try {
        const Schedule& s = row.schedule;
        feeSched.setInt("first_run", s.firstRun);
        feeSched.setInt("more_run", s.moreRun);
        feeSched.setInt("feo_run", s.feoRun);
        feeSched.setInt("dos_run", s.dosRun);
        feeSched.setInt("late_fee", s.lateFee);
        feeSched.setDate("late_date", s.lateDate);
        // No limit is stored as a blank field, not as 0.
        if (row.runLimit > 0)
            feeSched.setInt("run_limit", row.runLimit);
        else
            feeSched.setBlank("run_limit");
    } catch (...) {
        feeSched.cancel();
        throw;
    }
    postOrThrow(feeSched, QStringLiteral("The fee schedule"));
}

// ---------------------------------------------------------------------------
// Discount categories

std::variant<Discount, QString> checkDiscount(const DiscountInput& in, const QStringList& others)
{
    Discount d;
    // The name is trimmed before both the empty check and the duplicate check. The duplicate check
    // is case-insensitive against `others`, which the caller builds without the category being
    // edited.
    d.name = in.name.trimmed();
    d.perRun = in.perRun;
    d.secondDog = in.secondDog;
    if (d.name.isEmpty())
        return QStringLiteral("Give the discount a name.");
    if (others.contains(d.name, Qt::CaseInsensitive))
        return QStringLiteral("There is already a discount named \"%1\".").arg(d.name);
    const bool hasAmount = !in.amount.trimmed().isEmpty();
    const bool hasPercent = !in.percent.trimmed().isEmpty();
    // Exactly one of amount and percent must be filled. Both blank and both filled give this
    // message.
    if (hasAmount == hasPercent)
        return QStringLiteral("Give either an amount or a percent for \"%1\", not both.").arg(d.name);
    if (hasAmount) {
        // price() refuses negatives and amounts above kMaxPrice. Blank cannot reach here because
        // hasAmount is true.
        const std::variant<Cents, QString> c = price(QStringLiteral("Amount"), in.amount);
        if (const QString* message = std::get_if<QString>(&c))
            return *message;
        d.amount = std::get<Cents>(c);
    } else {
        // One to three digits with optional spaces and a % sign, for example "15 %" gives 15.
        // "150" matches but is then refused by the check against 100.
        static const QRegularExpression whole(QStringLiteral(R"(^\s*(\d{1,3})\s*%?\s*$)"));
        const QRegularExpressionMatch m = whole.match(in.percent);
        if (!m.hasMatch() || m.captured(1).toInt() > 100)
            return QStringLiteral("Percent: \"%1\" is not a whole percent from 0 to 100.").arg(in.percent.trimmed());
        d.percent = m.captured(1).toInt();
    }
    return d;
}

QList<DiscountRow> readDiscountRows(const xbase::Table& discounts)
{
    QList<DiscountRow> out;
    eachRow(discounts, false, [&](const xbase::RecordView& r) {
        // The record number travels with each category so the form can find the row again to edit
        // or delete it.
        out.push_back({r.recNo(),
                       {r.trimmed("disc_name"), r.toInt("amount"), int(r.toInt("percent")), r.toBool("per_run"),
                        r.toBool("second_dog")}});
    });
    return out;
}

namespace {

// A nonzero percent decides which column is filled, and the other is blanked, so a row carries
// either an amount or a percent. A throw cancels the pending record, as in writeSchedule.
void setDiscountFields(xbase::Table& t, const Discount& d)
{
    try {
        t.setText("disc_name", d.name);
        if (d.percent != 0) {
            t.setBlank("amount");
            t.setInt("percent", d.percent);
        } else {
            t.setInt("amount", d.amount);
            t.setBlank("percent");
        }
        t.setBool("per_run", d.perRun);
        t.setBool("second_dog", d.secondDog);
    } catch (...) {
        t.cancel();
        throw;
    }
}

// Collects the record numbers of every entry-discount row naming the category, compared trimmed
// and case-insensitively. They are gathered before any caller writes, so the scan is not disturbed
// by the edits.
QList<quint32> choicesOf(const xbase::Table& entDisc, const QString& name)
{
    QList<quint32> recs;
    eachRow(entDisc, false, [&](const xbase::RecordView& r) {
        if (r.trimmed("disc_name").compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            recs.push_back(r.recNo());
    });
    return recs;
}

} // namespace

void appendDiscount(xbase::Table& discounts, const Discount& d)
{
    discounts.append();
    setDiscountFields(discounts, d);
    postOrThrow(discounts, QStringLiteral("The discount"));
}

void replaceDiscount(xbase::Table& discounts, xbase::Table& entDisc, quint32 recNo, const Discount& d)
{
    if (!discounts.go(recNo))
        throw xbase::Error(QStringLiteral("The discount to change is no longer there."));
    // The old name is read before the edit, because it is needed afterwards to find the entry rows
    // still carrying it.
    const QString oldName = discounts.trimmed("disc_name");
    discounts.edit();
    setDiscountFields(discounts, d);
    postOrThrow(discounts, QStringLiteral("The discount"));
    // The comparison is case-sensitive, so a change of case alone still rewrites the entry rows.
    if (oldName == d.name)
        return;
    xbase::WriteBatch batch(entDisc);
    // Each entry row is edited and posted on its own. A failed post throws out of the loop.
    for (quint32 rec : choicesOf(entDisc, oldName)) {
        entDisc.go(rec);
        entDisc.edit();
        entDisc.setText("disc_name", d.name);
        postOrThrow(entDisc, QStringLiteral("The discount on an entry"));
    }
}

void deleteDiscount(xbase::Table& discounts, xbase::Table& entDisc, quint32 recNo)
{
    if (!discounts.go(recNo))
        throw xbase::Error(QStringLiteral("The discount to delete is no longer there."));
    const QString name = discounts.trimmed("disc_name");
    {
        xbase::WriteBatch batch(entDisc);
        for (quint32 rec : choicesOf(entDisc, name)) {
            entDisc.go(rec);
            entDisc.setDeleted(true);
        }
    }
    discounts.go(recNo);
    discounts.setDeleted(true);
    discounts.flush();
}

int discountUses(const xbase::Table& entDisc, const QString& name)
{
    // Counts entry-discount rows naming the category. setEntryDiscount adds at most one row per
    // dog and category.
    return int(choicesOf(entDisc, name).size());
}

void setEntryDiscount(xbase::Table& entDisc, const QString& memDogId, const QString& name, bool chosen)
{
    // The dog id is matched exactly after trimming, and the category name case-insensitively.
    QList<quint32> have;
    eachRow(entDisc, false, [&](const xbase::RecordView& r) {
        if (r.trimmed("mem_dog_id") == memDogId.trimmed()
            && r.trimmed("disc_name").compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            have.push_back(r.recNo());
    });
    // Ticking adds a row only when none exists, and unticking marks every matching row deleted.
    // When the table already agrees with `chosen`, nothing is written.
    if (chosen && have.isEmpty()) {
        entDisc.append();
        entDisc.setText("mem_dog_id", memDogId.trimmed());
        entDisc.setText("disc_name", name.trimmed());
        postOrThrow(entDisc, QStringLiteral("The discount on the entry"));
    } else if (!chosen && !have.isEmpty()) {
        xbase::WriteBatch batch(entDisc);
        for (quint32 rec : have) {
            entDisc.go(rec);
            entDisc.setDeleted(true);
        }
    }
}

} // namespace fees
