#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Canvas;
namespace xbase {
class Table;
}

// The exhibitor index for the catalogue: the trial's owners in alphabetical order with their
// addresses (and armbands), under letter headings.
namespace print {

// One day: "Saturday  -  June 5, 2004"; two: "June 5, 2004  &  June 6, 2004"; more:
// "June 4, 2004  to  June 6, 2004".
QString exhibitorDatesText(const QDate& firstDate, int numDays);

// "12 Elm St   Springfield, IL  62701", each part trimmed.
QString exhibitorAddressText(const QString& address, const QString& city, const QString& state, const QString& zip);

// Text cut into lines: the first no wider than firstWidth, the others no wider than
// restWidth. A line ends after the last blank, comma, hyphen or period that fits; the blank
// or separator right after the cut is dropped, and so are blanks starting a line. With no
// such place in the width the line is cut at the width.
QStringList wrapText(const QString& text, double firstWidth, double restWidth,
                     const std::function<double(const QString&)>& measure);

struct ExhibitorGroup
{
    QString owner;          // "Doe, Jane"
    QString memberNumber;   // "12345"
    QString address;        // exhibitorAddressText
    QStringList armbands;   // trimmed

    QString entriesText() const { return QStringLiteral("Entries:  ") + armbands.join(QStringLiteral(", ")); }
};

// The entries not marked deleted in NAME order, consecutive entries of one member number as
// one group named after its first entry. The address comes from Members (sought on MEMID
// through a cursor of its own); a member it does not hold gets the first entry's address.
QList<ExhibitorGroup> exhibitorGroups(const xbase::Table& entries, const xbase::Table& members);

struct ExhibitorIndexOptions
{
    bool armbands = false;
    bool showDates = true;
    bool boldNames = false;
};

void drawExhibitorIndex(Canvas& canvas, const QList<ExhibitorGroup>& groups, const QString& clubName,
                        const QString& datesText, const ExhibitorIndexOptions& options);

} // namespace print
