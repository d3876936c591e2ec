/*
 * Dialog for printing the exhibitor index of one trial. The constructor reads the club name and
 * the trial's date line once and builds three yes/no choices. PrintClick groups the TzDbf1 entries
 * against Members and hands drawExhibitorIndex to printDocument, with the choices as they stand at
 * that moment. m_handlersOff is built from TzDbf1 and lives as long as the dialog. The destructor
 * moves TzDbf1 back to its first record.
 */
#include "print/exhibindexform.h"

#include "data/dmod.h"
#include "platform/printing/printjob.h"
#include "platform/system/gendefs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/windowposition.h"
#include "print/exhibindex.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace print {

namespace {

// A radio group of two answers; returns the button that means Yes.
QRadioButton* yesNoGroup(QWidget* parent, QVBoxLayout* into, const QString& name, const QString& title, bool yesFirst,
                         bool yes)
{
    // Both buttons share the group box as their parent, so they are exclusive with each other and
    // not with other groups; yesFirst sets only the left-to-right order, and yes sets which button
    // starts checked.
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    auto* row = new QHBoxLayout(group);
    auto* yesButton = new QRadioButton(QStringLiteral("Yes"), group);
    auto* noButton = new QRadioButton(QStringLiteral("No"), group);
    yesButton->setObjectName(name + QStringLiteral("Yes"));
    noButton->setObjectName(name + QStringLiteral("No"));
    row->addWidget(yesFirst ? yesButton : noButton);
    row->addWidget(yesFirst ? noButton : yesButton);
    row->addStretch();
    (yes ? yesButton : noButton)->setChecked(true);
    into->addWidget(group);
    return yesButton;
}

} // namespace

TExhibIndexForm::TExhibIndexForm(TDmod& dmod, int trialNumber, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_handlersOff(dmod.TzDbf1)
{
    setObjectName(QStringLiteral("ExhibIndexForm"));
    setWindowTitle(QStringLiteral("Exhibitor Index"));
    m_club = GenDefs().clubName();
    m_dmod.OpenShowDates();
    xbase::ScanCursor dates = m_dmod.ShowDates.scan();
    dates.setCurrentTag(QStringLiteral("SHOWNUM"));
    // With no ShowDates row for the trial, m_dates stays empty and the index prints an empty dates
    // line when dates are asked for.
    if (dates.seek(data::ShowDatesKey(trialNumber)))
        m_dates = exhibitorDatesText(dates.toDate("show_date"), std::clamp(int(dates.toInt("num_days")), 1, 4));

    auto* layout = new QVBoxLayout(this);
    auto* club = new QLabel(QStringLiteral("Current Club Name: ") + m_club, this);
    club->setObjectName(QStringLiteral("ClubName"));
    // Plain text, so a club name containing markup is shown as typed.
    club->setTextFormat(Qt::PlainText);
    QFont bold = club->font();
    bold.setBold(true);
    club->setFont(bold);
    layout->addWidget(club);
    layout->addWidget(new QLabel(QStringLiteral("Change Club Name under Tools/Options if not correct"), this));
    // Armbands starts at No, listed first; dates starts at Yes, listed first; bold starts at No,
    // listed first.
    m_armbandsYes = yesNoGroup(this, layout, QStringLiteral("ArmbandGroup"),
                               QStringLiteral("Include Armband Numbers ?   "), false, false);
    m_datesYes = yesNoGroup(this, layout, QStringLiteral("DatesGroup"), QStringLiteral("Print Show Dates at Top? "),
                            true, true);
    m_boldYes = yesNoGroup(this, layout, QStringLiteral("BoldGroup"), QStringLiteral("Bold Owner's Names? "), false,
                           false);
    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("PrintButton"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, guarded([this] { PrintClick(); }));
    connect(cancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));
    auto* keys = new KeyPreview(this);
    // Escape goes through the same cancel handler as the Cancel button.
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, guarded([this] { CancelClick(); }));
    resize(380, 330);
    keepWindowPosition(this);
}

TExhibIndexForm::~TExhibIndexForm()
{
    // Back on the first entry when the entry form takes over again.
    if (m_dmod.TzDbf1.isOpen())
        m_dmod.TzDbf1.first();
}

ExhibitorIndexOptions TExhibIndexForm::options() const
{
    ExhibitorIndexOptions o;
    o.armbands = m_armbandsYes->isChecked();
    o.showDates = m_datesYes->isChecked();
    o.boldNames = m_boldYes->isChecked();
    return o;
}

void TExhibIndexForm::PrintClick()
{
    // Without an open entries table, the click does nothing and shows no message.
    if (!m_dmod.TzDbf1.isOpen())
        return;
    // The groups and the options are taken once per click, before the job starts; the drawing
    // lambda refers to these locals.
    const QList<ExhibitorGroup> groups = exhibitorGroups(m_dmod.TzDbf1, m_dmod.Members);
    const ExhibitorIndexOptions o = options();
    JobRequest request;
    request.title = QStringLiteral("Exhibitor Index");
    printDocument(request, [&](Canvas& canvas) { drawExhibitorIndex(canvas, groups, m_club, m_dates, o); }, this);
}

void TExhibIndexForm::CancelClick()
{
    reject();
}

} // namespace print
