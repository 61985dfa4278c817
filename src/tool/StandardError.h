#pragma once
// The tools' messages: one line each on standard error.
#include <QString>

namespace kelvane::tool {

// Writes the text as one line: a line break with an empty line becomes " - ",
// any other line break a blank.
void PrintErrorLine(const QString& text);

} // namespace kelvane::tool
