#pragma once

#include <QString>

namespace xbase {
class Cursor;
class RecordView;
class Table;
}

// The facts about one mailing-list record that the window, the lists, the labels and the
// exchange with spreadsheets share.
namespace maillist {

constexpr int kFirstWidth = 25;     // Mail.first
constexpr int kLastWidth = 20;      // Mail.last
constexpr int kLastShowWidth = 30;  // Mail.lastshow
// Past this length the secretary is asked to shorten the trial numbers.
constexpr int kLastShowCrunchLength = 20;

// The NAME key of a person as Mail stores him: the names cut to Mail's widths, the last name
// without trailing blanks followed by the first, in capitals (the key an exact seek pads).
QString nameKey(const QString& first, const QString& last);

// An address that is absent, blank or "Unknown" (any case) is no address.
bool isMissingEmail(const QString& email);
bool hasEmail(const xbase::RecordView& record);

// trim(first) + " " + trim(last).
QString fullName(const xbase::RecordView& record);

// The trial numbers after one more trial: "7, 9" and 12 give "7, 9, 12"; an empty list gives "12".
QString withTrialAdded(const QString& lastShow, int trialNumber);
// Whole trial numbers dropped from the front until the text fits width.
QString fitTrialNumbers(const QString& lastShow, int width = kLastShowWidth);

// Records marked deleted, counted without moving the table.
int deletedCount(const xbase::Table& mail);

} // namespace maillist
