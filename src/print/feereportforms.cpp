/*
 * Menu handlers for the three fee reports, plus the balance lines for confirmation slips. Each
 * handler first gets the header texts, showing the unknown-show message and stopping when no trial
 * is open or its ShowDates row is missing. It then builds the owner accounts with
 * fees::trialAccounts, turns them into a layout and rows, and passes both to a supplied ReportShow
 * or to the report preview. slipBalances works out every owner's balance line once and returns a
 * lookup keyed by member for each slip.
 */
#include "print/feereportforms.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/printing/reportpreview.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/xbase/table.h"
#include "setup/prerequisites.h"

#include <QHash>

#include <memory>

namespace print {

namespace {

// A set show callback receives the layout and data in place of the preview, which otherwise opens
// zoomed to page width on the application printer.
void showOrPreview(const ReportShow& show, const ReportLayout& layout, const ReportData& data, QWidget* parent)
{
    if (show) {
        show(layout, data);
        return;
    }
    showReportPreview(layout, data, applicationPrinter(), PrintServices::fromDialogs(parent), PreviewZoom::toPageWidth(),
                      parent);
}

// The texts, or the message that no trial is there.
std::optional<FeeReportTexts> textsOrMessage(TDmod& dmod)
{
    std::optional<FeeReportTexts> texts = feeReportTexts(dmod);
    if (!texts)
        Dialogs::current().message(setup::kUnknownShow);
    return texts;
}

} // namespace

// today comes in as a parameter and is printed as MM/dd/yyyy.
std::optional<FeeReportTexts> feeReportTexts(TDmod& dmod, const QDate& today)
{
    if (!dmod.Trial().isOpen())
        return std::nullopt;
    dmod.OpenShowDates();
    xbase::ScanCursor row = dmod.ShowDates.scan();
    row.setCurrentTag(QStringLiteral("SHOWNUM"));
    // The ShowDates row is sought on the open trial's key through a cursor of its own.
    if (!row.seek(dmod.Trial().showDatesKey()))
        return std::nullopt;
    return FeeReportTexts{GenDefs().clubName(), data::TrialDatesText(row), row.toDate(QStringLiteral("show_date")),
                          QStringLiteral("Printed ") + today.toString(QStringLiteral("MM/dd/yyyy"))};
}

void FeesSummaryMenuClick(TDmod& dmod, QWidget* parent, const ReportShow& show)
{
    const std::optional<FeeReportTexts> texts = textsOrMessage(dmod);
    if (!texts)
        return;
    // The accounts open the fee tables the schedule and categories are read from.
    const QList<fees::OwnerAccount> accounts = fees::trialAccounts(dmod);
    const FeesSummary summary =
        summariseFees(fees::readSchedule(dmod.FeeSched), fees::readDiscounts(dmod.Discounts), accounts);
    showOrPreview(show, feesSummaryLayout(*texts), feesSummaryRows(summary, texts->firstDate), parent);
}

void BalancesDueMenuClick(TDmod& dmod, QWidget* parent, const ReportShow& show)
{
    const std::optional<FeeReportTexts> texts = textsOrMessage(dmod);
    if (!texts)
        return;
    // Only the owners who owe are kept, and they arrive already in name order.
    const QList<fees::OwnerAccount> owing = balancesDue(fees::trialAccounts(dmod));
    showOrPreview(show, balancesDueLayout(*texts, owing), balancesDueRows(owing), parent);
}

void PaymentsJournalMenuClick(TDmod& dmod, QWidget* parent, const ReportShow& show)
{
    const std::optional<FeeReportTexts> texts = textsOrMessage(dmod);
    if (!texts)
        return;
    const QList<fees::Payment> journal = journalOrder(fees::trialAccounts(dmod));
    showOrPreview(show, paymentsJournalLayout(*texts, journal), paymentsJournalRows(journal), parent);
}

SlipBalance slipBalances(TDmod& dmod, const ConfirmationSettings& settings)
{
    // A default-constructed SlipBalance means that no balance line is printed.
    if (!settings.showBalance || !dmod.Trial().isOpen())
        return {};
    // The shared_ptr lets every copy of the returned callable share one hash instead of each
    // holding its own.
    auto lines = std::make_shared<QHash<QString, QString>>();
    for (const fees::OwnerAccount& a : fees::trialAccounts(dmod))
        lines->insert(a.memberId, balanceLineText(a));
    // An owner the accounts do not know (no entry, no payment) owes nothing.
    const QString nothing = balanceLineText(fees::Balance{});
    return [lines, nothing](const xbase::RecordView& entry) {
        // The key is memberOf applied to the entry's mem_dog_id, so it must match the memberId
        // values inserted above.
        return lines->value(fees::memberOf(entry.text(QStringLiteral("mem_dog_id"))), nothing);
    };
}

} // namespace print
