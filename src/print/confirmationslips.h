#pragma once

#include "platform/printing/labels.h"
#include "print/confirmation.h"

#include <functional>

namespace xbase {
class Cursor;
}

// Confirmation slips: three to a Letter page, printed by the label engine from the entries.
// A dog entered in more than six runs on a day gets continuation slips right after its first.
namespace print {

enum class SlipKind { Exhibitor, Nationals };

// The slip with its fixed captions; the texts of each dog are set by setSlipTexts. An
// exhibitor slip with balanceLine ends with a line for the owner's balance.
LabelLayout slipLayout(SlipKind kind, bool balanceLine = false);

// The balance line of the entry's owner (see print::balanceLineText).
using SlipBalance = std::function<QString(const xbase::RecordView& entry)>;

// The entries from the cursor's current record on, in its order; each record comes once
// per slip it needs (see slipsForDog).
class SlipSource : public LabelSource
{
public:
    SlipSource(xbase::Cursor& entries, const ConfirmationTrial& trial);

    bool atEnd() const override;
    void next() override;
    QString field(const QString& name) const override;
    QString evaluate(const QString& expression) const override;

    const xbase::Cursor& entry() const { return m_entries; }
    int piece() const { return m_piece; }   // 0 for the dog's first slip

private:
    int piecesOfCurrent() const;

    xbase::Cursor& m_entries;
    ConfirmationTrial m_trial;
    int m_piece = 0;
};

// The texts of one slip of the entry (piece 0 first, then its continuations).
void setSlipTexts(LabelLayout& layout, SlipKind kind, const xbase::RecordView& entry, const ConfirmationTrial& trial,
                  const ConfirmationSettings& settings, int piece, const QString& balance = {});

// The label run over a SlipSource: a record the filter refuses (and a deleted one) gets no slip.
// With balance, every slip of a dog carries its owner's balance line.
LabelRun slipRun(SlipSource& source, SlipKind kind, const ConfirmationTrial& trial,
                 const ConfirmationSettings& settings, std::function<bool(const xbase::RecordView&)> accept = {},
                 SlipBalance balance = {});

} // namespace print
