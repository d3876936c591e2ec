#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class GenDefs;
class QTextDocument;
namespace xbase {
class RecordView;
}

// What an exhibitor is told was entered for one dog: the texts shared by the printed
// slips, the confirmation view and the confirmation mail.
namespace print {

// The lines of one trial day: "Sat  06/19/2004" and every run entered, in class order.
struct DayClasses
{
    QString heading;
    QStringList lines;
};

// The trial the confirmations are for (a ShowDates row).
struct ConfirmationTrial
{
    QDate firstDate;
    int numDays = 1;
};

// Club and secretary texts from gendefs.ini, as the confirmations use them.
struct ConfirmationSettings
{
    QString clubName;
    QString abbreviation;     // "AGX" when not set (Unknown in any case)
    bool abbreviationKnown = true;
    QString closingLine;      // Preferences/Line1, or the standard request when Unknown
    QString secretaryName;
    QString secretaryEmail;
    QString secretaryLine;
    bool showBalance = false;  // exhibitor slips end with the owner's balance line
    bool secretaryEmailKnown() const;

    static ConfirmationSettings read(const GenDefs& gendefs);
};

inline const QString kDefaultClosingLine =
    QStringLiteral("Any Errors?  Please CONTACT the Show Secretary as soon as possible.");
inline const QString kNoOwnerEmail = QStringLiteral("There is NO Owner Email Address for this record - aborting");
inline const QString kSecretaryMissing =
    QStringLiteral("You need to fill-in Your information under Tools\\Defaults & Options before you can send");

// `12"  Veteran`: the height the dog jumps by its category, an inch sign and the category.
QString confirmationHeightText(const xbase::RecordView& entry);

// Per trial day the heading and every run entered (run 1 and 2; day of show not read).
QList<DayClasses> buildClassesEntered(const xbase::RecordView& entry, const ConfirmationTrial& trial);

// Six class lines per slip: a dog needs one slip per six lines of its fullest day.
constexpr int kSlipLines = 6;
int slipsForDog(const QList<DayClasses>& days);

// One line of the confirmation text with its font.
struct ConfirmationLine
{
    QString text;
    double points = 8;
    bool bold = false;
    bool operator==(const ConfirmationLine&) const = default;
};

// The confirmation text line by line; forMail adds the closing blank line of the send form.
QList<ConfirmationLine> confirmationText(const xbase::RecordView& entry, const ConfirmationTrial& trial,
                                         const ConfirmationSettings& settings, bool forMail = false);
// The text into a document, Arial, with the confirmation's tab stops.
void fillConfirmation(QTextDocument& document, const QList<ConfirmationLine>& lines);
const QList<double>& confirmationTabStops();

// The mail of one confirmation.
struct ConfirmationMail
{
    QString subject;
    QString body;           // every line without trailing blanks, each followed by CR LF
    QString senderName;
    QString senderAddress;
    QString recipient;      // "Jane Doe<jane@x.org>"
};
ConfirmationMail confirmationMail(const xbase::RecordView& entry, const ConfirmationTrial& trial,
                                  const ConfirmationSettings& settings, const QStringList& textLines);

// "You have not specified an Abbreviation ..." (withAgx: " - Using AGX" on its last line).
QString abbreviationMissingText(bool withAgx);

} // namespace print
