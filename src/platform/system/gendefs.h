#pragma once

#include "platform/system/inifile.h"

#include <QString>

// The readers and writers of gendefs.ini that several windows share. Every call reads
// or writes the file at once (see IniFile).
class GenDefs
{
public:
    // gendefs.ini of ProgramFolders::current().
    GenDefs();
    explicit GenDefs(const QString& path);

    IniFile& ini() { return m_ini; }
    const IniFile& ini() const { return m_ini; }

    QString clubName() const;
    QString clubAbbreviation() const;
    // ClubInfo/ClubID with every blank removed, as it goes into file names.
    QString clubId() const;
    // ClubInfo/ClubID as written in the file, blanks kept (the catalogue's club code).
    QString clubIdAsStored() const;

    struct Secretary
    {
        QString name;    // trimmed
        QString email;   // trimmed
        QString line;    // Name   Email   Phone   Address,  City, State  Zip
    };
    Secretary secretaryLine() const;

    // SecretaryInfo's address keys as written ("Unknown" when missing).
    struct SecretaryAddress
    {
        QString name, address, city, state, zip;
    };
    SecretaryAddress secretaryAddress() const;

    // [AGXInfo] ResultsEmail: where the results go by mail; "Unknown" when not set.
    QString agxResultsEmail() const;
    void setAgxResultsEmail(const QString& address);
    // [AGXInfo] PostalAddress (";" a line break) and FormsEmail: where forms such as the
    // junior handler form go; "Unknown" when not set.
    QString agxPostalAddress() const;
    void setAgxPostalAddress(const QString& address);
    QString agxFormsEmail() const;
    void setAgxFormsEmail(const QString& address);

    // [Preferences] AutoBackups: automatic backups kept per trial; 0 turns them off.
    static constexpr int kDefaultAutoBackups = 10;
    int autoBackups() const;
    void setAutoBackups(int count);

    // [Preferences] ShowBalance: confirmation slips end with the owner's balance line.
    bool showBalanceOnConfirmations() const;
    void setShowBalanceOnConfirmations(bool on);

    QString lastOpenedShow() const;
    void setLastOpenedShow(const QString& path);

    bool enterAsTab() const;
    bool pgdnAsSave() const;
    int digits() const;

private:
    IniFile m_ini;
};
