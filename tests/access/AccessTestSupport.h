#pragma once
// A run of the access window over a test working folder: the window is made on
// demand and destroyed by endRun(), which writes the access file like the end of
// the program does.
#include "access/TAccessControlForm.h"
#include "access/ScramblePassword.h"
#include "platform/IniFile.h"
#include "support/TestContext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace kelvane::test {

struct UserEntry {
    QString name;
    QString password; // plain text; empty writes no Password key
};

// The text of an access file with the users in sections User1..Usern.
inline QByteArray accessFileText(bool passwordsOn, const std::vector<UserEntry>& users)
{
    QByteArray text = "[General]\r\nPasswordsOn=" + QByteArray(passwordsOn ? "1" : "0")
        + "\r\nUsers=" + QByteArray::number(qsizetype(users.size())) + "\r\n";
    for (size_t i = 0; i < users.size(); ++i) {
        text += "\r\n[User" + QByteArray::number(qsizetype(i + 1)) + "]\r\nName=" + users[i].name.toUtf8()
            + "\r\n";
        if (!users[i].password.isEmpty())
            text += "Password=" + ScramblePassword(users[i].password).toUtf8() + "\r\n";
    }
    return text;
}

class AccessRun {
public:
    explicit AccessRun(QStringList arguments = {}) : t(std::move(arguments)) {}

    QString accessPath() const { return t.path(QStringLiteral("access.inf")); }
    void writeAccessFile(const QByteArray& text) { writeFile(accessPath(), text); }

    TAccessControlForm& form()
    {
        if (!form_)
            form_ = std::make_unique<TAccessControlForm>(t.context);
        return *form_;
    }
    // Destroys the window, as the end of the program does.
    void endRun() { form_.reset(); }

    // Runs the window in the mode with the handler as the user's actions.
    ModalResult show(int mode, ScriptedUi::ModalHandler handler)
    {
        t.ui.onModal(QStringLiteral("AccessControlForm"), std::move(handler));
        return form().showMode(mode);
    }
    // Logs in with the name and password typed; the window's answer.
    ModalResult login(const QString& name, const QString& password)
    {
        return show(TAccessControlForm::LoginMode, [&](FormBase& f) { typeAndOk(f, name, password); });
    }

    static QLineEdit* edit(FormBase& f, const char* name) { return f.findChild<QLineEdit*>(name); }
    static QPushButton* button(FormBase& f, const char* name) { return f.findChild<QPushButton*>(name); }
    static QComboBox* users(FormBase& f) { return f.findChild<QComboBox*>("cbUsers"); }

    // Replaces the edits' text by typing (the password twice where the window
    // asks for it twice), then presses Ok.
    static void typeAndOk(FormBase& f, const QString& name, const QString& password)
    {
        type(edit(f, "edUserName"), name);
        type(edit(f, "edPassword"), password);
        if (edit(f, "edConfirmPassword")->isVisibleTo(&f))
            type(edit(f, "edConfirmPassword"), password);
        button(f, "bbOk")->click();
    }
    static void type(QLineEdit* edit, const QString& text)
    {
        if (!edit->isEnabled())
            return;
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    TestContext t;

private:
    std::unique_ptr<TAccessControlForm> form_;
};

} // namespace kelvane::test
