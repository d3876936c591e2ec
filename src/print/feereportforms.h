#pragma once

#include "print/confirmationslips.h"
#include "print/feereports.h"
#include "print/secretaryreportforms.h"

#include <QDate>

class QWidget;
class TDmod;

// The treasurer's reports of the open trial shown in the report preview, and the balance
// lines of its confirmation slips.
namespace print {

// Club, the trial's dates and "Printed MM/dd/yyyy"; nothing when no trial is open or its
// ShowDates row is missing.
std::optional<FeeReportTexts> feeReportTexts(TDmod& dmod, const QDate& today = QDate::currentDate());

// Reports > Fees > "Fees Summary", "Balances Due" and "Payments Journal".
void FeesSummaryMenuClick(TDmod& dmod, QWidget* parent, const ReportShow& show = {});
void BalancesDueMenuClick(TDmod& dmod, QWidget* parent, const ReportShow& show = {});
void PaymentsJournalMenuClick(TDmod& dmod, QWidget* parent, const ReportShow& show = {});

// The owners' balance lines for the slips of the open trial, read once; empty (no line on
// the slips) unless the defaults ask for it.
SlipBalance slipBalances(TDmod& dmod, const ConfirmationSettings& settings);

} // namespace print
