/*
 * Tests the defaults dialog in two ways: first the free rule functions that build the secretary
 * preview and map stored armband values to radio items, then the form itself run against a
 * temporary program folder. The fixture builds the folder tree, makes it current and builds a
 * TDmod over it. Each form test then writes sclubs.dbf with clubs(), may seed the settings file
 * with write(), and calls open(). It drives the form's slots and widgets directly, then checks the
 * settings file with read() or by its raw lines, or checks files renamed on disk.
 */
#include "data/dmod.h"
#include "data/tables.h"
#include "platform/system/inifile.h"
#include "platform/system/programfolders.h"
#include "platform/system/textfile.h"
#include "setup/defaultsform.h"
#include "support/scripteddialogs.h"
#include "support/windowwalk.h"
#include "support/tempfolder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One record for sclubs.dbf; deleted is stored as the record's delete flag, so tests can check
// that deleted clubs are still read.
struct Club
{
    const char* code;
    const char* name;
    bool deleted = false;
};

class DefaultsFormTest : public ::testing::Test
{
protected:
    // setCurrent is called before TDmod is built, so the current folders already point at this
    // test's temporary tree when the data module is made.
    DefaultsFormTest()
    {
        for (const char* f : {"agxdata", "indexs", "userdata", "shows"})
            QDir().mkpath(QDir(dir.path()).filePath(f));
        folders = std::make_unique<ProgramFolders>(dir.path());
        ProgramFolders::setCurrent(*folders);
        dmod = std::make_unique<TDmod>(*folders);
    }

    // sclubs.dbf with these clubs, in this record order.
    void clubs(const QList<Club>& list)
    {
        const QString path = QDir(dir.path()).filePath("agxdata/sclubs.dbf");
        // The table gets the HostClubs field definitions and is then reopened to append records in
        // the order given, so record numbers follow list positions starting at 1.
        xbase::Table::create(path, data::tableDef(data::TableId::HostClubs).fields);
        xbase::Table t;
        t.open(path);
        for (const Club& c : list) {
            t.append();
            t.setText("club_code", QString::fromLatin1(c.code));
            t.setText("club_name", QString::fromLatin1(c.name));
            // The delete flag is set before post so it is written with the record.
            t.setDeleted(c.deleted);
            t.post();
        }
        t.close();
    }

    void standardClubs()
    {
        // Record numbers are 20BD=1, 11AL=2, 35BD=3, 40XX=4 (blank name), 50ZZ=5 (deleted), 60NM=6
        // (lower-case name); the two Bay Dogs records share a name but not a code.
        clubs({{"20BD", "Bay Dogs"}, {"11AL", "Alpha Agility"}, {"35BD", "Bay Dogs"}, {"40XX", "  "},
               {"50ZZ", "Zeta Runners", true}, {"60NM", "north mesa"}});
    }

    // FormActivate is called by hand because the form is not shown here, and the tests expect
    // settings and clubs to be loaded as soon as open() returns.
    std::unique_ptr<TDefaultsForm> open()
    {
        auto form = std::make_unique<TDefaultsForm>(*dmod);
        form->FormActivate();
        return form;
    }

    // A new IniFile over gendefs is made on each call, so every read sees what the form has
    // written up to that point.
    IniFile ini() const { return IniFile(folders->gendefs()); }
    void write(const char* section, const char* key, const QString& value) { ini().writeString(section, key, value); }
    // The "<missing>" fallback tells an absent key apart from a key that holds "Unknown".
    QString read(const char* section, const char* key) const { return ini().readString(section, key, "<missing>"); }
    QStringList names(const TDefaultsForm& form) const
    {
        QStringList list;
        for (int i = 0; i < form.clubNames()->count(); ++i)
            list << form.clubNames()->itemText(i);
        return list;
    }
    // setText does not emit textEdited, so it is emitted by hand and handlers tied to user edits
    // run as they would for typing.
    void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->textEdited(text);
    }

    // dir is declared first, so it is built before folders and dmod and destroyed after them,
    // while they may still refer to its path.
    TempFolder dir;
    std::unique_ptr<ProgramFolders> folders;
    std::unique_ptr<TDmod> dmod;
};

} // namespace

// Each field is trimmed; a field equal to "Unknown" is replaced by its caption, and an empty field
// stays empty. In mixed, " Unknown " becomes "City" and "" leaves the email column blank.
TEST(DefaultsRules, SecretaryLinePreview)
{
    const defaults::SecretaryFields unknown{"Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown", "Unknown"};
    EXPECT_EQ(defaults::secretaryPreview(unknown),
              "Secretary Name     Address   City, State  Zip     Phone     Email");
    const defaults::SecretaryFields known{" Pat Lee ", "1 Elm St", "Dover", "DE", "19901", "555-0101", "pat@example.org"};
    EXPECT_EQ(defaults::secretaryPreview(known),
              "Pat Lee     1 Elm St   Dover, DE  19901     555-0101     pat@example.org");
    defaults::SecretaryFields mixed = known;
    mixed.city = " Unknown ";
    mixed.email = "";
    EXPECT_EQ(defaults::secretaryPreview(mixed),
              "Pat Lee     1 Elm St   City, DE  19901     555-0101     ");
}

TEST(DefaultsRules, ArmbandItems)
{
    // Matching ignores case and surrounding spaces and accepts "A" and "m" as short forms.
    // InputAutomatic, blank and unrecognised values give -1, so no creation button is checked.
    const std::pair<const char*, int> creation[] = {
        {"AfterAutomatic", 0}, {" afterautomatic ", 0}, {"A", 0}, {"Manual", 1}, {"m", 1},
        {"InputAutomatic", -1}, {"", -1}, {"Unknown", -1},
    };
    for (const auto& [stored, item] : creation)
        EXPECT_EQ(defaults::armbandCreationItem(stored), item) << stored;
    // Only 2 and 3 digits have buttons (items 0 and 1); any other count, such as 4 or 0, gives -1.
    EXPECT_EQ(defaults::armbandDigitsItem(2), 0);
    EXPECT_EQ(defaults::armbandDigitsItem(3), 1);
    EXPECT_EQ(defaults::armbandDigitsItem(4), -1);
    EXPECT_EQ(defaults::armbandDigitsItem(0), -1);
}

// With no settings file, every field shows its default, and pressing Okay with nothing changed
// accepts the dialog without creating the file.
TEST_F(DefaultsFormTest, FreshSettingsShowTheDefaultsAndOkayWritesNothing)
{
    standardClubs();
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "AGX Trial Secretary Default Settings");
    QStringList tabs;
    for (int i = 0; i < form->pageControl()->count(); ++i)
        tabs << form->pageControl()->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Club Info", "Secretary Info", "Preferences", "Exhibitor Slips"}));

    EXPECT_EQ(form->clubNames()->currentIndex(), -1);
    EXPECT_EQ(form->clubIdLabel()->text(), "Club ID");
    EXPECT_EQ(form->abbreviationEdit()->text(), "Unknown");
    // Seven secretary edits, indexed in the same order as SecretaryFields.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(form->secretaryEdit(i)->text(), "Unknown") << i;
    EXPECT_EQ(form->commentLine()->text(), defaults::kDefaultCommentLine);
    EXPECT_EQ(form->commentLine()->maxLength(), 105);
    EXPECT_EQ(form->secretaryLine()->text(), "Secretary Name     Address   City, State  Zip     Phone     Email");
    EXPECT_FALSE(form->enterAsTabBox()->isChecked());
    EXPECT_FALSE(form->pgdnAsSaveBox()->isChecked());
    EXPECT_FALSE(form->showBalanceBox()->isChecked());   // slips keep their layout until asked
    EXPECT_EQ(form->showBalanceBox()->text(), "&Show the balance on confirmations");
    EXPECT_EQ(form->creationGroup()->checkedId(), 0);
    EXPECT_EQ(form->creationGroup()->checkedButton()->text(), "Automatic - Height Order after all Entries are inputted");
    EXPECT_EQ(form->digitsGroup()->checkedId(), 0);
    EXPECT_EQ(form->digitsGroup()->checkedButton()->text(), "Height +  2 digits  (1204)");
    // Apply stays disabled until something is changed.
    EXPECT_FALSE(form->applyButton()->isEnabled());

    form->OkayButtonClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(folders->gendefs()));
}

TEST_F(DefaultsFormTest, ApplyWritesEveryKeyInItsOrder)
{
    standardClubs();
    auto form = open();
    // Index 0 is Alpha Agility because the list is sorted; its item carries record 2, whose code
    // 11AL fills the label and enables Apply.
    form->clubNames()->setCurrentIndex(0);
    form->ClubNameChoose(0);   // Alpha Agility
    EXPECT_EQ(form->clubIdLabel()->text(), "11AL");
    EXPECT_TRUE(form->applyButton()->isEnabled());
    typeInto(form->abbreviationEdit(), "AA");
    EXPECT_EQ(form->resultsEmailEdit()->text(), "Unknown");
    // The surrounding spaces are typed on purpose: the value read back when the form is opened
    // again has none.
    typeInto(form->resultsEmailEdit(), " results@agx.example ");
    EXPECT_EQ(form->postalAddressEdit()->text(), "Unknown");
    typeInto(form->postalAddressEdit(), "AGX;PO Box 1;Dover, DE 19901");
    typeInto(form->formsEmailEdit(), "forms@agx.example");
    const char* values[] = {"Pat Lee", "1 Elm St", "Dover", "DE", "19901", "555-0101", "pat@example.org"};
    for (int i = 0; i < 7; ++i)
        typeInto(form->secretaryEdit(i), values[i]);
    typeInto(form->commentLine(), "Call me; any time");
    form->enterAsTabBox()->click();
    form->creationGroup()->button(1)->click();
    form->digitsGroup()->button(1)->click();
    EXPECT_EQ(form->autoBackupsBox()->value(), 10);
    // selectAll followed by the key "4" replaces 10 with 4 through the keyboard, the way a user
    // would change it.
    form->autoBackupsBox()->selectAll();
    QTest::keyClicks(form->autoBackupsBox(), "4");
    form->showBalanceBox()->click();
    // The preview still shows captions here; it is refreshed from the fields only by Apply, as the
    // check after Apply shows.
    EXPECT_EQ(form->secretaryLine()->text(), "Secretary Name     Address   City, State  Zip     Phone     Email");

    form->ApplyButtonClick();
    EXPECT_FALSE(form->applyButton()->isEnabled());
    EXPECT_EQ(form->secretaryLine()->text(), "Pat Lee     1 Elm St   Dover, DE  19901     555-0101     pat@example.org");
    QStringList lines = readTextLines(folders->gendefs());
    // Blank lines between sections are dropped, so only section and key order is compared.
    lines.removeAll(QString());
    // Every key is written in a fixed order, section by section, including unchanged ones such as
    // PgdnAsSave=0; the creation button 1 is stored as Manual and the digits button 1 as 3.
    EXPECT_EQ(lines, QStringList({"[ClubInfo]", "ClubName=Alpha Agility", "ClubAbbreviation=AA", "ClubID=11AL",
                                  "[AGXInfo]", "ResultsEmail=results@agx.example",
                                  "PostalAddress=AGX;PO Box 1;Dover, DE 19901", "FormsEmail=forms@agx.example",
                                  "[SecretaryInfo]", "Name=Pat Lee", "Address=1 Elm St", "City=Dover", "State=DE",
                                  "Zip=19901", "Phone=555-0101", "Email=pat@example.org", "[Preferences]",
                                  "Line1=Call me; any time", "EnterAsTab=1", "PgdnAsSave=0", "Armbands=Manual",
                                  "Digits=3", "AutoBackups=4", "ShowBalance=1"}));

    // Opened again, it shows what was written.
    auto again = open();
    EXPECT_EQ(again->clubNames()->currentText(), "Alpha Agility");
    EXPECT_EQ(again->clubIdLabel()->text(), "11AL");
    EXPECT_EQ(again->creationGroup()->checkedId(), 1);
    EXPECT_EQ(again->digitsGroup()->checkedId(), 1);
    EXPECT_EQ(again->autoBackupsBox()->value(), 4);
    EXPECT_TRUE(again->enterAsTabBox()->isChecked());
    EXPECT_TRUE(again->showBalanceBox()->isChecked());
    EXPECT_EQ(again->commentLine()->text(), "Call me; any time");
    EXPECT_EQ(again->resultsEmailEdit()->text(), "results@agx.example");
    EXPECT_EQ(again->postalAddressEdit()->text(), "AGX;PO Box 1;Dover, DE 19901");
    EXPECT_EQ(again->formsEmailEdit()->text(), "forms@agx.example");
}

// A stored InputAutomatic and Digits=4 check no button in either group. Reset enables Apply, and
// Okay writes the armband value back trimmed and upper-cased, keeps 4 and restores the default
// comment line.
TEST_F(DefaultsFormTest, InputAutomaticIsWrittenBackAsStoredInCapitals)
{
    standardClubs();
    write("Preferences", "Armbands", " InputAutomatic ");
    write("Preferences", "Digits", "4");
    auto form = open();
    EXPECT_EQ(form->creationGroup()->checkedId(), -1);
    EXPECT_EQ(form->digitsGroup()->checkedId(), -1);
    form->ResetDefaultClick();
    EXPECT_TRUE(form->applyButton()->isEnabled());
    form->OkayButtonClick();
    EXPECT_EQ(read("Preferences", "Armbands"), "INPUTAUTOMATIC");
    EXPECT_EQ(read("Preferences", "Digits"), "4");
    EXPECT_EQ(read("Preferences", "Line1"), defaults::kDefaultCommentLine);
}

// A stored ID that matches no listed club shows in the label with no item selected, and Apply
// writes both the ID and the stored name back unchanged.
TEST_F(DefaultsFormTest, StoredClubIdMissingFromTheClubListIsKept)
{
    standardClubs();
    write("ClubInfo", "ClubID", "99QQ");
    write("ClubInfo", "ClubName", "Old Club");
    auto form = open();
    EXPECT_EQ(form->clubIdLabel()->text(), "99QQ");
    EXPECT_EQ(form->clubNames()->currentIndex(), -1);
    typeInto(form->secretaryEdit(0), "Pat");
    form->ApplyButtonClick();
    EXPECT_EQ(read("ClubInfo", "ClubID"), "99QQ");
    EXPECT_EQ(read("ClubInfo", "ClubName"), "Old Club");
}

// With no club chosen, "Unknown" is written for both keys, never the label's "Club ID" caption.
TEST_F(DefaultsFormTest, NoClubKnownWritesUnknownNotTheLabelsCaption)
{
    standardClubs();
    auto form = open();
    typeInto(form->secretaryEdit(0), "Pat");
    form->ApplyButtonClick();
    EXPECT_EQ(read("ClubInfo", "ClubID"), "Unknown");
    EXPECT_EQ(read("ClubInfo", "ClubName"), "Unknown");
}

// The list holds five names: 40XX is left out for its blank name, while deleted 50ZZ and
// lower-case "north mesa" are kept and sorted without regard to case.
TEST_F(DefaultsFormTest, ClubListIsSortedKeepsEqualNamesAndEachCarriesItsRecord)
{
    standardClubs();
    write("ClubInfo", "ClubID", "35BD");
    auto form = open();
    // Blank names are left out; deleted records are read too; letter case is ignored.
    EXPECT_EQ(names(*form), QStringList({"Alpha Agility", "Bay Dogs", "Bay Dogs", "north mesa", "Zeta Runners"}));
    // The stored code selects the item of its own record.
    ASSERT_EQ(form->clubNames()->currentText(), "Bay Dogs");
    // Each item's data is its record number, so the stored code 35BD selects record 3 and not the
    // other Bay Dogs entry.
    EXPECT_EQ(form->clubNames()->currentData().toUInt(), 3u);

    // Items 1 and 2 are both Bay Dogs; the record number in the item data, not the text, decides
    // the code (record 1 gives 20BD, record 3 gives 35BD), whichever order they have.
    for (int index : {1, 2}) {
        form->clubNames()->setCurrentIndex(index);
        form->ClubNameChoose(index);
        const quint32 recNo = form->clubNames()->itemData(index).toUInt();
        EXPECT_EQ(form->clubIdLabel()->text(), recNo == 1 ? "20BD" : "35BD");
    }
    form->ApplyButtonClick();
    EXPECT_EQ(read("ClubInfo", "ClubName"), "Bay Dogs");

    // The code list is sorted by code and skips the blank-name club 40XX as the name list does. It
    // keeps deleted 50ZZ, and each entry keeps its record number.
    const defaults::ClubLists lists = defaults::readClubs(dmod->HostClubs);
    QStringList codes;
    for (const defaults::ClubItem& c : lists.codes)
        codes << c.text + "@" + QString::number(c.recNo);
    EXPECT_EQ(codes, QStringList({"11AL@2", "20BD@1", "35BD@3", "50ZZ@5", "60NM@6"}));
}

// Without sclubs.dbf, a message naming the file is expected; the list stays empty, the stored ID
// still shows, and the remaining settings still load.
TEST_F(DefaultsFormTest, MissingClubFileLeavesTheListEmptyAndTheIdAsStored)
{
    write("ClubInfo", "ClubID", "20BD");
    ScriptedDialogs dialogs;
    dialogs.expectMessageContaining("sclubs.dbf");
    auto form = open();
    EXPECT_EQ(form->clubNames()->count(), 0);
    EXPECT_EQ(form->clubIdLabel()->text(), "20BD");
    EXPECT_EQ(form->secretaryEdit(0)->text(), "Unknown");   // the rest is still loaded
}

// Focus entering the comment line enables Apply even before anything is typed; Help shows a
// message, and Cancel after an edit writes no file.
TEST_F(DefaultsFormTest, CommentBoxEnablesApplyOnEnteringHelpAndCancel)
{
    standardClubs();
    auto form = open();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(form->commentLine(), &focusIn);
    EXPECT_TRUE(form->applyButton()->isEnabled());

    ScriptedDialogs dialogs;
    dialogs.expectMessage("Still working on");
    form->HelpButtonClick();

    typeInto(form->abbreviationEdit(), "XYZ");
    form->CancelButtonClick();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(folders->gendefs()));
}

// Skipped unless the environment variable names a folder; it saves one picture per tab, numbered
// by tab index.
TEST_F(DefaultsFormTest, Screenshot)
{
    // Set VELMORA_SHOTS to a folder to keep a picture of the window.
    const QString shots = qEnvironmentVariable("VELMORA_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP();
    standardClubs();
    write("ClubInfo", "ClubID", "35BD");
    TDefaultsForm form(*dmod);
    form.show();
    for (int tab = 0; tab < form.pageControl()->count(); ++tab) {
        form.pageControl()->setCurrentIndex(tab);
        EXPECT_TRUE(form.grab().save(QDir(shots).filePath(QStringLiteral("defaults%1.png").arg(tab))));
    }
    form.close();
}

// Creating the tables fills catdata with trial files named under the old ID "Unknown", plus a file
// under 11AL in cat00003 that blocks the rename there.
TEST_F(DefaultsFormTest, ChoosingAnotherClubOffersToRenameTheTrialsFiles)
{
    standardClubs();
    // Trial 1 has results and course times, trial 2 course times only, both under the
    // default ID; trial 3 has course times under both IDs and cannot be renamed.
    const auto table = [this](const QString& file, data::TableId id) {
        // The parent folder is made first so the table file can be created inside it.
        QDir().mkpath(QFileInfo(dir.file(file)).path());
        xbase::Table::create(dir.file(file), data::tableDef(id).fields);
    };
    table("catdata/cat00001/06052027ResultsUnknown.dbf", data::TableId::Results);
    table("catdata/cat00001/06052027SCTInfoUnknown.dbf", data::TableId::SCTInfo);
    table("catdata/cat00002/07102027SCTInfoUnknown.dbf", data::TableId::SCTInfo);
    table("catdata/cat00003/08012027SCTInfoUnknown.dbf", data::TableId::SCTInfo);
    table("catdata/cat00003/08012027SCTInfo11AL.dbf", data::TableId::SCTInfo);

    auto form = open();
    form->show();
    form->clubNames()->setCurrentIndex(0);
    form->ClubNameChoose(0);   // Alpha Agility, 11AL
    ScriptedDialogs dialogs;
    // The rename offer is answered Yes, and the clash in show 3 is then reported rather than
    // overwriting the file that is already there.
    dialogs.expectMessageContaining("The Club ID has changed from Unknown to 11AL", "Yes");
    dialogs.expectMessageContaining("Show 3: 08012027SCTInfo11AL.dbf exists already");
    // The Okay button is found by object name and clicked with the mouse, so the path runs through
    // the real button signal, not a direct slot call.
    QTest::mouseClick(form->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
    // allUsed confirms that both scripted messages actually appeared.
    EXPECT_TRUE(dialogs.allUsed());
    EXPECT_EQ(read("ClubInfo", "ClubID"), "11AL");
    // Files without a clash are renamed to 11AL; show 3 keeps its Unknown file, and the data
    // module's ClubID reports the new ID.
    for (const char* file : {"cat00001/06052027Results11AL.dbf", "cat00001/06052027SCTInfo11AL.dbf",
                             "cat00002/07102027SCTInfo11AL.dbf", "cat00003/08012027SCTInfoUnknown.dbf"})
        EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("catdata/") + file))) << file;
    EXPECT_FALSE(QFileInfo::exists(dir.file("catdata/cat00001/06052027ResultsUnknown.dbf")));
    EXPECT_EQ(dmod->ClubID(), "11AL");
}

TEST_F(DefaultsFormTest, EnterAndEscPressNothingAndEveryButtonIsReachable)
{
    standardClubs();
    ScriptedDialogs dialogs;
    auto form = open();
    form->show();
    expectWindowKeysSound(form.get());
    // Every page's letters, not only the first one's.
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
        // Each page is made current before checking, so accelerator clashes are looked for among
        // the widgets of every page.
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            EXPECT_EQ(acceleratorClashes(form.get()), QStringList()) << tabs->tabText(i).toStdString();
        }
    }
}
