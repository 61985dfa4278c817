#include "printing/TemplateLayoutMarks.h"

#include "printing/PrintGeometry.h"

#include <QList>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

constexpr float CrossArm = 1.5f;     // mm
constexpr float LabelGap = 1.0f;     // mm between the cross and its label
constexpr float LegendLine = 3.5f;   // mm between legend lines
constexpr float LegendMargin = 8.0f; // mm above the foot of the page
const QString MarkFace = QStringLiteral("Arial");
constexpr int MarkSize = 6;

QString millimetres(float value)
{
    return QString::number(value, 'g', 6);
}

bool isLineSpacing(const QString& name)
{
    return SameVariableName(name, QStringLiteral("LineSpacing"));
}

// Where a position's label goes, in dots: just above and right of the cross,
// or left of it when it would run off the page, and moved down below any
// label already placed that it would cover (columns of one line share a Y).
QRect labelRect(const Printer& printer, const QPoint& cross, const QString& label, const QList<QRect>& placed)
{
    const int gap = static_cast<int>(std::lround(printer.dpiX() * LabelGap / 25.4));
    const int width = printer.textWidth(label);
    const int height = printer.textHeight(label);
    const int left = cross.x() + gap + width <= printer.pageWidth() ? cross.x() + gap : cross.x() - gap - width;
    QRect rect(left, cross.y() - gap - height, width, height);
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& other : placed) {
            if (rect.intersects(other)) {
                rect.moveTop(other.bottom() + 1);
                moved = true;
            }
        }
    }
    return rect;
}

} // namespace

QString DescribeFontSetting(const TFontSetting& font)
{
    QString text = QStringLiteral("%1 %2 pt").arg(font.Name.isEmpty() ? QStringLiteral("(no face)") : font.Name).arg(font.Size);
    if (font.Style & Bold)
        text += QStringLiteral(" bold");
    if (font.Style & Italic)
        text += QStringLiteral(" italic");
    if (font.Style == Regular)
        text += QStringLiteral(" regular");
    return text;
}

void MarkTemplateLayout(Printer& printer, const PrinterOffsets& offsets, const TPositionVariables& positions,
                        int indexCount, const TFontVariables& fonts)
{
    const TFontSetting oldFont = SaveFontSetting(printer);
    const int oldWidth = printer.penWidth();
    const PenStyle oldStyle = printer.penStyle();

    printer.setPenStyle(PenStyle::Solid);
    printer.setPenWidth(std::max(1, printer.dpiX() / 200));
    if (printer.fontNames().contains(MarkFace, Qt::CaseInsensitive))
        SetPrinterFont(printer, MarkFace, MarkSize, Italic);
    else
        printer.setFontSize(MarkSize);

    // The paper in millimetres: the printable area and the offsets before it.
    const float paperRight = offsets.Left + printer.pageWidth() * 25.4f / printer.dpiX();
    const float paperBottom = offsets.Top + printer.pageHeight() * 25.4f / printer.dpiY();

    QStringList legend;
    QList<QRect> labels;
    for (int i = 0; i < positions.Count; ++i) {
        const TPositionVariable& p = positions.Entries[i];
        if (isLineSpacing(p.Name)) {
            legend << QStringLiteral("LineSpacing: %1 mm").arg(millimetres(p.Y));
            continue;
        }
        if (!(p.X >= 0 && p.Y >= 0 && p.X <= paperRight && p.Y <= paperBottom)) {
            legend << QStringLiteral("%1 lies off the page (%2, %3)").arg(p.Name, millimetres(p.X), millimetres(p.Y));
            continue;
        }
        PrintLine(printer, offsets, MakePosition(p.X - CrossArm, p.Y), MakePosition(p.X + CrossArm, p.Y));
        PrintLine(printer, offsets, MakePosition(p.X, p.Y - CrossArm), MakePosition(p.X, p.Y + CrossArm));
        const QString label = QStringLiteral("%1 (%2, %3)").arg(p.Name, millimetres(p.X), millimetres(p.Y));
        const QPoint cross(MillimetresToPixelsX(printer, offsets, p.X), MillimetresToPixelsY(printer, offsets, p.Y));
        labels << labelRect(printer, cross, label, labels);
        printer.drawTextInRect(labels.last(), label);
    }
    for (int i = 0; i < fonts.Count; ++i)
        legend << QStringLiteral("Font %1: %2").arg(fonts.Entries[i].Name, DescribeFontSetting(fonts.Entries[i].Font));
    if (indexCount != 0)
        legend << QStringLiteral("Index count: %1").arg(indexCount);

    // The legend sits at the foot of the page, its last line LegendMargin above it.
    float y = paperBottom - LegendMargin - LegendLine * static_cast<float>(legend.size() - 1);
    for (const QString& line : legend) {
        PrintTextLeft(printer, offsets, MakePosition(offsets.Left + 5.0f, y), line);
        y += LegendLine;
    }

    ApplyFontSetting(printer, oldFont);
    printer.setPenWidth(oldWidth);
    printer.setPenStyle(oldStyle);
}

} // namespace kelvane
