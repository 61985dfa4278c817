#pragma once
// The login and user-administration window. It also keeps the users and their
// scrambled passwords: read from "access.inf" on its first showing and written
// back when the window is destroyed at program end, only when they changed.
#include "ui/FormBase.h"

#include <QString>
#include <QStringList>

#include <memory>

class QKeyEvent;

namespace Ui {
class AccessControlForm;
}

namespace kelvane {

class TAccessControlForm : public FormBase {
    Q_OBJECT
public:
    // Values of AccessMode.
    enum Mode : int {
        LoginMode = 0,
        AddUserMode = 1,
        DeleteUserMode = 2,
        UserPasswordMode = 4,   // the manager sets another user's password
        ChangePasswordMode = 5, // the logged-in user sets their own
    };

    static inline const QString ManagerName = QStringLiteral("MANAGER");
    static inline const QString DefaultManagerPassword = QStringLiteral("58305830");
    static constexpr int MinimumPasswordLength = 6;
    // Change Password refuses a confirmation that differs from the new password.
    static inline const QString PasswordsDiffer =
        QStringLiteral("The two passwords typed are not the same. Type the new password twice.");
    static constexpr int MinimumManagerPasswordLength = 7; // asked on the first run

    explicit TAccessControlForm(Context& context, QWidget* parent = nullptr);
    // Writes the access file when the users changed (SaveAccessFile).
    ~TAccessControlForm() override;

    // Sets AccessMode and runs the window modally; the answer it closed with.
    ModalResult showMode(int mode);

    // Set by the caller before each showing.
    int AccessMode = LoginMode;

    // The users, kept for the whole run.
    QString FAccessFileName;
    QStringList FUserNames;     // upper case, in file order
    QStringList FUserPasswords; // scrambled; "" for no password
    bool FPasswordsOn = true;
    bool FAccessChanged = false;
    // The access file exists but could not be read: every login is refused.
    bool FAccessUnreadable = false;

    // The user of the last login.
    QString FCurrentUser;
    bool FIsManager = false;
    bool FCanChangePassword = false;

    int userCount() const { return static_cast<int>(FUserNames.size()); }

    // What the main window enables after a login.
    bool canChangePasswordMenu() const { return FCanChangePassword && FPasswordsOn; }
    bool canLoadPartsMenu() const { return FIsManager; }
    bool canAddUserMenu() const { return FIsManager; }
    bool canDeleteUserMenu() const { return FIsManager && userCount() > 1; }
    bool canUserPasswordMenu() const { return FIsManager && FPasswordsOn; }

    // Reads the users (first run: asks whether passwords are on and for the
    // manager's password, masked; no users: MANAGER with the default password;
    // a file that exists but cannot be read: no users, and every login refused).
    void LoadAccessFile();
    // Writes the users when they changed; makes the file private to its owner.
    void SaveAccessFile();

    // Position of the name in FUserNames (case ignored), or -1.
    int findUser(const QString& name) const;

protected:
    void formShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void bbOkClick();
    void bbExitClick();
    void bbCancelClick();
    void bbHelpClick();

    void loginOk();
    void addUserOk();
    void deleteUserOk();
    void userPasswordOk();
    void changePasswordOk();
    // The position of the user chosen in cbUsers; -1, after the refusal, when none is.
    int selectedListUser();
    // Sets the user's password from edPassword; refuses one that is too short.
    void setUserPassword(int userIndex);

    // Sounds the warning beep, then shows the refusal.
    void warnRefused(const QString& text);
    void clearEntries();

    void addUser(const QString& name, const QString& scrambledPassword);
    // "Unable to read" the access file, and that no one can log in.
    QString accessFileUnreadableMessage() const;
    void askFirstRunQuestions();
    // Writes the users into the file, keeping its other lines; warns on failure.
    void writeAccessFile();
    void restrictFileToOwner() const;

    std::unique_ptr<::Ui::AccessControlForm> controls_;
    bool firstShowing_ = true;
};

} // namespace kelvane
