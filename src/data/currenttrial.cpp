/*
 * Holds the open trial's number, entries path and first-date text, and derives its folder,
 * numbered names and date key from them. open replaces any open trial, closing it first so
 * listeners get closed() before opened(); close clears every field and signals only when a trial
 * was open.
 */
#include "data/currenttrial.h"

#include "data/dmod.h"
#include "data/trials.h"

CurrentTrial::CurrentTrial(const ProgramFolders& folders, QObject* parent) : QObject(parent), m_folders(folders)
{
    setObjectName(QStringLiteral("CurrentTrial"));
}

QString CurrentTrial::numberText() const
{
    return data::TrialNumberText(m_number);
}

QString CurrentTrial::showDatesKey() const
{
    return data::ShowDatesKey(m_number);
}

QString CurrentTrial::folder() const
{
    return isOpen() ? data::TrialFolder(m_folders, m_number) : QString();
}

QDate CurrentTrial::firstDate() const
{
    // Gives an invalid QDate when the text is empty or not in MM/dd/yyyy form.
    return QDate::fromString(m_firstDate, QStringLiteral("MM/dd/yyyy"));
}

// Slices the text without checking it: "01/15/2025" gives "01152025"; shorter text gives a shorter
// key.
QString CurrentTrial::dateKeyOf(const QString& firstDateText)
{
    // MM/DD/YYYY -> MMDDYYYY
    return firstDateText.mid(0, 2) + firstDateText.mid(3, 2) + firstDateText.mid(6, 4);
}

void CurrentTrial::setDateKeyFromText(const QString& firstDateText)
{
    m_dateKey = dateKeyOf(firstDateText);
}

void CurrentTrial::open(int number, const QString& entriesPath, const QString& firstDateText)
{
    if (isOpen())
        close();
    m_number = number;
    m_entriesPath = entriesPath;
    m_firstDate = firstDateText;
    setDateKeyFromText(firstDateText);
    emit opened();
}

void CurrentTrial::close()
{
    // Read before the fields are cleared, because isOpen looks at m_number.
    const bool wasOpen = isOpen();
    m_number = 0;
    m_entriesPath.clear();
    m_firstDate.clear();
    m_dateKey.clear();
    if (wasOpen)
        emit closed();
}
