#pragma once
// Printing one document through its template, page after page: the service
// sheet, the quotation or invoice and the purchase order all print this way.
//
// The template runs on the first page: it begins the print job, draws the
// page's fixed content and declares the named positions and fonts. The
// document then prints its data at those positions, stepping lists down the
// page a line at a time (RunningLines). When the next line of a list would fall
// below the printable area, a new page is started, the template runs again on
// it (its fixed content once more), and the list goes on from its first
// positions. A document that fits on one page prints exactly as it would
// without this, and nothing below the foot of a page is lost.
//
// A template that cannot be opened, or that draws nothing and so begins no
// print job, leaves no page to print on: begin() says so and the document is
// abandoned without output (the interpreter has already told the user about a
// file it could not read).
#include "platform/Context.h"
#include "printing/PrintGeometry.h"
#include "printing/TemplateVariables.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kelvane {

class DocumentPages {
public:
    DocumentPages(Context& context, QString templateFile);
    // Aborts a job that was begun and not ended, so that a document left half
    // way never reaches the printer.
    ~DocumentPages();
    DocumentPages(const DocumentPages&) = delete;
    DocumentPages& operator=(const DocumentPages&) = delete;

    // Runs the template on the first page. False when no print job began.
    bool begin();
    // Ends the print job.
    void end();

    Printer& printer() const { return context_.printer; }
    Ui& ui() const;
    int pageCount() const { return pages_; }

    // The position of a name the document cannot do without: when the
    // template lacks it the user is told ("Error could not find PV : ") and
    // (0, 0) is returned.
    TPrintPosition required(const QString& name) const;
    // The position of a name the document may do without; false when the
    // template lacks it (the position is then (-1, -1)).
    bool find(const QString& name, TPrintPosition& position) const;
    // The font of that name; false, and font untouched, when there is none.
    bool findFont(const QString& name, TFontSetting& font) const;

    // One line of text beginning at, or ending at, the position. A position
    // so far off the paper that it has no printer dots prints nothing.
    void left(const TPrintPosition& position, const QString& text);
    void right(const TPrintPosition& position, const QString& text);
    // The same in the named font, the printer's font being restored after.
    void leftInFont(const TPrintPosition& position, const QString& text, const TFontSetting& font);

    // True when a line whose bottom edge is at y millimetres falls below the
    // printable area of the page.
    bool belowPrintableArea(float y) const;
    // Starts a new page and runs the template on it again.
    void newPage();

private:
    void runTemplate();

    Context& context_;
    QString templateFile_;
    TPositionVariables positions_;
    TFontVariables fonts_;
    int indexCount_ = 0;
    int pages_ = 0;
    bool ended_ = false;
};

// Positions that step down the page together, a line at a time: the columns
// of the item lines, or the lines of one multi-line text. Each column moves
// by the spacing's Y (NextLine); a column the template did not declare stays
// where it is.
//
// A list ends at the foot of the printable area, or higher where the template
// says so: at the Y of the position named footName, the lowest a line of the
// list may have its bottom edge at, so that a list in a box stops above what
// the page prints below the box (a total, signatures) and goes on on a new
// page.
class RunningLines {
public:
    RunningLines(DocumentPages& pages, std::vector<TPrintPosition> firstLine, TPrintPosition spacing,
                 const QString& footName = QString());

    // Call before printing a line: when the line would fall below the list's
    // foot, starts a new page and goes back to the first positions. The first
    // line on a page always stays, wherever it lies.
    void fitLine();
    // The column's position on the current line.
    const TPrintPosition& operator[](std::size_t column) const { return current_.at(column); }
    // Every column moves down one line.
    void nextLine();

private:
    DocumentPages& pages_;
    std::vector<TPrintPosition> first_;
    std::vector<TPrintPosition> current_;
    TPrintPosition spacing_;
    std::optional<float> foot_;
    bool atFirstLine_ = true;
};

// The lines of a multi-line text as a memo holds them: split at CR LF, LF or
// CR, empty lines kept, no extra line after a final line break; none for an
// empty text.
QStringList MemoLines(const QString& text);

} // namespace kelvane
