#pragma once
// A fresh empty database in the test's working folder, opened through the data
// module, with helpers that add rows the way the windows do.
#include "data/TDatabaseTables.h"
#include "data/Schema.h"
#include "support/TableRows.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelvane::test {

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        createDatabase(databaseFolder());
        tables = std::make_unique<TDatabaseTables>(context.ui, QStringList{}, context.folder());
        ASSERT_TRUE(tables->SetTablesActive(true)) << context.ui.lastMessage().toStdString();
    }

    QString databaseFolder() const { return context.folder() + QStringLiteral("database/"); }

    int addCompany(const QString& name, const QString& postCode = {})
    {
        return addRow(tables->Company, {{"Company_Name", name}, {"Company_Post_Code", postCode}});
    }
    int addPart(const QString& number, int stock, int supplier = 1)
    {
        return addRow(tables->Parts,
                      {{"Part_Number", number}, {"Stock_Quantity", stock}, {"Supplier_Index", supplier}});
    }
    int addServiceItem(int service, int part, int quantity)
    {
        return addRow(tables->ServiceItems,
                      {{"Service_Index", service}, {"Part_Index", part}, {"Quantity", quantity}, {"Price", 1.5}});
    }

    // The first column of the first row of a plain SQL query.
    QVariant scalar(const QString& sql) { return test::scalar(*tables, sql); }
    int count(const QString& sql) { return scalar(sql).toInt(); }

    TestContext context;
    std::unique_ptr<TDatabaseTables> tables;
};

} // namespace kelvane::test
