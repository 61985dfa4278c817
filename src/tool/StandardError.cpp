/*
 * Writes each tool message to standard error as exactly one line.
 */
#include "tool/StandardError.h"

#include <cstdio>

namespace kelvane::tool {

void PrintErrorLine(const QString& text)
{
    QString line = text;
    // Double breaks are replaced first, so "a\n\nb" gives "a - b" and not "a  b".
    line.replace(QStringLiteral("\n\n"), QStringLiteral(" - ")).replace(u'\n', u' ').replace(u'\r', u' ');
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace kelvane::tool
