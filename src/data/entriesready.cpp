#include "data/entriesready.h"

#include "platform/xbase/table.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace data {
namespace {

struct EntrySave
{
    const QObject* owner = nullptr;
    QPointer<QObject> form;
    std::function<bool()> save;
};

QHash<const xbase::Table*, EntrySave>& saves()
{
    static QHash<const xbase::Table*, EntrySave> byTable;
    return byTable;
}

bool typing(const xbase::Table& entries)
{
    const auto state = entries.state();
    return state == xbase::Table::State::Edit || state == xbase::Table::State::Insert;
}

} // namespace

bool entriesReady(xbase::Table& entries)
{
    if (!entries.isOpen())
        return false;
    if (!typing(entries))
        return true;
    // A copy: the save may show messages, and a closing form may take its save back.
    const EntrySave form = saves().value(&entries);
    const bool saved = form.form ? form.save() : entries.post();
    // An entry the save dropped (the ID check may cancel it) leaves nothing to lose.
    return saved || (entries.isOpen() && !typing(entries));
}

void setEntrySave(const xbase::Table& entries, QObject* form, std::function<bool()> save)
{
    saves().insert(&entries, {form, form, std::move(save)});
    QObject::connect(form, &QObject::destroyed, [table = &entries, form] {
        if (saves().value(table).owner == form)
            saves().remove(table);
    });
}

} // namespace data
