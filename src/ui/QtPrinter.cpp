#include "ui/QtPrinter.h"

#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kelvane {

namespace {

constexpr int PdfResolution = 600;
// Beyond these the page holds nothing useful; they keep a wild template from
// asking the font engine and the PDF writer for absurd sizes.
constexpr int MaxPointSize = 1000;
constexpr int MaxPenWidth = 10000;

// Families that stand in, with the same metrics, for faces that templates
// written on other systems name (the font system's own metric aliases).
struct MetricAlias {
    const char* face;
    const char* standIns[2];
};
constexpr MetricAlias MetricAliases[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Helvetica", {"Liberation Sans", "Arimo"}},
    {"Arial Narrow", {"Liberation Sans Narrow", nullptr}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
    {"Times", {"Liberation Serif", "Tinos"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
    {"Courier", {"Liberation Mono", "Cousine"}},
    {"Calibri", {"Carlito", nullptr}},
    {"Cambria", {"Caladea", nullptr}},
    {"Georgia", {"Gelasio", nullptr}},
};

QString installedSpelling(const QStringList& families, const QString& name)
{
    for (const QString& family : families)
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return family;
    return {};
}

Qt::PenStyle qtPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

} // namespace

QtPrinter::QtPrinter(Ui& ui) : ui_(ui)
{
    systemPrinters_ = QPrinterInfo::availablePrinterNames();
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    const qsizetype defaultIndex = systemPrinters_.indexOf(defaultName);
    current_ = defaultIndex >= 0 ? static_cast<int>(defaultIndex) : pdfPrinterIndex();
    configurePrinter();
}

QtPrinter::~QtPrinter()
{
    if (painter_)
        abortDoc();
}

QString QtPrinter::installedFamilyFor(const QString& faceName)
{
    const QStringList families = QFontDatabase::families();
    QString family = installedSpelling(families, faceName);
    if (!family.isEmpty())
        return family;
    for (const MetricAlias& alias : MetricAliases) {
        if (faceName.compare(QLatin1String(alias.face), Qt::CaseInsensitive) != 0)
            continue;
        for (const char* standIn : alias.standIns) {
            if (standIn && !(family = installedSpelling(families, QLatin1String(standIn))).isEmpty())
                return family;
        }
    }
    return {};
}

QStringList QtPrinter::printerNames() const
{
    return systemPrinters_ + QStringList{pdfPrinterName()};
}

void QtPrinter::setCurrentPrinter(int index)
{
    if (painter_ || index < 0 || index > pdfPrinterIndex() || index == current_)
        return;
    current_ = index;
    configurePrinter();
}

void QtPrinter::configurePrinter()
{
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (isPdfPrinter()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setResolution(PdfResolution);
        // The whole sheet is the device; the offsets are applied when drawing.
        printer_->setFullPage(true);
        printer_->setPageSize(QPageSize(QPageSize::A4));
    } else {
        printer_->setPrinterName(systemPrinters_.at(current_));
    }
    printer_->setPageOrientation(orientation_ == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

QPointF QtPrinter::pdfOrigin() const
{
    return {offsets_->Left * dpiX() / 25.4, offsets_->Top * dpiY() / 25.4};
}

QtPrinter::Previewing::Previewing(QtPrinter& printer) : printer_(printer)
{
    printer_.previewing_ = true;
}

QtPrinter::Previewing::~Previewing()
{
    if (printer_.painter_) {
        printer_.painter_->end();
        printer_.painter_.reset();
    }
    printer_.previewing_ = false;
}

void QtPrinter::beginDoc()
{
    if (painter_)
        return;
    if (previewing_) {
        // The preview has put its own engine into the QPrinter.
    } else if (!isPdfPrinter()) {
        // Laid out into a file of ours that endDoc() sends; a name without
        // ".pdf" at its end keeps the system printer's engine and layout.
        auto jobFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kelvane-job-XXXXXX"));
        if (!jobFile->open())
            throw std::runtime_error("The print job cannot begin.");
        jobFile->close();
        printer_->setOutputFileName(jobFile->fileName());
        jobFile_ = std::move(jobFile);
    } else {
        QString fileName = pdfFileName_;
        if (fileName.isEmpty()) {
            const std::optional<QString> chosen =
                ui_.saveFileName(QStringLiteral("Print to PDF File"), askedFileName_, QStringLiteral("PDF files (*.pdf)"));
            if (!chosen || chosen->isEmpty())
                throw std::runtime_error("No PDF file was chosen.");
            askedFileName_ = *chosen;
            fileName = *chosen;
        }
        printer_->setOutputFileName(fileName);
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
        dropJobFile();
        throw std::runtime_error("The print job cannot begin.");
    }
    if (isPdfPrinter())
        painter->translate(pdfOrigin());
    painter_ = std::move(painter);
    applyFont();
    applyPen();
}

void QtPrinter::endDoc()
{
    if (!painter_)
        return;
    painter_->end();
    painter_.reset();
    if (!jobFile_)
        return;
    QString error;
    const bool sent = sendJobToSpooler(error);
    dropJobFile();
    if (!sent)
        ui_.message(MessageKind::Error,
                    QStringLiteral("The printer %1 did not take the print job.\n\n%2")
                        .arg(systemPrinters_.at(current_), error),
                    Ok);
}

void QtPrinter::abortDoc()
{
    if (!painter_)
        return;
    if (previewing_) {
        painter_->end();
        painter_.reset();
        return;
    }
    printer_->abort();
    painter_->end();
    painter_.reset();
    // An aborted job leaves nothing behind: no PDF file, and nothing for the
    // spooler.
    if (jobFile_)
        dropJobFile();
    else
        QFile::remove(printer_->outputFileName());
}

void QtPrinter::dropJobFile()
{
    if (!jobFile_)
        return;
    jobFile_.reset();
    printer_->setOutputFileName(QString());
}

// The job goes out as Qt's own engine would send it: the file it laid out,
// with the paper and orientation it was laid out for, and one copy (callers
// print each copy as a job of its own).
bool QtPrinter::sendJobToSpooler(QString& error) const
{
    struct Options {
        int count = 0;
        cups_option_t* list = nullptr;
        ~Options() { cupsFreeOptions(count, list); }
        void add(const QByteArray& name, const QByteArray& value)
        {
            count = cupsAddOption(name.constData(), value.constData(), count, &list);
        }
    } options;
    const QPageLayout layout = printer_->pageLayout();
    options.add("media", layout.pageSize().key().toUtf8());
    if (layout.orientation() == QPageLayout::Landscape)
        options.add("landscape", "");
    // The spooler knows a queue's instance ("queue/instance") by its queue.
    const QByteArray queue = systemPrinters_.at(current_).section(u'/', 0, 0).toLocal8Bit();
    const int job = cupsPrintFile(queue.constData(), QFile::encodeName(jobFile_->fileName()).constData(),
                                  printer_->docName().toUtf8().constData(), options.count, options.list);
    if (job == 0)
        error = QString::fromUtf8(cupsLastErrorString());
    return job != 0;
}

void QtPrinter::newPage()
{
    if (painter_)
        printer_->newPage();
}

void QtPrinter::setOrientation(Orientation orientation)
{
    if (painter_)
        return;
    if (!printer_->setPageOrientation(orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                          : QPageLayout::Landscape))
        throw std::runtime_error("The orientation cannot be set.");
    orientation_ = orientation;
}

int QtPrinter::pageWidth() const
{
    if (isPdfPrinter())
        return printer_->width() - static_cast<int>(std::lround(pdfOrigin().x()));
    return printer_->width();
}

int QtPrinter::pageHeight() const
{
    if (isPdfPrinter())
        return printer_->height() - static_cast<int>(std::lround(pdfOrigin().y()));
    return printer_->height();
}

int QtPrinter::dpiX() const
{
    return printer_->logicalDpiX();
}

int QtPrinter::dpiY() const
{
    return printer_->logicalDpiY();
}

QStringList QtPrinter::fontNames() const
{
    if (fontNames_.isEmpty()) {
        const QStringList families = QFontDatabase::families();
        fontNames_ = families;
        for (const MetricAlias& alias : MetricAliases) {
            const QString face = QLatin1String(alias.face);
            if (installedSpelling(fontNames_, face).isEmpty() && !installedFamilyFor(face).isEmpty())
                fontNames_ << face;
        }
    }
    return fontNames_;
}

QFont QtPrinter::qfont() const
{
    QString family = installedFamilyFor(font_.Name);
    QFont font(family.isEmpty() ? font_.Name : family);
    font.setPointSize(std::clamp(font_.Size, 1, MaxPointSize));
    font.setBold(font_.Style & Bold);
    font.setItalic(font_.Style & Italic);
    font.setUnderline(font_.Style & Underline);
    font.setStrikeOut(font_.Style & StrikeOut);
    // Outlines at the printer's resolution, unhinted: text measures as it prints.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void QtPrinter::applyFont()
{
    if (painter_)
        painter_->setFont(qfont());
}

void QtPrinter::applyPen()
{
    if (!painter_)
        return;
    QPen pen(Qt::black);
    pen.setWidth(std::clamp(penWidth_, 0, MaxPenWidth));
    pen.setStyle(qtPenStyle(penStyle_));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
}

void QtPrinter::setFontName(const QString& name)
{
    font_.Name = name;
    applyFont();
}

void QtPrinter::setFontSize(int points)
{
    font_.Size = points;
    applyFont();
}

void QtPrinter::setFontStyle(FontStyles style)
{
    font_.Style = style;
    applyFont();
}

void QtPrinter::setPenWidth(int dots)
{
    penWidth_ = dots;
    applyPen();
}

void QtPrinter::setPenStyle(PenStyle style)
{
    penStyle_ = style;
    applyPen();
}

int QtPrinter::textWidth(const QString& text) const
{
    return QFontMetrics(qfont(), printer_.get()).horizontalAdvance(text);
}

int QtPrinter::textHeight(const QString&) const
{
    return QFontMetrics(qfont(), printer_.get()).height();
}

void QtPrinter::drawTextInRect(const QRect& rect, const QString& text)
{
    if (painter_)
        painter_->drawText(rect, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip, text);
}

void QtPrinter::drawText(const QPoint& topLeft, const QString& text)
{
    if (!painter_)
        return;
    const QFontMetrics metrics(painter_->font(), printer_.get());
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    painter_->drawText(topLeft + QPoint(0, metrics.ascent()), line);
}

void QtPrinter::lineTo(const QPoint& point)
{
    if (painter_)
        painter_->drawLine(penPosition_, point);
    penPosition_ = point;
}

void QtPrinter::polyline(const QVector<QPoint>& points)
{
    if (painter_ && !points.isEmpty())
        painter_->drawPolyline(points.constData(), static_cast<int>(points.size()));
}

} // namespace kelvane
