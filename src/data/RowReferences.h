#pragma once
// The questions windows ask of the data model before they act on a row or
// table: which tables refer to a row (so it must not be deleted), and whether
// a table holds any row at all. Both read the whole tables, whatever filter
// their windows have set, so a quotation hidden by the invoices window still
// counts.
#include "data/Schema.h"

#include <vector>

namespace kelvane {

class Store;
class Table;

// The referrers of the table (TableDef::referencedBy) that hold index in their
// link field, in the order they are defined. Throws StoreError when a table
// cannot be read.
std::vector<const ReferrerDef*> referrersOfRow(Store& store, const TableDef& table, qint64 index);

// The referrers of the table's current row (none without a current row).
std::vector<const ReferrerDef*> referrersOfCurrentRow(const Table& table);

// True when the table holds any row; false also while it is not open.
bool tableHasRows(Store& store, const QString& table);

} // namespace kelvane
