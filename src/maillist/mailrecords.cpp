/*
 * Helpers shared by everything that handles a Mail record: the NAME key, whether a record has an
 * e-mail, the full name, the lastshow trial list and a count of deleted records.
 */
#include "maillist/mailrecords.h"

#include "platform/xbase/table.h"

namespace maillist {

namespace {

QString trimmedRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

} // namespace

QString nameKey(const QString& first, const QString& last)
{
    // Each name is cut to its field width before trimming, so a 22-character last name keys on its
    // first 20 characters, as Mail stored it.
    return (trimmedRight(last.left(kLastWidth)) + trimmedRight(first.left(kFirstWidth))).toUpper();
}

bool isMissingEmail(const QString& email)
{
    const QString t = email.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("Unknown"), Qt::CaseInsensitive) == 0;
}

bool hasEmail(const xbase::RecordView& record)
{
    // A table without an "email" field never has an e-mail.
    return record.hasField(QStringLiteral("email")) && !isMissingEmail(record.text("email"));
}

QString fullName(const xbase::RecordView& record)
{
    return record.trimmed("first") + QLatin1Char(' ') + record.trimmed("last");
}

QString withTrialAdded(const QString& lastShow, int trialNumber)
{
    const QString old = trimmedRight(lastShow);
    const QString number = QString::number(trialNumber);
    // A blank or all-space list is replaced by the number alone.
    return old.trimmed().isEmpty() ? number : old + QStringLiteral(", ") + number;
}

QString fitTrialNumbers(const QString& lastShow, int width)
{
    QString text = trimmedRight(lastShow);
    // Drops the leading numbers one at a time. For "7, 9, 12" at width 5, the text after the first
    // comma is trimmed to "9, 12", which fits.
    while (text.size() > width) {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma < 0)
            return text.right(width);   // one number longer than the field: nothing whole to drop
        text = text.mid(comma + 1).trimmed();
    }
    return text;
}

int deletedCount(const xbase::Table& mail)
{
    if (!mail.isOpen())
        return 0;
    xbase::ScanCursor c = mail.scan();
    // A separate scan cursor with an empty tag is used, so the table's own position and tag are
    // left alone.
    c.setCurrentTag(QString());
    int n = 0;
    for (c.first(); !c.eof(); c.next())
        if (c.isDeleted())
            ++n;
    return n;
}

} // namespace maillist
