/*
 * Gate sheet windows. The user ticks class groups of a day in the inherited class list, whose item
 * keys come from GateKey, and Preview & Print refills the vGate table from those groups and shows
 * it in a report preview. The small and big forms differ only in the layout kind handed to
 * gateSheetLayout, their object names and their titles.
 */
#include "print/gatesheetform.h"

#include "data/classkeys.h"
#include "data/dmod.h"
#include "platform/printing/reportpreview.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/windowposition.h"
#include "print/catalogrows.h"
#include "print/classlistwidget.h"
#include "print/gatesheet.h"
#include "print/lookupdialogs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace print {

// The public constructor chooses the small layout; each public constructor calls
// keepWindowPosition itself after the protected one has built the window.
TGateSheetForm1::TGateSheetForm1(TDmod& dmod, int trialNumber, QWidget* parent)
    : TGateSheetForm1(dmod, trialNumber, GateLayout::Small, parent)
{
    keepWindowPosition(this);
}

TGateSheetForm1::TGateSheetForm1(TDmod& dmod, int trialNumber, GateLayout kind, QWidget* parent)
    : ClassListForm(dmod, trialNumber, GateKey, parent), m_kind(kind)
{
    const bool big = kind == GateLayout::Big;
    setObjectName(big ? QStringLiteral("GateSheetBigForm1") : QStringLiteral("GateSheetForm1"));
    setWindowTitle(big ? QStringLiteral("Gate Sheets - Big Font - No Lines")
                       : QStringLiteral("Gate Sheets - Small Font with Lines"));
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_classes, 1);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Preview && Print"), this);
    print->setObjectName(QStringLiteral("PrintButton1"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);
    box->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, guarded([this] { PrintButton1Click(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* keys = new KeyPreview(this);
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, &QDialog::reject);
    resize(620, 460);
}

// vGate stays open after a print so its rows can be read back; it is closed here only when a print
// has opened it.
TGateSheetForm1::~TGateSheetForm1()
{
    if (vGate.isOpen())
        vGate.close();
}

void TGateSheetForm1::PrintButton1Click()
{
    const QString club = clubName();
    // The table is opened and emptied before the selection check, so a print with no classes
    // ticked still leaves vGate empty instead of holding the previous rows.
    m_dmod.OpenDefined(vGate, data::TableId::vGate);
    vGate.zap();
    const QList<ClassItem> checked = m_classes->checkedItems();
    if (checked.isEmpty()) {
        Dialogs::current().warning(QStringLiteral("No Classes have been selected"));
        return;
    }
    DialogLookupPrompts prompts;
    // Height questions raised while filling reach the user through DialogLookupPrompts.
    data::ClassKeys keys(m_dmod, prompts);
    {
        // One sync for the whole fill; Abort at a height question leaves by SilentAbort.
        xbase::WriteBatch batch(vGate);
        for (const ClassItem& item : checked)
            appendGateGroup(m_dmod, keys, vGate, m_classes->day(), item.key);
    }
    // The caption date is the weekday text of the day chosen in the list.
    const ReportLayout layout = gateSheetLayout(m_kind, weekdayDateText(dayDate()), club);
    showReportPreview(layout, gateSheetData(vGate), applicationPrinter(), PrintServices::fromDialogs(this),
                      PreviewZoom::toPageWidth(), this);
}

TGateSheetBigForm1::TGateSheetBigForm1(TDmod& dmod, int trialNumber, QWidget* parent)
    : TGateSheetForm1(dmod, trialNumber, GateLayout::Big, parent)
{
    keepWindowPosition(this);
}

} // namespace print
