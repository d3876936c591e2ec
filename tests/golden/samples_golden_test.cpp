#include "golden.h"
#include "platform/printing/report.h"
#include "platform/printing/samples.h"

// The printing layer's sample award report: group headers shaded, boxed detail rows,
// page numbers in the footer.
TEST(PrintingGolden, SampleAwardReport)
{
    const ReportLayout layout = sampleAwardReport(QColor(198, 225, 225));
    EXPECT_TRUE(matchesGolden(
        "sample-award-report", [&](Canvas& c) { renderReport(c, layout, sampleAwardData()); },
        layout.printableUnits()));
}
