/*
 * Builds the gate steward sheet rows. GateKey makes a list row's hidden key from ring, round,
 * running-order key, four-character class code and levels, and GateGroup::fromKey splits it back
 * by fixed positions. appendGateGroup scans the entries table for dogs entered in that class and
 * round whose level the group lists and whose running-order key puts them in this ring and slot,
 * appending one vGate row per dog. The class-code helpers map between entry class names, the codes
 * in the key and the titles printed on the sheet, with kCodes as the one table for code to name
 * and code to title.
 */
#include "print/gatesheet.h"

#include "data/catalogbuild.h"
#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/system/strings.h"
#include "platform/xbase/table.h"
#include "print/exhibcatalog.h"

namespace print {

namespace {

// One row of kCodes: the code as it sits in the hidden key, the upper-case title printed on the
// sheet and the class name the running order is looked up by.
struct ClassCode
{
    const char* code;
    const char* title;
    const char* classname;
};

// Every code is exactly four characters, 'STD ' padded with a space, so it compares directly with
// the four-character code slot of the key.
constexpr ClassCode kCodes[] = {
    {"STD ", "STANDARD", "Standard"}, {"CLRS", "COLORS", "Colors"},     {"WILD", "WILDCARD", "Wildcard"},
    {"SNOK", "SNOOKER", "Snooker"},   {"JACK", "JACKPOT", "Jackpot"},   {"FULL", "FULLHOUSE", "FullHouse"},
    {"JUMP", "JUMPERS", "Jumpers"}};

// Pads a shorter code to four characters first, so both 'STD' and 'STD ' find the Standard row; an
// unknown code, or one longer than four characters, gives nullptr.
const ClassCode* findCode(const QString& code)
{
    const QString padded = code.leftJustified(4, QLatin1Char(' '));
    for (const ClassCode& c : kCodes)
        if (padded == QLatin1String(c.code))
            return &c;
    return nullptr;
}

} // namespace

// Decides by the first one or two letters of the trimmed, upper-cased name: 'colors' gives 'CLRS',
// 'Jackpot' gives 'JACK' from 'JA', 'Snooker' gives 'SNOK' from 'SN'. J and S need the second
// letter because two classes share each; an empty name, or one starting with any other letter,
// gives an empty string.
QString gateClassCode(const QString& classname)
{
    const QString name = classname.trimmed().toUpper();
    // A null QChar for one-letter names, which matches none of the second-letter tests below.
    const QChar second = name.size() > 1 ? name.at(1) : QChar();
    switch (name.isEmpty() ? 0 : name.at(0).unicode()) {
    case 'C': return QStringLiteral("CLRS");
    case 'F': return QStringLiteral("FULL");
    case 'W': return QStringLiteral("WILD");
    case 'J':
        if (second == QLatin1Char('A'))
            return QStringLiteral("JACK");
        if (second == QLatin1Char('U'))
            return QStringLiteral("JUMP");
        break;
    case 'S':
        if (second == QLatin1Char('N'))
            return QStringLiteral("SNOK");
        if (second == QLatin1Char('T'))
            return QStringLiteral("STD ");
        break;
    }
    return {};
}

QString gateClassName(const QString& code)
{
    const ClassCode* c = findCode(code);
    return c ? QString::fromLatin1(c->classname) : QString();
}

QString gateClassTitle(const QString& code, const QString& round, const QString& levels)
{
    const ClassCode* c = findCode(code);
    // With an unknown code the text starts directly at '  Round ', so the round and levels still
    // print without a class title.
    return (c ? QString::fromLatin1(c->title) : QString()) + QStringLiteral("  Round ") + round + slashedLevelsText(levels);
}

// Right-trims each part so field padding does not land between the names; the handler is added
// after a slash only when it is not blank.
QString gateOwnerHandler(const QString& first, const QString& last, const QString& handler)
{
    QString text = rightTrimmed(first) + QLatin1Char(' ') + rightTrimmed(last);
    const QString h = rightTrimmed(handler);
    if (!h.isEmpty())
        text += QLatin1Char('/') + h;
    return text;
}

// The height category picks the field: S reads spec_ht, T and V read vet_ht, and any other value,
// blank included, falls back to reg_ht.
QString gateJumpHeight(const xbase::RecordView& entry)
{
    const QString cat = entry.text("ht_cat").trimmed().toUpper();
    if (cat == QLatin1String("S"))
        return entry.text("spec_ht");
    if (cat == QLatin1String("T") || cat == QLatin1String("V"))
        return entry.text("vet_ht");
    return entry.text("reg_ht");
}

// The day argument is not used. fromKey reads the key back by fixed positions, taking ring and
// round as one character each and srt_key as two before the four-character code.
QString GateKey(const xbase::RecordView& row, const QString&)
{
    return row.text("ring") + row.text("round") + row.text("srt_key") + gateClassCode(row.text("classname")) +
           row.text("levels").trimmed();
}

// Example: key '1205JACK123' gives ring '1', round '2', runKey '05', code 'JACK' and levels '123'.
// Levels take up to seven characters and are trimmed and upper-cased to compare with the
// upper-cased entry levels.
GateGroup GateGroup::fromKey(const QString& key)
{
    GateGroup g;
    g.ring = key.mid(0, 1);
    g.round = key.mid(1, 1);
    g.runKey = key.mid(2, 2);
    g.code = key.mid(4, 4);
    g.levels = key.mid(8, 7).trimmed().toUpper();
    return g;
}

int appendGateGroup(TDmod& dmod, data::ClassKeys& keys, xbase::Table& vGate, int day, const QString& key)
{
    const GateGroup group = GateGroup::fromKey(key);
    // Trimmed so 'STD ' gives 'STD' in the field names; findCode pads it back itself.
    const QString code = group.code.trimmed();
    const QString dayText = QString::number(day);
    const QString prefix = QStringLiteral("D") + dayText + QLatin1Char('_') + code + QLatin1Char('_');
    const QString runField = prefix + group.round;
    // The entry flags are per day and class: day 2, code 'JACK', round '1' reads run flag
    // 'D2_JACK_1' and level field 'D2_JACK_LV', while a code whose second letter is T ('STD') uses
    // 'D2_STD_LEV'.
    const QString levelField = prefix + (code.size() > 1 && code.at(1) == QLatin1Char('T') ? QStringLiteral("LEV")
                                                                                            : QStringLiteral("LV"));
    const QString classname = gateClassName(group.code);
    const QString title = gateClassTitle(group.code, group.round, group.levels);

    // Scans in record order with no index, passing over deleted records.
    xbase::ScanCursor entries = dmod.TzDbf1.scan();
    entries.setCurrentTag({});
    entries.setShowDeleted(false);
    // A table without this day's fields for the class and round adds no rows instead of failing.
    if (!entries.hasField(runField) || !entries.hasField(levelField))
        return 0;
    int added = 0;
    for (bool ok = entries.first(); ok && !entries.eof(); ok = entries.next()) {
        if (!entries.toBool(runField))
            continue;
        const QString level = entries.text(levelField).trimmed().toUpper();
        // The level is matched as a substring of the group's levels text, both sides upper-cased.
        if (level.isEmpty() || !group.levels.contains(level))
            continue;
        // A level in two overlapping groups runs in the first; only that one lists it.
        const std::optional<data::RunOrderKey> runsIn =
            keys.runOrderKey(dayText, classname, entries.recNo(), level, group.round);
        // No running-order key, or one in another ring or slot, means the dog is listed under a
        // different group, so it is left out here.
        if (!runsIn || runsIn->ring != group.ring || runsIn->srtKey != group.runKey)
            continue;
        const QString jumpHt = gateJumpHeight(entries);
        // The height key is looked up per day, ring, record and jump height.
        const QString htKey = keys.htKey(dayText, group.ring, entries.recNo(), jumpHt);
        // One append and post per dog; the caller's write batch holds these writes for a single
        // sync.
        vGate.append();
        vGate.setText("ring", group.ring);
        vGate.setText("runkey", group.runKey);
        vGate.setText("htkey", htKey);
        vGate.setText("gatekey", entries.text("gatekey"));
        vGate.setText("classtitle", title);
        vGate.setText("jmpht", jumpHt);
        vGate.setText("fullarm", data::FullArmband(entries, data::ArmbandSource::Entries));
        vGate.setText("callname", entries.text("call_name"));
        vGate.setText("level", QStringLiteral("L-") + level);
        vGate.setText("breed", entries.text("breed"));
        vGate.setText("owner_hand", gateOwnerHandler(entries.text("first"), entries.text("last"), entries.text("handler")));
        vGate.post();
        ++added;
    }
    return added;
}

} // namespace print
