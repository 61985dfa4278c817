#pragma once
// A template's layout made visible for its author: each declared position gets
// a small cross with its name and coordinates, and the foot of the page lists
// the declared fonts, the line spacing and the index count.
#include "printing/TemplateVariables.h"

namespace kelvane {

// Draws the marks on the printer's current page (the print job must have
// begun); the printer's font and pen are as before afterwards.
void MarkTemplateLayout(Printer& printer, const PrinterOffsets& offsets, const TPositionVariables& positions,
                        int indexCount, const TFontVariables& fonts);

// "Arial 12 pt bold italic": a font setting as the layout lists it.
QString DescribeFontSetting(const TFontSetting& font);

} // namespace kelvane
