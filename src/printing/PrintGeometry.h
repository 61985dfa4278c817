#pragma once
// Placing things on the printed page: millimetre positions on the paper turned
// into printer dots, one line of text left-aligned, centred or right-aligned at
// a position, lines and box outlines, stepping down a list, and keeping and
// restoring the printer's font.
#include "platform/Printer.h"

#include <QString>

#include <stdexcept>

namespace kelvane {

// A point on the paper in millimetres from its top-left corner, Y downwards.
// For text, Y is the bottom edge of the line. (-1, -1) stands for a position
// a template did not declare.
struct TPrintPosition {
    float X = 0;
    float Y = 0;
    bool operator==(const TPrintPosition&) const = default;
};

inline constexpr TPrintPosition NotFoundPosition{-1.0f, -1.0f};

// A millimetre coordinate whose dot value does not fit a 32-bit integer.
class PrintRangeError : public std::range_error {
public:
    using std::range_error::range_error;
};

// Millimetres from the paper's corner to dots from the printable area's corner,
// at the printer's resolution, rounded to the nearest dot (halves to the even
// neighbour). Throws PrintRangeError outside the 32-bit range.
int MillimetresToPixelsX(const Printer& printer, const PrinterOffsets& offsets, float x);
int MillimetresToPixelsY(const Printer& printer, const PrinterOffsets& offsets, float y);

// One line of text in the printer's current font whose bottom edge is at
// Position.Y and which begins at, is centred on, or ends at Position.X.
// Line breaks in the text do not break the line; "&" prints as itself.
void PrintTextLeft(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& position,
                   const QString& text);
void PrintTextCentre(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& position,
                     const QString& text);
void PrintTextRight(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& position,
                    const QString& text);

// The outline of the rectangle with these opposite corners, in the current pen.
void PrintBox(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& first,
              const TPrintPosition& second);
// A straight line in the current pen.
void PrintLine(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& from,
               const TPrintPosition& to);

// Moves a valid position down by Spacing.Y; an invalid one stays where it is.
void NextLine(TPrintPosition& position, const TPrintPosition& spacing);
// True when X and Y are both 0 or more.
bool IsValidPosition(const TPrintPosition& position);
TPrintPosition MakePosition(float x, float y);

// Sets the face name, then the size, then the style of the printer's font.
void SetPrinterFont(Printer& printer, const QString& name, int size, FontStyles style);
// The printer's current face name, size and style.
TFontSetting SaveFontSetting(const Printer& printer);
// Sets the printer's face name, size and style from the setting.
void ApplyFontSetting(Printer& printer, const TFontSetting& setting);

} // namespace kelvane
