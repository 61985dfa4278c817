#pragma once
// Folder names as the backup and restore code holds them: ending in '/', case
// kept (Linux file names distinguish case).
#include <QString>

namespace kelvane {

// The folder with a trailing '/' added when it has none.
QString WithTrailingSlash(const QString& folder);

// True when both names lead to the same folder: links, "." and ".." and a
// missing trailing '/' do not matter; case does.
bool SameFolder(const QString& first, const QString& second);

} // namespace kelvane
