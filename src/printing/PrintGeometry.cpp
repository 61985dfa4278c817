#include "printing/PrintGeometry.h"

#include <QRect>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvane {

namespace {

constexpr double MillimetresPerInch = 25.4;

// Example: at 300 dots per inch, 30 mm with a 4.6 mm offset gives 300 * 25.4 / 25.4 = 300 dots; a
// position left of or above the offset gives negative dots.
int toDots(double millimetres, double offset, int dotsPerInch)
{
    // std::nearbyint rounds halves to the even neighbour in the default mode.
    const double dots = std::nearbyint(dotsPerInch * (millimetres - offset) / MillimetresPerInch);
    // Written as a negated range test so that a NaN, which fails every comparison, throws along
    // with values that are too large or too small.
    if (!(dots >= std::numeric_limits<std::int32_t>::min() && dots <= std::numeric_limits<std::int32_t>::max()))
        throw PrintRangeError("A print position lies outside the range of printer dots.");
    return static_cast<int>(dots);
}

// Dot arithmetic is done in 64 bits; an edge that leaves the 32-bit range is
// as much an error as a position that does.
int checkedDots(std::int64_t dots)
{
    if (dots < std::numeric_limits<std::int32_t>::min() || dots > std::numeric_limits<std::int32_t>::max())
        throw PrintRangeError("A text edge lies outside the range of printer dots.");
    return static_cast<int>(dots);
}

void drawInRect(Printer& printer, std::int64_t left, std::int64_t right, std::int64_t bottom,
                std::int64_t height, const QString& text)
{
    const int l = checkedDots(left);
    const int r = checkedDots(right);
    const int b = checkedDots(bottom);
    // The text's top edge is its height above the bottom edge, since Y marks the bottom of the
    // line.
    const int t = checkedDots(bottom - height);
    // QRect's right and bottom are inclusive; the rectangle spans [l, r) x [t, b).
    printer.drawTextInRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)), text);
}

// Dot values held in 64 bits so that x plus or minus the width cannot overflow before checkedDots
// sees the edges.
struct Metrics {
    std::int64_t width;
    std::int64_t height;
    std::int64_t x;
    std::int64_t bottom;
};

Metrics measure(const Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& position,
                const QString& text)
{
    return {printer.textWidth(text), printer.textHeight(text),
            MillimetresToPixelsX(printer, offsets, position.X),
            MillimetresToPixelsY(printer, offsets, position.Y)};
}

QPoint toPoint(const Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& position)
{
    return {MillimetresToPixelsX(printer, offsets, position.X), MillimetresToPixelsY(printer, offsets, position.Y)};
}

} // namespace

int MillimetresToPixelsX(const Printer& printer, const PrinterOffsets& offsets, float x)
{
    return toDots(x, offsets.Left, printer.dpiX());
}

int MillimetresToPixelsY(const Printer& printer, const PrinterOffsets& offsets, float y)
{
    return toDots(y, offsets.Top, printer.dpiY());
}

void PrintTextLeft(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& position,
                   const QString& text)
{
    const Metrics m = measure(printer, offsets, position, text);
    drawInRect(printer, m.x, m.x + m.width, m.bottom, m.height, text);
}

void PrintTextCentre(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& position,
                     const QString& text)
{
    const Metrics m = measure(printer, offsets, position, text);
    // One dot is added so the rectangle is never narrower than the text: a width of 101 gives half
    // 51, so the rectangle covers x-51 up to x+50, 102 dots.
    const std::int64_t half = m.width / 2 + 1;
    drawInRect(printer, m.x - half, m.x + half, m.bottom, m.height, text);
}

void PrintTextRight(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& position,
                    const QString& text)
{
    const Metrics m = measure(printer, offsets, position, text);
    // The rectangle ends just before X, so the text's last dot lands at X minus 1.
    drawInRect(printer, m.x - m.width, m.x, m.bottom, m.height, text);
}

void PrintBox(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& first,
              const TPrintPosition& second)
{
    const QPoint a = toPoint(printer, offsets, first);
    const QPoint b = toPoint(printer, offsets, second);
    // Five points walk the four corners and return to the first, so the outline closes whichever
    // two opposite corners are given.
    printer.polyline({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), a});
}

void PrintLine(Printer& printer, const PrinterOffsets& offsets, const TPrintPosition& from,
               const TPrintPosition& to)
{
    const QPoint a = toPoint(printer, offsets, from);
    const QPoint b = toPoint(printer, offsets, to);
    printer.moveTo(a);
    printer.lineTo(b);
}

void NextLine(TPrintPosition& position, const TPrintPosition& spacing)
{
    if (IsValidPosition(position))
        position.Y += spacing.Y;
}

bool IsValidPosition(const TPrintPosition& position)
{
    return position.X >= 0 && position.Y >= 0;
}

TPrintPosition MakePosition(float x, float y)
{
    return {x, y};
}

void SetPrinterFont(Printer& printer, const QString& name, int size, FontStyles style)
{
    printer.setFontName(name);
    printer.setFontSize(size);
    printer.setFontStyle(style);
}

TFontSetting SaveFontSetting(const Printer& printer)
{
    return printer.font();
}

void ApplyFontSetting(Printer& printer, const TFontSetting& setting)
{
    SetPrinterFont(printer, setting.Name, setting.Size, setting.Style);
}

} // namespace kelvane
