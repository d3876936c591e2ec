#pragma once

#include <QDate>
#include <QObject>
#include <QString>

class ProgramFolders;

// The trial that is open: one value the whole program reads, changed only when a trial is
// opened or closed. Windows that follow it connect to opened() and closed().
class CurrentTrial : public QObject
{
    Q_OBJECT
public:
    explicit CurrentTrial(const ProgramFolders& folders, QObject* parent = nullptr);

    bool isOpen() const { return m_number > 0; }
    int number() const { return m_number; }                 // 0 when none is open
    QString numberText() const;                              // "00012"
    QString showDatesKey() const;                            // "   12", the SHOWNUM key
    QString folder() const;                                  // catdata/cat00012/
    QString entriesPath() const { return m_entriesPath; }
    QString firstDateText() const { return m_firstDate; }   // MM/DD/YYYY
    QDate firstDate() const;
    // MMDDYYYY of the first day: the prefix of the trial's work-table names.
    const QString& dateKey() const { return m_dateKey; }

    // Makes the trial current and emits opened(); a trial that was open is closed first.
    void open(int number, const QString& entriesPath, const QString& firstDateText);
    // Emits closed() when a trial was open.
    void close();

    // The date key alone, for windows opened on a trial that is not the current one.
    void setDateKeyFromText(const QString& firstDateText);
    void clearDateKey() { m_dateKey.clear(); }

    static QString dateKeyOf(const QString& firstDateText);

signals:
    void opened();
    void closed();

private:
    const ProgramFolders& m_folders;
    int m_number = 0;
    QString m_entriesPath;
    QString m_firstDate;
    QString m_dateKey;
};
