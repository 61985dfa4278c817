/*
 * Decides whether a parent row may be deleted. Each referring table is asked, through a cached
 * EXISTS statement, whether any row holds the parent's index, and the row is removed only when
 * none does and the user agrees.
 */
#include "records/References.h"

#include "data/Dataset.h"
#include "data/Store.h"
#include "platform/Ui.h"

namespace kelvane {

bool AnyRowRefersTo(Store& store, const QString& table, const QString& linkField, qint64 index)
{
    // The names are quoted into the SQL text while the index is bound as ?1, so each table and
    // field pair has one cached statement for every index.
    StatementUse lookup(store.cached(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?1)")
                                         .arg(quoteIdentifier(table), quoteIdentifier(linkField))));
    lookup->bindInt64(1, index);
    return lookup->step() && lookup->int64(0) != 0;
}

bool ShowReferences(Ui& ui, Store& store, const std::vector<ReferringTable>& tables, qint64 index)
{
    bool referred = false;
    // The loop goes on after a hit, so the user is told of every referring table at once.
    for (const ReferringTable& referring : tables) {
        if (AnyRowRefersTo(store, referring.table, referring.linkField, index)) {
            ui.information(referring.message);
            referred = true;
        }
    }
    return referred;
}

bool DeleteUnlessReferenced(Ui& ui, Store& store, Dataset& rows, const QString& keyField,
                            const std::vector<ReferringTable>& referring, const QString& question)
{
    if (!rows.isActive() || rows.isEmpty() || rows.isEditing())
        return false;
    bool ok = false;
    // A key that is not a whole number stops the delete instead of being checked as 0.
    const qint64 index = rows.value(keyField).toLongLong(&ok);
    if (!ok)
        return false;
    try {
        // References are checked before the question, so no question is asked about a row that
        // cannot be deleted.
        if (ShowReferences(ui, store, referring, index) || !ui.confirm(question))
            return false;
        rows.remove();
        return true;
    } catch (const StoreError& e) {
        ui.warning(e.message());
        return false;
    }
}

} // namespace kelvane
