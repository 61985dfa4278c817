// Reading and writing "access.inf": the users of the login window and their
// scrambled passwords.
//
//   [General]  PasswordsOn=1|0  Users=n
//   [User1] .. [Usern]  Name=...  Manager=1|0  Password=...
//
// Sections numbered above Users may remain from earlier writes; they are ignored.
#include "access/TAccessControlForm.h"
#include "access/ScramblePassword.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace kelvane {

namespace {

const QString General = QStringLiteral("General");
const QString PasswordsOnKey = QStringLiteral("PasswordsOn");
const QString UsersKey = QStringLiteral("Users");
const QString NameKey = QStringLiteral("Name");
const QString ManagerKey = QStringLiteral("Manager");
const QString PasswordKey = QStringLiteral("Password");

QString userSection(int number)
{
    return QStringLiteral("User") + QString::number(number);
}

// The numbers k from 1 to count whose section "Userk" is in the file, in
// ascending order. Numbers without a section would give no name and be skipped,
// so only the sections present are visited: a count far larger than the file
// (Users=2000000000) costs nothing.
QList<int> userSectionNumbers(const IniFile& file, int count)
{
    QList<int> numbers;
    for (const QString& section : file.sections()) {
        if (!section.startsWith(QStringLiteral("User"), Qt::CaseInsensitive))
            continue;
        const QString digits = section.mid(4);
        bool ok = false;
        const int k = digits.toInt(&ok);
        // "User01" is not the section of user 1.
        if (ok && k >= 1 && k <= count && QString::number(k) == digits)
            numbers << k;
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Only the owner may read or write the file: it holds the (scrambled) passwords.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

void TAccessControlForm::LoadAccessFile()
{
    FUserNames.clear();
    FUserPasswords.clear();

    FAccessUnreadable = false;

    // A link that leads nowhere is a file that exists and cannot be read, not a
    // first run: a first run would set up new passwords.
    const QFileInfo info(FAccessFileName);
    if (!info.exists() && !info.isSymLink()) {
        askFirstRunQuestions();
        FAccessChanged = true;
        return;
    }

    const IniFile file(FAccessFileName);
    if (file.status() != IniFile::Status::Loaded) {
        // The users it holds are unknown. Taking it for a file without users
        // would let MANAGER in with the well-known default password: no one
        // logs in until it can be read.
        FAccessUnreadable = true;
        ui().warning(accessFileUnreadableMessage());
        return;
    }
    FPasswordsOn = file.readBool(General, PasswordsOnKey, true);
    // A count too long for an int is held at the int's bound rather than read
    // as no users at all, which would bring in the default password.
    const int count = file.readInteger(General, UsersKey, 0, 0, std::numeric_limits<int>::max());
    for (const int k : userSectionNumbers(file, count)) {
        const QString section = userSection(k);
        const QString name = file.readString(section, NameKey, QString()).toUpper();
        if (name.isEmpty())
            continue;
        addUser(name, file.readString(section, PasswordKey, QString()).toUpper());
    }
    // No users at all (none counted, a count that is not a number, or only
    // sections without names): the manager gets the default password, so that
    // someone can always log in and administer the users.
    if (FUserNames.isEmpty()) {
        addUser(ManagerName, ScramblePassword(DefaultManagerPassword));
        FAccessChanged = true;
    }
}

void TAccessControlForm::askFirstRunQuestions()
{
    FPasswordsOn = ui().confirm(QStringLiteral("New access file detected, enable access passwords ?"));
    QString password;
    if (FPasswordsOn) {
        // Cancelling gives the empty answer, which is asked again like any short one.
        while (password.size() < MinimumManagerPasswordLength) {
            password = ui().passwordBox(QStringLiteral("Manager Password"),
                                        QStringLiteral("Enter password for MANAGER user :"))
                           .value_or(QString())
                           .trimmed();
        }
    }
    addUser(ManagerName, ScramblePassword(password));
}

QString TAccessControlForm::accessFileUnreadableMessage() const
{
    return paragraphs(QStringLiteral("Unable to read ") + FAccessFileName,
                      QStringLiteral("No user can log in until this file can be read."));
}

void TAccessControlForm::SaveAccessFile()
{
    if (FAccessChanged)
        writeAccessFile();
    // Whether or not it was written, the file is kept private to its owner.
    restrictFileToOwner();
}

void TAccessControlForm::writeAccessFile()
{
    IniFile file(FAccessFileName);
    file.writeBool(General, PasswordsOnKey, FPasswordsOn);
    file.writeInteger(General, UsersKey, userCount());
    for (int i = 0; i < userCount(); ++i) {
        const QString section = userSection(i + 1);
        const bool manager = FUserNames[i] == ManagerName || userCount() == 1;
        file.writeString(section, NameKey, FUserNames[i]);
        file.writeBool(section, ManagerKey, manager);
        if (FPasswordsOn)
            file.writeString(section, PasswordKey, FUserPasswords[i]);
    }
    if (file.save(OwnerOnly))
        FAccessChanged = false;
    else
        ui().warning(QStringLiteral("Unable to write to ") + FAccessFileName);
}

void TAccessControlForm::restrictFileToOwner() const
{
    if (QFileInfo(FAccessFileName).isFile())
        QFile::setPermissions(FAccessFileName, OwnerOnly);
}

} // namespace kelvane
