/*
 * Keeps entries on a per-trial waiting-list table and reads them back. put copies the entry's raw
 * field bytes, its arrival time and a note into a new row. read lists live rows in RECEIVED order
 * with their runs per day. copyInto moves a waiting row's bytes back into an entries buffer, and
 * findEntry finds a dog's existing entry by mem_dog_id.
 */
#include "entries/waitlist.h"

#include "data/dmod.h"
#include "platform/xbase/table.h"

#include <QDir>
#include <QFileInfo>

namespace waitlist {

xbase::Table& open(TDmod& dmod, int trialNumber)
{
    const QString trial = data::TrialNumberText(trialNumber);
    // The folder is made first so the table can be created under it.
    QDir().mkpath(QFileInfo(dmod.TablePath(data::TableId::WaitList, trial)).absolutePath());
    dmod.OpenWaitList(trial);
    return dmod.WaitList;
}

quint32 put(xbase::Table& waitList, const xbase::RecordView& entry, const QDateTime& received, const QString& note)
{
    waitList.append();
    try {
        for (const xbase::FieldDef& f : entry.fields())
            if (waitList.hasField(f.name))
                waitList.setRawBytes(f.name, entry.rawBytes(f.name));
        waitList.setDate("received", received.date());
        waitList.setText("rec_time", received.time().toString(QStringLiteral("HH:mm:ss")));
        waitList.setText("wait_note", note);
        if (!waitList.post())
            throw xbase::Error(QStringLiteral("The entry could not be put on the waiting list."));
    } catch (...) {
        // On any failure an unposted insert is cancelled, so no half-filled row remains, and the
        // error goes on to the caller.
        if (waitList.state() == xbase::Table::State::Insert)
            waitList.cancel();
        throw;
    }
    return waitList.recNo();
}

void copyInto(const xbase::RecordView& waiting, xbase::Table& entries)
{
    // Only fields that both layouts have are copied; nothing is posted here.
    for (const xbase::FieldDef& f : entries.fields())
        if (waiting.hasField(f.name))
            entries.setRawBytes(f.name, waiting.rawBytes(f.name));
}

quint32 findEntry(const xbase::Table& entries, const QString& memDogId)
{
    const QString id = memDogId.trimmed();
    if (id.isEmpty() || !entries.isOpen())
        return 0;
    xbase::ScanCursor scan = entries.scan();
    scan.setCurrentTag(QString());
    // Trimmed ids are compared, and the first live match in physical order wins.
    for (bool more = scan.first(); more && !scan.eof(); more = scan.next())
        if (!scan.isDeleted() && scan.trimmed("mem_dog_id") == id)
            return scan.recNo();
    return 0;
}

QList<Waiting> read(const xbase::Table& waitList, int numDays)
{
    QList<Waiting> out;
    if (!waitList.isOpen())
        return out;
    xbase::ScanCursor scan = waitList.scan();
    scan.setCurrentTag(QStringLiteral("RECEIVED"));
    for (bool more = scan.first(); more && !scan.eof(); more = scan.next()) {
        if (scan.isDeleted())
            continue;
        Waiting w;
        w.recNo = scan.recNo();
        w.id = scan.trimmed("mem_dog_id");
        w.callName = scan.trimmed("call_name");
        // Trimming again drops the joining space when first or last is blank.
        w.owner = (scan.trimmed("first") + QLatin1Char(' ') + scan.trimmed("last")).trimmed();
        w.received = scan.toDate("received");
        w.time = scan.trimmed("rec_time");
        w.runs = runlimits::recordRuns(scan, numDays);
        w.note = scan.trimmed("wait_note");
        out.push_back(w);
    }
    return out;
}

void remove(xbase::Table& waitList, quint32 recNo)
{
    if (!waitList.go(recNo))
        throw xbase::Error(QStringLiteral("The waiting entry is no longer in the list."));
    // read skips deleted rows, so the row drops out of the list at once.
    waitList.setDeleted(true);
}

QString changeNote()
{
    return QStringLiteral("Change to an entered dog");
}

} // namespace waitlist
