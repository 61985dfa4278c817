#pragma once
// The program's version information: named strings stored with the program.
#include <QString>

namespace kelvane {

// The value of the named version string ("ProductVersion", "EMail", ...), or the
// empty text when the program holds no string of that name.
QString ReadVersionString(const QString& name);

// The project's web site ("www.kelvane.example"), as the install question and
// the "EMail" version string name it.
QString WebSiteAddress();

} // namespace kelvane
