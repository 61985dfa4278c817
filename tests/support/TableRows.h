#pragma once
// Rows put into a test database the way the windows put them: appended through
// the table and posted.
#include "data/TDatabaseTables.h"
#include "data/Table.h"

#include <QVariantMap>

namespace kelvane::test {

// Appends a row with the values and posts it; returns its index.
inline int addRow(Table& table, const QVariantMap& values)
{
    table.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        table.setValue(it.key(), it.value());
    table.post();
    return table.intValue(table.definition().keyField());
}

// The first column of the first row of a plain SQL query (null when none).
inline QVariant scalar(TDatabaseTables& tables, const QString& sql)
{
    auto statement = tables.store().prepare(sql);
    return statement->step() ? statement->value(0) : QVariant();
}

} // namespace kelvane::test
