/*
 * Sets up a trial with its result and course-time tables, empty work tables and a small Members
 * table. It gives tests helpers to add runs and course-time rows, run the H.I.T. calculation and
 * read a dog's HITinfo row back. The HitQuestions hooks installed in the constructor stand in for
 * the dialogs. No-time notices are collected in noTimeTexts, and every course-time question is
 * logged in askedRows and answered from the front of sctAnswers. Tests adjust a Run, add rows with
 * addRun and addSct, call calculate, then read hitRow or compare whole tables.
 */
#pragma once

#include "data/catalogfixture.h"
#include "data/classkeys.h"
#include "results/hitcalc.h"

#include <map>

// Trial 12 open with its Results and SCTInfo; Vresults and Vsct empty; a Members table
// holding the few owners the cases name.
class HitTest : public TrialTest
{
public:
    struct Run;

protected:
    HitTest()
    {
        // Opens trial kTrial first, then its Results and SCTInfo tables by the trial's text key,
        // then the Vresults and Vsct work tables.
        dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
        dmod.OpenResults(kTrialText);
        dmod.OpenSCTInfo(kTrialText);
        dmod.OpenVresults();
        dmod.OpenVsct();
        // The Members file is created fresh from its table definition, after its folder is made.
        // It holds only owners 00001 and 00002.
        const QString members = dmod.TablePath(data::TableId::Members);
        QDir().mkpath(QFileInfo(members).path());
        xbase::Table::create(members, data::tableDef(data::TableId::Members).fields);
        dmod.OpenMembers();
        appendRow(dmod.Members, {{"member_id", "00001"}, {"prim_last", "Able"}, {"state", "OH  "}});
        appendRow(dmod.Members, {{"member_id", "00002"}, {"prim_last", "Baker"}, {"state", "KY"}});
        questions.noTime = [this](const QString& text) { noTimeTexts << text; };
        // Each question is logged as day|class|round|levels|small/large|small value/large value,
        // so tests can see which field pair was asked and what it held.
        questions.askCourseTime = [this](const xbase::RecordView& row, const results::SctFieldPair& pair) {
            askedRows << row.trimmed("day_num") + "|" + row.trimmed("classname") + "|" + row.trimmed("round") + "|" +
                             row.trimmed("levels") + "|" + pair.small + "/" + pair.large + "|" + row.trimmed(pair.small) +
                             "/" + row.trimmed(pair.large);
            // With no answer left, the test fails. The empty answer returned here is the same one
            // the abort test's own hook returns.
            if (sctAnswers.empty()) {
                ADD_FAILURE() << "unexpected course-time question";
                return std::optional<results::HitQuestions::Times>();
            }
            std::optional<results::HitQuestions::Times> answer = sctAnswers.front();
            sctAnswers.pop_front();
            return answer;
        };
    }

public:
    // The defaults describe a clean Q: dog 00001-01, Rex, armband 101, on day 1 in Standard round
    // 1 at level 1, time 50, 0 faults, 16 inches, category R.
    struct Run
    {
        QString id = QStringLiteral("00001-01");
        QString day = QStringLiteral("1");
        QString classname = QStringLiteral("Standard");
        QString round = QStringLiteral("1");
        QString level = QStringLiteral("1");
        QString time = QStringLiteral("50");
        QString faults = QStringLiteral("0");
        QString q = QStringLiteral("Q");
        QString classHt = QStringLiteral("16");
        QString htCat = QStringLiteral("R");
        QString handicap;
        QString name = QStringLiteral("Rex");
        QString armband = QStringLiteral("101");
        bool deleted = false;
    };

protected:
    // Writes to Vresults unless another table is given. Every row gets show number 12 and breed
    // Collie, and deleted is passed on to appendRow.
    void addRun(const Run& r, xbase::Table* table = nullptr)
    {
        appendRow(table ? *table : dmod.Vresults,
                  {{"mem_dog_id", r.id}, {"call_name", r.name}, {"breed", "Collie"}, {"armband", r.armband},
                   {"day_num", r.day}, {"classname", r.classname}, {"round", r.round}, {"level", r.level},
                   {"time", r.time}, {"pts_faults", r.faults}, {"q_nq", r.q}, {"class_ht", r.classHt},
                   {"ht_cat", r.htCat}, {"handicap", r.handicap}, {"show_num", "12"}},
                  r.deleted);
    }
    // Writes to Vsct unless another table is given. The ASSERT only returns from this helper, so a
    // failed post fails the test but the caller carries on.
    void addSct(const QString& day, const QString& classname, const QString& round, const QString& levels,
                std::map<QString, QString> times, xbase::Table* table = nullptr)
    {
        xbase::Table& t = table ? *table : dmod.Vsct;
        t.append();
        t.setText("show_num", "12");
        t.setText("day_num", day);
        t.setText("classname", classname);
        t.setText("round", round);
        t.setText("levels", levels);
        for (const auto& [field, value] : times)
            t.setText(field, value);
        ASSERT_TRUE(t.post());
    }

    // Always uses the fixture's questions, so a hook a test replaces applies to every later call.
    results::HitResult calculate() { return results::calculateHit(dmod, questions); }

    // The HITinfo row of a dog, field by field (trimmed).
    std::map<QString, QString> hitRow(const QString& id)
    {
        std::map<QString, QString> row;
        xbase::ScanCursor c = dmod.HITinfo.scan();
        c.setCurrentTag(QString());
        for (c.first(); !c.eof(); c.next()) {
            if (c.trimmed("mem_dog_id") != id)
                continue;
            for (const xbase::FieldDef& f : c.fields())
                row[f.name.toLower()] = c.trimmed(f.name);
        }
        return row;
    }

    // A HITinfo row written straight in, for the views and the awards.
    void addHit(std::map<QString, QString> values)
    {
        xbase::Table& t = dmod.HITinfo;
        t.append();
        for (const auto& [field, value] : values)
            t.setText(field, value);
        ASSERT_TRUE(t.post());
    }

    results::HitQuestions questions;
    QStringList noTimeTexts;
    QStringList askedRows;
    // Answers are taken from the front, in the order the questions are asked.
    std::deque<results::HitQuestions::Times> sctAnswers;
};
