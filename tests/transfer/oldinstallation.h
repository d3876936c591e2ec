/*
 * Writes to disk a folder laid out like an older installation, so import tests have a real source
 * to read. Every table is written through xbase::Table using the definitions from data::tableDef.
 * Entries files pass through the scramble callbacks; the other tables are written plain. Tables
 * are created on their first append, so repeated calls add rows to the same file. The thisVersion
 * flag switches every folder and file name to the lowercase spelling.
 */
#pragma once

#include "data/scramble.h"
#include "data/tables.h"
#include "data/trials.h"
#include "platform/xbase/table.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

// An installation of the previous version, made through the table layer the way that
// version left it: Windows-style names (ShwDates2.dbf, LevGroup.dbf, Maildb.dbf ...),
// entries scrambled. thisVersion makes the names this version writes instead.
class OldInstallation
{
public:
    using Values = std::initializer_list<std::pair<const char*, QString>>;

    // Only the shows and user-data folders are made here; each trial's cat folder is made on
    // demand by trialFile.
    OldInstallation(const QString& root, bool thisVersion = false)
        : m_root(root),
          m_this(thisVersion)
    {
        QDir().mkpath(m_root + (m_this ? "/shows" : "/Shows"));
        QDir().mkpath(m_root + (m_this ? "/userdata" : "/UserData"));
    }

    const QString& root() const { return m_root; }

    // Days defaults to 2, and the d1_lev1 and d2_levc flags are set. Import tests read these
    // values back from the renumbered ShowDates row.
    void addShowDate(int number, const QString& date, int days = 2)
    {
        append(userdata(m_this ? "shwdates2.dbf" : "ShwDates2.dbf"), data::TableId::ShowDates,
               {{"show_num", QString::number(number)},
                {"num_days", QString::number(days)},
                {"show_date", date},
                {"d1_lev1", "T"},
                {"d2_levc", "T"}});
    }

    // The entries file; recordLength 520 (previous layout), 524 or 526 (damaged).
    QString addEntries(int number, const QString& date, int recordLength,
                       std::initializer_list<Values> rows, quint32 deletedRow = 0)
    {
        // Length 520 takes the ShowOld definition. 524 and 526 take the Show definition, and 526
        // adds a 2-character field: the current 524 plus 2 bytes, giving the damaged layout.
        xbase::FieldList fields =
            data::tableDef(recordLength == 520 ? data::TableId::ShowOld : data::TableId::Show)
                .fields;
        if (recordLength == 526)
            fields.push_back({"extra", 'C', 2});
        const QString path =
            m_root + (m_this ? "/shows/" : "/Shows/") + data::EntriesFileName(number, date);
        xbase::Table::create(path, fields);
        xbase::Table t;
        // Both callbacks are installed before open, so each record is unscrambled on read and
        // scrambled on write, as import expects of entries files.
        t.setReadCallback(data::UnscrambleRecord);
        t.setWriteCallback(data::ScrambleRecord);
        t.open(path);
        // Counts rows from 1, so deletedRow 0 never matches and marks nothing. With three rows and
        // deletedRow 2, only the second is marked deleted after it is posted.
        quint32 n = 0;
        for (const Values& row : rows) {
            t.append();
            // show_num is set before the row's own values, so a row that names show_num overrides
            // the trial number.
            t.setInt("show_num", number);
            for (const auto& [field, value] : row)
                t.setText(field, value);
            EXPECT_TRUE(t.post());
            if (++n == deletedRow)
                t.setDeleted(true);
        }
        t.close();
        return path;
    }

    // LevGroup, RunOrder, Heights and ShwJudge of an old trial, one row each (a trial of one
    // day, Standard round 1, levels 1 and 2, ring 1, heights 8 and 12, judge Smith).
    void addTrialTables(int number, bool withHeights = true)
    {
        const QString n = QString::number(number);
        append(trialFile(number, "LevGroup.dbf"), data::TableId::LevGroup,
               {{"show_num", n},
                {"day_num", "1"},
                {"classname", "Standard"},
                {"round", "1"},
                {"available", "12"},
                {"group_a", "12"}});
        append(trialFile(number, "RunOrder.dbf"), data::TableId::RunOrder,
               {{"show_num", n},
                {"day_num", "1"},
                {"classname", "Standard"},
                {"round", "1"},
                {"levels", "12"},
                {"ring", "1"},
                {"srt_key", "01"}});
        // Passing false leaves Heights.dbf absent, which is how tests trigger the missing-file
        // notice.
        if (withHeights)
            for (const auto& [ht, key] : {std::pair{" 8", "1"}, std::pair{"12", "2"}})
                append(trialFile(number, "Heights.dbf"), data::TableId::JumpHts,
                       {{"show_num", n},
                        {"day_num", "1"},
                        {"ring", "1"},
                        {"jump_ht", ht},
                        {"ht_key", key}});
        append(trialFile(number, "ShwJudge.dbf"), data::TableId::ShwJudges,
               {{"show_num", n},
                {"day_num", "1"},
                {"judge", "Smith"},
                {"classname", "Standard"},
                {"round", "1"},
                {"levels", "12"}});
    }

    // A non-null file overrides the default name. By default an old installation uses
    // MyMembers.dbf and this version uses MyMember.dbf.
    void addMyMember(Values row, const char* file = nullptr)
    {
        append(userdata(file ? file : (m_this ? "MyMember.dbf" : "MyMembers.dbf")),
               data::TableId::MyMembers, row);
    }
    void addMail(Values row)
    {
        append(userdata(m_this ? "maildb.dbf" : "Maildb.dbf"), data::TableId::Mail, row);
    }

    // Makes the trial's cat folder on every call. For this version the name is lowercased, e.g.
    // LevGroup.dbf becomes levgroup.dbf.
    QString trialFile(int number, const char* oldName) const
    {
        const QString folder =
            m_root + (m_this ? "/catdata/cat" : "/CatData/cat") + data::TrialNumberText(number);
        QDir().mkpath(folder);
        return folder + "/"
             + (m_this ? QString::fromLatin1(oldName).toLower() : QString::fromLatin1(oldName));
    }

private:
    QString userdata(const char* name) const
    {
        return m_root + (m_this ? "/userdata/" : "/UserData/") + QString::fromLatin1(name);
    }
    // Opens, appends one row, posts and closes on each call. No scramble callbacks are set, so
    // these tables hold plain text.
    static void append(const QString& path, data::TableId id, Values row)
    {
        if (!QFileInfo::exists(path))
            xbase::Table::create(path, data::tableDef(id).fields);
        xbase::Table t;
        t.open(path);
        t.append();
        for (const auto& [field, value] : row)
            t.setText(field, value);
        EXPECT_TRUE(t.post());
        t.close();
    }

    // Folder that every path is built under.
    QString m_root;
    // True when names follow this version's lowercase spelling.
    bool m_this;
};
