/*
 * Reads a trial's ShowDates row into a TrialOffer: the trial number, the first date, and for each
 * day the levels offered and the runs set per class. findTrial finds that row by number through
 * the SHOWNUM tag and hands the cursor to readTrialOffer. The class lists are built once from the
 * data layer's orders and kept for the whole run, and DayOffer::runs is indexed in
 * levGroupClassOrder's order. The file also builds the "Day N - date" captions and parses a typed
 * show number.
 */
#include "setup/trialoffer.h"

#include "data/dmod.h"
#include "data/trialclasses.h"

#include <QLocale>

namespace setup {

namespace {

// Only the caption and code of each class are copied, in the order given.
QList<TrialClass> classes(const QList<data::TrialClass>& order)
{
    QList<TrialClass> list;
    for (const data::TrialClass& c : order)
        list.push_back({c.caption, c.code});
    return list;
}

} // namespace

// The list is a function-local static built on the first call, so every later call returns the
// same list.
const QList<TrialClass>& levGroupClassOrder()
{
    static const QList<TrialClass> order = classes(data::showDatesClassOrder());
    return order;
}

const QList<TrialClass>& runOrderClassOrder()
{
    static const QList<TrialClass> order = classes(data::entryClassOrder());
    return order;
}

// Searches levGroupClassOrder linearly for the code, and uses the index it finds in runs. A code
// that is not in the list gives 0.
int DayOffer::runsOf(const QString& classCode) const
{
    const QList<TrialClass>& order = levGroupClassOrder();
    for (qsizetype i = 0; i < order.size(); ++i)
        if (order[i].code == classCode)
            return runs[size_t(i)];
    return 0;
}

TrialOffer readTrialOffer(const xbase::RecordView& row)
{
    TrialOffer offer;
    offer.showNum = int(row.toInt("show_num"));
    offer.firstDate = row.toDate("show_date");
    // num_days is clamped to 0..4, so at most four DayOffer entries are built, and a negative or
    // zero count builds none.
    const int numDays = int(std::clamp<qint64>(row.toInt("num_days"), 0, 4));
    static const char* const levels[] = {"lev1", "lev2", "lev3", "lev4", "lev5", "levc"};
    static const char* const levelChars = "12345C";
    // available collects one character per level flag that is set. For example, with only lev1 and
    // levc set, it becomes "1C".
    for (int day = 1; day <= numDays; ++day) {
        const QString prefix = QStringLiteral("d%1_").arg(day);
        DayOffer d;
        // The level-S flag is not read: level S is no longer offered.
        for (int i = 0; i < 6; ++i)
            if (row.toBool(prefix + QLatin1String(levels[i])))
                d.available += QLatin1Char(levelChars[i]);
        const QList<TrialClass>& order = levGroupClassOrder();
        for (qsizetype i = 0; i < order.size(); ++i)
            d.runs[size_t(i)] = int(std::clamp<qint64>(row.toInt(prefix + order[i].code), 0, 9));
        offer.days.push_back(d);
    }
    return offer;
}

std::optional<TrialOffer> findTrial(TDmod& dmod, int trialNumber)
{
    // A number outside 0..99999 returns nullopt before ShowDates is opened.
    if (trialNumber < 0 || trialNumber > 99999)
        return std::nullopt;
    dmod.OpenShowDates();
    xbase::ScanCursor cursor = dmod.ShowDates.scan();
    cursor.setCurrentTag(QStringLiteral("SHOWNUM"));
    if (!cursor.seek(data::ShowDatesKey(trialNumber)))
        return std::nullopt;
    return readTrialOffer(cursor);
}

// Day 1 shows firstDate itself, and day N shows N - 1 days later, in MM/dd/yyyy form.
QString dayCaption(const QDate& firstDate, int day)
{
    return QStringLiteral("Day %1 - ").arg(day) + firstDate.addDays(day - 1).toString(QStringLiteral("MM/dd/yyyy"));
}

QStringList dayCaptions(const QDate& firstDate, int days)
{
    QStringList captions;
    for (int day = 1; day <= days; ++day)
        captions << dayCaption(firstDate, day);
    return captions;
}

// Drops spaces, commas, the locale's group separator and one leading '+', then reads digits up to
// the first non-digit. For example, "1,234abc" gives 1234. A '-' or an empty answer gives 0, and
// any value past 99999 returns -1 at once.
int readShowNumber(const QString& answer)
{
    const QString separator = QLocale().groupSeparator();
    QString text = answer;
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char(','));
    if (!separator.isEmpty())
        text.remove(separator);
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        number = number * 10 + (c.unicode() - '0');
        if (number > 99999)
            return -1;
    }
    return int(number);
}

} // namespace setup
