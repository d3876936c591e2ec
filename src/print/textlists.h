#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;
namespace xbase {
class Cursor;
class RecordView;
}

// The text lists shown in a rich-text window: each builder reads a cursor from its first
// record in the cursor's order and appends its lines to a document, with the fonts, sizes
// and tab stops (in points) of the list. Moving the table the window shows is the caller's.
namespace print {

// Left-aligned and filled with blanks to width; a longer text is kept whole.
QString padded(const QString& text, int width);

// "Jane Doe": first and last without trailing blanks.
QString listFullName(const xbase::RecordView& record);

// Owners with their e-mail addresses, entries not marked deleted. Returns the entries listed.
int buildOwnersEmailList(QTextDocument& document, xbase::Cursor& entries);

// E-mail addresses run together, 20 to a line, each followed by a comma; an owner (first and
// last name) is taken from the first of his consecutive records, and an owner without an
// address adds nothing. Returns the addresses in order.
enum class EmailSource { Entries, MailingList };
QStringList buildEmailString(QTextDocument& document, xbase::Cursor& records, EmailSource source);
// The addresses for a mail program's Bcc field: "a@x.org, b@y.org".
QString addressesForCopy(const QStringList& addresses);

// Entries whose confirmation was sent by e-mail (sent) or not, deleted ones included.
// Returns the entries listed (the total in the heading).
int buildConfirmationList(QTextDocument& document, xbase::Cursor& entries, bool sent);
// Entries marked as volunteers, deleted ones included. Returns the total.
int buildVolunteerList(QTextDocument& document, xbase::Cursor& entries);
// Entries carrying a note, deleted ones included. Returns how many.
int buildNotesList(QTextDocument& document, xbase::Cursor& entries);

} // namespace print
