/*
 * Defines every table the program opens: its id, name, folder, file name, field layout, index tags
 * with their key expressions and default tag, and for some a scrambling mode and a further flag.
 * makeDefs assembles the whole list; allTableDefs builds it once on first call and keeps it,
 * tableDef finds one entry by id, and recordLength and fieldIndex answer questions about a field
 * list. Several layouts are shared: the entries fields serve Show, ShowOld, TzDbf1, TempDb and
 * WaitList, resultsFields serves Results and Vresults, and Catalog and Results use the same key
 * constants. The order of fields in each list is the order of fields in the record.
 */
#include "data/tables.h"

#include "data/trialclasses.h"

#include <algorithm>

namespace data {
namespace {

using Fields = xbase::FieldList;
using Tags = xbase::TagList;

// The call sites name T explicitly because template deduction cannot work from a braced list; with
// T given, the braced list converts to QList<T>.
template <typename T>
void append(QList<T>& to, const QList<T>& more)
{
    to.append(more);
}

// Each entry is name, dBase type letter, width and, where a fourth number is given, the count of
// decimals: height is numeric, five wide with two decimals.
Fields dogMasterFields()
{
    return {{"member_id", 'C', 5},  {"dog_id", 'C', 2},     {"call_name", 'C', 15},
            {"breed", 'C', 40},     {"birthdate", 'D', 8},  {"height", 'N', 5, 2},
            {"perm_card", 'C', 9},  {"legal_age", 'D', 8},  {"check_ht", 'C', 3},
            {"chk_ht_dat", 'D', 8}, {"owner", 'C', 45}};
}

// prt_label is a one-wide logical; apart from the fields, Members shares its tags with MyMembers
// through memberTags.
Fields membersFields()
{
    return {{"member_id", 'C', 5}, {"prim_first", 'C', 25}, {"prim_last", 'C', 25},
            {"address", 'C', 40},  {"city", 'C', 30},       {"state", 'C', 20},
            {"zip", 'C', 10},      {"country", 'C', 6},     {"phone", 'C', 14},
            {"email", 'C', 50},    {"prt_label", 'L', 1}};
}

// Same fields as Members up to email, but last name, address and city are narrower, and notes and
// modified are added in place of prt_label.
Fields myMembersFields()
{
    // Dates are stored eight wide whatever width a table declares.
    return {{"member_id", 'C', 5}, {"prim_first", 'C', 25}, {"prim_last", 'C', 17},
            {"address", 'C', 30},  {"city", 'C', 20},       {"state", 'C', 20},
            {"zip", 'C', 10},      {"country", 'C', 6},     {"phone", 'C', 14},
            {"email", 'C', 50},    {"notes", 'C', 80},      {"modified", 'D', 8}};
}

// In a dBase expression, "-" joins two texts and moves the trailing blanks of the left one to the
// end. So last name "Smith" padded to 25 and first name "John" key as "SMITHJOHN" followed by the
// blanks, which sorts by full name without gaps. CITY, STATE and ZIP use "+" instead and keep the
// padding between the parts.
Tags memberTags()
{
    return {{"NAME", "upper(prim_last - prim_first)"},
            {"MEMID", "member_id"},
            {"FIRST", "upper(prim_first - prim_last)"},
            {"CITY", "upper(city)+upper(prim_last+prim_first)"},
            {"STATE", "upper(State+city)+upper(prim_last+prim_first)"},
            {"ZIP", "upper(zip)+upper(prim_last+prim_first)"}};
}

// judge_id is five wide, the field the JUDGEID tag in makeDefs orders by.
Fields judgesFields()
{
    return {{"judgecode", 'C', 20}, {"jfirst", 'C', 25},    {"jlast", 'C', 25},
            {"jaddress", 'C', 40},  {"jcity", 'C', 30},     {"jstate", 'C', 20},
            {"jzip", 'C', 10},      {"jcountry", 'C', 6},   {"clubphone", 'C', 14},
            {"clubwork", 'C', 14},  {"clubemail", 'C', 60}, {"clubfax", 'C', 14},
            {"status", 'C', 12},    {"judge_id", 'C', 5}};
}

Fields hostClubsFields()
{
    return {{"club_code", 'C', 13}, {"club_name", 'C', 60}, {"club_num", 'C', 4},
            {"contact", 'C', 50},   {"caddress", 'C', 30},  {"ccity", 'C', 20},
            {"cstate", 'C', 20},    {"czip", 'C', 10},      {"ccountry", 'C', 6},
            {"cphone", 'C', 12},    {"cemail", 'C', 50},    {"cwebsite", 'C', 60},
            {"cnotes", 'C', 60}};
}

// breed_chg and member_chg are logicals beside the fields they flag; the IDKEY tag in makeDefs
// joins member_id and dog_id the way DogMaster's does.
Fields updatesFields()
{
    return {{"member_id", 'C', 5},  {"dog_id", 'C', 2},  {"call_name", 'C', 15},
            {"breed_chg", 'L', 1},  {"breed", 'C', 40},  {"member_chg", 'L', 1},
            {"address", 'C', 30},   {"city", 'C', 20},   {"state", 'C', 12},
            {"zip", 'C', 10},       {"country", 'C', 20}, {"phone", 'C', 14},
            {"email", 'C', 60}};
}

Fields showDatesFields()
{
    // show_num is five wide, matching the str(show_num,5) SHOWNUM key and ShowDatesKey's padded
    // text.
    Fields f{{"show_num", 'N', 5}, {"num_days", 'N', 1}, {"show_date", 'D', 8}};
    // Run counts here list Jackpot before Snooker, unlike the entries file.
    for (int day = 1; day <= kTrialDays; ++day) {
        // The per-day prefix: day 1 gives "d1_", and so fields "d1_lev1" to "d1_lev5", "d1_levc",
        // then one one-digit count per class, named "d1_" plus the class code.
        const QString d = QStringLiteral("d%1_").arg(day);
        for (int lev = 1; lev <= 5; ++lev)
            f.push_back({d + QStringLiteral("lev%1").arg(lev), 'L', 1});
        f.push_back({d + "levc", 'L', 1});
        for (const TrialClass& c : showDatesClassOrder())
            f.push_back({d + c.code, 'N', 1});
    }
    // The d<n>_levs logicals come after every day's group, not inside it, so each day's group
    // stays contiguous.
    for (int day = 1; day <= kTrialDays; ++day)
        f.push_back({QStringLiteral("d%1_levs").arg(day), 'L', 1});
    return f;
}

Fields mailFields()
{
    return {{"first", 'C', 25},   {"last", 'C', 20},    {"owner2", 'C', 50},
            {"lastshow", 'C', 30}, {"address", 'C', 30}, {"city", 'C', 20},
            {"state", 'C', 20},   {"zip", 'C', 10},     {"country", 'C', 20},
            {"phone", 'C', 14},   {"email", 'C', 60}};
}

// The entries layout; the previous format lacks only the trailing gate key.
Fields entriesFields(bool withGateKey)
{
    // Short texts keep their fixed widths: reg_ht, vet_ht and spec_ht are two wide, matching
    // heightFieldText's " 8" and "12", and ht_cat is one letter.
    Fields f{{"mem_dog_id", 'C', 8}, {"call_name", 'C', 15}, {"breed", 'C', 40},
             {"first", 'C', 25},     {"last", 'C', 25},      {"address", 'C', 40},
             {"city", 'C', 30},      {"state", 'C', 20},     {"zip", 'C', 10},
             {"country", 'C', 20},   {"phone", 'C', 14},     {"email", 'C', 50},
             {"armband", 'C', 6},    {"handler", 'C', 25},   {"bdate", 'D', 8},
             {"pcard", 'C', 3},      {"ht_cat", 'C', 1},     {"handicap", 'L', 1},
             {"feo", 'L', 1},        {"reg_ht", 'C', 2},     {"vet_ht", 'C', 2},
             {"spec_ht", 'C', 2},    {"srt_ht", 'C', 1},     {"show_num", 'N', 5}};
    for (int day = 1; day <= kTrialDays; ++day) {
        // For every day and every class in entryClassOrder, three one-wide logical run boxes and
        // then a one-character level field, named by entryRunField and entryLevelField.
        for (const TrialClass& c : entryClassOrder()) {
            for (int box = 1; box <= 3; ++box)
                f.push_back({entryRunField(day, c, box), 'L', 1});
            f.push_back({entryLevelField(day, c), 'C', 1});
        }
    }
    // These four come after every day's class fields in both layouts.
    append<xbase::FieldDef>(f, {{"volunteer", 'L', 1}, {"emailsent", 'L', 1}, {"notes", 'C', 50}, {"printit", 'L', 1}});
    // The gate key is the last field, so the layout without it is the same field for field, and
    // its record is four bytes shorter.
    if (withGateKey)
        f.push_back({"gatekey", 'C', 4});
    return f;
}

Tags entriesTags()
{
    // The true third value marks a descending tag, as for the ranking tags below: SORTHTA and
    // SORTHTD order by the same key both ways. namearm, CALLNAM and GATEKEY end in armband so that
    // entries with equal names or gate keys still keep a fixed order.
    return {{"NAME", "upper(last - first)"},
            {"IDKEY", "mem_dog_id"},
            {"ARMBAND", "armband"},
            {"SORTHTA", "reg_ht+srt_ht"},
            {"SORTHTD", "reg_ht+srt_ht", true},
            {"namearm", "upper(last+first)+armband"},
            {"CALLNAM", "upper(call_name)+armband"},
            {"GATEKEY", "upper(gatekey)+armband"}};
}

Fields levGroupFields()
{
    // available and group_a to group_d are seven wide, the same width as the levels fields of the
    // other trial tables.
    return {{"show_num", 'N', 5},  {"day_num", 'C', 1},   {"classname", 'C', 15},
            {"round", 'C', 1},     {"available", 'C', 7}, {"group_a", 'C', 7},
            {"group_b", 'C', 7},   {"group_c", 'C', 7},   {"group_d", 'C', 7}};
}

Tags levKeyTags()
{
    // The same three fields in two orders, round before classname and after it; LevGroup and
    // Counts both take these tags.
    return {{"LEVKEY", "day_num+round+classname"}, {"ClASSNAME", "day_num+classname+round"}};
}

Fields runOrderFields()
{
    // Shared by RunOrder and the work table vRunOrd.
    return {{"show_num", 'N', 5}, {"day_num", 'C', 1}, {"classname", 'C', 15}, {"round", 'C', 1},
            {"levels", 'C', 7},   {"ring", 'C', 1},    {"srt_key", 'C', 2}};
}

Fields jumpHtsFields()
{
    return {{"show_num", 'N', 5}, {"day_num", 'C', 1}, {"ring", 'C', 1},
            {"jump_ht", 'C', 2},  {"ht_key", 'C', 1}};
}

Fields shwJudgesFields()
{
    return {{"show_num", 'N', 5},   {"day_num", 'C', 1}, {"judge", 'C', 20},
            {"classname", 'C', 15}, {"round", 'C', 1},   {"levels", 'C', 7}};
}

Fields sctInfoFields()
{
    // Shared by SCTInfo and Vsct: three pairs of time fields, the later two with suffixes _2 and
    // _3, then an e_time pair, each six wide.
    return {{"show_num", 'N', 5}, {"day_num", 'C', 1},  {"ring", 'C', 1},     {"classname", 'C', 15},
            {"round", 'C', 1},    {"levels", 'C', 7},   {"srt_key", 'C', 2},  {"yards", 'C', 3},
            {"time8", 'C', 6},    {"time16", 'C', 6},   {"time8_2", 'C', 6},  {"time16_2", 'C', 6},
            {"time8_3", 'C', 6},  {"time16_3", 'C', 6}, {"e_time8", 'C', 6},  {"e_time16", 'C', 6}};
}

Tags lookupTags()
{
    // One key over the four fields that name a class run, so a look-up is a single seek.
    return {{"LOOKUP", "day_num+classname+round+levels"}};
}

Fields catalogFields()
{
    // Narrower than the entries fields in places: breed is 32 wide against 40 and classname 10
    // against Results' 15, with pts_faults two digits against three.
    return {{"mem_dog_id", 'C', 8}, {"call_name", 'C', 15}, {"breed", 'C', 32},
            {"first", 'C', 25},     {"last", 'C', 25},      {"armband", 'C', 6},
            {"handler", 'C', 25},   {"ht_cat", 'C', 1},     {"handicap", 'C', 1},
            {"feo", 'C', 1},        {"jump_ht", 'C', 2},    {"show_num", 'N', 5},
            {"day_num", 'C', 1},    {"showdate", 'D', 8},   {"ring", 'C', 1},
            {"classname", 'C', 10}, {"round", 'C', 1},      {"level", 'C', 1},
            {"time", 'C', 6},       {"pts_faults", 'N', 2}, {"q_nq", 'C', 2},
            {"place", 'C', 1},      {"srt_key", 'C', 2},    {"levels", 'C', 7},
            {"ht_key", 'C', 1},     {"club_code", 'C', 8},  {"judge", 'C', 20},
            {"class_ht", 'C', 2},   {"htcat_srt", 'C', 1},  {"gatekey", 'C', 4}};
}

Fields vGateFields()
{
    return {{"ring", 'C', 1},     {"runkey", 'C', 2},   {"htkey", 'C', 1},       {"gatekey", 'C', 4},
            {"classtitle", 'C', 40}, {"jmpht", 'C', 2}, {"fullarm", 'C', 10},    {"callname", 'C', 15},
            {"level", 'C', 5},    {"breed", 'C', 32},   {"owner_hand", 'C', 50}};
}

// Kept as constants so that Catalog and Results order their CATKEY and TABLEKEY the same way;
// every part is a character field, so "+" simply joins the padded texts.
const char* const kCatKey = "day_num+ring+srt_key+ht_key+gatekey+armband";
const char* const kTableKey = "day_num+ring+srt_key+level+htcat_srt+class_ht+armband";

Fields resultsFields()
{
    // Beyond the catalogue's fields: fullarm, the srt_q, srt_time and srt_score texts joined by
    // the SCORES tag, and autolink, seven-digit numeric; Vresults takes the same layout.
    return {{"mem_dog_id", 'C', 8}, {"call_name", 'C', 15}, {"breed", 'C', 32},
            {"first", 'C', 25},     {"last", 'C', 25},      {"armband", 'C', 6},
            {"handler", 'C', 25},   {"handicap", 'C', 1},   {"feo", 'C', 1},
            {"jump_ht", 'C', 2},    {"show_num", 'N', 5},   {"day_num", 'C', 1},
            {"showdate", 'D', 8},   {"ring", 'C', 1},       {"classname", 'C', 15},
            {"round", 'C', 1},      {"level", 'C', 1},      {"time", 'C', 6},
            {"pts_faults", 'N', 3}, {"q_nq", 'C', 2},       {"place", 'C', 1},
            {"srt_key", 'C', 2},    {"levels", 'C', 7},     {"ht_key", 'C', 1},
            {"club_code", 'C', 13}, {"judge", 'C', 20},     {"fullarm", 'C', 10},
            {"srt_q", 'C', 1},      {"srt_time", 'C', 6},   {"srt_score", 'C', 3},
            {"class_ht", 'C', 2},   {"ht_cat", 'C', 1},     {"htcat_srt", 'C', 1},
            {"gatekey", 'C', 4},    {"autolink", 'N', 7}};
}

Fields hitInfoFields()
{
    Fields f{{"mem_dog_id", 'C', 8}, {"call_name", 'C', 15}, {"armband", 'C', 6},
             {"veteran", 'L', 1},    {"handicap", 'L', 1},   {"enthusiast", 'L', 1},
             {"specialist", 'L', 1}, {"height", 'C', 2}};
    // Four day groups, d1_ to d4_, each holding standard, gamblers and combined points (five
    // digits) and percents (nine wide with four decimals).
    for (int day = 1; day <= 4; ++day) {
        const QString d = QStringLiteral("d%1_").arg(day);
        append<xbase::FieldDef>(f, {{d + "std_lev", 'C', 1}, {d + "std_pts", 'N', 5}, {d + "std_per", 'N', 9, 4},
                   {d + "gam_lev", 'C', 1}, {d + "gam_pts", 'N', 5}, {d + "gam_per", 'N', 9, 4},
                   {d + "pts", 'N', 5},     {d + "per", 'N', 9, 4}});
    }
    // The totals are one digit wider than the day fields: six-digit points and percents ten wide
    // with four decimals.
    append<xbase::FieldDef>(f, {{"std_pts", 'N', 6},  {"std_per", 'N', 10, 4}, {"gam_pts", 'N', 6},
               {"gam_per", 'N', 10, 4}, {"cum_pts", 'N', 6},  {"cum_per", 'N', 10, 4},
               {"breed", 'C', 40},   {"htsrt", 'C', 2},       {"std_lev", 'C', 1},
               {"gam_lev", 'C', 1},  {"ht_cat", 'C', 1},      {"state", 'C', 4},
               {"catsrt", 'C', 1},   {"levsrt", 'C', 1}});
    return f;
}

Tags hitInfoTags()
{
    Tags t{{"MemDog", "mem_dog_id"}, {"Armband", "armband"}, {"Callname", "upper(call_name)"}};
    // The ranking tags are descending, so the first record in their order is the
    // highest score; recno() at the end keeps every key unique.
    for (int day = 1; day <= 4; ++day) {
        const QString d = QStringLiteral("d%1_").arg(day);
        // str(n,5) right-aligns a number in five characters, so text order matches numeric order
        // for non-negative values: 12 gives "   12", which sorts after "    9". With the tag
        // descending, the highest score in each htsrt and level group comes first.
        t.push_back({QStringLiteral("Std%1").arg(day),
                     "htsrt+" + d + "std_lev+str(" + d + "std_pts,5)+str(" + d + "std_per,9,4)+str(recno(),5)", true});
        t.push_back({QStringLiteral("Gam%1").arg(day),
                     "htsrt+" + d + "gam_lev+str(" + d + "gam_pts,5)+str(" + d + "gam_per,9,4)+str(recno(),5)", true});
        t.push_back({QStringLiteral("Cum%1").arg(day),
                     "htsrt+str(" + d + "pts,5)+str(" + d + "per,9,4)+str(recno(),5)", true});
    }
    // Rankings over all days: HtAllStd and HtAllGam by height and category, AllCum over the whole
    // trial, and BreedCum and StateCum grouped by the upper-cased breed or state.
    append<xbase::TagDef>(t, {{"HtAllStd", "htsrt+catsrt+levsrt+str(std_pts,6)+str(std_per,9,4)+str(recno(),5)", true},
               {"HtAllGam", "htsrt+catsrt+gam_lev+str(gam_pts,6)+str(gam_per,9,4)+str(recno(),5)", true},
               {"AllCum", "str(cum_pts,6)+str(cum_per,9,4)+str(recno(),5)", true},
               {"BreedCum", "upper(breed)+str(cum_pts,6)+str(cum_per,9,4)+str(recno(),5)", true},
               {"StateCum", "upper(state)+str(cum_pts,6)+str(cum_per,9,4)+str(recno(),5)", true}});
    return t;
}

Fields agxReportFields()
{
    // Five digits: a day of a large trial can have more than 999 Q's (files made before have three).
    return {{"show_num", 'N', 5}, {"day_num", 'C', 1}, {"memo1", 'M', 10},
            {"qcount", 'N', 5},   {"club_code", 'C', 8}, {"show_date", 'D', 8}};
}

Fields countsFields()
{
    // A group of a large trial can hold more than 999 runs: the counts are as wide as total.
    return {{"day_num", 'C', 1}, {"classname", 'C', 15}, {"round", 'C', 1},
            {"group_a", 'C', 7}, {"a_ct", 'N', 5},       {"group_b", 'C', 7},
            {"b_ct", 'N', 5},    {"group_c", 'C', 7},    {"c_ct", 'N', 5},
            {"group_d", 'C', 7}, {"d_ct", 'N', 5},       {"total", 'N', 5}};
}

Fields scribeFields()
{
    // daydate is a ten-character text here but a date in vScribe.
    return {{"fullarm", 'C', 10},  {"call_name", 'C', 15}, {"breed", 'C', 32},
            {"jump_ht", 'C', 2},   {"classname", 'C', 10}, {"round", 'C', 1},
            {"level", 'C', 1},     {"htcat", 'C', 1},      {"daydate", 'C', 10},
            {"handler", 'C', 25},  {"handicap", 'L', 1},   {"gatekey", 'C', 4}};
}

Fields vScribeFields()
{
    // Begins with day, ring, srt_key and ht_key and adds class_ht and armband, the fields its
    // CATKEY tag joins; the rest follow Scribe.
    return {{"day", 'C', 1},       {"ring", 'C', 1},       {"srt_key", 'C', 2},
            {"ht_key", 'C', 1},    {"class_ht", 'C', 2},   {"armband", 'C', 6},
            {"fullarm", 'C', 10},  {"call_name", 'C', 15}, {"breed", 'C', 32},
            {"jump_ht", 'C', 2},   {"classname", 'C', 10}, {"round", 'C', 1},
            {"level", 'C', 1},     {"htcat", 'C', 1},      {"daydate", 'D', 8},
            {"handler", 'C', 25},  {"handicap", 'L', 1},   {"gatekey", 'C', 4}};
}

Fields vRibbonsFields()
{
    // sct and time are six wide like the SCTInfo times; clubname is 60 wide like club_name in
    // HostClubs.
    return {{"showdate", 'D', 8},   {"class", 'C', 15},     {"level", 'C', 1},
            {"ht_cat", 'C', 1},     {"class_ht", 'C', 2},   {"mem_dog_id", 'C', 8},
            {"call_name", 'C', 15}, {"sct", 'C', 6},        {"yards", 'C', 3},
            {"pts_flts", 'N', 3},   {"time", 'C', 6},       {"judge", 'C', 20},
            {"place", 'C', 1},      {"q_nq", 'C', 2},       {"clubname", 'C', 60}};
}

Fields fullArm2Fields()
{
    return {{"call_name", 'C', 15}, {"full_arm", 'C', 10}, {"owner", 'C', 80}};
}

// 26: a 15-character call name, two blanks and a nine-character armband with its marks.
Fields vCheckFields()
{
    Fields f{{"owner", 'C', 45}};
    // An owner and up to six dogs per record: 1 + 45 + 6 × 26 = 202 bytes by recordLength.
    for (int dog = 1; dog <= 6; ++dog)
        f.push_back({QStringLiteral("dog%1").arg(dog), 'C', 26});
    return f;
}

Fields vhitrepFields()
{
    // points and percent take the widths of HITinfo's totals; place is a two-digit number.
    return {{"mem_dog_id", 'C', 8}, {"call_name", 'C', 15}, {"height", 'C', 2},
            {"htcat", 'C', 1},      {"lev", 'C', 1},        {"points", 'N', 6},
            {"percent", 'N', 10, 4}, {"place", 'N', 2},     {"breed", 'C', 40},
            {"htsrt", 'C', 2},      {"owner", 'C', 45},     {"state", 'C', 4}};
}

Fields vHtMeasFields()
{
    return {{"owner", 'C', 50}, {"arm", 'C', 8},   {"jmpht", 'C', 2},   {"callname", 'C', 15},
            {"breed", 'C', 40}, {"memdog", 'C', 8}, {"pcard", 'C', 2},  {"entered", 'C', 7}};
}

Fields vWorker1Fields()
{
    Fields f{{"first", 'C', 25}, {"last", 'C', 20}, {"arm", 'C', 6}, {"jmpht", 'C', 2}};
    // Four days of seven column pairs: "d1c1_nam" four wide with "d1c1" one wide, up to "d4c7";
    // with the four leading fields, 60 fields in all.
    for (int day = 1; day <= 4; ++day) {
        // Seven columns: a day may offer every class.
        for (int col = 1; col <= 7; ++col) {
            const QString p = QStringLiteral("d%1c%2").arg(day).arg(col);
            f.push_back({p + "_nam", 'C', 4});
            f.push_back({p, 'C', 1});
        }
    }
    return f;
}

// Money is whole cents in numeric fields without decimals, so no reader rounds it.
Fields feeSchedFields()
{
    // Seven digits of cents reach 9,999,999 cents, 99,999.99 in money; late_date is a date and
    // run_limit a five-digit count.
    return {{"first_run", 'N', 7}, {"more_run", 'N', 7}, {"feo_run", 'N', 7},  {"dos_run", 'N', 7},
            {"late_fee", 'N', 7},  {"late_date", 'D', 8}, {"run_limit", 'N', 5}};
}

// A category takes off either amount (cents) or percent (0-100) once per entry or per run;
// second_dog ones apply by themselves to an owner's entries after the first.
Fields discountsFields()
{
    // amount is cents like the fee schedule and percent three digits for 0 to 100; per_run and
    // second_dog are logicals.
    return {{"disc_name", 'C', 30}, {"amount", 'N', 7}, {"percent", 'N', 3}, {"per_run", 'L', 1},
            {"second_dog", 'L', 1}};
}

Fields entDiscFields()
{
    // A dog's discount is linked by its name text; the IDKEY tag upper-cases the name, so case
    // does not change order or seek.
    return {{"mem_dog_id", 'C', 8}, {"disc_name", 'C', 30}};
}

// A refund is a row with a negative amount and its reason; rows are never rewritten.
Fields paymentsFields()
{
    // amount is nine digits of cents; pay_date feeds both tags through dtos.
    return {{"member_id", 'C', 5}, {"owner", 'C', 45},   {"pay_date", 'D', 8}, {"amount", 'N', 9},
            {"method", 'C', 6},    {"check_no", 'C', 10}, {"note", 'C', 50},    {"reason", 'C', 50}};
}

// What the fees know of a dog beyond the entries file: the runs it had when entries closed
// (closing rows; a closing row with a blank dog id marks the closing as taken) and whether
// the secretary ticked it late.
Fields bookedFields()
{
    // The fixed fields come first, then the runsN counts for every day, then the dosN counts for
    // every day, then the two logicals.
    Fields f{{"mem_dog_id", 'C', 8}, {"call_name", 'C', 15}, {"first", 'C', 25}, {"last", 'C', 25},
             {"email", 'C', 50},     {"phone", 'C', 14},     {"feo", 'L', 1}};
    for (int day = 1; day <= kTrialDays; ++day)
        f.push_back({QStringLiteral("runs%1").arg(day), 'N', 2});
    for (int day = 1; day <= kTrialDays; ++day)
        f.push_back({QStringLiteral("dos%1").arg(day), 'N', 2});
    append<xbase::FieldDef>(f, {{"closing", 'L', 1}, {"late", 'L', 1}});
    return f;
}

// Every field of an entry (run boxes included: the runs asked for), then when it came in.
Fields waitListFields()
{
    // Built on the layout without the gate key, so a waiting entry has no gatekey field.
    Fields f = entriesFields(false);
    // The RECEIVED tag joins dtos(received), which gives YYYYMMDD, with rec_time, so the list
    // reads in order of arrival.
    append<xbase::FieldDef>(f, {{"received", 'D', 8}, {"rec_time", 'C', 8}, {"wait_note", 'C', 50}});
    return f;
}

std::vector<TableDef> makeDefs()
{
    using enum TableId;
    // The empty tag list for tables without indexes; those entries give {} as their default tag
    // too.
    const Tags none;
    std::vector<TableDef> d;
    // Installation tables. Members and DogMaster have their own rules for a
    // missing file; breeds.dbf and sclubs.dbf only ever come from AGX.
    d.push_back({DogMaster, "DogMaster", Folder::AgxData, "sxdogmast2.dbf", dogMasterFields(),
                 {{"IDKEY", "member_id + dog_id"}, {"CALLNAME", "upper(call_name)"}}, "IDKEY",
                 Scrambling::ReadOnly, false});
    d.push_back({Members, "Members", Folder::AgxData, "sxMembers.dbf", membersFields(), memberTags(), "NAME",
                 Scrambling::Both, false});
    d.push_back({MyMembers, "MyMembers", Folder::UserData, "MyMember.dbf", myMembersFields(), memberTags(),
                 "MEMID"});
    d.push_back({Judges, "Judges", Folder::AgxData, "sjudges.dbf", judgesFields(),
                 {{"NAME", "upper(jlast - jfirst)"}, {"STATE", "jstate+jcity+jlast+jfirst"}, {"JUDGEID", "judge_id"}},
                 "NAME"});
    // Breeds gives no field list, only a tag on breed_name.
    d.push_back({Breeds, "Breeds", Folder::AgxData, "breeds.dbf", {}, {{"BREEDNAME", "upper(breed_name)"}},
                 "BREEDNAME", Scrambling::None, false});
    d.push_back({HostClubs, "HostClubs", Folder::AgxData, "sclubs.dbf", hostClubsFields(), none, {},
                 Scrambling::None, false});
    d.push_back({Updates, "Updates", Folder::AgxData, "updates.dbf", updatesFields(),
                 {{"IDKEY", "member_id+dog_id"}}, "IDKEY"});
    d.push_back({ShowDates, "ShowDates", Folder::UserData, "shwdates2.dbf", showDatesFields(),
                 {{"SHOWNUM", "str(show_num,5)"}, {"SHOWDATE", "dtos(show_date)"}}, "SHOWNUM"});
    d.push_back({Mail, "Mail", Folder::UserData, "maildb.dbf", mailFields(),
                 {{"NAME", "upper(last - first)"}, {"ZIP", "zip+upper(last - first)"}}, "NAME"});
    // Show and ShowOld share the name "Show" and differ in id, file and layout: showdb36a.dbf
    // carries the gate key and showdb36.dbf does not.
    d.push_back({Show, "Show", Folder::PgmData, "showdb36a.dbf", entriesFields(true), none, {}});
    d.push_back({ShowOld, "Show", Folder::PgmData, "showdb36.dbf", entriesFields(false), none, {}});
    // No file name: the path comes from the caller, as OpenTzDbf1(path) shows.
    d.push_back({TzDbf1, "TzDbf1", Folder::Shows, {}, entriesFields(true), entriesTags(), "NAME",
                 Scrambling::Both, false});
    // Tables of one trial, in its folder.
    d.push_back({LevGroup, "LevGroup", Folder::Trial, "levgroup.dbf", levGroupFields(), levKeyTags(), "LEVKEY"});
    d.push_back({RunOrder, "RunOrder", Folder::Trial, "runorder.dbf", runOrderFields(),
                 {{"RUNKEY", "day_num+round+classname+srt_key"}, {"CATKEY", "day_num+ring+srt_key+round+classname"}},
                 "CATKEY"});
    d.push_back({JumpHts, "JumpHts", Folder::Trial, "heights.dbf", jumpHtsFields(),
                 {{"HTKEY", "day_num+ring+jump_ht"}, {"RUNKEY", "day_num+ring+ht_key"}}, "HTKEY"});
    d.push_back({ShwJudges, "ShwJudges", Folder::Trial, "shwjudge.dbf", shwJudgesFields(),
                 {{"JUDGE", "day_num+judge+classname+round"}, {"DAYKEY", "day_num+round+classname"}}, "DAYKEY"});
    // No file name here nor for Results: their base names come per trial from ResultsFileName and
    // SCTInfoFileName.
    d.push_back({SCTInfo, "SCTInfo", Folder::Trial, {}, sctInfoFields(), lookupTags(), "LOOKUP"});
    d.push_back({Catalog, "Catalog", Folder::Trial, "catalog.dbf", catalogFields(),
                 {{"CLASSKEY", "day_num+round+classname+htcat_srt"}, {"CATKEY", kCatKey}, {"TABLEKEY", kTableKey}},
                 "CLASSKEY"});
    d.push_back({Results, "Results", Folder::Trial, {}, resultsFields(),
                 {{"CATKEY", kCatKey},
                  {"TABLEKEY", kTableKey},
                  {"LOOKUP", "day_num+ring+classname+round+levels+armband"},
                  {"UPDKEY", "day_num+round+classname+mem_dog_id+level"},
                  {"SCORES", "day_num+ring+srt_key+level+htcat_srt+class_ht+srt_q+srt_score+srt_time"}},
                 "LOOKUP"});
    d.push_back({HITinfo, "HITinfo", Folder::Trial, "HITinfo.dbf", hitInfoFields(), hitInfoTags(), "MemDog"});
    d.push_back({AGXreport, "AGXreport", Folder::Trial, "agxreport.dbf", agxReportFields(), none, {}});
    d.push_back({FeeSched, "FeeSched", Folder::Trial, "feesched.dbf", feeSchedFields(), none, {}});
    d.push_back({Discounts, "Discounts", Folder::Trial, "discount.dbf", discountsFields(),
                 {{"NAME", "upper(disc_name)"}}, "NAME"});
    d.push_back({EntDisc, "EntDisc", Folder::Trial, "entdisc.dbf", entDiscFields(),
                 {{"IDKEY", "mem_dog_id+upper(disc_name)"}}, "IDKEY"});
    d.push_back({Payments, "Payments", Folder::Trial, "payments.dbf", paymentsFields(),
                 {{"MEMID", "member_id+dtos(pay_date)"}, {"PAYDATE", "dtos(pay_date)+member_id"}}, "MEMID"});
    d.push_back({WaitList, "WaitList", Folder::Trial, "waitlist.dbf", waitListFields(),
                 {{"RECEIVED", "dtos(received)+rec_time"}}, "RECEIVED"});
    d.push_back({Booked, "Booked", Folder::Trial, "booked.dbf", bookedFields(), none, {}});
    // Work tables.
    d.push_back({Counts, "Counts", Folder::PgmData, "Counts.dbf", countsFields(), levKeyTags(), "LEVKEY"});
    d.push_back({Scribe, "Scribe", Folder::PgmData, "Scribe3.dbf", scribeFields(), none, {}});
    d.push_back({vScribe, "vScribe", Folder::PgmData, "vScribe3.dbf", vScribeFields(),
                 {{"CATKEY", "day+ring+srt_key+ht_key+gatekey+armband"}}, "CATKEY"});
    // Results' layout without any tag; Vsct below keeps the LOOKUP tag of SCTInfo.
    d.push_back({Vresults, "Vresults", Folder::PgmData, "VResults36a.dbf", resultsFields(), none, {}});
    d.push_back({Vsct, "Vsct", Folder::PgmData, "Vsct3.dbf", sctInfoFields(), lookupTags(), "LOOKUP"});
    d.push_back({VRibbons, "VRibbons", Folder::PgmData, "vribbon3.dbf", vRibbonsFields(), none, {}});
    d.push_back({FullArm2, "FullArm2", Folder::PgmData, "fullarm2.dbf", fullArm2Fields(), none, {}});
    d.push_back({VCheck, "VCheck", Folder::PgmData, "vcheck.dbf", vCheckFields(), none, {}});
    d.push_back({vhitrep, "vhitrep", Folder::PgmData, "vhitrep.dbf", vhitrepFields(), none, {}});
    d.push_back({vRunOrd, "vRunOrd", Folder::PgmData, "vRunOrd.dbf", runOrderFields(), none, {}});
    d.push_back({vLevGrp, "vLevGrp", Folder::PgmData, "vLevGrp3.dbf", levGroupFields(), none, {}});
    d.push_back({vjdgdum, "vjdgdum", Folder::PgmData, "vjdgdum.dbf", shwJudgesFields(), none, {}});
    d.push_back({vHtMeas, "vHtMeas", Folder::PgmData, "vHtMeas.dbf", vHtMeasFields(), none, {}});
    d.push_back({vWorker1, "vWorker1", Folder::PgmData, "Vworker1.dbf", vWorker1Fields(), none, {}});
    d.push_back({vGate, "vGate", Folder::PgmData, "vGate.dbf", vGateFields(),
                 {{"RunOrder", "ring+runkey+htkey+gatekey+fullarm"}}, "RunOrder"});
    // The entries layout without the gate key, unscrambled, in pgmdata.
    d.push_back({TempDb, "tempdb", Folder::PgmData, "tempdb.dbf", entriesFields(false), none, {},
                 Scrambling::None, false});
    return d;
}

} // namespace

const std::vector<TableDef>& allTableDefs()
{
    // A function-local static is built on first call, once, thread-safe under C++11, so returned
    // references stay valid for the whole run.
    static const std::vector<TableDef> defs = makeDefs();
    return defs;
}

const TableDef& tableDef(TableId id)
{
    const auto& defs = allTableDefs();
    // A linear search that returns the first entry with the id; Q_ASSERT checks in debug builds
    // that the id is defined.
    auto it = std::find_if(defs.begin(), defs.end(), [id](const TableDef& d) { return d.id == id; });
    Q_ASSERT(it != defs.end());
    return *it;
}

int recordLength(const xbase::FieldList& fields)
{
    // Starts at 1 for the deletion-flag byte that begins every dBase record: entDiscFields gives 1
    // + 8 + 30 = 39.
    int length = 1;
    for (const auto& f : fields)
        length += f.width;
    return length;
}

int fieldIndex(const xbase::FieldList& fields, const QString& name)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // Compared case-insensitively, so "MEMBER_ID" finds member_id; the first match wins, and
        // -1 means no such field.
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace data
