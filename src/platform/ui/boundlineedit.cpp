/*
 * Binds a QLineEdit to one table field through FieldLink: user edits mark the link as touched,
 * load() copies the field's text into the widget, and store() writes value() back. An optional
 * EditMask becomes the widget's input mask. When the stored value cannot be fitted to the mask,
 * the edit drops the mask and shows the raw text. Upper case comes from a validator only when no
 * active mask handles it.
 */
#include "platform/ui/boundlineedit.h"

#include "platform/xbase/table.h"

#include <QFocusEvent>
#include <QValidator>

namespace {

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Rewrites the text in place and accepts every input, so each typed letter shows as a
        // capital.
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

BoundLineEdit::BoundLineEdit(QWidget* parent) : QLineEdit(parent), FieldLink(this)
{
    // textEdited fires for user edits only, not for setText, so load() never marks the field
    // touched.
    connect(this, &QLineEdit::textEdited, this, [this] { touched(); });
}

BoundLineEdit::BoundLineEdit(DataSource* source, const QString& field, QWidget* parent) : BoundLineEdit(parent)
{
    bind(source, field);
}

void BoundLineEdit::setEditMask(const QString& mask)
{
    m_mask = EditMask(mask);
    applyMask();
    reload();
}

void BoundLineEdit::setUpperCase(bool on)
{
    m_upperCase = on;
    applyMask();
}

void BoundLineEdit::applyMask()
{
    setInputMask(m_unmasked ? QString() : m_mask.inputMask(m_upperCase));
    // With an active mask the case is built into the input mask itself; the validator is needed
    // only when no mask applies.
    if (m_upperCase && (m_mask.isEmpty() || m_unmasked)) {
        if (!validator())
            setValidator(new UpperCaseValidator(this));
    } else if (auto* v = dynamic_cast<const UpperCaseValidator*>(validator())) {
        setValidator(nullptr);
        delete v;
    }
}

QString BoundLineEdit::value() const
{
    return m_mask.isEmpty() || m_unmasked ? text() : m_mask.value(QLineEdit::displayText());
}

void BoundLineEdit::load()
{
    const xbase::FieldDef* def = fieldDef();
    // Memo fields get 32767 characters, dates 10 and other fields their declared width; an unbound
    // edit gets 32767.
    const int width = def ? (def->type == 'M' ? 32767 : (def->type == 'D' ? 10 : def->width)) : 32767;
    const QString shown = fieldText();
    if (m_mask.isEmpty()) {
        if (def)
            setMaxLength(width);
        if (text() != shown)
            setText(shown);
        return;
    }
    // A value of another shape is shown with its digits in the places, or as it is stored
    // when that cannot be done: never garbled by the mask, and written only when typed over.
    const std::optional<QString> fitted = m_mask.fit(shown);
    // The mask is switched only when the fit result changes, so loading a record of the same shape
    // leaves the input mask as it is.
    if (m_unmasked != !fitted) {
        m_unmasked = !fitted;
        applyMask();
        if (m_unmasked)
            setMaxLength(width);
    }
    if (m_unmasked) {
        if (text() != shown)
            setText(shown);
    } else if (value() != m_mask.value(*fitted) || displayText() != *fitted) {
        setText(*fitted);
    }
}

void BoundLineEdit::store()
{
    readable()->setText(dataField(), value());
}

void BoundLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Focus taken by a popup or by another window does not count as leaving the field, so nothing
    // is stored then.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    leave();
    emit exited();
}
