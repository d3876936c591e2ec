/*
 * A dialog for choosing classes of one trial day and printing their exhibitor catalogue.
 * PrintClick opens the catalog table for the trial and runs the builder passed in at construction.
 * It then collects the checked keys and notes whether any listed class has a ring above zero. It
 * reads the day's rows in CATKEY order and draws them with drawExhibitorCatalog through
 * printDocument. The File Exit item, the Cancel button and the Escape key all end in CancelClick.
 */
#include "print/exhibcatform.h"

#include "data/dmod.h"
#include "platform/printing/printjob.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/windowposition.h"
#include "print/catalogrows.h"
#include "print/classlistwidget.h"
#include "print/exhibcatalog.h"

#include <QHBoxLayout>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace print {

TExhibCatForm::TExhibCatForm(TDmod& dmod, int trialNumber, QWidget* parent, CatalogBuilder build)
    : ClassListForm(dmod, trialNumber, ClassKey, parent), m_build(std::move(build))
{
    setObjectName(QStringLiteral("ExhibCatForm"));
    setWindowTitle(QStringLiteral("Exhibitor Catalog"));
    auto* box = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    QAction* exit = menus->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(exit, &QAction::triggered, this, guarded([this] { CancelClick(); }));
    box->setMenuBar(menus);
    box->addWidget(m_classes, 1);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("PrintButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel "), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(cancel);
    box->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    connect(cancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));
    auto* keys = new KeyPreview(this);
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, guarded([this] { CancelClick(); }));
    resize(620, 460);
    keepWindowPosition(this);
}

void TExhibCatForm::PrintClick()
{
    const QString trial = trialText();
    const QString club = clubName();
    const QString day = m_classes->dayDigit();
    m_dmod.OpenCatalog(trial);
    // If the builder fails, nothing is printed and no message is shown here.
    if (!m_build(m_dmod, trial, day))
        return;
    QStringList keys;
    bool anyRing = false;
    for (const ClassItem& item : m_classes->checkedItems())
        keys << item.key;
    for (const ClassItem& item : m_classes->items())
        anyRing = anyRing || item.ring.trimmed().toInt() > 0;
    // This check comes after the build, so the catalog is rebuilt even when no class is checked.
    if (keys.isEmpty()) {
        Dialogs::current().warning(QStringLiteral("No Classes have been selected"));
        return;
    }
    const QList<CatalogRow> rows = catalogDayRows(m_dmod.Catalog, day, QStringLiteral("CATKEY"));
    const QString dateText = weekdayDateText(dayDate());
    PrintServices services = PrintServices::fromDialogs(this);
    // The missing-class warnings appear only after the user confirms the print dialog; cancelling
    // it returns false and nothing is printed.
    services.choosePrinter = [&](QPrinter& printer) {
        if (!Dialogs::current().print(printer))
            return false;
        for (const QString& warning : missingExhibitorWarnings(rows, keys))
            Dialogs::current().warning(warning);
        return true;
    };
    JobRequest request;
    request.title = QStringLiteral("Exhibitor Catalog");
    printDocument(applicationPrinter(), request,
                  [&](Canvas& canvas) { drawExhibitorCatalog(canvas, rows, keys, dateText, club, anyRing); }, services);
}

void TExhibCatForm::CancelClick()
{
    // The class list is cleared before the dialog is rejected.
    m_classes->clear();
    reject();
}

} // namespace print
