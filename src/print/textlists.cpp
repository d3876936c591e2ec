/*
 * Builders that write entry lists into a QTextDocument through RichTextBuilder, each reading its
 * cursor from the first record. countWhere and eachWhere walk the cursor with a record test. The
 * confirmation and volunteer lists call countWhere first, because their total goes in the heading,
 * then walk the cursor again to write rows. The owners and notes lists count while writing. Only
 * the owners list and the e-mail string skip deleted records. padded and rightTrimmed shape the
 * tab-separated columns.
 */
#include "print/textlists.h"

#include "platform/printing/richtext.h"
#include "platform/xbase/table.h"

#include <QTextDocument>

#include <functional>

namespace print {

namespace {

// Strips only trailing whitespace, so "  Ann  " gives "  Ann".
QString rightTrimmed(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

const QString kArial = QStringLiteral("Arial");

// How many records of the cursor pass, from its first.
int countWhere(xbase::Cursor& records, const std::function<bool(const xbase::RecordView&)>& pass)
{
    // Leaves the cursor at eof, so callers that walk again must start from first(), as eachWhere
    // does.
    int n = 0;
    for (records.first(); !records.eof(); records.next())
        if (pass(records))
            ++n;
    return n;
}

void eachWhere(xbase::Cursor& records, const std::function<bool(const xbase::RecordView&)>& pass,
               const std::function<void(const xbase::RecordView&)>& take)
{
    for (records.first(); !records.eof(); records.next())
        if (pass(records))
            take(records);
}

QString totalHeading(const QString& lead, int count)
{
    // A lead ending in "Total = " and a count of 7 gives "...Total = 7  ***".
    return lead + QString::number(count) + QStringLiteral("  ***");
}

} // namespace

QString padded(const QString& text, int width)
{
    // truncate is false, so "Rex" at width 5 gives "Rex  " and a longer name is kept whole, which
    // pushes its row past the tab stop.
    return text.leftJustified(width, QLatin1Char(' '), false);
}

QString listFullName(const xbase::RecordView& record)
{
    // A blank first name still leaves the separating space, giving " Doe".
    return rightTrimmed(record.text("first")) + QLatin1Char(' ') + rightTrimmed(record.text("last"));
}

int buildOwnersEmailList(QTextDocument& document, xbase::Cursor& entries)
{
    RichTextBuilder b(document);
    b.font(kArial, 10, true);
    b.line(QStringLiteral(" ")).line(QStringLiteral("Entries by Owners with Email Addresses")).line(QStringLiteral(" "));
    // Tab stops are in points; each column is also blank-padded to a fixed width before its tab.
    b.font(kArial, 8, false).tabStops({100, 150, 250, 300, 350});
    b.line(padded(QStringLiteral("Call Name"), 15) + QLatin1Char('\t') + padded(QStringLiteral("Owner"), 35) +
           QLatin1Char('\t') + QStringLiteral("Email"));
    b.line(QStringLiteral(" "));
    int count = 0;
    // Deleted records are skipped, and the returned count covers only the rows written.
    eachWhere(entries, [](const xbase::RecordView& r) { return !r.isDeleted(); },
              [&](const xbase::RecordView& r) {
                  b.line(padded(r.text("call_name"), 15) + QLatin1Char('\t') + padded(listFullName(r), 35) +
                         QLatin1Char('\t') + rightTrimmed(r.text("email")));
                  ++count;
              });
    return count;
}

QStringList buildEmailString(QTextDocument& document, xbase::Cursor& records, EmailSource source)
{
    RichTextBuilder b(document);
    b.font(kArial, 10);
    const QString note = QStringLiteral("Addresses are separated by a comma and can be copied directly into the SEND TO "
                                        "field of an email.  Now split into groups of 20.");
    // The entries version gets a title and an empty line before the note; the mailing-list version
    // starts with the note.
    if (source == EmailSource::Entries)
        b.line(QStringLiteral("Email Addresses in Show Database")).line().line(note).line(QStringLiteral(" "));
    else
        b.line(note).line(QStringLiteral(" "));
    QStringList addresses;
    QString line;
    int onLine = 0;
    QString previousOwner;
    bool first = true;
    for (records.first(); !records.eof(); records.next()) {
        if (records.isDeleted())
            continue;
        const QString owner = records.trimmed("first") + QLatin1Char(' ') + records.trimmed("last");
        // Only the first record of a run with the same owner is looked at. A later record of that
        // owner, even with another address, adds nothing.
        if (first || owner != previousOwner) {
            const QString email = records.trimmed("email");
            // A blank address would take one of the 20 places and upset some mail programs.
            if (!email.isEmpty()) {
                line += email + QLatin1Char(',');
                addresses << email;
                // Every 20 addresses the line is written, followed by a blank line. For example,
                // 45 addresses give lines of 20 and 20 and then a last line of 5. Each address
                // keeps its trailing comma, the last included.
                if (++onLine == 20) {
                    b.line(line).line(QStringLiteral(" "));
                    line.clear();
                    onLine = 0;
                }
            }
        }
        previousOwner = owner;
        first = false;
    }
    // The last partial line is written even when it is empty.
    b.line(line);
    return addresses;
}

QString addressesForCopy(const QStringList& addresses)
{
    // Unlike the document, the joined text has no trailing comma: "a, b".
    return addresses.join(QStringLiteral(", "));
}

int buildConfirmationList(QTextDocument& document, xbase::Cursor& entries, bool sent)
{
    // Deleted records are included; only the e-mail-sent flag is tested.
    const auto pass = [sent](const xbase::RecordView& r) { return r.toBool("emailsent") == sent; };
    const int count = countWhere(entries, pass);
    RichTextBuilder b(document);
    b.font(kArial, 12, true);
    b.line(totalHeading(sent ? QStringLiteral("Confirmations Sent Via Email Listing      ***  Total = ")
                             : QStringLiteral("Confirmations NOT Sent Via Email Listing      ***  Total = "),
                        count));
    b.size(8).line(QStringLiteral(" ")).line(QStringLiteral(" "));
    b.size(10).tabStops({200, 255, 325}).line(QStringLiteral("Full Name\tArmband #\tDog's Name"));
    // An empty cursor still gets the heading, with a total of 0, and the column titles.
    if (entries.isEmpty())
        return count;
    // Rows drop the bold set for the heading.
    b.bold(false).line(QStringLiteral(" "));
    eachWhere(entries, pass, [&](const xbase::RecordView& r) {
        b.line(padded(listFullName(r), 30) + QLatin1Char('\t') + padded(rightTrimmed(r.text("armband")), 8) +
               QLatin1Char('\t') + rightTrimmed(r.text("call_name")));
    });
    return count;
}

int buildVolunteerList(QTextDocument& document, xbase::Cursor& entries)
{
    const auto pass = [](const xbase::RecordView& r) { return r.toBool("volunteer"); };
    const int count = countWhere(entries, pass);
    RichTextBuilder b(document);
    b.font(kArial, 14, true);
    b.line(totalHeading(QStringLiteral("Volunteer Workers        ***  Total = "), count));
    b.size(10).line(QStringLiteral(" ")).line(QStringLiteral(" "));
    b.size(12).tabStops({225, 275, 325}).line(QStringLiteral("Full Name\tArmband #"));
    if (entries.isEmpty())
        return count;
    b.bold(false).line(QStringLiteral(" "));
    eachWhere(entries, pass, [&](const xbase::RecordView& r) {
        b.line(padded(listFullName(r), 30) + QLatin1Char('\t') + padded(rightTrimmed(r.text("armband")), 5));
    });
    return count;
}

int buildNotesList(QTextDocument& document, xbase::Cursor& entries)
{
    // A note of only blanks does not count as a note.
    const auto pass = [](const xbase::RecordView& r) { return !rightTrimmed(r.text("notes")).isEmpty(); };
    RichTextBuilder b(document);
    b.font(kArial, 12, true);
    b.line(QStringLiteral("Special Notes in Database")).line(QStringLiteral(" "));
    b.size(10).tabStops({200, 275, 350}).line(QStringLiteral("Full Name\tArmband # + Printit\t            Note"));
    if (entries.isEmpty())
        return 0;
    b.bold(false).line(QStringLiteral(" "));
    int count = 0;
    eachWhere(entries, pass, [&](const xbase::RecordView& r) {
        // The armband is padded to 5 and followed directly by "+ Yes" or "+ No", with no tab
        // between, matching the combined column title.
        b.line(padded(listFullName(r), 30) + QLatin1Char('\t') + padded(rightTrimmed(r.text("armband")), 5) +
               (r.toBool("printit") ? QStringLiteral("+ Yes") : QStringLiteral("+ No")) + QLatin1Char('\t') +
               rightTrimmed(r.text("notes")));
        // An empty line follows each note row.
        b.line(QStringLiteral(" "));
        ++count;
    });
    return count;
}

} // namespace print
