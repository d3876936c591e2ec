/*
 * Armband numbers and gate keys of entries records. An armband is the two-character regular height
 * followed by a number zero-padded to the digits preference; a gate key is a height letter
 * followed by a three-digit counter. The functions supply the legend colours, format and check
 * armbands before a post, auto-number the live records in the current index order, and clear
 * either field.
 */
#include "entries/armbands.h"

#include "platform/system/strings.h"
#include "platform/xbase/table.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

namespace armbands {
namespace {

// Field names of the entries table used below.
const QString kArmband = QStringLiteral("armband");
const QString kGateKey = QStringLiteral("gatekey");
const QString kRegHt = QStringLiteral("reg_ht");

// Every armband held by a record marked deleted, right-trimmed.
QSet<QString> deletedArmbands(const xbase::Table& entries)
{
    // Records are visited by number from 1 to recordCount, with deleted ones included, so no
    // deleted record is missed whatever the current order or filter.
    QSet<QString> held;
    xbase::ScanCursor scan = entries.scan();
    scan.setShowDeleted(true);
    const quint32 count = entries.recordCount();
    for (quint32 rec = 1; rec <= count; ++rec) {
        if (scan.go(rec) && scan.isDeleted()) {
            const QString a = rightTrimmed(scan.text(kArmband));
            if (!a.isEmpty())
                held.insert(a);
        }
    }
    return held;
}

// Writes value into field of record rec; false when a before-post handler refused it.
bool writeField(xbase::Table& entries, quint32 rec, const QString& field, const QString& value)
{
    if (!entries.go(rec))
        return false;
    // A value equal to the stored, blank-padded text is not written, so no edit or post happens
    // and the before-post check does not run for it.
    if (entries.text(field) == value.leftJustified(entries.fieldDef(field).width, QLatin1Char(' ')))
        return true;
    entries.edit();
    entries.setText(field, value);
    if (entries.post())
        return true;
    // Cancelling a refused post returns the table from edit state before the next record is
    // visited.
    entries.cancel();
    return false;
}

void clearField(xbase::Table& entries, const QString& field)
{
    // The order is snapshotted first, because writes may re-sort the records under an armband or
    // gate key index. Deleted records keep their values, and the table ends on its first record.
    const std::vector<quint32> order = entries.visibleRecords();
    for (quint32 rec : order) {
        if (entries.go(rec) && !entries.isDeleted() && !entries.isBlank(field))
            writeField(entries, rec, field, QString());
    }
    entries.first();
}

} // namespace

const std::array<HeightLetter, 6>& heightLetters()
{
    // Each entry holds the jump height in inches, its letter, the colour name for the legend and
    // the row colour.
    static const std::array<HeightLetter, 6> letters{{
        {4, QLatin1Char('A'), QStringLiteral("Orange"), QColor(244, 164, 96)},
        {8, QLatin1Char('B'), QStringLiteral("Green"), QColor(198, 248, 179)},
        {12, QLatin1Char('C'), QStringLiteral("Yellow"), QColor(255, 248, 179)},
        {16, QLatin1Char('D'), QStringLiteral("Blue"), QColor(198, 225, 225)},
        {20, QLatin1Char('E'), QStringLiteral("Aqua"), QColor(127, 255, 212)},
        {24, QLatin1Char('F'), QStringLiteral("Pink"), QColor(255, 179, 179)},
    }};
    return letters;
}

std::optional<HeightLetter> letterForHeight(int inches)
{
    for (const HeightLetter& h : heightLetters())
        if (h.inches == inches)
            return h;
    // Any height not in the table, such as 0 or 10, has no letter.
    return std::nullopt;
}

QString legendLine(const HeightLetter& h)
{
    // Example: 'A = 4" = Orange'.
    return QString(h.letter) + QStringLiteral(" = ") + QString::number(h.inches) + QLatin1Char('"')
         + QStringLiteral(" = ") + h.colourName;
}

QColor rowColour(const xbase::RecordView& entry)
{
    const std::optional<HeightLetter> h = letterForHeight(actualJumpHeight(entry));
    // Records with no lettered height get an invalid QColor.
    return h ? h->colour : QColor();
}

QString armbandFor(const QString& regHt, int number, int digits)
{
    // The height is padded or cut to two characters. ("8", 5, 3) gives "8 005", and ("16", 12, 3)
    // gives "16012".
    return regHt.leftJustified(2, QLatin1Char(' '), true) + QString::number(number).rightJustified(digits, QLatin1Char('0'));
}

QString rightAligned(const QString& armband, int digits)
{
    // Right-trimmed only: the blank in front of a 4- or 8-inch number is part of it, even
    // when the number is too long for the digits now set (numbered under three digits).
    const QString t = rightTrimmed(armband);
    if (t.isEmpty())
        return {};
    // With digits 4, "8 005" becomes " 8 005". A blank armband stays empty instead of becoming a
    // run of blanks.
    return t.rightJustified(digits + 2, QLatin1Char(' '));
}

QString gateKeyFor(QChar letter, int counter)
{
    // ('d', 6) gives "D006".
    return QString(letter.toUpper()) + QString::number(counter).rightJustified(3, QLatin1Char('0'));
}

bool isDuplicate(const xbase::Table& entries, const QString& armband, quint32 exclude)
{
    // Blank armbands are never duplicates. Record numbers start at 1, so exclude 0 excludes no
    // record, and deleted records count as holders.
    const QString wanted = rightTrimmed(armband);
    if (wanted.isEmpty() || !entries.isOpen())
        return false;
    xbase::ScanCursor scan = entries.scan();
    scan.setShowDeleted(true);
    const quint32 count = entries.recordCount();
    for (quint32 rec = 1; rec <= count; ++rec) {
        if (rec != exclude && scan.go(rec) && rightTrimmed(scan.text(kArmband)) == wanted)
            return true;
    }
    return false;
}

QString duplicateMessage(const QString& armband)
{
    return armband + QStringLiteral(" is a Duplicate Armband # - Revise");
}

bool isArmbandNumber(const QString& armband)
{
    // Blanks are ignored, and an all-blank armband passes as a number.
    const QString number = armband.trimmed();
    return std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString notANumberMessage(const QString& armband)
{
    return QStringLiteral("Armband # %1 is not a number - use digits only").arg(armband.trimmed());
}

std::optional<QString> prepareForPost(xbase::Table& entries, int digits)
{
    if (!isArmbandNumber(entries.text(kArmband)))
        return notANumberMessage(entries.text(kArmband));
    // The armband is right-aligned and stored before the duplicate check, so it is compared in the
    // form it will be written.
    const QString armband = rightAligned(entries.text(kArmband), digits);
    entries.setText(kArmband, armband);
    // A record being inserted has no record number of its own yet, so 0 is used; the current recNo
    // could belong to another record and would wrongly skip it.
    const quint32 self = entries.state() == xbase::Table::State::Insert ? 0 : entries.recNo();
    if (isDuplicate(entries, armband, self))
        return duplicateMessage(rightTrimmed(armband));
    entries.setText(kGateKey, entries.text(kGateKey).toUpper());
    return std::nullopt;
}

void normaliseEntryFields(xbase::Table& entries, int digits)
{
    // Normalises without any checks, and sets a field only when its value actually changes.
    const QString armband = rightAligned(entries.text(kArmband), digits);
    if (rightTrimmed(entries.text(kArmband)) != armband)
        entries.setText(kArmband, armband);
    const QString gateKey = entries.text(kGateKey);
    if (gateKey != gateKey.toUpper())
        entries.setText(kGateKey, gateKey.toUpper());
}

AssignResult autoAssign(xbase::Table& entries, Assign what, int digits)
{
    AssignResult result;
    const bool doArmbands = what != Assign::GateKeys;
    const bool doGateKeys = what != Assign::Armbands;

    // The walk: the live records of the current order, fixed before anything moves them.
    std::vector<quint32> walk;
    for (quint32 rec : entries.visibleRecords()) {
        if (entries.go(rec) && !entries.isDeleted())
            walk.push_back(rec);
    }

    // Work the numbering out first. Numbers held by deleted records stay theirs, and no
    // number is given twice, whatever order the walk follows.
    std::map<quint32, QString> armbandOf;
    if (doArmbands) {
        QSet<QString> taken = deletedArmbands(entries);
        // limit becomes 10^digits - 1, so digits 3 gives 999. The loop stops growing once limit
        // reaches 100000000, so limit is never above 99999999.
        int limit = 1;
        for (int i = 0; i < digits && limit < 100000000; ++i)
            limit *= 10;
        --limit;   // the largest number of `digits` places
        QString previousHeight;
        bool first = true;
        int running = 0;
        for (quint32 rec : walk) {
            entries.go(rec);
            const QString regHt = entries.text(kRegHt);
            // The counter restarts whenever reg_ht differs from the previous walked record, so
            // under a height index each height counts from 1. Numbers already taken, whether by a
            // deleted record or by an earlier record in the walk, are skipped.
            if (first || regHt != previousHeight)
                running = 0;
            first = false;
            previousHeight = regHt;
            QString armband;
            for (++running; running <= limit; ++running) {
                armband = armbandFor(regHt, running, digits);
                if (!taken.contains(rightTrimmed(armband)))
                    break;
            }
            // A record is unnumbered when every number up to the limit is taken or when the
            // armband is wider than the field. Its entry is left blank.
            if (running > limit || armband.size() > entries.fieldDef(kArmband).width) {
                armbandOf[rec] = QString();
                result.unnumbered.append(rec);
                continue;
            }
            taken.insert(rightTrimmed(armband));
            armbandOf[rec] = armband;
        }

        // A live record's old armband may be the new number of a record written before it:
        // blank the old numbers that change first, so no write meets a stale one.
        for (quint32 rec : walk) {
            entries.go(rec);
            // Example: record 5 holds "16001", and record 3, written first, is to get "16001".
            // Without blanking record 5's number first, record 3's post would be refused as a
            // duplicate.
            if (entries.text(kArmband).trimmed() != armbandOf[rec].trimmed() && !entries.isBlank(kArmband))
                writeField(entries, rec, kArmband, QString());
        }
    }

    std::map<QChar, int> counters;
    for (quint32 rec : walk) {
        bool ok = true;
        entries.go(rec);
        if (doArmbands) {
            const QString armband = armbandOf[rec];
            ok = writeField(entries, rec, kArmband, armband);
            if (ok && !armband.isEmpty())
                ++result.armbands;
        }
        // A gate key is written only if the armband write succeeded. Records with no lettered
        // height get no gate key and are not counted as refused.
        if (doGateKeys && ok) {
            entries.go(rec);
            if (const std::optional<HeightLetter> h = letterForHeight(actualJumpHeight(entries))) {
                // Each letter's counter starts at 2 and rises by 2, so the first two D heights get
                // "D002" and "D004". Refused writes still use up their number.
                int& counter = counters.try_emplace(h->letter, 2).first->second;
                ok = writeField(entries, rec, kGateKey, gateKeyFor(h->letter, counter));
                counter += 2;
                if (ok)
                    ++result.gateKeys;
            }
        }
        if (!ok)
            result.refused.append(rec);
    }
    if (doArmbands) {
        // A refused record whose armband was blanked in the second pass has lost its number, so it
        // is reported as unnumbered as well.
        for (quint32 rec : walk) {
            if (result.refused.contains(rec) && !result.unnumbered.contains(rec) && entries.go(rec)
                && entries.isBlank(kArmband))
                result.unnumbered.append(rec);
        }
    }
    entries.first();
    return result;
}

void clearArmbands(xbase::Table& entries)
{
    clearField(entries, kArmband);
}

void clearGateKeys(xbase::Table& entries)
{
    clearField(entries, kGateKey);
}

QString preferenceCaption(const QString& armbandsPreference, int digits)
{
    const QChar first = armbandsPreference.isEmpty() ? QChar() : armbandsPreference.at(0).toUpper();
    QString caption;
    if (first == QLatin1Char('A'))
        caption = QStringLiteral("Current Armband Preferences = AFTER - ");
    else if (first == QLatin1Char('M'))
        caption = QStringLiteral("Current Armband Preferences = MANUAL - ");
    else
        caption = QStringLiteral("Current Armband Preferences = AS INPUTTED - ");
    // The count includes the two height characters: digits 3 reads "5 Digits".
    return caption + QString::number(digits + 2) + QStringLiteral(" Digits");
}

} // namespace armbands
