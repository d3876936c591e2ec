/*
 * Settings go into the general defaults file before the trial is opened, and the stick and agxdata
 * folders are made last. The course-time and update tables are closed after their rows go in, so
 * the code under test opens them itself. The helpers change the number of days, add an update row,
 * write any setting and read a file's bytes so that tests can compare what was written or copied.
 */
#pragma once

#include "data/catalogfixture.h"
#include "platform/system/programfolders.h"

#include <QFile>

// Trial 12 open with a results row, course times and settings for the mail to AGX
// (club "Happy Paws", ID "HP", secretary Pat with an address, AGX's results address);
// a stick folder to copy to.
class AgxTest : public TrialTest
{
protected:
    AgxTest()
    {
        ProgramFolders::setCurrent(folders);
        IniFile ini(folders.gendefs());
        ini.writeString(QStringLiteral("ClubInfo"), QStringLiteral("ClubName"), QStringLiteral("Happy Paws  "));
        ini.writeString(QStringLiteral("ClubInfo"), QStringLiteral("ClubID"), QStringLiteral("HP"));
        ini.writeString(QStringLiteral("SecretaryInfo"), QStringLiteral("Name"), QStringLiteral("Pat Secretary"));
        ini.writeString(QStringLiteral("SecretaryInfo"), QStringLiteral("Email"), QStringLiteral("pat@club.example"));
        ini.writeString(QStringLiteral("AGXInfo"), QStringLiteral("ResultsEmail"), QStringLiteral("results@agx.example"));
        dmod.ForgetClubID();
        dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
        dmod.OpenResults(kTrialText);
        appendRow(dmod.Results, {{"show_num", "12"}, {"day_num", "1"}, {"classname", "Standard"}, {"mem_dog_id", "12345-01"}});
        dmod.OpenSCTInfo(kTrialText);
        appendRow(dmod.SCTInfo, {{"show_num", "12"}, {"day_num", "1"}, {"classname", "Standard"}});
        // Closed once its row is in, so the code under test opens the file fresh.
        dmod.SCTInfo.close();
        QDir().mkpath(stick());
        QDir().mkpath(folders.agxdata());
    }

    QString stick() const { return dir.path() + QStringLiteral("/stick"); }
    QString resultsPath() const { return dmod.TablePath(data::TableId::Results, kTrialText); }
    QString sctPath() const { return dmod.TablePath(data::TableId::SCTInfo, kTrialText); }
    QString updatesPath() const { return dmod.TablePath(data::TableId::Updates); }

    // Changes only the first ShowDates row.
    void setDays(int days)
    {
        dmod.OpenShowDates();
        dmod.ShowDates.first();
        dmod.ShowDates.setInt("num_days", days);
        ASSERT_TRUE(dmod.ShowDates.post());
    }
    void addUpdate()
    {
        dmod.OpenUpdates();
        // One update row for dog 12345-01, the same dog as the results row.
        appendRow(dmod.Updates, {{"member_id", "12345"}, {"dog_id", "01"}});
        dmod.Updates.close();
    }
    void setSetting(const char* section, const char* key, const QString& value)
    {
        IniFile(folders.gendefs()).writeString(QLatin1String(section), QLatin1String(key), value);
    }

    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened gives an empty array, so an unreadable file and an empty
        // one look the same.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
