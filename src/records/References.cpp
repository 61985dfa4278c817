#include "records/References.h"

#include "data/Store.h"
#include "platform/Ui.h"

namespace kelvane {

bool AnyRowRefersTo(Store& store, const QString& table, const QString& linkField, qint64 index)
{
    StatementUse lookup(store.cached(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?1)")
                                         .arg(quoteIdentifier(table), quoteIdentifier(linkField))));
    lookup->bindInt64(1, index);
    return lookup->step() && lookup->int64(0) != 0;
}

bool ShowReferences(Ui& ui, Store& store, const std::vector<ReferringTable>& tables, qint64 index)
{
    bool referred = false;
    for (const ReferringTable& referring : tables) {
        if (AnyRowRefersTo(store, referring.table, referring.linkField, index)) {
            ui.information(referring.message);
            referred = true;
        }
    }
    return referred;
}

} // namespace kelvane
