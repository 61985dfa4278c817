#pragma once
// The one printing surface: the chosen system printer, its print job, page
// geometry in device dots, fonts, pen, text measuring and drawing, lines.
// QtPrinter implements it on QPrinter/QPainter; RecordingPrinter records calls.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <stdexcept>

namespace kelvane {

enum class Orientation { Portrait, Landscape };
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot };

// Font styles, combined with |.
enum FontStyle : unsigned { Regular = 0, Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
using FontStyles = unsigned;

// A font face name, size in points and style set.
struct TFontSetting {
    QString Name;
    int Size = 10;
    FontStyles Style = Regular;
    bool operator==(const TFontSetting&) const = default;
};

// Distance in millimetres from the paper's top-left corner to the printable
// area's; millimetre positions are converted to dots relative to it.
struct PrinterOffsets {
    float Left = 3.0f;
    float Top = 3.0f;
};

// Thrown by beginDoc when the user cancelled a choice the job needs (the name
// of the PDF file to print to): the print is cancelled, with nothing to report.
class PrintCancelled : public std::runtime_error {
public:
    PrintCancelled() : std::runtime_error("The print was cancelled.") {}
};

class Printer {
public:
    virtual ~Printer() = default;

    // Installed printers; the current one is used for the next job.
    virtual QStringList printerNames() const = 0;
    virtual int currentPrinter() const = 0;
    virtual void setCurrentPrinter(int index) = 0;
    virtual int copies() const = 0;
    virtual void setCopies(int copies) = 0;

    // Print job.
    virtual bool printing() const = 0;
    // Throws PrintCancelled when the user cancels, std::runtime_error when the
    // job cannot begin.
    virtual void beginDoc() = 0;
    virtual void endDoc() = 0;
    virtual void abortDoc() = 0;
    virtual void newPage() = 0;
    virtual void setOrientation(Orientation orientation) = 0; // only before the job begins
    virtual Orientation orientation() const = 0;

    // Geometry in dots of the printable area.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    // Fonts the printer offers, and the drawing surface's current font and pen.
    virtual QStringList fontNames() const = 0;
    virtual TFontSetting font() const = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setFontStyle(FontStyles style) = 0;
    virtual int penWidth() const = 0;
    virtual void setPenWidth(int dots) = 0;
    virtual PenStyle penStyle() const = 0;
    virtual void setPenStyle(PenStyle style) = 0;

    // Text in the current font.
    virtual int textWidth(const QString& text) const = 0;
    virtual int textHeight(const QString& text) const = 0;
    // One line centred horizontally in the rectangle, aligned to its bottom,
    // "&" printed as itself.
    virtual void drawTextInRect(const QRect& rect, const QString& text) = 0;
    // Text with its top-left corner at the point.
    virtual void drawText(const QPoint& topLeft, const QString& text) = 0;

    virtual void moveTo(const QPoint& point) = 0;
    virtual void lineTo(const QPoint& point) = 0;
    virtual void polyline(const QVector<QPoint>& points) = 0;
};

} // namespace kelvane
