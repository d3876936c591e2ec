/*
 * Two small dialogs. One is the About box: the program title in a large bold font, its version, a
 * line on its purpose, and an OK button. The other is the version-history window: fixed text in a
 * read-only, non-wrapping editor with a Close button.
 */
#include "tools/aboutbox.h"

#include "platform/system/version.h"
#include "platform/ui/windowposition.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

// The window title and the large name label both come from kProgramTitle.
TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About ") + kProgramTitle);
    auto* name = new QLabel(kProgramTitle, this);
    name->setObjectName(QStringLiteral("ProductName"));
    // The name's font starts from the label's own font, is scaled to 1.8 times its point size, and
    // is made bold.
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(QStringLiteral("Program Version  - ") + kProgramVersion, this);
    version->setObjectName(QStringLiteral("Version"));
    auto* purpose = new QLabel(QStringLiteral("Trial secretary's program for AGX agility trials:\n"
                                              "entries, running orders, catalogues, results and reports."),
                               this);
    // The button box has only OK, and its accepted signal closes the dialog through accept().
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // Each label is centred and set to plain text, so no part of the title or version is read as
    // rich text.
    for (QLabel* l : {name, version, purpose}) {
        l->setAlignment(Qt::AlignCenter);
        l->setTextFormat(Qt::PlainText);
        layout->addWidget(l);
    }
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // SetFixedSize makes the dialog take its layout's size hint and stop the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // centreWindow is called last, once every widget and the fixed size are in place.
    centreWindow(this);
}

// Lines are broken by hand with "\n" and indented with spaces, because the window shows this text
// without wrapping.
QString TVersionHistoryForm::historyText()
{
    return QStringLiteral(
        "Velmora 3.6\n"
        "\n"
        "What this version does\n"
        "  Trials\n"
        "  - A trial of one to four days: dates, classes, levels and second runs offered each day\n"
        "    (Databases > Show Dates and Classes); defaults and club details under\n"
        "    Tools > Defaults & Options.\n"
        "  - Level groupings, running order with rings and jump-height order, judges and their\n"
        "    assignments, standard course times.\n"
        "  - A trial of version 3.5 can be imported from its folder (File menu); entries files of\n"
        "    version 3.5 are converted the first time they are opened, the old file kept as .OLD.\n"
        "  Entries\n"
        "  - The entry form checks every dog and owner against the AGX files as the ID is typed,\n"
        "    the heights and the levels of every ticked run.\n"
        "  - Entries from a CSV file (File > Import Entries from CSV...), checked as the entry form\n"
        "    checks them, with a preview of each row's outcome.\n"
        "  - Armband numbers and gate keys: every entry carries a gate key, which orders the gate\n"
        "    steward sheets by actual jump height.\n"
        "  - Height changes, find, five orders and a grid of the entries; members, dogs and the\n"
        "    club's own members (My Members).\n"
        "  Printing\n"
        "  - Table and exhibitor catalogues, exhibitor index, gate steward sheets (big and small\n"
        "    font), scribe sheets and scribe-sheet labels, armband, check-in, address and ribbon\n"
        "    labels with a printer offset per label stock, confirmation slips by print or mail,\n"
        "    master lists, text lists and the secretary's reports. Every document can be saved as PDF.\n"
        "  Results\n"
        "  - Results typed class by class under AGX's qualifying rules, course times, placings and\n"
        "    the class results printout.\n"
        "  - High in trial: points and percentages per day and for the trial, and the award reports.\n"
        "  - Class counts per day, the official AGX report, and the results, course-time and updates\n"
        "    files for AGX on a disk or by e-mail. The results as a web page.\n"
        "  Moving and keeping trials\n"
        "  - Files for HIT Merging: results typed on another computer join the high-in-trial\n"
        "    calculation.\n"
        "  - Backup A Complete Show writes one archive per trial; File > Restore a Show from\n"
        "    Backup... puts it back. Automatic backups on open, close and exit, the newest ten kept.\n"
        "  - The premium mailing list, its labels and address lists.\n"
        "  Help\n"
        "  - Help > Getting Started: the user's guide, task by task through a trial.\n"
        "\n"
        "Velmora 3.5\n"
        "  - Entries files without gate keys.\n");
}

// The text is read-only and not wrapped, and the window starts at 680 by 480.
TVersionHistoryForm::TVersionHistoryForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Version History"));
    auto* text = new QPlainTextEdit(historyText(), this);
    text->setObjectName(QStringLiteral("History"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A Close button has the reject role, so the box emits rejected, which is connected to
    // reject(), and exec() returns Rejected.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(680, 480);
    // keepWindowPosition is called after the starting size is set.
    keepWindowPosition(this);
}
