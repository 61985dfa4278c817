#pragma once
// The print template interpreter. A template (.ptp) is a text file with one
// two-letter command a line: it draws the fixed furniture of a page on the
// printer (texts, lines, boxes, the date), sets fonts, pen and orientation, and
// declares the named positions and fonts at which a document then prints its
// data. Problems are told to the user through the Ui and never reach the caller.
//
//   PO / LA                 portrait / landscape (before the print job begins)
//   IN n                    the index count (records per page of browse printing)
//   SF size style face      set the printer font (style 1 bold, 2 italic, 3 both)
//   TL / TC / TR x y text   text beginning at, centred on, ending at x
//   PL / PB x1 y1 x2 y2     line / box outline
//   LS style / LW dots      pen style (1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot) / width
//   PD x y pattern          today's date and time formatted with the pattern
//   FV size style face, name    declare a font variable (at most 4)
//   PV x y name             declare a position variable (at most 32)
//   TI text                 the template's description (ignored here)
// Any other line is a comment.
#include "printing/TemplateVariables.h"

#include <QString>

class QIODevice;

namespace kelvane {

struct Context;

// Runs the template file on context.printer, at context.printerOffsets, with the
// date from context.clock and messages through context.ui. Sets both counts and
// the index count to 0, then fills them from the template. The first drawing
// command begins the print job; the job is never ended or aborted here. When
// the user cancels the job as it begins (no PDF file chosen), the template
// stops without a message and the printer is left not printing: the caller
// sees from printer.printing() that there is nothing to print on.
void ProcessTemplateFile(Context& context, const QString& fileName, TPositionVariables& positions,
                         int& indexCount, TFontVariables& fonts);

// The same for a template already open for reading; fileName is the name the
// messages give.
void ProcessTemplate(Context& context, QIODevice& device, const QString& fileName,
                     TPositionVariables& positions, int& indexCount, TFontVariables& fonts);

// The font style a template's style number stands for (1 bold, 2 italic,
// 3 bold and italic, anything else regular).
FontStyles TemplateFontStyle(int code);
// The pen style a template's LS number stands for (anything unknown is solid).
PenStyle TemplatePenStyle(int code);

} // namespace kelvane
