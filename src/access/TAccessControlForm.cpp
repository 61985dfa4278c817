/*
 * Runs the login and user-administration window in one of five modes and keeps the user list it
 * administers. A caller picks the mode through showMode. formShow lays out the edits for that mode
 * and loads the access file only on the first showing. Every Ok, whether a click or Enter in an
 * edit, goes through bbOkClick to the handler for the current mode. FUserNames and FUserPasswords
 * are parallel lists, so every add or remove touches both at the same index. A handler that
 * accepts sets FAccessChanged and closes with Ok; one that refuses beeps, explains and leaves the
 * window open.
 */
#include "access/TAccessControlForm.h"

#include "access/ScramblePassword.h"
#include "access/UpperCaseValidator.h"
#include "shell/Help.h"
#include "ui_TAccessControlForm.h"

#include <QKeyEvent>

namespace kelvane {

namespace {

// Any mode not listed, LoginMode included, gets the login caption.
QString captionFor(int mode)
{
    switch (mode) {
    case TAccessControlForm::AddUserMode:
        return QStringLiteral("Access Control - ADD USER");
    case TAccessControlForm::DeleteUserMode:
        return QStringLiteral("Access Control - DELETE USER");
    case TAccessControlForm::UserPasswordMode:
        return QStringLiteral("Access Control - CHANGE USER PASSWORD");
    case TAccessControlForm::ChangePasswordMode:
        return QStringLiteral("Access Control - CHANGE PASSWORD");
    default:
        return QStringLiteral("Access Control - LOGIN");
    }
}

// With MinimumPasswordLength at 6 this reads "must be at least 6 characters."
QString passwordTooShort()
{
    return QStringLiteral("Password too short, must be at least %1 characters.")
        .arg(TAccessControlForm::MinimumPasswordLength);
}

} // namespace

TAccessControlForm::TAccessControlForm(Context& context, QWidget* parent)
    : FormBase(context, parent), controls_(std::make_unique<::Ui::AccessControlForm>())
{
    controls_->setupUi(this);
    // No separator is added: a startFolder of "/srv/k/" gives "/srv/k/access.inf".
    FAccessFileName = context.startFolder + QStringLiteral("access.inf");

    // Each validator is parented to its edit and goes with it; typed names and passwords come out
    // upper case, the same form ScramblePassword produces by upper-casing before it compares.
    controls_->edUserName->setValidator(new UpperCaseValidator(controls_->edUserName));
    controls_->edPassword->setValidator(new UpperCaseValidator(controls_->edPassword));
    controls_->edConfirmPassword->setValidator(new UpperCaseValidator(controls_->edConfirmPassword));

    connect(controls_->bbOk, &QPushButton::clicked, this, &TAccessControlForm::bbOkClick);
    connect(controls_->bbExit, &QPushButton::clicked, this, &TAccessControlForm::bbExitClick);
    connect(controls_->bbCancel, &QPushButton::clicked, this, &TAccessControlForm::bbCancelClick);
    connect(controls_->bbHelp, &QPushButton::clicked, this, &TAccessControlForm::bbHelpClick);
    // Enter in either edit answers like Ok.
    connect(controls_->edUserName, &QLineEdit::returnPressed, this, &TAccessControlForm::bbOkClick);
    connect(controls_->edPassword, &QLineEdit::returnPressed, this, &TAccessControlForm::bbOkClick);
    connect(controls_->edConfirmPassword, &QLineEdit::returnPressed, this, &TAccessControlForm::bbOkClick);
}

TAccessControlForm::~TAccessControlForm()
{
    // Runs when Application destroys the window at program end; SaveAccessFile writes only when
    // the users changed.
    SaveAccessFile();
}

ModalResult TAccessControlForm::showMode(int mode)
{
    // Set before runModal because formShow reads it to choose which controls to show.
    AccessMode = mode;
    return ui().runModal(*this);
}

int TAccessControlForm::findUser(const QString& name) const
{
    // A linear scan in which the first match wins; case is ignored, so "manager" finds "MANAGER".
    for (int i = 0; i < FUserNames.size(); ++i)
        if (FUserNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TAccessControlForm::addUser(const QString& name, const QString& scrambledPassword)
{
    FUserNames << name;
    FUserPasswords << scrambledPassword;
}

void TAccessControlForm::formShow()
{
    auto& c = *controls_;
    // The access file is read once per run, on the first showing, and the name edit starts with
    // MANAGER.
    if (firstShowing_) {
        firstShowing_ = false;
        LoadAccessFile();
        c.edUserName->setText(ManagerName);
        const QStringList& arguments = context().arguments;
        // With "/d" as the first argument, the password edit is pre-filled with the default
        // manager password, on the first showing only.
        if (!arguments.isEmpty() && arguments.first() == QStringLiteral("/d"))
            c.edPassword->setText(DefaultManagerPassword);
    } else {
        // Later showings keep the last name but never a password.
        c.edPassword->clear();
    }

    c.bbCancel->setVisible(AccessMode != LoginMode);
    c.bbExit->setVisible(AccessMode == LoginMode);

    // Delete needs no password, and with passwords off no mode shows the edit.
    const bool passwordShown = FPasswordsOn && AccessMode != DeleteUserMode;
    c.lbPassword->setVisible(passwordShown);
    c.edPassword->setVisible(passwordShown);
    // A user changing their own password types it twice: nobody else could
    // tell them what they mistyped.
    const bool confirmShown = passwordShown && AccessMode == ChangePasswordMode;
    c.lbConfirmPassword->setVisible(confirmShown);
    c.edConfirmPassword->setVisible(confirmShown);
    c.edConfirmPassword->clear();

    // In the two list modes the name edit is hidden and the user is picked from cbUsers instead.
    c.edUserName->setVisible(AccessMode == LoginMode || AccessMode == AddUserMode
                             || AccessMode == ChangePasswordMode);
    // In ChangePasswordMode the name is the logged-in user's, shown but not editable.
    c.edUserName->setEnabled(AccessMode != ChangePasswordMode);
    if (AccessMode == ChangePasswordMode)
        c.edUserName->setText(FCurrentUser);

    const bool listShown = AccessMode == DeleteUserMode || AccessMode == UserPasswordMode;
    c.cbUsers->setVisible(listShown);
    // Rebuilt from FUserNames on each showing, so index i in cbUsers is index i in FUserNames,
    // which selectedListUser relies on.
    c.cbUsers->clear();
    c.cbUsers->addItems(FUserNames);
    // -1 leaves an empty list with no selection, which selectedListUser then refuses.
    c.cbUsers->setCurrentIndex(FUserNames.isEmpty() ? -1 : 0);

    if (listShown)
        c.cbUsers->setFocus();
    else if (AccessMode == ChangePasswordMode)
        c.edPassword->setFocus();
    else {
        // The name kept from the last showing is selected, so typing replaces it.
        c.edUserName->setFocus();
        c.edUserName->selectAll();
    }

    setWindowTitle(captionFor(AccessMode));
}

void TAccessControlForm::keyPressEvent(QKeyEvent* event)
{
    // Escape answers like Exit Kelvane, while that button is there.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && controls_->bbExit->isVisibleTo(this) && controls_->bbExit->isEnabled()) {
        event->accept();
        controls_->bbExit->click();
        return;
    }
    // Any other key goes to the base window, and so does Escape outside LoginMode, where Exit is
    // hidden.
    FormBase::keyPressEvent(event);
}

void TAccessControlForm::bbExitClick()
{
    // Unlike Cancel, Exit leaves the typed name and password in the edits.
    closeWith(ModalResult::Cancel);
}

void TAccessControlForm::bbCancelClick()
{
    clearEntries();
    closeWith(ModalResult::Cancel);
}

void TAccessControlForm::bbHelpClick()
{
    ShowHelp(context(), QStringLiteral("Acess Window"));
}

void TAccessControlForm::bbOkClick()
{
    // An unknown mode does nothing and leaves the window open.
    switch (AccessMode) {
    case LoginMode:
        loginOk();
        break;
    case AddUserMode:
        addUserOk();
        break;
    case DeleteUserMode:
        deleteUserOk();
        break;
    case UserPasswordMode:
        userPasswordOk();
        break;
    case ChangePasswordMode:
        changePasswordOk();
        break;
    default:
        break;
    }
}

void TAccessControlForm::warnRefused(const QString& text)
{
    ui().beep(BeepKind::Warning);
    ui().information(text);
}

void TAccessControlForm::clearEntries()
{
    controls_->edUserName->clear();
    controls_->edPassword->clear();
}

void TAccessControlForm::loginOk()
{
    // Checked first: an unreadable file leaves no users, so the name lookup alone would only
    // report an unknown name.
    if (FAccessUnreadable) {
        warnRefused(accessFileUnreadableMessage());
        clearEntries();
        return;
    }
    const QString name = controls_->edUserName->text();
    const int user = findUser(name);
    if (user < 0) {
        warnRefused(QStringLiteral("Unkown user name entered."));
        clearEntries();
        return;
    }
    // With passwords off, only the name is checked. The stored value is compared with the scramble
    // of what was typed and is never unscrambled.
    if (FPasswordsOn && ScramblePassword(controls_->edPassword->text()) != FUserPasswords[user]) {
        warnRefused(QStringLiteral("Incorrect password entered."));
        clearEntries();
        return;
    }
    // The logged-in user changes only when a login succeeds.
    FCurrentUser = FUserNames[user];
    controls_->edPassword->clear();
    // Whether the Change Password menu is offered follows whether passwords were on at this login.
    FCanChangePassword = FPasswordsOn;
    // FCurrentUser holds the stored upper-case name, so an exact comparison works even when
    // "manager" was typed.
    FIsManager = FCurrentUser == ManagerName;
    closeWith(ModalResult::Ok);
}

void TAccessControlForm::addUserOk()
{
    // The name is written back so the user sees what will be stored: " jo " becomes "JO".
    const QString name = controls_->edUserName->text().trimmed().toUpper();
    controls_->edUserName->setText(name);
    QString refusal;
    // Only the first failing check is reported, in this order: empty name, existing name, short
    // password.
    if (name.isEmpty())
        refusal = QStringLiteral("No user name entered.");
    else if (findUser(name) >= 0)
        refusal = QStringLiteral("User already exists : ") + name;
    else if (FPasswordsOn && controls_->edPassword->text().size() < MinimumPasswordLength)
        refusal = passwordTooShort();
    if (!refusal.isEmpty()) {
        warnRefused(refusal);
        clearEntries();
        return;
    }
    // With passwords off the password is not length-checked, but it is still scrambled and stored.
    addUser(name, ScramblePassword(controls_->edPassword->text()));
    FAccessChanged = true;
    closeWith(ModalResult::Ok);
}

int TAccessControlForm::selectedListUser()
{
    const int selected = controls_->cbUsers->currentIndex();
    if (selected < 0 || selected >= FUserNames.size()) {
        warnRefused(QStringLiteral("Select User From List Before Selecting Ok."));
        return -1;
    }
    return selected;
}

void TAccessControlForm::deleteUserOk()
{
    const int selected = selectedListUser();
    if (selected < 0)
        return;
    const QString name = FUserNames[selected];
    // MANAGER is refused with a plain message, without the beep that warnRefused sounds.
    if (name == ManagerName) {
        ui().information(QStringLiteral("The MANAGER user cannot be deleted."));
        return;
    }
    if (!ui().confirm(QStringLiteral("Ok to delete user ") + name + QStringLiteral(" ?")))
        return;
    // The same index leaves both lists and the list box, keeping all three in step.
    FUserNames.removeAt(selected);
    FUserPasswords.removeAt(selected);
    controls_->cbUsers->removeItem(selected);
    FAccessChanged = true;
    closeWith(ModalResult::Ok);
}

void TAccessControlForm::userPasswordOk()
{
    const int selected = selectedListUser();
    if (selected >= 0)
        setUserPassword(selected);
}

void TAccessControlForm::changePasswordOk()
{
    // findUser gives -1 when the current user is no longer listed; setUserPassword then changes
    // nothing.
    setUserPassword(findUser(FCurrentUser));
}

void TAccessControlForm::setUserPassword(int userIndex)
{
    const QString password = controls_->edPassword->text();
    // The length is checked before the index, so a short password is refused even for a user who
    // is gone.
    if (password.size() < MinimumPasswordLength) {
        warnRefused(passwordTooShort());
        return;
    }
    // The confirmation counts only while its edit is shown, which formShow allows only in
    // ChangePasswordMode with passwords on.
    if (controls_->edConfirmPassword->isVisibleTo(this) && controls_->edConfirmPassword->text() != password) {
        warnRefused(PasswordsDiffer);
        // Both edits are emptied so that both passwords are typed afresh.
        controls_->edPassword->clear();
        controls_->edConfirmPassword->clear();
        controls_->edPassword->setFocus();
        return;
    }
    if (userIndex < 0 || userIndex >= FUserPasswords.size())
        return; // no such user any more: nothing to change
    FUserPasswords[userIndex] = ScramblePassword(password);
    FAccessChanged = true;
    closeWith(ModalResult::Ok);
}

} // namespace kelvane
