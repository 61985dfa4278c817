#pragma once
// The checks made before a company, supplier or part is deleted: every table
// that may refer to the row is looked up for its index, and each one that does
// is told to the user. The tables are read directly, whatever filter their
// windows have set, so a quotation hidden by the invoices window still counts.
#include <QString>

#include <vector>

namespace kelvane {

class Dataset;
class Store;
class Ui;

struct ReferringTable {
    QString table;     // the referring table's name in the store
    QString linkField; // its field holding the parent's index
    QString message;   // told when a row refers to the parent (information, OK)
};

// True when a row of the table holds index in its link field. Throws
// StoreError when the table cannot be read.
bool AnyRowRefersTo(Store& store, const QString& table, const QString& linkField, qint64 index);

// Looks up every table, in order, and shows the message of each one that
// refers to index. True when any did (the row must then not be deleted).
// Throws StoreError when a table cannot be read.
bool ShowReferences(Ui& ui, Store& store, const std::vector<ReferringTable>& tables, qint64 index);

// What the DELETE button of the record windows does to the current row of
// rows (a row that is not being edited): tells every referring table that
// refers to its keyField, and when none does asks question (confirmation,
// Yes and No) and deletes the row on Yes. A store failure is shown as a
// warning. True when the row was deleted.
bool DeleteUnlessReferenced(Ui& ui, Store& store, Dataset& rows, const QString& keyField,
                            const std::vector<ReferringTable>& referring, const QString& question);

} // namespace kelvane
