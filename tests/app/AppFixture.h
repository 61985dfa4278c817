#pragma once
// The whole program headless: every window created by the application object
// over a test context, a database made in the working folder when asked for,
// and the main window shown and activated as the program does.
#include "app/Application.h"
#include "app/TMainForm.h"
#include "data/TDatabaseTables.h"
#include "data/Schema.h"
#include "support/TableRows.h"
#include "support/TestContext.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace kelvane::test {

class AppFixture : public ::testing::Test {
protected:
    explicit AppFixture(QStringList arguments = {}) : tc(std::move(arguments)) {}

    QString databaseFolder() const { return tc.path(QStringLiteral("database/")); }

    // An empty database in the folder (the working folder's database/ by default).
    void makeDatabase(const QString& folder = {}) { createDatabase(folder.isEmpty() ? databaseFolder() : folder); }

    // Creates every window (nothing is shown yet).
    void create() { app = std::make_unique<Application>(tc.context); }

    // The access file: MANAGER and CLERK, passwords off unless given.
    void writeAccessFile(const QByteArray& text = "[General]\r\nPasswordsOn=0\r\nUsers=2\r\n"
                                                  "[User1]\r\nName=MANAGER\r\n[User2]\r\nName=CLERK\r\n")
    {
        writeFile(tc.path(QStringLiteral("access.inf")), text);
    }

    // Answers the next login window: the user (and password) typed, then OK.
    void queueLogin(const QString& user = QStringLiteral("MANAGER"), const QString& password = {})
    {
        loginQueued_ = true;
        tc.ui.onModal(QStringLiteral("AccessControlForm"), [user, password](FormBase& form) {
            form.findChild<QLineEdit*>(QStringLiteral("edUserName"))->setText(user);
            form.findChild<QLineEdit*>(QStringLiteral("edPassword"))->setText(password);
            form.findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
        });
    }

    // Creates every window and shows and activates the main window: the
    // start-up sequence runs and MANAGER logs in (unless the test set up the
    // access file or the login itself).
    void start()
    {
        if (!QFileInfo::exists(tc.path(QStringLiteral("access.inf"))))
            writeAccessFile();
        if (!loginQueued_)
            queueLogin();
        if (!app)
            create();
        mainForm().showForm();
        mainForm().activateForm();
    }

    TMainForm& mainForm() { return app->mainForm(); }
    TDatabaseTables& tables() { return app->tables(); }

    QAction* action(const char* name) { return mainForm().findChild<QAction*>(QString::fromLatin1(name)); }
    QMenu* menu(const char* name) { return mainForm().findChild<QMenu*>(QString::fromLatin1(name)); }


    TestContext tc;
    std::unique_ptr<Application> app;
    bool loginQueued_ = false;
};

} // namespace kelvane::test
