// Deleting a parent row deletes its dependants in the same transaction.
#include "DataFixture.h"

namespace kelvane::test {

using CascadeTest = DataFixture;

TEST_F(CascadeTest, DeletingAParentDeletesExactlyItsDependants)
{
    // Each case pairs a parent component, spelled as Table::name() reports it, with the child's
    // SQL table name and the child column that holds the parent's key.
    struct Case {
        const char* parentComponent;
        const char* childTable;
        const char* linkField;
    };
    const Case cases[] = {
        {"Company", "contacts", "Company_Index"},
        {"Services", "serviceitems", "Service_Index"},
        {"QuotesAndInvoices", "QuoteInvoiceItems", "Quote_Invoice_Index"},
        {"PurchaseOrders", "po_items", "PO_Index"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parentComponent);
        Table* parent = nullptr;
        Table* child = nullptr;
        // The parent is matched by component name here and the child by SQL table name below,
        // because the cases spell the two differently, for example "Company" beside "contacts".
        for (Table* t : {&tables->Company, &tables->Services, &tables->QuotesAndInvoices, &tables->PurchaseOrders})
            if (t->name() == c.parentComponent)
                parent = t;
        for (Table* t : {&tables->Contacts, &tables->ServiceItems, &tables->QuoteInvoiceItems, &tables->POItems})
            if (t->tableName() == c.childTable)
                child = t;
        // A misspelled case would leave a pointer null; ASSERT_TRUE returns from the whole test,
        // so later cases are not run and no null pointer is dereferenced.
        ASSERT_TRUE(parent && child);
        // A company needs its name; the other parents need nothing.
        const QVariantMap values = parent == &tables->Company ? QVariantMap{{"Company_Name", "Acme"}} : QVariantMap{};
        // Two parents are needed so that a delete clearing the whole child table can be told apart
        // from one that deletes only the located parent's rows.
        const int doomed = addRow(*parent, values);
        const int kept = addRow(*parent, values);
        // Five children go to the doomed parent and one to the kept parent, so the expected counts
        // of 0 and 1 catch both a partial cascade and one that deletes too much.
        for (int i = 0; i < 5; ++i)
            addRow(*child, {{c.linkField, doomed}});
        addRow(*child, {{c.linkField, kept}});

        // remove() deletes the current row, so the doomed parent must first be made current
        // through its key field.
        ASSERT_TRUE(parent->locate(parent->definition().keyField(), doomed));
        parent->remove();

        // The first arg() fills %1 and %2 and leaves %3 open; with doomed equal to 1, the Company
        // case gives "SELECT count(*) FROM contacts WHERE Company_Index = 1".
        const QString childCount = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3").arg(c.childTable, c.linkField);
        EXPECT_EQ(count(*tables, childCount.arg(doomed)), 0);
        EXPECT_EQ(count(*tables, childCount.arg(kept)), 1);
        // Besides the database, the child dataset that is already open must show the cascade in
        // its own row count.
        EXPECT_EQ(child->recordCount(), 1) << "the open child table follows";
        EXPECT_FALSE(parent->locate(parent->definition().keyField(), doomed));
    }
}

TEST_F(CascadeTest, AFailedParentDeleteBringsItsDeletedDependantsBack)
{
    // The company's two contacts give the cascade something to delete before the company's own
    // delete is refused.
    const int company = addCompany(*tables, {.name = "Acme"});
    addContact(*tables, {.company = company, .name = "Ann"});
    addContact(*tables, {.company = company, .name = "Bob"});
    // The company's own delete fails after its contacts have gone.
    tables->store().execute("CREATE TEMP TRIGGER keep_company BEFORE DELETE ON company "
                            "BEGIN SELECT RAISE(ABORT, 'locked'); END");

    ASSERT_TRUE(tables->Company.locate("Company_Index", company));
    // The temporary trigger aborts the delete on company after the contacts are gone, so remove()
    // throws and the transaction must roll back all of it.
    EXPECT_THROW(tables->Company.remove(), StoreError);

    // Both counts are back at their starting values, which shows the deleted dependants were
    // restored along with the company.
    EXPECT_EQ(count(*tables, "SELECT count(*) FROM company"), 1);
    EXPECT_EQ(count(*tables, "SELECT count(*) FROM contacts"), 2);
    // The dataset must still hold the company as its current row after the failed remove.
    EXPECT_EQ(tables->Company.recordCount(), 1);
    EXPECT_EQ(tables->Company.intValue("Company_Index"), company);
}

TEST_F(CascadeTest, DeletingAPartDropsItsServiceItemsFromTheItemList)
{
    const int used = addPart(*tables, {.number = "USED", .supplier = 1, .stock = 1});
    const int other = addPart(*tables, {.number = "OTHER", .supplier = 1, .stock = 1});
    // Both items belong to service 7 and differ only in their part, so the list can show whether a
    // deleted part's item is dropped.
    addServiceItem(*tables, {.service = 7, .part = used, .quantity = 1, .price = 1.5});
    addServiceItem(*tables, {.service = 7, .part = other, .quantity = 1, .price = 1.5});
    ASSERT_TRUE(tables->Parts.locate("Part_Index", used));
    tables->Parts.remove();

    // After re-filtering, the item whose part was deleted no longer appears in the list, while its
    // serviceitems row stays in the table.
    tables->FilterItemList(tables->ServiceItemsList, 7);
    EXPECT_EQ(tables->ServiceItemsList.recordCount(), 1);
    EXPECT_EQ(tables->ServiceItemsList.value("Part_Number").toString(), "OTHER");
    EXPECT_EQ(count(*tables, "SELECT count(*) FROM serviceitems"), 2)
        << "service items are not deleted with their part";
}

TEST_F(CascadeTest, DeletingTheLastRowMakesThePreviousOneCurrent)
{
    addCompany(*tables, {.name = "A"});
    addCompany(*tables, {.name = "B"});
    Table& company = tables->Company;
    // last() makes "B" current, so the first remove deletes the last row.
    company.last();
    company.remove();
    // After deleting the last row, the cursor moves back to the previous row and does not stay at
    // eof.
    EXPECT_EQ(company.value("Company_Name").toString(), "A");
    company.remove();
    // Removing the only remaining row leaves an empty dataset that reports bof and eof together.
    EXPECT_TRUE(company.isEmpty());
    EXPECT_TRUE(company.bof() && company.eof());
    // A remove on an empty dataset throws StoreError instead of doing nothing.
    EXPECT_THROW(company.remove(), StoreError);
}

} // namespace kelvane::test
