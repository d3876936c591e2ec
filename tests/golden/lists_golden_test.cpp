/*
 * Checks the master lists and the exhibitor index against golden images, all built from generated
 * entries instead of a table. entries produces the dogs in armband order. twoPagesOfOwners doubles
 * them under altered last names and sorts them by owner, and exhibitorGroups folds that sorted
 * list into one group per owner. Each test passes its list and the shared title or club text to
 * one print drawing function inside matchesGolden.
 */
#include "golden.h"
#include "print/exhibindex.h"
#include "print/masterlists.h"

#include <algorithm>

namespace {

using print::MasterEntry;

const print::MasterListTitle kTitle{QStringLiteral("Friday June 4, 2004"), QStringLiteral("Velmora Agility Club")};

// 64 dogs of 30 owners over three days: some owners with one dog, some with several (one
// with twelve), handlers, height categories, a dog entered in no run and one in every run.
QList<MasterEntry> entries()
{
    static const char* const firsts[] = {"Jane", "Bartholomew", "Li", "Anne-Marie", "Sam"};
    static const char* const lasts[] = {"Archer", "Baker", "Brown", "Cole", "Doe", "Dunn", "Fitzgerald-Hughes",
                                        "Gray", "Hall", "Ng", "Oduya", "Price", "Quinn", "Reed", "Stone"};
    static const char* const breeds[] = {"Border Collie", "Shetland Sheepdog", "Papillon", "All American"};
    static const char* const cats[] = {"", "V", "S", "", "T"};
    QList<MasterEntry> list;
    int armband = 1401;
    for (int owner = 0; owner < 30; ++owner) {
        // Owner 4 has 12 dogs, other multiples of 5 have 3, remaining multiples of 3 have 2 and
        // the rest have 1. So owner 10 gets 3 dogs, owner 9 gets 2 and owner 7 gets 1.
        const int dogs = owner == 4 ? 12 : owner % 5 == 0 ? 3 : owner % 3 == 0 ? 2 : 1;
        for (int d = 0; d < dogs; ++d) {
            MasterEntry e;
            e.first = QString::fromLatin1(firsts[owner % 5]);
            // Owners 15 and up get "son" added to their last name. Owner 0 and owner 15 share a
            // first name and base last name, so the suffix is what keeps every owner's name
            // distinct.
            e.last = QString::fromLatin1(lasts[owner % 15]) + (owner >= 15 ? QStringLiteral("son") : QString());
            e.handler = owner % 7 == 3 ? QStringLiteral("Chris Handler") : QString();
            // The id is 10000 + 37 × owner followed by the dog number padded to two digits: owner
            // 4's twelfth dog gets "10148-12".
            e.memDogId = QStringLiteral("%1-%2").arg(10000 + owner * 37).arg(d + 1, 2, 10, QLatin1Char('0'));
            e.callName = QStringLiteral("Dog%1").arg(armband);
            e.breed = QString::fromLatin1(breeds[(owner + d) % 4]);
            // The armband is padded to six characters before the category letter: owner 0's second
            // dog is "1402  V".
            e.armband = QString::number(armband).leftJustified(6, QLatin1Char(' ')) + QString::fromLatin1(cats[(owner + d) % 5]);
            ++armband;
            if (owner == 2 && d == 0) {
                e.days = {{}, {}, {}};   // entered, but in no run yet
            } else if (owner == 6) {
                e.days = {{"StdR1-L3  ", "StdR2-L3  ", "Clr-L3  ", "Wld-L3  ", "Jac-L3  ", "Sno-L3  ", "Ful-L3  ",
                           "JumR1-L3  ", "JumR2-L3  "},
                          {"Std-L3  "},
                          {}};
            } else {
                e.days = {{"StdR1-L2  ", "Jum-L2  "}, {}, {"Std-L2  ", "Sno-L2  "}};
                // Odd-numbered dogs of an owner also get one run on the second day.
                if (d % 2 == 1)
                    e.days[1] = {"Jac-L1  "};
            }
            list << e;
        }
    }
    return list;
}

// The entries twice over, the second time under other names, in owner order: two pages.
QList<MasterEntry> twoPagesOfOwners()
{
    QList<MasterEntry> list = entries();
    // The loop variable is a copy, so the suffix changes only the appended duplicate.
    for (MasterEntry e : entries()) {
        e.last += QStringLiteral("-West");
        list << e;
    }
    // stable_sort keeps each owner's dogs in armband order, and the names are upper-cased first so
    // the order ignores case.
    std::stable_sort(list.begin(), list.end(), [](const MasterEntry& a, const MasterEntry& b) {
        return a.ownerSortName().toUpper() < b.ownerSortName().toUpper();
    });
    return list;
}

QList<print::ExhibitorGroup> exhibitorGroups()
{
    QList<print::ExhibitorGroup> groups;
    QString owner;
    for (const MasterEntry& e : twoPagesOfOwners()) {
        const QString name = e.ownerSortName();
        // A new group starts whenever the owner name changes. This relies on the sort having put
        // each owner's dogs next to each other.
        if (groups.isEmpty() || name != owner) {
            print::ExhibitorGroup g;
            g.owner = name;
            // The member number is taken from the group's first dog.
            g.memberNumber = print::memberNumber(e.memDogId);
            // The street number grows by 7 per group (3, 10, 17, …). Every fourth group, starting
            // with the second, gets the long city name.
            g.address = print::exhibitorAddressText(QStringLiteral("%1 Long Meadow Road").arg(groups.size() * 7 + 3),
                                                    groups.size() % 4 == 1 ? "Springfield-on-the-Hill" : "Dayton",
                                                    "OH", "45402");
            groups << g;
            owner = name;
        }
        // left(6).trimmed() drops the padding and the category letter: "1402  V" becomes "1402".
        groups.last().armbands << e.armband.left(6).trimmed();
    }
    return groups;
}

} // namespace

TEST(ListsGolden, MasterListDogsByArmband)
{
    const QList<MasterEntry> list = entries();
    EXPECT_TRUE(matchesGolden("master-list-by-armband", [&](Canvas& c) { print::drawDogsByArmband(c, list, kTitle); }));
}

TEST(ListsGolden, MasterListOwners)
{
    const QList<MasterEntry> list = twoPagesOfOwners();
    EXPECT_TRUE(matchesGolden("master-list-owners", [&](Canvas& c) { print::drawOwnersList(c, list, kTitle); }));
}

TEST(ListsGolden, MasterListDogsByOwner)
{
    const QList<MasterEntry> list = entries();
    EXPECT_TRUE(matchesGolden("master-list-by-owner", [&](Canvas& c) { print::drawDogsByOwner(c, list, 3, kTitle); }));
}

TEST(ListsGolden, ExhibitorIndex)
{
    const QList<print::ExhibitorGroup> groups = exhibitorGroups();
    print::ExhibitorIndexOptions options;
    // Turns on the armbands option, which prints the armbands that exhibitorGroups collected for
    // each owner.
    options.armbands = true;
    EXPECT_TRUE(matchesGolden("exhibitor-index", [&](Canvas& c) {
        print::drawExhibitorIndex(c, groups, "Velmora Agility Club", "June 4, 2004  to  June 6, 2004", options);
    }));
}
