/*
 * Checks the member-and-dog ID of an entry while the entries table is in Edit or Insert. On a new
 * entry it also fills the entry from the member and dog tables. TzEdit1Exit runs the checks in a
 * fixed order, and each check that fails ends the call with a message and its own IdOutcome. The
 * checks cover an empty ID, a changed ID under Edit, a pending ID, missing tables, a member or dog
 * not found, a show date before the legal age, and an existing entry for the same ID. On an Insert
 * that passes every check, fill copies the dog's and member's fields, and CompareWithMyMembers
 * then lets the chooser settle each address field that differs from the MyMembers copy. Every
 * change to the form goes through the IdEntryForm interface.
 */
#include "entries/idvalidation.h"

#include "data/agxfiles.h"
#include "data/dmod.h"
#include "entries/agxid.h"
#include "platform/system/strings.h"
#include "platform/ui/dialogs.h"

using xbase::Table;

IdEntryForm::~IdEntryForm() = default;

namespace {

// The address fields the secretary's own copy is compared on, in the order asked.
const char* const kComparedFields[] = {"address", "city", "state", "zip", "phone", "email"};

// A key part longer than its field can never be stored, so it is never found either
// (a seek would compare only the first characters).
bool fits(const QString& member, const QString& dog)
{
    // Example: a six-character member part fails here, so the member lookup is skipped and the
    // not-found messages follow.
    return member.size() == 5 && dog.size() == 2;
}

} // namespace

TIdValidation::TIdValidation(TDmod& dmod, IdEntryForm& form, MemberDataChooser chooser)
    : m_dmod(dmod), m_form(form), m_chooser(std::move(chooser))
{
}

IdOutcome TIdValidation::TzEdit1Exit()
{
    Table& entries = m_dmod.TzDbf1;
    const Table::State state = entries.state();
    // Nothing is checked while focus is moving to Cancel or when the table is not being edited or
    // inserted.
    if (m_form.focusMovingToCancel() || (state != Table::State::Edit && state != Table::State::Insert))
        return IdOutcome::Ignored;

    const QString text = rightTrimmed(entries.text("mem_dog_id"));
    if (text.isEmpty()) {
        Dialogs::current().error(emptyIdText());
        return IdOutcome::Empty;
    }
    const bool editing = state == Table::State::Edit;
    // Under Edit the typed ID must equal the one loaded with the record; any other ID cancels the
    // edit.
    if (editing && text != rightTrimmed(m_form.loadedId())) {
        Dialogs::current().warning(idChangedText());
        m_form.cancel();
        return IdOutcome::Cancelled;
    }
    // The comparison ignores case, so "pending" is refused as well.
    if (text.toUpper() == QLatin1String("PENDING")) {
        Dialogs::current().information(pendingText());
        m_form.cancel();
        m_form.focusAdd();
        return IdOutcome::Cancelled;
    }

    // A fresh installation before AGX's files are brought in: nothing to check against.
    if (const QStringList missing = data::missingAgxTables(m_dmod.folders()); !missing.isEmpty()) {
        Dialogs::current().warning(agxTablesMissingText(missing));
        return IdOutcome::Unchecked;
    }

    const agxid::AgxId id = agxid::normalise(text);
    const bool fitting = fits(id.member, id.dog);

    m_dmod.OpenMembers();
    xbase::ScanCursor members = m_dmod.Members.scan();
    members.setCurrentTag(QStringLiteral("MEMID"));
    if (!fitting || !members.seek(id.member)) {
        // A member number above MaxMemberID only gets an information message that newer files are
        // needed; one within range gets the membership error. In both cases the add or edit is
        // cancelled.
        if (agxid::compareWholeNumbers(id.member, m_dmod.MaxMemberID) > 0)
            Dialogs::current().information(memberAboveRangeText());
        else
            Dialogs::current().error(membershipIssueText());
        m_form.cancel();
        return IdOutcome::Cancelled;
    }

    m_dmod.OpenDogMaster();
    xbase::ScanCursor dogs = m_dmod.DogMaster.scan();
    dogs.setCurrentTag(QStringLiteral("IDKEY"));
    // Looks the dog up by the full key of the normalised ID.
    if (!dogs.seek(id.key())) {
        Dialogs::current().error(dogNotFoundText(id.member, id.dog));
        m_form.cancel();
        m_form.focusAdd();
        return IdOutcome::Cancelled;
    }

    // The eight stored characters (YYYYMMDD); "0000" for month and day means no date known.
    const QString legalAge = dogs.rawText("legal_age");
    const QDate showDate = m_form.showDate();
    // Both sides are eight-digit yyyyMMdd text of the same width, so string order is date order. A
    // blank legal age, a month-and-day of "0000", or an invalid show date skips the question.
    if (!legalAge.trimmed().isEmpty() && legalAge.mid(4, 4) != QLatin1String("0000") && showDate.isValid()
        && showDate.toString(QStringLiteral("yyyyMMdd")) < legalAge) {
        MessageRequest ask;
        ask.icon = MessageIcon::Question;
        ask.text = legalAgeText(legalAge);
        ask.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
        // Escape answers No, which cancels the add or edit.
        ask.escapeButton = 1;
        if (Dialogs::current().message(ask) != QLatin1String("Yes")) {
            m_form.cancel();
            return IdOutcome::Cancelled;
        }
    }

    // findEntry includes deleted records, so an entry for the dog that was deleted also counts as
    // found.
    if (const quint32 found = findEntry(id.text()); found > 0) {
        Dialogs::current().message(entryFoundText(), MessageIcon::Information, {}, entryFoundTitle());
        m_form.cancel();
        // The pending add or edit is cancelled before moving, so the table is no longer editing
        // when it goes to the found record.
        m_form.goToRecord(found);
        CompareWithMyMembers(id.member);
        return IdOutcome::ExistingEntry;
    }

    // Under Edit the ID is the record's own (a changed one was refused above): the entry was
    // filled when it was made, and filling it again would undo the secretary's changes to
    // its category, breed and address.
    if (editing)
        return IdOutcome::Unchanged;

    if (!fill(id))
        return IdOutcome::OutOfSync;
    CompareWithMyMembers(id.member);
    return IdOutcome::Filled;
}

quint32 TIdValidation::findEntry(const QString& id) const
{
    const Table& entries = m_dmod.TzDbf1;
    // The record under Edit carries this very ID; it is not another entry of the dog.
    const quint32 self = entries.state() == Table::State::Edit ? entries.recNo() : 0;
    xbase::ScanCursor scan = entries.scan();
    // An empty tag scans in record-number order, which lets the loop address records 1 to count
    // directly.
    scan.setCurrentTag(QString());
    scan.setShowDeleted(true);
    const quint32 count = entries.recordCount();
    for (quint32 rec = 1; rec <= count; ++rec) {
        if (rec == self || !scan.go(rec))
            continue;
        if (rightTrimmed(scan.text("mem_dog_id")) == id)
            return rec;
    }
    return 0;
}

bool TIdValidation::fill(const agxid::AgxId& id)
{
    Table& entries = m_dmod.TzDbf1;
    xbase::ScanCursor dogs = m_dmod.DogMaster.scan();
    dogs.setCurrentTag(QStringLiteral("IDKEY"));
    // Seeks again on its own cursor instead of reusing the one from TzEdit1Exit; a failure writes
    // nothing.
    if (!dogs.seek(id.key()))
        return false;
    entries.setText("call_name", dogs.text("call_name"));
    entries.setText("breed", dogs.text("breed"));
    entries.setRawText("bdate", dogs.rawText("birthdate"));
    entries.setText("pcard", dogs.text("perm_card").trimmed());

    const QString pcard = dogs.text("perm_card").trimmed();
    bool isNumber = false;
    // A blank or non-numeric permanent card, or a number of 0 or less, gives height 0.
    const int height = pcard.toInt(&isNumber);
    m_form.setLoadedRegularHeight(isNumber && height > 0 ? height : 0);
    m_form.chooseRegularCategory();

    xbase::ScanCursor members = m_dmod.Members.scan();
    members.setCurrentTag(QStringLiteral("MEMID"));
    // By this point the dog's fields are already written to the entry; the caller reports
    // OutOfSync.
    if (!members.seek(id.member)) {
        Dialogs::current().error(outOfSyncText());
        return false;
    }
    entries.setText("first", members.text("prim_first"));
    entries.setText("last", members.text("prim_last"));
    for (const char* field : {"address", "city", "state", "phone", "zip", "country", "email"})
        entries.setText(field, members.text(field));
    // The stored ID becomes the normalised text, whatever form was typed.
    entries.setText("mem_dog_id", id.text());

    const QString breed = rightTrimmed(dogs.text("breed"));
    m_form.setLoadedBreed(breed);
    // With a breed already known, focus goes on to the handler; otherwise the breed pick list
    // opens.
    if (!breed.trimmed().isEmpty())
        m_form.focusHandler();
    else
        m_form.showBreedPickList();
    return true;
}

int TIdValidation::CompareWithMyMembers(const QString& member)
{
    m_dmod.OpenMyMembers();
    xbase::ScanCursor mine = m_dmod.MyMembers.scan();
    mine.setCurrentTag(QStringLiteral("MEMID"));
    // Returns 0 without asking when the member part is not five characters or the secretary has no
    // record for the member.
    if (member.size() != 5 || !mine.seek(member))
        return 0;
    Table& entries = m_dmod.TzDbf1;
    int asked = 0;
    for (const char* field : kComparedFields) {
        const QString agx = rightTrimmed(entries.text(field));
        const QString my = rightTrimmed(mine.text(field));
        if (agx == my)
            continue;
        ++asked;
        // Each differing field is counted even without a chooser; the copied value is kept unless
        // the chooser answers UseMine.
        if (m_chooser && m_chooser(QString::fromLatin1(field), agx, my) == CompareChoice::UseMine)
            entries.setText(field, my);
    }
    return asked;
}

QString TIdValidation::emptyIdText()
{
    return QStringLiteral("You must enter a valid AGX number!;;Try again!");
}

QString TIdValidation::idChangedText()
{
    return QStringLiteral("Sorry.  You cannot change an ID number for an existing record.;;"
                          "Please DELETE this record and ADD a new record.");
}

QString TIdValidation::pendingText()
{
    return QStringLiteral("Effective 1-1-03, all exhibitors must supply\r\na valid AGX ID# for each dog entered prior\r\n"
                          "to this trial's closing date.\r\nTherefore, Pending entries are not permitted");
}

QString TIdValidation::memberAboveRangeText()
{
    return QStringLiteral("   Sorry - This Member ID is NOT;in the current Members Database!!!;;"
                          "You need to download more current AGXSECDATA files");
}

QString TIdValidation::membershipIssueText()
{
    return QStringLiteral("Please have this Exhibitor contact AGX to resolve an issue with their membership.;;"
                          "When the issue is resolved, the Exhibitor will contact you regarding their entry.;"
                          "You may need to download new AGX Databases.");
}

QString TIdValidation::dogNotFoundText(const QString& member, const QString& dog)
{
    return QStringLiteral("    The ID    ") + member + QLatin1Char('-') + dog + QStringLiteral("    not found!!!;;")
        + QStringLiteral("You need to download more current AGXSECDATA files.;;")
        + QStringLiteral("New databases are uploaded on Thursdays by AGX;;") + QStringLiteral("Cancelling this Add/Edit");
}

QString TIdValidation::legalAgeText(const QString& legalAge)
{
    return QStringLiteral(" This dog cannot show before ") + legalAge + QStringLiteral("\r\n")
        + QStringLiteral("Due to 15 Months Requirement.") + QStringLiteral("\r\n\r\n") + QStringLiteral("Add it anyway?");
}

QString TIdValidation::entryFoundText()
{
    return QStringLiteral("  Found an entry for this dog!;;Going to existing record....;;Click the EDIT button to make changes");
}

QString TIdValidation::entryFoundTitle()
{
    return QStringLiteral("Entry Found!");
}

QString TIdValidation::agxTablesMissingText(const QStringList& missing)
{
    // The names of the missing tables are listed, separated by commas.
    return QStringLiteral("The ID cannot be checked: AGX's Member and Dog files are missing (%1).;;"
                          "Type the entry's data by hand, or bring the files in with  Tools / Update AGX Files...")
        .arg(missing.join(QStringLiteral(", ")));
}

QString TIdValidation::outOfSyncText()
{
    return QStringLiteral("Member not found - Members and Dogmaster out of sync");
}
