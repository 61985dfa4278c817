// The empty database: its files, tables, field types and indexes.
#include "data/TDatabaseTables.h"
#include "data/Schema.h"
#include "data/Store.h"
#include "support/TestContext.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace kelvane::test {

// Builds a fresh database in a test folder and checks the files written against DatabaseFiles. It
// then checks every table's columns by order and type, and the keys and lookup indexes that the
// queries depend on.
TEST(SchemaTest, EveryTableHasItsFieldsWithTheirTypes)
{
    TestContext context;
    const QString folder = context.path("db/");
    createDatabase(folder);
    // DatabaseFiles is sorted here because entryList with QDir::Name also returns names in order,
    // so the comparison does not depend on the order DatabaseFiles uses.
    QStringList sorted = TDatabaseTables::DatabaseFiles();
    sorted.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), sorted);

    Store store(folder);
    // Every table is attached before any query, since the queries below name tables plainly or by
    // the schemas 'parts', 'contacts' and the others.
    for (const auto& table : schemaTables())
        store.attachTable(table);
    for (const auto& table : schemaTables()) {
        SCOPED_TRACE(table.name.toStdString());
        Query all(store, "All", "SELECT * FROM " + table.name);
        all.open();
        QStringList names;
        for (const auto& field : table.fields) {
            names << field.name;
            EXPECT_EQ(all.fieldType(field.name), field.type) << field.name.toStdString();
        }
        // Names are gathered in declared order, so a missing, extra or reordered column fails
        // here.
        EXPECT_EQ(all.fieldNames(), names);
        EXPECT_EQ(table.fields.front().type, FieldType::Index);
    }
    // SQLite makes a column the rowid alias, and allows AUTOINCREMENT, only when its declared type
    // is exactly INTEGER, so the declared text is read from the attached parts schema.
    auto declared = store.prepare("SELECT type FROM pragma_table_info('Parts', 'parts') WHERE name = 'Part_Index'");
    ASSERT_TRUE(declared->step());
    EXPECT_EQ(declared->text(0), "INTEGER");
    auto sql = store.prepare("SELECT sql FROM parts.sqlite_master WHERE name = 'Parts'");
    ASSERT_TRUE(sql->step());
    EXPECT_TRUE(sql->text(0).contains("\"Part_Index\" INTEGER PRIMARY KEY AUTOINCREMENT"));
    EXPECT_TRUE(sql->text(0).contains("\"Price_Per_Unit\" DOUBLE"));

    // Indexes where rows are looked up.
    auto indexes = store.prepare("SELECT count(*) FROM parts.sqlite_master WHERE type = 'index' "
                                 "AND sql LIKE '%Part_Number, Supplier_Index%'");
    // Exactly one index in parts names Part_Number then Supplier_Index, the pair the part-number
    // rule looks up.
    ASSERT_TRUE(indexes->step());
    EXPECT_EQ(indexes->int64(0), 1);
    // Each entry is "schema.table (column)". For "contacts.contacts (Company_Index)", section
    // gives schema "contacts" and rest "contacts (Company_Index)".
    for (const char* link : {"contacts.contacts (Company_Index)", "serviceitems.serviceitems (Service_Index)",
                             "quoteinvoiceitems.QuoteInvoiceItems (Quote_Invoice_Index)", "po_items.po_items (PO_Index)"}) {
        const QString schema = QString(link).section('.', 0, 0);
        const QString rest = QString(link).section('.', 1);
        // The text "%%2%" keeps a literal % on each side of %2, so the first entry becomes sql
        // LIKE '%contacts (Company_Index)%' in contacts.sqlite_master.
        auto found = store.prepare(QString("SELECT count(*) FROM %1.sqlite_master WHERE type = 'index' AND sql LIKE '%%2%'")
                                       .arg(schema, rest));
        ASSERT_TRUE(found->step());
        EXPECT_EQ(found->int64(0), 1) << link;
    }
}

// A folder that already holds one of the table files is refused with a StoreError naming that
// file, and nothing in it is touched. A path whose parent folders do not exist yet is created.
TEST(SchemaTest, CreatingRefusesAFolderHoldingAnyTableFile)
{
    TestContext context;
    const QString folder = context.path("db/");
    writeFile(folder + "supplier.db", "keep me");
    try {
        createDatabase(folder);
        ADD_FAILURE() << "created";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.message().contains("supplier.db")) << error.message().toStdString();
    }
    // The only file is still supplier.db, so no other table file was written before the refusal.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"supplier.db"});
    EXPECT_EQ(readFile(folder + "supplier.db"), "keep me");

    // The path has no trailing slash and none of a, b or c exists yet.
    const QString nested = context.path("a/b/c");
    createDatabase(nested);
    EXPECT_TRUE(QFile::exists(nested + "/QuoteInvoiceItems.db"));
}

} // namespace kelvane::test
