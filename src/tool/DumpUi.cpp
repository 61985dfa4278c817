#include "tool/Commands.h"

#include <cstdio>

namespace kelvane::tool {

int dumpUi(const QStringList&)
{
    std::fputs("not available yet\n", stderr);
    return 1;
}

} // namespace kelvane::tool
