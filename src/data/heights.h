#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace xbase {
class RecordView;
}

// Jump heights and height categories of an entered dog. A dog is measured for its regular
// height; a Veteran or Enthusiast jumps 4 inches lower, a Specialist 8 lower, never below 4.
namespace data {

enum class Category { Regular, Veteran, Enthusiast, Specialist };

constexpr int kLowestHeight = 4;

// ht_cat letters: R V T S.
QChar categoryLetter(Category category);
// From a letter in either case; nothing for any other letter.
std::optional<Category> categoryFromLetter(QChar letter);
// From the first letter of ht_cat exactly as stored (capitals); nothing for any other.
std::optional<Category> storedCategory(const xbase::RecordView& entry);
// "VETERAN", "ENTHUSIAST", "SPECIALIST", or empty for a regular dog.
QString categoryCaption(Category category);

// The height a dog of the category jumps at: the regular height less 4 (Veteran,
// Enthusiast) or 8 (Specialist), never below 4; Regular gives the regular height itself.
int categoryHeight(Category category, int regularInches);

// A height field as the entry form writes it: " 4", " 8", "12" ...; 0 (no height) gives blank.
QString heightFieldText(int inches);
// A height a dog jumps, as stored: like heightFieldText but never below " 4".
QString jumpHeightText(int inches);
// A stored height read as a number; 0 when it is not one.
int heightValue(const QString& text);

// The entries field holding the height a dog of the category jumps: reg_ht (Regular),
// vet_ht (Veteran, Enthusiast) or spec_ht (Specialist).
QString jumpHeightField(Category category);
// How the categories sort among the dogs of one height: "1" Regular or Veteran,
// "2" Enthusiast, "3" Specialist.
QString categorySortCode(Category category);

// The height the dog actually jumps, by the first letter of ht_cat: R the regular height,
// S the specialist height, T and V the veteran height. 0 for any other category or a
// height that is not a number.
int actualJumpHeight(const xbase::RecordView& entry);

} // namespace data
