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

// The dashes and gaps of a pen style, in units of the dash unit below; empty
// for a solid line.
QVector<qreal> dashPattern(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash: return {6, 3};
    case PenStyle::Dot: return {1, 2};
    case PenStyle::DashDot: return {6, 3, 1, 3};
    case PenStyle::DashDotDot: return {6, 3, 1, 3, 1, 3};
    case PenStyle::Solid: break;
    }
    return {};
}

// The smallest dash unit: a third of a millimetre or so, about a fine pen's
// line, so that even a dot is a dot on paper.
constexpr double MinimumDashUnitMillimetres = 0.35;

// A text as it prints on one line: line breaks and tabs are blanks, both when
// the text is measured and when it is drawn, so that it lands where it was
// placed.
QString singleLine(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

// The run of a one-line text that begins at left and falls, wholly or in
// part, between pageLeft and pageRight: its first character, its length and
// where it begins.
struct VisibleRun {
    qsizetype from = 0;
    qsizetype length = 0;
    qreal left = 0;
};

VisibleRun visibleRun(const QFontMetricsF& metrics, const QString& line, qreal left, qreal pageLeft, qreal pageRight)
{
    VisibleRun run;
    qreal x = left;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (; i < n; ++i) {
        const qreal advance = metrics.horizontalAdvance(line[i]);
        if (x + advance > pageLeft)
            break;
        x += advance;
    }
    // A character of two halves is never cut.
    if (i > 0 && i < n && line[i].isLowSurrogate()) {
        --i;
        x -= metrics.horizontalAdvance(line[i]);
    }
    run.from = i;
    run.left = x;
    for (; i < n && x < pageRight; ++i)
        x += metrics.horizontalAdvance(line[i]);
    if (i < n && line[i].isLowSurrogate())
        ++i;
    run.length = i - run.from;
    return run;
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
                throw PrintCancelled();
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
    const int width = std::clamp(penWidth_, 0, MaxPenWidth);
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    QVector<qreal> pattern = dashPattern(penStyle_);
    if (pattern.isEmpty()) {
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(Qt::SquareCap);
    } else {
        // Qt measures dashes in pen widths: at a pen one dot wide, a dot and
        // its gap are a dot each and the line looks solid on paper. Here the
        // unit is the pen's width, but never less than the smallest unit.
        const double unit = std::max(double(width), dpiX() * MinimumDashUnitMillimetres / 25.4);
        for (qreal& length : pattern)
            length *= unit / std::max(width, 1);
        pen.setDashPattern(pattern);
        // Flat ends keep the gaps as long as the pattern says.
        pen.setCapStyle(Qt::FlatCap);
    }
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
    return QFontMetrics(qfont(), printer_.get()).horizontalAdvance(singleLine(text));
}

int QtPrinter::textHeight(const QString&) const
{
    return QFontMetrics(qfont(), printer_.get()).height();
}

QRectF QtPrinter::pageInDrawingCoordinates() const
{
    return painter_->transform().inverted().mapRect(QRectF(0, 0, printer_->width(), printer_->height()));
}

void QtPrinter::drawTextInRect(const QRect& rect, const QString& text)
{
    if (!painter_)
        return;
    const QString line = singleLine(text);
    const QRectF page = pageInDrawingCoordinates();
    constexpr int flags = Qt::TextSingleLine | Qt::TextDontClip;
    if (rect.left() >= page.left() && rect.right() < page.right()) {
        painter_->drawText(rect, Qt::AlignHCenter | Qt::AlignBottom | flags, line);
        return;
    }
    // A text that reaches beyond the page is drawn as far as the page shows
    // it: the font engine loses a line of some hundred thousand characters
    // altogether, or breaks it.
    const QFontMetricsF metrics(painter_->font(), printer_.get());
    const qreal left = rect.left() + (rect.width() - metrics.horizontalAdvance(line)) / 2;
    const VisibleRun run = visibleRun(metrics, line, left, page.left(), page.right());
    if (run.length == 0)
        return;
    const QString piece = line.mid(run.from, run.length);
    const QRectF pieceRect(run.left, rect.top(), metrics.horizontalAdvance(piece), rect.height());
    painter_->drawText(pieceRect, Qt::AlignLeft | Qt::AlignBottom | flags, piece);
}

void QtPrinter::drawText(const QPoint& topLeft, const QString& text)
{
    if (!painter_)
        return;
    const QFontMetricsF metrics(painter_->font(), printer_.get());
    const QString line = singleLine(text);
    const QRectF page = pageInDrawingCoordinates();
    const VisibleRun run = visibleRun(metrics, line, topLeft.x(), page.left(), page.right());
    if (run.length == 0)
        return;
    painter_->drawText(QPointF(run.left, topLeft.y() + metrics.ascent()), line.mid(run.from, run.length));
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
