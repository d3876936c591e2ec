/*
 * Reads and writes named settings through the IniFile held in m_ini, one section and key per
 * accessor. String getters fall back to "Unknown" when a key is missing, and setters write the
 * value straight back through the same IniFile.
 */
#include "platform/system/gendefs.h"

#include <algorithm>

#include "platform/system/programfolders.h"

namespace {
// The shared default of every string setting, so a caller can compare against it.
const QString kUnknown = QStringLiteral("Unknown");
}

// Asks ProgramFolders::current(), which on its first call picks the program folder and may seed
// it.
GenDefs::GenDefs() : m_ini(ProgramFolders::current().gendefs()) {}

GenDefs::GenDefs(const QString& path) : m_ini(path) {}

QString GenDefs::clubName() const
{
    return m_ini.readString(QStringLiteral("ClubInfo"), QStringLiteral("ClubName"), kUnknown);
}

QString GenDefs::clubAbbreviation() const
{
    return m_ini.readString(QStringLiteral("ClubInfo"), QStringLiteral("ClubAbbreviation"), kUnknown);
}

QString GenDefs::clubIdAsStored() const
{
    return m_ini.readString(QStringLiteral("ClubInfo"), QStringLiteral("ClubID"), kUnknown);
}

QString GenDefs::clubId() const
{
    QString id = clubIdAsStored();
    // Only U+0020 spaces are removed: "AB 12" becomes "AB12".
    id.remove(QLatin1Char(' '));
    return id;
}

GenDefs::Secretary GenDefs::secretaryLine() const
{
    const QString section = QStringLiteral("SecretaryInfo");
    // Each part is trimmed, and a missing part appears as "Unknown" inside the line. Phone,
    // Address, City, State and Zip are read only into the line, not into their own fields.
    auto read = [&](const char* key) { return m_ini.readString(section, QLatin1String(key), kUnknown).trimmed(); };
    Secretary s;
    s.name = read("Name");
    s.email = read("Email");
    s.line = s.name + QLatin1String("   ") + s.email + QLatin1String("   ") + read("Phone") + QLatin1String("   ")
        + read("Address") + QLatin1String(",  ") + read("City") + QLatin1String(", ") + read("State")
        + QLatin1String("  ") + read("Zip");
    return s;
}

QString GenDefs::agxResultsEmail() const
{
    return m_ini.readString(QStringLiteral("AGXInfo"), QStringLiteral("ResultsEmail"), kUnknown);
}

void GenDefs::setAgxResultsEmail(const QString& address)
{
    m_ini.writeString(QStringLiteral("AGXInfo"), QStringLiteral("ResultsEmail"), address);
}

int GenDefs::autoBackups() const
{
    // A missing key gives kDefaultAutoBackups. A negative stored value is read as 0, and
    // setAutoBackups stores 0 for one too, so callers see only 0 or more.
    return std::max(0, m_ini.readInteger(QStringLiteral("Preferences"), QStringLiteral("AutoBackups"), kDefaultAutoBackups));
}

void GenDefs::setAutoBackups(int count)
{
    m_ini.writeInteger(QStringLiteral("Preferences"), QStringLiteral("AutoBackups"), std::max(0, count));
}

bool GenDefs::showBalanceOnConfirmations() const
{
    return m_ini.readBool(QStringLiteral("Preferences"), QStringLiteral("ShowBalance"), false);
}

void GenDefs::setShowBalanceOnConfirmations(bool on)
{
    m_ini.writeBool(QStringLiteral("Preferences"), QStringLiteral("ShowBalance"), on);
}

QString GenDefs::agxPostalAddress() const
{
    return m_ini.readString(QStringLiteral("AGXInfo"), QStringLiteral("PostalAddress"), kUnknown);
}

void GenDefs::setAgxPostalAddress(const QString& address)
{
    m_ini.writeString(QStringLiteral("AGXInfo"), QStringLiteral("PostalAddress"), address);
}

QString GenDefs::agxFormsEmail() const
{
    return m_ini.readString(QStringLiteral("AGXInfo"), QStringLiteral("FormsEmail"), kUnknown);
}

void GenDefs::setAgxFormsEmail(const QString& address)
{
    m_ini.writeString(QStringLiteral("AGXInfo"), QStringLiteral("FormsEmail"), address);
}

QString GenDefs::lastOpenedShow() const
{
    // Callers get "Unknown", not an empty path, when the key is missing.
    return m_ini.readString(QStringLiteral("LastShow"), QStringLiteral("LastOpenedShow"), kUnknown);
}

void GenDefs::setLastOpenedShow(const QString& path)
{
    m_ini.writeString(QStringLiteral("LastShow"), QStringLiteral("LastOpenedShow"), path);
}

GenDefs::SecretaryAddress GenDefs::secretaryAddress() const
{
    const QString section = QStringLiteral("SecretaryInfo");
    // Unlike in secretaryLine, these values are not trimmed.
    auto read = [&](const char* key) { return m_ini.readString(section, QLatin1String(key), kUnknown); };
    return {read("Name"), read("Address"), read("City"), read("State"), read("Zip")};
}

bool GenDefs::enterAsTab() const
{
    return m_ini.readBool(QStringLiteral("Preferences"), QStringLiteral("EnterAsTab"), false);
}

bool GenDefs::pgdnAsSave() const
{
    return m_ini.readBool(QStringLiteral("Preferences"), QStringLiteral("PgdnAsSave"), false);
}

int GenDefs::digits() const
{
    // Defaults to 2 when missing, and is not clamped the way autoBackups is.
    return m_ini.readInteger(QStringLiteral("Preferences"), QStringLiteral("Digits"), 2);
}
