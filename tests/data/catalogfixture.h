/*
 * Shared fixture for tests of the builds and look-ups. TrialTest writes a program folder into a
 * temporary directory and records trial 12 as three days from 06/05/2004. It copies the show
 * template's structure to that trial's entries file and opens it, along with the running order,
 * jump heights and show judges tables. The add helpers then fill those tables one posted row at a
 * time through appendRow. RecordingPrompts stands in for the user, answering questions from queues
 * and logging every text. recordsOf and TableSetting capture whole tables and table positions for
 * before-and-after comparisons.
 */
#pragma once

#include "data/dmod.h"
#include "data/lookupprompts.h"
#include "data/scramble.h"
#include "data/trials.h"
#include "platform/system/inifile.h"
#include "support/demofolder.h"
#include "support/tempfolder.h"

#include <QDate>
#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <utility>

// Answers the look-ups' questions from a script and keeps every text it was shown.
class RecordingPrompts : public data::LookupPrompts
{
public:
    struct Shown
    {
        QString kind;   // "inform", "height", "courseTime"
        QString text;
    };

    void inform(const QString& text) override { shown.push_back({QStringLiteral("inform"), text}); }
    // An unscripted question fails the test and answers Abort, so the build under test stops
    // instead of running on.
    HeightAnswer askHeight(const QString& text) override
    {
        shown.push_back({QStringLiteral("height"), text});
        if (heightAnswers.empty()) {
            ADD_FAILURE() << "unexpected height question: " << qPrintable(text);
            return HeightAnswer::Abort;
        }
        // Answers are consumed in order, one per question.
        const HeightAnswer answer = heightAnswers.front();
        heightAnswers.pop_front();
        return answer;
    }
    CourseTimeAnswer askCourseTime(const QString& text) override
    {
        shown.push_back({QStringLiteral("courseTime"), text});
        if (courseTimeAnswers.empty()) {
            ADD_FAILURE() << "unexpected course-time question: " << qPrintable(text);
            return CourseTimeAnswer::Abort;
        }
        const CourseTimeAnswer answer = courseTimeAnswers.front();
        courseTimeAnswers.pop_front();
        return answer;
    }

    QStringList texts() const
    {
        QStringList list;
        for (const Shown& s : shown)
            list << s.text;
        return list;
    }

    // Every text shown, in order, whether a message or a question.
    std::vector<Shown> shown;
    std::deque<HeightAnswer> heightAnswers;
    std::deque<CourseTimeAnswer> courseTimeAnswers;
};

using FieldValues = std::initializer_list<std::pair<const char*, QString>>;

// ASSERT_TRUE in a void helper returns only from this helper on failure. The deletion mark is set
// after post, on the record just written.
inline void appendRow(xbase::Table& table, FieldValues values, bool deleted = false)
{
    table.append();
    for (const auto& [field, value] : values)
        table.setText(field, value);
    ASSERT_TRUE(table.post());
    if (deleted)
        table.setDeleted(true);
}

// Every record of a table in record order, whole (deletion mark included), for comparing tables.
inline QStringList recordsOf(const xbase::Table& table)
{
    QStringList rows;
    xbase::ScanCursor rec = table.scan();
    rec.setCurrentTag(QString());
    for (rec.first(); !rec.eof(); rec.next())
        rows << QString::fromLatin1(rec.buffer());
    return rows;
}

// Where a table stands and how it is set, to show a look-up or build left it alone.
struct TableSetting
{
    QString tag;
    quint32 recNo = 0;
    bool showDeleted = true;
    bool filtered = false;
    bool eof = false;

    explicit TableSetting(const xbase::Table& t)
        : tag(t.currentTag()), recNo(t.recNo()), showDeleted(t.showDeleted()), filtered(t.hasFilter()), eof(t.eof())
    {
    }
    // The defaulted equality compares all five fields.
    friend bool operator==(const TableSetting&, const TableSetting&) = default;
};

// Lets gtest print both settings when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const TableSetting& s)
{
    return os << "tag " << qPrintable(s.tag) << " rec " << s.recNo << " deleted shown " << s.showDeleted
              << " filtered " << s.filtered << " eof " << s.eof;
}

// A program folder with trial 12 (three days from 06/05/2004) open: its entries file, and
// its running order, heights and judges tables open and empty.
class TrialTest : public ::testing::Test
{
protected:
    static constexpr int kTrial = 12;
    // The trial number zero-padded to five characters, as the open and build calls take it.
    inline static const QString kTrialText = QStringLiteral("00012");

    // Members are built in declaration order, so dir exists before folders reads its path, and
    // folders before dmod.
    TrialTest() : folders(dir.path()), dmod(folders)
    {
        writeProgramFolder(folders);
        QDir().mkpath(data::TrialFolder(folders, kTrial));
        dmod.OpenShowDates();
        // The ShowDates row is written before SetTrialDateKeyFromText takes the same date.
        appendRow(dmod.ShowDates, {{"show_num", QString::number(kTrial)}, {"num_days", "3"}, {"show_date", "06/05/2004"}});
        dmod.SetTrialDateKeyFromText(QStringLiteral("06/05/2004"));
        dmod.OpenShowTemplate();
        const QString entries = data::EntriesPath(folders, kTrial, QStringLiteral("06/05/2004"));
        // The entries file is made by copying the show template's structure, so OpenShowTemplate
        // must come first.
        dmod.Show.copyStructure(entries);
        dmod.OpenTzDbf1(entries);
        dmod.OpenRunOrder(kTrialText);
        dmod.OpenJumpHts(kTrialText);
        dmod.OpenShwJudges(kTrialText);
    }

    void setClubId(const QString& id)
    {
        // The builds read the club ID from this ini key, for example to fill the catalog's
        // club_code.
        IniFile(folders.gendefs()).writeString(QStringLiteral("ClubInfo"), QStringLiteral("ClubID"), id);
    }

    void addRunOrder(const QString& day, const QString& classname, const QString& round, const QString& levels,
                     const QString& ring, const QString& srtKey, bool deleted = false)
    {
        // Every running-order row belongs to show 12; deleted rows are marked only after posting.
        appendRow(dmod.RunOrder, {{"show_num", "12"}, {"day_num", day}, {"classname", classname}, {"round", round},
                                  {"levels", levels}, {"ring", ring}, {"srt_key", srtKey}},
                  deleted);
    }
    void addHeight(const QString& day, const QString& ring, const QString& jumpHt, const QString& htKey)
    {
        appendRow(dmod.JumpHts, {{"show_num", "12"}, {"day_num", day}, {"ring", ring}, {"jump_ht", jumpHt}, {"ht_key", htKey}});
    }
    // Heights 4 .. 24 in rising order in every ring of a day.
    void addHeights(const QString& day)
    {
        // For each ring from 1 to 4, keys 1 to 6 give heights " 4", " 8", "12", "16", "20" and
        // "24", right-justified to two characters, so key 3 is height 12.
        for (int ring = 1; ring <= 4; ++ring)
            for (int key = 1; key <= 6; ++key)
                addHeight(day, QString::number(ring), QString::number(4 * key).rightJustified(2, QLatin1Char(' ')),
                          QString::number(key));
    }
    void addJudge(const QString& day, const QString& judge, const QString& classname, const QString& round,
                  const QString& levels)
    {
        appendRow(dmod.ShwJudges, {{"show_num", "12"}, {"day_num", day}, {"judge", judge}, {"classname", classname},
                                   {"round", round}, {"levels", levels}});
    }
    quint32 addEntry(FieldValues values, bool deleted = false)
    {
        appendRow(dmod.TzDbf1, values, deleted);
        // Returns the new entry's record number; marking it deleted does not move the table.
        return dmod.TzDbf1.recNo();
    }

    TempFolder dir;
    ProgramFolders folders;
    TDmod dmod;
    RecordingPrompts prompts;
};
