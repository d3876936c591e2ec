/*
 * Builds each owner's fee account from the entries file, the Booked rows and the payments table,
 * and writes the Booked rows. readBooked and readMembers collect each member's dogs, closing runs,
 * late ticks and payments. makeAccount turns these into charged runs, fees, scratch refunds and
 * paid and refunded totals, and accountOf adds the contact name. Readers go through ownerAccount
 * or trialAccounts, which open the fee tables first. bookAtClosing snapshots the entries once,
 * after the late-fee date, and posts its closing marker only after every row; setLate keeps the
 * secretary's tick in a non-closing row.
 */
#include "entries/feeaccount.h"

#include "data/dmod.h"
#include "platform/xbase/error.h"
#include "platform/xbase/table.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace fees {

// Adds regular and DOS runs over every trial day: 2 runs and 1 DOS on day 1, plus 1 run on day 2,
// gives 4.
int EntryLine::runCount() const
{
    int n = 0;
    for (int day = 0; day < data::kTrialDays; ++day)
        n += charged.runs[day] + charged.dos[day];
    return n;
}

// Returns the first five characters of the trimmed id. A shorter id is returned whole, and an
// empty id gives an empty member.
QString memberOf(const QString& memDogId)
{
    return memDogId.trimmed().left(5);
}

namespace {

// True when any day has a regular or DOS run above zero. A dog with nothing on any day pays
// nothing and is kept out of the fee calculation.
bool hasRuns(const EntryRuns& e)
{
    for (int day = 0; day < data::kTrialDays; ++day) {
        if (e.runs[day] > 0 || e.dos[day] > 0)
            return true;
    }
    return false;
}

// Now, and on each day at least what was booked at closing.
EntryRuns chargedRuns(const EntrySource& s)
{
    // Emptying a deleted dog's runs first means a deleted booked dog is charged exactly its
    // closing runs, and a deleted unbooked dog is charged nothing. Example: 1 run on day 2 now,
    // with 1 run on day 1 and 2 on day 2 booked, gives day 1 = 1 and day 2 = 2.
    EntryRuns c = s.now;
    // A deleted record's boxes are still ticked in the file: it asks for nothing now.
    if (s.deleted) {
        c.runs = {};
        c.dos = {};
    }
    if (!s.booked)
        return c;
    for (int day = 0; day < data::kTrialDays; ++day) {
        c.runs[day] = std::max(c.runs[day], s.booked->runs[day]);
        c.dos[day] = std::max(c.dos[day], s.booked->dos[day]);
    }
    // A deleted dog's feo comes from closing, because its current boxes no longer count; a live
    // dog keeps today's feo.
    if (s.deleted)
        c.feo = s.booked->feo;
    return c;
}

} // namespace

OwnerAccount makeAccount(const Schedule& schedule, const QList<Discount>& discounts, const QString& memberId,
                         const QList<EntrySource>& sources, const QList<Payment>& payments)
{
    OwnerAccount a;
    a.memberId = memberId;
    a.payments = payments;

    // The stable sort by dog id lists the entries by id. Rows with equal ids keep the order they
    // came in.
    QList<EntrySource> sorted = sources;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const EntrySource& x, const EntrySource& y) { return x.memDogId < y.memDogId; });

    // The first dog (lowest id) among those that pay anything is the one without a second-dog
    // discount: a dog withdrawn before closing does not make the next one "second".
    QList<EntryRuns> paying;
    QList<qsizetype> payingAt;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        EntryLine line;
        line.memDogId = sorted[i].memDogId;
        line.callName = sorted[i].callName;
        line.deleted = sorted[i].deleted;
        line.now = sorted[i].now;
        line.booked = sorted[i].booked.has_value();
        line.late = sorted[i].late;
        line.charged = chargedRuns(sorted[i]);
        // The entries file keeps no arrival date: a late entry is one received after the date.
        line.charged.received = line.late && schedule.lateDate.isValid() ? schedule.lateDate.addDays(1) : QDate();
        // The shown line of a deleted dog keeps only its id, feo and discounts, matching the empty
        // runs that chargedRuns used for it.
        if (line.deleted)
            line.now = EntryRuns{line.memDogId, {}, {}, line.now.feo, {}, line.now.discounts};
        a.entries.push_back(line);
        // Only lines with a charged run go to ownerFees. payingAt records where each one sits in
        // a.entries so its fee can be written back; lines that pay nothing keep a default fee.
        if (hasRuns(line.charged)) {
            paying.push_back(line.charged);
            payingAt.push_back(i);
        }
    }
    // owed is indexed like paying: owed[k] is the fee of paying[k].
    const QList<EntryFee> owed = ownerFees(schedule, discounts, paying);
    // Because sorted is ordered by id, first is 0 whenever any dog pays, and -1 when none does.
    qsizetype first = -1;
    for (qsizetype k = 0; k < paying.size(); ++k) {
        if (first < 0 || paying[k].memDogId < paying[first].memDogId)
            first = k;
    }
    for (qsizetype k = 0; k < paying.size(); ++k) {
        EntryLine& line = a.entries[payingAt[k]];
        line.fee = owed[k];
        EntryRuns now = line.now;
        now.received = line.charged.received;
        // Every paying dog but the first is treated as a second dog for the refund. The current
        // runs are given the charged received date, so the refund uses the same late status as the
        // fee.
        line.scratchRefund = scratchRefund(schedule, discounts, line.charged, now, k != first);
        a.charged += line.fee.total();
        a.scratchRefund += line.scratchRefund;
    }
    // Negative amounts are refunds: payments of 5000 and -1500 give paid 5000 and refunded 1500.
    for (const Payment& p : payments) {
        if (p.amount >= 0)
            a.paid += p.amount;
        else
            a.refunded -= p.amount;
    }
    // A refund first settles scratched runs (up to what the schedule gives back for them);
    // the rest is money paid back from a credit.
    a.waived = std::min(a.refunded, a.scratchRefund);
    // Example: refunded 1500 and scratchRefund 1000 give waived 1000. due then drops by 1000, and
    // the remaining 500 counts in balance as money paid back.
    return a;
}

// ---------------------------------------------------------------------------
// Reading the tables

namespace {

// Throws when no trial is open, so any caller that opens tables stops before it touches a fee
// table.
QString trialNumber(TDmod& dmod)
{
    if (!dmod.Trial().isOpen())
        throw xbase::Error(QStringLiteral("No trial is open."));
    return dmod.Trial().numberText();
}

// Opens the five tables of the open trial that the readers below use.
void openFeeTables(TDmod& dmod)
{
    const QString trial = trialNumber(dmod);
    dmod.OpenFeeSched(trial);
    dmod.OpenDiscounts(trial);
    dmod.OpenEntDisc(trial);
    dmod.OpenPayments(trial);
    dmod.OpenBooked(trial);
}

// One dog's Booked rows merged: runs and contact come from its closing row, late from its own
// non-closing row. Either part may be missing.
struct BookedDog
{
    std::optional<EntryRuns> runs;   // its closing row
    std::optional<bool> late;        // the secretary's tick
    QString callName, first, last, email, phone;
};

// closed is set only by an id-less row with the closing flag.
struct BookedRows
{
    bool closed = false;                // the closing marker is there
    QMap<QString, BookedDog> dogs;      // by dog id
};

BookedRows readBooked(const xbase::Table& booked)
{
    BookedRows out;
    QMap<QString, BookedDog> closing;
    // When a dog has several rows of one kind, the row read last wins.
    eachRow(booked, false, [&](const xbase::RecordView& r) {
        const QString id = r.trimmed("mem_dog_id");
        const bool closingRow = r.toBool("closing");
        // A row with no dog id counts only as the marker, and only when its closing flag is set;
        // other id-less rows are ignored.
        if (id.isEmpty()) {
            out.closed = out.closed || closingRow;
            return;
        }
        BookedDog& dog = out.dogs[id];
        if (!closingRow) {
            dog.late = r.toBool("late");
            return;
        }
        EntryRuns runs;
        runs.memDogId = id;
        runs.feo = r.toBool("feo");
        for (int day = 1; day <= data::kTrialDays; ++day) {
            runs.runs[day - 1] = int(r.toInt(QStringLiteral("runs%1").arg(day)));
            runs.dos[day - 1] = int(r.toInt(QStringLiteral("dos%1").arg(day)));
        }
        dog.runs = runs;
        dog.callName = r.trimmed("call_name");
        dog.first = r.trimmed("first");
        dog.last = r.trimmed("last");
        dog.email = r.trimmed("email");
        dog.phone = r.trimmed("phone");
    });
    // Closing rows without the marker are a closing cut short: not booked.
    if (!out.closed) {
        for (BookedDog& dog : out.dogs)
            dog.runs.reset();
    }
    return out;
}

// Keeps the contact from the best source offered so far. A lower rank replaces it; an equal or
// higher rank is ignored, so the first live entry read wins. Rank 3 means no entry or closing row
// has offered a contact.
struct Contact
{
    QString first, last, email, phone;
    int rank = 3;   // 0 a live entry, 1 a deleted one, 2 a closing row, 3 a payment
    void offer(int from, const QString& f, const QString& l, const QString& e, const QString& p)
    {
        if (from >= rank)
            return;
        rank = from;
        first = f;
        last = l;
        email = e;
        phone = p;
    }
};

struct MemberData
{
    Contact contact;
    QString paymentOwner;
    QList<EntrySource> entries;
    QList<Payment> payments;
};

// Every member's rows, or only memberId's when it is given.
QMap<QString, MemberData> readMembers(TDmod& dmod, const QString& only)
{
    // Booked is read first so each entry can be matched to its closing row and late tick.
    const BookedRows booked = readBooked(dmod.Booked);
    QMap<QString, MemberData> members;
    QSet<QString> seen;
    eachRow(dmod.TzDbf1, true, [&](const xbase::RecordView& r) {
        const QString id = r.trimmed("mem_dog_id");
        const QString member = memberOf(id);
        if (id.isEmpty() || (!only.isEmpty() && member != only))
            return;
        // A dog entered again after its entry was deleted: the live row holds it.
        const bool deleted = r.isDeleted();
        MemberData& m = members[member];
        m.contact.offer(deleted ? 1 : 0, r.trimmed("first"), r.trimmed("last"), r.trimmed("email"),
                        r.trimmed("phone"));
        EntrySource s;
        s.memDogId = id;
        s.callName = r.trimmed("call_name");
        s.deleted = deleted;
        s.now = readEntryRuns(r, dmod.EntDisc);
        // A dog with Booked rows takes its closing runs. Its own late tick wins; without one, it
        // is late only when closing was taken and it has no closing row. A dog absent from Booked
        // is late exactly when closing was taken.
        const auto dog = booked.dogs.constFind(id);
        if (dog != booked.dogs.cend()) {
            s.booked = dog->runs;
            s.late = dog->late.value_or(booked.closed && !dog->runs);
        } else {
            s.late = booked.closed;
        }
        // There is one line per dog id. A live row replaces an earlier deleted row of the same id;
        // any other duplicate is dropped, and the first row read is kept.
        for (EntrySource& other : m.entries) {
            if (other.memDogId != id)
                continue;
            if (other.deleted && !deleted)
                other = s;
            return;
        }
        m.entries.push_back(s);
        seen.insert(id);
    });
    // A deleted entry packed away after closing still owes what it had.
    for (auto dog = booked.dogs.cbegin(); dog != booked.dogs.cend(); ++dog) {
        const QString member = memberOf(dog.key());
        // Only dogs with a closing row that the entries file no longer holds are added. They come
        // in as deleted with no current runs, so chargedRuns charges exactly their closing runs.
        if (!dog->runs || seen.contains(dog.key()) || (!only.isEmpty() && member != only))
            continue;
        MemberData& m = members[member];
        m.contact.offer(2, dog->first, dog->last, dog->email, dog->phone);
        EntrySource s;
        s.memDogId = dog.key();
        s.callName = dog->callName;
        s.deleted = true;
        s.now.memDogId = dog.key();
        s.booked = dog->runs;
        s.late = dog->late.value_or(false);
        m.entries.push_back(s);
    }
    // A payment alone can create a member with no entries. The owner name on the first payment
    // read is kept for accounts that have no entry contact.
    eachRow(dmod.Payments, false, [&](const xbase::RecordView& r) {
        const QString member = r.trimmed("member_id");
        if (member.isEmpty() || (!only.isEmpty() && member != only))
            return;
        MemberData& m = members[member];
        Payment p{member, r.trimmed("owner"), r.toDate("pay_date"), r.toInt("amount"), r.trimmed("method"),
                  r.trimmed("check_no"), r.trimmed("note"), r.trimmed("reason"), r.recNo()};
        if (m.paymentOwner.isEmpty())
            m.paymentOwner = p.owner;
        m.payments.push_back(p);
    });
    return members;
}

OwnerAccount accountOf(const Schedule& schedule, const QList<Discount>& discounts, const QString& memberId,
                       const MemberData& m)
{
    OwnerAccount a = makeAccount(schedule, discounts, memberId, m.entries, m.payments);
    a.first = m.contact.first;
    a.last = m.contact.last;
    a.email = m.contact.email;
    a.phone = m.contact.phone;
    // A rank below 3 means an entry or closing row gave the contact. Otherwise the payment owner
    // is split at the last space: "A B C" gives first "A B" and last "C", and a single word gives
    // no first name, with the whole word as the last name.
    if (m.contact.rank < 3) {
        a.owner = QStringList{a.first, a.last}.join(QLatin1Char(' ')).trimmed();
    } else {
        // Only payments: the name as written on them, its last word the last name.
        a.owner = m.paymentOwner;
        const qsizetype space = a.owner.lastIndexOf(QLatin1Char(' '));
        a.first = space < 0 ? QString() : a.owner.left(space);
        a.last = a.owner.mid(space + 1);
    }
    return a;
}

} // namespace

// An unknown member gets a default MemberData from value(), so the account is built from no
// entries and no payments.
OwnerAccount ownerAccount(TDmod& dmod, const QString& memberId)
{
    openFeeTables(dmod);
    const QString member = memberId.trimmed();
    const QMap<QString, MemberData> members = readMembers(dmod, member);
    return accountOf(readSchedule(dmod.FeeSched), readDiscounts(dmod.Discounts), member, members.value(member));
}

QList<OwnerAccount> trialAccounts(TDmod& dmod)
{
    openFeeTables(dmod);
    const Schedule schedule = readSchedule(dmod.FeeSched);
    const QList<Discount> discounts = readDiscounts(dmod.Discounts);
    const QMap<QString, MemberData> members = readMembers(dmod, QString());
    QList<OwnerAccount> out;
    for (auto m = members.cbegin(); m != members.cend(); ++m) {
        OwnerAccount a = accountOf(schedule, discounts, m.key(), *m);
        // A member whose entries are all deleted with nothing charged, and who has no payments, is
        // left out.
        const bool entered = std::any_of(a.entries.cbegin(), a.entries.cend(),
                                         [](const EntryLine& e) { return !e.deleted || e.runCount() > 0; });
        if (entered || !a.payments.isEmpty())
            out.push_back(a);
    }
    // Names are compared upper-cased, so a difference in case does not split the order; the member
    // id breaks any tie.
    auto key = [](const OwnerAccount& a) {
        return std::make_tuple(a.last.toUpper(), a.first.toUpper(), a.owner.toUpper(), a.memberId);
    };
    std::stable_sort(out.begin(), out.end(), [&](const OwnerAccount& x, const OwnerAccount& y) { return key(x) < key(y); });
    return out;
}

// ---------------------------------------------------------------------------
// Writing

bool closingBooked(TDmod& dmod)
{
    // Opens Booked only; it throws when no trial is open.
    dmod.OpenBooked(trialNumber(dmod));
    return readBooked(dmod.Booked).closed;
}

bool bookAtClosing(TDmod& dmod, const QDate& today)
{
    // Without the entries there is nothing to keep, and an empty closing would forgive every scratch.
    if (!dmod.TzDbf1.isOpen())
        return false;
    // A trial without a fee schedule gets no fee tables from merely being opened.
    const QString trial = trialNumber(dmod);
    if (!QFileInfo::exists(dmod.TablePath(data::TableId::FeeSched, trial)))
        return false;
    dmod.OpenFeeSched(trial);
    const Schedule schedule = readSchedule(dmod.FeeSched);
    // Closing is taken only on a day strictly after the late date; on the late date itself entries
    // are still open.
    if (!schedule.lateDate.isValid() || today <= schedule.lateDate)
        return false;
    openFeeTables(dmod);
    // Once the marker exists, every later call returns false without writing anything.
    if (readBooked(dmod.Booked).closed)
        return false;
    xbase::Table& booked = dmod.Booked;
    // Rows of a closing cut short are dropped before it is taken again.
    QList<quint32> stale;
    eachRow(booked, false, [&](const xbase::RecordView& r) {
        if (r.toBool("closing"))
            stale.push_back(r.recNo());
    });
    {
        // The stale deletions and the new closing rows go through one write batch. The marker is
        // appended only after the batch ends, so a killed run leaves unmarked rows: readBooked
        // ignores them, and the next call deletes them and starts over.
        xbase::WriteBatch batch(booked);
        for (quint32 rec : stale) {
            booked.go(rec);
            booked.setDeleted(true);
        }
        eachRow(dmod.TzDbf1, false, [&](const xbase::RecordView& r) {
            const QString id = r.trimmed("mem_dog_id");
            if (id.isEmpty())
                return;
            const EntryRuns runs = readEntryRuns(r, dmod.EntDisc);
            booked.append();
            booked.setText("mem_dog_id", id);
            for (const char* f : {"call_name", "first", "last", "email", "phone"})
                booked.setText(f, r.trimmed(f));
            booked.setBool("feo", runs.feo);
            for (int day = 1; day <= data::kTrialDays; ++day) {
                booked.setInt(QStringLiteral("runs%1").arg(day), runs.runs[day - 1]);
                booked.setInt(QStringLiteral("dos%1").arg(day), runs.dos[day - 1]);
            }
            booked.setBool("closing", true);
            // A failed post throws while the batch is still open and the marker is not written.
            if (!booked.post())
                throw xbase::Error(QStringLiteral("The entries at closing could not be kept."));
        });
    }
    // The marker last, once every row is on the disk.
    booked.append();
    booked.setBool("closing", true);
    if (!booked.post())
        throw xbase::Error(QStringLiteral("The entries at closing could not be kept."));
    return true;
}

void setLate(TDmod& dmod, const QString& memDogId, bool late)
{
    dmod.OpenBooked(trialNumber(dmod));
    xbase::Table& booked = dmod.Booked;
    quint32 own = 0;
    // Finds the dog's non-closing row, the last one if there are several. Closing rows are never
    // edited, so the snapshot stays as it was taken.
    eachRow(booked, false, [&](const xbase::RecordView& r) {
        if (!r.toBool("closing") && r.trimmed("mem_dog_id") == memDogId.trimmed())
            own = r.recNo();
    });
    // Without such a row, a new one is appended that holds only the id and the tick.
    if (own != 0) {
        booked.go(own);
        booked.edit();
    } else {
        booked.append();
        booked.setText("mem_dog_id", memDogId.trimmed());
    }
    booked.setBool("late", late);
    // The edit or insert is cancelled before the throw, so the table is not left in that state.
    if (!booked.post()) {
        booked.cancel();
        throw xbase::Error(QStringLiteral("The late tick could not be saved."));
    }
}

} // namespace fees
