#pragma once
// A fresh empty database in the test's working folder, opened through the data
// module; support/TableRows.h adds rows the way the windows do.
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

    TestContext context;
    std::unique_ptr<TDatabaseTables> tables;
};

} // namespace kelvane::test
