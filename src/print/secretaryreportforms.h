#pragma once

#include "platform/printing/report.h"
#include "print/secretaryreports.h"

#include <QString>

#include <functional>

class QWidget;
class TDmod;

// The secretary's reports shown in the report preview: the official measurement report,
// the entries for the worker coordinator and the blank junior handler form.
namespace print {

// What the measurement report prints around its rows.
struct MeasurementTexts
{
    QString club;
    QString dateText;     // "Saturday June 5, 2004"
    QString version;      // "Program Version  - 3.6.0.0"
    QString maxId;        // "Max ID = 12345"
};
ReportLayout measurementReportLayout(const MeasurementTexts& texts);

// The worker report's title texts and the classes of each day.
ReportLayout workerReportLayout(const QString& club, const QString& datesText,
                                const QList<QList<WorkerColumn>>& columns);

// AGX's addresses from gendefs.ini ([AGXInfo] PostalAddress, ";" a line break, and
// FormsEmail); empty when not set or Unknown, and the form prints a line to write on.
struct AgxAddresses
{
    QString postal;
    QString email;
};
AgxAddresses agxFormAddresses();
ReportLayout jrHandlerFormLayout(const AgxAddresses& agx);

// Where a report goes: the preview (maximised, page width) unless a test says otherwise.
using ReportShow = std::function<void(const ReportLayout&, const ReportData&)>;

// "Need Measurements (Official Report)". The entries keep their order and record.
void NeedMeasurementsMenuClick(TDmod& dmod, int openTrial, QWidget* parent, const ReportShow& show = {});
// "Entries for Worker Coordinator". The entries stay in namearm order.
void WorkerReportMenuClick(TDmod& dmod, int openTrial, QWidget* parent, const ReportShow& show = {});
// "Jr Handler Q Form".
void JrHandlerFormMenuClick(QWidget* parent, const ReportShow& show = {});

inline const QString kArmbandsMissing =
    QStringLiteral("Some records do NOT have armband numbers!!;;To find which ones are missing, select INDEX\\ARMBAND #;"
                   "and go to top of file OR TASKS\\ADD/MODIFY ARMBAND #s");
inline const QString kMeasureFirst =
    QStringLiteral("To reduce the number of dogs on this list,;this report should be printed/re-printed AFTER:;;"
                   "1 - Downloading the current AGX Databases on;    Thursday before your show;;"
                   "2 - All Day Of Show entries have been inputted");

} // namespace print
