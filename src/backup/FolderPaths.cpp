#include "backup/FolderPaths.h"

#include <QDir>
#include <QFileInfo>

namespace kelvane {

namespace {

// The folder's canonical name when it exists, else its cleaned absolute name.
QString resolved(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical;
}

} // namespace

QString WithTrailingSlash(const QString& folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

bool SameFolder(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    return resolved(first) == resolved(second);
}

} // namespace kelvane
