#pragma once
// A fresh empty database opened through the data module, a scripted Ui, and a
// window for the controls under test; support/TableRows.h adds rows.
#include "data/TDatabaseTables.h"
#include "data/Schema.h"
#include "data/Store.h"
#include "support/TableRows.h"
#include "support/TestContext.h"

#include <QTest>
#include <QVariantMap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kelvane::test {

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        createDatabase(context.folder() + QStringLiteral("database/"));
        tables = std::make_unique<TDatabaseTables>(context.ui, QStringList{}, context.folder());
        ASSERT_TRUE(tables->SetTablesActive(true)) << context.ui.lastMessage().toStdString();
    }

    // Parts P1 ... Pcount written straight into the store, then read again.
    void addManyParts(int count)
    {
        tables->store().execute(QStringLiteral(
            "INSERT INTO Parts (Part_Number, Stock_Quantity) "
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
            "SELECT 'P' || x, x FROM n").arg(count));
        tables->Parts.refresh();
    }

    TestContext context;
    ScriptedUi& ui = context.ui;
    std::unique_ptr<TDatabaseTables> tables;
    // Parent of the controls under test, shown so that they take keys and clicks.
    QWidget window;
};

} // namespace kelvane::test
