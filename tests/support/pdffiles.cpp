/*
 * Runs pdftotext on a file and returns what it prints. It also points the shared application
 * printer at a Letter-size PDF for a PdfPrinter's lifetime, then restores native output.
 */
#include "support/pdffiles.h"

#include "platform/ui/dialogs.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>

QString pdfText(const QString& pdf, const QStringList& options)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")});
    // Waits at most 60 seconds, then returns whatever output is there.
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

PdfPrinter::PdfPrinter(const QString& path)
{
    QPrinter& p = applicationPrinter();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(path);
    p.setPageSize(QPageSize(QPageSize::Letter));
}

PdfPrinter::~PdfPrinter()
{
    applicationPrinter().setOutputFileName({});
    applicationPrinter().setOutputFormat(QPrinter::NativeFormat);
}
