#pragma once
// The rules of the data model that a row must keep before the store takes it,
// whoever writes it (a window, the price-list import, a tool): text no longer
// than its field, the fields a row cannot do without, and a part number that
// each supplier lists once.
namespace kelvane {

class Table;

// Checks the row being posted (the edit buffer of the table): all of a new
// row, and the fields an edit changed. Throws a FieldValueError naming the
// field, with a message fit for the user, at the first rule it breaks; nothing
// has been written then.
void checkRowRules(const Table& table);

} // namespace kelvane
