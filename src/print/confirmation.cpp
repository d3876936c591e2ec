/*
 * Builds the entry confirmation of one dog from an Entries record. ConfirmationSettings::read
 * takes the club and secretary texts from gendefs. buildClassesEntered lists each trial day's
 * entered runs, and confirmationText assembles them with the owner and dog lines into sized lines.
 * Those lines fill a document through fillConfirmation, while confirmationMail turns text lines
 * given by the caller into a mail. slipsForDog counts printed slips from the same day lists.
 */
#include "print/confirmation.h"

#include "data/catalogbuild.h"
#include "data/heights.h"
#include "data/trialclasses.h"
#include "platform/printing/richtext.h"
#include "platform/system/gendefs.h"
#include "platform/xbase/record.h"

#include <QLocale>
#include <QTextDocument>

namespace print {

namespace {

const QString kUnknown = QStringLiteral("Unknown");

// Only trailing white space is cut, so leading blanks, as in the indented "Classes Entered:" line,
// stay.
QString trimmedEnd(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QString field(const xbase::RecordView& entry, const char* name)
{
    return trimmedEnd(entry.text(QLatin1String(name)));
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

bool ConfirmationSettings::secretaryEmailKnown() const
{
    // An empty address, or "Unknown" in any case, counts as not known.
    return !secretaryEmail.isEmpty() && secretaryEmail.compare(kUnknown, Qt::CaseInsensitive) != 0;
}

ConfirmationSettings ConfirmationSettings::read(const GenDefs& gendefs)
{
    ConfirmationSettings s;
    s.clubName = gendefs.clubName();
    s.abbreviation = gendefs.clubAbbreviation();
    // The stored value "UNKNOWN", in any case, stands for no abbreviation; AGX is used in its
    // place.
    s.abbreviationKnown = s.abbreviation.compare(QLatin1String("UNKNOWN"), Qt::CaseInsensitive) != 0;
    if (!s.abbreviationKnown)
        s.abbreviation = QStringLiteral("AGX");
    s.closingLine = gendefs.ini().readString(QStringLiteral("Preferences"), QStringLiteral("Line1"), kUnknown);
    // The ini default equals kUnknown, so both a missing key and a stored "Unknown" (exact case
    // only) give the standard closing line.
    if (s.closingLine == kUnknown)
        s.closingLine = kDefaultClosingLine;
    const GenDefs::Secretary secretary = gendefs.secretaryLine();
    s.secretaryName = secretary.name;
    s.secretaryEmail = secretary.email;
    s.secretaryLine = secretary.line;
    s.showBalance = gendefs.showBalanceOnConfirmations();
    return s;
}

QString confirmationHeightText(const xbase::RecordView& entry)
{
    // Only the first letter of ht_cat picks the category. An empty field, or a letter
    // categoryFromLetter rejects, gives an empty text.
    const QString cat = entry.text(QStringLiteral("ht_cat")).left(1);
    const auto category = data::categoryFromLetter(cat.isEmpty() ? QChar() : cat.at(0));
    if (!category)
        return QString();
    static const QStringList names{QStringLiteral("Regular"), QStringLiteral("Veteran"), QStringLiteral("Enthusiast"),
                                   QStringLiteral("Specialist")};
    const QString height = trimmedEnd(entry.text(data::jumpHeightField(*category)));
    // names is indexed by the category's enum value, so its order must follow that enum. For
    // example, a category at index 1 with a stored height of "12  " gives `12"  Veteran`.
    return height + QLatin1Char('"') + QStringLiteral("  ") + names.at(int(*category));
}

QList<DayClasses> buildClassesEntered(const xbase::RecordView& entry, const ConfirmationTrial& trial)
{
    QList<DayClasses> days;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The day count is clamped to 1 .. kTrialDays: a numDays of 0 still gives one day, and no day
    // past the last is read.
    for (int d = 1; d <= qBound(1, trial.numDays, data::kTrialDays); ++d) {
        DayClasses day;
        const QDate date = trial.firstDate.addDays(d - 1);
        // The weekday comes from an English locale, not the system one, giving for example "Sat
        // 06/19/2004".
        day.heading = english.toString(date, QStringLiteral("ddd")) + QStringLiteral("  ") + dateText(date);
        // Classes go in entry order, each with run 1 then run 2. A run is listed when its day,
        // class and run flag is true, with the level from that day's class level field.
        for (const data::TrialClass& c : data::entryClassOrder())
            for (int run = 1; run <= 2; ++run)
                if (entry.toBool(data::entryRunField(d, c, run)))
                    day.lines << c.caption + QStringLiteral(" Round ") + QString::number(run) + QStringLiteral(" Level ")
                                     + entry.text(data::entryLevelField(d, c)).trimmed();
        days << day;
    }
    return days;
}

int slipsForDog(const QList<DayClasses>& days)
{
    qsizetype most = 0;
    for (const DayClasses& d : days)
        most = qMax(most, d.lines.size());
    // Rounds up by six: a fullest day of 7 lines needs 2 slips, one of 6 needs 1, and a dog with
    // no runs still gets 1.
    return qMax(1, int((most + kSlipLines - 1) / kSlipLines));
}

QList<ConfirmationLine> confirmationText(const xbase::RecordView& entry, const ConfirmationTrial& trial,
                                         const ConfirmationSettings& settings, bool forMail)
{
    QList<ConfirmationLine> lines;
    const auto add = [&](const QString& text) { lines.append({trimmedEnd(text), 8, false}); };
    // Only this heading is 10 point bold; every later line goes through add at 8 point regular.
    lines.append({trimmedEnd(QStringLiteral("Entry Confirmation for ") + settings.clubName + QStringLiteral(" starting ")
                             + dateText(trial.firstDate)),
                  10, true});
    add(QStringLiteral("Owner:  ") + field(entry, "first") + QLatin1Char(' ') + field(entry, "last") + QStringLiteral("    ")
        + field(entry, "address") + QStringLiteral("   ") + field(entry, "city") + QStringLiteral(", ")
        + field(entry, "state") + QStringLiteral("   ") + field(entry, "zip"));
    add(QStringLiteral("Dog Info:  ") + field(entry, "call_name") + QStringLiteral("  (") + field(entry, "breed")
        + QStringLiteral(")  ID# ") + field(entry, "mem_dog_id"));
    if (entry.toBool(QStringLiteral("printit")))
        add(QStringLiteral("SPECIAL NOTE: ") + field(entry, "notes"));
    // The tab before the jump height lines up with the document's tab stops.
    add(QStringLiteral("Armband #:  ") + trimmedEnd(data::FullArmband(entry, data::ArmbandSource::Entries))
        + QLatin1Char('\t') + QStringLiteral("Jump Height:  ") + confirmationHeightText(entry));
    if (!field(entry, "handler").trimmed().isEmpty())
        add(QStringLiteral("Handler: ") + field(entry, "handler"));
    add(QStringLiteral(" "));
    add(QStringLiteral("          Classes Entered:"));
    const QList<DayClasses> days = buildClassesEntered(entry, trial);
    // Days after the first are set off by one blank line, and a day with no runs still shows its
    // heading.
    for (qsizetype d = 0; d < days.size(); ++d) {
        if (d > 0)
            add(QStringLiteral(" "));
        add(days[d].heading);
        for (const QString& l : days[d].lines)
            add(l);
    }
    add(QStringLiteral(" "));
    add(settings.closingLine);
    add(settings.secretaryLine);
    // The send form's text ends with one more blank line.
    if (forMail)
        add(QStringLiteral(" "));
    // A blank line keeps its one blank: trimmedEnd would have emptied it.
    for (ConfirmationLine& l : lines)
        if (l.text.isEmpty())
            l.text = QStringLiteral(" ");
    return lines;
}

const QList<double>& confirmationTabStops()
{
    // A single static list, returned by reference, so every caller sees the same stops.
    static const QList<double> stops{150, 200, 250, 300, 400, 450};
    return stops;
}

void fillConfirmation(QTextDocument& document, const QList<ConfirmationLine>& lines)
{
    // Clearing first makes each call replace the document's earlier content.
    document.clear();
    RichTextBuilder b(document);
    b.tabStops(confirmationTabStops());
    for (const ConfirmationLine& l : lines) {
        // The font is set before each line, because the heading and the body lines differ in size
        // and weight.
        b.font(QStringLiteral("Arial"), l.points, l.bold);
        b.line(l.text);
    }
}

ConfirmationMail confirmationMail(const xbase::RecordView& entry, const ConfirmationTrial& trial,
                                  const ConfirmationSettings& settings, const QStringList& textLines)
{
    ConfirmationMail m;
    m.subject = settings.abbreviation + QStringLiteral(" Entry (") + dateText(trial.firstDate) + QStringLiteral(") for ")
        + field(entry, "call_name");
    for (const QString& l : textLines)
        m.body += trimmedEnd(l) + QStringLiteral("\r\n");
    m.senderName = settings.secretaryName;
    m.senderAddress = settings.secretaryEmail;
    // The name and the angle-bracketed address are joined with no blank between them.
    m.recipient = field(entry, "first") + QLatin1Char(' ') + field(entry, "last") + QLatin1Char('<')
        + entry.trimmed(QStringLiteral("email")) + QLatin1Char('>');
    return m;
}

QString abbreviationMissingText(bool withAgx)
{
    return QStringLiteral("You have not specified an Abbreviation for your Club;  under Tools\\Defaults && Options.;;"
                          "Please do so before sending an email")
        + (withAgx ? QStringLiteral(" - Using AGX") : QString());
}

} // namespace print
