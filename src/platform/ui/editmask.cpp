/*
 * Converts a data-entry mask into a QLineEdit input mask plus a list of slots, one per shown
 * character, each an input place or a fixed literal. The constructor fills both. inputMask() hands
 * the Qt mask to the line edit. value() walks the slots by position to turn the shown text into
 * the stored value, and fit() goes the other way for a stored value.
 */
#include "platform/ui/editmask.h"

#include <QStringList>

namespace {

// Characters that mean something in a QLineEdit input mask and must be escaped as literals.
bool isQtMaskCharacter(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c);
}

// Input characters: the mask letter and the QLineEdit letter for it.
QChar qtInputCharacter(QChar c)
{
    switch (c.unicode()) {
    case '0': return QLatin1Char('9');   // required digit
    case '9': return QLatin1Char('0');   // optional digit
    case '#': return QLatin1Char('#');   // optional digit or sign
    case 'L': return QLatin1Char('A');   // required letter
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');   // required letter or digit
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');   // required character
    case 'c': return QLatin1Char('x');
    default: return QChar();
    }
}

} // namespace

EditMask::EditMask(const QString& mask) : m_source(mask)
{
    // The last two ';' sections, when present, are the save flag and the blank character.
    QString body = mask;
    // Splitting "999-999-9999;1; " gives the body "999-999-9999", save "1" and blank " ". With
    // three or more parts the earlier parts are joined again, so a ';' inside the body survives.
    // With two parts the default blank '_' is kept.
    const QStringList parts = mask.split(QLatin1Char(';'));
    if (parts.size() >= 3) {
        body = parts.mid(0, parts.size() - 2).join(QLatin1Char(';'));
        m_saveLiterals = parts.at(parts.size() - 2).trimmed() != QLatin1String("0");
        if (!parts.last().isEmpty())
            m_blank = parts.last().at(0);
    } else if (parts.size() == 2) {
        body = parts.at(0);
        m_saveLiterals = parts.at(1).trimmed() != QLatin1String("0");
    }

    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        // "<>" switches case conversion off, which Qt writes as '!'. Like '<' and '>', it adds to
        // the Qt mask but takes no slot, because it shows no character.
        if (c == QLatin1Char('<') && i + 1 < body.size() && body.at(i + 1) == QLatin1Char('>')) {
            m_qtMask += QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            m_qtMask += c;
            continue;
        }
        if (c == QLatin1Char('!'))   // where blanks are trimmed: no meaning here
            continue;
        QChar literal = c;
        if (c == QLatin1Char('\\')) {
            if (++i >= body.size())
                break;
            literal = body.at(i);
        } else if (const QChar input = qtInputCharacter(c); !input.isNull()) {
            m_qtMask += input;
            m_slots.append({true, c == QLatin1Char('0') || c == QLatin1Char('9') || c == QLatin1Char('#'), QChar()});
            continue;
        } else if (c == QLatin1Char('_')) {
            literal = QLatin1Char(' ');
        }
        // A literal that Qt would read as a mask letter, such as an escaped 'A', gets a backslash
        // so that Qt shows it as it is.
        if (isQtMaskCharacter(literal))
            m_qtMask += QLatin1Char('\\');
        m_qtMask += literal;
        m_slots.append({false, false, literal});
    }
}

QString EditMask::inputMask(bool upperCase) const
{
    if (m_slots.isEmpty())
        return {};
    // "999-999-9999;1; " with upperCase gives ">000-000-0000; ".
    return (upperCase ? QStringLiteral(">") : QString()) + m_qtMask + QLatin1Char(';') + m_blank;
}

QString EditMask::value(const QString& displayText) const
{
    QString out;
    bool typed = false;
    for (qsizetype i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots.at(i);
        if (!slot.input) {
            if (m_saveLiterals)
                out += slot.literal;
            continue;
        }
        // Slot i is paired with display character i, and places past the end of the shown text
        // count as blank.
        const QChar c = i < displayText.size() ? displayText.at(i) : m_blank;
        if (c == m_blank || c == QLatin1Char(' ')) {
            out += QLatin1Char(' ');
        } else {
            out += c;
            typed = true;
        }
    }
    // With blank '_' and display "___-___-____" nothing was typed, so "" is stored rather than "
    // -   -    ".
    return typed ? out : QString();
}

std::optional<QString> EditMask::fit(const QString& stored) const
{
    if (stored.trimmed().isEmpty())
        return QString();
    bool digitsOnly = true;
    qsizetype places = 0;
    for (const Slot& slot : m_slots) {
        places += slot.input;
        digitsOnly = digitsOnly && (!slot.input || slot.digit);
    }
    // As stored: literals in their places (when they are stored), digits where digits go.
    const qsizetype expected = m_saveLiterals ? m_slots.size() : places;
    if (stored.size() <= expected) {
        bool fits = true;
        qsizetype at = 0;
        for (const Slot& slot : m_slots) {
            if (!slot.input && !m_saveLiterals)
                continue;
            const QChar c = at < stored.size() ? stored.at(at) : QLatin1Char(' ');
            ++at;
            if (!slot.input)
                fits = fits && c == slot.literal;
            else if (slot.digit)
                fits = fits && (c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char('-'));
        }
        if (fits)
            return stored;
    }
    // "5525550175" under "999-999-9999;1" fails the first check at the '-' place, and only an
    // all-digit mask may rebuild it, here as "552-555-0175".
    if (!digitsOnly)
        return std::nullopt;
    QString digits;
    for (const QChar c : stored)
        if (c.isDigit())
            digits += c;
    // Too few or too many digits would change the value, so nothing is offered.
    if (digits.size() != places)
        return std::nullopt;
    QString shown;
    qsizetype next = 0;
    for (const Slot& slot : m_slots)
        shown += slot.input ? digits.at(next++) : slot.literal;
    return shown;
}
