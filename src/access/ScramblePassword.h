#pragma once
// Passwords are kept scrambled in the access file, never in plain text.
#include <QString>

namespace kelvane {

// Each character of the upper-cased text (UTF-8 bytes; one byte per character for
// plain ASCII) has its eight bits inverted and is exclusive-ored with the low eight
// bits of its position counted from 1, then written as two upper-case hexadecimal
// digits; the pieces are joined by "-". "abc" gives "BF-BF-BF"; "" gives "".
QString ScramblePassword(const QString& text);

} // namespace kelvane
