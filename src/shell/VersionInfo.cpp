#include "shell/VersionInfo.h"

#include <array>
#include <utility>

namespace kelvane {

namespace {

// The string table for English (United Kingdom), code page 1252 ("080904E4").
// Names are matched without regard to case, as the system's version reader does.
// The web site and support address come from the build (CMakeLists.txt), which
// also puts them into the package and its AppStream file.
constexpr std::array<std::pair<const char*, const char*>, 7> kVersionStrings{{
    {"CompanyName", "Kelvane Software"},
    {"FileDescription", "Kelvane parts, service and invoicing database"},
    {"FileVersion", "2.0.0.0"},
    {"InternalName", "kelvane"},
    {"ProductName", "Kelvane"},
    {"ProductVersion", "2.0"},
    {"EMail", KELVANE_WEB_SITE "  " KELVANE_SUPPORT_EMAIL},
}};

} // namespace

QString ReadVersionString(const QString& name)
{
    for (const auto& [key, value] : kVersionStrings) {
        if (name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(value);
    }
    return {};
}

QString WebSiteAddress()
{
    return QStringLiteral(KELVANE_WEB_SITE);
}

} // namespace kelvane
