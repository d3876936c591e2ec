/*
 * Compares test drawings against stored golden text files. A document is drawn onto a
 * RecordingCanvas, and its dump is compared line by line with <case>/expected.txt under
 * VELMORA_GOLDEN_DIR. With VELMORA_UPDATE_GOLDEN=1 the dump replaces the expected file instead. On
 * a mismatch the dump is written under VELMORA_GOLDEN_ACTUAL_DIR and the failure lists lineDiff's
 * output, while a match removes any earlier actual file. With VELMORA_PRINTING_SAMPLES set, the
 * document is also printed to a PDF.
 */
#include "golden.h"

#include "platform/printing/paintercanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace {

bool updating()
{
    // Only the value 1 turns updating on; any other value, or an unset variable, compares.
    return qEnvironmentVariableIntValue("VELMORA_UPDATE_GOLDEN") == 1;
}

QString casesFolder()
{
    return QStringLiteral(VELMORA_GOLDEN_DIR);
}

// CRLF is turned into LF and one trailing newline is dropped, so a file written by writeLines
// reads back as the same list, on any platform. An empty file gives an empty list, not one empty
// line.
QStringList readLines(const QString& path, bool* found)
{
    QFile f(path);
    *found = f.open(QIODevice::ReadOnly);
    if (!*found)
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(path).path());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return f.commit();
}

// The same drawing as a PDF on Letter paper, the printable area centred, for looking at.
void writeSamplePdf(const QString& caseName, const Document& document, QSizeF page)
{
    const QString folder = qEnvironmentVariable("VELMORA_PRINTING_SAMPLES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder).filePath(caseName + QStringLiteral(".pdf")));
    printer.setResolution(1200);
    const bool landscape = page.width() > page.height();
    // Letter in 1/300 inch. Half the spare space goes on each side, so a 2400-wide area gets
    // margins of 75 units, which is a quarter inch.
    const QSizeF paper = landscape ? QSizeF(3300, 2550) : QSizeF(2550, 3300);
    const double left = PrintUnits::toMillimetres((paper.width() - page.width()) / 2);
    const double top = PrintUnits::toMillimetres((paper.height() - page.height()) / 2);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(left, top, left, top), QPageLayout::Millimeter));
    QPainter painter(&printer);
    PainterCanvas canvas(painter, printer);
    document(canvas);
}

} // namespace

QStringList lineDiff(const QStringList& expected, const QStringList& actual, int maxLines)
{
    // Common lines at both ends first, then a longest common subsequence of the rest.
    qsizetype head = 0;
    while (head < expected.size() && head < actual.size() && expected[head] == actual[head])
        ++head;
    qsizetype tail = 0;
    // The bounds keep the tail from reaching back into lines already matched as the head.
    while (tail < expected.size() - head && tail < actual.size() - head
           && expected[expected.size() - 1 - tail] == actual[actual.size() - 1 - tail])
        ++tail;
    const qsizetype n = expected.size() - head - tail;
    const qsizetype m = actual.size() - head - tail;
    // common[i][j] is the length of the longest common subsequence of the remaining expected lines
    // from i and actual lines from j, filled from the end.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = expected[head + i] == actual[head + j]
                             ? common[i + 1][j + 1] + 1
                             : std::max(common[i + 1][j], common[i][j + 1]);
    QStringList out;
    // Line numbers are one-based and right-aligned in 5 columns. Once maxLines lines are out, one
    // "more differences" line is added and nothing after it.
    const auto add = [&](QChar sign, qsizetype line, const QString& text) {
        if (out.size() < maxLines)
            out.append(QStringLiteral("%1 %2: %3").arg(sign).arg(line + 1, 5).arg(text));
        else if (out.size() == maxLines)
            out.append(QStringLiteral("  ... more differences"));
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && expected[head + i] == actual[head + j]) {
            ++i;
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            add(QLatin1Char('+'), head + j, actual[head + j]);
            ++j;
        } else {
            add(QLatin1Char('-'), head + i, expected[head + i]);
            ++i;
        }
    }
    return out;
}

::testing::AssertionResult matchesGolden(const QString& caseName, const RecordingCanvas& canvas)
{
    // The name is checked before any path is built from it.
    static const QRegularExpression validName(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    if (!validName.match(caseName).hasMatch())
        return ::testing::AssertionFailure()
            << "a case name is lower-case words joined by hyphens, not \"" << caseName.toStdString()
            << '"';
    const QString expectedPath =
        QDir(casesFolder()).filePath(caseName + QStringLiteral("/expected.txt"));
    const QStringList actual = canvas.dump();
    // In update mode the dump is written without any comparison and the case passes.
    if (updating()) {
        if (!writeLines(expectedPath, actual))
            return ::testing::AssertionFailure() << "cannot write " << expectedPath.toStdString();
        return ::testing::AssertionSuccess();
    }
    bool found = false;
    const QStringList expected = readLines(expectedPath, &found);
    const QString actualPath =
        QDir(QStringLiteral(VELMORA_GOLDEN_ACTUAL_DIR)).filePath(caseName + QStringLiteral(".txt"));
    if (found && expected == actual) {
        // Removes a leftover actual file from an earlier failure once the case matches.
        QFile::remove(actualPath);
        return ::testing::AssertionSuccess();
    }
    // The result of writing is not checked; the failure message is built regardless.
    writeLines(actualPath, actual);
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (!found)
        failure << expectedPath.toStdString() << " does not exist yet.\n";
    else
        failure << "the drawing differs from " << expectedPath.toStdString()
                << " (- expected, + drawn):\n"
                << lineDiff(expected, actual).join(QLatin1Char('\n')).toStdString() << '\n';
    return failure << "The drawing is in " << actualPath.toStdString() << ".\n"
                   << "If the change is intended, run the case again with VELMORA_UPDATE_GOLDEN=1 "
                      "and review it with git diff tests/golden.";
}

::testing::AssertionResult matchesGolden(const QString& caseName, const Document& document,
                                         QSizeF page)
{
    // The document is called twice, once here and once for the PDF, so it must draw the same each
    // time.
    RecordingCanvas canvas(page.width(), page.height());
    document(canvas);
    writeSamplePdf(caseName, document, page);
    return matchesGolden(caseName, canvas);
}
