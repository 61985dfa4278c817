#include "printing/TemplateLayoutMarks.h"

#include "printing/PrintGeometry.h"

#include <QStringList>

#include <algorithm>

namespace kelvane {

namespace {

constexpr float CrossArm = 1.5f;     // mm
constexpr float LabelGap = 1.0f;     // mm right of the cross
constexpr float LegendLine = 3.5f;   // mm between legend lines
constexpr float LegendMargin = 8.0f; // mm above the foot of the page
constexpr float RightPart = 150.0f;  // mm from the left edge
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

    QStringList legend;
    for (int i = 0; i < positions.Count; ++i) {
        const TPositionVariable& p = positions.Entries[i];
        if (isLineSpacing(p.Name)) {
            legend << QStringLiteral("LineSpacing: %1 mm").arg(millimetres(p.Y));
            continue;
        }
        try {
            PrintLine(printer, offsets, MakePosition(p.X - CrossArm, p.Y), MakePosition(p.X + CrossArm, p.Y));
            PrintLine(printer, offsets, MakePosition(p.X, p.Y - CrossArm), MakePosition(p.X, p.Y + CrossArm));
            // Labels of positions in the right part of the page end left of their cross.
            const QString label = QStringLiteral("%1 (%2, %3)").arg(p.Name, millimetres(p.X), millimetres(p.Y));
            if (p.X > RightPart)
                PrintTextRight(printer, offsets, MakePosition(p.X - LabelGap, p.Y - LabelGap), label);
            else
                PrintTextLeft(printer, offsets, MakePosition(p.X + LabelGap, p.Y - LabelGap), label);
        } catch (const PrintRangeError&) {
            legend << QStringLiteral("%1 lies off the page (%2, %3)").arg(p.Name, millimetres(p.X), millimetres(p.Y));
        }
    }
    for (int i = 0; i < fonts.Count; ++i)
        legend << QStringLiteral("Font %1: %2").arg(fonts.Entries[i].Name, DescribeFontSetting(fonts.Entries[i].Font));
    if (indexCount != 0)
        legend << QStringLiteral("Index count: %1").arg(indexCount);

    // The legend sits at the foot of the page, its last line LegendMargin above it.
    const float pageBottom = offsets.Top + printer.pageHeight() * 25.4f / printer.dpiY();
    float y = pageBottom - LegendMargin - LegendLine * static_cast<float>(legend.size() - 1);
    for (const QString& line : legend) {
        PrintTextLeft(printer, offsets, MakePosition(offsets.Left + 5.0f, y), line);
        y += LegendLine;
    }

    ApplyFontSetting(printer, oldFont);
    printer.setPenWidth(oldWidth);
    printer.setPenStyle(oldStyle);
}

} // namespace kelvane
