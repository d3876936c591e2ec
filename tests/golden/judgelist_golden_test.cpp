/*
 * Builds a Judges table in a temporary program folder and checks the printed judge address list
 * against a stored golden image. The fixture's SetUp lays out the folder, makes it the current
 * program folder and opens the Judges table through the data module. Each addJudge call then
 * appends and posts one record. The test writes 45 records and makes the NAME tag current. It
 * turns the table into lines with setup::judgeAddressLines and draws them with
 * setup::drawJudgeAddressList inside matchesGolden.
 */
#include "data/dmod.h"
#include "golden.h"
#include "platform/system/programfolders.h"
#include "setup/judgelist.h"
#include "support/tempfolder.h"

#include <QDir>

#include <memory>

namespace {

// The Judges table as AGX supplies it, in a program folder of its own.
class JudgeListGolden : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data subfolder is created before ProgramFolders and TDmod are built over the
        // temporary path. The folders are made current before the data module is created.
        QDir(dir.path()).mkpath("agxdata");
        folders = std::make_unique<ProgramFolders>(dir.path());
        ProgramFolders::setCurrent(*folders);
        dmod = std::make_unique<TDmod>(*folders);
        dmod->OpenJudges();
    }

    void addJudge(const QString& first, const QString& last, const QString& address,
                  const QString& city, const QString& state, const QString& zip,
                  const QString& phone, bool deleted = false)
    {
        xbase::Table& t = dmod->Judges;
        t.append();
        // The judge code is the last name in upper case, cut to eight letters, then a space and
        // the first initial: "MacAllister" and "Ed" give "MACALLIS E".
        t.setText("judgecode", last.toUpper().left(8) + " " + first.left(1));
        t.setText("jfirst", first);
        t.setText("jlast", last);
        t.setText("jaddress", address);
        t.setText("jcity", city);
        t.setText("jstate", state);
        t.setText("jzip", zip);
        t.setText("clubphone", phone);
        t.setText("clubemail", (first.left(1) + last.left(8)).toLower() + "@example.org");
        // The deleted flag is set before post, so it is stored with the new record.
        t.setDeleted(deleted);
        ASSERT_TRUE(t.post());
    }

    // Members are destroyed in reverse order, so the data module and the folders go before the
    // temporary folder is removed.
    TempFolder dir;
    std::unique_ptr<ProgramFolders> folders;
    std::unique_ptr<TDmod> dmod;
};

} // namespace

// Forty-four judges with names and addresses of every length: two pages, the title on
// each, the deleted judge left out, in last-name order.
TEST_F(JudgeListGolden, JudgesAddressList)
{
    const QStringList firsts{"Al",  "Bernadette", "Chris", "Dorothea", "Ed",       "Francesca",
                             "Gus", "Henrietta",  "Ivy",   "Jo",       "Kimberly", "Lou"};
    const QStringList lasts{"Li", "Abernathy", "Ng",        "Oduya", "MacAllister",
                            "Wu", "Pemberton", "Szymanski", "Fox",   "Kay"};
    const QStringList streets{"1 Elm St", "12345 County Rd 15", "77 Lake View Dr", "PO Box 9"};
    const QStringList cities{"Ada", "Rancho Cordova", "Springfield", "Truth or Consequences"};
    const QStringList states{"OK", "CA", "IL", "NM"};
    // Names cycle through 12 first and 10 last names, and the pair (i % 12, i % 10) never repeats
    // below 60, so every judge gets a distinct name. Judge 43 is Henrietta Oduya with zip 10000 +
    // 1999 × 43 = 95957 and phone 502-555-0143.
    for (int i = 0; i < 44; ++i)
        addJudge(
            firsts[i % firsts.size()], lasts[i % lasts.size()], streets[i % streets.size()],
            cities[i % cities.size()], states[i % states.size()],
            QStringLiteral("%1").arg(10000 + 1999 * i),
            QStringLiteral("%1-555-%2").arg(201 + 7 * i).arg(100 + i, 4, 10, QLatin1Char('0')));
    addJudge("Gone", "Away", "1 Elm St", "Ada", "OK", "74820", "580-555-0100", true);
    dmod->Judges.setCurrentTag("NAME");
    const QStringList lines = setup::judgeAddressLines(dmod->Judges);
    // The count is checked first, so a change in how many lines judgeAddressLines returns fails
    // before the image comparison.
    ASSERT_EQ(lines.size(), 45);
    EXPECT_TRUE(matchesGolden("judges-address-list",
                              [&](Canvas& c) { setup::drawJudgeAddressList(c, lines); }));
}
