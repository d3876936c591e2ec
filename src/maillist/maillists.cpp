/*
 * Builds the printable address and e-mail lists and the label data from a cursor over Mail. Each
 * list writes a bold title, a tab-stopped column heading and then one line per qualifying record
 * into a QTextDocument, returning how many records it listed. LabelChooser keeps the previous name
 * between calls, so countLabels and the print filter skip exactly the same records when each uses
 * a fresh chooser. MailLabelCount turns a label count into the sheet texts at 30 labels per sheet.
 */
#include "maillist/maillists.h"

#include "maillist/mailrecords.h"
#include "platform/printing/richtext.h"
#include "platform/xbase/table.h"
#include "print/textlists.h"

#include <QTextDocument>

namespace maillist {

namespace {

// Trims only trailing whitespace, leaving any leading blanks of a field in place.
QString rtrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// The three-space gap used between address and city and between state and zip.
const QString kThree = QStringLiteral("   ");

} // namespace

QString addressPart(const xbase::RecordView& r)
{
    // The result goes to print::padded with width 50 so that the phone column lines up.
    return print::padded(rtrim(r.text("address")) + kThree + rtrim(r.text("city")) + QStringLiteral(", ")
                             + rtrim(r.text("state")) + kThree + rtrim(r.text("zip")),
                         50);
}

int buildAddressList(QTextDocument& document, xbase::Cursor& mail, MailMode mode)
{
    const bool all = mode == MailMode::All;
    RichTextBuilder b(document);
    b.font(QStringLiteral("Arial"), 10, true);
    b.line(all ? QStringLiteral("Address Info for ALL Individuals in Database")
               : QStringLiteral("Address Info for Snail Mail Only Individuals in Database"));
    b.line();
    b.size(8).tabStops({100, 300, 400});
    QString heading = QStringLiteral("Full Name\t") + print::padded(QStringLiteral("Address   City, State  Zip"), 50)
                      + QStringLiteral("\tPhone");
    if (all)
        heading += QStringLiteral("\tEmail");
    b.line(heading);
    // With no records the list holds only the title and heading, and 0 is returned before the body
    // starts.
    if (mail.recordCount() == 0)
        return 0;
    // The body lines are not bold.
    b.bold(false).line();
    int listed = 0;
    for (mail.first(); !mail.eof(); mail.next()) {
        // Snail-mail mode leaves out anyone with an e-mail; blank or "Unknown" counts as none.
        if (mail.isDeleted() || (!all && hasEmail(mail)))
            continue;
        QString line = fullName(mail) + QLatin1Char('\t') + addressPart(mail) + QLatin1Char('\t')
                       + print::padded(rtrim(mail.text("phone")), 12);
        if (all)
            line += QLatin1Char('\t') + rtrim(mail.text("email"));
        b.line(line);
        ++listed;
    }
    return listed;
}

int buildEmailList(QTextDocument& document, xbase::Cursor& mail, EmailListMode mode)
{
    const bool names = mode == EmailListMode::NamesAndEmails;
    RichTextBuilder b(document);
    b.font(QStringLiteral("Arial"), 10, true);
    b.line(QStringLiteral("Email Addresses in Mail Database"));
    b.line();
    b.size(8).tabStops({150, 200, 250, 300, 400, 450});
    b.line(names ? QStringLiteral("Full Name\tEmail Address")
                 : QStringLiteral("Addresses are separated by a comma and can be copied directly into the SEND TO "
                                  "field of an email"));
    if (mail.recordCount() == 0)
        return 0;
    b.bold(false).line();
    int listed = 0;
    // Collects the comma-joined addresses for the emails-only mode.
    QString all;
    for (mail.first(); !mail.eof(); mail.next()) {
        if (mail.isDeleted() || !hasEmail(mail))
            continue;
        // rtrim and then trimmed removes blanks on both sides of the address.
        const QString email = rtrim(mail.text("email")).trimmed();
        if (names)
            b.line(print::padded(mail.trimmed("first") + QLatin1Char(' ') + mail.text("last"), 10) + QLatin1Char('\t')
                   + email);
        else
            all += email + QLatin1Char(',');
        ++listed;
    }
    // The joined line is written once, after the loop, and only when at least one address was
    // found.
    if (!names && listed > 0)
        b.line(all);
    return listed;
}

QStringList labelLines(const xbase::RecordView& r)
{
    // Third line: city, a comma, state, three spaces, zip.
    return {fullName(r), r.trimmed("address"),
            r.trimmed("city") + QStringLiteral(", ") + r.trimmed("state") + kThree + r.trimmed("zip")};
}

bool LabelChooser::takes(const xbase::RecordView& record)
{
    if (record.isDeleted())
        return false;
    // Snail-mail mode returns before the name tracking, so repeated names are not dropped there
    // and m_previous stays unchanged.
    if (m_mode == MailMode::SnailMailOnly)
        return !hasEmail(record);
    const QString name = fullName(record);
    // Only a repeat of the immediately preceding taken name is skipped. In cursor order A, A, B, A
    // gives three labels.
    if (m_any && name == m_previous)
        return false;
    m_any = true;
    m_previous = name;
    return true;
}

// Walks the given cursor from its first record, so its tag decides which names count as
// consecutive.
int countLabels(xbase::Cursor& mail, MailMode mode)
{
    LabelChooser chooser(mode);
    int n = 0;
    for (mail.first(); !mail.eof(); mail.next())
        if (chooser.takes(mail))
            ++n;
    return n;
}

QString MailLabelCount::needText() const
{
    // sheets() rounds up, so 31 records need 2 sheets. Below 2 the singular "sheet" is used, 0
    // included.
    return QStringLiteral("You will need  ") + QString::number(sheets())
           + (sheets() < 2 ? QStringLiteral(" sheet of labels") : QStringLiteral(" sheets of labels"));
}

QString MailLabelCount::lastSheetText() const
{
    if (!showLastSheet())
        return {};
    // rest is non-zero here because showLastSheet returned true: 61 records leave 1 label on the
    // last sheet.
    const int rest = records % kPerSheet;
    return QStringLiteral("The last sheet will use ") + QString::number(rest)
           + (rest == 1 ? QStringLiteral(" label") : QStringLiteral(" labels"));
}

} // namespace maillist

