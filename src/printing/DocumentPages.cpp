/*
 * Drives one document's print job through its template. begin runs the template once and counts a
 * first page only if that run started a job; newPage moves the printer on and reruns the template;
 * end closes the job once; the destructor aborts a begun job left open. RunningLines steps its
 * column positions down by a spacing and calls back into DocumentPages to test positions and break
 * pages. Text drawing swallows PrintRangeError, so a position with no printer dots prints nothing.
 */
#include "printing/DocumentPages.h"

#include "platform/Ui.h"
#include "printing/TemplateInterpreter.h"

#include <algorithm>
#include <utility>

namespace kelvane {

DocumentPages::DocumentPages(Context& context, QString templateFile)
    : context_(context), templateFile_(std::move(templateFile))
{
}

DocumentPages::~DocumentPages()
{
    // pages_ above zero marks a job this object began; ended_ keeps it from aborting a job it
    // already closed.
    if (pages_ > 0 && !ended_ && printer().printing())
        printer().abortDoc();
}

Ui& DocumentPages::ui() const
{
    return context_.ui;
}

void DocumentPages::runTemplate()
{
    ProcessTemplateFile(context_, templateFile_, positions_, indexCount_, fonts_);
}

bool DocumentPages::begin()
{
    // A job left open by someone else is not this document's first page.
    if (printer().printing())
        return false;
    // The template itself begins the job; a template that drew nothing leaves printing() false,
    // and no page is counted.
    runTemplate();
    if (!printer().printing())
        return false;
    pages_ = 1;
    return true;
}

void DocumentPages::end()
{
    // end before a successful begin, or a second end, does nothing.
    if (pages_ == 0 || ended_)
        return;
    ended_ = true;
    printer().endDoc();
}

TPrintPosition DocumentPages::required(const QString& name) const
{
    return GetPositionVariable(context_.ui, positions_, name);
}

bool DocumentPages::find(const QString& name, TPrintPosition& position) const
{
    return FindPositionVariable(positions_, name, position);
}

bool DocumentPages::findFont(const QString& name, TFontSetting& font) const
{
    return FindFontVariable(fonts_, name, font);
}

void DocumentPages::left(const TPrintPosition& position, const QString& text)
{
    try {
        PrintTextLeft(printer(), context_.printerOffsets, position, text);
    } catch (const PrintRangeError&) {
    }
}

void DocumentPages::right(const TPrintPosition& position, const QString& text)
{
    try {
        PrintTextRight(printer(), context_.printerOffsets, position, text);
    } catch (const PrintRangeError&) {
    }
}

void DocumentPages::leftInFont(const TPrintPosition& position, const QString& text, const TFontSetting& font)
{
    const TFontSetting saved = SaveFontSetting(printer());
    ApplyFontSetting(printer(), font);
    left(position, text);
    ApplyFontSetting(printer(), saved);
}

bool DocumentPages::belowPrintableArea(float y) const
{
    try {
        return MillimetresToPixelsY(printer(), context_.printerOffsets, y) > printer().pageHeight();
    } catch (const PrintRangeError&) {
        // When y has no dot value, any positive y counts as below the page, so the list breaks
        // rather than drawing off the paper.
        return y > 0;
    }
}

void DocumentPages::newPage()
{
    printer().newPage();
    ++pages_;
    // The tables are rebuilt from the template; the fixed content is drawn
    // on the new page.
    runTemplate();
}

RunningLines::RunningLines(DocumentPages& pages, std::vector<TPrintPosition> firstLine, TPrintPosition spacing,
                           const QString& footName)
    : pages_(pages), first_(std::move(firstLine)), current_(first_), spacing_(spacing)
{
    TPrintPosition foot;
    // Without a foot name, or when the template lacks it, foot_ stays empty and only the printable
    // area limits the list.
    if (!footName.isEmpty() && pages_.find(footName, foot))
        foot_ = foot.Y;
}

void RunningLines::fitLine()
{
    // The first line on a page never moves, so a line too low for any page still prints instead of
    // breaking pages without end.
    if (atFirstLine_)
        return;
    const bool below = std::any_of(current_.begin(), current_.end(), [this](const TPrintPosition& p) {
        return IsValidPosition(p) && ((foot_ && p.Y > *foot_) || pages_.belowPrintableArea(p.Y));
    });
    if (!below)
        return;
    pages_.newPage();
    current_ = first_;
    atFirstLine_ = true;
}

void RunningLines::nextLine()
{
    for (TPrintPosition& position : current_)
        NextLine(position, spacing_);
    atFirstLine_ = false;
}

QStringList MemoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString normal = text;
    // CR LF is replaced first so that it does not become two line breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // split leaves an empty last item after a final break; dropping it makes "a\n" one line and
    // "a\n\n" two.
    if (normal.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

} // namespace kelvane
