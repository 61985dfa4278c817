#pragma once
// A fresh empty database in the test's working folder, opened through the data
// module and hung on the context with the searching window, as the program has
// them when a record window is shown. Helpers drive the windows' real controls
// by their object names; support/TableRows.h adds rows.
#include "data/TDatabaseTables.h"
#include "data/Schema.h"
#include "data/Store.h"
#include "search/TSearchForm.h"
#include "support/TableRows.h"
#include "support/TestContext.h"
#include "widgets/DBEdit.h"
#include "widgets/DBNavigator.h"
#include "widgets/StatusBar2.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvane::test {

class RecordsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        createDatabase(context.folder() + QStringLiteral("database/"));
        tables = std::make_unique<TDatabaseTables>(context.ui, arguments(), context.folder());
        context.context.objects.set(tables.get());
        ASSERT_TRUE(tables->SetTablesActive(true)) << context.ui.lastMessage().toStdString();
        searchForm = std::make_unique<TSearchForm>(context.context);
        context.context.objects.set(searchForm.get());
    }
    void TearDown() override
    {
        context.context.objects.set<TSearchForm>(nullptr);
        context.context.objects.set<TDatabaseTables>(nullptr);
    }
    // The command line the data module reads ("/d" for development mode).
    virtual QStringList arguments() const { return {}; }

    Context& ctx() { return context.context; }
    ScriptedUi& ui() { return context.ui; }

    template <typename T = QWidget>
    static T* child(QWidget& form, const char* name)
    {
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }
    static void click(QWidget& form, const char* name) { child<QAbstractButton>(form, name)->click(); }
    // Clicks a navigator's button, found by its object name ("DBNavigator_Post").
    static void press(QWidget& form, const char* navigator, NavButton button)
    {
        const QString name = QString::fromLatin1(navigator) + u'_' + navButtonName(button);
        QToolButton* found = form.findChild<QToolButton*>(name);
        ASSERT_NE(found, nullptr) << name.toStdString();
        found->click();
    }
    static bool enabled(QWidget& form, const char* name) { return child(form, name)->isEnabled(); }
    static QStringList statusBar(QWidget& form)
    {
        auto* bar = child<StatusBar2>(form, "StatusBar");
        return {bar->panelText(0), bar->panelText(1)};
    }
    // Types text into a control the way the user does, key by key; "\n" is Return.
    static void type(QWidget* control, const QString& text)
    {
        for (QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(control, Qt::Key_Return);
            else
                QTest::keyClicks(control, QString(c));
        }
    }

    TestContext context;
    std::unique_ptr<TDatabaseTables> tables;
    std::unique_ptr<TSearchForm> searchForm;
};

} // namespace kelvane::test
