/*
 * Asks for the two course times of one row in a modal dialog. Four read-only boxes show the row's
 * day, class name, round and level, and two editable boxes start from the trimmed values of the
 * time fields the caller names. ask builds the form, runs it and returns the trimmed pair on Okay,
 * or nothing when the dialog is rejected. OkayButtonClick checks each time box with
 * setup::readTime and keeps the dialog open on the first one it refuses.
 */
#include "setup/getsctform.h"

#include "platform/system/gendefs.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/windowposition.h"
#include "platform/xbase/record.h"
#include "setup/sctrules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Parallel arrays: entry i pairs a caption with the record field it shows. The caption also
// becomes the box's object name, which shown() searches by.
const char* const kCaptions[] = {"Day", "Class Name", "Round", "Level"};
const char* const kFields[] = {"day_num", "classname", "round", "levels"};
// These captions head the time boxes and also name the refused box in the warning text.
const QString kSmallCaption = QStringLiteral("4\"/8\"/12\"");
const QString kLargeCaption = QStringLiteral("16\"/20\"/24\"");

} // namespace

// Example: caption 4"/8"/12" with typed " 3a " names the box and quotes "3a", because the typed
// text is trimmed first.
QString TGetSCTForm::boxRefusalText(const QString& caption, const QString& typed)
{
    return QStringLiteral("SCT Info %1: \"%2\" is not a whole number of seconds.;;"
                          "Type the time in whole seconds, or leave the box blank.")
        .arg(caption, typed.trimmed());
}

// Delegates to the full constructor with the time8/time16 pair.
TGetSCTForm::TGetSCTForm(const xbase::RecordView& row, QWidget* parent)
    : TGetSCTForm(row, QStringLiteral("time8"), QStringLiteral("time16"), parent)
{
}

TGetSCTForm::TGetSCTForm(const xbase::RecordView& row, const QString& smallField, const QString& largeField,
                         QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Missing SCT Info"));

    auto* ids = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(row.trimmed(QLatin1String(kFields[i])));
        box->setReadOnly(true);
        // Without focus, Tab moves only between the two time boxes and the buttons.
        box->setFocusPolicy(Qt::NoFocus);
        box->setObjectName(QLatin1String(kCaptions[i]));
        ids->addWidget(new QLabel(QLatin1String(kCaptions[i])), 0, i);
        ids->addWidget(box, 1, i);
        m_shown.append(box);
    }

    auto* sct = new QGroupBox(QStringLiteral("SCT Info"));
    auto* grid = new QGridLayout(sct);
    m_small = new QLineEdit(row.trimmed(smallField));
    m_large = new QLineEdit(row.trimmed(largeField));
    grid->addWidget(new QLabel(kSmallCaption), 0, 0);
    grid->addWidget(new QLabel(kLargeCaption), 0, 1);
    grid->addWidget(m_small, 1, 0);
    grid->addWidget(m_large, 1, 1);

    auto* text1 = new QLabel(QStringLiteral("Enter the SCT to continue HIT processing, otherwise click Abort"));
    auto* text2 = new QLabel(QStringLiteral(
        "The SCT info must still be entered regulary later thru Enter Results on the correct PC for next time."));
    text2->setWordWrap(true);

    auto* okay = new QPushButton(QStringLiteral("Okay"));
    auto* abort = new QPushButton(QStringLiteral("Abort"));
    // No button becomes the default, so Enter in a time box does not press Okay; the KeyPreview
    // below may turn Enter into Tab instead.
    okay->setAutoDefault(false);
    abort->setAutoDefault(false);
    connect(okay, &QPushButton::clicked, this, guarded([this] { OkayButtonClick(); }));
    connect(abort, &QPushButton::clicked, this, guarded([this] { AbortButtonClick(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okay);
    buttons->addWidget(abort);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ids);
    layout->addWidget(text1);
    layout->addWidget(text2);
    layout->addWidget(sct);
    layout->addLayout(buttons);

    // The enter-as-Tab preference is read once, when the form is built.
    m_keys = new KeyPreview(this);
    m_keys->setEnterAsTab(GenDefs().enterAsTab());
    setTabOrder(m_small, m_large);
    setTabOrder(m_large, okay);
    setTabOrder(okay, abort);
    m_small->setFocus();
    keepWindowPosition(this);
}

std::optional<TGetSCTForm::Times> TGetSCTForm::ask(const xbase::RecordView& row, QWidget* parent)
{
    return ask(row, QStringLiteral("time8"), QStringLiteral("time16"), parent);
}

std::optional<TGetSCTForm::Times> TGetSCTForm::ask(const xbase::RecordView& row, const QString& smallField,
                                                   const QString& largeField, QWidget* parent)
{
    // The form lives on the stack for the exec call only. Any result other than Accepted,
    // including Abort, gives no times.
    TGetSCTForm form(row, smallField, largeField, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.times();
}

TGetSCTForm::Times TGetSCTForm::times() const
{
    return {m_small->text().trimmed(), m_large->text().trimmed()};
}

QString TGetSCTForm::shown(const QString& caption) const
{
    // This is a linear search by object name; a caption that is not one of the four gives an empty
    // string.
    for (QLineEdit* box : m_shown)
        if (box->objectName() == caption)
            return box->text();
    return {};
}

void TGetSCTForm::OkayButtonClick()
{
    // Both values go back as typed (a key of small dogs only needs no large-dog time); only
    // a time that is not whole seconds is refused, naming its box.
    for (QLineEdit* box : {m_small, m_large}) {
        if (!setup::readTime(box->text()).refused())
            continue;
        Dialogs::current().warning(boxRefusalText(box == m_small ? kSmallCaption : kLargeCaption, box->text()));
        box->setFocus();
        box->selectAll();
        return;
    }
    accept();
}

void TGetSCTForm::AbortButtonClick()
{
    reject();
}
