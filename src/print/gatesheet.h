#pragma once

#include <QString>

class TDmod;
namespace data {
class ClassKeys;
}
namespace xbase {
class RecordView;
class Table;
}

// The gate steward sheets' dogs: for each chosen class-run-level group of a day, every
// entry that runs in it, one vGate row each, read back in ring, running-order place,
// height order, gate key and armband order.
namespace print {

// "STD ", "CLRS", "WILD", "SNOK", "JACK", "FULL", "JUMP" (four characters); "" when the
// class name is none of these.
QString gateClassCode(const QString& classname);
// The RunOrder class name of a code: "Standard" ... "Jumpers".
QString gateClassName(const QString& code);
// "STANDARD  Round 1 - Levels 1/2/3".
QString gateClassTitle(const QString& code, const QString& round, const QString& levels);
// "Jane Doe" or "Jane Doe/John Doe".
QString gateOwnerHandler(const QString& first, const QString& last, const QString& handler);
// The entry's jump height for its category: reg_ht for R, spec_ht for S, vet_ht for T and V.
QString gateJumpHeight(const xbase::RecordView& entry);

// The list's hidden key: ring + round + srt_key + class code + levels (trimmed).
QString GateKey(const xbase::RecordView& runOrderRow, const QString& day);

struct GateGroup
{
    QString ring, round, runKey, code, levels;

    static GateGroup fromKey(const QString& key);
};

// Appends the dogs of the group with hidden key to vGate (open, in a write batch of the
// caller's). An entry is taken when it runs the class and run on day (1 .. 4) and the
// running order files its level under this group (a level in two overlapping groups
// runs in the first). Deleted entries are passed over. A height missing from the ring's
// order asks Abort (SilentAbort) or Ignore (height key "9"). Returns the rows added.
int appendGateGroup(TDmod& dmod, data::ClassKeys& keys, xbase::Table& vGate, int day, const QString& key);

} // namespace print
