#pragma once

#include "platform/printing/richtextviewer.h"
#include "platform/ui/tablehandlers.h"

#include <QStringList>

class TDmod;

namespace print {

// The text lists a window can show.
enum class TextList { OwnersEmail, EmailString, ConfirmationsSent, ConfirmationsNotSent, Volunteers, SpecialNotes };

// The window of a text list: the list built from the open trial's entries (or, for the
// e-mail string of the mailing list, from Mail) into the rich-text box, to edit, copy, save
// or print. Each list keeps its place in a section of its own; "String of Emails" always
// opens centred. The entry form's handlers are off while it is open.
class TTextListForm : public RichTextViewer
{
    Q_OBJECT
public:
    TTextListForm(TDmod& dmod, TextList list, QWidget* parent = nullptr, bool fromMailingList = false);

    TextList list() const { return m_list; }
    // The addresses of the e-mail string, in order.
    const QStringList& addresses() const { return m_addresses; }
    // How many entries the list holds (its total).
    int count() const { return m_count; }

    static QString caption(TextList list);
    static QString positionSection(TextList list);

public slots:
    // "Copy Addresses": every address on the clipboard, comma-separated, for a Bcc field.
    void CopyAddressesClick();

private:
    void build();

    TDmod& m_dmod;
    TableHandlersOff m_handlersOff;
    TextList m_list;
    bool m_fromMailingList;
    QStringList m_addresses;
    int m_count = 0;
};

} // namespace print
