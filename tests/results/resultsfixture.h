/*
 * Test fixture for the results code, built on TrialTest. Its constructor opens trial 12's tables,
 * adds two day-1 Standard running-order groups, heights and a judge, and wires the load's two
 * question callbacks to queued answer lists. Tests queue answers in retainAnswers or removeAnswers
 * before a load. Each question asked is recorded, and a question with no queued answer fails the
 * test. Helpers add entrants, load and show a class group, list the shown rows, find a dog's row,
 * and type fields into it.
 */
#pragma once

#include "data/catalogfixture.h"
#include "results/classgroup.h"
#include "results/classload.h"

#include <QSet>

// Trial 12 open with its entries, running order, heights, judges and Results; a day-1
// Standard run 1 in ring 1 split into groups "12" and "3".
class ResultsTest : public TrialTest
{
protected:
    ResultsTest()
    {
        dmod.Trial().open(kTrial, dmod.TzDbf1.path(), QStringLiteral("06/05/2004"));
        dmod.OpenResults(kTrialText);
        dmod.OpenSCTInfo(kTrialText);
        // Group "12" gets sort key 01 and group "3" gets 02, matching group12() and group3()
        // below.
        addRunOrder("1", "Standard", "1", "12", "1", "01");
        addRunOrder("1", "Standard", "1", "3", "1", "02");
        addHeights("1");
        addJudge("1", "Pat Judge", "Standard", "1", "123");
        questions.lookups = &prompts;
        // Records the Levels Differ text and returns the next queued answer. With none queued it
        // fails the test but answers true, so the load can still finish.
        questions.retainResults = [this](const QString& text) {
            levelQuestions << text;
            if (retainAnswers.isEmpty()) {
                ADD_FAILURE() << "unexpected Levels Differ question";
                return true;
            }
            return retainAnswers.takeFirst();
        };
        // With no queued answer the scratched question fails the test and answers false.
        questions.removeScratched = [this](const QList<results::ScratchedRow>& rows) {
            scratchedAsked.append(rows);
            if (removeAnswers.isEmpty()) {
                ADD_FAILURE() << "unexpected scratched question";
                return false;
            }
            return removeAnswers.takeFirst();
        };
    }

    static results::ClassGroup group(const QString& levels, const QString& srtKey = QStringLiteral("01"))
    {
        return {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Standard"), QStringLiteral("1"), levels, srtKey};
    }
    static results::ClassGroup group12() { return group(QStringLiteral("12"), QStringLiteral("01")); }
    static results::ClassGroup group3() { return group(QStringLiteral("3"), QStringLiteral("02")); }

    // A Standard run-1 entrant of day 1.
    quint32 addDog(const QString& id, const QString& name, const QString& armband, const QString& level,
                   const QString& htCat = QStringLiteral("R"), const QString& regHt = QStringLiteral("16"),
                   const QString& vetHt = QString(), bool feo = false)
    {
        // d1_std_1 = "T" enters the dog in day-1 Standard run 1 and d1_std_lev gives its level, so
        // the dog falls into whichever group holds that level. feo is stored as "T" or "F".
        return addEntry({{"mem_dog_id", id}, {"call_name", name}, {"armband", armband}, {"ht_cat", htCat},
                         {"reg_ht", regHt}, {"vet_ht", vetHt}, {"feo", feo ? "T" : "F"}, {"gatekey", "0001"},
                         {"d1_std_1", "T"}, {"d1_std_lev", level}});
    }

    results::LoadResult load(const results::ClassGroup& g, results::LoadCounts* counts = nullptr)
    {
        // Loading is followed by showing, so that the Results view is limited to this group's rows
        // when the test inspects it.
        const results::LoadResult result = results::loadClassGroup(dmod, g, questions, counts);
        results::showClassGroup(dmod, g);
        return result;
    }

    // The shown rows' values of a field, in the current order.
    QStringList shown(const char* field)
    {
        QStringList values;
        for (quint32 rec : dmod.Results.visibleRecords()) {
            dmod.Results.go(rec);
            values << dmod.Results.trimmed(QLatin1String(field));
        }
        // Walking the rows moves the Results cursor, so it is put back on the first row before
        // returning.
        dmod.Results.first();
        return values;
    }

    // Goes to the Results row of a dog (any row, deleted too), in natural order.
    bool goToDog(const QString& id)
    {
        // The scan cursor reads rows in natural order, deleted ones included. Results moves only
        // when the dog is found; otherwise the helper returns false and Results stays where it
        // was.
        xbase::ScanCursor c = dmod.Results.scan();
        for (bool more = c.first(); more && !c.eof(); more = c.next())
            if (c.trimmed(QStringLiteral("mem_dog_id")) == id)
                return dmod.Results.go(c.recNo());
        return false;
    }

    void type(const QString& id, FieldValues values)
    {
        ASSERT_TRUE(goToDog(id));
        dmod.Results.edit();
        // Each pair is set as text on the edited row, and post() must accept the whole row for the
        // helper to pass.
        for (const auto& [field, value] : values)
            dmod.Results.setText(field, value);
        ASSERT_TRUE(dmod.Results.post());
    }

    results::LoadQuestions questions;
    // Answers to the Levels Differ question, taken from the front one per question asked.
    QList<bool> retainAnswers;
    // Answers to the scratched-rows question, used in the same way.
    QList<bool> removeAnswers;
    QStringList levelQuestions;
    // Each batch of scratched rows the load asked about, appended in the order asked.
    QList<results::ScratchedRow> scratchedAsked;
};
