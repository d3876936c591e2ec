#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

// The words of a PDF with their boxes (pdftotext -bbox), in millimetres from the page's corner.
struct PdfWord
{
    int page = 0;
    QString text;
    QRectF box;
};

inline QList<PdfWord> pdfWords(const QString& pdf)
{
    QProcess tool;
    tool.start("pdftotext", {"-bbox", pdf, "-"});
    tool.waitForFinished(30000);
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression page("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                         "yMax=\"([\\d.]+)\">([^<]*)</word>");
    QList<PdfWord> words;
    int n = 0;
    for (auto it = page.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++n;
            continue;
        }
        const double k = 25.4 / 72;
        words.append({n, m.captured(5),
                      QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                             QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k))});
    }
    return words;
}

// The labels of a stock as sold, in millimetres: the left edges of the columns, the top of the
// first row, the row pitch, and a label's size.
struct SheetGeometry
{
    int stock;
    QList<double> columns;
    double firstTop;
    double pitch;
    int rows;
    QSizeF label;
};

inline const QList<SheetGeometry>& sheetGeometries()
{
    static const QList<SheetGeometry> g{
        {5160, {4.8, 74.6, 144.4}, 12.7, 25.4, 10, {66.7, 25.4}},
        {5163, {4.0, 110.3}, 12.7, 50.8, 5, {101.6, 50.8}},
        {5267, {7.1, 59.5, 111.9, 164.3}, 12.7, 12.7, 20, {44.4, 12.7}},
    };
    return g;
}

inline const SheetGeometry& geometryOf(int stock)
{
    for (const SheetGeometry& g : sheetGeometries())
        if (g.stock == stock)
            return g;
    return sheetGeometries().first();
}

// Every word lies inside one label of the stock moved by (right, down) mm, within 0.2 mm.
inline ::testing::AssertionResult wordsInsideLabels(const QString& pdf, int stock, double right = 0, double down = 0)
{
    const SheetGeometry& g = geometryOf(stock);
    const QList<PdfWord> words = pdfWords(pdf);
    if (words.isEmpty())
        return ::testing::AssertionFailure() << "no words in " << qPrintable(pdf);
    for (const PdfWord& w : words) {
        bool inside = false;
        for (double left : g.columns)
            for (int r = 0; r < g.rows && !inside; ++r) {
                const QRectF label(left + right, g.firstTop + down + r * g.pitch, g.label.width(), g.label.height());
                inside = label.adjusted(-0.2, -0.2, 0.2, 0.2).contains(w.box);
            }
        if (!inside)
            return ::testing::AssertionFailure() << qPrintable(pdf) << ": \"" << qPrintable(w.text) << "\" at "
                                                 << w.box.x() << "," << w.box.y() << " - " << w.box.right() << ","
                                                 << w.box.bottom() << " mm is outside every label";
    }
    return ::testing::AssertionSuccess();
}
