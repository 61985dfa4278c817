// kelvane-tool shared-files: where the program finds the files that come with
// it, seen from the tool's own place (it lies beside the program), and whether
// each is there. For checking an installation.
#include "tool/Commands.h"

#include "platform/SharedFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace kelvane::tool {

int sharedFiles(const QStringList& args)
{
    if (!args.isEmpty()) {
        std::fputs("usage: kelvane-tool shared-files\n", stderr);
        return 2;
    }
    const SharedFiles files = FindSharedFiles(QCoreApplication::applicationFilePath());
    bool complete = true;
    const auto line = [&complete](const char* name, const QString& path, bool present) {
        std::printf("%-9s %s%s\n", name, qPrintable(path), present ? "" : " (missing)");
        complete = complete && present;
    };
    line("help", files.helpCollection, QFileInfo(files.helpCollection).isFile());
    line("database", files.emptyDatabase, QFileInfo(files.emptyDatabase).isDir());
    line("examples", files.examples, QFileInfo(files.examples).isDir());
    return complete ? 0 : 1;
}

} // namespace kelvane::tool
