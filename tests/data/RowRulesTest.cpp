// The rules of the data model that the store keeps whoever writes a row: names
// and part numbers that cannot be blank, a part number once per supplier, and
// the greatest lengths of text fields.
#include "DataFixture.h"

namespace kelvane::test {

namespace {

class RowRulesTest : public DataFixture {
protected:
    // Appends a row with the values and posts it; returns the message of the
    // refusal, or empty when the row was stored. A refused row stays in insert.
    QString refusal(Table& table, const QVariantMap& values)
    {
        table.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            table.setValue(it.key(), it.value());
        try {
            table.post();
        } catch (const FieldValueError& error) {
            EXPECT_EQ(table.state(), DatasetState::Insert) << error.message().toStdString();
            table.cancel();
            return error.message();
        }
        return {};
    }
    int rows(const QString& table) { return count(*tables, "SELECT COUNT(*) FROM " + table); }
};

} // namespace

TEST_F(RowRulesTest, BlankNamesPartNumbersAndSuppliersAreRefused)
{
    struct Case {
        Table& table;
        QVariantMap values;
        QString message; // empty: stored
    };
    const QString noCompanyName = "A company must have a name.";
    const QString noSupplierName = "A supplier must have a name.";
    const QString noPartNumber = "A part must have a part number.";
    const QString noSupplier = "A part must have a supplier.";
    const Case cases[] = {
        {tables->Company, {{"Company_Post_Code", "AB1 2CD"}}, noCompanyName},
        {tables->Company, {{"Company_Name", "   "}}, noCompanyName},
        {tables->Company, {{"Company_Name", "Acme"}}, {}},
        {tables->Supplier, {{"Supplier_PostCode", "XY1"}}, noSupplierName},
        {tables->Supplier, {{"Supplier_Name", "\t"}}, noSupplierName},
        {tables->Supplier, {{"Supplier_Name", "Bolts Ltd"}}, {}},
        {tables->Parts, {{"Supplier_Index", 1}}, noPartNumber},
        {tables->Parts, {{"Part_Number", " "}, {"Supplier_Index", 1}}, noPartNumber},
        {tables->Parts, {{"Part_Number", "GV-22"}}, noSupplier},
        {tables->Parts, {{"Part_Number", "GV-22"}, {"Supplier_Index", 0}}, noSupplier},
        {tables->Parts, {{"Part_Number", "GV-22"}, {"Supplier_Index", 1}}, {}},
        // Other tables have no such rules.
        {tables->Contacts, {}, {}},
        {tables->Services, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.name().toStdString() + " " + c.message.toStdString());
        EXPECT_EQ(refusal(c.table, c.values), c.message);
    }
    EXPECT_EQ(rows("company"), 1);
    EXPECT_EQ(rows("supplier"), 1);
    EXPECT_EQ(rows("Parts"), 1);
}

TEST_F(RowRulesTest, APartNumberExistsOncePerSupplier)
{
    const int gv22 = addPart(*tables, {.number = "GV-22", .supplier = 1, .stock = 0});
    EXPECT_EQ(refusal(tables->Parts, {{"Part_Number", "GV-22"}, {"Supplier_Index", 1}}),
              "The supplier already has a part numbered GV-22.");
    // Another supplier, and another letter case (the import tells them apart).
    EXPECT_EQ(refusal(tables->Parts, {{"Part_Number", "GV-22"}, {"Supplier_Index", 2}}), "");
    EXPECT_EQ(refusal(tables->Parts, {{"Part_Number", "gv-22"}, {"Supplier_Index", 1}}), "");
    const int other = addPart(*tables, {.number = "GV-23", .supplier = 1, .stock = 0});
    EXPECT_EQ(rows("Parts"), 4);

    // Editing a part may keep its own number, not take another's.
    ASSERT_TRUE(tables->Parts.locate("Part_Index", gv22));
    tables->Parts.edit();
    tables->Parts.setValue("Stock_Quantity", 5);
    tables->Parts.post();
    ASSERT_TRUE(tables->Parts.locate("Part_Index", other));
    tables->Parts.edit();
    tables->Parts.setValue("Part_Number", "GV-22");
    EXPECT_THROW(tables->Parts.post(), FieldValueError);
    EXPECT_EQ(tables->Parts.state(), DatasetState::Edit);
    tables->Parts.cancel();
    EXPECT_EQ(count(*tables, QString("SELECT COUNT(*) FROM Parts WHERE Part_Number = 'GV-22' AND Supplier_Index = 1")), 1);
}

TEST_F(RowRulesTest, TextLongerThanItsFieldIsRefusedNamingTheField)
{
    struct Case {
        Table& table;
        const char* field;
        int length;
        QString message; // empty: stored
    };
    const Case cases[] = {
        {tables->Parts, "Part_Number", 16, {}},
        {tables->Parts, "Part_Number", 17, "Part Number may be at most 16 characters long, not 17."},
        {tables->Parts, "Description", 64, {}},
        {tables->Parts, "Description", 65, "Description may be at most 64 characters long, not 65."},
        {tables->Supplier, "Supplier_Name", 64, {}},
        {tables->Supplier, "Supplier_Name", 100, "Supplier Name may be at most 64 characters long, not 100."},
        {tables->Supplier, "Supplier_PostCode", 8, {}},
        {tables->Supplier, "Supplier_PostCode", 9, "Supplier PostCode may be at most 8 characters long, not 9."},
    };
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.length));
        // A distinct text per case: A.., B.., ...
        const QString text(c.length, QChar('A' + stored));
        QVariantMap values = c.table.tableName() == "Parts"
                                 ? QVariantMap{{"Part_Number", QString("P%1").arg(stored)}, {"Supplier_Index", 1}}
                                 : QVariantMap{{"Supplier_Name", "S"}};
        values[c.field] = text;
        const QString message = refusal(c.table, values);
        EXPECT_EQ(message, c.message);
        if (message.isEmpty()) {
            ++stored;
            EXPECT_EQ(c.table.value(c.field).toString(), text) << "kept whole";
        }
    }
    EXPECT_EQ(stored, 4);
    EXPECT_EQ(rows("Parts") + rows("supplier"), 4);
}

// Rows an older file holds that break a rule can still be changed in their
// other fields: stock removal must not fail for an old long description.
TEST_F(RowRulesTest, RowsStoredBeforeTheRulesKeepWhatTheyHoldUntilItIsChanged)
{
    const QString longDescription(70, 'D');
    tables->store().execute(QStringLiteral("INSERT INTO Parts (Part_Number, Description, Stock_Quantity) "
                                           "VALUES ('OLD-1', '%1', 5)").arg(longDescription));
    tables->Parts.refresh();
    ASSERT_TRUE(tables->Parts.locate("Part_Number", "OLD-1"));
    tables->Parts.edit();
    tables->Parts.setValue("Stock_Quantity", 3);
    tables->Parts.post();
    EXPECT_EQ(count(*tables, "SELECT Stock_Quantity FROM Parts WHERE Part_Number = 'OLD-1'"), 3);

    tables->Parts.edit();
    tables->Parts.setValue("Description", longDescription + "X");
    EXPECT_THROW(tables->Parts.post(), FieldValueError);
    EXPECT_EQ(tables->Parts.state(), DatasetState::Edit);
    // The missing supplier is not this edit's doing.
    tables->Parts.setValue("Description", "Short");
    tables->Parts.post();
    EXPECT_EQ(count(*tables, "SELECT COUNT(*) FROM Parts WHERE Description = 'Short' AND Supplier_Index IS NULL"), 1);
}

} // namespace kelvane::test
