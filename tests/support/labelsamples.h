/*
 * Builds small sample tables for the label layouts. Each helper creates a fresh .dbf in the given
 * folder from the table's defined fields, opens it in the caller's Table, and appends a few fixed
 * rows. openNew must come before add, since add appends to whatever table is open. The rows mix
 * short and long call names, and armband numbers with and without trailing letters.
 */
#pragma once

#include "data/tables.h"
#include "platform/xbase/table.h"

#include <QDir>
#include <QString>

#include <initializer_list>
#include <utility>

// Small tables of the label windows' data, made in a folder, for layout cases and PDFs.
namespace labelsamples {

using Row = std::initializer_list<std::pair<const char*, QString>>;

// The file is named from the definition's object name plus .dbf, so each TableId has one fixed
// path per folder. create builds the file from the defined fields before open reads it.
inline void openNew(xbase::Table& table, const QString& folder, data::TableId id)
{
    const QString path = QDir(folder).filePath(data::tableDef(id).object + QStringLiteral(".dbf"));
    xbase::Table::create(path, data::tableDef(id).fields);
    table.open(path);
}

// Appends a record, sets each listed field as text in the given order, then posts it. Fields not
// in the row are not set.
inline void add(xbase::Table& table, Row row)
{
    table.append();
    for (const auto& [field, value] : row)
        table.setText(field, value);
    table.post();
}

inline void armbands(xbase::Table& t, const QString& folder)
{
    // Four armbands: a bare number, then numbers followed by two spaces and one to three letters.
    openNew(t, folder, data::TableId::FullArm2);
    add(t, {{"call_name", "Zip"}, {"full_arm", "1201"}, {"owner", "Ann Baker"}});
    add(t, {{"call_name", "Bramble Rose"}, {"full_arm", "1202  VH"}, {"owner", "Cal Dunn/H: Pat Lee"}});
    add(t, {{"call_name", "Tess"}, {"full_arm", "1203  FEO"}, {"owner", "Eve Fox"}});
    add(t, {{"call_name", "Old Blue"}, {"full_arm", "1204  S"}, {"owner", "Gil Hart"}});
}

// An owner with eight dogs (a continued label) and one with one.
inline void checkins(xbase::Table& t, const QString& folder)
{
    // The first owner's dogs spill into a second row whose owner text ends in (cont.). dog6 holds
    // a fifteen-letter call name, and some entries put letters right after the number with no
    // spaces.
    openNew(t, folder, data::TableId::VCheck);
    add(t, {{"owner", "Ann Baker"}, {"dog1", "Zip  1201"}, {"dog2", "Bramble Rose  1202  VH"}, {"dog3", "Tess  1203FEO"},
            {"dog4", "Old Blue  1204  S"}, {"dog5", "Kit  1205"}, {"dog6", "Abcdefghijklmno  1206FEO"}});
    add(t, {{"owner", "Ann Baker  (cont.)"}, {"dog1", "Moss  1207"}, {"dog2", "Fern  1208  T"}});
    add(t, {{"owner", "Cal Dunn"}, {"dog1", "Rex  1301"}});
}

inline void exhibitors(xbase::Table& t, const QString& folder)
{
    // Two exhibitors with full mailing addresses, held in the Show table.
    openNew(t, folder, data::TableId::Show);
    add(t, {{"first", "Ann"}, {"last", "Baker"}, {"address", "12 Elm Street"}, {"city", "Springfield"},
            {"state", "OR"}, {"zip", "97477"}});
    add(t, {{"first", "Cal"}, {"last", "Dunn"}, {"address", "4 Hill Road"}, {"city", "Salem"}, {"state", "OR"},
            {"zip", "97301"}});
}

inline void judges(xbase::Table& t, const QString& folder)
{
    // Two judges with address, country and a zero-padded judge id kept as text.
    openNew(t, folder, data::TableId::Judges);
    add(t, {{"jfirst", "Amy"}, {"jlast", "Judge"}, {"jaddress", "9 Oak Lane"}, {"jcity", "Eugene"}, {"jstate", "OR"},
            {"jzip", "97401"}, {"jcountry", "USA"}, {"judge_id", "00123"}});
    add(t, {{"jfirst", "Bob"}, {"jlast", "Marsh"}, {"jaddress", "1 Pine Court"}, {"jcity", "Boise"}, {"jstate", "ID"},
            {"jzip", "83702"}, {"jcountry", "USA"}, {"judge_id", "00456"}});
}

// A faults class (Standard) and a points class (Jackpot).
inline void ribbons(xbase::Table& t, const QString& folder, const QString& className)
{
    openNew(t, folder, data::TableId::VRibbons);
    // Only Jackpot counts as a points class. It changes sct and pts_flts, so the same two rows,
    // one placed Q and one placed NQ, serve either kind.
    const bool points = className == QLatin1String("Jackpot");
    add(t, {{"showdate", "06/05/2004"}, {"class", className}, {"level", "3"}, {"ht_cat", "R"}, {"class_ht", "16"},
            {"mem_dog_id", "12345-01"}, {"call_name", "Zip"}, {"sct", points ? "45" : "105"}, {"yards", "165"},
            {"pts_flts", points ? "52" : "5"}, {"time", "38.41"}, {"judge", "Amy Judge"}, {"place", "1"},
            {"q_nq", "Q"}, {"clubname", "Valley Agility Club"}});
    add(t, {{"showdate", "06/05/2004"}, {"class", className}, {"level", "3"}, {"ht_cat", "T"}, {"class_ht", "20"},
            {"mem_dog_id", "54321-02"}, {"call_name", "Bramble Rose"}, {"sct", points ? "45" : "105"},
            {"yards", "165"}, {"pts_flts", points ? "31" : "10"}, {"time", "44.02"}, {"judge", "Amy Judge"},
            {"place", "2"}, {"q_nq", "NQ"}, {"clubname", "Valley Agility Club"}});
}

} // namespace labelsamples
