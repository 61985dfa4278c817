/*
 * Takes the installed layout when a share/kelvane folder lies beside the program's parent folder,
 * and the build folder's own layout otherwise.
 */
#include "platform/SharedFiles.h"

#include <QDir>
#include <QFileInfo>

namespace kelvane {

SharedFiles FindSharedFiles(const QString& programPath)
{
    const QDir programFolder = QFileInfo(programPath).absoluteDir();
    // cleanPath folds the "..", so PREFIX/bin/../share/kelvane becomes PREFIX/share/kelvane.
    const QString installed = QDir::cleanPath(programFolder.filePath(QStringLiteral("../share/kelvane")));
    if (QFileInfo(installed).isDir())
        return {installed + QStringLiteral("/help/kelvane.qhc"), installed + QStringLiteral("/database/"),
                installed + QStringLiteral("/examples/")};
    const QString build = programFolder.absolutePath();
    return {build + QStringLiteral("/kelvane.qhc"), build + QStringLiteral("/empty-database/"),
            build + QStringLiteral("/examples/")};
}

} // namespace kelvane
