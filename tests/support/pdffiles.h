#pragma once

#include <QString>
#include <QStringList>

// The text of a PDF as pdftotext gives it (poppler-utils), laid out unless told otherwise.
QString pdfText(const QString& pdf, const QStringList& options = {QStringLiteral("-layout")});

// The application printer writes the named PDF on Letter paper for as long as this lives,
// as the print dialog's "to a PDF file" would.
struct PdfPrinter
{
    explicit PdfPrinter(const QString& path);
    ~PdfPrinter();
    PdfPrinter(const PdfPrinter&) = delete;
    PdfPrinter& operator=(const PdfPrinter&) = delete;
};
