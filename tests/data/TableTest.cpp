// Table: key values, navigation, bookmarks, locate, filters and editing.
#include "DataFixture.h"

#include <QDate>
#include <QSignalSpy>

namespace kelvane::test {

namespace {

// SetUp adds four parts in this order: A100 supplier 1 stock 5, B200 supplier 2 stock 6, a100
// supplier 2 stock 7, A100 supplier 2 stock 8. Each stock differs, so the tests can tell rows
// apart by stock. The numbers differ only by case or supplier, which exercises case-sensitive and
// two-field locate.
class TableTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        addPart(*tables, {.number = "A100", .supplier = 1, .stock = 5});
        addPart(*tables, {.number = "B200", .supplier = 2, .stock = 6});
        addPart(*tables, {.number = "a100", .supplier = 2, .stock = 7});
        addPart(*tables, {.number = "A100", .supplier = 2, .stock = 8});
    }
    Table& parts() { return tables->Parts; }
    QString number() { return parts().value("Part_Number").toString(); }
};

} // namespace

// While inserting, the row has a null Part_Index and recNo 0. Posting gives it a new index and
// places it fifth, after the four seeded rows.
TEST_F(TableTest, NewRowHasNoIndexUntilPostedThenItsOwnUniqueIndex)
{
    Table& parts = this->parts();
    parts.append();
    EXPECT_EQ(parts.state(), DatasetState::Insert);
    EXPECT_TRUE(parts.value("Part_Index").isNull());
    EXPECT_EQ(parts.recNo(), 0);
    parts.setValue("Part_Number", "NEW1");
    parts.setValue("Supplier_Index", 1);
    parts.post();

    const int index = parts.intValue("Part_Index");
    EXPECT_GE(index, 1);
    EXPECT_EQ(parts.state(), DatasetState::Browse);
    EXPECT_EQ(number(), "NEW1");
    EXPECT_EQ(parts.recNo(), 5);
    EXPECT_EQ(count(*tables, QStringLiteral("SELECT count(*) FROM Parts WHERE Part_Index = %1").arg(index)), 1);
    // The distinct count equals the five rows, so no index is shared.
    EXPECT_EQ(count(*tables, "SELECT count(DISTINCT Part_Index) FROM Parts"), 5);
}

// first and prior leave bof set, and next at the last row stays on row 4.
TEST_F(TableTest, NavigationSetsBofAndEofLikeACursor)
{
    Table& parts = this->parts();
    parts.first();
    EXPECT_TRUE(parts.bof());
    EXPECT_FALSE(parts.eof());
    parts.prior();
    EXPECT_TRUE(parts.bof());
    EXPECT_EQ(parts.recNo(), 1);
    parts.next();
    EXPECT_FALSE(parts.bof());
    EXPECT_EQ(parts.recNo(), 2);
    // last sets eof at once, but next onto row 4 leaves eof false until one more next. That is why
    // the loop below visits all four rows.
    parts.last();
    EXPECT_TRUE(parts.eof());
    EXPECT_EQ(parts.recNo(), 4);
    parts.next();
    EXPECT_TRUE(parts.eof());
    EXPECT_EQ(parts.recNo(), 4);
    parts.moveTo(3);
    EXPECT_EQ(number(), "a100");

    QStringList visited;
    for (parts.first(); !parts.eof(); parts.next())
        visited << number();
    EXPECT_EQ(visited, (QStringList{"A100", "B200", "a100", "A100"}));

    // A filter that matches no row sets both bof and eof, gives recNo 0 and null values.
    parts.setFilter("Part_Index=-1");
    parts.setFiltered(true);
    parts.first();
    EXPECT_TRUE(parts.bof() && parts.eof());
    EXPECT_EQ(parts.recNo(), 0);
    EXPECT_TRUE(parts.value("Part_Number").isNull());
}

// A bookmark still finds its row after another row's edit is posted and a new row is added. Once
// its row is removed, gotoBookmark returns false and the position stays where it was, here row 1.
TEST_F(TableTest, BookmarkSurvivesPostsOfOtherRowsButNotItsDeletion)
{
    Table& parts = this->parts();
    parts.moveTo(2);
    const Bookmark second = parts.bookmark();
    parts.moveTo(3);
    const Bookmark third = parts.bookmark();
    parts.edit();
    parts.setValue("Stock_Quantity", 70);
    parts.post();
    addPart(*tables, {.number = "C300", .supplier = 1, .stock = 1});
    parts.moveTo(1);

    ASSERT_TRUE(parts.gotoBookmark(second));
    EXPECT_EQ(number(), "B200");
    ASSERT_TRUE(parts.gotoBookmark(third));
    parts.remove();
    parts.first();
    EXPECT_FALSE(parts.gotoBookmark(third));
    EXPECT_EQ(parts.recNo(), 1);
}

// valueAt and textAt read a row by its number without moving, without sending currentChanged and
// without touching a pending edit. They follow the filter and the table's order, and return null
// outside the rows or when inactive.
TEST_F(TableTest, ValueAtReadsAnyRowWithoutMoving)
{
    Table& parts = this->parts();
    parts.moveTo(2);
    parts.edit();
    parts.setValue("Stock_Quantity", 60);
    QSignalSpy current(&parts, &Dataset::currentChanged);

    EXPECT_EQ(parts.valueAt(4, "Part_Number"), QVariant("A100"));
    // Field names are matched without regard to case.
    EXPECT_EQ(parts.valueAt(3, "stock_quantity"), QVariant(7));
    EXPECT_EQ(parts.valueAt(2, "Stock_Quantity"), QVariant(6)) << "the stored row, not the edit buffer";
    EXPECT_EQ(parts.textAt(1, "Stock_Quantity"), "5");
    // The seeded parts have no price, so its text is empty.
    EXPECT_EQ(parts.textAt(1, "Price_Per_Unit"), "");
    // 0 and -1 come before the first row, and 5 is one past the four rows.
    for (int outside : {0, -1, 5})
        EXPECT_TRUE(parts.valueAt(outside, "Part_Number").isNull()) << outside;
    // An unknown field throws StoreError instead of returning null.
    EXPECT_THROW(parts.valueAt(1, "Nope"), StoreError);
    EXPECT_EQ(parts.state(), DatasetState::Edit);
    EXPECT_EQ(parts.intValue("Stock_Quantity"), 60);
    EXPECT_EQ(current.count(), 0);
    parts.cancel();

    parts.setFilter("Supplier_Index=2");
    parts.setFiltered(true);
    // Under the filter, the rows are B200, a100 and A100, so row 1 is B200 and row 4 does not
    // exist.
    EXPECT_EQ(parts.valueAt(1, "Part_Number"), QVariant("B200"));
    EXPECT_TRUE(parts.valueAt(4, "Part_Number").isNull());

    // The company order, and a query.
    addCompany(*tables, {.name = "Zeta"});
    addCompany(*tables, {.name = "alpha"});
    // "alpha" comes before "Zeta" only because case is ignored in the company order.
    EXPECT_EQ(tables->Company.textAt(1, "Company_Name"), "alpha");
    EXPECT_EQ(tables->Company.textAt(2, "Company_Name"), "Zeta");
    // Parts 2 and 4 are B200 (stock 6) and the supplier-2 A100, so the list shows each line with
    // its part's number and stock.
    addServiceItem(*tables, {.service = 9, .part = 2, .quantity = 3, .price = 1.5});
    addServiceItem(*tables, {.service = 9, .part = 4, .quantity = 1, .price = 1.5});
    tables->FilterItemList(tables->ServiceItemsList, 9);
    EXPECT_EQ(tables->ServiceItemsList.textAt(2, "Part_Number"), "A100");
    EXPECT_EQ(tables->ServiceItemsList.valueAt(1, "Stock_Quantity"), QVariant(6));
    // Filtering the list leaves it on its first row.
    EXPECT_EQ(tables->ServiceItemsList.recNo(), 1);

    tables->SetTablesActive(false);
    EXPECT_TRUE(parts.valueAt(1, "Part_Number").isNull());
}

// Each case starts on row 2 (stock 6). A match moves to the first matching row, and a miss stays
// put, so the stock reads 6. The string "2" matches the integer Supplier_Index, and "two" matches
// nothing.
TEST_F(TableTest, LocateFindsTheFirstMatchingRowAmongFilteredRows)
{
    struct Case {
        QStringList fields;
        QVariantList values;
        bool caseInsensitive;
        int expectedStock; // 0: not found
    };
    const Case cases[] = {
        {{"Part_Number"}, {"A100"}, false, 5},
        {{"Part_Number"}, {"a100"}, false, 7},
        {{"Part_Number"}, {"b200"}, false, 0},
        {{"Part_Number"}, {"b200"}, true, 6},
        {{"Part_Number", "Supplier_Index"}, {"A100", 2}, false, 8},
        {{"Part_Number", "Supplier_Index"}, {"a100", 1}, true, 5},
        {{"Part_Number", "Supplier_Index"}, {"A100", 3}, false, 0},
        {{"Supplier_Index"}, {"2"}, false, 6},
        {{"Supplier_Index"}, {"two"}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.join(",").toStdString() + " " + c.values.first().toString().toStdString());
        parts().moveTo(2);
        const bool found = parts().locate(c.fields, c.values, {c.caseInsensitive});
        EXPECT_EQ(found, c.expectedStock != 0);
        EXPECT_EQ(parts().intValue("Stock_Quantity"), c.expectedStock ? c.expectedStock : 6) << "moved";
    }

    // Among the filtered rows (B200, a100, A100), the supplier-2 A100 is row 3.
    parts().setFilter("Supplier_Index=2");
    parts().setFiltered(true);
    EXPECT_TRUE(parts().locate("Part_Number", "A100"));
    EXPECT_EQ(parts().intValue("Stock_Quantity"), 8);
    EXPECT_EQ(parts().recNo(), 3);
    // The same look-up under a filter on another field, and with none.
    parts().setFilter("Stock_Quantity=5");
    EXPECT_TRUE(parts().locate("Part_Number", "A100"));
    EXPECT_EQ(parts().intValue("Supplier_Index"), 1);
    EXPECT_FALSE(parts().locate("Part_Number", "B200"));
    parts().setFiltered(false);
    EXPECT_TRUE(parts().locate("Part_Number", "B200"));
    EXPECT_TRUE(parts().locate({"Part_Number", "Supplier_Index"}, {"A100", 2}));
    EXPECT_EQ(parts().intValue("Stock_Quantity"), 8);
}

// A filter is one field compared by = with a whole number, or with true or false in any case.
// Field names ignore case and spaces.
TEST_F(TableTest, FiltersCompareOneFieldWithAWholeNumberOrTrueFalse)
{
    Table& parts = this->parts();
    parts.setFilter("supplier_index = 2");
    EXPECT_EQ(parts.recordCount(), 4) << "a filter applies only while filtered";
    parts.setFiltered(true);
    EXPECT_EQ(parts.recordCount(), 3);
    parts.setFilter("Supplier_Index=-1");
    EXPECT_EQ(parts.recordCount(), 0);
    parts.setFiltered(false);
    EXPECT_EQ(parts.recordCount(), 4);

    Table& quotes = tables->QuotesAndInvoices;
    addQuoteOrInvoice(*tables, {.quote = true, .reference = "Q1"});
    addQuoteOrInvoice(*tables, {.quote = false, .reference = "I1"});
    addQuoteOrInvoice(*tables, {.quote = true, .reference = "Q2"});
    // Switching filtering on before any filter is set works too, because each setFilter then
    // applies at once.
    quotes.setFiltered(true);
    quotes.setFilter("Quote_Not_Invoice = true");
    EXPECT_EQ(quotes.recordCount(), 2);
    quotes.setFilter("Quote_Not_Invoice = FALSE");
    EXPECT_EQ(quotes.recordCount(), 1);
    // With one row passing the filter, that row is current.
    EXPECT_EQ(quotes.value("Reference_Number").toString(), "I1");
}

// Posting the change moves the row out of the quotation filter, and the table lands on Q2. Under
// the invoice filter the same index comes back, and its items are still found by that index.
TEST_F(TableTest, TurningAQuotationIntoAnInvoiceKeepsItsIndexAndItems)
{
    Table& quotes = tables->QuotesAndInvoices;
    const int quote = addQuoteOrInvoice(*tables, {.quote = true, .reference = "Q1"});
    addQuoteOrInvoice(*tables, {.quote = true, .reference = "Q2"});
    for (int part : {1, 2})
        addQuoteItem(*tables, {.document = quote, .part = part, .quantity = 1});
    quotes.setFilter("Quote_Not_Invoice = true");
    quotes.setFiltered(true);
    ASSERT_TRUE(quotes.locate("Quote_Invoice_Index", quote));

    quotes.edit();
    quotes.setValue("Quote_Not_Invoice", false);
    quotes.post();
    EXPECT_EQ(quotes.recordCount(), 1) << "the invoice leaves the quotations";
    EXPECT_EQ(quotes.value("Reference_Number").toString(), "Q2");

    quotes.setFilter("Quote_Not_Invoice = false");
    ASSERT_EQ(quotes.recordCount(), 1);
    EXPECT_EQ(quotes.intValue("Quote_Invoice_Index"), quote);
    EXPECT_EQ(quotes.value("Reference_Number").toString(), "Q1");
    tables->FilterItemList(tables->QuoteItemsList, quote);
    EXPECT_EQ(tables->QuoteItemsList.recordCount(), 2);
}

// Each refused text throws StoreError and leaves both the filter text and its three rows as they
// were. The texts try a > sign, a word, an unknown field, an OR, a missing field, a decimal and
// quoted text.
TEST_F(TableTest, BadFilterExpressionsAreRefusedAndTheFilterKept)
{
    Table& parts = this->parts();
    parts.setFilter("Supplier_Index=2");
    parts.setFiltered(true);
    for (const QString bad : {"Supplier_Index>2", "Supplier_Index=abc", "Nope=1", "Supplier_Index=1 OR 1=1",
                              "=1", "Supplier_Index=1.5", "Part_Number='A100'"}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(parts.setFilter(bad), StoreError);
        EXPECT_EQ(parts.filter(), "Supplier_Index=2");
        EXPECT_EQ(parts.recordCount(), 3);
    }
}

// setText converts text by the field's type and throws FieldValueError, naming the field, when the
// text does not convert. The row stays in its state and keeps its old value.
TEST_F(TableTest, TextThatDoesNotFitItsFieldIsRefusedAndTheRowStaysInEdit)
{
    struct Case {
        const char* field;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"Stock_Quantity", "1.5", "'1.5' is not a valid whole number."},
        {"Stock_Quantity", "12x", "'12x' is not a valid whole number."},
        {"Stock_Quantity", "99999999999", "'99999999999' is not a valid whole number."},
        {"Price_Per_Unit", "abc", "'abc' is not a valid number."},
    };
    Table& parts = this->parts();
    parts.first();
    parts.edit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parts.setText(c.field, c.text);
            ADD_FAILURE() << "accepted";
        } catch (const FieldValueError& error) {
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.field(), c.field);
        }
        EXPECT_EQ(parts.state(), DatasetState::Edit);
    }
    // None of the refused texts reached the row, so the first part still has its seeded stock of
    // 5.
    EXPECT_EQ(parts.intValue("Stock_Quantity"), 5);

    Table& services = tables->Services;
    services.append();
    try {
        // Day 32 and month 13 in dd/MM/yyyy text.
        services.setText("Next_Service_Date", "32/13/2026");
        ADD_FAILURE() << "accepted";
    } catch (const FieldValueError& error) {
        EXPECT_EQ(error.message(), "'32/13/2026' is not a valid date.");
    }
    EXPECT_EQ(services.state(), DatasetState::Insert);
}

// "14/03/2026" reads back as a QDate and is stored as "2026-03-14". "12.345678" becomes 12.3457,
// and "True" is stored as integer 1. Empty text stores null, and an unset boolean reads back as
// "False".
TEST_F(TableTest, ValuesAreStoredByTypeAndReadBackAsTyped)
{
    Table& quotes = tables->QuotesAndInvoices;
    quotes.append();
    quotes.setText("Update_Date", "14/03/2026");
    quotes.setText("Carriage_Price", "12.345678");
    quotes.setText("On_Hire_Invoice", "True");
    quotes.setText("Reference_Number", "");
    quotes.post();
    const int key = quotes.intValue("Quote_Invoice_Index");

    EXPECT_EQ(quotes.value("Update_Date"), QVariant(QDate(2026, 3, 14)));
    EXPECT_EQ(quotes.text("Update_Date"), "14/03/2026");
    EXPECT_DOUBLE_EQ(quotes.value("Carriage_Price").toDouble(), 12.3457);
    EXPECT_EQ(quotes.text("On_Hire_Invoice"), "True");
    EXPECT_EQ(quotes.text("Quote_Not_Invoice"), "False");
    EXPECT_TRUE(quotes.value("Reference_Number").isNull());
    EXPECT_TRUE(quotes.value("Print_Date").isNull());
    const QString where = QStringLiteral(" FROM QuotesAndInvoices WHERE Quote_Invoice_Index = %1").arg(key);
    EXPECT_EQ(scalar(*tables, "SELECT Update_Date" + where).toString(), "2026-03-14");
    EXPECT_EQ(scalar(*tables, "SELECT typeof(On_Hire_Invoice) || On_Hire_Invoice" + where).toString(), "integer1");

    // Memo and text fields keep text that looks like a number exactly.
    const int company = addCompany(*tables, {.name = "0012", .address = "1.50"});
    EXPECT_EQ(scalar(*tables, QStringLiteral("SELECT Company_Name || '/' || Company_Address FROM company "
                                             "WHERE Company_Index = %1").arg(company)).toString(),
              "0012/1.50");
}

// The row P450 is first fetched by locate, so the edit must bring in all its fields. If it did
// not, the post would overwrite the fields it never read.
TEST_F(TableTest, EditingARowFoundByLocateKeepsEveryFieldItDoesNotChange)
{
    // Far more rows than one read of the table brings in, so that the row
    // found has not been read before its edit.
    Table& parts = this->parts();
    // The 600 inserts go through one transaction and are committed before the table is reopened.
    Transaction adding(tables->store());
    for (int i = 0; i < 600; ++i)
        addRow(parts, {{"Part_Number", QStringLiteral("P%1").arg(i)}, {"Description", QStringLiteral("Part %1").arg(i)},
                       {"Price_Per_Unit", 1.5}, {"Stock_Quantity", i}, {"Unit_Size", "Box"}, {"Supplier_Index", 3}});
    adding.commit();
    // Closing and reopening drops every row read so far.
    parts.close();
    parts.open();
    ASSERT_TRUE(parts.locate({"Part_Number", "Supplier_Index"}, {"P450", 3}));
    parts.edit();
    EXPECT_EQ(parts.value("Description"), QVariant("Part 450"));
    parts.setValue("Price_Per_Unit", 2.25);
    parts.post();

    EXPECT_EQ(scalar(*tables, "SELECT Description || '|' || Price_Per_Unit || '|' || Stock_Quantity || '|' || Unit_Size "
                     "FROM Parts WHERE Part_Number = 'P450'")
                  .toString(),
              "Part 450|2.25|450|Box");
    EXPECT_EQ(parts.text("Stock_Quantity"), "450");
}

// A post refused by the store throws StoreError, stays in Insert and writes nothing. A failure in
// an updateRecord handler aborts the post the same way. Once the handler is gone, the same row
// posts.
TEST_F(TableTest, FailedPostLeavesTheRowInEditAndStoresNothing)
{
    Table& parts = this->parts();
    tables->store().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Parts "
                            "WHEN NEW.Part_Number = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    parts.append();
    parts.setValue("Part_Number", "BAD");
    parts.setValue("Supplier_Index", 1);
    EXPECT_THROW(parts.post(), StoreError);
    EXPECT_EQ(parts.state(), DatasetState::Insert);
    EXPECT_EQ(count(*tables, "SELECT count(*) FROM Parts"), 4);

    // A bound control that cannot write its text aborts the post likewise.
    parts.setValue("Part_Number", "GOOD");
    // updateRecord is sent during post, before the row is written, so the handler's setText
    // failure ends that post.
    auto connection = QObject::connect(&parts, &Dataset::updateRecord,
                                       [&] { parts.setText("Stock_Quantity", "many"); });
    EXPECT_THROW(parts.post(), FieldValueError);
    EXPECT_EQ(parts.state(), DatasetState::Insert);
    QObject::disconnect(connection);
    parts.post();
    EXPECT_EQ(count(*tables, "SELECT count(*) FROM Parts"), 5);
}

// Cancelling an insert returns to the row that was current before it, with nothing stored.
TEST_F(TableTest, CancelDropsTheInsertAndReturnsToTheRowBefore)
{
    Table& parts = this->parts();
    parts.moveTo(2);
    parts.append();
    parts.setValue("Part_Number", "GONE");
    parts.cancel();
    EXPECT_EQ(parts.state(), DatasetState::Browse);
    EXPECT_EQ(parts.recNo(), 2);
    EXPECT_EQ(parts.recordCount(), 4);
    EXPECT_EQ(count(*tables, "SELECT count(*) FROM Parts WHERE Part_Number = 'GONE'"), 0);
}

// The order ignores case in the name and also in the post code. "a1" sorts before "M5", which a
// case-sensitive order would reverse.
TEST_F(TableTest, CompaniesAreInNameThenPostCodeOrderWithoutRegardToCase)
{
    Table& company = tables->Company;
    addCompany(*tables, {.name = "beta", .postCode = "X1"});
    addCompany(*tables, {.name = "Alpha", .postCode = "Z9"});
    addCompany(*tables, {.name = "alpha", .postCode = "a1"});
    addCompany(*tables, {.name = "ALPHA", .postCode = "M5"});
    QStringList order;
    for (company.first(); !company.eof(); company.next())
        order << company.value("Company_Name").toString() + " " + company.value("Company_Post_Code").toString();
    EXPECT_EQ(order, (QStringList{"alpha a1", "ALPHA M5", "Alpha Z9", "beta X1"}));

    // An edited name moves the row to its place and it stays current.
    ASSERT_TRUE(company.locate("Company_Name", "beta"));
    company.edit();
    company.setValue("Company_Name", "Aardvark");
    company.post();
    // "Aardvark" sorts before every "alpha", so the edited row moves to row 1 and stays current.
    EXPECT_EQ(company.recNo(), 1);
    EXPECT_EQ(company.value("Company_Name").toString(), "Aardvark");
    // The order rests on an index named company_order in the main schema.
    EXPECT_EQ(count(*tables, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'company_order'"), 1);
}

// While controls are disabled, navigation and refresh send no signals. enableControls then sends
// one currentChanged and one rowsChanged.
TEST_F(TableTest, SignalsAreHeldWhileControlsAreDisabledAndGivenOnceOnResume)
{
    Table& parts = this->parts();
    QSignalSpy current(&parts, &Dataset::currentChanged);
    QSignalSpy rows(&parts, &Dataset::rowsChanged);
    parts.disableControls();
    for (parts.first(); !parts.eof(); parts.next()) {
    }
    parts.refresh();
    EXPECT_EQ(current.count(), 0);
    EXPECT_EQ(rows.count(), 0);
    parts.enableControls();
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(rows.count(), 1);
}

// The service items source starts an edit by itself, but the parts source does not. The parts
// source still reports true once its table is already in Edit.
TEST_F(TableTest, AutomaticEditingStartsAnEditOnlyWhereSwitchedOn)
{
    addServiceItem(*tables, {.service = 1, .part = 1, .quantity = 1, .price = 1.5});
    EXPECT_TRUE(tables->DataSourceServiceItems.startUserEdit());
    EXPECT_EQ(tables->ServiceItems.state(), DatasetState::Edit);
    EXPECT_FALSE(tables->PartsDataSource.startUserEdit());
    EXPECT_EQ(parts().state(), DatasetState::Browse);
    parts().edit();
    EXPECT_TRUE(tables->PartsDataSource.startUserEdit());
}

} // namespace kelvane::test
