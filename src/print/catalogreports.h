#pragma once

#include "platform/printing/report.h"
#include "print/catalogrows.h"

namespace xbase {
class Table;
}

// The two documents of this subsystem that are reports: the table catalogue preview
// (no write-in lines) and the gate steward sheets in their two layouts.
namespace print {

// The preview of one day: heading "PREVIEW of Table Catalog for:  " + headingText; a page
// per class (ring and place in the ring), run and level; the height categories of a level
// one after another, each under its class title and captions.
ReportLayout tablePreviewLayout(const QString& clubName, const QString& headingText);
// dayRows in TABLEKEY order.
ReportData tablePreviewData(const QList<CatalogRow>& dayRows);
// "Regular/Veteran - " (R, V), "Specialist - " (S), "Enthusiast - " (T), then class, run, level.
QString previewClassTitle(const QString& htCat, const QString& classname, const QString& round, const QString& level);

enum class GateLayout { Small, Big };

// The gate sheets of the rows in vGate: a page per class (ring and place in the ring),
// each headed with its ring, class title and captions, the heading again on every page.
ReportLayout gateSheetLayout(GateLayout layout, const QString& dateText, const QString& clubName);
// vGate read in its RunOrder order.
ReportData gateSheetData(const xbase::Table& vGate);

} // namespace print
