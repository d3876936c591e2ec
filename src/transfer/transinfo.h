#pragma once

#include <QString>

#include <optional>

namespace transfer {

// transinfo.txt: what a disk for high-in-trial merging holds, four "key=value" lines read
// by position.
struct TransInfo
{
    QString showNumber;       // five digits, "00012"
    QString showDate;         // MM-DD-YYYY
    QString programVersion;
    QString maxId;            // the highest member number of the writer's AGX members
};

inline const QString kTransInfoFile = QStringLiteral("transinfo.txt");

// The four lines as written: ShowNumber, ShowDate ("/" written as "-"), ProgramVersion, MaxID.
QString transInfoText(int trialNumber, const QString& showDate, const QString& programVersion,
                      const QString& maxId);
// Reads the file of a folder; nothing when there is none or it cannot be read. Each value is
// the text after the first "=", cut to 5, 10, 8 and 5 characters; "/" in the date becomes "-".
std::optional<TransInfo> readTransInfo(const QString& folder);
TransInfo parseTransInfo(const QString& text);

} // namespace transfer
