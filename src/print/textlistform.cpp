/*
 * A rich-text window that builds one of six text lists at construction, to be edited, copied,
 * saved or printed. caption and positionSection map the list kind to its title and to the section
 * where its position is kept. build fills the document, the count and, for the e-mail string, the
 * address list that CopyAddressesClick puts on the clipboard. m_handlersOff is built on TzDbf1 and
 * lives as long as the window.
 */
#include "print/textlistform.h"

#include "data/dmod.h"
#include "platform/ui/guard.h"
#include "platform/ui/windowposition.h"
#include "print/textlists.h"
#include "tools/helpviewer.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace print {

// One title per list kind.
QString TTextListForm::caption(TextList list)
{
    switch (list) {
    case TextList::OwnersEmail:
        return QStringLiteral("EmailListForm");
    case TextList::EmailString:
        return QStringLiteral("String of Emails");
    case TextList::ConfirmationsSent:
        return QStringLiteral("Email Confirmation Sent Listing");
    case TextList::ConfirmationsNotSent:
        return QStringLiteral("Email Confirmation NOT Sent Listing");
    case TextList::Volunteers:
        return QStringLiteral("Volunteer Workers Listing");
    case TextList::SpecialNotes:
        return QStringLiteral("List Of Special Notes");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

QString TTextListForm::positionSection(TextList list)
{
    switch (list) {
    case TextList::OwnersEmail:
        return QStringLiteral("TEmailListForm");
    case TextList::EmailString:
        return QStringLiteral("TEmailStringForm");
    case TextList::ConfirmationsSent:
    case TextList::ConfirmationsNotSent:
        // Both confirmation lists share one section, and therefore one remembered position.
        return QStringLiteral("TConfirmListForm");
    case TextList::Volunteers:
        return QStringLiteral("TVolunteerListForm");
    case TextList::SpecialNotes:
        return QStringLiteral("TNotesListForm");
    }
    return {};
}

TTextListForm::TTextListForm(TDmod& dmod, TextList list, QWidget* parent, bool fromMailingList)
    : RichTextViewer(caption(list), parent), m_dmod(dmod), m_handlersOff(dmod.TzDbf1), m_list(list),
      m_fromMailingList(fromMailingList && list == TextList::EmailString)
{
    // The object name is the section without its first character, e.g. "TNotesListForm" gives
    // "NotesListForm".
    setObjectName(positionSection(list).mid(1));
    setSaveFilter(QStringLiteral("Text files (*.txt)|*.txt|Rich Text Files (*.rtf)|*.rtf"), QStringLiteral("txt"));
    setHelp([this] { showHelp(HelpTopic::TextLists, this); });
    if (list == TextList::OwnersEmail) {
        setNote(QStringLiteral("You can copy the info and paste into a Word Processor or Print it."));
        // With askPrinter off, this list prints without asking for a printer.
        printOptions().askPrinter = false;
    }
    if (list == TextList::SpecialNotes)
        printOptions().orientation = QPageLayout::Landscape;
    if (list == TextList::EmailString) {
        auto* copy = new QPushButton(QStringLiteral("Copy &Addresses"), this);
        copy->setObjectName(QStringLiteral("CopyAddressesButton"));
        copy->setAutoDefault(false);
        copy->setToolTip(QStringLiteral("Every address on the clipboard, separated by commas, for the Bcc field"));
        connect(copy, &QPushButton::clicked, this, guarded([this] { CopyAddressesClick(); }));
        // Index 0 puts the copy button ahead of the existing buttons in the row.
        buttonRow()->insertWidget(0, copy);
    }
    // The list is built before the position is applied, so the window opens already filled.
    build();
    keepWindowPosition(this, list == TextList::EmailString ? PositionMode::AlwaysCentre : PositionMode::Remember,
                       positionSection(list));
}

void TTextListForm::build()
{
    QTextDocument& doc = *document();
    doc.clear();
    // The guard's destructor restores the cursor on every exit, including the early return for a
    // closed table.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor
    {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restoreCursor;

    xbase::Table& table = m_fromMailingList ? m_dmod.Mail : m_dmod.TzDbf1;
    // A closed table leaves an empty document, a count of 0 and no addresses.
    if (!table.isOpen())
        return;
    // Reading uses a scan cursor of its own, so the table is moved only by the first() call at the
    // end.
    xbase::ScanCursor records = table.scan();
    // The confirmation, volunteer and notes lists keep this order; the two e-mail lists switch to
    // NAME below.
    records.setCurrentTag(table.currentTag());   // the order chosen in the main window
    switch (m_list) {
    case TextList::OwnersEmail:
        records.setCurrentTag(QStringLiteral("NAME"));
        m_count = buildOwnersEmailList(doc, records);
        break;
    case TextList::EmailString:
        records.setCurrentTag(QStringLiteral("NAME"));
        m_addresses = buildEmailString(doc, records, m_fromMailingList ? EmailSource::MailingList : EmailSource::Entries);
        // The count here is the number of addresses kept, not the number of records read.
        m_count = int(m_addresses.size());
        break;
    case TextList::ConfirmationsSent:
    case TextList::ConfirmationsNotSent:
        m_count = buildConfirmationList(doc, records, m_list == TextList::ConfirmationsSent);
        break;
    case TextList::Volunteers:
        m_count = buildVolunteerList(doc, records);
        break;
    case TextList::SpecialNotes:
        m_count = buildNotesList(doc, records);
        break;
    }
    // Marks the freshly built text as unedited.
    doc.setModified(false);
    editor()->moveCursor(QTextCursor::Start);
    // The list read a cursor of its own; the table the window stands for goes to its first record.
    table.first();
}

void TTextListForm::CopyAddressesClick()
{
    // Copies the addresses kept by build, joined by comma and space.
    QApplication::clipboard()->setText(addressesForCopy(m_addresses));
}

} // namespace print
