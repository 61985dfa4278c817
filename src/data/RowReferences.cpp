/*
 * Answers with EXISTS queries run directly on the store, not through a dataset, so no window's
 * filter or position is involved. referrersOfRow runs one cached query per referrer of the table
 * and collects those holding the index. referrersOfCurrentRow reads the key of a table's current
 * row and asks the same question. tableHasRows checks a single table.
 */
#include "data/RowReferences.h"

#include "data/Store.h"
#include "data/Table.h"

namespace kelvane {

std::vector<const ReferrerDef*> referrersOfRow(Store& store, const TableDef& table, qint64 index)
{
    std::vector<const ReferrerDef*> found;
    for (const ReferrerDef& referrer : table.referencedBy) {
        StatementUse lookup(store.cached(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?1)")
                                             .arg(quoteIdentifier(referrer.table), quoteIdentifier(referrer.linkField))));
        lookup->bindInt64(1, index);
        // EXISTS always gives one row holding 0 or 1.
        if (lookup->step() && lookup->int64(0) != 0)
            found.push_back(&referrer);
    }
    return found;
}

std::vector<const ReferrerDef*> referrersOfCurrentRow(const Table& table)
{
    if (!table.isActive() || table.isEmpty())
        return {};
    bool ok = false;
    // A key that is null or not a number gives an empty list.
    const qint64 index = table.value(table.definition().keyField()).toLongLong(&ok);
    return ok ? referrersOfRow(table.store(), table.definition(), index) : std::vector<const ReferrerDef*>{};
}

bool tableHasRows(Store& store, const QString& table)
{
    if (!store.isOpen() || !store.isAttached(table))
        return false;
    auto statement = store.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(quoteIdentifier(table)));
    return statement->step() && statement->int64(0) != 0;
}

} // namespace kelvane
