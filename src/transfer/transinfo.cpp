/*
 * Writes and reads transinfo.txt. transInfoText builds the four lines with CRLF endings.
 * parseTransInfo takes each value by line position and ignores the key. readTransInfo loads the
 * file from a folder as Latin-1 and passes it to parseTransInfo.
 */
#include "transfer/transinfo.h"

#include "platform/system/pathresolver.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace transfer {

QString transInfoText(int trialNumber, const QString& showDate, const QString& programVersion,
                      const QString& maxId)
{
    // Trial 12 with date "06/05/2004" gives "ShowNumber=00012" and "ShowDate=06-05-2004".
    // rightJustified pads short numbers but does not cut one longer than five digits.
    return QStringLiteral("ShowNumber=%1\r\nShowDate=%2\r\nProgramVersion=%3\r\nMaxID=%4\r\n")
        .arg(QString::number(trialNumber).rightJustified(5, QLatin1Char('0')),
             QString(showDate).replace(QLatin1Char('/'), QLatin1Char('-')), programVersion, maxId);
}

TransInfo parseTransInfo(const QString& text)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    // Returns an empty value when line n is missing or has no "=". The text is cut to width before
    // trimming, so leading spaces count toward the width.
    const auto value = [&lines](int n, int width) {
        if (n >= lines.size())
            return QString();
        const QString& line = lines[n];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        return eq < 0 ? QString() : line.mid(eq + 1).left(width).trimmed();
    };
    TransInfo info;
    info.showNumber = value(0, 5);
    info.showDate = value(1, 10).replace(QLatin1Char('/'), QLatin1Char('-'));
    info.programVersion = value(2, 8);
    info.maxId = value(3, 5);
    return info;
}

std::optional<TransInfo> readTransInfo(const QString& folder)
{
    QFile file(resolvePath(folder, kTransInfoFile));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseTransInfo(QString::fromLatin1(file.readAll()));
}

} // namespace transfer
