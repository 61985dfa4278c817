#include "tool/Commands.h"

#include "tool/DemoBusiness.h"

#include "platform/SharedFiles.h"

#include <QCoreApplication>

#include <cstdio>

namespace kelvane::tool {

int demo(const QStringList& args)
{
    if (args.size() != 1) {
        std::fputs("usage: kelvane-tool demo DIR\n", stderr);
        return 2;
    }
    // The examples that come with the program: installed, or in the build folder.
    const QString examples = FindSharedFiles(QCoreApplication::applicationFilePath()).examples;
    const QString error = MakeDemoFolder(examples, args.first());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "kelvane-tool demo: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("Demo working folder ready in %s\n", qPrintable(args.first()));
    return 0;
}

} // namespace kelvane::tool
