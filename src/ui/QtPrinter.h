#pragma once
// The printer of the program: the system's printers (through CUPS where it
// runs) and always one more, a printer into PDF files, so every machine can
// print. Drawing goes through QPainter on a QPrinter.
//
// On the PDF printer the printable area begins at the configured printer
// offsets, so a position in millimetres lands at exactly that place on the PDF
// page, as on a perfectly set-up printer. Face names that the font system does
// not have are offered when a metric-compatible family stands in for them
// (Arial by Liberation Sans, Times New Roman by Liberation Serif, Courier New by
// Liberation Mono, ...), and drawn in that family.
//
// A job for a system printer is laid out by Qt, for that printer, into a
// temporary file and handed to the spooler (CUPS) only when the job ends: an
// aborted job never reaches the spooler (Qt's own engine hands over every job
// whose painting ends, aborted or not), and a job the spooler refuses is
// reported.
#include "platform/Printer.h"

#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QPrinter;
class QTemporaryFile;

namespace kelvane {

class Ui;

class QtPrinter : public Printer {
public:
    // Asks the Ui for the PDF file's name when printing to the PDF printer.
    explicit QtPrinter(Ui& ui);
    ~QtPrinter() override; // aborts a job still open

    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    // The offsets to follow (usually Context::printerOffsets); they must outlive
    // the printer's jobs. Until set, 3 mm each.
    void followOffsets(const PrinterOffsets& offsets) { offsets_ = &offsets; }
    // A PDF file name to print to without asking (tools and tests); empty asks
    // the user at the start of each job.
    void setPdfFileName(const QString& fileName) { pdfFileName_ = fileName; }
    QString pdfFileName() const { return pdfFileName_; }
    // The PDF printer's place in printerNames() (always the last) and its name.
    int pdfPrinterIndex() const { return static_cast<int>(systemPrinters_.size()); }
    bool isPdfPrinter() const { return current_ == pdfPrinterIndex(); }
    static QString pdfPrinterName() { return QStringLiteral("PDF file"); }
    // The QPrinter behind the current printer, for the system's print dialogs.
    QPrinter& qprinter() { return *printer_; }

    // While a print preview draws, a job paints into the preview's pages of
    // the current printer: beginDoc() asks for no file and prepares nothing
    // for the spooler, and ending or aborting the job sends or removes nothing.
    class Previewing {
    public:
        explicit Previewing(QtPrinter& printer);
        ~Previewing(); // ends a job the preview left open
        Previewing(const Previewing&) = delete;
        Previewing& operator=(const Previewing&) = delete;

    private:
        QtPrinter& printer_;
    };
    bool previewing() const { return previewing_; }

    // The family the font system draws a face name in: the face itself when it
    // is installed, else its metric-compatible stand-in, else empty.
    static QString installedFamilyFor(const QString& faceName);

    QStringList printerNames() const override;
    int currentPrinter() const override { return current_; }
    void setCurrentPrinter(int index) override;
    // The copies chosen in the print dialog. Each job prints one copy (the
    // callers print each copy as a job of its own), so the count is not
    // passed on to the system's printer.
    int copies() const override { return copies_; }
    void setCopies(int copies) override { copies_ = copies < 1 ? 1 : copies; }

    bool printing() const override { return painter_ != nullptr; }
    void beginDoc() override;
    void endDoc() override;
    void abortDoc() override;
    void newPage() override;
    void setOrientation(Orientation orientation) override;
    Orientation orientation() const override { return orientation_; }

    int pageWidth() const override;
    int pageHeight() const override;
    int dpiX() const override;
    int dpiY() const override;

    QStringList fontNames() const override;
    TFontSetting font() const override { return font_; }
    void setFontName(const QString& name) override;
    void setFontSize(int points) override;
    void setFontStyle(FontStyles style) override;
    int penWidth() const override { return penWidth_; }
    void setPenWidth(int dots) override;
    PenStyle penStyle() const override { return penStyle_; }
    void setPenStyle(PenStyle style) override;

    int textWidth(const QString& text) const override;
    int textHeight(const QString& text) const override;
    void drawTextInRect(const QRect& rect, const QString& text) override;
    void drawText(const QPoint& topLeft, const QString& text) override;

    void moveTo(const QPoint& point) override { penPosition_ = point; }
    void lineTo(const QPoint& point) override;
    void polyline(const QVector<QPoint>& points) override;

private:
    void configurePrinter();
    QFont qfont() const;
    void applyFont();
    void applyPen();
    // The page (the whole sheet of a PDF) in the coordinates things are drawn in.
    QRectF pageInDrawingCoordinates() const;
    // The offsets in dots at which the PDF printer's printable area begins.
    QPointF pdfOrigin() const;
    // Forgets the system printer's job file, removing it.
    void dropJobFile();
    // Hands the finished job file to the spooler; false when it refuses.
    bool sendJobToSpooler(QString& error) const;

    Ui& ui_;
    bool previewing_ = false;
    PrinterOffsets ownOffsets_;
    const PrinterOffsets* offsets_ = &ownOffsets_;
    QStringList systemPrinters_;
    int current_ = 0;
    int copies_ = 1;
    QString pdfFileName_;
    QString askedFileName_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    // The open job of a system printer, laid out for it and not yet sent.
    std::unique_ptr<QTemporaryFile> jobFile_;
    Orientation orientation_ = Orientation::Portrait;
    TFontSetting font_{QStringLiteral("Arial"), 10, Regular};
    mutable QStringList fontNames_;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    QPoint penPosition_;
};

} // namespace kelvane
