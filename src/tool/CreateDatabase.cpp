// kelvane-tool create-database DIR: an empty database (every table file) in DIR.
#include "tool/Commands.h"

#include "data/DataError.h"
#include "data/Schema.h"

#include <cstdio>

namespace kelvane::tool {

int createDatabase(const QStringList& args)
{
    if (args.size() != 1 || args.first().isEmpty()) {
        std::fputs("usage: kelvane-tool create-database DIR\n", stderr);
        return 2;
    }
    try {
        kelvane::createDatabase(args.first());
    } catch (const StoreError& error) {
        std::fprintf(stderr, "create-database: %s\n", qPrintable(error.message()));
        return 1;
    }
    std::printf("Created an empty database in %s\n", qPrintable(args.first()));
    return 0;
}

} // namespace kelvane::tool
