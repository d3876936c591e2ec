#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;
namespace xbase {
class Cursor;
class RecordView;
}

// The lists and labels made from the mailing list. Each reads a cursor from its first record
// in the cursor's order; records marked deleted are left out.
namespace maillist {

enum class MailMode { All, SnailMailOnly };
enum class EmailListMode { NamesAndEmails, EmailsOnly };

// The address part of a list line: address, city, state and zip, padded to 50.
QString addressPart(const xbase::RecordView& record);

// The address list; returns the records listed.
int buildAddressList(QTextDocument& document, xbase::Cursor& mail, MailMode mode);
// The e-mail list; returns the addresses listed.
int buildEmailList(QTextDocument& document, xbase::Cursor& mail, EmailListMode mode);

// The three lines of a mailing label.
QStringList labelLines(const xbase::RecordView& record);

// Which records get a label, for counting and for printing alike: not deleted; in snail-mail
// mode without an e-mail; in the all mode not a repeat of the name labelled just before.
class LabelChooser
{
public:
    explicit LabelChooser(MailMode mode) : m_mode(mode) {}
    bool takes(const xbase::RecordView& record);   // remembers the name of a record it takes

private:
    MailMode m_mode;
    QString m_previous;
    bool m_any = false;
};

// The labels a run will print, counted in NAME order without moving the table.
int countLabels(xbase::Cursor& mail, MailMode mode);

// The counting texts of the labels window.
struct MailLabelCount
{
    int records = 0;
    static constexpr int kPerSheet = 30;

    int sheets() const { return (records + kPerSheet - 1) / kPerSheet; }
    QString recordsText() const { return QString::number(records) + QStringLiteral("  Records"); }
    QString needText() const;        // "You will need  2 sheets of labels"
    bool showLastSheet() const { return records % kPerSheet != 0; }
    QString lastSheetText() const;   // "The last sheet will use 1 label"; empty when hidden
};

} // namespace maillist
