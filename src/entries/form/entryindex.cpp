/*
 * Defines the five orders in which entries are browsed and maps an index tag to its labels by the
 * tag's first letter. lookUp finds a record either by record number, in Input Order, or by a
 * partial seek on the current index, and returns to the previous record when nothing is found.
 * EntrySearch::find wraps lookUp with the input box and keeps the text for next time. The grid
 * layout is stored in two ini sections under TzGrid1[n] keys, one for field names and one for
 * widths, with a built-in default of kGridColumns columns.
 */
#include "entries/form/entryindex.h"

#include "platform/system/inifile.h"
#include "platform/xbase/table.h"

namespace entryindex {

namespace {

const QString kRecordLabel = QStringLiteral("Record #");
const QString kFieldsSection = QStringLiteral("ShowGridFields");
const QString kWidthsSection = QStringLiteral("ShowGridWidths");

QChar tagLetter(const QString& tag)
{
    // An empty tag gives a null QChar, which falls through to every default case.
    return tag.isEmpty() ? QChar() : tag.at(0).toUpper();
}

} // namespace

const QList<EntryOrder>& entryOrders()
{
    static const QList<EntryOrder> orders = {
        {QStringLiteral("Last Name"), QStringLiteral("Last Name"), QStringLiteral("NAME"),
         QStringLiteral("Current Index is Last Name"), QStringLiteral("Last Name")},
        {QStringLiteral("Armband #"), QStringLiteral("Armband #"), QStringLiteral("ARMBAND"),
         QStringLiteral("Current Index = Armband #"), QStringLiteral("Armband #")},
        {QStringLiteral("AGX ID #"), QStringLiteral("AGX ID#"), QStringLiteral("IDKEY"),
         QStringLiteral("Current Index = AGX Member ID#"), QStringLiteral("AGX ID#")},
        {QStringLiteral("Call Name"), QStringLiteral("Call Name"), QStringLiteral("CALLNAM"),
         QStringLiteral("Current Index = Call Name + Armband"), QStringLiteral("Call Name")},
        {QStringLiteral("Input Order"), QStringLiteral("Input Order"), QString(),
         QStringLiteral("Current Index = Input Order"), kRecordLabel},
    };
    return orders;
}

const EntryOrder& orderOfTag(const QString& tag)
{
    // Empty tags are skipped here; an empty or unmatched tag reaches the fallback below.
    for (const EntryOrder& order : entryOrders())
        if (!order.tag.isEmpty() && order.tag.compare(tag, Qt::CaseInsensitive) == 0)
            return order;
    // The fallback relies on Input Order being the last entry of entryOrders().
    return entryOrders().last();
}

QString searchLabel(const QString& tag)
{
    // Only the first letter is looked at, so any tag starting with A, such as ARMBAND, gets
    // "Armband #".
    switch (tagLetter(tag).unicode()) {
    case 'A': return QStringLiteral("Armband #");
    case 'C': return QStringLiteral("Call Name");
    case 'I': return QStringLiteral("AGX ID#");
    case 'N': return QStringLiteral("Last Name");
    default: return kRecordLabel;
    }
}

QString gridOrderName(const QString& tag)
{
    const QString label = searchLabel(tag);
    // "Record #" is the label of input order, so it is shown under that name.
    return label == kRecordLabel ? QStringLiteral("Input Order") : label;
}

QString normaliseAgxId(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype dash = t.indexOf(QLatin1Char('-'));
    bool ok = false;
    if (dash >= 0) {
        bool dogOk = false;
        const int member = t.left(dash).trimmed().toInt(&ok);
        // Only two characters after the dash are read: "12-345" becomes member 12, dog 34, giving
        // "00012-34".
        const int dog = t.mid(dash + 1, 2).trimmed().toInt(&dogOk);
        if (!ok || !dogOk || member < 0 || dog < 0)
            return text;
        // The member is padded to five digits and the dog to two: "12-3" gives "00012-03".
        return QStringLiteral("%1-%2").arg(member, 5, 10, QLatin1Char('0')).arg(dog, 2, 10, QLatin1Char('0'));
    }
    const qint64 number = t.toLongLong(&ok);
    if (!ok || number < 0)
        return text;
    // The width is the trimmed length plus one: "1234" has four characters, so it is padded to
    // five, giving "01234".
    return QStringLiteral("%1").arg(number, int(t.size()) + 1, 10, QLatin1Char('0'));
}

QString offeredText(const QString& lastText)
{
    return lastText.leftJustified(20, QLatin1Char(' '));
}

FindOutcome lookUp(xbase::Table& entries, const QString& text, SearchWindow window)
{
    // Remembered so that a failed search can return to it.
    const quint32 back = entries.recNo();
    const QString tag = entries.currentTag();
    const QString label = searchLabel(tag);
    auto notFound = [&] {
        // The old record is returned to only if it is still within the table.
        if (back > 0 && back <= entries.recordCount())
            entries.go(back);
        return FindOutcome{false, QStringLiteral("Could not find ") + label + QLatin1Char(' ') + text,
                           MessageIcon::Information};
    };

    if (label == kRecordLabel) {
        bool ok = false;
        qint64 number = text.trimmed().toLongLong(&ok);
        const qint64 count = entries.recordCount();
        // Only the main window reports non-numbers and numbers past the end; a 0 there returns
        // found false with no message, so nothing is shown.
        if (window == SearchWindow::Main) {
            if (!ok)
                return {false,
                        QStringLiteral("'%1' is not a valid integer value").arg(text)
                            + QStringLiteral("\r\n\r\n     Try again."),
                        MessageIcon::None};
            if (number == 0)
                return {};
            if (number > count)
                return {false, QStringLiteral("Database only has %1 Records").arg(count), MessageIcon::Information};
        } else if (!ok) {
            // In the grid, a non-number becomes 0 and is reported as not found below.
            number = 0;
        }
        // Below 1 (or beyond the end, in the grid) there is no such record; a record hidden
        // by Hide Deletes is not offered either.
        if (number < 1 || number > count || !entries.go(quint32(number)) || !entries.isVisible())
            return notFound();
        return {true, {}, MessageIcon::Information};
    }

    const QString key = tagLetter(tag) == QLatin1Char('I') ? normaliseAgxId(text) : text;
    // A partial seek matches a key that starts with the text.
    if (entries.seek(key, xbase::SeekMode::Partial))
        return {true, {}, MessageIcon::Information};
    return notFound();
}

bool EntrySearch::find(xbase::Table& entries)
{
    const QString label = searchLabel(entries.currentTag());
    const std::optional<QString> answer = Dialogs::current().input(
        QStringLiteral("Find Record"), QStringLiteral("Enter ") + label + QStringLiteral(" to find: "),
        offeredText(m_lastText));
    if (!answer)
        return false;
    QString text = *answer;
    // Only trailing blanks are cut, including the padding added by offeredText; leading blanks are
    // kept.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    // The text is stored in capitals before the lookup, so both the not-found message and the next
    // offer show it that way.
    m_lastText = text.toUpper();

    const FindOutcome outcome = lookUp(entries, m_lastText, m_window);
    // An empty message means nothing is shown, as for record number 0 in the main window.
    if (!outcome.message.isEmpty())
        Dialogs::current().message(outcome.message, outcome.icon);
    return outcome.found;
}

QString gridKey(int column)
{
    return QStringLiteral("TzGrid1[%1]").arg(column);
}

QList<GridColumn> defaultGridLayout()
{
    static const struct
    {
        const char* field;
        int width;
    } columns[kGridColumns] = {
        {"MEM_DOG_ID", 76}, {"CALL_NAME", 94}, {"BREED", 244}, {"FIRST", 154}, {"LAST", 124},
        {"ADDRESS", 184},   {"CITY", 124},     {"STATE", 124}, {"ZIP", 64},    {"COUNTRY", 124},
        {"PHONE", 88},      {"EMAIL", 304},    {"ARMBAND", 58}, {"HANDLER", 154}, {"BDATE", 64},
        {"PCARD", 41},      {"HT_CAT", 55},    {"HANDICAP", 59}, {"FEO", 34},   {"REG_HT", 48},
        {"VET_HT", 46},     {"SPEC_HT", 69},   {"SRT_HT", 65}, {"SHOW_NUM", 0},
    };
    QList<GridColumn> layout;
    for (const auto& c : columns)
        layout.append(GridColumn(QString::fromLatin1(c.field), {}, c.width, true));
    return layout;
}

QList<GridColumn> readGridLayout(const IniFile& ini)
{
    // Only TzGrid1[0] is checked; any later key that is missing reads as field "Unknown" with
    // width 1.
    if (!ini.keyExists(kFieldsSection, gridKey(0)))
        return defaultGridLayout();
    QList<GridColumn> layout;
    for (int c = 0; c < kGridColumns; ++c)
        layout.append(GridColumn(ini.readString(kFieldsSection, gridKey(c), QStringLiteral("Unknown")), {},
                                 ini.readInteger(kWidthsSection, gridKey(c), 1), true));
    return layout;
}

void writeGridLayout(IniFile& ini, const QList<GridColumn>& columns)
{
    // One key pair per column given; if there are fewer columns than before, keys with higher
    // numbers keep their old values.
    for (int c = 0; c < columns.size(); ++c) {
        ini.writeString(kFieldsSection, gridKey(c), columns[c].field);
        ini.writeInteger(kWidthsSection, gridKey(c), columns[c].width);
    }
}

} // namespace entryindex
