/*
 * A dialog with three panels. Each panel describes one master list, shows its column line, and has
 * buttons to print that list or, for the first two, to show a count. The print buttons share
 * printList: it positions a show-dates cursor on this trial's record, builds the rows once with
 * masterEntries, and passes them to one of three draw functions inside printDocument. The count
 * buttons report countDogs or countMembers in an information box. Escape and the Cancel button
 * both end in CancelClick, which rejects the dialog.
 */
#include "print/masterlistform.h"

#include "data/dmod.h"
#include "platform/printing/printjob.h"
#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/windowposition.h"
#include "print/catalogrows.h"
#include "print/masterlists.h"

#include <QFrame>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace print {

namespace {

struct PanelButton
{
    const char* name;
    const char* caption;
};

// Builds a raised frame holding the wrapped description, the bold column line and a row of
// buttons. Each new button is written through its out pointer so the caller can connect it.
QFrame* panel(QWidget* parent, const QString& name, const QString& description, const QString& format,
              std::initializer_list<std::pair<QPushButton**, PanelButton>> buttons)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* box = new QVBoxLayout(frame);
    auto* text = new QLabel(description, frame);
    text->setWordWrap(true);
    box->addWidget(text);
    auto* line = new QLabel(format, frame);
    // Plain text, so the column caption is never read as rich text.
    line->setTextFormat(Qt::PlainText);
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);
    box->addWidget(line);
    auto* row = new QHBoxLayout;
    for (const auto& [out, b] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), frame);
        button->setObjectName(QString::fromLatin1(b.name));
        // Auto-default is off so Enter does not press one of the buttons.
        button->setAutoDefault(false);
        row->addWidget(button);
        *out = button;
    }
    row->addStretch();
    box->addLayout(row);
    return frame;
}

} // namespace

TMasterListForm::TMasterListForm(TDmod& dmod, int trialNumber, QWidget* parent)
    : QDialog(parent), m_dmod(dmod), m_handlersOff(dmod.TzDbf1), m_trial(trialNumber)
{
    setObjectName(QStringLiteral("MasterListForm"));
    setWindowTitle(QStringLiteral("Master List of Entries"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Select the Report to print or Count to get"), this));
    top->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    top->addWidget(cancel);
    layout->addLayout(top);

    // panel fills these pointers in the calls below, so they are set before the connects use them.
    QPushButton *armband, *dogCount, *owners, *ownerCount, *dogs;
    layout->addWidget(panel(this, QStringLiteral("ArmbandPanel"),
                            QStringLiteral("List of all dogs entered in this show regardless of day entered.   Output "
                                           "in Armband Order."),
                            QStringLiteral("Armband    Call Name   Breed    Member ID    Owner/Handler "),
                            {{&armband, {"PrintArmbandButton", "Print &Armband"}},
                             {&dogCount, {"DogCountButton", "&Dog Count Only"}}}));
    layout->addWidget(panel(this, QStringLiteral("OwnersPanel"),
                            QStringLiteral("List of all Owners/Handlers entered in this show regardless of day "
                                           "entered.   Output in Alphabetical Order."),
                            QStringLiteral("Owner/Handler   Member ID   Armband Numbers"),
                            {{&owners, {"PrintOwnersButton", "Print &Owners"}},
                             {&ownerCount, {"OwnerCountButton", "O&wner Count Only"}}}));
    layout->addWidget(panel(this, QStringLiteral("DogsPanel"),
                            QStringLiteral("List of all dogs entered in this show regardless of day entered.   Output "
                                           "in Alphabetical Order by Owner."),
                            QStringLiteral("Owner    Armband    Call Name   Breed    Member-Dog ID   Classes  & Days "
                                           "Entered"),
                            {{&dogs, {"PrintDogsButton", "Print &Dogs"}}}));

    connect(armband, &QPushButton::clicked, this, guarded([this] { PrintArmbandClick(); }));
    connect(dogCount, &QPushButton::clicked, this, guarded([this] { DogCountClick(); }));
    connect(owners, &QPushButton::clicked, this, guarded([this] { PrintOwnersClick(); }));
    connect(ownerCount, &QPushButton::clicked, this, guarded([this] { OwnerCountClick(); }));
    connect(dogs, &QPushButton::clicked, this, guarded([this] { PrintDogsClick(); }));
    connect(cancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));
    auto* keys = new KeyPreview(this);
    // Escape is turned into cancelRequested, which is handled like the Cancel button.
    keys->setEscapeCancels(true);
    connect(keys, &KeyPreview::cancelRequested, this, guarded([this] { CancelClick(); }));
    resize(600, 420);
    keepWindowPosition(this);
}

void TMasterListForm::printList(List list)
{
    xbase::Table& entries = m_dmod.TzDbf1;
    if (!entries.isOpen())
        return;
    // Show dates are opened before the cursor is taken on them.
    m_dmod.OpenShowDates();
    xbase::ScanCursor dates = m_dmod.ShowDates.scan();
    dates.setCurrentTag(QStringLiteral("SHOWNUM"));
    dates.seek(data::ShowDatesKey(m_trial));   // not found: blank run counts, one day
    // The armband list reads the ARMBAND tag. The owners list and the dogs-by-owner list both read
    // "namearm".
    const QList<MasterEntry> rows = masterEntries(entries, list == List::ByArmband ? QStringLiteral("ARMBAND")
                                                                                   : QStringLiteral("namearm"),
                                                  dates);
    // The day count is kept between 1 and 4: a blank or 0 gives 1, and 7 gives 4.
    const int numDays = std::clamp(int(dates.toInt("num_days")), 1, 4);
    // The club name comes from a freshly built GenDefs.
    const MasterListTitle title{weekdayDateText(dates.toDate("show_date")), GenDefs().clubName()};
    JobRequest request;
    request.title = QStringLiteral("Master List of Entries");
    printDocument(request,
                  [&](Canvas& canvas) {
                      switch (list) {
                      case List::ByArmband:
                          drawDogsByArmband(canvas, rows, title);
                          break;
                      case List::Owners:
                          drawOwnersList(canvas, rows, title);
                          break;
                      case List::ByOwner:
                          drawDogsByOwner(canvas, rows, numDays, title);
                          break;
                      }
                  },
                  this);
    // The lists read a cursor of their own: the table keeps its order and goes to its first record.
    entries.first();
}

void TMasterListForm::PrintArmbandClick()
{
    printList(List::ByArmband);
}

void TMasterListForm::PrintOwnersClick()
{
    printList(List::Owners);
}

void TMasterListForm::PrintDogsClick()
{
    printList(List::ByOwner);
}

void TMasterListForm::DogCountClick()
{
    // Nothing is shown when the entries table is closed.
    if (m_dmod.TzDbf1.isOpen())
        Dialogs::current().information(QStringLiteral("Total Dogs entered is:  %1").arg(countDogs(m_dmod.TzDbf1)));
}

void TMasterListForm::OwnerCountClick()
{
    if (m_dmod.TzDbf1.isOpen())
        Dialogs::current().information(QStringLiteral("Total Members entered is:  %1").arg(countMembers(m_dmod.TzDbf1)));
}

void TMasterListForm::CancelClick()
{
    // Cancel closes the dialog through reject, the same path Escape takes.
    reject();
}

} // namespace print
